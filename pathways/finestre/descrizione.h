// What a pathway parameter window shows and edits, as data: the one window
// class (finestraparametripercorso.h) and the form model under it
// (modulo.h) are built from a window's description. No widgets here.
//
// A window is a column of frames laid out on a small grid, a bottom bar of
// images and, for most windows, a formula panel that folds out at the right.
// The receptor frame has one column of boxes per receptor (adults and
// children under "residenziale", workers under "industriale"); the site
// frames have one or two columns of label-and-box rows. Every box is bound to
// one field of ParametriEsposizioneUmana or ParametriSito; the labels, units
// and symbols of the fields come from the parameter catalogue
// (model/params.h) unless a row names its own label.
#pragma once

#include "model/params.h"
#include "platform/ui/msgtipi.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace vesk {

enum class Tabella { Esposizione, Sito };
// "ParametriEsposizioneUmana" or "ParametriSito".
QString nomeTabella(Tabella t);

// What the opener hands to the window before it loads it. Like the window's
// members these keep their last values between openings (see
// MostraFinestraPercorso); every opener sets what the window reads.
struct ArgomentiPercorso {
    bool bResidenziale = false;
    bool bCommerciale = false;
    QString sFrom; // Name of the site-model box that opened the window
};

// One piece of a caption or tooltip: the text of id (or a literal), in lower
// case or as it stands, preceded by `prima`, and only when sFrom is exactly
// `seDa` (when given).
struct Pezzo {
    int id = 0;
    QString letterale;
    bool minuscolo = false;
    QString prima;
    QString seDa;
};
using Ricetta = QVector<Pezzo>;
// The recipe's text in the current language for these arguments.
QString componi(const Ricetta &r, const ArgomentiPercorso &in);

// One row of a frame: its label and its box (or its three boxes, one per
// receptor).
struct Riga {
    enum Tipo {
        PerRicettore, // three boxes, field name + Adulti/Bambini/Lavoratori
        Singola,      // one box for all receptors, laid over the visible columns
        Semplice,     // one box (site rows; in a receptor-aligned frame, under the first column)
    };
    Tipo tipo = Semplice;
    Tabella tabella = Tabella::Sito;
    QString campo;     // field name (per receptor: without the suffix)
    QString casella;   // box name (per receptor: the prefix before Adu/Bam/Lav)
    int idEtichetta = 0; // the label's text id: the catalogue's unless the window has its own
    bool nascosta = false; // hidden but bound: loaded, never shown, written only when changed (never)
    QString nota;      // fixed hint right of the box, never translated ("[>=100cm]")
};

// A frame of the window, or a loose row on the window itself (idTitolo 0).
struct GruppoCampi {
    enum Tipo {
        Ricettori,         // the receptor columns (frAssunzioni)
        AllineataRicettori, // rows whose boxes stand under the receptor columns (indoor dust)
        Sito,              // one or two columns of label-and-box rows
    };
    Tipo tipo = Sito;
    QString nome;      // objectName, e.g. "frZona"
    int idTitolo = 0;  // caption id; 0: no frame, the rows stand on the window
    QVector<QVector<Riga>> colonne; // Sito: left and right column; others: one column
    // Place on the window's grid of frames.
    int riga = 0, colonna = 0, righeGriglia = 1, colonneGriglia = 1;
    // Design places in twips that keep the frame's proportions, per column:
    // the left of its labels and the left of its boxes.
    struct Posto {
        int etichetta = 180;
        int casella = 3000;
    };
    QVector<Posto> posti;
    // Labels that wrap beyond this width (twips); 0: one line.
    int larghezzaEtichette = 0;
};

// One line of a formula panel's legend.
struct VoceLegenda {
    QString simbolo; // symbol picture key ("s_mdi")
    int id = 0;      // description text id
    bool asterisco = false; // the magenta "*" that points to the footnotes
    int idNota = 0;  // a small source note under the description (2037)
};

struct PannelloFormule {
    QString equazione;                 // picture key ("pannello_vapindfalda")
    QVector<QVector<VoceLegenda>> colonne; // one or two columns
    int idRiferimento = 556;           // "Rif: (ASTM, 1995)", "Ref:" in English
    bool argento = false;              // silver background
    int larghezzaTwips = 3420;         // the frame's design width
};

// Where the bar's images stand, in twips from the bar's top-left corner.
struct PostiBarra {
    QPoint etichetta{180, 285};
    QPoint frecciaDx{1815, 165};
    QPoint frecciaSx{1875, 180};
    QPoint salva{3120, 180};
    QPoint esci{4005, 195};
    QPoint equazione{7200, 180};
};

struct DescrizioneFinestra {
    QString nome;          // "frmProp_VapIndFalda"
    Ricetta titolo;
    // Receptor columns hidden by bResidenziale/bCommerciale; false: always
    // all three (the free-product outdoor window has no arguments).
    bool seguiRicettori = true;
    QVector<GruppoCampi> cornici;
    std::optional<PannelloFormule> pannello;
    // Equation image: the sheet it opens (empty: no image) and its tooltip.
    QString foglio;
    Ricetta suggerimento;
    std::optional<bool> bSuperficiale; // handed to the sheet
    bool passaFrom = false;            // sFrom handed to the sheet
    PostiBarra barra;
    // When the panel is hidden the bar becomes the outer width less 100 twips.
    bool regolaBarra = false;
    // The bar and its images placed by the outer width (resize rule).
    bool regolaRidimensiona = false;
    MsgIcon iconaRigaMancante = MsgIcon::Warning;
    // The workers' boxes take at most this many typed characters before an
    // exponent (RegolaNumerica's limit).
    int caratteriLavoratori = 0;
    bool fontDialogo = false;    // the platform's dialog font instead of Tahoma
    QPoint postoTwips{750, 945}; // design place of the client area's top-left corner on the screen
    int larghezzaTwips = 7950;   // design client width
    int altezzaTwips = 6720;     // design client height
};

// The description of a window by name, or null.
const DescrizioneFinestra *descrizioneFinestra(const QString &nome);
// The seventeen windows' names.
QStringList nomiFinestre();

// Every text id a window shows, captions and recipes included.
QVector<int> idTestiFinestra(const DescrizioneFinestra &d);

// The receptor columns a box covers.
struct Copertura {
    bool adulti = false, bambini = false, lavoratori = false;
    friend bool operator==(const Copertura &, const Copertura &) = default;
};
// The columns shown for these arguments.
Copertura colonneVisibili(const DescrizioneFinestra &d, const ArgomentiPercorso &in);
// The columns a single-value box covers: the visible ones (all three when
// none is).
Copertura coperturaSingola(const DescrizioneFinestra &d, const ArgomentiPercorso &in);

} // namespace vesk
