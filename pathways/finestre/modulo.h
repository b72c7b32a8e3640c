// The form model of a pathway parameter window, free of widgets: the bound
// boxes in tab order, loading their texts, checking and saving them.
//
//     ModuloParametri m(*descrizioneFinestra("frmProp_VapIndFalda"));
//     m.carica(db);                     // throws db::DbError
//     QStringList testi = m.testiCaricati();
//     testi[0] = "72";                  // what the user typed
//     EsitoSalvataggio e = m.salva(db, testi);
//     // e.messaggi: what to show, in order; e.stato, e.casella
//
// Save rules: every changed box is checked before anything is written (a
// text that is no number, or empty, stops the save and names its row); only
// changed boxes are written, as REAL; both tables in one transaction, which a
// database error rolls back whole. A table without its row is skipped with
// message 314 and the other table is still written.
#pragma once

#include "common/messaggio.h"
#include "pathways/finestre/descrizione.h"
#include "platform/db/database.h"

#include <QStringList>
#include <QVector>

#include <optional>

namespace vesk {

// One bound box.
struct CampoModulo {
    QString nome;         // "PesCorAdu", "SogFal"
    Tabella tabella;
    QString campo;        // full field name, "PesoCorporeoAdulti"
    int idEtichetta = 0;  // its row label
    std::optional<Receptor> ricettore; // per-receptor boxes
    Riga::Tipo tipo = Riga::Semplice;
    bool nascosta = false;
    int cornice = 0;      // index of its frame in the description
    int colonna = 0;      // column within a site frame
    int riga = 0;         // row within its column
    QString nota;
};

struct EsitoSalvataggio {
    enum Stato {
        Salvato,   // written (or nothing to write); the window closes
        NonValido, // a changed box holds no number: nothing written, the window stays
        Errore,    // the database refused: rolled back, the window stays
    };
    Stato stato = Salvato;
    int casella = -1;           // NonValido: the box to focus
    QVector<Messaggio> messaggi; // to show in this order
};

class ModuloParametri {
public:
    explicit ModuloParametri(const DescrizioneFinestra &d);

    const DescrizioneFinestra &descrizione() const { return m_d; }
    // The boxes: the shown ones in tab order (row by row: adults, children,
    // workers; left box before right), then the hidden ones.
    const QVector<CampoModulo> &caselle() const { return m_caselle; }
    int indice(const QString &nomeCasella) const; // -1 when none
    // The tables the window reads and writes, exposure first.
    QVector<Tabella> tabelle() const;

    // Reads both rows; a table without a row leaves its boxes empty (and
    // says so in righeMancanti). Throws db::DbError: the caller reports it
    // and closes, never showing boxes a save could write back.
    void carica(db::Database &db);
    const QStringList &testiCaricati() const { return m_caricati; }
    const QVector<Tabella> &righeMancanti() const { return m_mancanti; }

    // The first changed box whose text is not a number, or -1.
    int primaNonValida(const QStringList &testi) const;
    // The message naming that box's row label and receptor: text 403 for a
    // save refused, or the given text (360 for a paste refused).
    Messaggio messaggioNonValido(int casella, int idTesto = 403) const;

    // Checks, then writes the changed boxes (see above). After a save the
    // texts written are the new reference for "changed".
    EsitoSalvataggio salva(db::Database &db, const QStringList &testi);

private:
    DescrizioneFinestra m_d;
    QVector<CampoModulo> m_caselle;
    QStringList m_caricati;
    QVector<Tabella> m_mancanti;
};

} // namespace vesk
