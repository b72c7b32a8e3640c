// Opening the contaminant windows with the whole template library selected:
// the selection window (grid and library tree) and each screening window
// (grid filled and coloured), as the user waits for them.
#include "common/language.h"
#include "common/vesk.h"
#include "contaminants/frmanalisi.h"
#include "contaminants/frmconcsuolo.h"
#include "contaminants/frmdatiiniziali.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A project with every library substance selected, soil and groundwater
// concentrations spread so that every colour occurs.
struct Ambiente {
    QTemporaryDir dir;
    Ambiente()
    {
        static int argc = 1;
        static char name[] = "bench_contaminants";
        static char *argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
        vesk::setPrompts(std::make_unique<vesk::ScriptedPrompts>());
        vesk::CaricaLinguaDaFile(QStringLiteral(VESK_PROGRAM_DIR "/Database/VeskLanguage.mdb"));
        const QString path = dir.filePath(QStringLiteral("sito.mdb"));
        QFile::copy(QStringLiteral(VESK_PROGRAM_DIR "/Database/Vesk.mdb"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        auto db = vesk::db::Database::open(path);
        db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuolo, ConcFalda, "
                                   "ConcSuoloSuperficiale, ConcSuoloProfondo, ConcEluato, Lnapl) "
                                   "SELECT ID, (ID % 7) * 15.5, (ID % 5) * 0.004, (ID % 7) * 15.5, "
                                   "(ID % 7) * 15.5, 0.1, ID % 2 FROM Contaminanti"));
        vesk::modVesk().sPercorsoDB = path;
    }
};

Ambiente &ambiente()
{
    static Ambiente a;
    return a;
}

template <typename Finestra>
void apri(Finestra &f)
{
    f.show();
    QCoreApplication::processEvents();
    f.griglia()->refresh();
    benchmark::DoNotOptimize(f.griglia()->rows());
    f.close();
}

void BM_ApriSelezione(benchmark::State &state)
{
    ambiente();
    for (auto _ : state) {
        vesk::FrmDatiIniziali f;
        apri(f);
    }
}
BENCHMARK(BM_ApriSelezione)->Unit(benchmark::kMillisecond);

void BM_ApriConfronto(benchmark::State &state)
{
    ambiente();
    const auto tipo = vesk::TipoConfronto(state.range(0));
    for (auto _ : state) {
        vesk::FrmAnalisi f(tipo, true, true);
        apri(f);
    }
}
BENCHMARK(BM_ApriConfronto)
    ->Arg(int(vesk::TipoConfronto::DM471))
    ->Arg(int(vesk::TipoConfronto::LagUomo))
    ->Arg(int(vesk::TipoConfronto::LagRisorsa))
    ->Unit(benchmark::kMillisecond);

void BM_ApriConcentrazioni(benchmark::State &state)
{
    ambiente();
    for (auto _ : state) {
        vesk::FrmConcSuolo f;
        f.SuoloSUP = f.SuoloPRO = f.FaldaSI = f.ProdLib = true;
        apri(f);
    }
}
BENCHMARK(BM_ApriConcentrazioni)->Unit(benchmark::kMillisecond);

} // namespace
