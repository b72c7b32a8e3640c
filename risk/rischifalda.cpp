// The water-resource exceedance indices of the selection, as grid rows.
#include "risk/rischifalda.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "model/model_db.h"
#include "run/esecuzione.h"
#include "platform/db/database.h"

#include <QHash>

namespace vesk {

namespace {

QChar codice(Sorgente s) { return QChar(char(s)); }

// The smallest index shown as 1 in three digits: the double nearest 0.9995
// lies just above it, so it shows as 1.00E+00 and the one below it as
// 9.99E-01.
constexpr double kMostratoUno = 0.9995;

QPair<int, QString> descriviCella(const Result &r)
{
    const QString motivo = QString::fromUtf8(r.reason());
    switch (r.cause()) {
    case Result::Cause::Overflow:
        return {errorNumber(Error::Overflow), testoDescrizioneErrore(Error::Overflow)};
    case Result::Cause::RequiredNull:
        // An empty library value the index cannot do without, by its field.
        return {errorNumber(Error::InvalidUseOfNull),
                testoDescrizioneErrore(Error::InvalidUseOfNull) + QStringLiteral(": Contaminanti.")
                    + motivo};
    default:
        return {errorNumber(Error::DivisionByZero),
                testoDescrizioneErrore(Error::DivisionByZero) + QStringLiteral(": ") + motivo};
    }
}

// The failures of one run, gathered so that the run reports them once: one
// line per cause, naming where it struck.
class Guasti {
public:
    void aggiungi(const QPair<int, QString> &guasto, const QString &dove)
    {
        int i = 0;
        while (i < m_voci.size() && m_voci[i].causa != guasto.second)
            ++i;
        if (i == m_voci.size())
            m_voci.append({guasto.first, guasto.second, {}, 0});
        Voce &v = m_voci[i];
        if (v.dove.size() < kMaxLuoghi)
            v.dove << dove;
        else
            ++v.altri;
    }

    bool vuoto() const { return m_voci.isEmpty(); }

    Messaggio avviso() const
    {
        QStringList righe;
        for (const Voce &v : m_voci) {
            QString r = v.causa + QStringLiteral(" - ") + v.dove.join(QStringLiteral(", "));
            if (v.altri)
                r += QStringLiteral(" (+%1)").arg(v.altri);
            righe << r;
        }
        return erroreCalcolo(m_voci.first().numero, righe.join(QLatin1Char('\n')));
    }

private:
    static constexpr int kMaxLuoghi = 5;
    struct Voce {
        int numero;
        QString causa;
        QStringList dove;
        int altri;
    };
    QVector<Voce> m_voci;
};

} // namespace

std::array<bool, 4> ColonneFalda(bool superficiale, const CaratteristicheSito &m, bool eluatoPresente,
                                 bool lnaplPresente)
{
    std::array<bool, 4> colonne{};
    for (std::size_t i = 0; i < kSorgentiFalda.size(); ++i)
        colonne[i] = m.sorgenteMostrata(superficiale, kSorgentiFalda[i], eluatoPresente, lnaplPresente);
    return colonne;
}

CellaFalda CellaIndice(const Result &indice, std::string_view marcatore, VistaFalda vista)
{
    CellaFalda c;
    c.indice = indice;
    if (!indice.hasValue() || indice.value() == 0.0)
        return c;
    c.superato = indice.value() >= kMostratoUno;
    if (vista == VistaFalda::Dettaglio)
        c.testo = FormatoScientifico(indice.value())
                  + QLatin1String(marcatore.data(), qsizetype(marcatore.size()));
    else
        c.testo = TestoDaId(c.superato ? 1020 : 1021);
    return c;
}

QStringList RigaFalda::testiRiga() const
{
    QStringList riga{nome};
    for (const CellaFalda &c : celle)
        riga << c.testo;
    return riga;
}

QStringList IntestazioniFalda()
{
    return {TestoDaId(300), TestoDaId(1022), TestoDaId(1023), TestoDaId(1024), TestoDaId(1025)};
}

QString TestoObiettivoFalda(bool superficiale)
{
    return TestoDaId(superficiale ? 3203 : 3202);
}

CaricamentoEsecuzione CaricaEsecuzioneFalda(db::Database &db, bool superficiale)
{
    OpzioniEsecuzione opzioni;
    // Only what the indices asked for read: an empty value none reads does
    // not stop the run.
    opzioni.campoSitoRichiesto = [superficiale](const SiteField &f, const Esecuzione &e) {
        return campoSitoDelleRisorse(f, e.modello, superficiale, e.eluatoPresente(), e.lnaplPresente());
    };
    opzioni.esposizione = false; // only its row is checked
    // A resource whose receptor is off (holds 0: an empty switch is not)
    // computes nothing and says nothing.
    opzioni.prosegui = [superficiale](const CaratteristicheSito &m) {
        const Num &recettore = superficiale ? m.DestRisIdrSup : m.DestRisIdrSot;
        return !recettore || *recettore != 0.0;
    };
    return CaricaEsecuzione(db, opzioni);
}

CalcoloFalda CalcolaRischiFalda(db::Database &db, bool superficiale, VistaFalda vista)
{
    return CalcolaRischiFalda(CaricaEsecuzioneFalda(db, superficiale), superficiale, vista);
}

CalcoloFalda CalcolaRischiFalda(const CaricamentoEsecuzione &caricamento, bool superficiale,
                                VistaFalda vista)
{
    CalcoloFalda out;
    if (!caricamento.esecuzione) {
        if (caricamento.arresto)
            out.avvisi << *caricamento.arresto;
        return out;
    }
    const Esecuzione &run = *caricamento.esecuzione;
    const CaratteristicheSito &m = run.modello;
    out.esito = CalcoloFalda::Esito::Calcolato;
    if (run.sostanze.isEmpty())
        return out;

    const SiteParams &s = run.sito;
    std::array<bool, 4> attive{};
    for (std::size_t i = 0; i < kSorgentiFalda.size(); ++i)
        attive[i] = m.sorgenteAttiva(superficiale, kSorgentiFalda[i], run.eluatoPresente(),
                                     run.lnaplPresente());
    QStringList mancanti;
    QStringList senzaObiettivo; // substances without a groundwater target
    Guasti guasti;
    bool lnaplPresente = false;
    out.righe.reserve(run.sostanze.size());
    for (const SostanzaEsecuzione &sostanza : run.sostanze) {
        // Everything below is this contaminant's own: no value survives
        // into the next row.
        const QString &nome = sostanza.nome;
        if (!sostanza.libreria) {
            mancanti << testoSostanzaMancante(sostanza.idContaminante, nome);
            continue;
        }
        if (!*sostanza.libreria) {
            guasti.aggiungi(descriviCaricamento(*sostanza.libreria->error), nome);
            continue;
        }
        const Contaminant &c = **sostanza.libreria;
        if (db::readNumber(sostanza.salvate.Lnapl) != 0)
            lnaplPresente = true;
        const Loaded<Concentrations> &conc = sostanza.concentrazioni;
        if (!conc) {
            guasti.aggiungi(descriviCaricamento(*conc.error), nome);
            continue;
        }
        // The same target for every source, the surrogate one included.
        const LimiteFalda limite = CalcolaLimiteSurrogato(c);
        // Without any target the indices that need one are 0 and the row
        // may show nothing: the user is told which substances, and why.
        if (superficiale ? !(c.Acquesuperf && *c.Acquesuperf > 0) : !limite.ConcLimite)
            senzaObiettivo << nome;

        RigaFalda riga;
        riga.idContaminante = sostanza.idContaminante.toLongLong();
        riga.nome = nome;
        bool vuota = true;
        for (std::size_t i = 0; i < kSorgentiFalda.size(); ++i) {
            // Only the sources the site model asks for are computed (the
            // free product only for a substance that has it): the run
            // required nothing else.
            const Sorgente src = kSorgentiFalda[i];
            if (!attive[i] || (src == Sorgente::P && !conc->Lnapl))
                continue;
            const Result indice = IndiceRisorsa(s, superficiale, src, c, *conc, limite);
            riga.celle[i] = CellaIndice(indice, limite.marcatore(), vista);
            if (indice.isNotComputable()) {
                // Every cause: a zero divisor, and each empty value the index needs.
                const QString dove = nome + QStringLiteral(" (") + codice(src) + QLatin1Char(')');
                const std::vector<IngressoVuoto> vuoti =
                    IngressiVuoti(ingressiIndice(src, superficiale), c, *conc);
                if (indice.cause() != Result::Cause::RequiredNull || vuoti.empty())
                    guasti.aggiungi(descriviCella(indice), dove);
                for (const IngressoVuoto &v : vuoti)
                    guasti.aggiungi({errorNumber(Error::InvalidUseOfNull),
                                     testoDescrizioneErrore(Error::InvalidUseOfNull)
                                         + QStringLiteral(": ") + nomeIngresso(v)},
                                    dove);
            }
            vuota = vuota && riga.celle[i].testo.isEmpty();
        }
        if (!vuota)
            out.righe << std::move(riga);
    }
    out.colonneVisibili = ColonneFalda(superficiale, m, run.eluatoPresente(), lnaplPresente);
    if (!mancanti.isEmpty()) {
        out.avvisi << avviso(mancanti.join(QLatin1Char('\n')));
        out.nonValutate << out.avvisi.last().testo;
    }
    if (!guasti.vuoto())
        out.avvisi << guasti.avviso();
    if (!senzaObiettivo.isEmpty()) {
        out.avvisi << avviso(TestoDaId(superficiale ? 340 : 339) + QLatin1Char('\n')
                             + senzaObiettivo.join(QStringLiteral(", ")));
        out.nonValutate << out.avvisi.last().testo;
    }
    return out;
}

} // namespace vesk
