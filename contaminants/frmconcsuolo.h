// Concentrations per matrix: surface soil, deep soil, eluate and free product
// of every selected contaminant, as the sources of the site model need them.
// The opener sets the inputs before showing the window and reads
// Abilita_PE_ProdLib after it has closed.
#pragma once

#include "common/window.h"
#include "contaminants/matrici.h"

class QGroupBox;
class QLabel;

namespace vesk {

class CellEditor;
class CollegamentoStampa;
class Grid;

class FrmConcSuolo : public VeskWindow {
    Q_OBJECT
public:
    explicit FrmConcSuolo(QWidget *parent = nullptr);
    ~FrmConcSuolo() override;

    // Inputs: the columns to show.
    bool SuoloSUP = false;
    bool SuoloPRO = false;
    bool FaldaSI = false; // the eluate column
    bool ProdLib = false;
    // Result: some substance has free product, as stored when the window closed.
    bool Abilita_PE_ProdLib = false;

    void SettaLingua() override;
    void TogliGriglia();

    Grid *griglia() const { return GrigliaSostanze; }
    CellEditor *editorNumeri() const { return InsTab; }
    CellEditor *editorLnapl() const { return txtLNAPL; }

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void onSalva() override;
    void done(int r) override;

private:
    void carica();
    void SettaGrigliaConc();
    void VedoConcentrazioni();
    // The print is built with the report layer; the link is already here.
    void StampaGriglia();
    void VerificaProdottoLibero();

    bool commitNumero(int row, int col, const QString &testo);
    bool commitLnapl(int row, int col);
    bool tastoNumeri(QKeyEvent *e);
    bool tastoLnapl(QKeyEvent *e);
    // Moves to the cell and opens the editor its column takes (none on a
    // "-" cell or on the names).
    void apriEditor(int row, int col);
    ColonnaMatrice tipoColonna(int col) const { return m_colonne.at(col - 1); }
    int riga(int row) const { return row - 1; }
    void disponi();

    Grid *GrigliaSostanze = nullptr;
    CellEditor *InsTab = nullptr;
    CellEditor *txtLNAPL = nullptr;
    QGroupBox *frLegenda = nullptr;
    QGroupBox *frStampa = nullptr;
    QGroupBox *frOperazioni = nullptr;
    CollegamentoStampa *m_stampa = nullptr;
    QList<QLabel *> m_legenda; // lbLeg1, lbLeg1_1, lbLeg2, lbLeg2_2, lbLeg3, lbLeg3_3

    bool m_caricato = false;
    QVector<ColonnaMatrice> m_colonne;
    QVector<RigaMatrici> m_righe;
    bool m_ultimoAccettato = true;     // the last commit kept the soil rules
    StatoLnapl m_lnaplInModifica = StatoLnapl::NonIndicato;
    QString sNomeSito;
};

} // namespace vesk
