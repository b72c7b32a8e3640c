// What a formula sheet shows, as data: the one sheet class (foglioformule.h)
// builds every sheet from its description. No widgets here.
//
// A sheet is a column of sections, one under the other, each parted from the
// one above by a line. A section is a row of boxes (Riquadro); a box is an
// equation block (a light grey band, with a bold caption on the water sheets)
// with its legend at its right or under it, or a legend alone. A block is a small grid
// of equation pictures, blue connectors ("dove:", "e:"), blue notes and a
// reference line. A legend is columns of rows: symbol picture, "=" and a text
// by id (or, for the u row of the Domenico legends, an equation picture).
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace vesk {

// What the opener hands to a sheet before it loads it.
struct ArgomentiFoglio {
    bool bSuperficiale = false; // the soil-vapour sheets: surface (true) or deep soil
    QString sFrom;              // the leaching sheets: Name of the site-model box
    // The opener's window name ("frmProp_MigFasDisFalda"); empty: the
    // opener's objectName(). Chooses the placement where it depends on it.
    QString apritore;
};

// A condition on what the opener handed to the sheet.
struct Condizione {
    enum Tipo { Sempre, Superficiale, Profondo, DaCasella };
    Tipo tipo = Sempre;
    QString casella; // DaCasella: sFrom equals it, character for character

    bool vale(const ArgomentiFoglio &in) const;
};

// One piece of a caption: the text of id, after `prima`, lower-cased or not,
// when its condition holds.
struct PezzoTitolo {
    int id = 0;
    QString prima;
    bool minuscolo = false;
    Condizione condizione;
};

// Where the sheet opens.
struct Collocazione {
    enum Tipo {
        SulApritore,  // centred on the opener as it stands (also widened)
        Fissa,        // Top and Left in twips from the screen's top-left corner
        SulloSchermo, // centred on the opener's screen
    };
    Tipo tipo = SulApritore;
    int topTwips = 0;
    int leftTwips = 0;
};

// One cell of a block's grid.
struct Cella {
    enum Tipo {
        Equazione,   // the picture `chiave`
        Connettore,  // "dove:" / "e:": blue, text id
        Nota,        // blue, wrapping, text id
        Titoletto,   // blue underlined, text id
        Riferimento, // small type: text id
    };
    Tipo tipo = Equazione;
    QString chiave;
    int id = 0;
    int riga = 0, colonna = 0, righe = 1, colonne = 1;
    int larghezzaTwips = 0; // Nota: widest line before it wraps
    // Connettore: at the right of its column, beside the equation it leads
    // however wide the column is.
    bool aDestra = false;
};

struct Blocco {
    int idTitolo = 0; // bold frame caption; 0: a band without caption
    QVector<Cella> celle;
};

struct RigaLegenda {
    QString simbolo;   // symbol picture
    int id = 0;        // description by id; 0 with `equazione`: a picture instead
    QString equazione; // the u row: what stands after "u ="
    // A reference line (text id) in place of a row: no symbol, no "=".
    bool riferimento = false;
};
using ColonnaLegenda = QVector<RigaLegenda>;

// One box of a section: a block, its legend, or both.
struct Riquadro {
    std::optional<Blocco> blocco;
    QVector<ColonnaLegenda> legenda;
    bool legendaSotto = false; // under the block instead of at its right
};

struct SezioneFoglio {
    enum Separatore { Linea, Inciso, Nessuno }; // Inciso: an etched line
    Separatore sopra = Linea;                   // not drawn above the first
    QVector<Riquadro> riquadri;
};

struct DescrizioneFoglio {
    QString chiave; // the sheet's name, e.g. "frmFormulaVapIndFalda"
    QVector<PezzoTitolo> titolo;
    Collocazione collocazione;
    QHash<QString, Collocazione> perApritore; // where the opener decides
    // Widest description before it wraps, in twips.
    int larghezzaTesto = 4380;
    QVector<SezioneFoglio> sezioni;
};

// The sheet of a key, or null.
const DescrizioneFoglio *descrizioneFoglio(const QString &chiave);
// The ten sheets' keys.
QStringList chiaviFogli();

// The caption of a sheet for these arguments, in the current language.
QString titoloFoglio(const DescrizioneFoglio &d, const ArgomentiFoglio &in);
// Where the sheet opens for this opener (its window name).
Collocazione collocazioneFoglio(const DescrizioneFoglio &d, const QString &apritore);
// Every equation and symbol key a description draws.
QStringList chiaviEquazioni(const DescrizioneFoglio &d);
// Every text id a description shows (caption pieces included).
QVector<int> idTesti(const DescrizioneFoglio &d);

} // namespace vesk
