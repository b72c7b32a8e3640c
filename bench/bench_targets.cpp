// The remediation targets with every pathway on: both calculations on a
// 200-substance project, and the window filled with the whole library.
#include "common/language.h"
#include "common/vesk.h"
#include "model/model_db.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/ui/prompts.h"
#include "targets/frmlas.h"
#include "targets/obiettivi.h"
#include "bench/benchsupport.h"
#include "bench/floor.h"

#include <QApplication>
#include <QTableView>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vesk;

namespace {

// Every switch of the site model on, every substance of the library
// selected (and selected again until `sostanze` rows when given).
QString progetto(const QTemporaryDir &dir, int sostanze)
{
    const QString path = dir.filePath(QStringLiteral("obiettivi.mdb"));
    vesk::bench::copiaModello(path);
    auto db = db::Database::open(path);
    CaratteristicheSito m;
    for (const SiteModelField &c : siteModelFields())
        if (c.kind != SiteModelFieldKind::TargetRisk)
            m.*c.member = 1.0;
    ScriviCaratteristicheSito(*db, m);
    const QString tutti = QStringLiteral(
        "INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuoloSuperficiale, ConcSuoloProfondo,"
        " ConcFalda, ConcEluato, ConcSuolo, Lnapl) SELECT ID, 500, 200, 5, 1, 500, 0 FROM Contaminanti"
        " ORDER BY ID LIMIT ?");
    int scelte = 0;
    const int libreria = db->openRecordset(QStringLiteral("SELECT COUNT(*) FROM Contaminanti")).value(0).toInt();
    do {
        const int n = sostanze ? std::min(libreria, sostanze - scelte) : libreria;
        db->execute(tutti, {n});
        scelte += n;
    } while (scelte < sostanze);
    return path;
}

void BM_Calcolo(benchmark::State &state)
{
    bench::preparaProgramma();
    QTemporaryDir dir;
    auto db = db::Database::open(progetto(dir, 200));
    const auto variante = state.range(0) ? VarianteLas::Additiva : VarianteLas::Semplice;
    for (auto _ : state) {
        const CalcoloLas c = CalcolaObiettivi(*db, variante);
        benchmark::DoNotOptimize(c.righe.size());
    }
    state.counters["sostanze"] = 200;
}
BENCHMARK(BM_Calcolo)->ArgName("additiva")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A run with the window on screen and the whole library, up to the window
// painted, beside its floor refilled with what the run left.
void BM_Finestra(benchmark::State &state)
{
    bench::preparaProgramma();
    QTemporaryDir dir;
    modVesk().sPercorsoDB = progetto(dir, 0);
    FrmLas f;
    f.apertura();
    f.resize(1600, 1000);
    f.show();
    Grid *g = f.findChild<Grid *>(QStringLiteral("Griglia"));
    bench::drainEvents();
    bench::PaintWait dipinta(&f);
    bench::Floor floor;
    bench::Versus versus(1.5);
    const bool additiva = state.range(0) != 0;
    for (auto _ : state) {
        // From the other variant, so that every run changes the grid.
        if (additiva)
            f.CalcolaLas();
        else
            f.CalcolaLasAdditivita();
        bench::drainEvents();
        const bench::Snapshot prima = bench::capture(&f);
        dipinta.arm();
        bench::sleepNow();
        if (additiva)
            f.CalcolaLasAdditivita();
        else
            f.CalcolaLas();
        dipinta.wait();
        state.SetIterationTime(dipinta.seconds());
        versus.add(dipinta.seconds(), floor.refill(prima, bench::capture(&f)), dipinta.paints());
    }
    versus.report(state);
    state.counters["righe"] = g->rows() - 3;
}
BENCHMARK(BM_Finestra)->ArgName("additiva")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
