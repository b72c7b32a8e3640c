#include "bench/benchsupport.h"

#include "platform/grid/grid.h"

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

QApplication &application()
{
    static int argc = 1;
    static char name[] = "vesk_bench";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    if (event->type() != QEvent::Paint || watched != m_widget || m_inPaint || !m_armed)
        return false;
    // Paint now, so that the end of this paint can be timed.
    m_inPaint = true;
    watched->event(event);
    m_inPaint = false;
    ++m_paints;
    m_lastPaintEnd = m_clock.nsecsElapsed();
    return true;
}

void drainEvents()
{
    // Some work comes back on zero-time timers: a few quiet passes in a row
    // mean the loop is idle.
    for (int quiet = 0; quiet < 3; ++quiet) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool PaintWait::wait(int timeoutMs)
{
    bool late = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&late] { late = true; });
    guard.start(timeoutMs);
    while (m_paints == 0 && !late)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Later paints of the same change (a layout that comes back on a timer)
    // belong to the wait too.
    int seen = -1;
    while (seen != m_paints && !late) {
        seen = m_paints;
        drainEvents();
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
    return c;
}

// --- the floor --------------------------------------------------------------

Floor::Floor(QWidget *parent, const QRect &geometry) : m_view(new QTableView(parent))
{
    m_view->setGeometry(geometry);
    m_view->verticalHeader()->hide();
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->hide();
}

Floor::~Floor()
{
    delete m_view;
}

namespace {

std::unique_ptr<QStandardItemModel> fill(const Cells &c)
{
    const int cols = c.widths.size();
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

void widths(QTableView *v, const Cells &c)
{
    for (int k = 0; k < c.widths.size(); ++k) {
        if (c.widths[k] <= 0)
            v->hideColumn(k);
        else
            v->setColumnWidth(k, c.widths[k]);
    }
}

} // namespace

double Floor::show(const Cells &cells)
{
    PaintWait wait(m_view->viewport());
    wait.arm();
    auto model = fill(cells);
    m_view->setModel(model.get());
    m_model = std::move(model);
    widths(m_view, cells);
    m_view->show();
    m_view->raise();
    wait.wait();
    m_view->hide();
    drainEvents();
    return wait.seconds();
}

double floorOfOpening(const QSize &size, const QRect &geometry, const Cells &cells)
{
    QElapsedTimer clock;
    clock.start();
    QWidget window;
    window.resize(size);
    auto *view = new QTableView(&window);
    view->setGeometry(geometry);
    view->verticalHeader()->hide();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PaintWait wait(view->viewport());
    const qint64 built = clock.nsecsElapsed();
    wait.arm();
    auto model = fill(cells);
    view->setModel(model.get());
    widths(view, cells);
    window.show();
    wait.wait();
    const double seconds = double(built) / 1e9 + wait.seconds();
    window.close();
    view->setModel(nullptr);
    return seconds;
}

// --- reporting --------------------------------------------------------------

void Versus::add(double seconds, double floorSeconds, int paints)
{
    m_time += seconds;
    m_floor += floorSeconds;
    m_paints += paints;
    ++m_n;
}

void Versus::report(benchmark::State &state) const
{
    if (m_n == 0)
        return;
    const double ratio = m_floor > 0 ? m_time / m_floor : 0;
    state.counters["floor_ms"] = benchmark::Counter(1e3 * m_floor / double(m_n));
    state.counters["ratio"] = benchmark::Counter(ratio);
    state.counters["paints"] = benchmark::Counter(double(m_paints) / double(m_n));
    state.SetLabel(QStringLiteral("target %1x floor: %2")
                       .arg(m_target)
                       .arg(ratio <= m_target ? QStringLiteral("met") : QStringLiteral("NOT met"))
                       .toStdString());
}

} // namespace vesk::bench
