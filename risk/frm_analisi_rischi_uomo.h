// The human-health risk window: receptor trees for the carcinogenic and the
// non-carcinogenic view, the target risk, the detail and summary grids of
// the receptor chosen, and their print.
#pragma once

#include "common/window.h"
#include "risk/rischiuomo.h"
#include "run/conservata.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace vesk {

class CollegamentoStampa;
class Grid;

// Shows the window modally over parent (main window menu and popup item).
void ApriRischiUomo(QWidget *parent);

class FrmAnalisiRischiUomo : public VeskWindow {
    Q_OBJECT
public:
    explicit FrmAnalisiRischiUomo(QWidget *parent = nullptr);
    ~FrmAnalisiRischiUomo() override;

    // Lays out the detail grid with n columns (1 empties it): the name, one
    // column per source in use, then the pathways.
    void SettaGriglia(int NumColonne);
    // Lays out the summary grid with n columns (1 empties it).
    void SettaGrigliaTot(int NumColonne);
    // The threshold list of each view; shows an item without choosing it.
    void SettaMassimoCanc();
    void SettaMassimoNonCanc();
    void SettaLingua() override;

    Effetto effetto() const { return m_effetto; }
    // The last calculation shown (empty before the first receptor is chosen).
    const RischiUomo &risultato() const { return m_risultato; }

    // Tree node keys.
    static const QString kParametri, kRicettori, kResidenti, kBambini, kLavoratori;

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void costruisci();
    void carica();
    void CaricaTwRecCanc(bool destRes, bool destInd);
    void CaricaTwRecNonCanc(bool destRes, bool destInd);
    void allargaRecettori();
    void disponi();
    void nodoScelto(QTreeWidgetItem *item, bool cancerogeno);
    void mostra(Recettore recettore, int idTitolo);
    void CalcolaRischiUomo(Recettore recettore);
    void sogliaScelta(int indice);
    void scambiaDettagliRiepilogo();
    void StampaGriglia();

    QGroupBox *frRecettori = nullptr;
    QTreeWidget *twRecCanc = nullptr;
    QTreeWidget *twRecNonCanc = nullptr;
    QGroupBox *fropzioni = nullptr;
    ImageButton *lbDettagli_Riepilogo = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *Massimo = nullptr;
    CollegamentoStampa *m_stampa = nullptr;
    QGroupBox *TitoloGriglia = nullptr;
    Grid *Griglia = nullptr;
    Grid *GrigliaTot = nullptr;
    QLabel *Legenda = nullptr;
    QGroupBox *frOperazioni = nullptr;

    Effetto m_effetto = Effetto::Cancerogeno;
    int iIndiceMassimo = 0;
    double m_rischioObiettivo = 1e-5; // the target risk chosen, as Massimo shows it
    QString sNomeSito;
    QString sTestoRiepilogo, sTestoDettagli;
    QString sTestoMassimoCanc, sTooltipMassimoCanc, sTestoMassimoNonCanc, sTooltipMassimoNonCanc;
    // Sources with a column in the detail grid, read by SettaGriglia.
    bool bSorgenteSuoloSup = false, bSorgenteSuoloProf = false, bSorgenteFalda = false,
         bSorgenteProdLib = false;
    RischiUomo m_risultato;
    // The loaded run of the calculations, kept while the project stays as it
    // was: a receptor click then only calculates, and says only what it has
    // not said yet.
    EsecuzioneConservata m_esecuzione{CaricaEsecuzioneRischiUomo};
};

} // namespace vesk
