// The numeric key rule of the in-cell editors.
#include "common/filtronumerico.h"

#include "common/helpers.h"
#include "common/vesk.h"

namespace vesk {

CellEditor::KeyFilter filtroNumerico(const CellEditor *editor)
{
    return [editor](int tasto) {
        const int k = FiltraTasto(tasto);
        if (k != modVesk().iSepDecimale)
            return k;
        QString resto = editor->text();
        if (editor->hasSelectedText())
            resto.remove(editor->selectionStart(), editor->selectedText().size());
        return resto.contains(QChar(k)) ? 0 : k;
    };
}

} // namespace vesk
