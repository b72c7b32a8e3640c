// The start of every calculation run, made once: the three one-row tables
// checked in the caller's order, the site model, the site and exposure
// values, and the selected substances in Italian name order, each with its
// library row (read once for the whole selection, only the columns used) and
// its concentrations. The human-health and water-resource risks, the
// remediation targets and the charts all start here; nothing is cached
// between runs (a window keeps a load with run/conservata.h).
//
//     OpzioniEsecuzione o;
//     o.campoSitoRichiesto = campoSitoDeiPercorsiUmani;
//     CaricamentoEsecuzione c = CaricaEsecuzione(db, o);
//     if (!c.esecuzione) { if (c.arresto) show(*c.arresto); return; }
//     for (const SostanzaEsecuzione &s : c.esecuzione->sostanze) {
//         if (!s.libreria) { report testoSostanzaMancante(s.idContaminante, s.nome); continue; }
//         ...
//     }
#pragma once

#include "common/messaggio.h"
#include "model/model_db.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace vesk {

namespace db {
class Database;
class DbError;
}

struct Esecuzione;

// The one-row tables a run needs.
enum class TabellaRiga { Esposizione, Sito, Modello };

struct OpzioniEsecuzione {
    // The order in which the tables are checked for their row; the first
    // without one stops the run with the missing-data warning.
    std::array<TabellaRiga, 3> ordine{TabellaRiga::Esposizione, TabellaRiga::Sito,
                                      TabellaRiga::Modello};
    // When set, the site values the run needs follow the run, field by
    // field (those the pathways switched on read); otherwise it needs them
    // all. Asked once the site model and the selection are read (the free
    // product present decides whether its pathways run).
    std::function<bool(const SiteField &, const Esecuzione &)> campoSitoRichiesto;
    // Load the exposure values; otherwise only the table's row is checked.
    bool esposizione = true;
    // Asked once the site model is read, before any value is loaded: false
    // ends the run without a message (a receptor switched off, say).
    std::function<bool(const CaratteristicheSito &)> prosegui;
    // Further Contaminanti columns each substance keeps as stored, in order
    // (organ fields, limits...). A column the library lacks reads Null.
    QStringList colonneLibreria;
    // Further Contaminanti columns of which each substance keeps only
    // whether they hold something (neither Null nor an empty text; " " and
    // "0" do), one bit each in order from the lowest (a column the library
    // lacks holds nothing). At most 64.
    QStringList marcheLibreria;
    // The language's name column; empty: the current one.
    QString colonnaNome;
};

// One selected substance.
struct SostanzaEsecuzione {
    qint64 idSelezione = 0;   // ContaminantiSel.id
    QVariant idContaminante;  // the library key as stored
    QString nome;             // in the run's language
    // The library row, or null when the library lacks the substance.
    const Loaded<Contaminant> *libreria = nullptr;
    QVariantList extra;       // OpzioniEsecuzione::colonneLibreria, as stored
    quint64 marche = 0;       // OpzioniEsecuzione::marcheLibreria, bit k for the k-th
    StoredConcentrations salvate;
    // The concentrations with the site's water-content correction (an error
    // when the correction divides by 0).
    Loaded<Concentrations> concentrazioni;
};

struct Esecuzione {
    CaratteristicheSito modello;
    SiteParams sito;
    ExposureParams esposizione; // all Null unless loaded
    QStringList esposizioneNulla; // exposure fields without a value ("PesoCorporeoBambini")
    QVector<SostanzaEsecuzione> sostanze; // Italian name order, then selection order

    // Some selected substance has Lnapl 1.
    bool lnaplPresente() const { return lnapl; }
    // The eluate concentrations of the selection sum above 0.
    bool eluatoPresente() const { return eluato; }
    bool lnapl = false, eluato = false; // as the loader found them in the selection

    // The library rows the substances point into.
    std::shared_ptr<const QVector<Loaded<Contaminant>>> archivio;
};

struct CaricamentoEsecuzione {
    std::optional<Esecuzione> esecuzione; // set when the run can go on
    std::optional<Messaggio> arresto;     // why it stopped; none when prosegui said so
};

// Loads a run. Never throws: a database error is a calculation error message.
CaricamentoEsecuzione CaricaEsecuzione(db::Database &db, const OpzioniEsecuzione &opzioni = {});
// A run stopped by a database error, as CaricaEsecuzione words it: the
// calculation error with the program's number and wording of it.
CaricamentoEsecuzione arrestoDatabase(const db::DbError &err);

// The site values a human-health run needs (OpzioniEsecuzione::
// campoSitoRichiesto): what the pathways that run read for the receptors
// the site model switches on (all three when none is), and the water
// content that corrects every soil concentration. An empty value nothing
// reads does not stop the run.
bool campoSitoDeiPercorsiUmani(const SiteField &f, const Esecuzione &e);
// The site values a water-resource run needs (superficiale: the surface
// water): what the indices of the sources the site model asks for read
// (CaratteristicheSito::sorgenteAttiva, ingressiIndice).
bool campoSitoDelleRisorse(const SiteField &f, const CaratteristicheSito &modello, bool superficiale,
                           bool eluatoPresente, bool lnaplPresente);

} // namespace vesk
