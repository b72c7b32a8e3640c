// The water-resource risk window: for every selected contaminant the
// exceedance index of each source towards the groundwater at the point of
// compliance, or towards a surface water, as verdicts (summary) or as
// numbers (detail); the grid on screen can be printed.
#pragma once

#include "common/window.h"
#include "risk/rischifalda.h"
#include "run/conservata.h"

#include <optional>

class QFrame;
class QGroupBox;
class QLabel;

namespace vesk {

class CollegamentoStampa;
class Grid;

// Opens the window modally over parent for the surface water (superficiale)
// or the groundwater. legendaSurrogato: shows or hides the surrogate-limit
// legend (the results popup does); nullopt leaves it as laid out (visible).
void MostraRischiFalda(QWidget *parent, bool superficiale,
                       std::optional<bool> legendaSurrogato = std::nullopt);

class FrmAnalisiRischiFalda : public VeskWindow {
    Q_OBJECT
public:
    explicit FrmAnalisiRischiFalda(QWidget *parent = nullptr);
    ~FrmAnalisiRischiFalda() override;

    // Input, set before apertura(): true for the surface water.
    bool bSuperficiale = false;

    // The window's load: its connection, its texts, an empty grid and the
    // site name. False when the project cannot be opened (already reported).
    bool apertura() override;
    void SettaLingua() override;
    void setLegendaSurrogatoVisibile(bool visibile);

    // Runs the view link: the summary first, then the detail, alternating.
    void cambiaVista();
    // Prints the grid on screen.
    void StampaGriglia();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void SettaGriglia();
    void CalcolaRischiFalda(VistaFalda vista);

    QString sTestoRiepilogo;
    QString sTestoDettaglio;
    QString sNomeSito;
    // The loaded run of the calculations, kept while the project stays as it
    // was: a click of the view link then only calculates, and says only
    // what it has not said yet.
    EsecuzioneConservata m_esecuzione{[this](db::Database &db) { return CaricaEsecuzioneFalda(db, bSuperficiale); }};
    // What the grid shows of the last calculation it holds, for the print:
    // the result columns in view (S, E, F, P) and the account of what it
    // could not compute, worded only when printed (Resoconto::testo), or
    // why it stopped (testoFermata).
    std::array<bool, 4> m_colonneVisibili{true, true, true, true};
    Resoconto m_resoconto;
    QString m_fermata;

    QGroupBox *TitoloGriglia = nullptr;
    Grid *Griglia = nullptr;
    QGroupBox *frToolBox = nullptr;
    ImageButton *lbDettagli_Riepilogo = nullptr;
    CollegamentoStampa *m_stampa = nullptr;
    QGroupBox *frLegenda = nullptr;
    QLabel *lbSurrogato = nullptr;
    QGroupBox *frOperazioni = nullptr;
};

} // namespace vesk
