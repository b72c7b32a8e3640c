// The human-health risk of a 200-substance project with every pathway on.
#include "common/language.h"
#include "common/vesk.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "risk/frm_analisi_rischi_uomo.h"
#include "risk/rischiuomo.h"

#include <QApplication>
#include <QFile>
#include <QTreeWidget>
#include <QTemporaryDir>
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
    QFile::copy(QStringLiteral(VESK_PROGRAM_DIR "/Database/Vesk.mdb"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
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

void run(benchmark::State &state, Effetto effetto, Recettore recettore)
{
    CaricaLinguaDaFile(QStringLiteral(VESK_PROGRAM_DIR "/Database/VeskLanguage.mdb"));
    QTemporaryDir dir;
    auto db = progetto200(dir);
    std::size_t righe = 0;
    for (auto _ : state) {
        const RischiUomo r = CalcolaRischiUomo(*db, effetto, recettore);
        righe = std::size_t(r.righe.size());
        benchmark::DoNotOptimize(r.righe.data());
    }
    state.counters["rows"] = double(righe);
    state.counters["per_substance"] =
        benchmark::Counter(double(state.iterations()) * 200, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RischiUomo_Residenti(benchmark::State &s) { run(s, Effetto::Cancerogeno, Recettore::Residenti); }
void BM_RischiUomo_Bambini(benchmark::State &s) { run(s, Effetto::NonCancerogeno, Recettore::Bambini); }
BENCHMARK(BM_RischiUomo_Residenti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RischiUomo_Bambini)->Unit(benchmark::kMillisecond);

// Picking a receptor in the window: the calculation and both grids filled and laid out.
void finestra(benchmark::State &state, const char *albero, const char *chiave)
{
    static int argc = 1;
    static char name[] = "bench_rischiuomo";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    CaricaLinguaDaFile(QStringLiteral(VESK_PROGRAM_DIR "/Database/VeskLanguage.mdb"));
    QTemporaryDir dir;
    auto db = progetto200(dir);
    modVesk().sPercorsoDB = db->path();
    FrmAnalisiRischiUomo w;
    w.show();
    QApplication::processEvents();
    auto *tree = w.findChild<QTreeWidget *>(QString::fromLatin1(albero));
    QTreeWidgetItem *nodo = nullptr;
    for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
        if (tree->topLevelItem(0)->child(i)->data(0, Qt::UserRole).toString() == QLatin1String(chiave))
            nodo = tree->topLevelItem(0)->child(i);
    auto *griglia = w.findChild<Grid *>(QStringLiteral("Griglia"));
    auto *totali = w.findChild<Grid *>(QStringLiteral("GrigliaTot"));
    for (auto _ : state) {
        emit tree->itemClicked(nodo, 0);
        griglia->refresh();
        totali->refresh();
    }
    state.counters["rows"] = griglia->rows() - 1;
}

void BM_Finestra_Residenti(benchmark::State &s) { finestra(s, "twRecCanc", "kResidenti"); }
void BM_Finestra_Bambini(benchmark::State &s) { finestra(s, "twRecNonCanc", "kBambini"); }
BENCHMARK(BM_Finestra_Residenti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Finestra_Bambini)->Unit(benchmark::kMillisecond);

} // namespace
