// Effective diffusion and vapour concentrations (ASTM, 1995).
//
// Each formula takes the site explicitly and the contaminant's properties as
// arguments; nothing is read from a database and nothing is kept between
// calls. Units: lengths of the unsaturated zone, buildings and outdoor air in
// cm, source dimensions in m (converted inside by 100), diffusion
// coefficients cm2/s, concentrations in air mg/m3.
//
// Common rules:
//  - The guards on Dair and Dwat ("> 0") fail for Null, zero or negative
//    values; a failed guard gives the number 0.
//  - Any other Null input that the result needs gives Result::missing().
//  - A zero divisor gives Result::notComputable(reason), reason naming it.
#pragma once

#include "model/params.h"
#include "model/result.h"

namespace vesk {

// Exponent of the Millington-Quirk contents: the double 3.33, not 10/3.
inline constexpr double kEsponenteMQ = 3.33;
// 293 K times the gas constant 62361 cm3 mmHg/(mol K).
inline constexpr double kRT = 18271773.0;

// Layer of the diffusion model.
enum class Layer : std::uint8_t { Unsaturated = 1, Cracks = 2, CapillaryFringe = 3 };
// Contaminated soil layer of the two soil formulas.
enum class SoilLayer : std::uint8_t { Surface = 1, Deep = 2 };

// Effective diffusion coefficient of one layer, cm2/s:
// Dair*θa^3.33/θT² + Dwat*θw^3.33/(H*θT²), with θT the unsaturated soil's
// total porosity for every layer. 0 unless Dair > 0 and Dwat > 0.
Result CoeffDiffEff(const SiteParams &site, Layer Strato, Num Dair, Num Dwat, Num H);

// Effective diffusion coefficient from the water table to the surface
// through the capillary fringe and the unsaturated soil, cm2/s.
// 0 unless Dair > 0 and Dwat > 0.
Result CoeffDiffEffFalda(const SiteParams &site, double SggFal, double SpessFrangiaCap, Num Dair,
                         Num Dwat, Num H);

// Soil partition coefficient: KocKol for a metal, else KocKol * FocNonSat.
Result CoeffPartizioneSuolo(const SiteParams &site, Num KocKol, bool Metallo);

// Outdoor air above a soil layer (box model over the source), mg/m3.
// ConcSup/ConcProf already corrected; Strato picks the concentration and the
// depth. 0 when the coefficient of the unsaturated soil is 0.
Result ConcVapApeSuolo(const SiteParams &site, SoilLayer Strato, double ConcSup, double ConcProf,
                       Num Dair, Num Dwat, Num H, Num KocKol, bool Metallo);

// Outdoor air above the dissolved phase, mg/m3. 0 unless Dair > 0 and Dwat > 0.
Result ConcVapApeFalda(const SiteParams &site, Num ConcFalda, double SggFal, double SpessFrangiaCap,
                       Num Dair, Num Dwat, Num H);

// Outdoor air above free product, mg/m3. LarZona (m) is turned into cm like
// every other source dimension. 0 unless Dair > 0.
Result ConcVapApeProd(const SiteParams &site, double ProfProd, Num Vapr, Num HW, Num Dair,
                      Num Dwat, Num H);

// Indoor air above a soil layer, mg/m3; the building by Scenario.
// 0 unless Dair > 0 and Dwat > 0.
Result ConcVapIndSuolo(const SiteParams &site, Scenario scenario, SoilLayer Strato, double ConcSup,
                       double ConcProf, Num Dair, Num Dwat, Num H, Num KocKol, bool Metallo);

// Indoor air above the dissolved phase, mg/m3. 0 unless Dair > 0 and Dwat > 0.
Result ConcVapIndFalda(const SiteParams &site, Scenario scenario, Num ConcFalda, double SggFal,
                       double SpessFrangiaCap, Num Dair, Num Dwat, Num H);

// Indoor air above free product, mg/m3. 0 unless Dair > 0; also 0 when the
// coefficient of the unsaturated soil is 0 (Dwat not above 0), as outdoors.
Result ConcVapIndProd(const SiteParams &site, Scenario scenario, double ProfProd, Num Vapr, Num HW,
                      Num Dair, Num Dwat, Num H);

} // namespace vesk
