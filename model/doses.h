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

#include "model/groundwater.h"
#include "model/params.h"
#include "model/result.h"
#include "model/vapour.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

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

// The gate of a pathway: its switch is on (CaratteristicheSito::attivo), the
// two groundwater vapour pathways also need Falda on, the two free-product
// pathways need at least one selected contaminant with free product in the run.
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
    // Dose / TDI of each receptor; Missing without a TDI (Null or 0, see Tossicita).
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

// The toxicity value of a pathway's route for an effect: the slope factor
// (carcinogenic) or the tolerable daily intake, SfIng/TdiIng for soil
// ingestion and dermal contact, SfInal/TdiInal otherwise. A value stored as
// 0 (or below) is no value, as an empty one: nullopt. The one reading of a
// toxicity value for the risk windows, the targets and the charts.
Num Tossicita(Percorso p, Effetto e, const Contaminant &c);
// The substance has some toxicity value (Tossicita of some route and effect):
// without any, no human-health result can be computed for it.
bool HaTossicita(const Contaminant &c);

// One pathway step for an active pathway (check PercorsoAttivo first): the
// three intakes (adults, children, workers), both risks and the three hazard
// quotients. SF/TDI are SfIng/TdiIng for ingestion and dermal contact,
// SfInal/TdiInal otherwise. A free-product pathway gives all zeros when the
// contaminant has no free product (conc.Lnapl false, Null included).
RisultatiPercorso CalcolaRischioPercorso(Percorso p, const SiteParams &site,
                                         const ExposureParams &exposure, const Contaminant &c,
                                         const Concentrations &conc);

// ---- What each pathway reads ---------------------------------------------------
//
// The inputs a pathway's value cannot do without, beside the equations that
// read them (CalcolaDose above): with one of them empty (Null) the value has
// no number. Every caller that must say why a value is empty, or must
// require the values a calculation reads, asks this table. Site values are
// numbers once loaded (the loader refuses an empty one it is told to
// require), so for them the table says which ones a run needs. The table
// also marks the inputs whose 0 leaves the value without a number (a zero
// divisor) and those whose empty value is taken as 0.
// Not inputs in this sense: the guards Dair and Dwat (empty, the vapour
// intakes are 0), DABSI and the soil concentrations (empty read 0), and the
// toxicity values (Tossicita). tst_doses holds the table to the equations
// by emptying each input in turn, and by making each one 0.
struct IngressoPercorso {
    enum class Fonte : std::uint8_t {
        Sito,           // ParametriSito
        Recettore,      // ParametriEsposizioneUmana, one field per receptor
        Esposizione,    // ParametriEsposizioneUmana, shared by the receptors
        Libreria,       // Contaminanti
        Concentrazione, // ContaminantiSelezionati
    };
    // Whom the input concerns.
    enum class Quando : std::uint8_t {
        Sempre,
        Residenziale,   // adults and children (the residential building)
        Industriale,    // workers (the industrial building)
        NonMetallo,     // organic substances (a metal's KocKol is its Kd)
    };
    Fonte fonte;
    std::string_view campo; // the stored field; a receptor's without its suffix
    Quando quando = Quando::Sempre;
    // The member that holds it, by fonte (the others null).
    double SiteParams::*sito = nullptr;
    Num ReceptorParams::*recettore = nullptr;
    Num ExposureParams::*esposizione = nullptr;
    Num Contaminant::*libreria = nullptr;
    Num Concentrations::*concentrazione = nullptr;
    // Read only for a substance that volatilises (SostanzaVolatile): the
    // vapours of any other are 0 before the input is met.
    bool soloVolatile = false;
    // A value of 0 leaves the value without a number: it divides by it.
    bool divisore = false;
    // An empty value is taken as 0, which can only make the result
    // protective: the id of the text that says what 0 means ("no
    // sorption"). 0: an empty value leaves the value without a number.
    int idSeVuoto = 0;
};

// What the intakes of a pathway read, in the order of the equations.
std::span<const IngressoPercorso> ingressiPercorso(Percorso p);
// What a pathway's risk or hazard quotient reads beyond its intakes: the
// exposure durations and the averaging time for the risk, nothing for the
// hazard quotient (its TDI is Tossicita's).
std::span<const IngressoPercorso> ingressiEffetto(Effetto e);
// Whether the substance gives vapours: Dair and Dwat above 0 and, for a
// metal, a Henry constant (a metal's empty one is none: it does not
// volatilise). The vapour concentrations of any other are 0.
bool SostanzaVolatile(const Contaminant &c);
// Whether the input concerns receptor r and substance c.
bool ingressoDi(const IngressoPercorso &i, Receptor r, const Contaminant &c);
// Whether the input concerns receptor r for some substance (an organic one
// that volatilises reads the most).
bool ingressoDelRecettore(const IngressoPercorso &i, Receptor r);
// Whether an input of the table reads the site value `membro` (for some
// substance: an organic one that volatilises reads the most); given a
// receptor, one that concerns it.
bool sitoLetto(std::span<const IngressoPercorso> tabella, double SiteParams::*membro,
               std::optional<Receptor> r = std::nullopt);
// Whether pathway p reads the site value `membro` for receptor r.
bool sitoLetto(Percorso p, Receptor r, double SiteParams::*membro);
// The input of receptor r is empty (a site value never is).
bool ingressoVuoto(const IngressoPercorso &i, Receptor r, const ExposureParams &x,
                   const Contaminant &c, const Concentrations &k);

// One input as read for a receptor: the receptor counts only for a
// receptor's field.
struct IngressoLetto {
    const IngressoPercorso *ingresso;
    Receptor recettore;
};
// The empty inputs of a table for the receptors given (a pathway's risk:
// its intakes' and its effect's tables, residents' risk: adults and
// children) and substance c, each once, in the table's order; those taken
// as 0 are not among them.
std::vector<IngressoLetto> IngressiVuoti(std::span<const IngressoPercorso> tabella,
                                         std::span<const Receptor> recettori, const ExposureParams &x,
                                         const Contaminant &c, const Concentrations &k);
// The inputs of a table that divide and are 0, for the receptors given and
// substance c, each once, in the table's order: every zero divisor of a
// value that has none, whichever the arithmetic met first.
std::vector<IngressoLetto> IngressiZero(std::span<const IngressoPercorso> tabella,
                                        std::span<const Receptor> recettori, const SiteParams &s,
                                        const ExposureParams &x, const Contaminant &c,
                                        const Concentrations &k);
// Whether substance c has an empty value that some table takes as 0: asked
// once per substance, so that the cells of one without any (most) look for
// none (IngressiPresiZero).
bool HaPresiZero(const Contaminant &c, const Concentrations &k);
// The empty values of substance c that the table takes as 0 (idSeVuoto),
// each once, in the table's order.
std::vector<IngressoLetto> IngressiPresiZero(std::span<const IngressoPercorso> tabella,
                                             const Contaminant &c, const Concentrations &k);
// What of substance c decides the inputs IngressiVuoti, IngressiZero and
// IngressiPresiZero find in any table, the run's site and exposure values
// aside: which of its values the tables read are empty and which are 0,
// whether it is a metal and whether it volatilises. Substances alike in
// it have the same inputs found.
struct ImprontaSostanza {
    std::uint64_t vuoti = 0; // a bit per value read
    std::uint64_t zeri = 0;
    bool metallo = false;
    bool volatilizza = false;
    friend bool operator==(const ImprontaSostanza &, const ImprontaSostanza &) = default;
};
ImprontaSostanza improntaSostanza(const Contaminant &c, const Concentrations &k);

// ---- What each water-resource index reads --------------------------------------
//
// The same table for the exceedance indices of groundwater.h and for the
// soil saturation limit of the remediation targets. An index reads the
// dilution-attenuation of its source's plume towards the resource (the
// free product's with its own contaminated thickness), soil and eluate also
// the leachate dilution, soil also the partition in the unsaturated soil,
// the surface water also the river's dilution; without one of its library
// values the index has no number, but for KocKol, and an organic
// substance's H in the soil's partition, whose empty value is taken as 0
// (no sorption, no partition into the soil air: the most leaching, on the
// side of protection). Not inputs in this sense: Acquesuperf and the
// groundwater target (without them there is nothing to compare), Dair (a
// mark, see CalcolaTrasporto) and the concentrations (empty, none
// measured). tst_groundwater holds the table to the equations.
std::span<const IngressoPercorso> ingressiIndice(Sorgente s, bool superficiale);
// The soil saturation limit beyond the solubility: without a solubility (or
// with one of 0), or with a Henry constant of 0, there is no limit and
// nothing else is read. Nothing is taken as 0 here: a cap built on a
// missing value would not protect.
std::span<const IngressoPercorso> ingressiSaturazione();
// Whether the index of source s reads the site value `membro` (for some
// substance: an organic one reads the most).
bool sitoLettoDallIndice(Sorgente s, bool superficiale, double SiteParams::*membro);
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
