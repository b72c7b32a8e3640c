// The parameter summary: a tree of four sections (human exposure, site
// characteristics, chemical-physical and toxicological values) beside one
// grid that shows the section picked, edited in place, saved in one go and
// printed section by section.
#pragma once

#include "common/window.h"
#include "parameters/parametri.h"

class QGroupBox;
class QLabel;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace vesk {

class CellEditor;
class CollegamentoStampa;
class Grid;

// Shows the window modally over parent with the scenarios of the site model.
void ApriParametri(QWidget *parent, bool scenRes, bool scenInd);

class FrmParametri : public VeskWindow {
    Q_OBJECT
public:
    explicit FrmParametri(QWidget *parent = nullptr);
    ~FrmParametri() override;

    // Inputs, set by the opener before apertura().
    bool bScenRes = false;
    bool bScenInd = false;

    bool apertura() override;
    void SettaLingua() override;

    // Tree node keys.
    static const QString kParametri, kEsposizione, kCaratteristiche, kParamChim, kParamToss;

    Sezione sezione() const { return m_sezione; }
    const ValoriParametri &valori() const { return m_valori; }
    QString nomeSito() const { return sNomeSito; }
    Grid *griglia() const { return Griglia; }
    QTreeWidget *albero() const { return twParametri; }
    CellEditor *editor() const { return InsTab; }
    // The print of the section on screen (the print link's action).
    void StampaGriglia();

protected:
    void onSalva() override;
    void done(int r) override;

private:
    void costruisci();
    QWidget *costruisciLegenda(const QVector<QPair<QString, int>> &voci, int colonne,
                               const QVector<int> &note = {});
    void CaricaTwParametri();
    void nodoCorrente(QTreeWidgetItem *nodo, QTreeWidgetItem *precedente);
    void nodoCliccato(QTreeWidgetItem *nodo);
    void NodeClick(QTreeWidgetItem *nodo);
    void SettaGrigliaParametri();
    void riempi(const QVector<QStringList> &righe);
    void mostraLegenda(QWidget *casella, const QString &titolo);
    void posizionaScenari();
    // A scenario frame's caption as the texts give it.
    QString titoloIntero(const QGroupBox *cornice) const;
    // The room a frame's caption needs beyond its text.
    static constexpr int kMargineTitolo = 24;
    void VedoEsposizioneUmana();
    void VedoCaratteristicheSito();
    void VedoChimicoFisici();
    void VedoTossicologici();
    void caricaSostanze();
    void apriEditor(int row, int col);
    bool commitDato(int row, int col, const QString &testo);
    QString testoSezione(Sezione s) const;

    QTreeWidget *twParametri = nullptr;
    Grid *Griglia = nullptr;
    CellEditor *InsTab = nullptr;
    QWidget *m_fasciaScenario = nullptr;
    QGroupBox *frScenario = nullptr;
    QGroupBox *frResInd = nullptr;
    QGroupBox *frIndCom = nullptr;
    QGroupBox *frLegenda = nullptr;
    QStackedWidget *m_legende = nullptr;
    QWidget *m_legendaVuota = nullptr;
    QWidget *pbChimFis = nullptr;
    QWidget *pbTossicologici = nullptr;
    QWidget *pbCaratSito = nullptr;
    QGroupBox *frStampa = nullptr;
    CollegamentoStampa *m_stampa = nullptr;
    QGroupBox *frOperazioni = nullptr;
    // Legend labels with their text ids, set again by SettaLingua.
    QVector<QPair<QLabel *, int>> m_testiLegenda;

    Sezione m_sezione = Sezione::Nessuna;
    ValoriParametri m_valori;
    QVector<Messaggio> m_avvisiSostanze;
    QString sNomeSito;
    QString m_testoAperto; // the editor's text when it opened
    QTreeWidgetItem *m_nodoPremuto = nullptr;
};

} // namespace vesk
