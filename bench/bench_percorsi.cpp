// Opening a pathway parameter window: built from its description, its two
// rows loaded, its texts set, shown, up to its last paint (target: under
// 50 ms); with range(1) its formula panel is folded out before the paint.
#include "bench/benchsupport.h"
#include "common/language.h"
#include "common/vesk.h"
#include "pathways/finestre/finestraparametripercorso.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vesk;

namespace {

QString progetto(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("percorsi.mdb"));
    vesk::bench::copiaModello(path);
    return path;
}

// range(0): the window's index in nomiFinestre(); range(1): 1 folds the panel out.
void BM_Apertura(benchmark::State &state)
{
    bench::preparaProgramma();
    QTemporaryDir dir;
    modVesk().sPercorsoDB = progetto(dir);
    const QString nome = nomiFinestre().at(int(state.range(0)));
    const bool pannello = state.range(1) != 0;
    state.SetLabel(nome.toStdString());
    for (auto _ : state) {
        QElapsedTimer costruzione;
        costruzione.start();
        FinestraParametriPercorso f(*descrizioneFinestra(nome));
        bench::PaintWait attesa(&f);
        const double prima = costruzione.nsecsElapsed() / 1e9;
        attesa.arm();
        f.argomenti.bResidenziale = true;
        f.argomenti.bCommerciale = true;
        f.argomenti.sFrom = QStringLiteral("ckPE_DilSuoSuolo");
        if (!f.apertura())
            state.SkipWithError("load failed");
        f.show();
        if (pannello)
            f.mostraPannello();
        if (!attesa.wait())
            state.SkipWithError("not painted");
        state.SetIterationTime(prima + attesa.seconds());
    }
}
BENCHMARK(BM_Apertura)
    ->ArgNames({"finestra", "pannello"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 16, 1), {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
