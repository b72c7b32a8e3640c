// Timing windows as their user waits for them: from a click or an opening to
// the grid painted on screen, beside the toolkit floor measured in the same
// run (the same cells in a stock QTableView, in the same place).
//
//     vesk::bench::application();
//     PaintWait wait(grid->view()->viewport());
//     wait.arm(); click(); wait.wait();      // seconds in wait.seconds()
//     Floor floor(window, grid->geometry());
//     floor.show(copyCells(*grid));          // seconds returned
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

// The benchmark's application (offscreen), made on the first call. Starting
// the GUI can leave the upper halves of the vector registers dirty, which
// makes the maths' SSE code (pow, exp) many times slower until something
// clears them; the state is cleared here.
QApplication &application();
// Clears the upper halves of the AVX registers (nothing elsewhere).
void clearVectorState();

// Watches one widget's painting. arm() starts the clock, wait() runs the event
// loop until the widget has painted and the loop is idle again; seconds() is
// the time from arm() to the end of the last paint.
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
    bool m_inPaint = false;
    bool m_armed = false;
};

// Runs the event loop until nothing is left to do.
void drainEvents();

// The cells of a grid as shown: heading row, data rows, colours, bold,
// alignment and column widths in pixels (0 for a hidden column).
struct Cells {
    int fixedRows = 0;
    QVector<QStringList> texts;
    QVector<QVector<QColor>> fore, back;
    QVector<QVector<bool>> bold;
    QVector<QVector<int>> alignment;
    QVector<int> widths;
};
Cells copyCells(const Grid &grid);

// The toolkit floor: the same cells in a stock QTableView with a
// QStandardItemModel (the heading rows as its header), laid in parent at
// geometry. show() fills a new model, shows the view and runs the loop until
// it has painted; it returns the seconds taken and leaves the view hidden.
class Floor {
public:
    Floor(QWidget *parent, const QRect &geometry);
    ~Floor();
    double show(const Cells &cells);

private:
    QPointer<QTableView> m_view;
    std::unique_ptr<QStandardItemModel> m_model;
};

// The toolkit floor of an opening: a new window of size `size` holding the
// stock view at `geometry`, from its construction to its painted table.
double floorOfOpening(const QSize &size, const QRect &geometry, const Cells &cells);

// Records one window timing against its floor, per iteration, and writes the
// counters: floor (ms per iteration), ratio (time / floor) and paints (grid
// paint events per iteration); the label states the target.
class Versus {
public:
    explicit Versus(double target) : m_target(target) {}
    void add(double seconds, double floorSeconds, int paints);
    void report(benchmark::State &state) const;

private:
    double m_target;
    double m_time = 0, m_floor = 0;
    long m_paints = 0;
    long m_n = 0;
};

} // namespace vesk::bench
