// Groundwater transport and the water-resource exceedance indices.
#include "model/groundwater.h"

#include "model/arith.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vesk {

using namespace arith;

namespace {

// Half-life of 1e9 days: practically no decay.
constexpr double kLambda = std::numbers::ln2 / 1e9;
// 1 / 10^6, as the chain writes it.
constexpr double kC = 1.0 / 1e6;

// A divisor behind a "≠ 0" guard: no number or zero fails the guard (index
// 0); NotComputable still reaches the caller.
bool guardFails(const Result &divisor, Result &out)
{
    if (divisor.isNotComputable()) {
        out = divisor;
        return true;
    }
    if (!divisor || divisor.value() == 0.0) {
        out = R(0.0);
        return true;
    }
    return false;
}

double maxSoil(double ConcSup, double ConcProf) { return ConcProf > ConcSup ? ConcProf : ConcSup; }

const char *firstZeroMix(const SiteParams &s)
{
    if (s.CondIdr == 0.0) return "CondIdr";
    if (s.GradIdr == 0.0) return "GradIdr";
    return "SpessAcq";
}

} // namespace

double Erf(double X)
{
    const double t = 1.0 / (std::fabs(X * 0.3275911) + 1.0);
    const double y =
        1.0
        - (((((t * 1.061405429 + (-1.453152027)) * t + 1.421413741) * t + (-0.284496736)) * t
            + 0.254829592)
           * t)
              * std::exp(-(X * X));
    return X < 0 ? -y : y;
}

TermiTrasporto CalcolaTrasporto(const SiteParams &s, bool surfaceWater, Sorgente sorgente,
                                Num Dair, Num ConcLimite, Num KocKol, Num H, bool Metallo)
{
    TermiTrasporto t;
    const double aT = s.DispTra * 100.0;
    const double aV = s.DispVer * 100.0;
    const double aL = s.DispLon * 100.0;
    double x = (surfaceWater ? s.DistRisIdrSup : s.DistPuntoConf) * 100.0;
    if (x == 0.0)
        x = 0.1;
    const double Sd = sorgente == Sorgente::P ? s.SpessAcqConProd : s.SpessAcqConMigFas;

    t.ry = div(s.LarSor * 100.0, sqrtOf(R(aT * x), "DispTra") * 4.0, "DispTra");
    t.rz = div(Sd * 100.0, 2.0 * sqrtOf(R(aV * x), "DispVer"), "DispVer");
    const double q = s.CondIdr * s.GradIdr; // Darcy flux, m/day
    const Result v = div(q, s.PorEff, "PorEff");

    // Mixing depth; towards the surface water the source length enters in
    // hundredths, and so it does in the leachate dilution below.
    const char *mixReason = firstZeroMix(s);
    Result E1, dm;
    if (!surfaceWater) {
        E1 = expOf(div(((-s.LunSor) * s.InfEff) / 365.0, q * s.SpessAcq, mixReason));
        dm = sqrtOf(R((0.0112 * s.LunSor) * s.LunSor), "LunSor") + s.SpessAcq * (1.0 - E1);
    } else {
        E1 = expOf(div(((-s.LunSor / 100.0) * s.InfEff) / 365.0, q * s.SpessAcq, mixReason));
        dm = sqrtOf(R((((0.0112 * s.LunSor) / 100.0) * s.LunSor) / 100.0), "LunSor")
             + s.SpessAcq * (1.0 - E1);
    }
    if (dm && dm.value() > s.SpessAcq)
        dm = R(s.SpessAcq);
    t.dm = dm;
    const char *ldfReason = s.InfEff == 0.0 ? "InfEff" : "LunSor";
    const double infiltrazione = surfaceWater ? ((s.InfEff / 365.0) * s.LunSor) / 100.0
                                              : (s.InfEff / 365.0) * s.LunSor;
    t.LDF = 1.0 + div(q * dm, infiltrazione, ldfReason);

    // Dair of 0 marks a substance whose KocKol is already the partition
    // coefficient.
    const bool kocIsKd = Dair && *Dair == 0.0;
    const double foc = kocIsKd ? 1.0 : s.FocNonSat;
    const double focs = kocIsKd ? 1.0 : s.FocSat;
    // An empty partition coefficient is no sorption, an empty Henry
    // constant no share in the soil air (a metal's is none anyway): either
    // can only raise the leaching and hasten the plume, on the side of
    // protection. The callers say so where they take it (ingressiIndice).
    const double koc = KocKol.value_or(0.0);
    const double h = H.value_or(0.0);
    const double Kd = Metallo ? koc : koc * foc;
    t.S1 = R(ConcLimite) * (Kd + div(s.AcquaNelNonSat + s.AriaNelNonSat * h, s.DenSec, "DenSec"));

    const double Kds = Metallo ? koc : koc * focs;
    t.u = div(v, 1.0 + div(Kds * s.DenSecAcq, s.PorEff, "PorEff"), "PorEff");
    const Result radice =
        sqrtOf(1.0 + div((4.0 * kLambda) * aL, t.u * 100.0, "CondIdr*GradIdr"), "DispLon");
    t.Ex = expOf(div(x, 2.0 * aL, "DispLon") * (1.0 - radice));

    const Result A = (kC * t.Ex) * (t.ry ? R(Erf(t.ry.value())) : t.ry);
    Result Fz = t.rz ? R(Erf(t.rz.value())) : t.rz;
    if (s.SpessAcq <= Sd && Fz)
        Fz = R(1.0);
    // Depth limit: beyond xb the plume has reached the aquifer's bottom.
    double delta = s.SpessAcq * 100.0 - Sd * 100.0;
    if (delta == 0.0)
        delta = 1e-4;
    const Result xb = div(delta * delta, aV, "DispVer");
    if (!xb) {
        Fz = worse(Fz, xb);
    } else if (xb.value() < x) {
        // A gap so thin that its square underflows leaves xb at 0: the
        // divisor is guarded like every other one.
        const Result arg = div(Sd * 100.0, 2.0 * sqrtOf(R(aV * xb.value()), "DispVer"), "SpessAcq - Sd");
        Fz = arg ? R(Erf(arg.value())) : arg;
    }
    t.Fz = Fz;
    t.DAF = div(kC, A * t.Fz, "DAF");
    return t;
}

Result RischioPuntoConf(const SiteParams &site, Sorgente sorgente, double ConcSup, double ConcProf,
                        Num ConcFalda, Num ConcEluato, Num Sol, Num Dair, Num ConcLimite,
                        Num KocKol, Num H, bool Metallo)
{
    const TermiTrasporto t =
        CalcolaTrasporto(site, false, sorgente, Dair, ConcLimite, KocKol, H, Metallo);
    Result out;
    switch (sorgente) {
    case Sorgente::P:
    case Sorgente::F: {
        if (sorgente == Sorgente::P && !Sol)
            return Result::requiredNull("Sol");
        // Without a target (no ConcLimite) the guard below gives 0; a chain
        // that cannot be worked out (a zero divisor) is reported instead.
        if (t.DAF.isNotComputable())
            return t.DAF;
        const Result Cw = t.DAF * R(ConcLimite);
        if (guardFails(Cw, out))
            return out;
        return div(R(sorgente == Sorgente::P ? Sol : ConcFalda), Cw, "ConcLimite");
    }
    case Sorgente::S: {
        const Result Cs = t.S1 * t.LDF * t.DAF;
        if (guardFails(Cs, out))
            return out;
        return div(maxSoil(ConcSup, ConcProf), Cs, "ConcLimite");
    }
    case Sorgente::E:
        if (!(ConcEluato && *ConcEluato > 0.0))
            return R(0.0);
        return div(R(ConcEluato), (R(ConcLimite) * t.LDF) * t.DAF,
                   ConcLimite && *ConcLimite == 0.0 ? "ConcLimite" : "DAF");
    }
    return Result::missing();
}

Result RischioRisIdrSup(const SiteParams &site, Sorgente sorgente, Num Acquesuperf, double ConcSup,
                        double ConcProf, Num ConcFalda, Num ConcEluato, Num Sol, Num Dair,
                        Num ConcLimite, Num KocKol, Num H, bool Metallo)
{
    if (!Acquesuperf || *Acquesuperf == 0.0)
        return R(0.0);
    const double a = *Acquesuperf;
    const TermiTrasporto t =
        CalcolaTrasporto(site, true, sorgente, Dair, ConcLimite, KocKol, H, Metallo);

    Result Cb;
    switch (sorgente) {
    case Sorgente::P: Cb = Sol ? div(R(Sol), t.DAF, "DAF") : Result::requiredNull("Sol"); break;
    case Sorgente::F: Cb = div(R(ConcFalda), t.DAF, "DAF"); break;
    case Sorgente::S:
        Cb = div(maxSoil(ConcSup, ConcProf) * R(ConcLimite), (t.DAF * t.S1) * t.LDF,
                 ConcLimite && *ConcLimite == 0.0 ? "ConcLimite" : "DAF");
        break;
    case Sorgente::E: Cb = div(R(ConcEluato), t.LDF * t.DAF, "DAF"); break;
    }

    // Dilution in the river (NRA, 1994).
    const double Qf = site.PortFalda, Qr = site.PortRisIdrSup, Cr = site.ConcRisIdrSup;
    const Result M = div(a * (Qr + Qf), (a * Qf) + Qr * Cr, "PortFalda");
    return div(div(Cb, a * M, "PortRisIdrSup + PortFalda"), 100.0, "100");
}

LimiteFalda CalcolaLimiteSurrogato(const Contaminant &c)
{
    // A limit stored as 0 is no tabulated limit, as a toxicity value of 0 is none.
    if (const Num tabulato = ValoreTabulato(c.DM471_Falda))
        return {*tabulato, false};
    LimiteFalda out{std::nullopt, true};
    // Ingestion values only: drinking water is the exposure of this target.
    if (const Num sf = ValoreTabulato(c.SfIng)) {
        const double cancerogeno = (1e-5 * 70 * 70 * 365) / (*sf * 2 * 350 * 30);
        if (std::isfinite(cancerogeno))
            out.ConcLimite = cancerogeno;
    }
    if (const Num tdi = ValoreTabulato(c.TdiIng)) {
        const double nc = (1 * *tdi * 70 * 365) / 700;
        if (std::isfinite(nc))
            out.ConcLimite = out.ConcLimite ? std::min(*out.ConcLimite, nc) : nc;
    }
    return out;
}

Result IndiceRisorsa(const SiteParams &s, bool superficiale, Sorgente src, const Contaminant &c,
                     const Concentrations &conc, const LimiteFalda &limite)
{
    // An unmeasured concentration sends nothing.
    const Num concFalda = conc.ConcFalda.value_or(0.0);
    const Num eluato = conc.ConcEluato.value_or(0.0);
    if (superficiale)
        return RischioRisIdrSup(s, src, c.Acquesuperf, conc.ConcSup, conc.ConcProf, concFalda,
                                eluato, c.Sol, c.Dair, limite.ConcLimite, c.KocKol, c.H, c.Metallo);
    return RischioPuntoConf(s, src, conc.ConcSup, conc.ConcProf, concFalda, eluato, c.Sol, c.Dair,
                            limite.ConcLimite, c.KocKol, c.H, c.Metallo);
}

} // namespace vesk
