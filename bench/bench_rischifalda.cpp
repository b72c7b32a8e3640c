// The water-resource risk with the whole library selected: the calculation
// alone (with and without loading its run), and a click of the window's
// view link up to the window painted, beside its floor refilled with what
// the click left.
#include "bench/benchsupport.h"
#include "bench/floor.h"
#include "common/language.h"
#include "common/vesk.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/ui/prompts.h"
#include "risk/frm_analisi_rischi_falda.h"
#include "risk/rischifalda.h"

#include <QApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace vesk;

namespace {

// A project with every library substance selected, every water pathway on
// and a surface-water target for each, so that every index is computed.
QString progetto(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("tutti.mdb"));
    vesk::bench::copiaModello(path);
    auto db = db::Database::open(path);
    db->execute(QStringLiteral(
        "INSERT INTO CARATTERISTICHESITO (Falda, ProdottoLibero, Eluato, DilFalda, DilSuoloSup_RisIdr,"
        " DilSuoloPro_RisIdr, MigFaseFalda, MigFase_RisIdr, MigFaseProdLib, MigFaseProdLib_RisIdr,"
        " DestRisIdrSot, DestRisIdrSup) VALUES (1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)"));
    db->execute(QStringLiteral("UPDATE Contaminanti SET Acquesuperf = 0.001"));
    db->execute(QStringLiteral(
        "INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuoloSuperficiale, ConcSuoloProfondo,"
        " ConcFalda, ConcEluato, Lnapl) SELECT ID, 10, 5, 0.5, 0.1, CASE WHEN AbilLNAPL = '1' THEN 1 ELSE 0 END"
        " FROM Contaminanti"));
    return path;
}

void BM_Calcolo(benchmark::State &state)
{
    bench::preparaProgramma();
    QTemporaryDir dir;
    auto db = db::Database::open(progetto(dir));
    const bool superficiale = state.range(0) != 0;
    for (auto _ : state) {
        const CalcoloFalda c = CalcolaRischiFalda(*db, superficiale, VistaFalda::Dettaglio);
        benchmark::DoNotOptimize(c.righe.size());
    }
}
BENCHMARK(BM_Calcolo)->ArgName("superficiale")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The calculation a click of the view link runs, on the run the window
// loaded before.
void BM_CalcoloDaEsecuzione(benchmark::State &state)
{
    bench::preparaProgramma();
    QTemporaryDir dir;
    auto db = db::Database::open(progetto(dir));
    const bool superficiale = state.range(0) != 0;
    const CaricamentoEsecuzione caricata = CaricaEsecuzioneFalda(*db, superficiale);
    for (auto _ : state) {
        const CalcoloFalda c = CalcolaRischiFalda(caricata, superficiale, VistaFalda::Dettaglio);
        benchmark::DoNotOptimize(c.righe.size());
    }
}
BENCHMARK(BM_CalcoloDaEsecuzione)->ArgName("superficiale")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One click of the view link with the window on screen, up to the grid
// painted; range(1) 0 times the summary, 1 the detail (the link alternates
// them: the click to the other view is not timed).
void BM_Vista(benchmark::State &state)
{
    bench::preparaProgramma();
    QTemporaryDir dir;
    modVesk().sPercorsoDB = progetto(dir);
    FrmAnalisiRischiFalda f;
    f.bSuperficiale = state.range(0) != 0;
    f.apertura();
    f.show();
    bench::drainEvents();
    Grid *g = f.findChild<Grid *>(QStringLiteral("Griglia"));
    auto *link = f.findChild<ImageButton *>(QStringLiteral("lbDettagli_Riepilogo"));
    const auto clic = [link] { QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center()); };
    const bool dettaglio = state.range(1) != 0;
    bench::PaintWait wait(&f);
    bench::Floor floor;
    bench::Versus versus(1.5);
    for (auto _ : state) {
        if (dettaglio) {
            clic(); // to the summary, untimed
            bench::drainEvents();
        }
        const bench::Snapshot prima = bench::capture(&f);
        wait.arm();
        bench::sleepNow();
        clic();
        wait.wait();
        state.SetIterationTime(wait.seconds());
        versus.add(wait.seconds(), floor.refill(prima, bench::capture(&f)), wait.paints());
        if (!dettaglio) {
            clic(); // to the detail, untimed
            bench::drainEvents();
        }
    }
    versus.report(state);
    state.counters["rows"] = g->rows() - 1;
}
BENCHMARK(BM_Vista)
    ->ArgNames({"superficiale", "dettaglio"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
