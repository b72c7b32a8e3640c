// The pathway parameter windows driven headless as the user drives them:
// every box against its own field, the receptor columns, keys, paste, a
// refused or failed save, the formula panel, the single-value boxes, the
// workers' four characters, fields shared between windows, the box that
// opened a window, hidden boxes, the resize rule, the sheets they open and
// pictures of every window in both languages.
#include "pathways/finestre/finestraparametripercorso.h"

#include "common/language.h"
#include "common/vesk.h"
#include "pathways/equazione.h"
#include "pathways/fogli/foglioformule.h"
#include "platform/db/database.h"
#include "platform/ui/entryguard.h"
#include "tests/support/modali.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vesk;

namespace {

// Called as testo(id, lingua) wherever an expectation must name its language, beside
// TestoDaId(id), which the tests use when the language is not looped over.
const auto &testo = test::testoDellaLingua;

using test::GuardiaModali;

// Boxes and their fields as the windows bind them: "box:Field", a leading
// "!" for a box that is bound but never shown.
QStringList ricettori(const QStringList &coppie)
{
    // Expands each "box:Field" pair into the three receptor bindings by adding matching suffixes,
    // e.g. "PesCor:PesoCorporeo" gives "PesCorAdu:PesoCorporeoAdulti",
    // "PesCorBam:PesoCorporeoBambini" and "PesCorLav:PesoCorporeoLavoratori". Each pair must hold
    // a colon, since p[1] is read without a check.
    QStringList out;
    for (const QString &c : coppie) {
        const QStringList p = c.split(QLatin1Char(':'));
        out << p[0] + QStringLiteral("Adu:") + p[1] + QStringLiteral("Adulti")
            << p[0] + QStringLiteral("Bam:") + p[1] + QStringLiteral("Bambini")
            << p[0] + QStringLiteral("Lav:") + p[1] + QStringLiteral("Lavoratori");
    }
    return out;
}

// kIndoor and kAperto differ only in the field behind the InaInd boxes: TassoInalazioneIndoor
// here, TassoInalazioneAperto there. The box name stays InaInd in both.
const QStringList kIndoor = ricettori({"PesCor:PesoCorporeo", "FreEsp:FrequenzaEsposizione",
                                       "InaInd:TassoInalazioneIndoor", "TemSit:FrazioneTempoInSito",
                                       "DurEsp:DurataEsposizione"});
const QStringList kAperto = ricettori({"PesCor:PesoCorporeo", "FreEsp:FrequenzaEsposizione",
                                       "InaInd:TassoInalazioneAperto", "TemSit:FrazioneTempoInSito",
                                       "DurEsp:DurataEsposizione"});
// Unlike the receptor lists, these bindings are single boxes with no Adu/Bam/Lav suffixes.
const QStringList kEdifici = {"AriFra:AriaInFratture",   "AcqFra:AcquaInFratture",   "FraAerFra:FrazFratt",
                              "SpeFon:SpessFondPar",     "TasRicAriRes:TassoRicAriaRes", "TasRicAriInd:TassoRicAriaInd",
                              "AltEdiRes:AltEdRes",      "AltEdiInd:AltEdInd"};
const QStringList kSatura = {"ConIdr:CondIdr", "GraIdr:GradIdr", "PorEff:PorEff", "DisLon:DispLon",
                             "DisTra:DispTra", "DisVer:DispVer"};
const QStringList kDiluizione = {"DistRis:DistRisIdrSup", "ConcRis:ConcRisIdrSup", "PortRis:PortRisIdrSup",
                                 "PortFal:PortFalda"};
// kDilavamento takes in all of kSatura, so a window bound to kDilavamento also carries every
// saturated-zone box.
const QStringList kDilavamento = QStringList{"DenSecNonSat:DenSec", "FraCarNonSat:FocNonSat", "LunSor:LunSor",
                                             "AriSuo:AriaNelNonSat", "AcqSuo:AcquaNelNonSat", "LarSor:LarSor",
                                             "InfEff:InfEff", "ProSor:SpessAcqConMigFas", "SpeAcq:SpessAcq",
                                             "DenSecSat:DenSecAcq", "FraCarSat:FocSat"}
                                 + kSatura;

// Default sFrom for the two dilution windows. Every other window gets an empty string. apri() uses
// it only when the caller passes no sFrom of its own.
QString sFromDi(const QString &nome)
{
    if (nome == QLatin1String("frmProp_DilSuoloProf"))
        return QStringLiteral("ckPE_DilSuoSuolo_Prof");
    if (nome == QLatin1String("frmProp_DilSuoloFalda"))
        return QStringLiteral("ckPE_DilSup_RisIdr");
    return {};
}

} // namespace

// Each test builds a fresh project with progetto(), opens windows through apri(), acts on them
// through real key and mouse events, and then compares the database rows read by righe() before
// and after. Messages go into m_prompts instead of real dialogs.
class TstFinestre : public QObject {
    Q_OBJECT

    test::TempSettings m_settings;
    // Holds every project file made during the run and stays valid for the whole run, as
    // initTestCase checks.
    QTemporaryDir m_dir;
    // Set once in initTestCase. Tests read its shown list to count and inspect the messages a
    // window raised.
    ScriptedPrompts *m_prompts = nullptr;
    // Counter that makes each project's file name unique: p1.mdb, p2.mdb and so on. It is never
    // reset, so no test reuses another's file.
    int m_progetti = 0;

    // Makes a new project and points modVesk().sPercorsoDB at it. The windows take no path
    // themselves, as caricamentoFallito shows by changing that setting alone. The returned handle
    // is for the test's own checks, and some tests drop it because only the path matters to them.
    std::unique_ptr<db::Database> progetto()
    {
        // Pre-increment, so the first project is p1.mdb.
        const QString p = test::newProject(m_dir, QStringLiteral("p%1.mdb").arg(++m_progetti));
        modVesk().sPercorsoDB = p;
        return db::Database::open(p);
    }

    // Returns nullptr when apertura() refuses or the window is never exposed, so every caller must
    // check the result before use. descrizioneFinestra(nome) is dereferenced as is, so nome must
    // be a known window.
    std::unique_ptr<FinestraParametriPercorso> apri(const QString &nome, bool res = true, bool com = true,
                                                   const QString &sFrom = {}, QWidget *apritore = nullptr)
    {
        // The arguments below are set on the window before apertura() and show() run.
        auto f = std::make_unique<FinestraParametriPercorso>(*descrizioneFinestra(nome), apritore);
        f->argomenti.bResidenziale = res;
        f->argomenti.bCommerciale = com;
        // An empty sFrom falls back to sFromDi, so the two dilution windows can't be opened with
        // an empty sFrom through this helper.
        f->argomenti.sFrom = sFrom.isEmpty() ? sFromDi(nome) : sFrom;
        if (!f->apertura())
            return nullptr;
        f->show();
        if (!QTest::qWaitForWindowExposed(f.get()))
            return nullptr;
        return f;
    }

    // Types into a box as the user does: select all, then the keys.
    static void digita(QLineEdit *e, const QString &testo)
    {
        // Select-all first makes the keys replace the whole text rather than insert into it. The
        // keys go through the box's own input checks, unlike setText, which salvataggioRifiutato
        // uses to plant text directly.
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
    }

    // Every value of both rows, as SQLite holds it.
    static QMap<QString, QString> righe(db::Database &db)
    {
        // Maps each column to "type:quoted value", e.g. a real 101 reads "real:101.0". Comparing
        // two such maps therefore catches a change of storage type (integer against real, NULL
        // against a number) as well as a change of value. Both tables go into one map.
        QMap<QString, QString> out;
        for (const QString &t : {QStringLiteral("ParametriEsposizioneUmana"), QStringLiteral("ParametriSito")})
            for (const auto &c : db.columns(t))
                out.insert(c.first, db.scalar(QStringLiteral("SELECT typeof(\"%1\") || ':' || quote(\"%1\") FROM %2")
                                                  .arg(c.first, t))
                                        .toString());
        return out;
    }

    static QRect rettangolo(QWidget *w, QWidget *rispetto)
    {
        // w's rectangle in rispetto's coordinates, so widgets inside different group boxes can be
        // compared with each other.
        return QRect(w->mapTo(rispetto, QPoint(0, 0)), w->size());
    }

private slots:
    void initTestCase()
    {
        // Fails the run early if no temporary folder could be made, since every project file goes
        // there.
        QVERIFY(m_dir.isValid());
        QVERIFY(test::loadLanguage());
        m_prompts = &test::scriptPrompts();
    }
    // Each test starts from the same state with the comma as decimal separator. That is why
    // expectations read "71,5" and "4321,5".
    void init() { test::statoIniziale(test::Separatore::Virgola); }
    void cleanupTestCase()
    {
        // After every test, no text id may have been asked for that the language table lacks. On
        // failure the first such id is printed.
        const QList<int> ignoti = test::unknownRequestedIds();
        QVERIFY2(ignoti.isEmpty(), qPrintable(QString::number(ignoti.value(0))));
    }

    // Each _data slot fills the table that QtTest feeds, row by row, to the slot of the same name
    // without the suffix.
    void collegamenti_data();
    void collegamenti();
    void colonneRicettori_data();
    void colonneRicettori();
    void tasti_data();
    void tasti();
    void incolla_data();
    void incolla();
    void esponenteENegativi();
    void salvataggioRifiutato();
    void salvataggioFallito();
    void nessunSalvataggioSuUnAltroProgetto();
    void caricamentoFallito();
    void esciNonScrive();
    void pannello_data();
    void pannello();
    void pannelloSulloSchermoPiccolo_data();
    void pannelloSulloSchermoPiccolo();
    void singole_data();
    void singole();
    void lavoratoriQuattroCaratteri();
    void condivisi_data();
    void condivisi();
    void provenienza_data();
    void provenienza();
    void nascosteLegate();
    void regolaRidimensiona();
    void fogliDaiVaporiDelSuolo();
    void fogliCentrati();
    void titoliEdEtichette();
    void nienteTagliato_data();
    void nienteTagliato();
};

// ------------------------------------------------------------------ bindings

void TstFinestre::collegamenti_data()
{
    // One row per window: its name and every "box:Field" binding, with receptor groups already
    // expanded to three boxes each.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("legami");
    // Both VapIndFalda and VapApeFalda bind SogFal and SpeFraCap. collegamenti checks a derived
    // field from these two.
    QTest::newRow("VapIndFalda") << "frmProp_VapIndFalda"
                                 << kIndoor + kEdifici
                                        + QStringList{"SogFal:SggFal", "SpeFraCap:SpessFrangiaCap",
                                                      "AriSuo:AriaNelNonSat", "AcqSuo:AcquaNelNonSat",
                                                      "AriFraCap:AriaInFrangiaCap", "AcqFraCap:AcquaInFrangiaCap"};
    QTest::newRow("VapIndProdLib") << "frmProp_VapIndProdLib"
                                   << kIndoor + kEdifici
                                          + QStringList{"ProPro:ProfProd", "AriSuo:AriaNelNonSat",
                                                        "AcqSuo:AcquaNelNonSat"};
    // The Sup and Pro variants differ only in the field behind ProCon.
    for (const bool sup : {false, true})
        QTest::addRow("VapIndSuolo%s", sup ? "Sup" : "Pro")
            << (sup ? "frmProp_VapIndSuoloSup" : "frmProp_VapIndSuoloPro")
            << kIndoor + kEdifici
                   + QStringList{"DenSec:DenSec", "FraCar:FocNonSat",
                                 sup ? "ProCon:ProfSorgSuoloSup" : "ProCon:ProfSorgSuoloProf",
                                 "AriSuo:AriaNelNonSat", "AcqSuo:AcquaNelNonSat"};
    QTest::newRow("VapApeFalda") << "frmProp_VapApeFalda"
                                 << kAperto
                                        + QStringList{"SogFal:SggFal", "SpeFraCap:SpessFrangiaCap",
                                                      "AriSuo:AriaNelNonSat", "AriFraCap:AriaInFrangiaCap",
                                                      "AcqSuo:AcquaNelNonSat", "AcqFraCap:AcquaInFrangiaCap",
                                                      "LarSor:LarSor", "VelVen:VelVen", "AltMis:AltZonaMisc"};
    QTest::newRow("VapApeProdLib") << "frmProp_VapApeProdLib"
                                   << kAperto
                                          + QStringList{"ProPro:ProfProd", "AriSuo:AriaNelNonSat",
                                                        "AcqSuo:AcquaNelNonSat", "VelVen:VelVen",
                                                        "AltMis:AltZonaMisc", "LarZon:LarZona"};
    for (const bool sup : {false, true})
        QTest::addRow("VapApeSuolo%s", sup ? "Sup" : "Pro")
            << (sup ? "frmProp_VapApeSuoloSup" : "frmProp_VapApeSuoloPro")
            << kAperto
                   + QStringList{"DenSec:DenSec", "FraCar:FocNonSat",
                                 sup ? "ProCon:ProfSorgSuoloSup" : "ProCon:ProfSorgSuoloProf",
                                 "AriSuo:AriaNelNonSat", "AcqSuo:AcquaNelNonSat", "LunSor:LunSorTerreno",
                                 "LarSor:LarSorTerreno", "VelVen:VelVen", "AltMis:AltZonaMisc"};
    QTest::newRow("InaApePol") << "frmProp_InaApePol"
                               << ricettori({"PesCor:PesoCorporeo", "FreEsp:FrequenzaEsposizione",
                                             "InaApe:TassoInalazioneAperto", "TemSit:FrazioneTempoInSito",
                                             "DurEsp:DurataEsposizione"})
                                      + QStringList{"ConPolApe:ConcentrazionePolevereAperto",
                                                    "ParSuoPol:ParSuoloPol"};
    QTest::newRow("InaIndPol") << "frmProp_InaIndPol"
                               << kIndoor
                                      + QStringList{"ParSuoPol:ParSuoloPol", "ConPolApe:ConcentrazionePolevereAperto",
                                                    "FraPolInd:FrazionePolvereIndoor"};
    QTest::newRow("IngSuolo") << "frmProp_IngSuolo"
                              << ricettori({"PesCor:PesoCorporeo", "TasIng:TassoIngestioneSuolo",
                                            "FreEsp:FrequenzaEsposizione", "DurEsp:DurataEsposizione"});
    QTest::newRow("ConDer") << "frmProp_ConDer"
                            << ricettori({"PesCor:PesoCorporeo", "SupPel:SuperficiePelle", "FraPel:FrazionePelle",
                                          "FreEsp:FrequenzaEsposizione", "DurEsp:DurataEsposizione"})
                                   + QStringList{"CarSuo:CaricoSuoloSuPelle"};
    QTest::newRow("DilSuoloProf") << "frmProp_DilSuoloProf" << kDilavamento + QStringList{"DisPun:DistPuntoConf"};
    // DisPun is bound here but never shown, hence the leading "!".
    QTest::newRow("DilSuoloFalda") << "frmProp_DilSuoloFalda"
                                   << kDilavamento + kDiluizione + QStringList{"!DisPun:DistPuntoConf"};
    // Shared by the three migration windows. InfEff is bound but hidden in all three, while
    // DilSuoloFalda binds InfEff as a shown box through kDilavamento.
    const QStringList migrazione = kSatura + QStringList{"FraCar:FocSat", "SpeAcq:SpessAcq", "DenSec:DenSecAcq",
                                                         "!InfEff:InfEff"};
    QTest::newRow("MigFas_RisIdrica") << "frmProp_MigFas_RisIdrica"
                                      << migrazione + kDiluizione
                                             + QStringList{"SpeAcqCon:SpessAcqConMigFas", "LarSor:LarSor",
                                                           "!DisPun:DistPuntoConf"};
    QTest::newRow("MigFasDisFalda") << "frmProp_MigFasDisFalda"
                                    << migrazione
                                           + QStringList{"SpeAcqCon:SpessAcqConMigFas", "LarSor:LarSor",
                                                         "DisPun:DistPuntoConf"};
    // The product window edits LarZona and SpessAcqConProd, never LarSor.
    QTest::newRow("MigFasProdLibDisFalda") << "frmProp_MigFasProdLibDisFalda"
                                           << migrazione
                                                  + QStringList{"SpeAcqCon:SpessAcqConProd", "LarZon:LarZona",
                                                                "DisPun:DistPuntoConf"};
}

// A distinct value typed into each box is read back from its own field and
// from no other; hidden boxes and every other field keep their values.
void TstFinestre::collegamenti()
{
    // Checks that the window binds exactly the listed boxes, then that each box writes its own
    // field and no other.
    QFETCH(QString, nome);
    QFETCH(QStringList, legami);
    auto db = progetto();
    const auto prima = righe(*db);
    auto f = apri(nome);
    QVERIFY(f);
    // Box names with any "!" removed are compared, sorted, with the window's bound boxes. A
    // missing, extra or twice-bound box makes the lists differ.
    QStringList attese, nomi;
    for (const QString &l : legami)
        attese << l.section(QLatin1Char(':'), 0, 0).remove(QLatin1Char('!'));
    for (const CampoModulo &c : f->modulo().caselle())
        nomi << c.nome;
    attese.sort();
    nomi.sort();
    QCOMPARE(nomi, attese);

    QMap<QString, QString> scritti; // field -> value typed
    // Each shown box gets its own number, starting at 101 and counting up, so a box wired to the
    // wrong field shows up as a value in the wrong column.
    int valore = 101;
    for (const QString &l : legami) {
        const QString casella = l.section(QLatin1Char(':'), 0, 0);
        const QString campo = l.section(QLatin1Char(':'), 1, 1);
        // Hidden boxes are only checked to be hidden. Nothing is typed into them, so their fields
        // must keep their loaded values.
        if (casella.startsWith(QLatin1Char('!'))) {
            QVERIFY2(!f->casella(casella.mid(1))->isVisibleTo(f.get()), qPrintable(casella));
            continue;
        }
        QLineEdit *e = f->casella(casella);
        QVERIFY2(e && e->isVisibleTo(f.get()), qPrintable(casella));
        digita(e, QString::number(valore));
        QCOMPARE(e->text(), QString::number(valore));
        // Stored as righe() will read it back, e.g. 101 becomes "real:101.0".
        scritti.insert(campo, QStringLiteral("real:%1.0").arg(valore));
        ++valore;
    }
    // Saving must raise no message, end the dialog as Accepted and hide the window.
    QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("imgSalva")), Qt::LeftButton);
    QVERIFY(m_prompts->shown.isEmpty());
    QCOMPARE(f->result(), int(QDialog::Accepted));
    QVERIFY(!f->isVisible());

    const auto dopo = righe(*db);
    // Every column is checked. Typed fields hold their numbers, SpessZonaNonSat is derived, and
    // all the rest are unchanged.
    for (auto it = prima.cbegin(); it != prima.cend(); ++it) {
        if (scritti.contains(it.key()))
            QCOMPARE(dopo.value(it.key()), scritti.value(it.key()));
        else if (it.key() == QLatin1String("SpessZonaNonSat") && scritti.contains(QStringLiteral("SggFal")))
            QCOMPARE(dopo.value(it.key()),
                     QStringLiteral("real:%1.0").arg(scritti.value(QStringLiteral("SggFal")).mid(5).toDouble()
                                                     - scritti.value(QStringLiteral("SpessFrangiaCap")).mid(5).toDouble()));
        else
            QVERIFY2(dopo.value(it.key()) == it.value(), qPrintable(it.key()));
    }
}

// ------------------------------------------------------------------ receptor columns

void TstFinestre::colonneRicettori_data()
{
    // The flags resVisibile and comVisibile are the expected visibility of the residential and
    // industrial frames; fuoco is the box expected to hold the focus.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("res");
    QTest::addColumn<bool>("com");
    QTest::addColumn<bool>("resVisibile");
    QTest::addColumn<bool>("comVisibile");
    QTest::addColumn<QString>("fuoco");
    // For each of three windows: residential alone, industrial alone, then both. The focus goes to
    // the workers' box only when the residential column is hidden.
    for (const char *n : {"frmProp_VapIndFalda", "frmProp_IngSuolo", "frmProp_VapApeSuoloSup"}) {
        QTest::addRow("%s residenziale", n) << n << true << false << true << false << "PesCorAdu";
        QTest::addRow("%s industriale", n) << n << false << true << false << true << "PesCorLav";
        QTest::addRow("%s entrambi", n) << n << true << true << true << true << "PesCorAdu";
    }
    // The free-product outdoor window has no arguments: all columns, always.
    QTest::newRow("VapApeProdLib industriale") << "frmProp_VapApeProdLib" << false << true << true << true
                                               << "PesCorAdu";
}

// The hidden frame's place stays empty and nothing moves; the first shown
// box has the focus; a hidden column's boxes are loaded and kept.
void TstFinestre::colonneRicettori()
{
    // Opens each window once with both columns to record its layout, then again with the row's
    // columns, and compares.
    QFETCH(QString, nome);
    QFETCH(bool, res);
    QFETCH(bool, com);
    QFETCH(bool, resVisibile);
    QFETCH(bool, comVisibile);
    QFETCH(QString, fuoco);
    auto db = progetto();
    // Values planted in columns that may end up hidden: 71.5 must load as "71,5" and NULL as an
    // empty box.
    db->execute(QStringLiteral("UPDATE ParametriEsposizioneUmana SET PesoCorporeoLavoratori = 71.5,"
                               " DurataEsposizioneAdulti = NULL"));
    QMap<QString, QRect> posti;
    {
        auto tutti = apri(nome);
        QVERIFY(tutti);
        for (QWidget *w : tutti->findChildren<QWidget *>())
            if (!w->objectName().isEmpty())
                posti.insert(w->objectName(), rettangolo(w, tutti.get()));
        posti.insert(QStringLiteral("finestra"), QRect(QPoint(), tutti->size()));
    }
    // Read after the first window has closed, so an open-and-close that wrote anything would
    // already show here.
    const auto prima = righe(*db);
    auto f = apri(nome, res, com);
    QVERIFY(f);
    QCOMPARE(f->findChild<QGroupBox *>(QStringLiteral("frScenario_Res"))->isVisibleTo(f.get()), resVisibile);
    QCOMPARE(f->findChild<QGroupBox *>(QStringLiteral("frScenario_Com"))->isVisibleTo(f.get()), comVisibile);
    QVERIFY(f->findChild<QGroupBox *>(QStringLiteral("frScenario"))->isVisibleTo(f.get()));
    QCOMPARE(f->casella(QStringLiteral("PesCorAdu"))->isVisibleTo(f.get()), resVisibile);
    QCOMPARE(f->casella(QStringLiteral("FreEspBam"))->isVisibleTo(f.get()), resVisibile);
    QCOMPARE(f->casella(QStringLiteral("DurEspLav"))->isVisibleTo(f.get()), comVisibile);
    // Nothing moves: every widget stands where it stands with both columns.
    QCOMPARE(QRect(QPoint(), f->size()), posti.value(QStringLiteral("finestra")));
    // Only visible widgets that have a recorded place are compared. Hidden ones have nothing to
    // match.
    for (QWidget *w : f->findChildren<QWidget *>())
        if (w->isVisibleTo(f.get()) && posti.contains(w->objectName()))
            QVERIFY2(rettangolo(w, f.get()) == posti.value(w->objectName()), qPrintable(w->objectName()));
    // QTRY_COMPARE waits, because the focus may arrive through the event loop after the window is
    // shown.
    QTRY_COMPARE(QApplication::focusWidget(), f->casella(fuoco));
    // Hidden columns are loaded...
    QCOMPARE(f->casella(QStringLiteral("PesCorLav"))->text(), QStringLiteral("71,5"));
    QCOMPARE(f->casella(QStringLiteral("DurEspAdu"))->text(), QString());
    // ... and kept as they are when another box is saved.
    QLineEdit *visibile = f->casella(fuoco);
    digita(visibile, QStringLiteral("66"));
    QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("imgSalva")), Qt::LeftButton);
    QVERIFY(!f->isVisible());
    auto dopo = righe(*db);
    // The saved field follows the focus box: PesCorAdu gives PesoCorporeoAdulti, and PesCorLav
    // gives PesoCorporeoLavoratori.
    const QString campo = fuoco.endsWith(QLatin1String("Adu")) ? QStringLiteral("PesoCorporeoAdulti")
                                                               : QStringLiteral("PesoCorporeoLavoratori");
    // take() removes the changed field, so the remaining map must equal prima exactly. This
    // includes the hidden column's 71.5 and NULL.
    QCOMPARE(dopo.take(campo), QStringLiteral("real:66.0"));
    auto attese = prima;
    attese.remove(campo);
    QCOMPARE(dopo, attese);
}

// ------------------------------------------------------------------ keys and paste

void TstFinestre::tasti_data()
{
    QTest::addColumn<int>("separatore"); // the locale's: 44 Italian, 46 English
    QTest::addColumn<int>("tasto");
    QTest::addColumn<QString>("testoTasto");
    QTest::addColumn<int>("modificatori");
    QTest::addColumn<QString>("atteso"); // after "1", the key, "5"
    // Every key row is repeated for both separators. piu is the separator character the box is
    // expected to show.
    for (int sep : {44, 46}) {
        const QString s = sep == 44 ? QStringLiteral("it") : QStringLiteral("en");
        const QString piu = QString(QChar(sep));
        // The period, the comma and the keypad period all give the locale's separator: "1,5" with
        // 44 and "1.5" with 46.
        QTest::addRow("%s punto", qPrintable(s)) << sep << int(Qt::Key_Period) << "." << 0 << "1" + piu + "5";
        QTest::addRow("%s virgola", qPrintable(s)) << sep << int(Qt::Key_Comma) << "," << 0 << "1" + piu + "5";
        QTest::addRow("%s tastierino", qPrintable(s)) << sep << int(Qt::Key_Period) << "." << int(Qt::KeypadModifier)
                                                      << "1" + piu + "5";
        // Letters, minus, space, Return and Esc leave "1" then "5" as "15".
        QTest::addRow("%s n", qPrintable(s)) << sep << int(Qt::Key_N) << "n" << 0 << "15";
        QTest::addRow("%s lettera", qPrintable(s)) << sep << int(Qt::Key_X) << "x" << 0 << "15";
        // The exponent form the boxes show is typed as they show it.
        QTest::addRow("%s esponente", qPrintable(s)) << sep << int(Qt::Key_E) << "E" << 0 << "1E5";
        QTest::addRow("%s esponente minuscolo", qPrintable(s)) << sep << int(Qt::Key_E) << "e" << 0 << "1e5";
        QTest::addRow("%s meno", qPrintable(s)) << sep << int(Qt::Key_Minus) << "-" << 0 << "15";
        QTest::addRow("%s spazio", qPrintable(s)) << sep << int(Qt::Key_Space) << " " << 0 << "15";
        QTest::addRow("%s invio", qPrintable(s)) << sep << int(Qt::Key_Return) << "\r" << 0 << "15";
        QTest::addRow("%s esc", qPrintable(s)) << sep << int(Qt::Key_Escape) << "\x1b" << 0 << "15";
        // The standard editing keys edit: the clipboard holds "9".
        QTest::addRow("%s incolla", qPrintable(s)) << sep << int(Qt::Key_V) << "\x16" << int(Qt::ControlModifier)
                                                   << "195";
        // Select-all makes the following "5" replace the "1". The next row sends the same shortcut
        // with the text "a" instead of the control character and expects the same result.
        QTest::addRow("%s seleziona tutto", qPrintable(s)) << sep << int(Qt::Key_A) << "\x01"
                                                           << int(Qt::ControlModifier) << "5";
        QTest::addRow("%s seleziona tutto, testo del test", qPrintable(s))
            << sep << int(Qt::Key_A) << "a" << int(Qt::ControlModifier) << "5";
        QTest::addRow("%s copia", qPrintable(s)) << sep << int(Qt::Key_C) << "\x03" << int(Qt::ControlModifier)
                                                 << "15";
        // Home moves the cursor before "1", so "5" lands first: "51". With Shift the "1" gets
        // selected and is replaced: "5".
        QTest::addRow("%s inizio", qPrintable(s)) << sep << int(Qt::Key_Home) << "" << 0 << "51";
        QTest::addRow("%s maiuscolo inizio", qPrintable(s)) << sep << int(Qt::Key_Home) << ""
                                                            << int(Qt::ShiftModifier) << "5";
        QTest::addRow("%s maiuscolo sinistra", qPrintable(s)) << sep << int(Qt::Key_Left) << ""
                                                              << int(Qt::ShiftModifier) << "5";
    }
}

// Each key as typed after "1" and before "5" in a box; no key closes the
// window or writes anything.
void TstFinestre::tasti()
{
    // Sends one key event between typing "1" and "5" and checks the text, the refusal signal, the
    // window and the database.
    QFETCH(int, separatore);
    QFETCH(int, tasto);
    QFETCH(QString, testoTasto);
    QFETCH(int, modificatori);
    QFETCH(QString, atteso);
    // The decimal separator and the other one are always set as opposites, 44 and 46.
    modVesk().iSepDecimale = separatore;
    modVesk().iSepAltro = separatore == 44 ? 46 : 44;
    // Set before any row runs, so the paste row inserts "9".
    QApplication::clipboard()->setText(QStringLiteral("9"));
    auto db = progetto();
    const auto prima = righe(*db);
    auto f = apri(QStringLiteral("frmProp_VapIndFalda"));
    QVERIFY(f);
    QLineEdit *e = f->casella(QStringLiteral("SogFal"));
    digita(e, QStringLiteral("1"));
    // Counts refusals from the EntryGuard attached to this box.
    QSignalSpy rifiuti(EntryGuard::find(e), &EntryGuard::keyRefused);
    // The press and release are sent by hand so each row can pair a key code with any text, such
    // as Ctrl+A with the text "a" or Esc with "\x1b".
    QKeyEvent premi(QEvent::KeyPress, tasto, Qt::KeyboardModifiers(modificatori), testoTasto);
    QApplication::sendEvent(e, &premi);
    QKeyEvent lascia(QEvent::KeyRelease, tasto, Qt::KeyboardModifiers(modificatori), testoTasto);
    QApplication::sendEvent(e, &lascia);
    QTest::keyClicks(e, QStringLiteral("5"));
    QCOMPARE(e->text(), atteso);
    QVERIFY(f->isVisible());
    // A character the box refuses is refused audibly; Enter and Esc do
    // nothing, as the window's keys.
    const bool carattere = !testoTasto.isEmpty() && testoTasto.at(0) >= QLatin1Char(' ');
    QCOMPARE(rifiuti.size(), carattere && atteso == QLatin1String("15") ? 1 : 0);
    // Backspace and Delete edit.
    e->setCursorPosition(1);
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClick(e, Qt::Key_Backspace);
    QCOMPARE(e->text(), atteso.mid(2));
    QCOMPARE(righe(*db), prima);
    QVERIFY(m_prompts->shown.isEmpty());
}

void TstFinestre::incolla_data()
{
    // The rows come from test::casiDiIncolla with the columns fetched below. An empty mostrato
    // marks a paste that must be refused.
    test::casiDiIncolla();
}

// A paste is taken whole and saved as exactly the number pasted, or refused
// whole with a message naming the row: the box and the project stay as they were.
void TstFinestre::incolla()
{
    // Pastes into a fully selected SogFal box, checks the text or the refusal, then saves and
    // checks the stored number.
    QFETCH(int, separatore);
    QFETCH(QString, appunti);
    QFETCH(QString, mostrato);
    QFETCH(double, salvato);
    modVesk().iSepDecimale = separatore;
    modVesk().iSepAltro = separatore == 44 ? 46 : 44;
    auto db = progetto();
    const auto prima = righe(*db);
    auto f = apri(QStringLiteral("frmProp_VapIndFalda"));
    QVERIFY(f);
    QLineEdit *e = f->casella(QStringLiteral("SogFal"));
    // The text as loaded, which a refused paste must leave in place.
    const QString caricato = e->text();
    e->setFocus();
    e->selectAll();
    QApplication::clipboard()->setText(appunti);
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    if (mostrato.isEmpty()) {
        QCOMPARE(e->text(), caricato);
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown.at(0).title, TestoDaId(311));
        // 641 is also the text of SogFal's label (see titoliEdEtichette), so the message names the
        // row by its label.
        QVERIFY(m_prompts->shown.at(0).text.startsWith(TestoDaId(360)));
        QVERIFY(m_prompts->shown.at(0).text.contains(TestoDaId(641)));
    } else {
        QCOMPARE(e->text(), mostrato);
        QVERIFY(m_prompts->shown.isEmpty());
    }
    // Saving even after a refusal: the box is unchanged then, and the project must be too.
    QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("imgSalva")), Qt::LeftButton);
    QVERIFY(!f->isVisible());
    if (mostrato.isEmpty()) {
        QCOMPARE(righe(*db), prima);
    } else {
        const QVariant v = db->scalar(QStringLiteral("SELECT SggFal FROM ParametriSito"));
        // Stored as a double and compared with == rather than fuzzily. On failure all 17 digits
        // are printed so a rounding difference can be seen.
        QCOMPARE(v.typeId(), QMetaType::Double);
        QVERIFY2(v.toDouble() == salvato, qPrintable(QString::number(v.toDouble(), 'g', 17)));
    }
}

// Typed as the boxes show it, an exponent is saved as its number; a stored
// negative value, which the program takes as missing, shows as missing and
// stays as it is while its box is not changed.
void TstFinestre::esponenteENegativi()
{
    auto db = progetto();
    // A negative stored value must load as an empty box and survive a save that does not touch its
    // box.
    db->execute(QStringLiteral("UPDATE ParametriSito SET SpessFrangiaCap = -1"));
    auto f = apri(QStringLiteral("frmProp_VapIndFalda"));
    QVERIFY(f);
    QCOMPARE(f->casella(QStringLiteral("SpeFraCap"))->text(), QString());
    QLineEdit *e = f->casella(QStringLiteral("SogFal"));
    // Typed in the boxes' own exponent form. It must stay as typed and be saved as 0.3.
    digita(e, QStringLiteral("3E-01"));
    QCOMPARE(e->text(), QStringLiteral("3E-01"));
    QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("imgSalva")), Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QVERIFY(m_prompts->shown.isEmpty());
    QCOMPARE(db->scalar(QStringLiteral("SELECT SggFal FROM ParametriSito")).toDouble(), 0.3);
    QCOMPARE(db->scalar(QStringLiteral("SELECT SpessFrangiaCap FROM ParametriSito")).toDouble(), -1.0);
}

// ------------------------------------------------------------------ save and load failures

// A changed box that is no number: a message naming its row, the focus on
// it, nothing written, the window open.
void TstFinestre::salvataggioRifiutato()
{
    // An exponent still being typed ("3E-") is no number either.
    for (const QString &cattivo : {QString(), QStringLiteral(","), QStringLiteral("1,2,3"), QStringLiteral("3E-")}) {
        // Cleared on each pass, since shown keeps every message raised so far.
        m_prompts->shown.clear();
        auto db = progetto();
        const auto prima = righe(*db);
        auto f = apri(QStringLiteral("frmProp_VapIndFalda"));
        QVERIFY(f);
        // A valid change is typed first, so the check against prima also proves that this change
        // is not saved when another box is bad.
        digita(f->casella(QStringLiteral("PesCorAdu")), QStringLiteral("80"));
        QLineEdit *e = f->casella(QStringLiteral("AltEdiRes"));
        // setText plants text the key filter might refuse, such as a lone separator or several
        // separators.
        e->setText(cattivo);
        QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("imgSalva")), Qt::LeftButton);
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown.at(0).title, TestoDaId(311));
        QVERIFY(m_prompts->shown.at(0).text.contains(TestoDaId(613)));
        QVERIFY(f->isVisible());
        // The bad box gets the focus. QTRY waits for it to arrive through the event loop.
        QTRY_COMPARE(QApplication::focusWidget(), e);
        QCOMPARE(righe(*db), prima);
    }
}

// A database that refuses the save: reported, nothing kept, the window open
// with what the user typed.
void TstFinestre::salvataggioFallito()
{
    auto db = progetto();
    const auto prima = righe(*db);
    auto f = apri(QStringLiteral("frmProp_VapApeFalda"));
    QVERIFY(f);
    // The trigger is added after the window has loaded, so only the save's UPDATE of ParametriSito
    // fails, with ABORT.
    db->execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE ON ParametriSito"
                               " BEGIN SELECT RAISE(ABORT, 'sola lettura'); END"));
    // PesCorBam lives in ParametriEsposizioneUmana, which has no trigger. The final comparison
    // still expects it unwritten, so the save's writes to both tables must stand or fall together.
    digita(f->casella(QStringLiteral("PesCorBam")), QStringLiteral("18"));
    digita(f->casella(QStringLiteral("VelVen")), QStringLiteral("300"));
    QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("imgSalva")), Qt::LeftButton);
    QCOMPARE(m_prompts->shown.size(), 1);
    QVERIFY(m_prompts->shown.at(0).text.startsWith(TestoDaId(315)));
    QCOMPARE(m_prompts->shown.at(0).icon, MsgIcon::Critical);
    QVERIFY(f->isVisible());
    QCOMPARE(f->casella(QStringLiteral("VelVen"))->text(), QStringLiteral("300"));
    // The trigger is removed before the rows are read again.
    db->execute(QStringLiteral("DROP TRIGGER rifiuta"));
    QCOMPARE(righe(*db), prima);
}

// Another project written over the file while the window shows the old
// one: the save writes nothing, and the boxes keep what was typed.
void TstFinestre::nessunSalvataggioSuUnAltroProgetto()
{
    auto db = progetto();
    auto f = apri(QStringLiteral("frmProp_VapApeFalda"));
    QVERIFY(f);
    digita(f->casella(QStringLiteral("VelVen")), QStringLiteral("300"));
    // The helper returns an empty text when the save behaved, and otherwise a description that
    // QVERIFY2 prints. The lambda changes the other project that replaces the file.
    const QString esito = test::salvaSuAltroProgetto(f.get(), *m_prompts, [](db::Database &d) {
        d.execute(QStringLiteral("UPDATE ParametriEsposizioneUmana SET PesoCorporeoAdulti = 60"));
    });
    QVERIFY2(esito.isEmpty(), qPrintable(esito));
    QCOMPARE(f->casella(QStringLiteral("VelVen"))->text(), QStringLiteral("300"));
}

// A load that fails must show one message and leave apertura() returning false, first for a
// missing column and then for a file that can't be opened.
void TstFinestre::caricamentoFallito()
{
    auto db = progetto();
    // With VelVen gone, loading this window's fields fails; the message must name the missing
    // column.
    db->execute(QStringLiteral("ALTER TABLE ParametriSito DROP COLUMN VelVen"));
    // Built directly rather than through apri(), so the failed window is neither shown nor checked
    // for exposure.
    FinestraParametriPercorso f(*descrizioneFinestra(QStringLiteral("frmProp_VapApeFalda")));
    QVERIFY(!f.apertura());
    QCOMPARE(m_prompts->shown.size(), 1);
    QVERIFY(m_prompts->shown.at(0).text.startsWith(TestoDaId(404)));
    QVERIFY(m_prompts->shown.at(0).text.contains(QLatin1String("VelVen")));
    QVERIFY(!f.isVisible());
    // So does a project that cannot be opened.
    m_prompts->shown.clear();
    // This file is never created in m_dir, so opening the project fails.
    modVesk().sPercorsoDB = m_dir.filePath(QStringLiteral("manca.mdb"));
    FinestraParametriPercorso g(*descrizioneFinestra(QStringLiteral("frmProp_IngSuolo")));
    QVERIFY(!g.apertura());
    QCOMPARE(m_prompts->shown.size(), 1);
    QVERIFY(m_prompts->shown.at(0).text.startsWith(TestoDaId(404)));
    QCOMPARE(m_prompts->shown.at(0).title, TestoDaId(311));
}

// Exit, the close box, Esc and Enter write nothing; only the first two close.
void TstFinestre::esciNonScrive()
{
    // Types a change, then tries Esc, Return and Enter before exiting, and checks that nothing
    // reaches the database.
    auto db = progetto();
    const auto prima = righe(*db);
    auto f = apri(QStringLiteral("frmProp_ConDer"));
    QVERIFY(f);
    digita(f->casella(QStringLiteral("CarSuo")), QStringLiteral("2"));
    // Each key goes both to the box and to the window itself; the window must stay open after all
    // of them.
    for (Qt::Key k : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(f->casella(QStringLiteral("CarSuo")), k);
        QTest::keyClick(f.get(), k);
        QVERIFY(f->isVisible());
    }
    // The exit image closes the dialog as Rejected.
    QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("imgEsci")), Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Rejected));
    // A second window closed through its close box: close() must agree to close without asking and
    // without writing the typed "2".
    auto g = apri(QStringLiteral("frmProp_ConDer"));
    digita(g->casella(QStringLiteral("CarSuo")), QStringLiteral("2"));
    QVERIFY(g->close());
    QCOMPARE(righe(*db), prima);
    QVERIFY(m_prompts->shown.isEmpty());
}

// ------------------------------------------------------------------ the panel

void TstFinestre::pannello_data()
{
    // Only windows whose description has a pannello get rows, in language 1 (suffix "it") and 2
    // (suffix "en").
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("lingua");
    for (int lingua : {1, 2})
        for (const QString &n : nomiFinestre())
            if (descrizioneFinestra(n)->pannello)
                QTest::addRow("%s_%s", qPrintable(n), lingua == 1 ? "it" : "en") << n << lingua;
}

// Showing the panel widens the window by its width and 100 twips, the label
// reads 402; hiding it restores the exact width and 401. The window stays on
// the screen.
void TstFinestre::pannello()
{
    // Shows and hides the formula panel at the design place, at the screen's corner and near its
    // right edge, checking sizes, places and label texts each time.
    QFETCH(QString, nome);
    QFETCH(int, lingua);
    modVesk().iLingua = lingua;
    // The handle is dropped: only the project path set by progetto() matters here.
    progetto();
    auto f = apri(nome, true, false);
    QVERIFY(f);
    auto *dx = f->findChild<QWidget *>(QStringLiteral("imgFreccia_DX"));
    auto *sx = f->findChild<QWidget *>(QStringLiteral("imgFreccia_SX"));
    // At its design place the window with its panel is on the screen.
    const QRect area = f->screen()->availableGeometry();
    const QPoint postoDiProgetto = f->pos();
    QTest::mouseClick(dx, Qt::LeftButton);
    // Containment is required only when the frame can fit on the screen at all.
    if (f->frameGeometry().width() <= area.width() && f->frameGeometry().height() <= area.height())
        QVERIFY(area.contains(f->frameGeometry()));
    // Pictures are taken only when VESK_SCREENSHOTS names a folder, and only for one window.
    const QString cartella = qEnvironmentVariable("VESK_SCREENSHOTS");
    if (!cartella.isEmpty() && nome == QLatin1String("frmProp_VapApeSuoloPro")) {
        QTest::qWait(200);
        f->screen()->grabWindow(0).save(QStringLiteral("%1/%2_pannello_schermo_%3x%4_%5.png")
                                            .arg(cartella, nome)
                                            .arg(area.width())
                                            .arg(area.height())
                                            .arg(lingua == 1 ? "it" : "en"));
    }
    QTest::mouseClick(sx, Qt::LeftButton);
    QCOMPARE(f->pos(), postoDiProgetto);
    // At the screen's top-left corner, where the panel always has room to grow.
    f->move(area.topLeft());
    auto *etichetta = f->findChild<QLabel *>(QStringLiteral("lblformula"));
    auto *pannello = f->findChild<QGroupBox *>(QStringLiteral("frFormula"));
    auto *barra = f->findChild<QWidget *>(QStringLiteral("frOperazioni"));
    QCOMPARE(etichetta->text(), TestoDaId(401));
    QVERIFY(dx->isVisible() && !sx->isVisible() && !pannello->isVisible());
    const QRect prima = f->geometry();
    const int barraPrima = barra->width();
    auto *equazione = f->findChild<EquazioneWidget *>(QStringLiteral("Picture1"));
    // The panel's designed width is the larger of its design width in twips and the equation's
    // size hint plus 40.
    const int progettata = std::max(twips(descrizioneFinestra(nome)->pannello->larghezzaTwips),
                                    equazione->sizeHint().width() + 40);
    QTest::mouseClick(dx, Qt::LeftButton);
    QVERIFY(pannello->isVisible() && sx->isVisible() && !dx->isVisible());
    QCOMPARE(etichetta->text(), TestoDaId(402));
    // The window grows by the panel's width plus a twips(100) gap. The panel starts just past that
    // gap, at the old width plus twips(100).
    QCOMPARE(f->width(), prima.width() + pannello->width() + twips(100));
    QCOMPARE(f->geometry().topLeft(), prima.topLeft());
    QCOMPARE(pannello->x(), prima.width() + twips(100));
    QCOMPARE(equazione->equazione().chiave(), descrizioneFinestra(nome)->pannello->equazione);
    // As designed where the screen has room; else as wide as the screen
    // leaves it (the legend wraps, the equation draws smaller to a limit,
    // the window may grow taller), with nothing cut.
    const int bordi = f->frameGeometry().width() - f->width();
    // Example: a window 600 wide with 16 of frame, a gap of 7 and a designed panel of 400 needs
    // 1023 on screen.
    if (prima.width() + bordi + twips(100) + progettata <= area.width()) {
        QCOMPARE(pannello->width(), progettata);
        QCOMPARE(f->height(), prima.height()); // it grows to the right only
    } else {
        // On a narrow screen the panel may be narrower, or the equation drawn smaller (fattore
        // below 1.3), but never narrower than the equation's size hint. The frame stays within the
        // screen unless fattore has fallen below 1.11.
        QVERIFY(pannello->width() < progettata || equazione->fattore() < 1.3);
        QVERIFY(pannello->width() >= equazione->sizeHint().width());
        QVERIFY(f->frameGeometry().width() <= area.width() || equazione->fattore() < 1.11);
        QVERIFY(f->height() >= prima.height());
    }
    // The operations bar keeps its width while the panel is shown.
    QCOMPARE(barra->width(), barraPrima); // the bar keeps its width
    QTest::mouseClick(sx, Qt::LeftButton);
    QCOMPARE(f->geometry(), prima);
    QCOMPARE(etichetta->text(), TestoDaId(401));
    QVERIFY(dx->isVisible() && !sx->isVisible() && !pannello->isVisible());
    // After hiding, windows with regolaBarra fit the bar to the frame width less twips(100); the
    // others keep it as it was.
    if (descrizioneFinestra(nome)->regolaBarra)
        QCOMPARE(barra->width(), f->frameGeometry().width() - twips(100));
    else
        QCOMPARE(barra->width(), barraPrima);
    // Again: the same widths.
    QTest::mouseClick(dx, Qt::LeftButton);
    QCOMPARE(f->width(), prima.width() + pannello->width() + twips(100));
    QTest::mouseClick(sx, Qt::LeftButton);
    QCOMPARE(f->geometry(), prima);

    // Near the screen's right edge the panel brings the window back onto
    // the screen, and hiding it puts the window back where it stood.
    const QPoint aDestra(area.right() + 1 - f->frameGeometry().width() - 10, area.top() + 30);
    f->move(aDestra);
    QTest::mouseClick(dx, Qt::LeftButton);
    const QRect cornice = f->frameGeometry();
    // A frame wider than the screen is instead expected flush with the screen's left edge.
    if (cornice.width() <= area.width())
        QVERIFY2(area.contains(cornice), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                         .arg(cornice.x()).arg(cornice.y())
                                                         .arg(cornice.width()).arg(cornice.height())));
    else
        QCOMPARE(cornice.left(), area.left());
    QTest::mouseClick(sx, Qt::LeftButton);
    QCOMPARE(f->pos(), aDestra);
}

void TstFinestre::pannelloSulloSchermoPiccolo_data()
{
    // Two small screen sizes, both languages, and every window that has a panel.
    QTest::addColumn<QSize>("dimensione");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("lingua");
    for (const QSize d : {QSize(1024, 768), QSize(1024, 600)})
        for (int lingua : {1, 2})
            for (const QString &n : nomiFinestre())
                if (descrizioneFinestra(n)->pannello)
                    QTest::addRow("%dx%d %s_%s", d.width(), d.height(), qPrintable(n), lingua == 1 ? "it" : "en")
                        << d << n << lingua;
}

// On a small laptop's screen each window opens at its design place over
// the site model and lies, with its panel shown, whole inside the screen,
// caption and close box included.
void TstFinestre::pannelloSulloSchermoPiccolo()
{
    QFETCH(QSize, dimensione);
    QFETCH(QString, nome);
    QFETCH(int, lingua);
    // test::schermo gives null when no screen of that size is available, and the test is skipped.
    QScreen *schermo = test::schermo(dimensione);
    if (!schermo)
        QSKIP(test::kSenzaSchermi);
    modVesk().iLingua = lingua;
    progetto();
    QWidget modello; // the site model, maximised on that screen
    modello.setGeometry(schermo->availableGeometry());
    modello.show();
    // The maximised widget is passed as the opener, so the window must open on the same screen.
    auto f = apri(nome, true, true, {}, &modello);
    QVERIFY(f);
    QCOMPARE(f->screen(), schermo);
    const QRect area = schermo->availableGeometry();
    QVERIFY(area.contains(f->frameGeometry()));
    QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("imgFreccia_DX")), Qt::LeftButton);
    QVERIFY(f->findChild<QGroupBox *>(QStringLiteral("frFormula"))->isVisible());
    const QRect cornice = f->frameGeometry();
    // On failure the frame is printed relative to the screen's available area.
    QVERIFY2(area.contains(cornice), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(cornice.x() - area.x())
                                                    .arg(cornice.y() - area.y()).arg(cornice.width())
                                                    .arg(cornice.height())));
}

// ------------------------------------------------------------------ single-value boxes

void TstFinestre::singole_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("caselle");
    QTest::addColumn<bool>("res");
    QTest::addColumn<bool>("com");
    QTest::addColumn<QString>("da");   // the receptor box whose left it starts at
    QTest::addColumn<QString>("fino"); // the receptor box whose right it ends at
    // The three windows that have boxes holding one value for all receptors, with those boxes.
    const QList<QPair<const char *, QStringList>> finestre = {
        {"frmProp_InaApePol", {"ConPolApe"}},
        {"frmProp_InaIndPol", {"ConPolApe", "FraPolInd"}},
        {"frmProp_ConDer", {"CarSuo"}}};
    for (const auto &[n, c] : finestre) {
        // The expected span follows the shown columns: both gives PesCorAdu to PesCorLav,
        // residential gives PesCorAdu to PesCorBam, industrial gives PesCorLav alone.
        QTest::addRow("%s entrambi", n) << n << c << true << true << "PesCorAdu" << "PesCorLav";
        QTest::addRow("%s residenziale", n) << n << c << true << false << "PesCorAdu" << "PesCorBam";
        QTest::addRow("%s industriale", n) << n << c << false << true << "PesCorLav" << "PesCorLav";
    }
}

// A box holding one value for all receptors covers the shown columns, and
// keeps its row; the indoor dust window's boxes (below the receptor frame)
// follow the same rule, both receptors included.
void TstFinestre::singole()
{
    // Checks each single-value box's edges against the receptor boxes it must span, and that it
    // overlaps none of them.
    QFETCH(QString, nome);
    QFETCH(QStringList, caselle);
    QFETCH(bool, res);
    QFETCH(bool, com);
    QFETCH(QString, da);
    QFETCH(QString, fino);
    progetto();
    auto f = apri(nome, res, com);
    QVERIFY(f);
    // The picture is named after the window and the data tag's second word, e.g.
    // "frmProp_ConDer_industriale".
    test::istantanea(f.get(), QStringLiteral("%1_%2").arg(nome, QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 1)));
    const QRect inizio = rettangolo(f->casella(da), f.get());
    const QRect fine = rettangolo(f->casella(fino), f.get());
    for (const QString &c : caselle) {
        QLineEdit *e = f->casella(c);
        QVERIFY(e->isVisibleTo(f.get()));
        const QRect r = rettangolo(e, f.get());
        QCOMPARE(r.left(), inizio.left());
        QCOMPARE(r.right(), fine.right());
        QCOMPARE(r.height(), inizio.height());
        // Its own row: it overlaps no receptor box.
        for (const CampoModulo &k : f->modulo().caselle())
            if (k.ricettore)
                QVERIFY(!r.intersects(rettangolo(f->casella(k.nome), f.get())));
    }
}

// ------------------------------------------------------------------ the workers' boxes

void TstFinestre::lavoratoriQuattroCaratteri()
{
    // Sets a stored value longer than four characters before opening.
    auto db = progetto();
    // Used further down to check that a longer stored value loads whole and saves unchanged.
    db->execute(QStringLiteral("UPDATE ParametriEsposizioneUmana SET DurataEsposizioneLavoratori = 25.125"));
    auto f = apri(QStringLiteral("frmProp_IngSuolo"));
    QVERIFY(f);
    // A fifth typed character is refused in the workers' boxes only.
    digita(f->casella(QStringLiteral("PesCorLav")), QStringLiteral("1234"));
    QTest::keyClicks(f->casella(QStringLiteral("PesCorLav")), QStringLiteral("5"));
    QCOMPARE(f->casella(QStringLiteral("PesCorLav"))->text(), QStringLiteral("1234"));
    // Of "12,345" only the first four characters remain: "12,3".
    digita(f->casella(QStringLiteral("TasIngLav")), QStringLiteral("12,345"));
    QCOMPARE(f->casella(QStringLiteral("TasIngLav"))->text(), QStringLiteral("12,3"));
    // The exponent form the boxes show goes in whole, never cut into another number.
    digita(f->casella(QStringLiteral("TasIngLav")), QStringLiteral("1E-05"));
    QCOMPARE(f->casella(QStringLiteral("TasIngLav"))->text(), QStringLiteral("1E-05"));
    // The adults' and children's boxes take five characters without a cut.
    digita(f->casella(QStringLiteral("PesCorAdu")), QStringLiteral("12345"));
    QCOMPARE(f->casella(QStringLiteral("PesCorAdu"))->text(), QStringLiteral("12345"));
    digita(f->casella(QStringLiteral("PesCorBam")), QStringLiteral("12345"));
    QCOMPARE(f->casella(QStringLiteral("PesCorBam"))->text(), QStringLiteral("12345"));
    // A paste longer than the limit is refused whole, never cut short.
    f->casella(QStringLiteral("FreEspLav"))->clear();
    QApplication::clipboard()->setText(QStringLiteral("12345"));
    QTest::keyClick(f->casella(QStringLiteral("FreEspLav")), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f->casella(QStringLiteral("FreEspLav"))->text(), QString());
    QCOMPARE(m_prompts->shown.size(), 1);
    QVERIFY(m_prompts->shown.at(0).text.startsWith(TestoDaId(360)));
    // A longer stored value loads whole, cannot grow, and saves unchanged.
    QLineEdit *durata = f->casella(QStringLiteral("DurEspLav"));
    QCOMPARE(durata->text(), QStringLiteral("25,125"));
    durata->setFocus();
    durata->end(false);
    // Typing at the end of the loaded "25,125" adds nothing.
    QTest::keyClicks(durata, QStringLiteral("7"));
    QCOMPARE(durata->text(), QStringLiteral("25,125"));
    // A change in another box so that the save has something to write. The checks below then prove
    // that 25.125, 1234 and 1e-05 reach the database as they stand.
    digita(f->casella(QStringLiteral("FreEspLav")), QStringLiteral("200"));
    QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("imgSalva")), Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QCOMPARE(db->scalar(QStringLiteral("SELECT DurataEsposizioneLavoratori FROM ParametriEsposizioneUmana")).toDouble(),
             25.125);
    QCOMPARE(db->scalar(QStringLiteral("SELECT PesoCorporeoLavoratori FROM ParametriEsposizioneUmana")).toDouble(),
             1234.0);
    QCOMPARE(db->scalar(QStringLiteral("SELECT TassoIngestioneSuoloLavoratori FROM ParametriEsposizioneUmana"))
                 .toDouble(),
             1e-05);
    // The other windows' workers' boxes have no such limit.
    auto g = apri(QStringLiteral("frmProp_ConDer"));
    digita(g->casella(QStringLiteral("PesCorLav")), QStringLiteral("12345"));
    QCOMPARE(g->casella(QStringLiteral("PesCorLav"))->text(), QStringLiteral("12345"));
}

// ------------------------------------------------------------------ shared fields

void TstFinestre::condivisi_data()
{
    // Each row saves one box in one window and reads a box in another window that edits the same
    // field.
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("casellaDa");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("casellaA");
    QTest::newRow("aria nel suolo") << "frmProp_VapIndFalda" << "AriSuo" << "frmProp_DilSuoloFalda" << "AriSuo";
    QTest::newRow("edifici") << "frmProp_VapIndSuoloPro" << "AltEdiInd" << "frmProp_VapIndProdLib" << "AltEdiInd";
    QTest::newRow("peso corporeo") << "frmProp_IngSuolo" << "PesCorBam" << "frmProp_VapApeSuoloPro" << "PesCorBam";
    // The box names differ but the field is the same. Both InaApeLav here and InaIndLav in
    // VapApeFalda are bound to TassoInalazioneApertoLavoratori.
    QTest::newRow("tasso all'aperto") << "frmProp_InaApePol" << "InaApeLav" << "frmProp_VapApeFalda" << "InaIndLav";
    QTest::newRow("polvere") << "frmProp_InaApePol" << "ConPolApe" << "frmProp_InaIndPol" << "ConPolApe";
    QTest::newRow("vento") << "frmProp_VapApeProdLib" << "VelVen" << "frmProp_VapApeSuoloSup" << "VelVen";
    QTest::newRow("profondità superficiale") << "frmProp_VapIndSuoloSup" << "ProCon" << "frmProp_VapApeSuoloSup"
                                             << "ProCon";
    QTest::newRow("soggiacenza") << "frmProp_VapApeFalda" << "SogFal" << "frmProp_VapIndFalda" << "SogFal";
    // ProSor and SpeAcqCon are both bound to SpessAcqConMigFas.
    QTest::newRow("sorgente") << "frmProp_DilSuoloProf" << "ProSor" << "frmProp_MigFasDisFalda" << "SpeAcqCon";
    QTest::newRow("sorgente, ritorno") << "frmProp_MigFas_RisIdrica" << "SpeAcqCon" << "frmProp_DilSuoloFalda"
                                       << "ProSor";
    QTest::newRow("distanza") << "frmProp_MigFasProdLibDisFalda" << "DisPun" << "frmProp_DilSuoloProf" << "DisPun";
    QTest::newRow("larghezza zona") << "frmProp_MigFasProdLibDisFalda" << "LarZon" << "frmProp_VapApeProdLib"
                                    << "LarZon";
}

// A value saved in one window shows in another that edits the same field.
void TstFinestre::condivisi()
{
    // Saves a distinct value in the first window and expects it loaded, with the comma separator,
    // in the second.
    QFETCH(QString, da);
    QFETCH(QString, casellaDa);
    QFETCH(QString, a);
    QFETCH(QString, casellaA);
    progetto();
    auto f = apri(da);
    QVERIFY(f);
    digita(f->casella(casellaDa), QStringLiteral("4321,5"));
    QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("imgSalva")), Qt::LeftButton);
    QVERIFY(!f->isVisible());
    auto g = apri(a);
    QVERIFY(g);
    QCOMPARE(g->casella(casellaA)->text(), QStringLiteral("4321,5"));
}

// ------------------------------------------------------------------ the box that opened a window

void TstFinestre::provenienza_data()
{
    // titolo and coda are text ids for the caption and the tooltip's tail; zero means none.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("sFrom");
    QTest::addColumn<int>("titolo"); // 0: none
    QTest::addColumn<int>("coda");
    QTest::addColumn<bool>("minuscola");
    QTest::addColumn<QString>("titoloFoglio"); // "550 ~165": ids, "~" lower case
    QTest::newRow("DilSuoSuolo") << "frmProp_DilSuoloProf" << "ckPE_DilSuoSuolo" << 146 << 165 << true << "550 ~165";
    QTest::newRow("DilSuoSuolo_Prof") << "frmProp_DilSuoloProf" << "ckPE_DilSuoSuolo_Prof" << 158 << 159 << true
                                      << "550 ~159";
    QTest::newRow("DilSup_RisIdr") << "frmProp_DilSuoloFalda" << "ckPE_DilSup_RisIdr" << 147 << 774 << false
                                   << "550 ~774";
    // Here the tooltip's tail (774) and the sheet's title (161) come from different ids.
    QTest::newRow("DilPro_RisIdr") << "frmProp_DilSuoloFalda" << "ckPE_DilPro_RisIdr" << 160 << 774 << false
                                   << "550 ~161";
    // Compared exactly: another case names no box.
    QTest::newRow("maiuscole") << "frmProp_DilSuoloProf" << "ckpe_dilsuosuolo" << 0 << 0 << true << "550";
}

// sFrom chooses the caption, the tooltip's tail (lower-cased or not) and
// what the sheet is handed.
void TstFinestre::provenienza()
{
    // Checks, in each language, the caption, the tooltip of the equation image and the title of
    // the sheet that image opens.
    QFETCH(QString, nome);
    QFETCH(QString, sFrom);
    QFETCH(int, titolo);
    QFETCH(int, coda);
    QFETCH(bool, minuscola);
    QFETCH(QString, titoloFoglio);
    progetto();
    // A new window per language, since the texts are set when it opens.
    for (int lingua : {1, 2}) {
        modVesk().iLingua = lingua;
        auto f = apri(nome, false, false, sFrom);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), titolo ? testo(titolo, lingua) : QString());
        QString fine = coda ? testo(coda, lingua) : QString();
        if (minuscola)
            fine = fine.toLower();
        const QString suggerimento = f->findChild<QWidget *>(QStringLiteral("imgEquazione"))->toolTip();
        // For example, DilSuoSuolo expects testo(740) + lower(testo(550)) + " " +
        // lower(testo(165)).
        QCOMPARE(suggerimento, testo(740, lingua) + testo(550, lingua).toLower()
                                   + (coda ? QStringLiteral(" ") + fine : QString()));
        // "550 ~165" becomes testo(550), a space, then the lower-cased testo(165).
        QStringList parti;
        for (const QString &p : titoloFoglio.split(QLatin1Char(' ')))
            parti << (p.startsWith(QLatin1Char('~')) ? testo(p.mid(1).toInt(), lingua).toLower()
                                                     : testo(p.toInt(), lingua));
        QString visto;
        // Catches the modal sheet as it opens, records its title and rejects it so the click
        // returns.
        GuardiaModali guardia([&](QWidget *w) {
            if (auto *foglio = qobject_cast<FoglioFormule *>(w)) {
                visto = foglio->windowTitle();
                foglio->reject();
            }
        });
        QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("imgEquazione")), Qt::LeftButton);
        // Exactly one modal window must have opened.
        QCOMPARE(guardia.viste(), 1);
        QCOMPARE(visto, parti.join(QLatin1Char(' ')));
        QVERIFY(f->isVisible());
    }
}

// ------------------------------------------------------------------ hidden boxes

// Hidden but bound: loaded, never shown, kept bit for bit by a save of
// another box, a Null one included; one field under two labels.
void TstFinestre::nascosteLegate()
{
    // Each of the three windows gets its own project with the same planted values.
    for (const char *nome : {"frmProp_DilSuoloFalda", "frmProp_MigFas_RisIdrica", "frmProp_MigFasDisFalda"}) {
        auto db = progetto();
        // NULL, a number with more digits than a box shows, and a value read by a box with a
        // different name in each window.
        db->execute(QStringLiteral("UPDATE ParametriSito SET InfEff = NULL, DistPuntoConf = 123.456789012345678,"
                                   " SpessAcqConMigFas = 2.75"));
        const auto prima = righe(*db);
        auto f = apri(QLatin1String(nome));
        QVERIFY(f);
        const bool distanzaVista = QLatin1String(nome) == QLatin1String("frmProp_MigFasDisFalda");
        QCOMPARE(f->casella(QStringLiteral("DisPun"))->isVisibleTo(f.get()), distanzaVista);
        // 123.456789012345678 shows rounded to 15 significant digits. As the box is never changed,
        // the save must keep the full stored value, which quote() in righe() compares exactly.
        QCOMPARE(f->casella(QStringLiteral("DisPun"))->text(), QStringLiteral("123,456789012346"));
        // InfEff is a shown box in DilSuoloFalda, so it is checked as hidden only in the other two
        // windows.
        if (f->casella(QStringLiteral("InfEff")) && QLatin1String(nome) != QLatin1String("frmProp_DilSuoloFalda"))
            QVERIFY(!f->casella(QStringLiteral("InfEff"))->isVisibleTo(f.get()));
        // The field SpessAcqConMigFas is behind ProSor in DilSuoloFalda and behind SpeAcqCon in
        // the migration windows.
        QLineEdit *spessore = f->casella(QStringLiteral("ProSor")) ? f->casella(QStringLiteral("ProSor"))
                                                                   : f->casella(QStringLiteral("SpeAcqCon"));
        QCOMPARE(spessore->text(), QStringLiteral("2,75"));
        // The one change: PorEff must read "real:0.25" and every other column, the NULL and the
        // long number included, must be unchanged.
        digita(f->casella(QStringLiteral("PorEff")), QStringLiteral("0,25"));
        QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("imgSalva")), Qt::LeftButton);
        QVERIFY(!f->isVisible());
        auto dopo = righe(*db);
        QCOMPARE(dopo.take(QStringLiteral("PorEff")), QStringLiteral("real:0.25"));
        auto attese = prima;
        attese.remove(QStringLiteral("PorEff"));
        QCOMPARE(dopo, attese);
    }
}

// ------------------------------------------------------------------ the resize rule

void TstFinestre::regolaRidimensiona()
{
    // Worked figures for a width of 7380: the bar is 150 less, at 7230, with the save, exit and
    // equation images at 3135, 4095 and 6270.
    const auto p = FinestraParametriPercorso::regolaRidimensiona(7380.0f);
    QCOMPARE(p.barra, 7230.0f);
    QCOMPARE(p.salva, 3135.0f);
    QCOMPARE(p.esci, 4095.0f);
    QCOMPARE(p.equazione, 6270.0f);
    progetto();
    for (const char *nome : {"frmProp_MigFas_RisIdrica", "frmProp_MigFasDisFalda"}) {
        auto f = apri(QLatin1String(nome));
        QVERIFY(f);
        // The frame width in pixels times 15 gives the value passed to regolaRidimensiona. Its
        // results are divided by 15 and rounded to compare with pixel positions.
        const int esterna = f->frameGeometry().width() * 15;
        const auto q = FinestraParametriPercorso::regolaRidimensiona(float(esterna));
        QCOMPARE(f->findChild<QWidget *>(QStringLiteral("frOperazioni"))->width(), int(std::lround(q.barra / 15)));
        QCOMPARE(f->findChild<QWidget *>(QStringLiteral("frOperazioni"))->x(), 0);
        QCOMPARE(f->findChild<QWidget *>(QStringLiteral("imgSalva"))->x(), int(std::lround(q.salva / 15)));
        QCOMPARE(f->findChild<QWidget *>(QStringLiteral("imgEsci"))->x(), int(std::lround(q.esci / 15)));
        QCOMPARE(f->findChild<QWidget *>(QStringLiteral("imgEquazione"))->x(), int(std::lround(q.equazione / 15)));
    }
    // The product window keeps its design places whatever its width.
    auto g = apri(QStringLiteral("frmProp_MigFasProdLibDisFalda"));
    QCOMPARE(g->findChild<QWidget *>(QStringLiteral("imgSalva"))->x(), twips(2790));
    QCOMPARE(g->findChild<QWidget *>(QStringLiteral("imgEsci"))->x(), twips(3675));
    QCOMPARE(g->findChild<QWidget *>(QStringLiteral("imgEquazione"))->x(), twips(6405));
}

// ------------------------------------------------------------------ the sheets

// The soil-vapour sheets follow the window that opened them last.
void TstFinestre::fogliDaiVaporiDelSuolo()
{
    // Opens six soil-vapour windows in turn, clicks each equation image, and records the title of
    // each sheet that opens.
    progetto();
    QStringList titoli;
    GuardiaModali guardia([&](QWidget *w) {
        if (auto *foglio = qobject_cast<FoglioFormule *>(w)) {
            titoli << foglio->windowTitle();
            foglio->reject();
        }
    });
    // The windows alternate, so each title must follow the window just clicked rather than the one
    // before.
    for (const char *nome : {"frmProp_VapIndSuoloSup", "frmProp_VapIndSuoloPro", "frmProp_VapIndSuoloSup",
                             "frmProp_VapApeSuoloPro", "frmProp_VapApeSuoloSup", "frmProp_VapApeSuoloPro"}) {
        auto f = apri(QLatin1String(nome));
        QVERIFY(f);
        QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("imgEquazione")), Qt::LeftButton);
    }
    // Indoor titles carry the prefix of texts 550 and 739 followed by the lower-cased 202 (Sup) or
    // 203 (Pro). Outdoor titles are 757 (Pro) and 756 (Sup) with no prefix.
    const QString ind = TestoDaId(550) + QStringLiteral(" ") + TestoDaId(739) + QStringLiteral(" ");
    QCOMPARE(titoli, (QStringList{ind + TestoDaId(202).toLower(), ind + TestoDaId(203).toLower(),
                                  ind + TestoDaId(202).toLower(), TestoDaId(757), TestoDaId(756), TestoDaId(757)}));
}

// Sheets without a place of their own open centred on their window, also
// when its panel has widened it, and right after a fixed opening.
void TstFinestre::fogliCentrati()
{
    progetto();
    // For each sheet: its rectangle, and the opener's frame at the moment the sheet was shown.
    QList<QPair<QRect, QRect>> visti; // sheet, opener
    // Updated before each click so the guard reads the window that opened the sheet. QPointer goes
    // null if that window is destroyed.
    QPointer<QWidget> apritore;
    GuardiaModali guardia([&](QWidget *w) {
        if (auto *foglio = qobject_cast<FoglioFormule *>(w)) {
            visti << qMakePair(QRect(foglio->pos(), foglio->size()), apritore->frameGeometry());
            foglio->reject();
        }
    });
    // On a desktop screen, where each sheet has room at its place.
    QScreen *desktop = test::desktop();
    if (!desktop)
        QSKIP(test::kSenzaSchermi);
    const QPoint angolo = desktop->geometry().topLeft();
    auto prodotto = apri(QStringLiteral("frmProp_VapIndProdLib"));
    prodotto->move(angolo + QPoint(300, 200));
    // The panel is shown first, so the first sheet is centred on the widened frame.
    prodotto->mostraPannello();
    apritore = prodotto.get();
    QTest::mouseClick(prodotto->findChild<QWidget *>(QStringLiteral("imgEquazione")), Qt::LeftButton);
    // Each window is destroyed before the next opens.
    prodotto.reset();
    auto dissolta = apri(QStringLiteral("frmProp_MigFasDisFalda"));
    dissolta->move(angolo + QPoint(500, 300));
    apritore = dissolta.get();
    QTest::mouseClick(dissolta->findChild<QWidget *>(QStringLiteral("imgEquazione")), Qt::LeftButton);
    dissolta.reset();
    auto libero = apri(QStringLiteral("frmProp_MigFasProdLibDisFalda"));
    libero->move(angolo + QPoint(200, 300));
    apritore = libero.get();
    QTest::mouseClick(libero->findChild<QWidget *>(QStringLiteral("imgEquazione")), Qt::LeftButton);
    QCOMPARE(visti.size(), 3);
    QVERIFY((visti[0].first.center() - visti[0].second.center()).manhattanLength() <= 2);
    // This window's sheet opens at a fixed place, at twips(360) and twips(1510) from the top-left
    // of the last window's screen.
    QCOMPARE(visti[1].first.topLeft(), QPoint(twips(360), twips(1510)) + libero->screen()->geometry().topLeft());
    QVERIFY((visti[2].first.center() - visti[2].second.center()).manhattanLength() <= 2);
}

// ------------------------------------------------------------------ texts

// Captions and tooltips by the recipes, in both languages; the symbols,
// "=" signs, the asterisk and the hints stay put; the reference line reads
// in the language ("Ref:" in English) in every panel.
void TstFinestre::titoliEdEtichette()
{
    // Opens five windows in each language and checks captions, tooltips, labels, design place and
    // which windows have an equation image.
    progetto();
    for (int lingua : {1, 2}) {
        modVesk().iLingua = lingua;
        auto f = apri(QStringLiteral("frmProp_VapIndFalda"));
        QCOMPARE(f->windowTitle(), testo(162, lingua));
        // At its design place: the client area's corner at 750, 945 twips.
        QCOMPARE(f->geometry().topLeft(), f->screen()->geometry().topLeft() + QPoint(twips(750), twips(945)));
        QCOMPARE(f->findChild<QWidget *>(QStringLiteral("imgEquazione"))->toolTip(),
                 testo(740, lingua) + testo(550, lingua).toLower() + QStringLiteral(" ") + testo(830, lingua));
        QCOMPARE(f->findChild<QWidget *>(QStringLiteral("imgSalva"))->toolTip(), testo(200, lingua));
        QCOMPARE(f->findChild<QWidget *>(QStringLiteral("imgEsci"))->toolTip(), testo(201, lingua));
        QCOMPARE(f->findChild<QGroupBox *>(QStringLiteral("frZona"))->title(), testo(600, lingua));
        QCOMPARE(f->findChild<QLabel *>(QStringLiteral("etichetta_SogFal"))->text(), testo(641, lingua));
        QCOMPARE(f->findChild<QLabel *>(QStringLiteral("lbLegenda2"))->text(), testo(2060, lingua));
        QCOMPARE(f->findChild<QLabel *>(QStringLiteral("lbAsterisco"))->text(), QStringLiteral("*"));
        auto s = apri(QStringLiteral("frmProp_VapApeSuoloPro"));
        QCOMPARE(s->windowTitle(), testo(518, lingua));
        QCOMPARE(s->findChild<QWidget *>(QStringLiteral("imgEquazione"))->toolTip(),
                 testo(740, lingua) + testo(550, lingua).toLower() + QStringLiteral(" ") + testo(750, lingua)
                     + QStringLiteral(" ") + testo(203, lingua).toLower());
        // This hint is the same in both languages.
        QCOMPARE(s->findChild<QLabel *>(QStringLiteral("nota_ProCon"))->text(), QStringLiteral("[>=100cm]"));
        // The label of the inhalation row and the legend's Bo read the same text.
        QCOMPARE(s->findChild<QLabel *>(QStringLiteral("etichetta_InaInd"))->text(), testo(592, lingua));
        auto a = apri(QStringLiteral("frmProp_VapApeFalda"));
        // The reference line's text comes from id 556 in both languages.
        QCOMPARE(a->findChild<QLabel *>(QStringLiteral("riferimento"))->text(), testo(556, lingua));
        auto m = apri(QStringLiteral("frmProp_MigFas_RisIdrica"));
        QCOMPARE(m->windowTitle(), testo(526, lingua));
        QCOMPARE(m->findChild<QWidget *>(QStringLiteral("imgEquazione"))->toolTip(),
                 testo(740, lingua) + testo(550, lingua).toLower() + QStringLiteral(" ") + testo(526, lingua).toLower());
        // Windows without a sheet have no equation image.
        auto d = apri(QStringLiteral("frmProp_InaApePol"));
        // findChild returns null when no widget has that name.
        QVERIFY(!d->findChild<QWidget *>(QStringLiteral("imgEquazione")));
    }
}

// ------------------------------------------------------------------ pictures

void TstFinestre::nienteTagliato_data()
{
    // Every window, with or without a panel, in both languages.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("lingua");
    for (int lingua : {1, 2})
        for (const QString &n : nomiFinestre())
            QTest::addRow("%s_%s", qPrintable(n), lingua == 1 ? "it" : "en") << n << lingua;
}

// Every window with both receptors and its panel open, in both languages:
// each text has the room it asks for, inside the window.
void TstFinestre::nienteTagliato()
{
    // Opens each window with both receptor columns and its panel, takes a picture, then checks
    // room, containment and overlap for its labels, group boxes and equations.
    QFETCH(QString, nome);
    QFETCH(int, lingua);
    modVesk().iLingua = lingua;
    progetto();
    auto f = apri(nome);
    QVERIFY(f);
    // processEvents lets the layout settle after the panel opens, before anything is measured.
    f->mostraPannello();
    QCoreApplication::processEvents();
    test::istantanea(f.get(), nome + (lingua == 1 ? QStringLiteral("_it") : QStringLiteral("_en")));
    const QRect finestra = f->rect();
    for (QLabel *l : f->findChildren<QLabel *>()) {
        // Hidden labels and labels with neither text nor picture are skipped.
        if (!l->isVisibleTo(f.get()) || (l->text().isEmpty() && l->pixmap().isNull()))
            continue;
        // A unit, or a number with its unit, stands on one line.
        QVERIFY2(test::aCapoSbagliato(l).isEmpty(), qPrintable(test::aCapoSbagliato(l)));
        // Wrapping labels need the height their width calls for; other labels need their full size
        // hint in both directions.
        if (l->wordWrap())
            QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(l->text()));
        else
            QVERIFY2(l->width() >= l->sizeHint().width() && l->height() >= l->sizeHint().height(),
                     qPrintable(l->text()));
        QVERIFY2(finestra.contains(rettangolo(l, f.get())), qPrintable(l->text() + l->objectName()));
    }
    for (QGroupBox *g : f->findChildren<QGroupBox *>())
        if (g->isVisibleTo(f.get()))
            QVERIFY2(g->width() >= g->fontMetrics().horizontalAdvance(g->title()), qPrintable(g->title()));
    for (EquazioneWidget *e : f->findChildren<EquazioneWidget *>()) {
        // An equation must parse as valid before its size is judged.
        QVERIFY2(e->equazione().valida(), qPrintable(e->equazione().chiave()));
        QVERIFY2(e->width() >= e->sizeHint().width() && e->height() >= e->sizeHint().height(),
                 qPrintable(e->equazione().chiave()));
        QVERIFY2(finestra.contains(rettangolo(e, f.get())), qPrintable(e->equazione().chiave()));
    }
    // No two boxes or labels overlap.
    QList<QWidget *> pezzi;
    for (QWidget *w : f->findChildren<QWidget *>())
        if (w->isVisibleTo(f.get()) && (qobject_cast<QLineEdit *>(w) || qobject_cast<QLabel *>(w)))
            pezzi << w;
    // Each pair of visible line edits and labels is checked once. QRect::intersects needs a shared
    // pixel, so widgets that only touch edges pass.
    for (int i = 0; i < pezzi.size(); ++i)
        for (int j = i + 1; j < pezzi.size(); ++j)
            QVERIFY2(!rettangolo(pezzi[i], f.get()).intersects(rettangolo(pezzi[j], f.get())),
                     qPrintable(pezzi[i]->objectName() + QStringLiteral(" / ") + pezzi[j]->objectName()));
}

// Creates the application object and runs the private slots in the order they are declared, each
// _data slot feeding its test.
QTEST_MAIN(TstFinestre)
#include "tst_finestre.moc"
