// The window kit: what every window of the program takes from one place
// instead of making it again. Fonts, colours from the platform's BGR
// numbers, design places in twips, the blue links and separators, the print
// link, the texts of a window set in one pass, the messages of a run, and
// the one way to show a window modally.
#pragma once

#include "common/messaggio.h"
#include "common/window.h"
#include "platform/ui/widgets.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QVector>

#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QScreen;
class QWidget;

namespace vesk {

// ---- Fonts: the design's families with the closest installed fallback ----
QFont fontTahoma(qreal punti = 8.25, bool grassetto = false);
QFont fontSansSerif(qreal punti = 8.25, bool grassetto = false); // "MS Sans Serif"
QFont fontBookman(qreal punti, bool grassetto = false);
// The blue underlined links: Tahoma 9.75 bold underlined.
QFont fontCollegamento();

// ---- Colours ----------------------------------------------------------------
// A colour as the platform stores it: a BGR number (0x0000FF is red), or a
// system colour (0x80000005 window background, 0x80000008 window text,
// 0x8000000F button face, 0x80000012 button text, ...) by its role.
QColor colore(quint32 valore);
void coloreTesto(QWidget *w, const QColor &c);
void coloreSfondo(QWidget *w, const QColor &c);

// ---- Places in twips --------------------------------------------------------
QRect tw(int x, int y, int larghezza, int altezza);
void posiziona(QWidget *w, int x, int y, int larghezza, int altezza);
// Widens a label until its text shows whole (a word-wrapped one: until it
// fits its height); a centred label keeps its centre. Never narrows.
void allargaPerTesto(QLabel *etichetta);
// A label wraps beyond `massimo` pixels (0: never) and is as high as its
// lines. A wrapped text does not break inside a bracket that holds no other
// (a unit: "(cm²/s)", "(1/s = 1/h ÷ 3600)"), after a slash, between a number
// and the word after it ("70 anni") or before a bracket, unless the piece it
// would keep whole is wider than the label.
void aCapoOltre(QLabel *etichetta, int massimo);
// The narrowest width at which aCapoOltre keeps every such piece of the
// label's text whole: its widest piece; without `primaDellaParentesi`, a
// bracket may stand at the start of a line (the unit itself stays whole).
int larghezzaIndivisibile(const QLabel *etichetta, bool primaDellaParentesi = true);
// The same for a word-wrapped label whose width its layout gives: its text
// keeps those pieces whole, wherever the label's width breaks it (a
// bracket may start a line).
void unitaIntere(QLabel *etichetta);

// ---- Links and lines ----------------------------------------------------------
// A caption that acts as a link: blue, the link font, centred, wrapped,
// hand pointer.
ImageButton *creaCollegamento(QWidget *parent, const char *nome, const QRect &dove = {});
// A separator across a frame: a sunken line.
QFrame *creaLinea(QWidget *parent, const char *nome, const QRect &dove = {});
// A frame whose caption is a section title (Tahoma 9.75 bold in `titolo`
// colour) while its contents keep the window's font.
QGroupBox *creaCornice(QWidget *parent, const char *nome, const QColor &titolo = {});

// The print link of a window: the printer picture `imgStampa` and the link
// `lbStampa` (text 931). A click on either commits the window's open in-cell
// editor (a refused text prints nothing), disables both, prints, and enables
// them again, so a second click cannot start a second print.
class CollegamentoStampa : public QObject {
    Q_OBJECT
public:
    CollegamentoStampa(QWidget *parent, std::function<void()> stampa);
    ImageButton *immagine() const { return m_immagine; }
    ImageButton *etichetta() const { return m_etichetta; }
    void SettaLingua();
    // What a click does, callable from code too.
    void stampa();

private:
    ImageButton *m_immagine;
    ImageButton *m_etichetta;
    std::function<void()> m_stampa;
};

// ---- Texts ------------------------------------------------------------------
// The texts of a window as a table of (widget, text id, role), set in one
// pass by applica() at load and again after a language switch.
class TestiFinestra {
public:
    enum class Ruolo { Testo, Titolo, Tooltip };
    void aggiungi(QWidget *w, int id, Ruolo ruolo = Ruolo::Testo);
    void applica() const;

private:
    struct Voce {
        QPointer<QWidget> widget;
        int id;
        Ruolo ruolo;
    };
    QVector<Voce> m_voci;
};

// ---- Messages -----------------------------------------------------------------
void mostraMessaggio(const Messaggio &m, QWidget *owner = nullptr);
// The messages of a run, one box each, in order.
void mostraMessaggi(const QVector<Messaggio> &messaggi, QWidget *owner = nullptr);

// ---- Placing a window ------------------------------------------------------------
// The frame round a top-level window: its caption bar and borders. Until the
// window system has framed the window, and where it frames it thinner, the
// style's caption height and frame width stand in for them, so that a window
// placed before it shows keeps its caption on the screen too.
QMargins corniceFinestra(const QWidget *finestra);
// Places a top-level window with its frame's top-left corner at `posto`,
// moved as needed so that it lies, frame included (corniceFinestra round its
// client area), within the available area of `schermo` (its own screen when
// null; the top-left corner wins when the window is larger than the area):
// a window that grows, or opens at a design place, stays reachable, its
// caption bar and close box too. A window shown but not framed yet has its
// client area placed below the frame reckoned; a window placed before it is
// framed is placed again, once, at its first paint, where its real frame
// turns out larger than the estimate and off the area.
void collocaSulloSchermo(QWidget *finestra, QPoint posto, const QScreen *schermo = nullptr);
// The same for a window where it stands: its frame's place, or before it is
// framed the place of the frame reckoned round its client area.
void tieniSulloSchermo(QWidget *finestra);

// ---- Opening a window -----------------------------------------------------------
// The one way to show a window modally: create it over `parent`, let
// `prepara` set its inputs, run its apertura() (load: connection, texts,
// data; false closes it before it shows) and wait until it closes. Returns
// the window's result (QDialog::Accepted after a save).
template <class W>
int mostraModale(QWidget *parent, const std::function<void(W &)> &prepara = {})
{
    W finestra(parent);
    if (prepara)
        prepara(finestra);
    if (!finestra.apertura())
        return 0;
    return finestra.exec();
}

} // namespace vesk
