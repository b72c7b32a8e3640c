// The loaded run a calculating window keeps between its runs, one policy for
// every such window: the last load that went through, while the project's
// data are as they were, with what the window made of it, and each warning
// of the runs on it said once.
//
//     EsecuzioneConservata m_esecuzione{CaricaEsecuzioneRischiUomo};
//     const CaricamentoEsecuzione &c = m_esecuzione.esecuzione(db);
//     RischiUomo r = CalcolaRischiUomo(c, effetto, recettore);
//     mostraMessaggi(m_esecuzione.daDire(r.avvisi), this);
//
// The kept load is handed out again while the connection gives the same
// data stamp (db::Database::dataStamp: the same connection, neither lent
// nor renewed since, and no other connection has committed) and the names
// are wanted in the same language; otherwise the project is read again.
// The window's own writes through its connection (a target risk stored, a
// print's staging) do not move the stamp, so they neither make a read again
// nor repeat a warning; a window keeps nothing that its own writes change.
//
// A load that stopped (a one-row table without its row, the project locked
// by another program, a value that cannot be read) is never kept: the next
// run reads the project again. A run that stops says why at every click,
// as it is all that click has to show.
#pragma once

#include "common/messaggio.h"
#include "platform/db/database.h"
#include "run/esecuzione.h"
#include "run/resoconto.h"

#include <QSet>
#include <QString>
#include <QVector>

#include <any>
#include <functional>
#include <optional>

namespace vesk {

class EsecuzioneConservata {
public:
    using Caricatore = std::function<CaricamentoEsecuzione(db::Database &)>;
    explicit EsecuzioneConservata(Caricatore carica);

    // The loaded run for db: those kept when they still hold, otherwise
    // a new load (kept when it went through). Never throws: a project in
    // use by another program stops the run at once (the load would only
    // wait for it again), any other stamp that cannot be read means a new
    // load, and the load says what fails.
    const CaricamentoEsecuzione &esecuzione(db::Database &db);

    // What the window made of the load esecuzione() last handed out and
    // keeps with it (the targets' common part of each substance): a T made
    // empty with every new load, so that it never serves another load.
    template <class T>
    T &derivato()
    {
        if (!std::any_cast<T>(&m_derivato))
            m_derivato.emplace<T>();
        return *std::any_cast<T>(&m_derivato);
    }

    // Of the messages of a run on the load esecuzione() last handed out,
    // those not yet said for them, in order; they count as said from now.
    // A run that stopped (fermata: it computed nothing, on a stopped load or
    // not) has every message said, and counted as said by none.
    QVector<Messaggio> daDire(const QVector<Messaggio> &messaggi, bool fermata = false);
    // The same for the entries of an account, each on its own (Resoconto::daDire).
    VociResoconto daDire(const VociResoconto &voci, bool fermata = false);

private:
    const CaricamentoEsecuzione &nuovo(CaricamentoEsecuzione caricamento, const std::optional<db::DataStamp> &timbro);

    Caricatore m_carica;
    std::optional<CaricamentoEsecuzione> m_caricamento;
    std::any m_derivato; // of m_caricamento
    // The stamp m_caricamento was read at; none when it is not kept (it
    // stopped, or the stamp could not be read).
    std::optional<db::DataStamp> m_timbro;
    QString m_colonnaNome;
    // Said for the kept load: each looked up once per click, so that a
    // click costs what its messages' length costs.
    QSet<Messaggio> m_detti;
    VociResoconto m_vociDette;
    // The last account met: met again, nothing is new.
    VociResoconto m_ultimeVoci;
};

} // namespace vesk
