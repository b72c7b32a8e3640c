// Concentrations per matrix: surface and deep soil, eluate and free product
// of each selected substance, the rules a typed value must keep and the save
// by row key. No widgets here.
#pragma once

#include "common/helpers.h"
#include "common/messaggio.h"
#include "platform/db/database.h"

#include <QStringList>
#include <QVector>

#include <optional>

namespace vesk {

enum class ColonnaMatrice { SuoloSup, SuoloPro, Eluato, Lnapl };

// The optional columns, in their fixed order, for the opener's inputs.
QVector<ColonnaMatrice> ColonneMatrici(bool suoloSup, bool suoloPro, bool faldaSI, bool prodLib);
int LarghezzaColonna(ColonnaMatrice c);    // twips
int IntestazioneColonna(ColonnaMatrice c); // text id

// The free-product cell.
enum class StatoLnapl {
    NonApplicabile, // "-": the substance cannot form free product; never edited nor written
    No,
    Si,
    NonIndicato,    // Lnapl neither 0 nor 1: not written until set
};
QString TestoLnapl(StatoLnapl s);

struct RigaMatrici {
    qint64 id = 0;            // the ContaminantiSelezionati row key
    qint64 idContaminante = 0;
    QString nome;
    // The overall soil value as loaded (db::storedNumber): none when it is
    // missing, and then it bounds no layer.
    std::optional<double> riferimento;
    StatoLnapl lnapl = StatoLnapl::NonApplicabile;
    QStringList celle;        // one text per optional column, as shown
    // The number behind each number cell's text where the program wrote it
    // (as loaded, or put back by a soil rule): a cell the user did not
    // change keeps every digit of it (NumeroDellaCella).
    QVector<NumeroMostrato> mostrati;
    double numero(int indice) const { return NumeroDellaCella(celle.at(indice), mostrati.value(indice)); }
};

struct DatiMatrici {
    QVector<RigaMatrici> righe;
    QVector<Messaggio> avvisi; // one per selected substance the library lacks (left out)
};

// The selected substances in Italian name order with the cells of the given
// columns: numbers as text (a value taken as missing, Null or negative,
// empty), free product as its text.
DatiMatrici LeggiMatrici(db::Database &db, const QVector<ColonnaMatrice> &colonne);

// The outcome of committing a typed text into one cell.
struct EsitoCommit {
    // False only for a text that is not a number: nothing changed and the
    // editor stays where it is.
    bool numero = true;
    // False when a soil rule refused the value (320, 322): the save must not
    // go on, though the editor may move.
    bool accettato = true;
    QVector<int> messaggi; // texts to show, in order
    bool evidenzia = false; // the cell's text turns dark red and stays so
};

// Left/Right and double click on the free-product cell: yes becomes no,
// anything else yes; a not-applicable cell never changes.
StatoLnapl CommutaLnapl(StatoLnapl stato);

// Applies a typed text to cell `indice` of the row (soil layers bounded by
// the overall value, at least one layer equal to it when both are shown; a
// layer with the overall value's text is that value; an emptied eluate
// keeps its value). A cell left as it is shown (an emptied "0" included) is
// never rewritten and says nothing. A missing value (the overall one, or a
// layer shown empty) bounds nothing: a typed layer is then taken as typed,
// with a note that the value is missing (kTestoComplessivoMancante,
// kTestoStratoMancante). Not used for the free-product column.
EsitoCommit CommitMatrici(RigaMatrici &riga, const QVector<ColonnaMatrice> &colonne, int indice,
                          const QString &testo);

// Writes the shown columns of each row by its key, each number cell as
// RigaMatrici::numero but a cell still shown empty for a missing value,
// whose field keeps what is stored; a row no longer stored is skipped.
// Throws DbError; all or nothing.
void SalvaMatrici(db::Database &db, const QVector<ColonnaMatrice> &colonne,
                  const QVector<RigaMatrici> &righe);

// Whether the stored selection has free product on some substance that can
// form it: what the site model enables its free-product pathways from.
bool ProdottoLiberoSalvato(db::Database &db);

// The text for a refused non-number.
constexpr int kTestoNonNumero = 327;
// The notes of a typed layer whose overall soil value, or whose other layer,
// is missing.
constexpr int kTestoComplessivoMancante = 3110;
constexpr int kTestoStratoMancante = 3111;

} // namespace vesk
