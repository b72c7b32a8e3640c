// The grid of every result and editing window.
#include "platform/grid/grid.h"

#include "platform/ui/widgets.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace vesk {

QString unitsWhole(const QString &text)
{
    constexpr int kLongestUnit = 24;
    QString out;
    out.reserve(text.size() + 8);
    int open = -1; // position in out of the '(' of a group being copied
    for (const QChar c : text) {
        if (c == QLatin1Char('('))
            open = int(out.size());
        else if (c == QLatin1Char(')'))
            open = -1;
        else if (open >= 0 && out.size() - open > kLongestUnit)
            open = -1; // too long for a unit: an ordinary bracket
        if (open >= 0 && c == QLatin1Char(' ')) {
            out.append(QChar(0x00A0));
            continue;
        }
        out.append(c);
        if (open >= 0 && (c == QLatin1Char('/') || c == QLatin1Char('-')))
            out.append(QChar(0x2060));
    }
    return out;
}

namespace {

constexpr int kDefaultColPx = 64;

struct Cell {
    enum : quint8 { HasFore = 1, HasBack = 2, Bold = 4, HasAlign = 8 };
    // Whether the text reads as a number, worked out once per text: the
    // general alignment asks at every paint.
    enum class Numeric : quint8 { Unknown, No, Yes };
    QString text;
    QRgb fore = 0;
    QRgb back = 0;
    // The text's width in its font (bold or not), worked out by the first
    // widening that needs it; negative until then. Widths are multiples of
    // 1/64 pixel, which a float holds exactly.
    mutable float advance = -1;
    quint16 align = 0;
    quint8 flags = 0;
    mutable Numeric numeric = Numeric::Unknown;

    void setText(const QString &t)
    {
        text = t;
        numeric = Numeric::Unknown;
        advance = -1;
    }
};

struct Row {
    std::vector<Cell> cells;
    qint64 data = 0;
    int height = -1; // twips, -1 default
    bool merge = false;
};

struct Column {
    int width = -1; // twips, -1 default
    Qt::Alignment align;
    Qt::Alignment fixedAlign;
    bool merge = false;
    // The width its widest value needs, in pixels (0: no value), and whether
    // a change of its values has left it to be worked out again.
    int floorPx = 0;
    bool floorDirty = true;
};

bool looksNumeric(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    QLocale().toDouble(t, &ok);
    if (!ok)
        QLocale::c().toDouble(t, &ok);
    return ok;
}

// The widths of texts already measured, shared by every grid: the same names
// and numbers fill window after window, and shaping a text is what widening
// a column costs. Kept per font and resolution; a font that gathers more
// texts than a few libraries hold starts afresh.
qreal textWidth(const QFontMetricsF &fm, const QFont &font, const QString &text)
{
    struct Known {
        QFont font;
        qreal dpi;
        QHash<QString, qreal> widths;
    };
    constexpr int kFonts = 4;
    constexpr qsizetype kTexts = 200000;
    static std::vector<Known> known;
    const qreal dpi = fm.fontDpi();
    auto k = std::find_if(known.begin(), known.end(),
                          [&](const Known &x) { return x.dpi == dpi && x.font == font; });
    if (k == known.end()) {
        if (known.size() >= kFonts)
            known.erase(known.begin());
        known.push_back({font, dpi, {}});
        k = known.end() - 1;
    }
    auto w = k->widths.constFind(text);
    if (w != k->widths.cend())
        return *w;
    if (k->widths.size() >= kTexts)
        k->widths.clear();
    return *k->widths.insert(text, fm.horizontalAdvance(text));
}

// The pixels a cell gives its text beyond the text itself: the item
// view's text margin on either side and the grid line.
int textMarginPx(const QWidget *view)
{
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1;
}

// The text a cell `width` pixels wide (grid line excluded) shows: the whole
// text where it fits, else its beginning with an ellipsis, or nothing where
// not even that fits, so that a number is never shown cut into another one.
QString fittedText(const QString &text, const QFont &font, const QWidget *view, int width)
{
    const int room = width - (textMarginPx(view) - 1);
    const QFontMetrics fm(font);
    if (fm.horizontalAdvance(text) <= room)
        return text;
    return room > 0 ? fm.elidedText(text, Qt::ElideRight, room) : QString();
}

// The part in view of a cell that the view's edge cuts; empty where the
// whole cell is in view, or none of it.
QRect cutPart(const QAbstractItemView *view, const QRect &cell)
{
    const QRect inView = cell & view->viewport()->rect();
    return inView.width() < cell.width() ? inView : QRect();
}

} // namespace

// The cell store. The views see the shape last published (pubRows x pubCols),
// so the store can grow and shrink between two layouts without the views
// reading past it; data() checks the store's own bounds.
class GridModel : public QAbstractTableModel {
public:
    std::vector<Row> rows;
    std::vector<Column> columns;
    int fixedRows = 0;
    int fixedCols = 0;
    int pubRows = 0;
    int pubCols = 0;
    QColor headBack;
    QColor headFore;
    bool headingWrap = false;
    QFont bold; // only its weight is set: the view's font fills in the rest

    int nRows() const { return int(rows.size()); }
    int nCols() const { return int(columns.size()); }
    bool valid(int r, int c) const { return r >= 0 && c >= 0 && r < nRows() && c < nCols(); }
    bool fixedCell(int r, int c) const { return r < fixedRows || c < fixedCols; }
    Cell *cell(int r, int c) { return valid(r, c) ? &rows[size_t(r)].cells[size_t(c)] : nullptr; }
    const Cell *cell(int r, int c) const
    {
        return valid(r, c) ? &rows[size_t(r)].cells[size_t(c)] : nullptr;
    }

    Qt::Alignment alignment(int r, int c) const
    {
        const Cell *cl = cell(r, c);
        if (!cl)
            return {};
        Qt::Alignment a;
        if (cl->flags & Cell::HasAlign)
            a = Qt::Alignment(cl->align);
        else
            a = fixedCell(r, c) ? columns[size_t(c)].fixedAlign : columns[size_t(c)].align;
        if (!(a & Qt::AlignHorizontal_Mask)) {
            if (cl->numeric == Cell::Numeric::Unknown)
                cl->numeric = looksNumeric(cl->text) ? Cell::Numeric::Yes : Cell::Numeric::No;
            a |= cl->numeric == Cell::Numeric::Yes ? Qt::AlignRight : Qt::AlignLeft;
        }
        if (!(a & Qt::AlignVertical_Mask))
            a |= Qt::AlignVCenter;
        return a;
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : pubRows; }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : pubCols;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const Cell *cl = cell(index.row(), index.column());
        if (!cl)
            return {};
        const bool fixed = fixedCell(index.row(), index.column());
        switch (role) {
        case Qt::DisplayRole:
            return fixed && headingWrap ? unitsWhole(cl->text) : cl->text;
        case Qt::ForegroundRole:
            if (cl->flags & Cell::HasFore)
                return QBrush(QColor::fromRgb(cl->fore));
            return fixed ? QVariant(QBrush(headFore)) : QVariant();
        case Qt::BackgroundRole:
            if (cl->flags & Cell::HasBack)
                return QBrush(QColor::fromRgb(cl->back));
            return fixed ? QVariant(QBrush(headBack)) : QVariant();
        case Qt::FontRole:
            if (cl->flags & Cell::Bold)
                return bold;
            return {};
        case Qt::TextAlignmentRole:
            return int(alignment(index.row(), index.column()));
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (fixedCell(index.row(), index.column()))
            return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    bool shapeChanged() const { return pubRows != nRows() || pubCols != nCols(); }
    void publish()
    {
        beginResetModel();
        pubRows = nRows();
        pubCols = nCols();
        endResetModel();
    }
    void touchAll()
    {
        if (pubRows > 0 && pubCols > 0)
            emit dataChanged(index(0, 0), index(pubRows - 1, pubCols - 1));
    }
};

// Draws the current cell with a dotted frame, as the grid control did, and
// never with the style's translucent focus fill, which would change the
// colour a window gave the cell (an exceedance, say).
//
// A cell that the edge of its view cuts shows its text in the part in view,
// shortened with an ellipsis where it does not fit there: a number cut by
// the edge ("2.15" of "2.15E-03") would read as another number, and a
// heading whose beginning has scrolled away would stand blank over its
// values. A wrapping heading wraps in that part, its last line shortened.
// Such a drawing depends on the scroll position: a scroll repaints the cells
// that the edges cut before it and after it (GridView::scrollContentsBy).
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o(option);
        const bool focus = o.state & QStyle::State_HasFocus;
        o.state &= ~QStyle::State_HasFocus;
        const auto *view = qobject_cast<const QAbstractItemView *>(o.widget);
        const QRect inView = view ? cutPart(view, o.rect) : QRect();
        if (!inView.isEmpty()) {
            initStyleOption(&o, index);
            if (!(o.features & QStyleOptionViewItem::WrapText))
                o.text = fittedText(o.text, o.font, view, inView.width());
            o.rect = inView;
            view->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, view);
            o.rect = option.rect;
        } else {
            QStyledItemDelegate::paint(p, o, index);
        }
        if (!focus)
            return;
        p->save();
        p->setPen(QPen(o.palette.color(QPalette::WindowText), 1, Qt::DotLine));
        p->setBrush(Qt::NoBrush);
        p->drawRect(o.rect.adjusted(0, 0, -1, -1));
        p->restore();
    }
};

// The data view's headers only hold the place of the overlays laid on them
// (and the section sizes): they never paint, and their size is the one the
// grid gives them, so the stock header never measures every section's text.
class SpacerHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;
    QSize sizeHint() const override { return minimumSize(); }

protected:
    void paintEvent(QPaintEvent *) override {}
};

// One of the four views over the store: the scrolling data cells (Main) and,
// laid over its header areas, the fixed rows (Top), the fixed columns (Left)
// and their corner. The three overlays are made when a grid first has fixed
// rows or columns: most grids never need the left and corner ones.
class GridView : public QTableView {
public:
    enum Pane { Main, Top, Left, Corner };
    GridView(Grid *grid, Pane part, QWidget *parent)
        : QTableView(parent), m_grid(grid), m_part(part)
    {
        if (part == Main) {
            setHorizontalHeader(new SpacerHeader(Qt::Horizontal, this));
            setVerticalHeader(new SpacerHeader(Qt::Vertical, this));
        }
        setEditTriggers(NoEditTriggers);
        setSelectionMode(NoSelection);
        setItemDelegate(new GridDelegate(this));
        setHorizontalScrollMode(ScrollPerPixel);
        setVerticalScrollMode(ScrollPerPixel);
        setCornerButtonEnabled(false);
        horizontalHeader()->setMinimumSectionSize(0);
        verticalHeader()->setMinimumSectionSize(0);
        horizontalHeader()->setDefaultSectionSize(kDefaultColPx);
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        setWordWrap(false);
        if (part != Main) {
            horizontalHeader()->hide();
            verticalHeader()->hide();
            setFrameShape(QFrame::NoFrame);
            setFocusPolicy(Qt::NoFocus);
            setAutoScroll(false);
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
    }
    Pane part() const { return m_part; }
    void relayout() { updateGeometries(); }
    // The layout an item view keeps for a zero-time timer after a model
    // change, done now: done later it would paint the grid a second time.
    void layoutNow() { executeDelayedItemsLayout(); }

protected:
    void updateGeometries() override
    {
        QTableView::updateGeometries();
        if (m_part == Main)
            m_grid->placeOverlays();
        else
            m_grid->syncScroll();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        e->ignore();
        emit m_grid->keyPressed(e);
        if (e->isAccepted())
            return;
        QTableView::keyPressEvent(e);
    }
    // A view scrolls by moving the pixels it shows and painting only the
    // strip that comes into view. A cell cut by a side edge is drawn in its
    // part in view, so moved as it was it would show a stale drawing (a
    // number twice, a cut fragment), and a cell cut now was drawn whole:
    // both are painted again, so that the view shows what a fresh paint of
    // the new position draws. Every other cell in view was whole before and
    // is whole now, or comes into view in the strip. The fixed panes follow
    // the data view's scroll through here too.
    //
    // What is painted again is the columns of those cells, each a strip the
    // height of the view with the grid lines either side: a region of single
    // cells leaves one-pixel pieces of grid line beside the strip coming
    // into view, where the table view draws the crossing grid line as a dot
    // a pixel off.
    void scrollContentsBy(int dx, int dy) override
    {
        if (dx == 0) { // the side edges cut the same cells
            QTableView::scrollContentsBy(dx, dy);
            return;
        }
        const std::vector<QModelIndex> before = cutCells();
        QTableView::scrollContentsBy(dx, dy);
        QRegion stale;
        const int height = viewport()->height();
        const auto strip = [&](const QModelIndex &ix) {
            const QRect r = visualRect(ix);
            stale += QRect(r.left() - 1, 0, r.width() + 2, height);
        };
        for (const QModelIndex &ix : before)
            strip(ix);
        for (const QModelIndex &ix : cutCells())
            strip(ix);
        viewport()->update(stale);
    }
    // The cells in view that the left or right edge cuts (a merged block
    // through the cell of its row in the edge's column).
    std::vector<QModelIndex> cutCells() const
    {
        std::vector<QModelIndex> out;
        const QRect area = viewport()->rect();
        const int first = rowAt(0);
        if (first < 0 || area.isEmpty())
            return out;
        int last = rowAt(area.bottom());
        if (last < 0)
            last = model()->rowCount() - 1;
        for (const int x : {area.left(), area.right()}) {
            const int c = columnAt(x);
            if (c < 0)
                continue;
            for (int r = first; r <= last; ++r) {
                const QModelIndex ix = model()->index(r, c);
                if (!isRowHidden(r) && !cutPart(this, visualRect(ix)).isEmpty())
                    out.push_back(ix);
            }
        }
        return out;
    }
    // Typing in the grid does not jump to a matching cell.
    void keyboardSearch(const QString &) override {}
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        QTableView::currentChanged(current, previous);
        if (m_part == Main && current.isValid())
            m_grid->viewCurrentChanged(current.row(), current.column());
    }

private:
    Grid *m_grid;
    Pane m_part;
};

struct Grid::Private {
    GridModel *model = nullptr;
    GridView *main = nullptr;
    GridView *top = nullptr;
    GridView *left = nullptr;
    GridView *corner = nullptr;

    int row = 0;
    int col = 0;
    Merge merge = Merge::Never;
    QVector<QRect> merged;
    int defaultRowPx = 18;
    bool headingWrap = false;

    // The font the cached widths (each cell's advance, the characters'
    // advances below) were measured in; none before the first measure.
    std::optional<QFont> measuredIn;
    // Each column's floor (its widest value) is measured as the sum of its
    // characters' advances in the grid's font, normal and bold (-1: not
    // known yet): as fast as a look-up, where shaping every text of a grid
    // of thousands of rows would take a noticeable time. Kerning and
    // ligatures narrow a text rather than widen it, and the floor keeps the
    // pixel each side that widenColToText keeps for the rounding.
    float advances[2][256];
    bool floorsDirty = false;

    bool posted = false;
    bool dataDirty = false;
    bool layoutDirty = false;
    bool spansDirty = false;
    bool currentDirty = false;
    bool syncing = false;
    bool flushing = false;

    GridView *views(int i) const
    {
        switch (i) {
        case 0: return main;
        case 1: return top;
        case 2: return left;
        default: return corner;
        }
    }
    // The view showing a cell (the data view while an overlay is not made yet).
    GridView *viewFor(int r, int c) const
    {
        const bool fr = r < model->fixedRows;
        const bool fc = c < model->fixedCols;
        GridView *v = fr ? (fc ? corner : top) : (fc ? left : nullptr);
        return v ? v : main;
    }
    void setUp(Grid *g, GridView *v);
    void makeOverlays(Grid *g);
    // The width the column shows with: its own, or its floor where that
    // is wider; a hidden column stays hidden.
    int colPx(int c) const
    {
        const Column &col = model->columns[size_t(c)];
        const int px = col.width < 0 ? kDefaultColPx : twips(col.width);
        return px <= 0 ? px : std::max(px, col.floorPx);
    }
    // Measuring in `font`: widths measured in another font no longer hold,
    // nor the floors made of them.
    void measureIn(const QFont &font)
    {
        if (measuredIn == font)
            return;
        if (measuredIn)
            for (const Row &r : model->rows)
                for (const Cell &c : r.cells)
                    c.advance = -1;
        std::fill(&advances[0][0], &advances[0][0] + 2 * 256, -1.0f);
        measuredIn = font;
        floorsChanged();
    }
    // The pixels a column gives beyond its widest text: the item view's text
    // margin on either side, the grid line, and a pixel each side for the
    // rounding of the text layout.
    int columnMarginPx() const { return textMarginPx(main) + 2; }
    void floorsChanged(int c = -1)
    {
        if (c >= 0)
            model->columns[size_t(c)].floorDirty = true;
        else
            for (Column &col : model->columns)
                col.floorDirty = true;
        floorsDirty = true;
    }
    int rowPx(int r) const
    {
        const int h = model->rows[size_t(r)].height;
        return h < 0 ? defaultRowPx : twips(h);
    }
    bool mergeAffected(int r, int c) const
    {
        return merge != Merge::Never
            && (model->rows[size_t(r)].merge || model->columns[size_t(c)].merge);
    }
};

void Grid::Private::setUp(Grid *g, GridView *v)
{
    v->setModel(model);
    v->verticalHeader()->setDefaultSectionSize(defaultRowPx);
    QObject::connect(v, &QAbstractItemView::clicked, g, [g](const QModelIndex &ix) {
        // A row's fixed cells pick the row, as a click on its name does.
        if (ix.row() >= g->fixedRows() && ix.column() < g->fixedCols())
            g->setCurrent(ix.row(), std::max(g->d->col, g->fixedCols()));
        emit g->clicked(ix.row(), ix.column());
    });
    QObject::connect(v, &QAbstractItemView::doubleClicked, g,
                     [g](const QModelIndex &ix) { emit g->doubleClicked(ix.row(), ix.column()); });
    if (v != main) {
        v->setWordWrap(headingWrap);
        v->viewport()->installEventFilter(g);
        v->hide();
    }
}

// The overlays the fixed rows and columns need, made once.
void Grid::Private::makeOverlays(Grid *g)
{
    const bool rows = model->fixedRows > 0;
    const bool cols = model->fixedCols > 0;
    auto make = [&](GridView *&v, GridView::Pane part) {
        if (v)
            return;
        v = new GridView(g, part, main);
        setUp(g, v);
    };
    if (rows)
        make(top, GridView::Top);
    if (cols)
        make(left, GridView::Left);
    if (rows && cols)
        make(corner, GridView::Corner);
}

Grid::Grid(QWidget *parent) : QWidget(parent), d(std::make_unique<Private>())
{
    d->model = new GridModel;
    d->model->setParent(this);
    d->model->headBack = palette().color(QPalette::Button);
    d->model->headFore = palette().color(QPalette::ButtonText);
    d->model->bold.setBold(true);
    d->defaultRowPx = fontMetrics().height() + 4;

    d->main = new GridView(this, GridView::Main, this);
    d->main->horizontalHeader()->hide();
    d->main->verticalHeader()->hide();
    d->setUp(this, d->main);
    connect(d->main->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { syncScroll(); });
    connect(d->main->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { syncScroll(); });

    setFocusProxy(d->main);
}

// The data view fills the grid, resized at once (a layout would do it a
// turn of the event loop later, after a first paint at the old size).
void Grid::resizeEvent(QResizeEvent *e)
{
    d->main->setGeometry(rect());
    QWidget::resizeEvent(e);
}

QSize Grid::sizeHint() const
{
    return d->main->sizeHint();
}

QSize Grid::minimumSizeHint() const
{
    return d->main->minimumSizeHint();
}

Grid::~Grid()
{
    // Take the views down while the state they call back into still exists.
    d->top = d->left = d->corner = nullptr;
    delete std::exchange(d->main, nullptr);
}

QTableView *Grid::view() const
{
    return d->main;
}

// --- pending work ----------------------------------------------------------

void Grid::schedule()
{
    if (d->posted)
        return;
    d->posted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            d->posted = false;
            flush();
        },
        Qt::QueuedConnection);
}

void Grid::flush() const
{
    const_cast<Grid *>(this)->applyPending();
}

namespace {

void applySection(QHeaderView *h, int i, bool hidden, int size)
{
    if (hidden) {
        if (!h->isSectionHidden(i))
            h->hideSection(i);
        return;
    }
    if (h->isSectionHidden(i))
        h->showSection(i);
    if (h->sectionSize(i) != size)
        h->resizeSection(i, size);
}

} // namespace

void Grid::applyPending()
{
    if (d->flushing)
        return;
    GridModel *m = d->model;
    const bool structure = m->shapeChanged();
    if (!structure && !d->dataDirty && !d->layoutDirty && !d->spansDirty && !d->currentDirty && !d->floorsDirty)
        return;
    d->flushing = true;
    if (d->floorsDirty && measureFloors())
        d->layoutDirty = true;

    const int hScroll = d->main->horizontalScrollBar()->value();
    const int vScroll = d->main->verticalScrollBar()->value();
    if (structure) {
        d->syncing = true;
        m->publish();
        d->syncing = false;
        d->layoutDirty = d->spansDirty = d->currentDirty = d->dataDirty = true;
        d->dataDirty = false;
    }
    const bool layout = d->layoutDirty;
    const bool spans = d->spansDirty;

    if (d->layoutDirty) {
        d->layoutDirty = false;
        const int fr = m->fixedRows;
        const int fc = m->fixedCols;
        d->makeOverlays(this);
        // The views hear of no single section: each would answer on a
        // zero-time timer and paint the grid again. They are laid out and
        // repainted once below. A header with updates on also works out the
        // position of every section it resizes or hides, which made hiding
        // thousands of rows quadratic: its updates stay off meanwhile.
        std::vector<std::unique_ptr<QSignalBlocker>> quiet;
        std::vector<QHeaderView *> paused;
        for (int i = 0; i < 4; ++i)
            if (GridView *v = d->views(i))
                for (QHeaderView *h : {v->horizontalHeader(), v->verticalHeader()}) {
                    quiet.push_back(std::make_unique<QSignalBlocker>(h));
                    if (h->updatesEnabled()) {
                        h->setUpdatesEnabled(false);
                        paused.push_back(h);
                    }
                }
        int headH = 0;
        int headW = 0;
        // Main and Left show the data rows, Top and Corner the fixed ones.
        // (Sections outside a view are hidden rather than left to its clip:
        // an item view paints every section up to its header's end.)
        for (int r = 0; r < m->nRows(); ++r) {
            const int px = d->rowPx(r);
            const bool zero = px <= 0;
            if (r < fr && !zero)
                headH += px;
            applySection(d->main->verticalHeader(), r, zero || r < fr, px);
            if (d->left)
                applySection(d->left->verticalHeader(), r, zero || r < fr, px);
            if (d->top)
                applySection(d->top->verticalHeader(), r, zero || r >= fr, px);
            if (d->corner)
                applySection(d->corner->verticalHeader(), r, zero || r >= fr, px);
        }
        for (int c = 0; c < m->nCols(); ++c) {
            const int px = d->colPx(c);
            const bool zero = px <= 0;
            if (c < fc && !zero)
                headW += px;
            applySection(d->main->horizontalHeader(), c, zero || c < fc, px);
            if (d->top)
                applySection(d->top->horizontalHeader(), c, zero || c < fc, px);
            if (d->left)
                applySection(d->left->horizontalHeader(), c, zero || c >= fc, px);
            if (d->corner)
                applySection(d->corner->horizontalHeader(), c, zero || c >= fc, px);
        }
        QHeaderView *hh = d->main->horizontalHeader();
        QHeaderView *vh = d->main->verticalHeader();
        hh->setFixedHeight(headH);
        hh->setVisible(fr > 0 && headH > 0);
        vh->setFixedWidth(headW);
        vh->setVisible(fc > 0 && headW > 0);
        for (GridView *v : {d->top, d->left, d->corner})
            if (v)
                v->setWordWrap(d->headingWrap);
        for (QHeaderView *h : paused)
            h->setUpdatesEnabled(true);
        quiet.clear();
        for (int i = 0; i < 4; ++i)
            if (GridView *v = d->views(i)) {
                if (v != d->main)
                    v->relayout();
                v->viewport()->update();
            }
        d->main->relayout();
    }

    if (d->spansDirty) {
        d->spansDirty = false;
        for (int i = 0; i < 4; ++i)
            if (d->views(i))
                d->views(i)->clearSpans();
        d->merged.clear();
        if (d->merge != Merge::Never)
            computeMerges();
        const int fr = m->fixedRows;
        const int fc = m->fixedCols;
        const QRect quads[4] = {
            QRect(QPoint(fc, fr), QPoint(m->nCols() - 1, m->nRows() - 1)), // main
            QRect(QPoint(fc, 0), QPoint(m->nCols() - 1, fr - 1)),          // top
            QRect(QPoint(0, fr), QPoint(fc - 1, m->nRows() - 1)),          // left
            QRect(QPoint(0, 0), QPoint(fc - 1, fr - 1)),                   // corner
        };
        for (const QRect &block : std::as_const(d->merged)) {
            for (int i = 0; i < 4; ++i) {
                const QRect part = block & quads[i];
                if (d->views(i) && part.width() * part.height() > 1)
                    d->views(i)->setSpan(part.y(), part.x(), part.height(), part.width());
            }
        }
    }

    if (d->dataDirty) {
        d->dataDirty = false;
        m->touchAll();
    }

    if (d->currentDirty) {
        d->currentDirty = false;
        d->syncing = true;
        QItemSelectionModel *sel = d->main->selectionModel();
        if (m->valid(d->row, d->col) && !m->fixedCell(d->row, d->col))
            sel->setCurrentIndex(m->index(d->row, d->col), QItemSelectionModel::NoUpdate);
        else
            sel->clearCurrentIndex();
        d->syncing = false;
    }

    if (structure || layout || spans)
        for (int i = 0; i < 4; ++i)
            if (GridView *v = d->views(i))
                v->layoutNow();

    if (structure) {
        d->main->horizontalScrollBar()->setValue(hScroll);
        d->main->verticalScrollBar()->setValue(vScroll);
    }
    syncScroll();
    d->flushing = false;
    if (layout || spans)
        emit layoutApplied();
}

void Grid::placeOverlays()
{
    if (!d || !d->main)
        return;
    const QHeaderView *hh = d->main->horizontalHeader();
    const QHeaderView *vh = d->main->verticalHeader();
    const bool showTop = !hh->isHidden() && d->top;
    const bool showLeft = !vh->isHidden() && d->left;
    if (d->top)
        d->top->setVisible(showTop);
    if (d->left)
        d->left->setVisible(showLeft);
    if (d->corner)
        d->corner->setVisible(showTop && showLeft);
    if (showTop) {
        d->top->setGeometry(hh->geometry());
        d->top->raise();
    }
    if (showLeft) {
        d->left->setGeometry(vh->geometry());
        d->left->raise();
    }
    if (showTop && showLeft && d->corner) {
        d->corner->setGeometry(vh->geometry().x(), hh->geometry().y(), vh->width(), hh->height());
        d->corner->raise();
    }
    syncScroll();
}

void Grid::syncScroll()
{
    if (!d || !d->main)
        return;
    if (d->top) {
        d->top->horizontalScrollBar()->setValue(d->main->horizontalScrollBar()->value());
        d->top->verticalScrollBar()->setValue(0);
    }
    if (d->left) {
        d->left->verticalScrollBar()->setValue(d->main->verticalScrollBar()->value());
        d->left->horizontalScrollBar()->setValue(0);
    }
    if (d->corner) {
        d->corner->horizontalScrollBar()->setValue(0);
        d->corner->verticalScrollBar()->setValue(0);
    }
}

void Grid::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::FontChange) {
        d->floorsChanged();
        schedule();
    }
    if (e->type() == QEvent::PaletteChange) {
        d->model->headBack = palette().color(QPalette::Button);
        d->model->headFore = palette().color(QPalette::ButtonText);
        d->dataDirty = true;
        schedule();
    }
    QWidget::changeEvent(e);
}

bool Grid::eventFilter(QObject *watched, QEvent *e)
{
    // The fixed areas never scroll on their own: the wheel goes to the data.
    if (e->type() == QEvent::Wheel && d->main && watched != d->main->viewport()) {
        QCoreApplication::sendEvent(d->main->viewport(), e);
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

// --- shape -----------------------------------------------------------------

int Grid::rows() const
{
    return d->model->nRows();
}

void Grid::setRows(int rows)
{
    rows = std::max(0, rows);
    GridModel *m = d->model;
    if (rows == m->nRows())
        return;
    Row blank;
    blank.cells.resize(size_t(m->nCols()));
    m->rows.resize(size_t(rows), blank);
    m->fixedRows = std::min(m->fixedRows, rows);
    if (d->row >= rows)
        setCurrent(rows - 1, d->col);
    d->floorsChanged();
    d->layoutDirty = d->spansDirty = d->dataDirty = true;
    schedule();
}

int Grid::cols() const
{
    return d->model->nCols();
}

void Grid::setCols(int cols)
{
    cols = std::max(0, cols);
    GridModel *m = d->model;
    if (cols == m->nCols())
        return;
    m->columns.resize(size_t(cols));
    for (Row &r : m->rows)
        r.cells.resize(size_t(cols));
    m->fixedCols = std::min(m->fixedCols, cols);
    if (d->col >= cols)
        setCurrent(d->row, cols - 1);
    d->floorsDirty = true; // the new columns are yet to be measured
    d->layoutDirty = d->spansDirty = d->dataDirty = true;
    schedule();
}

int Grid::fixedRows() const
{
    return d->model->fixedRows;
}

void Grid::setFixedRows(int n)
{
    n = std::clamp(n, 0, rows());
    if (n == d->model->fixedRows)
        return;
    d->model->fixedRows = n;
    d->floorsChanged(); // headings are no values
    d->layoutDirty = d->spansDirty = d->dataDirty = d->currentDirty = true;
    schedule();
}

int Grid::fixedCols() const
{
    return d->model->fixedCols;
}

void Grid::setFixedCols(int n)
{
    n = std::clamp(n, 0, cols());
    if (n == d->model->fixedCols)
        return;
    d->model->fixedCols = n;
    d->layoutDirty = d->spansDirty = d->dataDirty = d->currentDirty = true;
    schedule();
}

// --- texts -----------------------------------------------------------------

QString Grid::textMatrix(int row, int col) const
{
    const Cell *cl = d->model->cell(row, col);
    return cl ? cl->text : QString();
}

void Grid::setTextMatrix(int row, int col, const QString &text)
{
    Cell *cl = d->model->cell(row, col);
    if (!cl || cl->text == text)
        return;
    cl->setText(text);
    d->dataDirty = true;
    if (row >= d->model->fixedRows)
        d->floorsChanged(col);
    if (d->mergeAffected(row, col))
        d->spansDirty = true;
    schedule();
}

void Grid::addRow(const QStringList &fields, int index)
{
    GridModel *m = d->model;
    if (index < 0 || index > m->nRows())
        index = m->nRows();
    Row row;
    row.cells.resize(size_t(m->nCols()));
    const int n = std::min(int(fields.size()), m->nCols());
    for (int c = 0; c < n; ++c)
        row.cells[size_t(c)].setText(fields[c]);
    m->rows.insert(m->rows.begin() + index, std::move(row));
    if (index <= d->row && m->nRows() > 1)
        ++d->row;
    d->floorsChanged();
    d->layoutDirty = d->spansDirty = d->currentDirty = d->dataDirty = true;
    schedule();
}

void Grid::removeItem(int row)
{
    GridModel *m = d->model;
    if (row < 0 || row >= m->nRows())
        return;
    m->rows.erase(m->rows.begin() + row);
    if (row < m->fixedRows)
        --m->fixedRows;
    d->floorsChanged();
    if (d->row > row || d->row >= m->nRows())
        setCurrent(std::max(0, d->row - 1), d->col);
    d->layoutDirty = d->spansDirty = d->currentDirty = d->dataDirty = true;
    schedule();
}

void Grid::clear()
{
    for (Row &r : d->model->rows) {
        r.data = 0;
        for (Cell &c : r.cells)
            c = Cell();
    }
    d->floorsChanged();
    d->dataDirty = d->spansDirty = true;
    schedule();
}

QStringList Grid::rowTexts(int row) const
{
    QStringList out;
    if (row < 0 || row >= rows())
        return out;
    const Row &r = d->model->rows[size_t(row)];
    out.reserve(int(r.cells.size()));
    for (const Cell &c : r.cells)
        out << c.text;
    return out;
}

QVector<QStringList> Grid::allRows() const
{
    QVector<QStringList> out;
    out.reserve(rows());
    for (int r = 0; r < rows(); ++r)
        out << rowTexts(r);
    return out;
}

// --- cell look -------------------------------------------------------------

QColor Grid::cellForeColor(int row, int col) const
{
    const Cell *cl = d->model->cell(row, col);
    return cl && (cl->flags & Cell::HasFore) ? QColor::fromRgb(cl->fore) : QColor();
}

void Grid::setCellForeColor(int row, int col, const QColor &color)
{
    Cell *cl = d->model->cell(row, col);
    if (!cl)
        return;
    if (color.isValid()) {
        cl->fore = color.rgb();
        cl->flags |= Cell::HasFore;
    } else {
        cl->flags &= quint8(~Cell::HasFore);
    }
    d->dataDirty = true;
    schedule();
}

QColor Grid::cellBackColor(int row, int col) const
{
    const Cell *cl = d->model->cell(row, col);
    return cl && (cl->flags & Cell::HasBack) ? QColor::fromRgb(cl->back) : QColor();
}

void Grid::setCellBackColor(int row, int col, const QColor &color)
{
    Cell *cl = d->model->cell(row, col);
    if (!cl)
        return;
    if (color.isValid()) {
        cl->back = color.rgb();
        cl->flags |= Cell::HasBack;
    } else {
        cl->flags &= quint8(~Cell::HasBack);
    }
    d->dataDirty = true;
    schedule();
}

bool Grid::cellBold(int row, int col) const
{
    const Cell *cl = d->model->cell(row, col);
    return cl && (cl->flags & Cell::Bold);
}

void Grid::setCellBold(int row, int col, bool bold)
{
    Cell *cl = d->model->cell(row, col);
    if (!cl)
        return;
    if (bold == bool(cl->flags & Cell::Bold))
        return;
    if (bold)
        cl->flags |= Cell::Bold;
    else
        cl->flags &= quint8(~Cell::Bold);
    cl->advance = -1;
    if (row >= d->model->fixedRows)
        d->floorsChanged(col);
    d->dataDirty = true;
    schedule();
}

Qt::Alignment Grid::colAlignment(int col) const
{
    return col >= 0 && col < cols() ? d->model->columns[size_t(col)].align : Qt::Alignment();
}

void Grid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= cols())
        return;
    d->model->columns[size_t(col)].align = alignment;
    d->dataDirty = true;
    schedule();
}

Qt::Alignment Grid::fixedAlignment(int col) const
{
    return col >= 0 && col < cols() ? d->model->columns[size_t(col)].fixedAlign : Qt::Alignment();
}

void Grid::setFixedAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= cols())
        return;
    d->model->columns[size_t(col)].fixedAlign = alignment;
    d->dataDirty = true;
    schedule();
}

void Grid::setCellAlignment(int row, int col, Qt::Alignment alignment)
{
    Cell *cl = d->model->cell(row, col);
    if (!cl)
        return;
    if (alignment) {
        cl->align = quint16(alignment.toInt());
        cl->flags |= Cell::HasAlign;
    } else {
        cl->flags &= quint8(~Cell::HasAlign);
    }
    d->dataDirty = true;
    schedule();
}

Qt::Alignment Grid::effectiveAlignment(int row, int col) const
{
    return d->model->alignment(row, col);
}

// --- sizes -----------------------------------------------------------------

int Grid::colWidth(int col) const
{
    if (col < 0 || col >= cols())
        return 0;
    const int w = d->model->columns[size_t(col)].width;
    return w < 0 ? kDefaultColPx * 15 : w;
}

void Grid::setColWidth(int col, int twipsWidth)
{
    if (col < 0 || col >= cols())
        return;
    d->model->columns[size_t(col)].width = std::max(-1, twipsWidth);
    d->layoutDirty = true;
    schedule();
}

int Grid::shownColWidth(int col) const
{
    if (col < 0 || col >= cols())
        return 0;
    flush();
    return std::max(0, d->colPx(col)) * 15;
}

QString Grid::shownText(int row, int col) const
{
    const QString text = textMatrix(row, col);
    if (text.isEmpty() || (d->headingWrap && isFixed(row, col)))
        return text;
    flush();
    const GridView *v = d->viewFor(row, col);
    const QRect inView = cutPart(v, v->visualRect(d->model->index(row, col)));
    if (inView.isEmpty())
        return text;
    QFont font = v->font();
    font.setBold(cellBold(row, col));
    return fittedText(text, font, v, inView.width());
}

bool Grid::isColHidden(int col) const
{
    return col >= 0 && col < cols() && d->colPx(col) <= 0;
}

void Grid::widenColToText(int col)
{
    if (col < 0 || col >= cols() || isColHidden(col))
        return;
    GridModel *m = d->model;
    const QFont normale = d->main->font();
    d->measureIn(normale);
    QFont marcato = normale;
    marcato.setBold(true);
    const QFontMetricsF fmNormale(normale), fmMarcato(marcato);
    auto misura = [&](const QString &testo, bool bold) {
        return bold ? textWidth(fmMarcato, marcato, testo) : textWidth(fmNormale, normale, testo);
    };
    qreal px = 0;
    for (int r = 0; r < rows(); ++r) {
        const Cell *cl = m->cell(r, col);
        if (cl->text.isEmpty())
            continue;
        const bool bold = cl->flags & Cell::Bold;
        if (!d->headingWrap || r >= fixedRows()) {
            // Each cell is measured once until its text or weight changes.
            if (cl->advance < 0)
                cl->advance = float(misura(cl->text, bold));
            px = std::max(px, qreal(cl->advance));
            continue;
        }
        // A wrapping heading needs its longest unbreakable piece (a word or
        // a whole unit).
        for (const QString &parola : unitsWhole(cl->text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            px = std::max(px, misura(parola, bold));
    }
    if (px == 0)
        return;
    const int larghezza = (int(std::ceil(px)) + d->columnMarginPx()) * 15;
    if (larghezza > colWidth(col))
        setColWidth(col, larghezza);
}

int Grid::rowHeight(int row) const
{
    if (row < 0 || row >= rows())
        return 0;
    const int h = d->model->rows[size_t(row)].height;
    return h < 0 ? d->defaultRowPx * 15 : h;
}

void Grid::setRowHeight(int row, int twipsHeight)
{
    if (row < 0 || row >= rows())
        return;
    d->model->rows[size_t(row)].height = std::max(-1, twipsHeight);
    d->layoutDirty = true;
    schedule();
}

void Grid::setHeadingWordWrap(bool wrap)
{
    d->headingWrap = wrap;
    d->model->headingWrap = wrap;
    d->dataDirty = true;
    d->layoutDirty = true;
    schedule();
}

// --- row keys --------------------------------------------------------------

qint64 Grid::rowData(int row) const
{
    return row >= 0 && row < rows() ? d->model->rows[size_t(row)].data : 0;
}

void Grid::setRowData(int row, qint64 key)
{
    if (row >= 0 && row < rows())
        d->model->rows[size_t(row)].data = key;
}

int Grid::findRowData(qint64 key) const
{
    const auto &rs = d->model->rows;
    for (size_t r = 0; r < rs.size(); ++r)
        if (rs[r].data == key)
            return int(r);
    return -1;
}

// --- current cell and scrolling --------------------------------------------

int Grid::row() const
{
    return d->row;
}

int Grid::col() const
{
    return d->col;
}

void Grid::setCurrent(int row, int col)
{
    row = std::clamp(row, 0, std::max(0, rows() - 1));
    col = std::clamp(col, 0, std::max(0, cols() - 1));
    d->currentDirty = true;
    schedule();
    if (row == d->row && col == d->col)
        return;
    d->row = row;
    d->col = col;
    emit currentCellChanged(row, col);
}

void Grid::viewCurrentChanged(int row, int col)
{
    if (!d->main || d->syncing || (row == d->row && col == d->col))
        return;
    d->row = row;
    d->col = col;
    emit currentCellChanged(row, col);
}

QRect Grid::cellRect(int row, int col) const
{
    flush();
    GridModel *m = d->model;
    if (!m->valid(row, col) || d->colPx(col) <= 0 || d->rowPx(row) <= 0)
        return {};
    const GridView *v = d->viewFor(row, col);
    QRect r = v->visualRect(m->index(row, col));
    if (v->showGrid())
        r.adjust(0, 0, 1, 1);
    return QRect(v->viewport()->mapTo(this, r.topLeft()), r.size());
}

void Grid::ensureVisible(int row, int col)
{
    flush();
    GridModel *m = d->model;
    const int r = std::max(row, m->fixedRows);
    const int c = std::max(col, m->fixedCols);
    if (m->valid(r, c))
        d->main->scrollTo(m->index(r, c));
}

int Grid::topRow() const
{
    flush();
    const int r = d->main->rowAt(0);
    return r < 0 ? fixedRows() : r;
}

void Grid::setTopRow(int row)
{
    flush();
    if (row < fixedRows() || row >= rows())
        return;
    d->main->verticalScrollBar()->setValue(d->main->verticalHeader()->sectionPosition(row));
}

// --- merged cells ----------------------------------------------------------

Grid::Merge Grid::mergeCells() const
{
    return d->merge;
}

void Grid::setMergeCells(Merge mode)
{
    d->merge = mode;
    d->floorsChanged();
    d->spansDirty = true;
    schedule();
}

bool Grid::mergeRow(int row) const
{
    return row >= 0 && row < rows() && d->model->rows[size_t(row)].merge;
}

void Grid::setMergeRow(int row, bool merge)
{
    if (row < 0 || row >= rows())
        return;
    d->model->rows[size_t(row)].merge = merge;
    d->floorsChanged();
    d->spansDirty = true;
    schedule();
}

bool Grid::mergeCol(int col) const
{
    return col >= 0 && col < cols() && d->model->columns[size_t(col)].merge;
}

void Grid::setMergeCol(int col, bool merge)
{
    if (col < 0 || col >= cols())
        return;
    d->model->columns[size_t(col)].merge = merge;
    d->spansDirty = true;
    schedule();
}

QRect Grid::mergedRange(int row, int col) const
{
    flush();
    for (const QRect &b : std::as_const(d->merged))
        if (b.contains(col, row))
            return b;
    return QRect(col, row, 1, 1);
}

// Works out the floor of every column whose values changed; true when one
// moved. A value is a data cell's text: headings wrap or stay as their
// window sizes them, and a row that merges is no single column's.
bool Grid::measureFloors()
{
    GridModel *m = d->model;
    const QFont normal = d->main->font();
    d->measureIn(normal);
    d->floorsDirty = false;
    QFont bold = normal;
    bold.setBold(true);
    const QFontMetricsF metrics[2] = {QFontMetricsF(normal), QFontMetricsF(bold)};
    auto width = [&](const QString &text, bool b) {
        float w = 0;
        float *adv = d->advances[b ? 1 : 0];
        for (const QChar ch : text) {
            const ushort u = ch.unicode();
            if (u < 256) {
                if (adv[u] < 0)
                    adv[u] = float(metrics[b ? 1 : 0].horizontalAdvance(ch));
                w += adv[u];
            } else {
                w += float(metrics[b ? 1 : 0].horizontalAdvance(ch));
            }
        }
        return w;
    };
    const int margin = d->columnMarginPx();
    bool moved = false;
    for (int c = 0; c < m->nCols(); ++c) {
        Column &col = m->columns[size_t(c)];
        if (!col.floorDirty)
            continue;
        col.floorDirty = false;
        float widest = 0;
        for (int r = m->fixedRows; r < m->nRows(); ++r) {
            const Row &row = m->rows[size_t(r)];
            const Cell &cl = row.cells[size_t(c)];
            if (cl.text.isEmpty() || (row.merge && d->merge != Merge::Never))
                continue;
            widest = std::max(widest, width(cl.text, cl.flags & Cell::Bold));
        }
        const int floor = widest > 0 ? int(std::ceil(widest)) + margin : 0;
        if (floor != col.floorPx) {
            col.floorPx = floor;
            moved = true;
        }
    }
    return moved;
}

// Blocks of equal neighbouring texts, found column by column so that a
// column's vertical merges can depend on those of the column to its left.
// Every block is a rectangle: a horizontal run merges down only into an
// identical run below it.
void Grid::computeMerges()
{
    const GridModel *m = d->model;
    const int nr = m->nRows();
    const int nc = m->nCols();
    if (nr == 0 || nc == 0)
        return;
    const Merge mode = d->merge;
    auto text = [m](int r, int c) -> const QString & { return m->rows[size_t(r)].cells[size_t(c)].text; };
    auto candidate = [&](int r, int c) {
        return !text(r, c).isEmpty() && (mode != Merge::FixedOnly || m->fixedCell(r, c));
    };

    // joined[r][c]: cell (r, c) merges with (r, c + 1) in its row.
    std::vector<std::vector<char>> joined(size_t(nr), std::vector<char>(size_t(nc), 0));
    for (int r = 0; r < nr; ++r) {
        if (!m->rows[size_t(r)].merge)
            continue;
        for (int c = 0; c + 1 < nc; ++c) {
            bool j = candidate(r, c) && candidate(r, c + 1) && text(r, c) == text(r, c + 1);
            if (j && mode == Merge::RestrictRows && r > 0)
                j = joined[size_t(r - 1)][size_t(c)];
            joined[size_t(r)][size_t(c)] = j;
        }
    }
    auto runEnd = [&](int r, int c) {
        while (c + 1 < nc && joined[size_t(r)][size_t(c)])
            ++c;
        return c;
    };
    auto runStarts = [&](int r, int c) { return c == 0 || !joined[size_t(r)][size_t(c - 1)]; };

    std::vector<int> owner(size_t(nr) * size_t(nc), -1);
    auto own = [&](int r, int c) -> int & { return owner[size_t(r) * size_t(nc) + size_t(c)]; };
    int next = 0;
    for (int c = 0; c < nc; ++c) {
        for (int r = 0; r < nr; ++r) {
            if (own(r, c) >= 0)
                continue;
            const int end = runEnd(r, c);
            bool colsMerge = true;
            for (int k = c; k <= end; ++k)
                colsMerge = colsMerge && m->columns[size_t(k)].merge;
            int bottom = r;
            while (colsMerge && candidate(r, c) && bottom + 1 < nr) {
                const int below = bottom + 1;
                if (!runStarts(below, c) || runEnd(below, c) != end || !candidate(below, c)
                    || text(below, c) != text(r, c))
                    break;
                if (mode == Merge::RestrictColumns && c > 0 && own(bottom, c - 1) != own(below, c - 1))
                    break;
                bottom = below;
            }
            for (int rr = r; rr <= bottom; ++rr)
                for (int k = c; k <= end; ++k)
                    own(rr, k) = next;
            ++next;
            if (bottom > r || end > c)
                d->merged << QRect(QPoint(c, r), QPoint(end, bottom));
        }
    }
}

} // namespace vesk
