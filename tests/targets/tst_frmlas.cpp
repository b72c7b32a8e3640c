// The remediation-targets window driven as the user does: the headings, the
// view cycle plain -> additive -> details -> additive -> plain, the details
// of the last plain run, the saturation warning and the blue cells, a run
// that stops, Esc, and pictures of the window in both languages.
#include "targets/frmlas.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "model/model_db.h"
#include "platform/grid/grid.h"
#include "tests/targets/obiettivi_fixture.h"

#include <QLabel>
#include <QTableView>
#include <QTextLayout>
#include <QtTest>

using namespace vesk;

class TstFrmLas : public QObject {
    Q_OBJECT

    test::TempSettings m_settings;
    QTemporaryDir m_dir;
    ScriptedPrompts *m_prompts = nullptr;
    int m_progetti = 0;

    std::unique_ptr<test::ProgettoLas> progetto()
    {
        auto p = std::make_unique<test::ProgettoLas>(m_dir, QStringLiteral("w%1.mdb").arg(++m_progetti));
        modVesk().sPercorsoDB = p->path();
        return p;
    }

    static std::unique_ptr<FrmLas> apri()
    {
        auto f = std::make_unique<FrmLas>();
        if (!f->apertura())
            return nullptr;
        f->resize(1500, 950);
        f->show();
        return f;
    }

    template <class T>
    static T *figlio(QWidget *f, const char *nome)
    {
        return f->findChild<T *>(QString::fromLatin1(nome));
    }
    static Grid *griglia(QWidget *f) { return figlio<Grid>(f, "Griglia"); }
    static Grid *dettagli(QWidget *f) { return figlio<Grid>(f, "GrigliaDettagli"); }
    static ImageButton *link(QWidget *f) { return figlio<ImageButton>(f, "lbDettagli"); }
    static VbCheckBox *casella(QWidget *f) { return figlio<VbCheckBox>(f, "cbAdditivita"); }

    // The first heading that does not show whole in its cell (or merged
    // block), laid out as the grid lays it out; empty when all do.
    static QString intestazioneTagliata(Grid *g)
    {
        const QAbstractItemModel *m = g->view()->model();
        for (int r = 0; r < g->fixedRows(); ++r)
            for (int c = 0; c < g->cols(); ++c) {
                const QRect blocco = g->mergeRow(r) ? g->mergedRange(r, c) : QRect(c, r, 1, 1);
                if (blocco.x() != c || g->textMatrix(r, c).isEmpty())
                    continue;
                const QRect cella = g->cellRect(r, c);
                QString mostrato = m->data(m->index(r, c)).toString();
                mostrato.replace(QLatin1Char('\n'), QChar::LineSeparator);
                QTextLayout layout(mostrato, g->view()->font());
                QTextOption opzione;
                opzione.setWrapMode(QTextOption::WordWrap);
                layout.setTextOption(opzione);
                layout.beginLayout();
                qreal alto = 0;
                bool larga = false;
                for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
                    l.setLineWidth(cella.width() - 6);
                    larga = larga || l.naturalTextWidth() > l.width();
                    alto += l.height();
                }
                layout.endLayout();
                if (larga || alto > cella.height())
                    return g->textMatrix(r, c);
            }
        return {};
    }

    static QStringList nomi(Grid *g, int primaRiga)
    {
        QStringList n;
        for (int r = primaRiga; r < g->rows(); ++r)
            n << g->textMatrix(r, 0);
        return n;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(test::loadLanguage());
        m_prompts = &test::scriptPrompts();
    }

    void init() { test::statoIniziale(); }

    void cleanupTestCase()
    {
        const QList<int> ignoti = test::unknownRequestedIds();
        QVERIFY2(ignoti.isEmpty(), qPrintable(QString::number(ignoti.value(0))));
        setPrompts(nullptr);
    }

    // The three heading rows: titles merged over their six columns, the
    // receptors over three, the matrices one by one.
    void intestazioni()
    {
        auto p = progetto();
        p->seleziona(test::kDelta, 1000, 1000, 10, 10, 1000);
        auto f = apri();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), TestoDaId(116));
        Grid *g = griglia(f.get());
        QCOMPARE(g->cols(), 13);
        QCOMPARE(g->rows(), 4);
        QCOMPARE(g->fixedRows(), 3);
        QCOMPARE(g->textMatrix(0, 1), TestoDaId(1076) + QLatin1Char('\n') + TestoDaId(3450)
                                          + QStringLiteral("1.00E-05; ") + TestoDaId(3451) + QLatin1Char('1'));
        QCOMPARE(g->mergedRange(0, 3), QRect(1, 0, 6, 1));
        QCOMPARE(g->textMatrix(0, 7), TestoDaId(1060));
        QCOMPARE(g->mergedRange(0, 12), QRect(7, 0, 6, 1));
        QCOMPARE(g->textMatrix(0, 0), QString());
        const int scenari[4] = {524, 525, 167, 202};
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(g->textMatrix(1, 1 + 3 * k), TestoDaId(scenari[k]));
            QCOMPARE(g->mergedRange(1, 2 + 3 * k), QRect(1 + 3 * k, 1, 3, 1));
        }
        QCOMPARE(g->rowTexts(2), (QStringList{TestoDaId(300), TestoDaId(1001), TestoDaId(1003), TestoDaId(1046),
                                              TestoDaId(1001), TestoDaId(1003), TestoDaId(1046), TestoDaId(1074),
                                              TestoDaId(1075), TestoDaId(1046), TestoDaId(1074), TestoDaId(1075),
                                              TestoDaId(1046)}));
        QCOMPARE(g->mergedRange(2, 1), QRect(1, 2, 1, 1));
        QCOMPARE(g->colWidth(3), 1150);
        QCOMPARE(g->colWidth(7), 1300);
        QCOMPARE(g->rowTexts(3).at(0), QStringLiteral("Delta"));
        for (int c = 1; c <= 12; ++c)
            QVERIFY(!g->textMatrix(3, c).isEmpty());

        // Without groundwater only column 3 changes its heading.
        p->imposta({QStringLiteral("Falda")}, 0);
        f->CalcolaLas();
        QCOMPARE(g->textMatrix(2, 3), TestoDaId(1047));
        QCOMPARE(g->textMatrix(2, 6), TestoDaId(1046));
        QCOMPARE(g->textMatrix(2, 9), TestoDaId(1046));
        QVERIFY(m_prompts->shown.isEmpty());
    }

    void intestazioniIntere_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::addColumn<bool>("falda");
        for (int lingua : {1, 2})
            for (bool falda : {true, false})
                QTest::addRow("%s, %s", lingua == 1 ? "it" : "en", falda ? "groundwater" : "no groundwater")
                    << lingua << falda;
    }

    // Every heading shows whole, "Falda (non considerata)" too: a column is
    // as wide as its longest word or bracket, which never breaks, and its
    // heading row as high as its lines; the details' headings likewise.
    void intestazioniIntere()
    {
        QFETCH(int, lingua);
        QFETCH(bool, falda);
        modVesk().iLingua = lingua;
        auto p = progetto();
        p->seleziona(test::kDelta, 1000, 1000, 10, 10, 1000);
        if (!falda)
            p->imposta({QStringLiteral("Falda")}, 0);
        auto f = apri();
        QVERIFY(f);
        Grid *g = griglia(f.get());
        QCOMPARE(g->textMatrix(2, 3), TestoDaId(falda ? 1046 : 1047));
        f->resize(1024, 600);
        test::istantanea(f.get(), QStringLiteral("obiettivi_1024_%1%2")
                                      .arg(lingua == 1 ? "it" : "en", falda ? "" : "_senza_falda"));
        QVERIFY2(intestazioneTagliata(g).isEmpty(), qPrintable(intestazioneTagliata(g)));
        QTest::mouseClick(casella(f.get()), Qt::LeftButton);
        QTest::mouseClick(link(f.get()), Qt::LeftButton);
        QVERIFY2(intestazioneTagliata(dettagli(f.get())).isEmpty(), qPrintable(intestazioneTagliata(dettagli(f.get()))));
    }

    // The view cycle as one scenario, and the details listing the last
    // plain run with its marks even when the additive grid shows more.
    void cicloViste()
    {
        auto p = progetto();
        p->seleziona(test::kEpsilon, 1000, 1000, 10, 10, 1000);
        p->seleziona(test::kDelta, 1000, 1000, 10, 10, 1000);
        auto f = apri();
        QVERIFY(f);
        Grid *g = griglia(f.get());
        auto *legendaLas = figlio<QWidget>(f.get(), "pbLegenda_Las");
        auto *legenda = figlio<QWidget>(f.get(), "pbLegenda");

        // Plain.
        QCOMPARE(f->vista(), FrmLas::Vista::Semplice);
        QVERIFY(g->isVisible() && !dettagli(f.get())->isVisible());
        QVERIFY(!link(f.get())->isVisible());
        QVERIFY(legendaLas->isVisible());
        QVERIFY(casella(f.get())->isEnabled());
        QCOMPARE(nomi(g, 3), (QStringList{"Delta", "Epsilon"}));
        QCOMPARE(f->idContaminanti(), (QVector<qint64>{test::kDelta, test::kEpsilon}));
        const QString semplice = g->textMatrix(3, 1);

        // Additive: a substance added meanwhile shows there, not in the details.
        p->seleziona(test::kBenzene, 1000, 1000, 10, 10, 1000);
        QTest::mouseClick(casella(f.get()), Qt::LeftButton);
        QCOMPARE(f->vista(), FrmLas::Vista::Additiva);
        QCOMPARE(g->textMatrix(0, 1).section(QLatin1Char('\n'), 0, 0), TestoDaId(1043));
        QVERIFY(link(f.get())->isVisible());
        QCOMPARE(link(f.get())->text(), TestoDaId(1062));
        QCOMPARE(nomi(g, 3), (QStringList{"Benzene", "Delta", "Epsilon"}));
        // Two carcinogens of concern (Benzene, Delta) halve the risk-based levels.
        QVERIFY(g->textMatrix(4, 1) != semplice);

        // Details.
        QTest::mouseClick(link(f.get()), Qt::LeftButton);
        QCOMPARE(f->vista(), FrmLas::Vista::Dettagli);
        QVERIFY(!g->isVisible() && dettagli(f.get())->isVisible());
        QVERIFY(!casella(f.get())->isEnabled());
        QCOMPARE(link(f.get())->text(), TestoDaId(1041));
        QVERIFY(!legendaLas->isVisible() && legenda->isVisible());
        Grid *d = dettagli(f.get());
        QCOMPARE(d->cols(), 18);
        QCOMPARE(d->fixedRows(), 1);
        QCOMPARE(d->textMatrix(0, 1), TestoDaId(2056));
        QCOMPARE(d->textMatrix(0, 17), TestoDaId(2055));
        QCOMPARE(nomi(d, 1), (QStringList{"Delta", "Epsilon"}));
        QCOMPARE(d->rowTexts(1), (QStringList{"Delta", "X", "", "", "X", "", "", "", "", "", "", "", "", "", "",
                                              "", "", ""}));
        QCOMPARE(d->textMatrix(2, 1), QString());
        QCOMPARE(d->textMatrix(2, 13), QStringLiteral("X"));
        // The box cannot change while the details show.
        QTest::mouseClick(casella(f.get()), Qt::LeftButton);
        QCOMPARE(casella(f.get())->value(), 1);
        test::istantanea(f.get(), QStringLiteral("obiettivi_dettagli"));

        // Back: the additive targets computed again.
        p->db->execute(QStringLiteral("DELETE FROM ContaminantiSelezionati WHERE IDContaminante = ?"),
                       {test::kBenzene});
        QTest::mouseClick(link(f.get()), Qt::LeftButton);
        QCOMPARE(f->vista(), FrmLas::Vista::Additiva);
        QVERIFY(g->isVisible() && !d->isVisible() && legendaLas->isVisible());
        QVERIFY(casella(f.get())->isEnabled());
        QCOMPARE(link(f.get())->text(), TestoDaId(1040));
        QCOMPARE(g->textMatrix(0, 1).section(QLatin1Char('\n'), 0, 0), TestoDaId(1043));
        QCOMPARE(nomi(g, 3), (QStringList{"Delta", "Epsilon"}));

        // Plain again.
        QTest::mouseClick(casella(f.get()), Qt::LeftButton);
        QCOMPARE(f->vista(), FrmLas::Vista::Semplice);
        QVERIFY(!link(f.get())->isVisible());
        QCOMPARE(g->textMatrix(3, 1), semplice);
        QVERIFY(m_prompts->shown.isEmpty());

        QTest::keyClick(casella(f.get()), Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        QCOMPARE(f->result(), int(QDialog::Rejected));
    }

    // The window keeps what it read while the project stays as it was: a
    // change by another connection is calculated with at the next run.
    void esecuzioneSegueIlProgetto()
    {
        auto p = progetto();
        p->seleziona(test::kDelta, 1000, 1000, 10, 10, 1000);
        auto f = apri();
        QVERIFY(f);
        Grid *g = griglia(f.get());
        const QString prima = g->textMatrix(3, 1);
        QTest::mouseClick(casella(f.get()), Qt::LeftButton);
        QTest::mouseClick(casella(f.get()), Qt::LeftButton);
        QCOMPARE(g->textMatrix(3, 1), prima);

        p->db->execute(QStringLiteral("UPDATE Contaminanti SET SfIng = 10 * SfIng, SfInal = 10 * SfInal WHERE ID = ?"),
                       {test::kDelta});
        QTest::mouseClick(casella(f.get()), Qt::LeftButton);
        QTest::mouseClick(casella(f.get()), Qt::LeftButton);
        QCOMPARE(f->vista(), FrmLas::Vista::Semplice);
        const QString dopo = g->textMatrix(3, 1);
        QVERIFY2(dopo != prima, qPrintable(dopo));
        QVERIFY(m_prompts->shown.isEmpty());
    }

    // The opening's warnings (a substance the library lacks, one without
    // any toxicity value) are said once while the project stays as it was:
    // neither additivity ticked and cleared nor a return from the details
    // repeats them; a change by another connection has them said again.
    void avvisiUnaVolta()
    {
        auto p = progetto();
        p->seleziona(test::kDelta, 1000, 1000, 10, 10, 1000);
        p->db->execute(QStringLiteral("INSERT INTO Contaminanti (ID, Descrizione, Description)"
                                      " VALUES (804, 'Zeta', 'Zeta-en')"));
        p->seleziona(804, 1000);
        p->seleziona(99999, 1);
        auto f = apri();
        QVERIFY(f);
        QCOMPARE(m_prompts->shown.size(), 2);
        QVERIFY(m_prompts->shown[0].text.contains(QStringLiteral("99999")));
        QVERIFY(m_prompts->shown[1].text.startsWith(TestoDaId(365) + QStringLiteral("\nZeta: ")));
        QTest::mouseClick(casella(f.get()), Qt::LeftButton);
        QTest::mouseClick(link(f.get()), Qt::LeftButton);
        QTest::mouseClick(link(f.get()), Qt::LeftButton);
        QTest::mouseClick(casella(f.get()), Qt::LeftButton);
        QCOMPARE(f->vista(), FrmLas::Vista::Semplice);
        QCOMPARE(nomi(griglia(f.get()), 3), (QStringList{"Delta"}));
        QCOMPARE(m_prompts->shown.size(), 2);

        p->db->execute(QStringLiteral("UPDATE ContaminantiSelezionati SET ConcFalda = 20 WHERE IDContaminante = ?"),
                       {test::kDelta});
        QTest::mouseClick(casella(f.get()), Qt::LeftButton);
        QCOMPARE(m_prompts->shown.size(), 4);
    }

    // A capped cell is blue and the warning shows; a run that stops says
    // why and leaves nothing of the run before on screen.
    void saturazioneEArresto()
    {
        auto p = progetto();
        p->seleziona(test::kDelta, 1000, 1000, 10, 10, 1000);
        p->db->execute(QStringLiteral("UPDATE Contaminanti SET Sol = 1e-4 WHERE ID = ?"), {test::kDelta});
        auto f = apri();
        QVERIFY(f);
        Grid *g = griglia(f.get());
        auto *avviso = figlio<QLabel>(f.get(), "AvvisoSaturazione");
        QVERIFY(avviso->isVisible());
        QCOMPARE(avviso->text(), TestoDaId(1073));
        QCOMPARE(g->cellForeColor(3, 1), QColor(0, 0, 0xFF));
        QVERIFY(g->cellForeColor(3, 3) != QColor(0, 0, 0xFF)); // groundwater: never capped

        p->db->execute(QStringLiteral("DELETE FROM CARATTERISTICHESITO")); // the writer never removes the row
        QTest::mouseClick(casella(f.get()), Qt::LeftButton);
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown[0].text, TestoDaId(314));
        QCOMPARE(m_prompts->shown[0].title, TestoDaId(311));
        QCOMPARE(g->rows(), 0);
        QVERIFY(!avviso->isVisible());
        // Back to the plain targets, and to the details: nothing of them either.
        QTest::mouseClick(casella(f.get()), Qt::LeftButton);
        QCOMPARE(g->rows(), 0);
        QVERIFY(f->idContaminanti().isEmpty());
    }

    // The heading of the human-health levels states the target risk and
    // hazard quotient they rest on, as stored by the human-health window,
    // in the program's language, and again when the stored one changes;
    // without a human receptor the title stands alone.
    void obiettivoNellIntestazione_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::newRow("Italian") << 1;
        QTest::newRow("English") << 2;
    }
    void obiettivoNellIntestazione()
    {
        QFETCH(int, lingua);
        modVesk().iLingua = lingua;
        auto p = progetto();
        p->seleziona(test::kDelta, 1000, 1000, 10, 10, 1000);
        QVERIFY(ScriviLimiteAccCanc(*p->db, 1e-6));
        auto f = apri();
        QVERIFY(f);
        Grid *g = griglia(f.get());
        const auto intestazione = [&](int titolo, const QString &rischio) {
            return TestoDaId(titolo) + QLatin1Char('\n') + TestoDaId(3450) + rischio + QStringLiteral("; ")
                   + TestoDaId(3451) + QLatin1Char('1');
        };
        QCOMPARE(g->textMatrix(0, 1), intestazione(1076, QStringLiteral("1.00E-06")));
        const QString livello = g->textMatrix(3, 1);

        QVERIFY(ScriviLimiteAccCanc(*p->db, 1e-5));
        QTest::mouseClick(casella(f.get()), Qt::LeftButton);
        QCOMPARE(g->textMatrix(0, 6), intestazione(1043, QStringLiteral("1.00E-05")));
        QTest::mouseClick(casella(f.get()), Qt::LeftButton);
        QCOMPARE(g->textMatrix(0, 1), intestazione(1076, QStringLiteral("1.00E-05")));
        QCOMPARE(FormatoScientifico(NumeroDaTesto(g->textMatrix(3, 1)) / 10), livello);

        p->imposta({QStringLiteral("DestRes"), QStringLiteral("DestInd")}, 0);
        f->CalcolaLas();
        QCOMPARE(g->textMatrix(0, 1), TestoDaId(1076));
        QVERIFY(m_prompts->shown.isEmpty());
    }

    // The template library's substances, every pathway on, in Italian and
    // English: pictures of the three views.
    void libreriaNelleDueLingue_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::newRow("Italian") << 1;
        QTest::newRow("English") << 2;
    }
    void libreriaNelleDueLingue()
    {
        QFETCH(int, lingua);
        modVesk().iLingua = lingua;
        auto p = progetto();
        p->db->execute(QStringLiteral(
            "INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuoloSuperficiale, ConcSuoloProfondo,"
            " ConcFalda, ConcEluato, ConcSuolo, Lnapl) SELECT ID, 500, 200, 5, 1, 500, 0 FROM Contaminanti"
            " WHERE ID < 800"));
        auto f = apri();
        QVERIFY(f);
        Grid *g = griglia(f.get());
        QVERIFY(g->rows() > 40);
        QCOMPARE(g->textMatrix(2, 0), TestoDaId(300));
        const QString nome = lingua == 1 ? QStringLiteral("Tetracloroetilene (PCE)") : QStringLiteral("Tetrachloroethylene");
        QVERIFY2(nomi(g, 3).contains(nome), qPrintable(nomi(g, 3).join(QLatin1Char('|'))));
        const QString suffisso = lingua == 1 ? QStringLiteral("_it") : QStringLiteral("_en");
        test::istantanea(f.get(), QStringLiteral("obiettivi_semplici") + suffisso);
        // The long names push the surface-water columns out of view: scrolled
        // in, they show beside the names, which stay where they were.
        const QRect colonnaNomi = g->cellRect(3, 0);
        g->ensureVisible(3, 12);
        QCOMPARE(g->cellRect(3, 0), colonnaNomi);
        QVERIFY(g->cellRect(3, 12).right() <= g->width());
        QVERIFY(g->cellRect(3, 12).left() >= colonnaNomi.right());
        test::istantanea(f.get(), QStringLiteral("obiettivi_scorsi") + suffisso);
        QTest::mouseClick(casella(f.get()), Qt::LeftButton);
        test::istantanea(f.get(), QStringLiteral("obiettivi_additivi") + suffisso);
        QTest::mouseClick(link(f.get()), Qt::LeftButton);
        QCOMPARE(dettagli(f.get())->rows(), f->idContaminanti().size() + 1);
        test::istantanea(f.get(), QStringLiteral("obiettivi_dettagli") + suffisso);
        // The library's gaps the calculation meets, each named once for the
        // opening (the additive run repeats none): substances without any
        // toxicity value, which have no human-health level, and substances
        // without a partition coefficient (and, the organic ones, Henry
        // constant), whose leaching and migration take it as 0; no cell is
        // left blank.
        QCOMPARE(m_prompts->shown.size(), 2);
        const QString escluse = m_prompts->shown[0].text;
        QVERIFY2(escluse.startsWith(TestoDaId(365) + QLatin1Char('\n')), qPrintable(escluse));
        const QString zero = m_prompts->shown[1].text;
        const QString benzoperilene = lingua == 1 ? QStringLiteral("Benzo(g,h,i)perilene") : QStringLiteral("Benzo(g,h,i)perylene");
        QVERIFY2(zero.startsWith(TestoDaId(3400) + "\nContaminanti.KocKol " + TestoDaId(3401) + " - "), qPrintable(zero));
        QVERIFY2(zero.contains(benzoperilene + " (" + TestoCellaLas(7) + ", "), qPrintable(zero));
        QVERIFY2(zero.contains("\nContaminanti.H " + TestoDaId(3402) + " - " + benzoperilene + " (" + TestoCellaLas(7) + ")"),
                 qPrintable(zero));
    }
};

QTEST_MAIN(TstFrmLas)
#include "tst_frmlas.moc"
