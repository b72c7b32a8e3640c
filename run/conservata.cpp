// The loaded run a calculating window keeps between its runs.
#include "run/conservata.h"

#include "common/vesk.h"

namespace vesk {

EsecuzioneConservata::EsecuzioneConservata(Caricatore carica) : m_carica(std::move(carica)) {}

const CaricamentoEsecuzione &EsecuzioneConservata::esecuzione(db::Database &db)
{
    std::optional<db::DataStamp> timbro;
    try {
        timbro = db.dataStamp();
    } catch (const db::DbError &e) {
        // In use by another program: the load would wait for it once more
        // and stop alike.
        if (e.kind() == db::DbError::Busy)
            return nuovo(arrestoDatabase(e), std::nullopt);
        // Unknown: read afresh, and the load says what fails.
    }
    if (m_timbro && timbro == m_timbro && colonnaDescrizione() == m_colonnaNome)
        return *m_caricamento;
    return nuovo(m_carica(db), timbro);
}

const CaricamentoEsecuzione &EsecuzioneConservata::nuovo(CaricamentoEsecuzione caricamento,
                                                         const std::optional<db::DataStamp> &timbro)
{
    m_caricamento = std::move(caricamento);
    m_derivato.reset();
    m_detti.clear();
    m_vociDette.clear();
    m_ultimeVoci.clear();
    m_timbro = m_caricamento->esecuzione ? timbro : std::nullopt;
    m_colonnaNome = colonnaDescrizione();
    return *m_caricamento;
}

namespace {

// Of `tutti`, those `detti` lacks, in order; they are in it from now.
template <class T>
QVector<T> nonDetti(QSet<T> &detti, const QVector<T> &tutti)
{
    QVector<T> nuovi;
    for (const T &x : tutti)
        if (!detti.contains(x)) {
            detti.insert(x);
            nuovi << x;
        }
    return nuovi;
}

} // namespace

QVector<Messaggio> EsecuzioneConservata::daDire(const QVector<Messaggio> &messaggi, bool fermata)
{
    if (fermata || !m_timbro)
        return messaggi;
    return nonDetti(m_detti, messaggi);
}

QVector<VoceResoconto> EsecuzioneConservata::daDire(const QVector<VoceResoconto> &voci, bool fermata)
{
    if (fermata || !m_timbro)
        return voci;
    if (voci == m_ultimeVoci)
        return {};
    m_ultimeVoci = voci;
    return nonDetti(m_vociDette, voci);
}

} // namespace vesk
