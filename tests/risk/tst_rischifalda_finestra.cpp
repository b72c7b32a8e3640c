// The water-resource risk window driven as the user does: the view link,
// colours and hidden columns, a receptor switched off, messages, the print of
// both resources and the openers' legend.
#include "risk/frm_analisi_rischi_falda.h"

#include "common/language.h"
#include "common/vesk.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"
#include "tests/risk/rischifalda_fixture.h"
#include "tests/support/stampe.h"

#include <QApplication>
#include <QLabel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vesk;

class TstRischiFaldaFinestra : public QObject {
    Q_OBJECT

    test::TempSettings m_settings;
    QTemporaryDir m_dir;
    ScriptedPrompts *m_prompts = nullptr;
    test::StampeCatturate m_stampe{m_dir.filePath(QStringLiteral("falda.pdf"))};
    int m_progetti = 0;

    std::unique_ptr<test::ProgettoFalda> progetto()
    {
        auto p = std::make_unique<test::ProgettoFalda>(m_dir, QStringLiteral("w%1.mdb").arg(++m_progetti));
        modVesk().sPercorsoDB = p->path();
        return p;
    }

    // A loaded and shown window.
    std::unique_ptr<FrmAnalisiRischiFalda> apri(bool superficiale)
    {
        auto f = std::make_unique<FrmAnalisiRischiFalda>();
        f->bSuperficiale = superficiale;
        if (!f->apertura())
            return nullptr;
        f->show();
        return f;
    }

    static Grid *griglia(QWidget *f) { return f->findChild<Grid *>(QStringLiteral("Griglia")); }
    static ImageButton *link(QWidget *f, const char *nome)
    {
        return f->findChild<ImageButton *>(QString::fromLatin1(nome));
    }
    static void clic(QWidget *f, const char *nome)
    {
        QWidget *w = link(f, nome);
        QVERIFY2(w, nome);
        QTest::mouseClick(w, Qt::LeftButton);
    }

    QString testoPdf() { return m_stampe.testo(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(test::loadLanguage());
        m_prompts = &test::scriptPrompts();
    }

    void init()
    {
        test::statoIniziale();
        m_stampe.azzera();
    }

    void cleanupTestCase()
    {
        const QList<int> ignoti = test::unknownRequestedIds();
        QVERIFY2(ignoti.isEmpty(), qPrintable(QString::number(ignoti.value(0))));
        setPrompts(nullptr);
    }

    // Summary first, then detail; red cells of an index of 1 or more; the
    // migration column hidden, and empty: its pathway is off, so nothing of
    // it is computed (benzene, with only groundwater, has no row).
    void visteColoriColonne()
    {
        auto p = progetto();
        p->seleziona(test::kXilene, 0.0, 112.0, 20.0, QVariant(), 1);
        p->seleziona(test::kAlfa, 5.6, 2.24, 1.0, QVariant(), 1);
        p->seleziona(test::kBenzene, 0.0, 0.0, 0.0005);
        test::impostaModello(*p->db, {"MigFaseFalda"}, 0);
        auto f = apri(false);
        QVERIFY(f);
        Grid *g = griglia(f.get());
        QCOMPARE(f->windowTitle(), TestoDaId(744));
        QCOMPARE(g->cols(), 0);
        QCOMPARE(link(f.get(), "lbDettagli_Riepilogo")->text(), TestoDaId(1026));

        clic(f.get(), "lbDettagli_Riepilogo");
        QCOMPARE(link(f.get(), "lbDettagli_Riepilogo")->text(), TestoDaId(1027));
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->cols(), 5);
        QCOMPARE(g->fixedRows(), 1);
        QCOMPARE(g->rowTexts(0), (QStringList{TestoDaId(300), TestoDaId(1022), TestoDaId(1023),
                                              TestoDaId(1024), TestoDaId(1025)}));
        QCOMPARE(g->rowTexts(1), (QStringList{"Alfa prova", TestoDaId(1020), "", "", TestoDaId(1020)}));
        QCOMPARE(g->textMatrix(2, 0), QStringLiteral("Xilene"));
        QCOMPARE(g->textMatrix(2, 1), TestoDaId(1021));
        QCOMPARE(g->cellForeColor(1, 1), QColor(0xC0, 0, 0));
        QCOMPARE(g->cellForeColor(2, 1), g->palette().color(QPalette::ButtonText));
        // No eluate measured and no migration pathway: hidden, not dropped.
        QVERIFY(!g->isColHidden(1));
        QVERIFY(g->isColHidden(2));
        QVERIFY(g->isColHidden(3));
        QVERIFY(!g->isColHidden(4));
        test::istantanea(f.get(), QStringLiteral("rischi_falda_riepilogo"));

        clic(f.get(), "lbDettagli_Riepilogo");
        QCOMPARE(link(f.get(), "lbDettagli_Riepilogo")->text(), TestoDaId(1026));
        QCOMPARE(g->rowTexts(1), (QStringList{"Alfa prova", "3.00E+00", "", "", "9.81E+03"}));
        QVERIFY(g->textMatrix(2, 1).endsWith(QLatin1String(" *")));
        QCOMPARE(g->cellForeColor(1, 4), QColor(0xC0, 0, 0));
        QVERIFY(g->isColHidden(3));
        QVERIFY(m_prompts->shown.isEmpty());
        test::istantanea(f.get(), QStringLiteral("rischi_falda_dettaglio"));
    }

    // A click of the link calculates on the project as it is now.
    void esecuzioneSegueIlProgetto()
    {
        auto p = progetto();
        p->seleziona(test::kBenzene, 0.0, 0.0, 0.0005);
        auto f = apri(false);
        QVERIFY(f);
        clic(f.get(), "lbDettagli_Riepilogo");
        clic(f.get(), "lbDettagli_Riepilogo");
        Grid *g = griglia(f.get());
        const QString prima = g->textMatrix(1, 3);
        p->db->execute(QStringLiteral("UPDATE ContaminantiSelezionati SET ConcFalda = 0.05"));
        clic(f.get(), "lbDettagli_Riepilogo");
        clic(f.get(), "lbDettagli_Riepilogo");
        QVERIFY(!prima.isEmpty());
        QVERIFY2(g->textMatrix(1, 3) != prima, qPrintable(prima));
        QVERIFY(m_prompts->shown.isEmpty());
    }

    // The account kept with the run follows the project too: a value
    // emptied between clicks is said at the next click, and only once.
    void resocontoSegueIlProgetto()
    {
        auto p = progetto();
        p->seleziona(test::kGamma, 5.6, 2.24, 1.0, QVariant(), 1);
        auto f = apri(false);
        QVERIFY(f);
        clic(f.get(), "lbDettagli_Riepilogo");
        clic(f.get(), "lbDettagli_Riepilogo");
        QVERIFY(m_prompts->shown.isEmpty());
        p->db->execute(QStringLiteral("UPDATE Contaminanti SET KocKol = NULL WHERE ID = ?"), {test::kGamma});
        clic(f.get(), "lbDettagli_Riepilogo");
        QCOMPARE(m_prompts->shown.size(), 1);
        QVERIFY2(m_prompts->shown[0].text.startsWith(TestoDaId(3400)), qPrintable(m_prompts->shown[0].text));
        QVERIFY(m_prompts->shown[0].text.contains(QStringLiteral("Gamma prova (S, F, P)")));
        clic(f.get(), "lbDettagli_Riepilogo");
        QCOMPARE(m_prompts->shown.size(), 1);
    }

    // The surface-water window on the template library's own target.
    void fiumeDaLibreria()
    {
        auto p = progetto();
        p->seleziona(test::kBenzene, 0.0, 0.0, 1.0);
        auto f = apri(true);
        QVERIFY(f);
        clic(f.get(), "lbDettagli_Riepilogo");
        clic(f.get(), "lbDettagli_Riepilogo");
        Grid *g = griglia(f.get());
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->textMatrix(1, 0), QStringLiteral("Benzene"));
        QCOMPARE(g->textMatrix(1, 3), QStringLiteral("9.81E-04"));
        QVERIFY(m_prompts->shown.isEmpty());
        test::istantanea(f.get(), QStringLiteral("rischi_fiume_libreria"));
    }

    // A long substance name shows whole.
    void nomeLungo()
    {
        auto p = progetto();
        p->selezionaAlfa();
        const QString nome = QStringLiteral("Sommatoria policiclici aromatici (suolo: da 25 a 34; falda: 31, 32, 33, 36)");
        p->db->execute(QStringLiteral("UPDATE Contaminanti SET Descrizione = ? WHERE ID = ?"), {nome, test::kAlfa});
        auto f = apri(false);
        QVERIFY(f);
        clic(f.get(), "lbDettagli_Riepilogo");
        Grid *g = griglia(f.get());
        QCOMPARE(g->textMatrix(1, 0), nome);
        QVERIFY(g->cellRect(1, 0).width() > g->view()->fontMetrics().horizontalAdvance(nome));
    }

    // A receptor switched off: nothing computed, no message, the link flips.
    void recettoreSpento()
    {
        auto p = progetto();
        p->selezionaAlfa();
        test::impostaModello(*p->db, {"DestRisIdrSup"}, 0);
        auto f = apri(true);
        QVERIFY(f);
        clic(f.get(), "lbDettagli_Riepilogo");
        QCOMPARE(griglia(f.get())->cols(), 0);
        QCOMPARE(link(f.get(), "lbDettagli_Riepilogo")->text(), TestoDaId(1027));
        clic(f.get(), "lbDettagli_Riepilogo");
        QCOMPARE(link(f.get(), "lbDettagli_Riepilogo")->text(), TestoDaId(1026));
        QVERIFY(m_prompts->shown.isEmpty());
    }

    // No contaminant selected: the heading row alone, every column in view,
    // also where the site model would hide some.
    void selezioneVuota()
    {
        auto p = progetto();
        test::impostaModello(*p->db, {"DilFalda", "MigFaseFalda"}, 0);
        auto f = apri(false);
        QVERIFY(f);
        clic(f.get(), "lbDettagli_Riepilogo");
        Grid *g = griglia(f.get());
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->cols(), 5);
        QCOMPARE(g->textMatrix(0, 4), TestoDaId(1025));
        for (int c = 0; c < 5; ++c)
            QVERIFY(!g->isColHidden(c));
        QVERIFY(m_prompts->shown.isEmpty());
    }

    // The run's messages come once each, after the grid holds what could be
    // computed; the other view and a print do not say them again, a change
    // by another connection does.
    void messaggiDopoIlCalcolo()
    {
        auto p = progetto();
        p->selezionaAlfa();
        p->seleziona(9001, 1.0, 1.0, 1.0);
        p->seleziona(9002, 1.0, 1.0, 1.0);
        p->seleziona(test::kBeta, 5.6, 2.24, 1.0, QVariant(), 1);
        p->seleziona(test::kBeta, 5.6, 2.24, 1.0, QVariant(), 1);
        // No solubility: Beta's free-product index cannot be computed.
        p->db->execute(QStringLiteral("UPDATE Contaminanti SET Sol = NULL WHERE ID = ?"), {test::kBeta});
        auto f = apri(true);
        QVERIFY(f);
        int righeAlMessaggio = -1;
        m_prompts->onMessage = [&](const ScriptedPrompts::Shown &) {
            if (righeAlMessaggio < 0)
                righeAlMessaggio = griglia(f.get())->rows();
        };
        clic(f.get(), "lbDettagli_Riepilogo");
        m_prompts->onMessage = nullptr;
        QCOMPARE(m_prompts->shown.size(), 2);
        QCOMPARE(m_prompts->shown[0].icon, MsgIcon::Warning);
        QCOMPARE(m_prompts->shown[0].text.count(TestoDaId(310)), 2);
        QCOMPARE(m_prompts->shown[1].icon, MsgIcon::Critical);
        QCOMPARE(m_prompts->shown[1].title, TestoDaId(313));
        QCOMPARE(righeAlMessaggio, 4);
        QVERIFY(QApplication::overrideCursor() == nullptr);

        clic(f.get(), "lbDettagli_Riepilogo");
        clic(f.get(), "lbStampa");
        QCOMPARE(m_stampe.size(), 1);
        clic(f.get(), "lbDettagli_Riepilogo");
        QCOMPARE(griglia(f.get())->rows(), 4);
        QCOMPARE(m_prompts->shown.size(), 2);
        p->db->execute(QStringLiteral("UPDATE ContaminantiSelezionati SET ConcFalda = 2 WHERE IDContaminante = ?"),
                       {test::kBeta});
        clic(f.get(), "lbDettagli_Riepilogo");
        QCOMPARE(m_prompts->shown.size(), 4);
    }

    void stampa_data()
    {
        QTest::addColumn<bool>("superficiale");
        QTest::addColumn<int>("clicVista");      // clicks on the view link before printing
        QTest::addColumn<QStringList>("spenti"); // pathways switched off in the site model
        QTest::addColumn<QList<int>>("nascoste"); // result columns the window hides

        const QStringList migrazione{"MigFaseFalda", "MigFase_RisIdr"};
        QTest::newRow("groundwater, detail") << false << 2 << migrazione << QList<int>{2, 3};
        QTest::newRow("surface water, detail") << true << 2 << migrazione << QList<int>{2, 3};
        QTest::newRow("groundwater, summary") << false << 1 << migrazione << QList<int>{2, 3};
        QTest::newRow("surface water through groundwater only, summary")
            << true << 1 << QStringList{"DilSuoloSup_RisIdr", "DilSuoloPro_RisIdr"} << QList<int>{1, 2};
    }

    // The print shows what the window shows: the window's heading, the view,
    // the target of the verdicts, the rows and the site line, and of the
    // result columns only those in view; a hidden one is neither headed
    // nor filled.
    void stampa()
    {
        QFETCH(bool, superficiale);
        QFETCH(int, clicVista);
        QFETCH(QStringList, spenti);
        QFETCH(QList<int>, nascoste);
        auto p = progetto();
        p->selezionaAlfa();
        p->seleziona(test::kXilene, 0.0, 112.0, 20.0, QVariant(), 1);
        p->db->execute(QStringLiteral("UPDATE Contaminanti SET Acquesuperf = 0.001 WHERE ID = ?"), {test::kXilene});
        test::impostaModello(*p->db, spenti, 0);
        auto f = apri(superficiale);
        QVERIFY(f);
        for (int i = 0; i < clicVista; ++i)
            clic(f.get(), "lbDettagli_Riepilogo");
        Grid *g = griglia(f.get());
        QCOMPARE(g->rows(), 3);
        // A source the site model switches off is not computed: its hidden
        // column holds no number and no verdict, on screen or on paper.
        QStringList nascosteAVideo; // texts on screen in the hidden columns
        for (int c = 1; c < 5; ++c) {
            QCOMPARE(g->isColHidden(c), nascoste.contains(c));
            if (g->isColHidden(c))
                for (int r = 1; r < g->rows(); ++r)
                    if (!g->textMatrix(r, c).isEmpty())
                        nascosteAVideo << g->textMatrix(r, c);
        }
        QVERIFY2(nascosteAVideo.isEmpty(), qPrintable(nascosteAVideo.join(QLatin1Char(' '))));
        clic(f.get(), "lbStampa");
        QCOMPARE(m_stampe.size(), 1);
        QVERIFY(m_prompts->shown.isEmpty());
        QVERIFY(link(f.get(), "lbStampa")->isEnabled());

        const Report &r = m_stampe.first();
        QCOMPARE(r.values().value(QStringLiteral("obiettivo")), TestoDaId(superficiale ? 3203 : 3202));
        db::Recordset rs = p->db->openRecordset(QStringLiteral("StampaRischiFalda"));
        QCOMPARE(rs.recordCount(), 2);
        int riga = 1;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++riga)
            for (int c = 0; c < 5; ++c)
                QCOMPARE(rs.text(QStringLiteral("Colonna%1").arg(c + 1)),
                         nascoste.contains(c) ? QString() : g->textMatrix(riga, c));
        for (int c = 1; c < 5; ++c)
            QCOMPARE(r.values().value(QStringLiteral("colonna%1").arg(c)),
                     nascoste.contains(c) ? QString() : g->textMatrix(0, c));

        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        const QString testo = testoPdf();
        QStringList attesi{TestoDaId(superficiale ? 745 : 744),
                           TestoDaId(clicVista == 2 ? 1027 : 1026),
                           QStringLiteral("Area \"ex Cava\" Nord - "),
                           QStringLiteral("Xilene"), g->textMatrix(1, 1 + (nascoste.first() == 1 ? 2 : 0))};
        // Headings may wrap in their column: every word of each is printed.
        for (int c = 0; c < 5; ++c)
            if (!nascoste.contains(c))
                attesi << g->textMatrix(0, c).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &a : attesi)
            QVERIFY2(testo.contains(a), qPrintable(a + QStringLiteral("\n---\n") + testo));
        QVERIFY2(testo.simplified().contains(TestoDaId(superficiale ? 3203 : 3202)), qPrintable(testo));
        for (int c : nascoste)
            QVERIFY2(!testo.contains(g->textMatrix(0, c)), qPrintable(g->textMatrix(0, c)));
        if (clicVista == 2) {
            QVERIFY(testo.contains(TestoDaId(2036)));
            for (const QString &numero : std::as_const(nascosteAVideo))
                QVERIFY2(!testo.contains(numero), qPrintable(numero));
        } else {
            QVERIFY(!testo.contains(TestoDaId(2036)));
        }
    }

    void stampaNominaLeEscluse_data()
    {
        QTest::addColumn<bool>("superficiale");
        QTest::newRow("groundwater") << false;
        QTest::newRow("surface water") << true;
    }

    // The print ends with the window's own words on all it could not
    // compute: a substance the library lacks, one without any target, a
    // cell left blank with its cause, a value taken as 0.
    void stampaNominaLeEscluse()
    {
        QFETCH(bool, superficiale);
        auto p = progetto();
        p->selezionaAlfa();
        p->seleziona(9001, 1.0, 1.0, 1.0);
        p->seleziona(test::kGamma, 5.6, 2.24, 1.0);
        p->db->execute(QStringLiteral("UPDATE Contaminanti SET DM471_Falda = NULL, Acquesuperf = NULL WHERE ID = ?"),
                       {test::kGamma});
        p->seleziona(test::kBeta, 5.6, 2.24, 1.0, QVariant(), 1);
        p->db->execute(QStringLiteral("UPDATE Contaminanti SET Sol = NULL, KocKol = NULL, DM471_Falda = 0.01"
                                      " WHERE ID = ?"),
                       {test::kBeta});
        auto f = apri(superficiale);
        QVERIFY(f);
        clic(f.get(), "lbDettagli_Riepilogo");
        QCOMPARE(m_prompts->shown.size(), 4);
        QStringList avvisi;
        for (const auto &m : std::as_const(m_prompts->shown))
            avvisi << m.text;
        QVERIFY(avvisi[1].startsWith(TestoDaId(superficiale ? 340 : 339)));
        QVERIFY(avvisi[1].endsWith(QStringLiteral("Gamma prova")));
        QVERIFY2(avvisi[2].endsWith(QStringLiteral("Contaminanti.Sol - Beta prova (P)")), qPrintable(avvisi[2]));
        QVERIFY2(avvisi[3].startsWith(TestoDaId(3400)), qPrintable(avvisi[3]));
        clic(f.get(), "lbStampa");
        QCOMPARE(m_stampe.size(), 1);
        QCOMPARE(m_stampe.first().values().value(QStringLiteral("nonvalutate")), avvisi.join(QLatin1Char('\n')));
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        const QString testo = m_stampe.testo({}).simplified();
        for (const QString &a : std::as_const(avvisi))
            for (const QString &riga : a.split(QLatin1Char('\n')))
                QVERIFY2(testo.contains(riga.simplified()), qPrintable(riga + QStringLiteral("\n---\n") + testo));
    }

    // A run that stops (a value another program emptied) computes nothing:
    // neither the grid nor the print keeps anything of the run before, in
    // either view, and the print says that the run stopped and why, as the
    // screen did.
    void arrestoSenzaRisultatiDiPrima()
    {
        auto p = progetto();
        p->selezionaAlfa();
        p->seleziona(9001, 1.0, 1.0, 1.0); // left out: the print names it
        auto f = apri(false);
        QVERIFY(f);
        clic(f.get(), "lbDettagli_Riepilogo");
        QCOMPARE(griglia(f.get())->rows(), 2);
        QCOMPARE(m_prompts->shown.size(), 1);
        p->db->execute(QStringLiteral("UPDATE ParametriSito SET DenSec = NULL"));
        for (int vista = 0; vista < 2; ++vista) {
            clic(f.get(), "lbDettagli_Riepilogo");
            QCOMPARE(m_prompts->shown.size(), 2 + vista);
            const QString &testo = m_prompts->shown.last().text;
            QVERIFY2(testo.startsWith(TestoDaId(312) + QStringLiteral("94\n")) && testo.contains("ParametriSito.DenSec"),
                     qPrintable(testo));
            QCOMPARE(griglia(f.get())->rows(), 0);
            clic(f.get(), "lbStampa");
            QCOMPARE(m_stampe.size(), vista + 1);
            QCOMPARE(p->db->openRecordset(QStringLiteral("StampaRischiFalda")).recordCount(), 0);
            QCOMPARE(m_stampe.last().values().value(QStringLiteral("colonna1")), QString());
            QCOMPARE(m_stampe.last().values().value(QStringLiteral("nonvalutate")),
                     TestoDaId(3405) + QLatin1Char('\n') + testo);
        }
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        const QString pdf = m_stampe.testo({}).simplified();
        QVERIFY2(pdf.contains(TestoDaId(3405)) && pdf.contains(QStringLiteral("ParametriSito.DenSec")), qPrintable(pdf));
    }

    // Before the first view the print has no rows and no column headings.
    void stampaVuota()
    {
        auto p = progetto();
        p->selezionaAlfa();
        auto f = apri(false);
        QVERIFY(f);
        clic(f.get(), "imgStampa");
        QCOMPARE(m_stampe.size(), 1);
        QCOMPARE(p->db->openRecordset(QStringLiteral("StampaRischiFalda")).recordCount(), 0);
        QVERIFY(m_prompts->shown.isEmpty());
    }

    void apertura_data()
    {
        QTest::addColumn<bool>("superficiale");
        QTest::addColumn<QVariant>("legenda"); // invalid: left as laid out
        QTest::addColumn<bool>("visibile");
        QTest::addColumn<bool>("esc");          // close with Esc, else with the close image

        QTest::newRow("menu, groundwater") << false << QVariant() << true << true;
        QTest::newRow("menu, surface water") << true << QVariant() << true << false;
        QTest::newRow("popup, surface water") << true << QVariant(false) << false << true;
        QTest::newRow("popup, groundwater") << false << QVariant(true) << true << false;
    }

    // The public entry opens the window modally with its caption and legend;
    // Esc and the close image both close it.
    void apertura()
    {
        QFETCH(bool, superficiale);
        QFETCH(QVariant, legenda);
        QFETCH(bool, visibile);
        QFETCH(bool, esc);
        auto p = progetto();
        bool visto = false;
        QTimer::singleShot(0, this, [&] {
            auto *f = qobject_cast<FrmAnalisiRischiFalda *>(QApplication::activeModalWidget());
            QVERIFY(f);
            visto = true;
            QCOMPARE(f->windowTitle(), TestoDaId(superficiale ? 745 : 744));
            auto *l = f->findChild<QLabel *>(QStringLiteral("lbSurrogato"));
            QCOMPARE(l->text(), TestoDaId(2036));
            QCOMPARE(l->isVisibleTo(f), visibile);
            // The exit tooltip is the menu's text without its mnemonic marker.
            const QString suggerimento = f->findChild<QWidget *>(QStringLiteral("imgSalva"))->toolTip();
            QVERIFY(!suggerimento.isEmpty());
            QCOMPARE(suggerimento, QString(TestoDaId(106)).remove(QLatin1Char('&')));
            if (esc)
                QTest::keyClick(f, Qt::Key_Escape);
            else
                QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("imgSalva")), Qt::LeftButton);
        });
        MostraRischiFalda(nullptr, superficiale,
                          legenda.isValid() ? std::optional<bool>(legenda.toBool()) : std::nullopt);
        QVERIFY(visto);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A project that cannot be opened: the error once, and no window.
    void progettoIlleggibile()
    {
        modVesk().sPercorsoDB = m_dir.filePath(QStringLiteral("sparito.mdb"));
        bool aperta = false;
        QTimer guardia; // dies with the test: it never fires into a later one
        guardia.setSingleShot(true);
        connect(&guardia, &QTimer::timeout, this, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                aperta = true;
                w->close();
            }
        });
        guardia.start(0);
        MostraRischiFalda(nullptr, false);
        QVERIFY(!aperta);
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown.first().icon, MsgIcon::Critical);
        QVERIFY(m_prompts->shown.first().text.startsWith(TestoDaId(312)));
    }
};

QTEST_MAIN(TstRischiFaldaFinestra)
#include "tst_rischifalda_finestra.moc"
