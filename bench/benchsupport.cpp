// Shared timing of the window benchmarks: waiting for the paint, the ratio to the floor.
#include "bench/benchsupport.h"

#include "app/processo.h"

#include "common/language.h"
#include "platform/ui/prompts.h"
#include "platform/grid/grid.h"

#include <QDir>
#include <QFile>

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QThread>
#include <QTimer>
#include <QWindow>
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
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            // Offscreen on a screen as large as the one under Xvfb, so that
            // both show as many cells.
            const QString schermo = QDir::temp().filePath(QStringLiteral("vesk_bench_schermo.json"));
            QFile f(schermo);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1600, "height": 1000,)"
                        R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            f.close();
            qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + schermo.toLocal8Bit());
        }
        g_handler = qInstallMessageHandler(filtraMessaggi);
        // As the program's main: one malloc arena, before the application's threads.
        arenaMallocUnica();
        auto *a = new QApplication(argc, argv);
        clearVectorState();
        return a;
    }();
    return *app;
}

// --- waiting for a paint ----------------------------------------------------

PaintWait::PaintWait(QWidget *widget) : m_widget(widget)
{
    // Every object's events: the widgets' paints and the 3-D windows' frames.
    qApp->installEventFilter(this);
}

PaintWait::~PaintWait()
{
    qApp->removeEventFilter(this);
}

void PaintWait::arm()
{
    m_paints = 0;
    m_frames = 0;
    m_lastPaintEnd = 0;
    m_seconds = 0;
    m_paintOpen = m_frameOpen = false;
    m_before.clear();
    if (!m_widget)
        for (QWidget *w : QApplication::topLevelWidgets())
            m_before << w;
    m_armed = true;
    m_clock.start();
}

bool PaintWait::watches(QObject *o) const
{
    if (o->isWidgetType()) {
        auto *w = static_cast<QWidget *>(o);
        if (m_widget)
            return w == m_widget || m_widget->isAncestorOf(w);
        return !m_before.contains(w->window());
    }
    auto *window = qobject_cast<QWindow *>(o);
    if (!window || window->inherits("QWidgetWindow"))
        return false;
    if (!m_widget)
        return true;
    const QWindow *top = m_widget->window()->windowHandle();
    return top && top->isAncestorOf(window);
}

// A paint is over when the next event starts or the loop turn that
// delivered it returns; a 3-D frame when its context has finished it.
void PaintWait::closePaint()
{
    if (!m_paintOpen)
        return;
    if (m_frameOpen)
        if (QOpenGLContext *c = QOpenGLContext::currentContext())
            c->functions()->glFinish();
    m_lastPaintEnd = m_clock.nsecsElapsed();
    m_paintOpen = m_frameOpen = false;
}

bool PaintWait::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_armed)
        return false;
    closePaint();
    switch (event->type()) {
    case QEvent::Paint:
        if (watches(watched)) {
            ++m_paints;
            m_paintOpen = true;
        }
        break;
    case QEvent::UpdateRequest:
    case QEvent::Expose:
        // A native child window renders itself on these (the 3-D view).
        if (!watched->isWidgetType() && watches(watched)) {
            ++m_paints;
            ++m_frames;
            m_paintOpen = m_frameOpen = true;
        }
        break;
    default:
        break;
    }
    return false;
}

void PaintWait::turn(QEventLoop::ProcessEventsFlags flags)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(flags);
    closePaint();
}

void drainEvents()
{
    // Some work comes back on zero-time timers: a few quiet turns in a row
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
        turn(QEventLoop::WaitForMoreEvents);
    // Later paints of the same change (a layout that comes back on a timer,
    // a chart that lays out on the next turn) belong to the wait too, up to
    // a few quiet turns.
    for (int quiet = 0; quiet < 3 && !late;) {
        const int before = m_paints;
        turn(QEventLoop::AllEvents);
        quiet = m_paints == before ? quiet + 1 : 0;
    }
    closePaint();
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
        c.widths << g.shownColWidth(k) / 15;
    for (int r = 0; r < g.rows(); ++r)
        c.heights << (g.rowHeight(r) + 7) / 15;
    return c;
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
    const double n = double(m_n);
    state.counters["floor_ms"] = benchmark::Counter(1e3 * m_floor / n);
    state.counters["ratio"] = benchmark::Counter(ratio());
    state.counters["paints"] = benchmark::Counter(double(m_paints) / n);
    state.SetLabel(label());
}

std::string Versus::label() const
{
    return QStringLiteral("target %1x floor: %2")
        .arg(m_target)
        .arg(ratio() <= m_target ? QStringLiteral("met") : QStringLiteral("NOT met"))
        .toStdString();
}

int sleepInsideAction()
{
    static const int ms = qEnvironmentVariableIntValue("VESK_BENCH_SLEEP_MS");
    return ms;
}

void sleepNow()
{
    if (sleepInsideAction() > 0)
        QThread::msleep(static_cast<unsigned long>(sleepInsideAction()));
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
