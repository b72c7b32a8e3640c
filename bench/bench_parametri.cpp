// The parameter summary with the whole library selected: opening the window
// (texts, four value sets, tree, first layout) and showing each section.
#include "common/language.h"
#include "common/vesk.h"
#include "parameters/frmparametri.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace vesk;

namespace {

QApplication &applicazione()
{
    static int argc = 1;
    static char name[] = "bench_parametri";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    static const bool lingua =
        CaricaLinguaDaFile(QStringLiteral(VESK_PROGRAM_DIR "/Database/VeskLanguage.mdb"));
    Q_UNUSED(lingua);
    return app;
}

// A project with every library substance selected.
QString progetto(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    QFile::remove(path);
    QFile::copy(QStringLiteral(VESK_PROGRAM_DIR "/Database/Vesk.mdb"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto db = db::Database::open(path);
    db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante) SELECT ID FROM Contaminanti"));
    db->execute(QStringLiteral("INSERT INTO CARATTERISTICHESITO (DestRes, DestInd) VALUES (1, 1)"));
    return path;
}

void BM_Apertura(benchmark::State &state)
{
    applicazione();
    QTemporaryDir dir;
    modVesk().sPercorsoDB = progetto(dir);
    int sostanze = 0;
    for (auto _ : state) {
        FrmParametri w;
        w.bScenRes = w.bScenInd = true;
        if (!w.apertura()) {
            state.SkipWithError("the window did not open");
            break;
        }
        w.show();
        QApplication::processEvents();
        sostanze = int(w.valori().chimicoFisici->size());
    }
    state.counters["substances"] = sostanze;
}
BENCHMARK(BM_Apertura)->Unit(benchmark::kMillisecond);

// One section shown again and again: the grid laid out for it and filled
// from its value set.
void sezione(benchmark::State &state, const char *chiave)
{
    applicazione();
    QTemporaryDir dir;
    modVesk().sPercorsoDB = progetto(dir);
    FrmParametri w;
    w.bScenRes = w.bScenInd = true;
    if (!w.apertura()) {
        state.SkipWithError("the window did not open");
        return;
    }
    w.show();
    QApplication::processEvents();
    QTreeWidget *albero = w.albero();
    QTreeWidgetItem *nodo = nullptr;
    for (int i = 0; i < albero->topLevelItem(0)->childCount(); ++i)
        if (albero->topLevelItem(0)->child(i)->data(0, Qt::UserRole).toString() == QLatin1String(chiave))
            nodo = albero->topLevelItem(0)->child(i);
    for (auto _ : state) {
        emit albero->itemClicked(nodo, 0);
        w.griglia()->refresh();
        QApplication::processEvents();
    }
    state.counters["rows"] = w.griglia()->rows() - 1;
}

void BM_Sezione_Esposizione(benchmark::State &s) { sezione(s, "kEsposizione"); }
void BM_Sezione_Sito(benchmark::State &s) { sezione(s, "kCaratteristiche"); }
void BM_Sezione_ChimicoFisici(benchmark::State &s) { sezione(s, "kParamChim"); }
void BM_Sezione_Tossicologici(benchmark::State &s) { sezione(s, "kParamToss"); }
BENCHMARK(BM_Sezione_Esposizione)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sezione_Sito)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sezione_ChimicoFisici)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sezione_Tossicologici)->Unit(benchmark::kMillisecond);

} // namespace
