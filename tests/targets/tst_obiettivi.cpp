// The remediation-target calculation: the sums, the saturation limit and
// the cells against hand-computed values, the site model's blanking, the
// substances of concern, the failures that must not leave a value behind,
// and the round trip through the human-health risk calculation.
#include "targets/obiettivi.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "risk/rischifalda.h"
#include "risk/rischiuomo.h"
#include "run/conservata.h"
#include "tests/targets/obiettivi_fixture.h"

#include <QtTest>

using namespace vesk;

Q_DECLARE_METATYPE(Result)

namespace {

// The template's exposure values.
ExposureParams esposizioneModello()
{
    ExposureParams x;
    x.Adulti = {70, 24, 350, 100, 5700, 1, 15, 20, 1};
    x.Bambini = {15, 6, 350, 200, 2800, 1, 10, 10, 1};
    x.Lavoratori = {70, 25, 250, 50, 3300, 1, 20, 20, 1};
    x.LunghezzaVita = 25550;
    x.CaricoSuoloSuPelle = 0.5;
    x.ConcentrazionePolevereAperto = 0.15;
    x.FrazionePolvereIndoor = 1;
    return x;
}

CaratteristicheSito soloIngestione()
{
    CaratteristicheSito m;
    m.IngestSuolo = 1;
    m.DestRes = m.DestInd = 1;
    return m;
}

// Relative agreement to the digits a hand computation gives.
bool vicino(double a, double b, double tolleranza = 5e-6)
{
    return qAbs(a - b) <= tolleranza * qAbs(b);
}

const QString kVuota;

// What a run says: why it stopped, then its account.
QVector<Messaggio> messaggi(const CalcoloLas &c)
{
    return c.avvisi + c.resoconto.messaggi();
}

// A calculation error of the account: the number, the error's wording and
// one line per value.
Messaggio errore(int numero, const QStringList &righe)
{
    return erroreCalcolo(numero, testoDescrizioneErrore(numero) + ":\n" + righe.join('\n'));
}

// A substance and its cells as the account names them.
QString celle(const QString &sostanza, const QList<int> &numeri)
{
    QStringList nomi;
    for (int n : numeri)
        nomi << TestoCellaLas(n);
    return sostanza + " (" + nomi.join(", ") + ")";
}

} // namespace

class TstObiettivi : public QObject {
    Q_OBJECT

    test::TempSettings m_settings;
    QTemporaryDir m_dir;
    ScriptedPrompts *m_prompts = nullptr;
    int m_progetti = 0;

    std::unique_ptr<test::ProgettoLas> progetto()
    {
        return std::make_unique<test::ProgettoLas>(m_dir, QStringLiteral("p%1.mdb").arg(++m_progetti));
    }

    static const RigaLas *riga(const CalcoloLas &c, const QString &nome)
    {
        for (const RigaLas &r : c.righe)
            if (r.nome == nome)
                return &r;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(test::loadLanguage());
        m_prompts = &test::scriptPrompts();
    }

    void init() { test::statoIniziale(); }

    // A cell as the messages name it: the twelve names differ, in either
    // language, and none repeats one word ("Groundwater - Groundwater").
    void nomiDelleCelle_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::newRow("italiano") << 1;
        QTest::newRow("english") << 2;
    }
    void nomiDelleCelle()
    {
        QFETCH(int, lingua);
        modVesk().iLingua = lingua;
        QSet<QString> nomi;
        for (int cella = 1; cella <= kCelleLas; ++cella) {
            const QString nome = TestoCellaLas(cella);
            const QStringList parti = nome.split(QStringLiteral(" - "));
            QCOMPARE(parti.size(), 2);
            QVERIFY2(parti[0].compare(parti[1], Qt::CaseInsensitive) != 0, qPrintable(nome));
            nomi.insert(nome);
        }
        QCOMPARE(nomi.size(), kCelleLas);
    }

    // Only soil ingestion on, C_sup 100: the sums by hand.
    void sommeIngestione()
    {
        Contaminant c;
        c.SfIng = 0.1;
        c.TdiIng = 0.01;
        Concentrations k;
        k.ConcSup = 100;
        const SommeLas s = CalcolaSommeLas(SiteParams{}, esposizioneModello(), c, k, soloIngestione());
        const SommeMatrice &sup = s.suoloSuperficiale;
        QVERIFY(vicino(sup.HI_a.value(), 1.36986e-2));
        QVERIFY(vicino(sup.HI_c.value(), 1.27854e-1));
        QVERIFY(vicino(sup.HI_w.value(), 4.89237e-3));
        QVERIFY(vicino(sup.R_res.value(), 1.56556e-5));
        QVERIFY(vicino(sup.R_ind.value(), 1.74727e-6));
        for (const SommeMatrice *m : {&s.suoloProfondo, &s.falda})
            for (const Result *r : {&m->HI_a, &m->HI_c, &m->HI_w, &m->R_res, &m->R_ind})
                QCOMPARE(*r, Result::of(0.0));
    }

    // A missing or zero TDI or slope factor is no such effect, never an
    // error; a switched-off pathway is never divided; a zero body weight
    // fails only what it enters.
    void sommeSenzaEffetto_data()
    {
        QTest::addColumn<QVariant>("tdi");
        QTest::addColumn<QVariant>("sf");
        QTest::addColumn<double>("pesoBambini");
        QTest::addColumn<Result>("HI_a");
        QTest::addColumn<Result>("HI_c");
        QTest::addColumn<Result>("R_res");
        QTest::addColumn<Result>("R_ind");

        const Result zero = Result::of(0.0);
        const Result hiA = Result::of(100 * 350 * 100 * 1e-6 / (365 * 70) / 0.01);
        QTest::newRow("TDI missing") << QVariant() << QVariant(0.1) << 15.0 << zero << zero
                                     << Result::of(1.56556e-5) << Result::of(1.74727e-6);
        QTest::newRow("TDI 0") << QVariant(0.0) << QVariant(0.1) << 15.0 << zero << zero
                               << Result::of(1.56556e-5) << Result::of(1.74727e-6);
        QTest::newRow("SF missing") << QVariant(0.01) << QVariant() << 15.0 << hiA
                                    << Result::of(1.27854e-1) << zero << zero;
        QTest::newRow("SF 0") << QVariant(0.01) << QVariant(0.0) << 15.0 << hiA
                              << Result::of(1.27854e-1) << zero << zero;
        QTest::newRow("children weigh 0") << QVariant(0.01) << QVariant(0.1) << 0.0 << hiA
                                          << Result::notComputable("PesoCorporeoBambini")
                                          << Result::notComputable("PesoCorporeoBambini")
                                          << Result::of(1.74727e-6);
        QTest::newRow("no toxicity, children weigh 0") << QVariant() << QVariant() << 0.0 << zero
                                                       << zero << zero << zero;
    }
    void sommeSenzaEffetto()
    {
        QFETCH(QVariant, tdi);
        QFETCH(QVariant, sf);
        QFETCH(double, pesoBambini);
        Contaminant c;
        c.TdiIng = tdi.isValid() ? Num(tdi.toDouble()) : std::nullopt;
        c.SfIng = sf.isValid() ? Num(sf.toDouble()) : std::nullopt;
        c.TdiInal = 0.0; // its pathways are off: never divided
        Concentrations k;
        k.ConcSup = 100;
        ExposureParams x = esposizioneModello();
        x.Bambini.PesoCorporeo = pesoBambini;
        const SommeMatrice s = CalcolaSommeLas(SiteParams{}, x, c, k, soloIngestione()).suoloSuperficiale;
        auto uguale = [](const Result &a, const Result &b) {
            if (a.state() != b.state())
                return false;
            if (a.isNotComputable())
                return QByteArray(a.reason()) == QByteArray(b.reason());
            return a.value() == b.value() || vicino(a.value(), b.value());
        };
        QFETCH(Result, HI_a);
        QFETCH(Result, HI_c);
        QFETCH(Result, R_res);
        QFETCH(Result, R_ind);
        QVERIFY(uguale(s.HI_a, HI_a));
        QVERIFY(uguale(s.HI_c, HI_c));
        QVERIFY(uguale(s.R_res, R_res));
        QVERIFY(uguale(s.R_ind, R_ind));
    }

    // The groundwater vapours need Falda; the free-product vapours never count.
    void sommePercorsiEsclusi()
    {
        Contaminant c;
        c.SfInal = 0.1;
        c.TdiInal = 0.01;
        c.Dair = 0.08;
        c.Dwat = 1e-5;
        c.H = 0.2;
        c.KocKol = 100;
        c.Vapr = 95;
        c.HW = 78;
        Concentrations k;
        k.ConcFalda = 1.0;
        k.Lnapl = true;
        SiteParams s;
        s.AriaNelNonSat = s.AriaInFratture = s.AriaInFrangiaCap = 0.26;
        s.AcquaNelNonSat = s.AcquaInFratture = s.AcquaInFrangiaCap = 0.12;
        s.SggFal = 300;
        s.SpessFrangiaCap = 5;
        s.TassoRicAriaRes = s.AltEdRes = s.SpessFondPar = s.FrazFratt = 1;
        s.VelVen = s.AltZonaMisc = s.LarSor = s.LarZona = s.ProfProd = 100;
        CaratteristicheSito m;
        m.VapIndFalda = m.VapApeFalda = m.VapIndProdLib = m.VapApeProdLib = 1;
        const SommeLas spenta = CalcolaSommeLas(s, esposizioneModello(), c, k, m);
        QCOMPARE(spenta.falda.R_res, Result::of(0.0));
        QCOMPARE(spenta.falda.HI_c, Result::of(0.0));
        m.Falda = 1;
        const SommeLas accesa = CalcolaSommeLas(s, esposizioneModello(), c, k, m);
        QVERIFY(accesa.falda.R_res.value() > 0);
        QVERIFY(accesa.falda.HI_c.value() > 0);
        QCOMPARE(accesa.suoloSuperficiale.R_res, Result::of(0.0));
        QCOMPARE(accesa.suoloProfondo.HI_a, Result::of(0.0));
    }

    void saturazione_data()
    {
        QTest::addColumn<QVariant>("sol");
        QTest::addColumn<QVariant>("h");
        QTest::addColumn<bool>("metallo");
        QTest::addColumn<double>("denSec");
        QTest::addColumn<Result>("csat");
        QTest::addColumn<QVariant>("koc");

        const QVariant koc(100.0), nulla;
        // 10 / 1.6 × ((0.5 × 0.2 + 0.25) + 100 × 0.01 × 1.6)
        QTest::newRow("organic") << QVariant(10.0) << QVariant(0.5) << false << 1.6 << Result::of(12.1875) << koc;
        // Kd is KocKol itself: 10 / 1.6 × (0.35 + 160)
        QTest::newRow("metal") << QVariant(10.0) << QVariant(0.5) << true << 1.6 << Result::of(1002.1875) << koc;
        QTest::newRow("no solubility") << QVariant() << QVariant(0.5) << false << 1.6 << Result::of(999999.0) << koc;
        QTest::newRow("H 0") << QVariant(10.0) << QVariant(0.0) << false << 1.6 << Result::of(999999.0) << koc;
        QTest::newRow("bulk density 0") << QVariant(10.0) << QVariant(0.5) << false << 0.0
                                        << Result::notComputable("DenSec") << koc;
        // An empty value the limit needs is not 0: no limit can be made.
        QTest::newRow("KocKol empty") << QVariant(10.0) << QVariant(0.5) << false << 1.6
                                      << Result::requiredNull("KocKol") << nulla;
        QTest::newRow("H empty") << QVariant(10.0) << QVariant() << false << 1.6
                                 << Result::requiredNull("H") << koc;
        // A metal does not volatilise: its empty H is none, as H 0.
        QTest::newRow("metal, H empty") << QVariant(10.0) << QVariant() << true << 1.6
                                        << Result::of(999999.0) << koc;
        // Without a solubility nothing else is read.
        QTest::newRow("no solubility, KocKol empty") << QVariant() << QVariant(0.5) << false << 1.6
                                                     << Result::of(999999.0) << nulla;
    }
    void saturazione()
    {
        QFETCH(QVariant, sol);
        QFETCH(QVariant, h);
        QFETCH(bool, metallo);
        QFETCH(double, denSec);
        QFETCH(Result, csat);
        QFETCH(QVariant, koc);
        Contaminant c;
        c.Sol = sol.isValid() ? Num(sol.toDouble()) : std::nullopt;
        c.H = h.isValid() ? Num(h.toDouble()) : std::nullopt;
        c.KocKol = koc.isValid() ? Num(koc.toDouble()) : std::nullopt;
        c.Metallo = metallo;
        SiteParams s;
        s.DenSec = denSec;
        s.AriaNelNonSat = 0.2;
        s.AcquaNelNonSat = 0.25;
        s.FocNonSat = 0.01;
        const Result r = SaturazioneSuolo(s, c);
        QCOMPARE(r.state(), csat.state());
        if (csat.isNotComputable()) {
            QCOMPARE(QByteArray(r.reason()), QByteArray(csat.reason()));
            QCOMPARE(r.cause(), csat.cause());
        }
        else
            QVERIFY(vicino(r.value(), csat.value(), 1e-12));
    }

    // The worked example: θw 0.3, ConcSuoloSuperficiale 130 (C_sup 100), TR 1E-05.
    void esempioIngestione()
    {
        Contaminant c;
        c.SfIng = 0.1;
        c.TdiIng = 0.01;
        Concentrations k;
        k.ConcSup = 100;
        const SommeMatrice s = CalcolaSommeLas(SiteParams{}, esposizioneModello(), c, k, soloIngestione())
                                   .suoloSuperficiale;
        const LivelliCella res = LivelloCellaUomo(Result::of(Massimo(s.HI_c.value(), s.HI_a.value())),
                                                  s.R_res, 100, 1e-5, 1.0);
        QVERIFY(vicino(res.nonCancerogeno.value(), 782.14, 5e-6));
        QVERIFY(vicino(res.cancerogeno.value(), 63.875, 5e-6));

        // The same through a project: cell 1 shows, cell 4 (744.0) is not below 130.
        auto p = progetto();
        p->soloPercorsi({QStringLiteral("IngestSuolo")});
        // Ingestio has no partition values: its leaching has no level.
        p->imposta({QStringLiteral("DestRisIdrSot"), QStringLiteral("DestRisIdrSup")}, 0);
        p->sito(QStringLiteral("AcquaNelNonSat"), 0.3);
        p->seleziona(test::kIngestio, 130);
        const CalcoloLas r = CalcolaObiettivi(*p->db, VarianteLas::Semplice);
        QCOMPARE(r.esito, CalcoloLas::Esito::Calcolato);
        QCOMPARE(r.righe.size(), 1);
        QCOMPARE(r.righe[0].celle[0].testo(), QStringLiteral("8.30E+01"));
        QVERIFY(vicino(r.righe[0].celle[0].valore, 63.875 * 1.3, 5e-6));
        QCOMPARE(r.righe[0].celle[3].testo(), kVuota);
        QVERIFY2(messaggi(r).isEmpty(), qPrintable(messaggi(r).value(0).testo));
        QVERIFY(!r.avvisoSaturazione);
    }

    // Given sums HI 4 and R 5E-05, θw 0.25, ConcSuoloSuperficiale 125 (C 100), TR 1E-05.
    void cellaUomo_data()
    {
        QTest::addColumn<Result>("hi");
        QTest::addColumn<Result>("rischio");
        QTest::addColumn<int>("cancerogeni");
        QTest::addColumn<QList<int>>("organi"); // counts of the organs it acts on
        QTest::addColumn<Result>("csat");
        QTest::addColumn<double>("misurato");
        QTest::addColumn<bool>("suolo");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("blu");

        const Result hi = Result::of(4), r = Result::of(5e-5), alta = Result::of(1e6);
        const Result csat = Result::of(12.1875);
        QTest::newRow("plain") << hi << r << 0 << QList<int>{} << alta << 125.0 << true << "2.50E+01" << false;
        QTest::newRow("two carcinogens") << hi << r << 2 << QList<int>{} << alta << 125.0 << true
                                         << "1.25E+01" << false;
        QTest::newRow("organs 3 and 1") << hi << r << 2 << QList<int>{3, 1} << alta << 125.0 << true
                                        << "1.04E+01" << false;
        QTest::newRow("plain above Csat") << hi << r << 0 << QList<int>{} << csat << 125.0 << true
                                          << "1.22E+01" << true;
        QTest::newRow("two carcinogens above Csat") << hi << r << 2 << QList<int>{} << csat << 125.0 << true
                                                    << "1.22E+01" << true;
        QTest::newRow("organs below Csat") << hi << r << 2 << QList<int>{3, 1} << csat << 125.0 << true
                                           << "1.04E+01" << false;
        QTest::newRow("organ count 0") << hi << Result::of(0) << 0 << QList<int>{0} << alta << 125.0 << true
                                       << "3.13E+01" << false;
        QTest::newRow("level equal to the measured value") << hi << r << 0 << QList<int>{} << alta << 25.0
                                                           << true << kVuota << false;
        QTest::newRow("level equal to Csat") << hi << r << 0 << QList<int>{} << Result::of(25.0) << 125.0
                                             << true << "2.50E+01" << false;
        QTest::newRow("groundwater never capped") << hi << r << 0 << QList<int>{} << csat << 125.0 << false
                                                  << "2.00E+01" << false;
        QTest::newRow("only a risk") << Result::of(0) << r << 0 << QList<int>{} << alta << 125.0 << true
                                     << "2.50E+01" << false;
        QTest::newRow("no hazard, no risk") << Result::of(0) << Result::of(0) << 0 << QList<int>{} << alta
                                            << 125.0 << true << kVuota << false;
        QTest::newRow("Csat not computable") << hi << r << 0 << QList<int>{} << Result::notComputable("DenSec")
                                             << 125.0 << true << kVuota << false;
        QTest::newRow("hazard not computable") << Result::notComputable("PesoCorporeoBambini") << r << 0
                                               << QList<int>{} << alta << 125.0 << true << kVuota << false;
    }
    void cellaUomo()
    {
        QFETCH(Result, hi);
        QFETCH(Result, rischio);
        QFETCH(int, cancerogeni);
        QFETCH(QList<int>, organi);
        QFETCH(Result, csat);
        QFETCH(double, misurato);
        QFETCH(bool, suolo);
        QFETCH(QString, testo);
        QFETCH(bool, blu);
        ConteggiAdditivita n;
        n.cancerogeni = cancerogeni;
        std::array<bool, 16> agisce{};
        for (int k = 0; k < organi.size(); ++k) {
            n.organi[size_t(2 + k)] = organi[k];
            agisce[size_t(2 + k)] = true;
        }
        const bool additiva = cancerogeni || !organi.isEmpty();
        const double fattore = suolo ? 1.25 : 1.0;
        const LivelliCella l = LivelloCellaUomo(hi, rischio, 100, 1e-5, fattore, additiva ? &n : nullptr, agisce);
        const CellaLas c = CellaUomo(l.las, misurato, csat, suolo);
        QCOMPARE(c.testo(), testo);
        QCOMPARE(c.blu(), blu);
        // A failure is an empty cell that says why, never a number.
        QCOMPARE(c.stato == CellaLas::Stato::NonCalcolabile, !hi || (!csat && suolo));
        if (QByteArray(QTest::currentDataTag()) == "organs 3 and 1")
            QVERIFY(vicino(c.valore, 100.0 / 4 / 3 * 1.25, 1e-12));
    }

    void organi()
    {
        std::array<double, 16> v{};
        QCOMPARE(MinimoDiversoDaZeroOrgani(v), 0.0);
        v[3] = 2e9;
        QCOMPARE(MinimoDiversoDaZeroOrgani(v), 999999999.0);
        v = {5, 0, 3, 3};
        QCOMPARE(MinimoDiversoDaZeroOrgani(v), 3.0);
        v = {4, -4};
        QCOMPARE(MinimoDiversoDaZeroOrgani(v), 0.0);
        QCOMPARE(Massimo(0.1, 0.2), 0.2);
        QCOMPARE(Massimo(0.3, 0.2), 0.3);
    }

    void cellaRisorsa_data()
    {
        QTest::addColumn<Result>("rapporto");
        QTest::addColumn<double>("concentrazione");
        QTest::addColumn<bool>("suolo");
        QTest::addColumn<bool>("surrogato");
        QTest::addColumn<double>("csat");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("blu");

        QTest::newRow("groundwater") << Result::of(4) << 2.0 << false << false << 0.1 << "5.00E-01" << false;
        QTest::newRow("surrogate target") << Result::of(4) << 2.0 << false << true << 0.1 << "5.00E-01 *" << false;
        QTest::newRow("ratio 1") << Result::of(1) << 2.0 << false << false << 0.1 << kVuota << false;
        // The larger corrected layer 100 (125 stored, θw 0.25) over 2.5, times 1.25: 50.
        QTest::newRow("soil") << Result::of(2.5) << 100.0 << true << false << 1e6 << "5.00E+01" << false;
        QTest::newRow("soil above Csat") << Result::of(2.5) << 100.0 << true << true << 40.0 << "4.00E+01 *" << true;
        QTest::newRow("no concentration") << Result::of(3) << 0.0 << false << false << 0.1 << kVuota << false;
        QTest::newRow("ratio missing") << Result::missing() << 2.0 << false << false << 0.1 << kVuota << false;
        QTest::newRow("ratio not computable") << Result::notComputable("ConcLimite") << 2.0 << false << false
                                              << 0.1 << kVuota << false;
    }
    void cellaRisorsa()
    {
        QFETCH(Result, rapporto);
        QFETCH(double, concentrazione);
        QFETCH(bool, suolo);
        QFETCH(bool, surrogato);
        QFETCH(double, csat);
        QFETCH(QString, testo);
        QFETCH(bool, blu);
        const CellaLas c =
            CellaRisorsa(rapporto, concentrazione, suolo ? 1.25 : 1.0, Result::of(csat), suolo, surrogato);
        QCOMPARE(c.testo(), testo);
        QCOMPARE(c.blu(), blu);
        QCOMPARE(c.stato == CellaLas::Stato::NonCalcolabile, rapporto.isNotComputable());
    }

    // The surrogate groundwater target of SfIng 0.1 and TdiIng 0.01.
    void limiteSurrogato()
    {
        Contaminant c;
        c.SfIng = 0.1;
        c.TdiIng = 0.01;
        const LimiteFalda l = CalcolaLimiteSurrogato(c);
        QVERIFY(l.surrogato);
        QCOMPARE(FormatoScientifico(*l.ConcLimite), QStringLiteral("8.52E-03"));
    }

    void interesse_data()
    {
        QTest::addColumn<double>("lagRes");
        QTest::addColumn<double>("lagResFalda");
        QTest::addColumn<double>("dm471");
        QTest::addColumn<bool>("falda");
        QTest::addColumn<QVariant>("suolo");
        QTest::addColumn<QVariant>("acqua");
        QTest::addColumn<bool>("interesse");

        QTest::newRow("groundwater limit smaller, groundwater on") << 10.0 << 5.0 << 1.0 << true << QVariant(6.0)
                                                                    << QVariant() << true;
        QTest::newRow("groundwater limit smaller, groundwater off") << 10.0 << 5.0 << 1.0 << false << QVariant(6.0)
                                                                     << QVariant() << false;
        QTest::newRow("equal to the threshold") << 10.0 << 5.0 << 1.0 << true << QVariant(5.0) << QVariant() << false;
        QTest::newRow("only the groundwater limit") << 0.0 << 5.0 << 1.0 << true << QVariant(4.0) << QVariant()
                                                    << false;
        QTest::newRow("no limit, groundwater off") << 0.0 << 5.0 << 1.0 << false << QVariant(0.1) << QVariant()
                                                   << true;
        QTest::newRow("groundwater off: no water test") << 10.0 << 0.0 << 1.0 << false << QVariant(1.0)
                                                        << QVariant(500.0) << false;
        QTest::newRow("water above its limit") << 10.0 << 0.0 << 1.0 << true << QVariant(1.0) << QVariant(2.0)
                                               << true;
        QTest::newRow("no water limit") << 10.0 << 0.0 << 0.0 << true << QVariant(1.0) << QVariant(0.001) << true;
        QTest::newRow("missing concentrations") << 0.0 << 0.0 << 0.0 << true << QVariant() << QVariant() << false;
    }
    void interesse()
    {
        QFETCH(double, lagRes);
        QFETCH(double, lagResFalda);
        QFETCH(double, dm471);
        QFETCH(bool, falda);
        QFETCH(QVariant, suolo);
        QFETCH(QVariant, acqua);
        QFETCH(bool, interesse);
        VociLibreriaLas v;
        v.lagRes = lagRes;
        v.lagResFalda = lagResFalda;
        v.lagInd = v.lagIndFalda = 1000;
        v.dm471Falda = dm471;
        QCOMPARE(SostanzaDiInteresse(v, suolo, acqua, falda), interesse);
    }

    // Each rule of the site model empties its cells and no other; the water
    // cells are the same in both variants.
    void oscuramento_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QList<int>>("vuote");

        QTest::newRow("every cell") << QString() << QList<int>{};
        QTest::newRow("residential off") << "DestRes" << QList<int>{1, 2, 3};
        QTest::newRow("industrial off") << "DestInd" << QList<int>{4, 5, 6};
        QTest::newRow("groundwater resource off") << "DestRisIdrSot" << QList<int>{7, 8, 9};
        QTest::newRow("surface water off") << "DestRisIdrSup" << QList<int>{10, 11, 12};
        QTest::newRow("no groundwater") << "Falda" << QList<int>{3, 6, 9, 12};
        QTest::newRow("no eluate") << "Eluato" << QList<int>{8, 11};
        QTest::newRow("no leaching to groundwater") << "DilFalda" << QList<int>{7, 8};
        QTest::newRow("no migration to surface water") << "MigFase_RisIdr" << QList<int>{12};
    }
    void oscuramento()
    {
        QFETCH(QString, campo);
        QFETCH(QList<int>, vuote);
        auto p = progetto();
        p->seleziona(test::kDelta, 1000, 1000, 10, 10, 1000);
        if (!campo.isEmpty())
            p->imposta({campo}, 0);
        const CalcoloLas semplice = CalcolaObiettivi(*p->db, VarianteLas::Semplice);
        const CalcoloLas additiva = CalcolaObiettivi(*p->db, VarianteLas::Additiva);
        QVERIFY(messaggi(semplice).isEmpty());
        QCOMPARE(semplice.righe.size(), 1);
        QCOMPARE(additiva.righe.size(), 1);
        for (int cella = 1; cella <= kCelleLas; ++cella) {
            const CellaLas &c = semplice.righe[0].celle[size_t(cella - 1)];
            QVERIFY2(c.mostrata() == !vuote.contains(cella), qPrintable(QString::number(cella)));
            if (cella >= 7)
                QCOMPARE(additiva.righe[0].celle[size_t(cella - 1)].testo(), c.testo());
        }
    }

    // Eluate switched on but none measured: the plain run has no eluate, the
    // additive run does, and no eluate cell shows in either.
    void eluatoNelleVarianti()
    {
        auto p = progetto();
        p->seleziona(test::kDelta, 1000, 1000, 10, 0.0, 1000);
        p->seleziona(test::kEpsilon, 1000, 1000, 10, QVariant(), 1000);
        const CalcoloLas semplice = CalcolaObiettivi(*p->db, VarianteLas::Semplice);
        const CalcoloLas additiva = CalcolaObiettivi(*p->db, VarianteLas::Additiva);
        QVERIFY(!semplice.eluato);
        QVERIFY(additiva.eluato);
        for (const CalcoloLas *c : {&semplice, &additiva})
            for (const RigaLas &r : c->righe) {
                QCOMPARE(r.celle[7].testo(), kVuota);
                QCOMPARE(r.celle[10].testo(), kVuota);
                QVERIFY(r.celle[6].mostrata());
            }
    }

    // Kept inputs with what both variants share, kept with them and used in
    // turn by each variant, give what a run of its own gives: with the
    // variants' eluate flags apart, a substance the library lacks, and
    // after the project changed.
    void basiCondivise()
    {
        auto p = progetto();
        p->seleziona(test::kDelta, 1000, 1000, 10, {}, 1000);
        p->seleziona(test::kEpsilon, 1000, 1000, 10, {}, 1000);
        p->seleziona(999, 1000, 1000, 10, {}, 1000);
        p->seleziona(test::kIngestio, 1000, 0, {}, {}, 0.0);
        const auto righe = [](const CalcoloLas &c) {
            QStringList t;
            for (const RigaLas &r : c.righe)
                t << r.testi().join(QLatin1Char('|'));
            return t;
        };
        const auto uguali = [&](const CalcoloLas &a, const CalcoloLas &b) {
            QCOMPARE(righe(a), righe(b));
            QCOMPARE(a.eluato, b.eluato);
            QCOMPARE(a.avvisoSaturazione, b.avvisoSaturazione);
            QCOMPARE(messaggi(a).size(), messaggi(b).size());
            for (qsizetype i = 0; i < messaggi(a).size(); ++i)
                QCOMPARE(messaggi(a)[i].testo, messaggi(b)[i].testo);
        };
        auto finestra = db::Database::open(p->path());
        EsecuzioneConservata conservata(
            [](db::Database &d) { return CaricaEsecuzioneObiettivi(d, VarianteLas::Additiva); });
        for (int giro = 0; giro < 2; ++giro) {
            const CaricamentoEsecuzione &caricata = conservata.esecuzione(*finestra);
            for (VarianteLas v : {VarianteLas::Semplice, VarianteLas::Additiva, VarianteLas::Semplice}) {
                const CalcoloLas condivisa = CalcolaObiettivi(caricata, v, &conservata.derivato<BasiLas>());
                const CalcoloLas propria = CalcolaObiettivi(*p->db, v);
                uguali(condivisa, propria);
                if (QTest::currentTestFailed())
                    return;
            }
            // The second round on new inputs, after another connection's
            // change the sums see.
            p->db->execute(QStringLiteral("UPDATE Contaminanti SET SfIng = 10 * SfIng WHERE ID = ?"),
                           {test::kDelta});
        }
        QVERIFY(!CalcolaObiettivi(*p->db, VarianteLas::Semplice).eluato);
        QVERIFY(CalcolaObiettivi(*p->db, VarianteLas::Additiva).eluato);
    }

    // A selected substance the library lacks is reported once and the run
    // goes on: the substances after it keep their rows, in both variants.
    void libreriaMancante()
    {
        auto p = progetto();
        p->seleziona(test::kDelta, 1000, 1000, 10, 10, 1000);
        p->seleziona(999, 1000, 1000, 10, 10, 1000);
        p->seleziona(test::kEpsilon, 1000, 1000, 10, 10, 1000);
        for (VarianteLas v : {VarianteLas::Semplice, VarianteLas::Additiva}) {
            const CalcoloLas c = CalcolaObiettivi(*p->db, v);
            QCOMPARE(c.righe.size(), 2);
            QCOMPARE(c.idContaminanti(), (QVector<qint64>{test::kDelta, test::kEpsilon}));
            QCOMPARE(messaggi(c).size(), 1);
            QCOMPARE(messaggi(c)[0].titolo, TestoDaId(311));
            QVERIFY(messaggi(c)[0].testo.startsWith(TestoDaId(309).trimmed() + QStringLiteral(" 999")));
            QVERIFY(messaggi(c)[0].testo.endsWith(TestoDaId(310).trimmed()));
        }
    }

    // Additivity: the carcinogens of concern share the target risk, the
    // substances acting on the same organ the hazard; water cells unchanged.
    void additivita()
    {
        auto p = progetto();
        p->seleziona(test::kDelta, 1000, 1000, 10, 10, 1000);   // carcinogen, liver
        p->seleziona(test::kEpsilon, 1000, 1000, 10, 10, 1000); // liver, kidneys
        p->seleziona(test::kIngestio, 1000, 0, {}, {}, 0.0);    // carcinogen, liver; not of concern
        p->db->execute(QStringLiteral("UPDATE Contaminanti SET Lag_Res = 1, Lag_Ind = 1 WHERE ID = ?"),
                       {test::kIngestio});
        const CalcoloLas semplice = CalcolaObiettivi(*p->db, VarianteLas::Semplice);
        const CalcoloLas additiva = CalcolaObiettivi(*p->db, VarianteLas::Additiva);
        QCOMPARE(additiva.conteggi.cancerogeni, 1);
        QCOMPARE(additiva.conteggi.organi[2], 2);  // Fegato
        QCOMPARE(additiva.conteggi.organi[11], 1); // Reni
        QCOMPARE(semplice.conteggi.cancerogeni, 0);
        // One carcinogen of concern: the risk-based levels stay whole; two
        // substances on the liver: the hazard-based ones halve. Each cell is
        // at most the plain one and at least half of it.
        for (const QString &nome : {QStringLiteral("Delta"), QStringLiteral("Epsilon")}) {
            const RigaLas *a = riga(additiva, nome), *s = riga(semplice, nome);
            QVERIFY(a && s);
            for (int i = 0; i < 6; ++i) {
                QVERIFY(a->celle[size_t(i)].valore <= s->celle[size_t(i)].valore);
                QVERIFY(a->celle[size_t(i)].valore >= s->celle[size_t(i)].valore / 2 * (1 - 1e-12));
            }
            for (int i = 6; i < 12; ++i)
                QCOMPARE(a->celle[size_t(i)].testo(), s->celle[size_t(i)].testo());
        }
    }

    // A failed step empties what depends on it and is reported once per
    // cause, naming the substances; nothing passes to the next substance.
    void guastiPerSostanza()
    {
        auto p = progetto();
        p->seleziona(test::kDelta, 1000, 1000, 10, 10, 1000);
        p->seleziona(test::kEpsilon, QVariant(), 1000, 10, 10, 1000);
        p->db->execute(QStringLiteral("UPDATE ParametriEsposizioneUmana SET PesoCorporeoBambini = 0"));
        const CalcoloLas c = CalcolaObiettivi(*p->db, VarianteLas::Semplice);
        QCOMPARE(c.righe.size(), 2);
        QCOMPARE(messaggi(c), QVector<Messaggio>{errore(11, {"ParametriEsposizioneUmana.PesoCorporeoBambini - "
                                                             + celle("Delta", {1, 2, 3}) + ", "
                                                             + celle("Epsilon", {1, 2, 3})})});
        for (const RigaLas &r : c.righe) {
            for (int i = 0; i < 3; ++i)
                QCOMPARE(r.celle[size_t(i)].stato, CellaLas::Stato::NonCalcolabile);
            QVERIFY(r.celle[4].mostrata());
        }
        // Epsilon has no surface-soil concentration: nothing of Delta's shows there.
        QCOMPARE(riga(c, QStringLiteral("Epsilon"))->celle[3].testo(), kVuota);
        QVERIFY(riga(c, QStringLiteral("Delta"))->celle[3].mostrata());
    }

    // No groundwater target (no tabulated limit, no ingestion value): the
    // groundwater-resource cells have nothing to protect and nothing to
    // report, though the migration could not be worked out (no KocKol).
    void senzaObiettivoFalda()
    {
        auto p = progetto();
        p->db->execute(QStringLiteral("INSERT INTO Contaminanti (ID, Descrizione, Description, SfInal, TdiInal)"
                                      " VALUES (804, 'Zeta', 'Zeta-en', 0.1, 0.01)"));
        p->seleziona(804, 1e5, 1000, 10, 10, 1e5);
        for (VarianteLas v : {VarianteLas::Semplice, VarianteLas::Additiva}) {
            const CalcoloLas c = CalcolaObiettivi(*p->db, v);
            QVERIFY2(messaggi(c).isEmpty(), qPrintable(messaggi(c).value(0).testo));
            QCOMPARE(c.righe.size(), 1);
            QVERIFY(c.righe[0].celle[0].mostrata()); // dust inhalation
            for (int cella = 7; cella <= kCelleLas; ++cella)
                QCOMPARE(c.righe[0].celle[size_t(cella - 1)].stato, CellaLas::Stato::Vuota);
        }
    }

    // A bulk density of 0: no saturation limit, so no soil cell shows, and
    // none shows 0 in blue.
    void densitaNulla()
    {
        auto p = progetto();
        p->seleziona(test::kDelta, 1000, 1000, 10, 10, 1000);
        p->sito(QStringLiteral("DenSec"), 0.0);
        const CalcoloLas c = CalcolaObiettivi(*p->db, VarianteLas::Semplice);
        QVERIFY(!c.avvisoSaturazione);
        QCOMPARE(c.righe.size(), 1);
        for (int cella = 1; cella <= kCelleLas; ++cella) {
            const CellaLas &x = c.righe[0].celle[size_t(cella - 1)];
            QVERIFY(!x.blu());
            if (cellaDiSuolo(cella))
                QVERIFY2(!x.mostrata(), qPrintable(QString::number(cella)));
        }
        QVERIFY(c.righe[0].celle[2].mostrata()); // groundwater
        bool denSec = false;
        for (const Messaggio &m : messaggi(c))
            denSec = denSec || m.testo.contains(QStringLiteral("ParametriSito.DenSec - Delta ("));
        QVERIFY(denSec);
    }

    // What stops a run, naming the field; what does not.
    void arresti_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("percorsi"); // only these pathways on; empty: all
        QTest::addColumn<QString>("nominato"); // "" when the run goes on

        // Each case as the statements that make it: most store what the
        // program never writes (a Null, a text, a target risk of 0, no row).
        QTest::newRow("exposure field of an active pathway")
            << "UPDATE ParametriEsposizioneUmana SET TassoInalazioneIndoorBambini = NULL" << QString()
            << "ParametriEsposizioneUmana.TassoInalazioneIndoorBambini";
        QTest::newRow("exposure field of a pathway off")
            << "UPDATE ParametriEsposizioneUmana SET TassoInalazioneIndoorBambini = NULL"
            << "IngestSuolo" << QString();
        QTest::newRow("workers' field, industrial receptor off")
            << "UPDATE ParametriEsposizioneUmana SET PesoCorporeoLavoratori = NULL;"
               "UPDATE CARATTERISTICHESITO SET DestInd = 0"
            << QString() << QString();
        QTest::newRow("averaging time") << "UPDATE ParametriEsposizioneUmana SET LunghezzaVita = NULL"
                                        << "IngestSuolo" << "ParametriEsposizioneUmana.LunghezzaVita";
        QTest::newRow("site value") << "UPDATE ParametriSito SET DenSec = NULL" << QString()
                                    << "ParametriSito.DenSec";
        // A text that is no number is missing, as the open has said.
        QTest::newRow("site value not a number") << "UPDATE ParametriSito SET DenSec = '1,7 g'" << QString()
                                                 << "94\nParametriSito.DenSec";
        QTest::newRow("surface-water value, receptor off")
            << "UPDATE ParametriSito SET PortFalda = NULL; UPDATE CARATTERISTICHESITO SET DestRisIdrSup = 0"
            << QString() << QString();
        QTest::newRow("target risk") << "UPDATE CARATTERISTICHESITO SET LimiteAccCanc = NULL" << QString()
                                     << "CARATTERISTICHESITO.LimiteAccCanc";
        QTest::newRow("target risk 0") << "UPDATE CARATTERISTICHESITO SET LimiteAccCanc = 0" << QString()
                                       << "CARATTERISTICHESITO.LimiteAccCanc = 0";
        QTest::newRow("no site-model row") << "DELETE FROM CARATTERISTICHESITO" << QString() << "314";
        // Only the site values an active pathway reads are required.
        QTest::newRow("free-product depth, never read") << "UPDATE ParametriSito SET ProfProd = NULL"
                                                        << QString() << QString();
        QTest::newRow("free-product zone, only soil ingestion")
            << "UPDATE ParametriSito SET LarZona = NULL" << "IngestSuolo" << QString();
        QTest::newRow("depth to groundwater, only soil ingestion")
            << "UPDATE ParametriSito SET SggFal = NULL" << "IngestSuolo" << QString();
        QTest::newRow("depth to groundwater, its vapours on")
            << "UPDATE ParametriSito SET SggFal = NULL" << QString() << "ParametriSito.SggFal";
        QTest::newRow("soil in dust, dust pathways off")
            << "UPDATE ParametriSito SET ParSuoloPol = NULL" << "IngestSuolo,VapApeSuoloSup" << QString();
        QTest::newRow("industrial air exchange, industrial receptor off")
            << "UPDATE ParametriSito SET TassoRicAriaInd = NULL; UPDATE CARATTERISTICHESITO SET DestInd = 0"
            << QString() << QString();
        QTest::newRow("industrial air exchange, indoor vapours on")
            << "UPDATE ParametriSito SET TassoRicAriaInd = NULL" << "VapIndSuoloSup"
            << "ParametriSito.TassoRicAriaInd";
        // Of the water resources, only what the indices of the cells on read:
        // the free product's never, the leaching's only with a leaching
        // pathway, nothing with none on.
        QTest::newRow("free-product thickness, free product selected")
            << "UPDATE ParametriSito SET SpessAcqConProd = NULL; UPDATE ContaminantiSelezionati SET Lnapl = 1"
            << QString() << QString();
        const QString senzaLisciviazione =
            "; UPDATE CARATTERISTICHESITO SET DilFalda = 0, DilSuoloSup_RisIdr = 0, DilSuoloPro_RisIdr = 0";
        QTest::newRow("leaching values, only the dissolved-phase cells")
            << "UPDATE ParametriSito SET LunSor = NULL, InfEff = NULL" + senzaLisciviazione << QString() << QString();
        QTest::newRow("unsaturated values, only the dissolved-phase cells")
            << "UPDATE ParametriSito SET AcquaNelNonSat = NULL, DenSec = NULL; UPDATE CARATTERISTICHESITO"
               " SET DestRes = 0, DestInd = 0" + senzaLisciviazione
            << QString() << QString();
        QTest::newRow("water value, no water pathway on")
            << "UPDATE ParametriSito SET DispVer = NULL" + senzaLisciviazione
                   + ", MigFaseFalda = 0, MigFase_RisIdr = 0"
            << QString() << QString();
        QTest::newRow("leaching value, leaching on")
            << "UPDATE ParametriSito SET LunSor = NULL" << QString() << "ParametriSito.LunSor";
        QTest::newRow("water value, dissolved phase on")
            << "UPDATE ParametriSito SET DispVer = NULL" + senzaLisciviazione << QString()
            << "ParametriSito.DispVer";
    }
    void arresti()
    {
        QFETCH(QString, sql);
        QFETCH(QString, percorsi);
        QFETCH(QString, nominato);
        auto p = progetto();
        p->seleziona(test::kDelta, 1000, 1000, 10, 10, 1000);
        if (!percorsi.isEmpty())
            p->soloPercorsi(percorsi.split(QLatin1Char(',')));
        for (const QString &s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            p->db->execute(s);
        const CalcoloLas c = CalcolaObiettivi(*p->db, VarianteLas::Semplice);
        if (nominato.isEmpty()) {
            QCOMPARE(c.esito, CalcoloLas::Esito::Calcolato);
            QVERIFY(messaggi(c).isEmpty());
            QCOMPARE(c.righe.size(), 1);
            return;
        }
        QCOMPARE(c.esito, CalcoloLas::Esito::Fermato);
        QVERIFY(c.righe.isEmpty());
        QCOMPARE(messaggi(c).size(), 1);
        if (nominato == QLatin1String("314"))
            QCOMPARE(messaggi(c)[0], avvisoDatiMancanti());
        else
            QVERIFY2(messaggi(c)[0].testo.endsWith(nominato), qPrintable(messaggi(c)[0].testo));
    }

    // The forward risk of the human-health calculation at each human cell's
    // carcinogenic level is the target risk, and its hazard index at the
    // non-carcinogenic level is 1; at the cell's own level the larger of the
    // two ratios (risk over target, hazard index) is 1, the residential
    // hazard index being the larger of the children's and the adults'.
    void andataERitorno_data()
    {
        QTest::addColumn<int>("cella");
        QTest::addColumn<QString>("sql"); // changes to the template's values, separated by ';'
        for (int c = 1; c <= 6; ++c)
            QTest::addRow("cell %d", c) << c << QString();
        // A target risk so high that the hazard decides the level: the
        // children's index (the template's) or the adults' (children
        // weighing 1000 kg) must be the one it comes from.
        const QString rischioAlto = QStringLiteral("UPDATE CARATTERISTICHESITO SET LimiteAccCanc = 1");
        for (int c = 1; c <= 3; ++c) {
            QTest::addRow("cell %d, hazard decides, children's index the larger", c) << c << rischioAlto;
            QTest::addRow("cell %d, hazard decides, adults' index the larger", c)
                << c << rischioAlto + ";UPDATE ParametriEsposizioneUmana SET PesoCorporeoBambini = 1000";
        }
        // A tolerable intake stored as 0 is no value, for the risk as for the targets.
        for (int c : {1, 4})
            QTest::addRow("cell %d, inhalation TDI 0", c)
                << c << "UPDATE Contaminanti SET TdiInal = 0 WHERE ID = 19";
    }
    void andataERitorno()
    {
        QFETCH(int, cella);
        QFETCH(QString, sql);
        auto p = progetto();
        for (const QString &x : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            p->db->execute(x);
        p->seleziona(test::kBenzene, 1.0, 1.0, 1.0);
        const CaricamentoLas caricamento = CaricaEsecuzioneLas(*p->db, VarianteLas::Semplice);
        QVERIFY(caricamento.esecuzione);
        const EsecuzioneLas &run = *caricamento.esecuzione;
        QCOMPARE(run.esecuzione.sostanze.size(), 1);
        const SostanzaEsecuzione &s = run.esecuzione.sostanze.at(0);
        QVERIFY(s.libreria && s.concentrazioni);
        const SostanzaLas r = CalcolaSostanzaLas(run, s);
        const std::array<Matrix, 3> matrici{Matrix::SurfaceSoil, Matrix::DeepSoil, Matrix::Groundwater};
        const Matrix m = matrici[size_t((cella - 1) % 3)];
        const bool residenziale = cella <= 3;
        const SommeMatrice &sm = r.somme.di(m);
        QVERIFY(sm.HI_a.hasValue() && sm.HI_c.hasValue() && sm.HI_w.hasValue());
        if (residenziale && sql.contains(QLatin1String("LimiteAccCanc")))
            QCOMPARE(sm.HI_a.value() > sm.HI_c.value(), sql.contains(QLatin1String("PesoCorporeoBambini")));
        const double C = m == Matrix::SurfaceSoil ? s.concentrazioni->ConcSup
                         : m == Matrix::DeepSoil  ? s.concentrazioni->ConcProf
                                                  : 1.0;
        const double fattore = m == Matrix::Groundwater ? 1.0 : 1.0 + run.esecuzione.sito.AcquaNelNonSat;
        const Result hi = residenziale ? Result::of(Massimo(sm.HI_c.value(), sm.HI_a.value())) : sm.HI_w;
        const LivelliCella l = LivelloCellaUomo(hi, residenziale ? sm.R_res : sm.R_ind, C, run.TR, fattore);
        QVERIFY(l.cancerogeno.value() > 0 && l.nonCancerogeno.value() > 0);
        const Result &livello = r.livelli[size_t(cella - 1)];
        QVERIFY(livello.hasValue() && livello.value() > 0);

        // The forward total of the view at a concentration of the cell's
        // matrix; nullopt (the test fails) when the run gives none.
        const QString campo = m == Matrix::SurfaceSoil ? QStringLiteral("ConcSuoloSuperficiale")
                              : m == Matrix::DeepSoil  ? QStringLiteral("ConcSuoloProfondo")
                                                       : QStringLiteral("ConcFalda");
        auto avanti = [&](double concentrazione, Effetto e, Recettore rec) -> std::optional<double> {
            p->db->execute(QStringLiteral("UPDATE ContaminantiSelezionati SET %1 = ?").arg(campo), {concentrazione});
            const RischiUomo u = CalcolaRischiUomo(*p->db, e, rec);
            const qsizetype sorgente = u.sorgenti.indexOf(m);
            if (!u.avvisi.isEmpty() || u.righe.size() != 1 || sorgente < 0)
                return std::nullopt;
            return u.righe[0].totali.at(sorgente).valore.toOptional();
        };
        // The ratio to its target of the risk, or of the hazard index, at a concentration.
        auto rapporto = [&](double concentrazione, Effetto e) -> std::optional<double> {
            if (e == Effetto::Cancerogeno) {
                const auto rischio = avanti(concentrazione, e, residenziale ? Recettore::Residenti : Recettore::Lavoratori);
                return rischio ? std::optional(*rischio / run.TR) : std::nullopt;
            }
            if (!residenziale)
                return avanti(concentrazione, e, Recettore::Lavoratori);
            const auto bambini = avanti(concentrazione, e, Recettore::Bambini);
            const auto adulti = avanti(concentrazione, e, Recettore::Adulti);
            return bambini && adulti ? std::optional(Massimo(*bambini, *adulti)) : std::nullopt;
        };
        const auto rischio = rapporto(l.cancerogeno.value(), Effetto::Cancerogeno);
        QVERIFY(rischio);
        QVERIFY2(vicino(*rischio, 1.0, 1e-9), qPrintable(QString::number(*rischio, 'g', 17)));
        const auto indice = rapporto(l.nonCancerogeno.value(), Effetto::NonCancerogeno);
        QVERIFY(indice);
        QVERIFY2(vicino(*indice, 1.0, 1e-9), qPrintable(QString::number(*indice, 'g', 17)));
        const auto rischioAlLivello = rapporto(livello.value(), Effetto::Cancerogeno);
        const auto indiceAlLivello = rapporto(livello.value(), Effetto::NonCancerogeno);
        QVERIFY(rischioAlLivello && indiceAlLivello);
        const double vincolante = Massimo(*rischioAlLivello, *indiceAlLivello);
        QVERIFY2(vicino(vincolante, 1.0, 1e-9), qPrintable(QString::number(vincolante, 'g', 17)));
    }

    // Lead (its values set here) selected with benzene: no toxicity value, so
    // no human-health level, and the run says so once.
    void senzaTossicita()
    {
        auto p = progetto();
        p->db->execute(QStringLiteral("UPDATE Contaminanti SET SfIng = NULL, SfInal = NULL, TdiIng = 0,"
                                      " TdiInal = NULL WHERE ID = 10"));
        p->seleziona(10, 350, 350, 0.1, 0, 350);
        p->seleziona(test::kBenzene, 1000, 1000, 10, 0, 1000);
        p->imposta({QStringLiteral("DestRisIdrSot"), QStringLiteral("DestRisIdrSup")}, 0);
        for (VarianteLas v : {VarianteLas::Semplice, VarianteLas::Additiva}) {
            const CalcoloLas c = CalcolaObiettivi(*p->db, v);
            QCOMPARE(c.idContaminanti(), QVector<qint64>{test::kBenzene});
            QCOMPARE(messaggi(c).size(), 1);
            QCOMPARE(messaggi(c)[0], avviso(TestoDaId(365) + QStringLiteral("\nPiombo: ") + motivoSenzaTossicita()));
        }
        // Without a human receptor there is nothing it lacks.
        p->imposta({QStringLiteral("DestRes"), QStringLiteral("DestInd")}, 0);
        QVERIFY(messaggi(CalcolaObiettivi(*p->db, VarianteLas::Semplice)).isEmpty());
    }

    // An empty H or KocKol of a volatile substance: the cells whose
    // pathways need it stay empty and the message names every such value
    // with every cell, rather than a level without those pathways (too
    // high).
    void volatileSenzaValori_data()
    {
        QTest::addColumn<QString>("vuoti");
        QTest::addColumn<QList<int>>("vuote"); // cells left without a level
        QTest::addColumn<QStringList>("righe");
        const QList<int> tutte{1, 2, 3, 4, 5, 6}, suolo{1, 2, 4, 5};
        QTest::newRow("H") << "H" << tutte << QStringList{"Contaminanti.H - " + celle("Delta", tutte)};
        // The groundwater vapours do not read KocKol.
        QTest::newRow("KocKol") << "KocKol" << suolo << QStringList{"Contaminanti.KocKol - " + celle("Delta", suolo)};
        QTest::newRow("H and KocKol") << "H,KocKol" << tutte
                                      << QStringList{"Contaminanti.H - " + celle("Delta", tutte),
                                                     "Contaminanti.KocKol - " + celle("Delta", suolo)};
    }
    void volatileSenzaValori()
    {
        QFETCH(QString, vuoti);
        QFETCH(QList<int>, vuote);
        QFETCH(QStringList, righe);
        auto p = progetto();
        p->imposta({QStringLiteral("DestRisIdrSot"), QStringLiteral("DestRisIdrSup")}, 0);
        for (const QString &campo : vuoti.split(QLatin1Char(',')))
            p->db->execute(QStringLiteral("UPDATE Contaminanti SET %1 = NULL WHERE ID = ?").arg(campo),
                           {test::kDelta});
        p->seleziona(test::kDelta, 1000, 1000, 10, 10, 1000);
        const CaricamentoLas caricamento = CaricaEsecuzioneLas(*p->db, VarianteLas::Semplice);
        QVERIFY(caricamento.esecuzione);
        const SostanzaLas r = CalcolaSostanzaLas(*caricamento.esecuzione, caricamento.esecuzione->esecuzione.sostanze.at(0));
        for (int cella = 1; cella <= 6; ++cella)
            QCOMPARE(r.celle[size_t(cella - 1)].stato == CellaLas::Stato::NonCalcolabile, vuote.contains(cella));
        const CalcoloLas c = CalcolaObiettivi(*p->db, VarianteLas::Semplice);
        QCOMPARE(messaggi(c), QVector<Messaggio>{errore(94, righe)});
    }

    // No groundwater concentration is none measured: never named as a
    // value missing, beside an empty H or alone (Benzene, soil ingestion and
    // the outdoor vapours from groundwater, residents and workers).
    void faldaNonMisurata_data()
    {
        QTest::addColumn<bool>("senzaH");
        QTest::newRow("alone") << false;
        QTest::newRow("H empty") << true;
    }
    void faldaNonMisurata()
    {
        QFETCH(bool, senzaH);
        auto p = progetto();
        p->soloPercorsi({QStringLiteral("IngestSuolo"), QStringLiteral("VapApeFalda")});
        p->imposta({QStringLiteral("DestRisIdrSot"), QStringLiteral("DestRisIdrSup")}, 0);
        if (senzaH)
            p->db->execute(QStringLiteral("UPDATE Contaminanti SET H = NULL WHERE ID = ?"), {test::kBenzene});
        p->seleziona(test::kBenzene, 1000, {}, {}, {}, 1000);
        const CaricamentoLas caricamento = CaricaEsecuzioneLas(*p->db, VarianteLas::Semplice);
        QVERIFY(caricamento.esecuzione);
        const SostanzaLas r = CalcolaSostanzaLas(*caricamento.esecuzione, caricamento.esecuzione->esecuzione.sostanze.at(0));
        QList<int> vuote;
        for (int cella = 1; cella <= kCelleLas; ++cella)
            if (r.celle[size_t(cella - 1)].stato == CellaLas::Stato::NonCalcolabile)
                vuote << cella;
        QCOMPARE(vuote.isEmpty(), !senzaH);
        const CalcoloLas c = CalcolaObiettivi(*p->db, VarianteLas::Semplice);
        QCOMPARE(messaggi(c), senzaH ? QVector<Messaggio>{errore(94, {"Contaminanti.H - " + celle("Benzene", vuote)})}
                                     : QVector<Messaggio>{});
    }

    // An empty KocKol or H with no vapour pathway on: the leaching takes it
    // as 0 (no sorption, none in the soil air), so the water cells keep
    // their levels and say so; the saturation limit does not, so the soil
    // cells that would show a level stay empty, never capped at a limit
    // made with 0, and the message names the value.
    void partizioneVuota_data()
    {
        QTest::addColumn<QString>("vuoto");
        QTest::addColumn<QList<int>>("presiZero"); // cells whose level took it as 0
        QTest::addColumn<int>("idSignificato");
        // The eluate and the dissolved phase read KocKol, not H.
        QTest::newRow("KocKol") << "KocKol" << QList<int>{8, 9, 11, 12} << 3401;
        QTest::newRow("H") << "H" << QList<int>{} << 3402;
    }
    void partizioneVuota()
    {
        QFETCH(QString, vuoto);
        QFETCH(QList<int>, presiZero);
        QFETCH(int, idSignificato);
        const QList<int> vuote{1, 4, 7, 10};
        auto p = progetto();
        p->soloPercorsi({QStringLiteral("IngestSuolo"), QStringLiteral("ContDerm")});
        p->seleziona(test::kDelta, 1000, 1000, 10, 10, 1000);
        const CalcoloLas pieno = CalcolaObiettivi(*p->db, VarianteLas::Semplice);
        p->db->execute(QStringLiteral("UPDATE Contaminanti SET %1 = NULL WHERE ID = ?").arg(vuoto), {test::kDelta});
        const CaricamentoLas caricamento = CaricaEsecuzioneLas(*p->db, VarianteLas::Semplice);
        QVERIFY(caricamento.esecuzione);
        const SostanzaLas r =
            CalcolaSostanzaLas(*caricamento.esecuzione, caricamento.esecuzione->esecuzione.sostanze.at(0));
        for (int cella = 1; cella <= kCelleLas; ++cella) {
            const CellaLas &x = r.celle[size_t(cella - 1)];
            QVERIFY2((x.stato == CellaLas::Stato::NonCalcolabile) == vuote.contains(cella), qPrintable(QString::number(cella)));
            QVERIFY(!x.blu());
            if (presiZero.contains(cella))
                QVERIFY2(x.mostrata(), qPrintable(QString::number(cella)));
        }
        const CalcoloLas c = CalcolaObiettivi(*p->db, VarianteLas::Semplice);
        QVERIFY(!c.avvisoSaturazione);
        QVector<Messaggio> attesi{errore(94, {"Contaminanti." + vuoto + " - " + celle("Delta", vuote)})};
        if (!presiZero.isEmpty())
            attesi << avviso(TestoDaId(3400) + "\nContaminanti." + vuoto + " " + TestoDaId(idSignificato) + " - "
                             + celle("Delta", presiZero));
        QCOMPARE(messaggi(c), attesi);
        // Taken as 0, a KocKol of 100 is no sorption at all: the leaching
        // levels fall, the plume's retardation barely moves the rest.
        if (vuoto == QLatin1String("KocKol"))
            QVERIFY(c.righe[0].celle[7].valore < pieno.righe[0].celle[7].valore);
    }

    // A cell that both divides by zero and lacks a value, or divides by
    // several zeros, or has terms that each fail, is reported with every
    // cause under its own number, so that mending one does not reveal the
    // next.
    void ogniCausa_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVector<Messaggio>>("attesi");
        const QList<int> tutte{1, 2, 3, 4, 5, 6}, suolo{1, 2, 4, 5}, suoloSup{1, 4};
        const QString koc = "UPDATE Contaminanti SET KocKol = NULL WHERE ID = 802;";
        QTest::newRow("H 0, KocKol empty")
            << koc + "UPDATE Contaminanti SET H = 0 WHERE ID = 802"
            << QVector<Messaggio>{errore(94, {"Contaminanti.KocKol - " + celle("Delta", suolo)}),
                                  errore(11, {"Contaminanti.H - " + celle("Delta", tutte)})};
        // Only the indoor vapours, and no solubility (no saturation limit to read KocKol).
        QTest::newRow("foundations 0, KocKol empty")
            << koc + "UPDATE ParametriSito SET SpessFondPar = 0; UPDATE Contaminanti SET Sol = NULL WHERE ID = 802;"
                     " UPDATE CARATTERISTICHESITO SET VapApeSuoloSup = 0, VapApeSuoloPro = 0"
            << QVector<Messaggio>{errore(94, {"Contaminanti.KocKol - " + celle("Delta", suolo)}),
                                  errore(11, {"ParametriSito.SpessFondPar - " + celle("Delta", tutte)})};
        // The indoor term lacks KocKol, the outdoor one divides by 0.
        QTest::newRow("KocKol empty, soil source width 0")
            << koc + "UPDATE ParametriSito SET LarSorTerreno = 0"
            << QVector<Messaggio>{errore(94, {"Contaminanti.KocKol - " + celle("Delta", suolo)}),
                                  errore(11, {"ParametriSito.LarSorTerreno - " + celle("Delta", suolo)})};
        QTest::newRow("foundations and soil source width 0")
            << QString("UPDATE ParametriSito SET SpessFondPar = 0, LarSorTerreno = 0")
            << QVector<Messaggio>{errore(11, {"ParametriSito.SpessFondPar - " + celle("Delta", tutte),
                                              "ParametriSito.LarSorTerreno - " + celle("Delta", suolo)})};
        // The saturation limit's own division beside its empty value.
        QTest::newRow("H empty, bulk density 0")
            << QString("UPDATE Contaminanti SET H = NULL WHERE ID = 802; UPDATE ParametriSito SET DenSec = 0;"
                       " UPDATE CARATTERISTICHESITO SET VapIndSuoloSup = 0, VapApeSuoloSup = 0, VapIndSuoloPro = 0,"
                       " VapApeSuoloPro = 0, VapIndFalda = 0, VapApeFalda = 0")
            << QVector<Messaggio>{errore(94, {"Contaminanti.H - " + celle("Delta", suoloSup)}),
                                  errore(11, {"ParametriSito.DenSec - " + celle("Delta", suoloSup)})};
    }
    void ogniCausa()
    {
        QFETCH(QString, sql);
        QFETCH(QVector<Messaggio>, attesi);
        auto p = progetto();
        p->imposta({QStringLiteral("DestRisIdrSot"), QStringLiteral("DestRisIdrSup")}, 0);
        for (const QString &x : sql.split(QLatin1Char(';')))
            p->db->execute(x);
        p->seleziona(test::kDelta, 1000, 1000, 10, 10, 1000);
        const CalcoloLas c = CalcolaObiettivi(*p->db, VarianteLas::Semplice);
        QCOMPARE(messaggi(c), attesi);
    }

    // The shipped library's substances without a partition coefficient
    // keep their leaching targets: cell 7 is the soil concentration over the
    // groundwater index, which takes the empty KocKol (and H) as 0, and the
    // run says which values it took so, for the cells the grid shows only
    // (no eluate reaches a target, nor Solfati at all: nothing said of them).
    void libreriaSenzaKocKol()
    {
        auto p = progetto();
        p->soloPercorsi({});
        p->imposta({QStringLiteral("Falda"), QStringLiteral("DestRes"), QStringLiteral("DestInd"),
                    QStringLiteral("DestRisIdrSup"), QStringLiteral("MigFaseFalda")},
                   0);
        const qint64 benzoperilene = 29, nitriti = 69, solfati = 70;
        p->seleziona(test::kBenzene, 10.0, {}, {}, 0.1, 10.0);
        p->seleziona(benzoperilene, 5.0, {}, {}, 0.001, 5.0);
        p->seleziona(nitriti, 500.0, {}, {}, 3.0, 500.0);
        p->seleziona(solfati, 2000.0, {}, {}, 400.0, 2000.0);
        const CalcoloLas c = CalcolaObiettivi(*p->db, VarianteLas::Semplice);
        QCOMPARE(c.esito, CalcoloLas::Esito::Calcolato);
        // The groundwater indices of the same project: 4.18E+04 and 8.35E+01
        // (above 1, a target), 6.68E-01 (none).
        const CalcoloFalda f = CalcolaRischiFalda(*p->db, false, VistaFalda::Dettaglio);
        const double fattore = 1 + p->db->scalar(QStringLiteral("SELECT AcquaNelNonSat FROM ParametriSito")).toDouble();
        for (const auto &[id, suolo] : {std::pair{benzoperilene, 5.0}, std::pair{nitriti, 500.0}}) {
            const RigaLas *r = nullptr;
            for (const RigaLas &x : c.righe)
                if (x.idContaminante == id)
                    r = &x;
            QVERIFY2(r, qPrintable(QString::number(id)));
            double indice = 0;
            for (const RigaFalda &x : f.righe)
                if (x.idContaminante == id)
                    indice = x.celle[0].indice.value();
            QVERIFY(indice > 1);
            QVERIFY(r->celle[6].mostrata());
            QVERIFY(vicino(r->celle[6].valore, suolo / fattore / indice * fattore, 1e-12));
            QVERIFY(!r->celle[7].mostrata()); // the eluate reaches no target: not named
        }
        for (const RigaLas &x : c.righe)
            QVERIFY(x.idContaminante != solfati);
        const QString suolo = TestoCellaLas(7);
        QCOMPARE(messaggi(c), QVector<Messaggio>{avviso(
                                  TestoDaId(3400) + "\nContaminanti.KocKol " + TestoDaId(3401) + " - Benzo(g,h,i)perilene ("
                                  + suolo + "), Nitriti (" + suolo + ")\nContaminanti.H " + TestoDaId(3402)
                                  + " - Benzo(g,h,i)perilene (" + suolo + ")")});
    }

    // A groundwater limit stored as 0 is no tabulated limit: the surrogate
    // applies, marked, exactly as for an empty one.
    void limiteFaldaZero()
    {
        auto p = progetto();
        p->seleziona(test::kDelta, 1000, 1000, 10, 10, 1000);
        p->db->execute(QStringLiteral("UPDATE Contaminanti SET DM471_Falda = 0 WHERE ID = ?"), {test::kDelta});
        const CalcoloLas zero = CalcolaObiettivi(*p->db, VarianteLas::Semplice);
        QVERIFY(messaggi(zero).isEmpty());
        QCOMPARE(zero.righe.size(), 1);
        for (int cella = 7; cella <= 9; ++cella)
            QVERIFY2(zero.righe[0].celle[size_t(cella - 1)].testo().endsWith(QStringLiteral(" *")),
                     qPrintable(QString::number(cella)));
        p->db->execute(QStringLiteral("UPDATE Contaminanti SET DM471_Falda = NULL WHERE ID = ?"), {test::kDelta});
        QCOMPARE(CalcolaObiettivi(*p->db, VarianteLas::Semplice).righe[0].testi(), zero.righe[0].testi());
    }

    // The details: "X" exactly where Cancerogeno is "1" or an organ field
    // is not empty (a blank and "0" count), in the list's order; a key the
    // selection no longer holds gives no row.
    void dettagli()
    {
        auto p = progetto();
        p->seleziona(test::kDelta, 1000);
        p->seleziona(test::kEpsilon, 1000);
        p->db->execute(QStringLiteral("UPDATE Contaminanti SET Cancerogeno = '0', Milza = ' ', Sviluppo = '0',"
                                      " Fegato = NULL WHERE ID = ?"),
                       {test::kEpsilon});
        const QVector<RigaDettagliLas> d =
            CaricaDettagliLas(*p->db, {test::kEpsilon, 999, test::kDelta});
        QCOMPARE(d.size(), 2);
        QCOMPARE(d[0].testi().join(QLatin1Char('|')), QStringLiteral("Epsilon||||||||X|||||X||||X"));
        QCOMPARE(d[1].testi().join(QLatin1Char('|')), QStringLiteral("Delta|X|||X|||||||||||||"));
        modVesk().iLingua = 2;
        QCOMPARE(CaricaDettagliLas(*p->db, {test::kDelta})[0].nome, QStringLiteral("Delta-en"));
        QVERIFY(CaricaDettagliLas(*p->db, {}).isEmpty());
        QVERIFY(CaricaDettagliLas(*p->db, {test::kIngestio}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstObiettivi)
#include "tst_obiettivi.moc"
