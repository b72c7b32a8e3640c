// The parameter catalogue and the plain value types' helpers.
#include "model/params.h"

#include "model/arith.h"

namespace vesk {

namespace {

// Builds the constant catalogue of ParametriSito and ParametriEsposizioneUmana fields: for each, a
// member pointer, the uses bits that require it and its display information. Macros stringize the
// member name, so for each entry with a member the catalogue name is that member's name. The
// accessors hand out spans over the arrays, and the lookups scan them by name. The letters H, W, G
// and S abbreviate the uses column.
constexpr unsigned H = HumanHealthUse;
constexpr unsigned W = WaterUses;
constexpr unsigned G = GroundwaterUse;
constexpr unsigned S = SurfaceWaterUse;

// name, uses; summary label id, symbol, unit
#define VESK_FIELD(name, uses, label, symbol, unit) \
    SiteField{#name, &SiteParams::name, uses, {label, symbol, unit}}
// A null member with 0 uses: no SiteUse bit can require these fields, and the loader skips them.
#define VESK_WINDOW_FIELD(name, label, symbol, unit) SiteField{#name, nullptr, 0, {label, symbol, unit}}
// The uses bits decide which runs require a field. DenSec, H | W = 7, is required by every run;
// DistPuntoConf, G, only when GroundwaterUse is requested.
constexpr SiteField kSiteFields[] = {
    VESK_FIELD(AriaNelNonSat, H | W, 604, "θas", "-"),
    VESK_FIELD(AcquaNelNonSat, H | W, 605, "θws", "-"),
    VESK_FIELD(AriaInFratture, H, 607, "θacrack", "-"),
    VESK_FIELD(AcquaInFratture, H, 608, "θwcrack", "-"),
    VESK_FIELD(AriaInFrangiaCap, H, 645, "θacap", "-"),
    VESK_FIELD(AcquaInFrangiaCap, H, 646, "θwcap", "-"),
    VESK_FIELD(ProfSorgSuoloSup, H, 628, "Ls(S)", "cm"),
    VESK_FIELD(ProfSorgSuoloProf, H, 629, "Ls(P)", "cm"),
    VESK_FIELD(DenSec, H | W, 601, "ρs", "g/cm³"),
    VESK_FIELD(FocNonSat, H | W, 2026, "Foc", "-"),
    VESK_FIELD(VelVen, H, 647, "Uair", "cm/s"),
    VESK_FIELD(AltZonaMisc, H, 648, "δair", "cm"),
    VESK_FIELD(LarSor, H | W, 2029, "Swp", "m"),
    VESK_FIELD(LarSorTerreno, H, 857, "W", "m"),
    VESK_FIELD(LunSorTerreno, H, 859, "Lw", "m"),
    VESK_FIELD(LarZona, H, 631, "Wp", "m"),
    VESK_FIELD(TassoRicAriaRes, H, 611, "ER(R)", "1/h"),
    VESK_FIELD(AltEdRes, H, 613, "LB(R)", "cm"),
    VESK_FIELD(SpessFondPar, H, 725, "Lcrack", "cm"),
    VESK_FIELD(FrazFratt, H, 726, "η", "cm²/cm²"),
    VESK_FIELD(TassoRicAriaInd, H, 612, "ER(I)", "1/h"),
    VESK_FIELD(AltEdInd, H, 614, "LB(I)", "cm"),
    VESK_FIELD(ParSuoloPol, H, 575, "Fsd", "-"),
    VESK_FIELD(SggFal, H, 641, "Lgw", "cm"),
    VESK_FIELD(SpessFrangiaCap, H, 642, "hcap", "cm"),
    VESK_FIELD(ProfProd, H, 650, "Ls", "cm"),
    VESK_FIELD(LunSor, W, 2028, "L", "m"),
    VESK_FIELD(DenSecAcq, W, 601, "ρs(sat)", "g/cm³"),
    VESK_FIELD(FocSat, W, 2030, "Foc(sat)", "-"),
    VESK_FIELD(SpessAcq, W, 2027, "esat", "m"),
    VESK_FIELD(SpessAcqConMigFas, W, 632, "Sd", "m"),
    VESK_FIELD(SpessAcqConProd, W, 633, "Sp", "m"),
    VESK_FIELD(InfEff, W, 618, "I", "m/year"),
    VESK_FIELD(CondIdr, W, 616, "K", "m/day"),
    VESK_FIELD(GradIdr, W, 617, "i", "-"),
    VESK_FIELD(PorEff, W, 622, "ne", "-"),
    VESK_FIELD(DispLon, W, 623, "al", "m"),
    VESK_FIELD(DispTra, W, 624, "at", "m"),
    VESK_FIELD(DispVer, W, 625, "az", "m"),
    VESK_FIELD(DistPuntoConf, G, 627, "dist", "m"),
    VESK_FIELD(DistRisIdrSup, S, 1091, "dist(ris)", "m"),
    VESK_FIELD(ConcRisIdrSup, S, 1092, "Cu", "mg/l"),
    VESK_FIELD(PortRisIdrSup, S, 1093, "Qu", "m³/s"),
    VESK_FIELD(PortFalda, S, 1094, "Qa", "m³/s"),
    // Shown and saved by windows, read by no formula: the unsaturated
    // thickness is SggFal - SpessFrangiaCap; the calculations read the dust
    // pair of ParametriEsposizioneUmana.
    VESK_WINDOW_FIELD(SpessZonaNonSat, 834, "hv", "cm"),
    VESK_WINDOW_FIELD(ConcPolApe, 570, "PMo", "mg/m³"),
    VESK_WINDOW_FIELD(FrazPolInd, 579, "Fi", "-"),
};
#undef VESK_FIELD
#undef VESK_WINDOW_FIELD

// Names carry no receptor suffix; the loader appends receptorSuffix for each receptor, so each
// entry stands for three columns. The symbol is empty.
#define VESK_FIELD(name, label, unit) ReceptorField{#name, &ReceptorParams::name, {label, "", unit}}
constexpr ReceptorField kReceptorFields[] = {
    VESK_FIELD(PesoCorporeo, 531, "kg"),
    VESK_FIELD(DurataEsposizione, 534, "year"),
    VESK_FIELD(FrequenzaEsposizione, 533, "day/year"),
    VESK_FIELD(TassoIngestioneSuolo, 532, "mg/day"),
    VESK_FIELD(SuperficiePelle, 560, "cm²"),
    VESK_FIELD(FrazionePelle, 561, "-"),
    VESK_FIELD(TassoInalazioneIndoor, 572, "m³/day"),
    VESK_FIELD(TassoInalazioneAperto, 592, "m³/day"),
    VESK_FIELD(FrazioneTempoInSito, 573, "-"),
};
#undef VESK_FIELD

#define VESK_FIELD(name, label, unit) SharedExposureField{#name, &ExposureParams::name, {label, "", unit}}
// Read once and shared by all receptors. Names are spelled as the table columns are.
constexpr SharedExposureField kSharedFields[] = {
    VESK_FIELD(LunghezzaVita, 580, "day"),
    VESK_FIELD(CaricoSuoloSuPelle, 562, "mg/(cm²·day)"),
    VESK_FIELD(ConcentrazionePolevereAperto, 570, "mg/m³"),
    VESK_FIELD(FrazionePolvereIndoor, 571, "-"),
};
#undef VESK_FIELD

// Linear, exact and case-sensitive; returns the first match, or null. A window-only name such as
// "SpessZonaNonSat" finds an entry whose member is null.
template <class T>
const T *byName(std::span<const T> fields, std::string_view name)
{
    for (const T &f : fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

} // namespace

std::span<const SiteField> siteFields() { return kSiteFields; }
std::span<const ReceptorField> receptorFields() { return kReceptorFields; }
std::span<const SharedExposureField> sharedExposureFields() { return kSharedFields; }
const SiteField *siteField(std::string_view name) { return byName(siteFields(), name); }
const ReceptorField *receptorField(std::string_view name) { return byName(receptorFields(), name); }
const SharedExposureField *sharedExposureField(std::string_view name)
{
    return byName(sharedExposureFields(), name);
}

std::string_view receptorSuffix(Receptor r)
{
    switch (r) {
    case Receptor::Adulti: return "Adulti";
    case Receptor::Bambini: return "Bambini";
    case Receptor::Lavoratori: return "Lavoratori";
    }
    // Reached only by a Receptor value outside the three named ones; it gives an empty suffix.
    return {};
}

Num SpessoreZonaNonSatura(const Num &sggFal, const Num &spessFrangiaCap)
{
    // Null as soon as either input is Null.
    if (!sggFal || !spessFrangiaCap)
        return std::nullopt;
    // A plain difference: 300 and 50 give 250 cm, and 40 and 50 give -10.
    return *sggFal - *spessFrangiaCap;
}

Result ConcSuoloCorretta(const SiteParams &site, double stored)
{
    // The field name goes along with the division, so a failing Result can name AcquaNelNonSat.
    return arith::div(stored, 1.0 + site.AcquaNelNonSat, "AcquaNelNonSat");
}

} // namespace vesk
