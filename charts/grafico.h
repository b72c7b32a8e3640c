// The exposure-pathway chart's content, free of widgets: for one selected
// contaminant, one effect (risk or hazard quotient), one source and the
// scenario of the chosen receptor, one column per active pathway of the
// source with its value. The window draws the content as a bar, pie or 3-D
// bar chart; nothing is stored.
//
//     RichiestaGrafico r;
//     r.sostanza = chiave;                  // the list item's key (ContaminantiSel.id)
//     r.effetto = Effetto::NonCancerogeno;
//     r.sorgente = Matrix::SurfaceSoil;
//     r.recettori = liste.recettori; r.recettoreScelto = 0;
//     EsitoGrafico e = DisegnaGrafico(db, r);
//     show e.messaggi and e.resoconto.messaggi(); if (e.contenuto) draw *e.contenuto
#pragma once

#include "common/messaggio.h"
#include "model/caratteristiche.h"
#include "model/doses.h"
#include "run/esecuzione.h"
#include "run/resoconto.h"

#include <QString>
#include <QVector>

#include <optional>
#include <span>

namespace vesk {

namespace db {
class Database;
}

// The scenario a chart is drawn for: residents (adults and children) or workers.
enum class ScenarioGrafico : std::uint8_t { Residenziale, Industriale };

// Text ids: the source item (505..508), the receptor item (524, 525), the
// row label (536, 537).
int idSorgente(Matrix sorgente);
int idRecettore(ScenarioGrafico scenario);
int idRiga(ScenarioGrafico scenario);

// One pathway as the chart labels it, in the source's column order.
struct PercorsoGrafico {
    Percorso percorso;
    int idEtichetta;          // 510..523 (519 for indoor groundwater vapours)
    const char *separatore;   // what opens the value's bracket in the label
};
// The twelve pathways, sources in order, each source's pathways in column order.
std::span<const PercorsoGrafico> percorsiGrafico();

// The pathways of the source that open a column: switched on (a switch holds
// 1; 2 or Null is off), the groundwater vapours also need Falda on, the
// free-product vapours this contaminant's own free product (Lnapl 1).
QVector<Percorso> colonneAttive(Matrix sorgente, const CaratteristicheSito &modello, bool lnapl);

// The scenario of a drawing: with two receptors in the list, the one chosen
// (industrial when none is); with fewer, the site model's: residential when
// DestRes is 1, else industrial.
ScenarioGrafico sceltaScenario(int recettori, int scelto, const CaratteristicheSito &modello);

struct ColonnaGrafico {
    enum class Stato : std::uint8_t {
        Valore,         // a number: a bar, a slice
        NessunValore,   // the contaminant has no toxicity value for it: "n.d.", no bar
        NonCalcolabile, // a zero divisor or an empty parameter: no bar, reported
    };
    Percorso percorso{};
    Stato stato = Stato::NessunValore;
    double valore = 0;   // unrounded; 0 without a value
    QString testoValore; // the "scientific" number, or the text of the state
    QString etichetta;   // pathway text, separator, testoValore, ")"

    bool haValore() const { return stato == Stato::Valore; }
};

struct ContenutoGrafico {
    QString titolo;          // text 1086 or 1087, " : ", name - receptor - source
    QString etichettaRiga;   // text 536 or 537
    ScenarioGrafico scenario = ScenarioGrafico::Industriale;
    Effetto effetto = Effetto::Cancerogeno;
    QVector<ColonnaGrafico> colonne; // in the source's column order
};

struct RichiestaGrafico {
    qint64 sostanza = 0;                 // ContaminantiSel.id
    Effetto effetto = Effetto::Cancerogeno;
    std::optional<Matrix> sorgente;      // none: no pathway is computed
    QVector<ScenarioGrafico> recettori;  // the receptor list's items, in order
    int recettoreScelto = -1;            // index into recettori, -1 for none
};

struct EsitoGrafico {
    // None when the drawing stopped before its chart (a one-row table
    // without its row, the substance not selected or not in the library, a
    // value that cannot be read): the window empties its chart.
    std::optional<ContenutoGrafico> contenuto;
    // Why it stopped.
    QVector<Messaggio> messaggi;
    // The pathways that could not be computed, each with every cause.
    Resoconto resoconto;
};

// One drawing, from a fresh load of the project (the run loader). Never throws.
EsitoGrafico DisegnaGrafico(db::Database &db, const RichiestaGrafico &richiesta);

// The two halves of the above, for a window that keeps the loaded run
// between clicks while the project stays as it was (run/conservata.h): the
// run read once (every selected substance: the free product of any of them
// decides which site values count), and one drawing on it, which computes
// only the substance it draws. Neither throws.
CaricamentoEsecuzione CaricaEsecuzioneGrafico(db::Database &db);
EsitoGrafico DisegnaGrafico(const CaricamentoEsecuzione &caricata, const RichiestaGrafico &richiesta);

// Why lists read before no longer offer a contaminant (ContaminantiSel.id)
// for an effect, by the loaded run: another program has taken it out of the
// selection, or has left its library row without a toxicity value of the
// effect (CaricaListe would not list it). Libreria only for a row that was
// read (a missing or unreadable one the drawing reports); never for a run
// that stopped, which says why itself.
enum class SceltaSuperata : std::uint8_t { No, Selezione, Libreria };
SceltaSuperata VerificaScelta(const CaricamentoEsecuzione &caricata, qint64 sostanza, Effetto effetto);

// ---- The window's lists -------------------------------------------------------

struct VoceContaminante {
    qint64 chiave = 0; // ContaminantiSel.id
    QString nome;      // in the current language
};

struct ListeGrafici {
    QVector<VoceContaminante> cancerogeni;    // SfIng or SfInal not 0
    QVector<VoceContaminante> nonCancerogeni; // TdiIng or TdiInal not 0
    QVector<Matrix> sorgenti;                 // TerrenoSup, TerrenoProf, Falda, ProdottoLibero on
    QVector<ScenarioGrafico> recettori;       // DestRes, DestInd on
    // The selected substances in neither list, said once when the lists
    // are shown: those the library lacks, those without any toxicity value.
    QVector<Messaggio> avvisi;
};

// The lists, in Italian name order as every run lists the substances; a
// selected substance missing from the library or without any toxicity
// value stands in neither list (avvisi says which), a project without its
// site-model row has no sources and no receptors.
// Throws db::DbError when the tables cannot be read.
ListeGrafici CaricaListe(db::Database &db);

} // namespace vesk
