// The twelve human pathways' intakes and their risk and hazard quotients.
#include "model/doses.h"

#include "model/arith.h"

#include <cstring>

namespace vesk {

using namespace arith;

namespace {

// Every intake ends with this division.
Result perBodyWeight(const Result &numerator, const Num &PesoCorporeo)
{
    return div(numerator, R(PesoCorporeo) * 365.0, "PesoCorporeo");
}

Result vapourIntake(const Result &C, const Num &rate, const Num &freq, const Num &fraz,
                    const Num &peso)
{
    return perBodyWeight(C * R(rate) * R(freq) * R(fraz), peso);
}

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
const PathwayInfo &info(Percorso p) { return kInfo[static_cast<int>(p)]; }

// The receptor's own field name for a zero body weight.
Result nameReceptor(Result r, Receptor who)
{
    if (r.isNotComputable() && std::strcmp(r.reason(), "PesoCorporeo") == 0) {
        static constexpr const char *kPeso[] = {"PesoCorporeoAdulti", "PesoCorporeoBambini",
                                                "PesoCorporeoLavoratori"};
        return Result::notComputable(kPeso[static_cast<int>(who)]);
    }
    return r;
}

} // namespace

Result CalcolaIngSuolo(double Conc, Num FrequenzaEsposizione, Num TassoIngestioneSuolo,
                       Num PesoCorporeo)
{
    return perBodyWeight(Conc * R(FrequenzaEsposizione) * R(TassoIngestioneSuolo) * 1e-6,
                         PesoCorporeo);
}

Result CalcolaConDer(double Conc, Num SuperficiePelle, Num FrazionePelle, Num CaricoSuoloSuPelle,
                     double DABSI, Num FrequenzaEsposizione, Num PesoCorporeo)
{
    return perBodyWeight(Conc * R(SuperficiePelle) * R(FrazionePelle) * R(CaricoSuoloSuPelle)
                             * DABSI * 1e-6 * R(FrequenzaEsposizione),
                         PesoCorporeo);
}

Result CalcolaInaIndPol(double Conc, Num ConcentrazionePolevereAperto, Num FrazionePolvereIndoor,
                        Num TassoInalazioneIndoor, Num FrequenzaEsposizione, double ParSuoloPol,
                        Num FrazioneTempoInSito, Num PesoCorporeo)
{
    return perBodyWeight(Conc * R(ConcentrazionePolevereAperto) * R(FrazionePolvereIndoor)
                             * R(TassoInalazioneIndoor) * R(FrequenzaEsposizione) * ParSuoloPol
                             * R(FrazioneTempoInSito) * 1e-6,
                         PesoCorporeo);
}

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
    const Result C = ConcVapApeFalda(site, ConcFalda, SggFal, SpessFrangiaCap, Dair, Dwat, H);
    return vapourIntake(C, TassoInalazioneAperto, FrequenzaEsposizione, FrazioneTempoInSito,
                        PesoCorporeo);
}

Result CalcolaVapIndProdLib(const SiteParams &site, Scenario scenario, Num TassoInalazioneIndoor,
                            Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                            double ProfProd, Num Vapr, Num HW, Num Dair, Num Dwat, Num H)
{
    if (!positive(Dair))
        return R(0.0);
    const Result C = ConcVapIndProd(site, scenario, ProfProd, Vapr, HW, Dair, Dwat, H);
    return vapourIntake(C, TassoInalazioneIndoor, FrequenzaEsposizione, FrazioneTempoInSito,
                        PesoCorporeo);
}

Result CalcolaVapApeProdLib(const SiteParams &site, Num TassoInalazioneAperto,
                            Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                            double ProfProd, Num Vapr, Num HW, Num Dair, Num Dwat, Num H)
{
    if (!positive(Dair))
        return R(0.0);
    const Result C = ConcVapApeProd(site, ProfProd, Vapr, HW, Dair, Dwat, H);
    return vapourIntake(C, TassoInalazioneAperto, FrequenzaEsposizione, FrazioneTempoInSito,
                        PesoCorporeo);
}

Matrix matriceDi(Percorso p) { return info(p).matrix; }
bool viaIngestione(Percorso p) { return info(p).ingestion; }
int idIntestazione(Percorso p) { return info(p).headingId; }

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
    const ReceptorParams &e = x.of(r);
    const Scenario sc = scenarioOf(r);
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
                                     c.Dair, c.Dwat, c.H, c.KocKol, c.Metallo);
        break;
    case Percorso::VapApeSuoloSup:
        dose = CalcolaVapApeSuoloSup(s, e.TassoInalazioneAperto, e.FrequenzaEsposizione,
                                     e.FrazioneTempoInSito, e.PesoCorporeo, k.ConcSup, k.ConcProf,
                                     c.Dair, c.Dwat, c.H, c.KocKol, c.Metallo);
        break;
    case Percorso::VapIndSuoloPro:
        dose = CalcolaVapIndSuoloPro(s, sc, e.TassoInalazioneIndoor, e.FrequenzaEsposizione,
                                     e.FrazioneTempoInSito, e.PesoCorporeo, k.ConcSup, k.ConcProf,
                                     c.Dair, c.Dwat, c.H, c.KocKol, c.Metallo);
        break;
    case Percorso::VapApeSuoloPro:
        dose = CalcolaVapApeSuoloPro(s, e.TassoInalazioneAperto, e.FrequenzaEsposizione,
                                     e.FrazioneTempoInSito, e.PesoCorporeo, k.ConcSup, k.ConcProf,
                                     c.Dair, c.Dwat, c.H, c.KocKol, c.Metallo);
        break;
    case Percorso::VapIndFalda:
        dose = CalcolaVapIndFalda(s, sc, e.TassoInalazioneIndoor, e.FrequenzaEsposizione,
                                  e.FrazioneTempoInSito, e.PesoCorporeo, k.ConcFalda, s.SggFal,
                                  s.SpessFrangiaCap, c.Dair, c.Dwat, c.H);
        break;
    case Percorso::VapApeFalda:
        dose = CalcolaVapApeFalda(s, e.TassoInalazioneAperto, e.FrequenzaEsposizione,
                                  e.FrazioneTempoInSito, e.PesoCorporeo, k.ConcFalda, s.SggFal,
                                  s.SpessFrangiaCap, c.Dair, c.Dwat, c.H);
        break;
    case Percorso::VapIndProdLib:
        dose = CalcolaVapIndProdLib(s, sc, e.TassoInalazioneIndoor, e.FrequenzaEsposizione,
                                    e.FrazioneTempoInSito, e.PesoCorporeo, s.ProfProd, c.Vapr,
                                    c.HW, c.Dair, c.Dwat, c.H);
        break;
    case Percorso::VapApeProdLib:
        dose = CalcolaVapApeProdLib(s, e.TassoInalazioneAperto, e.FrequenzaEsposizione,
                                    e.FrazioneTempoInSito, e.PesoCorporeo, s.ProfProd, c.Vapr,
                                    c.HW, c.Dair, c.Dwat, c.H);
        break;
    }
    return nameReceptor(dose, r);
}

RisultatiPercorso CalcolaRischioPercorso(Percorso p, const SiteParams &site,
                                         const ExposureParams &x, const Contaminant &c,
                                         const Concentrations &conc)
{
    RisultatiPercorso out;
    // Free-product vapours need this contaminant's own free product.
    if (matriceDi(p) == Matrix::FreeProduct && !conc.Lnapl)
        return out;

    out.DoseAdulti = CalcolaDose(p, Receptor::Adulti, site, x, c, conc);
    out.DoseBambini = CalcolaDose(p, Receptor::Bambini, site, x, c, conc);
    out.DoseLavoratori = CalcolaDose(p, Receptor::Lavoratori, site, x, c, conc);

    const bool ing = viaIngestione(p);
    const Result SF = R(ing ? c.SfIng : c.SfInal);
    const Num &tdi = ing ? c.TdiIng : c.TdiInal;
    const char *tdiName = ing ? "TdiIng" : "TdiInal";

    // LunghezzaVita is in days: over 365 it is the averaging time in years.
    const Result anni = div(R(x.LunghezzaVita), 365.0, "365");
    const Result esposizioneRes = out.DoseAdulti * R(x.Adulti.DurataEsposizione)
                                  + out.DoseBambini * R(x.Bambini.DurataEsposizione);
    out.RischioResidenti = div(esposizioneRes, anni, "LunghezzaVita") * SF;
    out.RischioLavoratori =
        div(out.DoseLavoratori * R(x.Lavoratori.DurataEsposizione), anni, "LunghezzaVita") * SF;

    out.HqBambini = div(out.DoseBambini, R(tdi), tdiName);
    out.HqAdulti = div(out.DoseAdulti, R(tdi), tdiName);
    out.HqLavoratori = div(out.DoseLavoratori, R(tdi), tdiName);
    return out;
}

} // namespace vesk
