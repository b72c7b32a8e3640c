// The contaminant selection: the library on the left, where the substances
// already chosen stay in their places greyed and inert, the chosen ones with
// their soil and groundwater concentrations on the right. Additions and
// typed values are kept until the save; a removal (a double click on a
// substance's name, confirmed) reaches the project at once.
#pragma once

#include "common/window.h"
#include "contaminants/selezione.h"

#include <utility>

class QFrame;
class QGroupBox;
class QIcon;
class QTreeWidget;
class QTreeWidgetItem;

namespace vesk {

class CellEditor;
class Grid;

class FrmDatiIniziali : public VeskWindow {
    Q_OBJECT
public:
    explicit FrmDatiIniziali(QWidget *parent = nullptr);
    ~FrmDatiIniziali() override;

    // Shows the window modally, maximised, over parent.
    static void mostra(QWidget *parent);

    // 1 after leaving an empty selection without saving, 0 after a save.
    int lRes = 0;

    void SettaLingua() override;
    void AggiornaTwStruttura();
    void SettaGrigliaSostanze();
    void VedoSostanze();
    // Commits the open editor; false when its text was refused.
    bool AggiornaDato();

    Grid *griglia() const { return fgGrigliaSostanze; }
    QTreeWidget *albero() const { return twStruttura; }
    CellEditor *editor() const { return InsTab; }

protected:
    void onSalva() override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // 0: close, 1: stay open.
    int SalvaSostanze();
    void aggiungiSostanza(QTreeWidgetItem *nodo);
    void rimuoviSostanza(int riga);
    // A library tree node for the substance, kept in m_nodi; the caller
    // places it.
    QTreeWidgetItem *creaNodo(const VoceLibreria &v, const QIcon &icona);
    // A node offers its substance (live) or stands for one in the grid
    // (greyed and inert), in its place either way.
    static void offriNodo(QTreeWidgetItem *nodo, bool offerto);
    bool commitCella(int row, int col, const QString &testo);
    int righeDati() const;
    void disponi();
    void fineTrascinamento();

    QGroupBox *frContaminanti = nullptr;
    QGroupBox *frConcentrazioni = nullptr;
    QGroupBox *frOperazioni = nullptr;
    QTreeWidget *twStruttura = nullptr;
    QFrame *picSplit = nullptr;
    Grid *fgGrigliaSostanze = nullptr;
    CellEditor *InsTab = nullptr;
    QVector<VoceLibreria> m_libreria;
    QHash<qint64, QTreeWidgetItem *> m_nodi;   // by library key
    // The stored soil and groundwater concentrations as loaded, by library key.
    QHash<qint64, std::pair<NumeroMostrato, NumeroMostrato>> m_caricate;
    bool m_primaAttivazione = true;
    bool m_chiudi = false;
    bool bTrascina = false;
    int m_splitLeft = 0; // pixels
};

} // namespace vesk
