// Concentrations per matrix: the cells loaded, the rules of a typed value,
// the save by row key and the free-product result.
#include "contaminants/matrici.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "common/window.h"
#include "contaminants/frmconcsuolo.h"
#include "fixture.h"
#include "platform/grid/celleditor.h"
#include "platform/report/report.h"
#include "tests/support/stampe.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>

#include <QtTest>

using namespace vesk;
using namespace vesk::test;

class TstMatrices : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { loadLanguage(); }
    void init() { statoIniziale(Separatore::Virgola); }

    void columnsFollowInputs();
    void commitRules_data();
    void commitRules();
    void loadAndSaveByRowKey();
    void freeProductAsSaved();

    // The window.
    void editorMoves_data();
    void editorMoves();
    void rulesInTheWindow();
    void unchangedValuesKeepEveryDigit();
    void layerTypedAsTheOverallValueIsIt();
    void missingValuesBoundNothing();
    void noSaveOverAnotherProject();
    void freeProductResultFollowsTheSave();
    void legendFitsWhenOpenedNarrow();
    void printsTheGridAsShown();

private:
    TempSettings m_settings;
};

void TstMatrices::columnsFollowInputs()
{
    using C = ColonnaMatrice;
    QCOMPARE(ColonneMatrici(true, true, true, true), QVector<C>({C::SuoloSup, C::SuoloPro, C::Eluato, C::Lnapl}));
    QCOMPARE(ColonneMatrici(false, true, false, true), QVector<C>({C::SuoloPro, C::Lnapl}));
    QCOMPARE(ColonneMatrici(false, false, false, true), QVector<C>({C::Lnapl}));
    QVERIFY(ColonneMatrici(false, false, false, false).isEmpty());
}

void TstMatrices::commitRules_data()
{
    // Columns shown: surface, deep, eluate. Overall soil value 5 unless
    // said; a layer shown empty is missing.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QList<int>>("messages");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<QVariant>("overall"); // invalid: missing

    using S = QStringList;
    using L = QList<int>;
    const QVariant ov5(5.0);
    QTest::newRow("layer equal to overall") << S{"5", "5", "1"} << 0 << "5" << S{"5", "5", "1"} << L{} << true << true << ov5;
    QTest::newRow("layer under overall") << S{"5", "5", "1"} << 0 << "3" << S{"3", "5", "1"} << L{} << true << true << ov5;
    QTest::newRow("layer over overall: 320, cell kept")
        << S{"5", "5", "1"} << 0 << "5,1" << S{"5", "5", "1"} << L{320} << false << true << ov5;
    QTest::newRow("neither layer keeps overall: 322, back to overall")
        << S{"3", "5", "1"} << 1 << "4" << S{"3", "5", "1"} << L{322} << false << true << ov5;
    QTest::newRow("320 then 322") << S{"3", "4", "1"} << 1 << "9" << S{"3", "5", "1"} << L{320, 322} << false << true << ov5;
    QTest::newRow("emptied layer stores 0") << S{"5", "5", "1"} << 1 << "" << S{"5", "0", "1"} << L{} << true << true << ov5;
    QTest::newRow("eluate has no bound") << S{"5", "5", "1"} << 2 << "70" << S{"5", "5", "70"} << L{} << true << true << ov5;
    QTest::newRow("emptied eluate keeps its value") << S{"5", "5", "1,5"} << 2 << "" << S{"5", "5", "1,5"} << L{} << true << true << ov5;
    QTest::newRow("two separators refused") << S{"5", "5", "1"} << 0 << "1,2,3" << S{"5", "5", "1"} << L{kTestoNonNumero} << false << false << ov5;
    QTest::newRow("lone separator refused") << S{"5", "5", "1"} << 2 << "," << S{"5", "5", "1"} << L{kTestoNonNumero} << false << false << ov5;
    QTest::newRow("pasted text refused") << S{"5", "5", "1"} << 2 << "abc" << S{"5", "5", "1"} << L{kTestoNonNumero} << false << false << ov5;
    QTest::newRow("minus refused") << S{"5", "5", "1"} << 0 << "-1" << S{"5", "5", "1"} << L{kTestoNonNumero} << false << false << ov5;

    // A cell left as it is shown is never rewritten nor judged, whatever
    // the rest of the row holds; a missing value bounds nothing.
    const QVariant manca, ov25(25.0);
    QTest::newRow("left as shown over the overall value")
        << S{"15", "30", "1"} << 0 << "15" << S{"15", "30", "1"} << L{} << true << true << ov5;
    QTest::newRow("left as shown, overall missing")
        << S{"15", "30", "1"} << 1 << "30" << S{"15", "30", "1"} << L{} << true << true << manca;
    QTest::newRow("left as shown, other layer missing")
        << S{"12,5", "", "1"} << 0 << "12,5" << S{"12,5", "", "1"} << L{} << true << true << ov25;
    QTest::newRow("typed, overall missing: taken, said missing")
        << S{"15", "30", "1"} << 1 << "40" << S{"15", "40", "1"} << L{kTestoComplessivoMancante} << true << true << manca;
    QTest::newRow("typed, other layer missing: taken, said missing")
        << S{"12,5", "", "1"} << 0 << "10" << S{"10", "", "1"} << L{kTestoStratoMancante} << true << true << ov25;
    QTest::newRow("typed over the overall, other layer missing: 320 alone")
        << S{"12,5", "", "1"} << 0 << "30" << S{"12,5", "", "1"} << L{320} << false << true << ov25;
}

void TstMatrices::commitRules()
{
    QFETCH(QStringList, before);
    QFETCH(int, cell);
    QFETCH(QString, typed);
    QFETCH(QStringList, after);
    QFETCH(QList<int>, messages);
    QFETCH(bool, accepted);
    QFETCH(bool, isNumber);
    QFETCH(QVariant, overall);

    const QVector<ColonnaMatrice> colonne = ColonneMatrici(true, true, true, false);
    RigaMatrici r;
    if (overall.isValid())
        r.riferimento = overall.toDouble();
    r.celle = before;
    const EsitoCommit e = CommitMatrici(r, colonne, cell, typed);
    QCOMPARE(r.celle, after);
    QCOMPARE(QList<int>(e.messaggi.begin(), e.messaggi.end()), messages);
    QCOMPARE(e.accettato, accepted);
    QCOMPARE(e.numero, isNumber);
    QCOMPARE(e.evidenzia, accepted == false && isNumber);
}

void TstMatrices::loadAndSaveByRowKey()
{
    Progetto p;
    const qint64 benz = p.seleziona(kBenzene, 5.0, 0.0, 5.0, QVariant(), 0.2, QVariant());
    const qint64 arse = p.seleziona(kArsenico, 30.0, 0.0, 30.0, 10.0, QVariant(), 1);
    const qint64 ftal = p.seleziona(kFtalato, QVariant(), 0.0, -2.0, QVariant(), QVariant(), 0);
    p.seleziona(424242, 1.0);

    const QVector<ColonnaMatrice> colonne = ColonneMatrici(true, true, true, true);
    DatiMatrici d = LeggiMatrici(*p.db, colonne);
    QCOMPARE(d.avvisi, QVector<Messaggio>{avviso(testoSostanzaMancante(424242, QString()))});
    QCOMPARE(d.righe.size(), 3);
    // Italian order: Arsenico, Benzene, Di-2-etilesilftalato.
    const RigaMatrici &a = d.righe.at(0), &b = d.righe.at(1), &f = d.righe.at(2);
    QCOMPARE(a.id, arse);
    QCOMPARE(b.id, benz);
    QCOMPARE(f.id, ftal);
    // Missing numbers (Null, negative) show empty; arsenic cannot form free
    // product whatever is stored.
    QCOMPARE(a.celle, QStringList({"30", "10", "", "-"}));
    QCOMPARE(a.riferimento, 30.0);
    QCOMPARE(b.celle, QStringList({"5", "", "0,2", TestoLnapl(StatoLnapl::NonIndicato)}));
    QCOMPARE(f.celle, QStringList({"", "", "", TestoLnapl(StatoLnapl::No)}));
    QVERIFY(!f.riferimento); // missing, not 0

    QCOMPARE(a.lnapl, StatoLnapl::NonApplicabile);
    QCOMPARE(b.lnapl, StatoLnapl::NonIndicato);
    // Toggling: not stated gives yes, yes gives no, "-" never changes.
    QCOMPARE(CommutaLnapl(StatoLnapl::NonIndicato), StatoLnapl::Si);
    QCOMPARE(CommutaLnapl(StatoLnapl::Si), StatoLnapl::No);
    QCOMPARE(CommutaLnapl(StatoLnapl::No), StatoLnapl::Si);
    QCOMPARE(CommutaLnapl(StatoLnapl::NonApplicabile), StatoLnapl::NonApplicabile);
    d.righe[1].lnapl = StatoLnapl::Si;

    d.righe[0].celle[0] = "25,5";
    d.righe[1].celle[2] = "0,7";
    // A row deleted meanwhile is skipped.
    p.db->execute("DELETE FROM ContaminantiSelezionati WHERE ID = ?", {ftal});
    SalvaMatrici(*p.db, colonne, d.righe);

    QCOMPARE(p.campo(kArsenico, "ConcSuoloSuperficiale").toDouble(), 25.5);
    QVERIFY(p.campo(kArsenico, "ConcEluato").isNull()); // shown empty, left so
    QCOMPARE(p.campo(kArsenico, "Lnapl").toInt(), 1); // "-" is never written
    QCOMPARE(p.campo(kArsenico, "ConcSuolo").toDouble(), 30.0);
    QCOMPARE(p.campo(kBenzene, "ConcEluato").toDouble(), 0.7);
    QVERIFY(p.campo(kBenzene, "ConcSuoloProfondo").isNull());
    QCOMPARE(p.campo(kBenzene, "Lnapl").toInt(), 1);
    QCOMPARE(p.db->scalar("SELECT count(*) FROM ContaminantiSelezionati").toInt(), 3);

    // Columns not shown are not touched; a not-stated cell is not written.
    p.db->execute("UPDATE ContaminantiSelezionati SET Lnapl = NULL WHERE ID = ?", {benz});
    const QVector<ColonnaMatrice> soloLnapl = ColonneMatrici(false, false, false, true);
    DatiMatrici d2 = LeggiMatrici(*p.db, soloLnapl);
    d2.righe[0].celle[0] = "0";
    SalvaMatrici(*p.db, soloLnapl, d2.righe);
    QCOMPARE(p.campo(kArsenico, "ConcSuoloSuperficiale").toDouble(), 25.5);
    QVERIFY(p.campo(kBenzene, "Lnapl").isNull());

    // A text that is not a number writes nothing at all.
    d.righe[0].celle[0] = "1";
    d.righe[1].celle[0] = "1,,2";
    QVERIFY_THROWS_EXCEPTION(db::DbError, SalvaMatrici(*p.db, colonne, d.righe));
    QCOMPARE(p.campo(kArsenico, "ConcSuoloSuperficiale").toDouble(), 25.5);
}

void TstMatrices::freeProductAsSaved()
{
    Progetto p;
    QVERIFY(!ProdottoLiberoSalvato(*p.db));
    p.seleziona(kArsenico, 1.0, 0.0, QVariant(), QVariant(), QVariant(), 1); // cannot form it
    QVERIFY(!ProdottoLiberoSalvato(*p.db));
    p.seleziona(kBenzene, 1.0, 0.0, QVariant(), QVariant(), QVariant(), 0);
    QVERIFY(!ProdottoLiberoSalvato(*p.db));
    p.db->execute("UPDATE ContaminantiSelezionati SET Lnapl = 1 WHERE IDContaminante = ?", {kBenzene});
    QVERIFY(ProdottoLiberoSalvato(*p.db));
}

namespace {

// The window with its inputs, shown as the site model shows it.
std::unique_ptr<FrmConcSuolo> apri(bool sup, bool pro, bool eluato, bool lnapl)
{
    auto f = std::make_unique<FrmConcSuolo>();
    f->SuoloSUP = sup;
    f->SuoloPRO = pro;
    f->FaldaSI = eluato;
    f->ProdLib = lnapl;
    f->resize(1000, 600);
    f->show();
    if (!QTest::qWaitForWindowExposed(f.get()))
        qWarning("window not exposed");
    return f;
}

// The editor that is open, and where.
QString aperto(const FrmConcSuolo &f)
{
    const CellEditor *e = f.editorNumeri()->isOpen() ? f.editorNumeri()
        : f.editorLnapl()->isOpen()                  ? f.editorLnapl()
                                                     : nullptr;
    if (!e)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2,%3").arg(e == f.editorNumeri() ? "num" : "lnapl").arg(e->row()).arg(e->col());
}

} // namespace

void TstMatrices::editorMoves_data()
{
    // Rows: Arsenico (no free product: "-"), Benzene, Toluene; columns:
    // 1 surface, 2 deep, 3 eluate, 4 free product.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    const int enter = Qt::Key_Return, up = Qt::Key_Up, down = Qt::Key_Down;
    QTest::newRow("Enter surface to deep") << 1 << 1 << enter << "num 1,2";
    QTest::newRow("Enter deep to next surface") << 1 << 2 << enter << "num 2,1";
    QTest::newRow("Enter on the eluate stays") << 1 << 3 << enter << "num 1,3";
    QTest::newRow("Enter on the last deep stays") << 3 << 2 << enter << "num 3,2";
    QTest::newRow("Up one column left") << 2 << 3 << up << "num 2,2";
    QTest::newRow("Up from surface: column before the last, row above") << 2 << 1 << up << "num 1,3";
    QTest::newRow("Up at the start stays") << 1 << 1 << up << "num 1,1";
    QTest::newRow("Down one column right") << 2 << 1 << down << "num 2,2";
    QTest::newRow("Down into the free product") << 2 << 3 << down << "lnapl 2,4";
    QTest::newRow("Down past a \"-\" cell to the next row") << 1 << 3 << down << "num 2,1";
    QTest::newRow("Down wraps to the first row") << 3 << 4 << down << "num 1,1";
    QTest::newRow("free product Up one column left") << 3 << 4 << up << "num 3,3";
    QTest::newRow("free product Enter stays") << 2 << 4 << enter << "lnapl 2,4";
}

void TstMatrices::editorMoves()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, key);
    QFETCH(QString, after);
    Progetto p;
    p.seleziona(kArsenico, 10.0, 0.0, 10.0, 10.0, 1.0);
    p.seleziona(kBenzene, 10.0, 0.0, 10.0, 10.0, 1.0, 0);
    p.seleziona(22, 10.0, 0.0, 10.0, 10.0, 1.0, 1); // Toluene
    ScriptedPrompts &prompts = scriptPrompts();
    auto f = apri(true, true, true, true);
    QCOMPARE(colonna(f->griglia(), 4), QStringList({"-", TestoDaId(1008), TestoDaId(1007)}));
    clickCell(f->griglia(), row, col);
    QVERIFY(aperto(*f) != "none");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(aperto(*f), after);
    QVERIFY(prompts.shown.isEmpty());
    // A "-" cell never opens an editor.
    clickCell(f->griglia(), 1, 4);
    QCOMPARE(aperto(*f), QStringLiteral("none"));
}

void TstMatrices::rulesInTheWindow()
{
    Progetto p;
    p.seleziona(kArsenico, 5.0, 0.0, 5.0, 5.0, 0.3);
    ScriptedPrompts &prompts = scriptPrompts();
    auto f = apri(true, true, true, false);
    QVERIFY(f->windowState() & Qt::WindowMaximized); // however its opener sizes it
    Grid *g = f->griglia();
    CellEditor *ed = f->editorNumeri();

    clickCell(g, 1, 1);
    QTest::keyClicks(ed, "3");
    QTest::keyClick(ed, Qt::Key_Return);
    QCOMPARE(g->textMatrix(1, 1), QStringLiteral("3"));
    QVERIFY(prompts.shown.isEmpty());
    // Neither layer keeps the overall value: 322, the deep cell goes back.
    QCOMPARE(aperto(*f), QStringLiteral("num 1,2"));
    QTest::keyClicks(ed, "4");
    QTest::keyClick(ed, Qt::Key_Down);
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown.last().text, TestoDaId(322));
    QCOMPARE(prompts.shown.last().title, TestoDaId(321));
    QCOMPARE(g->textMatrix(1, 2), QStringLiteral("5"));
    QCOMPARE(g->cellForeColor(1, 2), coloreBGR(0x000080));
    QCOMPARE(aperto(*f), QStringLiteral("num 1,3")); // moved on all the same
    istantanea(f.get(), QStringLiteral("concentrazioni"));

    // An emptied eluate keeps its value; a non-number stays in its editor.
    ed->clear();
    QTest::keyClick(ed, Qt::Key_Return);
    QCOMPARE(g->textMatrix(1, 3), QStringLiteral("0,3"));
    ed->setText("0,,1");
    QTest::keyClick(ed, Qt::Key_Up);
    QCOMPARE(prompts.shown.last().text, TestoDaId(327));
    QCOMPARE(aperto(*f), QStringLiteral("num 1,3"));
    QCOMPARE(g->textMatrix(1, 3), QStringLiteral("0,3"));

    // A layer over the overall value refused at the save: nothing saved.
    clickCell(g, 1, 1);
    QCOMPARE(aperto(*f), QStringLiteral("num 1,3")); // still held by the bad text
    ed->setText("2");
    clickCell(g, 1, 1);
    QTest::keyClicks(ed, "6");
    f->findChild<ImageButton *>("imgSalva")->clicked();
    QCOMPARE(prompts.shown.last().text, TestoDaId(320));
    QVERIFY(f->isVisible());
    QCOMPARE(p.campo(kArsenico, "ConcEluato").toDouble(), 0.3);
    // A valid state saves and closes.
    clickCell(g, 1, 1);
    QTest::keyClicks(ed, "2,5");
    f->findChild<ImageButton *>("imgSalva")->clicked();
    QVERIFY(!f->isVisible());
    QCOMPARE(p.campo(kArsenico, "ConcSuoloSuperficiale").toDouble(), 2.5);
    QCOMPARE(p.campo(kArsenico, "ConcSuoloProfondo").toDouble(), 5.0);
    QCOMPARE(p.campo(kArsenico, "ConcEluato").toDouble(), 2.0);
    QCOMPARE(p.campo(kArsenico, "ConcSuolo").toDouble(), 5.0);
}

// The grid shows 15 digits: a value left as shown is the value stored, so
// the soil rules judge it and the save writes it with every digit; a paste
// that is no number leaves the cell and says so, naming it.
void TstMatrices::unchangedValuesKeepEveryDigit()
{
    Progetto p;
    const double terzo = 1.0 / 3.0, somma = 0.1 + 0.2;
    p.seleziona(kArsenico, terzo, 0.0, terzo, 0.1, somma);
    // Values taken as missing: shown empty, walked through, left as stored.
    p.seleziona(kBenzene, 4.0, 0.0, 4.0, QVariant(), -1.0);
    ScriptedPrompts &prompts = scriptPrompts();
    auto f = apri(true, true, true, false);
    Grid *g = f->griglia();
    CellEditor *ed = f->editorNumeri();
    QCOMPARE(g->textMatrix(1, 1), QStringLiteral("0,333333333333333"));
    QCOMPARE(colonna(g, 2), QStringList({"0,1", ""}));
    QCOMPARE(colonna(g, 3), QStringList({"0,3", ""}));
    clickCell(g, 1, 1);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(ed, Qt::Key_Down);
    QCOMPARE(aperto(*f), QStringLiteral("num 2,3"));
    QCOMPARE(colonna(g, 2), QStringList({"0,1", ""}));
    QCOMPARE(colonna(g, 3), QStringList({"0,3", ""}));
    QVERIFY(prompts.shown.isEmpty());

    clickCell(g, 1, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(ed, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ed->text(), g->textMatrix(1, 3));
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown.first().text, TestoDaId(3101) + "\n\nArsenico - " + TestoDaId(1012));
    QCOMPARE(prompts.shown.first().title, TestoDaId(321));

    f->findChild<ImageButton *>("imgSalva")->clicked();
    QVERIFY(!f->isVisible());
    QCOMPARE(prompts.shown.size(), 1);
    QVERIFY(p.campo(kArsenico, "ConcSuoloSuperficiale").toDouble() == terzo);
    QCOMPARE(p.campo(kArsenico, "ConcSuoloProfondo").toDouble(), 0.1);
    QVERIFY(p.campo(kArsenico, "ConcEluato").toDouble() == somma);
    QCOMPARE(p.campo(kBenzene, "ConcSuoloSuperficiale").toDouble(), 4.0);
    QVERIFY(p.campo(kBenzene, "ConcSuoloProfondo").isNull());
    QCOMPARE(p.campo(kBenzene, "ConcEluato").toDouble(), -1.0);
}

// The overall soil value shows with 15 digits: a layer typed as that text is
// the overall value, every digit of it, for the soil rules and the save.
void TstMatrices::layerTypedAsTheOverallValueIsIt()
{
    Progetto p;
    const double dueTerzi = 2.0 / 3.0; // shown 0,666666666666667, which reads more
    p.seleziona(kArsenico, dueTerzi, 0.0, dueTerzi, 0.1);
    ScriptedPrompts &prompts = scriptPrompts();
    auto f = apri(true, true, false, false);
    Grid *g = f->griglia();
    CellEditor *ed = f->editorNumeri();
    clickCell(g, 1, 2);
    QTest::keyClicks(ed, "0,666666666666667");
    QTest::keyClick(ed, Qt::Key_Up);
    QCOMPARE(aperto(*f), QStringLiteral("num 1,1"));
    QTest::keyClicks(ed, "0,5");
    QTest::keyClick(ed, Qt::Key_Return);
    QVERIFY2(prompts.shown.isEmpty(), prompts.shown.isEmpty() ? "" : qPrintable(prompts.shown.first().text));
    QCOMPARE(colonna(g, 1), QStringList({"0,5"}));
    QCOMPARE(colonna(g, 2), QStringList({"0,666666666666667"}));
    f->findChild<ImageButton *>("imgSalva")->clicked();
    QVERIFY(!f->isVisible());
    QCOMPARE(p.campo(kArsenico, "ConcSuoloSuperficiale").toDouble(), 0.5);
    QVERIFY(p.campo(kArsenico, "ConcSuoloProfondo").toDouble() == dueTerzi);
}

// Rows whose overall soil value is stored missing (Null, negative, an empty
// text) or whose other layer is: a click that leaves a layer as it is shown
// says nothing and rewrites nothing, not even at the save; a layer typed
// there is taken as typed, with a note that says which value is missing.
void TstMatrices::missingValuesBoundNothing()
{
    Progetto p;
    p.seleziona(kAlluminio, 25.0, 0.0, 12.5, QVariant());
    p.seleziona(kArsenico, QVariant(), 0.0, 15.0, 30.0);
    p.seleziona(kBenzene, -1.0, 0.0, 15.0, 30.0);
    p.seleziona(22, QStringLiteral(""), 0.0, 15.0, 30.0); // Toluene: an empty text
    ScriptedPrompts &prompts = scriptPrompts();
    QCOMPARE(p.db->scalar("SELECT typeof(ConcSuolo) FROM ContaminantiSelezionati WHERE IDContaminante = 22"),
             QVariant("text"));
    auto f = apri(true, true, false, false);
    Grid *g = f->griglia();
    const QStringList sup{"12,5", "15", "15", "15"}, pro{"", "30", "30", "30"};
    QCOMPARE(colonna(g, 1), sup);
    QCOMPARE(colonna(g, 2), pro);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 2; ++c)
            clickCell(g, r, c);
    f->findChild<ImageButton *>("imgSalva")->clicked();
    QVERIFY(!f->isVisible());
    QVERIFY2(prompts.shown.isEmpty(), prompts.shown.isEmpty() ? "" : qPrintable(prompts.shown.first().text));
    QCOMPARE(colonna(g, 1), sup);
    QCOMPARE(colonna(g, 2), pro);
    QCOMPARE(p.campo(kAlluminio, "ConcSuoloSuperficiale").toDouble(), 12.5);
    QVERIFY(p.campo(kAlluminio, "ConcSuoloProfondo").isNull());
    for (qint64 id : {kArsenico, kBenzene, qint64(22)}) {
        QCOMPARE(p.campo(id, "ConcSuoloSuperficiale").toDouble(), 15.0);
        QCOMPARE(p.campo(id, "ConcSuoloProfondo").toDouble(), 30.0);
    }

    f = apri(true, true, false, false);
    g = f->griglia();
    CellEditor *ed = f->editorNumeri();
    clickCell(g, 2, 2);
    QTest::keyClicks(ed, "40");
    clickCell(g, 1, 1);
    QTest::keyClicks(ed, "10");
    f->findChild<ImageButton *>("imgSalva")->clicked();
    QVERIFY(!f->isVisible());
    QCOMPARE(prompts.shown.size(), 2);
    QCOMPARE(prompts.shown.at(0).text, TestoDaId(kTestoComplessivoMancante));
    QCOMPARE(prompts.shown.at(1).text, TestoDaId(kTestoStratoMancante));
    QCOMPARE(prompts.shown.at(1).title, TestoDaId(321));
    QCOMPARE(p.campo(kArsenico, "ConcSuoloProfondo").toDouble(), 40.0);
    QCOMPARE(p.campo(kAlluminio, "ConcSuoloSuperficiale").toDouble(), 10.0);
    QVERIFY(p.campo(kAlluminio, "ConcSuoloProfondo").isNull());
}

// Another project written over the file while the window shows the old
// one: the save writes nothing, and what was typed stays in the window.
void TstMatrices::noSaveOverAnotherProject()
{
    Progetto p;
    p.seleziona(kArsenico, 5.0, 0.1, 5.0, 4.0, 0.3);
    ScriptedPrompts &prompts = scriptPrompts();
    auto f = apri(true, true, false, false);
    clickCell(f->griglia(), 1, 2);
    QTest::keyClicks(f->editorNumeri(), "3");
    QTest::keyClick(f->editorNumeri(), Qt::Key_Return);
    const QString esito = salvaSuAltroProgetto(f.get(), prompts, [](db::Database &d) {
        d.execute("UPDATE ContaminantiSelezionati SET ConcSuolo = 9, ConcFalda = 8, ConcEluato = 7");
    });
    QVERIFY2(esito.isEmpty(), qPrintable(esito));
    QCOMPARE(colonna(f->griglia(), 2), QStringList({"3"}));
}

// A window that opens narrow (a small screen) wraps the legend's
// explanations by their texts, which are set on showing, and the legend
// grows to hold them.
void TstMatrices::legendFitsWhenOpenedNarrow()
{
    Progetto p;
    p.seleziona(kArsenico, 1.0, 0.0, 1.0, 1.0, QVariant(), 1);
    scriptPrompts();
    FrmConcSuolo f;
    f.SuoloSUP = true;
    f.setWindowState(Qt::WindowNoState);
    f.resize(600, 500);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const auto *legenda = f.findChild<QWidget *>("frLegenda");
    int sotto = 0;
    for (const char *n : {"lbLeg1_1", "lbLeg2_2", "lbLeg3_3"}) {
        const auto *l = f.findChild<QLabel *>(n);
        QVERIFY2(l->geometry().right() < legenda->width() && l->heightForWidth(l->width()) <= l->height()
                     && l->geometry().bottom() < legenda->height() && l->y() > sotto,
                 n);
        sotto = l->geometry().bottom();
    }
    // The free-product instruction wraps at this width.
    QVERIFY(f.findChild<QLabel *>("lbLeg3_3")->height() > 2 * f.fontMetrics().height());
}

void TstMatrices::freeProductResultFollowsTheSave()
{
    Progetto p;
    p.seleziona(kArsenico, 1.0, 0.0, 1.0, 1.0, QVariant(), 1); // stored 1, cannot form it
    p.seleziona(kBenzene, 1.0, 0.0, 1.0, 1.0, QVariant(), QVariant());
    scriptPrompts();
    {
        auto f = apri(false, false, false, true);
        QCOMPARE(f->griglia()->cols(), 2);
        QCOMPARE(colonna(f->griglia(), 1), QStringList({"-", TestoDaId(1014)}));
        // "Not stated" shows whole, and so do the legend's explanations in a
        // narrow window.
        QVERIFY(f->griglia()->cellRect(2, 1).width()
                > f->griglia()->view()->fontMetrics().horizontalAdvance(TestoDaId(1014)));
        f->resize(700, 600);
        QCoreApplication::processEvents();
        const auto *legenda = f->findChild<QWidget *>("frLegenda");
        for (const char *n : {"lbLeg1_1", "lbLeg2_2", "lbLeg3_3"}) {
            const auto *l = f->findChild<QLabel *>(n);
            QVERIFY2(l->geometry().right() < legenda->width() && l->heightForWidth(l->width()) <= l->height()
                         && l->geometry().bottom() < legenda->height(),
                     n);
        }
        clickCell(f->griglia(), 2, 1);
        QCOMPARE(aperto(*f), QStringLiteral("lnapl 2,1"));
        QTest::keyClick(f->editorLnapl(), Qt::Key_Right);
        QCOMPARE(f->editorLnapl()->text(), TestoDaId(1007));
        // Left with Esc: nothing stored, so no free product to report.
        QTest::keyClick(f->editorLnapl(), Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        QVERIFY(!f->Abilita_PE_ProdLib);
        QVERIFY(p.campo(kBenzene, "Lnapl").isNull());
    }
    {
        auto f = apri(false, false, false, true);
        clickCell(f->griglia(), 2, 1);
        QTest::keyClick(f->editorLnapl(), Qt::Key_Left);
        f->findChild<ImageButton *>("imgSalva")->clicked();
        QVERIFY(f->Abilita_PE_ProdLib);
        QCOMPARE(p.campo(kBenzene, "Lnapl").toInt(), 1);
        QCOMPARE(p.campo(kArsenico, "Lnapl").toInt(), 1); // "-" never written
    }
    {
        auto f = apri(true, false, false, false); // without the input: false
        QCOMPARE(f->griglia()->cols(), 2);
        f->findChild<ImageButton *>("imgEsci")->clicked();
        QVERIFY(!f->Abilita_PE_ProdLib);
    }
}


// The print takes the grid as shown, unsaved values too, with its headings,
// the caption and the site line.
void TstMatrices::printsTheGridAsShown()
{
    Progetto p;
    p.db->execute(QStringLiteral("INSERT INTO Progetto (NomeDelSito) VALUES (?)"), {QStringLiteral("Sito \"Nord\"")});
    p.seleziona(kBenzene, 5.0, 0.0, 5.0, 5.0, 0.3);
    ScriptedPrompts &prompts = scriptPrompts();
    StampeCatturate stampe;
    auto f = apri(true, true, true, true);
    Grid *g = f->griglia();
    auto *stampa = f->findChild<ImageButton *>(QStringLiteral("imgStampa"));
    // A text that is no number, still in its editor: refused, nothing printed.
    clickCell(g, 1, 3);
    f->editorNumeri()->setText(QStringLiteral("7,,1"));
    stampa->clicked();
    QCOMPARE(stampe.size(), 0);
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown.first().text, TestoDaId(kTestoNonNumero));
    QCOMPARE(aperto(*f), QStringLiteral("num 1,3"));
    f->editorNumeri()->setText(QStringLiteral("7"));
    // Free product switched with an arrow key and printed at once: the
    // print says what the screen says.
    clickCell(g, 1, 4);
    QTest::keyClick(f->editorLnapl(), Qt::Key_Right);
    QCOMPARE(f->editorLnapl()->text(), TestoDaId(1007));
    stampa->clicked();

    QCOMPARE(stampe.size(), 1);
    const Report &r = stampe.first();
    QCOMPARE(r.rows().size(), 1);
    QCOMPARE(r.rows().first().value(0), g->textMatrix(1, 0));
    QCOMPARE(r.rows().first().value(3), QStringLiteral("7"));
    QCOMPARE(r.rows().first().value(4), TestoDaId(1007));
    QCOMPARE(g->textMatrix(1, 4), TestoDaId(1007));
    QCOMPARE(r.values().value(QStringLiteral("colonna1")), g->textMatrix(0, 1).trimmed());
    QCOMPARE(r.values().value(QStringLiteral("intestazione")), TestoDaId(1000));
    const QString data = QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy"));
    QCOMPARE(r.values().value(QStringLiteral("sito")),
             QStringLiteral("Sito \"Nord\" - ") + data + QStringLiteral(" - ") + modVesk().sPercorsoDB);
    QVERIFY(f->findChild<ImageButton *>(QStringLiteral("imgStampa"))->isEnabled());
    QCOMPARE(p.campo(kBenzene, "ConcEluato").toDouble(), 0.3); // printing saves nothing
    QVERIFY(p.campo(kBenzene, "Lnapl").isNull());

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("conc.pdf"));
    QVERIFY(r.esportaPdf(pdf));
    QProcess pt;
    pt.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(pt.waitForFinished());
    const QString testo = QString::fromUtf8(pt.readAllStandardOutput()).simplified();
    QVERIFY2(testo.contains(QStringLiteral("Sito \"Nord\" - ") + data), qPrintable(testo));
    QVERIFY2(testo.contains(g->textMatrix(0, 1).trimmed()), qPrintable(testo));
    QVERIFY2(testo.contains(g->textMatrix(1, 0)), qPrintable(testo));
}

QTEST_MAIN(TstMatrices)
#include "tst_matrices.moc"
