// The human-health risk of the selection for one receptor and view, as grid rows.
#include "risk/rischiuomo.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "model/model_db.h"
#include "run/esecuzione.h"
#include "platform/db/database.h"

#include <QHash>

#include <array>
#include <cstring>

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

// Whether an exposure field serves the receptor shown.
bool campoDelRecettore(const QString &campo, Recettore r)
{
    const bool res = r == Recettore::Residenti;
    if (campo.endsWith(QLatin1String("Adulti")))
        return res || r == Recettore::Adulti;
    if (campo.endsWith(QLatin1String("Bambini")))
        return res || r == Recettore::Bambini;
    if (campo.endsWith(QLatin1String("Lavoratori")))
        return r == Recettore::Lavoratori;
    return true;
}

bool nulloOZero(const Num &n) { return !n || !(*n > 0.0); }

// The route's toxicity value of the view: slope factor or tolerable intake,
// by ingestion (soil ingestion, dermal contact) or by inhalation.
const Num &tossicita(Percorso p, Effetto e, const Contaminant &c)
{
    const bool ing = viaIngestione(p);
    if (e == Effetto::Cancerogeno)
        return ing ? c.SfIng : c.SfInal;
    return ing ? c.TdiIng : c.TdiInal;
}

// Gives an empty exposure field (full name, "PesoCorporeoBambini") a value.
bool impostaEsposizione(ExposureParams &x, const QString &campo, double valore)
{
    const QByteArray nome = campo.toLatin1();
    if (const SharedExposureField *f = sharedExposureField(std::string_view(nome.constData(), size_t(nome.size())))) {
        x.*f->member = valore;
        return true;
    }
    for (Receptor r : kReceptors) {
        const std::string_view suffisso = receptorSuffix(r);
        const QByteArray s(suffisso.data(), qsizetype(suffisso.size()));
        if (!nome.endsWith(s))
            continue;
        const QByteArray base = nome.left(nome.size() - s.size());
        if (const ReceptorField *f = receptorField(std::string_view(base.constData(), size_t(base.size())))) {
            x.of(r).*f->member = valore;
            return true;
        }
    }
    return false;
}

// The empty inputs that left a pathway's value without a number, by name.
// Each empty exposure value of the run and each empty property of the
// substance is tried with a stand-in value: those that give the value a
// number are what the user must fill in. Runs only for a value without a
// number whose toxicity value is there.
QStringList causeDelVuoto(Percorso p, Effetto e, Recettore rec, const SiteParams &s, const ExposureParams &x,
                          const QStringList &esposizioneNulla, const Contaminant &c, const Concentrations &k,
                          const QString &nome)
{
    const auto haNumero = [&](const ExposureParams &xx, const Contaminant &cc, const Concentrations &kk) {
        return !valoreMostrato(CalcolaRischioPercorso(p, s, xx, cc, kk), e, rec).isMissing();
    };
    QStringList cause;
    for (const QString &campo : esposizioneNulla) {
        ExposureParams xx = x;
        if (impostaEsposizione(xx, campo, 1.0) && haNumero(xx, c, k))
            cause << QStringLiteral("ParametriEsposizioneUmana.") + campo;
    }
    static const std::pair<const char *, Num Contaminant::*> proprieta[] = {
        {"Dair", &Contaminant::Dair}, {"Dwat", &Contaminant::Dwat}, {"H", &Contaminant::H},
        {"KocKol", &Contaminant::KocKol}, {"Vapr", &Contaminant::Vapr}, {"HW", &Contaminant::HW},
        {"Sol", &Contaminant::Sol}};
    for (const auto &[campo, membro] : proprieta) {
        if (c.*membro)
            continue;
        Contaminant cc = c;
        cc.*membro = 1.0;
        if (haNumero(x, cc, k))
            cause << QStringLiteral("Contaminanti.%1 (%2)").arg(QLatin1String(campo), nome);
    }
    if (!k.ConcFalda) {
        Concentrations kk = k;
        kk.ConcFalda = 1.0;
        if (haNumero(x, c, kk))
            cause << QStringLiteral("ContaminantiSelezionati.ConcFalda (%1)").arg(nome);
    }
    return cause;
}

Error erroreDi(const Result &r)
{
    switch (r.cause()) {
    case Result::Cause::Overflow: return Error::Overflow;
    case Result::Cause::RequiredNull: return Error::InvalidUseOfNull;
    default: return Error::DivisionByZero;
    }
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

CaricamentoEsecuzione CaricaIngressiRischiUomo(db::Database &db)
{
    OpzioniEsecuzione opzioni;
    opzioni.usiSito = HumanHealthUse;
    return CaricaEsecuzione(db, opzioni);
}

RischiUomo CalcolaRischiUomo(db::Database &db, Effetto effetto, Recettore recettore)
{
    return CalcolaRischiUomo(CaricaIngressiRischiUomo(db), effetto, recettore);
}

RischiUomo CalcolaRischiUomo(const CaricamentoEsecuzione &caricamento, Effetto effetto,
                             Recettore recettore)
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
    const Num &limite = run.modello.LimiteAccCanc;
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
    bool nonCalcolabileSegnalato = false;
    bool letturaSegnalata = false;
    // An empty input leaves a pathway without a number and its total lower
    // than it is: the fields that did it are named once, at the end.
    QStringList esposizioneNulla;
    for (const QString &campo : run.esposizioneNulla)
        if (campoDelRecettore(campo, recettore))
            esposizioneNulla << campo;
    QStringList campiVuoti;

    const SiteParams *s = &run.sito;
    const ExposureParams *x = &run.esposizione;
    for (const SostanzaEsecuzione &sostanza : run.sostanze) {
        const QString &nome = sostanza.nome;
        if (!sostanza.libreria) {
            // Reported with the others at the end; the run goes on.
            mancanti << testoSostanzaMancante(sostanza.idContaminante, nome);
            continue;
        }
        const Loaded<Contaminant> &c = *sostanza.libreria;
        if (!c) {
            if (!letturaSegnalata)
                out.avvisi << erroreCaricamento(*c.error);
            letturaSegnalata = true;
            continue;
        }
        if (effetto == Effetto::Cancerogeno ? nulloOZero(c->SfIng) && nulloOZero(c->SfInal)
                                            : nulloOZero(c->TdiIng) && nulloOZero(c->TdiInal))
            continue;
        const Loaded<Concentrations> &k = sostanza.concentrazioni;
        if (!k) {
            if (!letturaSegnalata)
                out.avvisi << erroreCaricamento(*k.error);
            letturaSegnalata = true;
            continue;
        }

        RigaRischiUomo riga;
        riga.idContaminante = sostanza.idContaminante.toLongLong();
        riga.nome = nome;
        std::array<Sum, 4> somme{};
        // Sources whose total lacks a term the run should have had.
        std::array<bool, 4> incompleta{};
        riga.percorsi.reserve(out.percorsi.size());
        for (Percorso p : out.percorsi) {
            const RisultatiPercorso r = CalcolaRischioPercorso(p, *s, *x, *c, *k);
            const Result &v = valoreMostrato(r, effetto, recettore);
            const int sorgente = static_cast<int>(matriceDi(p));
            somme[sorgente].add(v);
            riga.percorsi.push_back({v, testoCella(v), false});
            // Without the route's toxicity value the pathway has no risk of
            // this kind (as a substance without any is left out): its cell is
            // empty and it adds nothing. Any other empty input leaves the
            // total incomplete, and the fields that did it are named.
            if (v.isMissing() && !nulloOZero(tossicita(p, effetto, *c))) {
                incompleta[sorgente] = true;
                for (const QString &campo :
                     causeDelVuoto(p, effetto, recettore, *s, *x, esposizioneNulla, *c, *k, nome))
                    if (!campiVuoti.contains(campo))
                        campiVuoti << campo;
            }
            if (v.isNotComputable() && !nonCalcolabileSegnalato) {
                nonCalcolabileSegnalato = true;
                out.avvisi << erroreCalcolo(
                    erroreDi(v), nome + QStringLiteral(" - ") + TestoDaId(idIntestazione(p))
                            + QStringLiteral(": ") + QString::fromLatin1(v.reason()));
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
        out.righe << riga;
    }
    if (!campiVuoti.isEmpty())
        out.avvisi << erroreCalcolo(Error::InvalidUseOfNull, campiVuoti.join(QStringLiteral(", ")));
    if (!mancanti.isEmpty())
        out.avvisi.prepend(avviso(mancanti.join(QLatin1Char('\n'))));
    return out;
}

} // namespace vesk
