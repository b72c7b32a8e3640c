// Level-1 screening window: every selected contaminant with its soil and
// groundwater concentrations beside the tabulated limits, the exceedances
// coloured, and the colour legend. One design serves DM471 and both LAG
// comparisons; it only reads the project.
#pragma once

#include "common/window.h"
#include "contaminants/confronto.h"

class QFrame;
class QGroupBox;
class QLabel;

namespace vesk {

class Grid;

class FrmAnalisi : public VeskWindow {
    Q_OBJECT
public:
    // suoloSI / faldaSI: some selected contaminant has a non-zero soil /
    // groundwater concentration (the LAG people comparison never shows
    // groundwater). The window loads at once.
    FrmAnalisi(TipoConfronto tipo, bool suoloSI, bool faldaSI, QWidget *parent = nullptr);
    ~FrmAnalisi() override;

    TipoConfronto tipo() const { return m_tipo; }
    bool SuoloSI() const { return m_suoloSI; }
    bool FaldaSI() const { return m_faldaSI; }
    // Set when there was nothing to show: the window closes as it is shown.
    bool nessunDato() const { return bNessunDato; }

    Grid *griglia() const { return GrigliaSostanze; }

    void SettaLingua() override;

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void costruisci();
    void VedoConfronto();
    void disponiBande();
    void disponiLimiti();
    void disponi();

    TipoConfronto m_tipo;
    bool m_suoloSI;
    bool m_faldaSI;
    bool bNessunDato = false;
    TabellaConfronto m_tabella;

    Grid *GrigliaSostanze = nullptr;
    QLabel *frSuolo = nullptr;
    QLabel *frFalda = nullptr;
    QLabel *lbStatus = nullptr;
    QGroupBox *frLegenda = nullptr;
    QGroupBox *frOperazioni = nullptr;
    QFrame *frLimitiSuolo = nullptr;
    QLabel *lbTitoloLimiti = nullptr;
    QList<QLabel *> m_rigaFalda; // swatch, "=" and text of the groundwater row
    QLabel *lbSupRes = nullptr;
    QLabel *lbSupIND = nullptr;
    QLabel *lbSupRES_IND = nullptr;
    QLabel *lbFalda = nullptr; // lbCMA (DM471) or lbLAGFalda (LAG)
    QLabel *lbLAG = nullptr;
    QLabel *lbRES = nullptr;
    QLabel *lbIND = nullptr;
};

// The three screening commands: each counts the concentrations on its own
// connection, refuses with 318 or 328 (title 319, error icon) when there is
// nothing to screen, and otherwise shows its window modally.
void ConfrontoDM471(QWidget *parent);
void ConfrontoLagUomo(QWidget *parent);
void ConfrontoLagRisorsa(QWidget *parent);

} // namespace vesk
