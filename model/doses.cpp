// The twelve human pathways' intakes and their risk and hazard quotients.
#include "model/doses.h"

#include "model/arith.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace vesk {

using namespace arith;

namespace {

// Every intake ends with this division.
Result perBodyWeight(const Result &numerator, const Num &PesoCorporeo)
{
    // Divides by weight times 365, so a weight of 0 yields NotComputable named "PesoCorporeo", a
    // reason nameReceptor later turns into the receptor's own field; a numerator already lacking
    // its number passes through by the arith rules.
    return div(numerator, R(PesoCorporeo) * 365.0, "PesoCorporeo");
}

// The vapour concentration times the inhalation rate, frequency and time fraction, over weight
// times 365; a concentration without a number carries through to the intake.
Result vapourIntake(const Result &C, const Num &rate, const Num &freq, const Num &fraz,
                    const Num &peso)
{
    return perBodyWeight(C * R(rate) * R(freq) * R(fraz), peso);
}

// What each pathway draws from, whether its toxicity values are the ingestion or the inhalation
// ones, and the text id of its heading.
struct PathwayInfo {
    Matrix matrix;
    bool ingestion;
    int headingId;
};
// In the order of Percorso.
constexpr PathwayInfo kInfo[] = {
    {Matrix::SurfaceSoil, true, 510},
    {Matrix::SurfaceSoil, true, 511},
    {Matrix::SurfaceSoil, false, 512},
    {Matrix::SurfaceSoil, false, 513},
    {Matrix::SurfaceSoil, false, 514},
    {Matrix::SurfaceSoil, false, 515},
    {Matrix::DeepSoil, false, 517},
    {Matrix::DeepSoil, false, 518},
    {Matrix::Groundwater, false, 162},
    {Matrix::Groundwater, false, 520},
    {Matrix::FreeProduct, false, 522},
    {Matrix::FreeProduct, false, 523},
};
// Indexes kInfo by the Percorso value, so kInfo must keep Percorso's order and length.
const PathwayInfo &info(Percorso p) { return kInfo[static_cast<int>(p)]; }

// The receptor's own field name for a zero body weight.
Result nameReceptor(Result r, Receptor who)
{
    // Only the exact reason "PesoCorporeo", as perBodyWeight sets it, is renamed; kPeso is indexed
    // by the Receptor value, so its order must follow Receptor's.
    if (r.isNotComputable() && std::strcmp(r.reason(), "PesoCorporeo") == 0) {
        static constexpr const char *kPeso[] = {"PesoCorporeoAdulti", "PesoCorporeoBambini",
                                                "PesoCorporeoLavoratori"};
        return Result::notComputable(kPeso[static_cast<int>(who)]);
    }
    return r;
}

} // namespace

// Conc × frequency × ingestion rate × 1e-6, over weight × 365: with Conc 100, frequency 350, rate
// 100 and weight 70 the numerator is 3.5 and the intake 3.5 / 25550 ≈ 1.37e-4.
Result CalcolaIngSuolo(double Conc, Num FrequenzaEsposizione, Num TassoIngestioneSuolo,
                       Num PesoCorporeo)
{
    return perBodyWeight(Conc * R(FrequenzaEsposizione) * R(TassoIngestioneSuolo) * 1e-6,
                         PesoCorporeo);
}

// DABSI and the concentration are plain doubles and never lack a number; every Num factor can
// still leave the intake without one.
Result CalcolaConDer(double Conc, Num SuperficiePelle, Num FrazionePelle, Num CaricoSuoloSuPelle,
                     double DABSI, Num FrequenzaEsposizione, Num PesoCorporeo)
{
    return perBodyWeight(Conc * R(SuperficiePelle) * R(FrazionePelle) * R(CaricoSuoloSuPelle)
                             * DABSI * 1e-6 * R(FrequenzaEsposizione),
                         PesoCorporeo);
}

// Dust indoors: the outdoor dust concentration scaled by the indoor fraction, with the site's
// ParSuoloPol factor and the 1e-6 conversion, over weight × 365.
Result CalcolaInaIndPol(double Conc, Num ConcentrazionePolevereAperto, Num FrazionePolvereIndoor,
                        Num TassoInalazioneIndoor, Num FrequenzaEsposizione, double ParSuoloPol,
                        Num FrazioneTempoInSito, Num PesoCorporeo)
{
    return perBodyWeight(Conc * R(ConcentrazionePolevereAperto) * R(FrazionePolvereIndoor)
                             * R(TassoInalazioneIndoor) * R(FrequenzaEsposizione) * ParSuoloPol
                             * R(FrazioneTempoInSito) * 1e-6,
                         PesoCorporeo);
}

// As the indoor dust intake without the indoor fraction and with the outdoor inhalation rate.
Result CalcolaInaApePol(double Conc, Num ConcentrazionePolevereAperto, Num TassoInalazioneAperto,
                        Num FrequenzaEsposizione, double ParSuoloPol, Num FrazioneTempoInSito,
                        Num PesoCorporeo)
{
    return perBodyWeight(Conc * R(ConcentrazionePolevereAperto) * R(TassoInalazioneAperto)
                             * R(FrequenzaEsposizione) * ParSuoloPol * R(FrazioneTempoInSito)
                             * 1e-6,
                         PesoCorporeo);
}

Result CalcolaVapIndSuoloSup(const SiteParams &site, Scenario scenario, Num TassoInalazioneIndoor,
                             Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                             double ConcSup, double ConcProf, Num Dair, Num Dwat, Num H,
                             Num KocKol, bool Metallo)
{
    // Both layer concentrations go in, with SoilLayer::Surface naming the source; the scenario
    // picks the building of the indoor formula.
    const Result C = ConcVapIndSuolo(site, scenario, SoilLayer::Surface, ConcSup, ConcProf, Dair,
                                     Dwat, H, KocKol, Metallo);
    return vapourIntake(C, TassoInalazioneIndoor, FrequenzaEsposizione, FrazioneTempoInSito,
                        PesoCorporeo);
}

Result CalcolaVapIndSuoloPro(const SiteParams &site, Scenario scenario, Num TassoInalazioneIndoor,
                             Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                             double ConcSup, double ConcProf, Num Dair, Num Dwat, Num H,
                             Num KocKol, bool Metallo)
{
    // Same as the surface-layer case but with SoilLayer::Deep as the source.
    const Result C = ConcVapIndSuolo(site, scenario, SoilLayer::Deep, ConcSup, ConcProf, Dair, Dwat,
                                     H, KocKol, Metallo);
    return vapourIntake(C, TassoInalazioneIndoor, FrequenzaEsposizione, FrazioneTempoInSito,
                        PesoCorporeo);
}

Result CalcolaVapApeSuoloSup(const SiteParams &site, Num TassoInalazioneAperto,
                             Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                             double ConcSup, double ConcProf, Num Dair, Num Dwat, Num H,
                             Num KocKol, bool Metallo)
{
    // The outdoor soil vapours take no scenario: the outdoor formula has no building.
    const Result C = ConcVapApeSuolo(site, SoilLayer::Surface, ConcSup, ConcProf, Dair, Dwat, H,
                                     KocKol, Metallo);
    return vapourIntake(C, TassoInalazioneAperto, FrequenzaEsposizione, FrazioneTempoInSito,
                        PesoCorporeo);
}

Result CalcolaVapApeSuoloPro(const SiteParams &site, Num TassoInalazioneAperto,
                             Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                             double ConcSup, double ConcProf, Num Dair, Num Dwat, Num H,
                             Num KocKol, bool Metallo)
{
    // The outdoor vapours from the deep layer.
    const Result C = ConcVapApeSuolo(site, SoilLayer::Deep, ConcSup, ConcProf, Dair, Dwat, H,
                                     KocKol, Metallo);
    return vapourIntake(C, TassoInalazioneAperto, FrequenzaEsposizione, FrazioneTempoInSito,
                        PesoCorporeo);
}

Result CalcolaVapIndFalda(const SiteParams &site, Scenario scenario, Num TassoInalazioneIndoor,
                          Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                          Num ConcFalda, double SggFal, double SpessFrangiaCap, Num Dair, Num Dwat,
                          Num H)
{
    // The groundwater vapours take the site's water-table depth and capillary-fringe thickness
    // from the caller.
    const Result C =
        ConcVapIndFalda(site, scenario, ConcFalda, SggFal, SpessFrangiaCap, Dair, Dwat, H);
    return vapourIntake(C, TassoInalazioneIndoor, FrequenzaEsposizione, FrazioneTempoInSito,
                        PesoCorporeo);
}

Result CalcolaVapApeFalda(const SiteParams &site, Num TassoInalazioneAperto,
                          Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                          Num ConcFalda, double SggFal, double SpessFrangiaCap, Num Dair, Num Dwat,
                          Num H)
{
    // The outdoor groundwater vapours, without scenario.
    const Result C = ConcVapApeFalda(site, ConcFalda, SggFal, SpessFrangiaCap, Dair, Dwat, H);
    return vapourIntake(C, TassoInalazioneAperto, FrequenzaEsposizione, FrazioneTempoInSito,
                        PesoCorporeo);
}

Result CalcolaVapIndProdLib(const SiteParams &site, Scenario scenario, Num TassoInalazioneIndoor,
                            Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                            double ProfProd, Num Vapr, Num HW, Num Dair, Num Dwat, Num H)
{
    // A Dair that is Null, 0 or negative makes the intake an exact 0 before any free-product
    // concentration is computed.
    if (!positive(Dair))
        return R(0.0);
    // Reached only with a positive Dair.
    const Result C = ConcVapIndProd(site, scenario, ProfProd, Vapr, HW, Dair, Dwat, H);
    return vapourIntake(C, TassoInalazioneIndoor, FrequenzaEsposizione, FrazioneTempoInSito,
                        PesoCorporeo);
}

Result CalcolaVapApeProdLib(const SiteParams &site, Num TassoInalazioneAperto,
                            Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                            double ProfProd, Num Vapr, Num HW, Num Dair, Num Dwat, Num H)
{
    // The same Dair guard as for the indoor free-product vapours.
    if (!positive(Dair))
        return R(0.0);
    // Reached only with a positive Dair.
    const Result C = ConcVapApeProd(site, ProfProd, Vapr, HW, Dair, Dwat, H);
    return vapourIntake(C, TassoInalazioneAperto, FrequenzaEsposizione, FrazioneTempoInSito,
                        PesoCorporeo);
}

// These three read the same kInfo entry and so stay in step with each other.
Matrix matriceDi(Percorso p) { return info(p).matrix; }
bool viaIngestione(Percorso p) { return info(p).ingestion; }
int idIntestazione(Percorso p) { return info(p).headingId; }

// Groundwater pathways also need Falda on, free-product pathways some free-product substance;
// every other pathway needs its switch alone.
bool PercorsoAttivo(Percorso p, bool switchOn, bool faldaOn, bool lnaplPresente)
{
    switch (matriceDi(p)) {
    case Matrix::Groundwater: return switchOn && faldaOn;
    case Matrix::FreeProduct: return switchOn && lnaplPresente;
    default: return switchOn;
    }
}

Result CalcolaDose(Percorso p, Receptor r, const SiteParams &s, const ExposureParams &x,
                   const Contaminant &c, const Concentrations &k)
{
    // The receptor's own values; the scenario follows from the receptor and only the indoor vapour
    // formulas read it.
    const ReceptorParams &e = x.of(r);
    const Scenario sc = scenarioOf(r);
    // A metal without a Henry constant does not volatilise: its vapours are
    // 0, as they are without Dwat.
    const Num Dwat = c.Metallo && !c.H ? Num() : c.Dwat;
    // Each case below assigns it; the receptor naming is applied once after the switch.
    Result dose;
    switch (p) {
    case Percorso::IngestSuolo:
        dose = CalcolaIngSuolo(k.ConcSup, e.FrequenzaEsposizione, e.TassoIngestioneSuolo,
                               e.PesoCorporeo);
        break;
    case Percorso::ContDerm:
        dose = CalcolaConDer(k.ConcSup, e.SuperficiePelle, e.FrazionePelle, x.CaricoSuoloSuPelle,
                             c.DABSI, e.FrequenzaEsposizione, e.PesoCorporeo);
        break;
    case Percorso::InaIndPol:
        dose = CalcolaInaIndPol(k.ConcSup, x.ConcentrazionePolevereAperto, x.FrazionePolvereIndoor,
                                e.TassoInalazioneIndoor, e.FrequenzaEsposizione, s.ParSuoloPol,
                                e.FrazioneTempoInSito, e.PesoCorporeo);
        break;
    case Percorso::InaApePol:
        dose = CalcolaInaApePol(k.ConcSup, x.ConcentrazionePolevereAperto, e.TassoInalazioneAperto,
                                e.FrequenzaEsposizione, s.ParSuoloPol, e.FrazioneTempoInSito,
                                e.PesoCorporeo);
        break;
    case Percorso::VapIndSuoloSup:
        dose = CalcolaVapIndSuoloSup(s, sc, e.TassoInalazioneIndoor, e.FrequenzaEsposizione,
                                     e.FrazioneTempoInSito, e.PesoCorporeo, k.ConcSup, k.ConcProf,
                                     c.Dair, Dwat, c.H, c.KocKol, c.Metallo);
        break;
    case Percorso::VapApeSuoloSup:
        dose = CalcolaVapApeSuoloSup(s, e.TassoInalazioneAperto, e.FrequenzaEsposizione,
                                     e.FrazioneTempoInSito, e.PesoCorporeo, k.ConcSup, k.ConcProf,
                                     c.Dair, Dwat, c.H, c.KocKol, c.Metallo);
        break;
    case Percorso::VapIndSuoloPro:
        dose = CalcolaVapIndSuoloPro(s, sc, e.TassoInalazioneIndoor, e.FrequenzaEsposizione,
                                     e.FrazioneTempoInSito, e.PesoCorporeo, k.ConcSup, k.ConcProf,
                                     c.Dair, Dwat, c.H, c.KocKol, c.Metallo);
        break;
    case Percorso::VapApeSuoloPro:
        dose = CalcolaVapApeSuoloPro(s, e.TassoInalazioneAperto, e.FrequenzaEsposizione,
                                     e.FrazioneTempoInSito, e.PesoCorporeo, k.ConcSup, k.ConcProf,
                                     c.Dair, Dwat, c.H, c.KocKol, c.Metallo);
        break;
    case Percorso::VapIndFalda:
        dose = CalcolaVapIndFalda(s, sc, e.TassoInalazioneIndoor, e.FrequenzaEsposizione,
                                  e.FrazioneTempoInSito, e.PesoCorporeo, k.ConcFalda, s.SggFal,
                                  s.SpessFrangiaCap, c.Dair, Dwat, c.H);
        break;
    case Percorso::VapApeFalda:
        dose = CalcolaVapApeFalda(s, e.TassoInalazioneAperto, e.FrequenzaEsposizione,
                                  e.FrazioneTempoInSito, e.PesoCorporeo, k.ConcFalda, s.SggFal,
                                  s.SpessFrangiaCap, c.Dair, Dwat, c.H);
        break;
    case Percorso::VapIndProdLib:
        dose = CalcolaVapIndProdLib(s, sc, e.TassoInalazioneIndoor, e.FrequenzaEsposizione,
                                    e.FrazioneTempoInSito, e.PesoCorporeo, s.ProfProd, c.Vapr,
                                    c.HW, c.Dair, Dwat, c.H);
        break;
    case Percorso::VapApeProdLib:
        dose = CalcolaVapApeProdLib(s, e.TassoInalazioneAperto, e.FrequenzaEsposizione,
                                    e.FrazioneTempoInSito, e.PesoCorporeo, s.ProfProd, c.Vapr,
                                    c.HW, c.Dair, Dwat, c.H);
        break;
    }
    // A zero body weight comes out named after this receptor's field, e.g. "PesoCorporeoBambini"
    // for the children.
    return nameReceptor(dose, r);
}

RisultatiPercorso CalcolaRischioPercorso(Percorso p, const SiteParams &site,
                                         const ExposureParams &x, const Contaminant &c,
                                         const Concentrations &conc)
{
    // Left as default-constructed when the early return below is taken.
    RisultatiPercorso out;
    // Free-product vapours need this contaminant's own free product.
    if (matriceDi(p) == Matrix::FreeProduct && !conc.Lnapl)
        return out;

    // All three receptors get a dose, whatever the scenario, since residents combine adults and
    // children and the workers' risk is separate.
    out.DoseAdulti = CalcolaDose(p, Receptor::Adulti, site, x, c, conc);
    out.DoseBambini = CalcolaDose(p, Receptor::Bambini, site, x, c, conc);
    out.DoseLavoratori = CalcolaDose(p, Receptor::Lavoratori, site, x, c, conc);

    // Ingestion pathways use the ingestion slope factor and tolerable intake, all others the
    // inhalation ones; the name given goes into a zero-divisor reason.
    const bool ing = viaIngestione(p);
    const Result SF = R(ing ? c.SfIng : c.SfInal);
    const Num &tdi = ing ? c.TdiIng : c.TdiInal;
    const char *tdiName = ing ? "TdiIng" : "TdiInal";

    // LunghezzaVita is in days: over 365 it is the averaging time in years.
    const Result anni = div(R(x.LunghezzaVita), 365.0, "365");
    // Residents' exposure sums the adult and child doses weighted by their durations: adult 1e-4
    // over 24 years plus child 5e-4 over 6 gives 5.4e-3.
    const Result esposizioneRes = out.DoseAdulti * R(x.Adulti.DurataEsposizione)
                                  + out.DoseBambini * R(x.Bambini.DurataEsposizione);
    // Continuing the example: 5.4e-3 / 70 ≈ 7.7e-5, times a slope factor of 0.1 gives a risk of
    // about 7.7e-6; a LunghezzaVita of 0 yields NotComputable("LunghezzaVita").
    out.RischioResidenti = div(esposizioneRes, anni, "LunghezzaVita") * SF;
    // The workers' risk uses their dose and duration alone, over the same averaging time and slope
    // factor.
    out.RischioLavoratori =
        div(out.DoseLavoratori * R(x.Lavoratori.DurataEsposizione), anni, "LunghezzaVita") * SF;

    // No tolerable daily intake (empty or 0): no hazard quotient.
    if (!Tossicita(p, Effetto::NonCancerogeno, c)) {
        // The three quotients are Missing rather than NotComputable, so no zero divisor is
        // reported for an absent intake.
        out.HqBambini = out.HqAdulti = out.HqLavoratori = Result::missing();
        return out;
    }
    // Each quotient is the dose over the tolerable intake; a zero intake would be reported under
    // tdiName, though the Tossicita check above stands in front of it.
    out.HqBambini = div(out.DoseBambini, R(tdi), tdiName);
    out.HqAdulti = div(out.DoseAdulti, R(tdi), tdiName);
    out.HqLavoratori = div(out.DoseLavoratori, R(tdi), tdiName);
    return out;
}

// Picks slope factor or tolerable intake by effect, and the ingestion or inhalation one by
// pathway, passing it through ValoreTabulato.
Num Tossicita(Percorso p, Effetto e, const Contaminant &c)
{
    const bool ing = viaIngestione(p);
    // Cancerogeno selects the slope factors, any other effect the tolerable daily intakes.
    const Num &v = e == Effetto::Cancerogeno ? (ing ? c.SfIng : c.SfInal) : (ing ? c.TdiIng : c.TdiInal);
    return ValoreTabulato(v);
}

// True as soon as any of the four toxicity values passes ValoreTabulato; false when none does.
bool HaTossicita(const Contaminant &c)
{
    for (const Num *v : {&c.SfIng, &c.SfInal, &c.TdiIng, &c.TdiInal})
        if (ValoreTabulato(*v))
            return true;
    return false;
}

// ---- The inputs of each pathway ------------------------------------------------

namespace {

using Fonte = IngressoPercorso::Fonte;
using Quando = IngressoPercorso::Quando;

// What an empty value taken as 0 means: no sorption, no partition into the
// soil air.
constexpr int kTestoNessunAdsorbimento = 3401;
// The text id stored in an input taken as 0 when empty; IngressiPresiZero reports those inputs,
// which carry it.
constexpr int kTestoNessunaRipartizioneAria = 3402;

// Each builder sets the source, the field name and the condition, and exactly one member pointer
// for that source; the other four stay null and the marks start unset.
constexpr IngressoPercorso sito(std::string_view campo, double SiteParams::*m, Quando q = Quando::Sempre)
{
    return {Fonte::Sito, campo, q, m, nullptr, nullptr, nullptr, nullptr};
}
constexpr IngressoPercorso recettore(std::string_view campo, Num ReceptorParams::*m)
{
    return {Fonte::Recettore, campo, Quando::Sempre, nullptr, m, nullptr, nullptr, nullptr};
}
constexpr IngressoPercorso esposizione(std::string_view campo, Num ExposureParams::*m)
{
    return {Fonte::Esposizione, campo, Quando::Sempre, nullptr, nullptr, m, nullptr, nullptr};
}
constexpr IngressoPercorso libreria(std::string_view campo, Num Contaminant::*m, Quando q = Quando::Sempre)
{
    return {Fonte::Libreria, campo, q, nullptr, nullptr, nullptr, m, nullptr};
}
constexpr IngressoPercorso concentrazione(std::string_view campo, Num Concentrations::*m)
{
    return {Fonte::Concentrazione, campo, Quando::Sempre, nullptr, nullptr, nullptr, nullptr, m};
}
// The marks of an input: a zero divisor, read only for a substance that
// volatilises, an empty value taken as 0.
constexpr IngressoPercorso divide(IngressoPercorso i)
{
    // Marked inputs are the ones IngressiZero reports when they hold 0.
    i.divisore = true;
    return i;
}
constexpr IngressoPercorso seVolatile(IngressoPercorso i)
{
    // A marked input is skipped by ingressoDi for a substance that SostanzaVolatile rejects.
    i.soloVolatile = true;
    return i;
}
constexpr IngressoPercorso zeroSeVuoto(IngressoPercorso i, int idSignificato)
{
    // A nonzero id both marks the input as taken as 0 and names the text that explains it.
    i.idSeVuoto = idSignificato;
    return i;
}
// The member name is stringified, so the field name always equals the member's spelling; the
// optional extra argument is the Quando condition.
#define VESK_SITO(nome, ...) sito(#nome, &SiteParams::nome __VA_OPT__(, ) __VA_ARGS__)
#define VESK_RECETTORE(nome) recettore(#nome, &ReceptorParams::nome)
#define VESK_ESPOSIZIONE(nome) esposizione(#nome, &ExposureParams::nome)
#define VESK_LIBRERIA(nome, ...) libreria(#nome, &Contaminant::nome __VA_OPT__(, ) __VA_ARGS__)
// What the vapours read past their guards (Dair, Dwat), and what divides there.
#define VESK_V(ingresso) seVolatile(ingresso)
// Read only for a volatile substance, and a divisor there.
#define VESK_VD(ingresso) seVolatile(divide(ingresso))

// Each intake's receptor values, then what its formula reads.
constexpr IngressoPercorso kIngestSuolo[] = {
    VESK_RECETTORE(FrequenzaEsposizione), VESK_RECETTORE(TassoIngestioneSuolo),
    divide(VESK_RECETTORE(PesoCorporeo))};
// Dermal contact: the receptor's skin values and frequency, the body weight as divisor, and the
// skin soil load shared by all receptors.
constexpr IngressoPercorso kContDerm[] = {
    VESK_RECETTORE(SuperficiePelle),      VESK_RECETTORE(FrazionePelle),
    VESK_RECETTORE(FrequenzaEsposizione), divide(VESK_RECETTORE(PesoCorporeo)),
    VESK_ESPOSIZIONE(CaricoSuoloSuPelle)};
// Indoor dust: the receptor's rate, frequency, time fraction and weight, the outdoor dust values
// and the site's soil-to-dust factor.
constexpr IngressoPercorso kInaIndPol[] = {
    VESK_RECETTORE(TassoInalazioneIndoor), VESK_RECETTORE(FrequenzaEsposizione),
    VESK_RECETTORE(FrazioneTempoInSito),   divide(VESK_RECETTORE(PesoCorporeo)),
    VESK_ESPOSIZIONE(ConcentrazionePolevereAperto), VESK_ESPOSIZIONE(FrazionePolvereIndoor),
    VESK_SITO(ParSuoloPol)};
// Outdoor dust: as indoors without the indoor dust fraction.
constexpr IngressoPercorso kInaApePol[] = {
    VESK_RECETTORE(TassoInalazioneAperto), VESK_RECETTORE(FrequenzaEsposizione),
    VESK_RECETTORE(FrazioneTempoInSito),   divide(VESK_RECETTORE(PesoCorporeo)),
    VESK_ESPOSIZIONE(ConcentrazionePolevereAperto), VESK_SITO(ParSuoloPol)};

// The vapour intakes: the receptor's rate, frequency, time fraction and
// weight, read for any substance (its vapour concentration is 0 for one that
// does not volatilise, and the intake still divides by the weight).
#define VESK_VAPORE_INDOOR                                                                \
    VESK_RECETTORE(TassoInalazioneIndoor), VESK_RECETTORE(FrequenzaEsposizione),         \
        VESK_RECETTORE(FrazioneTempoInSito), divide(VESK_RECETTORE(PesoCorporeo))
// The outdoor counterpart of VESK_VAPORE_INDOOR, with the outdoor inhalation rate.
#define VESK_VAPORE_APERTO                                                                \
    VESK_RECETTORE(TassoInalazioneAperto), VESK_RECETTORE(FrequenzaEsposizione),         \
        VESK_RECETTORE(FrazioneTempoInSito), divide(VESK_RECETTORE(PesoCorporeo))
// CoeffDiffEff of the unsaturated soil (and the total porosity of every layer).
#define VESK_SUOLO_NON_SATURO VESK_V(VESK_SITO(AriaNelNonSat)), VESK_V(VESK_SITO(AcquaNelNonSat))
// The air and water in the foundation cracks, for the indoor formulas only.
#define VESK_FRATTURE VESK_V(VESK_SITO(AriaInFratture)), VESK_V(VESK_SITO(AcquaInFratture))
// The air and water in the capillary fringe, for the groundwater vapours only.
#define VESK_FRANGIA VESK_V(VESK_SITO(AriaInFrangiaCap)), VESK_V(VESK_SITO(AcquaInFrangiaCap))
// The building of the indoor formulas and its crack term.
#define VESK_EDIFICIO                                                                     \
    VESK_VD(VESK_SITO(TassoRicAriaRes, Quando::Residenziale)),                            \
        VESK_VD(VESK_SITO(AltEdRes, Quando::Residenziale)),                               \
        VESK_VD(VESK_SITO(TassoRicAriaInd, Quando::Industriale)),                         \
        VESK_VD(VESK_SITO(AltEdInd, Quando::Industriale)), VESK_VD(VESK_SITO(SpessFondPar)), \
        VESK_VD(VESK_SITO(FrazFratt))
// The soil partition (Kd) and the partition of the soil formulas; the
// Henry constant also divides the diffusion through the soil water.
#define VESK_PARTIZIONE                                                                   \
    VESK_V(VESK_SITO(DenSec)), VESK_V(VESK_SITO(FocNonSat, Quando::NonMetallo)),          \
        VESK_VD(VESK_LIBRERIA(H)), VESK_V(VESK_LIBRERIA(KocKol))
// The outdoor box over a soil source or the free product divides by the
// wind and the mixing height; over the groundwater they only dilute.
#define VESK_ARIA_APERTA VESK_VD(VESK_SITO(VelVen)), VESK_VD(VESK_SITO(AltZonaMisc))
// Over the groundwater, wind and mixing height are not divisors, so a 0 there is not reported by
// IngressiZero.
#define VESK_ARIA_APERTA_FALDA VESK_V(VESK_SITO(VelVen)), VESK_V(VESK_SITO(AltZonaMisc))
// ConcFalda here is the only concentration any table names.
#define VESK_FALDA                                                                        \
    VESK_VD(VESK_SITO(SggFal)), VESK_V(VESK_SITO(SpessFrangiaCap)), VESK_VD(VESK_LIBRERIA(H)), \
        VESK_V(concentrazione("ConcFalda", &Concentrations::ConcFalda))
// The free product's depth and H divide; its vapour pressure and HW are read without dividing.
#define VESK_PRODOTTO                                                                     \
    VESK_VD(VESK_SITO(ProfProd)), VESK_V(VESK_LIBRERIA(Vapr)), VESK_V(VESK_LIBRERIA(HW)),  \
        VESK_VD(VESK_LIBRERIA(H))

// Indoor vapours from the surface soil: every input group of the indoor formula plus the depth of
// the surface-layer source, which divides.
constexpr IngressoPercorso kVapIndSuoloSup[] = {VESK_VAPORE_INDOOR, VESK_SUOLO_NON_SATURO,
                                                VESK_FRATTURE, VESK_EDIFICIO, VESK_PARTIZIONE,
                                                VESK_VD(VESK_SITO(ProfSorgSuoloSup))};
// Outdoor surface-soil vapours: no cracks or building, but the outdoor box and the source's width
// and length, each a divisor.
constexpr IngressoPercorso kVapApeSuoloSup[] = {
    VESK_VAPORE_APERTO, VESK_SUOLO_NON_SATURO, VESK_PARTIZIONE, VESK_ARIA_APERTA,
    VESK_VD(VESK_SITO(LarSorTerreno)), VESK_VD(VESK_SITO(LunSorTerreno)),
    VESK_VD(VESK_SITO(ProfSorgSuoloSup))};
// Same as the indoor surface case but with the deep source's depth.
constexpr IngressoPercorso kVapIndSuoloPro[] = {VESK_VAPORE_INDOOR, VESK_SUOLO_NON_SATURO,
                                                VESK_FRATTURE, VESK_EDIFICIO, VESK_PARTIZIONE,
                                                VESK_VD(VESK_SITO(ProfSorgSuoloProf))};
// Same as the outdoor surface case but with the deep source's depth.
constexpr IngressoPercorso kVapApeSuoloPro[] = {
    VESK_VAPORE_APERTO, VESK_SUOLO_NON_SATURO, VESK_PARTIZIONE, VESK_ARIA_APERTA,
    VESK_VD(VESK_SITO(LarSorTerreno)), VESK_VD(VESK_SITO(LunSorTerreno)),
    VESK_VD(VESK_SITO(ProfSorgSuoloProf))};
// Indoor groundwater vapours read the fringe and the groundwater group but no soil partition.
constexpr IngressoPercorso kVapIndFalda[] = {VESK_VAPORE_INDOOR, VESK_SUOLO_NON_SATURO, VESK_FRATTURE,
                                             VESK_FRANGIA, VESK_EDIFICIO, VESK_FALDA};
// Outdoor groundwater vapours read the source width LarSor as a divisor and the box without
// dividing.
constexpr IngressoPercorso kVapApeFalda[] = {VESK_VAPORE_APERTO, VESK_SUOLO_NON_SATURO, VESK_FRANGIA,
                                             VESK_ARIA_APERTA_FALDA, VESK_VD(VESK_SITO(LarSor)),
                                             VESK_FALDA};
// Indoor free-product vapours: the indoor formula's groups with the free-product group in place of
// a soil source.
constexpr IngressoPercorso kVapIndProdLib[] = {VESK_VAPORE_INDOOR, VESK_SUOLO_NON_SATURO,
                                               VESK_FRATTURE, VESK_EDIFICIO, VESK_PRODOTTO};
// Outdoor free-product vapours read LarZona, a volatile-only input that does not divide.
constexpr IngressoPercorso kVapApeProdLib[] = {VESK_VAPORE_APERTO, VESK_SUOLO_NON_SATURO,
                                               VESK_ARIA_APERTA, VESK_V(VESK_SITO(LarZona)),
                                               VESK_PRODOTTO};

// The risk's own inputs beyond each pathway's: the durations, and LunghezzaVita as divisor;
// ingressiEffetto returns it for the carcinogenic effect only.
constexpr IngressoPercorso kRischio[] = {VESK_RECETTORE(DurataEsposizione),
                                         divide(VESK_ESPOSIZIONE(LunghezzaVita))};

// The water-resource indices. The dilution-attenuation of the plume: its
// spread, its retarded velocity and its depth, down to the distance of the
// resource; the contaminated thickness is the free product's for "P". An
// empty partition coefficient is no retardation.
#define VESK_ATTENUAZIONE(distanza, spessore)                                             \
    divide(VESK_SITO(DispLon)), divide(VESK_SITO(DispTra)), divide(VESK_SITO(DispVer)),   \
        VESK_SITO(distanza), VESK_SITO(LarSor), divide(VESK_SITO(CondIdr)),               \
        divide(VESK_SITO(GradIdr)), divide(VESK_SITO(PorEff)), VESK_SITO(DenSecAcq),      \
        VESK_SITO(FocSat, Quando::NonMetallo), VESK_SITO(spessore),                       \
        zeroSeVuoto(VESK_LIBRERIA(KocKol), kTestoNessunAdsorbimento)
// The leachate dilution (through the mixing depth); the plume alone reads
// the aquifer's thickness without dividing by it.
#define VESK_LISCIVIAZIONE                                                                \
    divide(VESK_SITO(LunSor)), divide(VESK_SITO(InfEff)), divide(VESK_SITO(SpessAcq))
// The soil in equilibrium with a concentration in its pore water.
#define VESK_RIPARTIZIONE                                                                 \
    VESK_SITO(AcquaNelNonSat), VESK_SITO(AriaNelNonSat), divide(VESK_SITO(DenSec)),       \
        VESK_SITO(FocNonSat, Quando::NonMetallo)
// An organic substance's empty Henry constant in the leaching: none in the
// soil air (a metal's is none anyway).
#define VESK_HENRY_LISCIVIAZIONE                                                          \
    zeroSeVuoto(VESK_LIBRERIA(H, Quando::NonMetallo), kTestoNessunaRipartizioneAria)
// The river's dilution.
#define VESK_FIUME VESK_SITO(PortFalda), VESK_SITO(PortRisIdrSup), VESK_SITO(ConcRisIdrSup)

// Soil at the groundwater point: the plume to the compliance distance, the leachate dilution, the
// soil-water partition and the Henry constant taken as 0 when empty.
constexpr IngressoPercorso kPuntoS[] = {VESK_ATTENUAZIONE(DistPuntoConf, SpessAcqConMigFas),
                                        VESK_LISCIVIAZIONE, VESK_RIPARTIZIONE,
                                        VESK_HENRY_LISCIVIAZIONE};
// The eluate skips the partition: it is already a pore-water concentration.
constexpr IngressoPercorso kPuntoE[] = {VESK_ATTENUAZIONE(DistPuntoConf, SpessAcqConMigFas),
                                        VESK_LISCIVIAZIONE};
// The dissolved phase reads the aquifer thickness without dividing and no leaching.
constexpr IngressoPercorso kPuntoF[] = {VESK_ATTENUAZIONE(DistPuntoConf, SpessAcqConMigFas),
                                        VESK_SITO(SpessAcq)};
// The free product's plume uses its own contaminated thickness and the solubility Sol.
constexpr IngressoPercorso kPuntoP[] = {VESK_ATTENUAZIONE(DistPuntoConf, SpessAcqConProd),
                                        VESK_SITO(SpessAcq), VESK_LIBRERIA(Sol)};
// The surface-water tables are the point tables with the compliance distance replaced by the
// river's and the river dilution added.
constexpr IngressoPercorso kFiumeS[] = {VESK_ATTENUAZIONE(DistRisIdrSup, SpessAcqConMigFas),
                                        VESK_LISCIVIAZIONE, VESK_RIPARTIZIONE,
                                        VESK_HENRY_LISCIVIAZIONE, VESK_FIUME};
// The eluate at the surface water, with the river dilution.
constexpr IngressoPercorso kFiumeE[] = {VESK_ATTENUAZIONE(DistRisIdrSup, SpessAcqConMigFas),
                                        VESK_LISCIVIAZIONE, VESK_FIUME};
// The dissolved phase at the surface water.
constexpr IngressoPercorso kFiumeF[] = {VESK_ATTENUAZIONE(DistRisIdrSup, SpessAcqConMigFas),
                                        VESK_SITO(SpessAcq), VESK_FIUME};
// The free product at the surface water, with its thickness, Sol and the river dilution.
constexpr IngressoPercorso kFiumeP[] = {VESK_ATTENUAZIONE(DistRisIdrSup, SpessAcqConProd),
                                        VESK_SITO(SpessAcq), VESK_LIBRERIA(Sol), VESK_FIUME};

// The soil saturation limit: the soil's capacity in its air, water and
// solids. Here neither value is taken as 0: a cap built on it would not
// protect.
constexpr IngressoPercorso kSaturazione[] = {VESK_RIPARTIZIONE, VESK_LIBRERIA(H, Quando::NonMetallo),
                                             VESK_LIBRERIA(KocKol)};

#undef VESK_SITO
#undef VESK_RECETTORE
#undef VESK_ESPOSIZIONE
#undef VESK_LIBRERIA
#undef VESK_V
#undef VESK_VD
#undef VESK_VAPORE_INDOOR
#undef VESK_VAPORE_APERTO
#undef VESK_SUOLO_NON_SATURO
#undef VESK_FRATTURE
#undef VESK_FRANGIA
#undef VESK_EDIFICIO
#undef VESK_PARTIZIONE
#undef VESK_ARIA_APERTA
#undef VESK_ARIA_APERTA_FALDA
#undef VESK_FALDA
#undef VESK_PRODOTTO
#undef VESK_ATTENUAZIONE
#undef VESK_LISCIVIAZIONE
#undef VESK_RIPARTIZIONE
#undef VESK_HENRY_LISCIVIAZIONE
#undef VESK_FIUME

// In the order of Percorso.
constexpr std::span<const IngressoPercorso> kIngressi[] = {
    kIngestSuolo,    kContDerm,       kInaIndPol,     kInaApePol,
    kVapIndSuoloSup, kVapApeSuoloSup, kVapIndSuoloPro, kVapApeSuoloPro,
    kVapIndFalda,    kVapApeFalda,    kVapIndProdLib, kVapApeProdLib};
// Like kInfo, kIngressi is indexed by the Percorso value; the build stops if the lengths ever
// differ.
static_assert(std::size(kIngressi) == kPercorsi.size());

// Every table.
std::vector<std::span<const IngressoPercorso>> tutteLeTabelle()
{
    // The twelve pathway tables in Percorso order, then kRischio, the eight index tables and
    // kSaturazione; rebuilt on every call, so callers that need it often keep their own copy.
    std::vector<std::span<const IngressoPercorso>> tabelle(std::begin(kIngressi), std::end(kIngressi));
    tabelle.insert(tabelle.end(), {kRischio, kPuntoS, kPuntoE, kPuntoF, kPuntoP, kFiumeS, kFiumeE, kFiumeF,
                                   kFiumeP, kSaturazione});
    return tabelle;
}

// The inputs of every table taken as 0 when empty (a few).
std::vector<const IngressoPercorso *> ingressiPresiZero()
{
    // Pointers into the constexpr tables, which live for the whole program.
    std::vector<const IngressoPercorso *> out;
    for (std::span<const IngressoPercorso> t : tutteLeTabelle())
        for (const IngressoPercorso &i : t)
            if (i.idSeVuoto != 0)
                out.push_back(&i);
    return out;
}

// The substance's own values the tables read, each once: its library
// values and its concentrations.
struct ValoriDellaSostanza {
    // Distinct member pointers in the order first met across every table.
    std::vector<Num Contaminant::*> libreria;
    std::vector<Num Concentrations::*> concentrazioni;
};
ValoriDellaSostanza valoriDellaSostanza()
{
    ValoriDellaSostanza out;
    for (std::span<const IngressoPercorso> t : tutteLeTabelle())
        for (const IngressoPercorso &i : t) {
            // The library values come out as H, KocKol, Vapr, HW, Sol: H and KocKol from the soil
            // partition, Vapr and HW from the free product, Sol from the free-product indices.
            if (i.libreria && std::find(out.libreria.begin(), out.libreria.end(), i.libreria) == out.libreria.end())
                out.libreria.push_back(i.libreria);
            // Only ConcFalda is ever found here.
            if (i.concentrazione
                && std::find(out.concentrazioni.begin(), out.concentrazioni.end(), i.concentrazione)
                       == out.concentrazioni.end())
                out.concentrazioni.push_back(i.concentrazione);
        }
    // This order fixes the bits of improntaSostanza, so adding a library input to an earlier table
    // shifts them.
    return out;
}

} // namespace

std::span<const IngressoPercorso> ingressiPercorso(Percorso p)
{
    // The pathway's table, in kIngressi's Percorso order.
    return kIngressi[static_cast<int>(p)];
}

std::span<const IngressoPercorso> ingressiIndice(Sorgente s, bool superficiale)
{
    switch (s) {
    // The explicit span makes both arms of the conditional one type.
    case Sorgente::S: return superficiale ? std::span<const IngressoPercorso>(kFiumeS) : kPuntoS;
    case Sorgente::E: return superficiale ? std::span<const IngressoPercorso>(kFiumeE) : kPuntoE;
    case Sorgente::F: return superficiale ? std::span<const IngressoPercorso>(kFiumeF) : kPuntoF;
    case Sorgente::P: return superficiale ? std::span<const IngressoPercorso>(kFiumeP) : kPuntoP;
    }
    return {};
}

// The only table with no value taken as 0 when empty.
std::span<const IngressoPercorso> ingressiSaturazione() { return kSaturazione; }

bool sitoLettoDallIndice(Sorgente s, bool superficiale, double SiteParams::*membro)
{
    // With no receptor given, an input counts for either scenario.
    return sitoLetto(ingressiIndice(s, superficiale), membro);
}

std::span<const IngressoPercorso> ingressiEffetto(Effetto e)
{
    // Only the carcinogenic risk reads inputs of its own; the hazard quotient reads none beyond
    // the pathway's.
    if (e == Effetto::Cancerogeno)
        return kRischio;
    return {};
}

bool SostanzaVolatile(const Contaminant &c)
{
    // Dair and Dwat above 0, and for a metal a Henry constant; this is the same metal rule by
    // which CalcolaDose drops Dwat.
    return positive(c.Dair) && positive(c.Dwat) && (!c.Metallo || c.H);
}

bool ingressoDelRecettore(const IngressoPercorso &i, Receptor r)
{
    // Residential and industrial inputs follow the receptor's scenario; NonMetallo and Sempre pass
    // here, the metal gate being ingressoDi's.
    switch (i.quando) {
    case Quando::Residenziale: return scenarioOf(r) == Scenario::Residential;
    case Quando::Industriale: return scenarioOf(r) == Scenario::Industrial;
    default: return true;
    }
}

bool ingressoDi(const IngressoPercorso &i, Receptor r, const Contaminant &c)
{
    // A non-metal input is never read for a metal, and a volatile-only one never for a substance
    // SostanzaVolatile rejects.
    if (i.quando == Quando::NonMetallo && c.Metallo)
        return false;
    if (i.soloVolatile && !SostanzaVolatile(c))
        return false;
    return ingressoDelRecettore(i, r);
}

bool sitoLetto(std::span<const IngressoPercorso> tabella, double SiteParams::*membro,
               std::optional<Receptor> r)
{
    // With a receptor only the entries of its scenario count; without one any entry naming the
    // member does.
    for (const IngressoPercorso &i : tabella)
        if (i.sito == membro && (!r || ingressoDelRecettore(i, *r)))
            return true;
    return false;
}

bool sitoLetto(Percorso p, Receptor r, double SiteParams::*membro)
{
    return sitoLetto(ingressiPercorso(p), membro, r);
}

bool ingressoVuoto(const IngressoPercorso &i, Receptor r, const ExposureParams &x,
                   const Contaminant &c, const Concentrations &k)
{
    switch (i.fonte) {
    // Site values are plain doubles and can never be empty.
    case Fonte::Sito: return false;
    case Fonte::Recettore: return !(x.of(r).*i.recettore);
    case Fonte::Esposizione: return !(x.*i.esposizione);
    case Fonte::Libreria: return !(c.*i.libreria);
    case Fonte::Concentrazione: return !(k.*i.concentrazione);
    }
    return false;
}

namespace {

// The input of receptor r is 0.
bool ingressoZero(const IngressoPercorso &i, Receptor r, const SiteParams &s, const ExposureParams &x,
                  const Contaminant &c, const Concentrations &k)
{
    // Only a present value of exactly 0 counts; an empty one is IngressiVuoti's concern.
    auto zero = [](const Num &n) { return n && *n == 0.0; };
    switch (i.fonte) {
    // A site value is compared directly, having no empty state.
    case Fonte::Sito: return s.*i.sito == 0.0;
    case Fonte::Recettore: return zero(x.of(r).*i.recettore);
    case Fonte::Esposizione: return zero(x.*i.esposizione);
    case Fonte::Libreria: return zero(c.*i.libreria);
    case Fonte::Concentrazione: return zero(k.*i.concentrazione);
    }
    return false;
}

// What a search reads where its inputs cannot be: the site's for an empty
// value, the receptors' for a substance's own values.
const SiteParams kNessunSito{};
// Default-constructed; HaPresiZero passes it where ingressoVuoto reads only library values.
const ExposureParams kNessunaEsposizione{};

// Which inputs a list gathers.
enum class Cerca : std::uint8_t {
    // Inputs not taken as 0 that are empty.
    Vuoti,     // empty, not taken as 0
    // Inputs taken as 0 that are empty.
    PresiZero, // empty and taken as 0
    // Marked divisors that hold 0.
    Zero,      // a divisor of 0
};

// Appends the inputs of the table sought for each receptor that have no
// entry yet (a receptor's field has one per receptor), in the table's order.
void aggiungi(std::vector<IngressoLetto> &out, std::span<const IngressoPercorso> tabella,
              std::span<const Receptor> recettori, Cerca cerca, const SiteParams &s,
              const ExposureParams &x, const Contaminant &c, const Concentrations &k)
{
    for (const IngressoPercorso &i : tabella) {
        // The Zero search looks only at divisors; the other two split the inputs by whether they
        // are taken as 0 when empty.
        if (cerca == Cerca::Zero ? !i.divisore : (i.idSeVuoto != 0) != (cerca == Cerca::PresiZero))
            continue;
        // Only a receptor's field differs by receptor: any other is found
        // once, for the first receptor it concerns. Most inputs are neither
        // empty nor 0, so that is asked first.
        const bool perRecettore = i.fonte == Fonte::Recettore;
        // A non-receptor value is the same for every receptor, so its first test settles it; only
        // the scenario check may move it on to a later receptor.
        for (Receptor r : recettori) {
            // A value that is fine for the first receptor ends the search for a shared field, and
            // moves on to the next receptor for a receptor's field.
            if (cerca == Cerca::Zero ? !ingressoZero(i, r, s, x, c, k) : !ingressoVuoto(i, r, x, c, k)) {
                if (perRecettore)
                    continue;
                break;
            }
            // An input this receptor does not read (wrong scenario, metal or non-volatile) is
            // passed over, and a shared field is then tried for the next receptor.
            if (!ingressoDi(i, r, c))
                continue;
            // Naming is by field and source, and by receptor for a receptor's field, so a field
            // already in the list is not added again.
            const bool nominato = std::any_of(out.begin(), out.end(), [&](const IngressoLetto &v) {
                return v.ingresso->campo == i.campo && v.ingresso->fonte == i.fonte
                       && (!perRecettore || v.recettore == r);
            });
            if (!nominato)
                out.push_back({&i, r});
            // A shared field is listed once, under the first receptor that reads it.
            if (!perRecettore)
                break;
        }
    }
}

} // namespace

std::vector<IngressoLetto> IngressiVuoti(std::span<const IngressoPercorso> tabella,
                                         std::span<const Receptor> recettori, const ExposureParams &x,
                                         const Contaminant &c, const Concentrations &k)
{
    std::vector<IngressoLetto> out;
    // Emptiness is never looked up on the site, so no site is needed.
    aggiungi(out, tabella, recettori, Cerca::Vuoti, kNessunSito, x, c, k);
    return out;
}

std::vector<IngressoLetto> IngressiZero(std::span<const IngressoPercorso> tabella,
                                        std::span<const Receptor> recettori, const SiteParams &s,
                                        const ExposureParams &x, const Contaminant &c,
                                        const Concentrations &k)
{
    std::vector<IngressoLetto> out;
    // Zero divisors can sit on the site, so this search takes the real one.
    aggiungi(out, tabella, recettori, Cerca::Zero, s, x, c, k);
    return out;
}

bool HaPresiZero(const Contaminant &c, const Concentrations &k)
{
    // Built once on first use; every input taken as 0 is a library value (KocKol, or H for a
    // non-metal), so the adult receptor and the empty exposure serve only as placeholders.
    static const std::vector<const IngressoPercorso *> presiZero = ingressiPresiZero();
    return std::any_of(presiZero.begin(), presiZero.end(), [&](const IngressoPercorso *i) {
        return ingressoDi(*i, Receptor::Adulti, c) && ingressoVuoto(*i, Receptor::Adulti, kNessunaEsposizione, c, k);
    });
}

std::vector<IngressoLetto> IngressiPresiZero(std::span<const IngressoPercorso> tabella,
                                             const Contaminant &c, const Concentrations &k)
{
    // The substance's values concern every receptor alike.
    constexpr Receptor unRecettore[] = {Receptor::Adulti};
    std::vector<IngressoLetto> out;
    aggiungi(out, tabella, unRecettore, Cerca::PresiZero, kNessunSito, kNessunaEsposizione, c, k);
    return out;
}

ImprontaSostanza improntaSostanza(const Contaminant &c, const Concentrations &k)
{
    // Built once; with the current tables it yields five library values and one concentration, six
    // bits in all.
    static const ValoriDellaSostanza valori = valoriDellaSostanza();
    // One bit per value: the library's from the lowest, the concentrations' after.
    assert(valori.libreria.size() + valori.concentrazioni.size() <= 64);
    // vuoti marks empty values, zeri values of exactly 0; a present nonzero value sets neither
    // bit.
    ImprontaSostanza out;
    // Bits follow valoriDellaSostanza: H is bit 0 and ConcFalda bit 5, so an empty Sol and a
    // ConcFalda of 0 give vuoti 16 and zeri 32.
    std::uint64_t bit = 1;
    const auto segna = [&](const Num &n) {
        if (!n)
            out.vuoti |= bit;
        else if (*n == 0.0)
            out.zeri |= bit;
        bit <<= 1;
    };
    for (Num Contaminant::*v : valori.libreria)
        segna(c.*v);
    for (Num Concentrations::*v : valori.concentrazioni)
        segna(k.*v);
    // The two flags behind the metal and volatility gates of ingressoDi complete the values the
    // tables' conditions depend on.
    out.metallo = c.Metallo;
    out.volatilizza = SostanzaVolatile(c);
    return out;
}

} // namespace vesk
