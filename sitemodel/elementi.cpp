// The site-model diagram's pieces as data: boxes, panels, lines.
#include "sitemodel/elementi.h"

namespace vesk::flow {

namespace {

using C = Casella;
using G = Gruppo;
using L = Linea;
using P = Pannello;
using R = Ruolo;
using S = CaratteristicheSito;

// The panel's index in the form DatiCasella stores it. -1 marks a box that sits in no panel, which
// is so for the four sources.
constexpr int pan(P p) { return int(p); }

// One row per box, read by int(Casella), so the rows follow the enumeration's order. Each row
// holds a name, a role, a number, a group, the panel the box sits in, a flag and the member of
// CaratteristicheSito it stands for. The number repeats across groups: 144 and 145 are on every
// vapour box. ckPE_DilSuoSuolo and ckPE_DilSuoSuolo_Prof point at the same member, DilFalda. The
// four receptors carry TerrenoSup as their group though they sit in the receptor frames.
constexpr DatiCasella kCaselle[] = {
    {"lcTerrenoSup", R::Sorgente, 505, G::TerrenoSup, -1, false, &S::TerrenoSup},
    {"lcTerrenoProf", R::Sorgente, 506, G::TerrenoProf, -1, false, &S::TerrenoProf},
    {"lcFalda", R::Sorgente, 507, G::Falda, -1, false, &S::Falda},
    {"lcProdotto", R::Sorgente, 508, G::Prodotto, -1, false, &S::ProdottoLibero},
    {"ckPE_IngSuoSuolo", R::PercorsoUomo, 140, G::TerrenoSup, pan(P::frTerrenoSup), true, &S::IngestSuolo},
    {"ckPE_ConDerSuolo", R::PercorsoUomo, 141, G::TerrenoSup, pan(P::frTerrenoSup), true, &S::ContDerm},
    {"ckPE_InaIndSuolo", R::PercorsoUomo, 142, G::TerrenoSup, pan(P::frTerrenoSup), true, &S::InaIndPol},
    {"ckPE_InaApeSuolo", R::PercorsoUomo, 143, G::TerrenoSup, pan(P::frTerrenoSup), true, &S::InaApePol},
    {"ckPE_VapIndSup", R::PercorsoUomo, 144, G::TerrenoSup, pan(P::frTerrenoSup), true, &S::VapIndSuoloSup},
    {"ckPE_VapApeSup", R::PercorsoUomo, 145, G::TerrenoSup, pan(P::frTerrenoSup), true, &S::VapApeSuoloSup},
    {"ckPE_DilSuoSuolo", R::PercorsoAcqua, 146, G::TerrenoSup, pan(P::frDil_Sup_Conf), false, &S::DilFalda},
    {"ckPE_DilSup_RisIdr", R::PercorsoAcqua, 147, G::TerrenoSup, pan(P::frDil_Sup_RisIdr), true,
     &S::DilSuoloSup_RisIdr},
    {"ckPE_VapInd", R::PercorsoUomo, 144, G::TerrenoProf, pan(P::frTerrenoProf), true, &S::VapIndSuoloPro},
    {"ckPE_VapOut", R::PercorsoUomo, 145, G::TerrenoProf, pan(P::frTerrenoProf), true, &S::VapApeSuoloPro},
    {"ckPE_DilSuoSuolo_Prof", R::PercorsoAcqua, 164, G::TerrenoProf, pan(P::frDil_Prof_Conf), false,
     &S::DilFalda},
    {"ckPE_DilPro_RisIdr", R::PercorsoAcqua, 163, G::TerrenoProf, pan(P::frDil_Prof_RisIdr), false,
     &S::DilSuoloPro_RisIdr},
    {"ckPE_VapIndFalda", R::PercorsoUomo, 144, G::Falda, pan(P::frFalda), true, &S::VapIndFalda},
    {"ckPE_VapApeFalda", R::PercorsoUomo, 145, G::Falda, pan(P::frFalda), true, &S::VapApeFalda},
    {"ckPE_MigFasFalda", R::PercorsoAcqua, 148, G::Falda, pan(P::frMigr_Conf), false, &S::MigFaseFalda},
    {"ckPE_Mig_RisIdr", R::PercorsoAcqua, 149, G::Falda, pan(P::frMigr_RisIdr), true, &S::MigFase_RisIdr},
    {"ckPE_VapIndProdotto", R::PercorsoUomo, 144, G::Prodotto, pan(P::frProdotto), true, &S::VapIndProdLib},
    {"ckPE_VapApeProdotto", R::PercorsoUomo, 145, G::Prodotto, pan(P::frProdotto), true, &S::VapApeProdLib},
    {"ckPE_MigFasProdotto", R::PercorsoAcqua, 150, G::Prodotto, pan(P::frProd_Conf), false,
     &S::MigFaseProdLib},
    {"ckPE_Mig_Prod_RisIDr", R::PercorsoAcqua, 151, G::Prodotto, pan(P::frProd_RisIdr), false,
     &S::MigFaseProdLib_RisIdr},
    {"lcDest_Res", R::Recettore, 153, G::TerrenoSup, pan(P::frUomo), false, &S::DestRes},
    {"lcDest_Com", R::Recettore, 154, G::TerrenoSup, pan(P::frUomo), false, &S::DestInd},
    {"ckDest_Sott", R::Recettore, 156, G::TerrenoSup, pan(P::frRis_Idr), false, &S::DestRisIdrSot},
    {"ckDest_Sup", R::Recettore, 157, G::TerrenoSup, pan(P::frRis_Idr), false, &S::DestRisIdrSup},
};
// Only the count is checked, not the order of the rows.
static_assert(std::size(kCaselle) == kNumCaselle);

// Every box in enumeration order, built once at compile time. tutteLeCaselle hands out a span over
// this static array, which lives as long as the program.
constexpr auto kTutte = [] {
    std::array<Casella, kNumCaselle> a{};
    for (int i = 0; i < kNumCaselle; ++i)
        a[std::size_t(i)] = Casella(i);
    return a;
}();

// Panel names and groups, read by int(Pannello) just as the layout reads its sizes, so both tables
// follow one order. The two receptor frames are filed under TerrenoSup.
constexpr DatiPannello kPannelli[] = {
    {"frTerrenoSup", G::TerrenoSup},   {"frDil_Sup_Conf", G::TerrenoSup},  {"frDil_Sup_RisIdr", G::TerrenoSup},
    {"frTerrenoProf", G::TerrenoProf}, {"frDil_Prof_Conf", G::TerrenoProf}, {"frDil_Prof_RisIdr", G::TerrenoProf},
    {"frFalda", G::Falda},             {"frMigr_Conf", G::Falda},          {"frMigr_RisIdr", G::Falda},
    {"frProdotto", G::Prodotto},       {"frProd_Conf", G::Prodotto},       {"frProd_RisIdr", G::Prodotto},
    {"frUomo", G::TerrenoSup},         {"frRis_Idr", G::TerrenoSup},
};
static_assert(std::size(kPannelli) == kNumPannelli);

// The water boxes of each source group, carried by kDatiGruppi. Surface soil's list also holds
// ckPE_DilSuoSuolo_Prof, a deep-soil box that shares the member DilFalda with ckPE_DilSuoSuolo.
constexpr C kAcquaSup[] = {C::ckPE_DilSup_RisIdr, C::ckPE_DilSuoSuolo, C::ckPE_DilSuoSuolo_Prof};
constexpr C kAcquaProf[] = {C::ckPE_DilPro_RisIdr, C::ckPE_DilSuoSuolo_Prof};
constexpr C kAcquaFalda[] = {C::ckPE_MigFasFalda, C::ckPE_Mig_RisIdr};
constexpr C kAcquaProd[] = {C::ckPE_MigFasProdotto, C::ckPE_Mig_Prod_RisIDr};

// Per group, read by int(Gruppo): the source box and two colour values, then the head frame with
// its two frames and the water boxes above. The two colour values are the same for both soils and
// differ for groundwater and free product.
const DatiGruppo kDatiGruppi[] = {
    {C::lcTerrenoSup, 0x8080FF, 0x8080FF, {P::frTerrenoSup, P::frDil_Sup_Conf, P::frDil_Sup_RisIdr}, kAcquaSup},
    {C::lcTerrenoProf, 0x0080FF, 0x0080FF, {P::frTerrenoProf, P::frDil_Prof_Conf, P::frDil_Prof_RisIdr},
     kAcquaProf},
    {C::lcFalda, 0xC0FFC0, 0x00C000, {P::frFalda, P::frMigr_Conf, P::frMigr_RisIdr}, kAcquaFalda},
    {C::lcProdotto, 0xFFC0C0, 0xFF8080, {P::frProdotto, P::frProd_Conf, P::frProd_RisIdr}, kAcquaProd},
};

// The pathway boxes of each group, as caselleDelGruppo returns them. Surface soil has eight and
// each other group four, twenty in all. Each box appears once, in the group its kCaselle row
// names.
constexpr C kCaselleSup[] = {C::ckPE_IngSuoSuolo, C::ckPE_ConDerSuolo, C::ckPE_InaIndSuolo, C::ckPE_InaApeSuolo,
                             C::ckPE_VapIndSup,   C::ckPE_VapApeSup,   C::ckPE_DilSuoSuolo, C::ckPE_DilSup_RisIdr};
// The deep-soil list holds its two vapour boxes and its two dilution boxes, in kCaselle's order.
constexpr C kCaselleProf[] = {C::ckPE_VapInd, C::ckPE_VapOut, C::ckPE_DilSuoSuolo_Prof, C::ckPE_DilPro_RisIdr};
constexpr C kCaselleFalda[] = {C::ckPE_VapIndFalda, C::ckPE_VapApeFalda, C::ckPE_MigFasFalda, C::ckPE_Mig_RisIdr};
constexpr C kCaselleProd[] = {C::ckPE_VapIndProdotto, C::ckPE_VapApeProdotto, C::ckPE_MigFasProdotto,
                              C::ckPE_Mig_Prod_RisIDr};

using T = TrattoLinea;
// Builds each line from its own name as text, its group and a solid stroke. The rows must follow
// the enumeration Linea, since dati(Linea) reads them by index.
#define VESK_LINEA(nome, gruppo) DatiLinea{#nome, G::gruppo, T::Continuo}
constexpr DatiLinea kLinee[] = {
    VESK_LINEA(lnTerrSup0, TerrenoSup), VESK_LINEA(lnTerrSup1, TerrenoSup),
    VESK_LINEA(lnTerrProf0, TerrenoProf), VESK_LINEA(lnTerrProf1, TerrenoProf),
    VESK_LINEA(lnProdotto0, Prodotto), VESK_LINEA(lnProdotto1, Prodotto),
    VESK_LINEA(lnPE_TerrSup0, TerrenoSup), VESK_LINEA(lnPE_TerrSup1, TerrenoSup),
    VESK_LINEA(lnPE_TerrProf0, TerrenoProf), VESK_LINEA(lnPE_TerrProf1, TerrenoProf),
    VESK_LINEA(lnFalda, Falda),
    VESK_LINEA(lnPE_ProdLib0, Prodotto), VESK_LINEA(lnPE_ProdLib1, Prodotto),
    VESK_LINEA(lnDestRes_TerrSup0, TerrenoSup), VESK_LINEA(lnDestRes_TerrSup1, TerrenoSup),
    VESK_LINEA(lnDestCom_TerrSup0, TerrenoSup),
    // The one line the design draws dash-dot-dot.
    DatiLinea{"lnDestCom_TerrSup1", G::TerrenoSup, T::LineaPuntoPunto},
    VESK_LINEA(lnDestCom_TerrSup2, TerrenoSup),
    VESK_LINEA(lnDestRes_TerrProf0, TerrenoProf), VESK_LINEA(lnDestRes_TerrProf1, TerrenoProf),
    VESK_LINEA(lnDestRes_TerrProf2, TerrenoProf),
    VESK_LINEA(lnDestCom_TerrProf0, TerrenoProf), VESK_LINEA(lnDestCom_TerrProf1, TerrenoProf),
    VESK_LINEA(lnDestRes_Falda0, Falda), VESK_LINEA(lnDestRes_Falda1, Falda), VESK_LINEA(lnDestRes_Falda2, Falda),
    VESK_LINEA(lnDestCom_Falda0, Falda), VESK_LINEA(lnDestCom_Falda1, Falda),
    VESK_LINEA(lnDestRes_Prod0, Prodotto), VESK_LINEA(lnDestRes_Prod1, Prodotto),
    VESK_LINEA(lnDestRes_Prod2, Prodotto),
    VESK_LINEA(lnDestCom_Prod0, Prodotto), VESK_LINEA(lnDestCom_Prod1, Prodotto),
    VESK_LINEA(lnDestCom_Prod2, Prodotto),
    VESK_LINEA(lnDilSupConf_RisIdrSot0, TerrenoSup), VESK_LINEA(lnDilSupConf_RisIdrSot1, TerrenoSup),
    VESK_LINEA(lnDilSupConf_RisIdrSot2, TerrenoSup),
    VESK_LINEA(lnDilSup_RisIdrSup0, TerrenoSup), VESK_LINEA(lnDilSup_RisIdrSup1, TerrenoSup),
    VESK_LINEA(lnDilSup_RisIdrSup2, TerrenoSup),
    VESK_LINEA(lnDilProConf_RisIdrSot0, TerrenoProf), VESK_LINEA(lnDilProConf_RisIdrSot1, TerrenoProf),
    VESK_LINEA(lnDilPro_RisIdrSup0, TerrenoProf), VESK_LINEA(lnDilPro_RisIdrSup1, TerrenoProf),
    VESK_LINEA(lnDilPro_RisIdrSup2, TerrenoProf),
    VESK_LINEA(lnMigFalConf_RisIdrSot0, Falda),
    VESK_LINEA(lnMigFal_RisIdrSup0, Falda), VESK_LINEA(lnMigFal_RisIdrSup1, Falda),
    VESK_LINEA(lnMigFal_RisIdrSup2, Falda),
    VESK_LINEA(lnMigProdConf_RisIdrSot0, Prodotto), VESK_LINEA(lnMigProdConf_RisIdrSot1, Prodotto),
    VESK_LINEA(lnMigProdConf_RisIdrSot2, Prodotto),
    VESK_LINEA(lnMigProd_RisIdrSup0, Prodotto), VESK_LINEA(lnMigProd_RisIdrSup1, Prodotto),
};
#undef VESK_LINEA
// Count only, as for the boxes; a swapped row still builds.
static_assert(std::size(kLinee) == kNumLinee);

// Each group's source lines, the two legs from the source box to the concentrations label that
// CalcolaDisposizione lays.
constexpr L kSorgSup[] = {L::lnTerrSup0, L::lnTerrSup1};
constexpr L kSorgProf[] = {L::lnTerrProf0, L::lnTerrProf1};
constexpr L kSorgProd[] = {L::lnProdotto0, L::lnProdotto1};
// From the label to the group's head frame; groundwater's single line instead runs from its source
// box straight to frFalda.
constexpr L kGrSup[] = {L::lnPE_TerrSup0, L::lnPE_TerrSup1};
constexpr L kGrProf[] = {L::lnPE_TerrProf0, L::lnPE_TerrProf1};
constexpr L kGrFalda[] = {L::lnFalda};
constexpr L kGrProd[] = {L::lnPE_ProdLib0, L::lnPE_ProdLib1};
// Routes to the residential and commercial bands of frUomo, two or three legs each, matching the
// rotta calls that place them.
constexpr L kResSup[] = {L::lnDestRes_TerrSup0, L::lnDestRes_TerrSup1};
constexpr L kComSup[] = {L::lnDestCom_TerrSup0, L::lnDestCom_TerrSup1, L::lnDestCom_TerrSup2};
constexpr L kResProf[] = {L::lnDestRes_TerrProf0, L::lnDestRes_TerrProf1, L::lnDestRes_TerrProf2};
constexpr L kComProf[] = {L::lnDestCom_TerrProf0, L::lnDestCom_TerrProf1};
constexpr L kResFalda[] = {L::lnDestRes_Falda0, L::lnDestRes_Falda1, L::lnDestRes_Falda2};
constexpr L kComFalda[] = {L::lnDestCom_Falda0, L::lnDestCom_Falda1};
constexpr L kResProd[] = {L::lnDestRes_Prod0, L::lnDestRes_Prod1, L::lnDestRes_Prod2};
constexpr L kComProd[] = {L::lnDestCom_Prod0, L::lnDestCom_Prod1, L::lnDestCom_Prod2};

// Per group, read by int(Gruppo): source lines, group lines, residential lines and commercial
// lines. Groundwater has no source lines, so its first span is empty.
const LineeGruppo kLineeGruppi[] = {
    {kSorgSup, kGrSup, kResSup, kComSup},
    {kSorgProf, kGrProf, kResProf, kComProf},
    {{}, kGrFalda, kResFalda, kComFalda},
    {kSorgProd, kGrProd, kResProd, kComProd},
};

// The boxes each water route depends on. The surface rule holds both dilution boxes that share
// DilFalda; every other rule holds only its own box.
constexpr C kRegolaDilSup[] = {C::ckPE_DilSuoSuolo, C::ckPE_DilSuoSuolo_Prof};
constexpr C kRegolaDilSupRis[] = {C::ckPE_DilSup_RisIdr};
constexpr C kRegolaDilProf[] = {C::ckPE_DilSuoSuolo_Prof};
constexpr C kRegolaDilProRis[] = {C::ckPE_DilPro_RisIdr};
constexpr C kRegolaMigFal[] = {C::ckPE_MigFasFalda};
constexpr C kRegolaMigFalRis[] = {C::ckPE_Mig_RisIdr};
constexpr C kRegolaMigProd[] = {C::ckPE_MigFasProdotto};
constexpr C kRegolaMigProdRis[] = {C::ckPE_Mig_Prod_RisIDr};
// The legs of each water route, matching the calls in CalcolaDisposizione. Groundwater's route to
// ckDest_Sott has one leg, and each of the others two or three.
constexpr L kSegDilSup[] = {L::lnDilSupConf_RisIdrSot0, L::lnDilSupConf_RisIdrSot1, L::lnDilSupConf_RisIdrSot2};
constexpr L kSegDilSupRis[] = {L::lnDilSup_RisIdrSup0, L::lnDilSup_RisIdrSup1, L::lnDilSup_RisIdrSup2};
constexpr L kSegDilProf[] = {L::lnDilProConf_RisIdrSot0, L::lnDilProConf_RisIdrSot1};
constexpr L kSegDilProRis[] = {L::lnDilPro_RisIdrSup0, L::lnDilPro_RisIdrSup1, L::lnDilPro_RisIdrSup2};
constexpr L kSegMigFal[] = {L::lnMigFalConf_RisIdrSot0};
constexpr L kSegMigFalRis[] = {L::lnMigFal_RisIdrSup0, L::lnMigFal_RisIdrSup1, L::lnMigFal_RisIdrSup2};
constexpr L kSegMigProd[] = {L::lnMigProdConf_RisIdrSot0, L::lnMigProdConf_RisIdrSot1,
                             L::lnMigProdConf_RisIdrSot2};
constexpr L kSegMigProdRis[] = {L::lnMigProd_RisIdrSup0, L::lnMigProd_RisIdrSup1};

// Each water box with its rule, its legs and the receptor box it ends at. Boxes in the frames
// named _Conf end at ckDest_Sott, and those in the _RisIdr frames at ckDest_Sup. rottaDi scans
// these eight rows.
const RottaAcqua kRotte[] = {
    {C::ckPE_DilSuoSuolo, kRegolaDilSup, kSegDilSup, C::ckDest_Sott},
    {C::ckPE_DilSup_RisIdr, kRegolaDilSupRis, kSegDilSupRis, C::ckDest_Sup},
    {C::ckPE_DilSuoSuolo_Prof, kRegolaDilProf, kSegDilProf, C::ckDest_Sott},
    {C::ckPE_DilPro_RisIdr, kRegolaDilProRis, kSegDilProRis, C::ckDest_Sup},
    {C::ckPE_MigFasFalda, kRegolaMigFal, kSegMigFal, C::ckDest_Sott},
    {C::ckPE_Mig_RisIdr, kRegolaMigFalRis, kSegMigFalRis, C::ckDest_Sup},
    {C::ckPE_MigFasProdotto, kRegolaMigProd, kSegMigProd, C::ckDest_Sott},
    {C::ckPE_Mig_Prod_RisIDr, kRegolaMigProdRis, kSegMigProdRis, C::ckDest_Sup},
};

// The same split as the routes' last field: these four end at ckDest_Sott and the four below at
// ckDest_Sup. A route added to kRotte belongs in the matching list too.
constexpr C kVersoSott[] = {C::ckPE_DilSuoSuolo, C::ckPE_DilSuoSuolo_Prof, C::ckPE_MigFasFalda,
                            C::ckPE_MigFasProdotto};
constexpr C kVersoSup[] = {C::ckPE_DilSup_RisIdr, C::ckPE_DilPro_RisIdr, C::ckPE_Mig_RisIdr,
                           C::ckPE_Mig_Prod_RisIDr};

using CR = CondizioneRecettori;
using IF = ArgomentiFinestra;
// One row per pathway box, twenty in all, in kCaselle's order. Each row names the box's window,
// its CondizioneRecettori and its ArgomentiFinestra. Human pathways take CR::Uomo, the _Conf water
// boxes CR::Acqua and the _RisIdr ones CR::Nessuna. Three window names serve two boxes each: a
// surface and a deep box twice, and a groundwater and a product box once.
constexpr FinestraPercorso kFinestre[] = {
    {C::ckPE_IngSuoSuolo, "frmProp_IngSuolo", CR::Uomo, IF::Recettori},
    {C::ckPE_ConDerSuolo, "frmProp_ConDer", CR::Uomo, IF::Recettori},
    {C::ckPE_InaIndSuolo, "frmProp_InaIndPol", CR::Uomo, IF::Recettori},
    {C::ckPE_InaApeSuolo, "frmProp_InaApePol", CR::Uomo, IF::Recettori},
    {C::ckPE_VapIndSup, "frmProp_VapIndSuoloSup", CR::Uomo, IF::Recettori},
    {C::ckPE_VapApeSup, "frmProp_VapApeSuoloSup", CR::Uomo, IF::Recettori},
    {C::ckPE_DilSuoSuolo, "frmProp_DilSuoloProf", CR::Acqua, IF::Provenienza},
    {C::ckPE_DilSup_RisIdr, "frmProp_DilSuoloFalda", CR::Nessuna, IF::Provenienza},
    {C::ckPE_VapInd, "frmProp_VapIndSuoloPro", CR::Uomo, IF::Recettori},
    {C::ckPE_VapOut, "frmProp_VapApeSuoloPro", CR::Uomo, IF::Recettori},
    {C::ckPE_DilSuoSuolo_Prof, "frmProp_DilSuoloProf", CR::Acqua, IF::Provenienza},
    {C::ckPE_DilPro_RisIdr, "frmProp_DilSuoloFalda", CR::Nessuna, IF::Provenienza},
    {C::ckPE_VapIndFalda, "frmProp_VapIndFalda", CR::Uomo, IF::Recettori},
    {C::ckPE_VapApeFalda, "frmProp_VapApeFalda", CR::Uomo, IF::Recettori},
    {C::ckPE_MigFasFalda, "frmProp_MigFasDisFalda", CR::Acqua, IF::Nessuno},
    {C::ckPE_Mig_RisIdr, "frmProp_MigFas_RisIdrica", CR::Nessuna, IF::Nessuno},
    {C::ckPE_VapIndProdotto, "frmProp_VapIndProdLib", CR::Uomo, IF::Recettori},
    {C::ckPE_VapApeProdotto, "frmProp_VapApeProdLib", CR::Uomo, IF::Nessuno},
    {C::ckPE_MigFasProdotto, "frmProp_MigFasProdLibDisFalda", CR::Acqua, IF::Nessuno},
    {C::ckPE_Mig_Prod_RisIDr, "frmProp_MigFas_RisIdrica", CR::Nessuna, IF::Nessuno},
};

} // namespace

// These lookups index without a range check, so the value passed must be one of its enumeration's
// own.
const DatiCasella &dati(Casella c) { return kCaselle[int(c)]; }
// The whole enumeration, so the span's size is kNumCaselle.
std::span<const Casella> tutteLeCaselle() { return kTutte; }
const DatiPannello &dati(Pannello p) { return kPannelli[int(p)]; }
const DatiGruppo &dati(Gruppo g) { return kDatiGruppi[int(g)]; }

// Every enumerator has a case and Prodotto breaks out to the shared return, so every path returns
// a span. A value outside the enumeration gets free product's boxes.
std::span<const Casella> caselleDelGruppo(Gruppo g)
{
    switch (g) {
    case Gruppo::TerrenoSup: return kCaselleSup;
    case Gruppo::TerrenoProf: return kCaselleProf;
    case Gruppo::Falda: return kCaselleFalda;
    case Gruppo::Prodotto: break;
    }
    return kCaselleProd;
}

const DatiLinea &dati(Linea l) { return kLinee[int(l)]; }
// Groundwater gets an empty span for its source lines.
const LineeGruppo &linee(Gruppo g) { return kLineeGruppi[int(g)]; }
std::span<const RottaAcqua> rotteAcqua() { return kRotte; }

// A linear scan of eight rows. It returns null for any box that is not a water pathway (sources,
// human pathways, receptors); otherwise it points into the static table.
const RottaAcqua *rottaDi(Casella c)
{
    for (const RottaAcqua &r : kRotte)
        if (r.casella == c)
            return &r;
    return nullptr;
}

// Both are spans over static arrays of four boxes each, in the order of the routes.
std::span<const Casella> caselleVersoSott() { return kVersoSott; }
std::span<const Casella> caselleVersoSup() { return kVersoSup; }

// Null for the four sources and the four receptors, the only boxes without a row; a row found is
// in static storage.
const FinestraPercorso *finestraDi(Casella c)
{
    for (const FinestraPercorso &f : kFinestre)
        if (f.casella == c)
            return &f;
    return nullptr;
}

// All twenty rows, in the order kCaselle gives the pathway boxes.
std::span<const FinestraPercorso> finestrePercorsi() { return kFinestre; }

} // namespace vesk::flow
