// The exposure-pathway chart: one drawing's content, a redraw in the window
// (another contaminant) in each view once the 3-D view exists, and the
// switch to the 3-D view, with every pathway of the surface-soil source on.
// A 3-D frame counts once rendered and finished. The 3-D view needs OpenGL:
// run under an X server (xvfb-run -a build/bin/bench_grafici); without one,
// or on the offscreen platform, the 3-D cases are skipped. The process makes
// its 3-D view at its first switch and keeps it, so the first iteration of a
// switch benchmark run alone (--benchmark_filter=BM_SceltaTipo3D) is the
// process's first switch (first_ms; fresh_process says whether it was) and
// the later ones borrow the kept view (later_ms). Each window is read for
// half a second before its switch, as its user would, the window loading
// the OpenGL driver meanwhile; BM_SceltaTipo3D/0 chooses 3-D as soon as the
// chart is drawn (--benchmark_filter=BM_SceltaTipo3D/0/ for its first_ms).
#include "app/processo.h"
#include "bench/benchsupport.h"
#include "bench/floor.h"
#include "charts/frmgrafici.h"
#include "charts/grafico.h"
#include "common/language.h"
#include "common/vesk.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>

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

// The selection keys of the carcinogens with all six columns valued.
QVector<qint64> sostanze(db::Database &db, int quante)
{
    QVector<qint64> out;
    for (const VoceContaminante &v : CaricaListe(db).cancerogeni) {
        RichiestaGrafico q;
        q.sostanza = v.chiave;
        q.sorgente = Matrix::SurfaceSoil;
        q.recettori = {ScenarioGrafico::Residenziale, ScenarioGrafico::Industriale};
        q.recettoreScelto = 0;
        const EsitoGrafico e = DisegnaGrafico(db, q);
        if (e.contenuto && e.contenuto->colonne.size() == 6 && e.messaggi.isEmpty())
            out << v.chiave;
        if (out.size() == quante)
            break;
    }
    return out;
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
    // Never destroyed, as bench::application()'s: destroyed after main()
    // returns, it would outlive the parts of Qt it takes down with it.
    static QApplication *a = [] {
        arenaMallocUnica();
        auto *nuova = new QApplication(argc, argv);
        bench::clearVectorState();
        return nuova;
    }();
    return *a;
}

// A chart benchmark's project and the substances it charts.
struct Banco {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    QVector<qint64> chiavi;
};

// Whether this process has asked for OpenGL yet (a probe or a 3-D view).
bool g_openGLChiesto = false;

// The application and its language, the questions the window asks answered
// by script (never waited for), and the project of `b` with `quante`
// substances to chart, where the window will open it.
void prepara(Banco &b, int quante)
{
    app();
    vesk::bench::caricaLingua();
    setPrompts(std::make_unique<ScriptedPrompts>());
    b.db = progetto(b.dir);
    b.chiavi = sostanze(*b.db, quante);
    modVesk().sPercorsoDB = b.db->path();
}

constexpr const char *kSenzaOpenGL = "no 3-D view: no OpenGL; run under an X server (xvfb-run)";

// Whether the 3-D cases run: the offscreen platform has no OpenGL of its
// own, and with DISPLAY set offers one that the 3-D view crashes on.
bool con3D(benchmark::State &state)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        state.SkipWithError("no 3-D view on the offscreen platform; run under an X server (xvfb-run)");
        return false;
    }
    return true;
}

// The loop run for `ms`, idle, as a user reads the window.
void lettura(int ms)
{
    QEventLoop ciclo;
    QTimer::singleShot(ms, &ciclo, &QEventLoop::quit);
    ciclo.exec();
}

void BM_DisegnaGrafico(benchmark::State &state)
{
    vesk::bench::caricaLingua();
    QTemporaryDir dir;
    auto db = progetto(dir);
    RichiestaGrafico q;
    q.sostanza = sostanze(*db, 1).value(0);
    q.sorgente = Matrix::SurfaceSoil;
    q.recettori = {ScenarioGrafico::Residenziale, ScenarioGrafico::Industriale};
    q.recettoreScelto = 0;
    for (auto _ : state) {
        const EsitoGrafico e = DisegnaGrafico(*db, q);
        benchmark::DoNotOptimize(e.contenuto->colonne.data());
    }
}
BENCHMARK(BM_DisegnaGrafico)->Unit(benchmark::kMillisecond);

// The window with the surface-soil source chosen and a carcinogen drawn.
struct Finestra {
    FrmGrafici w;
    QListWidget *canc = nullptr;
    QListWidget *tipi = nullptr;

    bool apri()
    {
        if (!w.apertura())
            return false;
        w.resize(1280, 800);
        w.show();
        bench::drainEvents();
        canc = w.findChild<QListWidget *>(QStringLiteral("lbxEffetti0"));
        tipi = w.findChild<QListWidget *>(QStringLiteral("lsTipoChart"));
        w.findChild<QListWidget *>(QStringLiteral("lbxSorgenti"))->setCurrentRow(0);
        w.findChild<QListWidget *>(QStringLiteral("lbxRecettori"))->setCurrentRow(0);
        bench::drainEvents();
        return true;
    }
    // A contaminant picked in the carcinogens' list.
    void contaminante(qint64 chiave)
    {
        for (int i = 0; i < canc->count(); ++i)
            if (canc->item(i)->data(Qt::UserRole).toLongLong() == chiave)
                canc->setCurrentRow(i);
    }
    // A chart type picked in the type list.
    void tipo(FrmGrafici::TipoGrafico t)
    {
        tipi->show();
        tipi->setCurrentRow(int(t));
        emit tipi->itemActivated(tipi->currentItem());
    }
};

// Another contaminant picked, in the view `tipo` after the 3-D view has
// been made once, up to the window painted (a 3-D frame: rendered and
// finished), beside the floor refilled with what the click left (the 3-D
// view's floor is an empty widget: its target is the time alone, 50 ms).
void ridisegno(benchmark::State &state, FrmGrafici::TipoGrafico tipo)
{
    Banco banco;
    prepara(banco, 2);
    // Every view is timed once the 3-D view exists, so OpenGL is probed
    // before timing; a first switch finds out by switching instead.
    g_openGLChiesto = true;
    const bool openGL = QGuiApplication::platformName() != QLatin1String("offscreen") && FrmGrafici::openGLDisponibile();
    if (tipo == FrmGrafici::TipoGrafico::Barre3D && !openGL) {
        if (con3D(state))
            state.SkipWithError(kSenzaOpenGL);
        return;
    }
    const QVector<qint64> &chiavi = banco.chiavi;
    Finestra f;
    if (chiavi.size() < 2 || !f.apri()) {
        state.SkipWithError("the chart could not be drawn");
        return;
    }
    f.contaminante(chiavi[0]);
    if (openGL)
        f.tipo(FrmGrafici::TipoGrafico::Barre3D);
    f.tipo(tipo);
    bench::drainEvents();
    if (f.w.tipo() != tipo || !f.w.contenuto() || f.w.contenuto()->colonne.size() != 6) {
        state.SkipWithError("the chart could not be drawn");
        return;
    }
    bench::PaintWait wait(&f.w);
    bench::Floor floor;
    bench::Versus versus(1.5);
    double totale = 0;
    int k = 0;
    int fotogrammi = 0;
    for (auto _ : state) {
        const bench::Snapshot prima = bench::capture(&f.w);
        k = 1 - k;
        wait.arm();
        bench::sleepNow();
        f.contaminante(chiavi[k]);
        wait.wait();
        state.SetIterationTime(wait.seconds());
        totale += wait.seconds();
        fotogrammi += wait.frames();
        versus.add(wait.seconds(), floor.refill(prima, bench::capture(&f.w)), wait.paints());
    }
    versus.report(state);
    // The 3-D frames rendered and finished per redraw: the time covers them.
    if (tipo == FrmGrafici::TipoGrafico::Barre3D && state.iterations() > 0)
        state.counters["frames"] = double(fotogrammi) / double(state.iterations());
    if (tipo == FrmGrafici::TipoGrafico::Barre3D && state.iterations() > 0)
        state.SetLabel(std::string("target 50 ms: ")
                       + (totale / double(state.iterations()) <= 0.05 ? "met" : "NOT met"));
}

void BM_Ridisegno_Barre(benchmark::State &s) { ridisegno(s, FrmGrafici::TipoGrafico::Barre2D); }
void BM_Ridisegno_Torta(benchmark::State &s) { ridisegno(s, FrmGrafici::TipoGrafico::Torta2D); }
void BM_Ridisegno_3D(benchmark::State &s) { ridisegno(s, FrmGrafici::TipoGrafico::Barre3D); }
BENCHMARK(BM_Ridisegno_Barre)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ridisegno_Torta)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ridisegno_3D)->UseManualTime()->Unit(benchmark::kMillisecond);

// first_ms is the first iteration, later_ms the mean of the others;
// fresh_process is 1 when the first was the process's first use of OpenGL
// (nothing probed it or made a 3-D view).
void primoDelProcesso(benchmark::State &state, const QVector<double> &tempi, bool nuovo)
{
    state.counters["first_ms"] = 1e3 * tempi.value(0);
    double dopo = 0;
    for (int i = 1; i < tempi.size(); ++i)
        dopo += tempi[i];
    state.counters["later_ms"] = tempi.size() > 1 ? 1e3 * dopo / double(tempi.size() - 1) : 0;
    state.counters["fresh_process"] = nuovo ? 1 : 0;
}

// The switch from flat bars to 3-D in a new window, read for half a second
// first, up to its first frame rendered and finished (targets: 300 ms the
// process's first, which makes the 3-D view; 100 ms the later ones, which
// borrow it).
void BM_PrimoPassaggio3D(benchmark::State &state)
{
    if (!con3D(state))
        return;
    Banco banco;
    prepara(banco, 1);
    const bool nuovo = !g_openGLChiesto;
    g_openGLChiesto = true;
    const QVector<qint64> &chiavi = banco.chiavi;
    QVector<double> tempi;
    int fotogrammi = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<Finestra>();
        f->apri();
        f->contaminante(chiavi.value(0));
        bench::drainEvents();
        lettura(500);
        state.ResumeTiming();
        bench::PaintWait wait(&f->w);
        wait.arm();
        f->tipo(FrmGrafici::TipoGrafico::Barre3D);
        wait.wait();
        if (f->w.tipo() != FrmGrafici::TipoGrafico::Barre3D) {
            state.SkipWithError(kSenzaOpenGL);
            return;
        }
        state.SetIterationTime(wait.seconds());
        fotogrammi += wait.frames();
        tempi << wait.seconds();
        state.PauseTiming();
        f.reset();
        bench::drainEvents();
        state.ResumeTiming();
    }
    primoDelProcesso(state, tempi, nuovo);
    state.counters["frames"] = double(fotogrammi) / double(std::max<qint64>(state.iterations(), 1));
}
BENCHMARK(BM_PrimoPassaggio3D)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// As the user does it in a new window, read for the argument's milliseconds
// first (half a second, or none: chosen at once): the chart-type picker
// opened by its link, up to the event loop idle again, then 3-D picked in
// it, up to its first frame rendered and finished. The
// time is the two together, as a user who chooses at once waits for both:
// the picker makes nothing, the window borrows the 3-D view (the process's
// first switch makes it) when 3-D is chosen. picker_ms and switch_ms split it.
void BM_SceltaTipo3D(benchmark::State &state)
{
    if (!con3D(state))
        return;
    Banco banco;
    prepara(banco, 1);
    const bool nuovo = !g_openGLChiesto;
    g_openGLChiesto = true;
    const QVector<qint64> &chiavi = banco.chiavi;
    double picker = 0, passaggio = 0;
    QVector<double> tempi;
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<Finestra>();
        f->apri();
        f->contaminante(chiavi.value(0));
        bench::drainEvents();
        if (state.range(0) > 0)
            lettura(int(state.range(0)));
        auto *link = f->w.findChild<QWidget *>(QStringLiteral("lbLegenda"));
        state.ResumeTiming();
        bench::PaintWait wait(&f->w);
        QElapsedTimer finoAllaQuiete;
        finoAllaQuiete.start();
        wait.arm();
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        wait.wait();
        const double aperta = double(finoAllaQuiete.nsecsElapsed()) / 1e9;
        wait.arm();
        QTest::mouseClick(f->tipi->viewport(), Qt::LeftButton, {},
                          f->tipi->visualItemRect(f->tipi->item(int(FrmGrafici::TipoGrafico::Barre3D))).center());
        wait.wait();
        if (f->w.tipo() != FrmGrafici::TipoGrafico::Barre3D) {
            state.SkipWithError(kSenzaOpenGL);
            return;
        }
        state.SetIterationTime(aperta + wait.seconds());
        picker += aperta;
        passaggio += wait.seconds();
        tempi << aperta + wait.seconds();
        state.PauseTiming();
        f.reset();
        bench::drainEvents();
        state.ResumeTiming();
    }
    const double n = double(std::max<qint64>(state.iterations(), 1));
    state.counters["picker_ms"] = 1e3 * picker / n;
    state.counters["switch_ms"] = 1e3 * passaggio / n;
    primoDelProcesso(state, tempi, nuovo);
}
BENCHMARK(BM_SceltaTipo3D)->Arg(500)->Arg(0)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
