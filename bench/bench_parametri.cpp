// The parameter summary with the whole library selected: opening the window
// (texts, the exposure and site sets, the substances the library lacks, the
// tree, the first paint), the first pick of a substance section in a window
// just opened (both substance sets read, the grid filled and painted) and
// showing each section again (the grid laid out, filled and painted).
// Target: under 100 ms each.
#include "bench/benchsupport.h"
#include "bench/floor.h"
#include "common/language.h"
#include "common/vesk.h"
#include "parameters/frmparametri.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace vesk;

namespace {

struct Ambiente {
    QTemporaryDir dir;
    Ambiente()
    {
        vesk::bench::preparaProgramma();
        const QString path = dir.filePath(QStringLiteral("bench.mdb"));
        vesk::bench::copiaModello(path);
        auto db = db::Database::open(path);
        db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante) SELECT ID FROM Contaminanti"));
        db->execute(QStringLiteral("INSERT INTO CARATTERISTICHESITO (DestRes, DestInd) VALUES (1, 1)"));
        modVesk().sPercorsoDB = path;
    }
};

Ambiente &ambiente()
{
    static Ambiente a;
    return a;
}

// Opens the window with both scenarios and shows it painted at the
// benchmarks' size; false, the benchmark skipped, where it did not open.
bool mostrata(benchmark::State &state, FrmParametri &w)
{
    w.bScenRes = w.bScenInd = true;
    if (!w.apertura()) {
        state.SkipWithError("the window did not open");
        return false;
    }
    w.resize(1600, 1000);
    w.show();
    bench::drainEvents();
    return true;
}

// The section node of the tree with this key (the root where none has it).
QTreeWidgetItem *nodoSezione(FrmParametri &w, const QString &chiave)
{
    QTreeWidgetItem *radice = w.albero()->topLevelItem(0);
    for (int i = 0; i < radice->childCount(); ++i)
        if (radice->child(i)->data(0, Qt::UserRole).toString() == chiave)
            return radice->child(i);
    return radice;
}

void BM_Apertura(benchmark::State &state)
{
    ambiente();
    const int sostanze = db::Database::open(modVesk().sPercorsoDB)
                             ->scalar(QStringLiteral("SELECT COUNT(*) FROM ContaminantiSelezionati"))
                             .toInt();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        FrmParametri w;
        w.bScenRes = w.bScenInd = true;
        if (!w.apertura()) {
            state.SkipWithError("the window did not open");
            break;
        }
        w.resize(1600, 1000);
        bench::PaintWait wait(&w);
        wait.arm();
        w.show();
        wait.wait();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        w.close();
    }
    state.counters["substances"] = sostanze;
}
BENCHMARK(BM_Apertura)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first chemical-physical pick after the opening: the substance sets are
// read then, once per opening.
void BM_PrimaSezioneSostanze(benchmark::State &state)
{
    ambiente();
    for (auto _ : state) {
        FrmParametri w;
        if (!mostrata(state, w))
            break;
        QTreeWidgetItem *nodo = nodoSezione(w, FrmParametri::kParamChim);
        bench::PaintWait wait(&w);
        wait.arm();
        emit w.albero()->itemClicked(nodo, 0);
        wait.wait();
        state.SetIterationTime(wait.seconds());
        state.counters["rows"] = w.griglia()->rows() - 1;
        w.close();
    }
}
BENCHMARK(BM_PrimaSezioneSostanze)->UseManualTime()->Unit(benchmark::kMillisecond);

// A click on a section node, from another section, until the window is
// painted, beside its floor refilled with what the click left.
void sezione(benchmark::State &state, const char *chiave)
{
    ambiente();
    FrmParametri w;
    if (!mostrata(state, w))
        return;
    QTreeWidget *albero = w.albero();
    QTreeWidgetItem *nodo = nodoSezione(w, QLatin1String(chiave));
    QTreeWidgetItem *altro =
        nodoSezione(w, QLatin1String(qstrcmp(chiave, "kEsposizione") == 0 ? "kCaratteristiche" : "kEsposizione"));
    bench::PaintWait wait(&w);
    bench::Floor floor;
    bench::Versus versus(1.5);
    for (auto _ : state) {
        state.PauseTiming();
        emit albero->itemClicked(altro, 0);
        bench::drainEvents();
        const bench::Snapshot prima = bench::capture(&w);
        state.ResumeTiming();
        wait.arm();
        bench::sleepNow();
        emit albero->itemClicked(nodo, 0);
        wait.wait();
        state.SetIterationTime(wait.seconds());
        versus.add(wait.seconds(), floor.refill(prima, bench::capture(&w)), wait.paints());
    }
    versus.report(state);
    state.counters["rows"] = w.griglia()->rows() - 1;
}

void BM_Sezione_Esposizione(benchmark::State &s) { sezione(s, "kEsposizione"); }
void BM_Sezione_Sito(benchmark::State &s) { sezione(s, "kCaratteristiche"); }
void BM_Sezione_ChimicoFisici(benchmark::State &s) { sezione(s, "kParamChim"); }
void BM_Sezione_Tossicologici(benchmark::State &s) { sezione(s, "kParamToss"); }
BENCHMARK(BM_Sezione_Esposizione)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sezione_Sito)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sezione_ChimicoFisici)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sezione_Tossicologici)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
