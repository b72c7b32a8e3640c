// Printing a large risk grid: staging writes, layout and PDF output.
#include "common/vesk.h"
#include "platform/db/database.h"
#include "platform/report/report.h"
#include "common/stampa.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vesk;

namespace {

// The title and header placeholders in braces, such as {intestazione} and {sito}, are filled from
// the values map built in BM_RenderPdf. Fields 1 to 12 map the grid's twelve columns.
const char *kTemplate = R"({
  "orientation": "landscape", "fontSize": 7.5,
  "title": "{intestazione}", "header": ["{descrizione}", "{sito}"],
  "dropEmptyColumns": true,
  "columns": [
    {"field": 1, "heading": "{colonna0}", "width": 2.5},
    {"field": 2, "heading": "{colonna1}", "align": "right"},
    {"field": 3, "heading": "{colonna2}", "align": "right"},
    {"field": 4, "heading": "{colonna3}", "align": "right"},
    {"field": 5, "heading": "{colonna4}", "align": "right"},
    {"field": 6, "heading": "{colonna5}", "align": "right"},
    {"field": 7, "heading": "{colonna6}", "align": "right"},
    {"field": 8, "heading": "{colonna7}", "align": "right"},
    {"field": 9, "heading": "{colonna8}", "align": "right"},
    {"field": 10, "heading": "{colonna9}", "align": "right"},
    {"field": 11, "heading": "{colonna10}", "align": "right"},
    {"field": 12, "heading": "{colonna11}", "align": "right"}
  ]
})";

// Creates one QApplication for the whole process on the first call. argc and argv are static
// because QApplication keeps references to them for its lifetime.
void app()
{
    static int argc = 1;
    static char name[] = "bench_report";
    static char *argv[] = {name, nullptr};
    // Must be set before the QApplication is constructed, because the platform plugin is chosen at
    // construction. The offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
}

QVector<QStringList> grid(int rows, QStringList *headings)
{
    // Clearing first lets the same list be reused without adding headings a second time.
    headings->clear();
    *headings << QStringLiteral("Sostanza");
    for (int c = 1; c < 12; ++c)
        *headings << QStringLiteral("Percorso di esposizione %1").arg(c);
    QVector<QStringList> g;
    for (int r = 0; r < rows; ++r) {
        QStringList row{QStringLiteral("Sostanza numero %1").arg(r)};
        // The cell text is built from the row and column numbers. For example, c = 3 and r = 7
        // give "4.07E-03", and c = 9 gives "1.07E-00".
        for (int c = 1; c < 12; ++c)
            row << QStringLiteral("%1.%2E-0%3").arg(c % 9 + 1).arg(r % 100, 2, 10, QLatin1Char('0')).arg(c % 9);
        g.append(row);
    }
    return g;
}

// Times only the PDF export. Parsing the template, building the grid and filling the values stay
// outside the loop, and each iteration overwrites the same file.
void BM_RenderPdf(benchmark::State &state)
{
    app();
    QTemporaryDir dir;
    ReportTemplate t;
    t.parse(kTemplate, nullptr);
    QStringList headings;
    const auto rows = grid(int(state.range(0)), &headings);
    auto values = ValoriIntestazioni(headings, rows);
    values.insert(QStringLiteral("intestazione"), QStringLiteral("Rischi per l'uomo"));
    values.insert(QStringLiteral("sito"), TestoSito(QStringLiteral("Sito"), dir.path()));
    const Report report(t, values, rows);
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    for (auto _ : state)
        benchmark::DoNotOptimize(report.esportaPdf(pdf));
}
BENCHMARK(BM_RenderPdf)->Arg(300)->Unit(benchmark::kMillisecond);

// The whole print: empty the staging table, write the rows, read them back,
// lay them out and write the PDF.
void BM_StampaGriglia(benchmark::State &state)
{
    app();
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("Rischi.rpt")));
    f.open(QIODevice::WriteOnly);
    f.write(kTemplate);
    f.close();
    modVesk().sPercorsoReport = dir.path() + QLatin1Char('/');
    auto db = db::Database::create(dir.filePath(QStringLiteral("p.mdb")));
    // The staging table has an integer key plus Colonna1 to Colonna30, all of them text.
    QString sql = QStringLiteral("CREATE TABLE StampaRischiUomo (ID INTEGER PRIMARY KEY");
    for (int c = 1; c <= 30; ++c)
        sql += QStringLiteral(", Colonna%1 TEXT").arg(c);
    db->execute(sql + QLatin1Char(')'));
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    // Sends the finished report to PDF export. The lambda holds pdf by reference, so the handler
    // is cleared before pdf goes out of scope.
    setPreviewHandler([&pdf](const Report &r) { r.esportaPdf(pdf); });
    QStringList headings;
    const auto rows = grid(int(state.range(0)), &headings);
    const auto values = ValoriIntestazioni(headings, rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            StampaGriglia(*db, QStringLiteral("StampaRischiUomo"), QStringLiteral("Rischi.rpt"), rows, values));
    // Leaving the handler set would keep a dangling reference to pdf.
    setPreviewHandler({});
}
BENCHMARK(BM_StampaGriglia)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
