// Daily intakes of the twelve human exposure pathways, and their combination
// into carcinogenic risk and hazard quotients.
//
// Units: soil mg/kg, water mg/l, air mg/m3, intake (dose) mg/kg per day.
// The soil-contact intakes carry the factor 1e-6 (mg of soil to kg); the
// vapour intakes do not. Every intake divides by PesoCorporeo * 365: a body
// weight of 0 is NotComputable("PesoCorporeo"); a Null input is Missing.
//
// Typical use for one contaminant (risk window, remediation targets, charts):
//
//     Concentrations conc = ...;   // model_db.h: LeggiConcentrazioni
//     for (Percorso p : kPercorsi) {
//         if (!modello.percorsoAttivo(p, lnaplPresente))   // caratteristiche.h
//             continue;            // an inactive pathway counts RisultatiPercorso{} (all 0)
//         RisultatiPercorso r = CalcolaRischioPercorso(p, site, exposure, contaminant, conc);
//         Sum per source (matriceDi(p)) of r.RischioResidenti, r.HqBambini, ...
//     }
//
// Every result is computed in both views; report a NotComputable value (once,
// naming reason()) only for what you show: the hazard quotients of a
// carcinogenic view, or the workers of a site without the industrial
// scenario, may well be NotComputable without concerning the user.
// The detail heading of a pathway is Tab, the view's prefix (text 705 or 706
// and a blank) and the text of idIntestazione(p).
#pragma once

#include "model/params.h"
#include "model/result.h"
#include "model/vapour.h"

#include <array>
#include <string_view>

namespace vesk {

// ---- The twelve intake procedures (one receptor each) ----------------------

// Conc * FrequenzaEsposizione * TassoIngestioneSuolo * 1e-6 / (PesoCorporeo * 365)
Result CalcolaIngSuolo(double Conc, Num FrequenzaEsposizione, Num TassoIngestioneSuolo,
                       Num PesoCorporeo);
// Conc * SuperficiePelle * FrazionePelle * CaricoSuoloSuPelle * DABSI * 1e-6
//   * FrequenzaEsposizione / (PesoCorporeo * 365)
Result CalcolaConDer(double Conc, Num SuperficiePelle, Num FrazionePelle, Num CaricoSuoloSuPelle,
                     double DABSI, Num FrequenzaEsposizione, Num PesoCorporeo);
// product of the first seven * 1e-6 / (PesoCorporeo * 365)
Result CalcolaInaIndPol(double Conc, Num ConcentrazionePolevereAperto, Num FrazionePolvereIndoor,
                        Num TassoInalazioneIndoor, Num FrequenzaEsposizione, double ParSuoloPol,
                        Num FrazioneTempoInSito, Num PesoCorporeo);
// product of the first six * 1e-6 / (PesoCorporeo * 365)
Result CalcolaInaApePol(double Conc, Num ConcentrazionePolevereAperto, Num TassoInalazioneAperto,
                        Num FrequenzaEsposizione, double ParSuoloPol, Num FrazioneTempoInSito,
                        Num PesoCorporeo);

// The vapour intakes: C * rate * FrequenzaEsposizione * FrazioneTempoInSito
// / (PesoCorporeo * 365), C the vapour concentration of model/vapour.h.
Result CalcolaVapIndSuoloSup(const SiteParams &site, Scenario scenario, Num TassoInalazioneIndoor,
                             Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                             double ConcSup, double ConcProf, Num Dair, Num Dwat, Num H,
                             Num KocKol, bool Metallo);
Result CalcolaVapIndSuoloPro(const SiteParams &site, Scenario scenario, Num TassoInalazioneIndoor,
                             Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                             double ConcSup, double ConcProf, Num Dair, Num Dwat, Num H,
                             Num KocKol, bool Metallo);
Result CalcolaVapApeSuoloSup(const SiteParams &site, Num TassoInalazioneAperto,
                             Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                             double ConcSup, double ConcProf, Num Dair, Num Dwat, Num H,
                             Num KocKol, bool Metallo);
Result CalcolaVapApeSuoloPro(const SiteParams &site, Num TassoInalazioneAperto,
                             Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                             double ConcSup, double ConcProf, Num Dair, Num Dwat, Num H,
                             Num KocKol, bool Metallo);
Result CalcolaVapIndFalda(const SiteParams &site, Scenario scenario, Num TassoInalazioneIndoor,
                          Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                          Num ConcFalda, double SggFal, double SpessFrangiaCap, Num Dair, Num Dwat,
                          Num H);
Result CalcolaVapApeFalda(const SiteParams &site, Num TassoInalazioneAperto,
                          Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                          Num ConcFalda, double SggFal, double SpessFrangiaCap, Num Dair, Num Dwat,
                          Num H);
// 0 unless Dair > 0 (no vapour concentration is computed then).
Result CalcolaVapIndProdLib(const SiteParams &site, Scenario scenario, Num TassoInalazioneIndoor,
                            Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                            double ProfProd, Num Vapr, Num HW, Num Dair, Num Dwat, Num H);
Result CalcolaVapApeProdLib(const SiteParams &site, Num TassoInalazioneAperto,
                            Num FrequenzaEsposizione, Num FrazioneTempoInSito, Num PesoCorporeo,
                            double ProfProd, Num Vapr, Num HW, Num Dair, Num Dwat, Num H);

// ---- Pathways ---------------------------------------------------------------

// The twelve human pathways, named by their CARATTERISTICHESITO switch field,
// in the order every calculation runs them.
enum class Percorso : std::uint8_t {
    IngestSuolo,
    ContDerm,
    InaIndPol,
    InaApePol,
    VapIndSuoloSup,
    VapApeSuoloSup,
    VapIndSuoloPro,
    VapApeSuoloPro,
    VapIndFalda,
    VapApeFalda,
    VapIndProdLib,
    VapApeProdLib,
};
inline constexpr std::array<Percorso, 12> kPercorsi{
    Percorso::IngestSuolo,    Percorso::ContDerm,       Percorso::InaIndPol,
    Percorso::InaApePol,      Percorso::VapIndSuoloSup, Percorso::VapApeSuoloSup,
    Percorso::VapIndSuoloPro, Percorso::VapApeSuoloPro, Percorso::VapIndFalda,
    Percorso::VapApeFalda,    Percorso::VapIndProdLib,  Percorso::VapApeProdLib};

// The source a pathway's risk and hazard count towards.
enum class Matrix : std::uint8_t { SurfaceSoil, DeepSoil, Groundwater, FreeProduct };

Matrix matriceDi(Percorso p);
// True for soil ingestion and dermal contact (SfIng/TdiIng); the other ten
// pathways use SfInal/TdiInal.
bool viaIngestione(Percorso p);
// Message id of the pathway's heading in the detail grid (510..523; 162 for
// indoor vapours from groundwater).
int idIntestazione(Percorso p);

// The gate of a pathway: its switch is on (FlagAttivo), the two groundwater
// vapour pathways also need Falda on, the two free-product pathways need at
// least one selected contaminant with free product in the run.
bool PercorsoAttivo(Percorso p, bool switchOn, bool faldaOn, bool lnaplPresente);

// The daily intake of one receptor through one pathway: the pathway's
// procedure called with the receptor's fields, Scenario by receptor.
// A NotComputable reason names the receptor's field (e.g. "PesoCorporeoBambini").
Result CalcolaDose(Percorso p, Receptor r, const SiteParams &site, const ExposureParams &exposure,
                   const Contaminant &c, const Concentrations &conc);

// The effect a result speaks of: carcinogenic risk (against the target
// risk) or hazard quotient (against 1).
enum class Effetto : std::uint8_t { Cancerogeno, NonCancerogeno };

// What one active pathway gives for one contaminant. A default value (every
// field the number 0) stands for a pathway that did not run.
struct RisultatiPercorso {
    Result DoseAdulti, DoseBambini, DoseLavoratori;
    // ((DoseAdulti*DurataEsposizioneAdulti + DoseBambini*DurataEsposizioneBambini)
    //   / (LunghezzaVita/365)) * SF
    Result RischioResidenti;
    // (DoseLavoratori*DurataEsposizioneLavoratori / (LunghezzaVita/365)) * SF
    Result RischioLavoratori;
    // Dose / TDI of each receptor; a TDI of 0 is NotComputable, Null Missing.
    Result HqBambini, HqAdulti, HqLavoratori;

    const Result &dose(Receptor r) const
    {
        return r == Receptor::Adulti ? DoseAdulti : r == Receptor::Bambini ? DoseBambini : DoseLavoratori;
    }
    const Result &hq(Receptor r) const
    {
        return r == Receptor::Adulti ? HqAdulti : r == Receptor::Bambini ? HqBambini : HqLavoratori;
    }
};

// One pathway step for an active pathway (check PercorsoAttivo first): the
// three intakes (adults, children, workers), both risks and the three hazard
// quotients. SF/TDI are SfIng/TdiIng for ingestion and dermal contact,
// SfInal/TdiInal otherwise. A free-product pathway gives all zeros when the
// contaminant has no free product (conc.Lnapl false, Null included).
RisultatiPercorso CalcolaRischioPercorso(Percorso p, const SiteParams &site,
                                         const ExposureParams &exposure, const Contaminant &c,
                                         const Concentrations &conc);

// The five detail cells of a pathway, in the order of the detail rows:
// children's, adults', workers' hazard quotient, residential risk, workers'
// risk. Display each with the "scientific" format, a zero as a blank, and a
// value without number (Missing or NotComputable) as an empty cell.
struct DetailCells {
    Result Bambini, Adulti, LavoratoriNC, Residenti, LavoratoriC;
};
inline DetailCells detailCells(const RisultatiPercorso &r)
{
    return {r.HqBambini, r.HqAdulti, r.HqLavoratori, r.RischioResidenti, r.RischioLavoratori};
}

} // namespace vesk
