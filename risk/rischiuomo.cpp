// The human-health risk of the selection for one receptor and view, as grid rows.
#include "risk/rischiuomo.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "model/model_db.h"
#include "run/esecuzione.h"
#include "platform/db/database.h"


#include <array>
#include <cstring>
#include <span>

namespace vesk {

namespace {

constexpr std::array<Matrix, 4> kSorgenti{Matrix::SurfaceSoil, Matrix::DeepSoil,
                                          Matrix::Groundwater, Matrix::FreeProduct};

// The value of the shown row: the receptor's risk or hazard quotient.
const Result &valoreMostrato(const RisultatiPercorso &r, Effetto e, Recettore rec)
{
    if (e == Effetto::Cancerogeno)
        return rec == Recettore::Lavoratori ? r.RischioLavoratori : r.RischioResidenti;
    switch (rec) {
    case Recettore::Adulti: return r.HqAdulti;
    case Recettore::Bambini: return r.HqBambini;
    default: return r.HqLavoratori;
    }
}

// A pathway cell: "scientific", a zero as a blank, no number as empty.
QString testoCella(const Result &r)
{
    return r.hasValue() ? SpazioSeZero(FormatoScientifico(r.value())) : QString();
}

// The receptors whose intakes make the shown value.
std::span<const Receptor> recettoriDi(Recettore r)
{
    static constexpr Receptor residenti[] = {Receptor::Adulti, Receptor::Bambini};
    static constexpr Receptor adulti[] = {Receptor::Adulti};
    static constexpr Receptor bambini[] = {Receptor::Bambini};
    static constexpr Receptor lavoratori[] = {Receptor::Lavoratori};
    switch (r) {
    case Recettore::Residenti: return residenti;
    case Recettore::Adulti: return adulti;
    case Recettore::Bambini: return bambini;
    case Recettore::Lavoratori: break;
    }
    return lavoratori;
}

} // namespace

QString codiceRecettore(Recettore r)
{
    switch (r) {
    case Recettore::Residenti: return QStringLiteral("RES");
    case Recettore::Adulti: return QStringLiteral("ADU");
    case Recettore::Bambini: return QStringLiteral("BAM");
    case Recettore::Lavoratori: return QStringLiteral("LAV");
    }
    return {};
}

int idIntestazioneSorgente(Matrix m, Effetto e)
{
    const bool c = e == Effetto::Cancerogeno;
    switch (m) {
    case Matrix::SurfaceSoil: return c ? 708 : 707;
    case Matrix::DeepSoil: return c ? 713 : 709;
    case Matrix::Groundwater: return c ? 715 : 714;
    case Matrix::FreeProduct: return c ? 717 : 716;
    }
    return 0;
}

QString TestoObiettivoUomo(Effetto effetto, double soglia)
{
    if (effetto == Effetto::NonCancerogeno)
        return TestoDaId(3201) + QLatin1Char('1');
    return TestoDaId(3200) + FormatoScientifico(soglia);
}

QStringList RigaRischiUomo::dettaglio() const
{
    QStringList celle{nome};
    for (const CellaRischio &c : totali)
        celle << c.testo;
    for (const CellaRischio &c : percorsi)
        celle << c.testo;
    return celle;
}

QStringList RigaRischiUomo::riepilogo() const
{
    return QStringList{nome} + esiti;
}

CaricamentoEsecuzione CaricaEsecuzioneRischiUomo(db::Database &db)
{
    OpzioniEsecuzione opzioni;
    opzioni.campoSitoRichiesto = campoSitoDeiPercorsiUmani;
    return CaricaEsecuzione(db, opzioni);
}

RischiUomo CalcolaRischiUomo(db::Database &db, Effetto effetto, Recettore recettore)
{
    return CalcolaRischiUomo(CaricaEsecuzioneRischiUomo(db), effetto, recettore);
}

RischiUomo CalcolaRischiUomo(const CaricamentoEsecuzione &caricamento, Effetto effetto,
                             Recettore recettore, std::optional<double> rischioObiettivo)
{
    RischiUomo out;
    out.effetto = effetto;
    out.recettore = recettore;
    out.prefissoIntestazione =
        TestoDaId(effetto == Effetto::NonCancerogeno ? 705 : 706) + QLatin1Char(' ');

    if (!caricamento.esecuzione) {
        if (caricamento.arresto)
            out.avvisi << *caricamento.arresto;
        return out;
    }
    const Esecuzione &run = *caricamento.esecuzione;
    const Num limite = rischioObiettivo ? Num(*rischioObiettivo) : run.modello.LimiteAccCanc;
    out.soglia = effetto == Effetto::Cancerogeno ? (limite && *limite > 0 ? *limite : 0.0) : 1.0;

    const bool lnaplPresente = run.lnaplPresente();
    for (Percorso p : kPercorsi)
        if (run.modello.percorsoAttivo(p, lnaplPresente))
            out.percorsi << p;
    // A source has a column when one of its pathways runs.
    for (Matrix m : kSorgenti)
        for (Percorso p : out.percorsi)
            if (matriceDi(p) == m) {
                out.sorgenti << m;
                break;
            }

    const QString testo300 = TestoDaId(300);
    out.intestazioneDettaglio << testo300;
    out.intestazioneRiepilogo << testo300;
    for (Matrix m : out.sorgenti) {
        const QString t = TestoDaId(idIntestazioneSorgente(m, effetto));
        out.intestazioneDettaglio << t;
        out.intestazioneRiepilogo << t;
    }
    for (Percorso p : out.percorsi)
        out.intestazioneDettaglio << out.prefissoIntestazione + TestoDaId(idIntestazione(p));

    const QString supera = TestoDaId(1020);
    const QString nonSupera = TestoDaId(1021);
    QStringList mancanti;
    SostanzeEscluse escluse;
    Resoconto &resoconto = out.resoconto;
    const std::span<const Receptor> recettori = recettoriDi(recettore);

    out.righe.reserve(run.sostanze.size());
    const SiteParams *s = &run.sito;
    const ExposureParams *x = &run.esposizione;
    CauseEsecuzione causeDelValore(run.sito, run.esposizione);
    for (const SostanzaEsecuzione &sostanza : run.sostanze) {
        const QString &nome = sostanza.nome;
        if (!sostanza.libreria) {
            // Reported with the others at the end; the run goes on.
            mancanti << testoSostanzaMancante(sostanza.idContaminante, nome);
            continue;
        }
        const Loaded<Contaminant> &c = *sostanza.libreria;
        if (!c) {
            resoconto.nonCalcolata({CausaDelCaricamento(descriviCaricamento(*c.error))}, nome);
            continue;
        }
        // Without any toxicity value nothing can be said of it, in either
        // view: the user is told. A substance without the values of this
        // view has its row in the other one.
        if (!HaTossicita(*c)) {
            escluse.aggiungi(nome, motivoSenzaTossicita());
            continue;
        }
        bool haValoreDellaVista = false;
        for (Percorso p : kPercorsi)
            haValoreDellaVista = haValoreDellaVista || Tossicita(p, effetto, *c).has_value();
        if (!haValoreDellaVista)
            continue;
        const Loaded<Concentrations> &k = sostanza.concentrazioni;
        if (!k) {
            resoconto.nonCalcolata({CausaDelCaricamento(descriviCaricamento(*k.error))}, nome);
            continue;
        }

        RigaRischiUomo riga;
        riga.idContaminante = sostanza.idContaminante.toLongLong();
        riga.nome = nome;
        std::array<Sum, 4> somme{};
        // Sources whose total lacks a term the run should have had, and
        // the terms of each that could not be computed.
        std::array<bool, 4> incompleta{};
        std::array<int, 4> falliti{};
        riga.percorsi.reserve(out.percorsi.size());
        riga.totali.reserve(out.sorgenti.size());
        riga.esiti.reserve(out.sorgenti.size());
        for (Percorso p : out.percorsi) {
            const RisultatiPercorso r = CalcolaRischioPercorso(p, *s, *x, *c, *k);
            const Result &v = valoreMostrato(r, effetto, recettore);
            const int sorgente = static_cast<int>(matriceDi(p));
            riga.percorsi.push_back({v, testoCella(v), false});
            // Without the route's toxicity value the pathway has no risk of
            // this kind (as a substance without any is left out): its cell is
            // empty and it adds nothing, whatever its intake gave.
            if (!Tossicita(p, effetto, *c))
                continue;
            somme[sorgente].add(v);
            if (!v.hasValue()) {
                incompleta[sorgente] = incompleta[sorgente] || v.isMissing();
                falliti[sorgente] += v.isNotComputable();
                resoconto.nonCalcolata(causeDelValore(v, {ingressiPercorso(p), ingressiEffetto(effetto)},
                                                      recettori, *c, *k),
                                       nome, TestoDaId(idIntestazione(p)));
            }
        }
        for (Matrix m : out.sorgenti) {
            const Sum &somma = somme[static_cast<int>(m)];
            CellaRischio totale;
            QString esito;
            if (m == Matrix::FreeProduct && !k->Lnapl) {
                // No free product of its own: no total, never exceeded.
                esito = nonSupera;
            } else if (!somma.complete() || incompleta[static_cast<int>(m)]) {
                // An incomplete total never "does not exceed"; risks only
                // add, so the terms that have a number already exceeding the
                // target is an exceedance. Otherwise no verdict.
                totale.valore = somma.complete() ? Result::missing()
                                                 : (std::strcmp(somma.firstReason, "overflow") == 0
                                                        ? Result::overflow()
                                                        : Result::notComputable(somma.firstReason));
                totale.supera = somma.value > out.soglia;
                if (totale.supera)
                    esito = supera;
                // Terms each with a number that add up beyond the finite range.
                if (somma.notComputable > falliti[static_cast<int>(m)])
                    resoconto.nonCalcolata({{errorNumber(Error::Overflow), {}}}, nome,
                                           TestoDaId(idIntestazioneSorgente(m, effetto)));
            } else {
                totale.valore = Result::of(somma.value);
                totale.testo = SpazioSeZero(somma.value == 0.0
                                                ? QString()
                                                : FormatoScientifico(somma.value));
                totale.supera = somma.value > out.soglia;
                esito = totale.supera ? supera : nonSupera;
            }
            riga.totali << totale;
            riga.esiti << esito;
        }
        out.righe << std::move(riga);
    }
    // What was left out comes first, as the run met it.
    if (!mancanti.isEmpty())
        resoconto.escluse(avviso(mancanti.join(QLatin1Char('\n'))));
    if (!escluse.vuoto())
        resoconto.escluse(escluse.avviso(kTestoNonValutate));
    return out;
}

} // namespace vesk
