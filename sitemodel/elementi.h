// The pieces of the conceptual site model's diagram as data: the 28 boxes,
// the 14 panels, the four source groups, the 54 connector lines and the
// colours, each described once in a table that the rules, the load and save,
// the layout and the window read.
#pragma once

#include "model/caratteristiche.h"

#include <QString>

#include <array>
#include <span>
#include <string_view>

namespace vesk::flow {

// A name of the tables as a QString.
inline QString nomeQt(std::string_view n) { return QString::fromLatin1(n.data(), qsizetype(n.size())); }

// Colours as the program writes them: BGR numbers (&H00BBGGRR).
namespace colore {
inline constexpr quint32 Spento = 0xE0E0E0;    // what is off: light grey
inline constexpr quint32 Attivo = 0xC0FFFF;    // enabled receptors and label: light yellow
inline constexpr quint32 Fascia = 0xC0C0C0;    // heading and save/exit bands, receptors as designed
inline constexpr quint32 Recettori = 0x404040; // back of the two receptor panels
inline constexpr quint32 AcquaRaggiunta = 0xC0FFFF; // a water receptor reached by a route
} // namespace colore

// The four sources, each with its group of pathway panels.
enum class Gruppo : std::uint8_t { TerrenoSup, TerrenoProf, Falda, Prodotto };
inline constexpr std::array<Gruppo, 4> kGruppi{Gruppo::TerrenoSup, Gruppo::TerrenoProf, Gruppo::Falda,
                                               Gruppo::Prodotto};

// The boxes, in the order of their captions and of the stored row's table.
enum class Casella : std::uint8_t {
    lcTerrenoSup, lcTerrenoProf, lcFalda, lcProdotto,
    ckPE_IngSuoSuolo, ckPE_ConDerSuolo, ckPE_InaIndSuolo, ckPE_InaApeSuolo, ckPE_VapIndSup, ckPE_VapApeSup,
    ckPE_DilSuoSuolo, ckPE_DilSup_RisIdr,
    ckPE_VapInd, ckPE_VapOut, ckPE_DilSuoSuolo_Prof, ckPE_DilPro_RisIdr,
    ckPE_VapIndFalda, ckPE_VapApeFalda, ckPE_MigFasFalda, ckPE_Mig_RisIdr,
    ckPE_VapIndProdotto, ckPE_VapApeProdotto, ckPE_MigFasProdotto, ckPE_Mig_Prod_RisIDr,
    lcDest_Res, lcDest_Com, ckDest_Sott, ckDest_Sup,
};
inline constexpr int kNumCaselle = 28;

// The panels that hold boxes: the twelve pathway panels (three per group, in
// the order the closing routines treat them) and the two receptor panels.
enum class Pannello : std::uint8_t {
    frTerrenoSup, frDil_Sup_Conf, frDil_Sup_RisIdr,
    frTerrenoProf, frDil_Prof_Conf, frDil_Prof_RisIdr,
    frFalda, frMigr_Conf, frMigr_RisIdr,
    frProdotto, frProd_Conf, frProd_RisIdr,
    frUomo, frRis_Idr,
};
inline constexpr int kNumPannelli = 14;

enum class Ruolo : std::uint8_t { Sorgente, PercorsoUomo, PercorsoAcqua, Recettore };

struct DatiCasella {
    std::string_view nome;
    Ruolo ruolo;
    int idTesto;        // caption
    Gruppo gruppo;      // its source group (receptors: unused)
    int pannello;       // index of its Pannello; -1 for the source boxes
    bool contata;       // counted in its group's counter
    // The stored switch it is loaded from and saved to (lcFalda and
    // lcProdotto are loaded from it but saved from their pathways).
    Num CaratteristicheSito::*campo;
};
const DatiCasella &dati(Casella c);
std::span<const Casella> tutteLeCaselle();

struct DatiPannello {
    std::string_view nome;
    Gruppo gruppo; // receptor panels: unused
};
const DatiPannello &dati(Pannello p);

struct DatiGruppo {
    Casella sorgente;
    quint32 colore;      // panels and boxes while the group is open
    quint32 coloreLinee; // its connector lines
    std::array<Pannello, 3> pannelli;
    // The water boxes of the group's line condition (besides the counter).
    std::span<const Casella> caselleAcqua;
};
const DatiGruppo &dati(Gruppo g);
// The pathway boxes of a group's panels, in the order of the closing routine.
std::span<const Casella> caselleDelGruppo(Gruppo g);

// ---- Connector lines ---------------------------------------------------------

enum class Linea : std::uint8_t {
    // source lines
    lnTerrSup0, lnTerrSup1, lnTerrProf0, lnTerrProf1, lnProdotto0, lnProdotto1,
    // group lines
    lnPE_TerrSup0, lnPE_TerrSup1, lnPE_TerrProf0, lnPE_TerrProf1, lnFalda, lnPE_ProdLib0, lnPE_ProdLib1,
    // human receptor lines
    lnDestRes_TerrSup0, lnDestRes_TerrSup1,
    lnDestCom_TerrSup0, lnDestCom_TerrSup1, lnDestCom_TerrSup2,
    lnDestRes_TerrProf0, lnDestRes_TerrProf1, lnDestRes_TerrProf2,
    lnDestCom_TerrProf0, lnDestCom_TerrProf1,
    lnDestRes_Falda0, lnDestRes_Falda1, lnDestRes_Falda2,
    lnDestCom_Falda0, lnDestCom_Falda1,
    lnDestRes_Prod0, lnDestRes_Prod1, lnDestRes_Prod2,
    lnDestCom_Prod0, lnDestCom_Prod1, lnDestCom_Prod2,
    // water routes
    lnDilSupConf_RisIdrSot0, lnDilSupConf_RisIdrSot1, lnDilSupConf_RisIdrSot2,
    lnDilSup_RisIdrSup0, lnDilSup_RisIdrSup1, lnDilSup_RisIdrSup2,
    lnDilProConf_RisIdrSot0, lnDilProConf_RisIdrSot1,
    lnDilPro_RisIdrSup0, lnDilPro_RisIdrSup1, lnDilPro_RisIdrSup2,
    lnMigFalConf_RisIdrSot0,
    lnMigFal_RisIdrSup0, lnMigFal_RisIdrSup1, lnMigFal_RisIdrSup2,
    lnMigProdConf_RisIdrSot0, lnMigProdConf_RisIdrSot1, lnMigProdConf_RisIdrSot2,
    lnMigProd_RisIdrSup0, lnMigProd_RisIdrSup1,
};
inline constexpr int kNumLinee = 54;

enum class TrattoLinea : std::uint8_t { Continuo, LineaPuntoPunto };

struct DatiLinea {
    std::string_view nome;
    Gruppo gruppo; // its colour
    TrattoLinea tratto;
};
const DatiLinea &dati(Linea l);

// The lines of one source, by family.
struct LineeGruppo {
    std::span<const Linea> sorgente; // source box to the concentrations label
    std::span<const Linea> gruppo;   // to the pathway group
    std::span<const Linea> versoRes; // to lcDest_Res (segment 0 first)
    std::span<const Linea> versoCom; // to lcDest_Com (segment 0 first)
};
const LineeGruppo &linee(Gruppo g);

// A water route: from one water pathway box to a water receptor.
struct RottaAcqua {
    Casella casella;                  // the box whose Click sets the route
    std::span<const Casella> regola;  // visible while one of these is ticked
    std::span<const Linea> segmenti;
    Casella recettore;                // ckDest_Sott or ckDest_Sup
};
std::span<const RottaAcqua> rotteAcqua();
// The route of a water box; nullptr for any other box.
const RottaAcqua *rottaDi(Casella c);

// The four point-of-compliance boxes (to ckDest_Sott) and the four
// surface-water boxes (to ckDest_Sup), in the order their receptor clears them.
std::span<const Casella> caselleVersoSott();
std::span<const Casella> caselleVersoSup();

// ---- Opening the pathway windows -------------------------------------------

enum class CondizioneRecettori : std::uint8_t { Nessuna, Uomo, Acqua };
enum class ArgomentiFinestra : std::uint8_t { Nessuno, Recettori, Provenienza };

struct FinestraPercorso {
    Casella casella;
    std::string_view finestra; // the window's name in the registry
    CondizioneRecettori condizione;
    ArgomentiFinestra argomenti;
};
// One row per pathway box; nullptr for a box that opens nothing.
const FinestraPercorso *finestraDi(Casella c);
std::span<const FinestraPercorso> finestrePercorsi();

} // namespace vesk::flow
