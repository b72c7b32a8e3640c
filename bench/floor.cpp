// The plain-Qt floor of a window: capture of what it shows, and the same
// widgets rebuilt from stock parts and timed to painted.
#include "bench/floor.h"

#include "platform/grid/grid.h"
#include "platform/ui/widgets.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBrush>
#include <QCheckBox>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedBarSeries>
#include <QBarSeries>
#include <QTableView>
#include <QTextEdit>
#include <QTreeWidget>
#include <QValueAxis>

#include <algorithm>

namespace vesk::bench {

namespace {

// A single LineSource for the whole program, empty until setLineSource stores one; capture() calls
// it only when it holds a callable, so without one the floor window draws no lines.
LineSource &lineSource()
{
    static LineSource source;
    return source;
}

// --- capture ------------------------------------------------------------------

ChartCapture captureChart(const QChart *chart)
{
    // Only pie series and bar series (any QAbstractBarSeries) are recorded. Every pie's slices go
    // into the same three lists, and every bar set into the same set lists, so two series of one
    // kind merge into one.
    ChartCapture c;
    c.title = chart->title();
    c.legend = chart->legend() && chart->legend()->isVisible();
    for (QAbstractSeries *s : chart->series()) {
        if (auto *pie = qobject_cast<QPieSeries *>(s)) {
            c.pie = true;
            for (QPieSlice *slice : pie->slices()) {
                c.sliceLabels << slice->label();
                c.sliceValues << slice->value();
                c.sliceColors << slice->color();
            }
        } else if (auto *bars = qobject_cast<QAbstractBarSeries *>(s)) {
            // setLabels, setValues and setColors grow together, one entry per set, so index i in
            // each describes the same set; makeChart reads them by that shared index.
            for (QBarSet *set : bars->barSets()) {
                c.setLabels << set->label();
                QVector<qreal> values;
                for (int i = 0; i < set->count(); ++i)
                    values << set->at(i);
                c.setValues << values;
                c.setColors << set->color();
            }
        }
    }
    // Each category or value axis overwrites what an earlier one of its kind wrote, so with two
    // value axes the last one's range and format remain.
    for (QAbstractAxis *a : chart->axes()) {
        if (auto *cat = qobject_cast<QBarCategoryAxis *>(a))
            c.categories = cat->categories();
        else if (auto *v = qobject_cast<QValueAxis *>(a)) {
            c.axisMin = v->min();
            c.axisMax = v->max();
            c.axisFormat = v->labelFormat();
        }
    }
    return c;
}

// Recurses through every child whatever its expansion. Texts are taken for every column, but the
// icon only from column 0.
TreeItemCapture captureItem(const QTreeWidgetItem *item, int columns)
{
    TreeItemCapture t;
    for (int k = 0; k < columns; ++k)
        t.texts << item->text(k);
    t.icon = item->icon(0);
    t.expanded = item->isExpanded();
    t.selected = item->isSelected();
    for (int i = 0; i < item->childCount(); ++i)
        t.children << captureItem(item->child(i), columns);
    return t;
}

// A custom widget's own painting, without its children.
QPixmap ownPainting(QWidget *w)
{
    // The pixmap is sized in device pixels and tagged with the ratio: a 200x100 widget at ratio 2
    // gives a 400x200 pixmap that draws back at 200x100. render() with only DrawWindowBackground
    // leaves out the children, which are captured as their own nodes and rebuilt on top.
    QPixmap pm(w->size() * w->devicePixelRatioF());
    pm.setDevicePixelRatio(w->devicePixelRatioF());
    pm.fill(Qt::transparent);
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return pm;
}

bool stockClass(const QWidget *w)
{
    // A class counts as stock when its meta-object class name starts with 'Q'; anything else is
    // treated as painted by its own code.
    return w->metaObject()->className()[0] == 'Q';
}

// Declared ahead because captureInto and captureChildren call each other down the widget tree.
void captureInto(QWidget *w, Node &n, int &count);

void captureChildren(QWidget *w, Node &n, int &count)
{
    // Child windows, hidden widgets and widgets with empty geometry are skipped: they are not part
    // of what this window shows, and count leaves them out.
    for (QObject *o : w->children()) {
        auto *c = qobject_cast<QWidget *>(o);
        if (!c || c->isWindow() || !c->isVisible() || c->geometry().isEmpty())
            continue;
        Node child;
        captureInto(c, child, count);
        n.children << std::move(child);
    }
}

void captureInto(QWidget *w, Node &n, int &count)
{
    // count grows once per captured widget at any depth; capture() stores the total in
    // Snapshot::widgets.
    ++count;
    // The widget's address is the key that matches a node across two captures and finds the floor
    // widget made for it in Floor's maps; it holds only while the widget lives.
    n.id = quintptr(w);
    n.geometry = w->geometry();
    n.enabled = w->isEnabled();
    // Font and palette are kept only when set on the widget itself, so the floor widget inherits
    // the rest from its parent just as the window's widget did.
    n.ownFont = w->testAttribute(Qt::WA_SetFont);
    if (n.ownFont)
        n.font = w->font();
    n.ownPalette = w->testAttribute(Qt::WA_SetPalette);
    if (n.ownPalette)
        n.palette = w->palette();
    n.autoFill = w->autoFillBackground();
    n.styleSheet = w->styleSheet();
    if (auto *frame = qobject_cast<QFrame *>(w)) {
        n.frameShape = int(frame->frameShape());
        n.frameShadow = int(frame->frameShadow());
        n.lineWidth = frame->lineWidth();
    }

    // The order of these tests matters: specific classes come before their bases (VbCheckBox
    // before QAbstractButton, QScrollArea before the QAbstractScrollArea fallback). A grid always
    // records its font, and its children are not captured.
    if (auto *grid = qobject_cast<Grid *>(w)) {
        n.kind = Node::Kind::Table;
        n.font = grid->font();
        n.ownFont = true;
        // Shared and immutable so that the CellsModel built from this node can keep the cells
        // without copying them.
        n.cells = std::make_shared<const Cells>(copyCells(*grid));
        return;
    }
    // The chart's series and axes are recorded as data; the view's children are not captured.
    if (auto *view = qobject_cast<QChartView *>(w)) {
        n.kind = Node::Kind::Chart;
        n.chart = std::make_shared<const ChartCapture>(captureChart(view->chart()));
        return;
    }
    if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
        n.kind = Node::Kind::Tree;
        const int columns = tree->columnCount();
        n.headerHidden = tree->isHeaderHidden();
        for (int k = 0; k < columns; ++k) {
            n.headings << tree->headerItem()->text(k);
            n.columnWidths << tree->columnWidth(k);
        }
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            n.treeItems << captureItem(tree->topLevelItem(i), columns);
        n.iconSize = tree->iconSize();
        return;
    }
    if (auto *list = qobject_cast<QListWidget *>(w)) {
        n.kind = Node::Kind::List;
        for (int i = 0; i < list->count(); ++i) {
            n.items << list->item(i)->text();
            n.itemIcons << list->item(i)->icon();
        }
        n.current = list->currentRow();
        n.iconSize = list->iconSize();
        return;
    }
    // A label may host child widgets, so they are captured too, unlike the item views above.
    if (auto *label = qobject_cast<QLabel *>(w)) {
        n.kind = Node::Kind::Label;
        n.text = label->text();
        n.pixmap = label->pixmap();
        n.alignment = int(label->alignment());
        n.wordWrap = label->wordWrap();
        captureChildren(w, n, count);
        return;
    }
    // VbCheckBox's value maps 1 to checked, 2 to partly checked and anything else to unchecked. A
    // valid back colour becomes the palette's Window colour with auto-fill on, so the floor's
    // QCheckBox paints the same background.
    if (auto *box = qobject_cast<VbCheckBox *>(w)) {
        n.kind = Node::Kind::Check;
        n.text = box->text();
        n.checkState = box->value() == 1 ? Qt::Checked : box->value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
        if (box->backColor().isValid()) {
            n.ownPalette = true;
            n.palette = w->palette();
            n.palette.setColor(QPalette::Window, box->backColor());
            n.autoFill = true;
        }
        return;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        // Radio and QCheckBox are told apart from other buttons; checkState first follows
        // isChecked, and for a QCheckBox it is then replaced by its full, possibly partial, state.
        n.kind = qobject_cast<QRadioButton *>(w)  ? Node::Kind::Radio
                 : qobject_cast<QCheckBox *>(w) ? Node::Kind::Check
                                                 : Node::Kind::Button;
        n.text = button->text();
        n.icon = button->icon();
        n.iconSize = button->iconSize();
        n.checkState = button->isChecked() ? Qt::Checked : Qt::Unchecked;
        if (auto *check = qobject_cast<QCheckBox *>(w))
            n.checkState = int(check->checkState());
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        n.kind = Node::Kind::LineEdit;
        n.text = edit->text();
        n.alignment = int(edit->alignment());
        n.readOnly = edit->isReadOnly();
        return;
    }
    // Plain and rich text editors both become TextEdit holding plain text, rebuilt in the floor as
    // a QPlainTextEdit.
    if (auto *text = qobject_cast<QPlainTextEdit *>(w)) {
        n.kind = Node::Kind::TextEdit;
        n.text = text->toPlainText();
        n.readOnly = text->isReadOnly();
        return;
    }
    if (auto *text = qobject_cast<QTextEdit *>(w)) {
        n.kind = Node::Kind::TextEdit;
        n.text = text->toPlainText();
        n.readOnly = text->isReadOnly();
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        n.kind = Node::Kind::Combo;
        for (int i = 0; i < combo->count(); ++i)
            n.items << combo->itemText(i);
        n.current = combo->currentIndex();
        return;
    }
    if (auto *group = qobject_cast<QGroupBox *>(w)) {
        n.kind = Node::Kind::Group;
        n.text = group->title();
        captureChildren(w, n, count);
        return;
    }
    // A container of a native window (such as a 3-D view) becomes an empty QWidget in the floor:
    // its rendering is not copied.
    if (w->inherits("QWindowContainer")) {
        n.kind = Node::Kind::Empty;
        return;
    }
    if (qobject_cast<QScrollArea *>(w)) {
        // A plain scroll area holds widgets, not items: they are the floor.
        n.kind = Node::Kind::Container;
        captureChildren(w, n, count);
        return;
    }
    // Views other than QScrollArea keep their scroll bars and viewport inside the picture, so
    // their children are not captured; other custom widgets get their children captured on top of
    // the picture.
    if (!stockClass(w) || qobject_cast<QAbstractScrollArea *>(w)) {
        // Painted by its own code (or a stock view of another kind): what
        // it shows, as a picture, with its children on top.
        n.kind = Node::Kind::Picture;
        n.pixmap = ownPainting(w);
        if (!qobject_cast<QAbstractScrollArea *>(w))
            captureChildren(w, n, count);
        return;
    }
    // Any other stock widget becomes a plain frame that only holds its captured children.
    n.kind = Node::Kind::Container;
    captureChildren(w, n, count);
}

// --- the floor's widgets ----------------------------------------------------------

// The top of the floor window: a plain widget that draws the captured lines.
class LineWidget : public QWidget {
public:
    using QWidget::QWidget;
    // Set by Floor::apply from the snapshot's root lines before each paint.
    QVector<DrawnLine> lines;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Nothing to draw: no painter is made, so an empty window costs only its background.
        if (lines.isEmpty())
            return;
        QPainter p(this);
        for (const DrawnLine &l : lines) {
            p.setPen(l.pen);
            p.drawLine(l.line);
        }
    }
};

// The captured cells as a stock table model that reads them when the view
// asks, as a model over data already at hand does: nothing is made per cell,
// so a large grid costs the floor only the rows the view shows.
class CellsModel : public QAbstractTableModel {
public:
    // A default font with bold set, returned for bold cells; every other cell uses the view's
    // font.
    explicit CellsModel(std::shared_ptr<const Cells> cells) : m_cells(std::move(cells)) { m_bold.setBold(true); }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // The fixed rows become the header, so 23 captured rows with 3 fixed give 20 model rows;
        // never below 0.
        return parent.isValid() ? 0 : std::max(0, int(m_cells->texts.size()) - m_cells->fixedRows);
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        // Columns follow widths, hidden ones included (width 0); tableSizes hides those in the
        // view.
        return parent.isValid() ? 0 : int(m_cells->widths.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Model row 0 reads captured row fixedRows, e.g. row 3 when three rows are fixed.
        const auto r = index.row() + m_cells->fixedRows;
        const auto k = index.column();
        switch (role) {
        case Qt::DisplayRole:
            // value() gives an empty string when a row has fewer texts than columns.
            return m_cells->texts[r].value(k);
        case Qt::ForegroundRole:
            return brush(m_cells->fore[r][k]);
        case Qt::BackgroundRole:
            return brush(m_cells->back[r][k]);
        case Qt::FontRole:
            return m_cells->bold[r][k] ? QVariant(m_bold) : QVariant();
        case Qt::TextAlignmentRole:
            // The alignment was stored as an int, which the view accepts for this role.
            return m_cells->alignment[r][k];
        default:
            return {};
        }
    }
    // The fixed rows, one line each, as the column's heading.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        // Each fixed row adds one line, so fixed rows "Name" and "mg/kg" give the heading
        // "Name\nmg/kg".
        QStringList heading;
        for (int r = 0; r < m_cells->fixedRows; ++r)
            heading << m_cells->texts[r].value(section);
        return heading.join(QLatin1Char('\n'));
    }

private:
    // An invalid colour yields no value, so the view falls back to its own colour.
    static QVariant brush(const QColor &c) { return c.isValid() ? QVariant(QBrush(c)) : QVariant(); }

    std::shared_ptr<const Cells> m_cells;
    QFont m_bold;
};

// Sizes as the grid's, so that both show as many cells.
void tableSizes(QTableView *v, const Cells &c)
{
    // Every row takes the height of the first non-fixed row, floored at 1 pixel.
    if (c.heights.size() > c.fixedRows)
        v->verticalHeader()->setDefaultSectionSize(std::max(1, c.heights[c.fixedRows]));
    // The header is as tall as all fixed rows together: three rows of 20 pixels give 60; with no
    // fixed rows it is hidden.
    int heading = 0;
    for (int r = 0; r < c.fixedRows; ++r)
        heading += c.heights[r];
    v->horizontalHeader()->setVisible(heading > 0);
    if (heading > 0)
        v->horizontalHeader()->setFixedHeight(heading);
    // showColumn is needed because a view refilled from an earlier capture may still have the
    // column hidden.
    for (int k = 0; k < c.widths.size(); ++k) {
        if (c.widths[k] <= 0) {
            v->hideColumn(k);
        } else {
            v->showColumn(k);
            v->setColumnWidth(k, c.widths[k]);
        }
    }
}


// A pie chart gets no axes and returns early; every other chart is rebuilt as a QBarSeries with a
// category axis at the bottom and a value axis at the left.
QChart *makeChart(const ChartCapture &c)
{
    auto *chart = new QChart;
    chart->setTitle(c.title);
    chart->legend()->setVisible(c.legend);
    if (c.pie) {
        auto *pie = new QPieSeries;
        for (int i = 0; i < c.sliceValues.size(); ++i) {
            // Labels, values and colours are read by the same index, as captureChart filled them
            // together.
            QPieSlice *s = pie->append(c.sliceLabels[i], c.sliceValues[i]);
            s->setColor(c.sliceColors[i]);
        }
        chart->addSeries(pie);
        return chart;
    }
    auto *bars = new QBarSeries;
    for (int i = 0; i < c.setValues.size(); ++i) {
        auto *set = new QBarSet(c.setLabels[i]);
        for (qreal v : c.setValues[i])
            *set << v;
        set->setColor(c.setColors[i]);
        bars->append(set);
    }
    chart->addSeries(bars);
    auto *x = new QBarCategoryAxis;
    x->append(c.categories);
    chart->addAxis(x, Qt::AlignBottom);
    bars->attachAxis(x);
    auto *y = new QValueAxis;
    y->setRange(c.axisMin, c.axisMax);
    // The label format is set only when one was captured, otherwise the axis keeps its default.
    if (!c.axisFormat.isEmpty())
        y->setLabelFormat(c.axisFormat);
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(y);
    return chart;
}

// Whether every text is one line: the view may then give every row the
// height of the first, the cheapest way stock Qt lays out many rows.
bool oneLine(const QStringList &texts)
{
    // A single newline anywhere makes the whole list not uniform.
    return std::none_of(texts.begin(), texts.end(), [](const QString &t) { return t.contains(QLatin1Char('\n')); });
}

// Recursive: one multi-line text at any depth turns uniform row heights off.
bool oneLine(const QVector<TreeItemCapture> &items)
{
    return std::all_of(items.begin(), items.end(),
                       [](const TreeItemCapture &c) { return oneLine(c.texts) && oneLine(c.children); });
}

// Expanded and selected as captured, on items already in the tree; only
// what differs is set, as a click changes only what it changes.
void treeState(QTreeWidgetItem *i, const TreeItemCapture &c)
{
    // Captured and present items are paired by position, down only as far as both lists go.
    if (i->isExpanded() != c.expanded)
        i->setExpanded(c.expanded);
    if (i->isSelected() != c.selected)
        i->setSelected(c.selected);
    for (int k = 0; k < c.children.size() && k < i->childCount(); ++k)
        treeState(i->child(k), c.children[k]);
}

void treeState(QTreeWidget *t, const Node &n)
{
    for (int k = 0; k < n.treeItems.size() && k < t->topLevelItemCount(); ++k)
        treeState(t->topLevelItem(k), n.treeItems[k]);
}

// The items made whole and put in with one insertion, as a window fills a
// long tree; then their state.
void fillTree(QTreeWidget *t, const Node &n)
{
    // Clearing first lets the same tree be refilled from a later capture.
    t->clear();
    t->setColumnCount(int(n.headings.size()));
    t->setHeaderLabels(n.headings);
    t->setHeaderHidden(n.headerHidden);
    t->setIconSize(n.iconSize);
    t->setUniformRowHeights(oneLine(n.treeItems));
    for (int k = 0; k < n.columnWidths.size(); ++k)
        t->setColumnWidth(k, n.columnWidths[k]);
    // A std::function so the lambda can call itself; each item is built with all its children
    // before any goes into the tree.
    std::function<QTreeWidgetItem *(const TreeItemCapture &)> item = [&](const TreeItemCapture &c) {
        auto *i = new QTreeWidgetItem(c.texts);
        if (!c.icon.isNull())
            i->setIcon(0, c.icon);
        for (const TreeItemCapture &child : c.children)
            i->addChild(item(child));
        return i;
    };
    QList<QTreeWidgetItem *> top;
    top.reserve(n.treeItems.size());
    for (const TreeItemCapture &c : n.treeItems)
        top << item(c);
    // All top-level items in one insertion, then expansion and selection, which take effect on
    // items already in the tree.
    t->addTopLevelItems(top);
    treeState(t, n);
}

// The texts in one insertion, the icons only where there are some.
void fillList(QListWidget *l, const Node &n)
{
    l->clear();
    l->setIconSize(n.iconSize);
    // Uniform item sizes only when every text is one line; the current row is set last, -1 leaving
    // none current.
    l->setUniformItemSizes(oneLine(n.items));
    l->addItems(n.items);
    for (int i = 0; i < n.itemIcons.size() && i < l->count(); ++i)
        if (!n.itemIcons[i].isNull())
            l->item(i)->setIcon(n.itemIcons[i]);
    l->setCurrentRow(n.current);
}


// Texts and icons (by cache key), recursively; unlike operator== it ignores expansion and
// selection, which treeState sets without a refill. Lists of different length never match.
bool sameTexts(const QVector<TreeItemCapture> &a, const QVector<TreeItemCapture> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TreeItemCapture &x, const TreeItemCapture &y) {
        return x.texts == y.texts && x.icon.cacheKey() == y.icon.cacheKey() && sameTexts(x.children, y.children);
    });
}

bool sameIcons(const QVector<QIcon> &a, const QVector<QIcon> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const QIcon &x, const QIcon &y) { return x.cacheKey() == y.cacheKey(); });
}

// Alignment and fixedCols are not compared.
bool sameCells(const Cells &a, const Cells &b)
{
    return a.fixedRows == b.fixedRows && a.texts == b.texts && a.fore == b.fore && a.back == b.back
           && a.bold == b.bold && a.widths == b.widths && a.heights == b.heights;
}

// Colours, legend and axis format are not compared.
bool sameChart(const ChartCapture &a, const ChartCapture &b)
{
    return a.title == b.title && a.pie == b.pie && a.categories == b.categories && a.setValues == b.setValues
           && a.setLabels == b.setLabels && a.sliceValues == b.sliceValues && a.sliceLabels == b.sliceLabels
           && a.axisMin == b.axisMin && a.axisMax == b.axisMax;
}

// Equal cache keys answer at once; otherwise both must be null or both non-null with equal images,
// so two null pixmaps count as the same.
bool samePixmap(const QPixmap &a, const QPixmap &b)
{
    return a.cacheKey() == b.cacheKey() || (a.isNull() == b.isNull() && a.toImage() == b.toImage());
}

// Whether a widget's content (items, cells, series, picture) is the same in
// both captures: the floor then leaves it as it is, as the window did.
bool sameContent(const Node &a, const Node &b)
{
    // A widget whose kind changed is always refilled.
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    // A list's or tree's items: a changed current row, selection or
    // expansion is set on the items shown, not refilled.
    case Node::Kind::Tree:
        return a.headings == b.headings && sameTexts(a.treeItems, b.treeItems);
    case Node::Kind::List:
        return a.items == b.items && sameIcons(a.itemIcons, b.itemIcons);
    case Node::Kind::Combo:
        return a.items == b.items && a.current == b.current;
    case Node::Kind::Table:
        return sameCells(*a.cells, *b.cells);
    case Node::Kind::Chart:
        return sameChart(*a.chart, *b.chart);
    case Node::Kind::Picture:
        return samePixmap(a.pixmap, b.pixmap);
    case Node::Kind::Label:
        return a.text == b.text && samePixmap(a.pixmap, b.pixmap);
    // Other kinds always count as changed; fill sets their text and state anyway.
    default:
        return false;
    }
}

// The pointers stay valid only while the snapshot they point into lives.
void index(const Node &n, QHash<quintptr, const Node *> &out)
{
    out.insert(n.id, &n);
    for (const Node &c : n.children)
        index(c, out);
}

// Content and looks of a floor widget from its node; `content` false keeps
// the items, cells, series and picture it shows.
void fill(const Node &n, QWidget *w, bool content = true)
{
    // Geometry, enabled state, font, palette and frame are set even when content is kept.
    w->setGeometry(n.geometry);
    w->setEnabled(n.enabled);
    if (n.ownFont)
        w->setFont(n.font);
    if (n.ownPalette)
        w->setPalette(n.palette);
    w->setAutoFillBackground(n.autoFill);
    // Set only when different, since setting a style sheet restyles the widget even when it is the
    // same text.
    if (w->styleSheet() != n.styleSheet)
        w->setStyleSheet(n.styleSheet);
    // The floor's picture QLabel is a QFrame too, but keeps its own frame: the captured painting
    // already shows the original's.
    if (auto *f = qobject_cast<QFrame *>(w); f && n.kind != Node::Kind::Picture) {
        f->setFrameShape(QFrame::Shape(n.frameShape));
        f->setFrameShadow(QFrame::Shadow(n.frameShadow));
        f->setLineWidth(n.lineWidth);
    }
    // With content kept, a list only follows its current row and a tree its expansion and
    // selection.
    if (!content) {
        if (n.kind == Node::Kind::List) {
            auto *l = static_cast<QListWidget *>(w);
            if (l->currentRow() != n.current)
                l->setCurrentRow(n.current);
            return;
        }
        if (n.kind == Node::Kind::Tree) {
            treeState(static_cast<QTreeWidget *>(w), n);
            return;
        }
    }
    // Other kinds with kept content stop here, apart from the small widgets whose text and state
    // are always set again.
    if (!content && n.kind != Node::Kind::Check && n.kind != Node::Kind::Radio && n.kind != Node::Kind::Button
        && n.kind != Node::Kind::LineEdit && n.kind != Node::Kind::Group)
        return;
    switch (n.kind) {
    case Node::Kind::Label: {
        auto *l = static_cast<QLabel *>(w);
        // A pixmap takes the place of the text when the label showed one.
        if (!n.pixmap.isNull())
            l->setPixmap(n.pixmap);
        else
            l->setText(n.text);
        l->setAlignment(Qt::Alignment(n.alignment));
        l->setWordWrap(n.wordWrap);
        break;
    }
    case Node::Kind::Picture:
        // Made as a QLabel by create(), so the cast holds.
        static_cast<QLabel *>(w)->setPixmap(n.pixmap);
        break;
    case Node::Kind::Group:
        static_cast<QGroupBox *>(w)->setTitle(n.text);
        break;
    case Node::Kind::Check: {
        auto *c = static_cast<QCheckBox *>(w);
        c->setText(n.text);
        // Tristate only when the capture was partly checked, so setCheckState can show that state.
        c->setTristate(n.checkState == Qt::PartiallyChecked);
        c->setCheckState(Qt::CheckState(n.checkState));
        break;
    }
    case Node::Kind::Radio:
    case Node::Kind::Button: {
        auto *b = static_cast<QAbstractButton *>(w);
        b->setText(n.text);
        b->setIcon(n.icon);
        if (n.iconSize.isValid())
            b->setIconSize(n.iconSize);
        // Only radio buttons are checkable, so setChecked takes effect only on them.
        b->setCheckable(n.kind == Node::Kind::Radio);
        b->setChecked(n.checkState == Qt::Checked);
        break;
    }
    case Node::Kind::LineEdit: {
        auto *e = static_cast<QLineEdit *>(w);
        e->setText(n.text);
        e->setAlignment(Qt::Alignment(n.alignment));
        e->setReadOnly(n.readOnly);
        break;
    }
    case Node::Kind::TextEdit:
        // create() makes a QPlainTextEdit for TextEdit, whichever editor was captured.
        static_cast<QPlainTextEdit *>(w)->setPlainText(n.text);
        break;
    case Node::Kind::Combo: {
        auto *c = static_cast<QComboBox *>(w);
        // The whole item list is refilled and the current index set again.
        c->clear();
        c->addItems(n.items);
        c->setCurrentIndex(n.current);
        break;
    }
    case Node::Kind::Tree:
        fillTree(static_cast<QTreeWidget *>(w), n);
        break;
    case Node::Kind::List:
        fillList(static_cast<QListWidget *>(w), n);
        break;
    case Node::Kind::Table:
        // The Floor sets the model it made before the clock started.
        break;
    case Node::Kind::Chart: {
        auto *v = static_cast<QChartView *>(w);
        // setChart releases the previous chart to the caller, so it is deleted here after the new
        // one is in place.
        QChart *old = v->chart();
        v->setChart(makeChart(*n.chart));
        delete old;
        break;
    }
    case Node::Kind::Container:
    case Node::Kind::Empty:
        break;
    }
}

// The widget made for each kind must match the static_casts in fill().
QWidget *create(Node::Kind kind, QWidget *parent)
{
    switch (kind) {
    case Node::Kind::Container:
        return new QFrame(parent);
    case Node::Kind::Group:
        return new QGroupBox(parent);
    case Node::Kind::Label:
    case Node::Kind::Picture:
        return new QLabel(parent);
    case Node::Kind::Check:
        return new QCheckBox(parent);
    case Node::Kind::Radio:
        return new QRadioButton(parent);
    case Node::Kind::Button:
        return new QPushButton(parent);
    case Node::Kind::LineEdit:
        return new QLineEdit(parent);
    case Node::Kind::TextEdit:
        return new QPlainTextEdit(parent);
    case Node::Kind::Combo:
        return new QComboBox(parent);
    case Node::Kind::Tree:
        return new QTreeWidget(parent);
    case Node::Kind::List:
        return new QListWidget(parent);
    case Node::Kind::Table: {
        auto *v = new QTableView(parent);
        // No row numbers and no editing, as the grid shows.
        v->verticalHeader()->hide();
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return v;
    }
    case Node::Kind::Chart: {
        auto *v = new QChartView(parent);
        v->setRenderHint(QPainter::Antialiasing);
        return v;
    }
    case Node::Kind::Empty:
        return new QWidget(parent);
    }
    // Reached only for a value outside the enumeration.
    return new QWidget(parent);
}

} // namespace

// Texts, expansion, selection and children, recursively; icons are not compared.
bool operator==(const TreeItemCapture &a, const TreeItemCapture &b)
{
    return a.texts == b.texts && a.expanded == b.expanded && a.selected == b.selected && a.children == b.children;
}

void setLineSource(LineSource source)
{
    // Used by every later capture() until replaced.
    lineSource() = std::move(source);
}

// The root sits at (0,0) with the window's size, while frame keeps the window's own geometry for
// placing the floor window; the root always records font and palette.
Snapshot capture(QWidget *window)
{
    Snapshot s;
    s.title = window->windowTitle();
    s.frame = window->geometry();
    s.root.id = quintptr(window);
    s.root.geometry = QRect(QPoint(0, 0), window->size());
    s.root.ownFont = true;
    s.root.font = window->font();
    s.root.ownPalette = true;
    s.root.palette = window->palette();
    if (lineSource())
        s.root.lines = lineSource()(window);
    // Starts at 1 to count the window itself.
    int count = 1;
    captureChildren(window, s.root, count);
    s.widgets = count;
    return s;
}

// --- the floor ------------------------------------------------------------------

Floor::Floor() = default;

Floor::~Floor()
{
    // Deletes the floor window and lets deferred deletions run.
    close();
}

void Floor::close()
{
    // Deleting the top window deletes every floor widget below it through Qt parenting, so the
    // maps of pointers to them are cleared next; drainEvents then runs the deletions queued by
    // deleteLater.
    m_window.reset();
    m_made.clear();
    m_kinds.clear();
    m_ready.clear();
    m_replaced.clear();
    drainEvents();
}

void Floor::prepareModels(const Node &n)
{
    // Models are built ahead, before any clock starts, only for tables whose content will change;
    // m_unchanged must already be filled.
    if (n.kind == Node::Kind::Table && !m_unchanged.contains(n.id))
        m_ready[n.id] = std::make_unique<CellsModel>(n.cells);
    for (const Node &c : n.children)
        prepareModels(c);
}

// Uses the model prepared for this node, or builds one on the spot. The old model and selection
// model, when owned by the view, are detached and kept in m_replaced, so their deletion falls
// after the timed paint.
void Floor::setCells(QTableView *view, const Node &n)
{
    auto ready = m_ready.find(n.id);
    std::unique_ptr<QAbstractItemModel> model =
        ready != m_ready.end() ? std::move(ready->second) : std::make_unique<CellsModel>(n.cells);
    if (ready != m_ready.end())
        m_ready.erase(ready);
    QAbstractItemModel *old = view->model();
    QObject *oldSelection = view->selectionModel();
    // Parented to the view first, so the view owns it once the unique_ptr lets go.
    model->setParent(view);
    view->setModel(model.release());
    for (QObject *o : {static_cast<QObject *>(old), oldSelection})
        if (o && o->parent() == view) {
            o->setParent(nullptr);
            m_replaced.emplace_back(o);
        }
    tableSizes(view, *n.cells);
}

void Floor::dropReplaced()
{
    // Deletes the detached models and any prepared model left unused.
    m_replaced.clear();
    m_ready.clear();
}

// Records id to widget and id to kind before filling, so a later update() can find it, then builds
// the children inside it and shows it.
QWidget *Floor::make(const Node &n, QWidget *parent)
{
    QWidget *w = create(n.kind, parent);
    m_made.insert(n.id, w);
    m_kinds.insert(n.id, int(n.kind));
    fill(n, w);
    if (n.kind == Node::Kind::Table)
        setCells(static_cast<QTableView *>(w), n);
    for (const Node &c : n.children)
        make(c, w);
    w->show();
    return w;
}

void Floor::update(const Node &n, QWidget *w, QWidget *parent)
{
    // A changed kind or a move to another parent cannot be refilled: the old widget is hidden,
    // deleted on a later turn, and made again; make() overwrites its map entries.
    if (w && (m_kinds.value(n.id, -1) != int(n.kind) || w->parentWidget() != parent)) {
        w->hide();
        w->deleteLater();
        w = nullptr;
    }
    if (!w) {
        make(n, parent);
        m_seen << n.id;
        // Everything just made counts as seen, so apply() does not hide the new descendants.
        std::function<void(const Node &)> mark = [&](const Node &c) {
            m_seen << c.id;
            for (const Node &g : c.children)
                mark(g);
        };
        for (const Node &c : n.children)
            mark(c);
        return;
    }
    m_seen << n.id;
    // Content is refilled unless refill() found it the same as before the action.
    const bool content = !m_unchanged.contains(n.id);
    fill(n, w, content);
    if (content && n.kind == Node::Kind::Table)
        setCells(static_cast<QTableView *>(w), n);
    // Children are looked up by id; one not made yet gets nullptr and is made.
    for (const Node &c : n.children)
        update(c, m_made.value(c.id), w);
    w->show();
}

void Floor::apply(const Snapshot &s, bool showWindow)
{
    // open() and refill() always create m_window as a LineWidget, so the cast holds.
    auto *top = static_cast<LineWidget *>(m_window.get());
    // Compared before the lines are replaced; only when the window is not being shown, since
    // showing paints it anyway.
    const bool redraw = !showWindow && !std::equal(top->lines.begin(), top->lines.end(), s.root.lines.begin(),
                                                   s.root.lines.end(), [](const DrawnLine &a, const DrawnLine &b) {
                                                       return a.line == b.line && a.pen == b.pen;
                                                   });
    top->lines = s.root.lines;
    top->setWindowTitle(s.title);
    top->setFont(s.root.font);
    top->setPalette(s.root.palette);
    // Cleared per apply so hiding covers only what this snapshot lacks.
    m_seen.clear();
    m_seen << s.root.id;
    for (const Node &c : s.root.children)
        update(c, m_made.value(c.id), top);
    // What the window no longer shows.
    for (auto it = m_made.begin(); it != m_made.end(); ++it)
        if (it.value() && !m_seen.contains(it.key()))
            it.value()->hide();
    // Geometry and show only on a first showing; otherwise the window repaints only when its lines
    // changed.
    if (showWindow) {
        top->setGeometry(s.frame);
        top->show();
    } else if (redraw) {
        top->update();
    }
}

double Floor::open(const Snapshot &s)
{
    // Starts from nothing, so every widget is made and every table model is prepared before arm().
    close();
    prepareModels(s.root);
    // Made without a widget it watches any window opened after arm(), which includes the floor
    // window created just below.
    PaintWait wait;
    wait.arm();
    m_window = std::make_unique<LineWidget>(nullptr);
    m_made.insert(s.root.id, m_window.get());
    apply(s, true);
    wait.wait();
    m_seconds = wait.seconds();
    dropReplaced();
    return m_seconds;
}

// Shows before untimed, then times the change from before to after; everything true refills all
// content.
double Floor::refill(const Snapshot &before, const Snapshot &after, bool everything)
{
    // Another window than the one shown: built anew.
    const bool fresh = !m_window || m_made.value(before.root.id) != m_window.get();
    // A fresh window starts from an empty floor, so nothing from another window is reused.
    if (fresh)
        close();
    prepareModels(before.root);
    if (fresh) {
        m_window = std::make_unique<LineWidget>(nullptr);
        m_made.insert(before.root.id, m_window.get());
    }
    {
        // Untimed: brings the floor to the state before the action, shown only when fresh, and
        // waits for its paints.
        PaintWait shown(m_window.get());
        shown.arm();
        apply(before, fresh);
        shown.wait();
    }
    dropReplaced();
    // Lets the deferred deletions and timers left by that setup finish before the timed part.
    drainEvents();
    // Found before the clock starts: what the action left as it was.
    QHash<quintptr, const Node *> previous;
    index(before.root, previous);
    std::function<void(const Node &)> compare = [&](const Node &n) {
        // A widget is kept only when a node with the same id existed before with the same content;
        // new ids are always filled.
        if (const Node *p = previous.value(n.id); !everything && p && sameContent(*p, n))
            m_unchanged.insert(n.id);
        for (const Node &c : n.children)
            compare(c);
    };
    compare(after.root);
    // After the comparison, so unchanged tables get no prepared model.
    prepareModels(after.root);
    PaintWait wait(m_window.get());
    wait.arm();
    apply(after, false);
    // Cleared right after apply(), the only reader through update(), so the next refill starts
    // empty.
    m_unchanged.clear();
    wait.wait();
    m_seconds = wait.seconds();
    // The timed part's replaced and unused models are deleted after its paint time is taken.
    dropReplaced();
    return m_seconds;
}

} // namespace vesk::bench
