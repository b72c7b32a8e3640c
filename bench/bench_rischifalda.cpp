// The water-resource risk with the whole library selected: the calculation
// alone, and each view of the window (calculation and grid fill).
#include "common/language.h"
#include "common/vesk.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/ui/prompts.h"
#include "risk/frm_analisi_rischi_falda.h"
#include "risk/rischifalda.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vesk;

namespace {

void app()
{
    static int argc = 1;
    static char name[] = "bench_rischifalda";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
    static bool pronto = false;
    if (!pronto) {
        CaricaLinguaDaFile(QStringLiteral(VESK_PROGRAM_DIR "/Database/VeskLanguage.mdb"));
        setPrompts(std::make_unique<ScriptedPrompts>());
        pronto = true;
    }
}

// A project with every library substance selected, every water pathway on
// and a surface-water target for each, so that every index is computed.
QString progetto(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("tutti.mdb"));
    QFile::copy(QStringLiteral(VESK_PROGRAM_DIR "/Database/Vesk.mdb"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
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
    app();
    QTemporaryDir dir;
    auto db = db::Database::open(progetto(dir));
    const bool superficiale = state.range(0) != 0;
    for (auto _ : state) {
        const CalcoloFalda c = CalcolaRischiFalda(*db, superficiale, VistaFalda::Dettaglio);
        benchmark::DoNotOptimize(c.righe.size());
    }
}
BENCHMARK(BM_Calcolo)->ArgName("superficiale")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One click of the view link with the window on screen, up to the grid laid
// out; range(1) 0 times the summary, 1 the detail.
void BM_Vista(benchmark::State &state)
{
    app();
    QTemporaryDir dir;
    modVesk().sPercorsoDB = progetto(dir);
    FrmAnalisiRischiFalda f;
    f.bSuperficiale = state.range(0) != 0;
    f.carica();
    f.show();
    Grid *g = f.findChild<Grid *>(QStringLiteral("Griglia"));
    const bool dettaglio = state.range(1) != 0;
    for (auto _ : state) {
        // The link alternates summary and detail: the other view untimed.
        if (dettaglio) {
            state.PauseTiming();
            f.cambiaVista();
            state.ResumeTiming();
        }
        f.cambiaVista();
        g->refresh();
        if (!dettaglio) {
            state.PauseTiming();
            f.cambiaVista();
            state.ResumeTiming();
        }
    }
    state.counters["righe"] = g->rows() - 1;
}
BENCHMARK(BM_Vista)
    ->ArgNames({"superficiale", "dettaglio"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
