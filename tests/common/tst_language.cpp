/*
 * Drives the language loader through stored settings, scripted answers and chosen files, then
 * checks which language file ends up loaded, what path is remembered and how texts are looked up.
 * initTestCase builds every database once in temporary folders, broken ones included, and init
 * resets the shared program state before each test. loadFlows points the program folder at one
 * with or without its own Database/VeskLanguage.mdb, seeds the stored path and the scripted
 * prompts, and calls CaricaLingua. It then counts warnings and dialogs, compares the stored path
 * and reads id 100 to tell which file won. lookupRules and fileNameRule check TestoDaId,
 * CambiaLingua and VerificaFileLingua on their own.
 */
#include "common/language.h"
#include "common/vesk.h"
#include "platform/db/database.h"
#include "tests/support/testsupport.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace vesk;

// Keeps the fixture folders for the whole run; each QTemporaryDir removes its files when the test
// object is destroyed, so every database built in initTestCase lives until all rows have run.
class TstLanguage : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Path of the loadable VeskLanguage.mdb, used by lookupRules to load directly without going
    // through the prompts.
    QString m_valid;
    // Program folders: one whose Database holds its own language file, one
    // without it.
    QTemporaryDir m_programma, m_programmaSenza;
    // Creates name in m_dir with a LANGUAGE table of id, Italiano and Inglese filled from rows, or
    // with an unrelated table when withTable is false; the inserts always target LANGUAGE, so only
    // an empty rows list goes with withTable false.
    QString makeDb(const QString &name, const QList<QVariantList> &rows, bool withTable = true);

private slots:
    void initTestCase();
    void init();
    void loadFlows_data();
    void loadFlows();
    void lookupRules();
    void fileNameRule_data();
    void fileNameRule();
};

QString TstLanguage::makeDb(const QString &name, const QList<QVariantList> &rows, bool withTable)
{
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    auto db = db::Database::create(path);
    db->execute(withTable ? QStringLiteral("CREATE TABLE LANGUAGE (id INTEGER, Italiano TEXT, Inglese TEXT)")
                          : QStringLiteral("CREATE TABLE Other (x)"));
    // Each row's three values bind in order to id, Italiano and Inglese; a null QVariant stores
    // NULL.
    for (const QVariantList &r : rows)
        db->execute(QStringLiteral("INSERT INTO LANGUAGE VALUES (?, ?, ?)"), r);
    return path;
}

void TstLanguage::initTestCase()
{
    // Id 100 appears twice so lookupRules can check that the first row of an id wins; id 200 has
    // no English text so a NULL can be read back as empty.
    m_valid = makeDb(QStringLiteral("VeskLanguage.mdb"),
                     {{100, QStringLiteral("Primo"), QStringLiteral("First")},
                      {100, QStringLiteral("Doppione"), QStringLiteral("Duplicate")},
                      {200, QStringLiteral("Salva"), QVariant()}});
    // EmptyLanguage has the right table but no rows; BrokenLanguage has no LANGUAGE table at all.
    makeDb(QStringLiteral("EmptyLanguage.mdb"), {});
    makeDb(QStringLiteral("BrokenLanguage.mdb"), {}, false);
    // A LANGUAGE table without the Inglese column, for the column-missing row.
    db::Database::create(m_dir.filePath(QStringLiteral("ItalianOnlyLanguage.mdb")))
        ->execute(QStringLiteral("CREATE TABLE LANGUAGE (id INTEGER, Italiano TEXT)"));
    // TextLanguage.mdb carries a language-file name but holds plain bytes, not a database.
    QFile f(m_dir.filePath(QStringLiteral("TextLanguage.mdb")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a database");
    // A view in place of the table: one that would never end if it were read.
    db::Database::create(m_dir.filePath(QStringLiteral("ViewLanguage.mdb")))
        ->executeScript(QStringLiteral(
            "CREATE VIEW LANGUAGE AS WITH RECURSIVE n(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM n) "
            "SELECT id, 'x' AS Italiano, 'y' AS Inglese FROM n"));
    // Only m_programma gets a Database folder; its VeskLanguage.mdb is a copy whose id 100 reads
    // Proprio, so id 100 tells the program's own file apart from the valid one, which reads Primo.
    QVERIFY(QDir(m_programma.path()).mkpath(QStringLiteral("Database")));
    QVERIFY(QFile::copy(makeDb(QStringLiteral("OwnLanguage.mdb"), {{100, QStringLiteral("Proprio"), QStringLiteral("Own")}}),
                        m_programma.filePath(QStringLiteral("Database/VeskLanguage.mdb"))));
    // Ids that are no message ids; each file also holds a good row.
    const QList<QPair<QString, QVariant>> cattivi{{QStringLiteral("NullId"), QVariant()},
                                                 {QStringLiteral("TextId"), QStringLiteral("cento")},
                                                 {QStringLiteral("NegativeId"), -5},
                                                 {QStringLiteral("HugeId"), qlonglong(1) << 40},
                                                 {QStringLiteral("FractionId"), 100.5}};
    // Each file is named after its case, as NullIdLanguage.mdb, and pairs a good row for id 100
    // with one bad id; loadFlows expects every such file to be refused as a whole.
    for (const auto &[nome, id] : cattivi)
        makeDb(nome + QStringLiteral("Language.mdb"),
               {{100, QStringLiteral("Primo"), QStringLiteral("First")}, {id, QStringLiteral("a"), QStringLiteral("b")}});
}

void TstLanguage::init()
{
    // Resets the shared state so the language loaded and modVesk settings of one row do not carry
    // into the next.
    test::statoIniziale();
}

// stored path; answers to questions; files chosen; expected result; warning
// shown; questions asked; path stored afterwards; whether the program folder
// holds its own language file; the text of id 100 afterwards.
void TstLanguage::loadFlows_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("text100");
    // valid loads; gone is never created, so any path to it reads as missing; own is the program
    // folder's own language file.
    const QString valid = m_dir.filePath(QStringLiteral("VeskLanguage.mdb"));
    const QString gone = m_dir.filePath(QStringLiteral("GoneLanguage.mdb"));
    const QString own = m_programma.filePath(QStringLiteral("Database/VeskLanguage.mdb"));
    // Where the load would go on without a text, the program's own file
    // takes its place; it is kept at a first start, where nothing was stored.
    QTest::newRow("cancel, Yes: the program's own file")
        << QString() << QStringList{QStringLiteral("Yes")} << QStringList{QString()} << true << 0 << 1 << own << true
        << "Proprio";
    // The first dialog is cancelled and No is answered, so a second dialog opens; its choice,
    // gone, fails, and the own file loads, which makes two dialogs.
    QTest::newRow("after the question a missing file: the program's own")
        << QString() << QStringList{QStringLiteral("No")} << QStringList{QString(), gone} << true << 0 << 2 << own
        << true << "Proprio";
    // A table with no rows counts as a load without texts, so the own file takes its place and its
    // path is stored.
    QTest::newRow("empty table: the program's own")
        << QString() << QStringList() << QStringList{m_dir.filePath(QStringLiteral("EmptyLanguage.mdb"))} << true << 0
        << 1 << own << true << "Proprio";
    // A stored path that cannot be read this time stays stored: the
    // program's own file serves this run only.
    QTest::newRow("stale path, cancel, Yes: the program's own, the path kept")
        << gone << QStringList{QStringLiteral("Ok"), QStringLiteral("Yes")} << QStringList{QString()} << true << 1 << 1
        << gone << true << "Proprio";
    QTest::newRow("stale path, then a missing file: the program's own, the path kept")
        << gone << QStringList{QStringLiteral("Ok"), QStringLiteral("No")} << QStringList{QString(), gone} << true << 1
        << 2 << gone << true << "Proprio";
    // A stored path that opens but has no rows gives no warning and no dialog: the own file loads
    // for this run and the stored path stays.
    const QString vuoto = m_dir.filePath(QStringLiteral("EmptyLanguage.mdb"));
    QTest::newRow("stored empty table: the program's own, the path kept")
        << vuoto << QStringList() << QStringList() << true << 0 << 0 << vuoto << true << "Proprio";
    // A file that loads is kept, whatever the program folder holds.
    QTest::newRow("stored path loads beside the program's own") << valid << QStringList() << QStringList() << true
                                                                << 0 << 0 << valid << true << "Primo";
    // The same as the row above with own false: the outcome does not depend on what the program
    // folder holds.
    QTest::newRow("stored path loads") << valid << QStringList() << QStringList() << true << 0 << 0 << valid << false << "Primo";
    QTest::newRow("no stored path: dialog at once") << QString() << QStringList() << QStringList{valid} << true << 0 << 1 << valid << false << "Primo";
    // The missing stored path gives one warning naming it, then one dialog; valid is chosen and
    // stored in its place.
    QTest::newRow("stale path: warning then dialog") << gone << QStringList() << QStringList{valid} << true << 1 << 1 << valid << false << "Primo";
    QTest::newRow("cancel, No, valid file") << QString() << QStringList{QStringLiteral("No")}
                                            << QStringList{QString(), valid} << true << 0 << 2 << valid << false << "Primo";
    // With no own file, cancelling and answering Yes ends the load: CaricaLingua returns false,
    // nothing is stored and id 100 reads empty.
    QTest::newRow("cancel, Yes, no file of its own: no texts") << QString() << QStringList{QStringLiteral("Yes")} << QStringList{QString()}
                                 << false << 0 << 1 << QString() << false << "";
    // The wrong file is named as such before the question.
    QTest::newRow("wrong name: said, then as no choice")
        << QString() << QStringList{QStringLiteral("Ok"), QStringLiteral("Yes")}
        << QStringList{m_dir.filePath(QStringLiteral("Vesk.mdb"))} << false << 1 << 1 << QString() << false << "";
    QTest::newRow("empty table, no file of its own: not stored") << QString() << QStringList()
                                             << QStringList{m_dir.filePath(QStringLiteral("EmptyLanguage.mdb"))}
                                             << false << 0 << 1 << QString() << false << "";
    // A file without the LANGUAGE table is handled like a missing stored path: one warning, then
    // the dialog where valid is picked.
    QTest::newRow("table missing: as not found")
        << m_dir.filePath(QStringLiteral("BrokenLanguage.mdb")) << QStringList() << QStringList{valid} << true << 1 << 1 << valid << false << "Primo";
    QTest::newRow("column missing: as not found")
        << m_dir.filePath(QStringLiteral("ItalianOnlyLanguage.mdb")) << QStringList() << QStringList{valid} << true << 1 << 1 << valid << false << "Primo";
    QTest::newRow("not a database: as not found")
        << m_dir.filePath(QStringLiteral("TextLanguage.mdb")) << QStringList() << QStringList{valid} << true << 1 << 1 << valid << false << "Primo";
    // The view and every bad-id file behave like a missing file; the view row can only finish if
    // the load stops short of reading the endless view through.
    for (const char *nome : {"View", "NullId", "TextId", "NegativeId", "HugeId", "FractionId"})
        QTest::newRow(qPrintable(QStringLiteral("%1: as not found").arg(QLatin1String(nome))))
            << m_dir.filePath(QLatin1String(nome) + QStringLiteral("Language.mdb")) << QStringList()
            << QStringList{valid} << true << 1 << 1 << valid << false << "Primo";
    QTest::newRow("after the question a missing file, none of its own: no texts")
        << QString() << QStringList{QStringLiteral("No")} << QStringList{QString(), gone} << false << 0 << 2 << QString() << false << "";
}

void TstLanguage::loadFlows()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, files);
    QFETCH(bool, loaded);
    QFETCH(int, warnings);
    QFETCH(int, dialogs);
    QFETCH(QString, storedAfter);
    QFETCH(bool, own);
    QFETCH(QString, text100);
    test::TempSettings settings;
    // own chooses the folder that holds Database/VeskLanguage.mdb; the path is given a trailing
    // slash.
    modVesk().sPercorsoProgramma = (own ? m_programma : m_programmaSenza).path() + QLatin1Char('/');
    if (!stored.isEmpty())
        Impostazioni().setValue(QStringLiteral("DBLang/Path"), stored);
    auto &p = test::scriptPrompts();
    // Answers are queued in the order listed; anything other than Yes or Ok becomes No.
    for (const QString &a : answers)
        p.answers << (a == QLatin1String("Yes") ? MsgResult::Yes
                      : a == QLatin1String("Ok") ? MsgResult::Ok
                                                 : MsgResult::No);
    // One entry per file dialog in order; an empty string stands for a cancelled dialog, as in the
    // rows named cancel.
    p.files = files;
    QCOMPARE(CaricaLingua(), loaded);
    int w = 0;
    for (const auto &s : p.shown)
        if (s.icon == MsgIcon::Warning) {
            ++w;
            // Each warning must name the file that failed: the stored path when there was one,
            // otherwise the file name of the first choice, as Vesk.mdb in the wrong-name row.
            QVERIFY(s.text.contains(stored.isEmpty() && !files.isEmpty() ? QFileInfo(files.first()).fileName() : stored));
        }
    QCOMPARE(w, warnings);
    QCOMPARE(p.dialogs.size(), dialogs);
    // The title, first filter and starting folder are checked on the first dialog only.
    if (dialogs) {
        // The dialog names the file wanted and offers language files first.
        QCOMPARE(p.dialogs.first().title, QStringLiteral("VESK - Language DB (VeskLanguage.mdb)"));
        QCOMPARE(p.dialogs.first().filters.value(0), QStringLiteral("Language DataBase (*Language.mdb)"));
        QVERIFY(p.dialogs.first().directory.endsWith(QLatin1String("Database")));
    }
    // When a row expects no stored path but one was stored and the load failed, the stored path
    // must be left exactly as it was.
    QCOMPARE(Impostazioni().value(QStringLiteral("DBLang/Path")).toString(),
             storedAfter.isEmpty() && !stored.isEmpty() && !loaded ? stored : storedAfter);
    // Id 100 shows which file is loaded: Primo for the valid file, Proprio for the program's own,
    // empty when none loaded.
    QCOMPARE(TestoDaId(100), text100);
}

void TstLanguage::lookupRules()
{
    QVERIFY(CaricaLinguaDaFile(m_valid));
    QCOMPARE(TestoDaId(100), QStringLiteral("Primo")); // the first row of an id wins
    QCOMPARE(TestoDaId(999), QString());
    // After the first call texts read English and the call returns ITA; after the second call they
    // read Italian again and it returns ENG.
    QCOMPARE(CambiaLingua(), QStringLiteral("ITA"));
    QCOMPARE(TestoDaId(100), QStringLiteral("First"));
    QCOMPARE(TestoDaId(200), QString()); // Null English reads empty
    QCOMPARE(CambiaLingua(), QStringLiteral("ENG"));
    QCOMPARE(TestoDaId(200), QStringLiteral("Salva"));
    // With Italian in use again, the description column is Descrizione.
    QCOMPARE(colonnaDescrizione(), QStringLiteral("Descrizione"));
}

void TstLanguage::fileNameRule_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // VerificaFileLingua returns the path unchanged when its name ends in Language.mdb, in any
    // folder and in any letter case, and an empty string otherwise.
    QTest::newRow("other folder") << "/tmp/x/EnglishLanguage.mdb" << "/tmp/x/EnglishLanguage.mdb";
    QTest::newRow("case") << "/a/veskLANGUAGE.MDB" << "/a/veskLANGUAGE.MDB";
    QTest::newRow("lang.mdb") << "/a/lang.mdb" << "";
    QTest::newRow("bak") << "/a/VeskLanguage.mdb.bak" << "";
    // anguage.mdb lacks the leading L, so it does not end in Language.mdb and is refused.
    QTest::newRow("short") << "anguage.mdb" << "";
    // Text after a NUL is cut off before the check, so the path returned stops at the NUL.
    QTest::newRow("NUL cut") << QStringLiteral("/a/VeskLanguage.mdb") + QChar(0) + QStringLiteral("junk")
                             << "/a/VeskLanguage.mdb";
}

void TstLanguage::fileNameRule()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(VerificaFileLingua(path), expected);
}

QTEST_MAIN(TstLanguage)
#include "tst_language.moc"
