// Opening a pathway parameter window: built from its description, its two
// rows loaded, its texts set, shown and painted (target: under 50 ms), and
// the same with its formula panel folded out.
#include "common/language.h"
#include "common/vesk.h"
#include "pathways/finestre/finestraparametripercorso.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vesk;

namespace {

void app()
{
    static int argc = 1;
    static char name[] = "bench_percorsi";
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

QString progetto(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("percorsi.mdb"));
    QFile::copy(QStringLiteral(VESK_PROGRAM_DIR "/Database/Vesk.mdb"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// range(0): the window's index in nomiFinestre(); range(1): 1 folds the panel out.
void BM_Apertura(benchmark::State &state)
{
    app();
    QTemporaryDir dir;
    modVesk().sPercorsoDB = progetto(dir);
    const QString nome = nomiFinestre().at(int(state.range(0)));
    const bool pannello = state.range(1) != 0;
    state.SetLabel(nome.toStdString());
    for (auto _ : state) {
        FinestraParametriPercorso f(*descrizioneFinestra(nome));
        f.ingressi.bResidenziale = true;
        f.ingressi.bCommerciale = true;
        f.ingressi.sFrom = QStringLiteral("ckPE_DilSuoSuolo");
        if (!f.apertura())
            state.SkipWithError("load failed");
        f.show();
        if (pannello)
            f.mostraPannello();
        benchmark::DoNotOptimize(f.grab());
    }
}
BENCHMARK(BM_Apertura)
    ->ArgNames({"finestra", "pannello"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 16, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
