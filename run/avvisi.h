// Messages of a calculation about values that could not be loaded.
#pragma once

#include "common/messaggio.h"
#include "model/doses.h"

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

// An input of a pathway or an index as the calculation errors name a
// field: table.field, a receptor's field with its suffix
// ("ParametriEsposizioneUmana.PesoCorporeoBambini", "Contaminanti.H").
QString nomeIngresso(const IngressoLetto &v);

// Why a substance has no human-health result: text 366 and the toxicity
// values it lacks, in the words of the parameter summary's legend.
QString motivoSenzaTossicita();
// The lead-in of a human-health window's warning about the selected
// substances it could not assess (SostanzeEscluse::avviso).
inline constexpr int kTestoNonValutate = 365;

} // namespace vesk
