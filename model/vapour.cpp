// Effective diffusion and vapour concentrations.
#include "model/vapour.h"

#include "model/arith.h"

#include <initializer_list>
#include <utility>

namespace vesk {

using namespace arith;

namespace {

// Shared by CoeffDiffEff and CoeffDiffEffFalda as the reason for every layer, because θT² always
// comes from the unsaturated soil's two contents, whichever layer is asked for.
constexpr const char *kPorositaTotale = "AcquaNelNonSat + AriaNelNonSat";

// Name of the first factor that is zero, to say why a product divides by 0.
const char *firstZero(std::initializer_list<std::pair<double, const char *>> factors,
                      const char *otherwise)
{
    // Factors are checked in the order given, so the first exact zero wins:
    // {{0.5,"A"},{0,"B"},{0,"C"}} gives "B". When no listed factor is exactly 0, the fallback
    // names the divisor instead.
    for (const auto &[value, name] : factors)
        if (value == 0.0)
            return name;
    return otherwise;
}

// Air exchange per second times the building height.
struct Building {
    // Air exchange per hour divided by 3600, then multiplied by the building height; used as the
    // divisor of F, G and Q in the indoor formulas.
    double B;
    // Name of the first zero factor of B, or the exchange-rate field when neither factor is
    // exactly zero.
    const char *zeroReason;
};
Building building(const SiteParams &s, Scenario scenario)
{
    // Residential reads the Res fields; every other scenario reads the Ind ones. Example:
    // TassoRicAriaRes 0.5, AltEdRes 200 gives B = 0.5/3600*200 ≈ 0.0278.
    if (scenario == Scenario::Residential)
        return {(s.TassoRicAriaRes / 3600.0) * s.AltEdRes,
                firstZero({{s.TassoRicAriaRes, "TassoRicAriaRes"}, {s.AltEdRes, "AltEdRes"}},
                          "TassoRicAriaRes")};
    return {(s.TassoRicAriaInd / 3600.0) * s.AltEdInd,
            firstZero({{s.TassoRicAriaInd, "TassoRicAriaInd"}, {s.AltEdInd, "AltEdInd"}},
                      "TassoRicAriaInd")};
}

// The crack term's divisor (D2 / SpessFondPar) * FrazFratt.
Result crackConductance(const SiteParams &s, const Result &D2)
{
    // A zero SpessFondPar makes this NotComputable, naming that field. A zero FrazFratt instead
    // gives the number 0, which the caller's division then reports with crackReason.
    return div(D2, s.SpessFondPar, "SpessFondPar") * s.FrazFratt;
}
const char *crackReason(const SiteParams &s)
{
    // When FrazFratt is not zero, the text points at the crack air and water contents as what
    // makes D2, and so the product, zero.
    return s.FrazFratt == 0.0 ? "FrazFratt" : "AriaInFratture + AcquaInFratture";
}

struct SoilSource {
    double C;
    double L;
    const char *depthName;
};
SoilSource soilSource(const SiteParams &s, SoilLayer layer, double ConcSup, double ConcProf)
{
    // Surface takes ConcSup and the surface depth; Deep takes the deep ones. depthName travels
    // with L so that a zero depth is reported by its own field.
    if (layer == SoilLayer::Surface)
        return {ConcSup, s.ProfSorgSuoloSup, "ProfSorgSuoloSup"};
    return {ConcProf, s.ProfSorgSuoloProf, "ProfSorgSuoloProf"};
}

// Saturated vapour concentration of the free product, g/cm3.
Result saturatedVapour(Num Vapr, Num HW) { return div(R(Vapr) * R(HW), kRT, "18271773"); }

} // namespace

Result CoeffDiffEff(const SiteParams &site, Layer Strato, Num Dair, Num Dwat, Num H)
{
    // The 0 is returned before any division, so a zero Dair or Dwat never shows up as
    // NotComputable.
    if (!positive(Dair) || !positive(Dwat))
        return R(0.0);
    // Example: AcquaNelNonSat 0.12 + AriaNelNonSat 0.26 gives θT 0.38, and θT² 0.1444, the divisor
    // of both terms.
    const double thetaT = site.AcquaNelNonSat + site.AriaNelNonSat;
    const double thetaT2 = thetaT * thetaT;
    double thetaA = 0, thetaW = 0;
    const char *nameA = "", *nameW = "";
    // Each layer's contents are paired with their field names, so that powOf gets the name of the
    // content it works on.
    switch (Strato) {
    case Layer::Unsaturated:
        thetaA = site.AriaNelNonSat, thetaW = site.AcquaNelNonSat;
        nameA = "AriaNelNonSat", nameW = "AcquaNelNonSat";
        break;
    case Layer::Cracks:
        thetaA = site.AriaInFratture, thetaW = site.AcquaInFratture;
        nameA = "AriaInFratture", nameW = "AcquaInFratture";
        break;
    case Layer::CapillaryFringe:
        thetaA = site.AriaInFrangiaCap, thetaW = site.AcquaInFrangiaCap;
        nameA = "AriaInFrangiaCap", nameW = "AcquaInFrangiaCap";
        break;
    }
    // The two terms apart, then added, as the published form has them.
    const Result aria = *Dair * div(powOf(thetaA, kEsponenteMQ, nameA), thetaT2, kPorositaTotale);
    // The water term divides by H*θT². When θT² is not zero, only H can make that divisor zero, so
    // the reason names H.
    const Result acqua = div(*Dwat * powOf(thetaW, kEsponenteMQ, nameW), R(H) * thetaT2,
                             thetaT2 == 0.0 ? kPorositaTotale : "H");
    // Air term example: Dair 0.1, θa 0.26, θT² 0.1444: 0.26^3.33 ≈ 0.0113, /0.1444 ≈ 0.078, times
    // 0.1 ≈ 0.0078 cm2/s.
    return aria + acqua;
}

Result CoeffDiffEffFalda(const SiteParams &site, double SggFal, double SpessFrangiaCap, Num Dair,
                         Num Dwat, Num H)
{
    if (!positive(Dair) || !positive(Dwat))
        return R(0.0);
    const Result Dcap = CoeffDiffEff(site, Layer::CapillaryFringe, Dair, Dwat, H);
    const Result Dv = CoeffDiffEff(site, Layer::Unsaturated, Dair, Dwat, H);
    // hv is the unsaturated thickness above the fringe, so SpessFrangiaCap + hv equals SggFal.
    const double hv = SggFal - SpessFrangiaCap;
    // Resistances of the two layers in series, each thickness over its coefficient. A zero Dcap or
    // Dv makes its own term NotComputable, naming that layer's contents.
    const Result resistenza = div(SpessFrangiaCap, Dcap, "AriaInFrangiaCap + AcquaInFrangiaCap")
                              + div(hv, Dv, kPorositaTotale);
    // Total thickness over total resistance. Example: SggFal 300, fringe 20, Dcap 0.001, Dv 0.008:
    // 20000 + 35000 = 55000, and 300/55000 ≈ 0.00545 cm2/s.
    return (SpessFrangiaCap + hv) * div(1.0, resistenza, "SggFal");
}

Result CoeffPartizioneSuolo(const SiteParams &site, Num KocKol, bool Metallo)
{
    // A metal's KocKol is taken as the partition coefficient as it stands. A Null KocKol gives
    // Missing either way.
    return Metallo ? R(KocKol) : R(KocKol) * site.FocNonSat;
}

Result ConcVapApeSuolo(const SiteParams &site, SoilLayer Strato, double ConcSup, double ConcProf,
                       Num Dair, Num Dwat, Num H, Num KocKol, bool Metallo)
{
    const SoilSource src = soilSource(site, Strato, ConcSup, ConcProf);
    const Result D1 = CoeffDiffEff(site, Layer::Unsaturated, Dair, Dwat, H);
    // A Missing or NotComputable D1 is passed up with its reason. A D1 of 0 (its own guard failed)
    // gives 0 rather than dividing by an M that would be zero.
    if (!D1 || D1.value() == 0.0)
        return D1;
    const Result Kd = CoeffPartizioneSuolo(site, KocKol, Metallo);
    const Result P = (site.DenSec * Kd + site.AcquaNelNonSat) + R(H) * site.AriaNelNonSat;
    // N and M convert the source width and length from m to cm (×100); the other lengths are
    // already in cm.
    const double N = site.VelVen * src.L * site.AltZonaMisc * site.LarSorTerreno * 100.0;
    const Result M = D1 * site.LarSorTerreno * 100.0 * site.LunSorTerreno * 100.0;
    // D1 is known to be nonzero here, so M can be zero only through a zero width or length.
    const Result trasporto =
        div(R(N), M,
            firstZero({{site.LarSorTerreno, "LarSorTerreno"}, {site.LunSorTerreno, "LunSorTerreno"}},
                      "LunSorTerreno"));
    // Names the zero in the final divisor P*trasporto: trasporto is zero through a zero factor of
    // N; failing that, the fault is in P.
    const char *why = firstZero({{site.VelVen, "VelVen"},
                                 {src.L, src.depthName},
                                 {site.AltZonaMisc, "AltZonaMisc"}},
                                "DenSec*Kd + AcquaNelNonSat + H*AriaNelNonSat");
    return div(src.C * site.DenSec * R(H) * 1000.0, P * trasporto, why);
}

Result ConcVapApeFalda(const SiteParams &site, Num ConcFalda, double SggFal, double SpessFrangiaCap,
                       Num Dair, Num Dwat, Num H)
{
    if (!positive(Dair) || !positive(Dwat))
        return R(0.0);
    const Result Dws = CoeffDiffEffFalda(site, SggFal, SpessFrangiaCap, Dair, Dwat, H);
    // The air-mixing term over the source. Its divisor is zero through LarSor, or otherwise
    // through a zero Dws, reported as SggFal like the resistance in CoeffDiffEffFalda.
    const Result diluizione =
        1.0 + div(site.AltZonaMisc * site.VelVen * SggFal, (site.LarSor * 100.0) * Dws,
                  site.LarSor == 0.0 ? "LarSor" : "SggFal");
    return div(R(ConcFalda) * R(H) * 1000.0, diluizione, "SggFal");
}

Result ConcVapApeProd(const SiteParams &site, double ProfProd, Num Vapr, Num HW, Num Dair,
                      Num Dwat, Num H)
{
    // Dwat is not checked here: CoeffDiffEff's own guard returns 0 for it, and that 0 is caught
    // just below.
    if (!positive(Dair))
        return R(0.0);
    const Result D1 = CoeffDiffEff(site, Layer::Unsaturated, Dair, Dwat, H);
    if (!D1 || D1.value() == 0.0)
        return D1;
    // LarZona is stored in metres like the other source dimensions.
    const Result trasporto =
        div(D1 * (site.LarZona * 100.0), (site.AltZonaMisc * site.VelVen) * ProfProd,
            firstZero({{site.AltZonaMisc, "AltZonaMisc"}, {site.VelVen, "VelVen"}}, "ProfProd"));
    return saturatedVapour(Vapr, HW) * trasporto * 1e9;
}

Result ConcVapIndSuolo(const SiteParams &site, Scenario scenario, SoilLayer Strato, double ConcSup,
                       double ConcProf, Num Dair, Num Dwat, Num H, Num KocKol, bool Metallo)
{
    if (!positive(Dair) || !positive(Dwat))
        return R(0.0);
    const SoilSource src = soilSource(site, Strato, ConcSup, ConcProf);
    const Result D1 = CoeffDiffEff(site, Layer::Unsaturated, Dair, Dwat, H);
    const Result D2 = CoeffDiffEff(site, Layer::Cracks, Dair, Dwat, H);
    const Result Kd = CoeffPartizioneSuolo(site, KocKol, Metallo);
    const Building b = building(site, scenario);
    // Pp is the soil and water part of the partition denominator; the air part H*AriaNelNonSat is
    // added below.
    const Result Pp = site.DenSec * Kd + site.AcquaNelNonSat;
    const Result D1L = div(D1, src.L, src.depthName);
    // Example: D1 0.006, L 100 gives D1L 6e-5; with B 0.0278, F ≈ 0.00216.
    const Result F = div(D1L, b.B, b.zeroReason);
    // With D2 0.006, SpessFondPar 15 and FrazFratt 0.01, the crack conductance is 4e-6, so K =
    // 6e-5/4e-6 = 15, and 1+F+K ≈ 16.002.
    const Result K = div(D1L, crackConductance(site, D2), crackReason(site));
    const Result partizione = div(R(H) * site.DenSec, Pp + R(H) * site.AriaNelNonSat,
                                  "DenSec*Kd + AcquaNelNonSat + H*AriaNelNonSat");
    return div(partizione * F * 1000.0 * src.C, (1.0 + F) + K, "1 + F + K");
}

Result ConcVapIndFalda(const SiteParams &site, Scenario scenario, Num ConcFalda, double SggFal,
                       double SpessFrangiaCap, Num Dair, Num Dwat, Num H)
{
    if (!positive(Dair) || !positive(Dwat))
        return R(0.0);
    const Result Dc = CoeffDiffEff(site, Layer::Cracks, Dair, Dwat, H);
    const Result Dws = CoeffDiffEffFalda(site, SggFal, SpessFrangiaCap, Dair, Dwat, H);
    const Building b = building(site, scenario);
    // G and K are built as in ConcVapIndSuolo, with the groundwater coefficient over the depth to
    // water in place of D1 over the source depth.
    const Result DwsL = div(Dws, SggFal, "SggFal");
    const Result G = div(DwsL, b.B, b.zeroReason);
    const Result K = div(DwsL, crackConductance(site, Dc), crackReason(site));
    return div(R(H) * G * 1000.0 * R(ConcFalda), (1.0 + G) + K, "1 + G + K");
}

Result ConcVapIndProd(const SiteParams &site, Scenario scenario, double ProfProd, Num Vapr, Num HW,
                      Num Dair, Num Dwat, Num H)
{
    if (!positive(Dair))
        return R(0.0);
    const Result D1 = CoeffDiffEff(site, Layer::Unsaturated, Dair, Dwat, H);
    // No diffusion through the soil (Dwat not above 0): no vapour, as outdoors.
    if (!D1 || D1.value() == 0.0)
        return D1;
    const Result D2 = CoeffDiffEff(site, Layer::Cracks, Dair, Dwat, H);
    const Building b = building(site, scenario);
    // Same structure as ConcVapIndSuolo, with the depth of the free product as the length that D1
    // is divided by.
    const Result DL = div(D1, ProfProd, "ProfProd");
    const Result Q = div(DL, b.B, b.zeroReason);
    const Result K = div(DL, crackConductance(site, D2), crackReason(site));
    return div(Q * 1e9 * saturatedVapour(Vapr, HW), (1.0 + Q) + K, "1 + Q + K");
}

} // namespace vesk
