// The formula sheet: one read-only modal window that every pathway's sheet
// is built from, fed by its description (descrizione.h).
//
// Opening a sheet from a pathway window (its equation image's click):
//
//     ArgomentiFoglio in;
//     in.bSuperficiale = true;                 // soil-vapour sheets
//     in.sFrom = argomenti.sFrom;              // leaching sheets
//     MostraFoglio(QStringLiteral("frmFormulaVapInd"), in, this);
//
// The window passes itself as the opener and its arguments; where the sheet
// opens is the sheet's own rule: a fixed place, centred on the opener as it
// stands (also while its formula panel widens it), centred on the screen,
// or chosen by the opener's window name, which is `in.apritore` or, when
// that is empty, the opener's objectName() (set it to the window's name,
// e.g. "frmProp_MigFasDisFalda").
//
// Sheet keys: frmFormulaVapIndFalda, frmFormulaVapIndProd, frmFormulaVapInd,
// frmFormulaVapApeFalda, frmFormulaVapApeProd, frmFormulaVapApeSup,
// frmFormulaDil_Conc, frmFormulaDilavamento, frmFormulaMig_RisIdr_Sup,
// frmFormulaMigrazione.
//
// Each opening builds the sheet afresh, so its texts follow the language of
// that moment. Esc and Enter do nothing; the exit image and the close box
// close it. It reads and writes no data.
#pragma once

#include "pathways/fogli/descrizione.h"

#include <QDialog>
#include <QVector>

class QFrame;
class QLabel;

class QScrollArea;

namespace vesk {

class EquazioneWidget;
class ImageButton;

class FoglioFormule : public QDialog {
    Q_OBJECT
public:
    FoglioFormule(const DescrizioneFoglio &descrizione, const ArgomentiFoglio &argomenti, QWidget *apritore);

    const DescrizioneFoglio &descrizione() const { return m_descrizione; }
    ImageButton *imgEsci() const { return m_imgEsci; }

    // Places the sheet by its rule for the opener it was made with.
    void colloca();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct TestoWidget {
        QLabel *etichetta;
        int id;
        int larghezzaTwips; // wraps beyond it; 0: never
    };
    struct RigaWidget {
        EquazioneWidget *simbolo;
        QLabel *uguale;
        QWidget *spiegazione;
    };

    QWidget *costruisciRiquadro(const Riquadro &p);
    QWidget *costruisciBlocco(const Blocco &b);
    QWidget *costruisciLegenda(const QVector<ColonnaLegenda> &colonne);
    static void allineaRiga(const RigaWidget &r);
    void SettaLingua();
    // Fixed at the sheet's size, within the room given (scrolling beyond it).
    void adatta(const QRect &disponibile);

    QVector<TestoWidget> m_testi;
    QVector<RigaWidget> m_righe;
    QVector<QFrame *> m_affiancati;
    DescrizioneFoglio m_descrizione;
    ArgomentiFoglio m_argomenti;
    QWidget *m_apritore = nullptr;
    ImageButton *m_imgEsci = nullptr;
    QScrollArea *m_scorri = nullptr;
    QWidget *m_corpo = nullptr;
    QWidget *m_barraEsci = nullptr; // the line and the exit image, below the scrolled part
    QRect m_disponibile; // the screen's room the window is fitted to
    QSize m_collocato;   // the sheet's size it was fitted and placed at
};

// A sheet built and placed but not shown (null for an unknown key); the
// caller shows it and owns it.
FoglioFormule *CreaFoglio(const QString &chiave, const ArgomentiFoglio &argomenti, QWidget *apritore);

// Shows the sheet modally over its opener and returns when it is closed.
// An unknown key shows nothing.
void MostraFoglio(const QString &chiave, const ArgomentiFoglio &argomenti, QWidget *apritore);

} // namespace vesk
