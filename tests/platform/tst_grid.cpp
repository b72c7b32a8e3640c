/*
 * Tests the Grid widget through its public API and what it puts on screen. fill loads
 * tab-separated rows and then sets the fixed rows and columns; joinedRows flattens the contents
 * for comparison; onScreen and freshPaint capture the window as last painted and as painted anew;
 * scrollBarPart and clickCell find where to click. Most tests set texts, sizes, looks or merge
 * flags and then check cellRect, textMatrix, mergedRange, the view's model or grabbed pixels.
 * Sizes are set in twips at 15 to a pixel, as sizesInTwips shows (1500 twips give 100 px).
 */
#include "platform/grid/grid.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextLayout>
#include <QKeyEvent>

using vesk::Grid;

namespace {

// Rows of tab-separated texts; the first fixedRows rows are headings.
void fill(Grid &g, int cols, const QStringList &rows, int fixedRows = 1, int fixedCols = 0)
{
    g.setCols(cols);
    // Clears any earlier rows, so rows are appended to an empty grid and row indices match the
    // list.
    g.setRows(0);
    for (const QString &r : rows)
        g.addRow(r.split(QLatin1Char('\t')));
    // The fixed counts come after the rows because the grid clamps them to what it holds; set
    // first, they would clamp to zero rows.
    g.setFixedRows(fixedRows);
    g.setFixedCols(fixedCols);
}

QStringList joinedRows(const Grid &g)
{
    QStringList out;
    for (const QStringList &r : g.allRows())
        out << r.join(QLatin1Char('|'));
    return out;
}

// What the window shows: its backing store as the paints since it was shown
// left it. (grab() would paint the whole window anew, hiding a part that a
// scroll moved and did not repaint.)
QImage onScreen(QWidget &w)
{
    // Posted and pending paints must reach the backing store before it is read, or the image would
    // lag behind the last scroll.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Both images are converted to RGB32 so the comparison in the scroll test depends only on
    // pixels, not on format.
    return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage freshPaint(QWidget &w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The centre of a part of a scroll bar (an arrow, the page area, the thumb).
QPoint scrollBarPart(QScrollBar *bar, QStyle::SubControl part)
{
    QStyleOptionSlider o;
    o.initFrom(bar);
    // The style needs orientation and State_Horizontal to lay out a horizontal bar; without them
    // subControlRect would place the parts as for a vertical one.
    o.orientation = bar->orientation();
    if (o.orientation == Qt::Horizontal)
        o.state |= QStyle::State_Horizontal;
    o.minimum = bar->minimum();
    o.maximum = bar->maximum();
    o.sliderPosition = bar->sliderPosition();
    o.sliderValue = bar->value();
    o.singleStep = bar->singleStep();
    o.pageStep = bar->pageStep();
    o.subControls = QStyle::SC_All;
    // The rectangle is in the bar's coordinates, so its centre can be passed straight to a mouse
    // click on the bar.
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &o, part, bar).center();
}

// Clicks the widget that shows (row, col) at the cell's centre.
void clickCell(Grid &g, int row, int col, bool twice = false)
{
    const QPoint p = g.cellRect(row, col).center();
    // The grid is made of several child views (fixed and scrolling parts), so childAt picks
    // whichever one shows the cell.
    QWidget *w = g.childAt(p);
    QVERIFY(w);
    const QPoint at = w->mapFrom(&g, p);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(w, Qt::LeftButton, {}, at);
}

} // namespace

class TestGrid : public QObject {
    Q_OBJECT
private slots:
    void addRow_data();
    void addRow();
    void rowKeysFollowTheirRows();
    void shrinkingClampsFixedAndCurrent();
    void alignment_data();
    void alignment();
    void coloursReachTheView();
    void currentCellKeepsItsColour();
    void sizesInTwips();
    void valuesNeverCut_data();
    void valuesNeverCut();
    void valueFloorFollowsChanges();
    void edgeOfViewNeverCutsANumber();
    void screenAfterScrollIsAFreshPaint_data();
    void screenAfterScrollIsAFreshPaint();
    void widenColToText();
    void widenAgainFollowsChanges_data();
    void widenAgainFollowsChanges();
    void wrappedHeadingsKeepUnitsWhole_data();
    void wrappedHeadingsKeepUnitsWhole();
    void merges_data();
    void merges();
    void mergedHeadingIsOneCellOnScreen();
    void headingsStayWhileDataScrolls();
    void fixedRowsChangeAtRunTime();
    void clicks();
    void keyPressedCanConsume();
};

void TestGrid::addRow_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("item");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("after");

    using L = QStringList;
    const QStringList two{QStringLiteral("a\tb\tc"), QStringLiteral("d\te\tf")};
    // An index of -1 appends, and an index past the end also appends.
    QTest::newRow("append") << two << L{"x", "y", "z"} << -1 << L{"a|b|c", "d|e|f", "x|y|z"};
    QTest::newRow("index past end appends") << two << L{"x"} << 9 << L{"a|b|c", "d|e|f", "x||"};
    QTest::newRow("insert first") << two << L{"x", "y", "z"} << 0 << L{"x|y|z", "a|b|c", "d|e|f"};
    QTest::newRow("insert between") << two << L{"x", "y", "z"} << 1 << L{"a|b|c", "x|y|z", "d|e|f"};
    QTest::newRow("fewer cells leave cells empty") << L() << L{"x"} << -1 << L{"x||"};
    QTest::newRow("extra cells dropped") << L() << L{"x", "y", "z", "w"} << -1 << L{"x|y|z"};
    QTest::newRow("empty cells keep their place") << L() << L{"", "", "z"} << -1 << L{"||z"};
    // A stored name may hold a tab: it stays in its own cell and shifts nothing.
    QTest::newRow("a tab stays in its cell") << L() << L{"Nome\tcon tab", "5", "0"} << -1
                                             << L{"Nome\tcon tab|5|0"};
}

void TestGrid::addRow()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, item);
    QFETCH(int, index);
    QFETCH(QStringList, after);
    Grid g;
    // Zero fixed rows, so the before rows are plain data and appended rows are compared as they
    // are.
    fill(g, 3, before, 0);
    g.addRow(item, index);
    QCOMPARE(joinedRows(g), after);
}

void TestGrid::wrappedHeadingsKeepUnitsWhole_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("unit");
    QTest::newRow("slash") << "Concentrazione nel suolo (mg/kg)" << "(mg/kg)";
    QTest::newRow("blanks and hyphen") << "Carico di suolo sulla pelle (mg/cm² - giorno)" << "(mg/cm² - giorno)";
    QTest::newRow("per volume") << "Concentrazione in aria (mg/m³)" << "(mg/m³)";
}

// A wrapped heading breaks between words, never inside its unit, however
// narrow its column; the column widens to the unit; the stored text is as set.
void TestGrid::wrappedHeadingsKeepUnitsWhole()
{
    QFETCH(QString, heading);
    QFETCH(QString, unit);
    Grid g;
    g.setCols(2);
    g.setRows(2);
    g.setFixedRows(1);
    g.setTextMatrix(0, 1, heading);
    g.setHeadingWordWrap(true);
    // Row 0 gets 900 twips (60 px), room for several wrapped lines, while 300 twips (20 px) is far
    // narrower than any unit.
    g.setRowHeight(0, 900);
    g.setColWidth(1, 300);
    // Widening must stop at the unit's width, not the whole heading, so the heading still has to
    // wrap.
    g.widenColToText(1);
    g.show();
    g.refresh();
    QCOMPARE(g.textMatrix(0, 1), heading);
    QTableView *top = nullptr;
    for (QTableView *v : g.findChildren<QTableView *>())
        if (v != g.view() && v->isVisible() && v->rowHeight(0) > 0 && v->columnWidth(1) > 0 && !top)
            top = v;
    QVERIFY(top);
    const QString mostrato = top->model()->data(top->model()->index(0, 1)).toString();
    // Lay the shown text out as the heading cell does, at the column's width.
    QTextLayout layout(mostrato, top->font());
    QTextOption opzione;
    opzione.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(opzione);
    layout.beginLayout();
    QStringList righe;
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(top->columnWidth(1) - 6);
        // Each QTextLine breaks at the column width less 6 px, so righe holds the heading's lines
        // as wrapped.
        righe << mostrato.mid(l.textStart(), l.textLength());
    }
    layout.endLayout();
    const auto pulito = [](QString t) {
        // Word joiners are removed and no-break spaces become plain spaces, so a unit held
        // together by them still matches the plain unit text.
        return t.remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' ')).trimmed();
    };
    // More than one line proves the heading did wrap.
    QVERIFY2(righe.size() > 1, qPrintable(righe.join('|')));
    bool intera = false;
    for (const QString &r : std::as_const(righe))
        intera = intera || pulito(r).contains(unit);
    QVERIFY2(intera, qPrintable(righe.join('|')));
    // The column is as wide as the unit.
    QVERIFY(g.colWidth(1) / 15 >= QFontMetrics(top->font()).horizontalAdvance(unit));
}

void TestGrid::rowKeysFollowTheirRows()
{
    Grid g;
    fill(g, 2, {"head", "a", "b", "c"});
    g.setRowData(1, 10);
    g.setRowData(2, 20);
    g.setRowData(3, 30);
    // Inserting at 1 shifts the keys down with their rows: the new row has key 0 and the old row 1
    // (key 10) is now row 2.
    g.addRow({QStringLiteral("new")}, 1);
    QCOMPARE(g.rowData(1), 0);
    QCOMPARE(g.rowData(2), 10);
    // Rows are now head, new, a, b, c, so index 3 removes "b" along with its key 20.
    g.removeItem(3);
    QCOMPARE(joinedRows(g), (QStringList{"head|", "new|", "a|", "c|"}));
    QCOMPARE(g.findRowData(30), 3);
    QCOMPARE(g.findRowData(20), -1);
    // A row index out of range reads as key 0.
    QCOMPARE(g.rowData(99), 0);
}

void TestGrid::shrinkingClampsFixedAndCurrent()
{
    Grid g;
    fill(g, 3, {"h1\th2\th3", "a\tb\tc", "d\te\tf", "g\th\ti"}, 2);
    // Current cell (row 3, column 2), which lies outside both shrinks below.
    g.setCurrent(3, 2);
    // With one row left, the two fixed rows clamp to 1 and the current row moves to 0.
    g.setRows(1);
    QCOMPARE(g.fixedRows(), 1);
    QCOMPARE(g.row(), 0);
    g.setCols(2);
    // Dropping column 2 moves the current column to 1, the last one left.
    QCOMPARE(g.col(), 1);
    QCOMPARE(g.rowTexts(0), (QStringList{"h1", "h2"}));
    g.setCols(3);
    // A column added again starts empty; the dropped "h3" does not come back.
    QCOMPARE(g.rowTexts(0), (QStringList{"h1", "h2", ""}));
    g.setFixedRows(5);
    QCOMPARE(g.fixedRows(), 1);
}

void TestGrid::alignment_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("colAlign");
    QTest::addColumn<int>("fixedAlign");
    QTest::addColumn<int>("cellAlign");
    QTest::addColumn<int>("expected");

    const int L = Qt::AlignLeft, R = Qt::AlignRight, C = Qt::AlignHCenter;
    // With nothing set, a number aligns right and text or a blank aligns left.
    QTest::newRow("general: number right") << 1 << "1.5E-05" << 0 << 0 << 0 << R;
    QTest::newRow("general: text left") << 1 << "Benzene" << 0 << 0 << 0 << L;
    QTest::newRow("general: blank left") << 1 << "" << 0 << 0 << 0 << L;
    QTest::newRow("column wins over general") << 1 << "12" << L << 0 << 0 << L;
    // Precedence runs cell over column over the general rule.
    QTest::newRow("cell wins over column") << 1 << "x" << L << 0 << C << C;
    QTest::newRow("fixed alignment only for headings") << 1 << "x" << 0 << R << 0 << L;
    // In a heading row the fixed alignment (centre) beats the column's (right); in a data row, as
    // above, it has no effect.
    QTest::newRow("heading takes fixed alignment") << 0 << "x" << R << C << 0 << C;
}

void TestGrid::alignment()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(int, colAlign);
    QFETCH(int, fixedAlign);
    QFETCH(int, cellAlign);
    QFETCH(int, expected);
    Grid g;
    fill(g, 2, {"h\th", "a\tb"});
    g.setTextMatrix(row, 1, text);
    g.setColAlignment(1, Qt::Alignment(colAlign));
    g.setFixedAlignment(1, Qt::Alignment(fixedAlign));
    g.setCellAlignment(row, 1, Qt::Alignment(cellAlign));
    const Qt::Alignment a = g.effectiveAlignment(row, 1);
    QCOMPARE(int(a & Qt::AlignHorizontal_Mask), expected);
    // Whatever the horizontal outcome, the vertical part is always centred.
    QCOMPARE(int(a & Qt::AlignVertical_Mask), int(Qt::AlignVCenter));
    g.refresh();
    // After refresh the view's model reports exactly the alignment the grid computed.
    QCOMPARE(g.view()->model()->index(row, 1).data(Qt::TextAlignmentRole).toInt(), int(a));
}

void TestGrid::coloursReachTheView()
{
    Grid g;
    // One heading row and one fixed name column, so (0, 2) and (2, 0) are both heading cells.
    fill(g, 3, {"h\th\th", "a\t5\t7", "b\t1\t2"}, 1, 1);
    const QColor orange(0xFF, 0x80, 0x00);
    g.setCellBackColor(1, 1, orange);
    g.setCellForeColor(1, 1, Qt::white);
    g.setCellBold(2, 2, true);
    g.refresh();
    const QAbstractItemModel *m = g.view()->model();
    QCOMPARE(m->index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(), orange);
    QCOMPARE(m->index(1, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
    QVERIFY(m->index(2, 2).data(Qt::FontRole).value<QFont>().bold());
    // Untouched data cells use the view's defaults; headings look like headings.
    QVERIFY(!m->index(2, 1).data(Qt::BackgroundRole).isValid());
    QVERIFY(!m->index(2, 1).data(Qt::FontRole).isValid());
    // Heading cells, top and side, are painted with the palette's button colour.
    const QColor face = g.palette().color(QPalette::Button);
    QCOMPARE(m->index(0, 2).data(Qt::BackgroundRole).value<QBrush>().color(), face);
    QCOMPARE(m->index(2, 0).data(Qt::BackgroundRole).value<QBrush>().color(), face);
    // Heading cells cannot be selected; data cells can.
    QVERIFY(!(m->flags(m->index(0, 1)) & Qt::ItemIsSelectable));
    QVERIFY(m->flags(m->index(1, 1)) & Qt::ItemIsSelectable);
    // An invalid colour returns to the default; clear() drops every cell look.
    g.setCellForeColor(1, 1, QColor());
    QVERIFY(!g.cellForeColor(1, 1).isValid());
    // clear empties texts and cell looks but keeps the row count at 3.
    g.clear();
    QVERIFY(!g.cellBackColor(1, 1).isValid());
    QVERIFY(!g.cellBold(2, 2));
    QCOMPARE(g.textMatrix(1, 1), QString());
    QCOMPARE(g.rows(), 3);
}

// The current cell of a focused grid shows the colour it was given: an
// exceedance colour must read the same wherever the focus is.
void TestGrid::currentCellKeepsItsColour()
{
    Grid g;
    fill(g, 3, {"h\th\th", "a\t5\t7", "b\t1\t2"}, 1, 1);
    const QColor orange(0xFF, 0x80, 0x00);
    g.setCellBackColor(1, 1, orange);
    // 1500 twips give a 100 px column, so points 4 px in from its edges are well inside the cell.
    g.setColWidth(1, 1500);
    g.resize(400, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&g));
    QTest::keyClick(g.view(), Qt::Key_Tab); // a keyboard focus change, as the styles want
    g.setFocus(Qt::TabFocusReason);
    g.setCurrent(1, 1);
    QVERIFY(g.view()->hasFocus());
    const QRect r = g.cellRect(1, 1);
    const QImage im = g.grab().toImage();
    // Two points, near the left edge and the top-right corner, so a highlight covering either part
    // would show.
    QCOMPARE(QColor(im.pixel(r.left() + 4, r.center().y())), orange);
    QCOMPARE(QColor(im.pixel(r.right() - 4, r.top() + 3)), orange);
}

void TestGrid::sizesInTwips()
{
    Grid g;
    fill(g, 4, {"Name\tSoil\tKey\tWater", "Benzene\t5\tID7\t0,2"});
    g.setColWidth(0, 3000);
    g.setColWidth(1, 1500);
    // A width of 1 twip hides the column: it reads back as 1, takes no space and is hidden in the
    // view too.
    g.setColWidth(2, 1);
    g.resize(600, 200);
    QCOMPARE(g.colWidth(2), 1);
    QVERIFY(g.isColHidden(2));
    QVERIFY(g.cellRect(1, 2).isEmpty());
    QVERIFY(g.view()->isColumnHidden(2));
    // 3000 twips give 200 px and 1500 give 100 px.
    QCOMPARE(g.cellRect(1, 0).width(), 200);
    QCOMPARE(g.cellRect(1, 1).width(), 100);
    // The hidden column takes no space, so column 3 starts right after column 1.
    QCOMPARE(g.cellRect(1, 3).left(), g.cellRect(1, 1).right() + 1);
    // The hidden cell's text still counts in allRows.
    QCOMPARE(g.allRows().at(1), (QStringList{"Benzene", "5", "ID7", "0,2"}));
    g.setColWidth(2, 1500);
    QVERIFY(!g.isColHidden(2));
    QCOMPARE(g.cellRect(1, 2).width(), 100);

    // Rows too: a height of 0 hides the row, -1 brings the default back.
    const int defaultHeight = g.cellRect(1, 0).height();
    g.setRowHeight(0, 450);
    QCOMPARE(g.rowHeight(0), 450);
    // 450 twips give 30 px.
    QCOMPARE(g.cellRect(0, 1).height(), 30);
    QCOMPARE(g.cellRect(1, 1).top(), g.cellRect(0, 1).bottom() + 1);
    g.setRowHeight(1, 0);
    QVERIFY(g.cellRect(1, 1).isEmpty());
    g.setRowHeight(1, -1);
    QCOMPARE(g.cellRect(1, 1).height(), defaultHeight);
}

void TestGrid::valuesNeverCut_data()
{
    QTest::addColumn<int>("width"); // twips, -1 the default
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("shows"); // "own", "value", "hidden"
    // Each value list goes into column 1 of the data rows, under a heading far longer than any of
    // them.
    const QStringList numeri{"6.44E-05", "1,02E-03 *", "12"};
    // 300 twips (20 px) are too narrow for these numbers, so the shown width rises to the widest
    // value.
    QTest::newRow("a narrow column holds its number") << 300 << numeri << false << "value";
    QTest::newRow("a bold value measured bold") << 600 << QStringList{"WWWWWWWW"} << true << "value";
    QTest::newRow("the default width, a long stored value") << -1 << QStringList{"0.000123456789012345"} << false
                                                            << "value";
    QTest::newRow("a non-Latin value") << 300 << QStringList{"(mg/m³) ≥ 10⁻⁶ αβγ"} << false << "value";
    // 3000 twips (200 px) already hold every value, so the shown width stays as set.
    QTest::newRow("a wide column keeps its width") << 3000 << numeri << false << "own";
    QTest::newRow("a hidden column stays hidden") << 1 << numeri << false << "hidden";
    // Nothing to measure, so the set width holds.
    QTest::newRow("no values") << 300 << QStringList{"", ""} << false << "own";
}

// A column shows at least as wide as its widest value, measured in the
// grid's font, on top of the width its window gives it; a heading does not
// widen it, and the width set reads as set.
void TestGrid::valuesNeverCut()
{
    QFETCH(int, width);
    QFETCH(QStringList, values);
    QFETCH(bool, bold);
    QFETCH(QString, shows);
    Grid g;
    // The long heading shows that headings never widen the column.
    QStringList rows{QStringLiteral("Nome\tUna intestazione molto più lunga di ogni valore della colonna")};
    for (const QString &v : values)
        rows << QStringLiteral("Benzene\t") + v;
    fill(g, 2, rows);
    g.setColWidth(1, width);
    for (int r = 1; r < g.rows(); ++r)
        g.setCellBold(r, 1, bold);
    g.resize(1200, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    // colWidth always reads back as set; the default is 64 px, i.e. 960 twips.
    QCOMPARE(g.colWidth(1), width < 0 ? 64 * 15 : width);
    if (shows == QLatin1String("hidden")) {
        QVERIFY(g.isColHidden(1));
        QCOMPARE(g.shownColWidth(1), 0);
        QCOMPARE(g.allRows().at(1).at(1), values.first()); // still there for the print
        return;
    }
    QFont font = g.view()->font();
    font.setBold(bold);
    int widest = 0;
    for (const QString &v : values)
        widest = std::max(widest, QFontMetrics(font).horizontalAdvance(v));
    // The set width in pixels, rounded: 300 twips give (300 + 7) / 15 = 20 px.
    const int own = width < 0 ? 64 : (width + 7) / 15;
    const int shown = g.cellRect(1, 1).width();
    // shownColWidth reports the width on screen in twips, i.e. shown pixels times 15.
    QCOMPARE(g.shownColWidth(1), shown * 15);
    if (shows == QLatin1String("own"))
        QCOMPARE(shown, own);
    else
        QVERIFY2(shown > own && shown >= widest + 6, qPrintable(QStringLiteral("%1 for %2").arg(shown).arg(widest)));
    // Every value shows whole: the view lays it out within its cell.
    for (int r = 1; r < g.rows(); ++r)
        QCOMPARE(g.shownText(r, 1), g.textMatrix(r, 1));
}

// The floor follows the values: a longer value widens the column, a shorter
// one, a removed row or an emptied grid give the width back, and a larger
// font measures anew.
void TestGrid::valueFloorFollowsChanges()
{
    Grid g;
    fill(g, 2, {"Nome\tSuolo", "Benzene\t5", "Toluene\t3"});
    g.setColWidth(1, 300);
    g.resize(1200, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    // The column's width before any long value, which every later give-back must return to.
    const int own = g.cellRect(1, 1).width();
    const QString lungo = QStringLiteral("1.23456789012345E-05");
    const auto entra = [&g](const QString &t) {
        // A text fits when the cell is at least 6 px wider than its advance.
        return g.cellRect(1, 1).width() >= g.view()->fontMetrics().horizontalAdvance(t) + 6;
    };
    g.setTextMatrix(2, 1, lungo);
    QVERIFY(entra(lungo));
    // Shortening the only long value gives the width back.
    g.setTextMatrix(2, 1, QStringLiteral("3"));
    QCOMPARE(g.cellRect(1, 1).width(), own);
    g.addRow({QStringLiteral("Xilene"), lungo});
    QVERIFY(entra(lungo));
    // Index 3 is the Xilene row just appended, the only one holding the long value.
    g.removeItem(3);
    QCOMPARE(g.cellRect(1, 1).width(), own);
    g.setTextMatrix(1, 1, lungo);
    QFont grande = g.font();
    grande.setPointSizeF(grande.pointSizeF() * 2);
    // With the font doubled, the same text is measured anew and the column grows to fit it.
    g.setFont(grande);
    QVERIFY(entra(lungo));
    // clear empties every value, so the floor falls back to the set width.
    g.clear();
    QCOMPARE(g.cellRect(1, 1).width(), own);
    // A value in a heading row is a heading: it never widens the column.
    g.setTextMatrix(0, 1, lungo);
    QCOMPARE(g.cellRect(1, 1).width(), own);
}

// Where the edge of the scrolling area cuts a cell, its number shows as far
// as it fits with an ellipsis, never cut into another number ("2.15" of
// "2.15E-03"): on both edges, and drawn as the grid says.
void TestGrid::edgeOfViewNeverCutsANumber()
{
    Grid g;
    QStringList rows{QStringLiteral("Nome\tA\tB\tC\tD\tE")};
    for (const char *n : {"Alfa", "Beta"})
        rows << QLatin1String(n) + QStringLiteral("\t4.81E-02\t1.59E-02\t2.15E-03\t6.44E-05\t1.02E-03");
    // One heading row and one frozen name column, so scrolling sideways moves only the value
    // columns.
    fill(g, 6, rows, 1, 1);
    g.setColWidth(0, 1500);
    for (int c = 1; c < 6; ++c) {
        g.setColWidth(c, 2800);
        // Odd columns are right- and top-aligned and even ones centred, so cut cells are tried
        // with both alignments.
        g.setColAlignment(c, c % 2 ? Qt::AlignRight | Qt::AlignTop : Qt::AlignHCenter);
    }
    // A word among the numbers is checked the same way.
    g.setTextMatrix(2, 5, QStringLiteral("Supera"));
    // 1500 twips give a 100 px name column and 2800 give 187 px value columns, so about 30 px of
    // the third value column fit, which makes the right edge cut it.
    g.resize(100 + 187 + 187 + 30 + 4, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const QTableView *v = g.view();
    // The cells as they show: whole, or with what the ellipsis ends.
    int tagliate = 0;
    const auto controlla = [&]() {
        tagliate = 0;
        for (int r = 1; r < g.rows(); ++r)
            for (int c = 1; c < g.cols(); ++c) {
                const QString testo = g.textMatrix(r, c), mostrato = g.shownText(r, c);
                const QRect cella = v->visualRect(v->model()->index(r, c));
                const QRect visibile = cella & v->viewport()->rect();
                // A cell wholly in view, or wholly out of it, must show its text unchanged.
                if (visibile.isEmpty() || visibile.width() == cella.width()) {
                    QCOMPARE(mostrato, testo);
                    continue;
                }
                ++tagliate;
                // A cut cell whose text still fits its part in view with 6 px to spare must show
                // it whole too.
                if (v->fontMetrics().horizontalAdvance(testo) + 6 <= visibile.width()) {
                    QCOMPARE(mostrato, testo);
                    continue;
                }
                // Otherwise the cell shows nothing, or a prefix of its text ending with an
                // ellipsis that fits its visible part.
                QVERIFY2(mostrato.isEmpty() || (mostrato.endsWith(QChar(0x2026)) && testo.startsWith(mostrato.chopped(1))),
                         qPrintable(mostrato));
                QVERIFY(v->fontMetrics().horizontalAdvance(mostrato) + 4 <= visibile.width());
                // Drawn so: the part in view as a plain cell of that width showing it.
                QStandardItemModel modello(1, 1);
                modello.setData(modello.index(0, 0), mostrato);
                modello.setData(modello.index(0, 0), int(g.effectiveAlignment(r, c)), Qt::TextAlignmentRole);
                QTableView rv;
                rv.setFocusPolicy(Qt::NoFocus);
                rv.setSelectionMode(QAbstractItemView::NoSelection);
                rv.setModel(&modello);
                rv.setFont(v->font());
                rv.horizontalHeader()->hide();
                rv.verticalHeader()->hide();
                rv.setColumnWidth(0, visibile.width() + 1);
                rv.setRowHeight(0, v->rowHeight(r));
                rv.resize(g.size());
                rv.show();
                // Wrapped in a lambda, a failed wait returns only from it and is still recorded as
                // a failure.
                [&] { QVERIFY(QTest::qWaitForWindowExposed(&rv)); }();
                const QRect rc = rv.visualRect(modello.index(0, 0));
                QCOMPARE(rc.size(), visibile.size());
                const QImage atteso = rv.viewport()->grab(rc).toImage();
                const QImage visto = v->viewport()->grab(visibile).toImage();
                // The visible part must match, pixel for pixel, a plain cell of that width showing
                // the shortened text.
                QCOMPARE(visto.convertToFormat(QImage::Format_RGB32), atteso.convertToFormat(QImage::Format_RGB32));
            }
    };
    // The right edge cuts the third value column.
    controlla();
    QVERIFY(tagliate > 0);
    // Scrolled sideways, the frozen name column cuts one at the left edge.
    g.view()->horizontalScrollBar()->setValue(250);
    controlla();
    QVERIFY(tagliate > 0);
    // At the far end, every cut cell must still pass the same checks.
    g.view()->horizontalScrollBar()->setValue(g.view()->horizontalScrollBar()->maximum());
    controlla();
}

void TestGrid::screenAfterScrollIsAFreshPaint_data()
{
    QTest::addColumn<QString>("scroll");
    QTest::newRow("arrow") << "arrow";
    QTest::newRow("page") << "page";
    QTest::newRow("thumb drag") << "thumb";
    QTest::newRow("wheel") << "wheel";
    QTest::newRow("keyboard") << "keys";
    QTest::newRow("rebuilt with other columns while scrolled") << "rebuild";
}

// Cells cut by the edge of the scrolling area are drawn in their part in
// view, so what a scroll moves on screen must not stay as it was: after
// every kind of scroll, what the window shows is what a fresh paint of the
// same position draws, and a heading cut by the left edge names its
// column over its values.
void TestGrid::screenAfterScrollIsAFreshPaint()
{
    QFETCH(QString, scroll);
    QWidget w;
    Grid g(&w);
    // Laid out as a risk window lays out its grid: names, sources, pathways.
    const auto build = [&g](int pathways, bool hideSecond) {
        // Rows and fixed counts are reset before the columns, so a rebuild starts from an empty
        // grid.
        g.setRows(0);
        g.setFixedRows(0);
        g.setFixedCols(0);
        g.setCols(1);
        g.setColWidth(0, 3000);
        QStringList heading{QStringLiteral("Contaminante"), QStringLiteral("Rischio totale suolo"),
                            QStringLiteral("Rischio totale falda")};
        for (int p = 0; p < pathways; ++p)
            heading << QStringLiteral("Rischio - Ingestione di suolo %1").arg(p + 1);
        g.setCols(int(heading.size()));
        for (int c = 1; c < g.cols(); ++c) {
            // Columns 1 and 2 get 2800 twips and default alignment; the pathway columns get 4500
            // twips, right- and top-aligned values, and left, vertically centred headings.
            g.setColWidth(c, c < 3 ? 2800 : 4500);
            g.setColAlignment(c, c < 3 ? Qt::Alignment() : Qt::AlignRight | Qt::AlignTop);
            g.setFixedAlignment(c, c < 3 ? Qt::Alignment() : Qt::AlignLeft | Qt::AlignVCenter);
        }
        // Column 2 is hidden by a width of 1 twip.
        if (hideSecond)
            g.setColWidth(2, 1);
        // A title merged over the pathways, as the targets window heads its
        // groups.
        QStringList title{QString(), QStringLiteral("Totali"), QStringLiteral("Totali")};
        for (int p = 0; p < pathways; ++p)
            title << QStringLiteral("Rischio per percorso");
        // Equal title texts over adjacent columns are what FixedOnly merging with row 0 flagged
        // joins into one block.
        g.addRow(title);
        g.addRow(heading);
        for (int r = 2; r < 30; ++r) {
            QStringList row{QStringLiteral("Sostanza %1").arg(r)};
            for (int c = 1; c < g.cols(); ++c)
                row << QStringLiteral("%1,%2E-0%3").arg(c % 10).arg(r + 10).arg(c % 7 + 2);
            g.addRow(row);
            // Alternating text colours make a stale repaint show up as a pixel difference.
            g.setCellForeColor(r, 1, r % 2 ? Qt::red : Qt::darkGreen);
        }
        // Fixed rows and columns are set after the rows, since the grid clamps them to its size.
        g.setFixedRows(2);
        g.setFixedCols(1);
        g.setMergeCells(Grid::Merge::FixedOnly);
        g.setMergeRow(0, true);
    };
    build(6, false);
    g.setGeometry(5, 5, 610, 250);
    w.resize(620, 260);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTableView *v = g.view();
    QScrollBar *bar = v->horizontalScrollBar();
    // The test needs a horizontal scroll range to move through.
    QVERIFY(bar->maximum() > 0);
    // The cells, fixed ones included (the scroll bars are Qt's own).
    const QWidget *vp = v->viewport();
    // Runs from the grid's top-left to the viewport's bottom-right in window coordinates, covering
    // the fixed cells and data but not the scroll bars.
    const QRect cells(g.mapTo(&w, QPoint(0, 0)), vp->mapTo(&w, vp->rect().bottomRight()));
    const QImage before = onScreen(w);
    QVERIFY(!before.isNull());
    // Before any scroll, the screen must already match a fresh paint.
    QCOMPARE(before.copy(cells), freshPaint(w).copy(cells));
    // A part in view narrower than this may rightly show nothing.
    const int ellipsis = v->fontMetrics().horizontalAdvance(QChar(0x2026)) + 8;
    int headingsCut = 0;
    int scrolled = 0;
    const auto check = [&](const char *step) {
        const QImage shown = onScreen(w);
        QVERIFY2(shown.copy(cells) == freshPaint(w).copy(cells), step);
        // The headings of a column that the left edge cuts show text.
        const int left = v->viewport()->mapTo(&g, QPoint(0, 0)).x();
        for (int r = 0; r < g.fixedRows(); ++r)
            for (int c = g.fixedCols(); c < g.cols(); ++c) {
                const QRect cell = g.cellRect(r, c); // a merged title's whole block
                // Skips hidden cells, cells not cut by the left edge, and cells with less than an
                // ellipsis's width left in view.
                if (cell.isEmpty() || cell.left() >= left || cell.right() - left < ellipsis)
                    continue;
                ++headingsCut;
                // The part right of the edge, inset 2 px so grid lines are not counted as ink.
                const QRect part = QRect(QPoint(left, cell.top()), cell.bottomRight()).adjusted(2, 2, -2, -2);
                const QPoint origin = g.mapTo(&w, QPoint(0, 0));
                int ink = 0;
                for (int y = part.top(); y <= part.bottom(); ++y)
                    for (int x = part.left(); x <= part.right(); ++x)
                        ink += qGray(shown.pixel(origin + QPoint(x, y))) < 128;
                // A heading cut by the left edge with no ink left would mean its text was lost.
                QVERIFY2(ink > 0, qPrintable(QStringLiteral("%1: heading %2, %3 blank").arg(step).arg(r).arg(c)));
            }
    };

    // To the end, whose last step scrolls by less than the step's size.
    const int steps = scroll == "rebuild" ? 3 : 12;
    for (int i = 0; i < steps && bar->value() < bar->maximum(); ++i) {
        const int value = bar->value();
        if (scroll == "arrow") {
            QTest::mouseClick(bar, Qt::LeftButton, {}, scrollBarPart(bar, QStyle::SC_ScrollBarAddLine));
        } else if (scroll == "page") {
            QTest::mouseClick(bar, Qt::LeftButton, {}, scrollBarPart(bar, QStyle::SC_ScrollBarAddPage));
        } else if (scroll == "thumb") {
            const QPoint thumb = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
            QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
            // The thumb is dragged 12 px at a time up to 60 px, and the screen is checked after
            // every move, not only after release.
            for (int dx = 12; dx <= 60; dx += 12) {
                QTest::mouseMove(bar, thumb + QPoint(dx, 0));
                check("while dragging");
                // check's QVERIFY2 returns only from the lambda, so a failure must be caught here
                // to stop the test.
                if (QTest::currentTestFailed())
                    return;
            }
            QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(60, 0));
        } else if (scroll == "wheel") {
            const QPoint at = v->viewport()->rect().center();
            QWheelEvent e(at, v->viewport()->mapToGlobal(at), {}, QPoint(-120, 0), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(v->viewport(), &e);
        } else if (scroll == "keys") {
            // Only on the first step: the window is activated and a current cell set, so the arrow
            // keys have focus and a starting point.
            if (i == 0) {
                w.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&w));
                g.setFocus();
                g.setCurrent(2, 1);
                g.refresh();
            }
            for (int k = 0; k < 2; ++k)
                QTest::keyClick(v, Qt::Key_Right);
        } else {
            // As a risk window choosing another receptor: the grid is laid
            // out again, with fewer columns and one hidden, and keeps its
            // scroll position where it can.
            QTest::mouseClick(bar, Qt::LeftButton, {}, scrollBarPart(bar, QStyle::SC_ScrollBarAddLine));
            check("scrolled");
            if (QTest::currentTestFailed())
                return;
            // For i = 0, 1, 2 this builds 5 pathways with column 2 hidden, then 4 with none
            // hidden, then 3 with column 2 hidden.
            build(5 - i, i != 1);
        }
        check(qPrintable(scroll));
        if (QTest::currentTestFailed())
            return;
        // Every step must move the bar, except a rebuild, which may leave it where it was.
        QVERIFY2(bar->value() != value || scroll == "rebuild", qPrintable(scroll));
        ++scrolled;
        // The headings stay over their columns.
        for (int c = 0; c < g.cols(); ++c)
            QCOMPARE(g.cellRect(1, c).left(), g.cellRect(2, c).left());
    }
    QVERIFY(headingsCut > 0);
    // Apart from rebuilds, the loop must reach the end; the failure message gives the number of
    // steps taken.
    QVERIFY2(scroll == "rebuild" || bar->value() == bar->maximum(), qPrintable(QString::number(scrolled)));
}

// Long names show whole: the column grows to its longest text (bold ones
// measured bold), never shrinks, and a hidden column stays hidden.
void TestGrid::widenColToText()
{
    Grid g;
    const QString nome = QStringLiteral("Sommatoria policiclici aromatici (suolo: da 25 a 34)");
    const QString intestazione = nome + QStringLiteral(" e una intestazione ancora più lunga");
    fill(g, 3, {intestazione + "\tSoil\tKey", nome + "\t5\tID7", "Benzene\t2\tID8"});
    g.setColWidth(0, 1500);
    g.setColWidth(1, 3000);
    // Hidden by a width of 1 twip; widening must not bring it back.
    g.setColWidth(2, 1);
    // The long name is bold, so the column must fit its bold width.
    g.setCellBold(1, 0, true);
    g.setHeadingWordWrap(true);
    g.resize(1200, 200);
    for (int c = 0; c < 3; ++c)
        g.widenColToText(c);
    QFont grassetto = g.view()->font();
    grassetto.setBold(true);
    const int larga = g.cellRect(1, 0).width();
    QVERIFY(larga >= QFontMetrics(grassetto).horizontalAdvance(nome) + 6);
    QVERIFY(larga < QFontMetrics(grassetto).horizontalAdvance(intestazione)); // the heading wraps
    // Column 1 at 3000 twips already fits its values and does not shrink.
    QCOMPARE(g.colWidth(1), 3000);
    QVERIFY(g.isColHidden(2));
    // Without wrapping, the heading counts, and widening again makes room for it.
    g.setHeadingWordWrap(false);
    g.widenColToText(0);
    QVERIFY(g.cellRect(0, 0).width() >= g.view()->fontMetrics().horizontalAdvance(intestazione) + 6);
}

void TestGrid::widenAgainFollowsChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a longer text") << "text";
    QTest::newRow("a cell turned bold") << "bold";
    QTest::newRow("a larger font") << "font";
    QTest::newRow("another grid in a larger font") << "other grid";
}

// Widths once measured are remembered, never at the cost of a clipped text:
// a column widened again after its texts, weights or font changed holds the
// widest text as it now shows, and a grid in another font measures anew.
void TestGrid::widenAgainFollowsChanges()
{
    QFETCH(QString, change);
    const QString lungo = QStringLiteral("Esaclorocicloesano (gamma, lindano) WWWW");
    auto riempi = [&](Grid &g) {
        fill(g, 2, {"Nome\tSuolo", "Benzene\t5", lungo + "\t2", "Toluene\t3"});
        g.setColWidth(0, 300);
        g.resize(1400, 200);
        // Widens once here, so the second widening below must notice what has changed since.
        g.widenColToText(0);
    };
    Grid g;
    riempi(g);
    QFont font = g.view()->font();
    QString atteso = lungo;
    Grid altra;
    Grid *misurata = &g;
    if (change == "text") {
        atteso = lungo + QStringLiteral(" e ancora");
        g.setTextMatrix(1, 0, atteso);
    } else if (change == "bold") {
        g.setCellBold(2, 0, true);
        font.setBold(true);
    } else if (change == "font") {
        font.setPointSizeF(font.pointSizeF() * 2);
        // The font is set on the view, the widget whose font the grid measures with.
        g.view()->setFont(font);
    } else {
        font.setPointSizeF(font.pointSizeF() * 2);
        // The second grid gets the larger font before it is filled and widened, so a width
        // remembered from the first grid must not be reused.
        altra.view()->setFont(font);
        riempi(altra);
        misurata = &altra;
    }
    misurata->widenColToText(0);
    // Measured with the font as it now shows, bold or larger, and with the new text where it
    // changed.
    QVERIFY2(misurata->cellRect(1, 0).width() >= QFontMetrics(font).horizontalAdvance(atteso) + 6,
             qPrintable(change));
}

void TestGrid::merges_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("fixedRows");
    QTest::addColumn<QList<int>>("mergeRows");
    QTest::addColumn<QList<int>>("mergeCols");
    QTest::addColumn<QStringList>("rows");
    // block is a QRect of (column, row, width, height), e.g. QRect(1, 0, 3, 1) covers columns 1 to
    // 3 of row 0.
    QTest::addColumn<QPoint>("cell"); // x = column, y = row
    QTest::addColumn<QRect>("block");

    const int never = int(Grid::Merge::Never), free = int(Grid::Merge::Free),
              rrows = int(Grid::Merge::RestrictRows), rcols = int(Grid::Merge::RestrictColumns),
              fixed = int(Grid::Merge::FixedOnly);
    // Two heading rows of grouped titles over a data row of equal values.
    const QStringList heads{"\tT\tT\tT\tR\tR\tR", "\tA\tA\tB\tC\tC\tD", "x\t1\t1\t1\t1\t1\t1"};
    QTest::newRow("title across its columns") << rcols << 2 << QList<int>{0, 1} << QList<int>{} << heads
                                              << QPoint(2, 0) << QRect(1, 0, 3, 1);
    QTest::newRow("second title") << rcols << 2 << QList<int>{0, 1} << QList<int>{} << heads << QPoint(6, 0)
                                  << QRect(4, 0, 3, 1);
    // Under RestrictColumns, the two A cells of row 1 merge because they lie under one T block.
    QTest::newRow("group in second row") << rcols << 2 << QList<int>{0, 1} << QList<int>{} << heads
                                         << QPoint(1, 1) << QRect(1, 1, 2, 1);
    QTest::newRow("single heading") << rcols << 2 << QList<int>{0, 1} << QList<int>{} << heads << QPoint(3, 1)
                                    << QRect(3, 1, 1, 1);
    QTest::newRow("unflagged data row") << rcols << 2 << QList<int>{0, 1} << QList<int>{} << heads
                                        << QPoint(2, 2) << QRect(2, 2, 1, 1);
    // Row 2 is flagged too, but FixedOnly merges only heading rows.
    QTest::newRow("fixed only: data row stays apart") << fixed << 2 << QList<int>{0, 1, 2} << QList<int>{}
                                                      << heads << QPoint(2, 2) << QRect(2, 2, 1, 1);
    QTest::newRow("fixed only: heading merges") << fixed << 2 << QList<int>{0, 1, 2} << QList<int>{} << heads
                                                << QPoint(2, 0) << QRect(1, 0, 3, 1);
    QTest::newRow("never") << never << 2 << QList<int>{0, 1} << QList<int>{} << heads << QPoint(2, 0)
                           << QRect(2, 0, 1, 1);
    // Empty cells never merge, even in a flagged column under Free.
    QTest::newRow("empty texts stay apart") << free << 2 << QList<int>{0, 1} << QList<int>{0} << heads
                                            << QPoint(0, 0) << QRect(0, 0, 1, 1);
    const QStringList column{"A\tx", "A\ty", "B\tz"};
    // Column 0 is flagged, so its two A cells merge downwards into QRect(0, 0, 1, 2).
    QTest::newRow("down a flagged column") << free << 1 << QList<int>{} << QList<int>{0} << column
                                           << QPoint(0, 1) << QRect(0, 0, 1, 2);
    QTest::newRow("unflagged column") << free << 1 << QList<int>{} << QList<int>{1} << column << QPoint(0, 1)
                                      << QRect(0, 1, 1, 1);
    const QStringList square{"\tA\tA", "\tA\tA", "x\ty\tz"};
    QTest::newRow("block over rows and columns") << free << 2 << QList<int>{0, 1} << QList<int>{1, 2} << square
                                                 << QPoint(2, 1) << QRect(1, 0, 2, 2);
    const QStringList stairs{"A\tA\tB\tB", "C\tC\tC\tC"};
    // Row 1 is all C, but under RestrictRows it merges only within the runs above it, so (3, 1)
    // joins column 2 under the B run.
    QTest::newRow("restrict rows: under the runs above") << rrows << 2 << QList<int>{0, 1} << QList<int>{}
                                                         << stairs << QPoint(3, 1) << QRect(2, 1, 2, 1);
    QTest::newRow("free: whole row") << free << 2 << QList<int>{0, 1} << QList<int>{} << stairs << QPoint(3, 1)
                                     << QRect(0, 1, 4, 1);
    const QStringList twoCols{"A\tC", "B\tC"};
    // Column 0 holds A over B, which differ, so under RestrictColumns the two C cells beside them
    // stay apart.
    QTest::newRow("restrict columns: left column apart") << rcols << 2 << QList<int>{} << QList<int>{0, 1}
                                                         << twoCols << QPoint(1, 0) << QRect(1, 0, 1, 1);
    QTest::newRow("free: column merges") << free << 2 << QList<int>{} << QList<int>{0, 1} << twoCols
                                         << QPoint(1, 0) << QRect(1, 0, 1, 2);
}

void TestGrid::merges()
{
    QFETCH(int, mode);
    QFETCH(int, fixedRows);
    QFETCH(QList<int>, mergeRows);
    QFETCH(QList<int>, mergeCols);
    QFETCH(QStringList, rows);
    QFETCH(QPoint, cell);
    QFETCH(QRect, block);
    Grid g;
    // The column count is the first row's tab count plus one.
    fill(g, int(rows.first().count(QLatin1Char('\t'))) + 1, rows, fixedRows);
    g.setMergeCells(Grid::Merge(mode));
    for (int r : mergeRows)
        g.setMergeRow(r, true);
    for (int c : mergeCols)
        g.setMergeCol(c, true);
    QCOMPARE(g.mergedRange(cell.y(), cell.x()), block);
}

void TestGrid::mergedHeadingIsOneCellOnScreen()
{
    Grid g;
    fill(g, 4, {"\tTitle\tTitle\tTitle", "a\t1\t2\t3", "b\t4\t5\t6"}, 1, 1);
    for (int c = 0; c < 4; ++c)
        g.setColWidth(c, 1500);
    g.setMergeCells(Grid::Merge::FixedOnly);
    g.setMergeRow(0, true);
    g.resize(500, 200);
    // Any cell of a merged block reports the whole block's rectangle.
    QCOMPARE(g.cellRect(0, 2), g.cellRect(0, 1));
    // Three columns of 1500 twips make 300 px.
    QCOMPARE(g.cellRect(0, 1).width(), 300);
    QCOMPARE(g.cellRect(0, 1).left(), g.cellRect(1, 1).left());
    // A changed text splits the block at once.
    g.setTextMatrix(0, 3, QStringLiteral("Other"));
    // Changing column 3's text splits the block at once: columns 1 and 2 stay merged at 200 px and
    // column 3 stands alone at 100 px.
    QCOMPARE(g.mergedRange(0, 3), QRect(3, 0, 1, 1));
    QCOMPARE(g.cellRect(0, 1).width(), 200);
    QCOMPARE(g.cellRect(0, 3).width(), 100);
}

void TestGrid::headingsStayWhileDataScrolls()
{
    QWidget w;
    Grid g(&w);
    QStringList rows{"Name\tA\tB\tC\tD"};
    for (int i = 1; i < 100; ++i)
        rows << QStringLiteral("s%1\t%1\t%1\t%1\t%1").arg(i);
    fill(g, 5, rows, 1, 1);
    // 2250 twips give 150 px columns, too wide for all of them to fit in 300 px.
    for (int c = 0; c < 5; ++c)
        g.setColWidth(c, 2250);
    g.resize(300, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    const QRect heading = g.cellRect(0, 1);
    const QRect name = g.cellRect(1, 0);
    // Row 0 is fixed, so the first scrolling row is 1.
    QCOMPARE(g.topRow(), 1);
    g.setTopRow(50);
    QCOMPARE(g.topRow(), 50);
    QCOMPARE(g.cellRect(0, 1), heading);
    // After the scroll, row 50 sits directly under the heading.
    QCOMPARE(g.cellRect(50, 1).top(), heading.bottom() + 1);
    QCOMPARE(g.cellRect(50, 0).top(), g.cellRect(50, 1).top());
    // The same child widget shows the name column at rows 1 and 50, so the frozen column scrolls
    // with the rows.
    QCOMPARE(g.childAt(g.cellRect(50, 0).center()), g.childAt(name.center()));

    // Makes (row 60, column 4) visible by scrolling both ways; the name column stays at the left
    // and the heading of column 4 moves with its data.
    g.ensureVisible(60, 4);
    QCOMPARE(g.cellRect(60, 0).left(), name.left());
    QVERIFY(g.cellRect(60, 4).right() <= g.width());
    QCOMPARE(g.cellRect(0, 4).left(), g.cellRect(60, 4).left());
}

void TestGrid::fixedRowsChangeAtRunTime()
{
    QWidget w;
    Grid g(&w);
    fill(g, 2, {"\tTitle", "Name\tValue", "a\t1", "b\t2"}, 2);
    g.resize(300, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QAbstractItemModel *m = g.view()->model();
    auto dataTop = [&] {
        g.refresh();
        // The top of the scrolling viewport in grid coordinates, read after refresh so the layout
        // is current.
        return g.view()->viewport()->mapTo(&g, QPoint(0, 0)).y();
    };
    QVERIFY(g.cellRect(2, 1).top() >= dataTop());
    QVERIFY(m->flags(m->index(2, 1)) & Qt::ItemIsSelectable);

    // Row 2 becomes a heading: it sits above the scrolling area, cannot be selected and takes the
    // button colour.
    g.setFixedRows(3);
    const int newTop = dataTop();
    QVERIFY(g.cellRect(2, 1).bottom() < newTop);
    QCOMPARE(g.cellRect(3, 1).top(), newTop);
    QVERIFY(!(m->flags(m->index(2, 1)) & Qt::ItemIsSelectable));
    QCOMPARE(m->index(2, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
             g.palette().color(QPalette::Button));

    // With no fixed rows, row 0 starts the scrolling area.
    g.setFixedRows(0);
    const int top = dataTop();
    QCOMPARE(g.cellRect(0, 1).top(), top);
}

void TestGrid::clicks()
{
    QWidget w;
    Grid g(&w);
    fill(g, 3, {"h\th\th", "a\t1\t2", "b\t3\t4"});
    g.resize(300, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QSignalSpy clicked(&g, &Grid::clicked);
    QSignalSpy current(&g, &Grid::currentCellChanged);
    QSignalSpy dbl(&g, &Grid::doubleClicked);

    clickCell(g, 2, 1);
    QCOMPARE(clicked.size(), 1);
    // Signals carry row then column.
    QCOMPARE(clicked.last(), (QVariantList{2, 1}));
    QCOMPARE(current.last(), (QVariantList{2, 1}));
    QCOMPARE(g.row(), 2);
    QCOMPARE(g.col(), 1);

    // A heading reports its click but does not become current.
    clickCell(g, 0, 2);
    QCOMPARE(clicked.last(), (QVariantList{0, 2}));
    QCOMPARE(g.row(), 2);
    QCOMPARE(g.col(), 1);

    clickCell(g, 1, 2, true);
    QCOMPARE(dbl.last(), (QVariantList{1, 2}));
    // A double-click makes the cell current, here (row 1, column 2).
    QCOMPARE(g.row(), 1);

    // A row's fixed name cell picks its row.
    g.setFixedCols(1);
    clickCell(g, 2, 0);
    QCOMPARE(clicked.last(), (QVariantList{2, 0}));
    QCOMPARE(g.row(), 2);
    // Clicking a fixed name cell changes only the row; the column stays at 2, where the
    // double-click left it.
    QCOMPARE(g.col(), 2);

    // Code moves the current cell too, and the arrows move from there.
    g.setCurrent(2, 2);
    // setCurrent emits currentCellChanged just as a click does.
    QCOMPARE(current.last(), (QVariantList{2, 2}));
    g.refresh();
    g.setFocus();
    QTest::keyClick(g.view(), Qt::Key_Up);
    // Up moves from the cell set in code, (2, 2), to (1, 2).
    QCOMPARE(g.row(), 1);
    QCOMPARE(g.col(), 2);
}

void TestGrid::keyPressedCanConsume()
{
    Grid g;
    fill(g, 2, {"h\th", "a\t1", "b\t2"});
    g.setCurrent(1, 1);
    g.refresh();
    bool consume = true;
    QList<int> keys;
    // keyPressed is emitted before the grid's own handling; accepting the event stops the grid
    // from moving.
    connect(&g, &Grid::keyPressed, this, [&](QKeyEvent *e) {
        keys << e->key();
        if (consume)
            e->accept();
    });
    QTest::keyClick(g.view(), Qt::Key_Down);
    // Consumed, so the row stays 1.
    QCOMPARE(g.row(), 1);
    consume = false;
    QTest::keyClick(g.view(), Qt::Key_Down);
    QCOMPARE(g.row(), 2);
    // Both presses are reported, the consumed one and the one that moved.
    QCOMPARE(keys, (QList<int>{Qt::Key_Down, Qt::Key_Down}));
}

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
