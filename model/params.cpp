#include "model/params.h"

#include "model/arith.h"

namespace vesk {

namespace {

constexpr unsigned H = HumanHealthUse;
constexpr unsigned W = WaterUses;
constexpr unsigned G = GroundwaterUse;
constexpr unsigned S = SurfaceWaterUse;

#define VESK_FIELD(name, uses) SiteField{#name, &SiteParams::name, uses}
constexpr SiteField kSiteFields[] = {
    VESK_FIELD(AriaNelNonSat, H | W),
    VESK_FIELD(AcquaNelNonSat, H | W),
    VESK_FIELD(AriaInFratture, H),
    VESK_FIELD(AcquaInFratture, H),
    VESK_FIELD(AriaInFrangiaCap, H),
    VESK_FIELD(AcquaInFrangiaCap, H),
    VESK_FIELD(ProfSorgSuoloSup, H),
    VESK_FIELD(ProfSorgSuoloProf, H),
    VESK_FIELD(DenSec, H | W),
    VESK_FIELD(FocNonSat, H | W),
    VESK_FIELD(VelVen, H),
    VESK_FIELD(AltZonaMisc, H),
    VESK_FIELD(LarSor, H | W),
    VESK_FIELD(LarSorTerreno, H),
    VESK_FIELD(LunSorTerreno, H),
    VESK_FIELD(LarZona, H),
    VESK_FIELD(TassoRicAriaRes, H),
    VESK_FIELD(AltEdRes, H),
    VESK_FIELD(SpessFondPar, H),
    VESK_FIELD(FrazFratt, H),
    VESK_FIELD(TassoRicAriaInd, H),
    VESK_FIELD(AltEdInd, H),
    VESK_FIELD(ParSuoloPol, H),
    VESK_FIELD(SggFal, H),
    VESK_FIELD(SpessFrangiaCap, H),
    VESK_FIELD(ProfProd, H),
    VESK_FIELD(LunSor, W),
    VESK_FIELD(DenSecAcq, W),
    VESK_FIELD(FocSat, W),
    VESK_FIELD(SpessAcq, W),
    VESK_FIELD(SpessAcqConMigFas, W),
    VESK_FIELD(SpessAcqConProd, W),
    VESK_FIELD(InfEff, W),
    VESK_FIELD(CondIdr, W),
    VESK_FIELD(GradIdr, W),
    VESK_FIELD(PorEff, W),
    VESK_FIELD(DispLon, W),
    VESK_FIELD(DispTra, W),
    VESK_FIELD(DispVer, W),
    VESK_FIELD(DistPuntoConf, G),
    VESK_FIELD(DistRisIdrSup, S),
    VESK_FIELD(ConcRisIdrSup, S),
    VESK_FIELD(PortRisIdrSup, S),
    VESK_FIELD(PortFalda, S),
};
#undef VESK_FIELD

#define VESK_FIELD(name) ReceptorField{#name, &ReceptorParams::name}
constexpr ReceptorField kReceptorFields[] = {
    VESK_FIELD(PesoCorporeo),          VESK_FIELD(DurataEsposizione),
    VESK_FIELD(FrequenzaEsposizione),  VESK_FIELD(TassoIngestioneSuolo),
    VESK_FIELD(SuperficiePelle),       VESK_FIELD(FrazionePelle),
    VESK_FIELD(TassoInalazioneIndoor), VESK_FIELD(TassoInalazioneAperto),
    VESK_FIELD(FrazioneTempoInSito),
};
#undef VESK_FIELD

#define VESK_FIELD(name) SharedExposureField{#name, &ExposureParams::name}
constexpr SharedExposureField kSharedFields[] = {
    VESK_FIELD(LunghezzaVita),
    VESK_FIELD(CaricoSuoloSuPelle),
    VESK_FIELD(ConcentrazionePolevereAperto),
    VESK_FIELD(FrazionePolvereIndoor),
};
#undef VESK_FIELD

} // namespace

std::span<const SiteField> siteFields() { return kSiteFields; }
std::span<const ReceptorField> receptorFields() { return kReceptorFields; }
std::span<const SharedExposureField> sharedExposureFields() { return kSharedFields; }

std::string_view receptorSuffix(Receptor r)
{
    switch (r) {
    case Receptor::Adulti: return "Adulti";
    case Receptor::Bambini: return "Bambini";
    case Receptor::Lavoratori: return "Lavoratori";
    }
    return {};
}

Result ConcSuoloCorretta(const SiteParams &site, double stored)
{
    return arith::div(stored, 1.0 + site.AcquaNelNonSat, "AcquaNelNonSat");
}

} // namespace vesk
