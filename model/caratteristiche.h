// The conceptual site model as the one row of CARATTERISTICHESITO stores it:
// every source, pathway and receptor switch and the target risk. This is the
// one place that names the switches; the site-model window writes the row,
// every calculation and the main window read it (model_db.h does both).
#pragma once

#include "model/doses.h"
#include "model/result.h"

#include <span>
#include <string_view>

namespace vesk {

struct CaratteristicheSito {
    // Each switch as stored: 0 off, 1 on (2 only from a greyed box); Null stays
    // Null, so that a reader comparing with 0 or 1 sees neither.
    // Sources (Falda and ProdottoLibero are derived from their pathways on save).
    Num TerrenoSup, TerrenoProf, Falda, ProdottoLibero, Eluato;
    // The twelve human pathways, named as Percorso.
    Num IngestSuolo, ContDerm, InaIndPol, InaApePol;
    Num VapIndSuoloSup, VapApeSuoloSup, VapIndSuoloPro, VapApeSuoloPro;
    Num VapIndFalda, VapApeFalda, VapIndProdLib, VapApeProdLib;
    // The water pathways (DilFalda serves both soil layers).
    Num DilFalda, DilSuoloSup_RisIdr, DilSuoloPro_RisIdr;
    Num MigFaseFalda, MigFase_RisIdr, MigFaseProdLib, MigFaseProdLib_RisIdr;
    // Receptors.
    Num DestRes, DestInd, DestRisIdrSot, DestRisIdrSup;
    // The target carcinogenic risk, written only by the human-health risk window.
    Num LimiteAccCanc;

    // A switch is on only when it holds 1, as LeggiCaratteristicheSito reads
    // the row (db::storedNumber): Null, missing or any other value is off.
    static bool attivo(const Num &v) { return v && *v == 1.0; }
    // A receptor or group "reads 0": missing, or a number that is 0.
    static bool zero(const Num &v) { return !v || *v == 0.0; }

    const Num &interruttore(Percorso p) const;
    // The pathway's switch is on, with PercorsoAttivo's gates (Falda for the
    // groundwater vapours, a free-product substance for the free-product ones).
    bool percorsoAttivo(Percorso p, bool lnaplPresente) const
    {
        return PercorsoAttivo(p, attivo(interruttore(p)), attivo(Falda), lnaplPresente);
    }
    // The result column of a water-resource source shows (superficiale: the
    // surface water): soil leaching when a leaching pathway towards the
    // resource is on; the eluate with it, when Eluato is on and some eluate
    // was measured; the dissolved phase when its migration is on; the free
    // product when its migration does not hold 0 (an empty switch does not
    // turn it off) and some selected substance has free product.
    bool sorgenteMostrata(bool superficiale, Sorgente s, bool eluatoPresente, bool lnaplPresente) const;
    // The index of a water-resource source is asked for: its column shows
    // and, for the dissolved phase and the free product, Falda or
    // ProdottoLibero is on. The receptor is the caller's.
    bool sorgenteAttiva(bool superficiale, Sorgente s, bool eluatoPresente, bool lnaplPresente) const;
};

enum class SiteModelFieldKind : std::uint8_t { Source, HumanPathway, WaterPathway, Receptor, TargetRisk };

struct SiteModelField {
    std::string_view name; // field name
    Num CaratteristicheSito::*member;
    SiteModelFieldKind kind;
};

// Every field of the row in table order: the 28 switches, then LimiteAccCanc.
std::span<const SiteModelField> siteModelFields();
// The switch field of a human pathway, e.g. "IngestSuolo".
std::string_view campoPercorso(Percorso p);

} // namespace vesk
