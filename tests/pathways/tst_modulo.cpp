// The pathway windows' form model without widgets: tab order, loading,
// the checks and the writes of a save, the transaction, the missing rows,
// the derived thickness of the unsaturated zone and the formula panels
// against the equation library.
#include "pathways/finestre/modulo.h"

#include "common/language.h"
#include "common/vesk.h"
#include "model/doses.h"
#include "platform/db/database.h"
#include "tests/pathways/voci_tex.h"
#include "tests/support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vesk;

namespace {

// Every value of both rows as SQLite holds it: type and text, so that a
// value rewritten with the same number but another type or digits shows.
QMap<QString, QString> righe(db::Database &db)
{
    // Each key is the table name, a point and the column name. Each value joins SQLite's typeof
    // and quote of that column in the first row, as in "real:72.5" or "text:'200'", so a rewrite
    // that keeps the number but changes its type or digits shows up as a difference.
    QMap<QString, QString> out;
    for (const QString &t : {QStringLiteral("ParametriEsposizioneUmana"), QStringLiteral("ParametriSito")})
        for (const auto &colonna : db.columns(t))
            out.insert(t + QLatin1Char('.') + colonna.first,
                       db.scalar(QStringLiteral("SELECT typeof(\"%1\") || ':' || quote(\"%1\") FROM %2 LIMIT 1")
                                     .arg(colonna.first, t))
                           .toString());
    return out;
}

// Returns the storage class SQLite reports for the column, such as "real" for a box text like
// "72,5" that a save turned into a number.
QString tipo(db::Database &db, const QString &tabella, const QString &campo)
{
    return db.scalar(QStringLiteral("SELECT typeof(\"%1\") FROM %2").arg(campo, tabella)).toString();
}

// Returns the stored value as a double. QCOMPARE on doubles compares them fuzzily, so 72.5 read
// back from a real matches the literal.
double numero(db::Database &db, const QString &tabella, const QString &campo)
{
    return db.scalar(QStringLiteral("SELECT \"%1\" FROM %2").arg(campo, tabella)).toDouble();
}

using test::voci;

// The adults' daily intake of a pathway as the equation library computes
// it, for a fraction of time spent on site.
double assunzione(Percorso p, double tempo)
{
    // The site values are fixed and equal on both calls of a test. Only tempo varies, so comparing
    // the results at 1.0 and 0.5 shows whether a pathway's intake scales with the time on site.
    SiteParams s;
    s.AriaNelNonSat = 0.26, s.AcquaNelNonSat = 0.12, s.AriaInFratture = 0.26, s.AcquaInFratture = 0.12;
    s.AriaInFrangiaCap = 0.038, s.AcquaInFrangiaCap = 0.342, s.ProfSorgSuoloSup = 50, s.ProfSorgSuoloProf = 150;
    s.DenSec = 1.7, s.FocNonSat = 0.01, s.VelVen = 225, s.AltZonaMisc = 200, s.LarSor = 45;
    s.LarSorTerreno = 45, s.LunSorTerreno = 45, s.LarZona = 45, s.TassoRicAriaRes = 0.5, s.AltEdRes = 200;
    s.SpessFondPar = 15, s.FrazFratt = 0.01, s.TassoRicAriaInd = 0.8, s.AltEdInd = 300, s.ParSuoloPol = 1;
    // The same Cs is passed as both soil concentrations to the soil vapour pathways. BW, EF and B
    // are shared by every case, so the pathways differ only in their own formula.
    const double Dair = 0.093, Dwat = 1.1e-5, H = 0.23, Koc = 100, BW = 70, EF = 350, B = 15, Cs = 10;
    const Scenario res = Scenario::Residential;
    // Soil ingestion and dermal contact take no tempo argument, so they return the same intake at
    // 1.0 and at 0.5. Every other listed case passes tempo on.
    switch (p) {
    case Percorso::IngestSuolo: return CalcolaIngSuolo(Cs, EF, 100, BW).value();
    case Percorso::ContDerm: return CalcolaConDer(Cs, 5700, 0.3, 0.5, 0.1, EF, BW).value();
    case Percorso::InaIndPol: return CalcolaInaIndPol(Cs, 0.15, 0.7, B, EF, s.ParSuoloPol, tempo, BW).value();
    case Percorso::InaApePol: return CalcolaInaApePol(Cs, 0.15, B, EF, s.ParSuoloPol, tempo, BW).value();
    case Percorso::VapIndSuoloSup:
        return CalcolaVapIndSuoloSup(s, res, B, EF, tempo, BW, Cs, Cs, Dair, Dwat, H, Koc, false).value();
    case Percorso::VapApeSuoloSup:
        return CalcolaVapApeSuoloSup(s, B, EF, tempo, BW, Cs, Cs, Dair, Dwat, H, Koc, false).value();
    case Percorso::VapIndSuoloPro:
        return CalcolaVapIndSuoloPro(s, res, B, EF, tempo, BW, Cs, Cs, Dair, Dwat, H, Koc, false).value();
    case Percorso::VapApeSuoloPro:
        return CalcolaVapApeSuoloPro(s, B, EF, tempo, BW, Cs, Cs, Dair, Dwat, H, Koc, false).value();
    case Percorso::VapIndFalda:
        return CalcolaVapIndFalda(s, res, B, EF, tempo, BW, 1.0, 300, 5, Dair, Dwat, H).value();
    case Percorso::VapApeFalda: return CalcolaVapApeFalda(s, B, EF, tempo, BW, 1.0, 300, 5, Dair, Dwat, H).value();
    case Percorso::VapIndProdLib:
        return CalcolaVapIndProdLib(s, res, B, EF, tempo, BW, 300, 95, 78, Dair, Dwat, H).value();
    case Percorso::VapApeProdLib:
        return CalcolaVapApeProdLib(s, B, EF, tempo, BW, 300, 95, 78, Dair, Dwat, H).value();
    }
    // Reached only for a Percorso outside the listed cases. The caller's check that the full
    // intake is above zero then fails.
    return 0;
}

} // namespace

// Runs the form model against project databases without widgets. Each test that needs data opens a
// fresh project, so no test sees another's writes.
class TstModulo : public QObject {
    Q_OBJECT

    test::TempSettings m_settings;
    // Holds every project file the tests create for as long as the fixture lives.
    QTemporaryDir m_dir;
    // Numbers the project files, so each call of progetto creates a new file: m1.mdb, then m2.mdb,
    // and so on.
    int m_progetti = 0;

    std::unique_ptr<db::Database> progetto()
    {
        // The counter is pre-incremented, so the first project is m1.mdb.
        return db::Database::open(test::newProject(m_dir, QStringLiteral("m%1.mdb").arg(++m_progetti)));
    }

    // Looks up the window description by its form name and builds the model from it. The
    // description is dereferenced directly, so the name must be one that descrizioneFinestra
    // knows.
    static ModuloParametri modulo(const char *nome) { return ModuloParametri(*descrizioneFinestra(QLatin1String(nome))); }

private slots:
    void initTestCase()
    {
        // The temporary directory and the language texts must be ready before any test, because
        // the messages are compared against TestoDaId.
        QVERIFY(m_dir.isValid());
        QVERIFY(test::loadLanguage());
    }
    // Resets the shared state before each test with the comma as decimal separator. The texts
    // "1234,5" and "72,5" rely on this, and a test that changes the separators or the language
    // cannot affect the next test.
    void init() { test::statoIniziale(test::Separatore::Virgola); }

    void ordineTab_data();
    void ordineTab();
    void caricaTesti();
    void soloLeCambiate();
    void nonValidi_data();
    void nonValidi();
    void erroreAnnullaTutto();
    void rigaMancante_data();
    void rigaMancante();
    void spessoreZonaNonSatura_data();
    void spessoreZonaNonSatura();
    void caricamentoFallito_data();
    void caricamentoFallito();
    void copertura_data();
    void copertura();
    void etichette_data();
    void etichette();
    void testiInEntrambeLeLingue();
    void pannelliComeLaLibreria_data();
    void pannelliComeLaLibreria();
};

void TstModulo::ordineTab_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("ordine");
    // The fifteen receptor boxes are three receptors for each of five parameters. Four of the
    // windows below begin with them.
    const QStringList ricettori = {"PesCorAdu", "PesCorBam", "PesCorLav", "FreEspAdu", "FreEspBam", "FreEspLav",
                                   "InaIndAdu", "InaIndBam", "InaIndLav", "TemSitAdu", "TemSitBam", "TemSitLav",
                                   "DurEspAdu", "DurEspBam", "DurEspLav"};
    QTest::newRow("VapIndFalda") << "frmProp_VapIndFalda"
                                 << ricettori + QStringList{"SogFal", "AcqSuo", "SpeFraCap", "AriFraCap", "AriSuo",
                                                            "AcqFraCap", "AriFra", "TasRicAriRes", "AcqFra",
                                                            "TasRicAriInd", "FraAerFra", "AltEdiRes", "SpeFon",
                                                            "AltEdiInd"};
    QTest::newRow("VapIndProdLib") << "frmProp_VapIndProdLib"
                                   << ricettori + QStringList{"ProPro", "AcqSuo", "AriSuo", "AriFra", "TasRicAriRes",
                                                              "AcqFra", "TasRicAriInd", "FraAerFra", "AltEdiRes",
                                                              "SpeFon", "AltEdiInd"};
    QTest::newRow("InaApePol") << "frmProp_InaApePol"
                               << QStringList{"PesCorAdu", "PesCorBam", "PesCorLav", "FreEspAdu", "FreEspBam",
                                              "FreEspLav", "ConPolApe", "InaApeAdu", "InaApeBam", "InaApeLav",
                                              "TemSitAdu", "TemSitBam", "TemSitLav", "DurEspAdu", "DurEspBam",
                                              "DurEspLav", "ParSuoPol"};
    QTest::newRow("InaIndPol") << "frmProp_InaIndPol" << ricettori + QStringList{"ParSuoPol", "ConPolApe", "FraPolInd"};
    QTest::newRow("IngSuolo") << "frmProp_IngSuolo"
                              << QStringList{"PesCorAdu", "PesCorBam", "PesCorLav", "TasIngAdu", "TasIngBam",
                                             "TasIngLav", "FreEspAdu", "FreEspBam", "FreEspLav", "DurEspAdu",
                                             "DurEspBam", "DurEspLav"};
    // Hidden boxes come last: bound, never in the tab order.
    QTest::newRow("MigFas_RisIdrica") << "frmProp_MigFas_RisIdrica"
                                      << QStringList{"FraCar", "PorEff", "ConIdr", "DisLon", "GraIdr", "DisTra",
                                                     "SpeAcqCon", "DisVer", "LarSor", "SpeAcq", "DenSec", "DistRis",
                                                     "ConcRis", "PortRis", "PortFal", "InfEff", "DisPun"};
}

// Compares the box names in the order caselle() gives them. That order is the tab order, followed
// by any hidden boxes.
void TstModulo::ordineTab()
{
    QFETCH(QString, nome);
    QFETCH(QStringList, ordine);
    const ModuloParametri m(*descrizioneFinestra(nome));
    QStringList nomi;
    for (const CampoModulo &c : m.caselle())
        nomi << c.nome;
    QCOMPARE(nomi, ordine);
}

void TstModulo::caricaTesti()
{
    auto db = progetto();
    // Gives one column in each form a load must handle: Null, a very small number, a number with
    // decimals, and a very large number.
    db->execute(QStringLiteral("UPDATE ParametriSito SET AcquaInFrangiaCap = NULL, SpessFondPar = 0.00001,"
                               " AltEdInd = 1234.5, FrazFratt = 2e20"));
    ModuloParametri m = modulo("frmProp_VapIndFalda");
    m.carica(*db);
    // indice gives a box's position in caselle(), and testiCaricati() is indexed the same way.
    const auto testo = [&](const char *casella) { return m.testiCaricati().at(m.indice(QLatin1String(casella))); };
    QCOMPARE(testo("AcqFraCap"), QString());         // Null: an empty box
    QCOMPARE(testo("SpeFon"), QStringLiteral("1E-05")); // the exponent form
    QCOMPARE(testo("AltEdiInd"), QStringLiteral("1234,5")); // the locale's separator, no grouping
    QCOMPARE(testo("FraAerFra"), QStringLiteral("2E+20"));
    // Left as the new project holds it, a whole number loads without decimals.
    QCOMPARE(testo("PesCorAdu"), QStringLiteral("70"));
    // A new project has a row in both tables, so nothing is reported missing.
    QVERIFY(m.righeMancanti().isEmpty());
    // 46 and 44 are the ASCII codes of the point and the comma. After the swap, the same stored
    // value reloads as "1234.5".
    modVesk().iSepDecimale = 46;
    modVesk().iSepAltro = 44;
    m.carica(*db);
    QCOMPARE(testo("AltEdiInd"), QStringLiteral("1234.5"));
}

void TstModulo::soloLeCambiate()
{
    auto db = progetto();
    // Values a rewrite would change: Null, an exponent form, more digits than
    // a box shows, a number held as text.
    db->execute(QStringLiteral("UPDATE ParametriSito SET AcquaInFrangiaCap = NULL, SpessFondPar = 0.00001,"
                               " AltEdInd = 0.1 + 0.2, AltEdRes = '200'"));
    db->execute(QStringLiteral("UPDATE ParametriEsposizioneUmana SET PesoCorporeoLavoratori = 70.123456789012345"));
    // The snapshot is taken after the setup writes, so only the save's own writes can differ.
    const auto prima = righe(*db);
    ModuloParametri m = modulo("frmProp_VapIndFalda");
    m.carica(*db);
    QStringList testi = m.testiCaricati();
    // Only these two boxes change. Every other text is passed back exactly as it was loaded.
    testi[m.indice(QStringLiteral("PesCorAdu"))] = QStringLiteral("72,5");
    testi[m.indice(QStringLiteral("AriFra"))] = QStringLiteral("0.3"); // the other separator reads too
    const EsitoSalvataggio e = m.salva(*db, testi);
    QCOMPARE(e.stato, EsitoSalvataggio::Salvato);
    QVERIFY(e.messaggi.isEmpty());
    const auto dopo = righe(*db);
    QStringList cambiati;
    // Keys are compared from the snapshot. Both maps hold the same columns, because a save changes
    // values and not the schema.
    for (auto it = prima.cbegin(); it != prima.cend(); ++it)
        if (dopo.value(it.key()) != it.value())
            cambiati << it.key();
    // Only the two edited columns differ. The Null, exponent, long-digit and text values were
    // passed back unchanged, so the save left their type and text as stored.
    QCOMPARE(cambiati, (QStringList{"ParametriEsposizioneUmana.PesoCorporeoAdulti", "ParametriSito.AriaInFratture"}));
    // The box text was "72,5", yet the value is stored as a number.
    QCOMPARE(tipo(*db, "ParametriEsposizioneUmana", "PesoCorporeoAdulti"), QStringLiteral("real"));
    QCOMPARE(numero(*db, "ParametriEsposizioneUmana", "PesoCorporeoAdulti"), 72.5);
    QCOMPARE(tipo(*db, "ParametriSito", "AriaInFratture"), QStringLiteral("real"));
    QCOMPARE(numero(*db, "ParametriSito", "AriaInFratture"), 0.3);
    // A second save of the same texts writes nothing more.
    QCOMPARE(m.salva(*db, testi).stato, EsitoSalvataggio::Salvato);
    // The second save compares the texts with the loaded ones, not with the first save. The test
    // checks that it rewrites nothing: every type and quoted text stays as after the first save.
    QCOMPARE(righe(*db), dopo);
}

void TstModulo::nonValidi_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("valido");
    // An empty box is not valid, so a box cannot be cleared to Null by a save.
    QTest::newRow("vuoto") << "" << false;
    QTest::newRow("separatore solo") << "," << false;
    QTest::newRow("due separatori") << "1,2,3" << false;
    QTest::newRow("lettere") << "abc" << false;
    // A sign is rejected, so negative values cannot be typed.
    QTest::newRow("segno") << "-1" << false;
    QTest::newRow("esponente a metà") << "1E" << false;
    QTest::newRow("spazi dentro") << "1 2" << false;
    // Either separator is valid whatever the locale, as is an exponent form or a number with no
    // digits before the separator.
    QTest::newRow("virgola") << "1,5" << true;
    QTest::newRow("punto") << "1.5" << true;
    QTest::newRow("esponente") << "1E-05" << true;
    QTest::newRow("solo decimali") << ",5" << true;
}

// A changed box that is no number stops the save before anything is
// written, naming its row and receptor.
void TstModulo::nonValidi()
{
    QFETCH(QString, testo);
    QFETCH(bool, valido);
    auto db = progetto();
    const auto prima = righe(*db);
    ModuloParametri m = modulo("frmProp_VapIndFalda");
    m.carica(*db);
    QStringList testi = m.testiCaricati();
    // A valid change in the other table shows that even a valid change is not written when another
    // box fails.
    testi[m.indice(QStringLiteral("SogFal"))] = QStringLiteral("310"); // valid, before the bad one in the site table
    const int bambini = m.indice(QStringLiteral("FreEspBam"));
    testi[bambini] = testo;
    // The check runs once per language, 1 then 2. The expected title and texts come from TestoDaId
    // on each pass, so they follow the language.
    for (int lingua : {1, 2}) {
        modVesk().iLingua = lingua;
        // primaNonValida returns the index of the first box that is not valid, or -1 when every
        // text is valid.
        QCOMPARE(m.primaNonValida(testi), valido ? -1 : bambini);
        if (valido)
            continue;
        const EsitoSalvataggio e = m.salva(*db, testi);
        QCOMPARE(e.stato, EsitoSalvataggio::NonValido);
        QCOMPARE(e.casella, bambini);
        QCOMPARE(e.messaggi.size(), 1);
        QCOMPARE(e.messaggi.at(0).titolo, TestoDaId(311));
        QCOMPARE(e.messaggi.at(0).icona, MsgIcon::Warning);
        QVERIFY(e.messaggi.at(0).testo.startsWith(TestoDaId(403)));
        // The message ends with the box's row text and its receptor text joined by " - ".
        QVERIFY(e.messaggi.at(0).testo.endsWith(TestoDaId(533) + QStringLiteral(" - ") + TestoDaId(539)));
        // Nothing was written in either language, including the valid change to SogFal.
        QCOMPARE(righe(*db), prima);
    }
    if (valido) {
        QCOMPARE(m.salva(*db, testi).stato, EsitoSalvataggio::Salvato);
        // A valid text is stored as a real, whichever separator or exponent form it used.
        QCOMPARE(tipo(*db, "ParametriEsposizioneUmana", "FrequenzaEsposizioneBambini"), QStringLiteral("real"));
    }
}

// A database error on the second table undoes the first and says why.
void TstModulo::erroreAnnullaTutto()
{
    auto db = progetto();
    // The trigger aborts any update of ParametriSito with the message 'rifiutato'. The exposure
    // table can still be written.
    db->execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE ON ParametriSito"
                               " BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));
    const auto prima = righe(*db);
    ModuloParametri m = modulo("frmProp_VapIndFalda");
    m.carica(*db);
    QStringList testi = m.testiCaricati();
    // Changing one box in each table makes the save write both tables, so the failure on
    // ParametriSito must undo the exposure write.
    testi[m.indice(QStringLiteral("PesCorAdu"))] = QStringLiteral("80");
    testi[m.indice(QStringLiteral("AltEdiRes"))] = QStringLiteral("250");
    EsitoSalvataggio e = m.salva(*db, testi);
    QCOMPARE(e.stato, EsitoSalvataggio::Errore);
    QCOMPARE(e.messaggi.size(), 1);
    // The message starts with text 315 and carries the database's own message.
    QVERIFY(e.messaggi.at(0).testo.startsWith(TestoDaId(315)));
    QVERIFY(e.messaggi.at(0).testo.contains(QLatin1String("rifiutato")));
    QCOMPARE(e.messaggi.at(0).titolo, TestoDaId(311));
    // The failed save leaves no transaction open, so the database is usable for the next save.
    QVERIFY(!db->inTransaction());
    QCOMPARE(righe(*db), prima);
    // Nothing was taken as written: once the table accepts, both go in.
    db->execute(QStringLiteral("DROP TRIGGER rifiuta"));
    // The model is not reloaded, so both boxes still differ from the loaded texts and both are
    // written this time.
    e = m.salva(*db, testi);
    QCOMPARE(e.stato, EsitoSalvataggio::Salvato);
    QCOMPARE(numero(*db, "ParametriEsposizioneUmana", "PesoCorporeoAdulti"), 80.0);
    QCOMPARE(numero(*db, "ParametriSito", "AltEdRes"), 250.0);
}

void TstModulo::rigaMancante_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("vuote");
    // An empty name means no box is changed. indice then returns a negative value.
    QTest::addColumn<QString>("casella"); // changed, then checked where its table has a row
    QTest::addColumn<int>("avvisi");
    QTest::addColumn<int>("icona");
    const int warning = int(MsgIcon::Warning), critical = int(MsgIcon::Critical);
    // Each row gives the window, the tables whose rows are deleted, the box to change, the number
    // of warnings expected and their icon. For example, with only the exposure row missing, the
    // site change is still written and one warning is given.
    QTest::newRow("esposizione, il sito si scrive") << "frmProp_VapIndFalda" << QStringList{"ParametriEsposizioneUmana"}
                                                   << "AltEdiRes" << 1 << warning;
    QTest::newRow("entrambe") << "frmProp_VapIndFalda"
                              << QStringList{"ParametriEsposizioneUmana", "ParametriSito"} << "AltEdiRes" << 2 << warning;
    // Even when nothing is changed, a missing row still gives its warning.
    QTest::newRow("nulla cambiato") << "frmProp_VapApeFalda" << QStringList{"ParametriSito"} << "" << 1 << warning;
    QTest::newRow("ingestione") << "frmProp_IngSuolo" << QStringList{"ParametriEsposizioneUmana"} << "PesCorAdu" << 1
                                << critical;
    QTest::newRow("contatto dermico") << "frmProp_ConDer" << QStringList{"ParametriEsposizioneUmana"} << "CarSuo" << 1
                                      << critical;
    // Windows of one table only never speak of the other.
    QTest::newRow("ingestione, sito vuoto") << "frmProp_IngSuolo" << QStringList{"ParametriSito"} << "PesCorAdu" << 0
                                            << critical;
    QTest::newRow("dilavamento") << "frmProp_DilSuoloProf" << QStringList{"ParametriSito"} << "InfEff" << 1 << warning;
}

void TstModulo::rigaMancante()
{
    QFETCH(QString, nome);
    QFETCH(QStringList, vuote);
    QFETCH(QString, casella);
    QFETCH(int, avvisi);
    QFETCH(int, icona);
    auto db = progetto();
    // Deleting every row of a table leaves nothing for a load to read or an update to change.
    for (const QString &t : vuote)
        db->execute(QStringLiteral("DELETE FROM ") + t);
    ModuloParametri m(*descrizioneFinestra(nome));
    m.carica(*db);
    // The missing rows are exactly the deleted tables among the window's tables. A window of one
    // table never lists the other.
    for (Tabella t : m.tabelle())
        QCOMPARE(m.righeMancanti().contains(t), vuote.contains(nomeTabella(t)));
    QStringList testi = m.testiCaricati();
    const int i = m.indice(casella);
    if (i >= 0)
        testi[i] = QStringLiteral("123");
    const EsitoSalvataggio e = m.salva(*db, testi);
    // A missing row does not stop the save: the status is still Salvato.
    QCOMPARE(e.stato, EsitoSalvataggio::Salvato); // the window closes
    QCOMPARE(e.messaggi.size(), avvisi);
    // Every warning has the same text and title. Only the number of warnings and their icon depend
    // on the window.
    for (const Messaggio &a : e.messaggi) {
        QCOMPARE(a.testo, TestoDaId(314));
        QCOMPARE(a.titolo, TestoDaId(311));
        QCOMPARE(int(a.icona), icona);
    }
    if (i >= 0) {
        const CampoModulo &c = m.caselle().at(i);
        const QString tabella = nomeTabella(c.tabella);
        // A value is checked only where its table still has a row. An update of an empty table
        // writes nothing.
        if (!vuote.contains(tabella))
            QCOMPARE(numero(*db, tabella, c.campo), 123.0);
    }
}

void TstModulo::spessoreZonaNonSatura_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("casella");
    QTest::addColumn<QString>("frangiaPrima"); // SQL value of SpessFrangiaCap before
    QTest::addColumn<QVariant>("atteso");      // SpessZonaNonSat after
    // The stored thickness is the depth to water minus the fringe thickness. SogFal 500 with a
    // fringe of 5 gives 495.
    QTest::newRow("soggiacenza") << "frmProp_VapIndFalda" << "SogFal" << "5" << QVariant(495.0);
    // The fringe becomes 500 while the stored depth is 300, so 300 - 500 gives -200. The negative
    // result is stored as it is.
    QTest::newRow("frangia") << "frmProp_VapApeFalda" << "SpeFraCap" << "5" << QVariant(300.0 - 500.0);
    // An invalid QVariant means the thickness is expected to become Null, because the fringe is
    // Null.
    QTest::newRow("frangia assente") << "frmProp_VapIndFalda" << "SogFal" << "NULL" << QVariant();
    // A window that writes neither leaves the stored thickness as it is.
    QTest::newRow("altra finestra") << "frmProp_VapIndProdLib" << "ProPro" << "5" << QVariant(7.0);
}

void TstModulo::spessoreZonaNonSatura()
{
    QFETCH(QString, nome);
    QFETCH(QString, casella);
    QFETCH(QString, frangiaPrima);
    QFETCH(QVariant, atteso);
    auto db = progetto();
    // SggFal is the column behind the SogFal box. Setting the thickness to 7 first shows whether a
    // save recomputes it.
    db->execute(QStringLiteral("UPDATE ParametriSito SET SggFal = 300, SpessZonaNonSat = 7, SpessFrangiaCap = ")
                + frangiaPrima);
    ModuloParametri m(*descrizioneFinestra(nome));
    m.carica(*db);
    QStringList testi = m.testiCaricati();
    testi[m.indice(casella)] = QStringLiteral("500");
    QCOMPARE(m.salva(*db, testi).stato, EsitoSalvataggio::Salvato);
    const QVariant v = db->scalar(QStringLiteral("SELECT SpessZonaNonSat FROM ParametriSito"));
    // Compared as a double when a value is expected, or checked for Null otherwise.
    if (atteso.isValid())
        QCOMPARE(v.toDouble(), atteso.toDouble());
    else
        QVERIFY(v.isNull());
}

void TstModulo::caricamentoFallito_data()
{
    QTest::addColumn<QString>("sql");
    // Both forms make the read of ParametriSito fail: one removes the whole table, the other
    // removes a column the window reads.
    QTest::newRow("tabella assente") << "DROP TABLE ParametriSito";
    QTest::newRow("campo assente") << "ALTER TABLE ParametriSito DROP COLUMN SggFal";
}

// A load that fails throws: the window reports it and never shows boxes a
// save could write back.
void TstModulo::caricamentoFallito()
{
    QFETCH(QString, sql);
    auto db = progetto();
    db->execute(sql);
    ModuloParametri m = modulo("frmProp_VapIndFalda");
    // The failure comes out of carica as db::DbError and is not swallowed into empty boxes.
    QVERIFY_THROWS_EXCEPTION(db::DbError, m.carica(*db));
}

void TstModulo::copertura_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("res");
    QTest::addColumn<bool>("com");
    QTest::addColumn<QString>("colonne"); // A, B, L covered by a single-value box
    // For each of the three windows, the residential flag alone covers the A and B columns, the
    // commercial flag alone covers L, and both cover all three.
    for (const char *n : {"frmProp_InaApePol", "frmProp_InaIndPol", "frmProp_ConDer"}) {
        QTest::addRow("%s entrambi", n) << n << true << true << "ABL";
        QTest::addRow("%s residenziale", n) << n << true << false << "AB";
        QTest::addRow("%s industriale", n) << n << false << true << "L";
    }
    // The free-product outdoor window ignores its arguments.
    QTest::newRow("VapApeProdLib") << "frmProp_VapApeProdLib" << false << true << "ABL";
}

void TstModulo::copertura()
{
    QFETCH(QString, nome);
    QFETCH(bool, res);
    QFETCH(bool, com);
    QFETCH(QString, colonne);
    ArgomentiPercorso in;
    in.bResidenziale = res;
    in.bCommerciale = com;
    // Copertura is compared as three flags in the order A, B, L, each set when its letter is in
    // the row's string.
    const Copertura c = coperturaSingola(*descrizioneFinestra(nome), in);
    QCOMPARE(c, (Copertura{colonne.contains(QLatin1Char('A')), colonne.contains(QLatin1Char('B')),
                           colonne.contains(QLatin1Char('L'))}));
}

void TstModulo::etichette_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("casella");
    QTest::addColumn<int>("id");
    // Where a window's label differs from the parameter summary's.
    QTest::newRow("VapIndFalda AriSuo") << "frmProp_VapIndFalda" << "AriSuo" << 643;
    QTest::newRow("VapIndFalda FraAerFra") << "frmProp_VapIndFalda" << "FraAerFra" << 609;
    QTest::newRow("VapIndFalda SpeFon") << "frmProp_VapIndFalda" << "SpeFon" << 610;
    QTest::newRow("VapIndProdLib AriSuo") << "frmProp_VapIndProdLib" << "AriSuo" << 651;
    QTest::newRow("VapIndProdLib AcqSuo") << "frmProp_VapIndProdLib" << "AcqSuo" << 652;
    QTest::newRow("VapIndSuoloPro ProCon") << "frmProp_VapIndSuoloPro" << "ProCon" << 603;
    QTest::newRow("VapIndSuoloPro FraCar") << "frmProp_VapIndSuoloPro" << "FraCar" << 602;
    QTest::newRow("VapIndSuoloPro AriSuo") << "frmProp_VapIndSuoloPro" << "AriSuo" << 604;
    QTest::newRow("VapApeFalda FreEsp") << "frmProp_VapApeFalda" << "FreEspLav" << 640;
    QTest::newRow("VapApeFalda InaInd") << "frmProp_VapApeFalda" << "InaIndAdu" << 592;
    QTest::newRow("VapApeProdLib FreEsp") << "frmProp_VapApeProdLib" << "FreEspAdu" << 533;
    QTest::newRow("VapApeProdLib LarZon") << "frmProp_VapApeProdLib" << "LarZon" << 631;
    QTest::newRow("VapApeSuoloSup LunSor") << "frmProp_VapApeSuoloSup" << "LunSor" << 859;
    QTest::newRow("InaApePol ConPolApe") << "frmProp_InaApePol" << "ConPolApe" << 570;
    QTest::newRow("InaIndPol FraPolInd") << "frmProp_InaIndPol" << "FraPolInd" << 571;
    QTest::newRow("IngSuolo TasIng") << "frmProp_IngSuolo" << "TasIngBam" << 532;
    QTest::newRow("ConDer CarSuo") << "frmProp_ConDer" << "CarSuo" << 562;
    QTest::newRow("DilSuoloProf ProSor") << "frmProp_DilSuoloProf" << "ProSor" << 710;
    QTest::newRow("DilSuoloProf LunSor") << "frmProp_DilSuoloProf" << "LunSor" << 768;
    QTest::newRow("DilSuoloProf FraCarSat") << "frmProp_DilSuoloProf" << "FraCarSat" << 602;
    QTest::newRow("DilSuoloProf SpeAcq") << "frmProp_DilSuoloProf" << "SpeAcq" << 626;
    QTest::newRow("DilSuoloFalda DisPun") << "frmProp_DilSuoloFalda" << "DisPun" << 627;
    QTest::newRow("MigFasDisFalda SpeAcqCon") << "frmProp_MigFasDisFalda" << "SpeAcqCon" << 621;
    QTest::newRow("MigFasProdLib SpeAcqCon") << "frmProp_MigFasProdLibDisFalda" << "SpeAcqCon" << 621;
    QTest::newRow("MigFas_RisIdrica DenSec") << "frmProp_MigFas_RisIdrica" << "DenSec" << 601;
    QTest::newRow("MigFas_RisIdrica InfEff") << "frmProp_MigFas_RisIdrica" << "InfEff" << 618;
}

void TstModulo::etichette()
{
    QFETCH(QString, nome);
    QFETCH(QString, casella);
    QFETCH(int, id);
    const ModuloParametri m(*descrizioneFinestra(nome));
    const int i = m.indice(casella);
    // The box must exist in the window before its label text id is checked.
    QVERIFY(i >= 0);
    QCOMPARE(m.caselle().at(i).idEtichetta, id);
}

void TstModulo::testiInEntrambeLeLingue()
{
    // Only ids with a non-empty Italian and a non-empty English text count as known.
    QSet<int> noti;
    for (const RigaLingua &r : tabellaLingua())
        if (!r.italiano.isEmpty() && !r.inglese.isEmpty())
            noti.insert(r.id);
    QStringList mancanti;
    // Walks every window's text ids and records each one not known in both languages.
    for (const QString &n : nomiFinestre())
        for (int id : idTestiFinestra(*descrizioneFinestra(n)))
            if (!noti.contains(id))
                mancanti << QStringLiteral("%1 in %2").arg(id).arg(n);
    // On failure, the message lists each missing id with its window.
    QVERIFY2(mancanti.isEmpty(), qPrintable(mancanti.join(QStringLiteral(", "))));
    // There are seventeen windows, so a window added or lost also fails here.
    QCOMPARE(nomiFinestre().size(), 17);
}

void TstModulo::pannelliComeLaLibreria_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("percorso");
    // Twelve windows, each with the pathway whose intake its formula panel should match.
    const QPair<const char *, Percorso> finestre[] = {
        {"frmProp_VapIndFalda", Percorso::VapIndFalda},       {"frmProp_VapIndProdLib", Percorso::VapIndProdLib},
        {"frmProp_VapIndSuoloPro", Percorso::VapIndSuoloPro}, {"frmProp_VapIndSuoloSup", Percorso::VapIndSuoloSup},
        {"frmProp_VapApeFalda", Percorso::VapApeFalda},       {"frmProp_VapApeProdLib", Percorso::VapApeProdLib},
        {"frmProp_VapApeSuoloPro", Percorso::VapApeSuoloPro}, {"frmProp_VapApeSuoloSup", Percorso::VapApeSuoloSup},
        {"frmProp_InaApePol", Percorso::InaApePol},           {"frmProp_InaIndPol", Percorso::InaIndPol},
        {"frmProp_IngSuolo", Percorso::IngestSuolo},          {"frmProp_ConDer", Percorso::ContDerm}};
    for (const auto &[nome, percorso] : finestre)
        QTest::newRow(nome) << nome << int(percorso);
}

// A panel's picture multiplies by the fraction of time spent on site, and
// its legend explains it, exactly where the library's intake does.
void TstModulo::pannelliComeLaLibreria()
{
    QFETCH(QString, nome);
    QFETCH(int, percorso);
    // The same pathway is computed with all the time on site and with half of it.
    const double intera = assunzione(Percorso(percorso), 1.0), meta = assunzione(Percorso(percorso), 0.5);
    QVERIFY(intera > 0);
    // When twice the half equals the full intake, the intake is proportional to the time on site.
    // Ingestion gives equal values instead, so its flag is false.
    const bool conFrazione = qFuzzyCompare(2 * meta, intera);
    // Only these two cases are accepted: an intake either proportional to the time on site or
    // independent of it.
    QVERIFY(conFrazione || qFuzzyCompare(meta, intera));
    const PannelloFormule &p = *descrizioneFinestra(nome)->pannello;
    // The panel's equation key must have an entry in pannelli.tex.
    const QString tex = voci(QStringLiteral("pannelli.tex")).value(p.equazione);
    QVERIFY(!tex.isEmpty());
    // The picture shows the F_t factor exactly when the intake is proportional to the time on
    // site.
    QCOMPARE(tex.contains(QLatin1String("\\times F_{\\tx{t}}")), conFrazione);
    QCOMPARE(voci(QStringLiteral("simboli.tex")).value(QStringLiteral("s_f_t")), QStringLiteral("F_{\\tx{t}}"));
    // This count hides the file's righe function within this method.
    int righe = 0;
    for (const auto &colonna : p.colonne)
        for (const VoceLegenda &v : colonna)
            if (v.simbolo == QLatin1String("s_f_t")) {
                ++righe;
                QCOMPARE(v.id, 573); // the text of the row the window edits it in
            }
    // The F_t symbol appears in exactly one legend row when the picture uses it, and in none
    // otherwise.
    QCOMPARE(righe, conFrazione ? 1 : 0);
}

// Runs the tests with QCoreApplication, because the form model needs no widgets.
QTEST_GUILESS_MAIN(TstModulo)
#include "tst_modulo.moc"
