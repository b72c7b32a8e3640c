// The parameter-summary window driven as a user does: the tree, the four
// sections, the in-cell editor, Save, Exit and Esc, and the four prints.
#include "parameters/frmparametri.h"

#include "common/language.h"
#include "common/stampa.h"
#include "fixture.h"
#include "platform/grid/celleditor.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"
#include "tests/support/stampe.h"
#include "tests/support/testsupport.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionSlider>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace vesk;
using namespace vesk::test;

namespace {

QString chiave(const QTreeWidgetItem *n)
{
    return n->data(0, Qt::UserRole).toString();
}

QTreeWidgetItem *nodo(QTreeWidget *t, const QString &k)
{
    QTreeWidgetItem *radice = t->topLevelItem(0);
    if (chiave(radice) == k)
        return radice;
    for (int i = 0; i < radice->childCount(); ++i)
        if (chiave(radice->child(i)) == k)
            return radice->child(i);
    return nullptr;
}

void clicca(QTreeWidget *t, const QString &k)
{
    QTreeWidgetItem *n = nodo(t, k);
    QVERIFY(n);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(n).center());
    QCoreApplication::processEvents();
}

void cliccaCella(Grid *g, int row, int col)
{
    g->ensureVisible(row, col);
    QWidget *vp = g->view()->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, vp->mapFrom(g, g->cellRect(row, col).center()));
    QCoreApplication::processEvents();
}

void cliccaImmagine(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}

// The left edge of a widget or of a grid cell in window coordinates.
int sinistra(QWidget *w, QWidget *finestra)
{
    return w->mapTo(finestra, QPoint(0, 0)).x();
}
int sinistraCella(Grid *g, int col, QWidget *finestra)
{
    return g->mapTo(finestra, g->cellRect(0, col).topLeft()).x();
}

// Every cell's text fits its column.
bool testiInteri(Grid *g)
{
    for (int r = 0; r < g->rows(); ++r)
        for (int c = 0; c < g->cols(); ++c) {
            QFont f = g->view()->font();
            f.setBold(g->cellBold(r, c));
            if (QFontMetrics(f).horizontalAdvance(g->textMatrix(r, c)) + 4 > g->cellRect(r, c).width()) {
                qWarning() << "cut:" << r << c << g->textMatrix(r, c);
                return false;
            }
        }
    return true;
}

// Where a scenario frame shown does not stand over the part in view of its
// columns, or its caption is not whole where it has room, or not its
// beginning with an ellipsis where it has not; empty when all is well.
QString scenariFuoriPosto(FrmParametri *w, bool res, bool ind)
{
    Grid *g = w->griglia();
    const QWidget *vista = g->view()->viewport();
    const int vistaDa = vista->mapTo(w, QPoint(0, 0)).x(), vistaA = vistaDa + vista->width();
    struct Cornice {
        const char *nome;
        int id, da, a;
    };
    QVector<Cornice> cornici;
    if (res)
        cornici.append({"frResInd", 524, 1, 2});
    if (ind)
        cornici.append({"frIndCom", 525, g->cols() - 1, g->cols() - 1});
    if (res || ind)
        cornici.append({"frScenario", 535, res ? 1 : g->cols() - 1, g->cols() - 1});
    for (const Cornice &c : cornici) {
        auto *f = w->findChild<QGroupBox *>(QString::fromLatin1(c.nome));
        const int da = std::max(sinistraCella(g, c.da, w), vistaDa);
        const int a = std::min(sinistraCella(g, c.a, w) + g->cellRect(0, c.a).width(), vistaA);
        if (a <= da) { // its columns are out of view
            if (f->width() != 0)
                return QStringLiteral("%1 shows out of view").arg(QLatin1String(c.nome));
            continue;
        }
        if (!f->isVisible() || sinistra(f, w) != da || f->width() != a - da)
            return QStringLiteral("%1 at %2 + %3 over %4 + %5")
                .arg(QLatin1String(c.nome)).arg(sinistra(f, w)).arg(f->width()).arg(da).arg(a - da);
        const QString intero = TestoDaId(c.id);
        const int serve = f->fontMetrics().horizontalAdvance(intero) + 24;
        const QString atteso = serve <= f->width() ? intero
                                                   : f->fontMetrics().elidedText(intero, Qt::ElideRight, f->width() - 24);
        if (f->title() != atteso)
            return QStringLiteral("%1 reads \"%2\", not \"%3\"").arg(QLatin1String(c.nome), f->title(), atteso);
    }
    return {};
}

// The thumb's place in its groove: -1 at its start, 1 at its end, 0 between.
int postoCursore(const QScrollBar *b)
{
    QStyleOptionSlider o;
    o.initFrom(b);
    o.orientation = b->orientation();
    o.minimum = b->minimum();
    o.maximum = b->maximum();
    o.sliderPosition = b->sliderPosition();
    o.sliderValue = b->value();
    o.pageStep = b->pageStep();
    o.singleStep = b->singleStep();
    const QRect solco = b->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarGroove, b);
    const QRect cursore = b->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, b);
    return cursore.left() == solco.left() ? -1 : cursore.right() == solco.right() ? 1 : 0;
}

QString testoPdf(const Report &r, const QString &pdf)
{
    return r.esportaPdf(pdf) ? test::testoPdf(pdf) : QString();
}

} // namespace

class TstFrmParametri : public QObject {
    Q_OBJECT

    TempSettings m_settings;
    std::unique_ptr<ProgettoParametri> m_p;
    std::unique_ptr<FrmParametri> m_w;
    ScriptedPrompts *m_prompts = nullptr;
    StampeCatturate m_stampe;
    QTemporaryDir m_dir;

    FrmParametri *apri(bool res = true, bool ind = true, QScreen *schermo = nullptr)
    {
        m_w = std::make_unique<FrmParametri>();
        if (schermo)
            m_w->move(schermo->geometry().topLeft());
        m_w->bScenRes = res;
        m_w->bScenInd = ind;
        if (!m_w->apertura())
            return nullptr;
        m_w->show();
        if (!QTest::qWaitForWindowExposed(m_w.get()))
            return nullptr;
        return m_w.get();
    }
    template <class T>
    T *parte(const char *nome)
    {
        return m_w->findChild<T *>(QString::fromLatin1(nome));
    }
    CellEditor *ed() { return m_w->editor(); }
    Grid *g() { return m_w->griglia(); }
    void digita(const QString &t) { QTest::keyClicks(ed(), t); }

private slots:
    void initTestCase()
    {
        QVERIFY(loadLanguage());
    }
    void init()
    {
        m_prompts = &scriptPrompts();
        statoIniziale(Separatore::Virgola);
        m_p = std::make_unique<ProgettoParametri>(nomeDelTest());
        m_p->seleziona({kBenzene, kArsenico});
        m_p->modello(true, true);
        m_stampe.clear();
    }
    void cleanup()
    {
        m_w.reset();
        m_p.reset();
        statoIniziale();
    }

    void apertura_data()
    {
        QTest::addColumn<bool>("res");
        QTest::addColumn<bool>("ind");
        QTest::addColumn<QVector<int>>("larghezze");
        QTest::addColumn<QStringList>("riga4");
        QTest::newRow("both") << true << true << QVector<int>{4000, 1200, 1200, 2500}
                              << QStringList{"25550", "25550", "25550"};
        QTest::newRow("residential") << true << false << QVector<int>{4000, 1200, 1200}
                                     << QStringList{"25550", "25550"};
        QTest::newRow("industrial") << false << true << QVector<int>{4000, 2500} << QStringList{"25550"};
        QTest::newRow("none") << false << false << QVector<int>{4000} << QStringList{};
    }

    // Opening shows no section; the exposure section lays out its columns
    // by scenario with the frames over them, and the root hides the frames.
    void apertura()
    {
        QFETCH(bool, res);
        QFETCH(bool, ind);
        QFETCH(QVector<int>, larghezze);
        QFETCH(QStringList, riga4);
        QVERIFY(apri(res, ind));
        QCOMPARE(m_w->windowTitle(), TestoDaId(930));
        QCOMPARE(m_w->sezione(), Sezione::Nessuna);
        QCOMPARE(g()->cols(), 0);
        QCOMPARE(m_w->nomeSito(), QString());
        QTreeWidgetItem *radice = m_w->albero()->topLevelItem(0);
        QVERIFY(radice->isExpanded());
        QStringList chiavi{chiave(radice)}, testi{radice->text(0)};
        for (int i = 0; i < radice->childCount(); ++i) {
            chiavi << chiave(radice->child(i));
            testi << radice->child(i)->text(0);
        }
        QCOMPARE(chiavi, (QStringList{"kParametri", "kEsposizione", "kCaratteristiche", "kParamChim", "kParamToss"}));
        QCOMPARE(testi, (QStringList{TestoDaId(938), TestoDaId(939), TestoDaId(934), TestoDaId(936), TestoDaId(937)}));

        clicca(m_w->albero(), "kEsposizione");
        QCOMPARE(m_w->sezione(), Sezione::Esposizione);
        // The laid-out widths, widened only where a frame's caption needs it.
        QCOMPARE(g()->cols(), larghezze.size());
        for (int c = 0; c < g()->cols(); ++c)
            QVERIFY(g()->colWidth(c) >= larghezze.at(c));
        QVERIFY(testiInteri(g()));
        if (res)
            QCOMPARE(g()->colWidth(1), g()->colWidth(2));
        QCOMPARE(g()->rows(), 12);
        QCOMPARE(g()->textMatrix(1, 0), TestoDaId(531) + ' ');
        QStringList v4;
        for (int c = 1; c < g()->cols(); ++c)
            v4 << g()->textMatrix(4, c);
        QCOMPARE(v4, riga4);

        auto *frRes = parte<QGroupBox>("frResInd");
        auto *frInd = parte<QGroupBox>("frIndCom");
        auto *frScen = parte<QGroupBox>("frScenario");
        QCOMPARE(frRes->isVisible(), res);
        QCOMPARE(frInd->isVisible(), ind);
        QCOMPARE(frScen->isVisible(), res || ind);
        QVERIFY2(scenariFuoriPosto(m_w.get(), res, ind).isEmpty(), qPrintable(scenariFuoriPosto(m_w.get(), res, ind)));

        clicca(m_w->albero(), "kParametri");
        QCOMPARE(m_w->sezione(), Sezione::Esposizione);
        QCOMPARE(g()->rows(), 12);
        QVERIFY(!frRes->isVisible() && !frInd->isVisible() && !frScen->isVisible());
    }

    void scenariSulloScorrimento_data()
    {
        QTest::addColumn<QSize>("schermo");
        QTest::addColumn<int>("lingua");
        for (const QSize schermo : {QSize(800, 800), QSize(1024, 768)})
            for (int lingua : {1, 2})
                QTest::addRow("%dx%d %s", schermo.width(), schermo.height(), lingua == 1 ? "it" : "en")
                    << schermo << lingua;
    }

    // The scenario frames follow their columns as the grid scrolls, each
    // over the part of its columns in view; the thumb stands where the view
    // is (on a screen too narrow for the columns: 800 wide, and 1024 in
    // Italian).
    void scenariSulloScorrimento()
    {
        QFETCH(QSize, schermo);
        QFETCH(int, lingua);
        QScreen *s = test::schermo(schermo);
        if (!s)
            QSKIP(test::kSenzaSchermi);
        modVesk().iLingua = lingua;
        QVERIFY(apri(true, true, s));
        clicca(m_w->albero(), "kEsposizione");
        QScrollBar *barra = g()->view()->horizontalScrollBar();
        if (schermo.width() == 800)
            QVERIFY(barra->maximum() > 0);
        QCOMPARE(barra->value(), 0);
        QVERIFY2(scenariFuoriPosto(m_w.get(), true, true).isEmpty(), qPrintable(scenariFuoriPosto(m_w.get(), true, true)));
        istantanea(m_w.get(), QStringLiteral("parametri-scenari-%1-%2").arg(schermo.width()).arg(lingua == 1 ? "it" : "en"));
        if (barra->maximum() == 0)
            return;
        QCOMPARE(postoCursore(barra), -1);
        const int adulti = g()->cellRect(0, 1).left();
        // One click on the right arrow, as the user does, and on to the end.
        QStyleOptionSlider o;
        o.initFrom(barra);
        o.orientation = Qt::Horizontal;
        o.maximum = barra->maximum();
        o.pageStep = barra->pageStep();
        const QRect freccia = barra->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarAddLine, barra);
        QTest::mouseClick(barra, Qt::LeftButton, {}, freccia.center());
        QVERIFY(barra->value() > 0);
        QCOMPARE(g()->cellRect(0, 1).left(), adulti - barra->value());
        QVERIFY2(scenariFuoriPosto(m_w.get(), true, true).isEmpty(), qPrintable(scenariFuoriPosto(m_w.get(), true, true)));
        barra->setValue(barra->maximum());
        QCOMPARE(postoCursore(barra), 1);
        QVERIFY2(scenariFuoriPosto(m_w.get(), true, true).isEmpty(), qPrintable(scenariFuoriPosto(m_w.get(), true, true)));
        istantanea(m_w.get(), QStringLiteral("parametri-scenari-%1-%2-fine").arg(schermo.width()).arg(lingua == 1 ? "it" : "en"));
        barra->setValue(0);
        QVERIFY2(scenariFuoriPosto(m_w.get(), true, true).isEmpty(), qPrintable(scenariFuoriPosto(m_w.get(), true, true)));
    }

    // The 53 site lines: headings shaded across, the derived values bold;
    // the legend says so; showing the section again shows the edits.
    void sito()
    {
        m_p->db->execute("UPDATE Progetto SET NomeDelSito = 'Sito'");
        m_p->db->execute("INSERT INTO Progetto (NomeDelSito) SELECT 'Sito' WHERE NOT EXISTS (SELECT 1 FROM Progetto)");
        QVERIFY(apri());
        QCOMPARE(m_w->nomeSito(), QStringLiteral("Sito"));
        clicca(m_w->albero(), "kCaratteristiche");
        QCOMPARE(g()->rows(), 54);
        QCOMPARE(g()->cols(), 3);
        const QColor faccia = m_w->palette().color(QPalette::Button);
        for (int r = 1; r <= 53; ++r) {
            const bool intestazione = r == 1 || r == 12 || r == 32 || r == 49;
            for (int c = 0; c < 3; ++c)
                QCOMPARE(g()->cellBackColor(r, c) == faccia, intestazione);
            QCOMPARE(g()->cellBold(r, 2), r == 18 || r == 21 || r == 27);
            QVERIFY(!g()->cellBold(r, 1));
        }
        QCOMPARE(g()->rowTexts(35), (QStringList{TestoDaId(641), "Lgw", "300"}));
        QCOMPARE(g()->rowTexts(21), (QStringList{TestoDaId(728), QString::fromUtf8("\u03B8T"), "0,38"}));
        // The grid's font draws every symbol, Greek letters included.
        const QFontMetrics metriche(g()->font());
        for (int r = 1; r <= 53; ++r)
            for (const QChar c : g()->rowTexts(r).value(1))
                QVERIFY2(metriche.inFont(c), qPrintable(g()->rowTexts(r).value(1)));
        QCOMPARE(parte<QGroupBox>("frLegenda")->title(), TestoDaId(934));
        QCOMPARE(parte<QStackedWidget>("legende")->currentWidget()->objectName(), QStringLiteral("pbCaratSito"));
    }

    // Keys: digits pass, "n" types nothing, the keypad's decimal key and
    // either separator give the locale's, a second separator is refused;
    // Enter and Down walk on (wrapping at the end), Up walks back.
    void tastiera()
    {
        QVERIFY(apri());
        clicca(m_w->albero(), "kEsposizione");
        cliccaCella(g(), 1, 1);
        QVERIFY(ed()->isOpen());
        QCOMPARE(ed()->text(), QStringLiteral("70"));
        digita("8n");
        QTest::keyClick(ed(), Qt::Key_Period, Qt::KeypadModifier);
        digita("5.,");
        QCOMPARE(ed()->text(), QStringLiteral("8,5"));
        QTest::keyClick(ed(), Qt::Key_Return);
        QCOMPARE(g()->textMatrix(1, 1), QStringLiteral("8,5"));
        QCOMPARE(QPoint(ed()->col(), ed()->row()), QPoint(2, 1));
        QVERIFY(ed()->isOpen());
        QTest::keyClick(ed(), Qt::Key_Up);
        QCOMPARE(QPoint(ed()->col(), ed()->row()), QPoint(1, 1));
        QTest::keyClick(ed(), Qt::Key_Up);
        QCOMPARE(QPoint(ed()->col(), ed()->row()), QPoint(1, 1));
        cliccaCella(g(), 11, 3);
        QTest::keyClick(ed(), Qt::Key_Down);
        QCOMPARE(QPoint(ed()->col(), ed()->row()), QPoint(1, 1));
        QCOMPARE(m_w->valori().esposizione->at(0).numero, Num(8.5));

        // In the site section the walk passes over symbols and headings.
        clicca(m_w->albero(), "kCaratteristiche");
        QVERIFY(!ed()->isOpen());
        cliccaCella(g(), 11, 2);
        QTest::keyClick(ed(), Qt::Key_Down);
        QCOMPARE(QPoint(ed()->col(), ed()->row()), QPoint(2, 13));
        cliccaCella(g(), 18, 2); // bold: refused
        QVERIFY(!ed()->isOpen());
        g()->setCurrent(2, 2);
        QTest::keyClick(g()->view(), Qt::Key_F2);
        QVERIFY(ed()->isOpen());
        QCOMPARE(ed()->row(), 2);
        // The exponent form is typed as the cells show it.
        digita("2E-3");
        QTest::keyClick(ed(), Qt::Key_Return);
        QCOMPARE(m_w->valori().sito->at(1).numero, Num(0.002));
        QVERIFY(m_prompts->shown.isEmpty());
        istantanea(m_w.get(), QStringLiteral("parametri-editor"));
    }

    // A text that is no number stays in the editor with a message, also when
    // the user clicks a section node; a good one is committed before the
    // section changes.
    void nonNumeroEAlbero()
    {
        QVERIFY(apri());
        clicca(m_w->albero(), "kCaratteristiche");
        cliccaCella(g(), 2, 2);
        digita(",");
        QTest::keyClick(ed(), Qt::Key_Return);
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown.first().text, TestoDaId(327));
        QVERIFY(ed()->isOpen());
        QCOMPARE(ed()->row(), 2);
        clicca(m_w->albero(), "kParamChim");
        QCOMPARE(m_prompts->shown.size(), 2);
        QCOMPARE(m_w->sezione(), Sezione::Sito);
        QVERIFY(ed()->isOpen());
        QCOMPARE(m_w->valori().sito->at(1).numero, Num(225));

        ed()->selectAll();
        digita("0,4");
        clicca(m_w->albero(), "kParamChim");
        QCOMPARE(m_w->sezione(), Sezione::ChimicoFisici);
        QVERIFY(!ed()->isOpen());
        QCOMPARE(m_w->valori().sito->at(1).numero, Num(0.4));
        clicca(m_w->albero(), "kCaratteristiche");
        QCOMPARE(g()->textMatrix(2, 2), QStringLiteral("0,4"));
        QCOMPARE(m_prompts->shown.size(), 2);
    }

    void incolla_data()
    {
        test::casiDiIncolla();
    }

    // A paste into a cell is taken whole and saved as exactly the number
    // pasted, or refused whole with a message that says so and names the
    // parameter: the cell and the project stay as they were.
    void incolla()
    {
        QFETCH(int, separatore);
        QFETCH(QString, appunti);
        QFETCH(QString, mostrato);
        QFETCH(double, salvato);
        modVesk().iSepDecimale = separatore;
        modVesk().iSepAltro = separatore == 44 ? 46 : 44;
        QVERIFY(apri());
        clicca(m_w->albero(), "kCaratteristiche");
        cliccaCella(g(), 2, 2); // VelVen
        QVERIFY(ed()->isOpen());
        QCOMPARE(ed()->selectedText(), QStringLiteral("225"));
        const QStringList prima = fotografia(*m_p->db);
        QGuiApplication::clipboard()->setText(appunti);
        QTest::keyClick(ed(), Qt::Key_V, Qt::ControlModifier);
        if (mostrato.isEmpty()) {
            QCOMPARE(ed()->text(), QStringLiteral("225"));
            QCOMPARE(m_prompts->shown.size(), 1);
            QCOMPARE(m_prompts->shown.first().text, TestoDaId(3101) + "\n\n" + g()->textMatrix(2, 0).trimmed());
            QCOMPARE(m_prompts->shown.first().title, TestoDaId(311));
        } else {
            QCOMPARE(ed()->text(), mostrato);
            QVERIFY(m_prompts->shown.isEmpty());
        }
        QTest::keyClick(ed(), Qt::Key_Return);
        QCOMPARE(g()->textMatrix(2, 2), mostrato.isEmpty() ? QStringLiteral("225") : mostrato);
        cliccaImmagine(parte<QWidget>("imgSalva"));
        QCOMPARE(m_w->result(), int(QDialog::Accepted));
        if (mostrato.isEmpty()) {
            QCOMPARE(differenze(prima, fotografia(*m_p->db)), QStringList());
        } else {
            const QVariant vel = m_p->sito("VelVen");
            QCOMPARE(vel.typeId(), QMetaType::Double);
            QVERIFY2(vel.toDouble() == salvato, qPrintable(QString::number(vel.toDouble(), 'g', 17)));
        }
    }

    // A stored negative value is taken as missing: it shows empty, as the
    // values it feeds do, and a save leaves it as stored.
    void negativiComeMancanti()
    {
        m_p->db->execute("UPDATE ParametriSito SET AriaNelNonSat = -0.2, VelVen = -5");
        m_p->db->execute("UPDATE Contaminanti SET Dair = -5 WHERE ID = ?", {kBenzene});
        QVERIFY(apri());
        clicca(m_w->albero(), "kCaratteristiche");
        QCOMPARE(g()->textMatrix(2, 2), QString());
        QCOMPARE(g()->textMatrix(19, 2), QString());
        QCOMPARE(g()->textMatrix(21, 2), QString()); // porosity: air + water
        clicca(m_w->albero(), "kParamChim");
        QCOMPARE(g()->textMatrix(1, 5), QString());
        const QStringList prima = fotografia(*m_p->db);
        cliccaImmagine(parte<QWidget>("imgSalva"));
        QCOMPARE(m_w->result(), int(QDialog::Accepted));
        QCOMPARE(differenze(prima, fotografia(*m_p->db)), QStringList());
    }

    // Select all and the other standard editing keys edit the cell: 250 typed
    // over a selected 300 is 250.
    void tastiDiModifica()
    {
        QVERIFY(apri());
        clicca(m_w->albero(), "kCaratteristiche");
        cliccaCella(g(), 35, 2); // SggFal, "300"
        QTest::keyClick(ed(), Qt::Key_End);
        QTest::keyClick(ed(), Qt::Key_A, Qt::ControlModifier);
        digita("250");
        QCOMPARE(ed()->text(), QStringLiteral("250"));
        QTest::keyClick(ed(), Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(ed(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(ed()->text(), QString());
        QTest::keyClick(ed(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ed()->text(), QStringLiteral("250"));
        QTest::keyClick(ed(), Qt::Key_End);
        QTest::keyClick(ed(), Qt::Key_Left, Qt::ShiftModifier);
        digita("1");
        QCOMPARE(ed()->text(), QStringLiteral("251"));
        QTest::keyClick(ed(), Qt::Key_Return);
        QCOMPARE(g()->textMatrix(35, 2), QStringLiteral("251"));
        QVERIFY(m_prompts->shown.isEmpty());
    }

    // Walking through the chemical-physical cells shows their rounded text
    // but never stores it; an inorganic substance's row is not edited.
    void chimicoFisici()
    {
        QVERIFY(apri());
        clicca(m_w->albero(), "kParamChim");
        QCOMPARE(g()->rows(), 3);
        QCOMPARE(g()->textMatrix(1, 0), QStringLiteral("Benzene"));
        QCOMPARE(g()->cellBackColor(2, 0), QColor(0xE0, 0xE0, 0xE0));
        QVERIFY(!g()->cellBackColor(2, 1).isValid() || g()->cellBackColor(2, 1) != QColor(0xE0, 0xE0, 0xE0));
        cliccaCella(g(), 2, 4);
        QVERIFY(!ed()->isOpen());
        cliccaCella(g(), 1, 1);
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(ed(), Qt::Key_Down);
        const QStringList prima = fotografia(*m_p->db);
        cliccaImmagine(parte<QWidget>("imgSalva"));
        QCOMPARE(m_w->result(), int(QDialog::Accepted));
        QCOMPARE(differenze(prima, fotografia(*m_p->db)), QStringList());
    }

    // Save commits the open edit and writes it; the thickness follows.
    void salva()
    {
        QVERIFY(apri(false, true));
        clicca(m_w->albero(), "kEsposizione");
        cliccaCella(g(), 3, 1);
        digita("200");
        QTest::keyClick(ed(), Qt::Key_Return);
        clicca(m_w->albero(), "kCaratteristiche");
        cliccaCella(g(), 35, 2);
        digita("300");
        QTest::keyClick(ed(), Qt::Key_Return);
        cliccaCella(g(), 17, 2);
        digita("20");
        QCOMPARE(g()->textMatrix(18, 2), QStringLiteral("295"));
        cliccaImmagine(parte<QWidget>("imgSalva"));
        QCOMPARE(m_w->result(), int(QDialog::Accepted));
        QVERIFY(!m_w->isVisible());
        QCOMPARE(m_p->db->scalar("SELECT FrequenzaEsposizioneLavoratori FROM ParametriEsposizioneUmana").toDouble(),
                 200.0);
        QCOMPARE(m_p->sito("SpessFrangiaCap").toDouble(), 20.0);
        QCOMPARE(m_p->sito("SpessZonaNonSat").toDouble(), 280.0);
        QVERIFY(m_prompts->shown.isEmpty());
    }

    void esci_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Esc") << true;
        QTest::newRow("Exit image") << false;
    }

    // Exit and Esc write nothing, whatever was edited; the next opening
    // shows the stored values.
    void esci()
    {
        QFETCH(bool, esc);
        const QStringList prima = fotografia(*m_p->db);
        QVERIFY(apri());
        clicca(m_w->albero(), "kEsposizione");
        cliccaCella(g(), 1, 1);
        digita("99");
        QTest::keyClick(ed(), Qt::Key_Return);
        digita("98");
        if (esc)
            QTest::keyClick(ed(), Qt::Key_Escape);
        else
            cliccaImmagine(parte<QWidget>("imgEsci"));
        QCOMPARE(m_w->result(), int(QDialog::Rejected));
        QVERIFY(!m_w->isVisible());
        QCOMPARE(differenze(prima, fotografia(*m_p->db)), QStringList());
        QVERIFY(apri());
        clicca(m_w->albero(), "kEsposizione");
        QCOMPARE(g()->textMatrix(1, 1), QStringLiteral("70"));
    }

    // A failed save says so with its error and keeps the window and the edits.
    void salvataggioFallito()
    {
        QVERIFY(apri());
        m_p->db->execute("CREATE TRIGGER blocca BEFORE UPDATE ON ParametriSito BEGIN "
                         "SELECT RAISE(ABORT, 'site locked'); END");
        const QStringList prima = fotografia(*m_p->db);
        clicca(m_w->albero(), "kEsposizione");
        cliccaCella(g(), 1, 1);
        digita("80");
        clicca(m_w->albero(), "kCaratteristiche");
        cliccaCella(g(), 2, 2);
        digita("300");
        cliccaImmagine(parte<QWidget>("imgSalva"));
        QCOMPARE(m_prompts->shown.size(), 1);
        QVERIFY2(m_prompts->shown.first().text.startsWith(TestoDaId(315)), qPrintable(m_prompts->shown.first().text));
        QVERIFY(m_prompts->shown.first().text.contains("site locked"));
        QCOMPARE(m_prompts->shown.first().title, TestoDaId(311));
        QVERIFY(m_w->isVisible());
        QCOMPARE(differenze(prima, fotografia(*m_p->db)), QStringList());
        QCOMPARE(g()->textMatrix(2, 2), QStringLiteral("300"));

        m_p->db->execute("DROP TRIGGER blocca");
        cliccaImmagine(parte<QWidget>("imgSalva"));
        QCOMPARE(m_w->result(), int(QDialog::Accepted));
        QCOMPARE(m_p->db->scalar("SELECT PesoCorporeoAdulti FROM ParametriEsposizioneUmana").toDouble(), 80.0);
        QCOMPARE(m_p->sito("VelVen").toDouble(), 300.0);
    }

    // Another project written over the file while the window shows the old
    // one: the save writes nothing, and the edit stays in the grid.
    void nessunSalvataggioSuUnAltroProgetto()
    {
        QVERIFY(apri());
        clicca(m_w->albero(), "kEsposizione");
        cliccaCella(g(), 1, 1);
        digita("80");
        QTest::keyClick(ed(), Qt::Key_Return);
        const QString esito = salvaSuAltroProgetto(m_w.get(), *m_prompts, [](db::Database &d) {
            d.execute("UPDATE ParametriSito SET VelVen = 3");
        });
        QVERIFY2(esito.isEmpty(), qPrintable(esito));
        QCOMPARE(g()->textMatrix(1, 1), QStringLiteral("80"));
    }

    // A selected substance missing from the library is named once: as the
    // window opens, or, when another program deletes its library row after
    // that, as the substances are first read.
    void sostanzaMancante()
    {
        m_p->seleziona({99999});
        QVERIFY(apri());
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown.first().text, testoSostanzaMancante(99999, QString()));
        QCOMPARE(m_prompts->shown.first().title, TestoDaId(311));
        QCOMPARE(m_prompts->shown.first().icon, MsgIcon::Warning);
        m_p->db->execute("DELETE FROM Contaminanti WHERE ID = ?", {kArsenico});
        clicca(m_w->albero(), "kParamToss");
        QCOMPARE(m_prompts->shown.size(), 2);
        QCOMPARE(m_prompts->shown.at(1).text, testoSostanzaMancante(kArsenico, QString()));
        QCOMPARE(m_prompts->shown.at(1).title, TestoDaId(311));
        QCOMPARE(g()->rows(), 2);
        QCOMPARE(g()->textMatrix(1, 0), QStringLiteral("Benzene"));
        cliccaCella(g(), 1, 1);
        QVERIFY(!ed()->isOpen());
        clicca(m_w->albero(), "kParamChim");
        QCOMPARE(m_prompts->shown.size(), 2);
        QCOMPARE(g()->rows(), 2);
    }

    // The substances are read when their section is first picked: a reading
    // that fails then says so, keeps the window open and shows the section empty.
    void sostanzeIlleggibili()
    {
        QVERIFY(apri());
        m_p->db->execute("DROP VIEW ContaminantiSel");
        clicca(m_w->albero(), "kParamToss");
        QCOMPARE(m_prompts->shown.size(), 1);
        QVERIFY2(m_prompts->shown.first().text.startsWith(TestoDaId(312)), qPrintable(m_prompts->shown.first().text));
        QCOMPARE(m_prompts->shown.first().title, TestoDaId(313));
        QVERIFY(m_w->isVisible());
        QCOMPARE(g()->rows(), 1);
        clicca(m_w->albero(), "kEsposizione");
        QCOMPARE(g()->rows(), 12);
    }

    void stampe_data()
    {
        QTest::addColumn<QString>("nodo");
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<int>("record");
        QTest::newRow("exposure") << "kEsposizione" << "StampaEspoUmana" << 11;
        QTest::newRow("site") << "kCaratteristiche" << "StampaSitoGenerali" << 60;
        QTest::newRow("chemical") << "kParamChim" << "StampaChimicoFisici" << 2;
        QTest::newRow("toxicological") << "kParamToss" << "StampaTossicologici" << 2;
    }

    // Each section prints what the grid shows, edits included, under the
    // section's name and the site line, read back from the PDF.
    void stampe()
    {
        QFETCH(QString, nodo);
        QFETCH(QString, tabella);
        QFETCH(int, record);
        const QString nomeSito = QStringLiteral("Area \"Nord\" 2");
        m_p->db->execute("DELETE FROM Progetto");
        m_p->db->execute("INSERT INTO Progetto (NomeDelSito) VALUES (?)", {nomeSito});
        QVERIFY(apri(false, true));
        clicca(m_w->albero(), nodo);
        if (nodo == QLatin1String("kCaratteristiche")) {
            cliccaCella(g(), 2, 2);
            digita("7,25");
        }
        // The root keeps the section and its print.
        clicca(m_w->albero(), "kParametri");
        auto *link = parte<QWidget>("lbStampa");
        cliccaImmagine(link);
        QVERIFY(link->isEnabled());
        QCOMPARE(m_stampe.size(), 1);
        QVERIFY(m_prompts->shown.isEmpty());
        const Report &r = m_stampe.first();
        QCOMPARE(r.values().value("intestazione"), nodo == "kEsposizione"       ? TestoDaId(939)
                                                   : nodo == "kCaratteristiche" ? TestoDaId(934)
                                                   : nodo == "kParamChim"       ? TestoDaId(936)
                                                                                : TestoDaId(937));
        const QDate oggi = QDate::currentDate();
        const QString data = QString::asprintf("%02d-%02d-%04d", oggi.month(), oggi.day(), oggi.year());
        QCOMPARE(r.values().value("sito"), nomeSito + " - " + data + " - " + m_p->db->path());

        // The staging table holds the grid's texts.
        const std::optional<StampaSezione> atteso =
            PreparaStampa(m_w->sezione(), g()->allRows(), false, true, QString(), QString());
        QVERIFY(atteso);
        QCOMPARE(atteso->righe.size(), record);
        db::Recordset rs = m_p->db->openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(tabella));
        QCOMPARE(rs.recordCount(), record);
        int i = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i)
            for (int c = 0; c < atteso->campi.size(); ++c)
                QCOMPARE(rs.text(atteso->campi.at(c)), atteso->righe.at(i).at(c));
        if (nodo == QLatin1String("kCaratteristiche"))
            QCOMPARE(m_p->db->scalar("SELECT valore FROM StampaSitoGenerali WHERE ID = "
                                     "(SELECT MIN(ID) + 2 FROM StampaSitoGenerali)")
                         .toString(),
                     QStringLiteral("7,25"));

        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        const QString testo = testoPdf(r, m_dir.filePath(nodo + ".pdf"));
        // With pictures asked for, the print too.
        if (!qEnvironmentVariable("VESK_SCREENSHOTS").isEmpty())
            QFile::copy(m_dir.filePath(nodo + ".pdf"),
                        qEnvironmentVariable("VESK_SCREENSHOTS") + "/parametri-stampa-" + nodo + ".pdf");
        QVERIFY2(testo.contains(nomeSito + " - " + data), qPrintable(testo));
        QVERIFY2(testo.contains(r.values().value("intestazione")), qPrintable(testo));
        if (nodo != QLatin1String("kParamChim"))
            return;
        // The partition coefficient's heading stands over benzene's KocKol.
        const QStringList linee = testo.split('\n');
        int lt = -1, lv = -1;
        for (int k = 0; k < linee.size(); ++k) {
            if (lt < 0 && linee.at(k).contains(TestoDaId(761)))
                lt = k;
            if (linee.at(k).contains("Benzene"))
                lv = k;
        }
        QVERIFY2(lt >= 0 && lv > lt, qPrintable(testo));
        const QString koc = g()->textMatrix(1, 4);
        QCOMPARE(koc, QStringLiteral("1,46E+02"));
        const int fineTitolo = int(linee.at(lt).indexOf(TestoDaId(761)) + TestoDaId(761).size());
        const int fineValore = int(linee.at(lv).indexOf(koc) + koc.size());
        const int fineH = int(linee.at(lt).indexOf(QRegularExpression("\\bH\\b")) + 1);
        const int fineDair = int(linee.at(lt).indexOf("Dair") + 4);
        // Right-aligned under its heading: nearer its end than either neighbour's.
        QVERIFY2(qAbs(fineValore - fineTitolo) < qAbs(fineValore - fineH)
                     && qAbs(fineValore - fineTitolo) < qAbs(fineValore - fineDair),
                 qPrintable(linee.at(lt) + '\n' + linee.at(lv)));
    }

    // With no section on screen the print link does nothing and stays enabled.
    void stampaSenzaSezione()
    {
        QVERIFY(apri());
        auto *link = parte<QWidget>("lbStampa");
        cliccaImmagine(link);
        cliccaImmagine(parte<QWidget>("imgStampa"));
        QVERIFY(m_stampe.isEmpty());
        QVERIFY(m_prompts->shown.isEmpty());
        QVERIFY(link->isEnabled() && parte<QWidget>("imgStampa")->isEnabled());
        QCOMPARE(m_p->db->scalar("SELECT COUNT(*) FROM StampaEspoUmana").toInt(), 0);
    }

    void lingue_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::newRow("Italian") << 1;
        QTest::newRow("English") << 2;
    }

    // Each section in both languages: every legend text shows whole, and a
    // picture of it when asked for.
    void lingue()
    {
        QFETCH(int, lingua);
        modVesk().iLingua = lingua;
        modVesk().iSepDecimale = lingua == 1 ? 44 : 46;
        modVesk().iSepAltro = lingua == 1 ? 46 : 44;
        m_p->selezionaTutto();
        QVERIFY(apri());
        const char *nomi[] = {"kEsposizione", "kCaratteristiche", "kParamChim", "kParamToss"};
        for (const char *n : nomi) {
            clicca(m_w->albero(), n);
            QCoreApplication::processEvents();
            QVERIFY(testiInteri(g()));
            auto *legenda = parte<QStackedWidget>("legende")->currentWidget();
            QVERIFY(legenda);
            for (QLabel *l : legenda->findChildren<QLabel *>()) {
                QVERIFY2(l->text().isEmpty() == false, n);
                const int serve = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
                QVERIFY2(serve <= l->height() + 1, qPrintable(l->text()));
                if (!l->wordWrap())
                    QVERIFY2(l->sizeHint().width() <= l->width() + 1, qPrintable(l->text()));
                // A unit, as "(mg/kg-giorno)⁻¹", stands on one line.
                QVERIFY2(aCapoSbagliato(l).isEmpty(), qPrintable(aCapoSbagliato(l)));
            }
            istantanea(m_w.get(), QStringLiteral("parametri-%1-%2").arg(QString::fromLatin1(n)).arg(lingua == 1 ? "it" : "en"));
        }
        QVERIFY(unknownRequestedIds().isEmpty());
    }
};

QTEST_MAIN(TstFrmParametri)
#include "tst_frmparametri.moc"
