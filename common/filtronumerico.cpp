// The numeric entry rule put on a box.
#include "common/filtronumerico.h"

#include "common/helpers.h"
#include "platform/ui/entryguard.h"

#include <QLineEdit>

namespace vesk {

namespace {

// The selection's start and length, or the caret and 0.
std::pair<int, int> selezione(const QLineEdit *c)
{
    if (c->hasSelectedText())
        return {c->selectionStart(), c->selectionLength()};
    return {c->cursorPosition(), 0};
}

} // namespace

void RegolaNumerica(QLineEdit *casella, std::function<void()> rifiuto, int massimo)
{
    EntryGuard *g = EntryGuard::of(casella);
    g->setKeyRule([casella, massimo](int codice) {
        const auto [inizio, lunghezza] = selezione(casella);
        return TastoNumerico(casella->text(), inizio, lunghezza, codice, massimo);
    });
    g->setWholeRule([casella, massimo](const QString &testo) {
        const auto [inizio, lunghezza] = selezione(casella);
        return TestoNumericoInserito(casella->text(), inizio, lunghezza, testo, massimo);
    });
    g->setRefused(std::move(rifiuto));
}

} // namespace vesk
