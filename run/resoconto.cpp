// The account of what a calculation could not compute.
#include "run/resoconto.h"

#include "common/language.h"
#include "run/avvisi.h"
#include "run/conservata.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <string_view>

namespace vesk {

namespace {

// The text of the values taken as 0, at the head of their warning.
constexpr int kTestoPresiZero = 3400;
// The head of a print's words after a run that stopped.
constexpr int kTestoFermata = 3405;

QString testiDi(const QVector<Messaggio> &messaggi)
{
    QStringList testi;
    for (const Messaggio &m : messaggi)
        testi << m.testo;
    return testi.join(QLatin1Char('\n'));
}

// A value's own reason by the name the tables give it ("PesoCorporeoBambini"
// is ParametriEsposizioneUmana's), or as the formula says it.
QString nomeDelMotivo(const char *motivo, std::initializer_list<std::span<const IngressoPercorso>> tabelle)
{
    const std::string_view m = motivo ? motivo : "";
    for (std::span<const IngressoPercorso> t : tabelle)
        for (const IngressoPercorso &i : t) {
            if (i.fonte != IngressoPercorso::Fonte::Recettore) {
                if (i.campo == m)
                    return nomeIngresso({&i, Receptor::Adulti});
                continue;
            }
            if (!m.starts_with(i.campo))
                continue;
            for (Receptor r : kReceptors)
                if (m.substr(i.campo.size()) == receptorSuffix(r))
                    return nomeIngresso({&i, r});
        }
    return QString::fromLatin1(m.data(), qsizetype(m.size()));
}

} // namespace

QVector<CausaCella> CauseDelValore(const Result &valore,
                                   std::initializer_list<std::span<const IngressoPercorso>> tabelle,
                                   std::span<const Receptor> recettori, const SiteParams &sito,
                                   const ExposureParams &esposizione, const Contaminant &c,
                                   const Concentrations &k)
{
    QVector<CausaCella> out;
    if (valore.hasValue())
        return out;
    const auto aggiungi = [&](int numero, const QString &v) {
        const CausaCella causa{numero, v};
        if (!out.contains(causa))
            out << causa;
    };
    const int nullo = errorNumber(Error::InvalidUseOfNull);
    const int zero = errorNumber(Error::DivisionByZero);
    // An empty concentration is none measured: the pathway has nothing to
    // carry, and no value is missing for the calculation.
    for (std::span<const IngressoPercorso> t : tabelle)
        for (const IngressoLetto &v : IngressiVuoti(t, recettori, esposizione, c, k))
            if (v.ingresso->fonte != IngressoPercorso::Fonte::Concentrazione)
                aggiungi(nullo, nomeIngresso(v));
    for (std::span<const IngressoPercorso> t : tabelle)
        for (const IngressoLetto &v : IngressiZero(t, recettori, sito, esposizione, c, k))
            aggiungi(zero, nomeIngresso(v));
    switch (valore.cause()) {
    case Result::Cause::None: break;
    case Result::Cause::Overflow: aggiungi(errorNumber(Error::Overflow), {}); break;
    case Result::Cause::RequiredNull: aggiungi(nullo, nomeDelMotivo(valore.reason(), tabelle)); break;
    case Result::Cause::ZeroDivisor: aggiungi(zero, nomeDelMotivo(valore.reason(), tabelle)); break;
    }
    return out;
}

CausaCella CausaDelCaricamento(const QPair<int, QString> &errore)
{
    return {errore.first, errore.second};
}

CauseEsecuzione::CauseEsecuzione(const SiteParams &sito, const ExposureParams &esposizione)
    : m_sito(sito), m_esposizione(esposizione)
{
}

QVector<CausaCella> CauseEsecuzione::operator()(const Result &valore,
                                                std::initializer_list<std::span<const IngressoPercorso>> tabelle,
                                                std::span<const Receptor> recettori, const Contaminant &c,
                                                const Concentrations &k)
{
    if (valore.hasValue())
        return {};
    // A value that reads more tables, or is made for more receptors, than
    // a run's is found on its own.
    if (tabelle.size() > 2 || recettori.size() > 3)
        return CauseDelValore(valore, tabelle, recettori, m_sito, m_esposizione, c, k);
    // A substance's values are asked one after the other.
    if (&c != m_ultima.first || &k != m_ultima.second) {
        m_ultima = {&c, &k};
        m_impronta = improntaSostanza(c, k);
    }
    Chiave chiave{m_impronta, {}, 0, valore.cause(), valore.reason()};
    std::copy(tabelle.begin(), tabelle.end(), chiave.tabelle.begin());
    for (Receptor r : recettori)
        chiave.recettori = chiave.recettori * 4 + int(r) + 1;
    const auto trovate = m_trovate.constFind(chiave);
    if (trovate != m_trovate.cend())
        return *trovate;
    return *m_trovate.insert(chiave, CauseDelValore(valore, tabelle, recettori, m_sito, m_esposizione, c, k));
}

void Resoconto::escluse(const Messaggio &avviso)
{
    if (!m_escluse.contains(avviso))
        m_escluse << avviso;
}

void Resoconto::nonCalcolata(const QVector<CausaCella> &cause, const QString &sostanza,
                             const QString &cella)
{
    if (cause.isEmpty())
        return;
    const int s = m_voci.nome(sostanza), c = m_voci.nome(cella);
    for (const CausaCella &causa : cause)
        m_voci.aggiungi({causa.numero, 0, m_voci.nome(causa.valore), s, c});
}

void Resoconto::presaZero(const std::vector<IngressoLetto> &valori, const QString &sostanza,
                          const QString &cella)
{
    if (valori.empty())
        return;
    const int s = m_voci.nome(sostanza), c = m_voci.nome(cella);
    for (const IngressoLetto &v : valori)
        m_voci.aggiungi({0, v.ingresso->idSeVuoto, m_voci.nome(nomeIngresso(v)), s, c});
}

namespace {

size_t hashVoce(const VoceResoconto &v)
{
    return qHashMulti(0, v.numero, v.idZero, v.valore, v.sostanza, v.cella);
}

} // namespace

int VociResoconto::nome(const QString &testo)
{
    if (const auto p = m_perDati.constFind(testo.constData());
        p != m_perDati.cend() && m_testi.at(*p).size() == testo.size())
        return *p;
    int n = m_perTesto.value(testo, -1);
    if (n < 0) {
        n = int(m_testi.size());
        m_testi << testo;
        m_perTesto.insert(testo, n);
    }
    // Only a buffer kept here stands for its text.
    if (m_testi.at(n).constData() == testo.constData())
        m_perDati.insert(testo.constData(), n);
    return n;
}

qsizetype VociResoconto::posto(const VoceResoconto &v) const
{
    const qsizetype maschera = m_posti.size() - 1;
    for (qsizetype i = qsizetype(hashVoce(v)) & maschera;; i = (i + 1) & maschera) {
        const qsizetype voce = m_posti.at(i);
        if (voce == 0 || m_voci.at(voce - 1) == v)
            return i;
    }
}

void VociResoconto::ricolloca(qsizetype capienza)
{
    m_posti = QVector<int>(capienza, 0);
    // The entries are distinct: each takes the first empty slot, compared with none.
    const qsizetype maschera = capienza - 1;
    for (qsizetype j = 0; j < m_voci.size(); ++j) {
        qsizetype i = qsizetype(hashVoce(m_voci.at(j))) & maschera;
        while (m_posti.at(i) != 0)
            i = (i + 1) & maschera;
        m_posti[i] = int(j + 1);
    }
}

bool VociResoconto::aggiungi(const VoceResoconto &v)
{
    // At most half the slots taken: a search meets an empty one soon.
    if (2 * (m_voci.size() + 1) > m_posti.size())
        ricolloca(std::max<qsizetype>(16, 2 * m_posti.size()));
    const qsizetype i = posto(v);
    if (m_posti.at(i) != 0)
        return false;
    m_voci << v;
    m_posti[i] = int(m_voci.size());
    return true;
}

bool VociResoconto::aggiungi(int numero, int idZero, const QString &valore, const QString &sostanza,
                             const QString &cella)
{
    return aggiungi(VoceResoconto{numero, idZero, nome(valore), nome(sostanza), nome(cella)});
}

VociResoconto VociResoconto::scelte(const QVector<qsizetype> &indici) const
{
    VociResoconto out;
    out.m_testi = m_testi;
    out.m_perTesto = m_perTesto;
    out.m_perDati = m_perDati;
    for (qsizetype i : indici)
        out.aggiungi(m_voci.at(i));
    return out;
}

namespace {

QVector<Messaggio> messaggiDelleVoci(const VociResoconto &voci)
{
    // A group (a kind of cause, or the values taken as 0) holds its values
    // in the order met, each value its substances in the order met, each
    // substance its cells. Held as chains of indices in a few flat arrays,
    // not a list per substance: a long account names tens of thousands.
    struct Sostanza {
        int nome;
        int seguente = -1;            // the value's next substance
        int prima = -1, ultima = -1;  // its entries naming a cell, chained by cellaSeguente
        int valore;                   // the id of its value
        int altra = -1;               // the same name under another value
    };
    struct Valore {
        QString testo;
        int id;                       // among every group's values
        int prima = -1, ultima = -1;  // its substances
    };
    struct Gruppo {
        int numero = 0; // 0: the values taken as 0
        QVector<Valore> valori;
        QHash<QString, qsizetype> indice;    // of valori, by text
    };
    // Where an entry's value text, under a group and what its 0 means, went.
    struct Posto {
        int gruppo, valore, numero, idZero;
        int altro = -1; // the same text elsewhere
    };
    // Found through arrays by the entries' text numbers, not hashed: an
    // entry's value and substance are mostly met a few times each, and a
    // long account's hash tables cost more fresh memory than its entries.
    QVector<Gruppo> gruppi;
    QVector<Sostanza> sostanze;
    QVector<Posto> posti;
    QVector<int> postoPerTesto(voci.testi(), -1);    // of posti, by value text
    QVector<int> sostanzaPerNome(voci.testi(), -1);  // of sostanze, by name
    QVector<int> cellaSeguente(voci.size(), -1);
    int valori = 0;
    for (qsizetype e = 0; e < voci.size(); ++e) {
        const VoceResoconto &v = voci.voci().at(e);
        int ip = postoPerTesto.at(v.valore);
        while (ip >= 0 && (posti.at(ip).numero != v.numero || posti.at(ip).idZero != v.idZero))
            ip = posti.at(ip).altro;
        if (ip < 0) {
            qsizetype ig = 0;
            while (ig < gruppi.size() && gruppi.at(ig).numero != v.numero)
                ++ig;
            if (ig == gruppi.size())
                gruppi.append({v.numero, {}, {}});
            Gruppo &g = gruppi[ig];
            const QString &valore = voci.testo(v.valore);
            const QString testo = v.idZero ? valore + QLatin1Char(' ') + TestoDaId(v.idZero).trimmed() : valore;
            const qsizetype iv = g.indice.value(testo, g.valori.size());
            if (iv == g.valori.size()) {
                g.indice.insert(testo, iv);
                g.valori.append({testo, valori++});
            }
            ip = int(posti.size());
            posti.append({int(ig), int(iv), v.numero, v.idZero, postoPerTesto.at(v.valore)});
            postoPerTesto[v.valore] = ip;
        }
        Valore &val = gruppi[posti.at(ip).gruppo].valori[posti.at(ip).valore];
        // A substance's entries mostly come together.
        int is = val.ultima;
        if (is < 0 || sostanze.at(is).nome != v.sostanza) {
            is = sostanzaPerNome.at(v.sostanza);
            while (is >= 0 && sostanze.at(is).valore != val.id)
                is = sostanze.at(is).altra;
            if (is < 0) {
                is = int(sostanze.size());
                sostanze.append(Sostanza{v.sostanza, -1, -1, -1, val.id, sostanzaPerNome.at(v.sostanza)});
                sostanzaPerNome[v.sostanza] = is;
                (val.ultima < 0 ? val.prima : sostanze[val.ultima].seguente) = is;
                val.ultima = is;
            }
        }
        if (!voci.testo(v.cella).isEmpty()) {
            Sostanza &s = sostanze[is];
            (s.ultima < 0 ? s.prima : cellaSeguente[s.ultima]) = int(e);
            s.ultima = int(e);
        }
    }
    // A message's whole text: its head, then a line per value ("value -
    // Substance (cell, cell), Substance"), each after a line break but a
    // first when `aCapo` is false. Written once into a buffer of its length:
    // a long account's lines run to megabytes, and each copy of them costs
    // what writing them does.
    const auto testoGruppo = [&](const Gruppo &g, const QString &testa, bool aCapo) {
        const auto cella = [&](int e) -> const QString & { return voci.testo(voci.voci().at(e).cella); };
        qsizetype n = testa.size();
        for (const Valore &v : g.valori) {
            n += 1 + v.testo.size() + 3;
            for (int is = v.prima; is >= 0; is = sostanze.at(is).seguente) {
                const Sostanza &s = sostanze.at(is);
                n += 2 + voci.testo(s.nome).size() + 3;
                for (int e = s.prima; e >= 0; e = cellaSeguente.at(e))
                    n += cella(e).size() + 2;
            }
        }
        QString out;
        out.reserve(n);
        out += testa;
        for (const Valore &v : g.valori) {
            if (aCapo)
                out += QLatin1Char('\n');
            aCapo = true;
            if (!v.testo.isEmpty()) {
                out += v.testo;
                out += QLatin1String(" - ");
            }
            for (int is = v.prima; is >= 0; is = sostanze.at(is).seguente) {
                const Sostanza &s = sostanze.at(is);
                if (is != v.prima)
                    out += QLatin1String(", ");
                out += voci.testo(s.nome);
                if (s.prima < 0)
                    continue;
                out += QLatin1String(" (");
                for (int e = s.prima; e >= 0; e = cellaSeguente.at(e)) {
                    if (e != s.prima)
                        out += QLatin1String(", ");
                    out += cella(e);
                }
                out += QLatin1Char(')');
            }
        }
        return out;
    };
    // The causes under their error's number and wording, then the values taken as 0.
    QVector<Messaggio> out;
    const Gruppo *presiZero = nullptr;
    for (const Gruppo &g : gruppi) {
        if (g.numero == 0) {
            presiZero = &g;
            continue;
        }
        // erroreCalcolo's words, the head of the group's own after them.
        const QString titolo = testoDescrizioneErrore(g.numero);
        const QString testa = testoErrore(312, g.numero, titolo.isEmpty() ? titolo : titolo + QLatin1Char(':'));
        out << erroreCalcoloScritto(testoGruppo(g, testa, !titolo.isEmpty()));
    }
    if (presiZero)
        out << avviso(testoGruppo(*presiZero, TestoDaId(kTestoPresiZero), true));
    return out;
}

} // namespace

QVector<Messaggio> Resoconto::messaggi() const
{
    return m_escluse + messaggiDelleVoci(m_voci);
}

QString Resoconto::testo() const
{
    return testiDi(messaggi());
}

QString testoFermata(const QVector<Messaggio> &detti)
{
    if (detti.isEmpty())
        return {};
    return TestoDaId(kTestoFermata) + QLatin1Char('\n') + testiDi(detti);
}

QVector<Messaggio> Resoconto::daDire(EsecuzioneConservata &conservata, bool fermata) const
{
    const QVector<Messaggio> escluse = conservata.daDire(m_escluse, fermata);
    // Each entry passes on its own.
    const VociResoconto nuove = conservata.daDire(m_voci, fermata);
    if (nuove.vuoto())
        return escluse;
    return escluse + messaggiDelleVoci(nuove);
}

} // namespace vesk
