// Filling a result grid: 300 rows of 30 cells with texts and colours, the
// size of the largest screening and risk grids; a refill as the user sees it
// (up to the painted grid) against a stock QTableView of the same cells; and
// the cost of making and dropping a grid.
#include "bench/benchsupport.h"
#include "bench/floor.h"
#include "platform/grid/grid.h"

#include <QApplication>
#include <QPixmap>
#include <QTableView>
#include <benchmark/benchmark.h>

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

} // namespace
