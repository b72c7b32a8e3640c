/*
 * Exercises db::Database, the wrapper this program puts over an SQLite project file, through Qt
 * Test. Each slot builds a project with test::newProject (or opens the template directly), then
 * drives it through execute, scalar, openRecordset and the recordset's edit, addNew and update
 * calls, and checks results or the DbError kind thrown. Slots ending in _data are run by Qt Test
 * before their namesake to fill a table of rows, and the namesake then runs once per row, reading
 * its values with QFETCH. The free helpers classifyStored, parseNumber, compareItalian and
 * italianSortKey are checked on their own. Database::keep, reopen and closeKept share one
 * set-aside connection between calls, so the tests that use them close or reopen it before they
 * end.
 */
#include "platform/db/database.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <limits>
#include <QTemporaryDir>
#include <QtTest>

using namespace vesk;
using db::Database;
using db::DataStamp;
using db::DbError;

// Qt Test runs the private slots in declaration order, and each xxx_data slot runs just before the
// slot of the same name. m_dir is one temporary folder that lasts as long as the object, so every
// slot that writes into it picks its own file name. Slots that list a folder's contents or change
// its permissions make a QTemporaryDir of their own instead.
class TstDatabase : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void openRefusesWhatIsNotAProject_data();
    void openRefusesWhatIsNotAProject();
    void numberColumnsNeverReceiveText();
    void boundParametersCarryQuotes();
    void failedSaveWritesNothing();
    void italianOrderIgnoresCaseAndAccents();
    void collationAgreesWithComparison_data();
    void collationAgreesWithComparison();
    void plainTextKeysOrderAsAccented_data();
    void plainTextKeysOrderAsAccented();
    void dataStampFollowsWrites_data();
    void dataStampFollowsWrites();
    void fileMovedByAnotherProgramOnly_data();
    void fileMovedByAnotherProgramOnly();
    void templateSchemaAndRows();
    void templateQueriesMeanWhatTheySay();
    void readersDoNotBlockWriters();
    void statementsRunAgainSeeEveryChange();
    void valuesReadAsStored_data();
    void valuesReadAsStored();
    void editedAndAddedRowsReadAsWritten();
    void typedNumbers_data();
    void typedNumbers();
    void compactKeepsContent();
    void readOnlyFileOrFolder_data();
    void readOnlyFileOrFolder();
    void fullDiskIsItsOwnKind();
    void storedValuesClassified_data();
    void storedValuesClassified();
    void keptConnectionSeesTheFileAsItIs_data();
    void keptConnectionSeesTheFileAsItIs();
    void keptConnectionInTransactionCloses();
    void engineFailuresCarryTheProgramsNumbers_data();
    void engineFailuresCarryTheProgramsNumbers();
};

// Each row pairs a stored value with the StoredKind that classifyStored must return and the number
// it must leave in its out-parameter. For the Missing and Invalid rows the expected number is 0,
// which is also the value d starts with. So those rows only say that d is left at 0 or set to 0,
// not which of the two happens.
void TstDatabase::storedValuesClassified_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("number");
    // The kinds are cast to int because the data column is declared as int. The test casts its
    // result the same way before comparing.
    const int missing = int(db::StoredKind::Missing), number = int(db::StoredKind::Number),
              invalid = int(db::StoredKind::Invalid);
    QTest::newRow("Null") << QVariant() << missing << 0.0;
    // Text holding only blanks counts as Missing, like Null, not as Invalid.
    QTest::newRow("blank text") << QVariant(QStringLiteral("  ")) << missing << 0.0;
    QTest::newRow("real") << QVariant(2.5) << number << 2.5;
    QTest::newRow("negative real") << QVariant(-0.1) << number << -0.1; // the domain is the reader's
    // A comma works as the decimal separator, so "1,5" classifies as Number with 1.5.
    QTest::newRow("text with comma") << QVariant(QStringLiteral("1,5")) << number << 1.5;
    QTest::newRow("NaN text") << QVariant(QStringLiteral("NaN")) << invalid << 0.0;
    QTest::newRow("inf text") << QVariant(QStringLiteral("inf")) << invalid << 0.0;
    QTest::newRow("infinite real") << QVariant(std::numeric_limits<double>::infinity()) << invalid << 0.0;
    // Text with digits followed by other characters is Invalid as a whole. It is not cut down to
    // its leading number, so "12 mg" does not give 12.
    QTest::newRow("stray text") << QVariant(QStringLiteral("12 mg")) << invalid << 0.0;
    QTest::newRow("blob") << QVariant(QByteArray("\x01\x02")) << invalid << 0.0;
}

void TstDatabase::storedValuesClassified()
{
    QFETCH(QVariant, value);
    QFETCH(int, kind);
    QFETCH(double, number);
    // Starting at 0 lets the failing rows pass whether or not classifyStored writes through the
    // pointer when it rejects a value.
    double d = 0;
    QCOMPARE(int(db::classifyStored(value, &d)), kind);
    QCOMPARE(d, number);
}

// The kind string picks how the file at the path is made, or left absent. expected is the DbError
// kind that opening or reading it must raise.
void TstDatabase::openRefusesWhatIsNotAProject_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("expected");
    QTest::newRow("missing") << "missing" << int(DbError::Missing);
    QTest::newRow("empty file") << "empty" << int(DbError::NotADatabase);
    QTest::newRow("text file") << "text" << int(DbError::NotADatabase);
    QTest::newRow("directory") << "dir" << int(DbError::NotAFile);
    QTest::newRow("truncated") << "truncated" << int(DbError::NotADatabase);
    // "foreign" is a real database file that has no Progetto table, so it is expected to fail as
    // MissingTable rather than NotADatabase.
    QTest::newRow("no Progetto") << "foreign" << int(DbError::MissingTable);
}

void TstDatabase::openRefusesWhatIsNotAProject()
{
    QFETCH(QString, kind);
    QFETCH(int, expected);
    // Every kind uses the same .mdb suffix in the shared folder. For "missing" no branch below
    // runs, so nothing is created at the path.
    const QString path = m_dir.filePath(kind + QStringLiteral(".mdb"));
    if (kind == QLatin1String("empty")) {
        // Opening WriteOnly creates a file of zero bytes. The QFile closes it when it goes out of
        // scope at the end of the branch.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is a letter, not a database\n");
    } else if (kind == QLatin1String("dir")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("truncated")) {
        QFile src(test::templatePath());
        QVERIFY(src.open(QIODevice::ReadOnly));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Only the first third of the template's bytes is copied. Because the header survives, the
        // open itself may succeed, which is why the try block goes on to read tables.
        f.write(src.read(src.size() / 3));
    } else if (kind == QLatin1String("foreign")) {
        // create builds a new, valid database. Adding one unrelated table gives a file the engine
        // accepts but that lacks Progetto.
        auto db = Database::create(path);
        db->execute(QStringLiteral("CREATE TABLE Other (x)"));
    }
    try {
        // The second argument names the table that must exist for the file to count as a project.
        // This is what makes the "foreign" row fail as MissingTable.
        auto db = Database::open(path, QStringLiteral("Progetto"));
        // A truncated file may open; reading it must then fail cleanly.
        db->openRecordset(QStringLiteral("SELECT * FROM Contaminanti"));
        // Reading two template tables makes a truncated file reach pages past the cut. Getting
        // through both reads to the QFAIL means the file was taken as a project.
        db->openRecordset(QStringLiteral("SELECT * FROM ParametriEsposizioneUmana"));
        QFAIL("opened");
    } catch (const DbError &e) {
        // Where the cut lands decides which kind a truncated file raises, so for that row only a
        // non-empty description is required.
        if (kind != QLatin1String("truncated"))
            QCOMPARE(int(e.kind()), expected);
        QVERIFY(!e.description().isEmpty());
    }
    if (kind == QLatin1String("missing"))
        QVERIFY(!QFile::exists(path)); // opening never creates
}

// Values set on REAL columns are turned into numbers when setValue is called, whether the text
// uses a comma or a dot. A null QString becomes Null, and unreadable text throws at once. Worked
// through: "1,5" gives 1.5 and "2.25" gives 2.25, and their sum is 3.75.
void TstDatabase::numberColumnsNeverReceiveText()
{
    const QString path = test::newProject(m_dir, QStringLiteral("numbers.mdb"));
    auto db = Database::open(path);
    auto rs = db->openRecordset(QStringLiteral("ContaminantiSelezionati"));
    rs.addNew();
    rs.setValue(QStringLiteral("IDContaminante"), 1);
    rs.setValue(QStringLiteral("ConcSuolo"), QStringLiteral("1,5"));
    rs.setValue(QStringLiteral("ConcFalda"), QStringLiteral("2.25"));
    rs.setValue(QStringLiteral("ConcEluato"), QString());
    // Both bad values throw inside setValue itself, so ConcSuoloProfondo stays unset and the
    // update that follows still succeeds.
    QVERIFY_THROWS_EXCEPTION(DbError, rs.setValue(QStringLiteral("ConcSuoloProfondo"), QStringLiteral("1,2,3")));
    QVERIFY_THROWS_EXCEPTION(DbError, rs.setValue(QStringLiteral("ConcSuoloProfondo"), QStringLiteral("abc")));
    rs.update();
    // The three typeof results are joined into one string, so one comparison shows that two values
    // were stored as real and the empty one as Null.
    QCOMPARE(db->scalar(QStringLiteral("SELECT typeof(ConcSuolo) || typeof(ConcFalda) || typeof(ConcEluato) "
                                       "FROM ContaminantiSelezionati")).toString(),
             QStringLiteral("realrealnull"));
    QCOMPARE(db->scalar(QStringLiteral("SELECT sum(ConcSuolo) + sum(ConcFalda) FROM ContaminantiSelezionati")).toDouble(),
             3.75);
    QVERIFY(rs.value(QStringLiteral("ID")).toInt() > 0); // the counter is read back
    // A stored value reads as NumeroDaTesto reads it: a negative one reads 0.
    db->execute(QStringLiteral("UPDATE ContaminantiSelezionati SET ConcEluato = -1"));
    QCOMPARE(db->openRecordset(QStringLiteral("SELECT ConcEluato, ConcSuolo FROM ContaminantiSelezionati"))
                 .number(QStringLiteral("ConcEluato")),
             0.0);
}

// The name holds an apostrophe, a double quote, a semicolon, a DROP statement and a comment
// marker. Passed through the ? markers, it is stored and matched as a plain value and never read
// as SQL, so Progetto still exists at the end.
void TstDatabase::boundParametersCarryQuotes()
{
    const QString path = test::newProject(m_dir, QStringLiteral("quotes.mdb"));
    auto db = Database::open(path);
    const QString name = QStringLiteral("4,4'-DDT\"; DROP TABLE Progetto; --");
    // The braced list binds its values to the ? markers in order: 9001 to ID and the name to
    // Descrizione.
    db->execute(QStringLiteral("INSERT INTO Contaminanti (ID, Descrizione) VALUES (?, ?)"), {9001, name});
    auto rs = db->openRecordset(QStringLiteral("SELECT ID FROM Contaminanti WHERE Descrizione = ?"), {name});
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.value(0).toInt(), 9001);
    QVERIFY(db->hasTable(QStringLiteral("Progetto")));
}

// The Progetto row is written inside a db::Transaction. The later bad value throws before commit,
// so leaving the try block unwinds t without committing. The count of 0 shows the first,
// successful update was undone too, and inTransaction shows no transaction was left open.
void TstDatabase::failedSaveWritesNothing()
{
    const QString path = test::newProject(m_dir, QStringLiteral("tx.mdb"));
    auto db = Database::open(path);
    try {
        db::Transaction t(*db);
        auto p = db->openRecordset(QStringLiteral("Progetto"));
        p.addNew();
        p.setValue(QStringLiteral("NomeDelSito"), QStringLiteral("Sito"));
        p.update();
        auto s = db->openRecordset(QStringLiteral("ParametriSito"));
        // The template's ParametriSito holds a single row, so moveFirst followed by edit changes
        // that row.
        s.moveFirst();
        s.edit();
        // "due" is not a number, so setValue throws NotANumber here. Neither update nor commit is
        // reached.
        s.setValue(QStringLiteral("VelVen"), QStringLiteral("due"));
        s.update();
        t.commit();
        QFAIL("saved");
    } catch (const DbError &e) {
        QCOMPARE(e.kind(), DbError::NotANumber);
    }
    // SQLite matches table names without regard to case, so PROGETTO is the same table as
    // Progetto.
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM PROGETTO")).toInt(), 0);
    QVERIFY(!db->inTransaction());
}

// Each name goes into Contaminanti and into ContaminantiSelezionati with the same ID, so
// ContaminantiSel returns all six. With case and accents ignored, "acetone" comes before "Àcido"
// because e < i after "ac". "Cadmio" comes before "cromo" because a < r.
void TstDatabase::italianOrderIgnoresCaseAndAccents()
{
    const QString path = test::newProject(m_dir, QStringLiteral("order.mdb"));
    auto db = Database::open(path);
    const QStringList names = {QStringLiteral("Zinco"), QStringLiteral("cromo"), QStringLiteral("Àcido"),
                               QStringLiteral("Cadmio"), QStringLiteral("acetone"), QStringLiteral("Bario")};
    int id = 9100;
    for (const QString &n : names) {
        db->execute(QStringLiteral("INSERT INTO Contaminanti (ID, Descrizione, Description) VALUES (?, ?, ?)"),
                    {id, n, QStringLiteral("en ") + QString::number(id)});
        db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante) VALUES (?)"), {id});
        ++id;
    }
    // ITALIANO is a collation the Database connection provides to the engine. The order checked
    // below is the one it produces.
    auto rs = db->openRecordset(QStringLiteral("SELECT Descrizione FROM ContaminantiSel ORDER BY Descrizione COLLATE ITALIANO"));
    QStringList got;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        got << rs.text(QStringLiteral("Descrizione"));
    QCOMPARE(got, (QStringList{QStringLiteral("acetone"), QStringLiteral("Àcido"), QStringLiteral("Bario"),
                               QStringLiteral("Cadmio"), QStringLiteral("cromo"), QStringLiteral("Zinco")}));
}

// The collation compares plain ASCII names in place; every pair must come
// out as compareItalian orders it, accents and case included.
void TstDatabase::collationAgreesWithComparison_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("letters") << "Benzene" << "Arsenico";
    QTest::newRow("case folded first") << "cromo" << "Cadmio";
    QTest::newRow("equal but for case") << "cadmio" << "Cadmio";
    QTest::newRow("prefix") << "Cad" << "cadmio";
    QTest::newRow("same text") << "Zinco" << "Zinco";
    QTest::newRow("punctuation") << "1,2-Dicloroetano" << "1,1-Dicloroetano";
    // In ASCII the underscore lies between the upper-case and lower-case letters. Folded to lower
    // case, "a_b" and "ab" give -1 because _ < b. Folded to upper case, "A_B" and "AB" would give
    // 1. This row therefore pins which way the case is folded.
    QTest::newRow("underscore against letter") << "a_b" << "aB";
    QTest::newRow("accent at the start") << "Àcido" << "acetone";
    QTest::newRow("accent against plain") << "é" << "e";
    QTest::newRow("accent after a shared prefix") << "Acido" << "Àcido";
    QTest::newRow("combining mark at the end") << QString::fromUtf8("eÌ") << "e";
    QTest::newRow("combining mark against a longer text") << QString::fromUtf8("aeÌ") << "aeb";
    // The empty string sits against a one-letter string, so the collation must handle a
    // zero-length side.
    QTest::newRow("empty") << "" << "a";
}

void TstDatabase::collationAgreesWithComparison()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    // No project tables are needed here, since the query compares only bound literals.
    auto db = Database::create(m_dir.filePath(QStringLiteral("collation.db")));
    // ?1 and ?2 are numbered markers, so each value is bound once and used in both comparisons.
    // The CASE maps the engine's answer to -1, 0 or 1, the same range compareItalian returns.
    const auto sqlite = [&](const QString &x, const QString &y) {
        return db->scalar(QStringLiteral("SELECT CASE WHEN ?1 = ?2 COLLATE ITALIANO THEN 0 "
                                         "WHEN ?1 < ?2 COLLATE ITALIANO THEN -1 ELSE 1 END"),
                          {x, y})
            .toInt();
    };
    QCOMPARE(sqlite(a, b), db::compareItalian(a, b));
    // Swapping the arguments checks the other direction as well, so the collation must agree with
    // compareItalian both ways.
    QCOMPARE(sqlite(b, a), db::compareItalian(b, a));
}

// Plain ASCII names take a key of their own; it must sit among the keys of
// accented names exactly where the full folding puts it (case folded to
// lower, so that punctuation between the cases keeps its place).
void TstDatabase::plainTextKeysOrderAsAccented_data()
{
    // order is the sign that comparing the plain text's key against the other text's key must
    // give.
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("order");
    // The grave accent is dropped in the key, so "Acido" and "Àcido" get equal keys.
    QTest::newRow("grave accent") << "Acido" << QString::fromUtf8("Àcido") << 0;
    QTest::newRow("upper against accented lower") << "ETERE" << QString::fromUtf8("ètere") << 0;
    QTest::newRow("accent at the end") << "cafe" << QString::fromUtf8("café") << 0;
    QTest::newRow("combining mark") << "e" << QString::fromUtf8("e\u0301") << 0;
    // "àB" folds to "ab" while the plain "a_b" stays "a_b". Comparing the second characters gives
    // _ < b, so the result is -1.
    QTest::newRow("underscore before a letter") << "a_b" << QString::fromUtf8("àB") << -1;
    // The bracket also lies between the two cases in ASCII. Against "ax", [ < a gives -1.
    QTest::newRow("bracket before a letter") << "[x]" << QString::fromUtf8("Àx") << -1;
    QTest::newRow("letters") << "Zinco" << QString::fromUtf8("àcido") << 1;
    // Both texts share "1," and then differ at 2 against 1, which gives 1 before the accent is
    // ever reached.
    QTest::newRow("digits") << "1,2-Dicloroetano" << QString::fromUtf8("1,1-Dicloroètano") << 1;
}

void TstDatabase::plainTextKeysOrderAsAccented()
{
    QFETCH(QString, plain);
    QFETCH(QString, other);
    QFETCH(int, order);
    // The keys are compared code unit by code unit, with case kept. Any folding must therefore
    // already be inside the keys.
    const int c = QString::compare(db::italianSortKey(plain), db::italianSortKey(other), Qt::CaseSensitive);
    QCOMPARE(c < 0 ? -1 : (c > 0 ? 1 : 0), order);
    // For plain ASCII text the key is exactly its case folding, the key of its own the comment
    // above describes.
    QCOMPARE(db::italianSortKey(plain), plain.toCaseFolded());
}

// who picks the connection that runs sql: db itself, a second connection to the same file, or the
// test::scriviSopraNascosto helper. changes says whether db's stamp must differ afterwards.
void TstDatabase::dataStampFollowsWrites_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("changes");
    QTest::newRow("own read") << "own" << "SELECT COUNT(*) FROM Contaminanti" << false;
    // A write through db itself leaves its own stamp unchanged.
    QTest::newRow("own write") << "own" << "UPDATE Progetto SET NomeDelSito = 'x'" << false;
    QTest::newRow("other write") << "other" << "UPDATE Progetto SET NomeDelSito = 'x'" << true;
    // Dropping a table through another connection must move the stamp just as a row update does.
    QTest::newRow("other table dropped") << "other" << "DROP TABLE StampaRischiUomo" << true;
    QTest::newRow("other read") << "other" << "SELECT COUNT(*) FROM Contaminanti" << false;
    QTest::newRow("another project written over it") << "over" << "UPDATE Progetto SET NomeDelSito = 'x'" << true;
}

void TstDatabase::dataStampFollowsWrites()
{
    QFETCH(QString, who);
    QFETCH(QString, sql);
    QFETCH(bool, changes);
    const QString path = test::newProject(m_dir, QStringLiteral("stamp.mdb"));
    // Both connections are open before any write, so other's writes reach a file that db already
    // has open.
    auto db = Database::open(path);
    auto other = Database::open(path);
    // The row is inserted before the stamp is taken, so the UPDATE rows have a row to change to
    // 'x'.
    db->execute(QStringLiteral("INSERT INTO Progetto (NomeDelSito) VALUES ('s')"));
    QCOMPARE(db->scalar(QStringLiteral("SELECT NomeDelSito FROM Progetto")).toString(), QStringLiteral("s"));
    const DataStamp before = db->dataStamp();
    // Two stamps taken with nothing written in between must compare equal. Otherwise the "read"
    // rows could not expect false.
    QVERIFY(db->dataStamp() == before);
    if (who == QLatin1String("over"))
        QVERIFY(test::scriviSopraNascosto(path, [&](Database &d) { d.execute(sql); }));
    else
        (who == QLatin1String("own") ? db : other)->execute(sql);
    QCOMPARE(db->dataStamp() != before, changes);
    // After the stamp the connection reads what the file holds.
    QCOMPARE(db->scalar(QStringLiteral("SELECT NomeDelSito FROM Progetto")),
             Database::open(path)->scalar(QStringLiteral("SELECT NomeDelSito FROM Progetto")));
}

// A connection tells another program's change of its file from the
// program's own writes, through whichever of its connections they go, so
// that a window's save is refused for the one and not for the other.
void TstDatabase::fileMovedByAnotherProgramOnly_data()
{
    // events are applied in order, and moved is what fileMoved must report afterwards on both
    // connections.
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("moved");
    QTest::newRow("its own write") << QStringList{"own"} << false;
    QTest::newRow("another connection's write") << QStringList{"other"} << false;
    QTest::newRow("a connection opened since writes") << QStringList{"new"} << false;
    QTest::newRow("another project written over it") << QStringList{"over"} << true;
    // A write from within the program after the file was written over does not clear the moved
    // flag.
    QTest::newRow("written over, then a connection opened since writes") << QStringList{"over", "new"} << true;
    // An in-program write before the overwrite does not hide the overwrite that follows it.
    QTest::newRow("another connection's write, then written over") << QStringList{"other", "over"} << true;
}

void TstDatabase::fileMovedByAnotherProgramOnly()
{
    QFETCH(QStringList, events);
    QFETCH(bool, moved);
    const QString path = test::newProject(m_dir, test::nomeDelTest());
    auto db = Database::open(path);
    auto other = Database::open(path);
    // This confirms the new project's Progetto starts empty. It also makes db read the file before
    // any event happens.
    QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Progetto")).toInt(), 0);
    for (const QString &e : std::as_const(events)) {
        // Each write shows in the file's times.
        QVERIFY(test::dopoIlTicDelFile(path));
        // The event name itself is inserted as the site name. The event names hold no quote, so
        // putting them straight into the SQL text keeps it valid.
        const QString sql = QStringLiteral("INSERT INTO Progetto (NomeDelSito) VALUES ('%1')").arg(e);
        if (e == QLatin1String("own"))
            db->execute(sql);
        else if (e == QLatin1String("other"))
            other->execute(sql);
        else if (e == QLatin1String("new"))
            Database::open(path)->execute(sql);
        else
            QVERIFY(test::scriviSopraNascosto(path, [](Database &d) {
                // The UPDATE changes Utente on every Progetto row, including any rows added by
                // earlier events of the same row.
                d.execute(QStringLiteral("UPDATE Progetto SET Utente = 'x'"));
            }));
    }
    // Both connections must give the same answer, whichever of the program's connections made its
    // writes.
    QCOMPARE(db->fileMoved(), moved);
    QCOMPARE(other->fileMoved(), moved);
}

// These checks run on the template file itself, not on a copy. check looks up each listed field in
// columns(table) and requires both that it exists and that its declared type matches.
void TstDatabase::templateSchemaAndRows()
{
    auto db = Database::open(test::templatePath());
    const auto check = [&](const QString &table, const QStringList &fields, const QString &type) {
        // Each entry of columns pairs a column name (first) with its declared type (second).
        const auto cols = db->columns(table);
        for (const QString &f : fields) {
            bool found = false;
            // QString == is case-sensitive, so the template's exact spelling of each column name
            // is pinned too.
            for (const auto &c : cols)
                if (c.first == f) {
                    found = true;
                    QVERIFY2(c.second == type, qPrintable(table + QLatin1Char('.') + f + QLatin1Char(' ') + c.second));
                }
            QVERIFY2(found, qPrintable(table + QLatin1Char('.') + f));
        }
    };
    check(QStringLiteral("Progetto"), {QStringLiteral("NomeDelSito"), QStringLiteral("Locazione"),
                                       QStringLiteral("Utente"), QStringLiteral("Data")}, QStringLiteral("TEXT"));
    check(QStringLiteral("Contaminanti"), {QStringLiteral("DM471_Res"), QStringLiteral("H"), QStringLiteral("SfInal"),
                                           QStringLiteral("DABSI"), QStringLiteral("Acquesuperf")}, QStringLiteral("REAL"));
    check(QStringLiteral("Contaminanti"), {QStringLiteral("AbilLNAPL"), QStringLiteral("Metalli"),
                                           QStringLiteral("Cancerogeno"), QStringLiteral("Sviluppo")}, QStringLiteral("TEXT"));
    check(QStringLiteral("ContaminantiSelezionati"), {QStringLiteral("ConcSuolo"), QStringLiteral("ConcEluato")},
          QStringLiteral("REAL"));
    check(QStringLiteral("ContaminantiSelezionati"), {QStringLiteral("Lnapl"), QStringLiteral("IDContaminante")},
          QStringLiteral("INTEGER"));
    check(QStringLiteral("CARATTERISTICHESITO"), {QStringLiteral("DilFalda"), QStringLiteral("DestRisIdrSup")},
          QStringLiteral("INTEGER"));
    check(QStringLiteral("CARATTERISTICHESITO"), {QStringLiteral("LimiteAccCanc")}, QStringLiteral("REAL"));
    // The total column counts of the two parameter tables are fixed along with their types.
    QCOMPARE(db->columns(QStringLiteral("ParametriSito")).size(), 47);
    QCOMPARE(db->columns(QStringLiteral("ParametriEsposizioneUmana")).size(), 31);
    for (const QString &t : {QStringLiteral("ParametriSito"), QStringLiteral("ParametriEsposizioneUmana")}) {
        auto rs = db->openRecordset(t);
        QCOMPARE(rs.recordCount(), 1);
        // Each of these tables has exactly one row, and every field in it must hold a valid
        // double, not Null and not text.
        for (int i = 0; i < rs.fieldCount(); ++i)
            QVERIFY2(rs.value(i).isValid() && rs.value(i).typeId() == QMetaType::Double,
                     qPrintable(t + QLatin1Char('.') + rs.fieldName(i)));
    }
    // The template ships with no site model row. The next test adds one through a recordset.
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CARATTERISTICHESITO")).toInt(), 0);
    // The Stampa tables only need to exist.
    for (const QString &t : {QStringLiteral("StampaConcSuolo"), QStringLiteral("StampaRischiFalda"),
                             QStringLiteral("StampaRischiUomo"), QStringLiteral("StampaTossicologici"),
                             QStringLiteral("StampaChimicoFisici"), QStringLiteral("StampaSitoGenerali"),
                             QStringLiteral("StampaEspoUmana")})
        QVERIFY2(db->hasTable(t), qPrintable(t));
}

// Each query below uses the mixed casing and spelling the readers use, and each must return what
// its words say. The data is two library rows and three selected rows, one of which has no library
// row.
void TstDatabase::templateQueriesMeanWhatTheySay()
{
    const QString path = test::newProject(m_dir, QStringLiteral("queries.mdb"));
    auto db = Database::open(path);
    // Benzene stores AbilLNAPL as the text '1'. Piombo leaves it Null.
    db->execute(QStringLiteral("INSERT INTO Contaminanti (ID, Descrizione, Description, AbilLNAPL) VALUES "
                               "(9201, 'Benzene', 'Benzene', '1'), (9202, 'Piombo', 'Lead', NULL)"));
    // add writes one selected row through a table recordset, so its values go through the same
    // conversion setValue applies to number columns.
    const auto add = [&](int id, const QVariant &suolo, const QVariant &falda, const QVariant &eluato, const QVariant &lnapl) {
        auto rs = db->openRecordset(QStringLiteral("ContaminantiSelezionati"));
        rs.addNew();
        rs.setValue(QStringLiteral("IDContaminante"), id);
        rs.setValue(QStringLiteral("ConcSuolo"), suolo);
        rs.setValue(QStringLiteral("ConcFalda"), falda);
        rs.setValue(QStringLiteral("ConcEluato"), eluato);
        rs.setValue(QStringLiteral("Lnapl"), lnapl);
        rs.update();
    };
    // Row 9201 gets soil 1.5, groundwater 0, leachate 0.2 and Lnapl 1.
    add(9201, QStringLiteral("1,5"), 0, QStringLiteral("0,2"), 1);
    // Row 9202 gets soil 0, groundwater 0.01, and leaves leachate and Lnapl Null.
    add(9202, 0, QStringLiteral("0,01"), QVariant(), QVariant());
    add(9999, 3, 0, 0, 0); // a row whose library row is missing
    // Non-zero groundwater appears only in 9202, giving 1. Non-zero soil appears in 9201 (1.5) and
    // in the orphan (3), giving 2. sum skips the Null leachate, so 0.2 + 0 = 0.2.
    QCOMPARE(db->scalar(QStringLiteral("SELECT Count(CONCFALDA) From CONTAMINANTISELEZIONATI WHERE CONCFALDA <> 0")).toInt(), 1);
    QCOMPARE(db->scalar(QStringLiteral("SELECT Count(CONCSUOLO) FROM CONTAMINANTISELEZIONATI WHERE CONCSUOLO <> 0")).toInt(), 2);
    QCOMPARE(db->scalar(QStringLiteral("SELECT sum(concEluato) from ContaminantiSelezionati")).toDouble(), 0.2);
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ContaminantiSelezionati")).toInt(), 3);
    QCOMPARE(db->openRecordset(QStringLiteral("SELECT * FROM CONTAMINANTISEL WHERE LNAPL = 1")).recordCount(), 1);
    auto sel = db->openRecordset(QStringLiteral("Select * from ContaminantiSel"));
    QCOMPARE(sel.recordCount(), 3); // the orphan row stays visible so readers can warn
    // The lower-case "id" must be found as a field, so hasField matches names without regard to
    // case.
    QVERIFY(sel.hasField(QStringLiteral("id")) && sel.hasField(QStringLiteral("Description")));
    // Only 9201 joins to a library row whose AbilLNAPL is the text '1'. Piombo's Null never
    // matches.
    QCOMPARE(db->openRecordset(QStringLiteral("SELECT B.AbilLNAPL FROM CONTAMINANTISELEZIONATI A, CONTAMINANTI B "
                                              "Where A.IDCONTAMINANTE = B.id AND B.AbilLNAPL = '1'")).recordCount(), 1);
    // The site model row: added with defaults, switches summed in SQL as the
    // model window reads it back, text for text.
    auto cs = db->openRecordset(QStringLiteral("CARATTERISTICHESITO"));
    cs.addNew();
    // Seven switches are set to 1. Every other field keeps the table's default.
    for (const char *campo : {"IngestSuolo", "DilFalda", "TerrenoProf", "VapApeFalda", "MigFase_RisIdr",
                              "MigFaseProdLib", "DestInd"})
        cs.setValue(QString::fromLatin1(campo), 1);
    cs.update();
    // After update, the recordset reads LimiteAccCanc as 1e-5 even though the test never set it.
    // That value comes from the table's default.
    QCOMPARE(cs.value(QStringLiteral("LimiteAccCanc")).toDouble(), 1e-5);
    // With all switches not set here at 0, the sums work out as follows. SOMMA_SUOLOSUP =
    // IngestSuolo + DilFalda = 2. SOMMA_SUOLOPROF = TerrenoProf = 1. SOMMA_FALDA = VapApeFalda +
    // MigFase_RisIdr = 2. SOMMA_PRODLIB = MigFaseProdLib = 1.
    auto sums = db->openRecordset(
        QStringLiteral("SELECT *,") + QStringLiteral("(IngestSuolo + ContDerm + InaIndPol + InaApePol")
        + QStringLiteral(" + VapIndSuoloSup + VapApeSuoloSup + DilFalda + DilSuoloSup_RisIdr) as SOMMA_SUOLOSUP")
        + QStringLiteral(", (VapIndSuoloPro + VapApeSuoloPro + DilSuoloPro_RisIdr + TerrenoProf) as SOMMA_SUOLOPROF")
        + QStringLiteral(", (VapIndFalda + VapApeFalda+ MigFaseFalda +MigFase_RisIdr) as SOMMA_FALDA")
        + QStringLiteral(", (VapIndProdLib + VapApeProdLib +MigFaseProdLib_RisIdr+MigFaseProdLib) as SOMMA_PRODLIB")
        + QStringLiteral(" FROM ") + QStringLiteral("CARATTERISTICHESITO"));
    QCOMPARE(sums.recordCount(), 1);
    QCOMPARE(sums.value(QStringLiteral("SOMMA_SUOLOSUP")).toInt(), 2);
    QCOMPARE(sums.value(QStringLiteral("SOMMA_SUOLOPROF")).toInt(), 1);
    QCOMPARE(sums.value(QStringLiteral("SOMMA_FALDA")).toInt(), 2);
    QCOMPARE(sums.value(QStringLiteral("SOMMA_PRODLIB")).toInt(), 1);
    QCOMPARE(sums.value(QStringLiteral("DestInd")).toInt(), 1); // "*" keeps the fields
    // The columns are named in upper case in the SQL and read back by mixed-case names. DestRes
    // keeps its 0 and DestInd holds the 1 set above.
    auto dest = db->openRecordset(QStringLiteral("SELECT DESTRES, DESTIND") + QStringLiteral(" FROM ")
                                  + QStringLiteral("CARATTERISTICHESITO"));
    QCOMPARE(dest.value(QStringLiteral("DestRes")).toInt(), 0);
    QCOMPARE(dest.value(QStringLiteral("DestInd")).toInt(), 1);
    // Only the four named columns come back. TerrenoProf is 1 from the setValue loop, and
    // ProdottoLibero stays 0.
    auto fonti = db->openRecordset(QStringLiteral("SELECT TERRENOSUP, TERRENOPROF, FALDA, PRODOTTOLIBERO")
                                   + QStringLiteral(" FROM ") + QStringLiteral("CARATTERISTICHESITO"));
    QCOMPARE(fonti.fieldCount(), 4);
    QCOMPARE(fonti.value(QStringLiteral("TerrenoProf")).toInt(), 1);
    QCOMPARE(fonti.value(QStringLiteral("ProdottoLibero")).toInt(), 0);

    // Look-ups by key and by name take the key or the name as a bound value.
    QCOMPARE(db->openRecordset(QStringLiteral("Select * from Contaminanti where ID = ?"), {9202})
                 .text(QStringLiteral("Description")),
             QStringLiteral("Lead"));
    QCOMPARE(db->openRecordset(QStringLiteral("Select * from ContaminantiSelezionati where IDContaminante = ?"), {9202})
                 .recordCount(),
             1);
    // chiave is the ID of whatever row sel sits on, so the look-up by ID below must find exactly
    // that one row.
    const qint64 chiave = sel.value(QStringLiteral("id")).toLongLong();
    QCOMPARE(db->openRecordset(QStringLiteral("Select * from ContaminantiSelezionati where ID = ?"), {chiave})
                 .recordCount(),
             1);
    // The IN list binds 9201 and the orphan's 9999. The orphan is still returned by
    // ContaminantiSel, which makes two rows.
    QCOMPARE(db->openRecordset(QStringLiteral("Select * from ContaminantiSel where  IDContaminante in (?, ?)"),
                               {9201, 9999})
                 .recordCount(),
             2);
    // A trailing semicolon after the statement is accepted.
    QCOMPARE(db->openRecordset(QStringLiteral("Select * from ContaminantiSel where Description = ?;"),
                               {QStringLiteral("Lead")})
                 .value(QStringLiteral("IDContaminante"))
                 .toInt(),
             9202);

    // "Delete * from" in SQLite's dialect: every row of the key goes; and the
    // staging tables are emptied before each print.
    add(9201, 1, 0, 0, 0);
    QCOMPARE(db->execute(QStringLiteral("DELETE FROM ContaminantiSelezionati WHERE IDContaminante = ?"), {9201}), 2);
    // DEFAULT VALUES adds one row of defaults, and the full DELETE then reports one row removed.
    db->execute(QStringLiteral("INSERT INTO StampaRischiUomo DEFAULT VALUES"));
    QCOMPARE(db->execute(QStringLiteral("DELETE FROM StampaRischiUomo")), 1);
}

// The reader keeps a recordset open, with a row already read, while the writer updates the same
// table. The write must go through, and the reader must then see the new 300.
void TstDatabase::readersDoNotBlockWriters()
{
    const QString path = test::newProject(m_dir, QStringLiteral("shared.mdb"));
    auto reader = Database::open(path);
    auto writer = Database::open(path);
    // rs lives until the end of the function, so it is still open when the writer runs.
    auto rs = reader->openRecordset(QStringLiteral("SELECT * FROM ParametriSito"));
    QVERIFY(!rs.eof());
    writer->execute(QStringLiteral("UPDATE ParametriSito SET VelVen = ?"), {300.0});
    QCOMPARE(reader->scalar(QStringLiteral("SELECT VelVen FROM ParametriSito")).toDouble(), 300.0);
}

// A connection runs the same SQL text again without parsing it again; what it
// keeps holds no lock between runs (a first row read alone included) and
// follows what another connection changed, the schema too.
void TstDatabase::statementsRunAgainSeeEveryChange()
{
    const QString path = test::newProject(m_dir, QStringLiteral("kept.mdb"));
    auto reader = Database::open(path);
    auto writer = Database::open(path, {}, 0); // a lock left behind fails at once
    writer->executeScript(QStringLiteral("CREATE TABLE Prova (a INTEGER, b TEXT);"
                                         "INSERT INTO Prova VALUES (1, 'uno'), (2, 'due'), (3, 'tre');"));
    const QString tutto = QStringLiteral("SELECT * FROM Prova ORDER BY a");
    // In round 0 the reader sees 3 rows before the insert. In round 1 it runs the same texts again
    // and sees 4. After the second insert the table holds 5 rows, which the counts below rely on.
    for (int giro = 0; giro < 2; ++giro) {
        // scalar reads only the first row. The writer opened with a timeout of 0 can still insert
        // straight after, which shows that reading one row leaves no lock behind.
        QCOMPARE(reader->scalar(QStringLiteral("SELECT b FROM Prova ORDER BY a")).toString(), QStringLiteral("uno"));
        QCOMPARE(reader->openRecordset(tutto).recordCount(), 3 + giro);
        QCOMPARE(reader->openRecordset(QStringLiteral("Prova")).recordCount(), 3 + giro);
        writer->execute(QStringLiteral("INSERT INTO Prova VALUES (?, ?)"), {4, QStringLiteral("quattro")});
    }
    // The column added by another connection, with its default of 2.5, must appear in the texts
    // the reader already ran. So must the changed first row.
    writer->execute(QStringLiteral("ALTER TABLE Prova ADD COLUMN c REAL DEFAULT 2.5"));
    writer->execute(QStringLiteral("UPDATE Prova SET b = ? WHERE a = 1"), {QStringLiteral("primo")});
    // One recordset comes from SQL text and one from the bare table name, and both sit on the
    // first row, a = 1.
    for (auto rs : {reader->openRecordset(tutto), reader->openRecordset(QStringLiteral("Prova"))}) {
        QCOMPARE(rs.fieldCount(), 3);
        QCOMPARE(rs.fieldName(2), QStringLiteral("c"));
        QCOMPARE(rs.text(QStringLiteral("b")), QStringLiteral("primo"));
        QCOMPARE(rs.value(QStringLiteral("c")).toDouble(), 2.5);
    }
    // Many texts made per call, each run once: all answer.
    for (int k = 0; k < 200; ++k)
        QCOMPARE(reader->scalar(QStringLiteral("SELECT count(*) + %1 FROM Prova").arg(k)).toInt(), 5 + k);
    QCOMPARE(writer->execute(QStringLiteral("DELETE FROM Prova")), 5);
    // An unknown column throws, and the very next query on the same connection must still answer.
    QVERIFY_THROWS_EXCEPTION(DbError, reader->scalar(QStringLiteral("SELECT nessuna FROM Prova")));
    QCOMPARE(reader->scalar(QStringLiteral("SELECT count(*) FROM Prova")).toInt(), 0);
    // A table gone since is missing, not a failed statement.
    writer->execute(QStringLiteral("DROP TABLE Prova"));
    // Once the table is dropped, both it and a name that never existed fail as MissingTable, not
    // as a generic failed statement.
    for (const QString &nome : {QStringLiteral("Prova"), QStringLiteral("Nessuna")}) {
        try {
            reader->openRecordset(nome);
            QFAIL("no table");
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), DbError::MissingTable);
        }
    }
}

// sql is a literal placed as column v, and expected is the QVariant the recordset must give for
// it, type included.
void TstDatabase::valuesReadAsStored_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("Null") << "NULL" << QVariant();
    QTest::newRow("integer") << "-42" << QVariant(qlonglong(-42));
    // This is 2^53 + 1, which a double cannot hold, so only an integer QVariant gives it back
    // exactly.
    QTest::newRow("large integer") << "9007199254740993" << QVariant(qlonglong(9007199254740993LL));
    QTest::newRow("real") << "1.25e-7" << QVariant(1.25e-7);
    QTest::newRow("text") << "'Benzo(a)pirene'" << QVariant(QStringLiteral("Benzo(a)pirene"));
    QTest::newRow("accented text") << "'Cromo VI – à è €'" << QVariant(QStringLiteral("Cromo VI – à è €"));
    QTest::newRow("empty text") << "''" << QVariant(QStringLiteral(""));
    // The length is given explicitly so the leading zero byte is part of the expected array.
    QTest::newRow("blob") << "X'00FF10'" << QVariant(QByteArray("\x00\xff\x10", 3));
    QTest::newRow("empty blob") << "X''" << QVariant(QByteArray());
}

// Every kind of stored value reads back with its type and value, whatever
// the values beside it.
void TstDatabase::valuesReadAsStored()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, expected);
    auto db = Database::open(test::newProject(m_dir, QStringLiteral("values.mdb")));
    // UNION ALL gives two rows with the same v, but the columns beside it change type. The first
    // row has text, a blob and a real. The second has Null, text and Null.
    auto rs = db->openRecordset(QStringLiteral("SELECT 'prima', %1 AS v, X'01', 7.5 "
                                               "UNION ALL SELECT NULL, %1, 'dopo', NULL").arg(sql));
    QCOMPARE(rs.recordCount(), 2);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QVariant v = rs.value(QStringLiteral("v"));
        QCOMPARE(v.typeId(), expected.typeId());
        QCOMPARE(v.isNull(), expected.isNull());
        QCOMPARE(v, expected);
        // Column 0 is Null only on the second row. The check therefore also shows that position()
        // counts from 0.
        QCOMPARE(rs.value(0).isNull(), rs.position() == 1);
    }
    rs.moveFirst();
    QCOMPARE(rs.value(0).toString(), QStringLiteral("prima"));
    // On the first row, column 2 is the one-byte blob X'01'.
    QCOMPARE(rs.value(2).toByteArray(), QByteArray("\x01"));
    QCOMPARE(rs.value(3).toDouble(), 7.5);
}

// A row written through a table-type recordset reads back as written, the
// others as they were; an added row as the file holds it (its counter and
// defaults filled in).
void TstDatabase::editedAndAddedRowsReadAsWritten()
{
    // The table has an integer primary key, a REAL with default 1.5, and a TEXT nota that no
    // insert sets. The three rows get ids 1 to 3.
    auto db = Database::open(test::newProject(m_dir, QStringLiteral("edit.mdb")));
    db->executeScript(QStringLiteral("CREATE TABLE Prova (id INTEGER PRIMARY KEY, nome TEXT, "
                                     "valore REAL DEFAULT 1.5, nota TEXT);"
                                     "INSERT INTO Prova (nome, valore) VALUES ('a', 1), ('b', 2), ('c', 3);"));
    auto rs = db->openRecordset(QStringLiteral("Prova"));
    // moveFirst followed by moveNext puts the recordset on the second row, 'b'.
    rs.moveFirst();
    rs.moveNext();
    rs.edit();
    rs.setValue(QStringLiteral("nome"), QStringLiteral("bè"));
    // "2,5" goes into a REAL column and is stored as 2.5.
    rs.setValue(QStringLiteral("valore"), QStringLiteral("2,5"));
    rs.update();
    rs.addNew();
    rs.setValue(QStringLiteral("nome"), QStringLiteral("d"));
    // The added row gets id 4 from the key and valore 1.5 from the default, and it joins the
    // recordset, making 4 rows.
    rs.update();
    QCOMPARE(rs.recordCount(), 4);
    QStringList letti;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        letti << QStringLiteral("%1 %2 %3 %4")
                     .arg(rs.value(0).toLongLong())
                     .arg(rs.text(QStringLiteral("nome")), rs.text(QStringLiteral("valore")))
                     .arg(rs.value(QStringLiteral("nota")).isNull() ? QStringLiteral("Null") : QStringLiteral("set"));
    // text() gives a whole real without a fraction, as "1" and "3". The edited row reads "bè 2.5",
    // and nota stays Null on every row.
    QCOMPARE(letti, (QStringList{"1 a 1 Null", "2 bè 2.5 Null", "3 c 3 Null", "4 d 1.5 Null"}));
    rs.moveFirst();
    rs.moveNext();
    // The edited valore reads back as a Double, not as the text it was set from.
    QCOMPARE(rs.value(QStringLiteral("valore")).typeId(), QMetaType::Double);
    QCOMPARE(db->scalar(QStringLiteral("SELECT nome FROM Prova WHERE id = 2")).toString(), QStringLiteral("bè"));
    // A row appended is written as update() writes it, typed and with its
    // defaults, and leaves the recordset's rows as they were.
    rs.addNew();
    rs.setValue(QStringLiteral("nome"), QStringLiteral("e"));
    // nota is a TEXT column, so "1,5" is kept as written. Only valore, from its default, becomes
    // the real 1.5.
    rs.setValue(QStringLiteral("nota"), QStringLiteral("1,5"));
    // append writes the new row and ends editing without adding it to the recordset, which stays
    // at 4 rows.
    rs.append();
    QVERIFY(!rs.editing());
    QCOMPARE(rs.recordCount(), 4);
    QCOMPARE(db->scalar(QStringLiteral("SELECT valore || ' ' || typeof(valore) || ' ' || nota FROM Prova "
                                       "WHERE nome = 'e'")).toString(),
             QStringLiteral("1.5 real 1,5"));
    QVERIFY_THROWS_EXCEPTION(DbError, rs.append()); // nothing added
}

// text is typed input, ok says whether parseNumber accepts it, and value is the double it must
// give when it does.
void TstDatabase::typedNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("comma") << "1,5" << true << 1.5;
    QTest::newRow("scientific") << "1,2345E-05" << true << 1.2345e-05;
    QTest::newRow("plus sign") << "+2.5" << true << 2.5;
    QTest::newRow("minus sign") << "-0,25" << true << -0.25;
    // A separator with digits on only one side is accepted at either end.
    QTest::newRow("trailing separator") << "5." << true << 5.0;
    QTest::newRow("leading separator") << ",5" << true << 0.5;
    QTest::newRow("blanks around") << " 12 " << true << 12.0;
    QTest::newRow("nearest double") << "0.1" << true << 0.1;
    // This is the smallest normal double, written with 17 significant digits. It must come back
    // bit for bit.
    QTest::newRow("seventeen digits") << "2.2250738585072014e-308" << true << 2.2250738585072014e-308;
    // The smallest subnormal double must be reached too, not flushed to zero.
    QTest::newRow("subnormal") << "4.9e-324" << true << 4.9e-324;
    // A value beyond the double range is refused rather than read as infinity.
    QTest::newRow("too large") << "1e400" << false << 0.0;
    // Two separators in one text are refused, so grouped thousands are not read as a number.
    QTest::newRow("two separators") << "1.000,5" << false << 0.0;
    QTest::newRow("two signs") << "+-1" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    // Only decimal is read, so the 0x prefix fails.
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    // Digits outside ASCII are refused.
    QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0662") << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

// A typed number reads with either separator, to the nearest double.
void TstDatabase::typedNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    double d = 0.0;
    QCOMPARE(db::parseNumber(text, &d), ok);
    if (ok)
        QVERIFY2(d == value, qPrintable(QString::number(d, 'g', 17))); // the nearest double, exactly
}

void TstDatabase::compactKeepsContent()
{
    // The inner block closes the first connection after compact, so the reopen below reads the
    // compacted file fresh.
    const QString path = test::newProject(m_dir, QStringLiteral("compact.mdb"));
    {
        auto db = Database::open(path);
        db->execute(QStringLiteral("INSERT INTO Progetto (NomeDelSito) VALUES (?)"), {QStringLiteral("Sito A")});
        db->compact();
    }
    // The second argument again requires Progetto, so a compact that lost the schema would fail
    // here.
    auto db = Database::open(path, QStringLiteral("Progetto"));
    QCOMPARE(db->scalar(QStringLiteral("SELECT NomeDelSito FROM Progetto")).toString(), QStringLiteral("Sito A"));
}

void TstDatabase::readOnlyFileOrFolder_data()
{
    QTest::addColumn<int>("protezione"); // 0 none, 1 the file, 2 its folder only
    QTest::newRow("writable") << 0;
    QTest::newRow("write-protected file") << 1;
    QTest::newRow("read-only folder") << 2;
}

// A file that takes no write says so before anything is tried, and a write
// that is tried anyway fails as read-only, leaving the file as it was.
void TstDatabase::readOnlyFileOrFolder()
{
    QFETCH(int, protezione);
    // This folder is private to the row, because the end of the test lists everything in it.
    QTemporaryDir cartella;
    const QString path = test::newProject(cartella, QStringLiteral("ro.mdb"));
    // guardia holds the protection for as long as it lives. It is released at the end, before the
    // folder is listed.
    std::unique_ptr<test::SolaLettura> guardia;
    if (protezione == 1)
        guardia = std::make_unique<test::SolaLettura>(path);
    else if (protezione == 2) {
        guardia = std::make_unique<test::SolaLettura>(path, true);
        // The file itself stays writable: only its folder refuses the journal.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    }
    // The file's bytes are saved before opening, so a refused write can be shown to leave them
    // unchanged. An unreadable file gives an empty array.
    const QByteArray prima = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    auto db = Database::open(path, QStringLiteral("Progetto"));
    // readOnly must already report the protection before any write is tried.
    QCOMPARE(db->readOnly(), protezione != 0);
    try {
        // In the writable row the insert succeeds and the QVERIFY passes. In the other rows it
        // must throw instead.
        db->execute(QStringLiteral("INSERT INTO Progetto (NomeDelSito) VALUES (?)"), {QStringLiteral("x")});
        QVERIFY(protezione == 0);
    } catch (const DbError &e) {
        QVERIFY(protezione != 0);
        QCOMPARE(e.kind(), DbError::ReadOnly);
        // The connection is closed before the file is read, so the comparison sees the file as the
        // connection left it.
        db.reset();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), prima);
    }
    // No trace of the question left in the folder.
    guardia.reset();
    // Hidden files are listed too, so no journal or other side file may remain beside ro.mdb.
    QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ro.mdb")});
}

// A write with no room left is told apart from any other failure, and the
// file keeps what it held.
void TstDatabase::fullDiskIsItsOwnKind()
{
    const QString path = test::newProject(m_dir, QStringLiteral("full.mdb"));
    auto db = Database::open(path);
    // The engine's own limit on the file's size stands in for a full disk.
    const qlonglong pagine = db->scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
    db->execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pagine));
    try {
        db::Transaction t(*db);
        // 200000 characters is more than the largest page the engine allows, which is 65536 bytes,
        // so the insert must add pages.
        db->execute(QStringLiteral("INSERT INTO Progetto (NomeDelSito) VALUES (?)"),
                    {QString(200000, QLatin1Char('x'))});
        t.commit();
        QFAIL("written");
    } catch (const DbError &e) {
        QCOMPARE(e.kind(), DbError::Full);
    }
    // The failed transaction leaves Progetto as empty as the new project had it.
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Progetto")).toInt(), 0);
}

// The test class is declared in this .cpp file, so the moc output for its Q_OBJECT is included
// here.
QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"

// A connection set aside for the next opening serves it only while the file
// is as it was: whatever happened to the file since, the reopened connection
// reads it as a new one would.
void TstDatabase::keptConnectionSeesTheFileAsItIs_data()
{
    // change picks what happens to the file between keeping the connection and reopening it, or,
    // for "other project", which file is reopened.
    QTest::addColumn<QString>("change");
    QTest::newRow("nothing") << "none";
    QTest::newRow("another connection's write") << "write";
    QTest::newRow("another connection's new column") << "column";
    QTest::newRow("another file put in its place") << "replace";
    QTest::newRow("another project written over it, its time put back") << "overwritten";
    QTest::newRow("made read-only") << "readonly";
    QTest::newRow("another project opened") << "other project";
    QTest::newRow("locked by another program") << "locked";
}

void TstDatabase::keptConnectionSeesTheFileAsItIs()
{
    QFETCH(QString, change);
    QTemporaryDir cartella;
    const QString path = test::newProject(cartella, QStringLiteral("kept.mdb"));
    // reopen is the opening that a kept connection may serve.
    auto db = Database::reopen(path);
    db->execute(QStringLiteral("INSERT INTO Progetto (NomeDelSito) VALUES ('prima')"));
    // Seen by this connection alone: tells it from a new one.
    db->execute(QStringLiteral("CREATE TEMP TABLE segno (x)"));
    // keep takes the connection over, which leaves db empty.
    Database::keep(std::move(db));
    Database::keep(nullptr); // an owner closing a second time leaves it kept
    // stessa is true only on the connection that made the temp table, since temp tables are seen
    // by their own connection alone.
    const auto stessa = [](Database &d) {
        return d.scalar(QStringLiteral("SELECT count(*) FROM temp.sqlite_master WHERE name = 'segno'")).toInt() == 1;
    };

    // atteso is the site name the reopened connection must read, and apri is the path it reopens.
    QString atteso = QStringLiteral("prima");
    QString apri = path;
    // blocco and guardia are declared outside the branches so the lock and the protection last
    // until the reopen and the checks below.
    std::unique_ptr<Database> blocco;
    std::unique_ptr<test::SolaLettura> guardia;
    if (change == QLatin1String("write") || change == QLatin1String("column")) {
        auto other = Database::open(path);
        if (change == QLatin1String("column"))
            other->execute(QStringLiteral("ALTER TABLE Progetto ADD COLUMN Nota TEXT"));
        other->execute(QStringLiteral("UPDATE Progetto SET NomeDelSito = 'dopo'"));
        atteso = QStringLiteral("dopo");
    } else if (change == QLatin1String("replace")) {
        const QString nuovo = test::newProject(cartella, QStringLiteral("nuovo.mdb"));
        Database::open(nuovo)->execute(QStringLiteral("INSERT INTO Progetto (NomeDelSito) VALUES ('altro')"));
        // The file is removed and another project renamed into its place. The path stays the same
        // but the content differs.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(nuovo, path));
        atteso = QStringLiteral("altro");
    } else if (change == QLatin1String("overwritten")) {
        QVERIFY(test::scriviSopraNascosto(
            path, [](Database &d) { d.execute(QStringLiteral("UPDATE Progetto SET NomeDelSito = 'altro'")); }));
        atteso = QStringLiteral("altro");
    } else if (change == QLatin1String("readonly")) {
        guardia = std::make_unique<test::SolaLettura>(path);
    } else if (change == QLatin1String("other project")) {
        // A different path is reopened. The new project's Progetto is expected to give an empty
        // name.
        apri = test::newProject(cartella, QStringLiteral("altro.mdb"));
        atteso.clear();
    } else if (change == QLatin1String("locked")) {
        blocco = Database::open(path);
        // The exclusive transaction with an uncommitted delete keeps the file locked. The reopen
        // with a timeout of 0 must then fail as Busy.
        blocco->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        blocco->execute(QStringLiteral("DELETE FROM Progetto"));
        try {
            Database::reopen(path, 0);
            QFAIL("a locked project opened");
        } catch (const DbError &e) {
            QCOMPARE(int(e.kind()), int(DbError::Busy));
        }
        // Rolling back undoes the delete, so 'prima' is still what the reopen below must read.
        blocco->execute(QStringLiteral("ROLLBACK"));
    }

    auto again = Database::reopen(apri);
    if (change == QLatin1String("none"))
        QVERIFY(stessa(*again));
    else if (change != QLatin1String("write") && change != QLatin1String("column")) // a write may leave size and time as they were
        QVERIFY(!stessa(*again));
    QCOMPARE(again->scalar(QStringLiteral("SELECT NomeDelSito FROM Progetto")).toString(), atteso);
    // Only the "readonly" row's protection is still in place at the reopen.
    QCOMPARE(again->readOnly(), change == QLatin1String("readonly"));
    if (change == QLatin1String("column"))
        QVERIFY(again->openRecordset(QStringLiteral("Progetto")).hasField(QStringLiteral("Nota")));
    // The reopened connection is dropped and closeKept is called, so the next row starts without a
    // kept connection from this one.
    again.reset();
    Database::closeKept();
}

// A connection left inside a transaction is never handed on: it closes,
// undoing what it had not committed, and holds no lock.
void TstDatabase::keptConnectionInTransactionCloses()
{
    QTemporaryDir cartella;
    const QString path = test::newProject(cartella, QStringLiteral("tx.mdb"));
    auto db = Database::reopen(path);
    db->execute(QStringLiteral("CREATE TEMP TABLE segno (x)"));
    // The insert of 'mai' stays uncommitted inside the transaction when the connection is handed
    // to keep.
    db->beginTransaction();
    db->execute(QStringLiteral("INSERT INTO Progetto (NomeDelSito) VALUES ('mai')"));
    Database::keep(std::move(db));
    // With a timeout of 0 this insert would fail at once if the kept connection still held its
    // transaction's lock.
    auto other = Database::open(path, {}, 0);
    other->execute(QStringLiteral("INSERT INTO Progetto (NomeDelSito) VALUES ('scritto')"));
    auto again = Database::reopen(path);
    // An empty temp schema means the reopened connection is not the kept one, which had the segno
    // table.
    QCOMPARE(again->scalar(QStringLiteral("SELECT count(*) FROM temp.sqlite_master")).toInt(), 0);
    // Only 'scritto' remains. The uncommitted 'mai' was undone when the kept connection closed.
    QCOMPARE(again->scalar(QStringLiteral("SELECT group_concat(NomeDelSito) FROM Progetto")).toString(),
             QStringLiteral("scritto"));
}

// tipo is the expected DbError kind, and errore is the number from the program's Error table that
// the failure must carry.
void TstDatabase::engineFailuresCarryTheProgramsNumbers_data()
{
    QTest::addColumn<QString>("guasto");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("errore");
    QTest::newRow("locked by another program") << "locked" << int(DbError::Busy) << int(Error::FileInUse);
    QTest::newRow("damaged page") << "damaged" << int(DbError::Damaged) << int(Error::DatabaseDamaged);
    QTest::newRow("no room left") << "full" << int(DbError::Full) << int(Error::DiskFull);
    QTest::newRow("write-protected") << "readonly" << int(DbError::ReadOnly) << int(Error::ReadOnly);
    QTest::newRow("failing statement") << "statement" << int(DbError::Sql) << int(Error::DatabaseEngine);
}

// A failure the engine reports carries the program's number for it, from
// the one error table: never the engine's own code, which there names a
// calculation error (5, 11, 13).
void TstDatabase::engineFailuresCarryTheProgramsNumbers()
{
    QFETCH(QString, guasto);
    QFETCH(int, tipo);
    QFETCH(int, errore);
    QTemporaryDir cartella;
    const QString path = test::newProject(cartella, QStringLiteral("guasto.mdb"));
    std::unique_ptr<Database> blocco;
    std::unique_ptr<test::SolaLettura> guardia;
    // The "locked" and "readonly" rows use this plain insert. The other branches replace it with a
    // statement that reaches their failure.
    QString sql = QStringLiteral("INSERT INTO Progetto (NomeDelSito) VALUES ('x')");
    if (guasto == QLatin1String("locked")) {
        blocco = Database::open(path);
        // blocco holds an exclusive lock for the rest of the function.
        blocco->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    } else if (guasto == QLatin1String("damaged")) {
        // The page-type byte of the second page, the root of a table.
        const QString tabella = Database::open(path)
                                    ->scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE rootpage = 2"))
                                    .toString();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // In the SQLite file header, bytes 16 and 17 hold the page size, big-endian. Seeking that
        // many bytes lands on the first byte of page 2. For example, 0x10 0x00 gives (16 << 8) | 0
        // = 4096.
        const QByteArray testa = f.read(18);
        QVERIFY(f.seek((uchar(testa.at(16)) << 8) | uchar(testa.at(17))));
        // Overwriting the page's first byte makes reading that table fail as damaged.
        QVERIFY(f.putChar(char(0x42)));
        f.close();
        // The table name is put in double quotes so it is read as a name.
        sql = QStringLiteral("SELECT * FROM \"%1\"").arg(tabella);
    } else if (guasto == QLatin1String("full")) {
        // A zero blob of 200000 bytes needs new pages, which the cap set after opening forbids.
        sql = QStringLiteral("INSERT INTO Progetto (NomeDelSito) VALUES (zeroblob(200000))");
    } else if (guasto == QLatin1String("readonly")) {
        guardia = std::make_unique<test::SolaLettura>(path);
    } else {
        sql = QStringLiteral("SELECT Nessuna FROM Progetto");
    }
    try {
        // With a timeout of 0, the locked row fails at once as Busy instead of waiting.
        auto db = Database::open(path, {}, 0);
        if (guasto == QLatin1String("full"))
            db->execute(QStringLiteral("PRAGMA max_page_count = %1")
                            .arg(db->scalar(QStringLiteral("PRAGMA page_count")).toLongLong()));
        db->execute(sql);
        QFAIL("no failure");
    } catch (const DbError &e) {
        QCOMPARE(int(e.kind()), tipo);
        // The number must be the program's own Error value for this kind, not the engine's code.
        QCOMPARE(e.number(), errore);
        // The description for the number must not begin empty.
        QVERIFY(*errorDescription(e.number()));
    }
}
