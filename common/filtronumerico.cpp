// The numeric entry rule put on a box.
#include "common/filtronumerico.h"

#include "common/helpers.h"
#include "common/language.h"
#include "platform/grid/celleditor.h"
#include "platform/grid/grid.h"
#include "platform/ui/entryguard.h"
#include "platform/ui/prompts.h"

#include <QLineEdit>

namespace vesk {

namespace {

// The selection's start and length, or the caret and 0.
std::pair<int, int> selezione(const QLineEdit *c)
{
    // With a selection, the key or pasted text replaces it; otherwise it goes in at the caret and
    // nothing is removed.
    if (c->hasSelectedText())
        return {c->selectionStart(), c->selectionLength()};
    return {c->cursorPosition(), 0};
}

} // namespace

void RegolaNumerica(QLineEdit *casella, std::function<void()> rifiuto, int massimo)
{
    EntryGuard *g = EntryGuard::of(casella);
    // The text and selection are read at each key, not when the rule is set, so the check always
    // sees the box as it is now.
    g->setKeyRule([casella, massimo](int codice) {
        const auto [inizio, lunghezza] = selezione(casella);
        return TastoNumerico(casella->text(), inizio, lunghezza, codice, massimo);
    });
    // A paste, drop or composed text is checked against the whole box as it would then read;
    // nullopt refuses it and the guard calls the refusal.
    g->setWholeRule([casella, massimo](const QString &testo) {
        const auto [inizio, lunghezza] = selezione(casella);
        return TestoNumericoInserito(casella->text(), inizio, lunghezza, testo, massimo);
    });
    g->setRefused(std::move(rifiuto));
}

QString nomeCellaGriglia(const CellEditor *editor, int riga, int colonna)
{
    const Grid *g = editor->grid();
    const QString sostanza = g->textMatrix(riga, 0).trimmed();
    // The heading comes from row 0 only when the grid has a fixed row: "Benzene" under "Soil"
    // gives "Benzene - Soil", an empty first cell gives "Soil", no heading gives "Benzene".
    const QString intestazione = g->fixedRows() > 0 ? g->textMatrix(0, colonna).trimmed() : QString();
    if (intestazione.isEmpty())
        return sostanza;
    return sostanza.isEmpty() ? intestazione : sostanza + QStringLiteral(" - ") + intestazione;
}

void RegolaNumericaCella(CellEditor *editor, int idTitolo, NomeCella nome)
{
    RegolaNumerica(editor, [editor, idTitolo, nome = std::move(nome)] {
        // The row and column are read when the refusal happens, so the message names the cell
        // being edited then.
        const int r = editor->row();
        const int c = editor->col();
        const QString cella = nome ? nome(r, c) : nomeCellaGriglia(editor, r, c);
        // The message is text 3101, a blank line and the cell's name, shown over the editor's
        // window.
        msgBox(TestoDaId(3101) + QStringLiteral("\n\n") + cella, MsgIcon::Warning, TestoDaId(idTitolo),
               MsgButtons::Ok, editor->window());
    });
}

} // namespace vesk
