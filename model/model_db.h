// Loading the exposure model's values from a project database.
//
// Every calculation run loads afresh: nothing is cached, and a field that
// cannot be read never leaves a value from an earlier run or project. A load
// either gives the values or says which table and field stopped it, so that
// the caller can name it in its message (and then compute nothing).
//
//     auto site = CaricaParametriSito(*db, HumanHealthUse);
//     if (!site) { report(site.error->table, site.error->field, site.error->kind); return; }
//     auto exposure = LeggiParametriEsposizione(*db);
//     ...
//     Recordset lib = db->openRecordset("SELECT * FROM Contaminanti WHERE ID = ?", {id});
//     auto contaminant = LeggiContaminante(lib);
#pragma once

#include "model/caratteristiche.h"
#include "model/params.h"
#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

namespace vesk {

struct LoadError {
    enum class Kind {
        NoRow,        // the one-row table has no row
        MissingField, // the table has no such column
        Null,         // a required field is missing (db::storedNumber)
        ZeroDivisor,  // a value derived on loading divides by 0 (field names it)
        Database,     // the table could not be read (see dbError)
    };
    Kind kind = Kind::NoRow;
    QString table;
    QString field; // empty for NoRow
    std::optional<db::DbError> dbError; // what the database said (Database)
};

template <class T>
struct Loaded {
    std::optional<T> value;
    // Set exactly when value is not; held apart, so that a value loaded
    // well (nearly every one, once per substance) carries no room for it.
    std::shared_ptr<const LoadError> error;
    explicit operator bool() const { return value.has_value(); }
    const T &operator*() const { return *value; }
    const T *operator->() const { return &*value; }
};

// ParametriSito: every field of the requested uses (SiteUse bits) must hold
// a number, or the load stops naming the first missing one (Null); the others
// read 0 when they do not. A number typed as text with either decimal
// separator counts as a number.
Loaded<SiteParams> CaricaParametriSito(db::Database &db, unsigned uses = AllUses);
// The same from the current row of a recordset opened on ParametriSito.
Loaded<SiteParams> CaricaParametriSito(const db::Recordset &row, unsigned uses = AllUses);
// The same requiring the fields `richiesto` names (by its catalogue entry).
Loaded<SiteParams> CaricaParametriSito(const db::Recordset &row,
                                       const std::function<bool(const SiteField &)> &richiesto);

// ParametriEsposizioneUmana. A missing field (db::storedNumber: empty, a text
// that is no number...) stays Null (its intakes are Missing) and is listed in
// nullFields.
struct ExposureLoad : Loaded<ExposureParams> {
    QStringList nullFields; // full field names, e.g. "PesoCorporeoBambini"
};
ExposureLoad LeggiParametriEsposizione(db::Database &db);
ExposureLoad LeggiParametriEsposizione(const db::Recordset &row);

// The Contaminanti columns the model reads, for a SELECT list.
QStringList contaminantColumns();
// Their positions in a recordset, found once per query.
class ContaminantColumns {
public:
    explicit ContaminantColumns(const db::Recordset &rs);
    const QVector<int> &indici() const { return m_indici; } // -1: the query lacks it
private:
    QVector<int> m_indici;
};

// The current row of a Contaminanti recordset. Missing properties stay Null;
// DABSI reads 0 when empty; Metallo is Metalli = "x".
Loaded<Contaminant> LeggiContaminante(const db::Recordset &libraryRow, const ContaminantColumns &colonne);
Loaded<Contaminant> LeggiContaminante(const db::Recordset &libraryRow);

// The concentrations of a ContaminantiSelezionati row as stored.
struct StoredConcentrations {
    QVariant ConcSuoloSuperficiale, ConcSuoloProfondo, ConcFalda, ConcEluato, Lnapl;
    QVariant ConcSuolo; // the overall soil concentration (screening, substances of concern)
};
// The model's concentrations from the stored ones (see LeggiConcentrazioni).
Loaded<Concentrations> Concentrazioni(const StoredConcentrations &stored, const SiteParams &site);

// The current row of a ContaminantiSel (or ContaminantiSelezionati)
// recordset: the soil concentrations read as numbers (empty = 0) and
// corrected with the site's water content; groundwater and eluate as stored
// (a missing one Null); Lnapl true only when it reads 1 (an empty Lnapl is
// no free product).
Loaded<Concentrations> LeggiConcentrazioni(const db::Recordset &selectionRow,
                                           const SiteParams &site);

// CARATTERISTICHESITO. A switch that is Null, or a text that is no number,
// reads Null; nothing else is checked here (the site-model window maps values
// other than 0, 1 and 2 to 0). nullopt when the table has no row. Throws
// db::DbError when the table cannot be read.
std::optional<CaratteristicheSito> LeggiCaratteristicheSito(db::Database &db);
// The current row of a recordset opened on the table (or a query with its fields).
CaratteristicheSito LeggiCaratteristicheSito(const db::Recordset &row);

// Writes the 28 switches (Null as 0) into the first row, or adds the row when
// the table has none, in one transaction; LimiteAccCanc is never written, so
// a new row keeps the table's default. Throws db::DbError, leaving the table
// as it was.
void ScriviCaratteristicheSito(db::Database &db, const CaratteristicheSito &modello);

// Named field values to write into a one-row table; Null writes Null.
using FieldValues = QVector<QPair<QString, Num>>;

// Writes the named ParametriSito fields into the first row (numbers as REAL),
// adding the row when the table has none; nothing at all when `valori` is
// empty. Whenever SggFal or SpessFrangiaCap is among them, SpessZonaNonSat
// is set to SpessoreZonaNonSatura of the row as written, so the stored
// thickness never goes stale: every window that saves site values writes
// through here. Runs inside the caller's transaction when one is open, else
// in its own. Throws db::DbError (an unknown field included); on its own
// transaction the table is then left as it was.
void ScriviParametriSito(db::Database &db, const FieldValues &valori);
// The same for ParametriEsposizioneUmana (full field names, e.g.
// "PesoCorporeoAdulti", "LunghezzaVita").
void ScriviParametriEsposizione(db::Database &db, const FieldValues &valori);

// Stores the target risk in the first row; false when the table has no row.
// Throws db::DbError.
bool ScriviLimiteAccCanc(db::Database &db, double limite);

} // namespace vesk
