// The pathway parameter window: one modal window class that all seventeen
// pathway windows are built from, fed by the window's description
// (descrizione.h) over its form model (modulo.h).
//
// Opening a window by name with the opener's arguments:
//
//     MostraFinestraPercorso(QStringLiteral("frmProp_VapIndFalda"), parent,
//                            {{"bResidenziale", true}, {"bCommerciale", false}});
//
// The arguments a call leaves out keep the values of the last opening, as the
// members of a window do. Save checks the changed boxes, writes them and
// closes; a refused or failed save leaves the window open. Exit and the
// close box close without writing. Every key goes through the numeric key
// rule: Enter and Esc do nothing.
#pragma once

#include "common/window.h"
#include "pathways/finestre/descrizione.h"
#include "pathways/finestre/modulo.h"

#include <QHash>
#include <QPoint>
#include <QVariantMap>

#include <optional>
#include <utility>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace vesk {

class FinestraParametriPercorso : public VeskWindow {
    Q_OBJECT
public:
    explicit FinestraParametriPercorso(const DescrizioneFinestra &d, QWidget *parent = nullptr);
    ~FinestraParametriPercorso() override;

    // The opener's arguments, set before apertura().
    ArgomentiPercorso argomenti;

    // Load: key rule, receptor columns, connection, values, texts. A failed
    // load is reported and gives false (the window closes unshown).
    bool apertura() override;
    void SettaLingua() override;

    const DescrizioneFinestra &descrizione() const { return m_modulo.descrizione(); }
    const ModuloParametri &modulo() const { return m_modulo; }
    QLineEdit *casella(const QString &nome) const;
    // The boxes' texts in the form model's order.
    QStringList testi() const;

    // The formula panel (the two arrows' clicks).
    bool pannelloVisibile() const;
    void mostraPannello();
    void nascondiPannello();
    // The equation image's click: its formula sheet, modally.
    void apriFoglio();

    // The resize rule of the groundwater migration windows, in twips from
    // the outer width: the bar, and the lefts of the save, exit and
    // equation images (single precision, as the rule is written).
    struct PostiRidimensiona {
        float barra, salva, esci, equazione;
    };
    static PostiRidimensiona regolaRidimensiona(float larghezzaEsternaTwips);

protected:
    void onSalva() override;
    void onEsci() override;
    void done(int r) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    struct CasellaWidget {
        QLineEdit *edit = nullptr;
        QWidget *contenitore = nullptr; // the single-value box's holder in the grid
        QGridLayout *griglia = nullptr;
        int rigaGriglia = 0;
    };
    struct GrigliaRicettori {
        QGridLayout *griglia = nullptr;
        QVector<QLabel *> etichette;
    };

    void costruisci();
    QWidget *costruisciCornice(int indice);
    QWidget *costruisciRicettori(int indice, QGroupBox *cornice);
    QWidget *costruisciAllineata(int indice, QGroupBox *cornice);
    QWidget *costruisciSito(int indice, QWidget *cornice);
    void costruisciBarra();
    void costruisciPannello();
    QLineEdit *nuovaCasella(int indice, QWidget *parent);
    QLabel *nuovaEtichetta(int id, QWidget *parent, const QColor &colore = {});
    void ColonneRecettori();
    void collocaSingole();
    void misura();
    // The formula panel's width (its legend wrapped to it): as designed, at
    // most `massimo` pixels where it can be (its equation then drawn
    // smaller, to a limit), never so narrow that something is cut.
    void dimensionaPannello(int massimo = QWIDGETSIZE_MAX);
    void collocaBarra();
    void applicaRegolaRidimensiona();

    ModuloParametri m_modulo;
    QVector<CasellaWidget> m_caselle; // parallel to m_modulo.caselle()
    QVector<GrigliaRicettori> m_griglieRicettori;
    struct Testo {
        QWidget *widget;
        int id;
    };
    QVector<Testo> m_testi; // labels and frame captions by id
    QVector<QLabel *> m_descrizioniLegenda;
    QVector<QLabel *> m_noteLegenda; // the footnotes the asterisk points to

    QHBoxLayout *m_principale = nullptr;
    QWidget *m_colonna = nullptr;
    QVBoxLayout *m_layoutColonna = nullptr;
    QGroupBox *m_scenarioRes = nullptr;
    QGroupBox *m_scenarioCom = nullptr;
    QVector<QWidget *> m_colonnaRes; // what hides with the residential frame
    QVector<QWidget *> m_colonnaCom;
    QWidget *m_barra = nullptr;
    QLabel *m_lblFormula = nullptr;
    ImageButton *m_frecciaDx = nullptr;
    ImageButton *m_frecciaSx = nullptr;
    ImageButton *m_imgEquazione = nullptr;
    QGroupBox *m_pannello = nullptr;
    int m_lLarghezzaForm = 0;
    int m_altezza = 0;
    // Where the window stood before the panel moved it back onto the
    // screen, and where the panel put it: hiding the panel returns it
    // there unless the user has moved it since.
    std::optional<std::pair<QPoint, QPoint>> m_spostataDalPannello;
};

// Shows the named window modally over parent with the opener's arguments
// ("bResidenziale", "bCommerciale", "sFrom"); the ones left out keep their
// last values. Returns the window's result (QDialog::Accepted after a save);
// an unknown name shows nothing and gives -1.
int MostraFinestraPercorso(const QString &nome, QWidget *parent, const QVariantMap &argomenti);
// The arguments the named window would open with now.
ArgomentiPercorso ultimiArgomenti(const QString &nome);

} // namespace vesk
