// Groundwater transport and the exceedance indices of the water resources:
// phase partition in soil (USEPA, 1994), mixing depth (DoE, 1994), the
// Domenico (1987) plume and the surface-water dilution (NRA, 1994).
//
// An index compares what one source sends to the resource with the
// resource's target; 1 or more is an exceedance. It is proportional to the
// source's concentration, so concentration / index is the acceptable one.
// Plume dimensions (m) are turned into cm by 100; InfEff (m/year) into m/day.
// NotComputable names the zero divisor (a dispersivity, PorEff, InfEff, ...);
// a term a source does not use cannot make its index NotComputable.
//
// Arguments: ConcSup/ConcProf corrected (ConcSuoloCorretta); the others as
// the library and the selection hold them (Null allowed), or read as 0 where
// the caller wants an empty value to count 0. ConcLimite is
// CalcolaLimiteSurrogato(c).ConcLimite (nullopt: no target, "S", "F" and "P"
// then give 0 at the point of compliance).
#pragma once

#include "model/params.h"
#include "model/result.h"

#include <string_view>

namespace vesk {

// Error function, Abramowitz and Stegun 7.1.26 (|error| < 1.5e-7). Odd;
// Erf(0) is about 1e-9, not 0.
double Erf(double X);

// The water-resource sources.
enum class Sorgente : char {
    S = 'S', // leaching from soil (the larger of ConcSup and ConcProf)
    E = 'E', // measured eluate
    F = 'F', // dissolved phase in groundwater
    P = 'P', // free product (solubility)
};

// Intermediate terms of the transport chain, for the formula sheets and for
// tests. Each is NotComputable when its own divisor is zero.
struct TermiTrasporto {
    Result ry;  // lateral term (LarSor*100) / (4*sqrt(aT*x))
    Result rz;  // vertical term (Sd*100) / (2*sqrt(aV*x))
    Result dm;  // mixing depth, m, capped at SpessAcq
    Result LDF; // leachate dilution factor
    Result u;   // retarded velocity, m/day
    Result Ex;  // longitudinal term
    Result Fz;  // vertical spread, 1 when SpessAcq <= Sd, depth limit beyond xb
    Result DAF; // dilution-attenuation factor 1 / (Ex * Erf(ry) * Fz)
    Result S1;  // soil concentration in equilibrium with ConcLimite in pore water
};
// The chain towards the point of compliance (surfaceWater false: distance
// DistPuntoConf) or the surface water (true: distance DistRisIdrSup, source
// length in the mixing depth and in LDF divided by 100). A distance of 0 is
// taken as 0.1 cm. Sd is SpessAcqConProd for "P", else SpessAcqConMigFas.
// Dair == 0 takes both organic-carbon fractions as 1 (KocKol is then the
// partition coefficient, as for a metal). An empty KocKol is taken as 0 (no
// sorption, no retardation) and an empty H as 0 (none in the soil air):
// the most leaching, on the side of protection; ingressiIndice (doses.h)
// marks both, for the callers to say so.
TermiTrasporto CalcolaTrasporto(const SiteParams &site, bool surfaceWater, Sorgente sorgente,
                                Num Dair, Num ConcLimite, Num KocKol, Num H, bool Metallo);

// Exceedance index of the groundwater resource at the point of compliance.
//  "P" Sol / Cw, "F" ConcFalda / Cw, with Cw = DAF * ConcLimite; 0 when Cw is
//      0 or Null (no or zero ConcLimite).
//  "S" max(ConcSup, ConcProf) / Cs, Cs = S1 * LDF * DAF; 0 when Cs is 0 or Null.
//  "E" ConcEluato / (ConcLimite * LDF * DAF) when ConcEluato > 0, else 0;
//      a ConcLimite of 0 is then NotComputable.
Result RischioPuntoConf(const SiteParams &site, Sorgente sorgente, double ConcSup, double ConcProf,
                        Num ConcFalda, Num ConcEluato, Num Sol, Num Dair, Num ConcLimite,
                        Num KocKol, Num H, bool Metallo);

// Exceedance index of the surface-water resource: the concentration Cb
// reaching the bank ("P" Sol/DAF, "F" ConcFalda/DAF,
// "S" max(ConcSup,ConcProf)*ConcLimite/(DAF*S1*LDF), "E" ConcEluato/(LDF*DAF)),
// mixed with the river M = Acquesuperf*(Qr+Qf) / (Acquesuperf*Qf + Qr*Cr),
// index = Cb / (Acquesuperf*M) / 100. 0 when Acquesuperf is Null or 0.
Result RischioRisIdrSup(const SiteParams &site, Sorgente sorgente, Num Acquesuperf, double ConcSup,
                        double ConcProf, Num ConcFalda, Num ConcEluato, Num Sol, Num Dair,
                        Num ConcLimite, Num KocKol, Num H, bool Metallo);

// Target groundwater concentration of a contaminant (ConcLimite).
struct LimiteFalda {
    // mg/l; nullopt when no target can be made (no tabulated limit, no
    // ingestion slope factor, no ingestion tolerable daily intake).
    std::optional<double> ConcLimite;
    bool surrogato = false; // not the tabulated DM471_Falda
    // " *" behind every index of a surrogate target, "" otherwise.
    std::string_view marcatore() const { return surrogato ? " *" : ""; }
};
// DM471_Falda when the library has it (ValoreTabulato: a limit stored as 0
// is none). Otherwise a surrogate from the ingestion values only, read the
// same way: carcinogenic 1e-5*70*70*365 / (SfIng*2*350*30) with an SfIng,
// non-carcinogenic TdiIng*70*365/700 with a TdiIng, the smaller (protective)
// one when both exist. Inhalation values alone give no target.
LimiteFalda CalcolaLimiteSurrogato(const Contaminant &c);

// The exceedance index of one source of a contaminant towards the resource
// (superficiale: the surface water), with the arguments every water-resource
// result passes: an empty groundwater or eluate concentration reads 0 (none
// measured); the library values pass as stored: an empty KocKol or H is
// taken as 0 by the chain, an empty solubility leaves "P" NotComputable
// (ingressiIndice, doses.h, names both kinds). Dair passes as stored: 0
// would mean "KocKol is already the partition coefficient", which an
// unknown Dair does not say.
Result IndiceRisorsa(const SiteParams &site, bool superficiale, Sorgente sorgente,
                     const Contaminant &c, const Concentrations &conc, const LimiteFalda &limite);

} // namespace vesk
