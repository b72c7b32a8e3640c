// The parameter summary without its window: the four value sets (human
// exposure, site, chemical-physical and toxicological values), their rows
// and number texts, the commit of an edit with the derived site values, the
// save, and the staging rows of the four prints.
//
// A value set is loaded once per opening and never re-read while the window
// stays open; the grid shows it and an edit changes it. Only what the user
// changed is ever written, so opening, browsing and saving leaves every
// other stored value exactly as it was.
#pragma once

#include "common/messaggio.h"
#include "model/result.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>
#include <string_view>

namespace vesk {

namespace db {
class Database;
}

// The section on screen; the number is the one the grid layouts use.
enum class Sezione { Nessuna = 0, Esposizione = 1, Sito = 2, ChimicoFisici = 3, Tossicologici = 4 };

// One value of a set: the number as loaded or typed, and once edited (or
// derived from an edit) the text to show for it.
struct Valore {
    Num numero;
    QString testo;           // empty: shown from `numero`
    bool modificato = false; // the user changed it: the save writes it
};

// ---- Human exposure ---------------------------------------------------------
// 11 rows; slots 0..38, slot = 3 x (row - 1) + receptor (0 adults, 1 children,
// 2 workers), + 6 from row 9 on (slots 24..29 are never used).
inline constexpr int kRigheEsposizione = 11;
inline constexpr int kSlotEsposizione = 39;

struct RigaEsposizione {
    std::string_view campo; // field name without the receptor suffix
    bool comune;            // one field for all three receptors
    int idTesto;            // label
};
// The rows in grid order, from the parameter catalogue.
const QVector<RigaEsposizione> &righeEsposizione();
int slotEsposizione(int riga, int recettore);
// The stored field of a slot ("PesoCorporeoAdulti", "LunghezzaVita"); empty
// for an unused slot.
QString campoEsposizione(int slot);
// The receptor shown in grid column `colonna` (1..), -1 for none.
int recettoreColonna(int colonna, bool scenRes, bool scenInd);
// The grid column of a receptor, 0 when its scenario is off.
int colonnaRecettore(int recettore, bool scenRes, bool scenInd);

// ---- Site ---------------------------------------------------------------------
// 53 lines; the slot of a line is its grid row - 1.
inline constexpr int kRigheSito = 53;

// How a derived line follows two other lines, named by their fields.
struct Derivazione {
    enum class Operazione { Nessuna, Somma, Prodotto, Differenza };
    Operazione operazione = Operazione::Nessuna;
    std::string_view primo, secondo; // the operands' fields
};

struct RigaSito {
    enum class Tipo { Intestazione, Parametro, Derivata };
    Tipo tipo;
    int idTesto;             // label or heading text
    QString simbolo;         // as shown, plain text (Greek letters as such)
    std::string_view campo;  // the ParametriSito field; empty for a heading or a value never stored
    bool grassetto;          // a derived value: bold, never edited
    // The line's name: its field, or the name of a value never stored
    // ("PorositaTotale", "ConcPolvereIndoor"); empty for a heading.
    std::string_view nome;
    Derivazione derivazione; // a derived line's operands
};
const QVector<RigaSito> &righeSito();
// The slot (grid row - 1) of the line of that name; -1 when no line has it.
// Lines are found by name, never by their place in the list.
int slotSito(std::string_view nome);

// ---- Substances ---------------------------------------------------------------
struct SostanzaParametri {
    QString nome;            // name column of the language at load
    QVariant id;             // library key; Null for the empty line shown when none is found
    bool inorganica = false; // Metalli is "x"
    QVector<Valore> valori;  // index = grid column; 0 unused (the name)
};
// The library fields shown in grid columns 1.., in order.
const QStringList &campiChimicoFisici();  // HW, Sol, H, KocKol, Dair, Dwat
const QStringList &campiTossicologici();  // TdiIng, SfIng, TdiInal, SfInal

// ---- The value sets -------------------------------------------------------------
struct ValoriParametri {
    bool scenRes = false;
    bool scenInd = false;
    std::optional<QVector<Valore>> esposizione;                 // 39 slots
    std::optional<QVector<Valore>> sito;                        // 54 slots
    std::optional<QVector<SostanzaParametri>> chimicoFisici;    // at least one line
    std::optional<QVector<SostanzaParametri>> tossicologici;    // at least one line
};

// The loads of the sets; each reads only its own tables. Throw db::DbError.
// Exposure: the fields of the active scenarios only.
QVector<Valore> CaricaEsposizione(db::Database &db, bool scenRes, bool scenInd);
QVector<Valore> CaricaSito(db::Database &db);
// Both substance sets from one reading of the selection joined to the
// library, in selection order; a selected substance the library lacks is
// left out and named in `avvisi` (testoSostanzaMancante), once.
struct SostanzeCaricate {
    QVector<SostanzaParametri> chimicoFisici, tossicologici;
    QVector<Messaggio> avvisi;
};
SostanzeCaricate CaricaSostanze(db::Database &db, const QString &colonnaNome);
// Only the `avvisi` of CaricaSostanze, the same texts in the same order,
// without reading any value.
QVector<Messaggio> SostanzeMancanti(db::Database &db, const QString &colonnaNome);

// ---- Grid texts -----------------------------------------------------------------
struct ColonnaGriglia {
    int larghezza; // twips
    QString intestazione;
};
QVector<ColonnaGriglia> colonneSezione(Sezione s, bool scenRes, bool scenInd);
// The data rows of a section as the grid shows them (cells in column order).
QVector<QStringList> righeSezione(const ValoriParametri &v, Sezione s);
// A value's text: as typed once edited; else its number in the general form
// or, with `scientifico`, the "scientific" format; Null shows empty.
QString testoValore(const Valore &v, bool scientifico = false);

// ---- Editing ----------------------------------------------------------------------
// May the cell be edited? Row 0 and column 0 never.
bool cellaModificabile(const ValoriParametri &v, Sezione s, int riga, int colonna);

struct CellaTesto {
    int riga;
    int colonna;
    QString testo;
};
struct EsitoDato {
    enum class Stato {
        Invariato,  // nothing committed (empty text, or the text shown at opening)
        Aggiornato, // the value set changed; `celle` to show
        NonNumero,  // refused: the text is no number
    };
    Stato stato = Stato::Invariato;
    QVector<CellaTesto> celle; // the edited cell and every cell that follows it
};
// Commits the text typed in a cell into the section's set. `mostrato` is the
// text the editor opened with: the same text again commits nothing, so
// walking through cells never changes a value.
EsitoDato AggiornaDato(ValoriParametri &v, Sezione s, int riga, int colonna, const QString &testo,
                       const QString &mostrato);

// ---- Save -------------------------------------------------------------------------
// The first edited value that is no number ("field: text"), if any.
std::optional<QString> ValidaParametri(const ValoriParametri &v);
// Writes every edited value in one transaction: ParametriEsposizioneUmana,
// ParametriSito (with SpessZonaNonSat following SggFal and SpessFrangiaCap)
// and the edited library values of the chemical-physical set; lines without
// a library key are skipped. Validates first. Throws db::DbError and then
// leaves the database as it was.
void SalvaParametri(db::Database &db, const ValoriParametri &v);

// ---- Prints -------------------------------------------------------------------------
struct StampaSezione {
    QString tabella;          // staging table
    QString modello;          // report template file
    QStringList campi;        // the staging fields the cells of a row go to
    QVector<QStringList> righe;
    QMap<QString, QString> valori; // named values of the template
};
// The print of the section from the grid's texts (`griglia`: row 0 the
// headings, then the data rows). `intestazione` is the section's name.
// nullopt for Sezione::Nessuna.
std::optional<StampaSezione> PreparaStampa(Sezione s, const QVector<QStringList> &griglia, bool scenRes,
                                           bool scenInd, const QString &intestazione,
                                           const QString &sito);

} // namespace vesk
