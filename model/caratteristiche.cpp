// The site model's switch table and the pathway each switch names.
#include "model/caratteristiche.h"

namespace vesk {

namespace {

using T = SiteModelFieldKind;
// Each entry spells the member's own name as its field name, so the stored field name and the
// member it reads or writes cannot drift apart.
#define VESK_CAMPO(nome, tipo) SiteModelField{#nome, &CaratteristicheSito::nome, tipo}
// Entries are in the row's field order: the five sources, the twelve human pathways, the seven
// water pathways, the four receptors and LimiteAccCanc last, 29 in all; siteModelFields hands this
// array out unchanged.
constexpr SiteModelField kCampi[] = {
    VESK_CAMPO(TerrenoSup, T::Source),
    VESK_CAMPO(TerrenoProf, T::Source),
    VESK_CAMPO(Falda, T::Source),
    VESK_CAMPO(ProdottoLibero, T::Source),
    VESK_CAMPO(Eluato, T::Source),
    VESK_CAMPO(IngestSuolo, T::HumanPathway),
    VESK_CAMPO(ContDerm, T::HumanPathway),
    VESK_CAMPO(InaIndPol, T::HumanPathway),
    VESK_CAMPO(InaApePol, T::HumanPathway),
    VESK_CAMPO(VapIndSuoloSup, T::HumanPathway),
    VESK_CAMPO(VapApeSuoloSup, T::HumanPathway),
    VESK_CAMPO(VapIndSuoloPro, T::HumanPathway),
    VESK_CAMPO(VapApeSuoloPro, T::HumanPathway),
    VESK_CAMPO(VapIndFalda, T::HumanPathway),
    VESK_CAMPO(VapApeFalda, T::HumanPathway),
    VESK_CAMPO(VapIndProdLib, T::HumanPathway),
    VESK_CAMPO(VapApeProdLib, T::HumanPathway),
    VESK_CAMPO(DilFalda, T::WaterPathway),
    VESK_CAMPO(DilSuoloSup_RisIdr, T::WaterPathway),
    VESK_CAMPO(DilSuoloPro_RisIdr, T::WaterPathway),
    VESK_CAMPO(MigFaseFalda, T::WaterPathway),
    VESK_CAMPO(MigFase_RisIdr, T::WaterPathway),
    VESK_CAMPO(MigFaseProdLib, T::WaterPathway),
    VESK_CAMPO(MigFaseProdLib_RisIdr, T::WaterPathway),
    VESK_CAMPO(DestRes, T::Receptor),
    VESK_CAMPO(DestInd, T::Receptor),
    VESK_CAMPO(DestRisIdrSot, T::Receptor),
    VESK_CAMPO(DestRisIdrSup, T::Receptor),
    VESK_CAMPO(LimiteAccCanc, T::TargetRisk),
};
#undef VESK_CAMPO

// In the order of Percorso.
constexpr Num CaratteristicheSito::*kInterruttori[] = {
    &CaratteristicheSito::IngestSuolo,    &CaratteristicheSito::ContDerm,
    &CaratteristicheSito::InaIndPol,      &CaratteristicheSito::InaApePol,
    &CaratteristicheSito::VapIndSuoloSup, &CaratteristicheSito::VapApeSuoloSup,
    &CaratteristicheSito::VapIndSuoloPro, &CaratteristicheSito::VapApeSuoloPro,
    &CaratteristicheSito::VapIndFalda,    &CaratteristicheSito::VapApeFalda,
    &CaratteristicheSito::VapIndProdLib,  &CaratteristicheSito::VapApeProdLib,
};
// interruttore and campoPercorso index kInterruttori by the Percorso value, so the build stops
// here if Percorso and this table ever differ in length.
static_assert(std::size(kInterruttori) == kPercorsi.size());

} // namespace

std::span<const SiteModelField> siteModelFields() { return kCampi; }

// Finds the pathway's name by searching kCampi for the entry whose member pointer equals the
// pathway's switch; Percorso::ContDerm, for example, yields "ContDerm".
std::string_view campoPercorso(Percorso p)
{
    for (const SiteModelField &c : kCampi)
        if (c.member == kInterruttori[static_cast<int>(p)])
            return c.name;
    // An empty view when no entry of kCampi holds that switch.
    return {};
}

bool CaratteristicheSito::sorgenteMostrata(bool superficiale, Sorgente s, bool eluatoPresente,
                                           bool lnaplPresente) const
{
    // For the surface water either soil layer's leaching pathway is enough; for the groundwater
    // point DilFalda alone decides, since it serves both layers.
    const bool suolo = superficiale ? attivo(DilSuoloSup_RisIdr) || attivo(DilSuoloPro_RisIdr)
                                    : attivo(DilFalda);
    switch (s) {
    case Sorgente::S: return suolo;
    // The eluate column needs the soil leaching on as well, plus its own source switch and a
    // measured eluate.
    case Sorgente::E: return suolo && attivo(Eluato) && eluatoPresente;
    // The dissolved phase looks only at its migration switch here; the Falda gate is added by
    // sorgenteAttiva.
    case Sorgente::F: return attivo(superficiale ? MigFase_RisIdr : MigFaseFalda);
    case Sorgente::P: {
        const Num &migrazione = superficiale ? MigFaseProdLib_RisIdr : MigFaseProdLib;
        // Only an exact 0 hides the free product: Null, 2 or any other value keeps it shown,
        // unlike attivo, which needs 1.
        return !(migrazione && *migrazione == 0.0) && lnaplPresente;
    }
    }
    // Reached only for a Sorgente value outside the four cases.
    return false;
}

bool CaratteristicheSito::sorgenteAttiva(bool superficiale, Sorgente s, bool eluatoPresente,
                                         bool lnaplPresente) const
{
    // Both the dissolved phase and the free product also need their source switch to hold 1; S and
    // E go straight to sorgenteMostrata.
    if ((s == Sorgente::F && !attivo(Falda)) || (s == Sorgente::P && !attivo(ProdottoLibero)))
        return false;
    return sorgenteMostrata(superficiale, s, eluatoPresente, lnaplPresente);
}

const Num &CaratteristicheSito::interruttore(Percorso p) const
{
    // Reads the switch through the member pointer that kInterruttori keeps at the pathway's index.
    return this->*kInterruttori[static_cast<int>(p)];
}

} // namespace vesk
