// The diagram's layout as a pure function of the window's outer size and the
// screen's size: every element's place, the widths of the two strips and the
// three headings, and the ends of the two separators and the 54 connector
// lines. Places are twips (15 per pixel); a half twip can occur (the
// concentrations label at W / 2), so they are held as doubles. Arithmetic is
// 32-bit, so a maximised window on a wide screen lays out as any other.
#pragma once

#include "sitemodel/elementi.h"

#include <QLine>
#include <QRect>
#include <QSize>

namespace vesk::flow {

inline constexpr int kTwipsPerPixel = 15;

// Design sizes that the layout reads and never changes (twips).
namespace misura {
inline constexpr int AltezzaTestata = 480;
inline constexpr int AltezzaTitolo = 240;  // a heading
inline constexpr int TopTitolo = 150;      // a heading inside the strip
inline constexpr int AltezzaOperazioni = 660;
inline constexpr int LatoImmagine = 480;
inline constexpr int TopImmagine = 120;
inline constexpr int AltezzaConc = 1260;
inline constexpr int LarghezzaConc = 1830;
// lcDest_Res, lbUomo and lcDest_Com stacked in frUomo; ckDest_Sott, lbRisIdr
// and ckDest_Sup in frRis_Idr.
inline constexpr int AltezzaDestRes = 705, AltezzaLbUomo = 270, AltezzaDestCom = 705;
inline constexpr int AltezzaDestSott = 660, AltezzaLbRisIdr = 345, AltezzaDestSup = 660;
} // namespace misura

// The design size of a source's picture box and of a panel.
QSize misuraSorgente(Gruppo g);
QSize misuraPannello(Pannello p);

struct Rettangolo {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    // The middles add whole twips, as the layout's integer halving does.
    double midX() const { return left + double(int(width) / 2); }
    double midY() const { return top + double(int(height) / 2); }
    QRect pixel() const;
    friend bool operator==(const Rettangolo &, const Rettangolo &) = default;
};

struct Segmento {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QLine pixel() const;
    friend bool operator==(const Segmento &, const Segmento &) = default;
};

struct Disposizione {
    bool compatta = false; // the variant for an 800 x 600 screen
    int W = 0;             // width of one column
    int H = 0;             // vertical pitch of the sources
    Rettangolo frTestata;
    std::array<Rettangolo, 3> lbTestata; // inside frTestata
    Rettangolo frOperazioni;
    Rettangolo imgSalva, imgEsci;        // inside frOperazioni
    std::array<Rettangolo, 4> sorgenti;  // the source picture boxes, by Gruppo
    Rettangolo lcConcSuolo;
    std::array<Rettangolo, kNumPannelli> pannelli;
    std::array<Segmento, 2> separatori;  // ln(0), ln(1)
    std::array<Segmento, kNumLinee> linee;

    const Rettangolo &operator[](Pannello p) const { return pannelli[std::size_t(p)]; }
    const Segmento &operator[](Linea l) const { return linee[std::size_t(l)]; }
};

// outer: the window's outer width and height in twips; schermo: the
// display's size in pixels.
Disposizione CalcolaDisposizione(int larghezza, int altezza, QSize schermo);

} // namespace vesk::flow
