// Filling a result grid: 300 rows of 30 cells with texts and colours, the
// size of the largest screening and risk grids at the library's own size; a
// refill as the user sees it (up to the painted grid) against a stock
// QTableView of the same cells; the cost of making and dropping a grid; and a
// grid of the library at 10x and 100x (1,130 and 11,300 rows) with a heading
// row and a name column, laid out and widened to its texts as a screening
// window does, where the time must grow linearly with the rows (BigO: N);
// a window opening with one grid, its heading row and name column frozen
// or not, against one stock view of the same cells; and one step of a
// sideways scroll in a maximised grid, painted, against a stock view.
#include "bench/benchsupport.h"
#include "bench/floor.h"
#include "platform/grid/grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kRows = 300;
constexpr int kCols = 30;

QApplication &app()
{
    return vesk::bench::application();
}

QStringList rowText(int r)
{
    QStringList cells{QStringLiteral("Substance %1").arg(r)};
    for (int c = 1; c < kCols; ++c)
        cells << QStringLiteral("%1,%2E-05").arg(c % 10).arg(r % 100, 2, 10, QLatin1Char('0'));
    return cells;
}

void heading(vesk::Grid &g)
{
    g.setCols(kCols);
    g.setRows(1);
    g.setFixedRows(1);
    for (int c = 0; c < kCols; ++c) {
        g.setTextMatrix(0, c, QStringLiteral("Column %1").arg(c));
        g.setColWidth(c, c == 0 ? 3000 : 1500);
    }
}

void colour(vesk::Grid &g, int r)
{
    g.setCellForeColor(r, 0, QColor(0x00, 0x00, 0x80));
    for (int c = 1; c < kCols; ++c) {
        if ((r + c) % 3 == 0)
            g.setCellBackColor(r, c, QColor(0xFF, 0x80, 0x00));
        else if ((r + c) % 3 == 1)
            g.setCellForeColor(r, c, QColor(0xC0, 0x00, 0x00));
    }
}

// A new grid filled row by row, as a window does when it opens.
void BM_FirstFill(benchmark::State &state)
{
    app();
    QVector<QStringList> texts;
    for (int r = 1; r <= kRows; ++r)
        texts << rowText(r);
    for (auto _ : state) {
        vesk::Grid g;
        g.resize(1200, 700);
        heading(g);
        for (int r = 1; r <= kRows; ++r) {
            g.addRow(texts[r - 1]);
            g.setRowData(r, r);
            colour(g, r);
        }
        g.refresh();
    }
}
BENCHMARK(BM_FirstFill)->Unit(benchmark::kMillisecond);

// Rows appended one by one into a grid that held the same rows before.
void BM_FillByAddItem(benchmark::State &state)
{
    app();
    vesk::Grid g;
    g.resize(1200, 700);
    QVector<QStringList> texts;
    for (int r = 1; r <= kRows; ++r)
        texts << rowText(r);
    for (auto _ : state) {
        heading(g);
        for (int r = 1; r <= kRows; ++r) {
            g.addRow(texts[r - 1]);
            g.setRowData(r, r);
            colour(g, r);
        }
        g.refresh();
    }
}
BENCHMARK(BM_FillByAddItem)->Unit(benchmark::kMillisecond);

// All rows at once, then every cell set by position.
void BM_FillByTextMatrix(benchmark::State &state)
{
    app();
    vesk::Grid g;
    g.resize(1200, 700);
    for (auto _ : state) {
        heading(g);
        g.setRows(kRows + 1);
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 0; c < kCols; ++c)
                g.setTextMatrix(r, c, QStringLiteral("%1").arg(r * c));
            colour(g, r);
        }
        g.refresh();
    }
}
BENCHMARK(BM_FillByTextMatrix)->Unit(benchmark::kMillisecond);

// Filling a shown grid and painting what is in view, as the user sees it.
void BM_FillAndPaint(benchmark::State &state)
{
    app();
    vesk::Grid g;
    g.resize(1200, 700);
    g.show();
    QVector<QStringList> texts;
    for (int r = 1; r <= kRows; ++r)
        texts << rowText(r);
    for (auto _ : state) {
        heading(g);
        for (int r = 1; r <= kRows; ++r) {
            g.addRow(texts[r - 1]);
            colour(g, r);
        }
        g.refresh();
        benchmark::DoNotOptimize(g.grab());
    }
}
BENCHMARK(BM_FillAndPaint)->Unit(benchmark::kMillisecond);

// A shown grid emptied and filled again, as a result window does on a click,
// up to the grid painted; the floor is a plain window whose stock QTableView
// is refilled with the same cells.
void BM_RefillPainted(benchmark::State &state)
{
    app();
    QVector<QStringList> texts;
    for (int r = 1; r <= kRows; ++r)
        texts << rowText(r);
    QWidget window;
    window.resize(1200, 700);
    auto *g = new vesk::Grid(&window);
    g->setGeometry(0, 0, 1200, 700);
    auto refill = [&] {
        g->setRows(0);
        g->setFixedRows(0);
        heading(*g);
        for (int r = 1; r <= kRows; ++r) {
            g->addRow(texts[r - 1]);
            colour(*g, r);
        }
    };
    refill();
    window.show();
    vesk::bench::drainEvents();
    const vesk::bench::Snapshot shown = vesk::bench::capture(&window);
    vesk::bench::Floor floor;
    vesk::bench::PaintWait wait(&window);
    vesk::bench::Versus versus(1.5);
    for (auto _ : state) {
        wait.arm();
        refill();
        wait.wait();
        state.SetIterationTime(wait.seconds());
        versus.add(wait.seconds(), floor.refill(shown, shown, true), wait.paints());
    }
    versus.report(state);
}
BENCHMARK(BM_RefillPainted)->UseManualTime()->Unit(benchmark::kMillisecond);

// Making and dropping a grid, as every window does with each of its grids.
void BM_GridMadeAndDropped(benchmark::State &state)
{
    app();
    QWidget parent;
    delete new vesk::Grid(&parent); // the font set-up of the first one
    for (auto _ : state) {
        auto *g = new vesk::Grid(&parent);
        delete g;
    }
}
BENCHMARK(BM_GridMadeAndDropped)->Unit(benchmark::kMicrosecond);

// The same for a stock QTableView, for scale.
void BM_TableViewMadeAndDropped(benchmark::State &state)
{
    app();
    QWidget parent;
    delete new QTableView(&parent);
    for (auto _ : state) {
        auto *v = new QTableView(&parent);
        delete v;
    }
}
BENCHMARK(BM_TableViewMadeAndDropped)->Unit(benchmark::kMicrosecond);

// One arrow step sideways in a maximised window's grid (300 rows of 30
// cells, heading row and name column frozen), from the step to the grid
// painted and idle, back to the start at the end. The grid repaints all it
// shows at each step (cells cut by the edge are drawn in their part in
// view); the floor, a stock view of the same cells (the heading row its
// own header), moves its pixels and paints the strip that comes into view.
void scrollStep(benchmark::State &state, QWidget &window, QScrollBar *bar)
{
    window.show();
    vesk::bench::drainEvents();
    vesk::bench::PaintWait wait(&window);
    for (auto _ : state) {
        wait.arm();
        if (bar->value() == bar->maximum())
            bar->setValue(0);
        else
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        wait.wait();
        state.SetIterationTime(wait.seconds());
    }
}

void BM_ScrollStep(benchmark::State &state)
{
    app();
    QWidget window;
    window.resize(1580, 940);
    auto *g = new vesk::Grid(&window);
    g->setGeometry(0, 0, 1580, 940);
    heading(*g);
    for (int r = 1; r <= kRows; ++r) {
        g->addRow(rowText(r));
        colour(*g, r);
    }
    g->setFixedCols(1);
    g->refresh();
    scrollStep(state, window, g->view()->horizontalScrollBar());
}
BENCHMARK(BM_ScrollStep)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScrollStepStock(benchmark::State &state)
{
    app();
    QWidget window;
    window.resize(1580, 940);
    QStandardItemModel model(kRows, kCols);
    for (int c = 0; c < kCols; ++c)
        model.setHeaderData(c, Qt::Horizontal, QStringLiteral("Column %1").arg(c));
    for (int r = 0; r < kRows; ++r) {
        const QStringList texts = rowText(r + 1);
        for (int c = 0; c < kCols; ++c)
            model.setData(model.index(r, c), texts[c]);
    }
    auto *v = new QTableView(&window);
    v->setGeometry(0, 0, 1580, 940);
    v->setModel(&model);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->verticalHeader()->hide();
    for (int c = 0; c < kCols; ++c)
        v->setColumnWidth(c, c == 0 ? 200 : 100);
    scrollStep(state, window, v->horizontalScrollBar());
}
BENCHMARK(BM_ScrollStepStock)->UseManualTime()->Unit(benchmark::kMillisecond);

// The texts of a screening row: a name of its own (the copies of the library
// are named apart; `tag` names them apart from those of earlier rounds too)
// and numbers that repeat down the columns.
QStringList libraryRow(int r, int tag)
{
    QStringList cells{QStringLiteral("1,1,2,2-Tetracloroetano %1-%2").arg(tag).arg(r)};
    for (int c = 1; c < 8; ++c)
        cells << QStringLiteral("%1,%2E-0%3").arg(r % 9 + 1).arg(r % 113, 3, 10, QLatin1Char('0')).arg(c);
    return cells;
}

// A window opening with one grid of 40 library rows, made, filled and shown
// up to painted; with the argument 1 its heading row and name column are
// frozen (the grid shows each frozen area as a view of its own). Beside it
// the floor: one stock QTableView of the same cells, the heading row as its
// own header. extra_ms is the time above the floor: what the grid costs
// beyond one view.
void BM_GridOpened(benchmark::State &state)
{
    app();
    const bool frozen = state.range(0) != 0;
    vesk::bench::Versus versus(1.5);
    double extra = 0;
    for (auto _ : state) {
        vesk::bench::PaintWait wait;
        wait.arm();
        auto window = std::make_unique<QWidget>();
        window->resize(1200, 700);
        auto *g = new vesk::Grid(window.get());
        g->setGeometry(0, 0, 1200, 700);
        g->setCols(8);
        g->setRows(1);
        if (frozen) {
            g->setFixedRows(1);
            g->setFixedCols(1);
        }
        for (int c = 0; c < 8; ++c) {
            g->setTextMatrix(0, c, QStringLiteral("Concentrazione %1 (mg/kg)").arg(c));
            g->setColWidth(c, c == 0 ? 3000 : 1800);
        }
        for (int r = 1; r <= 40; ++r)
            g->addRow(libraryRow(r, 0));
        window->show();
        wait.wait();
        state.SetIterationTime(wait.seconds());
        const vesk::bench::Snapshot shown = vesk::bench::capture(window.get());
        vesk::bench::Floor floor;
        const double f = floor.open(shown);
        versus.add(wait.seconds(), f, wait.paints());
        extra += wait.seconds() - f;
        floor.close();
        window.reset();
        vesk::bench::drainEvents();
    }
    versus.report(state);
    state.counters["extra_ms"] = 1e3 * extra / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_GridOpened)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A new grid with a heading row, a fixed name column and `rows` data rows,
// filled, widened to its texts (every column) and asked for each heading
// cell's place, as a screening window does when it opens; then one cell
// changed and every column widened again, as after an edit. With `newNames`
// the names are new to the process in every round (the first window to show
// them), otherwise the same in every round (a window showing them again).
void libraryLaidOutAndWidened(benchmark::State &state, bool newNames)
{
    app();
    const int n = int(state.range(0));
    QVector<QStringList> texts;
    auto make = [&](int tag) {
        texts.clear();
        for (int r = 1; r <= n; ++r)
            texts << libraryRow(r, tag);
    };
    make(0);
    QWidget window;
    window.resize(1200, 700);
    int round = 0;
    for (auto _ : state) {
        if (newNames) {
            state.PauseTiming();
            make(++round);
            state.ResumeTiming();
        }
        auto *g = new vesk::Grid(&window);
        g->setGeometry(0, 0, 1200, 700);
        g->setCols(8);
        g->setRows(1);
        g->setFixedRows(1);
        g->setFixedCols(1);
        for (int c = 0; c < 8; ++c)
            g->setTextMatrix(0, c, QStringLiteral("Concentrazione %1 (mg/kg)").arg(c));
        g->setHeadingWordWrap(true);
        g->setRowHeight(0, 480);
        for (const QStringList &t : std::as_const(texts))
            g->addRow(t);
        for (int c = 0; c < 8; ++c)
            g->widenColToText(c);
        int x = 0;
        for (int c = 0; c < 8; ++c)
            x += g->cellRect(0, c).left();
        benchmark::DoNotOptimize(x);
        g->setTextMatrix(n / 2, 3, QStringLiteral("1,23456789E-10"));
        for (int c = 0; c < 8; ++c)
            g->widenColToText(c);
        g->refresh();
        delete g;
    }
    state.SetComplexityN(n);
}

void BM_LibraryNewNames(benchmark::State &state)
{
    libraryLaidOutAndWidened(state, true);
}
BENCHMARK(BM_LibraryNewNames)->Arg(1130)->Arg(11300)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LibraryNamesSeenBefore(benchmark::State &state)
{
    libraryLaidOutAndWidened(state, false);
}
BENCHMARK(BM_LibraryNamesSeenBefore)->Arg(1130)->Arg(11300)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
