// The human-health risk of the selected contaminants for one receptor and one
// view: per contaminant the total of each source against the view's
// threshold, and the value of every pathway that runs. Plain data for the
// risk window's detail and summary grids and for its print; no widgets.
//
//     RischiUomo r = CalcolaRischiUomo(*db, Effetto::Cancerogeno, Recettore::Residenti);
//     show r.avvisi (a stop), r.resoconto.messaggi() and r.righe (one row per
//     contaminant kept)
//
// Totals and verdicts are made on the unrounded numbers; the texts are for
// display only. A value that could not be computed shows as an empty cell
// and is reported with every cause, naming each such cell.
#pragma once

#include "model/model.h"
#include "run/avvisi.h"
#include "run/esecuzione.h"
#include "run/resoconto.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace vesk {

namespace db {
class Database;
}

// The receptor whose row is shown: residents (adults and children together)
// only in the carcinogenic view, adults and children only in the
// non-carcinogenic one, workers in both.
enum class Recettore : std::uint8_t { Residenti, Adulti, Bambini, Lavoratori };

// The receptor codes of the window: "RES", "ADU", "BAM", "LAV".
QString codiceRecettore(Recettore r);

// One shown number.
struct CellaRischio {
    Result valore;         // unrounded; NotComputable for a total with such a term
    QString testo;         // as shown: "scientific", " " for 0, "" without a number
    bool supera = false;   // a total above the threshold
};

// One contaminant kept in the view.
struct RigaRischiUomo {
    qint64 idContaminante = 0;
    QString nome;                    // in the current language
    QVector<CellaRischio> totali;    // one per source in use, in the order of `sorgenti`
    QVector<CellaRischio> percorsi;  // one per pathway that runs, in the order of `percorsi`
    QStringList esiti;               // verdict per source: text 1020, 1021, or "" when not computable

    // The cells of the detail grid: name, source totals, pathways.
    QStringList dettaglio() const;
    // The cells of the summary grid: name, verdicts.
    QStringList riepilogo() const;
};

struct RischiUomo {
    Effetto effetto = Effetto::Cancerogeno;
    Recettore recettore = Recettore::Residenti;
    double soglia = 0;                 // LimiteAccCanc, or 1 for hazard quotients
    QString prefissoIntestazione;      // text 706 or 705 and a blank
    QVector<Matrix> sorgenti;          // sources with a column: surface, deep, groundwater, free product
    QVector<Percorso> percorsi;        // pathways with a column, in calculation order
    QStringList intestazioneDettaglio; // text 300, source headings, pathway headings
    QStringList intestazioneRiepilogo; // text 300, source headings
    QVector<RigaRischiUomo> righe;     // contaminants kept, in Italian name order
    QVector<Messaggio> avvisi;         // why the run stopped
    // The substances left out, and every cell left blank with its causes,
    // as the window says them; a print ends with them.
    Resoconto resoconto;

    bool haSorgente(Matrix m) const { return sorgenti.contains(m); }
};

// Runs the calculation on the project. Nothing is written. When one of
// ParametriEsposizioneUmana, ParametriSito, CARATTERISTICHESITO has no row,
// or a value the run needs cannot be read, the result has no rows and one
// message saying why.
RischiUomo CalcolaRischiUomo(db::Database &db, Effetto effetto, Recettore recettore);

// The two halves of the above, for a window that keeps the loaded run
// between clicks while the project stays as it was (run/conservata.h): the
// run read once, and the calculation on it. A target risk given is
// the one the window shows, used in place of the stored LimiteAccCanc (a
// read-only project cannot store the user's choice).
CaricamentoEsecuzione CaricaEsecuzioneRischiUomo(db::Database &db);
RischiUomo CalcolaRischiUomo(const CaricamentoEsecuzione &caricata, Effetto effetto,
                             Recettore recettore,
                             std::optional<double> rischioObiettivo = std::nullopt);

// The heading id of a source's total column in a view (708/707, 713/709,
// 715/714, 717/716).
int idIntestazioneSorgente(Matrix m, Effetto effetto);

// The target the verdicts of a view rest on, as a print states it: the
// target risk (the threshold in "scientific") or the hazard quotient 1.
QString TestoObiettivoUomo(Effetto effetto, double soglia);

} // namespace vesk
