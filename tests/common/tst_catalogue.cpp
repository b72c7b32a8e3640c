// Every id the code asks for is in the catalogue, with both texts.
#include "common/language.h"
#include "common/messaggio.h"
#include "common/vesk.h"
#include "platform/db/database.h"
#include "tests/support/testsupport.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace vesk;

class TstCatalogue : public QObject {
    Q_OBJECT
private slots:
    void everyIdHasBothTexts();
    void codeAsksOnlyForKnownIds();
    void uniformWording_data();
    void uniformWording();
    void errorDescriptionsInBothLanguages();
    void databaseErrorsInTheProgramsWords_data();
    void databaseErrorsInTheProgramsWords();
};

void TstCatalogue::everyIdHasBothTexts()
{
    QVERIFY(test::loadLanguage());
    const auto &rows = tabellaLingua();
    QCOMPARE(rows.size(), 582);
    QSet<int> ids;
    for (const RigaLingua &r : rows) {
        QVERIFY2(!ids.contains(r.id), qPrintable(QString::number(r.id)));
        ids.insert(r.id);
        QVERIFY2(!r.italiano.isEmpty() && !r.inglese.isEmpty(), qPrintable(QString::number(r.id)));
    }
}

namespace {

// The program's folders: those of the numbered layer list under "## Layers"
// in the README, the list the test `layers` holds every target to.
QStringList cartelleDelProgramma(const QString &radice)
{
    QFile f(radice + QStringLiteral("/README.md"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression voce(QStringLiteral("^\\s*\\d+\\.\\s")), cartella(QStringLiteral("`([A-Za-z0-9_.-]+)/`"));
    QStringList cartelle;
    bool dentro = false, inVoce = false;
    for (const QString &riga : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (riga.startsWith(QLatin1Char('#'))) {
            if (dentro)
                break;
            dentro = riga == QLatin1String("## Layers");
            continue;
        }
        // An item goes on over its wrapped lines, up to a blank line.
        inVoce = dentro && (riga.contains(voce) || (inVoce && !riga.trimmed().isEmpty()));
        if (inVoce)
            for (auto m = cartella.globalMatch(riga); m.hasNext();)
                cartelle << m.next().captured(1);
    }
    return cartelle;
}

} // namespace

void TstCatalogue::codeAsksOnlyForKnownIds()
{
    QVERIFY(test::loadLanguage());
    QSet<int> known;
    for (const RigaLingua &r : tabellaLingua())
        known.insert(r.id);
    static const QRegularExpression call(QStringLiteral("TestoDaId\\(\\s*(\\d+)\\s*\\)"));
    const QString root = QStringLiteral(VESK_TEST_DATA_DIR "/..");
    const QStringList cartelle = cartelleDelProgramma(root);
    // The list as the README gives it, from the lowest layer to the highest.
    QVERIFY2(cartelle.size() > 10 && cartelle.first() == QLatin1String("platform") && cartelle.contains(QLatin1String("run"))
                 && cartelle.last() == QLatin1String("app"),
             qPrintable(cartelle.join(QLatin1Char(' '))));
    QStringList missing;
    for (const QString &dir : cartelle) {
        QVERIFY2(QFileInfo(root + QLatin1Char('/') + dir).isDir(), qPrintable(dir));
        QDirIterator it(root + QLatin1Char('/') + dir, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = call.globalMatch(text); m.hasNext();) {
                const int id = m.next().captured(1).toInt();
                if (!known.contains(id))
                    missing << QStringLiteral("%1 in %2").arg(id).arg(QFileInfo(path).fileName());
            }
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

// Wording kept alike across the catalogue, in both languages: every text
// that `scope` selects (all when empty) must match `required` (when given)
// and must not match `forbidden` (when given).
void TstCatalogue::uniformWording_data()
{
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QString>("required");
    QTest::addColumn<QString>("forbidden");
    // A soil/water or organic carbon partition coefficient is l/kg: only
    // multiplied by the soil's density does it give a pure number.
    QTest::newRow("partition coefficients in l/kg")
        << "(?i)coefficiente di partizione|partition coefficient" << "\\(l/kg\\)" << "(?i)adim|\\(-\\)";
    QTest::newRow("kilogram in lower case") << "" << "" << "/Kg\\b";
    QTest::newRow("a slash with a blank on both sides or on neither") << "" << "" << "\\S /\\S|\\S/ \\S";
    // The toxicity values stand side by side (the parameter summary's legend,
    // the warning about a substance without them): their unit in brackets,
    // its inverse with a superscript minus.
    QTest::newRow("intake unit in brackets") << "mg/kg-(giorno|day)" << "\\(mg/kg-(giorno|day)\\)" << "-¹";
}

void TstCatalogue::uniformWording()
{
    QFETCH(QString, scope);
    QFETCH(QString, required);
    QFETCH(QString, forbidden);
    QVERIFY(test::loadLanguage());
    const QRegularExpression inScope(scope), needs(required), mustNot(forbidden);
    QStringList faults;
    int seen = 0;
    for (const RigaLingua &r : tabellaLingua())
        for (const QString &t : {r.italiano, r.inglese}) {
            if (!scope.isEmpty() && !t.contains(inScope))
                continue;
            ++seen;
            if ((!required.isEmpty() && !t.contains(needs)) || (!forbidden.isEmpty() && t.contains(mustNot)))
                faults << QStringLiteral("%1: %2").arg(r.id).arg(t);
        }
    QVERIFY(seen > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// The run-time errors a message names after its number read in the
// program's language: each fixed error has its catalogue text, whose English
// is the error table's own description, and a database error led by such a
// description says it in the current language, its detail kept.
void TstCatalogue::errorDescriptionsInBothLanguages()
{
    QVERIFY(test::loadLanguage());
    const int lingua = modVesk().iLingua;
    for (Error e : {
#define VESK_ERROR(n, nome, idTesto, descrizione) Error::nome,
#include "platform/errors.def"
#undef VESK_ERROR
         }) {
        const int id = errorTextId(errorNumber(e));
        modVesk().iLingua = 2;
        QCOMPARE(TestoDaId(id), QString::fromLatin1(errorDescription(e)));
        modVesk().iLingua = 1;
        QVERIFY2(!TestoDaId(id).isEmpty(), errorDescription(e));
        QCOMPARE(testoDescrizioneErrore(e), TestoDaId(id));
    }
    const db::DbError conversione(db::DbError::NotANumber, Error::TypeConversion, QStringLiteral("'x' (ConcSuolo)"));
    QCOMPARE(descrizioneErroreDb(conversione), QStringLiteral("Errore di conversione del tipo di dati: 'x' (ConcSuolo)"));
    modVesk().iLingua = 2;
    QCOMPARE(descrizioneErroreDb(conversione), QStringLiteral("Data type conversion error: 'x' (ConcSuolo)"));
    modVesk().iLingua = lingua;
}

void TstCatalogue::databaseErrorsInTheProgramsWords_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("numero"); // the program's, never the engine's code
    QTest::addColumn<QString>("motore"); // what the engine says
    QTest::addColumn<int>("idTesto");
    QTest::addColumn<bool>("dettaglio"); // the engine's words follow as the detail
    QTest::newRow("in use") << int(db::DbError::Busy) << 3045 << "database is locked" << 329 << false;
    QTest::newRow("damaged") << int(db::DbError::Damaged) << 3049 << "database disk image is malformed" << 330
                             << false;
    QTest::newRow("read-only") << int(db::DbError::ReadOnly) << 3027 << "attempt to write a readonly database" << 381
                               << false;
    QTest::newRow("disk full") << int(db::DbError::Full) << 3026 << "database or disk is full" << 380 << false;
    QTest::newRow("failing statement") << int(db::DbError::Sql) << 3000 << "no such column: Nessuna" << 3300 << true;
}

// What the database engine says in English never leads a message: a project
// in use, damaged, read-only or on a full disk is said in the catalogue's
// words, after the program's error number and alone alike; what only the
// engine can name comes after the program's words for its error, in either
// language.
void TstCatalogue::databaseErrorsInTheProgramsWords()
{
    QFETCH(int, tipo);
    QFETCH(int, numero);
    QFETCH(QString, motore);
    QFETCH(int, idTesto);
    QFETCH(bool, dettaglio);
    QVERIFY(test::loadLanguage());
    const int lingua = modVesk().iLingua;
    const db::DbError e(db::DbError::Kind(tipo), motore);
    QCOMPARE(e.number(), numero);
    for (int l : {1, 2}) {
        modVesk().iLingua = l;
        QVERIFY(!TestoDaId(idTesto).isEmpty());
        const QString atteso = TestoDaId(idTesto) + (dettaglio ? QStringLiteral(": ") + motore : QString());
        QCOMPARE(descrizioneErroreDb(e), atteso);
        QCOMPARE(testoErroreDb(e), dettaglio ? TestoDaId(334) + QLatin1Char('\n') + atteso : atteso);
        QCOMPARE(erroreCalcolo(e.number(), descrizioneErroreDb(e)).testo,
                 TestoDaId(312) + QString::number(numero) + QLatin1Char('\n') + atteso);
    }
    modVesk().iLingua = lingua;
}

QTEST_GUILESS_MAIN(TstCatalogue)
#include "tst_catalogue.moc"
