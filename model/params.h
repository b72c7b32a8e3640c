// Plain input values of the exposure model: the site, the human exposure and
// the contaminant. Members carry the database field names so that the
// mapping from ParametriSito, ParametriEsposizioneUmana and Contaminanti is
// one to one; units are those the pathway windows show beside each field.
//
// Load them once per calculation run (model/model_db.h does it from the
// project database) and pass them by const reference to the formulas; the
// formulas keep no state of their own.
#pragma once

#include "model/result.h"

#include <array>
#include <span>
#include <string_view>

namespace vesk {

// ParametriSito, one row. Every value used by a formula must be a number:
// the loader refuses a Null or non-numeric required field, naming it, so
// these are plain doubles.
struct SiteParams {
    // Unsaturated zone, cracks and capillary fringe (dimensionless contents).
    double AriaNelNonSat = 0;      // air content of the unsaturated soil
    double AcquaNelNonSat = 0;     // water content of the unsaturated soil
    double AriaInFratture = 0;     // air content of foundation/wall cracks
    double AcquaInFratture = 0;    // water content of the cracks
    double AriaInFrangiaCap = 0;   // air content of the capillary fringe
    double AcquaInFrangiaCap = 0;  // water content of the capillary fringe
    double ProfSorgSuoloSup = 0;   // cm, depth of the surface-soil source
    double ProfSorgSuoloProf = 0;  // cm, depth of the deep-soil source
    double DenSec = 0;             // g/cm3, dry bulk density, unsaturated zone
    double FocNonSat = 0;          // organic-carbon fraction, unsaturated zone
    // Outdoor air.
    double VelVen = 0;             // cm/s, wind speed in the mixing zone
    double AltZonaMisc = 0;        // cm, height of the mixing zone
    // Sources.
    double LarSor = 0;             // m, source width across groundwater flow
    double LarSorTerreno = 0;      // m, soil-source width across the wind
    double LunSorTerreno = 0;      // m, soil-source length along the wind
    double LarZona = 0;            // m, width of the free-product zone
    // Buildings.
    double TassoRicAriaRes = 0;    // 1/h, air exchange, residential
    double AltEdRes = 0;           // cm, height, residential
    double SpessFondPar = 0;       // cm, thickness of foundations and walls
    double FrazFratt = 0;          // areal fraction of cracks
    double TassoRicAriaInd = 0;    // 1/h, air exchange, industrial
    double AltEdInd = 0;           // cm, height, industrial
    // Passed to the dust and vapour intakes.
    double ParSuoloPol = 0;        // fraction of soil particles in dust
    double SggFal = 0;             // cm, depth to groundwater
    double SpessFrangiaCap = 0;    // cm, thickness of the capillary fringe
    double ProfProd = 0;           // cm, depth of the free product
    // Saturated zone and groundwater transport.
    double LunSor = 0;             // m, source length along groundwater flow
    double DenSecAcq = 0;          // g/cm3, dry bulk density, saturated zone
    double FocSat = 0;             // organic-carbon fraction, saturated zone
    double SpessAcq = 0;           // m, aquifer thickness
    double SpessAcqConMigFas = 0;  // m, contaminated thickness (dissolved phase)
    double SpessAcqConProd = 0;    // m, contaminated thickness (free product)
    double InfEff = 0;             // m/year, effective infiltration
    double CondIdr = 0;            // m/day, hydraulic conductivity
    double GradIdr = 0;            // hydraulic gradient
    double PorEff = 0;             // effective porosity
    double DispLon = 0;            // m, longitudinal dispersivity
    double DispTra = 0;            // m, transverse dispersivity
    double DispVer = 0;            // m, vertical dispersivity
    double DistPuntoConf = 0;      // m, distance to the point of compliance
    double DistRisIdrSup = 0;      // m, distance to the surface water
    // Surface water.
    double ConcRisIdrSup = 0;      // mg/l, upstream concentration
    double PortRisIdrSup = 0;      // m3/s, upstream flow
    double PortFalda = 0;          // m3/s, groundwater flow drained by it
};

// Which calculations a loaded SiteParams must serve; the loader requires the
// fields of the requested uses and reads the others as 0 when they are Null.
enum SiteUse : unsigned {
    HumanHealthUse = 1,  // vapour, dust and soil pathways (risk window, targets, charts)
    GroundwaterUse = 2,  // RischioPuntoConf: groundwater at the point of compliance
    SurfaceWaterUse = 4, // RischioRisIdrSup: the surface-water resource
    WaterUses = GroundwaterUse | SurfaceWaterUse,
    AllUses = HumanHealthUse | WaterUses,
};

// The parameter catalogue: every field of ParametriSito and
// ParametriEsposizioneUmana once, with what a window needs to show it (the
// label text id of the parameter summary, the symbol, the unit). The
// parameter summary and the pathway windows are fed from here; the loaders
// fill SiteParams and ExposureParams from the same tables.
struct ParameterInfo {
    int labelId = 0;             // text id of the row label (its wording carries the unit)
    std::string_view symbol;     // symbol as the formula sheets write it, in plain UTF-8 text (θas, ρs); "" when none
    std::string_view unit;       // unit of the stored value ("-" dimensionless)
};

struct SiteField {
    std::string_view name; // ParametriSito field name
    double SiteParams::*member; // null for the fields no formula reads
    unsigned uses;         // SiteUse bits that need it
    ParameterInfo info;
};
// Every ParametriSito field: the SiteParams members first, then the
// SpessZonaNonSat, ConcPolApe and FrazPolInd that only windows show.
std::span<const SiteField> siteFields();
// The field of that name, or null.
const SiteField *siteField(std::string_view name);

// The thickness of the unsaturated zone (cm): the depth to groundwater less
// the capillary fringe, SggFal - SpessFrangiaCap; Null when either is Null.
// ParametriSito stores it as SpessZonaNonSat for the windows that show it.
Num SpessoreZonaNonSatura(const Num &sggFal, const Num &spessFrangiaCap);

// A soil concentration as stored, corrected for the pore water: divided by
// 1 + AcquaNelNonSat. Every caller does this before passing ConcSup/ConcProf.
Result ConcSuoloCorretta(const SiteParams &site, double stored);

// The three receptors, in the order every pathway computes them.
enum class Receptor : std::uint8_t { Adulti, Bambini, Lavoratori };
inline constexpr std::array<Receptor, 3> kReceptors{Receptor::Adulti, Receptor::Bambini,
                                                    Receptor::Lavoratori};
// The field-name suffix: "Adulti", "Bambini", "Lavoratori".
std::string_view receptorSuffix(Receptor r);

// Building of the indoor formulas: residential (adults, children) or
// industrial (workers).
enum class Scenario : std::uint8_t { Residential = 1, Industrial = 2 };
constexpr Scenario scenarioOf(Receptor r)
{
    return r == Receptor::Lavoratori ? Scenario::Industrial : Scenario::Residential;
}

// ParametriEsposizioneUmana fields of one receptor (suffix Adulti, Bambini or
// Lavoratori). Null stays Null: an intake with a Null input is Missing.
struct ReceptorParams {
    Num PesoCorporeo;          // kg
    Num DurataEsposizione;     // years
    Num FrequenzaEsposizione;  // days/year
    Num TassoIngestioneSuolo;  // mg/day
    Num SuperficiePelle;       // cm2
    Num FrazionePelle;         // exposed skin fraction
    Num TassoInalazioneIndoor; // m3/day
    Num TassoInalazioneAperto; // m3/day
    Num FrazioneTempoInSito;   // fraction of time on site
};

struct ExposureParams {
    ReceptorParams Adulti, Bambini, Lavoratori;
    Num LunghezzaVita;                // days, averaging time for carcinogens
    Num CaricoSuoloSuPelle;           // mg/cm2-day
    Num ConcentrazionePolevereAperto; // mg/m3 (field name spelled so)
    Num FrazionePolvereIndoor;        // indoor dust fraction

    const ReceptorParams &of(Receptor r) const
    {
        return r == Receptor::Adulti ? Adulti : r == Receptor::Bambini ? Bambini : Lavoratori;
    }
    ReceptorParams &of(Receptor r)
    {
        return r == Receptor::Adulti ? Adulti : r == Receptor::Bambini ? Bambini : Lavoratori;
    }
};

// ParametriEsposizioneUmana: the per-receptor fields (one per suffix) and
// the fields shared by all receptors.
struct ReceptorField {
    std::string_view name; // without the receptor suffix
    Num ReceptorParams::*member;
    ParameterInfo info;
};
struct SharedExposureField {
    std::string_view name;
    Num ExposureParams::*member;
    ParameterInfo info;
};
std::span<const ReceptorField> receptorFields();         // the 9 per-receptor fields
std::span<const SharedExposureField> sharedExposureFields(); // the 4 shared ones
const ReceptorField *receptorField(std::string_view name);   // name without suffix
const SharedExposureField *sharedExposureField(std::string_view name);

// The library properties of one contaminant (Contaminanti row). Values that
// may be empty in the library stay Null.
struct Contaminant {
    Num Dair;        // cm2/s, diffusion coefficient in air
    Num Dwat;        // cm2/s, diffusion coefficient in water
    Num H;           // Henry's constant, dimensionless
    Num KocKol;      // Koc (organic) or Kd (metal)
    Num Vapr;        // mm Hg, vapour pressure
    Num HW;          // g/mol, molar mass
    Num Sol;         // mg/l, solubility
    Num SfIng;       // ingestion slope factor
    Num SfInal;      // inhalation slope factor
    Num TdiIng;      // ingestion tolerable daily intake
    Num TdiInal;     // inhalation tolerable daily intake
    double DABSI = 0; // dermal absorption; an empty field reads 0
    bool Metallo = false; // Metalli = "x": KocKol is the partition coefficient
    Num DM471_Falda; // mg/l, tabulated groundwater limit
    Num Acquesuperf; // mg/l, surface-water target
};

// The one reading of a tabulated library value (a toxicity value, the
// groundwater limit DM471_Falda): stored as 0 or below it is no value, as an
// empty one is.
inline Num ValoreTabulato(const Num &v) { return v && *v > 0 ? v : std::nullopt; }

// The concentrations of one selected contaminant (ContaminantiSel row).
struct Concentrations {
    double ConcSup = 0;  // mg/kg, surface soil, already corrected (ConcSuoloCorretta)
    double ConcProf = 0; // mg/kg, deep soil, already corrected
    Num ConcFalda;       // mg/l, groundwater, as stored
    Num ConcEluato;      // mg/l, eluate, as stored
    bool Lnapl = false;  // free product present (a Null Lnapl means none)
};

} // namespace vesk
