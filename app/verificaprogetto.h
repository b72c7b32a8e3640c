// What a project file must hold before the program uses it: every table,
// view and column that the program reads (the template's schema, built into
// the program), and stored numbers that the calculations can take.
#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vesk {

namespace db {
class Database;
}

struct TabellaProgetto {
    QString nome;
    bool vista = false;
    QVector<QPair<QString, QString>> colonne; // name and declared type
    QString sql; // a view's statement in one form whatever its layout
};

// The tables and views of the template's schema, in its order.
const QVector<TabellaProgetto> &SchemaProgetto();

// What the project lacks: "Table" for a missing table or view, "Table.Column"
// for a missing column; empty when nothing is missing. A view counts as
// missing unless it is the template's own (its statement the same once
// normalized), and so does a table that is a view or a view that is a table:
// a view runs its statement at every reading, and another one could run for
// ever. Throws db::DbError.
QStringList MancanzeSchema(db::Database &db);

// Stored values of the number columns of the library, the selection and the
// parameter and site-model rows that are no finite, non-negative number (a
// text such as "NaN", an infinity, a negative value) or, for a site-model
// switch, no 0, 1 or 2 (which the site model reads as 0), each as
// "Table.Field (substance)" or "Table.Field" for the one-row tables. Every
// reader treats such a value as missing. Throws db::DbError.
QStringList ValoriNonValidi(db::Database &db);

} // namespace vesk
