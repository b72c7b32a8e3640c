// Opening the site-model window on a project with every switch on: the
// connection, the texts, the replay of the stored row through every rule,
// the free-product check, the layout and the first paint, beside its floor
// (the same boxes, labels and lines in stock Qt parts). Target: under
// 100 ms and 1.5x the floor.
#include "bench/benchsupport.h"
#include "bench/floor.h"
#include "bench/lineemodello.h"
#include "common/language.h"
#include "common/vesk.h"
#include "model/caratteristiche.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"
#include "sitemodel/frmflow.h"
#include "sitemodel/modello.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Ambiente {
    QTemporaryDir dir;
    Ambiente()
    {
        vesk::bench::preparaProgramma();
        const QString path = dir.filePath(QStringLiteral("sito.mdb"));
        vesk::bench::copiaModello(path);
        auto db = vesk::db::Database::open(path);
        // The whole library selected, so that the free-product check finds rows.
        db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuoloSuperficiale) "
                                   "SELECT ID, 1 FROM Contaminanti"));
        QStringList campi;
        for (const vesk::SiteModelField &c : vesk::siteModelFields())
            if (c.kind != vesk::SiteModelFieldKind::TargetRisk)
                campi << QString::fromLatin1(c.name.data(), qsizetype(c.name.size()));
        db->execute(QStringLiteral("INSERT INTO CARATTERISTICHESITO (%1) VALUES (%2)")
                        .arg(campi.join(QStringLiteral(", ")),
                             QStringList(campi.size(), QStringLiteral("1")).join(QStringLiteral(", "))));
        vesk::modVesk().sPercorsoDB = path;
    }
};

Ambiente &ambiente()
{
    static Ambiente a;
    return a;
}

void BM_ApriModelloTuttoAcceso(benchmark::State &state)
{
    ambiente();
    vesk::bench::setLineSource(vesk::bench::lineeModello);
    vesk::bench::Versus versus(1.5);
    for (auto _ : state) {
        // From the construction to the diagram painted.
        QElapsedTimer clock;
        clock.start();
        vesk::bench::sleepNow();
        vesk::FrmFlow f;
        f.setSchermo(QSize(1600, 1000));
        if (!f.apertura()) {
            state.SkipWithError("load failed");
            break;
        }
        f.resize(1600, 1000);
        // The children paint after the window itself: the time runs until the
        // event loop is idle with everything painted.
        vesk::bench::PaintWait wait(&f);
        const double prima = double(clock.nsecsElapsed()) / 1e9;
        wait.arm();
        f.show();
        wait.wait();
        const double tempo = prima + wait.seconds();
        state.SetIterationTime(tempo);
        benchmark::DoNotOptimize(f.modello().contatore(vesk::flow::Gruppo::TerrenoSup));
        const vesk::bench::Snapshot s = vesk::bench::capture(&f);
        f.close();
        vesk::bench::drainEvents();
        vesk::bench::Floor floor;
        versus.add(tempo, floor.open(s), wait.paints());
    }
    versus.report(state);
}
BENCHMARK(BM_ApriModelloTuttoAcceso)->UseManualTime()->Unit(benchmark::kMillisecond);

// The rules alone: the replay of the same row into a fresh model.
void BM_ReplayModello(benchmark::State &state)
{
    vesk::CaratteristicheSito riga;
    for (const vesk::SiteModelField &c : vesk::siteModelFields())
        riga.*c.member = 1.0;
    for (auto _ : state) {
        vesk::flow::Modello m;
        m.InizializzaControlli();
        m.CaricaDati(riga);
        m.ControllaLNAPL(true);
        benchmark::DoNotOptimize(m.contatore(vesk::flow::Gruppo::TerrenoSup));
    }
}
BENCHMARK(BM_ReplayModello)->Unit(benchmark::kMicrosecond);

} // namespace
