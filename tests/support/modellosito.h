// The site model of a test project, written as the program writes it: the
// switches through ScriviCaratteristicheSito, the target risk through
// ScriviLimiteAccCanc. What the writer would never store (a Null, a value out
// of range, a text, a missing row) is left to a suite's own SQL.
#pragma once

#include "model/caratteristiche.h"

#include <QStringList>

namespace vesk {
namespace db {
class Database;
}
} // namespace vesk

namespace vesk::test {

// Every switch on, the free-product ones too.
CaratteristicheSito modelloTutto();

// Sets the named switches (as stored: "IngestSuolo", "DestRes") to valore;
// the others keep what the row holds, and are off in a project that has no
// row yet. Throws db::DbError, as the writer does.
void impostaModello(db::Database &db, const QStringList &campi, int valore = 1);

} // namespace vesk::test
