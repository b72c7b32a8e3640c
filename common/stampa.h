// The print of a window's grid, the same for every print of the program:
// empty the staging table, write the printed rows into it, lay the rows out
// with the print's template and show the result.
#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

namespace vesk {

namespace db {
class Database;
}

// The staging tables that a print may empty; any other name is refused.
const QStringList &tabelleStampa();

// Empties the staging table and fills it in one transaction, then shows the
// report of the template `modello` (a file name in the report folder) over
// its rows with the named values. Each row is written by position from the
// table's field 1, or into `campi` when given (one name per cell). A project
// that cannot be written (read-only, locked, a full disk) keeps its table as
// it was and is printed from a copy of the table in memory. A missing
// template or staging table, or a failed write, is reported with a message
// and returns false; the table then keeps its earlier rows.
bool StampaGriglia(db::Database &db, const QString &tabella, const QString &modello,
                   const QVector<QStringList> &righe, const QMap<QString, QString> &valori,
                   const QStringList &campi = {}, QWidget *owner = nullptr);

// The heading values of a grid print: "colonna" followed by c for the heading
// of column c (blanks trimmed), from column 0 on; none when the grid has no
// data row.
QMap<QString, QString> ValoriIntestazioni(const QStringList &intestazioni,
                                          const QVector<QStringList> &righe);

// The print of a window's grid as shown: `righe` holds the grid's rows with
// the heading row first; it prints the others, with the headings, the
// window's caption as "intestazione", `sito` and any further values.
bool StampaGrigliaFinestra(db::Database &db, const QString &tabella, const QString &modello,
                           QVector<QStringList> righe, const QString &intestazione,
                           const QString &sito, QMap<QString, QString> altri = {},
                           QWidget *owner = nullptr);

// The "sito" value: site name, " - ", the date as mm-dd-yyyy whatever the
// locale, " - ", the project path.
QString TestoSito(const QString &nomeSito, const QString &percorso,
                  const QDate &data = QDate::currentDate());

} // namespace vesk
