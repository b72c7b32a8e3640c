// Timing windows as their user waits for them: from a click or an opening to
// the window painted and the event loop idle, beside the floor measured in
// the same run (bench/floor.h: the same visible widgets in stock Qt parts).
//
//     vesk::bench::application();
//     PaintWait wait(window);
//     Floor floor;
//     Versus versus(1.5);
//     for (auto _ : state) {
//         const Snapshot before = capture(window);
//         wait.arm(); click(); wait.wait();
//         versus.add(wait.seconds(), floor.refill(before, capture(window)), wait.paints());
//     }
//     versus.report(state);
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <string>

class QApplication;
class QWidget;

namespace benchmark {
class State;
}

namespace vesk {
class Grid;
}

namespace vesk::bench {

// The benchmark's application, made on the first call: offscreen on a
// 1600x1000 screen unless QT_QPA_PLATFORM says otherwise (xcb under
// xvfb-run -s "-screen 0 1600x1000x24" paints as a screen does).
// Starting the GUI can leave the upper halves of the vector registers dirty,
// which makes the maths' SSE code (pow, exp) many times slower until
// something clears them; the state is cleared here.
QApplication &application();
// Clears the upper halves of the AVX registers (nothing elsewhere).
void clearVectorState();

// The build's language database loaded, without a question.
bool caricaLingua();
// The application, the language and scripted answers to every question,
// made once: what a window benchmark needs before its first window.
void preparaProgramma();
// Copies the build's template to `path` as a writable project.
void copiaModello(const QString &path);

// Watches a widget and everything inside it (its 3-D child windows
// included), or, made without one, every window that opens after arm().
// arm() starts the clock, wait() runs the event loop until something
// watched has painted and the loop is idle again; seconds() is the time
// from arm() to the end of the last paint (for a 3-D view: its frame
// finished, glFinish on its context).
class PaintWait : public QObject {
public:
    explicit PaintWait(QWidget *widget = nullptr);
    ~PaintWait() override;
    void arm();
    // False when nothing was painted within the time allowed.
    bool wait(int timeoutMs = 20000);
    double seconds() const { return m_seconds; }
    // Paints (widget paint events, 3-D frames) from arm() to the end of wait().
    int paints() const { return m_paints; }
    // Of those, the frames of native child windows (the 3-D view).
    int frames() const { return m_frames; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool watches(QObject *o) const;
    void closePaint();
    void turn(QEventLoop::ProcessEventsFlags flags);

    QPointer<QWidget> m_widget;
    QVector<QWidget *> m_before; // the windows already there at arm()
    QElapsedTimer m_clock;
    qint64 m_lastPaintEnd = 0;
    double m_seconds = 0;
    int m_paints = 0;
    int m_frames = 0;
    bool m_armed = false;
    bool m_paintOpen = false;
    bool m_frameOpen = false;
};

// Runs the event loop until nothing is left to do.
void drainEvents();

// The cells of a grid as shown: texts, colours, bold, alignment, the fixed
// rows and columns, column widths and row heights in pixels (0 for a hidden
// column).
struct Cells {
    int fixedRows = 0;
    int fixedCols = 0;
    QVector<QStringList> texts;
    QVector<QVector<QColor>> fore, back;
    QVector<QVector<bool>> bold;
    QVector<QVector<int>> alignment;
    QVector<int> widths;
    QVector<int> heights;
};
Cells copyCells(const Grid &grid);

// Records an action's timings against its floor (bench/floor.h) and writes
// the counters: floor_ms (the same visible widgets in stock Qt parts, built
// or refilled from a capture, painted), ratio (time / floor) and paints per
// action; the label says whether the target ratio is met.
class Versus {
public:
    explicit Versus(double target) : m_target(target) {}
    void add(double seconds, double floorSeconds, int paints);
    void report(benchmark::State &state) const;
    double ratio() const { return m_floor > 0 ? m_time / m_floor : 0; }
    // Whether the target is met, as the label says it.
    std::string label() const;

private:
    double m_target;
    double m_time = 0, m_floor = 0;
    long m_paints = 0;
    long m_n = 0;
};

// Milliseconds to sleep inside every timed action (VESK_BENCH_SLEEP_MS; 0
// when unset): a check that the floor cannot absorb the window's own work,
// whose ratio must rise by about this over the floor.
int sleepInsideAction();
// Sleeps that long (nothing when 0).
void sleepNow();

} // namespace vesk::bench
