// The exposure-pathway chart window: the user picks a source, a contaminant
// from the carcinogenic or the non-carcinogenic list and a receptor, and
// sees one bar or slice per active pathway of the source; a picker switches
// between flat bars, a flat pie and three-dimensional bars.
#pragma once

#include "charts/grafico.h"
#include "common/window.h"
#include "run/conservata.h"

#include <optional>

class QBoxLayout;
class QChart;
class QChartView;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QStackedWidget;
class Q3DBars;

namespace vesk {

class LegendaGrafico;

// Shows the window modally over parent, maximised (main window's image and menu item).
void ApriGrafici(QWidget *parent);

class FrmGrafici : public VeskWindow {
    Q_OBJECT
public:
    // The picker's items, in order.
    enum class TipoGrafico { Barre2D, Torta2D, Barre3D };

    explicit FrmGrafici(QWidget *parent = nullptr);
    ~FrmGrafici() override;

    // Connection, lists and texts; false when the project cannot be read.
    bool apertura() override;
    void SettaLingua() override;

    TipoGrafico tipo() const { return m_tipo; }
    // The content last drawn (none before the first drawing).
    const std::optional<ContenutoGrafico> &contenuto() const { return m_contenuto; }
    // The views, for those who look at what is drawn.
    QChart *grafico2D() const { return m_grafico2D; }
    Q3DBars *grafico3D() const { return m_grafico3D; }

    // Whether the 3-D view can be made on this machine (an OpenGL context);
    // asked once. Tests may pretend it cannot.
    static bool openGLDisponibile();
    static void simulaOpenGL(std::optional<bool> disponibile);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void costruisci();
    void CaricaListe();
    void sorgenteScelta();
    void contaminanteScelto(int lista);
    void recettoreScelto();
    void DisegnaGrafico();
    // The selection or the library has changed under the window: said (the
    // text idTesto), and the lists read again; no contaminant is chosen.
    void listeCambiate(int idTesto);
    void mostraContenuto();
    void apriSceltaTipo();
    void sceltaTipo();
    void posizionaSceltaTipo();
    // Borrows the process's 3-D view when 3-D is first chosen in this
    // window; the first choice in the process makes it: a user who never
    // chooses 3-D never waits for it nor holds its memory.
    bool prepara3D();
    void disponiLegenda();

    QFrame *frScelte = nullptr;
    QLabel *lbHelp = nullptr;
    QGroupBox *frSorgVal = nullptr;
    QListWidget *lbxSorgenti = nullptr;
    QGroupBox *frEffCanc = nullptr;
    QGroupBox *frEffNonCanc = nullptr;
    QListWidget *lbxEffetti[2] = {nullptr, nullptr};
    QGroupBox *frRecettori = nullptr;
    QListWidget *lbxRecettori = nullptr;
    // The chart: its title, the views (flat, 3-D) and the legend.
    QWidget *chart = nullptr;
    QLabel *m_titolo = nullptr;
    QStackedWidget *m_viste = nullptr;
    QChartView *m_vista2D = nullptr;
    QChart *m_grafico2D = nullptr;
    QWidget *m_pagina3D = nullptr;
    Q3DBars *m_grafico3D = nullptr; // borrowed, laid out in m_pagina3D
    LegendaGrafico *m_legenda = nullptr;
    QBoxLayout *m_corpo = nullptr; // views and legend
    QFrame *frOperazioni = nullptr;
    ImageButton *lbLegenda = nullptr;
    QLabel *lbTipoChart = nullptr;
    QListWidget *lsTipoChart = nullptr;

    ListeGrafici m_liste;
    // The loaded run of the drawings, kept while the project stays as it was;
    // each warning of the drawings on them is said once.
    EsecuzioneConservata m_esecuzione{CaricaEsecuzioneGrafico};
    std::optional<Matrix> m_sorgente;
    // The contaminant and effect last chosen, which a receptor or source
    // change redraws.
    struct Scelta {
        qint64 chiave;
        Effetto effetto;
    };
    std::optional<Scelta> m_ultimo;
    std::optional<ContenutoGrafico> m_contenuto;
    TipoGrafico m_tipo = TipoGrafico::Barre2D;
    bool m_openGLChiesto = false; // OpenGL's readying asked for, at the first paint
};

} // namespace vesk
