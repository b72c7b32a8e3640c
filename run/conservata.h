// The loaded run a calculating window keeps between its runs, one policy for
// every such window: the last load that went through, while the project's
// data are as they were, and each warning of the runs on it said once.
//
//     EsecuzioneConservata m_esecuzione{CaricaEsecuzioneRischiUomo};
//     const CaricamentoEsecuzione &c = m_esecuzione.esecuzione(db);
//     RischiUomo r = CalcolaRischiUomo(c, effetto, recettore);
//     mostraMessaggi(m_esecuzione.daDire(r.avvisi), this);
//
// The kept load is handed out again while the connection it was read on
// gives the same data stamp (db::Database::dataStamp: no other connection
// has committed since) and the names are wanted in the same language;
// otherwise the project is read again. A data stamp compares only within
// one connection: asked for on another connection, the project is read
// again. The window's own writes through its connection (a target risk
// stored, a print's staging) do not move the stamp, so they neither make a
// read again nor repeat a warning; a window keeps nothing that its own
// writes change.
//
// A load that stopped (a one-row table without its row, the project locked
// by another program, a value that cannot be read) is never kept: the next
// run reads the project again. A run that stops says why at every click,
// as it is all that click has to show.
#pragma once

#include "common/messaggio.h"
#include "run/esecuzione.h"

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace vesk {

namespace db {
class Database;
}

class EsecuzioneConservata {
public:
    using Caricatore = std::function<CaricamentoEsecuzione(db::Database &)>;
    explicit EsecuzioneConservata(Caricatore carica);

    // The loaded run for db: those kept when they still hold, otherwise
    // a new load (kept when it went through). Never throws: a stamp that
    // cannot be read means a new load, and the load says what fails.
    const CaricamentoEsecuzione &esecuzione(db::Database &db);

    // Of the messages of a run on the load esecuzione() last handed out,
    // those not yet said for them, in order; they count as said from now.
    // A run that stopped (fermata: it computed nothing, on a stopped load or
    // not) has every message said, and counted as said by none.
    QVector<Messaggio> daDire(const QVector<Messaggio> &messaggi, bool fermata = false);

private:
    Caricatore m_carica;
    std::optional<CaricamentoEsecuzione> m_caricamento;
    bool m_tenuto = false; // m_caricamento went through and holds while the below do
    const db::Database *m_db = nullptr;
    quint64 m_timbro = 0;
    QString m_colonnaNome;
    QVector<Messaggio> m_detti; // said for the kept load
};

} // namespace vesk
