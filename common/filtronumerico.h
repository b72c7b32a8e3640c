// The numeric entry rule put on a box: every numeric box and in-cell editor
// of the program takes typed keys, pastes, drops and composed text through
// TastoNumerico and TestoNumericoInserito (common/helpers.h), by way of its
// entry guard (platform/ui/entryguard.h). A typed key may leave the start of
// a number ("3E-"); whether the text is a number in the end is
// TestoNumericoValido's, where the box's value is committed or saved.
#pragma once

#include <QString>
#include <functional>

class QLineEdit;

namespace vesk {

class CellEditor;

// `rifiuto` shows the box's message when a paste or a drop is refused whole;
// `massimo` > 0 is the box's length limit, an exponent on top of it
// (TastoNumerico).
void RegolaNumerica(QLineEdit *casella, std::function<void()> rifiuto, int massimo = 0);

// The name of a grid cell in a message: its row's first cell and its
// column's heading ("Benzene - Soil concentration (mg/kg)").
using NomeCella = std::function<QString(int riga, int colonna)>;
QString nomeCellaGriglia(const CellEditor *editor, int riga, int colonna);

// The rule on a grid's in-cell editor: a text refused whole (a paste, a
// drop, an input method's text) is told with text 3101, the cell left as it
// was, naming the cell (by `nome`, else nomeCellaGriglia), under the title
// of text `idTitolo`.
void RegolaNumericaCella(CellEditor *editor, int idTitolo, NomeCella nome = {});

} // namespace vesk
