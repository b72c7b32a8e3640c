// Messages of a calculation about values that could not be loaded.
#pragma once

#include "common/messaggio.h"

#include <QPair>
#include <QString>

namespace vesk {

struct LoadError;

// The run-time error number and the description (table.field: what the
// field held) of a value that could not be loaded.
QPair<int, QString> descriviCaricamento(const LoadError &e);

// A value the run needs that could not be loaded: a missing row is the
// missing-data warning, anything else a calculation error naming the field.
Messaggio erroreCaricamento(const LoadError &e);

} // namespace vesk
