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

void Resoconto::escluse(const Messaggio &avviso)
{
    if (!m_escluse.contains(avviso))
        m_escluse << avviso;
}

void Resoconto::nonCalcolata(const QVector<CausaCella> &cause, const QString &sostanza,
                             const QString &cella)
{
    for (const CausaCella &c : cause)
        m_voci.aggiungi(VoceResoconto(c.numero, 0, c.valore, sostanza, cella));
}

void Resoconto::presaZero(const std::vector<IngressoLetto> &valori, const QString &sostanza,
                          const QString &cella)
{
    for (const IngressoLetto &v : valori)
        m_voci.aggiungi(VoceResoconto(0, v.ingresso->idSeVuoto, nomeIngresso(v), sostanza, cella));
}

VoceResoconto::VoceResoconto(int numero, int idZero, QString valore, QString sostanza, QString cella)
    : numero(numero), idZero(idZero), valore(std::move(valore)), sostanza(std::move(sostanza)),
      cella(std::move(cella)), hash(qHashMulti(0, numero, idZero, this->valore, this->sostanza, this->cella))
{
}

bool VociResoconto::aggiungi(const VoceResoconto &v)
{
    qsizetype &primo = m_perHash[v.hash];
    if (primo != 0) {
        if (m_voci[primo - 1] == v || conStessoHash(v))
            return false;
        m_stessoHash << m_voci.size();
    } else {
        primo = m_voci.size() + 1;
    }
    m_voci << v;
    return true;
}

bool VociResoconto::contiene(const VoceResoconto &v) const
{
    const qsizetype primo = m_perHash.value(v.hash);
    return primo != 0 && (m_voci[primo - 1] == v || conStessoHash(v));
}

bool VociResoconto::conStessoHash(const VoceResoconto &v) const
{
    return std::any_of(m_stessoHash.cbegin(), m_stessoHash.cend(), [&](qsizetype i) { return m_voci[i] == v; });
}

QVector<Messaggio> Resoconto::messaggiDelleVoci() const
{
    // A group (a kind of cause, or the values taken as 0) holds its values
    // in the order met, each value its substances in the order met, each
    // substance its cells.
    struct Sostanza {
        QString nome;
        QStringList celle;
    };
    struct Valore {
        QString testo;
        QVector<Sostanza> sostanze;
        QHash<QString, qsizetype> indice; // of sostanze, by name
    };
    struct Gruppo {
        int numero = 0; // 0: the values taken as 0
        QVector<Valore> valori;
        QHash<QString, qsizetype> indice; // of valori, by text
    };
    QVector<Gruppo> gruppi;
    QHash<int, qsizetype> indiceGruppi;
    for (const VoceResoconto &v : m_voci.voci()) {
        const qsizetype ig = indiceGruppi.value(v.numero, gruppi.size());
        if (ig == gruppi.size()) {
            indiceGruppi.insert(v.numero, ig);
            gruppi.append({v.numero, {}, {}});
        }
        Gruppo &g = gruppi[ig];
        const QString testo = v.idZero ? v.valore + QLatin1Char(' ') + TestoDaId(v.idZero).trimmed() : v.valore;
        const qsizetype iv = g.indice.value(testo, g.valori.size());
        if (iv == g.valori.size()) {
            g.indice.insert(testo, iv);
            g.valori.append({testo, {}, {}});
        }
        Valore &val = g.valori[iv];
        const qsizetype is = val.indice.value(v.sostanza, val.sostanze.size());
        if (is == val.sostanze.size()) {
            val.indice.insert(v.sostanza, is);
            val.sostanze.append({v.sostanza, {}});
        }
        if (!v.cella.isEmpty())
            val.sostanze[is].celle << v.cella;
    }
    // A group's text: the head, then a line per value ("value - Substance
    // (cell, cell), Substance"), each after a line break but a first with no
    // head. Written once into a buffer of its length: a long account's
    // lines run to megabytes.
    const auto testoGruppo = [](const Gruppo &g, const QString *testa) {
        qsizetype n = testa ? testa->size() : 0;
        for (const Valore &v : g.valori) {
            n += 1 + v.testo.size() + 3;
            for (const Sostanza &s : v.sostanze) {
                n += 2 + s.nome.size() + 3;
                for (const QString &c : s.celle)
                    n += c.size() + 2;
            }
        }
        QString out;
        out.reserve(n);
        if (testa)
            out += *testa;
        bool aCapo = testa;
        for (const Valore &v : g.valori) {
            if (aCapo)
                out += QLatin1Char('\n');
            aCapo = true;
            if (!v.testo.isEmpty()) {
                out += v.testo;
                out += QLatin1String(" - ");
            }
            for (qsizetype i = 0; i < v.sostanze.size(); ++i) {
                const Sostanza &s = v.sostanze[i];
                if (i)
                    out += QLatin1String(", ");
                out += s.nome;
                if (s.celle.isEmpty())
                    continue;
                out += QLatin1String(" (");
                for (qsizetype j = 0; j < s.celle.size(); ++j) {
                    if (j)
                        out += QLatin1String(", ");
                    out += s.celle[j];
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
        const QString titolo = testoDescrizioneErrore(g.numero);
        const QString testa = titolo + QLatin1Char(':');
        out << erroreCalcolo(g.numero, testoGruppo(g, titolo.isEmpty() ? nullptr : &testa));
    }
    if (presiZero) {
        const QString testa = TestoDaId(kTestoPresiZero);
        out << avviso(testoGruppo(*presiZero, &testa));
    }
    return out;
}

QVector<Messaggio> Resoconto::messaggi() const
{
    return m_escluse + messaggiDelleVoci();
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
    const QVector<VoceResoconto> nuove = conservata.daDire(m_voci, fermata);
    if (nuove.isEmpty())
        return escluse;
    if (nuove.size() == m_voci.voci().size())
        return escluse + messaggiDelleVoci();
    Resoconto nuovo;
    for (const VoceResoconto &v : nuove)
        nuovo.m_voci.aggiungi(v);
    return escluse + nuovo.messaggiDelleVoci();
}

} // namespace vesk
