// The human-health risk of a 200-substance project with every pathway on:
// the calculation beside the equations' own cost for the same substances,
// and a receptor click in the window up to the painted grid beside the same
// window holding a stock view.
#include "bench/benchsupport.h"
#include "bench/equazioniuomo.h"
#include "bench/floor.h"
#include "common/language.h"
#include "common/vesk.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/ui/prompts.h"
#include "run/esecuzione.h"
#include "risk/frm_analisi_rischi_uomo.h"
#include "risk/rischiuomo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace vesk;

namespace {

// The template's library grown to 200 substances (copies under new keys),
// all of them selected with soil, deep-soil and groundwater values, a few
// with free product, and a site model with every human pathway on.
std::unique_ptr<db::Database> progetto200(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    QFile::remove(path);
    vesk::bench::copiaModello(path);
    auto db = db::Database::open(path);
    db::Transaction tr(*db);
    const int nLibreria = db->scalar(QStringLiteral("SELECT COUNT(*) FROM Contaminanti")).toInt();
    const QString colonne = QStringLiteral(
        "Descrizione, Description, HW, Sol, H, KocKol, Dair, Dwat, TdiIng, SfIng, TdiInal, "
        "SfInal, Metalli, DABSI, Vapr");
    db->execute(QStringLiteral("INSERT INTO Contaminanti (%1) SELECT %1 FROM Contaminanti "
                               "ORDER BY ID LIMIT ?")
                    .arg(colonne),
                {200 - nLibreria});
    db->execute(QStringLiteral("UPDATE Contaminanti SET Descrizione = Descrizione || ' ' || ID, "
                               "Description = Description || ' ' || ID"));
    db->execute(QStringLiteral(
        "INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuoloSuperficiale, "
        "ConcSuoloProfondo, ConcFalda, Lnapl) SELECT ID, 12.5, 30, 0.2, ID % 10 = 0 FROM Contaminanti"));
    QStringList campi{QStringLiteral("Falda"), QStringLiteral("DestRes"), QStringLiteral("DestInd")};
    for (Percorso p : kPercorsi)
        campi << QString::fromLatin1(campoPercorso(p).data(), qsizetype(campoPercorso(p).size()));
    db->execute(QStringLiteral("INSERT INTO CARATTERISTICHESITO (%1, LimiteAccCanc) VALUES (%2 1E-05)")
                    .arg(campi.join(QStringLiteral(", ")), QStringLiteral("1, ").repeated(campi.size())));
    tr.commit();
    return db;
}

constexpr int kSostanze = 200;

// The equations alone, for what one calculation evaluates. Seconds per run.
double equazioni(const Esecuzione &run, Effetto effetto)
{
    const bench::EquazioniUomo equazioni(run, effetto);
    QElapsedTimer clock;
    clock.start();
    long giri = 0;
    do {
        equazioni.calcola();
        ++giri;
    } while (clock.elapsed() < 200);
    return double(clock.nsecsElapsed()) / 1e9 / double(giri);
}

// The calculation a receptor click runs, on the run loaded once (as the
// window keeps it), beside the equations' own cost for what it evaluates.
void calcolo(benchmark::State &state, Effetto effetto, Recettore recettore)
{
    bench::application();
    vesk::bench::caricaLingua();
    QTemporaryDir dir;
    auto db = progetto200(dir);
    const CaricamentoEsecuzione caricata = CaricaEsecuzioneRischiUomo(*db);
    std::size_t righe = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        const RischiUomo r = CalcolaRischiUomo(caricata, effetto, recettore);
        righe = std::size_t(r.righe.size());
        benchmark::DoNotOptimize(r.righe.data());
    }
    const double perCalcolo =
        double(clock.nsecsElapsed()) / 1e9 / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    const double proprie = equazioni(*caricata.esecuzione, effetto);
    const double rapporto = perCalcolo / proprie;
    state.counters["rows"] = double(righe);
    state.counters["us_per_substance"] = 1e6 * perCalcolo / kSostanze;
    state.counters["equations_us_per_substance"] = 1e6 * proprie / kSostanze;
    state.counters["vs_equations"] = rapporto;
    state.SetLabel(std::string("target 3x equations: ") + (rapporto <= 3 ? "met" : "NOT met"));
}

void BM_RischiUomo_Residenti(benchmark::State &s) { calcolo(s, Effetto::Cancerogeno, Recettore::Residenti); }
void BM_RischiUomo_Bambini(benchmark::State &s) { calcolo(s, Effetto::NonCancerogeno, Recettore::Bambini); }
BENCHMARK(BM_RischiUomo_Residenti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RischiUomo_Bambini)->Unit(benchmark::kMillisecond);

// Loading the run from the project: once per window, and again only after
// the project changed.
void BM_CaricaEsecuzione(benchmark::State &state)
{
    bench::application();
    QTemporaryDir dir;
    auto db = progetto200(dir);
    for (auto _ : state)
        benchmark::DoNotOptimize(CaricaEsecuzioneRischiUomo(*db));
    state.counters["us_per_substance"] = benchmark::Counter(
        double(state.iterations()) * kSostanze, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CaricaEsecuzione)->Unit(benchmark::kMillisecond);

// A receptor picked with the mouse in the window, up to the detail grid
// painted, beside its floor refilled with what the click left.
void finestra(benchmark::State &state, const char *albero, const char *chiave)
{
    bench::application();
    setPrompts(std::make_unique<ScriptedPrompts>());
    vesk::bench::caricaLingua();
    QTemporaryDir dir;
    auto db = progetto200(dir);
    modVesk().sPercorsoDB = db->path();
    FrmAnalisiRischiUomo w;
    w.show();
    bench::drainEvents();
    auto *tree = w.findChild<QTreeWidget *>(QString::fromLatin1(albero));
    QTreeWidgetItem *nodo = nullptr;
    for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
        if (tree->topLevelItem(0)->child(i)->data(0, Qt::UserRole).toString() == QLatin1String(chiave))
            nodo = tree->topLevelItem(0)->child(i);
    const QPoint punto = tree->visualItemRect(nodo).center();
    auto *griglia = w.findChild<Grid *>(QStringLiteral("Griglia"));
    // The other tree's first receptor, so that every timed click changes the grid.
    auto *altroAlbero = w.findChild<QTreeWidget *>(QString::fromLatin1(
        qstrcmp(albero, "twRecCanc") == 0 ? "twRecNonCanc" : "twRecCanc"));
    QTreeWidgetItem *altro = altroAlbero->topLevelItem(0)->child(0);
    bench::PaintWait wait(&w);
    bench::Floor floor;
    bench::Versus versus(1.5);
    for (auto _ : state) {
        state.PauseTiming();
        altroAlbero->setCurrentItem(altro);
        emit altroAlbero->itemClicked(altro, 0);
        bench::drainEvents();
        const bench::Snapshot prima = bench::capture(&w);
        state.ResumeTiming();
        wait.arm();
        bench::sleepNow();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, punto);
        wait.wait();
        state.SetIterationTime(wait.seconds());
        versus.add(wait.seconds(), floor.refill(prima, bench::capture(&w)), wait.paints());
    }
    versus.report(state);
    state.counters["rows"] = griglia->rows() - 1;
}

void BM_Finestra_Residenti(benchmark::State &s) { finestra(s, "twRecCanc", "kResidenti"); }
void BM_Finestra_Bambini(benchmark::State &s) { finestra(s, "twRecNonCanc", "kBambini"); }
BENCHMARK(BM_Finestra_Residenti)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Finestra_Bambini)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
