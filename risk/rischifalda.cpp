// The water-resource exceedance indices of the selection, as grid rows.
#include "risk/rischifalda.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "model/model_db.h"
#include "run/esecuzione.h"
#include "platform/db/database.h"


namespace vesk {

namespace {

QChar codice(Sorgente s) { return QChar(char(s)); }

// The smallest index shown as 1 in three digits: the double nearest 0.9995
// lies just above it, so it shows as 1.00E+00 and the one below it as
// 9.99E-01.
constexpr double kMostratoUno = 0.9995;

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
                                VistaFalda vista, std::optional<Resoconto> *fatto)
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
    std::array<QString, kSorgentiFalda.size()> codici; // the cells as the account names them
    for (std::size_t i = 0; i < kSorgentiFalda.size(); ++i)
        codici[i] = codice(kSorgentiFalda[i]);
    QStringList mancanti;
    QStringList senzaObiettivo; // substances without a groundwater target
    Resoconto &resoconto = out.resoconto;
    // The account is the same for either view: made once per kept load.
    const bool rendiconta = !fatto || !*fatto;
    bool lnaplPresente = false;
    CauseEsecuzione causeDelValore(s, run.esposizione);
    out.righe.reserve(run.sostanze.size());
    for (const SostanzaEsecuzione &sostanza : run.sostanze) {
        // Everything below is this contaminant's own: no value survives
        // into the next row.
        const QString &nome = sostanza.nome;
        if (!sostanza.libreria) {
            if (rendiconta)
                mancanti << testoSostanzaMancante(sostanza.idContaminante, nome);
            continue;
        }
        if (!*sostanza.libreria) {
            if (rendiconta)
                resoconto.nonCalcolata({CausaDelCaricamento(descriviCaricamento(*sostanza.libreria->error))},
                                       nome);
            continue;
        }
        const Contaminant &c = **sostanza.libreria;
        if (db::readNumber(sostanza.salvate.Lnapl) != 0)
            lnaplPresente = true;
        const Loaded<Concentrations> &conc = sostanza.concentrazioni;
        if (!conc) {
            if (rendiconta)
                resoconto.nonCalcolata({CausaDelCaricamento(descriviCaricamento(*conc.error))}, nome);
            continue;
        }
        // The same target for every source, the surrogate one included.
        const LimiteFalda limite = CalcolaLimiteSurrogato(c);
        const bool presiZero = rendiconta && HaPresiZero(c, *conc);
        // Without any target the indices that need one are 0 and the row
        // may show nothing: the user is told which substances, and why.
        if (rendiconta && (superficiale ? !(c.Acquesuperf && *c.Acquesuperf > 0) : !limite.ConcLimite))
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
            if (rendiconta) {
                const std::span<const IngressoPercorso> ingressi = ingressiIndice(src, superficiale);
                if (!indice.hasValue())
                    resoconto.nonCalcolata(causeDelValore(indice, {ingressi}, kRecettoreQualsiasi, c, *conc),
                                           nome, codici[i]);
                else if (presiZero && indice.value() != 0)
                    resoconto.presaZero(IngressiPresiZero(ingressi, c, *conc), nome, codici[i]);
            }
            vuota = vuota && riga.celle[i].testo.isEmpty();
        }
        if (!vuota)
            out.righe << std::move(riga);
    }
    out.colonneVisibili = ColonneFalda(superficiale, m, run.eluatoPresente(), lnaplPresente);
    if (!rendiconta) {
        resoconto = **fatto;
        return out;
    }
    if (!mancanti.isEmpty())
        resoconto.escluse(avviso(mancanti.join(QLatin1Char('\n'))));
    if (!senzaObiettivo.isEmpty())
        resoconto.escluse(avviso(TestoDaId(superficiale ? 340 : 339) + QLatin1Char('\n')
                                 + senzaObiettivo.join(QStringLiteral(", "))));
    if (fatto)
        *fatto = resoconto;
    return out;
}

} // namespace vesk
