// The loaded run a calculating window keeps between its runs.
#include "run/conservata.h"

#include "common/vesk.h"
#include "platform/db/database.h"

namespace vesk {

EsecuzioneConservata::EsecuzioneConservata(Caricatore carica) : m_carica(std::move(carica)) {}

const CaricamentoEsecuzione &EsecuzioneConservata::esecuzione(db::Database &db)
{
    std::optional<quint64> timbro;
    try {
        timbro = db.dataStamp();
    } catch (const db::DbError &) {
        // Unknown: read afresh, and the load says what fails.
    }
    const QString colonna = colonnaDescrizione();
    if (m_tenuto && timbro && *timbro == m_timbro && &db == m_db && colonna == m_colonnaNome)
        return *m_caricamento;
    m_caricamento = m_carica(db);
    m_detti.clear();
    m_tenuto = timbro && m_caricamento->esecuzione.has_value();
    m_db = &db;
    m_timbro = timbro.value_or(0);
    m_colonnaNome = colonna;
    return *m_caricamento;
}

QVector<Messaggio> EsecuzioneConservata::daDire(const QVector<Messaggio> &messaggi, bool fermata)
{
    if (fermata || !m_tenuto)
        return messaggi;
    QVector<Messaggio> nuovi;
    for (const Messaggio &m : messaggi)
        if (!m_detti.contains(m)) {
            m_detti << m;
            nuovi << m;
        }
    return nuovi;
}

} // namespace vesk
