// Opening the contaminant windows with the whole template library selected:
// the selection window (grid and library tree) and each screening window
// (grid filled and coloured), as the user waits for them: from the opening to
// the window painted, beside its floor (the same visible widgets in stock Qt
// parts, a stock QTableView of the same cells).
#include "bench/benchsupport.h"
#include "bench/floor.h"
#include "common/language.h"
#include "common/vesk.h"
#include "contaminants/frmanalisi.h"
#include "contaminants/frmconcsuolo.h"
#include "contaminants/frmdatiiniziali.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A project with every library substance selected, soil and groundwater
// concentrations spread so that every colour occurs.
struct Ambiente {
    QTemporaryDir dir;
    Ambiente()
    {
        vesk::bench::preparaProgramma();
        const QString path = dir.filePath(QStringLiteral("sito.mdb"));
        vesk::bench::copiaModello(path);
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

// Times one opening (construction to the window painted), then the floor
// of what it shows.
template <typename Finestra, typename Crea>
void apri(benchmark::State &state, vesk::bench::Versus &versus, Crea crea)
{
    QElapsedTimer clock;
    clock.start();
    vesk::bench::sleepNow();
    std::unique_ptr<Finestra> f = crea();
    const double costruita = double(clock.nsecsElapsed()) / 1e9;
    vesk::bench::PaintWait wait(f.get());
    wait.arm();
    f->show();
    wait.wait();
    const double tempo = costruita + wait.seconds();
    state.SetIterationTime(tempo);
    const vesk::bench::Snapshot s = vesk::bench::capture(f.get());
    f->close();
    f.reset();
    vesk::bench::drainEvents();
    vesk::bench::Floor floor;
    versus.add(tempo, floor.open(s), wait.paints());
}

void BM_ApriSelezione(benchmark::State &state)
{
    ambiente();
    vesk::bench::Versus versus(1.5);
    for (auto _ : state)
        apri<vesk::FrmDatiIniziali>(state, versus, [] { return std::make_unique<vesk::FrmDatiIniziali>(); });
    versus.report(state);
}
BENCHMARK(BM_ApriSelezione)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ApriConfronto(benchmark::State &state)
{
    ambiente();
    const auto tipo = vesk::TipoConfronto(state.range(0));
    vesk::bench::Versus versus(1.5);
    for (auto _ : state)
        apri<vesk::FrmAnalisi>(state, versus, [tipo] { return std::make_unique<vesk::FrmAnalisi>(tipo, true, true); });
    versus.report(state);
}
BENCHMARK(BM_ApriConfronto)
    ->Arg(int(vesk::TipoConfronto::DM471))
    ->Arg(int(vesk::TipoConfronto::LagUomo))
    ->Arg(int(vesk::TipoConfronto::LagRisorsa))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ApriConcentrazioni(benchmark::State &state)
{
    ambiente();
    vesk::bench::Versus versus(1.5);
    for (auto _ : state)
        apri<vesk::FrmConcSuolo>(state, versus, [] {
            auto f = std::make_unique<vesk::FrmConcSuolo>();
            f->SuoloSUP = f->SuoloPRO = f->FaldaSI = f->ProdLib = true;
            return f;
        });
    versus.report(state);
}
BENCHMARK(BM_ApriConcentrazioni)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
