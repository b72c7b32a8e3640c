// Timing windows as their user waits for them: from a click or an opening to
// the grid painted on screen, beside the toolkit floor measured in the same
// run (the same cells in a stock QTableView, in the same place).
//
//     vesk::bench::application();
//     PaintWait wait(grid->view()->viewport());
//     Floor floor(grid);
//     Versus versus(1.5);
//     for (auto _ : state) {
//         wait.arm(); click(); wait.wait();
//         floor.measure(copyCells(*grid), false);
//         versus.add(wait.seconds(), floor, wait.paints());
//     }
//     versus.report(state);
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class QApplication;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace benchmark {
class State;
}

namespace vesk {
class Grid;
}

namespace vesk::bench {

// The benchmark's application, made on the first call: offscreen unless
// QT_QPA_PLATFORM says otherwise (xcb under Xvfb paints as a screen does).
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

// Watches one widget's painting. arm() starts the clock, wait() runs the event
// loop until the widget has painted and the loop is idle again; seconds() is
// the time from arm() to the end of the loop turn of the last paint.
class PaintWait : public QObject {
public:
    explicit PaintWait(QWidget *widget);
    void arm();
    // False when nothing was painted within the time allowed.
    bool wait(int timeoutMs = 20000);
    double seconds() const { return m_seconds; }
    // Paint events the widget received from arm() to the end of wait().
    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_widget;
    QElapsedTimer m_clock;
    qint64 m_lastPaintEnd = 0;
    double m_seconds = 0;
    int m_paints = 0;
    bool m_armed = false;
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

// The floor of a window: the same window holding a stock QTableView (with a
// QStandardItemModel, the heading rows as its header) instead of its grid.
// measure() shows the same cells in the grid's place twice, while the
// window's grid is hidden: once by a grid and once by the stock view, each
// timed up to its paint. A window's time minus the first plus the second is
// the time the same window would take with the stock view.
// fresh: each made anew (a window opening), else refilled (a click).
class Floor {
public:
    explicit Floor(Grid *grid);
    ~Floor();
    void measure(const Cells &cells, bool fresh);
    double gridSeconds() const { return m_grid; }
    double stockSeconds() const { return m_stock; }

private:
    QPointer<Grid> m_original;
    QPointer<Grid> m_replay;
    QPointer<QTableView> m_view;
    std::unique_ptr<QStandardItemModel> m_model;
    double m_grid = 0;
    double m_stock = 0;
};

// Records a window's timings against its floor and writes the counters:
// floor_ms (the same window with the stock view), ratio (time / floor),
// grid_ms and stock_ms (the same cells shown by a grid and by the stock
// view alone) and paints (grid paint events per opening or click); the
// label says whether the target ratio is met.
class Versus {
public:
    explicit Versus(double target) : m_target(target) {}
    void add(double seconds, const Floor &floor, int paints);
    void report(benchmark::State &state) const;

private:
    double m_target;
    double m_time = 0, m_floor = 0, m_grid = 0, m_stock = 0;
    long m_paints = 0;
    long m_n = 0;
};

} // namespace vesk::bench
