// The account of what a calculation could not compute.
#include "run/resoconto.h"

#include "common/language.h"
#include "run/avvisi.h"
#include "run/conservata.h"

#include <QHash>
#include <QStringList>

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
    const QString m = QString::fromLatin1(motivo);
    for (std::span<const IngressoPercorso> t : tabelle)
        for (const IngressoPercorso &i : t) {
            const QString campo = QString::fromLatin1(i.campo.data(), qsizetype(i.campo.size()));
            if (i.fonte != IngressoPercorso::Fonte::Recettore) {
                if (campo == m)
                    return nomeIngresso({&i, Receptor::Adulti});
                continue;
            }
            for (Receptor r : kReceptors) {
                const std::string_view suffisso = receptorSuffix(r);
                if (campo + QString::fromLatin1(suffisso.data(), qsizetype(suffisso.size())) == m)
                    return nomeIngresso({&i, r});
            }
        }
    return m;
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
        aggiungi({c.numero, 0, c.valore, sostanza, cella});
}

void Resoconto::presaZero(const std::vector<IngressoLetto> &valori, const QString &sostanza,
                          const QString &cella)
{
    for (const IngressoLetto &v : valori)
        aggiungi({0, v.ingresso->idSeVuoto, nomeIngresso(v), sostanza, cella});
}

QString Resoconto::chiave(const Voce &v)
{
    return QString::number(v.numero) + QLatin1Char('\t') + QString::number(v.idZero) + QLatin1Char('\t')
           + v.valore + QLatin1Char('\t') + v.sostanza + QLatin1Char('\t') + v.cella;
}

void Resoconto::aggiungi(const Voce &v)
{
    const QString k = chiave(v);
    if (m_chiavi.contains(k))
        return;
    m_chiavi.insert(k);
    m_voci << v;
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
    for (const Voce &v : m_voci) {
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
    const auto righe = [](const Gruppo &g) {
        QStringList out;
        for (const Valore &v : g.valori) {
            QStringList luoghi;
            for (const Sostanza &s : v.sostanze)
                luoghi << (s.celle.isEmpty() ? s.nome
                                             : s.nome + QStringLiteral(" (") + s.celle.join(QStringLiteral(", "))
                                                   + QLatin1Char(')'));
            const QString dove = luoghi.join(QStringLiteral(", "));
            out << (v.testo.isEmpty() ? dove : v.testo + QStringLiteral(" - ") + dove);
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
        QStringList r = righe(g);
        const QString titolo = testoDescrizioneErrore(g.numero);
        if (!titolo.isEmpty())
            r.prepend(titolo + QLatin1Char(':'));
        out << erroreCalcolo(g.numero, r.join(QLatin1Char('\n')));
    }
    if (presiZero)
        out << avviso(TestoDaId(kTestoPresiZero) + QLatin1Char('\n') + righe(*presiZero).join(QLatin1Char('\n')));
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
    QVector<Messaggio> out = conservata.daDire(m_escluse, fermata);
    // Each entry passes on its own, under a key no message has (no title).
    QVector<Messaggio> chiavi;
    chiavi.reserve(m_voci.size());
    for (const Voce &v : m_voci)
        chiavi << Messaggio{chiave(v), QString(), MsgIcon::None};
    const QVector<Messaggio> nuove = conservata.daDire(chiavi, fermata);
    if (nuove.isEmpty())
        return out;
    QSet<QString> daDire;
    for (const Messaggio &m : nuove)
        daDire.insert(m.testo);
    Resoconto nuovo;
    for (const Voce &v : m_voci)
        if (daDire.contains(chiave(v)))
            nuovo.aggiungi(v);
    return out + nuovo.messaggiDelleVoci();
}

} // namespace vesk
