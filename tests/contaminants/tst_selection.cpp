// The contaminant selection: library order, save rules, removal.
#include "contaminants/selezione.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "common/window.h"
#include "contaminants/frmdatiiniziali.h"
#include "fixture.h"
#include "platform/grid/celleditor.h"
#include "platform/ui/prompts_qt.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace vesk;
using namespace vesk::test;

namespace {

// A row typed in the window, not loaded from the project.
RigaSelezione nuova(qint64 id, const QString &suolo, const QString &falda)
{
    RigaSelezione r;
    r.idContaminante = id;
    r.suolo = suolo;
    r.falda = falda;
    return r;
}

} // namespace

class TstSelection : public QObject {
    Q_OBJECT

private slots:
    void init() { statoIniziale(Separatore::Virgola); }

    void libraryInItalianOrderInEitherLanguage();
    void saveRules_data();
    void saveRules();
    void saveRefusesNonNumbersWritingNothing();
    void apostropheNamesAndRemoval();

    // The window.
    void initTestCase() { QVERIFY(loadLanguage()); }
    void selectTypeSaveAndReopen();
    void editorMoves_data();
    void editorMoves();
    void nonNumbersRefusedWhereTyped();
    void pastesWholeOrNotAtAll();
    void unchangedValuesKeepEveryDigit();
    void libraryStaysStill();
    void removalAsksFirst();
    void emptySelectionAsks();
    void tabInANameShiftsNothing();
    void noSaveOverAnotherProject();

private:
    TempSettings m_settings;
};

void TstSelection::libraryInItalianOrderInEitherLanguage()
{
    Progetto p;
    const QVector<VoceLibreria> it = LeggiLibreria(*p.db);
    QCOMPARE(it.size(), 113);
    for (qsizetype i = 1; i < it.size(); ++i)
        QVERIFY2(db::compareItalian(it.at(i - 1).nome, it.at(i).nome) <= 0,
                 qPrintable(it.at(i - 1).nome + " > " + it.at(i).nome));

    modVesk().iLingua = 2;
    const QVector<VoceLibreria> en = LeggiLibreria(*p.db);
    QCOMPARE(en.size(), it.size());
    for (qsizetype i = 0; i < en.size(); ++i) {
        QCOMPARE(en.at(i).id, it.at(i).id); // same order
        QCOMPARE(en.at(i).nome, p.nome(en.at(i).id, QStringLiteral("Description")));
    }
    const VoceLibreria ddd = *LeggiVoceLibreria(*p.db, kDDD);
    QCOMPARE(ddd.chiave(), QStringLiteral("ID100"));
    QCOMPARE(ddd.testo(), p.nome(kDDD, QStringLiteral("Description")) + " - "
                 + p.db->scalar("SELECT Cas FROM Contaminanti WHERE ID = 100").toString());
}

void TstSelection::saveRules_data()
{
    // stored: the row before the save (soil, surface, deep) or none; typed soil;
    // expected layers afterwards.
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QVariant>("soil");
    QTest::addColumn<QVariant>("surface");
    QTest::addColumn<QVariant>("deep");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("expSoil");
    QTest::addColumn<QVariant>("expSurface");
    QTest::addColumn<QVariant>("expDeep");

    const QVariant null;
    QTest::newRow("new row") << false << null << null << null << "5" << 5.0 << QVariant(5.0) << QVariant(5.0);
    QTest::newRow("new row, soil 0 in both layers")
        << false << null << null << null << "0" << 0.0 << QVariant(0.0) << QVariant(0.0);
    QTest::newRow("new row, empty soil") << false << null << null << null << "" << 0.0 << QVariant(0.0) << QVariant(0.0);
    QTest::newRow("changed soil resets layers")
        << true << QVariant(5.0) << QVariant(3.0) << QVariant(4.0) << "7" << 7.0 << QVariant(7.0) << QVariant(7.0);
    QTest::newRow("unchanged soil keeps layers")
        << true << QVariant(5.0) << QVariant(3.0) << QVariant(4.0) << "5" << 5.0 << QVariant(3.0) << QVariant(4.0);
    QTest::newRow("same value, other spelling keeps layers")
        << true << QVariant(1.5) << QVariant(1.0) << QVariant(0.5) << "1,50" << 1.5 << QVariant(1.0) << QVariant(0.5);
    QTest::newRow("locale separator") << true << QVariant(5.0) << null << null << "1,5" << 1.5 << QVariant(1.5) << QVariant(1.5);
    QTest::newRow("stored Null soil saved as 0, layers kept")
        << true << null << QVariant(2.0) << null << "" << 0.0 << QVariant(2.0) << null;
}

void TstSelection::saveRules()
{
    QFETCH(bool, stored);
    QFETCH(QVariant, soil);
    QFETCH(QVariant, surface);
    QFETCH(QVariant, deep);
    QFETCH(QString, typed);
    QFETCH(double, expSoil);
    QFETCH(QVariant, expSurface);
    QFETCH(QVariant, expDeep);

    Progetto p;
    if (stored)
        p.seleziona(kArsenico, soil, 1.0, surface, deep, 0.3, 1);
    SalvaSelezione(*p.db, {nuova(kArsenico, typed, QStringLiteral("0,02"))});

    QCOMPARE(p.db->scalar("SELECT count(*) FROM ContaminantiSelezionati").toInt(), 1);
    QCOMPARE(p.campo(kArsenico, "ConcSuolo").toDouble(), expSoil);
    QCOMPARE(p.campo(kArsenico, "ConcFalda").toDouble(), 0.02);
    QCOMPARE(p.db->scalar("SELECT typeof(ConcSuolo) || typeof(ConcFalda) FROM ContaminantiSelezionati")
                 .toString(),
             QStringLiteral("realreal"));
    QCOMPARE(p.campo(kArsenico, "ConcSuoloSuperficiale"), expSurface);
    QCOMPARE(p.campo(kArsenico, "ConcSuoloProfondo"), expDeep);
    if (stored) { // fields of the other window are never touched
        QCOMPARE(p.campo(kArsenico, "ConcEluato").toDouble(), 0.3);
        QCOMPARE(p.campo(kArsenico, "Lnapl").toInt(), 1);
    }
}

void TstSelection::saveRefusesNonNumbersWritingNothing()
{
    const QStringList bad = {"1,2,3", ",", "-1", "abc", "1.5.", "1e"};
    for (const QString &t : bad) {
        Progetto p;
        p.seleziona(kArsenico, 5.0);
        try {
            SalvaSelezione(*p.db, {nuova(kBenzene, "2", "3"), nuova(kArsenico, "9", t)});
            QFAIL(qPrintable("accepted " + t));
        } catch (const db::DbError &e) {
            QCOMPARE(e.kind(), db::DbError::NotANumber);
        }
        QCOMPARE(p.db->scalar("SELECT count(*) FROM ContaminantiSelezionati").toInt(), 1);
        QCOMPARE(p.campo(kArsenico, "ConcSuolo").toDouble(), 5.0);
    }
}

void TstSelection::apostropheNamesAndRemoval()
{
    Progetto p;
    SalvaSelezione(*p.db, {nuova(kFtalato, "1,5", "0"),
                           nuova(kArsenico, "30", "0,5"),
                           nuova(kDDD, "0", "2E-05")});
    QVector<RigaSelezione> righe = LeggiSelezione(*p.db);
    QCOMPARE(righe.size(), 3);
    // Arsenico, DDD, Di-2-etilesilftalato ...
    QCOMPARE(righe.at(0).idContaminante, kArsenico);
    QCOMPARE(righe.at(1).idContaminante, kDDD);
    QCOMPARE(righe.at(2).idContaminante, kFtalato);
    QCOMPARE(righe.at(2).nome, p.nome(kFtalato));
    QCOMPARE(righe.at(2).suolo, QStringLiteral("1,5"));
    QCOMPARE(righe.at(1).falda, QStringLiteral("2E-05"));

    modVesk().iLingua = 2; // English names, Italian order
    righe = LeggiSelezione(*p.db);
    QCOMPARE(righe.at(1).nome, p.nome(kDDD, QStringLiteral("Description")));
    QCOMPARE(righe.at(2).idContaminante, kFtalato);

    QVERIFY(LeggiVoceLibreria(*p.db, kFtalato).has_value());
    QVERIFY(!LeggiVoceLibreria(*p.db, 99999).has_value());

    RimuoviSelezione(*p.db, kFtalato);
    RimuoviSelezione(*p.db, kFtalato); // nothing left to remove is not an error
    QCOMPARE(LeggiSelezione(*p.db).size(), 2);
    // A stored Null reads as an empty cell.
    p.db->execute("UPDATE ContaminantiSelezionati SET ConcFalda = NULL WHERE IDContaminante = ?", {kDDD});
    QCOMPARE(LeggiSelezione(*p.db).at(1).falda, QString());
}

namespace {

// The window as the user sees it, over a project.
struct Finestra {
    explicit Finestra() : f(new FrmDatiIniziali)
    {
        f->resize(1000, 600);
        f->show();
        if (!QTest::qWaitForWindowExposed(f.get()))
            qWarning("window not exposed");
    }
    // Live nodes offer their substance; the others stand greyed for one in the grid.
    int viviNellAlbero() const
    {
        int n = 0;
        for (int i = 0; i < f->albero()->topLevelItemCount(); ++i)
            n += f->albero()->topLevelItem(i)->flags().testFlag(Qt::ItemIsEnabled);
        return n;
    }
    QTreeWidgetItem *nodo(qint64 id) const
    {
        const QString chiave = QStringLiteral("ID") + QString::number(id);
        for (int i = 0; i < f->albero()->topLevelItemCount(); ++i)
            if (f->albero()->topLevelItem(i)->data(0, Qt::UserRole).toString() == chiave)
                return f->albero()->topLevelItem(i);
        return nullptr;
    }
    void clickNodo(qint64 id)
    {
        QTreeWidgetItem *n = nodo(id);
        QVERIFY(n);
        f->albero()->scrollToItem(n);
        // Near the row's start: the row is as wide as the longest name, its
        // centre may lie beyond the view.
        const QRect r = f->albero()->visualItemRect(n);
        QTest::mouseClick(f->albero()->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 20, r.center().y()));
    }
    // Types into the open editor and presses Enter.
    void digita(const QString &testo)
    {
        QVERIFY(f->editor()->isOpen());
        QTest::keyClicks(f->editor(), testo);
        QTest::keyClick(f->editor(), Qt::Key_Return);
    }
    Grid *g() const { return f->griglia(); }
    int riga(qint64 id) const { return g()->findRowData(id); }
    std::unique_ptr<FrmDatiIniziali> f;
};

} // namespace

void TstSelection::selectTypeSaveAndReopen()
{
    Progetto p;
    scriptPrompts();
    {
        Finestra w;
        QCOMPARE(w.f->albero()->topLevelItemCount(), 113);
        QCOMPARE(w.viviNellAlbero(), 113);
        QCOMPARE(w.g()->rows(), 1);
        QCOMPARE(w.g()->textMatrix(0, 1), TestoDaId(903));
        // Three substances, one with an apostrophe, added by click or Enter.
        w.clickNodo(kFtalato);
        w.clickNodo(kDDD);
        w.f->albero()->setCurrentItem(w.nodo(kArsenico));
        QTest::keyClick(w.f->albero(), Qt::Key_Return);
        QCOMPARE(w.f->albero()->topLevelItemCount(), 113);
        QCOMPARE(w.viviNellAlbero(), 110);
        QVERIFY(!w.nodo(kFtalato)->flags().testFlag(Qt::ItemIsEnabled));
        QCOMPARE(w.g()->textMatrix(w.riga(kFtalato), 1), QStringLiteral("0"));
        QCOMPARE(w.g()->cellForeColor(w.riga(kFtalato), 0), coloreBGR(0x800000));

        // Soil then groundwater, row by row; the point types the locale's comma.
        clickCell(w.g(), w.riga(kFtalato), 1);
        QCOMPARE(w.f->editor()->text(), QString()); // a "0" cell opens empty
        w.digita("1.5");
        w.digita("0,25");
        w.digita("3");
        w.digita(""); // an emptied cell stores "0"
        w.digita("30");
        w.digita("0,01");
        QCOMPARE(colonna(w.g(), 1), QStringList({"1,5", "3", "30"}));
        QCOMPARE(colonna(w.g(), 2), QStringList({"0,25", "0", "0,01"}));
        clickCell(w.g(), w.riga(kDDD), 2);
        istantanea(w.f.get(), QStringLiteral("selezione"));
        w.f->findChild<ImageButton *>("imgSalva")->clicked();
        QVERIFY(!w.f->isVisible());
        QCOMPARE(w.f->lRes, 0);
    }
    QCOMPARE(p.db->scalar("SELECT count(*) FROM ContaminantiSelezionati WHERE typeof(ConcSuolo) = "
                          "'real' AND typeof(ConcFalda) = 'real'").toInt(),
             3);
    QCOMPARE(p.campo(kFtalato, "ConcSuolo").toDouble(), 1.5);
    QCOMPARE(p.campo(kFtalato, "ConcFalda").toDouble(), 0.25);
    QCOMPARE(p.campo(kDDD, "ConcSuoloProfondo").toDouble(), 3.0);

    // The layers of another window survive an unchanged soil value.
    p.db->execute("UPDATE ContaminantiSelezionati SET ConcSuoloSuperficiale = 1, ConcSuoloProfondo = 2");
    {
        Finestra w;
        QCOMPARE(w.viviNellAlbero(), 110);
        QCOMPARE(colonna(w.g(), 0), QStringList({"Arsenico", "DDD", p.nome(kFtalato)}));
        QCOMPARE(colonna(w.g(), 1), QStringList({"30", "3", "1,5"}));
        clickCell(w.g(), w.riga(kDDD), 1);
        w.digita("4");
        w.f->findChild<ImageButton *>("imgSalva")->clicked();
    }
    QCOMPARE(p.campo(kDDD, "ConcSuoloSuperficiale").toDouble(), 4.0);
    QCOMPARE(p.campo(kDDD, "ConcSuoloProfondo").toDouble(), 4.0);
    QCOMPARE(p.campo(kArsenico, "ConcSuoloSuperficiale").toDouble(), 1.0);
    QCOMPARE(p.campo(kArsenico, "ConcSuoloProfondo").toDouble(), 2.0);
}

void TstSelection::editorMoves_data()
{
    // Three rows; the editor opens on (row, col), the key moves it.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toCol");
    QTest::newRow("Enter soil to water") << 1 << 1 << int(Qt::Key_Return) << 1 << 2;
    QTest::newRow("Enter water to next soil") << 1 << 2 << int(Qt::Key_Return) << 2 << 1;
    QTest::newRow("Enter at the end stays") << 3 << 2 << int(Qt::Key_Return) << 3 << 2;
    QTest::newRow("Down soil to water") << 2 << 1 << int(Qt::Key_Down) << 2 << 2;
    QTest::newRow("Down water to next soil") << 1 << 2 << int(Qt::Key_Down) << 2 << 1;
    QTest::newRow("Down at the end stays") << 3 << 2 << int(Qt::Key_Down) << 3 << 2;
    QTest::newRow("Up water to soil") << 2 << 2 << int(Qt::Key_Up) << 2 << 1;
    QTest::newRow("Up soil to water above") << 2 << 1 << int(Qt::Key_Up) << 1 << 2;
    QTest::newRow("Up at the start stays") << 1 << 1 << int(Qt::Key_Up) << 1 << 1;
}

void TstSelection::editorMoves()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, key);
    QFETCH(int, toRow);
    QFETCH(int, toCol);
    Progetto p;
    p.seleziona(kArsenico, 1.0, 2.0);
    p.seleziona(kBenzene, 3.0, 4.0);
    p.seleziona(kDDD, 5.0, 6.0);
    scriptPrompts();
    Finestra w;
    clickCell(w.g(), row, col);
    QVERIFY(w.f->editor()->isOpen());
    QTest::keyClicks(w.f->editor(), "9");
    QTest::keyClick(w.f->editor(), Qt::Key(key));
    QCOMPARE(w.g()->textMatrix(row, col), QStringLiteral("9")); // committed first
    QVERIFY(w.f->editor()->isOpen());
    QCOMPARE(QPoint(w.f->editor()->col(), w.f->editor()->row()), QPoint(toCol, toRow));
}

void TstSelection::nonNumbersRefusedWhereTyped()
{
    Progetto p;
    p.seleziona(kArsenico, 5.0, 0.5);
    ScriptedPrompts &prompts = scriptPrompts();
    Finestra w;
    clickCell(w.g(), 1, 1);
    CellEditor *ed = w.f->editor();
    // Letters, signs and a second separator never reach the box.
    QTest::keyClicks(ed, "a-1,2,3x.");
    QCOMPARE(ed->text(), QStringLiteral("1,23"));

    const QStringList cattivi = {",", "1,2,3", "abc"};
    for (const QString &t : cattivi) {
        ed->setText(t); // as a paste that got past the keys
        QTest::keyClick(ed, Qt::Key_Return);
        QVERIFY(ed->isOpen());
        QCOMPARE(QPoint(ed->col(), ed->row()), QPoint(1, 1));
        QCOMPARE(w.g()->textMatrix(1, 1), QStringLiteral("5"));
        QCOMPARE(prompts.shown.last().text, TestoDaId(327));
        QCOMPARE(prompts.shown.last().icon, MsgIcon::Warning);
    }
    // The save is refused the same way and writes nothing.
    const int prima = int(prompts.shown.size());
    w.f->findChild<ImageButton *>("imgSalva")->clicked();
    QVERIFY(w.f->isVisible());
    QCOMPARE(prompts.shown.size(), prima + 1);
    QCOMPARE(p.campo(kArsenico, "ConcSuolo").toDouble(), 5.0);
    // Clicking another cell does not leave the bad text behind either.
    clickCell(w.g(), 1, 2);
    QCOMPARE(QPoint(ed->col(), ed->row()), QPoint(1, 1));
    ed->setText("7");
    w.f->findChild<ImageButton *>("imgSalva")->clicked();
    QVERIFY(!w.f->isVisible());
    QCOMPARE(p.campo(kArsenico, "ConcSuolo").toDouble(), 7.0);
}

// The grid's editor takes a paste by the rule of every numeric box: whole
// and stored as the number pasted, or refused with the message of a typed
// text that is no number.
void TstSelection::pastesWholeOrNotAtAll()
{
    Progetto p;
    p.seleziona(kArsenico, 5.0, 0.5);
    ScriptedPrompts &prompts = scriptPrompts();
    Finestra w;
    clickCell(w.g(), 1, 1);
    CellEditor *ed = w.f->editor();
    QCOMPARE(ed->selectedText(), QStringLiteral("5"));
    // Refused, the cell still holds its value: the message says so and names it.
    const QString rifiuto = TestoDaId(3101) + "\n\nArsenico - " + TestoDaId(903);
    for (const QString &cattivo : {QStringLiteral("-3"), QStringLiteral("1e999"), QStringLiteral("1,2,3")}) {
        QGuiApplication::clipboard()->setText(cattivo);
        QTest::keyClick(ed, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ed->text(), QStringLiteral("5"));
        QCOMPARE(prompts.shown.last().text, rifiuto);
        QCOMPARE(prompts.shown.last().title, TestoDaId(321));
    }
    // So is an input method's text that is no number, once it is over.
    QInputMethodEvent composto;
    composto.setCommitString(QStringLiteral("1,2,3"));
    QApplication::sendEvent(ed, &composto);
    QCoreApplication::processEvents();
    QCOMPARE(ed->text(), QStringLiteral("5"));
    QCOMPARE(prompts.shown.size(), 4);
    QCOMPARE(prompts.shown.last().text, rifiuto);
    prompts.shown.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("2.5E-3"));
    QTest::keyClick(ed, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ed->text(), QStringLiteral("2,5E-3"));
    QTest::keyClick(ed, Qt::Key_Return);
    QCOMPARE(w.g()->textMatrix(1, 1), QStringLiteral("2,5E-3"));
    w.f->findChild<ImageButton *>("imgSalva")->clicked();
    QVERIFY(!w.f->isVisible());
    QVERIFY(p.campo(kArsenico, "ConcSuolo").toDouble() == 2.5e-3);
    QVERIFY(prompts.shown.isEmpty());
}

// The grid shows 15 digits; a value it did not change is saved as stored,
// every digit and every layer of it. A value taken as missing (Null, a
// negative) shows empty and, left so, stays as stored: never a measured 0.
void TstSelection::unchangedValuesKeepEveryDigit()
{
    Progetto p;
    const double terzo = 1.0 / 3.0, somma = 0.1 + 0.2;
    p.seleziona(kArsenico, terzo, somma, 0.1, 0.2);
    p.seleziona(kBenzene, QVariant(), -5.0, 3.0, 4.0);
    p.seleziona(kDDD, -1.0, QVariant());
    scriptPrompts();
    {
        Finestra w;
        QCOMPARE(w.g()->textMatrix(w.riga(kArsenico), 1), QStringLiteral("0,333333333333333"));
        QCOMPARE(colonna(w.g(), 1), QStringList({"0,333333333333333", "", ""}));
        QCOMPARE(colonna(w.g(), 2), QStringList({"0,3", "", ""}));
        // Walked through, opened and left as shown: still unchanged.
        clickCell(w.g(), w.riga(kArsenico), 1);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(w.f->editor(), Qt::Key_Return);
        QCOMPARE(colonna(w.g(), 1), QStringList({"0,333333333333333", "", ""}));
        QCOMPARE(colonna(w.g(), 2), QStringList({"0,3", "", ""}));
        // The editor still open on an empty cell at the save.
        QVERIFY(w.f->editor()->isOpen());
        w.f->findChild<ImageButton *>("imgSalva")->clicked();
        QVERIFY(!w.f->isVisible());
    }
    QVERIFY(p.campo(kArsenico, "ConcSuolo").toDouble() == terzo);
    QVERIFY(p.campo(kArsenico, "ConcFalda").toDouble() == somma);
    QCOMPARE(p.campo(kArsenico, "ConcSuoloSuperficiale").toDouble(), 0.1);
    QCOMPARE(p.campo(kArsenico, "ConcSuoloProfondo").toDouble(), 0.2);
    QVERIFY(p.campo(kBenzene, "ConcSuolo").isNull());
    QCOMPARE(p.campo(kBenzene, "ConcFalda").toDouble(), -5.0);
    QCOMPARE(p.campo(kBenzene, "ConcSuoloSuperficiale").toDouble(), 3.0);
    QCOMPARE(p.campo(kBenzene, "ConcSuoloProfondo").toDouble(), 4.0);
    QCOMPARE(p.campo(kDDD, "ConcSuolo").toDouble(), -1.0);
    QVERIFY(p.campo(kDDD, "ConcFalda").isNull());

    // A number typed there is stored as typed, 0 included.
    {
        Finestra w;
        clickCell(w.g(), w.riga(kBenzene), 1);
        w.digita("0");
        w.digita("2");
        w.f->findChild<ImageButton *>("imgSalva")->clicked();
        QVERIFY(!w.f->isVisible());
    }
    QCOMPARE(p.db->scalar("SELECT typeof(ConcSuolo) || typeof(ConcFalda) FROM ContaminantiSelezionati "
                          "WHERE IDContaminante = ?", {kBenzene}).toString(),
             QStringLiteral("realreal"));
    QCOMPARE(p.campo(kBenzene, "ConcSuolo").toDouble(), 0.0);
    QCOMPARE(p.campo(kBenzene, "ConcFalda").toDouble(), 2.0);
    QCOMPARE(p.campo(kDDD, "ConcSuolo").toDouble(), -1.0);
}

// The entry aimed at is the one added: the list never moves, a chosen entry
// stays in its place greyed and does nothing until its row is removed.
void TstSelection::libraryStaysStill()
{
    Progetto p;
    ScriptedPrompts &prompts = scriptPrompts();
    Finestra w;
    const qint64 kBenzoPirene = 26;
    // Where the three entries stand before any click, clicked in turn.
    QTreeWidget *t = w.f->albero();
    t->scrollToItem(w.nodo(kArsenico), QAbstractItemView::PositionAtTop);
    QList<QPoint> punti;
    for (qint64 id : {kArsenico, kBenzene, kBenzoPirene}) {
        punti << t->visualItemRect(w.nodo(id)).topLeft() + QPoint(20, 2);
        QVERIFY(t->viewport()->rect().contains(punti.last()));
    }
    for (const QPoint &punto : std::as_const(punti))
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, punto);
    QCOMPARE(colonna(w.g(), 0), QStringList({"Arsenico", "Benzene", "Benzo(a)pirene"}));
    // A greyed entry, clicked or entered, adds nothing and says nothing.
    w.clickNodo(kBenzene);
    w.f->albero()->setCurrentItem(w.nodo(kArsenico));
    QTest::keyClick(w.f->albero(), Qt::Key_Return);
    QCOMPARE(w.g()->rows(), 4);
    QVERIFY(prompts.shown.isEmpty());
}

void TstSelection::removalAsksFirst()
{
    Progetto p;
    p.seleziona(kArsenico, 1.0);
    const qint64 benzene = p.seleziona(kBenzene, 2.0, 0.5, 2.0, 2.0, 0.7, 1);
    ScriptedPrompts &prompts = scriptPrompts();
    Finestra w;
    QCOMPARE(w.viviNellAlbero(), 111);

    // A substance already in the grid is refused with 325.
    auto *doppione = new QTreeWidgetItem(QStringList("Benzene - x"));
    doppione->setData(0, Qt::UserRole, QStringLiteral("ID19"));
    w.f->albero()->addTopLevelItem(doppione);
    w.f->albero()->scrollToItem(doppione);
    QTest::mouseClick(w.f->albero()->viewport(), Qt::LeftButton, {},
                      w.f->albero()->visualItemRect(doppione).topLeft() + QPoint(20, 2));
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown.first().text, TestoDaId(325));
    QCOMPARE(prompts.shown.first().title, TestoDaId(321));
    QCOMPARE(w.g()->rows(), 3);
    delete doppione;
    prompts.shown.clear();

    // A double click on a number edits it: no question, nothing removed,
    // whether it lands on the cell or on the editor the first click opened.
    doubleClickCell(w.g(), w.riga(kBenzene), 1);
    clickCell(w.g(), w.riga(kBenzene), 1);
    QTest::mouseDClick(w.f->editor(), Qt::LeftButton, {}, w.f->editor()->rect().center());
    QVERIFY(prompts.shown.isEmpty());
    QVERIFY(w.f->editor()->isOpen());
    QCOMPARE(w.g()->rows(), 3);
    QCOMPARE(p.db->scalar("SELECT count(*) FROM ContaminantiSelezionati").toInt(), 2);

    // One on the name asks, naming the substance; No changes nothing.
    prompts.answers = {MsgResult::No, MsgResult::Yes, MsgResult::Yes};
    doubleClickCell(w.g(), w.riga(kBenzene), 0);
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown.first().text, TestoDaId(3100) + "\n\nBenzene");
    QCOMPARE(prompts.shown.first().title, TestoDaId(324));
    QCOMPARE(prompts.shown.first().buttons, MsgButtons::YesNoDefaultNo);
    QCOMPARE(prompts.shown.first().icon, MsgIcon::Question);
    QCOMPARE(w.g()->rows(), 3);
    QCOMPARE(p.campo(kBenzene, "ConcEluato").toDouble(), 0.7);
    {
        // The program's own box for it: Enter, as after the double click, answers No.
        const ScriptedPrompts::Shown &s = prompts.shown.first();
        const auto box = creaMessageBox(w.f.get(), s.text, s.title, s.icon, s.buttons);
        box->open();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QTest::keyClick(box.get(), Qt::Key_Return);
        QCOMPARE(box->clickedButton(), static_cast<QAbstractButton *>(box->button(QMessageBox::No)));
    }

    // Yes removes it with every stored concentration, at once; its entry is
    // live again in its place.
    const int posto = w.f->albero()->indexOfTopLevelItem(w.nodo(kBenzene));
    doubleClickCell(w.g(), w.riga(kBenzene), 0);
    QCOMPARE(p.db->scalar("SELECT count(*) FROM ContaminantiSelezionati WHERE ID = ?", {benzene}).toInt(), 0);
    QCOMPARE(colonna(w.g(), 0), QStringList({"Arsenico"}));
    QCOMPARE(w.f->albero()->indexOfTopLevelItem(w.nodo(kBenzene)), posto);
    QVERIFY(w.nodo(kBenzene)->flags().testFlag(Qt::ItemIsEnabled));
    QCOMPARE(w.viviNellAlbero(), 112);
    doubleClickCell(w.g(), 1, 0);
    QCOMPARE(w.g()->rows(), 1); // headings only
    QCOMPARE(w.g()->textMatrix(0, 0), TestoDaId(300));
    QTest::keyClick(w.f.get(), Qt::Key_Escape);
    QVERIFY(!w.f->isVisible());
    QCOMPARE(p.db->scalar("SELECT count(*) FROM ContaminantiSelezionati").toInt(), 0);
}

void TstSelection::emptySelectionAsks()
{
    Progetto p;
    ScriptedPrompts &prompts = scriptPrompts();
    prompts.answers = {MsgResult::No, MsgResult::Yes};
    Finestra w;
    w.f->lRes = 5;
    w.f->findChild<ImageButton *>("imgSalva")->clicked();
    QVERIFY(w.f->isVisible());
    QCOMPARE(prompts.shown.first().text, TestoDaId(323));
    QCOMPARE(prompts.shown.first().title, TestoDaId(324));
    QCOMPARE(prompts.shown.first().buttons, MsgButtons::YesNo);
    QCOMPARE(w.f->lRes, 5);
    w.f->findChild<ImageButton *>("imgSalva")->clicked();
    QVERIFY(!w.f->isVisible());
    QCOMPARE(w.f->lRes, 1);
    // Leaving with Esc after an addition stores nothing.
    Finestra w2;
    w2.clickNodo(kBenzene);
    QTest::keyClick(w2.f.get(), Qt::Key_Escape);
    QCOMPARE(p.db->scalar("SELECT count(*) FROM ContaminantiSelezionati").toInt(), 0);
}

// A stored name holding a tab (put there by another tool): the row's cells
// stay in their columns, and a save stores the values shown, not shifted ones.
void TstSelection::tabInANameShiftsNothing()
{
    Progetto p;
    scriptPrompts();
    p.db->execute("UPDATE Contaminanti SET Descrizione = 'Nome\tcon tab' WHERE ID = ?", {kArsenico});
    p.seleziona(kArsenico, 2.5, 0.1);
    {
        Finestra w;
        const int r = w.riga(kArsenico);
        QCOMPARE(w.g()->textMatrix(r, 0), QStringLiteral("Nome\tcon tab"));
        QCOMPARE(w.g()->textMatrix(r, 1), QStringLiteral("2,5"));
        QCOMPARE(w.g()->textMatrix(r, 2), QStringLiteral("0,1"));
        w.f->findChild<ImageButton *>("imgSalva")->clicked();
    }
    QCOMPARE(p.campo(kArsenico, "ConcSuolo").toDouble(), 2.5);
    QCOMPARE(p.campo(kArsenico, "ConcFalda").toDouble(), 0.1);
}

// Another project written over the file while the window shows the old
// one: neither the save nor a removal (stored at once) writes anything, and
// what was typed stays in the window.
void TstSelection::noSaveOverAnotherProject()
{
    Progetto p;
    p.seleziona(kArsenico, 5.0, 0.1, 5.0, 4.0, 0.3);
    p.seleziona(kBenzene, 2.0, 0.5, 2.0, 2.0, 0.7, 1);
    ScriptedPrompts &prompts = scriptPrompts();
    Finestra w;
    clickCell(w.g(), w.riga(kArsenico), 1);
    w.digita("7");
    const QString esito = salvaSuAltroProgetto(w.f.get(), prompts, [](db::Database &d) {
        d.execute("UPDATE ContaminantiSelezionati SET ConcSuoloProfondo = 9, ConcEluato = 8");
    });
    QVERIFY2(esito.isEmpty(), qPrintable(esito));
    QCOMPARE(w.g()->textMatrix(w.riga(kArsenico), 1), QStringLiteral("7"));

    const QByteArray altro = contenuto(modVesk().sPercorsoDB);
    prompts.shown.clear();
    prompts.answers = {MsgResult::Yes};
    doubleClickCell(w.g(), w.riga(kBenzene), 0);
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown.first().text, TestoDaId(kTestoProgettoCambiato));
    QCOMPARE(colonna(w.g(), 0), QStringList({"Arsenico", "Benzene"}));
    QCOMPARE(contenuto(modVesk().sPercorsoDB), altro);
}

QTEST_MAIN(TstSelection)
#include "tst_selection.moc"
