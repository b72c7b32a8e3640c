// Opening a formula sheet: built from its description, placed, shown and
// painted with its SVG equations (target: under 50 ms). The pictures are
// parsed once per run and kept; BM_PrimaLettura is what the first opening
// adds: reading and parsing every picture of the sheet.
#include "common/language.h"
#include "pathways/fogli/foglioformule.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QSvgRenderer>
#include "bench/benchsupport.h"

#include <benchmark/benchmark.h>

using namespace vesk;

namespace {

const char *const kFogli[] = {"frmFormulaVapIndFalda", "frmFormulaVapInd",  "frmFormulaVapIndProd",
                              "frmFormulaVapApeSup",   "frmFormulaVapApeFalda", "frmFormulaVapApeProd",
                              "frmFormulaMigrazione",  "frmFormulaMig_RisIdr_Sup", "frmFormulaDil_Conc",
                              "frmFormulaDilavamento"};

void avvia()
{
    static int argc = 1;
    static char name[] = "bench_fogli";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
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
    IngressiFoglio in;
    in.sFrom = QStringLiteral("ckPE_DilSuoSuolo");
    for (auto _ : state) {
        std::unique_ptr<FoglioFormule> f(CreaFoglio(chiave, in, &apritore));
        f->show();
        const QPixmap pm = f->grab(); // every picture painted
        benchmark::DoNotOptimize(pm.cacheKey());
    }
    state.SetLabel(chiave.toStdString());
}
BENCHMARK(BM_ApriFoglio)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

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
