// The chart content over a project: values against a hand computation,
// the columns of each source, the scenario of a drawing, the columns
// without a value and what a drawing reports.
#include "charts/grafico.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "grafici_fixture.h"
#include "model/model_db.h"
#include "run/avvisi.h"

#include <QTest>

using namespace vesk;
using namespace vesk::test;

// Registering these types as Qt meta-types lets QTest::addColumn and QFETCH carry them through the
// data rows as QVariant values.
Q_DECLARE_METATYPE(vesk::Effetto)
Q_DECLARE_METATYPE(vesk::ScenarioGrafico)
Q_DECLARE_METATYPE(vesk::Matrix)
Q_DECLARE_METATYPE(QVector<vesk::Percorso>)

namespace {

using Stato = ColonnaGrafico::Stato;
// RES and IND are short aliases for the two scenarios that the data rows and richiesta compare
// against.
const auto RES = ScenarioGrafico::Residenziale;
const auto IND = ScenarioGrafico::Industriale;

// A request for a substance of the fixture with the receptor list of the
// fixture (both receptors), the given one chosen.
RichiestaGrafico richiesta(db::Database &db, qint64 id, Effetto e, ScenarioGrafico s,
                           std::optional<Matrix> sorgente = Matrix::SurfaceSoil)
{
    // The list of receptors is always both scenarios, so only recettoreScelto decides which one is
    // chosen.
    RichiestaGrafico r;
    r.sostanza = chiaveSelezione(db, id);
    r.effetto = e;
    r.sorgente = sorgente;
    r.recettori = {RES, IND};
    // The index points into {RES, IND}: RES maps to 0 and IND to 1, so
    // r.recettori[r.recettoreScelto] is always s.
    r.recettoreScelto = s == RES ? 0 : 1;
    return r;
}

// Collects the routes in the order the drawing lays its columns out, so a whole layout can be
// checked with one QCOMPARE against a literal vector.
QVector<Percorso> percorsi(const ContenutoGrafico &g)
{
    QVector<Percorso> out;
    for (const ColonnaGrafico &c : g.colonne)
        out << c.percorso;
    return out;
}

// This is a relative tolerance of 5e-4, an agreement to about four significant figures. For atteso
// 1.5656e-5, any value from about 1.5648e-5 to 1.5664e-5 passes. An atteso of zero gives inf or
// NaN, which never compares below the bound, so such a check always fails.
bool quattroCifre(double valore, double atteso)
{
    return qAbs(valore / atteso - 1) < 5e-4;
}

} // namespace

// Qt Test runs each private slot as one test. Each slot ending in _data supplies the rows for the
// slot of the same name, and the body then runs once per row.
class TestGrafico : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void valoriNoti_data();
    void valoriNoti();
    void quozienteResidenzialeDeiBambini();
    void colonne_data();
    void colonne();
    void scenario_data();
    void scenario();
    void senzaValore_data();
    void senzaValore();
    void nonCalcolabile_data();
    void nonCalcolabile();
    void faldaNonMisurata();
    void valoriDelSitoLettiOgniVolta();
    void arresti_data();
    void arresti();
    void sostanzaPerChiave();
    void liste();
    void listeSenzaTossicita();

private:
    // Builds a fixture project inside m_dir through progettoGrafici, passing nomeDelTest(). Every
    // test body asks for its own project, so the SQL changes it makes are not seen by the other
    // tests.
    std::unique_ptr<db::Database> progetto()
    {
        return progettoGrafici(m_dir, nomeDelTest());
    }
    // The temporary directory holds the project files for the whole run. It lives as long as the
    // test object.
    QTemporaryDir m_dir;
};

// Runs once before every other slot. TestoDaId comparisons need the loaded language catalogue, and
// the directory must be usable before progetto writes into it.
void TestGrafico::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(loadLanguage());
    statoIniziale();
}

void TestGrafico::valoriNoti_data()
{
    QTest::addColumn<Effetto>("effetto");
    QTest::addColumn<ScenarioGrafico>("scenario");
    QTest::addColumn<double>("ingestione");
    QTest::addColumn<double>("dermico");
    QTest::addColumn<int>("titolo");

    // Alfa: 112 mg/kg stored, 100 after dividing by 1 + 0.12; SfIng 0.1,
    // TdiIng 0.01, DABSI 0.1; the template's exposure values.
    // Intakes, soil ingestion: adults 100*350*100e-6/(365*70) = 1.3699E-04,
    // children 100*350*200e-6/(365*15) = 1.2785E-03, workers
    // 100*250*50e-6/(365*70) = 4.8924E-05. Dermal contact (skin 5700, 2800,
    // 3300 cm2; 0.5 mg/cm2; DABSI 0.1): 3.9041E-04, 8.9498E-04, 1.6145E-04.
    // Risks over LunghezzaVita/365 = 70 years: residents (Ia*24 + Ic*6)/70*0.1,
    // workers Iw*25/70*0.1; quotients: children's or workers' intake / 0.01.
    QTest::newRow("risk, residents") << Effetto::Cancerogeno << RES << 1.5656e-5 << 2.1057e-5 << 1086;
    // The worker intake from the comment above is traced here. For ingestion, 4.8924e-5 * 25 / 70
    // * 0.1 = 1.7473e-6. For dermal contact, 1.6145e-4 * 25 / 70 * 0.1 = 5.7660e-6.
    QTest::newRow("risk, workers") << Effetto::Cancerogeno << IND << 1.7473e-6 << 5.7660e-6 << 1086;
    // Residents' quotients use the children's intake: 1.2785e-3 / 0.01 = 0.12785, and for dermal
    // contact, 8.9498e-4 / 0.01 = 8.9498e-2.
    QTest::newRow("hazard, residents") << Effetto::NonCancerogeno << RES << 1.2785e-1 << 8.9498e-2
                                       << 1087;
    // Workers' quotients use their own intake: 4.8924e-5 / 0.01 = 4.8924e-3, and for dermal
    // contact, 1.6145e-4 / 0.01 = 1.6145e-2.
    QTest::newRow("hazard, workers") << Effetto::NonCancerogeno << IND << 4.8924e-3 << 1.6145e-2
                                     << 1087;
}

void TestGrafico::valoriNoti()
{
    QFETCH(Effetto, effetto);
    QFETCH(ScenarioGrafico, scenario);
    QFETCH(double, ingestione);
    QFETCH(double, dermico);
    QFETCH(int, titolo);
    auto db = progetto();
    // The request falls back to the default source, surface soil. With the fixture's switches left
    // as they are, surface soil yields just the ingestion and dermal columns.
    const EsitoGrafico e = DisegnaGrafico(*db, richiesta(*db, kAlfa, effetto, scenario));
    // A successful drawing carries content and an empty list of messages. Reports about values go
    // elsewhere, as nonCalcolabile shows.
    QVERIFY(e.messaggi.isEmpty());
    QVERIFY(e.contenuto);
    const ContenutoGrafico &g = *e.contenuto;
    // The title is the effect's text, then " : " and the substance name, then the receptor's text
    // (524 for residents, 525 for workers), then text 505, joined by " - ".
    QCOMPARE(g.titolo, TestoDaId(titolo) + " : Alfa - " + TestoDaId(scenario == RES ? 524 : 525)
                           + " - " + TestoDaId(505));
    QCOMPARE(g.etichettaRiga, TestoDaId(scenario == RES ? 536 : 537));
    QCOMPARE(percorsi(g), (QVector<Percorso>{Percorso::IngestSuolo, Percorso::ContDerm}));
    const ColonnaGrafico &ing = g.colonne[0];
    const ColonnaGrafico &der = g.colonne[1];
    QCOMPARE(ing.stato, Stato::Valore);
    // QVERIFY2 prints the computed value when it fails, so a wrong formula shows its actual number
    // next to the row's expectation.
    QVERIFY2(quattroCifre(ing.valore, ingestione), qPrintable(QString::number(ing.valore)));
    QVERIFY2(quattroCifre(der.valore, dermico), qPrintable(QString::number(der.valore)));
    // The value in "scientific" form in the label; only soil ingestion has
    // no blank inside the bracket.
    QCOMPARE(ing.etichetta, TestoDaId(510) + " (" + FormatoScientifico(ing.valore) + ")");
    QCOMPARE(der.etichetta, TestoDaId(511) + " ( " + FormatoScientifico(der.valore) + ")");
}

// Residents' quotients are drawn from the children's intake alone, while residents' risk also adds
// the adults' intake. Changing only the adult parameters must therefore leave the quotients alone
// and move the risk.
void TestGrafico::quozienteResidenzialeDeiBambini()
{
    auto db = progetto();
    // Each call draws anew from the database, so values taken after the UPDATE reflect the changed
    // exposure parameters.
    auto valori = [&](Effetto e) {
        const EsitoGrafico r = DisegnaGrafico(*db, richiesta(*db, kAlfa, e, RES));
        return QVector<double>{r.contenuto->colonne[0].valore, r.contenuto->colonne[1].valore};
    };
    const QVector<double> hq = valori(Effetto::NonCancerogeno);
    const QVector<double> rischio = valori(Effetto::Cancerogeno);
    // Weight, frequency and skin surface for adults are all changed, so the adult ingestion and
    // dermal intakes both shift.
    db->execute("UPDATE ParametriEsposizioneUmana SET PesoCorporeoAdulti = 35, "
                "FrequenzaEsposizioneAdulti = 100, SuperficiePelleAdulti = 100");
    // The adults' intake enters only the residents' risk.
    QCOMPARE(valori(Effetto::NonCancerogeno), hq);
    // Comparing with != holds only because at least one of the two residents' risk columns moved.
    QVERIFY(valori(Effetto::Cancerogeno) != rischio);
}

// Each row sets some switches on, some to 2, and Alfa's Lnapl. It then expects the exact routes,
// in order, for one source.
void TestGrafico::colonne_data()
{
    QTest::addColumn<Matrix>("sorgente");
    QTest::addColumn<QStringList>("accesi");
    QTest::addColumn<QStringList>("aDue"); // switches that hold 2
    QTest::addColumn<int>("lnapl");        // Alfa's Lnapl; -1 Null
    QTest::addColumn<QVector<Percorso>>("attese");

    using P = Percorso;
    const QStringList superficie{"InaIndPol", "InaApePol", "VapIndSuoloSup", "VapApeSuoloSup"};
    // Only the four inhalation and vapour switches are set. Ingestion and dermal contact still
    // appear, so the fixture already enables them.
    QTest::newRow("surface, all six") << Matrix::SurfaceSoil << superficie << QStringList{} << 0
                                      << QVector<P>{P::IngestSuolo, P::ContDerm, P::InaIndPol,
                                                    P::InaApePol, P::VapIndSuoloSup,
                                                    P::VapApeSuoloSup};
    // With IngestSuolo at 2, the ingestion column drops while dermal contact stays. A switch
    // holding 2 is therefore treated like 0.
    QTest::newRow("surface, 2 counts as off")
        << Matrix::SurfaceSoil << QStringList{"VapApeSuoloSup"} << QStringList{"IngestSuolo"} << 0
        << QVector<P>{P::ContDerm, P::VapApeSuoloSup};
    QTest::newRow("deep soil") << Matrix::DeepSoil << QStringList{"VapIndSuoloPro", "VapApeSuoloPro"}
                               << QStringList{} << 0
                               << QVector<P>{P::VapIndSuoloPro, P::VapApeSuoloPro};
    QTest::newRow("deep soil, none on") << Matrix::DeepSoil << QStringList{} << QStringList{} << 0
                                        << QVector<P>{};
    // Groundwater columns need the Falda switch on as well as their own route switches. The next
    // two rows show that Falda off, or at 2, empties the list.
    QTest::newRow("groundwater, Falda on")
        << Matrix::Groundwater << QStringList{"VapIndFalda", "VapApeFalda", "Falda"}
        << QStringList{} << 0 << QVector<P>{P::VapIndFalda, P::VapApeFalda};
    QTest::newRow("groundwater, Falda off") << Matrix::Groundwater
                                            << QStringList{"VapIndFalda", "VapApeFalda"}
                                            << QStringList{} << 0 << QVector<P>{};
    QTest::newRow("groundwater, Falda 2") << Matrix::Groundwater
                                          << QStringList{"VapIndFalda", "VapApeFalda"}
                                          << QStringList{"Falda"} << 0 << QVector<P>{};
    const QStringList prodotto{"VapIndProdLib", "VapApeProdLib"};
    // Free-product columns appear only when Alfa's own Lnapl is 1. Both 0 and NULL yield no
    // columns, even though Beta's Lnapl is set to 1.
    QTest::newRow("free product, own Lnapl") << Matrix::FreeProduct << prodotto << QStringList{} << 1
                                             << QVector<P>{P::VapIndProdLib, P::VapApeProdLib};
    QTest::newRow("free product, Lnapl 0") << Matrix::FreeProduct << prodotto << QStringList{} << 0
                                           << QVector<P>{};
    QTest::newRow("free product, Lnapl Null") << Matrix::FreeProduct << prodotto << QStringList{}
                                              << -1 << QVector<P>{};
}

void TestGrafico::colonne()
{
    QFETCH(Matrix, sorgente);
    QFETCH(QStringList, accesi);
    QFETCH(QStringList, aDue);
    QFETCH(int, lnapl);
    QFETCH(QVector<Percorso>, attese);
    auto db = progetto();
    // The on-switches are set first and the 2-valued ones second, so a name in both lists would
    // end at 2.
    imposta(*db, accesi);
    imposta(*db, aDue, 2);
    // A negative lnapl becomes an empty QVariant, which binds as SQL NULL.
    db->execute("UPDATE ContaminantiSelezionati SET Lnapl = ? WHERE IDContaminante = ?",
                {lnapl < 0 ? QVariant() : QVariant(lnapl), kAlfa});
    // Another substance's free product does not count for Alfa.
    db->execute("UPDATE ContaminantiSelezionati SET Lnapl = 1 WHERE IDContaminante = ?", {kBeta});

    const EsitoGrafico e = DisegnaGrafico(*db, richiesta(*db, kAlfa, Effetto::Cancerogeno, RES, sorgente));
    QVERIFY(e.messaggi.isEmpty());
    QVERIFY(e.contenuto);
    QCOMPARE(percorsi(*e.contenuto), attese);
    // The title's last part is the text of the chosen source, so each source row also checks its
    // title.
    QVERIFY(e.contenuto->titolo.endsWith(" - " + TestoDaId(idSorgente(sorgente))));
    for (const ColonnaGrafico &c : e.contenuto->colonne) {
        QCOMPARE(c.stato, Stato::Valore);
        QVERIFY(c.valore > 0);
    }
    // The pure column selection, fed with the site characteristics read from the database and the
    // Lnapl flag, must agree with what the drawing produced.
    QCOMPARE(colonneAttive(sorgente, *LeggiCaratteristicheSito(*db), lnapl == 1), attese);
}

// The rows cover how the scenario is picked from the receptor count, the chosen index and the
// DestRes/DestInd switches. With two receptors and none chosen, workers are picked. With fewer
// than two and both switches at 1, residents win. A switch at 2 counts as off.
void TestGrafico::scenario_data()
{
    QTest::addColumn<int>("recettori");
    QTest::addColumn<int>("scelto");
    QTest::addColumn<int>("destRes");
    QTest::addColumn<int>("destInd");
    QTest::addColumn<ScenarioGrafico>("atteso");

    QTest::newRow("two, first chosen") << 2 << 0 << 1 << 1 << RES;
    QTest::newRow("two, second chosen") << 2 << 1 << 1 << 1 << IND;
    QTest::newRow("two, none chosen") << 2 << -1 << 1 << 1 << IND;
    QTest::newRow("one, residents") << 1 << 0 << 1 << 0 << RES;
    QTest::newRow("one, workers") << 1 << 0 << 0 << 1 << IND;
    QTest::newRow("none, neither") << 0 << -1 << 0 << 0 << IND;
    QTest::newRow("fewer than two, both Dest: residents win") << 0 << -1 << 1 << 1 << RES;
    QTest::newRow("none, Dest 2 counts as off") << 0 << -1 << 2 << 0 << IND;
}

void TestGrafico::scenario()
{
    QFETCH(int, recettori);
    QFETCH(int, scelto);
    QFETCH(int, destRes);
    QFETCH(int, destInd);
    QFETCH(ScenarioGrafico, atteso);
    // Only DestRes and DestInd are set in the model; every other field keeps its default.
    CaratteristicheSito m;
    m.DestRes = destRes;
    m.DestInd = destInd;
    // The scenario is first checked on the pure function, then again through a full drawing built
    // from the same inputs.
    QCOMPARE(sceltaScenario(recettori, scelto, m), atteso);

    // The same through a drawing: its row label and the receptor in its title.
    auto db = progetto();
    imposta(*db, {"DestRes"}, destRes);
    imposta(*db, {"DestInd"}, destInd);
    RichiestaGrafico r = richiesta(*db, kAlfa, Effetto::Cancerogeno, RES);
    // A single receptor is the one DestRes selects: residents when DestRes is 1, workers
    // otherwise. With no receptors the list is empty.
    r.recettori = recettori == 2 ? QVector<ScenarioGrafico>{RES, IND}
                  : recettori == 1 ? QVector<ScenarioGrafico>{destRes == 1 ? RES : IND}
                                   : QVector<ScenarioGrafico>{};
    // This may be -1, in which case no receptor is indexed.
    r.recettoreScelto = scelto;
    const EsitoGrafico e = DisegnaGrafico(*db, r);
    QCOMPARE(e.contenuto->scenario, atteso);
    QCOMPARE(e.contenuto->etichettaRiga, TestoDaId(idRiga(atteso)));
    // With no receptor chosen, the receptor text is empty, so the title reads " : Alfa -  - "
    // followed by text 505.
    const QString recettore = scelto >= 0 ? TestoDaId(idRecettore(r.recettori[scelto])) : QString();
    QCOMPARE(e.contenuto->titolo, TestoDaId(1086) + " : Alfa - " + recettore + " - " + TestoDaId(505));
}

// Each row empties or zeroes one toxicity value. It then states per column whether the drawing
// shows a number, a zero, or n.d.
void TestGrafico::senzaValore_data()
{
    QTest::addColumn<qint64>("sostanza");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<Effetto>("effetto");
    QTest::addColumn<QStringList>("testi"); // per column: "n" a number, "0" zero, "-" n.d.

    // Without an ingestion slope factor, both the ingestion and the dermal columns become n.d.,
    // while the inhalation columns keep numbers.
    QTest::newRow("no ingestion slope factor: n.d.")
        << kAlfa << "UPDATE Contaminanti SET SfIng = NULL WHERE ID = 901" << Effetto::Cancerogeno
        << QStringList{"-", "-", "n", "n"};
    // Beta is drawn as the fixture has it, with no SQL. Its inhalation columns must show a risk of
    // exactly 0, not n.d.
    QTest::newRow("no inhalation slope factor: a risk of 0")
        << kBeta << "" << Effetto::Cancerogeno << QStringList{"n", "n", "0", "0"};
    // Unlike the risk case above, a missing inhalation TDI leaves the quotient without a value
    // rather than at 0.
    QTest::newRow("no inhalation TDI: n.d., never 0")
        << kAlfa << "UPDATE Contaminanti SET TdiInal = NULL WHERE ID = 901"
        << Effetto::NonCancerogeno << QStringList{"n", "n", "-", "-"};
    QTest::newRow("ingestion TDI 0: n.d.")
        << kAlfa << "UPDATE Contaminanti SET TdiIng = 0 WHERE ID = 901" << Effetto::NonCancerogeno
        << QStringList{"-", "-", "n", "n"};
    // A tolerable intake of 0 is no value by any route.
    QTest::newRow("inhalation TDI 0: n.d.")
        << kAlfa << "UPDATE Contaminanti SET TdiInal = 0 WHERE ID = 901" << Effetto::NonCancerogeno
        << QStringList{"n", "n", "-", "-"};
}

// With the two dust inhalation switches on, the four columns are ingestion, dermal contact and the
// two inhalation routes, in the order the row's testi lists them.
void TestGrafico::senzaValore()
{
    QFETCH(qint64, sostanza);
    QFETCH(QString, sql);
    QFETCH(Effetto, effetto);
    QFETCH(QStringList, testi);
    auto db = progetto();
    imposta(*db, {"InaIndPol", "InaApePol"});
    // The Beta row has no SQL; executing an empty statement is avoided.
    if (!sql.isEmpty())
        db->execute(sql);
    for (ScenarioGrafico s : {RES, IND}) {
        const EsitoGrafico e = DisegnaGrafico(*db, richiesta(*db, sostanza, effetto, s));
        // A value the contaminant does not have is no fault: nothing to report.
        QVERIFY(e.messaggi.isEmpty());
        QCOMPARE(e.contenuto->colonne.size(), testi.size());
        for (int i = 0; i < testi.size(); ++i) {
            const ColonnaGrafico &c = e.contenuto->colonne[i];
            // The column's name is taken by index from percorsiGrafico(), so the drawn columns
            // must follow that list's order.
            const QString nome = TestoDaId(percorsiGrafico()[i].idEtichetta);
            if (testi[i] == "-") {
                QCOMPARE(c.stato, Stato::NessunValore);
                QCOMPARE(c.testoValore, TestoDaId(1088));
                QVERIFY(c.etichetta.startsWith(nome) && c.etichetta.endsWith(TestoDaId(1088) + ")"));
            } else {
                QCOMPARE(c.stato, Stato::Valore);
                // A "0" entry requires a Valore column whose value is not positive. An "n" entry
                // requires a positive value.
                QCOMPARE(c.valore > 0, testi[i] == "n");
                QCOMPARE(c.testoValore, FormatoScientifico(c.valore));
            }
        }
    }
}

// A cause reads "number table.field". The number is the error number the report carries, and the
// rest names the empty or zero value.
void TestGrafico::nonCalcolabile_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<Effetto>("effetto");
    QTest::addColumn<ScenarioGrafico>("scenario");
    QTest::addColumn<QStringList>("testi"); // per column: "n" a number, "x" not computable
    QTest::addColumn<QStringList>("cause"); // "number value", by kind in order; none: nothing reported

    // A zero lifetime leaves the risk's averaging time at zero. Quotients, computed as intake over
    // TDI, do not use it.
    const QString vita = "UPDATE ParametriEsposizioneUmana SET LunghezzaVita = 0";
    QTest::newRow("LunghezzaVita 0: no risk, never 0")
        << vita << Effetto::Cancerogeno << RES << QStringList{"x", "x", "x", "x"}
        << QStringList{"11 ParametriEsposizioneUmana.LunghezzaVita"};
    QTest::newRow("LunghezzaVita 0: quotients unaffected")
        << vita << Effetto::NonCancerogeno << RES << QStringList{"n", "n", "n", "n"} << QStringList{};
    // An empty children's weight stops residents' quotients, which use the children's intake.
    // Workers' risk is untouched.
    const QString peso = "UPDATE ParametriEsposizioneUmana SET PesoCorporeoBambini = NULL";
    QTest::newRow("children's weight empty, residents")
        << peso << Effetto::NonCancerogeno << RES << QStringList{"x", "x", "x", "x"}
        << QStringList{"94 ParametriEsposizioneUmana.PesoCorporeoBambini"};
    QTest::newRow("children's weight empty, workers")
        << peso << Effetto::Cancerogeno << IND << QStringList{"n", "n", "n", "n"} << QStringList{};
    // The empty dust level affects only the two dust inhalation columns for workers.
    QTest::newRow("dust level empty")
        << "UPDATE ParametriEsposizioneUmana SET ConcentrazionePolevereAperto = NULL"
        << Effetto::Cancerogeno << IND << QStringList{"n", "n", "x", "x"}
        << QStringList{"94 ParametriEsposizioneUmana.ConcentrazionePolevereAperto"};
    // Both causes of the same value, each under its own number: mending one
    // does not reveal the other.
    QTest::newRow("children's weight empty, LunghezzaVita 0")
        << peso + ";" + vita << Effetto::Cancerogeno << RES << QStringList{"x", "x", "x", "x"}
        << QStringList{"94 ParametriEsposizioneUmana.PesoCorporeoBambini",
                       "11 ParametriEsposizioneUmana.LunghezzaVita"};
}

// Columns that cannot be computed give no stopping message. Instead, the report collects one entry
// per cause.
void TestGrafico::nonCalcolabile()
{
    QFETCH(QString, sql);
    QFETCH(Effetto, effetto);
    QFETCH(ScenarioGrafico, scenario);
    QFETCH(QStringList, testi);
    QFETCH(QStringList, cause);
    auto db = progetto();
    imposta(*db, {"InaIndPol", "InaApePol"});
    // The combined row joins two statements with ';'. They are executed one at a time.
    for (const QString &x : sql.split(';'))
        db->execute(x);
    const EsitoGrafico e = DisegnaGrafico(*db, richiesta(*db, kAlfa, effetto, scenario));
    QVERIFY(e.contenuto);
    QVERIFY(e.messaggi.isEmpty());
    QStringList falliti;
    for (int i = 0; i < testi.size(); ++i) {
        const ColonnaGrafico &c = e.contenuto->colonne[i];
        if (testi[i] == "x") {
            QCOMPARE(c.stato, Stato::NonCalcolabile);
            // A non-computable column holds 0.0, but its label must never show that zero formatted
            // as a number.
            QCOMPARE(c.valore, 0.0);
            QCOMPARE(c.testoValore, TestoDaId(1089));
            QVERIFY(!c.etichetta.contains(FormatoScientifico(0)));
            // The labels of the emptied columns are collected in column order and later joined
            // into each expected report.
            falliti << TestoDaId(percorsiGrafico()[i].idEtichetta);
        } else {
            QCOMPARE(c.stato, Stato::Valore);
            QVERIFY(c.valore > 0);
        }
    }
    // One report per kind of cause, each naming every column it empties.
    QVector<Messaggio> attesi;
    for (const QString &causa : cause) {
        // The number is taken from before the first blank, and section(' ', 1) keeps the field
        // name. For "11 ParametriEsposizioneUmana.LunghezzaVita", this gives 11 and
        // "ParametriEsposizioneUmana.LunghezzaVita".
        const int numero = causa.section(' ', 0, 0).toInt();
        attesi << erroreCalcolo(numero, testoDescrizioneErrore(numero) + ":\n" + causa.section(' ', 1) + " - Alfa ("
                                            + falliti.join(", ") + ")");
    }
    // The vectors are compared in order, so the reports must come in the order the row lists its
    // causes.
    QCOMPARE(e.resoconto.messaggi(), attesi);
}

// No groundwater concentration is none measured: its columns have no
// number, as before, and it is never named as a value missing.
void TestGrafico::faldaNonMisurata()
{
    auto db = progetto();
    imposta(*db, {"Falda", "VapIndFalda", "VapApeFalda"});
    // Only Alfa's groundwater concentration is emptied. The routes stay switched on, so two
    // columns are still laid out.
    db->execute("UPDATE ContaminantiSelezionati SET ConcFalda = NULL WHERE IDContaminante = ?", {kAlfa});
    const EsitoGrafico e =
        DisegnaGrafico(*db, richiesta(*db, kAlfa, Effetto::Cancerogeno, RES, Matrix::Groundwater));
    QVERIFY(e.contenuto);
    QCOMPARE(e.contenuto->colonne.size(), 2);
    for (const ColonnaGrafico &c : e.contenuto->colonne)
        QCOMPARE(c.stato, Stato::NonCalcolabile);
    QVERIFY(e.messaggi.isEmpty());
    // The report stays empty too: an unmeasured concentration is not a cause to name.
    QVERIFY(e.resoconto.vuoto());
}

void TestGrafico::valoriDelSitoLettiOgniVolta()
{
    auto db = progetto();
    // The same request is used for both drawings, so only the site parameter differs between them.
    const auto q = richiesta(*db, kAlfa, Effetto::NonCancerogeno, RES);
    const double prima = DisegnaGrafico(*db, q).contenuto->colonne[0].valore;
    // 112 / (1 + 0.40) = 80 instead of 100 mg/kg.
    db->execute("UPDATE ParametriSito SET AcquaNelNonSat = 0.4");
    const double dopo = DisegnaGrafico(*db, q).contenuto->colonne[0].valore;
    // The stored 112 mg/kg becomes 112 / 1.12 = 100 before and 112 / 1.40 = 80 after. The
    // ingestion quotient is proportional to that concentration, so the ratio is 0.8.
    QVERIFY(quattroCifre(dopo, prima * 0.8));
}

// Each row damages the project, or points to an unselected key, and expects no content. It may
// also expect one message with a given text, catalogue title and icon.
void TestGrafico::arresti_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<qint64>("sostanza"); // 0: Alfa's key
    QTest::addColumn<QString>("testo");   // "" no message
    QTest::addColumn<int>("titolo");
    QTest::addColumn<int>("icona");

    // Damage the program never writes (a missing row, an empty value): raw SQL.
    QTest::newRow("no site row") << "DELETE FROM ParametriSito" << qint64(0) << TestoDaId(314) << 311
                                 << int(MsgIcon::Critical);
    QTest::newRow("no exposure row") << "DELETE FROM ParametriEsposizioneUmana" << qint64(0)
                                     << TestoDaId(314) << 311 << int(MsgIcon::Critical);
    QTest::newRow("no site model row") << "DELETE FROM CARATTERISTICHESITO" << qint64(0)
                                       << TestoDaId(314) << 311 << int(MsgIcon::Critical);
    // An empty site value is named by its field and comes under title 313, not the title of the
    // missing-row cases.
    QTest::newRow("empty site value") << "UPDATE ParametriSito SET AcquaNelNonSat = NULL" << qint64(0)
                                      << "AcquaNelNonSat" << 313 << int(MsgIcon::Critical);
    // The expected text is the id 901 placed between texts 309 and 310, each trimmed.
    QTest::newRow("not in the library") << "DELETE FROM Contaminanti WHERE ID = 901" << qint64(0)
                                        << TestoDaId(309).trimmed() + " 901 " + TestoDaId(310).trimmed() << 311
                                        << int(MsgIcon::Critical);
    // Key 4711 is not selected, so the drawing stops silently.
    QTest::newRow("no longer selected") << "" << qint64(4711) << "" << 0 << 0;
}

void TestGrafico::arresti()
{
    QFETCH(QString, sql);
    QFETCH(qint64, sostanza);
    QFETCH(QString, testo);
    QFETCH(int, titolo);
    QFETCH(int, icona);
    auto db = progetto();
    RichiestaGrafico q = richiesta(*db, kAlfa, Effetto::Cancerogeno, RES);
    // A zero sostanza keeps Alfa's key from richiesta; any other value replaces it.
    if (sostanza)
        q.sostanza = sostanza;
    if (!sql.isEmpty())
        db->execute(sql);
    const EsitoGrafico e = DisegnaGrafico(*db, q);
    QVERIFY(!e.contenuto);
    if (testo.isEmpty()) {
        QVERIFY(e.messaggi.isEmpty());
        return;
    }
    QCOMPARE(e.messaggi.size(), 1);
    // The message may carry text before the expected part, so an exact match or a matching ending
    // both pass.
    QVERIFY2(e.messaggi[0].testo == testo || e.messaggi[0].testo.endsWith(testo),
             qPrintable(e.messaggi[0].testo));
    QCOMPARE(e.messaggi[0].titolo, TestoDaId(titolo));
    QCOMPARE(int(e.messaggi[0].icona), icona);
}

void TestGrafico::sostanzaPerChiave()
{
    auto db = progetto();
    // Two library rows with one name, one with an apostrophe, one without a name.
    aggiungiSostanza(*db, 921, "Doppio", "Twin", {0.1, 0.1, 0.01, 0.01, 0.09, 1e-5, 0.2, 100.0, 9.0, 78.0, 0.1});
    aggiungiSostanza(*db, 922, "Doppio", "Twin", {0.1, 0.1, 0.01, 0.01, 0.09, 1e-5, 0.2, 100.0, 9.0, 78.0, 0.1});
    aggiungiSostanza(*db, 923, "Dell'acqua", "O'Water", {0.1, 0.1, 0.01, 0.01, 0.09, 1e-5, 0.2, 100.0, 9.0, 78.0, 0.1});
    aggiungiSostanza(*db, 924, "", "", {0.1, 0.1, 0.01, 0.01, 0.09, 1e-5, 0.2, 100.0, 9.0, 78.0, 0.1});
    const QList<qint64> ids{921, 922, 923, 924};
    // Each stored concentration is multiplied by (1 + kAcquaNelNonSat), so after the drawing's
    // division it is 10, 20, 30 or 40 mg/kg.
    for (int i = 0; i < ids.size(); ++i)
        seleziona(*db, ids[i], 10.0 * (i + 1) * (1 + kAcquaNelNonSat), 0, 0);
    double precedente = 0;
    for (int i = 0; i < ids.size(); ++i) {
        const EsitoGrafico e = DisegnaGrafico(*db, richiesta(*db, ids[i], Effetto::Cancerogeno, RES));
        QVERIFY(e.messaggi.isEmpty());
        QVERIFY(e.contenuto);
        // Each drawn from its own concentration: 10, 20, 30, 40 mg/kg.
        const double v = e.contenuto->colonne[0].valore;
        // The first column is proportional to the concentration, so consecutive values must keep
        // the concentration ratio: 20/10 = 2, 30/20 = 1.5, 40/30.
        if (i > 0)
            QVERIFY(quattroCifre(v / precedente, double(i + 1) / i));
        precedente = v;
    }
    const EsitoGrafico apostrofo = DisegnaGrafico(*db, richiesta(*db, 923, Effetto::Cancerogeno, RES));
    // The apostrophe must reach the title unchanged.
    QVERIFY(apostrofo.contenuto->titolo.contains(" : Dell'acqua - "));
}

// Lead (its toxicity values emptied here) selected with benzene: in neither
// list, and named once with the reason.
void TestGrafico::listeSenzaTossicita()
{
    auto db = progetto();
    // Substance 10 loses both slope factors and its ingestion TDI. Its inhalation TDI is set to 0,
    // which, as senzaValore shows, also counts as no value.
    db->execute("UPDATE Contaminanti SET SfIng = NULL, SfInal = NULL, TdiIng = NULL, TdiInal = 0 "
                "WHERE ID = 10");
    seleziona(*db, 10, 350, 350, 0.1);
    seleziona(*db, 19, 1, 1, 0.01);
    const ListeGrafici l = CaricaListe(*db);
    // Both lists are checked the same way: benzene present, lead absent.
    for (const QVector<VoceContaminante> *lista : {&l.cancerogeni, &l.nonCancerogeni}) {
        QStringList nomi;
        for (const VoceContaminante &v : *lista)
            nomi << v.nome;
        QVERIFY(nomi.contains("Benzene") && !nomi.contains("Piombo"));
    }
    // Exactly one warning is expected, so lead is named once even though it is missing from two
    // lists.
    QCOMPARE(l.avvisi.size(), 1);
    QCOMPARE(l.avvisi[0], avviso(TestoDaId(365) + "\nPiombo: " + motivoSenzaTossicita()));
}

void TestGrafico::liste()
{
    auto db = progetto();
    // Substance 9999 is selected without a library row, so it should appear in neither list and be
    // named in one warning.
    seleziona(*db, 9999, 10, 10, 1); // not in the library: in neither list
    imposta(*db, {"TerrenoSup", "Falda", "ProdottoLibero"});
    // TerrenoProf at 2 counts as off, so deep soil is left out of the sources.
    imposta(*db, {"TerrenoProf"}, 2);
    // With DestRes at 0, only workers remain as a receptor.
    imposta(*db, {"DestRes"}, 0);

    auto nomi = [](const QVector<VoceContaminante> &v) {
        QStringList out;
        for (const VoceContaminante &x : v)
            out << x.nome;
        return out;
    };
    ListeGrafici l = CaricaListe(*db);
    // Italian name order; Gamma has no slope factor, all three a TDI.
    QCOMPARE(nomi(l.cancerogeni), (QStringList{"Alfa", "Beta"}));
    QCOMPARE(nomi(l.nonCancerogeni), (QStringList{"Alfa", "Beta", "Gamma"}));
    // The one in neither list is named, once.
    QCOMPARE(l.avvisi.size(), 1);
    QCOMPARE(l.avvisi[0].titolo, TestoDaId(311));
    QVERIFY2(l.avvisi[0].testo.contains(" 9999 "), qPrintable(l.avvisi[0].testo));
    // Each list entry's key is the same selection key that richiesta builds, so an entry can be
    // fed straight back into a drawing.
    QCOMPARE(l.cancerogeni[0].chiave, chiaveSelezione(*db, kAlfa));
    QCOMPARE(l.sorgenti, (QVector<Matrix>{Matrix::SurfaceSoil, Matrix::Groundwater, Matrix::FreeProduct}));
    QCOMPARE(l.recettori, QVector<ScenarioGrafico>{IND});

    // Language 2 gives the English names. The language is restored before the comparison, so a
    // failing QCOMPARE, which returns early, cannot leave later tests in English.
    modVesk().iLingua = 2;
    l = CaricaListe(*db);
    modVesk().iLingua = 1;
    QCOMPARE(nomi(l.cancerogeni), (QStringList{"Alpha", "Beta-en"}));

    // Without the site-model row, no sources or receptors are offered, yet the substance lists are
    // still built.
    db->execute("DELETE FROM CARATTERISTICHESITO"); // the writer never removes the row
    l = CaricaListe(*db);
    QVERIFY(l.sorgenti.isEmpty() && l.recettori.isEmpty());
    QCOMPARE(l.nonCancerogeni.size(), 3);
}

// This generates main with a QCoreApplication, since no widgets are needed.
QTEST_GUILESS_MAIN(TestGrafico)
#include "tst_grafico.moc"
