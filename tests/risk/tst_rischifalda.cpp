// The water-resource indices of a project: which columns show, what a cell
// shows, known values, the stops, and failures that stay with their own
// contaminant and are reported once.
#include "risk/rischifalda.h"

#include "common/language.h"
#include "common/vesk.h"
#include "tests/risk/rischifalda_fixture.h"

#include <QTemporaryDir>
#include <cmath>
#include <QtTest>

using namespace vesk;

Q_DECLARE_METATYPE(vesk::Result)

namespace {

// A switch of the test tables: absent or invalid is Null.
Num num(const QVariantMap &v, const char *campo)
{
    const QVariant x = v.value(QString::fromLatin1(campo));
    return x.isValid() && !x.isNull() ? Num(x.toDouble()) : std::nullopt;
}

CaratteristicheSito modello(const QVariantMap &v)
{
    CaratteristicheSito m;
    m.DilFalda = num(v, "DilFalda");
    m.DilSuoloSup_RisIdr = num(v, "DilSuoloSup_RisIdr");
    m.DilSuoloPro_RisIdr = num(v, "DilSuoloPro_RisIdr");
    m.MigFaseFalda = num(v, "MigFaseFalda");
    m.MigFase_RisIdr = num(v, "MigFase_RisIdr");
    m.MigFaseProdLib = num(v, "MigFaseProdLib");
    m.MigFaseProdLib_RisIdr = num(v, "MigFaseProdLib_RisIdr");
    m.Eluato = num(v, "Eluato");
    return m;
}

const RigaFalda *riga(const CalcoloFalda &c, qint64 id)
{
    for (const RigaFalda &r : c.righe)
        if (r.idContaminante == id)
            return &r;
    return nullptr;
}

QStringList testi(const RigaFalda &r)
{
    QStringList t;
    for (const CellaFalda &c : r.celle)
        t << c.testo;
    return t;
}

} // namespace

class TstRischiFalda : public QObject {
    Q_OBJECT

    test::TempSettings m_settings;
    QTemporaryDir m_dir;
    int m_progetti = 0;

    std::unique_ptr<test::ProgettoFalda> progetto()
    {
        return std::make_unique<test::ProgettoFalda>(m_dir, QStringLiteral("p%1.mdb").arg(++m_progetti));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(test::loadLanguage());
    }
    void init() { test::statoIniziale(); }

    void colonne_data()
    {
        QTest::addColumn<bool>("superficiale");
        QTest::addColumn<QVariantMap>("interruttori");
        QTest::addColumn<bool>("eluato");
        QTest::addColumn<bool>("lnapl");
        QTest::addColumn<QString>("visibili"); // S, E, F, P present when shown

        const QVariantMap falda{{"DilFalda", 1}, {"MigFaseFalda", 1}, {"MigFaseProdLib", 1}, {"Eluato", 1}};
        const QVariantMap fiume{{"DilSuoloPro_RisIdr", 1}, {"MigFase_RisIdr", 1},
                                {"MigFaseProdLib_RisIdr", 1}, {"Eluato", 1}};
        auto con = [](QVariantMap m, const char *campo, const QVariant &v) {
            m.insert(QString::fromLatin1(campo), v);
            return m;
        };
        QTest::newRow("groundwater, all on") << false << falda << true << true << "SEFP";
        QTest::newRow("leaching off hides the eluate too") << false << con(falda, "DilFalda", 0) << true << true << "FP";
        QTest::newRow("no eluate measured") << false << falda << false << true << "SFP";
        QTest::newRow("eluate source off") << false << con(falda, "Eluato", 0) << true << true << "SFP";
        QTest::newRow("empty leaching switch") << false << con(falda, "DilFalda", QVariant()) << true << true << "FP";
        QTest::newRow("migration off") << false << con(falda, "MigFaseFalda", 0) << true << true << "SEP";
        QTest::newRow("free product pathway 0") << false << con(falda, "MigFaseProdLib", 0) << true << true << "SEF";
        QTest::newRow("free product pathway empty") << false << con(falda, "MigFaseProdLib", QVariant()) << true << true << "SEFP";
        QTest::newRow("no free product selected") << false << falda << true << false << "SEF";
        QTest::newRow("river, deep soil leaching") << true << fiume << true << true << "SEFP";
        QTest::newRow("river, surface soil leaching")
            << true << con(con(fiume, "DilSuoloPro_RisIdr", 0), "DilSuoloSup_RisIdr", 1) << true << true << "SEFP";
        QTest::newRow("river ignores the groundwater switches")
            << true << falda << true << true << "P";
    }

    void colonne()
    {
        QFETCH(bool, superficiale);
        QFETCH(QVariantMap, interruttori);
        QFETCH(bool, eluato);
        QFETCH(bool, lnapl);
        QFETCH(QString, visibili);
        const auto v = ColonneFalda(superficiale, modello(interruttori), eluato, lnapl);
        QString mostrate;
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i])
                mostrate += QChar(char(kSorgentiFalda[i]));
        QCOMPARE(mostrate, visibili);
    }

    void cella_data()
    {
        QTest::addColumn<Result>("indice");
        QTest::addColumn<QString>("marcatore");
        QTest::addColumn<bool>("riepilogo");
        QTest::addColumn<QString>("testo"); // "#1020" and "#1021": the verdict texts
        QTest::addColumn<bool>("superato");

        QTest::newRow("below 1") << Result::of(0.994) << "" << false << "9.94E-01" << false;
        QTest::newRow("rounds to 1") << Result::of(0.9996) << "" << false << "1.00E+00" << true;
        QTest::newRow("least shown as 1") << Result::of(0.9995) << "" << false << "1.00E+00" << true;
        QTest::newRow("greatest shown below 1")
            << Result::of(std::nextafter(0.9995, 0.0)) << "" << false << "9.99E-01" << false;
        QTest::newRow("summary, least shown as 1") << Result::of(0.9995) << "" << true << "#1020" << true;
        QTest::newRow("surrogate marker") << Result::of(12.345) << " *" << false << "1.23E+01 *" << true;
        QTest::newRow("zero, no marker") << Result::of(0.0) << " *" << false << "" << false;
        QTest::newRow("missing") << Result::missing() << " *" << false << "" << false;
        QTest::newRow("not computable") << Result::notComputable("DispVer") << "" << false << "" << false;
        QTest::newRow("summary, exceeded") << Result::of(0.9996) << " *" << true << "#1020" << true;
        QTest::newRow("summary, not exceeded") << Result::of(3e-7) << " *" << true << "#1021" << false;
        QTest::newRow("summary, zero stays empty") << Result::of(0.0) << "" << true << "" << false;
    }

    void cella()
    {
        QFETCH(Result, indice);
        QFETCH(QString, marcatore);
        QFETCH(bool, riepilogo);
        QFETCH(QString, testo);
        QFETCH(bool, superato);
        const QByteArray m = marcatore.toLatin1();
        const CellaFalda c = CellaIndice(indice, std::string_view(m.constData(), std::size_t(m.size())),
                                         riepilogo ? VistaFalda::Riepilogo : VistaFalda::Dettaglio);
        if (testo.startsWith(QLatin1Char('#')))
            testo = TestoDaId(testo.mid(1).toInt());
        QCOMPARE(c.testo, testo);
        QCOMPARE(c.superato, superato);
    }

    // Known values, the order of the rows, the surrogate marker and the
    // free-product index of a substance without a tabulated limit.
    void falda()
    {
        auto p = progetto();
        p->seleziona(test::kXilene, 0.0, 112.0, 20.0, QVariant(), 1);
        p->seleziona(test::kAlfa, 5.6, 2.24, 1.0, 1.0, 1);
        p->seleziona(test::kBenzene, 0.0, 0.0, 0.0005);
        const CalcoloFalda c = CalcolaRischiFalda(*p->db, false, VistaFalda::Dettaglio);
        QCOMPARE(c.esito, CalcoloFalda::Esito::Calcolato);
        QVERIFY(c.avvisi.isEmpty());
        QCOMPARE(c.righe.size(), 3);
        QCOMPARE(c.righe[0].nome, QStringLiteral("Alfa prova"));
        QCOMPARE(c.righe[1].nome, QStringLiteral("Benzene"));
        QCOMPARE(c.righe[2].nome, QStringLiteral("Xilene"));
        QCOMPARE(c.colonneVisibili, (std::array<bool, 4>{true, true, true, true}));

        const RigaFalda &alfa = c.righe[0];
        QCOMPARE(testi(alfa), (QStringList{"3.00E+00", "6.60E-01", "9.81E+00", "9.81E+03"}));
        QCOMPARE(alfa.celle[0].superato, true);
        QCOMPARE(alfa.celle[1].superato, false);
        QCOMPARE(alfa.testiRiga(), QStringList({"Alfa prova", "3.00E+00", "6.60E-01", "9.81E+00", "9.81E+03"}));

        // Tabulated limit: no marker; no soil, eluate or free product: empty.
        const RigaFalda &benzene = c.righe[1];
        QCOMPARE(benzene.celle[0].testo, QString());
        QCOMPARE(benzene.celle[1].testo, QString());
        QVERIFY(!benzene.celle[2].testo.isEmpty() && !benzene.celle[2].testo.endsWith(QLatin1Char('*')));
        QCOMPARE(benzene.celle[3].testo, QString());

        // Surrogate limit: every shown index is marked, the free product too;
        // the eluate index is 0 and stays empty without the marker.
        const RigaFalda &xilene = c.righe[2];
        for (int i : {0, 2, 3})
            QVERIFY2(xilene.celle[i].testo.endsWith(QLatin1String(" *")), qPrintable(xilene.celle[i].testo));
        QCOMPARE(xilene.celle[1].testo, QString());

        // The summary view: the same rows with verdicts, markers gone.
        const CalcoloFalda r = CalcolaRischiFalda(*p->db, false, VistaFalda::Riepilogo);
        QCOMPARE(r.righe.size(), 3);
        QCOMPARE(testi(r.righe[0]), (QStringList{TestoDaId(1020), TestoDaId(1021), TestoDaId(1020), TestoDaId(1020)}));
        QCOMPARE(r.righe[1].celle[0].testo, QString());
        for (std::size_t i = 0; i < 4; ++i)
            QCOMPARE(r.righe[2].celle[i].superato, c.righe[2].celle[i].superato);
    }

    // An empty KocKol, or an organic substance's empty H, is taken as 0 in
    // every index that reads it: the index of 0, said once with every cell
    // it made; a metal's empty H is simply none. Beside it, a zero divisor
    // of the soil index empties that cell alone, under its own number.
    void valoriVuoti_data()
    {
        QTest::addColumn<bool>("superficiale");
        QTest::addColumn<QString>("sql");    // statements, separated by ';'
        QTest::addColumn<QString>("zero");   // the same values stored as 0
        QTest::addColumn<QStringList>("messaggi"); // "n. 11: line", "0: line" for the values taken as 0

        const QString koc = "UPDATE Contaminanti SET KocKol = NULL WHERE ID = 1003";
        const QString koc0 = "UPDATE Contaminanti SET KocKol = 0 WHERE ID = 1003";
        const QString nessunAdsorbimento = "Contaminanti.KocKol " + TestoDaId(3401);
        QTest::newRow("KocKol") << false << koc << koc0
                                << QStringList{"0: " + nessunAdsorbimento + " - Gamma prova (S, F, P)"};
        QTest::newRow("KocKol, surface water") << true << koc << koc0
                                               << QStringList{"0: " + nessunAdsorbimento + " - Gamma prova (S, F, P)"};
        QTest::newRow("H") << false << "UPDATE Contaminanti SET H = NULL WHERE ID = 1003"
                           << "UPDATE Contaminanti SET H = 0 WHERE ID = 1003"
                           << QStringList{"0: Contaminanti.H " + TestoDaId(3402) + " - Gamma prova (S)"};
        QTest::newRow("H of a metal") << false << "UPDATE Contaminanti SET H = NULL, Metalli = 'x' WHERE ID = 1003"
                                      << "UPDATE Contaminanti SET H = 0, Metalli = 'x' WHERE ID = 1003"
                                      << QStringList{};
        QTest::newRow("KocKol, bulk density 0")
            << false << koc + ";UPDATE ParametriSito SET DenSec = 0" << koc0 + ";UPDATE ParametriSito SET DenSec = 0"
            << QStringList{"11: ParametriSito.DenSec - Gamma prova (S)",
                           "0: " + nessunAdsorbimento + " - Gamma prova (F, P)"};
    }

    void valoriVuoti()
    {
        QFETCH(bool, superficiale);
        QFETCH(QString, sql);
        QFETCH(QString, zero);
        QFETCH(QStringList, messaggi);
        QStringList attesi[2];
        for (int i = 0; i < 2; ++i) {
            auto p = progetto();
            for (const QString &x : (i ? zero : sql).split(';'))
                p->db->execute(x);
            p->seleziona(test::kGamma, 5.6, 2.24, 1.0, QVariant(), 1);
            const CalcoloFalda c = CalcolaRischiFalda(*p->db, superficiale, VistaFalda::Dettaglio);
            const RigaFalda *g = riga(c, test::kGamma);
            QVERIFY(g);
            attesi[i] = testi(*g);
            if (i)
                break;
            QStringList detti;
            for (const Messaggio &m : c.resoconto.messaggi()) {
                const bool zeri = m.titolo == TestoDaId(311);
                const QStringList linee = m.testo.split('\n').mid(zeri ? 1 : 2);
                QVERIFY2(zeri || m.testo.startsWith(TestoDaId(312) + "11\n" + testoDescrizioneErrore(11) + ":\n"),
                         qPrintable(m.testo));
                for (const QString &l : linee)
                    detti << (zeri ? "0: " : "11: ") + l;
            }
            QCOMPARE(detti, messaggi);
        }
        // Taken as 0: the very indices of 0; the bulk density empties the soil.
        QCOMPARE(attesi[0], attesi[1]);
        QCOMPARE(attesi[0][0].isEmpty(), sql.contains("DenSec"));
    }

    // The shipped library's substances without a partition coefficient keep
    // their groundwater verdicts: their indices take the empty KocKol (and
    // an organic substance's empty H) as 0, which the plume's retardation
    // barely feels and which leaches the most, and the run says so.
    void libreriaSenzaKocKol()
    {
        auto p = progetto();
        test::impostaModello(*p->db, {"Falda", "ProdottoLibero", "DilSuoloSup_RisIdr", "DilSuoloPro_RisIdr",
                                      "MigFaseFalda", "MigFase_RisIdr", "MigFaseProdLib", "MigFaseProdLib_RisIdr",
                                      "DestRisIdrSup"},
                             0);
        test::impostaModello(*p->db, {"TerrenoSup", "Eluato", "DilFalda", "DestRisIdrSot"});
        const int benzoperilene = 29, nitriti = 69, solfati = 70;
        p->seleziona(test::kBenzene, 10.0, QVariant(), QVariant(), 0.1);
        p->seleziona(benzoperilene, 5.0, QVariant(), QVariant(), 0.001);
        p->seleziona(nitriti, 500.0, QVariant(), QVariant(), 3.0);
        p->seleziona(solfati, 2000.0, QVariant(), QVariant(), 400.0);
        const CalcoloFalda c = CalcolaRischiFalda(*p->db, false, VistaFalda::Dettaglio);
        QCOMPARE(c.righe.size(), 4);
        QCOMPARE(testi(*riga(c, benzoperilene)), (QStringList{"4.18E+04", "6.60E-01", "", ""}));
        QCOMPARE(testi(*riga(c, nitriti)), (QStringList{"8.35E+01", "3.96E-02", "", ""}));
        QCOMPARE(testi(*riga(c, solfati)), (QStringList{"6.68E-01", "1.06E-02", "", ""}));
        const CalcoloFalda r = CalcolaRischiFalda(*p->db, false, VistaFalda::Riepilogo);
        QCOMPARE(riga(r, benzoperilene)->celle[0].testo, TestoDaId(1020));
        const QVector<Messaggio> m = c.resoconto.messaggi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0], avviso(TestoDaId(3400) + "\nContaminanti.KocKol " + TestoDaId(3401)
                              + " - Benzo(g,h,i)perilene (S, E), Nitriti (S, E), Solfati (S, E)"
                              + "\nContaminanti.H " + TestoDaId(3402) + " - Benzo(g,h,i)perilene (S)"));
    }

    // A tabulated limit stored as 0 is no tabulated limit: the surrogate
    // from the ingestion values applies, marked, as for an empty one; with
    // no ingestion value either the substance is named as one without a
    // target, and no index divides by the 0.
    void limiteZero()
    {
        auto p = progetto();
        p->db->execute("UPDATE Contaminanti SET TdiIng = 0.01 WHERE ID = ?", {test::kBeta});
        p->seleziona(test::kBeta, 5.6, 2.24, 1.0, 1.0);
        const CalcoloFalda zero = CalcolaRischiFalda(*p->db, false, VistaFalda::Dettaglio);
        QVERIFY(zero.avvisi.isEmpty());
        QCOMPARE(zero.righe.size(), 1);
        for (const CellaFalda &cella : zero.righe[0].celle)
            QVERIFY2(cella.testo.isEmpty() || cella.testo.endsWith(" *"), qPrintable(cella.testo));
        QVERIFY(!zero.righe[0].celle[2].testo.isEmpty());
        p->db->execute("UPDATE Contaminanti SET DM471_Falda = NULL WHERE ID = ?", {test::kBeta});
        const CalcoloFalda vuoto = CalcolaRischiFalda(*p->db, false, VistaFalda::Dettaglio);
        QCOMPARE(testi(vuoto.righe[0]), testi(zero.righe[0]));

        p->db->execute("UPDATE Contaminanti SET DM471_Falda = 0, TdiIng = NULL WHERE ID = ?", {test::kBeta});
        const CalcoloFalda senza = CalcolaRischiFalda(*p->db, false, VistaFalda::Dettaglio);
        QVERIFY(senza.righe.isEmpty());
        QCOMPARE(senza.resoconto.messaggi().size(), 1);
        QCOMPARE(senza.resoconto.messaggi()[0].testo, TestoDaId(339) + QStringLiteral("\nBeta prova"));
    }

    // A substance with neither a groundwater limit nor an ingestion value has
    // no target: the run names it once, with the reason, and still lists the
    // others.
    void senzaObiettivoInFalda()
    {
        auto p = progetto();
        p->db->execute("UPDATE Contaminanti SET DM471_Falda = NULL, SfIng = NULL, TdiIng = NULL, SfInal = 0.1"
                       " WHERE ID = ?", {test::kGamma});
        p->seleziona(test::kGamma, 5.6, 2.24, 1.0);
        p->selezionaAlfa();
        const CalcoloFalda c = CalcolaRischiFalda(*p->db, false, VistaFalda::Dettaglio);
        QVERIFY(riga(c, test::kAlfa));
        QVERIFY(!riga(c, test::kGamma));
        const QVector<Messaggio> m = c.resoconto.messaggi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.first().testo, TestoDaId(339) + QStringLiteral("\nGamma prova"));
        QCOMPARE(m.first().icona, MsgIcon::Warning);
    }

    // Towards the river the same substance is diluted by the stream (100
    // times here), and the substance list follows the current language.
    void fiume()
    {
        auto p = progetto();
        p->seleziona(test::kAlfa, 5.6, 2.24, 1.0, 1.0, 1);
        p->seleziona(test::kXilene, 1.0, 1.0, 1.0);
        modVesk().iLingua = 2;
        const CalcoloFalda c = CalcolaRischiFalda(*p->db, true, VistaFalda::Dettaglio);
        // Xylene has no surface-water target in the library: no index, no
        // row, and the run says so once, naming it.
        QCOMPARE(c.resoconto.messaggi().size(), 1);
        QCOMPARE(c.resoconto.messaggi().first().testo, TestoDaId(340) + QLatin1Char('\n')
                                             + p->db->scalar("SELECT Description FROM Contaminanti WHERE ID = ?", {test::kXilene}).toString());
        QCOMPARE(c.righe.size(), 1);
        QCOMPARE(c.righe[0].nome, QStringLiteral("Alpha test"));
        QCOMPARE(testi(c.righe[0]), (QStringList{"2.99E-01", "6.59E-02", "9.81E-01", "9.81E+02"}));
        QCOMPARE(c.righe[0].celle[3].superato, true);
    }

    // The template library's own target: benzene's 0.01 mg/l, a thousand
    // times Alfa's, gives a thousandth of Alfa's index for the same groundwater.
    void fiumeDaLibreria()
    {
        auto p = progetto();
        p->seleziona(test::kBenzene, 0.0, 0.0, 1.0);
        const CalcoloFalda c = CalcolaRischiFalda(*p->db, true, VistaFalda::Dettaglio);
        QVERIFY(c.avvisi.isEmpty());
        QCOMPARE(c.righe.size(), 1);
        QCOMPARE(c.righe[0].nome, QStringLiteral("Benzene"));
        QCOMPARE(testi(c.righe[0]), (QStringList{"", "", "9.81E-04", ""}));
        QCOMPARE(c.righe[0].celle[2].superato, false);
    }

    void fermate_data()
    {
        QTest::addColumn<bool>("superficiale");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("calcolato");
        QTest::addColumn<int>("messaggio"); // text id the message begins with; 0: none
        QTest::addColumn<QString>("nomina"); // a text the message holds
        QTest::addColumn<int>("righe");

        // Each case as the statement that makes it: most store what the
        // program never writes (a missing row, a Null, a text).
        QTest::newRow("no site model") << false << "DELETE FROM CARATTERISTICHESITO" << false << 314 << "" << 0;
        QTest::newRow("no exposure row") << false << "DELETE FROM ParametriEsposizioneUmana" << false << 314 << "" << 0;
        QTest::newRow("no site row") << true << "DELETE FROM ParametriSito" << false << 314 << "" << 0;
        QTest::newRow("groundwater receptor off")
            << false << "UPDATE CARATTERISTICHESITO SET DestRisIdrSot = 0" << false << 0 << "" << 0;
        QTest::newRow("river receptor off")
            << true << "UPDATE CARATTERISTICHESITO SET DestRisIdrSup = 0" << false << 0 << "" << 0;
        QTest::newRow("the other receptor off")
            << true << "UPDATE CARATTERISTICHESITO SET DestRisIdrSot = 0" << true << 0 << "" << 1;
        QTest::newRow("empty receptor runs")
            << false << "UPDATE CARATTERISTICHESITO SET DestRisIdrSot = NULL" << true << 0 << "" << 1;
        QTest::newRow("empty site value")
            << false << "UPDATE ParametriSito SET DispVer = NULL" << false << 312 << "ParametriSito.DispVer" << 0;
        QTest::newRow("site value not a number")
            << true << "UPDATE ParametriSito SET PortFalda = 'molta'" << false << 312
            << TestoDaId(312) + "94\nParametriSito.PortFalda" << 0;
        QTest::newRow("river value not needed for groundwater")
            << false << "UPDATE ParametriSito SET PortFalda = NULL" << true << 0 << "" << 1;
        // Only what the indices asked for read is required.
        const QString prodotto = "UPDATE ParametriSito SET SpessAcqConProd = NULL";
        QTest::newRow("free-product thickness, no free product")
            << false << prodotto << true << 0 << "" << 1;
        QTest::newRow("free-product thickness, free product")
            << false << prodotto + ";UPDATE ContaminantiSelezionati SET Lnapl = 1" << false << 312
            << "ParametriSito.SpessAcqConProd" << 0;
        QTest::newRow("leaching and unsaturated values, only the dissolved phase")
            << false << "UPDATE ParametriSito SET LunSor = NULL, InfEff = NULL, AcquaNelNonSat = NULL,"
                        " DenSec = NULL;UPDATE CARATTERISTICHESITO SET DilFalda = 0"
            << true << 0 << "" << 1;
        QTest::newRow("leaching value, leaching on")
            << false << "UPDATE ParametriSito SET LunSor = NULL" << false << 312 << "ParametriSito.LunSor" << 0;
        QTest::newRow("any value, no pathway of the resource on")
            << false << "UPDATE ParametriSito SET DispVer = NULL;UPDATE CARATTERISTICHESITO SET DilFalda = 0,"
                        " MigFaseFalda = 0, MigFaseProdLib = 0"
            << true << 0 << "" << 0;
        QTest::newRow("river values, no river pathway on")
            << true << "UPDATE ParametriSito SET PortFalda = NULL, DispVer = NULL;UPDATE CARATTERISTICHESITO"
                       " SET DilSuoloSup_RisIdr = 0, DilSuoloPro_RisIdr = 0, MigFase_RisIdr = 0"
            << true << 0 << "" << 0;
    }

    void fermate()
    {
        QFETCH(bool, superficiale);
        QFETCH(QString, sql);
        QFETCH(bool, calcolato);
        QFETCH(int, messaggio);
        QFETCH(QString, nomina);
        QFETCH(int, righe);
        auto p = progetto();
        p->selezionaAlfa();
        for (const QString &x : sql.split(';'))
            p->db->execute(x);
        const CalcoloFalda c = CalcolaRischiFalda(*p->db, superficiale, VistaFalda::Dettaglio);
        QCOMPARE(c.esito == CalcoloFalda::Esito::Calcolato, calcolato);
        QCOMPARE(c.righe.size(), righe);
        QCOMPARE(c.avvisi.size(), messaggio ? 1 : 0);
        if (!messaggio)
            return;
        const Messaggio &a = c.avvisi.first();
        QVERIFY(a.testo.startsWith(TestoDaId(messaggio)));
        QVERIFY2(a.testo.contains(nomina), qPrintable(a.testo));
        QCOMPARE(a.titolo, TestoDaId(messaggio == 314 ? 311 : 313));
        QCOMPARE(a.icona, messaggio == 314 ? MsgIcon::Warning : MsgIcon::Critical);
    }

    // An empty selection lays out the heading only, hiding nothing.
    void selezioneVuota()
    {
        auto p = progetto();
        test::impostaModello(*p->db, {"DilFalda", "MigFaseFalda"}, 0);
        const CalcoloFalda c = CalcolaRischiFalda(*p->db, false, VistaFalda::Riepilogo);
        QCOMPARE(c.esito, CalcoloFalda::Esito::Calcolato);
        QVERIFY(c.righe.isEmpty());
        QVERIFY(c.avvisi.isEmpty());
        QCOMPARE(c.colonneVisibili, (std::array<bool, 4>{true, true, true, true}));
    }

    // A window keeps the account with its load: the first run makes it
    // (the same in either view), the next runs take it as made and look for
    // no cause again, with the same rows.
    void resocontoConservato()
    {
        auto p = progetto();
        p->db->execute("UPDATE Contaminanti SET KocKol = NULL WHERE ID = 1003");
        p->db->execute("UPDATE ParametriSito SET DenSec = 0");
        p->seleziona(9001, 1.0, 1.0, 1.0);
        p->seleziona(test::kGamma, 5.6, 2.24, 1.0, QVariant(), 1);
        p->selezionaAlfa();
        for (const bool superficiale : {false, true}) {
            const CaricamentoEsecuzione caricata = CaricaEsecuzioneFalda(*p->db, superficiale);
            std::optional<Resoconto> fatto;
            const CalcoloFalda primo = CalcolaRischiFalda(caricata, superficiale, VistaFalda::Riepilogo, &fatto);
            QVERIFY(fatto);
            const QVector<Messaggio> atteso = primo.resoconto.messaggi();
            // Left out, blank cells and values taken as 0.
            QCOMPARE(atteso.size(), 3);
            QCOMPARE(fatto->messaggi(), atteso);
            for (const VistaFalda vista : {VistaFalda::Riepilogo, VistaFalda::Dettaglio}) {
                const CalcoloFalda solo = CalcolaRischiFalda(caricata, superficiale, vista);
                const CalcoloFalda dopo = CalcolaRischiFalda(caricata, superficiale, vista, &fatto);
                QCOMPARE(solo.resoconto.messaggi(), atteso);
                QCOMPARE(dopo.resoconto.messaggi(), atteso);
                QCOMPARE(dopo.colonneVisibili, solo.colonneVisibili);
                QCOMPARE(dopo.righe.size(), solo.righe.size());
                for (qsizetype i = 0; i < solo.righe.size(); ++i)
                    QCOMPARE(dopo.righe[i].testiRiga(), solo.righe[i].testiRiga());
            }
            std::optional<Resoconto> vuoto = Resoconto{};
            QVERIFY(CalcolaRischiFalda(caricata, superficiale, VistaFalda::Dettaglio, &vuoto).resoconto.vuoto());
        }
    }

    // Selected keys the library lacks: one warning naming them all, and the
    // others are still computed with the columns of the site.
    void libreriaMancante()
    {
        auto p = progetto();
        p->seleziona(9001, 1.0, 1.0, 1.0);
        p->selezionaAlfa();
        p->seleziona(9002, 1.0, 1.0, 1.0);
        test::impostaModello(*p->db, {"MigFaseFalda"}, 0);
        const CalcoloFalda c = CalcolaRischiFalda(*p->db, false, VistaFalda::Dettaglio);
        QCOMPARE(c.righe.size(), 1);
        QCOMPARE(c.righe[0].idContaminante, qint64(test::kAlfa));
        QCOMPARE(c.colonneVisibili, (std::array<bool, 4>{true, false, false, false}));
        QCOMPARE(c.resoconto.messaggi().size(), 1);
        const Messaggio a = c.resoconto.messaggi().first();
        QCOMPARE(a.titolo, TestoDaId(311));
        QCOMPARE(a.icona, MsgIcon::Warning);
        QCOMPARE(a.testo, testoSostanzaMancante(9001, QString()) + "\n" + testoSostanzaMancante(9002, QString()));
    }

    // A cell that cannot be computed is empty and never shows the previous
    // contaminant's value; a stored text that is no number is missing, as
    // the open has said (a groundwater concentration none measured); the
    // run reports every cause under its own number and computes the rest.
    void guastiPerContaminante()
    {
        auto p = progetto();
        p->selezionaAlfa();                                 // computes
        p->seleziona(test::kBeta, 5.6, 2.24, 1.0, QVariant(), 1); // free product without solubility
        p->db->execute(QStringLiteral("UPDATE Contaminanti SET Sol = NULL WHERE ID = ?"), {test::kBeta});
        p->seleziona(test::kGamma, 5.6, 2.24, QStringLiteral("tanta")); // a concentration that is no number
        p->seleziona(test::kBenzene, 1.0, 0.0, 0.0);
        p->db->execute(QStringLiteral("UPDATE Contaminanti SET Acquesuperf = 1e-5 WHERE ID = ?"), {test::kBenzene});
        const CalcoloFalda c = CalcolaRischiFalda(*p->db, true, VistaFalda::Dettaglio);
        QCOMPARE(c.esito, CalcoloFalda::Esito::Calcolato);

        const RigaFalda *alfa = riga(c, test::kAlfa);
        const RigaFalda *beta = riga(c, test::kBeta);
        const RigaFalda *gamma = riga(c, test::kGamma);
        QVERIFY(alfa && beta && gamma);
        QCOMPARE(alfa->celle[0].testo, QStringLiteral("2.99E-01"));
        QCOMPARE(beta->celle[3].testo, QString());
        QVERIFY(beta->celle[3].indice.isNotComputable());
        QCOMPARE(beta->celle[2].testo, QStringLiteral("9.81E-01 *")); // its tabulated 0 is no limit
        QVERIFY(riga(c, test::kBenzene));

        const QVector<Messaggio> m = c.resoconto.messaggi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0], erroreCalcolo(94, testoDescrizioneErrore(94) + ":\nContaminanti.Sol - Beta prova (P)"));

        p->db->execute(QStringLiteral("UPDATE ContaminantiSelezionati SET ConcFalda = NULL WHERE IDContaminante = ?"),
                       {test::kGamma});
        const CalcoloFalda nulla = CalcolaRischiFalda(*p->db, true, VistaFalda::Dettaglio);
        QVERIFY(riga(nulla, test::kGamma));
        QCOMPARE(testi(*gamma), testi(*riga(nulla, test::kGamma)));
    }

    // A zero divisor of the site strikes every contaminant: one message
    // under its number, naming every substance and cell.
    void guastoDiSito()
    {
        auto p = progetto();
        for (int id : {test::kAlfa, test::kBeta, test::kGamma, test::kBenzene, test::kXilene})
            p->seleziona(id, 1.0, 1.0, 1.0);
        p->db->execute(QStringLiteral("UPDATE ParametriSito SET PorEff = 0"));
        const CalcoloFalda c = CalcolaRischiFalda(*p->db, false, VistaFalda::Dettaglio);
        QVERIFY(c.righe.isEmpty());
        // Beta's tabulated limit of 0 is no target, and said so apart.
        const QVector<Messaggio> m = c.resoconto.messaggi();
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[0].testo, TestoDaId(339) + QStringLiteral("\nBeta prova"));
        QCOMPARE(m[1], erroreCalcolo(11, testoDescrizioneErrore(11) + ":\nParametriSito.PorEff - Alfa prova (S, F), "
                                             "Benzene (S, F), Beta prova (S, F), Gamma prova (S, F), Xilene (S, F)"));
    }

    // An unknown diffusion coefficient is not the "KocKol is already the
    // partition coefficient" mark (Dair 0): the soil index is the one of any
    // known Dair, as the dissolved-phase index is.
    void dairVuoto()
    {
        auto p = progetto();
        p->selezionaAlfa();
        p->db->execute(QStringLiteral("UPDATE Contaminanti SET Dair = NULL WHERE ID = ?"), {test::kAlfa});
        const CalcoloFalda c = CalcolaRischiFalda(*p->db, false, VistaFalda::Dettaglio);
        QCOMPARE(c.righe.size(), 1);
        QCOMPARE(c.righe[0].celle[0].testo, QStringLiteral("3.00E+00"));
        QCOMPARE(c.righe[0].celle[2].testo, QStringLiteral("9.81E+00"));
    }
};

QTEST_GUILESS_MAIN(TstRischiFalda)
#include "tst_rischifalda.moc"
