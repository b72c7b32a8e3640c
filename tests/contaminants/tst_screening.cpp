// Level-1 screening: the counts before a window opens, the exceedance classes
// and the grid each comparison prepares.
#include "contaminants/confronto.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "contaminants/frmanalisi.h"
#include "contaminants/frmconcsuolo.h"
#include "contaminants/frmdatiiniziali.h"
#include "contaminants/selezione.h"
#include "fixture.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>
#include <cmath>
#include <functional>

using namespace vesk;
using namespace vesk::test;

// These declarations let TipoConfronto, Comando and EsitoSuolo be used as QTest data columns and
// read back with QFETCH. Without them, addColumn and QFETCH for these types do not compile.
Q_DECLARE_METATYPE(vesk::TipoConfronto)
using Comando = void (*)(QWidget *);
Q_DECLARE_METATYPE(Comando)
Q_DECLARE_METATYPE(vesk::EsitoSuolo)

class TstScreening : public QObject {
    Q_OBJECT

private slots:
    // init runs before every test function and before every data row. It resets the shared state
    // with the comma as decimal separator, which is why every expected number text here is written
    // as "0,3" rather than "0.3".
    void init() { statoIniziale(Separatore::Virgola); }

    void checksBeforeOpening_data();
    void checksBeforeOpening();
    void soilClass_data();
    void soilClass();
    void groundwaterLimit_data();
    void groundwaterLimit();
    void columnSets_data();
    void columnSets();
    void rowsLimitsAndMissingSubstances();
    void limitsReadAsShown();
    void negativeLimitsAreMissing();
    void numbersFormattedOnceShowAsEach();
    void lagWithoutLimitsNamed_data();
    void lagWithoutLimitsNamed();

    // The windows and the commands.
    void initTestCase() { QVERIFY(loadLanguage()); }
    void cellColours_data();
    void cellColours();
    void commandsRefuseWithNothingToScreen_data();
    void commandsRefuseWithNothingToScreen();
    void commandsOpenTheirWindow_data();
    void commandsOpenTheirWindow();
    void windowsWithNothingToShowCloseAtOnce_data();
    void windowsWithNothingToShowCloseAtOnce();

private:
    // Held for the lifetime of the test object, so every test function and data row runs under the
    // same TempSettings instance.
    TempSettings m_settings;
};

// refusal is the id of the text Verifica refuses with, or 0 when a window may open. soilSI and
// waterSI say whether the soil and groundwater sections would be shown. With LagUomo, groundwater
// never counts: water alone refuses, and water with soil still leaves waterSI false.
void TstScreening::checksBeforeOpening_data()
{
    QTest::addColumn<double>("soil");
    QTest::addColumn<double>("water");
    QTest::addColumn<TipoConfronto>("tipo");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<bool>("soilSI");
    QTest::addColumn<bool>("waterSI");

    const auto dm = TipoConfronto::DM471, uomo = TipoConfronto::LagUomo,
               risorsa = TipoConfronto::LagRisorsa;
    QTest::newRow("nothing, DM471") << 0.0 << 0.0 << dm << 318 << false << false;
    QTest::newRow("nothing, LAG people") << 0.0 << 0.0 << uomo << 328 << false << false;
    QTest::newRow("nothing, LAG resource") << 0.0 << 0.0 << risorsa << 318 << false << false;
    QTest::newRow("soil only") << 3.0 << 0.0 << dm << 0 << true << false;
    QTest::newRow("water only, DM471") << 0.0 << 0.1 << dm << 0 << false << true;
    QTest::newRow("water only, LAG people refuses") << 0.0 << 0.1 << uomo << 328 << false << false;
    QTest::newRow("water only, LAG resource") << 0.0 << 0.1 << risorsa << 0 << false << true;
    QTest::newRow("both, LAG people shows no water") << 3.0 << 0.1 << uomo << 0 << true << false;
    QTest::newRow("both, LAG resource") << 3.0 << 0.1 << risorsa << 0 << true << true;
}

void TstScreening::checksBeforeOpening()
{
    QFETCH(double, soil);
    QFETCH(double, water);
    QFETCH(TipoConfronto, tipo);
    QFETCH(int, refusal);
    QFETCH(bool, soilSI);
    QFETCH(bool, waterSI);

    // Arsenic is selected with zeros so that only benzene's two values decide the outcome; a zero
    // concentration counts as nothing, the same as a Null.
    Progetto p;
    p.seleziona(kArsenico, 0.0, 0.0);
    p.seleziona(kBenzene, soil, water);
    p.seleziona(kAlluminio, QVariant(), QVariant()); // Null counts as nothing
    // Verifica works from the project database alone, with no window, and returns the refusal id
    // together with the two section flags.
    const VerificaConfronto v = Verifica(*p.db, tipo);
    QCOMPARE(v.rifiuto, refusal);
    QCOMPARE(v.suoloSI, soilSI);
    QCOMPARE(v.faldaSI, waterSI);
}

// A limit of 0 means no limit, and each comparison is strict, so a concentration equal to a limit
// does not exceed it. In the reversed row, 50 exceeds IND 10 but not RES 100, which gives Ind; a
// Null or zero concentration is never classed.
void TstScreening::soilClass_data()
{
    QTest::addColumn<QVariant>("c");
    QTest::addColumn<double>("res");
    QTest::addColumn<double>("ind");
    QTest::addColumn<EsitoSuolo>("esito");

    QTest::newRow("under both") << QVariant(5.0) << 10.0 << 100.0 << EsitoSuolo::Nessuno;
    QTest::newRow("equal to RES") << QVariant(10.0) << 10.0 << 100.0 << EsitoSuolo::Nessuno;
    QTest::newRow("over RES") << QVariant(50.0) << 10.0 << 100.0 << EsitoSuolo::Res;
    QTest::newRow("equal to IND") << QVariant(100.0) << 10.0 << 100.0 << EsitoSuolo::Res;
    QTest::newRow("over both") << QVariant(150.0) << 10.0 << 100.0 << EsitoSuolo::ResInd;
    QTest::newRow("limits reversed") << QVariant(50.0) << 100.0 << 10.0 << EsitoSuolo::Ind;
    QTest::newRow("RES only, over") << QVariant(50.0) << 10.0 << 0.0 << EsitoSuolo::Res;
    QTest::newRow("RES only, under") << QVariant(5.0) << 10.0 << 0.0 << EsitoSuolo::Nessuno;
    QTest::newRow("IND only, over") << QVariant(150.0) << 0.0 << 100.0 << EsitoSuolo::Ind;
    QTest::newRow("IND only, under") << QVariant(50.0) << 0.0 << 100.0 << EsitoSuolo::Nessuno;
    QTest::newRow("no limits") << QVariant(1e9) << 0.0 << 0.0 << EsitoSuolo::Nessuno;
    QTest::newRow("Null concentration") << QVariant() << 10.0 << 100.0 << EsitoSuolo::Nessuno;
    QTest::newRow("zero concentration") << QVariant(0.0) << 10.0 << 100.0 << EsitoSuolo::Nessuno;
}

void TstScreening::soilClass()
{
    QFETCH(QVariant, c);
    QFETCH(double, res);
    QFETCH(double, ind);
    QFETCH(EsitoSuolo, esito);
    QCOMPARE(ClassificaSuolo(c, res, ind), esito);
}

// Groundwater follows the same rules as soil: strict comparison, so 0.5 against 0.5 is not over,
// and a limit of 0 is never exceeded.
void TstScreening::groundwaterLimit_data()
{
    QTest::addColumn<QVariant>("c");
    QTest::addColumn<double>("limit");
    QTest::addColumn<bool>("over");
    QTest::newRow("just under") << QVariant(0.49) << 0.5 << false;
    QTest::newRow("equal") << QVariant(0.5) << 0.5 << false;
    QTest::newRow("just over") << QVariant(0.6) << 0.5 << true;
    QTest::newRow("no limit") << QVariant(0.6) << 0.0 << false;
    QTest::newRow("Null") << QVariant() << 0.5 << false;
}

void TstScreening::groundwaterLimit()
{
    QFETCH(QVariant, c);
    QFETCH(double, limit);
    QFETCH(bool, over);
    QCOMPARE(SuperaFalda(c, limit), over);
}

// headings are text ids and widths the column widths, in grid order. soilCol and waterCol are the
// index of the soil or groundwater concentration column, or -1 when absent. For DM471 with both,
// column 0 is the name, 1 the soil value, 2 and 3 its two limits, 4 the groundwater value and 5
// its limit. LagUomo drops the groundwater pair even when waterSI is true.
void TstScreening::columnSets_data()
{
    QTest::addColumn<TipoConfronto>("tipo");
    QTest::addColumn<bool>("soilSI");
    QTest::addColumn<bool>("waterSI");
    QTest::addColumn<QList<int>>("headings");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("soilCol");
    QTest::addColumn<int>("waterCol");

    using L = QList<int>;
    QTest::newRow("DM471 both") << TipoConfronto::DM471 << true << true
                                << L{923, 924, 170, 171, 925, 174}
                                << L{3500, 1800, 2150, 2150, 2150, 2150} << 1 << 4;
    QTest::newRow("DM471 soil") << TipoConfronto::DM471 << true << false << L{923, 924, 170, 171}
                                << L{3500, 1800, 2150, 2150} << 1 << -1;
    QTest::newRow("DM471 water") << TipoConfronto::DM471 << false << true << L{923, 925, 174}
                                 << L{3500, 1800, 2150} << -1 << 1;
    QTest::newRow("LAG people never water") << TipoConfronto::LagUomo << true << true
                                            << L{923, 924, 172, 173} << L{3500, 2000, 2000, 2000}
                                            << 1 << -1;
    QTest::newRow("LAG resource both") << TipoConfronto::LagRisorsa << true << true
                                       << L{923, 924, 172, 173, 925, 175}
                                       << L{3500, 2000, 2000, 2000, 2000, 2000} << 1 << 4;
    QTest::newRow("LAG resource water") << TipoConfronto::LagRisorsa << false << true
                                        << L{923, 925, 175} << L{3500, 2000, 2000} << -1 << 1;
    QTest::newRow("neither") << TipoConfronto::DM471 << false << false << L{} << L{} << -1 << -1;
}

void TstScreening::columnSets()
{
    QFETCH(TipoConfronto, tipo);
    QFETCH(bool, soilSI);
    QFETCH(bool, waterSI);
    QFETCH(QList<int>, headings);
    QFETCH(QList<int>, widths);
    QFETCH(int, soilCol);
    QFETCH(int, waterCol);

    Progetto p;
    p.seleziona(kArsenico, 30.0, 0.02);
    // PreparaConfronto builds the table without any window. One arsenic row is enough to check
    // that each row carries exactly one text per column.
    const TabellaConfronto t = PreparaConfronto(*p.db, tipo, soilSI, waterSI);
    QList<int> h, w;
    for (const ColonnaConfronto &c : t.colonne) {
        h << c.intestazione;
        w << c.larghezza;
    }
    QCOMPARE(h, headings);
    QCOMPARE(w, widths);
    QCOMPARE(t.colonnaSuolo, soilCol);
    QCOMPARE(t.colonnaFalda, waterCol);
    for (const RigaConfronto &r : t.righe)
        QCOMPARE(r.testi.size(), h.size());
}

// 424242 is not in the library, so it yields no row and a single warning. The remaining rows come
// out in Italian name order.
void TstScreening::rowsLimitsAndMissingSubstances()
{
    Progetto p;
    // The phthalate gets only a RES soil limit (IND Null) plus a groundwater limit of 0.5, so its
    // soil class can rest on one limit alone.
    p.limiti(kFtalato, "DM471_Res", "DM471_Ind", "DM471_Falda", 10.0, QVariant(), 0.5);
    p.seleziona(kFtalato, 50.0, 0.6);
    p.seleziona(kArsenico, 30.0, 0.01);          // RES 20 exceeded, groundwater equal
    p.seleziona(kAlluminio, 1e6, QVariant());   // no soil limits, Null groundwater
    p.seleziona(424242, 1.0, 1.0);              // not in the library

    const TabellaConfronto t = PreparaConfronto(*p.db, TipoConfronto::DM471, true, true);
    QCOMPARE(t.avvisi.size(), 1);
    QCOMPARE(t.avvisi.first().testo, testoSostanzaMancante(424242, QString()));
    QCOMPARE(t.avvisi.first().titolo, TestoDaId(311));
    QCOMPARE(t.avvisi.first().icona, MsgIcon::Warning);

    QCOMPARE(t.righe.size(), 3); // Alluminio, Arsenico, Di-2-etilesilftalato
    const RigaConfronto &al = t.righe.at(0), &as = t.righe.at(1), &ft = t.righe.at(2);
    QCOMPARE(al.idContaminante, kAlluminio);
    // A missing limit shows as an empty string, never "0". Aluminium's texts are the name, the
    // soil value, empty RES and IND, an empty groundwater value for the stored Null, and the
    // library's groundwater limit.
    QCOMPARE(al.testi, QStringList({p.nome(kAlluminio), "1000000", "", "", "", "0,2"}));
    QCOMPARE(al.suolo, EsitoSuolo::Nessuno);
    QCOMPARE(al.falda, false);
    // Arsenic's library limits read back as RES 20, IND 50 and groundwater 0.01. The groundwater
    // value 0.01 equals the limit, so falda is false.
    QCOMPARE(as.testi, QStringList({"Arsenico", "30", "20", "50", "0,01", "0,01"}));
    QCOMPARE(as.suolo, EsitoSuolo::Res);
    QCOMPARE(as.falda, false);
    QCOMPARE(ft.testi.at(0), p.nome(kFtalato)); // the apostrophe survives
    QCOMPARE(ft.suolo, EsitoSuolo::Res);          // one limit only still colours
    QCOMPARE(ft.falda, true);
    QVERIFY(!t.senzaLimitiSuolo);

    // The names switch to the Description column while the rows keep the Italian order, so arsenic
    // is still the second row.
    modVesk().iLingua = 2; // English names, Italian order
    // In a LagRisorsa table the soil limit columns are filled from Lag_Res_Falda and
    // Lag_Ind_Falda, as the query below reads them.
    const TabellaConfronto en = PreparaConfronto(*p.db, TipoConfronto::LagRisorsa, true, true);
    QCOMPARE(en.righe.at(1).idContaminante, kArsenico);
    QCOMPARE(en.righe.at(1).testi.at(0), p.nome(kArsenico, "Description"));
    // The library's derived LAG limits (2.86 and 13.4 mg/kg for arsenic): both exceeded.
    const db::Recordset lag = p.db->openRecordset(
        QStringLiteral("SELECT Lag_Res_Falda, Lag_Ind_Falda FROM Contaminanti WHERE ID = ?"), {kArsenico});
    // Asserting that both library values lie under 30 keeps the ResInd expectation true whatever
    // the exact stored limits are.
    QVERIFY(lag.value(0).toDouble() < 30 && lag.value(1).toDouble() < 30);
    // The expected texts come from TestoNumero, the same formatter the table uses, so no digits
    // need to be hard-coded.
    QCOMPARE(en.righe.at(1).testi.at(2), TestoNumero(lag.value(0)));
    QCOMPARE(en.righe.at(1).testi.at(3), TestoNumero(lag.value(1)));
    QCOMPARE(en.righe.at(1).suolo, EsitoSuolo::ResInd);
    QVERIFY(!en.senzaLimitiSuolo);

    // A library without LAG limits: the window says no soil cell was compared.
    p.db->execute(QStringLiteral(
        "UPDATE Contaminanti SET Lag_Res = NULL, Lag_Ind = NULL, Lag_Res_Falda = NULL, Lag_Ind_Falda = NULL"));
    const TabellaConfronto senza = PreparaConfronto(*p.db, TipoConfronto::LagRisorsa, true, true);
    QCOMPARE(senza.righe.at(1).testi.at(2), QString());
    QCOMPARE(senza.righe.at(1).suolo, EsitoSuolo::Nessuno);
    QVERIFY(senza.senzaLimitiSuolo);
    QVERIFY(!PreparaConfronto(*p.db, TipoConfronto::LagRisorsa, false, true).senzaLimitiSuolo);
}

// A limit is compared as its text shows it, on every row that has it: a
// concentration over the shown "0,3" is exceeded though under the stored
// limit's seventeenth digit; the rows around it keep their own limits.
void TstScreening::limitsReadAsShown()
{
    Progetto p;
    // sopra is the next double above 0.3 and limite the next one above that; both format as "0,3".
    // sopra is numerically under limite, yet it must count as exceeding the limit read from its
    // shown text, 0.3.
    const double sopra = std::nextafter(0.3, 1.0);
    const double limite = std::nextafter(sopra, 1.0);
    for (qint64 id : {kArsenico, kBenzene})
        p.limiti(id, "DM471_Res", "DM471_Ind", "DM471_Falda", limite, 5.0, limite);
    // Aluminium keeps its own limits: RES 0.25 is exceeded by the 0.3 concentration, while
    // groundwater 0.5 is not. That is why its falda entry is false and the other two rows are
    // true.
    p.limiti(kAlluminio, "DM471_Res", "DM471_Ind", "DM471_Falda", 0.25, QVariant(), 0.5);
    for (qint64 id : {kArsenico, kAlluminio, kBenzene})
        p.seleziona(id, sopra, sopra);

    const TabellaConfronto t = PreparaConfronto(*p.db, TipoConfronto::DM471, true, true);
    QCOMPARE(t.righe.size(), 3); // Alluminio, Arsenico, Benzene
    // Each list holds the texts after the name: soil, RES, IND, groundwater value, groundwater
    // limit.
    const QStringList attesi[] = {{"0,3", "0,25", "", "0,3", "0,5"}, {"0,3", "0,3", "5", "0,3", "0,3"},
                                  {"0,3", "0,3", "5", "0,3", "0,3"}};
    const bool falda[] = {false, true, true};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(t.righe.at(i).testi.mid(1), attesi[i]);
        QCOMPARE(t.righe.at(i).suolo, EsitoSuolo::Res);
        QCOMPARE(t.righe.at(i).falda, falda[i]);
    }
}

// A negative limit is taken as missing, as the open of the project says:
// shown empty and exceeded by nothing.
void TstScreening::negativeLimitsAreMissing()
{
    Progetto p;
    // RES -1 and groundwater -2 are negative, so both are treated as missing. IND 5 stays a real
    // limit, but 0.3 does not exceed it, so the class is Nessuno.
    p.limiti(kArsenico, "DM471_Res", "DM471_Ind", "DM471_Falda", -1.0, 5.0, -2.0);
    p.seleziona(kArsenico, 0.3, 0.3);

    const TabellaConfronto t = PreparaConfronto(*p.db, TipoConfronto::DM471, true, true);
    QCOMPARE(t.righe.size(), 1);
    QCOMPARE(t.righe.first().testi.mid(1), (QStringList{"0,3", "", "5", "0,3", ""}));
    QCOMPARE(t.righe.first().suolo, EsitoSuolo::Nessuno);
    QVERIFY(!t.righe.first().falda);
}

// One formatter for a whole table: a value seen before shows as it did, and
// values that compare equal but show otherwise (0 and -0) stay apart.
void TstScreening::numbersFormattedOnceShowAsEach()
{
    // Repeats make the formatter return texts it has already produced. NaN is unequal even to
    // itself and infinity has no digits, so both must still match a fresh TestoNumero call.
    const double valori[] = {0.0, -0.0, 0.3, 1e-5, 0.3, -0.0, 0.0, 12345678.5, qQNaN(), 1e-5, qInf()};
    TestiNumero testo;
    for (double v : valori)
        QCOMPARE(testo(v), TestoNumero(v));
    // The QVariant overload must also agree with TestoNumero on a Null, a non-numeric string, the
    // string "NaN" and an integer.
    const QVariant salvati[] = {QVariant(0.3), QVariant(), QVariant(QStringLiteral("abc")),
                                QVariant(QStringLiteral("NaN")), QVariant(2)};
    for (const QVariant &v : salvati)
        QCOMPARE(testo(v), TestoNumero(v));
}

// named says whether a warning naming the uncomparable substance is expected. Only the two LAG
// types expect one.
void TstScreening::lagWithoutLimitsNamed_data()
{
    QTest::addColumn<TipoConfronto>("tipo");
    QTest::addColumn<bool>("named");
    QTest::newRow("LAG, people") << TipoConfronto::LagUomo << true;
    QTest::newRow("LAG, people and groundwater") << TipoConfronto::LagRisorsa << true;
    QTest::newRow("DM471") << TipoConfronto::DM471 << false;
}

// Lead (without LAG soil limits here) selected with benzene: a LAG screening
// cannot compare its soil concentration and says so once, naming the limits
// by the window's own column headings; one without a soil concentration has
// nothing to compare.
void TstScreening::lagWithoutLimitsNamed()
{
    QFETCH(TipoConfronto, tipo);
    QFETCH(bool, named);
    Progetto p;
    // Substance 10, named "Piombo" in the expected warning, loses every LAG limit but gains DM471
    // limits. A DM471 screening can still compare it and stays silent.
    p.db->execute(QStringLiteral("UPDATE Contaminanti SET Lag_Res = NULL, Lag_Ind = NULL, "
                                 "Lag_Res_Falda = NULL, Lag_Ind_Falda = NULL, DM471_Res = 100, "
                                 "DM471_Ind = 1000 WHERE ID = 10"));
    // Arsenic gets a LAG RES of 0 and a Null IND, so it has no usable LAG soil limit either. Its
    // soil concentration of 0 leaves nothing to compare, so it is not named.
    p.db->execute(QStringLiteral("UPDATE Contaminanti SET Lag_Res = 0, Lag_Ind = NULL, "
                                 "Lag_Res_Falda = 0, Lag_Ind_Falda = NULL WHERE ID = ?"), {kArsenico});
    p.seleziona(10, 350.0, 0.1);
    p.seleziona(kArsenico, 0.0, 0.1);
    p.seleziona(kBenzene, 1.0, 0.001);
    const TabellaConfronto t = PreparaConfronto(*p.db, tipo, true, true);
    QCOMPARE(t.righe.size(), 3);
    if (!named) {
        QVERIFY(t.avvisi.isEmpty());
        return;
    }
    QCOMPARE(t.avvisi.size(), 1);
    // The expected message is text 367, then a line with "Piombo: ", text 366, and the two LAG
    // soil headings trimmed and joined by a comma.
    QCOMPARE(t.avvisi[0], avviso(TestoDaId(367) + QStringLiteral("\nPiombo: ") + TestoDaId(366) + ' '
                                 + TestoDaId(172).trimmed() + QStringLiteral(", ") + TestoDaId(173).trimmed()));

    // The window shows it once as it opens.
    ScriptedPrompts &prompts = scriptPrompts();
    // The third argument is false only for LagUomo, which has no groundwater section. Building the
    // window shows the table's single warning through the scripted prompts.
    FrmAnalisi f(tipo, true, tipo != TipoConfronto::LagUomo);
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown.first().text, t.avvisi[0].testo);
}

namespace {

using Comando = void (*)(QWidget *);

// Runs a command; `guarda` sees the modal window it opened (or null), which
// is then closed. Returns whether a window opened.
bool esegui(Comando comando, const std::function<void(QWidget *)> &guarda = {})
{
    bool aperta = false;
    // A zero-delay single-shot timer fires inside the event loop of the modal window that comando
    // opens. comando blocks until that window closes, so the lambda is the only place to inspect
    // it and then close it.
    QTimer t;
    t.setSingleShot(true);
    QObject::connect(&t, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        aperta = w != nullptr;
        if (guarda)
            guarda(w);
        if (w)
            w->close();
    });
    t.start(0);
    comando(nullptr);
    // When comando returns without opening anything, the timer has not fired yet. Running the
    // lambda here lets it find no modal widget, so aperta stays false.
    if (!aperta)
        QCoreApplication::processEvents(); // let the check run when nothing opened
    return aperta;
}

} // namespace

// Colours are BGR values. For LAG rows, res and ind are written into Lag_Res_Falda and
// Lag_Ind_Falda, since those are the LAG soil limits the table uses. A groundwater exceedance is
// coloured 0xFFFFC0 under DM471 and 0xFFFF00 under LAG.
void TstScreening::cellColours_data()
{
    QTest::addColumn<TipoConfronto>("tipo");
    QTest::addColumn<QVariant>("res");
    QTest::addColumn<QVariant>("ind");
    QTest::addColumn<double>("soil");
    QTest::addColumn<QVariant>("limit");
    QTest::addColumn<double>("water");
    QTest::addColumn<unsigned>("soilBack"); // BGR; 1 = the window colour
    QTest::addColumn<unsigned>("soilFore"); // BGR; 1 = the window colour, 2 = unchanged
    QTest::addColumn<unsigned>("waterBack"); // BGR; 0 = no colour of its own

    const auto dm = TipoConfronto::DM471, lag = TipoConfronto::LagRisorsa;
    const QVariant null;
    // r100 and i10 hold the same values as i100 and r10; they exist only to spell out the
    // reversed-limit row.
    const QVariant r10(10.0), i100(100.0), r100(100.0), i10(10.0), f05(0.5);
    QTest::newRow("under both") << dm << r10 << i100 << 5.0 << f05 << 0.49 << 1u << 2u << 0u;
    QTest::newRow("equal to RES") << dm << r10 << i100 << 10.0 << f05 << 0.5 << 1u << 2u << 0u;
    QTest::newRow("over RES: orange") << dm << r10 << i100 << 50.0 << f05 << 0.51 << 0x0080FFu << 2u << 0xFFFFC0u;
    QTest::newRow("over both: brown, white text") << dm << r10 << i100 << 150.0 << f05 << 0.6 << 0x004080u << 1u << 0xFFFFC0u;
    // With a Null groundwater limit, even 9 is not compared, so the groundwater cell keeps no
    // colour.
    QTest::newRow("reversed limits: red, white text") << dm << r100 << i10 << 50.0 << null << 9.0 << 0x0000FFu << 1u << 0u;
    QTest::newRow("RES only, over") << dm << r10 << null << 50.0 << f05 << 0.1 << 0x0080FFu << 2u << 0u;
    QTest::newRow("IND only, over") << dm << null << i100 << 150.0 << f05 << 0.1 << 0x0000FFu << 1u << 0u;
    QTest::newRow("no limits") << dm << null << null << 1e6 << null << 1e6 << 1u << 2u << 0u;
    QTest::newRow("LAG over both, cyan water") << lag << r10 << i100 << 150.0 << f05 << 0.6 << 0x004080u << 1u << 0xFFFF00u;
    // Groundwater 0.5 equals the 0.5 limit, so under the strict comparison the water cell stays
    // uncoloured.
    QTest::newRow("LAG over RES") << lag << r10 << i100 << 50.0 << f05 << 0.5 << 0x0080FFu << 2u << 0u;
}

void TstScreening::cellColours()
{
    QFETCH(TipoConfronto, tipo);
    QFETCH(QVariant, res);
    QFETCH(QVariant, ind);
    QFETCH(double, soil);
    QFETCH(QVariant, limit);
    QFETCH(double, water);
    QFETCH(unsigned, soilBack);
    QFETCH(unsigned, soilFore);
    QFETCH(unsigned, waterBack);

    Progetto p;
    if (tipo == TipoConfronto::DM471)
        p.limiti(kFtalato, "DM471_Res", "DM471_Ind", "DM471_Falda", res, ind, limit);
    else
        p.limiti(kFtalato, "Lag_Res_Falda", "Lag_Ind_Falda", "DM471_Falda", res, ind, limit);
    p.seleziona(kFtalato, soil, water);
    ScriptedPrompts &prompts = scriptPrompts();
    FrmAnalisi f(tipo, true, true);
    f.show();
    // The phthalate is in the library and has its limits set, so opening the window must show no
    // message.
    QVERIFY(prompts.shown.isEmpty());
    Grid *g = f.griglia();
    // Two rows (headings plus the phthalate) and six columns, because both sections are enabled.
    QCOMPARE(g->rows(), 2);
    QCOMPARE(g->cols(), 6);
    QCOMPARE(g->cellForeColor(1, 0), coloreBGR(0x800000));
    // The long name shows whole.
    QVERIFY(g->cellRect(1, 0).width() > g->view()->fontMetrics().horizontalAdvance(g->textMatrix(1, 0)));
    // Sentinel 1 stands for this palette's Base colour. An invalid QColor means the cell was given
    // no colour of its own.
    const QColor finestra = f.palette().color(QPalette::Base);
    QCOMPARE(g->cellBackColor(1, 1), soilBack == 1 ? finestra : coloreBGR(soilBack));
    QCOMPARE(g->cellForeColor(1, 1), soilFore == 1 ? finestra : QColor());
    QCOMPARE(g->cellBackColor(1, 4), waterBack ? coloreBGR(waterBack) : QColor());
    // The limit cells and the groundwater limit keep no colour of their own.
    QCOMPARE(g->cellBackColor(1, 2), QColor());
    QCOMPARE(g->cellBackColor(1, 5), QColor());
}

// text is the id of the refusal message. With LagUomo, groundwater 0.3 alone still refuses,
// because that screening ignores groundwater.
void TstScreening::commandsRefuseWithNothingToScreen_data()
{
    QTest::addColumn<Comando>("comando");
    QTest::addColumn<double>("water");
    QTest::addColumn<int>("text");
    QTest::newRow("DM471") << &ConfrontoDM471 << 0.0 << 318;
    QTest::newRow("LAG people") << &ConfrontoLagUomo << 0.0 << 328;
    QTest::newRow("LAG people, groundwater only") << &ConfrontoLagUomo << 0.3 << 328;
    QTest::newRow("LAG resource") << &ConfrontoLagRisorsa << 0.0 << 318;
}

void TstScreening::commandsRefuseWithNothingToScreen()
{
    QFETCH(Comando, comando);
    QFETCH(double, water);
    QFETCH(int, text);
    Progetto p;
    p.seleziona(kArsenico, 0.0, water);
    p.seleziona(kBenzene, QVariant(), QVariant());
    ScriptedPrompts &prompts = scriptPrompts();
    // esegui returns false: the command only showed the refusal and opened no window.
    QVERIFY(!esegui(comando));
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown.first().text, TestoDaId(text));
    QCOMPARE(prompts.shown.first().title, TestoDaId(319));
    QCOMPARE(prompts.shown.first().icon, MsgIcon::Critical);
}

void TstScreening::commandsOpenTheirWindow_data()
{
    QTest::addColumn<Comando>("comando");
    QTest::addColumn<double>("soil");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("cols");
    QTest::addColumn<bool>("waterLegend");

    // caption names the text ids the expected title is built from: 910 alone, or 910 followed by a
    // second id that is looked up after the window closes.
    const QString dm = "910", uomo = "910 136", ris = "910 137";
    QTest::newRow("DM471") << &ConfrontoDM471 << 30.0 << dm << 6 << true;
    QTest::newRow("DM471 groundwater only") << &ConfrontoDM471 << 0.0 << dm << 3 << true;
    QTest::newRow("LAG people: no groundwater") << &ConfrontoLagUomo << 30.0 << uomo << 4 << false;
    QTest::newRow("LAG resource") << &ConfrontoLagRisorsa << 30.0 << ris << 6 << true;
    QTest::newRow("LAG resource groundwater only") << &ConfrontoLagRisorsa << 0.0 << ris << 3 << true;
}

void TstScreening::commandsOpenTheirWindow()
{
    QFETCH(Comando, comando);
    QFETCH(double, soil);
    QFETCH(QString, caption);
    QFETCH(int, cols);
    QFETCH(bool, waterLegend);

    Progetto p;
    // Benzene and cadmium get fractions of the same soil value, so a soil of 0 empties the soil
    // section for every substance. 424242 supplies the single missing-substance warning.
    p.seleziona(kArsenico, soil, 0.02);
    p.seleziona(kBenzene, soil / 6, 0.0005);
    p.seleziona(4, soil / 30, 0.0); // Cadmio
    p.seleziona(424242, soil, 0.02); // not in the library
    ScriptedPrompts &prompts = scriptPrompts();
    FrmAnalisi *vista = nullptr;
    QString titolo;
    int colonne = 0;
    bool legendaFalda = false, rigaLag = false, suolo = false, falda = false, righeIntere = true;
    QRect bandaFalda, cellaFalda;
    QString chiudi;
    QString stato, suggerimento;
    // Every read happens inside guarda, while the modal window still exists; esegui closes it
    // right afterwards.
    QVERIFY(esegui(comando, [&](QWidget *w) {
        vista = qobject_cast<FrmAnalisi *>(w);
        if (!vista)
            return;
        // Only the plain DM471 row saves a snapshot of the window.
        if (QTest::currentDataTag() == QByteArray("DM471"))
            istantanea(vista, QStringLiteral("confronto_dm471"));
        titolo = vista->windowTitle();
        chiudi = vista->findChild<QWidget *>(QStringLiteral("imgSalva"))->toolTip();
        colonne = vista->griglia()->cols();
        legendaFalda = vista->findChild<QLabel *>(vista->tipo() == TipoConfronto::DM471 ? "lbCMA" : "lbLAGFalda")->isVisible();
        rigaLag = vista->findChild<QLabel *>("lbLAG")->isVisible();
        suolo = vista->findChild<QLabel *>("frSuolo")->isVisible();
        falda = vista->findChild<QLabel *>("frFalda")->isVisible();
        // In every layout, the groundwater concentration column is the second from last: it comes
        // before its limit.
        const int cf = vista->griglia()->cols() - 2;
        bandaFalda = vista->findChild<QLabel *>("frFalda")->geometry();
        // cellRect is in grid coordinates. Shifting it by the grid's position puts it in the
        // window's coordinates, so it can be compared with the band's geometry.
        cellaFalda = vista->griglia()->cellRect(0, cf).translated(vista->griglia()->pos());
        stato = vista->findChild<QLabel *>("lbStatus")->text();
        suggerimento = vista->findChild<QWidget *>("imgSalva")->toolTip();
        // The lines of the soil-limits box each hold their whole text, one
        // under the other, inside the box.
        const QWidget *box = vista->findChild<QWidget *>("frLimitiSuolo");
        // sotto is the bottom of the last visible label. Each following label must start at or
        // below it, be tall enough for its wrapped text, and end inside the box.
        int sotto = 0;
        for (const char *n : {"lbLAG", "lbRES", "lbIND"}) {
            const auto *l = vista->findChild<QLabel *>(n);
            if (!l->isVisible())
                continue;
            righeIntere = righeIntere && l->y() >= sotto && l->heightForWidth(l->width()) <= l->height()
                && l->geometry().bottom() < box->height();
            sotto = l->geometry().bottom();
        }
    }));
    QVERIFY(vista);
    QString atteso = TestoDaId(910);
    // The LAG commands append a space and the lowercased text of their second id to text 910.
    if (caption.endsWith("136") || caption.endsWith("137"))
        atteso += ' ' + TestoDaId(caption.right(3).toInt()).toLower();
    QCOMPARE(titolo, atteso);
    // chiudi and suggerimento read the same tooltip: one is checked against the literal, the other
    // against text 106 with its "&" removed.
    QCOMPARE(chiudi, QStringLiteral("Esci")); // text 106, "&Esci", without its "&"
    QCOMPARE(colonne, cols);
    QCOMPARE(legendaFalda, waterLegend);
    QCOMPARE(rigaLag, comando != &ConfrontoDM471);
    QVERIFY(righeIntere);
    QCOMPARE(suggerimento, TestoDaId(106).remove('&'));
    // The template's LAG limits are there for these substances: no "no soil limit" note.
    QCOMPARE(stato, QString());
    // The soil band shows whenever any soil value is above 0. The groundwater band shows in every
    // layout except the four-column LagUomo one.
    QCOMPARE(suolo, soil > 0);
    QCOMPARE(falda, cols != 4);
    if (falda) // the band heads the groundwater columns, wherever they are
        QVERIFY2(qAbs(bandaFalda.left() - cellaFalda.left()) <= 3,
                 qPrintable(QStringLiteral("%1 %2").arg(bandaFalda.left()).arg(cellaFalda.left())));
    // The missing substance is named once; the others are listed.
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown.first().text, testoSostanzaMancante(424242, QString()));
    QCOMPARE(prompts.shown.first().title, TestoDaId(311));
}

void TstScreening::windowsWithNothingToShowCloseAtOnce_data()
{
    // finestra selects FrmAnalisi (0), FrmDatiIniziali (1) or FrmConcSuolo (2). text is matched as
    // a prefix, since the shown message may carry more after it.
    QTest::addColumn<int>("finestra");
    QTest::addColumn<bool>("progetto");
    QTest::addColumn<int>("text"); // the message shown first
    QTest::newRow("screening without data") << 0 << true << 318;
    QTest::newRow("screening without project") << 0 << false << 312;
    QTest::newRow("selection without project") << 1 << false << 404;
    QTest::newRow("concentrations without project") << 2 << false << 404;
}

void TstScreening::windowsWithNothingToShowCloseAtOnce()
{
    QFETCH(int, finestra);
    QFETCH(bool, progetto);
    QFETCH(int, text);
    // With progetto true, the new project has an empty selection, so the screening window refuses
    // with 318. Otherwise the project path is pointed at a file that does not exist.
    Progetto p;
    if (!progetto)
        modVesk().sPercorsoDB = p.db->path() + QStringLiteral(".missing");
    ScriptedPrompts &prompts = scriptPrompts();
    std::unique_ptr<QWidget> w;
    if (finestra == 0)
        w = std::make_unique<FrmAnalisi>(TipoConfronto::DM471, false, false);
    else if (finestra == 1)
        w = std::make_unique<FrmDatiIniziali>();
    else
        w = std::make_unique<FrmConcSuolo>();
    w->show();
    // QTRY_VERIFY keeps processing events until the window has hidden itself or the timeout
    // expires.
    QTRY_VERIFY(!w->isVisible());
    QVERIFY(!prompts.shown.isEmpty());
    QVERIFY(prompts.shown.first().text.startsWith(TestoDaId(text)));
    QCOMPARE(prompts.shown.first().icon, MsgIcon::Critical);
}

// QTEST_MAIN creates the application and runs every private slot in declaration order. The moc
// include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TstScreening)
#include "tst_screening.moc"
