// The numeric entry rule put on a box: every numeric box and in-cell editor
// of the program takes typed keys, pastes, drops and composed text through
// TastoNumerico and TestoNumericoInserito (common/helpers.h), by way of its
// entry guard (platform/ui/entryguard.h).
#pragma once

#include <functional>

class QLineEdit;

namespace vesk {

// `rifiuto` shows the box's message when a paste or a drop is refused whole;
// `massimo` > 0 is the box's length limit.
void RegolaNumerica(QLineEdit *casella, std::function<void()> rifiuto, int massimo = 0);

} // namespace vesk
