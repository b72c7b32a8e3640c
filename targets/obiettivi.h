// Remediation targets: the site-specific acceptable levels (LAS) of every
// selected contaminant, twelve cells per substance. Cells 1-6 protect human
// health (residential 1-3, industrial 4-6; surface soil, deep soil,
// groundwater), cells 7-12 the groundwater resource at the point of
// compliance (7-9) and the surface-water resource (10-12), each from soil,
// eluate and groundwater. The additive variant shares the target risk among
// the carcinogens of concern and the acceptable hazard among the substances
// of concern acting on the same organ; it changes cells 1-6 only.
//
//     CalcoloLas c = CalcolaObiettivi(db, VarianteLas::Semplice);
//     if (c.esito == CalcoloLas::Esito::Calcolato) { lay the grid out, add c.righe }
//     show c.avvisi (a stop) and c.resoconto.messaggi()
//
// Plain data, no widgets. Every level is the unrounded double; the
// "scientific" text is made only for display (CellaLas::testo). A step that
// cannot be computed empties the cells that depend on it, each reported
// with every cause; a level built on an empty value taken as 0 says so.
// Nothing passes from one substance to the next. The targets window and the build step that derives the library's
// LAG limits both compute through CalcolaSostanzaLas.
#pragma once

#include "common/messaggio.h"
#include "model/model.h"
#include "run/esecuzione.h"
#include "run/resoconto.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vesk {

namespace db {
class Database;
}

enum class VarianteLas : std::uint8_t { Semplice, Additiva };

// The twelve result cells; arrays of cells are indexed by cell - 1.
inline constexpr int kCelleLas = 12;
// Cells whose matrix is soil: a level is a total soil concentration, capped
// at the saturation limit (1, 2, 4, 5 human health; 7, 10 water resources).
bool cellaDiSuolo(int cella);

// ---- The helpers of the calculation ------------------------------------------

// The larger of two values, the second when they are equal.
double Massimo(double valore1, double valore2);
// 0 when the sixteen values add up to 0; otherwise the smallest non-zero
// value, the search starting from 999999999 (so never more than that).
double MinimoDiversoDaZeroOrgani(const std::array<double, 16> &valori);

// The 16 target-organ fields of Contaminanti, in the order of the counts,
// of the organ shares and of the details grid; and their heading text ids.
const QStringList &campiOrgani();
int idTestoOrgano(int organo); // 2040 ... 2055

// ---- Library fields beyond the model's ---------------------------------------

// The Contaminanti columns the targets read as stored, for the run loader's
// colonneLibreria: Cancerogeno, the four LAG limits and DM471_Falda; the 16
// organs (campiOrgani) are its marcheLibreria.
QStringList colonneLibreriaLas();
struct VociLibreriaLas {
    bool cancerogeno = false;          // Cancerogeno reads "1"
    std::array<bool, 16> organi{};     // the organ field is not empty (" " and "0" count)
    // Read as numbers: empty or not a number reads 0.
    double lagRes = 0, lagInd = 0, lagResFalda = 0, lagIndFalda = 0, dm471Falda = 0;
};
// From a substance loaded with the columns and marks above.
VociLibreriaLas LeggiVociLas(const SostanzaEsecuzione &s);

// ---- Substances of concern (additive variant) ---------------------------------

struct ConteggiAdditivita {
    int cancerogeni = 0;            // carcinogens of concern
    std::array<int, 16> organi{};   // substances of concern acting on each organ
};
// The residential and industrial soil thresholds of a substance: the LAG
// limit, or with groundwater on the smaller non-zero of it and the limit
// that also protects the groundwater.
double SogliaResidenziale(const VociLibreriaLas &v, bool falda);
double SogliaIndustriale(const VociLibreriaLas &v, bool falda);
// Of concern: ConcSuolo above either threshold (a threshold of 0 is
// exceeded by any positive value) or, with groundwater on, ConcFalda above
// DM471_Falda. A missing concentration exceeds nothing.
bool SostanzaDiInteresse(const VociLibreriaLas &v, const QVariant &concSuolo,
                         const QVariant &concFalda, bool falda);
// The counts over the selected substances the library has.
ConteggiAdditivita ContaSostanzeDiInteresse(const Esecuzione &run, bool falda);

// ---- Per-pathway sums ------------------------------------------------------------

// The sums of a matrix: the hazard indices of adults, children and workers
// and the residential and industrial risks.
enum class SommaLas : std::uint8_t { HI_a, HI_c, HI_w, R_res, R_ind };
// The effect a sum adds and the receptors whose intakes make it.
struct SommaDiRecettori {
    Effetto effetto;
    std::span<const Receptor> recettori;
};
SommaDiRecettori sommaDiRecettori(SommaLas somma);
// A term that left its sum without a number: the pathway, the sum, the
// term as computed.
struct TermineFallito {
    Percorso percorso;
    SommaLas somma;
    Result valore;
};
// The sums of one matrix. A Result without a number is NotComputable (a
// term could not be computed; reason() names the first).
struct SommeMatrice {
    Result HI_a, HI_c, HI_w, R_res, R_ind;
    // Every term that left a sum without its number, in the order met.
    std::vector<TermineFallito> falliti;
};
struct SommeLas {
    SommeMatrice suoloSuperficiale, suoloProfondo, falda;
    const SommeMatrice &di(Matrix m) const;
};
// The sums over the ten pathways of surface soil, deep soil and
// groundwater that the site model has on (the groundwater ones also need
// Falda; the free-product vapours take no part). A slope factor or TDI that
// is missing or 0 means no such effect: its terms count 0, with no error.
// A term without a number because a value of the substance is empty (H,
// KocKol...) leaves its sum NotComputable (Result::requiredNull, the first
// such field), and so does a term that divides by zero; each is kept in
// falliti. Any other term without a number because an input is missing
// counts 0.
SommeLas CalcolaSommeLas(const SiteParams &site, const ExposureParams &esposizione,
                         const Contaminant &c, const Concentrations &k,
                         const CaratteristicheSito &modello);

// Soil saturation limit, mg/kg: Sol / ρb × (H θa + θw + Kd ρb), Kd = KocKol
// for a metal, else foc × KocKol; 999999 when Sol is missing or 0, or H is 0
// (a metal's empty H is 0). NotComputable("DenSec") when the bulk density is
// 0; requiredNull naming H (an organic substance's) or KocKol when the limit
// needs it and it is empty (ingressiSaturazione names them all).
Result SaturazioneSuolo(const SiteParams &site, const Contaminant &c);

// ---- One human-health cell ---------------------------------------------------------

// The levels of one cell in the matrix's stored terms (soil: multiplied
// back by 1 + θw). 0 means no level.
struct LivelliCella {
    Result nonCancerogeno; // the concentration at which the hazard index would be 1 (or its share)
    Result cancerogeno;    // the concentration at which the risk would be TR (or its share)
    Result las;            // MinimoTraNonNulli of the two
};
// HI and R of the cell's matrix and receptor, C the corrected concentration
// they come from, fattore 1 + θw for soil and 1 for groundwater. Additive:
// the counts and the organs the substance acts on.
LivelliCella LivelloCellaUomo(const Result &HI, const Result &R, double C, double TR,
                              double fattore, const ConteggiAdditivita *conteggi = nullptr,
                              const std::array<bool, 16> &organi = {});

// ---- The shown cells ------------------------------------------------------------------

struct CellaLas {
    enum class Stato : std::uint8_t {
        Vuota,          // no target (or switched off by the site model)
        Valore,         // the level
        Saturazione,    // the level is above the saturation limit: Csat shown in blue
        NonCalcolabile, // a step failed: empty, reported (motivo)
    };
    // The small members together: a row holds twelve cells.
    double valore = 0;        // unrounded: the level, or Csat
    const char *motivo = "";  // NonCalcolabile: the field that failed
    Stato stato = Stato::Vuota;
    bool surrogato = false;   // water cell of a substance without a tabulated groundwater limit
    Result::Cause causa = Result::Cause::None; // NonCalcolabile: how it failed

    bool mostrata() const { return stato == Stato::Valore || stato == Stato::Saturazione; }
    bool blu() const { return stato == Stato::Saturazione; }
    // "scientific" text, " *" behind a surrogate target; "" for an empty cell.
    QString testo() const;
};

// What a soil cell shows for a level: the level, or Csat when the level is
// above it; NotComputable when Csat is. A groundwater cell is never capped.
Result ValoreObiettivo(const Result &livello, const Result &Csat, bool suolo, bool *saturato = nullptr);

// A human-health cell: its level shows when it is not 0 and strictly below
// the measured value (a missing measured value shows nothing).
CellaLas CellaUomo(const Result &las, const Num &misurato, const Result &Csat, bool suolo);
// A water-resource cell: a target exists when the exceedance ratio is above
// 1; the level is the source's concentration over the ratio (soil: the
// larger corrected layer concentration, times fattore = 1 + θw).
CellaLas CellaRisorsa(const Result &rapporto, double concentrazione, double fattore,
                      const Result &Csat, bool suolo, bool surrogato);
// The level behind a water cell, whatever its ratio: concentration / ratio
// × fattore; 0 for a ratio of 0.
Result LivelloRisorsa(const Result &rapporto, double concentrazione, double fattore);

// ---- One run -----------------------------------------------------------------------

// A run prepared: the loaded project and what holds for every substance.
struct EsecuzioneLas {
    Esecuzione esecuzione;
    VarianteLas variante = VarianteLas::Semplice;
    double TR = 0;        // LimiteAccCanc, the target risk
    bool falda = false;   // the groundwater flag: Falda is 1
    bool eluato = false;  // the eluate flag (plain: Eluato 1 and some eluate above 0)
    ConteggiAdditivita conteggi; // additive only
    // Additive only: the library marks and limits of each substance of the
    // run, in its order, read once for the counts and the levels.
    QVector<VociLibreriaLas> voci;
    // The cells the site model lets show (receptors, sources, switches).
    std::array<bool, kCelleLas> attive{};
};
struct CaricamentoLas {
    std::optional<EsecuzioneLas> esecuzione;
    std::optional<Messaggio> arresto; // why nothing was computed
};
// Loads the project for a run: the one-row tables (exposure, site, site
// model, in this order: a missing row is text 314), the site and exposure
// values the switched-on receptors need (a missing one stops the run naming
// it), the target risk when a human receptor is on, the flags and, for the
// additive variant, the counts.
CaricamentoLas CaricaEsecuzioneLas(db::Database &db, VarianteLas variante);
// The same in two halves, for a window that keeps the loaded run between
// runs while the project stays as it was (run/conservata.h): the run of
// the variant read once, then prepared. The additive variant's load serves
// the plain one too, not the other way round.
CaricamentoEsecuzione CaricaEsecuzioneObiettivi(db::Database &db, VarianteLas variante);
CaricamentoLas CaricaEsecuzioneLas(const CaricamentoEsecuzione &caricata, VarianteLas variante);

// Everything computed for one substance.
struct SostanzaLas {
    SommeLas somme;
    Result Csat;
    LimiteFalda limite;
    // The level behind each cell (stored-concentration terms, before the
    // display test and the cap; 0: no level). Cells the site model keeps
    // off are not computed and hold 0.
    std::array<Result, kCelleLas> livelli{};
    std::array<CellaLas, kCelleLas> celle{};
    // A reason the substance was not computed at all (its library values or
    // concentrations could not be read), with the error number.
    std::optional<QPair<int, QString>> scartata;
};
// One substance of a prepared run; s.libreria must be set.
SostanzaLas CalcolaSostanzaLas(const EsecuzioneLas &run, const SostanzaEsecuzione &s);

// Whether a water-resource cell (7-12) computes a ratio for the substance:
// its source has a concentration and its resource a target to compare it
// with. Otherwise it has no level and nothing its level would rest on.
bool RapportoCalcolato(int cella, const Contaminant &c, const Concentrations &k,
                       const LimiteFalda &limite);
// The causes a substance's common part gives its blank cells: each cause
// of every term that left one of a cell's sums without a number, of its
// ratio, and of the saturation limit of a soil cell. The same for either
// variant: each cell's are made once, when a run first leaves it blank.
class CauseComuniLas {
public:
    // `cause`: those of the run's values.
    const QVector<CausaCella> &di(int cella, const EsecuzioneLas &run, const SostanzaEsecuzione &s,
                                  const SostanzaLas &r, CauseEsecuzione &cause);

private:
    QVector<std::pair<int, QVector<CausaCella>>> m_celle;
    std::optional<QVector<CausaCella>> m_saturazione; // of the soil cells
};
// Every cause of a cell left blank: those of the common part and
// otherwise the level's own; `comuni` keeps the first for the substance,
// `cause` those of the run's values.
QVector<CausaCella> CauseCellaLas(const EsecuzioneLas &run, const SostanzaEsecuzione &s,
                                  const SostanzaLas &r, int cella);
QVector<CausaCella> CauseCellaLas(const EsecuzioneLas &run, const SostanzaEsecuzione &s,
                                  const SostanzaLas &r, int cella, CauseComuniLas &comuni,
                                  CauseEsecuzione &cause);
// The empty values a water-resource cell's ratio took as 0 (none for a cell
// it did not compute).
std::vector<IngressoLetto> PresiZeroCellaLas(int cella, const Contaminant &c, const Concentrations &k,
                                             const LimiteFalda &limite);
// A cell as a message names it: its scenario or its resource, and its matrix ("Scenario
// residenziale / ricreativo - Suolo superficiale", "Risorsa idrica sotterranea - Suolo").
QString TestoCellaLas(int cella);

// One row of the result grid.
struct RigaLas {
    qint64 idContaminante = 0;
    QString nome;
    std::array<CellaLas, kCelleLas> celle{};
    // The grid row: the name and the twelve cell texts.
    QStringList testi() const;
};

struct CalcoloLas {
    enum class Esito {
        Fermato,   // nothing computed: the window empties its grid
        Calcolato, // lay the grid out anew and show righe
    };
    Esito esito = Esito::Fermato;
    VarianteLas variante = VarianteLas::Semplice;
    bool falda = false;
    bool eluato = false;
    // The target risk (LimiteAccCanc) the human-health cells rest on, with
    // the target hazard quotient 1; none when no such cell is on.
    std::optional<double> rischioObiettivo;
    ConteggiAdditivita conteggi;
    QVector<RigaLas> righe;         // substances with at least one shown cell, in run order
    bool avvisoSaturazione = false; // some shown cell is capped at Csat
    QVector<Messaggio> avvisi;      // why the run stopped
    // The substances left out, the cells left blank with their causes and
    // the values taken as 0, to say after the grid is filled.
    Resoconto resoconto;

    // The library keys of the rows, row for row.
    QVector<qint64> idContaminanti() const;
};

CalcoloLas CalcolaObiettivi(db::Database &db, VarianteLas variante);
CalcoloLas CalcolaObiettivi(const CaricamentoEsecuzione &caricata, VarianteLas variante);

// What no variant changes in a substance's targets (the sums, Csat, the
// water cells), for a window that keeps its loaded run between runs, with
// it (EsecuzioneConservata::derivato): the first run on the load makes it,
// the next ones of either variant only add their own human cells. Empty
// until then; it must never go with another load.
struct BasiLas {
    // Of a substance's common part, what a run reads again: a window keeps
    // one per substance, so only that (a whole SostanzaLas is twice as big).
    struct Base {
        SommeLas somme;
        Result Csat;
        std::array<CellaLas, kCelleLas - 6> celleRisorse{}; // cells 7-12
        std::optional<QPair<int, QString>> scartata;
        CauseComuniLas cause;
        // Takes them from a substance's common part.
        void tieni(SostanzaLas &&base);
        // Puts them back into a substance's common part.
        void riporta(SostanzaLas &base) const;
    };
    QVector<Base> sostanze; // one per substance of the run
};
CalcoloLas CalcolaObiettivi(const CaricamentoEsecuzione &caricata, VarianteLas variante, BasiLas *basi);

// ---- The details of additivity ------------------------------------------------------

struct RigaDettagliLas {
    QString nome;
    bool cancerogeno = false;
    std::array<bool, 16> organi{};
    // The grid row: the name, "X" or "" for the carcinogen and for each organ.
    QStringList testi() const;
};
// The carcinogen and organ marks of the listed substances, one row per key
// in the list's order, read afresh through the selection; a key the
// selection or the library no longer has gives no row.
QVector<RigaDettagliLas> CaricaDettagliLas(db::Database &db, const QVector<qint64> &idContaminanti);

} // namespace vesk
