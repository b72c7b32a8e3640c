// What the two risk windows share: design places in twips, the blue
// underlined links, the separators and the showing of a run's messages.
#pragma once

#include "risk/avvisi.h"

#include <QRect>
#include <QVector>

class QFrame;
class QWidget;

namespace vesk {

class ImageButton;

// A design rectangle in twips as pixels.
QRect tw(int x, int y, int w, int h);

// A caption that acts as a link: blue, Tahoma 9.75 bold underlined,
// centred, wrapped, hand pointer.
ImageButton *creaCollegamento(QWidget *parent, const char *nome, const QRect &dove);

// A separator across a frame: a sunken line.
QFrame *creaLinea(QWidget *parent, const char *nome, const QRect &dove);

// The messages of a run, one box each, in order.
void mostraAvvisi(const QVector<Messaggio> &avvisi, QWidget *owner);

} // namespace vesk
