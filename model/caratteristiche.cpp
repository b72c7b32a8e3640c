#include "model/caratteristiche.h"

namespace vesk {

namespace {

using T = TipoCampoSito;
#define VESK_CAMPO(nome, tipo) CampoSito{#nome, &CaratteristicheSito::nome, tipo}
constexpr CampoSito kCampi[] = {
    VESK_CAMPO(TerrenoSup, T::Sorgente),
    VESK_CAMPO(TerrenoProf, T::Sorgente),
    VESK_CAMPO(Falda, T::Sorgente),
    VESK_CAMPO(ProdottoLibero, T::Sorgente),
    VESK_CAMPO(Eluato, T::Sorgente),
    VESK_CAMPO(IngestSuolo, T::PercorsoUomo),
    VESK_CAMPO(ContDerm, T::PercorsoUomo),
    VESK_CAMPO(InaIndPol, T::PercorsoUomo),
    VESK_CAMPO(InaApePol, T::PercorsoUomo),
    VESK_CAMPO(VapIndSuoloSup, T::PercorsoUomo),
    VESK_CAMPO(VapApeSuoloSup, T::PercorsoUomo),
    VESK_CAMPO(VapIndSuoloPro, T::PercorsoUomo),
    VESK_CAMPO(VapApeSuoloPro, T::PercorsoUomo),
    VESK_CAMPO(VapIndFalda, T::PercorsoUomo),
    VESK_CAMPO(VapApeFalda, T::PercorsoUomo),
    VESK_CAMPO(VapIndProdLib, T::PercorsoUomo),
    VESK_CAMPO(VapApeProdLib, T::PercorsoUomo),
    VESK_CAMPO(DilFalda, T::PercorsoAcqua),
    VESK_CAMPO(DilSuoloSup_RisIdr, T::PercorsoAcqua),
    VESK_CAMPO(DilSuoloPro_RisIdr, T::PercorsoAcqua),
    VESK_CAMPO(MigFaseFalda, T::PercorsoAcqua),
    VESK_CAMPO(MigFase_RisIdr, T::PercorsoAcqua),
    VESK_CAMPO(MigFaseProdLib, T::PercorsoAcqua),
    VESK_CAMPO(MigFaseProdLib_RisIdr, T::PercorsoAcqua),
    VESK_CAMPO(DestRes, T::Recettore),
    VESK_CAMPO(DestInd, T::Recettore),
    VESK_CAMPO(DestRisIdrSot, T::Recettore),
    VESK_CAMPO(DestRisIdrSup, T::Recettore),
    VESK_CAMPO(LimiteAccCanc, T::Limite),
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
static_assert(std::size(kInterruttori) == kPercorsi.size());

} // namespace

std::span<const CampoSito> campiCaratteristiche() { return kCampi; }

std::string_view campoPercorso(Percorso p)
{
    for (const CampoSito &c : kCampi)
        if (c.membro == kInterruttori[static_cast<int>(p)])
            return c.nome;
    return {};
}

const Num &CaratteristicheSito::interruttore(Percorso p) const
{
    return this->*kInterruttori[static_cast<int>(p)];
}

} // namespace vesk
