// Level-1 screening: which concentrations exist, the rows compared with the
// tabulated limits and the exceedance class of each concentration cell.
// No widgets here; the screening window draws what this prepares.
#pragma once

#include "common/messaggio.h"
#include "platform/db/database.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

namespace vesk {

enum class TipoConfronto {
    DM471,      // DM471 RES, IND and groundwater limits
    LagUomo,    // LAG limits protecting people: soil only
    LagRisorsa, // LAG limits protecting people and groundwater, DM471 groundwater limit
};

// Some selected substance has a non-zero soil / groundwater concentration.
bool VerificaConcSuolo(db::Database &db);
bool VerificaConcFalda(db::Database &db);

// What a screening command found before opening its window.
struct VerificaConfronto {
    bool suoloSI = false;
    bool faldaSI = false; // as the window uses it: never for LagUomo
    int rifiuto = 0;      // text of the refusal (318, 328); 0 opens the window
};
VerificaConfronto Verifica(db::Database &db, TipoConfronto tipo);

// Exceedance class of a soil concentration C against the RES limit R and the
// IND limit I; a limit that reads 0 is absent and a Null C is never coloured.
enum class EsitoSuolo {
    Nessuno, // no limit exceeded
    Res,     // RES exceeded, IND not (or IND absent)
    Ind,     // IND exceeded, RES not (or RES absent)
    ResInd,  // both exceeded
};
EsitoSuolo ClassificaSuolo(const QVariant &concentrazione, double res, double ind);
// A groundwater concentration over a present (non-zero) limit.
bool SuperaFalda(const QVariant &concentrazione, double limite);

struct ColonnaConfronto {
    int intestazione; // text id of the heading
    int larghezza;    // twips
};

struct RigaConfronto {
    qint64 idContaminante = 0;
    QStringList testi;      // one per column
    EsitoSuolo suolo = EsitoSuolo::Nessuno;
    bool falda = false;     // the groundwater cell exceeds its limit
};

struct TabellaConfronto {
    QVector<ColonnaConfronto> colonne;
    int colonnaSuolo = -1;  // column of the soil concentration, -1 when not shown
    int colonnaFalda = -1;  // column of the groundwater concentration
    QVector<RigaConfronto> righe;
    // Soil is screened but no row listed has a soil limit, so no soil cell
    // can show an exceedance (the window says so rather than look clean).
    bool senzaLimitiSuolo = false;
    // One warning per selected substance that the library lacks (left out),
    // then, in a LAG screening, one naming the substances with a soil
    // concentration but neither soil limit (not compared).
    QVector<Messaggio> avvisi;
};

// The grid of a comparison, rows in Italian name order. With neither soil
// nor groundwater data the table has no column.
TabellaConfronto PreparaConfronto(db::Database &db, TipoConfronto tipo, bool suoloSI, bool faldaSI);

// The note shown when no listed substance has a soil limit.
constexpr int kTestoSenzaLimitiSuolo = 906;
// The lead-in of the warning naming the substances a LAG screening could
// not compare.
constexpr int kTestoSenzaLimiti = 367;

} // namespace vesk
