// A calculation run over 200 substances: the twelve human pathways for the
// three receptors (intakes, risks, hazard quotients) and the water indices of
// the four sources for both resources. Reports the time per substance and the
// heap allocations made inside the loop (expected 0).
#include "model/model.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Counts the calls to the replaced operator new below across the whole process. Each timed run
// reads it before and after and keeps only the difference, and relaxed ordering is enough because
// only the count is read.
std::atomic<long> g_allocations{0};

}

// Replaces the global single-object operator new so that each heap allocation made through it is
// counted. A zero-byte request becomes one byte, since malloc(0) may return null while operator
// new must return a non-null pointer. A failed malloc throws bad_alloc, as the standard form
// requires.
void *operator new(std::size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
// These pair with the malloc above; GCC cannot see that they replace the
// global pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void *p) noexcept { std::free(p); }
// The sized form is replaced as well, so that deletes that pass a size also reach free and match
// the malloc above.
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace vesk;

namespace {

// Also serves as the factor that turns runs into substances in the time_per_substance counter.
constexpr int kSubstances = 200;

SiteParams site()
{
    SiteParams s;
    s.AriaNelNonSat = 0.26, s.AcquaNelNonSat = 0.12, s.AriaInFratture = 0.26;
    s.AcquaInFratture = 0.12, s.AriaInFrangiaCap = 0.038, s.AcquaInFrangiaCap = 0.342;
    s.ProfSorgSuoloSup = 50, s.ProfSorgSuoloProf = 200, s.DenSec = 1.7, s.FocNonSat = 0.01;
    s.VelVen = 225, s.AltZonaMisc = 200, s.LarSor = 45, s.LarSorTerreno = 45;
    s.LunSorTerreno = 45, s.LarZona = 45, s.TassoRicAriaRes = 0.5, s.AltEdRes = 250;
    s.SpessFondPar = 15, s.FrazFratt = 0.01, s.TassoRicAriaInd = 0.83, s.AltEdInd = 300;
    s.ParSuoloPol = 0.5, s.SggFal = 300, s.SpessFrangiaCap = 5, s.ProfProd = 300;
    s.LunSor = 45, s.DenSecAcq = 1.7, s.FocSat = 0.001, s.SpessAcq = 10;
    s.SpessAcqConMigFas = 2, s.SpessAcqConProd = 3, s.InfEff = 0.3, s.CondIdr = 10;
    s.GradIdr = 0.01, s.PorEff = 0.2, s.DispLon = 10, s.DispTra = 3.3, s.DispVer = 0.5;
    s.DistPuntoConf = 100, s.DistRisIdrSup = 200, s.ConcRisIdrSup = 0.001;
    s.PortRisIdrSup = 1, s.PortFalda = 0.01;
    return s;
}

ExposureParams exposure()
{
    ExposureParams x;
    x.Adulti = {70, 24, 350, 100, 5700, 1, 20, 20, 1};
    x.Bambini = {15, 6, 350, 200, 2800, 1, 7.6, 7.6, 1};
    x.Lavoratori = {70, 25, 250, 50, 3300, 1, 20, 20, 1};
    x.LunghezzaVita = 25550, x.CaricoSuoloSuPelle = 0.5;
    x.ConcentrazionePolevereAperto = 0.07, x.FrazionePolvereIndoor = 0.5;
    return x;
}

// Pairs a contaminant's properties with its concentrations, so that one vector entry carries
// everything one substance's calculation reads.
struct Substance {
    Contaminant c;
    Concentrations k;
};

// Builds varied but repeatable substances. Its allocations and the soil corrections happen before
// the timed loop, so they are not counted.
std::vector<Substance> substances(const SiteParams &s)
{
    std::vector<Substance> out;
    for (int i = 0; i < kSubstances; ++i) {
        // f cycles through 17 values, from 1.0 up to 3.08 in steps of 0.13. For example, i = 20
        // gives 20 % 17 = 3, so f = 1.39.
        const double f = 1.0 + (i % 17) * 0.13;
        Substance v;
        v.c.Dair = 0.05 * f, v.c.Dwat = 1e-5 * f, v.c.H = 0.02 * f, v.c.KocKol = 50 * f;
        v.c.Vapr = 10 * f, v.c.HW = 100 * f, v.c.Sol = 500 * f;
        v.c.SfIng = 0.01 * f, v.c.SfInal = 0.02 * f, v.c.TdiIng = 0.004 * f, v.c.TdiInal = 0.002 * f;
        // Every fifth substance (i = 0, 5, 10, ...) is a metal, and every fourth has free product,
        // so the calculations also take those branches.
        v.c.DABSI = 0.1, v.c.Metallo = i % 5 == 0, v.c.Acquesuperf = 0.01;
        // Only every third substance gets a groundwater limit; the others keep whatever the type
        // sets by default.
        if (i % 3 == 0)
            v.c.DM471_Falda = 0.01;
        // The corrected soil concentrations are computed once here, so the loop below times only
        // the risk equations.
        v.k.ConcSup = ConcSuoloCorretta(s, 10 * f).value();
        v.k.ConcProf = ConcSuoloCorretta(s, 20 * f).value();
        v.k.ConcFalda = 0.5 * f, v.k.ConcEluato = 0.1 * f, v.k.Lnapl = i % 4 == 0;
        out.push_back(v);
    }
    return out;
}

void BM_RunOf200Substances(benchmark::State &state)
{
    const SiteParams s = site();
    const ExposureParams x = exposure();
    const std::vector<Substance> all = substances(s);
    // Sums each iteration's allocation difference, which is then divided by the iteration count to
    // give the average per run.
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load(std::memory_order_relaxed);
        // Every result feeds this one sum, which is passed to DoNotOptimize so that the calls
        // cannot be dropped as unused.
        Sum total;
        for (const Substance &v : all) {
            for (Percorso p : kPercorsi) {
                const RisultatiPercorso r = CalcolaRischioPercorso(p, s, x, v.c, v.k);
                total.add(r.RischioResidenti);
                total.add(r.RischioLavoratori);
                total.add(r.HqBambini);
                total.add(r.HqAdulti);
                total.add(r.HqLavoratori);
            }
            // The surrogate limit depends only on the contaminant, so it is computed once per
            // substance and reused for all four sources.
            const Num limite = CalcolaLimiteSurrogato(v.c).ConcLimite;
            for (Sorgente src : {Sorgente::S, Sorgente::E, Sorgente::F, Sorgente::P}) {
                total.add(RischioPuntoConf(s, src, v.k.ConcSup, v.k.ConcProf, v.k.ConcFalda,
                                           v.k.ConcEluato, v.c.Sol, v.c.Dair, limite, v.c.KocKol,
                                           v.c.H, v.c.Metallo));
                total.add(RischioRisIdrSup(s, src, v.c.Acquesuperf, v.k.ConcSup, v.k.ConcProf,
                                           v.k.ConcFalda, v.k.ConcEluato, v.c.Sol, v.c.Dair, limite,
                                           v.c.KocKol, v.c.H, v.c.Metallo));
            }
        }
        benchmark::DoNotOptimize(total);
        // Expected to add 0. Any nonzero value means the calculation allocated memory inside the
        // loop.
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    // kIsRate divides the count by the elapsed time, and kInvert turns that rate into time per
    // substance. For example, 1000 runs × 200 = 200000 substances in 2 s gives 10 µs per
    // substance.
    state.counters["time_per_substance"] = benchmark::Counter(
        double(state.iterations()) * kSubstances,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_run"] =
        benchmark::Counter(double(allocations) / double(state.iterations()));
}
BENCHMARK(BM_RunOf200Substances)->Unit(benchmark::kMicrosecond);

// One pathway step (three receptors) and one water index, for scale.
void BM_PathwayStep(benchmark::State &state)
{
    const SiteParams s = site();
    const ExposureParams x = exposure();
    const Substance v = substances(s).front();
    // DenseRange(0, 11) registers one case for each index from 0 to 11, so kPercorsi must hold at
    // least twelve entries.
    const Percorso p = kPercorsi[std::size_t(state.range(0))];
    for (auto _ : state)
        benchmark::DoNotOptimize(CalcolaRischioPercorso(p, s, x, v.c, v.k));
}
BENCHMARK(BM_PathwayStep)->DenseRange(0, 11);

// Times only source S, with a fixed limit of 0.01 in place of the surrogate limit.
void BM_WaterIndex(benchmark::State &state)
{
    const SiteParams s = site();
    const Substance v = substances(s).front();
    for (auto _ : state)
        benchmark::DoNotOptimize(RischioPuntoConf(s, Sorgente::S, v.k.ConcSup, v.k.ConcProf,
                                                  v.k.ConcFalda, v.k.ConcEluato, v.c.Sol, v.c.Dair,
                                                  0.01, v.c.KocKol, v.c.H, v.c.Metallo));
}
BENCHMARK(BM_WaterIndex);

} // namespace
