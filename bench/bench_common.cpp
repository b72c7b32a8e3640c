// Hot shared helpers: loading the language table, looking up a window's
// texts, a window's project connection, formatting results and reading
// numbers from text.
#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "platform/db/database.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#ifndef VESK_PROGRAM_DIR
#error "VESK_PROGRAM_DIR must name the built program folder"
#endif

static const QString kLanguage = QStringLiteral(VESK_PROGRAM_DIR "/Database/VeskLanguage.mdb");

static void BM_LoadLanguageTable(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(vesk::CaricaLinguaDaFile(kLanguage));
}
BENCHMARK(BM_LoadLanguageTable)->Unit(benchmark::kMillisecond);

// A window applies a few hundred texts when it loads.
static void BM_WindowTexts(benchmark::State &state)
{
    vesk::CaricaLinguaDaFile(kLanguage);
    for (auto _ : state) {
        for (int id = 100; id < 400; ++id)
            benchmark::DoNotOptimize(vesk::TestoDaId(id));
    }
}
BENCHMARK(BM_WindowTexts)->Unit(benchmark::kMicrosecond);

// A window's project connection and its first read, as every opening pays
// it: a new connection (0), which reads the schema first, or the one the
// window closed before kept (1).
static void BM_WindowConnection(benchmark::State &state)
{
    using vesk::db::Database;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sito.mdb"));
    QFile::copy(QStringLiteral(VESK_PROGRAM_DIR "/Database/Vesk.mdb"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const bool kept = state.range(0) == 1;
    for (auto _ : state) {
        auto db = kept ? Database::reopen(path) : Database::open(path);
        benchmark::DoNotOptimize(db->openRecordset(QStringLiteral("Progetto")).recordCount());
        if (kept)
            Database::keep(std::move(db));
    }
    Database::closeKept();
}
BENCHMARK(BM_WindowConnection)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_FormatoScientifico(benchmark::State &state)
{
    double v = 1.234e-5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vesk::FormatoScientifico(v));
        v *= 1.0000001;
    }
}
BENCHMARK(BM_FormatoScientifico);

static void BM_NumeroDaTesto(benchmark::State &state)
{
    const QString t = QStringLiteral("1,2345E-05");
    for (auto _ : state)
        benchmark::DoNotOptimize(vesk::NumeroDaTesto(t));
}
BENCHMARK(BM_NumeroDaTesto);
