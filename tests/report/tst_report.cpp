/*
 * Checks report printing: StampaGriglia stores a grid of strings in a project's staging table and
 * shows a Report built from a template, which m_stampe captures and exports as a PDF in the
 * temporary folder. TestoSito, expandText and ValoriIntestazioni are checked on their own. Printed
 * output is checked by running pdftotext on the PDF and searching the text, and those checks skip
 * when that program is missing. init resets the shared state before every test and data row, so
 * m_stampe and m_prompts->shown hold only what the current row caused.
 */
#include "common/language.h"
#include "common/vesk.h"
#include "platform/db/database.h"
#include "platform/report/report.h"
#include "common/stampa.h"
#include "platform/ui/prompts.h"
#include "tests/support/stampe.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QScopeGuard>
#include <QtTest>

using namespace vesk;

namespace {

// The double quotes in the site name mean that finding this exact string in the PDF also shows
// that quotes print as data.
const QString kSito = QStringLiteral("Discarica \"La Rocca\" lotto 2");

QString oggi()
{
    const QDate d = QDate::currentDate();
    // Month first, zero-padded and joined by dashes, built with asprintf rather than QLocale, so
    // the expected site line does not depend on the default locale.
    return QString::asprintf("%02d-%02d-%04d", d.month(), d.day(), d.year());
}

} // namespace

class TstReport : public QObject {
    Q_OBJECT

    test::TempSettings m_settings;
    // Holds every project and the captured PDF; the folder goes away when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Not owned; set in initTestCase and read for the messages shown (shown), the scripted file
    // answers (files) and the file dialogs opened (dialogs).
    ScriptedPrompts *m_prompts = nullptr;
    // Built from m_dir, so m_dir must stay declared above this member: members are constructed in
    // declaration order, and m_dir would otherwise not exist yet here.
    test::StampeCatturate m_stampe{m_dir.filePath(QStringLiteral("report.pdf"))};
    // Only grows, so each project gets its own file name, and no test reuses a file from an
    // earlier test.
    int m_progetti = 0;

    std::unique_ptr<db::Database> nuovoProgetto()
    {
        // The pre-increment makes the first project p1.mdb, then p2.mdb and so on. The result can
        // be null, which is why every caller QVERIFYs it.
        return db::Database::open(test::newProject(m_dir, QStringLiteral("p%1.mdb").arg(++m_progetti)));
    }

    // Text of the last shown report; "" when pdftotext is missing.
    QString testoPdf(bool layout = false)
    {
        // "-layout" keeps each word's horizontal position, which chimicoFisiciIntestazioni needs
        // to compare columns.
        return m_stampe.testo(layout ? QStringList{QStringLiteral("-layout")} : QStringList());
    }

    static QByteArray contenuto(const QString &path)
    {
        QFile f(path);
        // Returns an empty array when the file cannot be opened, so a before/after comparison of
        // two unreadable files would pass.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static int righe(db::Database &db, const QString &tabella)
    {
        // Counts the records through a recordset opened on the whole table.
        return db.openRecordset(tabella).recordCount();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The report templates and the project template come from the built program data, so every
        // later test depends on this check.
        QVERIFY2(QFile::exists(test::templatePath()), "build the program data first");
        QVERIFY(test::loadLanguage());
        m_prompts = &test::scriptPrompts();
    }

    void init()
    {
        // Runs before every test function and every data row; azzera empties the captured prints
        // so that counts start from zero.
        test::statoIniziale();
        m_stampe.azzera();
    }

    void cleanupTestCase()
    {
        // Uninstalls the scripted prompts, so that nothing uses them after the test object is
        // gone.
        setPrompts(nullptr);
    }

    void testoSito_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QString>("atteso");
        // Every locale, including one with its own digits, expects the same month-first string
        // with Latin digits. TestoSito's date must therefore ignore the default locale.
        QTest::newRow("us") << "en_US" << QDate(2024, 3, 7) << "Sito - 03-07-2024 - C:/p.mdb";
        QTest::newRow("italian") << "it_IT" << QDate(2024, 3, 7) << "Sito - 03-07-2024 - C:/p.mdb";
        QTest::newRow("german") << "de_DE" << QDate(2031, 12, 25) << "Sito - 12-25-2031 - C:/p.mdb";
        QTest::newRow("arabic digits") << "ar_EG" << QDate(2024, 11, 1) << "Sito - 11-01-2024 - C:/p.mdb";
    }

    void testoSito()
    {
        QFETCH(QString, locale);
        QFETCH(QDate, data);
        QFETCH(QString, atteso);
        // The locale is restored before QCOMPARE, because a failing QCOMPARE returns from the
        // function and would otherwise leave the default changed for later tests.
        const QLocale prima;
        QLocale::setDefault(QLocale(locale));
        const QString sito = TestoSito(QStringLiteral("Sito"), QStringLiteral("C:/p.mdb"), data);
        QLocale::setDefault(prima);
        QCOMPARE(sito, atteso);
        // No project row at load: the value begins with the separator.
        QVERIFY(TestoSito(QString(), QStringLiteral("x"), data).startsWith(QLatin1String(" - ")));
    }

    void expandText_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("atteso");
        // The substituted value contains "{colonna1}", and the expected text keeps it. Substituted
        // text is never expanded again, even though colonna1 is defined.
        QTest::newRow("value") << "Sito: {sito}" << "Sito: A \"B\" {colonna1}";
        // An unknown name expands to nothing, not to its braces.
        QTest::newRow("unknown name") << "[{nessuno}]" << "[]";
        // A doubled opening brace gives one literal brace, and the rest is then plain text.
        QTest::newRow("literal brace") << "{{sito}" << "{sito}";
        QTest::newRow("unclosed") << "a {sito" << "a {sito";
    }

    // A value is data: its quotes and braces print as they stand.
    void expandText()
    {
        QFETCH(QString, testo);
        QFETCH(QString, atteso);
        // colonna1 is defined so that the "value" row would show X if the substituted text were
        // expanded a second time.
        const QMap<QString, QString> valori{{QStringLiteral("sito"), QStringLiteral("A \"B\" {colonna1}")},
                                            {QStringLiteral("colonna1"), QStringLiteral("X")}};
        QCOMPARE(vesk::expandText(testo, valori), atteso);
    }

    void ValoriIntestazioni()
    {
        const QStringList intestazioni{QStringLiteral("Sostanza"), QStringLiteral("  Suolo sup. "),
                                       QStringLiteral("Falda")};
        // A one-row grid is enough for the headings to be returned.
        const auto valori = vesk::ValoriIntestazioni(intestazioni, {{QStringLiteral("a")}});
        QCOMPARE(valori.value(QStringLiteral("colonna0")), QStringLiteral("Sostanza"));
        // Headings are trimmed: "  Suolo sup. " comes back as "Suolo sup.". Keys count from
        // colonna0 in heading order.
        QCOMPARE(valori.value(QStringLiteral("colonna1")), QStringLiteral("Suolo sup."));
        QCOMPARE(valori.size(), 3);
        // With no rows there are no headings either, even when heading names are given.
        QVERIFY(vesk::ValoriIntestazioni(intestazioni, {}).isEmpty());
    }

    // The risk grid printed by position: staging rows, headings, a value, the
    // site line with its date and a site name holding double quotes.
    void stampaPosizionale()
    {
        auto db = nuovoProgetto();
        QVERIFY(db);
        const QStringList intestazioni{QStringLiteral("Sostanza"), QStringLiteral("Suolo superficiale"),
                                       QStringLiteral("Ingestione suolo"), QStringLiteral("Contatto dermico")};
        // Arsenico's empty third cell checks that a blank value still keeps the later cells in
        // their own columns.
        const QVector<QStringList> griglia{
            {QStringLiteral("Benzene"), QStringLiteral("1.23E-05"), QStringLiteral("1.00E-05"), QStringLiteral("2.30E-06")},
            {QStringLiteral("Toluene"), QStringLiteral("4.56E-07"), QStringLiteral("4.00E-07"), QStringLiteral("5.60E-08")},
            {QStringLiteral("Arsenico"), QStringLiteral("7.89E-06"), QStringLiteral(""), QStringLiteral("7.89E-06")}};
        auto valori = vesk::ValoriIntestazioni(intestazioni, griglia);
        valori.insert(QStringLiteral("intestazione"), QStringLiteral("Rischi per l'uomo"));
        valori.insert(QStringLiteral("descrizione"), QStringLiteral("Residenti - Dettagli"));
        // Without a date argument the site line uses today's date, as the expectation below with
        // oggi() shows.
        valori.insert(QStringLiteral("sito"), TestoSito(kSito, db->path()));

        // Twice: the second print replaces the first one's rows.
        QVERIFY(StampaGriglia(*db, QStringLiteral("StampaRischiUomo"), QStringLiteral("RischioUomo.rpt"),
                              griglia, valori));
        // A second, identical print must replace the first one's rows: the table is expected to
        // hold 3 rows, not 6.
        QVERIFY(StampaGriglia(*db, QStringLiteral("StampaRischiUomo"), QStringLiteral("RischioUomo.rpt"),
                              griglia, valori));
        QCOMPARE(m_stampe.size(), 2);
        // A successful print shows no message.
        QVERIFY(m_prompts->shown.isEmpty());

        db::Recordset rs = db->openRecordset(QStringLiteral("StampaRischiUomo"));
        QCOMPARE(rs.recordCount(), 3);
        rs.moveFirst();
        // Grid column 0 goes to Colonna1, so fields are numbered from one. Rows keep the grid's
        // order.
        QCOMPARE(rs.text(QStringLiteral("Colonna1")), QStringLiteral("Benzene"));
        QCOMPARE(rs.text(QStringLiteral("Colonna2")), QStringLiteral("1.23E-05"));
        rs.moveNext();
        rs.moveNext();
        QCOMPARE(rs.text(QStringLiteral("Colonna1")), QStringLiteral("Arsenico"));
        QCOMPARE(rs.text(QStringLiteral("Colonna4")), QStringLiteral("7.89E-06"));
        // A four-cell row fills Colonna1 to Colonna4 and leaves Colonna5 null, not empty.
        QVERIFY(rs.value(QStringLiteral("Colonna5")).isNull());

        // The skip comes after the database checks, so those still run where pdftotext is missing.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        const QString testo = testoPdf();
        for (const QString &atteso :
             {QStringLiteral("Rischi per l'uomo"), QStringLiteral("Residenti - Dettagli"),
              QStringLiteral("Sostanza"), QStringLiteral("Suolo superficiale"),
              QStringLiteral("Contatto dermico"), QStringLiteral("Arsenico"), QStringLiteral("1.23E-05"),
              kSito + QStringLiteral(" - ") + oggi() + QStringLiteral(" - ") + db->path(),
              })
            QVERIFY2(testo.contains(atteso), qPrintable(atteso + QStringLiteral("\n---\n") + testo));
    }

    void ogniModello_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("modello");
        QTest::addColumn<QStringList>("campi");
        QTest::addColumn<int>("colonne");

        // An empty field list means the cells are stored by position. colonne is the number of
        // cells and heading slots written for that template.
        QTest::newRow("concentrations") << "StampaConcSuolo" << "ConcSuolo.rpt" << QStringList() << 5;
        QTest::newRow("water") << "StampaRischiFalda" << "RischiFalda.rpt" << QStringList() << 5;
        QTest::newRow("human") << "StampaRischiUomo" << "RischioUomo.rpt" << QStringList() << 17;
        // A list of fields names the staging fields that receive the cells, in cell order.
        QTest::newRow("toxicological") << "StampaTossicologici" << "tossicologici.rpt"
                                       << QStringList{"Descrizione", "Colonna1", "Colonna2", "Colonna3", "Colonna4"} << 5;
        QTest::newRow("chemical") << "StampaChimicoFisici" << "chimicofisici.rpt"
                                  << QStringList{"Descrizione", "Colonna1", "Colonna2", "Colonna3",
                                                 "Colonna4", "Colonna5", "Colonna6"} << 7;
        QTest::newRow("site") << "StampaSitoGenerali" << "caratteristichesito.rpt"
                              << QStringList{"parametri", "simbolo", "valore"} << 3;
        QTest::newRow("exposure") << "StampaEspoUmana" << "esposizioneumana.rpt"
                                  << QStringList{"Descrizione", "Colonna1", "Colonna2", "Colonna3"} << 4;
    }

    // Every template binds each staging field it is given and shows each
    // heading slot the windows fill: nothing written goes unprinted.
    void ogniModello()
    {
        QFETCH(QString, tabella);
        QFETCH(QString, modello);
        QFETCH(QStringList, campi);
        QFETCH(int, colonne);
        auto db = nuovoProgetto();
        QVERIFY(db);

        QStringList riga, intestazioni;
        for (int c = 0; c < colonne; ++c) {
            // The trailing letter keeps the markers from containing one another. With 17 columns,
            // "v1x" is not a substring of "v11x", although "v1" would be.
            riga << QStringLiteral("v%1x").arg(c);
            intestazioni << QStringLiteral("h%1y").arg(c);
        }
        QMap<QString, QString> valori;
        for (int c = 0; c < colonne; ++c)
            valori.insert(QStringLiteral("colonna%1").arg(c), intestazioni.at(c));
        // descrizione receives the first heading. surrogato is filled for every template but is
        // only looked for in RischiFalda.rpt below.
        valori.insert(QStringLiteral("descrizione"), intestazioni.at(0));
        valori.insert(QStringLiteral("intestazione"), QStringLiteral("Titolo del report"));
        valori.insert(QStringLiteral("sito"), TestoSito(kSito, db->path()));
        valori.insert(QStringLiteral("surrogato"), QStringLiteral("legenda surrogato"));

        QVERIFY(StampaGriglia(*db, tabella, modello, {riga}, valori, campi));
        QCOMPARE(m_stampe.size(), 1);
        // The single row written is also left in the staging table after printing.
        QCOMPARE(righe(*db, tabella), 1);

        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        const QString testo = testoPdf();
        QStringList attesi = riga + intestazioni;
        // Only the site name and date are required here, not the project path that TestoSito
        // appends.
        attesi << QStringLiteral("Titolo del report") << kSito + QStringLiteral(" - ") + oggi();
        if (modello == QLatin1String("RischiFalda.rpt"))
            attesi << QStringLiteral("legenda surrogato");
        for (const QString &atteso : std::as_const(attesi))
            QVERIFY2(testo.contains(atteso), qPrintable(atteso + QStringLiteral("\n---\n") + testo));
    }

    // Each heading stands over its own data: colonna4 (the partition
    // coefficient) over Colonna4, colonna5 (Dair) over Colonna5.
    void chimicoFisiciIntestazioni()
    {
        // The whole test reads the PDF's layout, so it skips before doing any work.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        auto db = nuovoProgetto();
        QVERIFY(db);
        // Only two heading slots are filled, so "Koc" and "Dair" each occur once on the heading
        // line.
        const QMap<QString, QString> valori{{QStringLiteral("colonna4"), QStringLiteral("Koc")},
                                            {QStringLiteral("colonna5"), QStringLiteral("Dair")}};
        // The three cells go to the named fields in order: "Benzene" to Descrizione, kocval to
        // Colonna4, dairval to Colonna5.
        QVERIFY(StampaGriglia(*db, QStringLiteral("StampaChimicoFisici"), QStringLiteral("chimicofisici.rpt"),
                              {{QStringLiteral("Benzene"), QStringLiteral("kocval"), QStringLiteral("dairval")}},
                              valori,
                              {QStringLiteral("Descrizione"), QStringLiteral("Colonna4"), QStringLiteral("Colonna5")}));
        const QStringList linee = testoPdf(true).split(QLatin1Char('\n'));
        // Each index ends on the last line containing its word, and stays -1 when no line does.
        int intestazione = -1, dati = -1;
        for (int i = 0; i < linee.size(); ++i) {
            if (linee.at(i).contains(QLatin1String("Koc")))
                intestazione = i;
            if (linee.at(i).contains(QLatin1String("kocval")))
                dati = i;
        }
        QVERIFY(intestazione >= 0 && dati >= 0);
        const auto centro = [](const QString &linea, const QString &parola) {
            // The middle of a word as a character position: "  Koc" gives 2 + 3/2 = 3.5. For a
            // missing word indexOf returns -1, which is why both lines are verified to exist
            // first.
            return linea.indexOf(parola) + parola.size() / 2.0;
        };
        // Right-aligned data sits under the right half of its heading's column.
        QVERIFY(centro(linee.at(intestazione), QStringLiteral("Koc"))
                < centro(linee.at(intestazione), QStringLiteral("Dair")));
        QVERIFY(centro(linee.at(dati), QStringLiteral("kocval"))
                < centro(linee.at(dati), QStringLiteral("dairval")));
        // kocval must be nearer to Koc than to Dair, so each value sits under its own heading and
        // not under its neighbour's.
        QVERIFY(qAbs(centro(linee.at(dati), QStringLiteral("kocval"))
                     - centro(linee.at(intestazione), QStringLiteral("Koc")))
                < qAbs(centro(linee.at(dati), QStringLiteral("kocval"))
                       - centro(linee.at(intestazione), QStringLiteral("Dair"))));
    }

    // The site report's rule rows are lines, its group headings are text.
    void sitoGruppiERighe()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        auto db = nuovoProgetto();
        QVERIFY(db);
        // Rows of 42 overline (macron) characters or 42 underscores are the rule rows, and they
        // are expected to print as lines, not as characters.
        const QString sopra(42, QChar(0x00AF));
        const QString sotto(42, QLatin1Char('_'));
        // This local name hides the static helper righe() for the rest of the function.
        const QVector<QStringList> righe{
            {QStringLiteral("Zona insatura"), QString(), QString()},
            {sopra, QStringLiteral(" "), QStringLiteral(" ")},
            {QStringLiteral("Spessore"), QStringLiteral("Lgw"), QStringLiteral("300")},
            {sotto, QStringLiteral(" "), QStringLiteral(" ")},
        };
        // There are no heading values, so the empty map shows that the site report prints its
        // group text on its own.
        QVERIFY(StampaGriglia(*db, QStringLiteral("StampaSitoGenerali"), QStringLiteral("caratteristichesito.rpt"),
                              righe, {}, {QStringLiteral("parametri"), QStringLiteral("simbolo"), QStringLiteral("valore")}));
        QCOMPARE(righe.size(), 4);
        const QString testo = testoPdf();
        QVERIFY(testo.contains(QLatin1String("Zona insatura")));
        QVERIFY(testo.contains(QLatin1String("Lgw")));
        QVERIFY(!testo.contains(QChar(0x00AF)));
        // Three underscores are enough to catch a rule row printed, even partly, as text.
        QVERIFY(!testo.contains(QLatin1String("___")));
    }

    // A long table runs over several pages, each with the page header, the
    // column headings and its number; a long word wraps instead of being cut.
    void impaginazione()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        auto db = nuovoProgetto();
        QVERIFY(db);
        // A word far wider than its column, put into row 150 only; it must come out whole after
        // wrapping.
        const QString parola = QStringLiteral("Tetracloroetilenebenzofluorantenediclorometano");
        QVector<QStringList> griglia;
        // 300 rows are enough to fill more than one page, which is checked below.
        for (int i = 0; i < 300; ++i)
            griglia.append({QStringLiteral("Sostanza %1").arg(i), QStringLiteral("1.00E-05"),
                            i == 150 ? parola : QStringLiteral("2.00E-06")});
        auto valori = vesk::ValoriIntestazioni({QStringLiteral("Nome"), QStringLiteral("Suolo"),
                                                QStringLiteral("Falda")}, griglia);
        valori.insert(QStringLiteral("intestazione"), QStringLiteral("Concentrazioni"));
        valori.insert(QStringLiteral("sito"), TestoSito(kSito, db->path()));
        QVERIFY(StampaGriglia(*db, QStringLiteral("StampaConcSuolo"), QStringLiteral("ConcSuolo.rpt"),
                              griglia, valori));
        QCOMPARE(righe(*db, QStringLiteral("StampaConcSuolo")), 300);

        // pdftotext ends each page with a form feed. The empty piece after the last one is
        // dropped, so that it is not counted as a page.
        QStringList pagine = testoPdf().split(QLatin1Char('\f'));
        if (pagine.last().trimmed().isEmpty())
            pagine.removeLast();
        QVERIFY(pagine.size() > 1);
        for (int n = 0; n < pagine.size(); ++n) {
            const QString &p = pagine.at(n);
            QVERIFY(p.contains(QLatin1String("Concentrazioni")));
            QVERIFY(p.contains(kSito));
            QVERIFY(p.contains(QLatin1String("Falda")));
            // Page n of the total, spaces optional, so both "2 / 7" and "2/7" match. The \b stops
            // page 2 of 13 from being satisfied by "12 / 13".
            QVERIFY(p.contains(QRegularExpression(QStringLiteral("\\b%1 ?/ ?%2\\b").arg(n + 1).arg(pagine.size()))));
        }
        const QString tutto = pagine.join(QString());
        // The first row must be followed by a line end or a space.
        QVERIFY(tutto.contains(QLatin1String("Sostanza 0\n")) || tutto.contains(QLatin1String("Sostanza 0 ")));
        QVERIFY(tutto.contains(QLatin1String("Sostanza 299")));
        QString compatto = tutto;
        // All whitespace is removed, so a word wrapped over several lines still reads as one; a
        // cut word would not be found.
        compatto.remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY(compatto.contains(parola));
    }

    // A closing text longer than a page (the account of a run's blank cells
    // names every substance) goes on over the next pages, every word
    // printed, as the rows do.
    void piedeLungo()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        ReportTemplate modello;
        // The template is loaded directly from the program folder, with no project. The Report is
        // exported below without StampaGriglia or m_stampe.
        QVERIFY(modello.load(cartellaProgramma() + QStringLiteral("crystal/RischiFalda.rpt"), nullptr));
        // One paragraph naming hundreds of substances, then a line for each of hundreds more.
        QStringList paragrafo, righe;
        for (int i = 0; i < 300; ++i)
            paragrafo << QStringLiteral("Sostanza %1 (S, E)").arg(i);
        for (int i = 300; i < 500; ++i)
            righe << QStringLiteral("ParametriSito.DenSec - Sostanza %1").arg(i);
        // One Benzene row; the long text goes into the "nonvalutate" value as one comma-joined
        // paragraph followed by 200 separate lines.
        const Report stampa(modello,
                            {{QStringLiteral("intestazione"), QStringLiteral("Rischi risorsa idrica")},
                             {QStringLiteral("nonvalutate"), QStringLiteral("Contaminanti.KocKol - ")
                                                                 + paragrafo.join(QStringLiteral(", ")) + QLatin1Char('\n')
                                                                 + righe.join(QLatin1Char('\n'))}},
                            {{QStringLiteral("Benzene"), QStringLiteral("Supera"), QString(), QString(), QString()}});
        const QString pdf = m_dir.filePath(QStringLiteral("piede.pdf"));
        QVERIFY(stampa.esportaPdf(pdf));
        QProcess testo;
        testo.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(testo.waitForFinished());
        // SkipEmptyParts drops the empty piece after the final form feed, so the count is the
        // count of real pages.
        const QStringList pagine = QString::fromUtf8(testo.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        // The message shows the page count found when fewer than three pages come out.
        QVERIFY2(pagine.size() > 2, qPrintable(QString::number(pagine.size())));
        QString tutto = pagine.join(QLatin1Char(' '));
        // Whitespace runs become one space, so words broken over lines or pages match as plain
        // text.
        tutto.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        for (int i = 0; i < 500; ++i)
            QVERIFY2(tutto.contains(QStringLiteral("Sostanza %1 ").arg(i)) || tutto.endsWith(QStringLiteral("Sostanza %1").arg(i)),
                     qPrintable(QStringLiteral("Sostanza %1").arg(i)));
        for (int n = 0; n < pagine.size(); ++n)
            QVERIFY(pagine.at(n).contains(QRegularExpression(QStringLiteral("\\b%1 ?/ ?%2\\b").arg(n + 1).arg(pagine.size()))));
    }

    // Nothing computed yet: no rows and no headings; the page still carries
    // its title and site line.
    void grigliaVuota()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        auto db = nuovoProgetto();
        QVERIFY(db);
        const QMap<QString, QString> valori{{QStringLiteral("intestazione"), QStringLiteral("Rischi risorsa idrica")},
                                            {QStringLiteral("sito"), TestoSito(kSito, db->path())}};
        QVERIFY(StampaGriglia(*db, QStringLiteral("StampaRischiFalda"), QStringLiteral("RischiFalda.rpt"), {},
                              valori));
        // An empty grid leaves the staging table with no rows, yet the page is still printed.
        QCOMPARE(righe(*db, QStringLiteral("StampaRischiFalda")), 0);
        const QString testo = testoPdf();
        QVERIFY(testo.contains(QLatin1String("Rischi risorsa idrica")));
        QVERIFY(testo.contains(kSito));
    }

    void fallimenti_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("modello");
        QTest::addColumn<QStringList>("riga");
        QTest::addColumn<QString>("messaggio");

        // messaggio is the fragment the error text must contain: the template's name, the table's
        // name, or "5" for a row of five cells.
        QTest::newRow("missing template") << "StampaConcSuolo" << "Nessuno.rpt" << QStringList{"a"} << "Nessuno.rpt";
        QTest::newRow("template outside the folder")
            << "StampaConcSuolo" << "../Database/Vesk.mdb" << QStringList{"a"} << "../Database/Vesk.mdb";
        QTest::newRow("broken template") << "StampaConcSuolo" << "Rotto.rpt" << QStringList{"a"} << "Rotto.rpt";
        QTest::newRow("missing staging table")
            << "StampaRischiUomo" << "RischioUomo.rpt" << QStringList{"a"} << "StampaRischiUomo";
        QTest::newRow("not a staging table")
            << "Contaminanti" << "ConcSuolo.rpt" << QStringList{"a"} << "Contaminanti";
        QTest::newRow("row wider than the table")
            << "StampaEspoUmana" << "esposizioneumana.rpt" << QStringList{"a", "b", "c", "d", "e"} << "5";
    }

    // A failed print says why, shows nothing and leaves every table as it was.
    void fallimenti()
    {
        QFETCH(QString, tabella);
        QFETCH(QString, modello);
        QFETCH(QStringList, riga);
        QFETCH(QString, messaggio);
        auto db = nuovoProgetto();
        QVERIFY(db);

        // A report folder with the real templates and a broken one.
        const QString cartella = m_dir.filePath(QStringLiteral("crystal"));
        // The real templates are copied so that the broken one can sit beside them without
        // touching the program folder.
        QDir().mkpath(cartella);
        for (const QString &f : QDir(QStringLiteral(VESK_PROGRAM_DIR "/crystal")).entryList(QDir::Files))
            QFile::copy(QStringLiteral(VESK_PROGRAM_DIR "/crystal/") + f, cartella + QLatin1Char('/') + f);
        QFile rotto(cartella + QStringLiteral("/Rotto.rpt"));
        QVERIFY(rotto.open(QIODevice::WriteOnly));
        // JSON cut off after the "title" key, so the file exists but cannot be parsed.
        rotto.write("{ \"columns\": [ {\"field\": 1} ], \"title\": ");
        rotto.close();
        // From here on, templates are looked up in the copied folder.
        modVesk().sPercorsoReport = cartella;

        // Rows of an earlier print, which a failure must not lose.
        QVERIFY(StampaGriglia(*db, QStringLiteral("StampaConcSuolo"), QStringLiteral("ConcSuolo.rpt"),
                              {{QStringLiteral("prima")}}, {}));
        // Both tables now hold one "prima" row, which the failed print must leave in place.
        QVERIFY(StampaGriglia(*db, QStringLiteral("StampaEspoUmana"), QStringLiteral("esposizioneumana.rpt"),
                              {{QStringLiteral("prima")}}, {}));
        // Forgets the earlier prints, so the count below is zero only if the failing call shows
        // nothing.
        m_stampe.clear();
        if (QTest::currentDataTag() == QLatin1String("missing staging table"))
            db->execute(QStringLiteral("DROP TABLE StampaRischiUomo"));
        // Counted before the call for the "not a staging table" row, whose target must not be
        // emptied or filled.
        const int contaminanti = righe(*db, QStringLiteral("Contaminanti"));

        QVERIFY(!StampaGriglia(*db, tabella, modello, {riga}, {}));
        QCOMPARE(m_stampe.size(), 0);
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown.first().icon, MsgIcon::Critical);
        // The message starts with text 357 and then names the cause.
        QVERIFY(m_prompts->shown.first().text.startsWith(TestoDaId(357)));
        QVERIFY2(m_prompts->shown.first().text.contains(messaggio), qPrintable(m_prompts->shown.first().text));
        QCOMPARE(righe(*db, QStringLiteral("StampaConcSuolo")), 1);
        QCOMPARE(righe(*db, QStringLiteral("StampaEspoUmana")), 1);
        QCOMPARE(righe(*db, QStringLiteral("Contaminanti")), contaminanti);
        // A failure must not leave a transaction open on the project.
        QVERIFY(!db->inTransaction());
    }

    void progettoNonScrivibile_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("modello");
        QTest::addColumn<QStringList>("campi");
        QTest::newRow("read-only file, by position")
            << "file" << "StampaRischiUomo" << "RischioUomo.rpt" << QStringList();
        QTest::newRow("read-only folder, by name")
            << "cartella" << "StampaSitoGenerali" << "caratteristichesito.rpt"
            << QStringList{"parametri", "simbolo", "valore"};
        QTest::newRow("held by another program")
            << "bloccato" << "StampaEspoUmana" << "esposizioneumana.rpt"
            << QStringList{"Descrizione", "Colonna1", "Colonna2", "Colonna3"};
    }

    // A project that takes no write is printed all the same, without a word,
    // and its file, staging table included, stays as it was.
    void progettoNonScrivibile()
    {
        QFETCH(QString, caso);
        QFETCH(QString, tabella);
        QFETCH(QString, modello);
        QFETCH(QStringList, campi);
        // A folder of its own, so that making it read-only in the "cartella" case affects nothing
        // but the project.
        QTemporaryDir cartella; // the project alone: the PDF goes elsewhere
        const QString path = test::newProject(cartella, QStringLiteral("protetto.mdb"));
        // Prints once while the project can still be written, leaving one "prima" row in the
        // staging table. The temporary Database is closed at the end of this statement.
        QVERIFY(StampaGriglia(*db::Database::open(path), tabella, modello, {{QStringLiteral("prima")}}, {}, campi));
        m_stampe.clear();

        std::unique_ptr<test::SolaLettura> protetto;
        std::unique_ptr<db::Database> altro;
        if (caso == QLatin1String("bloccato")) {
            altro = db::Database::open(path);
            // A second connection takes the write lock and keeps it until the ROLLBACK below.
            altro->execute(QStringLiteral("BEGIN IMMEDIATE"));
        } else {
            // The flag chooses between protecting the folder ("cartella") and the file itself
            // ("file").
            protetto = std::make_unique<test::SolaLettura>(path, caso == QLatin1String("cartella"));
        }
        // The bytes are taken after the protection is in place and before the print, for the
        // byte-for-byte comparison at the end.
        const QByteArray prima = contenuto(path);
        auto db = db::Database::open(path);
        const QVector<QStringList> griglia{{QStringLiteral("Benzene"), QStringLiteral("a1"), QStringLiteral("b1")},
                                           {QStringLiteral("Piombo"), QStringLiteral("a2"), QStringLiteral("b2")}};
        QVERIFY(StampaGriglia(*db, tabella, modello, griglia,
                              {{QStringLiteral("intestazione"), QStringLiteral("Sola lettura")}}, campi));
        // On failure the message shows the text of the first prompt, or nothing when the list is
        // empty.
        QVERIFY2(m_prompts->shown.isEmpty(), qPrintable(m_prompts->shown.value(0).text));
        QCOMPARE(m_stampe.size(), 1);
        const Report &r = m_stampe.first();
        QCOMPARE(r.title(), QStringLiteral("Sola lettura"));
        QCOMPARE(r.rows().size(), 2);
        for (int i = 0; i < griglia.size(); ++i)
            QCOMPARE(r.rows().at(i).mid(0, 3), griglia.at(i));
        QVERIFY(!db->inTransaction());

        // The project is closed before the lock is released and the file compared.
        db.reset();
        if (altro)
            altro->execute(QStringLiteral("ROLLBACK"));
        QCOMPARE(contenuto(path), prima);
        protetto.reset();
        // With the protection removed, the table still holds just the earlier "prima" row: the
        // second print wrote nothing.
        QCOMPARE(righe(*db::Database::open(path), tabella), 1);
    }

    // A PDF that cannot be written (its folder is gone) is said to be so,
    // never passed over in silence.
    void pdfNonScritto()
    {
        auto db = nuovoProgetto();
        QVERIFY(db);
        // The "manca" folder is never created, so saving to this path must fail.
        const QString pdf = m_dir.filePath(QStringLiteral("manca/stampa.pdf"));
        m_prompts->files = {pdf};
        // The preview handler saves the PDF at once, taking its path from the scripted file
        // answer.
        setPreviewHandler([](const Report &r) { r.salvaPdf(); });
        // Puts the capture back however the test ends, a failing QVERIFY included, so later tests
        // still capture prints.
        const auto ripristina = qScopeGuard([this] { m_stampe.cattura(); });
        QVERIFY(StampaGriglia(*db, QStringLiteral("StampaRischiUomo"), QStringLiteral("RischioUomo.rpt"),
                              {{QStringLiteral("Benzene"), QStringLiteral("1.00E-05")}}, {}));
        QVERIFY(!QFileInfo::exists(pdf));
        QCOMPARE(m_prompts->shown.size(), 1);
        // Text 358, a line break, then the path that could not be written.
        QCOMPARE(m_prompts->shown.first().text, TestoDaId(358) + QLatin1Char('\n') + pdf);
        QCOMPARE(m_prompts->shown.first().icon, MsgIcon::Critical);
    }

    // Without a handler the report opens in the print preview, whose own PDF
    // button saves the report where the user says.
    void anteprima()
    {
        auto db = nuovoProgetto();
        QVERIFY(db);
        // An empty handler makes StampaGriglia open the real preview dialog.
        setPreviewHandler({});
        const QString pdf = m_dir.filePath(QStringLiteral("anteprima.pdf"));
        m_prompts->files = {pdf};
        int pagine = -1;
        bool pdfAzione = false;
        bool landscape = false;
        QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
        QSize dimensione;
        // Runs once the event loop turns, which here is the modal dialog's own loop. Without a
        // modal dialog it returns at once, the values keep their defaults, and the checks below
        // fail.
        QTimer::singleShot(0, this, [&] {
            auto *dlg = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            dimensione = dlg->size();
            if (auto *w = dlg->findChild<QPrintPreviewWidget *>()) {
                pagine = w->pageCount();
                zoom = w->zoomMode();
            }
            landscape = dlg->printer()->pageLayout().orientation() == QPageLayout::Landscape;
            if (auto *a = dlg->findChild<QAction *>(QStringLiteral("actEsportaPdf"))) {
                pdfAzione = true;
                // Triggers the preview's PDF export, which takes its path from m_prompts->files.
                a->trigger();
            }
            // Closing the dialog lets StampaGriglia return.
            dlg->reject();
        });
        // 120 identical rows, enough for more than one page in the preview.
        QVector<QStringList> griglia(120, {QStringLiteral("Benzene"), QStringLiteral("1.00E-05")});
        const bool ok = StampaGriglia(*db, QStringLiteral("StampaRischiUomo"), QStringLiteral("RischioUomo.rpt"),
                                      griglia, {{QStringLiteral("intestazione"), QStringLiteral("Anteprima")}});
        // The capture is restored before any check, since a failing QVERIFY returns at once.
        m_stampe.cattura();
        QVERIFY(ok);
        QVERIFY(pagine > 1);
        QVERIFY(landscape);
        // Open to be read: most of the screen, a page as wide as the view.
        QCOMPARE(zoom, QPrintPreviewWidget::FitToWidth);
        const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
        // At least 80 percent of the free screen in each direction, in integer arithmetic: 1920 *
        // 8 / 10 = 1536.
        QVERIFY2(dimensione.width() >= area.width() * 8 / 10 && dimensione.height() >= area.height() * 8 / 10,
                 qPrintable(QStringLiteral("%1x%2").arg(dimensione.width()).arg(dimensione.height())));
        QVERIFY(pdfAzione);
        // Exactly one save dialog was opened, by the export action.
        QCOMPARE(m_prompts->dialogs.size(), 1);
        QVERIFY(QFileInfo(pdf).size() > 0);
        // The save dialog opens beside the project, and the user is told the file was written.
        QCOMPARE(m_prompts->dialogs.first().directory, QFileInfo(db->path()).absolutePath());
        // The suggested file name ends with the template's name, with .rpt replaced by .pdf.
        QVERIFY(m_prompts->dialogs.first().selectFile.endsWith(QLatin1String("_RischioUomo.pdf")));
        QCOMPARE(m_prompts->shown.size(), 1);
        // Text 336, a line break and the path, shown as information, not as an error.
        QCOMPARE(m_prompts->shown.first().text, TestoDaId(336) + QLatin1Char('\n') + pdf);
        QCOMPARE(m_prompts->shown.first().icon, MsgIcon::Information);
    }
};

// Generates main, which creates the application object that the preview dialog and screen checks
// need. The .moc include is required because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstReport)
#include "tst_report.moc"
