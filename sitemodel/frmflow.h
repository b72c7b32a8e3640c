// The conceptual site model window: the diagram of sources, pathway groups
// and receptors with its connector lines, a thin view over flow::Modello.
// Every click goes to the model, which runs the rules; the window then shows
// the model's boxes, panels and lines again.
#pragma once

#include "common/kit.h"
#include "common/window.h"
#include "sitemodel/disposizione.h"
#include "sitemodel/modello.h"

#include <optional>

class QFrame;
class QLabel;

namespace vesk {

// Opens the window modally over parent, maximised (the main window's
// site-model commands).
void ApriModelloConcettuale(QWidget *parent);

class FrmFlow : public VeskWindow {
    Q_OBJECT
public:
    explicit FrmFlow(QWidget *parent = nullptr);
    ~FrmFlow() override;

    // The window's load: its connection, the initial look, its texts, the
    // stored model and the free-product check. False after one message when
    // the project cannot be read: the window is then not shown.
    bool apertura() override;
    void SettaLingua() override;

    // The display the layout takes its variant from; by default the screen
    // the window stands on.
    void setSchermo(QSize pixel);

    const flow::Modello &modello() const { return m_modello; }
    const flow::Disposizione &disposizione() const { return m_disposizione; }
    VbCheckBox *casella(flow::Casella c) const { return m_caselle[std::size_t(c)]; }
    QWidget *pannello(flow::Pannello p) const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void onSalva() override;
    void done(int r) override;

private:
    void costruisci();
    void InizializzaControlli();
    void disponi();
    // Shows the model: values, enabling, colours and lines.
    void aggiorna();
    void valoreCambiato(flow::Casella c);
    void premuto(flow::Casella c, Qt::MouseButton pulsante);
    void apriConcentrazioni();
    void adattaTesti();
    // The concentrations label and the headings, whose room the layout sets.
    void adattaEtichette();

    TestiFinestra m_testi;
    flow::Modello m_modello;
    flow::Disposizione m_disposizione;
    std::optional<QSize> m_schermo;
    bool m_mostrando = false; // the view is copying the model into the boxes

    std::array<VbCheckBox *, flow::kNumCaselle> m_caselle{};
    std::array<QFrame *, flow::kNumPannelli> m_pannelli{};
    std::array<QWidget *, 4> m_sorgenti{}; // piclcTerrenoSup, ..., piclcProdotto
    QFrame *frTestata = nullptr;
    std::array<QLabel *, 3> lbTestata{};
    QFrame *frOperazioni = nullptr;
    ImageButton *lcConcSuolo = nullptr;
    QLabel *lbUomo = nullptr;
    QLabel *lbRisIdr = nullptr;
};

} // namespace vesk
