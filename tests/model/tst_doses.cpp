// Pathway intakes, risks and hazard quotients.
#include "model_fixture.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

using namespace vesk;
using namespace vesk::test;

namespace {

// The soil-ingestion worked example: exposure of the fixture, SfIng 0.1,
// TdiIng 0.01, corrected surface-soil concentration 100.
Concentrations exampleConcentrations()
{
    // Lnapl is true so the free-product pathways are active, and all three media carry a nonzero
    // concentration; ConcEluato is left as Concentrations constructs it.
    Concentrations k;
    k.ConcSup = 100;
    k.ConcProf = 100;
    k.ConcFalda = 1;
    k.Lnapl = true;
    return k;
}

Percorso pathwayNamed(const QString &name)
{
    // Linear search matching the name against each pathway's column name read as Latin-1; the
    // return after qFatal is never reached, since qFatal ends the process.
    for (Percorso p : kPercorsi)
        if (name == QLatin1String(campoPercorso(p).data(), qsizetype(campoPercorso(p).size())))
            return p;
    qFatal("unknown pathway %s", qPrintable(name));
    return Percorso::IngestSuolo;
}

// Sets an exposure field by its column name, or SfIng/TdiIng of the contaminant.
void setField(const QString &name, Num value, ExposureParams &x, Contaminant &c)
{
    // The two toxicity names are tried first, then the shared exposure fields, then each receptor
    // field spelled as field name plus receptorSuffix, which is how data rows such as
    // PesoCorporeoBambini are matched; `return void(...)` assigns and leaves in one statement.
    if (name == "SfIng") return void(c.SfIng = value);
    if (name == "TdiIng") return void(c.TdiIng = value);
    for (const SharedExposureField &f : sharedExposureFields())
        if (name == QLatin1String(f.name.data(), qsizetype(f.name.size())))
            return void(x.*f.member = value);
    for (Receptor r : kReceptors)
        for (const ReceptorField &f : receptorFields()) {
            const QString full = QString::fromLatin1(f.name.data(), qsizetype(f.name.size()))
                                 + QString::fromLatin1(receptorSuffix(r).data());
            if (name == full)
                return void(x.of(r).*f.member = value);
        }
    qFatal("unknown field %s", qPrintable(name));
}

// One letter per result: v value, z the value 0, m Missing, n NotComputable.
char code(const Result &r)
{
    // Missing is tested before NotComputable, and value() is read only when neither holds; 'z'
    // needs an exact 0.0.
    if (r.isMissing()) return 'm';
    if (r.isNotComputable()) return 'n';
    return r.value() == 0.0 ? 'z' : 'v';
}
QString codes(const RisultatiPercorso &r)
{
    // The letter order is fixed by this array and the expected strings in inputsWithoutNumber_data
    // depend on it; for example "mvvmvvmv" means adults' intake, residential risk and adults'
    // quotient are Missing and the rest have nonzero values.
    const Result all[] = {r.DoseAdulti,       r.DoseBambini, r.DoseLavoratori,
                          r.RischioResidenti, r.RischioLavoratori,
                          r.HqBambini,        r.HqAdulti,    r.HqLavoratori};
    QString s;
    for (const Result &x : all)
        s += QLatin1Char(code(x));
    return s;
}

} // namespace

// Each slot ending in _data supplies rows to the slot of the same name, which QTest runs once per
// row.
class TestDoses : public QObject {
    Q_OBJECT
private slots:
    void workedExample_data();
    void workedExample();
    void inputsWithoutNumber_data();
    void inputsWithoutNumber();
    void pathwayWiring_data();
    void pathwayWiring();
    void freeProductNeedsItsOwnLnapl();
    void inputTable_data();
    void inputTable();
    void gate_data();
    void gate();
};

void TestDoses::workedExample_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("expected");
    // The adults' 1.3699e-4 equals 100 × 100e-6 × 350 / (70 × 365) from the corrected
    // concentration and the fixture's first four adult values; the children's and workers' rows
    // follow the same pattern.
    QTest::newRow("adults' intake") << "DoseAdulti" << 1.3699e-4;
    QTest::newRow("children's intake") << "DoseBambini" << 1.2785e-3;
    QTest::newRow("workers' intake") << "DoseLavoratori" << 4.8924e-5;
    QTest::newRow("residential risk") << "RischioResidenti" << 1.5656e-5;  // shown 1.57E-05
    QTest::newRow("industrial risk") << "RischioLavoratori" << 1.7473e-6;  // shown 1.75E-06
    // The detail cells, in the order of the detail rows.
    QTest::newRow("cell 1: children's quotient") << "Bambini" << 1.2785e-1;
    // Each quotient is its intake divided by TdiIng 0.01, e.g. 1.3699e-4 / 0.01 = 1.3699e-2.
    QTest::newRow("cell 2: adults' quotient") << "Adulti" << 1.3699e-2;
    QTest::newRow("cell 3: workers' quotient") << "LavoratoriNC" << 4.8924e-3;
    QTest::newRow("cell 4: residential risk") << "Residenti" << 1.5656e-5;
    // The workers' risk matches 4.8924e-5 × 0.1 × 25 × 365 / 25550; the residential one matches
    // (1.3699e-4 × 24 + 1.2785e-3 × 6) × 365 × 0.1 / 25550.
    QTest::newRow("cell 5: workers' risk") << "LavoratoriC" << 1.7473e-6;
}

void TestDoses::workedExample()
{
    QFETCH(QString, quantity);
    QFETCH(double, expected);
    const RisultatiPercorso r = CalcolaRischioPercorso(Percorso::IngestSuolo, exampleSite(),
                                                       exampleExposure(), volatileOrganic(),
                                                       exampleConcentrations());
    const DetailCells c = detailCells(r);
    const std::pair<const char *, Result> byName[] = {
        {"DoseAdulti", r.DoseAdulti},
        {"DoseBambini", r.DoseBambini},
        {"DoseLavoratori", r.DoseLavoratori},
        {"RischioResidenti", r.RischioResidenti},
        {"RischioLavoratori", r.RischioLavoratori},
        {"Bambini", c.Bambini},
        {"Adulti", c.Adulti},
        {"LavoratoriNC", c.LavoratoriNC},
        {"Residenti", c.Residenti},
        {"LavoratoriC", c.LavoratoriC},
    };
    for (const auto &[name, value] : byName)
        if (quantity == name) {
            QVERIFY(value.hasValue());
            // The tolerance is relative, 5e-5 of the expected value, which fits values given to
            // five significant digits and assumes every expected value is positive; on failure the
            // actual value is printed to eight digits.
            QVERIFY2(std::abs(value.value() - expected) <= 5e-5 * expected,
                     qPrintable(QString::number(value.value(), 'g', 8)));
            return;
        }
    // Reached only when the row's quantity names none of the entries above.
    QFAIL("unknown quantity");
}

void TestDoses::inputsWithoutNumber_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value"); // invalid = Null
    // adults', children's, workers' intake; residential, industrial risk;
    // children's, adults', workers' quotient
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("alsoEmpty"); // a further field emptied

    // A default QVariant is invalid, which inputsWithoutNumber turns into an empty (nullopt)
    // input.
    const QVariant null;
    QTest::newRow("adults' frequency empty") << "FrequenzaEsposizioneAdulti" << null << "mvvmvvmv" << "" << "";
    QTest::newRow("workers' duration empty") << "DurataEsposizioneLavoratori" << null << "vvvvmvvv" << "" << "";
    // An empty LunghezzaVita touches only the two risks; intakes and quotients keep their values.
    QTest::newRow("averaging time empty") << "LunghezzaVita" << null << "vvvmmvvv" << "" << "";
    QTest::newRow("slope factor empty") << "SfIng" << null << "vvvmmvvv" << "" << "";
    QTest::newRow("tolerable intake empty") << "TdiIng" << null << "vvvvvmmm" << "" << "";
    // A slope factor of 0 is kept as a number, so the risks become exactly 0 ('z'), not Missing.
    QTest::newRow("slope factor 0") << "SfIng" << QVariant(0.0) << "vvvzzvvv" << "" << "";
    // A zero divisor makes the children's intake, the residential risk and the children's quotient
    // NotComputable, with the field's name as the reason.
    QTest::newRow("children's body weight 0")
        << "PesoCorporeoBambini" << QVariant(0.0) << "vnvnvnvv" << "PesoCorporeoBambini" << "";
    QTest::newRow("averaging time 0") << "LunghezzaVita" << QVariant(0.0) << "vvvnnvvv" << "LunghezzaVita" << "";
    // A tolerable intake stored as 0 is no value, as an empty one.
    QTest::newRow("tolerable intake 0") << "TdiIng" << QVariant(0.0) << "vvvvvmmm" << "" << "";
    // A zero divisor is one whatever the dividend: an empty rate does not hide it.
    QTest::newRow("children's body weight 0, their rate empty")
        << "PesoCorporeoBambini" << QVariant(0.0) << "vnvnvnvv" << "PesoCorporeoBambini"
        << "TassoIngestioneSuoloBambini";
}

void TestDoses::inputsWithoutNumber()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QFETCH(QString, reason);
    QFETCH(QString, alsoEmpty);
    ExposureParams x = exampleExposure();
    Contaminant c = volatileOrganic();
    // The field is set first and alsoEmpty is emptied after it, so the second field is also
    // without a value.
    setField(field, value.isValid() ? Num(value.toDouble()) : std::nullopt, x, c);
    if (!alsoEmpty.isEmpty())
        setField(alsoEmpty, std::nullopt, x, c);
    const RisultatiPercorso r =
        CalcolaRischioPercorso(Percorso::IngestSuolo, exampleSite(), x, c, exampleConcentrations());
    QCOMPARE(codes(r), expected);
    // Only those of the four sampled results that are NotComputable are compared, and each must
    // give exactly the reason field; the four cover an intake, both risks and a quotient.
    if (!reason.isEmpty()) {
        const Result all[] = {r.DoseBambini, r.RischioResidenti, r.RischioLavoratori, r.HqAdulti};
        for (const Result &v : all)
            if (v.isNotComputable())
                QCOMPARE(QString::fromUtf8(v.reason()), reason);
    }
}

void TestDoses::pathwayWiring_data()
{
    QTest::addColumn<QString>("pathway");
    QTest::addColumn<QString>("source"); // the concentration it reads
    QTest::addColumn<bool>("ingestion"); // SfIng/TdiIng rather than the inhalation values
    QTest::addColumn<bool>("indoor");    // workers breathe in the industrial building

    QTest::newRow("IngestSuolo") << "IngestSuolo" << "sup" << true << false;
    QTest::newRow("ContDerm") << "ContDerm" << "sup" << true << false;
    QTest::newRow("InaIndPol") << "InaIndPol" << "sup" << false << false;
    QTest::newRow("InaApePol") << "InaApePol" << "sup" << false << false;
    QTest::newRow("VapIndSuoloSup") << "VapIndSuoloSup" << "sup" << false << true;
    QTest::newRow("VapApeSuoloSup") << "VapApeSuoloSup" << "sup" << false << false;
    QTest::newRow("VapIndSuoloPro") << "VapIndSuoloPro" << "prof" << false << true;
    QTest::newRow("VapApeSuoloPro") << "VapApeSuoloPro" << "prof" << false << false;
    QTest::newRow("VapIndFalda") << "VapIndFalda" << "falda" << false << true;
    QTest::newRow("VapApeFalda") << "VapApeFalda" << "falda" << false << false;
    QTest::newRow("VapIndProdLib") << "VapIndProdLib" << "prod" << false << true;
    QTest::newRow("VapApeProdLib") << "VapApeProdLib" << "prod" << false << false;
}

void TestDoses::pathwayWiring()
{
    QFETCH(QString, pathway);
    QFETCH(QString, source);
    QFETCH(bool, ingestion);
    QFETCH(bool, indoor);
    const Percorso p = pathwayNamed(pathway);
    const SiteParams s = exampleSite();
    ExposureParams x = exampleExposure();
    // With identical receptor values, any difference between workers' and adults' intakes can only
    // come from the pathway using the industrial building.
    x.Lavoratori = x.Adulti; // same person, only the building differs
    Contaminant c = volatileOrganic();
    // With SfInal 0, a positive residential risk can only come from the SfIng that the ingestion
    // routes use.
    c.SfInal = 0.0;          // only the ingestion routes carry risk

    // Three runs, each with one medium contaminated; ConcFalda is zeroed explicitly, the other two
    // are left as Concentrations constructs them unless set.
    for (const QString only : {"sup", "prof", "falda"}) {
        Concentrations k; // free product present, every concentration but one 0
        k.Lnapl = true;
        k.ConcFalda = 0.0;
        if (only == "sup") k.ConcSup = 100;
        if (only == "prof") k.ConcProf = 100;
        if (only == "falda") k.ConcFalda = 1;
        const RisultatiPercorso r = CalcolaRischioPercorso(p, s, x, c, k);
        // The intake must have a value before value() is read; its reason becomes the failure
        // message.
        QVERIFY2(r.DoseAdulti.hasValue(), r.DoseAdulti.reason());
        // Free-product pathways count as reading every medium, because Lnapl is true in all three
        // runs, so their intake must be positive each time.
        const bool reads = source == only || source == "prod";
        QCOMPARE(r.DoseAdulti.value() > 0, reads);
        if (reads) {
            QCOMPARE(r.RischioResidenti.value() > 0, ingestion);
            QCOMPARE(r.DoseLavoratori.value() != r.DoseAdulti.value(), indoor);
        }
    }
}

void TestDoses::freeProductNeedsItsOwnLnapl()
{
    Concentrations k = exampleConcentrations();
    // The three concentrations stay nonzero, so all-zero results show that Lnapl alone switches
    // the free-product vapours off.
    k.Lnapl = false; // also what a Null Lnapl reads as
    for (Percorso p : {Percorso::VapIndProdLib, Percorso::VapApeProdLib}) {
        const RisultatiPercorso none = CalcolaRischioPercorso(p, exampleSite(), exampleExposure(),
                                                              volatileOrganic(), k);
        QCOMPARE(codes(none), QString("zzzzzzzz"));
        // No diffusion coefficient in air: intake 0, no vapour computed.
        Contaminant noDair = volatileOrganic();
        noDair.Dair = std::nullopt;
        const RisultatiPercorso zero = CalcolaRischioPercorso(p, exampleSite(), exampleExposure(),
                                                              noDair, exampleConcentrations());
        // With Lnapl true, an empty Dair still gives exact zeros rather than Missing results.
        QCOMPARE(codes(zero), QString("zzzzzzzz"));
    }
}

void TestDoses::inputTable_data()
{
    // Three combinations are tested; a metal that is not volatile has no row.
    QTest::addColumn<bool>("metal");
    QTest::addColumn<bool>("volatilizza");
    QTest::newRow("organic") << false << true;
    QTest::newRow("metal") << true << true;
    // Without Dwat the vapours are 0 before any of their library or site
    // values is met.
    QTest::newRow("organic, not volatile") << false << false;
}

// The table of each pathway's inputs says what the equations read: each
// input emptied in turn (a Null, or a site value that is no number) takes
// the number from exactly the intakes, risks and quotients the table names;
// each input made 0 takes it from exactly those whose table names it as a
// divisor (IngressiZero).
void TestDoses::inputTable()
{
    QFETCH(bool, metal);
    QFETCH(bool, volatilizza);
    using Fonte = IngressoPercorso::Fonte;
    // fonte and is together pick out the table entry that stands for this input; of restricts a
    // receptor field to its own receptor.
    struct Candidate {
        QString name;
        Fonte fonte;
        std::function<bool(const IngressoPercorso &)> is; // the table's entry for it
        // Sets it to the value given (nullopt: empty; a site value: no number).
        std::function<void(SiteParams &, ExposureParams &, Contaminant &, Concentrations &, Num)> set;
        std::optional<Receptor> of; // a receptor's own field
        bool toxicity = false;      // Tossicita's, not the table's
    };
    auto qs = [](std::string_view v) { return QString::fromLatin1(v.data(), qsizetype(v.size())); };
    std::vector<Candidate> candidates;
    // Site fields with no member pointer are skipped; site members hold plain numbers, so emptying
    // one writes NaN.
    for (const SiteField &f : siteFields())
        if (f.member)
            candidates.push_back({qs(f.name), Fonte::Sito,
                                  [m = f.member](const IngressoPercorso &i) { return i.sito == m; },
                                  [m = f.member](SiteParams &s, ExposureParams &, Contaminant &,
                                                 Concentrations &, Num v) { s.*m = v.value_or(std::nan("")); },
                                  {}});
    // One candidate per receptor and receptor field, named as field name plus suffix, matching the
    // names used in setField.
    for (Receptor r : kReceptors)
        for (const ReceptorField &f : receptorFields())
            candidates.push_back(
                {qs(f.name) + qs(receptorSuffix(r)), Fonte::Recettore,
                 [m = f.member](const IngressoPercorso &i) { return i.recettore == m; },
                 [m = f.member, r](SiteParams &, ExposureParams &x, Contaminant &, Concentrations &, Num v) {
                     x.of(r).*m = v;
                 },
                 r});
    for (const SharedExposureField &f : sharedExposureFields())
        candidates.push_back({qs(f.name), Fonte::Esposizione,
                              [m = f.member](const IngressoPercorso &i) { return i.esposizione == m; },
                              [m = f.member](SiteParams &, ExposureParams &x, Contaminant &,
                                             Concentrations &, Num v) { x.*m = v; },
                              {}});
    const std::pair<const char *, Num Contaminant::*> library[] = {
        {"Dair", &Contaminant::Dair},     {"Dwat", &Contaminant::Dwat},
        {"H", &Contaminant::H},           {"KocKol", &Contaminant::KocKol},
        {"Vapr", &Contaminant::Vapr},     {"HW", &Contaminant::HW},
        {"Sol", &Contaminant::Sol},       {"SfIng", &Contaminant::SfIng},
        {"SfInal", &Contaminant::SfInal}, {"TdiIng", &Contaminant::TdiIng},
        {"TdiInal", &Contaminant::TdiInal}, {"DM471_Falda", &Contaminant::DM471_Falda},
        {"Acquesuperf", &Contaminant::Acquesuperf}};
    for (const auto &[name, m] : library) {
        // Only names starting with Sf or Tdi count as toxicity values.
        const bool toxicity = QByteArray(name).startsWith("Sf") || QByteArray(name).startsWith("Tdi");
        candidates.push_back({name, Fonte::Libreria,
                              [m](const IngressoPercorso &i) { return i.libreria == m; },
                              [m](SiteParams &, ExposureParams &, Contaminant &c, Concentrations &, Num v) {
                                  c.*m = v;
                              },
                              {}, toxicity});
    }
    // Only ConcFalda and ConcEluato are candidates; ConcSup and ConcProf are not emptied here.
    for (const auto &[name, m] : {std::pair{"ConcFalda", &Concentrations::ConcFalda},
                                  std::pair{"ConcEluato", &Concentrations::ConcEluato}})
        candidates.push_back({name, Fonte::Concentrazione,
                              [m](const IngressoPercorso &i) { return i.concentrazione == m; },
                              [m](SiteParams &, ExposureParams &, Contaminant &, Concentrations &k, Num v) {
                                  k.*m = v;
                              },
                              {}});

    Contaminant base = volatileOrganic();
    base.Metallo = metal;
    if (!volatilizza)
        base.Dwat = std::nullopt;
    // Guards the row's premise: clearing Dwat must make the substance non-volatile, and the base
    // must be volatile otherwise.
    QCOMPARE(SostanzaVolatile(base), volatilizza);
    const Receptor residents[] = {Receptor::Adulti, Receptor::Bambini};
    const Receptor workers[] = {Receptor::Lavoratori};
    for (Percorso p : kPercorsi) {
        const QString pathway = qs(campoPercorso(p));
        for (bool zero : {false, true})
            for (const Candidate &cand : candidates) {
                if (zero && cand.toxicity)
                    continue; // a toxicity value of 0 is none (Tossicita)
                SiteParams s = exampleSite();
                ExposureParams x = exampleExposure();
                Contaminant c = base;
                Concentrations k = exampleConcentrations();
                // Num() is the empty input; in zero mode the candidate becomes 0.
                cand.set(s, x, c, k, zero ? Num(0.0) : Num());
                const RisultatiPercorso r = CalcolaRischioPercorso(p, s, x, c, k);
                const QString where = pathway + ": " + cand.name + (zero ? " 0" : " empty");
                // What the table says of the candidate, for the receptors given
                // (the substance as it now is): an empty input it reads, or
                // the one zero divisor.
                auto named = [&](std::span<const Receptor> receptors,
                                 std::span<const IngressoPercorso> beyond) {
                    // In zero mode, the zero divisors found by IngressiZero in the pathway table
                    // and in the extra table must be exactly one, and it must be the candidate,
                    // with the receptor suffix added for receptor fields.
                    if (zero) {
                        std::vector<IngressoLetto> zeri = IngressiZero(ingressiPercorso(p), receptors, s, x, c, k);
                        for (const IngressoLetto &z : IngressiZero(beyond, receptors, s, x, c, k))
                            zeri.push_back(z);
                        if (zeri.empty())
                            return false;
                        // QCOMPARE returns from its function on failure, which must return void;
                        // the immediately called lambda lets the bool lambda continue while QTest
                        // still records the failure.
                        [&] {
                            QCOMPARE(int(zeri.size()), 1);
                            QCOMPARE(qs(zeri[0].ingresso->campo)
                                         + (cand.of ? qs(receptorSuffix(zeri[0].recettore)) : QString()),
                                     cand.name);
                        }();
                        return true;
                    }
                    // In empty mode, any entry of the candidate's source and member that
                    // ingressoDi reports as read for one of these receptors, given the substance
                    // as modified, counts; receptor fields match only their own receptor.
                    for (std::span<const IngressoPercorso> table : {ingressiPercorso(p), beyond})
                        for (const IngressoPercorso &i : table)
                            for (Receptor who : receptors)
                                if (i.fonte == cand.fonte && cand.is(i) && ingressoDi(i, who, c)
                                    && (!cand.of || *cand.of == who)) {
                                    [&] { QCOMPARE(qs(i.campo) + (cand.of ? qs(receptorSuffix(who)) : QString()),
                                                   cand.name); }();
                                    return true;
                                }
                    return false;
                };
                for (Receptor who : kReceptors) {
                    const Receptor one[] = {who};
                    // The check is an exclusive or: an intake keeps its value exactly when the
                    // pathway table does not name the candidate; quotients also consult the
                    // non-carcinogenic inputs.
                    QVERIFY2(r.dose(who).hasValue() != named(one, {}),
                             qPrintable(where + " " + qs(receptorSuffix(who))));
                    // For toxicity candidates only the intakes are checked.
                    if (!cand.toxicity)
                        QVERIFY2(r.hq(who).hasValue()
                                     != named(one, ingressiEffetto(Effetto::NonCancerogeno)),
                                 qPrintable(where + " quotient"));
                }
                if (cand.toxicity)
                    continue;
                // The residents' risk is checked against adults and children together, the
                // workers' against workers alone, each adding the carcinogenic inputs.
                QVERIFY2(r.RischioResidenti.hasValue()
                             != named(residents, ingressiEffetto(Effetto::Cancerogeno)),
                         qPrintable(where + " residents' risk"));
                QVERIFY2(r.RischioLavoratori.hasValue()
                             != named(workers, ingressiEffetto(Effetto::Cancerogeno)),
                         qPrintable(where + " workers' risk"));
            }
    }
}

void TestDoses::gate_data()
{
    QTest::addColumn<QString>("pathway");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("falda");
    QTest::addColumn<bool>("lnapl");
    QTest::addColumn<bool>("active");
    // The rows fix the rule: switch off is never active, soil pathways ignore both flags,
    // groundwater pathways need Falda, and free-product pathways need Lnapl but not Falda.
    QTest::newRow("switch off") << "IngestSuolo" << false << true << true << false;
    QTest::newRow("soil pathway ignores Falda") << "VapApeSuoloPro" << true << false << false << true;
    QTest::newRow("groundwater without Falda") << "VapIndFalda" << true << false << true << false;
    QTest::newRow("groundwater with Falda") << "VapApeFalda" << true << true << false << true;
    QTest::newRow("free product, none in the run") << "VapIndProdLib" << true << true << false << false;
    QTest::newRow("free product in the run") << "VapApeProdLib" << true << false << true << true;
}

void TestDoses::gate()
{
    QFETCH(QString, pathway);
    QFETCH(bool, switchOn);
    QFETCH(bool, falda);
    QFETCH(bool, lnapl);
    QFETCH(bool, active);
    QCOMPARE(PercorsoAttivo(pathwayNamed(pathway), switchOn, falda, lnapl), active);
}

// Runs without a GUI application; the moc include is required because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_GUILESS_MAIN(TestDoses)
#include "tst_doses.moc"
