/*
 * Exercises the grid's cell editor inside a shown, active window. Fixture puts a Grid with one
 * heading row, a CellEditor built on it and a spare line edit in one layout, and connects the
 * grid's clicked signal to the editor's open. makeLayout then gives the editor one of three
 * EditorPolicy move tables and, for one of them, a canEdit predicate. Each test opens the editor
 * at a cell and sends keys, clicks or focus changes. It then checks where the editor sits, what
 * text it shows, what the grid stores and what the hooks or the window received.
 */
#include "platform/grid/celleditor.h"
#include "platform/grid/grid.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using vesk::CellEditor;
using vesk::EditorMove;
using vesk::EditorPolicy;
using vesk::Grid;

namespace {

// Digits, Backspace and the comma; the point types a comma.
int commaFilter(int key)
{
    // The point is rewritten before the allow-list test, so a typed '.' reaches the editor as ','.
    if (key == '.')
        return ',';
    // A result of 0 drops the key: 'a' gives 0 and is lost, '5' and ',' pass unchanged, as does 8
    // (Backspace).
    return key == 8 || key == ',' || (key >= '0' && key <= '9') ? key : 0;
}

// A window that notes the keys reaching it.
class Host : public QWidget {
public:
    // Qt key codes of presses that reach the window. The Escape test reads this to tell whether
    // the editor passed the key on.
    QList<int> keys;

protected:
    // Records the key and calls no base handler, so nothing else reacts to keys that reach the
    // window.
    void keyPressEvent(QKeyEvent *e) override { keys << e->key(); }
};

// A shown window with a grid (one heading row), its editor opened by clicks,
// and a second box to take the focus away.
struct Fixture {
    Host window;
    Grid *grid = new Grid;
    // Members initialise in declaration order, so grid already exists when the editor is built on
    // it; moving editor above grid would hand it an uninitialised pointer.
    CellEditor *editor = new CellEditor(grid);
    QLineEdit *other = new QLineEdit;

    explicit Fixture(const QStringList &rows)
    {
        auto *lay = new QVBoxLayout(&window);
        lay->addWidget(grid);
        lay->addWidget(other);
        // The column count is the first row's tab count plus one: "Name\tSoil\tWater\t" has three
        // tabs and so gives four columns, the last heading being empty.
        grid->setCols(int(rows.first().count(QLatin1Char('\t'))) + 1);
        for (const QString &r : rows)
            grid->addRow(r.split(QLatin1Char('\t')));
        // Set after the rows exist, because the grid clamps the fixed row count to the rows it
        // holds (setFixedRows(5) on one row reads back 1 in the grid tests).
        grid->setFixedRows(1);
        // Clicking a cell opens the editor there. refusedCommitKeepsTheEdit and
        // leavingTheCellCommits rely on this.
        QObject::connect(grid, &Grid::clicked, editor, &CellEditor::open);
        window.resize(500, 300);
        window.show();
        // Tests check hasFocus, which needs an active window, so every test waits on ready()
        // before sending input.
        window.activateWindow();
    }
    bool ready() { return QTest::qWaitForWindowActive(&window); }
    // Column as x and row as y, the same order as the start and expected points in the move table.
    QPoint at() const { return QPoint(editor->col(), editor->row()); }
    void click(int row, int col)
    {
        QWidget *vp = grid->view()->viewport();
        // cellRect is in grid coordinates, so the cell centre is mapped into the viewport, which
        // is the widget that receives the mouse.
        QTest::mouseClick(vp, Qt::LeftButton, {}, vp->mapFrom(grid, grid->cellRect(row, col).center()));
        // Lets events posted while the click was handled run before the caller checks the editor.
        QCoreApplication::processEvents();
    }
};

// The three editing grids the windows use, with their move tables.
Fixture *makeLayout(const QString &name)
{
    // Column 3 gets a width of 1 twip, which hides it. firstCol and lastCol keep moves on columns
    // 1 and 2 in reading order, so Up from (col 1, row 2) lands on (2, 1), and the first and last
    // cells stop Up and Down.
    if (name == QLatin1String("selection")) {
        // Name, soil, groundwater, a hidden column; soil then groundwater,
        // row by row, never past the ends.
        auto *f = new Fixture({"Name\tSoil\tWater\t", "a\t1\t2\tk", "b\t3\t4\tk", "c\t5\t6\tk"});
        f->grid->setColWidth(3, 1);
        EditorPolicy p;
        p.firstCol = 1;
        p.lastCol = 2;
        f->editor->setPolicy(p);
        return f;
    }
    if (name == QLatin1String("concentrations")) {
        // Name, two soil layers, eluate, free product ("-": not applicable).
        // Enter walks the two soil columns only; Down wraps to the first row.
        auto *f = new Fixture({"Name\tSup\tProf\tElu\tLNAPL", "a\t1\t1\t0,1\tSi", "b\t2\t2\t0,2\t-",
                               "c\t3\t3\t0,3\tNo"});
        EditorPolicy p;
        p.firstCol = 1;
        // As the table below shows, Enter goes only as far as column 2 and then on to the next
        // row: from (2, 1) it goes to (1, 2). On the eluate column 3 it does not move, and it does
        // not wrap after (2, 3).
        p.enter = {EditorMove::Next, false, 2};
        // Up does not wrap: on (1, 1) it stays, and from (1, 2) it lands on the last cell of the
        // row above, (4, 1).
        p.up = {EditorMove::Previous};
        // Down wraps: from the last cell (4, 3) it returns to (1, 1).
        p.down = {EditorMove::Next, true};
        f->editor->setPolicy(p);
        // The lambda captures the grid pointer, so the check reads the text live. Cells holding
        // "-" are refused, and moves step over them: Down from (3, 2) passes the "-" at (4, 2) and
        // lands on (1, 3).
        f->editor->setCanEdit([g = f->grid](int r, int c) { return g->textMatrix(r, c) != QLatin1String("-"); });
        return f;
    }
    // Label and two value columns; Enter acts as Down, which wraps.
    auto *f = new Fixture({"Par\tA\tB", "x\t1\t2", "y\t3\t4", "z\t5\t6"});
    EditorPolicy p;
    p.firstCol = 1;
    // No lastCol is set, so moves run to the last column. Enter uses the same wrapping Next as
    // Down, so Enter on (2, 3) goes to (1, 1).
    p.enter = {EditorMove::Next, true};
    p.down = {EditorMove::Next, true};
    f->editor->setPolicy(p);
    return f;
}

} // namespace

class TestCellEditor : public QObject {
    Q_OBJECT
private slots:
    void moves_data();
    void moves();
    void opening();
    void refusedCommitKeepsTheEdit();
    void typedKeys_data();
    void typedKeys();
    void paste_data();
    void paste();
    void escapeDropsTheEditAndReachesTheWindow();
    void leavingTheCellCommits();
    void keyHookDrivesALockedEditor();
};

void TestCellEditor::moves_data()
{
    QTest::addColumn<QString>("layout");
    // Each expected point is likewise column then row, e.g. (2, 1) means column 2, row 1.
    QTest::addColumn<QPoint>("start"); // x = column, y = row
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("expected");

    const int up = Qt::Key_Up, down = Qt::Key_Down, enter = Qt::Key_Return;
    QTest::newRow("sel: up on first cell stays") << "selection" << QPoint(1, 1) << up << QPoint(1, 1);
    QTest::newRow("sel: up from soil to water above") << "selection" << QPoint(1, 2) << up << QPoint(2, 1);
    QTest::newRow("sel: up from water to soil") << "selection" << QPoint(2, 2) << up << QPoint(1, 2);
    QTest::newRow("sel: down from water to next soil") << "selection" << QPoint(2, 1) << down << QPoint(1, 2);
    QTest::newRow("sel: down on last cell stays") << "selection" << QPoint(2, 3) << down << QPoint(2, 3);
    QTest::newRow("sel: enter from soil to water") << "selection" << QPoint(1, 3) << enter << QPoint(2, 3);
    QTest::newRow("sel: enter on last cell stays") << "selection" << QPoint(2, 3) << enter << QPoint(2, 3);
    QTest::newRow("conc: enter on eluate stays") << "concentrations" << QPoint(3, 1) << enter << QPoint(3, 1);
    QTest::newRow("conc: enter from deep soil to next row") << "concentrations" << QPoint(2, 1) << enter
                                                            << QPoint(1, 2);
    QTest::newRow("conc: enter on last deep soil stays") << "concentrations" << QPoint(2, 3) << enter
                                                         << QPoint(2, 3);
    QTest::newRow("conc: down passes a dash cell") << "concentrations" << QPoint(3, 2) << down << QPoint(1, 3);
    QTest::newRow("conc: down from last cell wraps") << "concentrations" << QPoint(4, 3) << down
                                                     << QPoint(1, 1);
    QTest::newRow("conc: up on first cell stays") << "concentrations" << QPoint(1, 1) << up << QPoint(1, 1);
    QTest::newRow("conc: up to last cell above") << "concentrations" << QPoint(1, 2) << up << QPoint(4, 1);
    QTest::newRow("par: up to last column above") << "parameters" << QPoint(1, 3) << up << QPoint(2, 2);
    QTest::newRow("par: enter wraps like down") << "parameters" << QPoint(2, 3) << enter << QPoint(1, 1);
}

void TestCellEditor::moves()
{
    QFETCH(QString, layout);
    QFETCH(QPoint, start);
    QFETCH(int, key);
    QFETCH(QPoint, expected);
    std::unique_ptr<Fixture> f(makeLayout(layout));
    QVERIFY(f->ready());
    // open takes row then column, hence y before x.
    QVERIFY(f->editor->open(start.y(), start.x()));
    // The key goes to the editor itself, so the editor's own key handling decides the move, not
    // the grid's.
    QTest::keyClick(f->editor, Qt::Key(key));
    QVERIFY(f->editor->isOpen());
    QCOMPARE(f->at(), expected);
    // The grid's current cell must follow the editor.
    QCOMPARE(QPoint(f->grid->col(), f->grid->row()), expected);
    QVERIFY(f->editor->hasFocus());
    const QRect cell = f->grid->cellRect(expected.y(), expected.x());
    // The editor's position is mapped from its parent into grid coordinates, so the check holds
    // wherever the editor is parented; it must cover exactly the target cell.
    QCOMPARE(QRect(f->editor->parentWidget()->mapTo(f->grid, f->editor->pos()), f->editor->size()), cell);
    // After a move the editor is reloaded with the new cell's stored text.
    QCOMPARE(f->editor->text(), f->grid->textMatrix(expected.y(), expected.x()));
}

void TestCellEditor::opening()
{
    Fixture f({"Name\tA\tB\tKey", "a\t12,5\t0\tk"});
    f.grid->setColWidth(3, 1);
    // Column 0 is refused, which the loop below tests with (0, 1).
    f.editor->setCanEdit([](int, int c) { return c != 0; });
    QVERIFY(f.ready());

    QVERIFY(f.editor->open(1, 1));
    QCOMPARE(f.editor->text(), QStringLiteral("12,5"));
    // The whole text is selected on opening, so the first typed key replaces it: "3" gives "3",
    // not "12,53".
    QCOMPARE(f.editor->selectedText(), QStringLiteral("12,5"));
    QTest::keyClicks(f.editor, QStringLiteral("3"));
    QCOMPARE(f.editor->text(), QStringLiteral("3"));

    // Opening elsewhere commits the pending edit first.
    QVERIFY(f.editor->open(1, 2));
    QCOMPARE(f.grid->textMatrix(1, 1), QStringLiteral("3"));
    QCOMPARE(f.editor->text(), QString()); // a cell showing 0

    // Headings, hidden columns, refused and missing cells never open, and
    // asking for one closes the editor.
    for (const QPoint &c : {QPoint(1, 0), QPoint(3, 1), QPoint(0, 1), QPoint(1, 5)}) {
        QVERIFY(!f.editor->open(c.y(), c.x()));
        QVERIFY(!f.editor->isOpen());
        QVERIFY(!f.editor->isVisible());
    }
}

void TestCellEditor::refusedCommitKeepsTheEdit()
{
    Fixture f({"Name\tA\tB", "a\t1\t2", "b\t3\t4"});
    QStringList seen;
    f.editor->setKeyFilter(commaFilter);
    // The hook is the only writer to the grid here. It refuses more than one comma or a lone
    // comma, and stores an empty text as "0". seen records every commit attempt, refused ones
    // included.
    f.editor->setCommitHook([&](int r, int c, const QString &t) {
        seen << t;
        if (t.count(QLatin1Char(',')) > 1 || t == QLatin1String(","))
            return false;
        f.grid->setTextMatrix(r, c, t.isEmpty() ? QStringLiteral("0") : t);
        return true;
    });
    QVERIFY(f.ready());
    QVERIFY(f.editor->open(1, 1));
    // The filter turns the point into a comma, so the editor holds "1,2,3", which the hook
    // refuses.
    QTest::keyClicks(f.editor, QStringLiteral("1,2.3"));
    QTest::keyClick(f.editor, Qt::Key_Return);
    QCOMPARE(f.at(), QPoint(1, 1));
    QVERIFY(f.editor->isOpen());
    QCOMPARE(f.editor->text(), QStringLiteral("1,2,3"));
    // The refused commit leaves the grid's cell at its old value.
    QCOMPARE(f.grid->textMatrix(1, 1), QStringLiteral("1"));

    // A click on another cell does not carry the refused text away.
    f.click(2, 2);
    QCOMPARE(f.at(), QPoint(1, 1));
    QVERIFY(f.editor->isOpen());
    QVERIFY(f.editor->hasFocus());
    QCOMPARE(f.editor->text(), QStringLiteral("1,2,3"));
    QCOMPARE(QPoint(f.grid->col(), f.grid->row()), QPoint(1, 1));
    QCOMPARE(f.grid->textMatrix(2, 2), QStringLiteral("4"));

    // The text is no longer selected after typing, so it is selected by hand for "1,5" to replace
    // it.
    f.editor->selectAll();
    QTest::keyClicks(f.editor, QStringLiteral("1,5"));
    QTest::keyClick(f.editor, Qt::Key_Return);
    QCOMPARE(f.grid->textMatrix(1, 1), QStringLiteral("1,5"));
    // Column 2, row 1: with the default policy, an accepted Enter moves one cell to the right.
    QCOMPARE(f.at(), QPoint(2, 1));
    // Three attempts: the first Enter, the click and the second Enter.
    QCOMPARE(seen, (QStringList{"1,2,3", "1,2,3", "1,5"}));
}

void TestCellEditor::typedKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("digits and comma") << "12,5" << "12,5";
    QTest::newRow("point types a comma") << "1.5" << "1,5";
    // Every character except the two digits maps to 0 in commaFilter and is dropped, leaving "15".
    QTest::newRow("letters and signs dropped") << "-1e5x+" << "15";
    QTest::newRow("backspace") << "123\b" << "12";
}

void TestCellEditor::typedKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Fixture f({"Name\tA", "a\t0"});
    f.editor->setKeyFilter(commaFilter);
    QVERIFY(f.ready());
    QVERIFY(f.editor->open(1, 1));
    QTest::keyClicks(f.editor, typed);
    QCOMPARE(f.editor->text(), expected);
}

void TestCellEditor::paste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    QTest::newRow("number") << "42" << "42";
    QTest::newRow("point becomes comma") << "1.5" << "1,5";
    QTest::newRow("surrounding blanks trimmed") << " 42\n" << "42";
    QTest::newRow("letters refused") << "abc" << "7";
    QTest::newRow("one bad character refuses all") << "1a" << "7";
    QTest::newRow("minus refused") << "-3" << "7";
}

void TestCellEditor::paste()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    Fixture f({"Name\tA", "a\t7"});
    f.editor->setKeyFilter(commaFilter);
    QVERIFY(f.ready());
    QVERIFY(f.editor->open(1, 1));
    // The text "7" is selected on opening, so an accepted paste replaces it ("42", not "742"). A
    // refused paste leaves "7" as it was.
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(f.editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.editor->text(), expected);
}

void TestCellEditor::escapeDropsTheEditAndReachesTheWindow()
{
    Fixture f({"Name\tA", "a\t7"});
    int commits = 0;
    // The comma operator counts the call and still returns true, so any commit would be accepted
    // and show up in commits.
    f.editor->setCommitHook([&](int, int, const QString &) { return ++commits, true; });
    QVERIFY(f.ready());
    QVERIFY(f.editor->open(1, 1));
    QTest::keyClicks(f.editor, QStringLiteral("9"));
    QTest::keyClick(f.editor, Qt::Key_Escape);
    // Lets anything posted while Escape was handled arrive before the window's key list is read.
    QCoreApplication::processEvents();
    QVERIFY(!f.editor->isOpen());
    QVERIFY(!f.editor->isVisible());
    QCOMPARE(commits, 0);
    QCOMPARE(f.grid->textMatrix(1, 1), QStringLiteral("7"));
    // Escape is dropped by the editor and also handed on to the window, once.
    QCOMPARE(f.window.keys, (QList<int>{Qt::Key_Escape}));

    EditorPolicy p;
    // A fresh policy with every field at its default except escapePassesOn.
    p.escapePassesOn = false;
    f.editor->setPolicy(p);
    QVERIFY(f.editor->open(1, 1));
    QTest::keyClick(f.editor, Qt::Key_Escape);
    QVERIFY(!f.editor->isOpen());
    // Still one key: with escapePassesOn false, the second Escape closes the editor without
    // reaching the window.
    QCOMPARE(f.window.keys.size(), 1);
}

void TestCellEditor::leavingTheCellCommits()
{
    Fixture f({"Name\tA\tB", "a\t1\t2", "b\t3\t4"});
    QVERIFY(f.ready());

    // Clicking another cell writes this one and opens there.
    QVERIFY(f.editor->open(1, 1));
    QTest::keyClicks(f.editor, QStringLiteral("8"));
    // The click commits "8" to (1, 1) before opening (2, 2), whose "4" is selected and so replaced
    // by the "9" typed next.
    f.click(2, 2);
    QCOMPARE(f.grid->textMatrix(1, 1), QStringLiteral("8"));
    QCOMPARE(f.at(), QPoint(2, 2));
    QVERIFY(f.editor->hasFocus());

    // Focus going elsewhere in the window writes the cell and hides the editor.
    QTest::keyClicks(f.editor, QStringLiteral("9"));
    // Moving focus to the other box commits the edit and closes the editor.
    f.other->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(f.grid->textMatrix(2, 2), QStringLiteral("9"));
    QVERIFY(!f.editor->isOpen());
    QVERIFY(!f.editor->isVisible());
}

void TestCellEditor::keyHookDrivesALockedEditor()
{
    // A yes/no cell: typing does nothing, Left and Right switch the text.
    Fixture f({"Name\tLNAPL", "a\tNo"});
    // Read-only, so the "x" typed below changes nothing.
    f.editor->setReadOnly(true);
    // Returning true consumes Left and Right after toggling between "Si" and "No". Any other key
    // returns false and gets the editor's normal handling.
    f.editor->setKeyHook([&](QKeyEvent *e) {
        if (e->key() != Qt::Key_Left && e->key() != Qt::Key_Right)
            return false;
        f.editor->setText(f.editor->text() == QLatin1String("Si") ? QStringLiteral("No") : QStringLiteral("Si"));
        return true;
    });
    QVERIFY(f.ready());
    QVERIFY(f.editor->open(1, 1));
    QTest::keyClicks(f.editor, QStringLiteral("x"));
    QTest::keyClick(f.editor, Qt::Key_Right);
    QCOMPARE(f.editor->text(), QStringLiteral("Si"));
    QTest::keyClick(f.editor, Qt::Key_Left);
    // Two toggles from "Si" end on "Si" again.
    QTest::keyClick(f.editor, Qt::Key_Left);
    // close commits the shown text and reports success.
    QVERIFY(f.editor->close());
    QCOMPARE(f.grid->textMatrix(1, 1), QStringLiteral("Si"));
}

QTEST_MAIN(TestCellEditor)
#include "tst_celleditor.moc"
