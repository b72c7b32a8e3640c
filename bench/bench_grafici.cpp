// The exposure-pathway chart: one drawing's content, and a redraw in the
// window (a receptor change) in each view once the 3-D view exists, with
// every pathway of the surface-soil source on. The 3-D view needs OpenGL:
// run under an X server (xvfb-run -a build/bin/bench_grafici); without one
// the window runs offscreen and the 3-D case is skipped.
#include "bench/benchsupport.h"
#include "charts/frmgrafici.h"
#include "charts/grafico.h"
#include "common/language.h"
#include "common/vesk.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vesk;

namespace {

// The template with its first 50 library substances selected and the
// surface-soil source with its six pathways and both receptors on.
std::unique_ptr<db::Database> progetto(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    QFile::remove(path);
    vesk::bench::copiaModello(path);
    auto db = db::Database::open(path);
    db->execute(QStringLiteral(
        "INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuoloSuperficiale, "
        "ConcSuoloProfondo, ConcFalda, Lnapl) SELECT ID, 12.5, 30, 0.2, 0 FROM Contaminanti "
        "ORDER BY ID LIMIT 50"));
    db->execute(QStringLiteral(
        "INSERT INTO CARATTERISTICHESITO (TerrenoSup, IngestSuolo, ContDerm, InaIndPol, InaApePol, "
        "VapIndSuoloSup, VapApeSuoloSup, DestRes, DestInd) VALUES (1, 1, 1, 1, 1, 1, 1, 1, 1)"));
    return db;
}

// The selection key of a carcinogen with all six columns valued.
qint64 sostanza(db::Database &db)
{
    for (const VoceContaminante &v : CaricaListe(db).cancerogeni) {
        RichiestaGrafico q;
        q.sostanza = v.chiave;
        q.sorgente = Matrix::SurfaceSoil;
        q.recettori = {ScenarioGrafico::Residenziale, ScenarioGrafico::Industriale};
        q.recettoreScelto = 0;
        const EsitoGrafico e = DisegnaGrafico(db, q);
        if (e.contenuto && e.contenuto->colonne.size() == 6 && e.messaggi.isEmpty())
            return v.chiave;
    }
    return 0;
}

// The application on the X server when there is one (the 3-D view needs
// its OpenGL), else offscreen.
QApplication &app()
{
    static int argc = 1;
    static char name[] = "bench_grafici";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return bench::application();
    static QApplication a(argc, argv);
    bench::clearVectorState();
    return a;
}

void BM_DisegnaGrafico(benchmark::State &state)
{
    vesk::bench::caricaLingua();
    QTemporaryDir dir;
    auto db = progetto(dir);
    RichiestaGrafico q;
    q.sostanza = sostanza(*db);
    q.sorgente = Matrix::SurfaceSoil;
    q.recettori = {ScenarioGrafico::Residenziale, ScenarioGrafico::Industriale};
    q.recettoreScelto = 0;
    for (auto _ : state) {
        const EsitoGrafico e = DisegnaGrafico(*db, q);
        benchmark::DoNotOptimize(e.contenuto->colonne.data());
    }
}
BENCHMARK(BM_DisegnaGrafico)->Unit(benchmark::kMillisecond);

// A receptor change in the window, drawn and the event loop idle again
// (the views painted), in the view `tipo` after the 3-D view has been made
// once. Target: under 50 ms.
void ridisegno(benchmark::State &state, FrmGrafici::TipoGrafico tipo)
{
    app();
    vesk::bench::caricaLingua();
    // The library's substances without toxicity values are named as the
    // window opens: answered by script, never waited for.
    setPrompts(std::make_unique<ScriptedPrompts>());
    QTemporaryDir dir;
    auto db = progetto(dir);
    const qint64 chiave = sostanza(*db);
    modVesk().sPercorsoDB = db->path();
    if (!FrmGrafici::openGLDisponibile() && tipo == FrmGrafici::TipoGrafico::Barre3D) {
        state.SkipWithError("no OpenGL: run under an X server (xvfb-run)");
        return;
    }
    FrmGrafici w;
    w.apertura();
    w.resize(1280, 800);
    w.show();
    bench::drainEvents();
    auto *sorgenti = w.findChild<QListWidget *>(QStringLiteral("lbxSorgenti"));
    auto *canc = w.findChild<QListWidget *>(QStringLiteral("lbxEffetti0"));
    auto *recettori = w.findChild<QListWidget *>(QStringLiteral("lbxRecettori"));
    auto *tipi = w.findChild<QListWidget *>(QStringLiteral("lsTipoChart"));
    auto sceltaTipo = [&](FrmGrafici::TipoGrafico t) {
        tipi->show();
        tipi->setCurrentRow(int(t));
        emit tipi->itemActivated(tipi->currentItem());
        bench::drainEvents();
    };
    sorgenti->setCurrentRow(0);
    for (int i = 0; i < canc->count(); ++i)
        if (canc->item(i)->data(Qt::UserRole).toLongLong() == chiave)
            canc->setCurrentRow(i);
    if (FrmGrafici::openGLDisponibile())
        sceltaTipo(FrmGrafici::TipoGrafico::Barre3D);
    sceltaTipo(tipo);
    if (w.tipo() != tipo || !w.contenuto() || w.contenuto()->colonne.size() != 6) {
        state.SkipWithError("the chart could not be drawn");
        return;
    }
    int r = 0;
    for (auto _ : state) {
        r = 1 - r;
        recettori->setCurrentRow(r);
        bench::drainEvents();
    }
}

void BM_Ridisegno_Barre(benchmark::State &s) { ridisegno(s, FrmGrafici::TipoGrafico::Barre2D); }
void BM_Ridisegno_Torta(benchmark::State &s) { ridisegno(s, FrmGrafici::TipoGrafico::Torta2D); }
void BM_Ridisegno_3D(benchmark::State &s) { ridisegno(s, FrmGrafici::TipoGrafico::Barre3D); }
BENCHMARK(BM_Ridisegno_Barre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ridisegno_Torta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ridisegno_3D)->Unit(benchmark::kMillisecond);

} // namespace
