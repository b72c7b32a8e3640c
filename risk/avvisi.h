// The messages of the two risk calculations, made once for both: a run
// gathers them and its window shows them after the grid is filled.
#pragma once

#include "platform/ui/prompts.h"

#include <QPair>
#include <QString>

namespace vesk {

struct LoadError;

// A message for the user, to be shown once, in order.
struct Avviso {
    QString testo;
    QString titolo;
    MsgIcon icona = MsgIcon::Warning;
};

// A failed calculation step: text 312, the error number, a line break and
// what failed; title 313, error icon.
Avviso erroreCalcolo(int numero, const QString &descrizione);

// A one-row table without its row: text 314, title 311, warning icon.
Avviso avvisoDatiMancanti();

// The run-time error number and the description (table.field: what the
// field held) of a value that could not be loaded.
QPair<int, QString> descriviCaricamento(const LoadError &e);

// A value the run needs that could not be loaded: a missing row is the
// missing-data warning, anything else a calculation error naming the field.
Avviso erroreCaricamento(const LoadError &e);

} // namespace vesk
