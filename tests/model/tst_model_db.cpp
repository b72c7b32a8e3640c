// Loading site, exposure, contaminant and selection values from a project.
#include "model/model_db.h"

#include "common/language.h"

#include "tests/support/testsupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vesk;

// Each slot builds its own project file through project(), so no test sees another's writes;
// data-driven slots put the row tag into the file name.
class TestModelDb : public QObject {
    Q_OBJECT
private slots:
    void loadsTheTemplate();
    void siteField_data();
    void siteField();
    void noValueSurvivesFromAnotherProject();
    void tablesWithoutRow();
    void emptyExposureFieldStaysNull();
    void contaminantAndSelection();
    void everyReaderReadsAsTheProgram_data();
    void everyReaderReadsAsTheProgram();
    void catalogueCoversTheTables();
    void siteModelRoundTrip();
    void siteModelStoredValues_data();
    void siteModelStoredValues();
    void unsaturatedThicknessFollows_data();
    void unsaturatedThicknessFollows();
    void siteWriterJoinsTheCallersTransaction();

private:
    // Opens, with db::Database::open, the path that test::newProject gives for this name under
    // m_dir. Callers pass distinct names, fixed per slot or built from data tags, so each test
    // works on its own file.
    std::unique_ptr<db::Database> project(const QString &name)
    {
        return db::Database::open(test::newProject(m_dir, name));
    }
    // Directory holding every project file of the suite; QTemporaryDir removes it when the test
    // object is destroyed.
    QTemporaryDir m_dir;
};

// An untouched project must load both the site and the exposure values, and the exposure load must
// report no null fields.
void TestModelDb::loadsTheTemplate()
{
    auto db = project("template.mdb");
    const auto site = CaricaParametriSito(*db);
    QVERIFY(site);
    QCOMPARE(site->VelVen, 225.0);
    QCOMPARE(site->LarZona, 45.0);
    QCOMPARE(site->DistPuntoConf, 100.0);
    const auto x = LeggiParametriEsposizione(*db);
    QVERIFY(x);
    QVERIFY(x.nullFields.isEmpty());
    QCOMPARE(x->Bambini.PesoCorporeo, Num(15));
    QCOMPARE(x->Lavoratori.FrequenzaEsposizione, Num(250));
    QCOMPARE(x->LunghezzaVita, Num(25550));
}

// Each row writes one value into one ParametriSito field and loads with the uses mask. It then
// states whether the load fails with Null on that field or yields the loaded value. Blank,
// non-numeric, NaN and infinite text count as missing. A comma is the decimal separator, so "2,5"
// loads as 2.5. Whether a missing value fails depends on uses: DistRisIdrSup is required with
// SurfaceWaterUse but not with HumanHealthUse | GroundwaterUse.
void TestModelDb::siteField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("stored"); // invalid: Null
    QTest::addColumn<uint>("uses");
    QTest::addColumn<int>("error");       // -1: loads
    QTest::addColumn<double>("loaded");

    // none marks rows that must load; null is the Null kind cast to int so it fits the int column.
    const int none = -1, null = int(LoadError::Kind::Null);
    QTest::newRow("required, empty") << "VelVen" << QVariant() << uint(HumanHealthUse) << null << 0.0;
    QTest::newRow("required, blank text") << "ProfProd" << QVariant(" ") << uint(HumanHealthUse) << null << 0.0;
    QTest::newRow("required, not a number") << "AltEdInd" << QVariant("alto") << uint(AllUses) << null << 0.0;
    QTest::newRow("required, NaN text") << "VelVen" << QVariant("NaN") << uint(HumanHealthUse) << null << 0.0;
    QTest::newRow("required, inf text") << "AltEdInd" << QVariant("-inf") << uint(AllUses) << null << 0.0;
    QTest::newRow("typed with a comma") << "VelVen" << QVariant("2,5") << uint(HumanHealthUse) << none << 2.5;
    // Outside the field's domain: treated as missing (the open has said so).
    QTest::newRow("required, negative") << "VelVen" << QVariant(-2.0) << uint(HumanHealthUse) << null << 0.0;
    // A negative value in a field these uses don't need loads as 0.0 instead of failing.
    QTest::newRow("not needed, negative") << "DistRisIdrSup" << QVariant("-3") << uint(HumanHealthUse) << none << 0.0;
    QTest::newRow("river distance, not needed") << "DistRisIdrSup" << QVariant()
                                                << uint(HumanHealthUse | GroundwaterUse) << none << 0.0;
    QTest::newRow("river distance, needed") << "DistRisIdrSup" << QVariant() << uint(SurfaceWaterUse)
                                            << null << 0.0;
    // With WaterUses, AltEdInd may be missing but AcquaNelNonSat may not.
    QTest::newRow("industrial height, water run") << "AltEdInd" << QVariant() << uint(WaterUses) << none << 0.0;
    QTest::newRow("water content, water run") << "AcquaNelNonSat" << QVariant() << uint(WaterUses) << null << 0.0;
}

// Stores the value, loads, then checks one of two outcomes. On success it finds the field's member
// in the siteFields() catalogue by name and compares it with loaded. On failure it checks the
// error kind and that the error names ParametriSito and the field.
void TestModelDb::siteField()
{
    QFETCH(QString, field);
    QFETCH(QVariant, stored);
    QFETCH(uint, uses);
    QFETCH(int, error);
    QFETCH(double, loaded);
    // The data tag makes the file name, so each row gets a fresh project.
    auto db = project(QString("site-%1.mdb").arg(QTest::currentDataTag()));
    // The UPDATE has no WHERE, so every row of ParametriSito gets the value; only the value is
    // bound, the field name is spliced into the SQL.
    db->execute(QString("UPDATE ParametriSito SET %1 = ?").arg(field), {stored});
    const auto site = CaricaParametriSito(*db, uses);
    if (error < 0) {
        QVERIFY(site);
        // The member pointer of each catalogue entry lets one loop read any field without a switch
        // on its name.
        for (const SiteField &f : siteFields())
            if (field == QLatin1String(f.name.data(), qsizetype(f.name.size())))
                QCOMPARE((*site).*f.member, loaded);
        return;
    }
    QVERIFY(!site);
    QCOMPARE(int(site.error->kind), error);
    QCOMPARE(site.error->table, QString("ParametriSito"));
    QCOMPARE(site.error->field, field);
}

// Loads two projects in turn to show that each load starts from nothing. The Null SggFal of second
// fails instead of picking up the 450 read from first.
void TestModelDb::noValueSurvivesFromAnotherProject()
{
    auto first = project("first.mdb");
    first->execute("UPDATE ParametriSito SET SggFal = 450");
    const auto a = CaricaParametriSito(*first);
    QVERIFY(a);
    QCOMPARE(a->SggFal, 450.0);

    auto second = project("second.mdb");
    second->execute("UPDATE ParametriSito SET SggFal = NULL");
    const auto b = CaricaParametriSito(*second);
    QVERIFY(!b);
    QCOMPARE(b.error->field, QString("SggFal"));

    // Once a value is stored again the same project loads it, so the failure came from the Null
    // alone.
    second->execute("UPDATE ParametriSito SET SggFal = 280");
    QCOMPARE(CaricaParametriSito(*second)->SggFal, 280.0);
}

// A table with no row is a NoRow error for both loaders, and the exposure error names its table.
void TestModelDb::tablesWithoutRow()
{
    auto db = project("empty.mdb");
    db->execute("DELETE FROM ParametriSito");
    db->execute("DELETE FROM ParametriEsposizioneUmana");
    const auto site = CaricaParametriSito(*db);
    QVERIFY(!site);
    QCOMPARE(site.error->kind, LoadError::Kind::NoRow);
    const auto x = LeggiParametriEsposizione(*db);
    QVERIFY(!x);
    QCOMPARE(x.error->kind, LoadError::Kind::NoRow);
    QCOMPARE(x.error->table, QString("ParametriEsposizioneUmana"));
}

// A null exposure field does not fail the load: the member stays an empty Num and its column name
// is listed in nullFields.
void TestModelDb::emptyExposureFieldStaysNull()
{
    auto db = project("exposure.mdb");
    db->execute("UPDATE ParametriEsposizioneUmana SET FrequenzaEsposizioneAdulti = NULL");
    auto x = LeggiParametriEsposizione(*db);
    QVERIFY(x);
    QCOMPARE(x->Adulti.FrequenzaEsposizione, Num());
    QCOMPARE(x.nullFields, QStringList{"FrequenzaEsposizioneAdulti"});
}

// Null is read differently per field: DM471_Falda stays empty while DABSI becomes 0.0, and the
// text 'x' in Metalli marks a metal.
void TestModelDb::contaminantAndSelection()
{
    auto db = project("substance.mdb");
    // The row with the smallest ID is the one edited and read back.
    const qlonglong id = db->scalar("SELECT MIN(ID) FROM Contaminanti").toLongLong();
    db->execute("UPDATE Contaminanti SET DM471_Falda = NULL, DABSI = NULL, Metalli = 'x', "
                "H = 0.25 WHERE ID = ?", {id});
    const auto c = LeggiContaminante(
        db->openRecordset("SELECT * FROM Contaminanti WHERE ID = ?", {id}));
    QVERIFY(c);
    QCOMPARE(c->DM471_Falda, Num());
    QCOMPARE(c->DABSI, 0.0);
    QVERIFY(c->Metallo);
    QCOMPARE(c->H, Num(0.25));

    const auto site = CaricaParametriSito(*db);
    QVERIFY(site);
    // ConcSuoloSuperficiale is stored as 100·(1 + AcquaNelNonSat) and must read back as ConcSup
    // 100. The reader therefore divides the stored surface value by (1 + the site's
    // AcquaNelNonSat), and the 1e-12 tolerance absorbs the rounding.
    db->execute("INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuoloSuperficiale, "
                "ConcSuoloProfondo, ConcFalda, ConcEluato, Lnapl) VALUES (?, ?, NULL, NULL, 0.2, NULL)",
                {id, 100 * (1 + site->AcquaNelNonSat)});
    // The row inserted into ContaminantiSelezionati is read back by selecting from
    // ContaminantiSel.
    auto k = LeggiConcentrazioni(db->openRecordset("SELECT * FROM ContaminantiSel"), *site);
    QVERIFY(k);
    QVERIFY(qAbs(k->ConcSup - 100) < 1e-12);
    // A Null deep concentration reads as 0.0, while a Null groundwater one stays empty.
    QCOMPARE(k->ConcProf, 0.0);
    QCOMPARE(k->ConcFalda, Num());
    QCOMPARE(k->ConcEluato, Num(0.2));
    QVERIFY(!k->Lnapl); // an empty Lnapl is no free product

    // Setting Lnapl to 1 on the same row switches free product on.
    db->execute("UPDATE ContaminantiSelezionati SET Lnapl = 1");
    k = LeggiConcentrazioni(db->openRecordset("SELECT * FROM ContaminantiSel"), *site);
    QVERIFY(k->Lnapl);
}

// Texts another tool may store where a number belongs (the comma keeps the
// engine from making them numbers): each reader of the model reads them as
// the open of a project, the windows and every other reader do
// (db::storedNumber), a missing value being missing.
void TestModelDb::everyReaderReadsAsTheProgram_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("plus sign") << "+5,0";
    QTest::newRow("minus zero") << "-0,0";
    QTest::newRow("comma") << "5,0";
    QTest::newRow("exponent and blanks") << " 1,5E-3 ";
    QTest::newRow("NaN") << "NaN";
    QTest::newRow("a word") << "tanta";
    QTest::newRow("two separators") << "1,5,0";
}

// The expected value comes from db::storedNumber on the same text, so every reader is held to it
// rather than to fixed numbers. The text goes into one field of each of five tables. A present
// value must load in each of them. A missing one leaves each field empty, fails the required
// VelVen with Null, and lists PesoCorporeoAdulti in nullFields.
void TestModelDb::everyReaderReadsAsTheProgram()
{
    QFETCH(QString, stored);
    const std::optional<double> atteso = db::storedNumber(stored);
    const Num letto = atteso ? Num(*atteso) : Num();
    // Blanks in tags such as "exponent and blanks" become underscores in the file name.
    auto db = project(QString("reader-%1.mdb").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    const qlonglong id = db->scalar("SELECT MIN(ID) FROM Contaminanti").toLongLong();
    db->execute("UPDATE ParametriSito SET VelVen = ?", {stored});
    db->execute("UPDATE ParametriEsposizioneUmana SET PesoCorporeoAdulti = ?", {stored});
    db->execute("UPDATE Contaminanti SET SfIng = ? WHERE ID = ?", {stored, id});
    db->execute("INSERT INTO ContaminantiSelezionati (IDContaminante, ConcFalda) VALUES (?, ?)", {id, stored});
    db->execute("INSERT INTO CARATTERISTICHESITO (ContDerm) VALUES (?)", {stored});
    // Confirms the engine kept the text as text; had it stored a number, the readers' parsing
    // would not be exercised.
    QCOMPARE(db->scalar("SELECT typeof(VelVen) FROM ParametriSito").toString(), QString("text"));

    // Required: a missing value stops the load naming it.
    const auto richiesto = CaricaParametriSito(db->openRecordset("ParametriSito"),
                                               [](const SiteField &f) { return f.name == "VelVen"; });
    // The predicate makes VelVen the only required field, so the load either gives storedNumber's
    // value or fails on VelVen.
    QCOMPARE(richiesto ? Num(richiesto->VelVen) : Num(), letto);
    if (!richiesto) {
        QCOMPARE(richiesto.error->kind, LoadError::Kind::Null);
        QCOMPARE(richiesto.error->field, QString("VelVen"));
    }
    const auto esposizione = LeggiParametriEsposizione(*db);
    QVERIFY(esposizione);
    QCOMPARE(esposizione->Adulti.PesoCorporeo, letto);
    QCOMPARE(esposizione.nullFields.contains("PesoCorporeoAdulti"), !atteso);
    const auto c = LeggiContaminante(db->openRecordset("SELECT * FROM Contaminanti WHERE ID = ?", {id}));
    QVERIFY(c);
    QCOMPARE(c->SfIng, letto);
    // An empty SiteParams is passed, and ConcFalda must still equal letto, so the groundwater
    // concentration must not depend on the site.
    const auto k = LeggiConcentrazioni(db->openRecordset("SELECT * FROM ContaminantiSel"), SiteParams{});
    QVERIFY(k);
    QCOMPARE(k->ConcFalda, letto);
    const auto m = LeggiCaratteristicheSito(*db);
    QVERIFY(m);
    QCOMPARE(m->ContDerm, letto);
}

// The field catalogues must match the table columns exactly. The sorted lists are compared, so
// both a column missing from the catalogue and a catalogue entry without a column fail. Each entry
// also needs a label text, each site field a unit, and siteField(name) must return that very
// catalogue entry.
void TestModelDb::catalogueCoversTheTables()
{
    // Labels are looked up with TestoDaId, so the language must be loaded first.
    QVERIFY(test::loadLanguage());
    auto db = project("catalogo.mdb");
    QStringList sito, esposizione;
    for (const auto &c : db->columns("ParametriSito"))
        sito << c.first;
    for (const auto &c : db->columns("ParametriEsposizioneUmana"))
        esposizione << c.first;
    auto nome = [](std::string_view n) { return QString::fromLatin1(n.data(), qsizetype(n.size())); };

    QStringList catalogo;
    for (const SiteField &f : siteFields()) {
        catalogo << nome(f.name);
        QVERIFY2(!TestoDaId(f.info.labelId).isEmpty(), f.name.data());
        QVERIFY(!f.info.unit.empty());
        QCOMPARE(vesk::siteField(f.name), &f);
    }
    sito.sort();
    catalogo.sort();
    QCOMPARE(catalogo, sito);

    catalogo.clear();
    // Each receptor field stands for one column per receptor in kReceptors, named by the field
    // name followed by receptorSuffix.
    for (const ReceptorField &f : receptorFields()) {
        for (Receptor r : kReceptors)
            catalogo << nome(f.name) + nome(receptorSuffix(r));
        QVERIFY2(!TestoDaId(f.info.labelId).isEmpty(), f.name.data());
    }
    for (const SharedExposureField &f : sharedExposureFields()) {
        catalogo << nome(f.name);
        QVERIFY2(!TestoDaId(f.info.labelId).isEmpty(), f.name.data());
    }
    esposizione.sort();
    catalogo.sort();
    QCOMPARE(catalogo, esposizione);
}

// A new project has no CARATTERISTICHESITO row, so reading fails and ScriviLimiteAccCanc returns
// false. The first save inserts the row and later saves edit it. LimiteAccCanc is left out of
// ScriviCaratteristicheSito and changes only through ScriviLimiteAccCanc.
void TestModelDb::siteModelRoundTrip()
{
    auto db = project("modello.mdb");
    QVERIFY(!LeggiCaratteristicheSito(*db));
    QVERIFY(!ScriviLimiteAccCanc(*db, 1e-4)); // no row yet: nothing to edit

    CaratteristicheSito m;
    m.TerrenoSup = 1;
    m.IngestSuolo = 1;
    m.VapIndFalda = 1;
    m.Falda = 1;
    m.DestRes = 1;
    m.LimiteAccCanc = 0.5; // never written by the model's save
    ScriviCaratteristicheSito(*db, m);
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM CARATTERISTICHESITO").toInt(), 1);

    auto letto = LeggiCaratteristicheSito(*db);
    QVERIFY(letto);
    QCOMPARE(letto->LimiteAccCanc, Num(1e-5)); // the table's default
    // Every field but the target risk must read back as written. The fallbacks differ (-1 for the
    // read value, 0.0 for m), so a field that reads as empty fails. Fields left unset in m must
    // therefore come back as 0, not empty.
    for (const SiteModelField &c : siteModelFields())
        if (c.kind != SiteModelFieldKind::TargetRisk)
            QCOMPARE((*letto.*c.member).value_or(-1), (m.*c.member).value_or(0.0));
    // Pathways set to 1 are active; VapIndProdLib was never set, so it stays off.
    QVERIFY(letto->percorsoAttivo(Percorso::IngestSuolo, false));
    QVERIFY(letto->percorsoAttivo(Percorso::VapIndFalda, false));
    QVERIFY(!letto->percorsoAttivo(Percorso::VapIndProdLib, true));

    // A later save edits the one row; the target risk stays as stored.
    QVERIFY(ScriviLimiteAccCanc(*db, 1e-6));
    m.IngestSuolo = 0;
    ScriviCaratteristicheSito(*db, m);
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM CARATTERISTICHESITO").toInt(), 1);
    letto = LeggiCaratteristicheSito(*db);
    QCOMPARE(letto->IngestSuolo, Num(0));
    QCOMPARE(letto->LimiteAccCanc, Num(1e-6));
}

// Only a stored 1 switches the pathway on: 2 reads as 2.0 yet leaves it off. Text is read as a
// number when it parses, so "1" behaves like 1 and "si" reads as empty.
void TestModelDb::siteModelStoredValues_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: Null
    QTest::addColumn<QVariant>("read");   // invalid: Null
    QTest::addColumn<bool>("on");

    QTest::newRow("1") << QVariant(1) << QVariant(1.0) << true;
    QTest::newRow("2 (greyed)") << QVariant(2) << QVariant(2.0) << false;
    QTest::newRow("Null") << QVariant() << QVariant() << false;
    QTest::newRow("text that is no number") << QVariant("si") << QVariant() << false;
    QTest::newRow("1 as text") << QVariant("1") << QVariant(1.0) << true;
}

void TestModelDb::siteModelStoredValues()
{
    QFETCH(QVariant, stored);
    QFETCH(QVariant, read);
    QFETCH(bool, on);
    auto db = project("valori.mdb");
    // Another tool may have left anything in the file.
    db->execute("CREATE TABLE m2 AS SELECT * FROM CARATTERISTICHESITO");
    db->execute("DROP TABLE CARATTERISTICHESITO");
    // WHERE 0 copies the columns of the saved table but none of its rows, so the next insert
    // leaves a single row holding only ContDerm and LimiteAccCanc.
    db->execute("CREATE TABLE CARATTERISTICHESITO AS SELECT * FROM m2 WHERE 0");
    db->execute("INSERT INTO CARATTERISTICHESITO (ContDerm, LimiteAccCanc) VALUES (?, 1E-05)", {stored});
    const auto m = LeggiCaratteristicheSito(*db);
    QVERIFY(m);
    QCOMPARE(m->ContDerm.has_value(), read.isValid());
    if (read.isValid())
        QCOMPARE(*m->ContDerm, read.toDouble());
    QCOMPARE(m->percorsoAttivo(Percorso::ContDerm, false), on);
}

// The expected thickness is SggFal minus SpessFrangiaCap after the write. Writing both gives 300 −
// 20 = 280, depth alone 400.5 − 5 = 395.5, and fringe 0 gives 300 − 0 = 300. An emptied fringe
// empties the thickness. Writing another field, or nothing, leaves the stored 999.
void TestModelDb::unsaturatedThicknessFollows_data()
{
    QTest::addColumn<bool>("row");          // the table has its row
    QTest::addColumn<QStringList>("fields"); // written, with...
    QTest::addColumn<QVariantList>("values"); // ...these values (invalid: Null)
    QTest::addColumn<QVariant>("thickness"); // SpessZonaNonSat afterwards (stored 999, fringe 5, depth 300)

    QTest::newRow("both") << true << QStringList{"SggFal", "SpessFrangiaCap"} << QVariantList{300.0, 20.0}
                          << QVariant(280.0);
    QTest::newRow("depth alone") << true << QStringList{"SggFal"} << QVariantList{400.5} << QVariant(395.5);
    QTest::newRow("fringe alone") << true << QStringList{"SpessFrangiaCap"} << QVariantList{0.0}
                                  << QVariant(300.0);
    QTest::newRow("fringe emptied") << true << QStringList{"SpessFrangiaCap"} << QVariantList{QVariant()}
                                    << QVariant();
    QTest::newRow("another field") << true << QStringList{"VelVen"} << QVariantList{3.0} << QVariant(999.0);
    QTest::newRow("nothing") << true << QStringList{} << QVariantList{} << QVariant(999.0);
    QTest::newRow("new row") << false << QStringList{"SggFal", "SpessFrangiaCap"} << QVariantList{250.0, 10.0}
                             << QVariant(240.0);
}

// Whoever writes the depth to groundwater or the capillary fringe through
// the one site writer gets the unsaturated thickness with it.
void TestModelDb::unsaturatedThicknessFollows()
{
    // Seeds SggFal, SpessFrangiaCap and SpessZonaNonSat and may then delete the row. It writes the
    // row's fields with ScriviParametriSito, then checks the thickness, each written value, and
    // that numbers are stored as real.
    QFETCH(bool, row);
    QFETCH(QStringList, fields);
    QFETCH(QVariantList, values);
    QFETCH(QVariant, thickness);
    auto db = project(QStringLiteral("hv-%1.mdb").arg(QTest::currentDataTag()).replace(' ', '_'));
    db->execute("UPDATE ParametriSito SET SggFal = 300, SpessFrangiaCap = 5, SpessZonaNonSat = 999");
    if (!row)
        db->execute("DELETE FROM ParametriSito");
    FieldValues v;
    for (int i = 0; i < fields.size(); ++i)
        v.append({fields.at(i), values.at(i).isValid() ? Num(values.at(i).toDouble()) : std::nullopt});
    ScriviParametriSito(*db, v);
    // With no row and nothing to write no row is created; any written field on the empty table
    // inserts one.
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM ParametriSito").toInt(), row || !fields.isEmpty() ? 1 : 0);
    // With no row there is no thickness to select, so nothing more is checked.
    if (!row && fields.isEmpty())
        return;
    QCOMPARE(db->scalar("SELECT SpessZonaNonSat FROM ParametriSito"), thickness);
    for (int i = 0; i < fields.size(); ++i) {
        QCOMPARE(db->scalar(QStringLiteral("SELECT %1 FROM ParametriSito").arg(fields.at(i))), values.at(i));
        // typeof must be real, so written values are bound as doubles rather than text.
        if (values.at(i).isValid())
            QCOMPARE(db->scalar(QStringLiteral("SELECT typeof(%1) FROM ParametriSito").arg(fields.at(i))).toString(),
                     QStringLiteral("real"));
    }
}

// Inside a caller's transaction the writer adds no transaction of its own,
// and the caller's rollback takes its writes back; an unknown field throws.
void TestModelDb::siteWriterJoinsTheCallersTransaction()
{
    // Both writers run inside a db::Transaction that is never committed. After the block, SggFal
    // must be back to 300 and PesoCorporeoAdulti to 70, the values the project starts with.
    auto db = project("hv-transaction.mdb");
    {
        db::Transaction t(*db);
        ScriviParametriSito(*db, {{"SggFal", 1000.0}});
        ScriviParametriEsposizione(*db, {{"PesoCorporeoAdulti", 80.0}});
        // Inside the transaction the thickness is already derived, 1000 − 5 = 995, and the
        // rollback must undo it too.
        QCOMPARE(db->scalar("SELECT SpessZonaNonSat FROM ParametriSito").toDouble(), 995.0);
    }
    QCOMPARE(db->scalar("SELECT SggFal FROM ParametriSito").toDouble(), 300.0);
    QCOMPARE(db->scalar("SELECT PesoCorporeoAdulti FROM ParametriEsposizioneUmana").toDouble(), 70.0);
    // An unknown field name throws DbError. The valid SggFal of the same call must not be kept,
    // and no transaction may be left open.
    QVERIFY_THROWS_EXCEPTION(db::DbError, ScriviParametriSito(*db, {{"SggFal", 1.0}, {"NonCampo", 2.0}}));
    QCOMPARE(db->scalar("SELECT SggFal FROM ParametriSito").toDouble(), 300.0);
    QVERIFY(!db->inTransaction());
}

QTEST_GUILESS_MAIN(TestModelDb)
#include "tst_model_db.moc"
