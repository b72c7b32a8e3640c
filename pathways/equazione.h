// Equation and symbol pictures by key.
//
// Every equation and legend symbol is written once as TeX in data/equazioni
// (macro.tex, simboli.tex, fogli.tex, pannelli.tex) and typeset at build time
// by MathJax into an SVG of plain paths, linked into this library as the
// resource ":/equazioni/<key>.svg". Qt SVG draws it crisp at any size.
//
// Sizes are in em, MathJax's unit (its viewBox is in thousandths of an em;
// the width and height it writes in ex are the same sizes at 1 ex = 0.442 em,
// the x-height of its TeX font). A picture is drawn at a chosen em in pixels
// and in a chosen colour (MathJax paints with currentColor).
//
// Keys (see the .tex files): "s_..." the symbols of the legends and panels,
// "pannello_..." the daily-intake equations of the pathway windows' formula
// panels, the others the formula sheets' equations. The panels:
//   pannello_vapindfalda    frmProp_VapIndFalda       (V_gi, B_i)
//   pannello_vapindprodlib  frmProp_VapIndProdLib     (V_pi, B_i)
//   pannello_vapindsuolo    frmProp_VapIndSuoloPro and frmProp_VapIndSuoloSup (V_si, B_i)
//   pannello_vapapefalda    frmProp_VapApeFalda       (V_go, B_o)
//   pannello_vapapeprodlib  frmProp_VapApeProdLib     (V_po, B_o)
//   pannello_vapapesuolo    frmProp_VapApeSuoloPro and frmProp_VapApeSuoloSup (V_so, B_o)
//   pannello_inaapepol      frmProp_InaApePol         (C_od, B_o)
//   pannello_inaindpol      frmProp_InaIndPol         (C_id, B_i)
//   pannello_ingsuolo       frmProp_IngSuolo          (C_s, IR, 10^-6)
//   pannello_conder         frmProp_ConDer            (C_s, SA, F_s, SL, J, 10^-6)
// each MDI = (...) / (BW x 365 x AT), the inhalation ones with the fraction
// of time on site F_t; their legends' symbols are s_mdi, s_v_gi, s_b_i,
// s_ef, s_f_t, s_ed, s_bw, s_at, s_c_od, s_f_sd, s_c_s, s_pm_o, ...
//
//     auto *w = new EquazioneWidget(QStringLiteral("pannello_vapindfalda"), parent);
//     w->setFattore(1.5);                 // em = 1.5 x the widget font's pixel size
//     layout->addWidget(w);               // sizeHint() is the picture's size
//
//     Equazione e(QStringLiteral("s_deff_ws"));
//     QPixmap pm = e.pixmap(16.0);        // 16-pixel em, black
#pragma once

#include <QColor>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

#include <memory>

class QPainter;
class QPixmap;

namespace vesk {

class Equazione {
public:
    Equazione() = default;
    // The picture of the key; not valid() when the key has none.
    explicit Equazione(const QString &chiave);

    static bool esiste(const QString &chiave);
    // Every key that has a picture, sorted.
    static QStringList chiavi();

    bool valida() const { return m_dati != nullptr; }
    QString chiave() const;
    // Width and height (ascent + depth) in em.
    QSizeF dimensioneEm() const;
    // Height below the baseline, in em.
    double profonditaEm() const;
    // Size in whole pixels when one em is emPx pixels.
    QSize dimensione(double emPx) const;

    // Draws the picture scaled into dove.
    void disegna(QPainter &p, const QRectF &dove, const QColor &colore = Qt::black) const;
    // The picture at emPx pixels per em, for a device pixel ratio dpr;
    // drawn once per size and colour and then kept in the pixmap cache.
    QPixmap pixmap(double emPx, const QColor &colore = Qt::black, qreal dpr = 1.0) const;

    struct Dati;

private:
    std::shared_ptr<const Dati> m_dati;
};

// A picture as a widget, sized to the picture and its contents margins and
// painted from its cached pixmap. Its em follows the widget's font:
// em = fattore x the font's pixel size.
class EquazioneWidget : public QWidget {
    Q_OBJECT
public:
    explicit EquazioneWidget(const QString &chiave, QWidget *parent = nullptr);

    const Equazione &equazione() const { return m_eq; }
    void setFattore(double fattore);
    double fattore() const { return m_fattore; }
    void setColore(const QColor &colore);
    QColor colore() const { return m_colore; }
    // One em in pixels at the current font.
    double emPx() const;
    // Pixels from the widget's top to the picture's baseline.
    int ascesa() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    Equazione m_eq;
    double m_fattore = 1.5;
    QColor m_colore = Qt::black;
};

} // namespace vesk
