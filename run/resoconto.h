// What a calculation could not do, collected whole, said once and printed
// as a whole: the selected substances it left out, every cell it left
// blank with each of its causes, and the empty values it took as 0. The
// human-health and water-resource risks, the remediation targets and the
// charts report through it; their windows say and print what it gives.
//
//     Resoconto r;
//     r.escluse(avviso(...));                        // a warning naming substances left out
//     r.nonCalcolata(CauseDelValore(v, ...), nome, cella);   // a blank cell and its causes
//     r.presaZero(IngressiPresiZero(...), nome, cella);      // a number on values taken as 0
//     mostraMessaggi(r.daDire(conservata), this);    // what the kept load has not said yet
//     print r.testo(), or testoFermata(what was said) after a run that stopped
//
// The causes are grouped by kind, each under its own error number and
// wording (an empty value, a zero divisor, an overflow, a value that could
// not be read), then by the value, naming every substance and cell; the
// values taken as 0 close the list, each with what its 0 means.
#pragma once

#include "common/messaggio.h"
#include "model/doses.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <initializer_list>
#include <span>
#include <vector>

namespace vesk {

class EsecuzioneConservata;

// One cause of a blank cell: the error number of its kind and the value it
// concerns ("Contaminanti.KocKol", "ParametriSito.DispVer", a term the
// formula divides by; empty for an overflow).
struct CausaCella {
    int numero = 0;
    QString valore;
    friend bool operator==(const CausaCella &, const CausaCella &) = default;
};

// The receptors of a value no receptor makes (a water-resource index, a
// saturation limit): its inputs concern any of them alike.
inline constexpr Receptor kRecettoreQualsiasi[] = {Receptor::Adulti};

// Every cause of a value without a number, from the tables of what it reads
// for the receptors that make it (a substance's values concern them all):
// each empty value, each zero divisor, and the value's own reason where the
// tables do not already name it (a divisor made of several values, an
// overflow). None for a value that has a number. An empty concentration is
// no cause: nothing measured is nothing missing, so a value empty for that
// alone has none.
QVector<CausaCella> CauseDelValore(const Result &valore,
                                   std::initializer_list<std::span<const IngressoPercorso>> tabelle,
                                   std::span<const Receptor> recettori, const SiteParams &sito,
                                   const ExposureParams &esposizione, const Contaminant &c,
                                   const Concentrations &k);
// The same for a substance whose values could not be read: the error of
// the load (run/avvisi.h, descriviCaricamento).
CausaCella CausaDelCaricamento(const QPair<int, QString> &errore);

// CauseDelValore for the values of one run, substance after substance: the
// causes of a value are found once for all the substances alike in what
// they lack (ImprontaSostanza), and handed out again. The site and
// exposure values are the run's, kept by reference; a substance's values
// are those the run holds, unchanged while this lives (one asked again is
// known by its place).
class CauseEsecuzione {
public:
    CauseEsecuzione(const SiteParams &sito, const ExposureParams &esposizione);
    QVector<CausaCella> operator()(const Result &valore,
                                   std::initializer_list<std::span<const IngressoPercorso>> tabelle,
                                   std::span<const Receptor> recettori, const Contaminant &c,
                                   const Concentrations &k);

private:
    // A value of a substance: what decides its causes.
    struct Chiave {
        ImprontaSostanza impronta;
        std::array<std::span<const IngressoPercorso>, 2> tabelle;
        int recettori = 0; // in order, two bits each
        Result::Cause causa = Result::Cause::None;
        const char *motivo = nullptr;
        friend bool operator==(const Chiave &a, const Chiave &b)
        {
            const auto stessa = [](std::span<const IngressoPercorso> x, std::span<const IngressoPercorso> y) {
                return x.data() == y.data() && x.size() == y.size();
            };
            return a.impronta == b.impronta && stessa(a.tabelle[0], b.tabelle[0])
                   && stessa(a.tabelle[1], b.tabelle[1]) && a.recettori == b.recettori
                   && a.causa == b.causa && a.motivo == b.motivo;
        }
        friend size_t qHash(const Chiave &c, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, c.impronta.vuoti, c.impronta.zeri, c.impronta.metallo, c.impronta.volatilizza,
                              c.tabelle[0].data(), c.tabelle[0].size(), c.tabelle[1].data(), c.tabelle[1].size(),
                              c.recettori, int(c.causa), c.motivo);
        }
    };

    const SiteParams &m_sito;
    const ExposureParams &m_esposizione;
    QHash<Chiave, QVector<CausaCella>> m_trovate;
    // The substance last asked for, and its ImprontaSostanza.
    std::pair<const Contaminant *, const Concentrations *> m_ultima{};
    ImprontaSostanza m_impronta;
};

// One entry of the account: a cause of a blank cell, or a value taken as 0,
// of a substance's cell. Its texts are named by their place among the
// texts of the entries it is kept with (VociResoconto::testo): an entry is
// a few numbers, compared and hashed as such.
struct VoceResoconto {
    int numero = 0; // the error number; 0 for a value taken as 0
    int idZero = 0; // a value taken as 0: the text of what its 0 means
    int valore = 0;
    int sostanza = 0;
    int cella = 0;

    friend bool operator==(const VoceResoconto &, const VoceResoconto &) = default;
};

// Entries of an account in the order first met, each once, with the texts
// they name, each kept once: an account's own, and those a kept load has
// said (EsecuzioneConservata::daDire). Adding an entry costs the same
// however many there are and however long its texts; copies share.
class VociResoconto {
public:
    // Adds the entry unless an equal one is there; whether it was added.
    bool aggiungi(int numero, int idZero, const QString &valore, const QString &sostanza, const QString &cella);
    // The same for an entry whose texts are already these entries' own (nome).
    bool aggiungi(const VoceResoconto &v);

    // The place of a text among these entries' texts, added when new.
    int nome(const QString &testo);
    const QString &testo(int nome) const { return m_testi.at(nome); }
    qsizetype testi() const { return m_testi.size(); }

    const QVector<VoceResoconto> &voci() const { return m_voci; }
    qsizetype size() const { return m_voci.size(); }
    bool vuoto() const { return m_voci.isEmpty(); }
    // The entries at `indici`, in their order, with the same texts.
    VociResoconto scelte(const QVector<qsizetype> &indici) const;
    // The same entries naming the same texts.
    friend bool operator==(const VociResoconto &a, const VociResoconto &b)
    {
        return a.m_voci == b.m_voci && a.m_testi == b.m_testi;
    }

private:
    // The slot of v in m_posti: its own, or the empty one where it would go.
    qsizetype posto(const VoceResoconto &v) const;
    void ricolloca(qsizetype capienza);

    QVector<VoceResoconto> m_voci;
    // Open addressing over m_voci: each slot 0 or an entry's index + 1 (an
    // int: half the memory a long account's index touches).
    QVector<int> m_posti;
    QStringList m_testi;
    QHash<QString, int> m_perTesto;
    // A text met again in the same buffer is found without hashing its
    // characters: only buffers m_testi holds are here, so none is reused.
    QHash<const QChar *, int> m_perDati;
};

class Resoconto {
public:
    // A warning naming selected substances the run left out, and why.
    void escluse(const Messaggio &avviso);
    // A cell left blank (of the substance; none: the substance's whole
    // row) and its causes; each is named once.
    void nonCalcolata(const QVector<CausaCella> &cause, const QString &sostanza,
                      const QString &cella = {});
    // A number of the cell built on the substance's empty values taken as 0.
    void presaZero(const std::vector<IngressoLetto> &valori, const QString &sostanza,
                   const QString &cella);

    bool vuoto() const { return m_escluse.isEmpty() && m_voci.vuoto(); }
    // The whole list: the substances left out, then one calculation error
    // per kind of cause, then one warning for the values taken as 0.
    QVector<Messaggio> messaggi() const;
    // The same words for a print, one message after the other.
    QString testo() const;
    // What the load the window keeps has not said yet, entry by entry: a
    // cell or a value said on one run is not said again on the next. A run
    // that stopped says everything (EsecuzioneConservata::daDire).
    QVector<Messaggio> daDire(EsecuzioneConservata &conservata, bool fermata = false) const;

private:
    QVector<Messaggio> m_escluse;
    VociResoconto m_voci;
};

// What a print closes with after a run that stopped: that it stopped,
// then what the window said of why, message after message (a run that
// stopped says everything, EsecuzioneConservata::daDire). Empty when
// nothing was said (a run a switch of the site model ends in silence).
QString testoFermata(const QVector<Messaggio> &detti);

} // namespace vesk
