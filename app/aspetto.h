// Shared appearance of the shell's windows: design rectangles in twips,
// fonts, text colours and the rule that a control grows to show its text.
#pragma once

#include "platform/ui/widgets.h" // coloreBGR

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace vesk {

// Places a control at its design rectangle (twips).
void posiziona(QWidget *w, int x, int y, int larghezza, int altezza);
// Widens a label until its text shows whole (word-wrapped labels: until it
// fits its height); a centred label keeps its centre. Never narrows.
void allargaPerTesto(QLabel *etichetta);
// Sets a label's text colour.
void coloreTesto(QWidget *w, const QColor &colore);
// The design fonts, with the closest installed family as fallback.
QFont fontBookman(qreal punti, bool grassetto = false);
QFont fontTahoma(qreal punti = 8.25);
// Registers the shell's pictures (toolbar, image groups, logos).
void inizializzaArte();

} // namespace vesk
