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
    m_vociDette = {};
    m_ultimeVoci = {};
    m_timbro = m_caricamento->esecuzione ? timbro : std::nullopt;
    m_colonnaNome = colonnaDescrizione();
    return *m_caricamento;
}

QVector<Messaggio> EsecuzioneConservata::daDire(const QVector<Messaggio> &messaggi, bool fermata)
{
    if (fermata || !m_timbro)
        return messaggi;
    QVector<Messaggio> nuovi;
    for (const Messaggio &m : messaggi)
        if (!m_detti.contains(m)) {
            m_detti.insert(m);
            nuovi << m;
        }
    return nuovi;
}

VociResoconto EsecuzioneConservata::daDire(const VociResoconto &voci, bool fermata)
{
    if (fermata || !m_timbro)
        return voci;
    if (voci == m_ultimeVoci)
        return {};
    m_ultimeVoci = voci;
    // Nothing said yet: all of them, said as they are.
    if (m_vociDette.vuoto()) {
        m_vociDette = voci;
        return voci;
    }
    // Each text of the account by its place among those said, found once.
    QVector<int> detti(voci.testi(), -1);
    const auto detto = [&](int nome) {
        int &n = detti[nome];
        if (n < 0)
            n = m_vociDette.nome(voci.testo(nome));
        return n;
    };
    QVector<qsizetype> nuove;
    for (qsizetype i = 0; i < voci.size(); ++i) {
        const VoceResoconto &v = voci.voci().at(i);
        if (m_vociDette.aggiungi({v.numero, v.idZero, detto(v.valore), detto(v.sostanza), detto(v.cella)}))
            nuove << i;
    }
    if (nuove.size() == voci.size())
        return voci;
    return voci.scelte(nuove);
}

} // namespace vesk
