// Shared timing of the window benchmarks: the action, the floor and their ratio.
#include "bench/benchsupport.h"

#include "common/language.h"
#include "platform/ui/prompts.h"
#include "platform/grid/grid.h"

#include <QFile>

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <benchmark/benchmark.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace vesk::bench {

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) static void zeroUpper()
{
    _mm256_zeroupper();
}
#endif

void clearVectorState()
{
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx"))
        zeroUpper();
#endif
}

namespace {

QtMessageHandler g_handler = nullptr;

// The offscreen platform says, at every raise of a window, that it cannot:
// thousands of lines that would hide the results.
void filtraMessaggi(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    if (msg.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_handler(type, context, msg);
}

} // namespace

QApplication &application()
{
    static int argc = 1;
    static char name[] = "vesk_bench";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        g_handler = qInstallMessageHandler(filtraMessaggi);
        auto *a = new QApplication(argc, argv);
        clearVectorState();
        return a;
    }();
    return *app;
}

// --- waiting for a paint ----------------------------------------------------

PaintWait::PaintWait(QWidget *widget) : m_widget(widget)
{
    widget->installEventFilter(this);
}

void PaintWait::arm()
{
    m_paints = 0;
    m_lastPaintEnd = 0;
    m_seconds = 0;
    m_armed = true;
    m_clock.start();
}

bool PaintWait::eventFilter(QObject *watched, QEvent *event)
{
    // Only noted: the paint itself is the scroll area's, through its own
    // filter on the viewport, which must still see the event.
    if (event->type() == QEvent::Paint && watched == m_widget && m_armed)
        ++m_paints;
    return false;
}

namespace {

// One turn of the loop; true when it painted the watched widget.
bool turn(const int &paints, QEventLoop::ProcessEventsFlags flags)
{
    const int before = paints;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(flags);
    return paints != before;
}

} // namespace

void drainEvents()
{
    // Some work comes back on zero-time timers: a few quiet turns in a row
    // mean the loop is idle.
    int none = 0;
    for (int quiet = 0; quiet < 3; ++quiet)
        turn(none, QEventLoop::AllEvents);
}

bool PaintWait::wait(int timeoutMs)
{
    bool late = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&late] { late = true; });
    guard.start(timeoutMs);
    // A paint is over (flushed to the window) when the turn that delivered
    // it returns.
    while (m_paints == 0 && !late)
        turn(m_paints, QEventLoop::WaitForMoreEvents);
    m_lastPaintEnd = m_clock.nsecsElapsed();
    // Later paints of the same change (a layout that comes back on a timer)
    // belong to the wait too, up to a few quiet turns.
    for (int quiet = 0; quiet < 3 && !late;) {
        if (turn(m_paints, QEventLoop::AllEvents)) {
            m_lastPaintEnd = m_clock.nsecsElapsed();
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    m_seconds = double(m_lastPaintEnd) / 1e9;
    m_armed = false;
    return m_paints > 0;
}

// --- the cells of a grid ----------------------------------------------------

Cells copyCells(const Grid &g)
{
    Cells c;
    c.fixedRows = g.fixedRows();
    c.fixedCols = g.fixedCols();
    for (int r = 0; r < g.rows(); ++r) {
        c.texts << g.rowTexts(r);
        QVector<QColor> fore, back;
        QVector<bool> bold;
        QVector<int> alignment;
        for (int k = 0; k < g.cols(); ++k) {
            fore << g.cellForeColor(r, k);
            back << g.cellBackColor(r, k);
            bold << g.cellBold(r, k);
            alignment << int(g.effectiveAlignment(r, k));
        }
        c.fore << fore;
        c.back << back;
        c.bold << bold;
        c.alignment << alignment;
    }
    for (int k = 0; k < g.cols(); ++k)
        c.widths << (g.isColHidden(k) ? 0 : (g.colWidth(k) + 7) / 15);
    for (int r = 0; r < g.rows(); ++r)
        c.heights << (g.rowHeight(r) + 7) / 15;
    return c;
}

namespace {

void fillGrid(Grid *g, const Cells &c)
{
    g->setRows(0);
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setCols(int(c.widths.size()));
    for (int k = 0; k < c.widths.size(); ++k)
        g->setColWidth(k, c.widths[k] * 15);
    g->setRows(int(c.texts.size()));
    for (int r = 0; r < c.texts.size(); ++r) {
        g->setRowHeight(r, c.heights[r] * 15);
        for (int k = 0; k < c.widths.size(); ++k) {
            g->setTextMatrix(r, k, c.texts[r].value(k));
            if (c.fore[r][k].isValid())
                g->setCellForeColor(r, k, c.fore[r][k]);
            if (c.back[r][k].isValid())
                g->setCellBackColor(r, k, c.back[r][k]);
            if (c.bold[r][k])
                g->setCellBold(r, k, true);
            g->setCellAlignment(r, k, Qt::Alignment(c.alignment[r][k]));
        }
    }
    g->setFixedRows(c.fixedRows);
    g->setFixedCols(c.fixedCols);
}

std::unique_ptr<QStandardItemModel> fillModel(const Cells &c)
{
    const int cols = int(c.widths.size());
    const int fixed = c.fixedRows;
    auto m = std::make_unique<QStandardItemModel>(std::max(0, int(c.texts.size()) - fixed), cols);
    for (int k = 0; k < cols; ++k) {
        QStringList heading;
        for (int r = 0; r < fixed; ++r)
            heading << c.texts[r].value(k);
        m->setHorizontalHeaderItem(k, new QStandardItem(heading.join(QLatin1Char('\n'))));
    }
    for (int r = fixed; r < c.texts.size(); ++r) {
        for (int k = 0; k < cols; ++k) {
            auto *item = new QStandardItem(c.texts[r].value(k));
            if (c.fore[r][k].isValid())
                item->setForeground(c.fore[r][k]);
            if (c.back[r][k].isValid())
                item->setBackground(c.back[r][k]);
            if (c.bold[r][k]) {
                QFont f;
                f.setBold(true);
                item->setFont(f);
            }
            item->setTextAlignment(Qt::Alignment(c.alignment[r][k]));
            m->setItem(r - fixed, k, item);
        }
    }
    return m;
}

QTableView *stockView(QWidget *parent, const QRect &geometry)
{
    auto *v = new QTableView(parent);
    v->setGeometry(geometry);
    v->verticalHeader()->hide();
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->hide();
    return v;
}

// Sizes as the grid's, so that both show as many cells.
void stockSizes(QTableView *v, const Cells &c)
{
    if (c.heights.size() > c.fixedRows)
        v->verticalHeader()->setDefaultSectionSize(c.heights[c.fixedRows]);
    int heading = 0;
    for (int r = 0; r < c.fixedRows; ++r)
        heading += c.heights[r];
    if (heading > 0)
        v->horizontalHeader()->setFixedHeight(heading);
    for (int k = 0; k < c.widths.size(); ++k) {
        if (c.widths[k] <= 0)
            v->hideColumn(k);
        else
            v->setColumnWidth(k, c.widths[k]);
    }
}

} // namespace

// --- the floor --------------------------------------------------------------

Floor::Floor(Grid *grid) : m_original(grid) {}

Floor::~Floor()
{
    delete m_replay;
    delete m_view;
}

void Floor::measure(const Cells &cells, bool fresh)
{
    QWidget *parent = m_original->parentWidget();
    const QRect place = m_original->geometry();
    m_original->hide();
    drainEvents();

    // The same cells in a grid.
    QElapsedTimer clock;
    clock.start();
    if (fresh || !m_replay) {
        delete m_replay;
        m_replay = new Grid(parent);
        m_replay->setFont(m_original->font());
        m_replay->setGeometry(place);
        m_replay->hide();
    }
    const qint64 made = clock.nsecsElapsed();
    {
        PaintWait wait(m_replay->view()->viewport());
        wait.arm();
        fillGrid(m_replay, cells);
        m_replay->show();
        m_replay->raise();
        wait.wait();
        m_grid = double(made) / 1e9 + wait.seconds();
    }
    m_replay->hide();
    if (fresh)
        delete m_replay;
    drainEvents();

    // The same cells in a stock view.
    clock.restart();
    if (fresh || !m_view) {
        delete m_view;
        m_view = stockView(parent, place);
        m_view->setFont(m_original->font());
    }
    const qint64 built = clock.nsecsElapsed();
    {
        PaintWait wait(m_view->viewport());
        wait.arm();
        auto model = fillModel(cells);
        m_view->setModel(model.get());
        m_model = std::move(model);
        stockSizes(m_view, cells);
        m_view->show();
        m_view->raise();
        wait.wait();
        m_stock = double(built) / 1e9 + wait.seconds();
    }
    m_view->hide();
    if (fresh) {
        delete m_view;
        m_model.reset();
    }
    m_original->show();
    drainEvents();
}

// --- reporting --------------------------------------------------------------

void Versus::add(double seconds, const Floor &floor, int paints)
{
    m_time += seconds;
    // Never below the stock view alone.
    m_floor += std::max(floor.stockSeconds(), seconds - floor.gridSeconds() + floor.stockSeconds());
    m_grid += floor.gridSeconds();
    m_stock += floor.stockSeconds();
    m_paints += paints;
    ++m_n;
}

void Versus::report(benchmark::State &state) const
{
    if (m_n == 0)
        return;
    const double n = double(m_n);
    const double ratio = m_floor > 0 ? m_time / m_floor : 0;
    state.counters["floor_ms"] = benchmark::Counter(1e3 * m_floor / n);
    state.counters["ratio"] = benchmark::Counter(ratio);
    state.counters["grid_ms"] = benchmark::Counter(1e3 * m_grid / n);
    state.counters["stock_ms"] = benchmark::Counter(1e3 * m_stock / n);
    state.counters["paints"] = benchmark::Counter(double(m_paints) / n);
    state.SetLabel(QStringLiteral("target %1x floor: %2")
                       .arg(m_target)
                       .arg(ratio <= m_target ? QStringLiteral("met") : QStringLiteral("NOT met"))
                       .toStdString());
}

bool caricaLingua()
{
    return CaricaLinguaDaFile(QStringLiteral(VESK_PROGRAM_DIR "/Database/VeskLanguage.mdb"));
}

void preparaProgramma()
{
    application();
    static const bool pronto = [] {
        caricaLingua();
        setPrompts(std::make_unique<ScriptedPrompts>());
        return true;
    }();
    Q_UNUSED(pronto);
}

void copiaModello(const QString &path)
{
    QFile::remove(path);
    QFile::copy(QStringLiteral(VESK_PROGRAM_DIR "/Database/Vesk.mdb"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace vesk::bench
