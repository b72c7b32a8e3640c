// Opening a formula sheet: built from its description, placed, shown and
// painted in its window with its SVG equations, the event loop idle again
// (target: under 50 ms), beside its floor (the same labels, the equations
// as ready pictures). Offscreen, or with QT_QPA_PLATFORM=xcb under xvfb-run
// as on a screen. The pictures are parsed once per run and kept;
// BM_PrimaLettura is what the first opening adds: reading and parsing every
// picture of the sheet.
#include "common/language.h"
#include "pathways/fogli/foglioformule.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QSvgRenderer>
#include "bench/benchsupport.h"
#include "bench/floor.h"

#include <benchmark/benchmark.h>

using namespace vesk;

namespace {

const char *const kFogli[] = {"frmFormulaVapIndFalda", "frmFormulaVapInd",  "frmFormulaVapIndProd",
                              "frmFormulaVapApeSup",   "frmFormulaVapApeFalda", "frmFormulaVapApeProd",
                              "frmFormulaMigrazione",  "frmFormulaMig_RisIdr_Sup", "frmFormulaDil_Conc",
                              "frmFormulaDilavamento"};

void avvia()
{
    vesk::bench::application();
    static const bool lingua = vesk::bench::caricaLingua();
    (void)lingua;
}

void BM_ApriFoglio(benchmark::State &state)
{
    avvia();
    const QString chiave = QString::fromLatin1(kFogli[state.range(0)]);
    QWidget apritore;
    apritore.setObjectName(QStringLiteral("frmProp_MigFasDisFalda"));
    apritore.setGeometry(200, 150, 530, 450);
    ArgomentiFoglio in;
    in.sFrom = QStringLiteral("ckPE_DilSuoSuolo");
    vesk::bench::Versus versus(1.5);
    for (auto _ : state) {
        vesk::bench::PaintWait wait;
        wait.arm();
        vesk::bench::sleepNow();
        std::unique_ptr<FoglioFormule> f(CreaFoglio(chiave, in, &apritore));
        f->show();
        wait.wait();
        state.SetIterationTime(wait.seconds());
        const vesk::bench::Snapshot s = vesk::bench::capture(f.get());
        f.reset();
        vesk::bench::drainEvents();
        vesk::bench::Floor floor;
        versus.add(wait.seconds(), floor.open(s), wait.paints());
    }
    versus.report(state);
    state.SetLabel(chiave.toStdString() + ", " + versus.label());
}
BENCHMARK(BM_ApriFoglio)->DenseRange(0, 9)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PrimaLettura(benchmark::State &state)
{
    avvia();
    const QString chiave = QString::fromLatin1(kFogli[state.range(0)]);
    const QStringList chiavi = chiaviEquazioni(*descrizioneFoglio(chiave));
    for (auto _ : state) {
        for (const QString &k : chiavi) {
            QFile f(QStringLiteral(":/equazioni/") + k + QStringLiteral(".svg"));
            f.open(QIODevice::ReadOnly);
            QByteArray svg = f.readAll();
            svg.replace("currentColor", "#000000");
            QSvgRenderer r(svg);
            benchmark::DoNotOptimize(r.isValid());
        }
    }
    state.SetLabel(chiave.toStdString());
    state.counters["pictures"] = double(chiavi.size());
}
BENCHMARK(BM_PrimaLettura)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

} // namespace
