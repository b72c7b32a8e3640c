// Exceedance indices of the water resources for every selected contaminant:
// the groundwater at the point of compliance or a surface water, one index
// per source (S leaching from soil, E measured eluate, F dissolved phase,
// P free product). The calculation reads the project and gives the rows of
// the result grid as plain data; the window (frm_analisi_rischi_falda.h)
// only shows them.
//
//     CalcoloFalda c = CalcolaRischiFalda(db, superficiale, VistaFalda::Dettaglio);
//     if (c.esito == CalcoloFalda::Esito::Calcolato) { lay out, add c.righe, hide columns }
//     show c.avvisi (a stop) and c.resoconto.messaggi()
#pragma once

#include "model/caratteristiche.h"
#include "model/model.h"
#include "run/avvisi.h"
#include "run/esecuzione.h"
#include "run/resoconto.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>
#include <string_view>

namespace vesk {

namespace db {
class Database;
}

// The two views of the grid: a verdict per cell, or the index itself.
enum class VistaFalda { Riepilogo, Dettaglio };

// The four result columns, in grid order after the name column.
inline constexpr std::array<Sorgente, 4> kSorgentiFalda{Sorgente::S, Sorgente::E, Sorgente::F,
                                                        Sorgente::P};

// Which result columns the site shows (S, E, F, P). eluatoPresente: the
// selection's eluate concentrations sum above 0; lnaplPresente: at least one
// selected contaminant has a Lnapl other than 0. A column that does not
// apply is hidden on screen and left out of the print; its cells are empty,
// as only the sources the site model asks for are computed (sorgenteAttiva).
std::array<bool, 4> ColonneFalda(bool superficiale, const CaratteristicheSito &m, bool eluatoPresente,
                                 bool lnaplPresente);

// One result cell.
struct CellaFalda {
    Result indice;      // the index as computed (0 when the source is not computed)
    QString testo;      // what the grid shows: index and marker, a verdict, or empty
    bool superato = false; // the shown index (three digits) is 1 or more
};
// The cell of one index. Empty for an index of 0, one that is Missing or one
// that is NotComputable; otherwise the "scientific" text followed by the
// marker (detail) or the verdict text 1020/1021 (summary). The exceedance
// test is made on the three-digit text, so 0.9996 counts as 1.
CellaFalda CellaIndice(const Result &indice, std::string_view marcatore, VistaFalda vista);

struct RigaFalda {
    qint64 idContaminante = 0;
    QString nome; // in the current language
    std::array<CellaFalda, 4> celle;
    // The row of the grid: name and the four cell texts.
    QStringList testiRiga() const;
};

struct CalcoloFalda {
    enum class Esito {
        Fermato,   // nothing computed: the window empties its grid
        Calcolato, // lay the grid out anew and show righe
    };
    Esito esito = Esito::Fermato;
    // Visible columns S, E, F, P; all visible when the selection is empty.
    std::array<bool, 4> colonneVisibili{true, true, true, true};
    QVector<RigaFalda> righe; // only contaminants with at least one non-empty cell
    QVector<Messaggio> avvisi; // why the run stopped
    // The substances left out, the cells left blank with their causes and
    // the values taken as 0: said after the grid is filled, and closing the
    // print.
    Resoconto resoconto;
};

// The whole calculation for one resource (superficiale: the surface water).
// Stops with text 314 when ParametriEsposizioneUmana, ParametriSito or
// CARATTERISTICHESITO has no row, silently when the resource's receptor
// switch is 0, and with a calculation error when a site value it needs (one
// an index asked for reads) is empty or not a number. Otherwise every
// selected contaminant is computed on its own values: a contaminant missing
// from the library, or whose values cannot be read, is left out and a cell
// that cannot be computed is empty; every cause (each zero divisor, each
// empty library value the index needs) is reported for the whole run,
// naming every cell it struck, and so is every empty value taken as 0 in a
// cell with an index.
CalcoloFalda CalcolaRischiFalda(db::Database &db, bool superficiale, VistaFalda vista);

// The two halves of the above, for a window that keeps the loaded run
// between clicks while the project stays as it was (run/conservata.h).
CaricamentoEsecuzione CaricaEsecuzioneFalda(db::Database &db, bool superficiale);
// `fatto`: the account of an earlier run on the same load and resource,
// which no view changes, for a window that keeps it with the load
// (EsecuzioneConservata::derivato): empty, the run makes it and leaves it
// there; made, the run takes it as it is and looks for no cause again. It
// must never go with another load or resource.
CalcoloFalda CalcolaRischiFalda(const CaricamentoEsecuzione &caricata, bool superficiale,
                                VistaFalda vista, std::optional<Resoconto> *fatto = nullptr);

// The five grid headings: texts 300, 1022, 1023, 1024, 1025.
QStringList IntestazioniFalda();

// The target the verdicts rest on, as a print states it: the groundwater
// target at the point of compliance, or the surface-water one.
QString TestoObiettivoFalda(bool superficiale);

} // namespace vesk
