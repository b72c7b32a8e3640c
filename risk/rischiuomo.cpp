#include "risk/rischiuomo.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "model/model_db.h"
#include "risk/esecuzione.h"
#include "platform/db/database.h"

#include <QHash>

#include <array>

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
    bool vuotoSegnalato = false;
    // An empty exposure value leaves its intakes without a number and its
    // total lower than it is: the user is told which fields, once.
    QStringList esposizioneVuota;
    for (const QString &campo : run.esposizioneNulla)
        if (campoDelRecettore(campo, recettore))
            esposizioneVuota << QStringLiteral("ParametriEsposizioneUmana.") + campo;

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
        riga.percorsi.reserve(out.percorsi.size());
        for (Percorso p : out.percorsi) {
            const RisultatiPercorso r = CalcolaRischioPercorso(p, *s, *x, *c, *k);
            const Result &v = valoreMostrato(r, effetto, recettore);
            somme[static_cast<int>(matriceDi(p))].add(v);
            riga.percorsi.push_back({v, testoCella(v), false});
            if (v.isMissing() && !vuotoSegnalato && !esposizioneVuota.isEmpty()) {
                vuotoSegnalato = true;
                out.avvisi << erroreCalcolo(Errore::UsoNonValidoDiNull, esposizioneVuota.join(QStringLiteral(", ")));
            }
            if (v.isNotComputable() && !nonCalcolabileSegnalato) {
                nonCalcolabileSegnalato = true;
                out.avvisi << erroreCalcolo(
                    Errore::DivisionePerZero, nome + QStringLiteral(" - ") + TestoDaId(idIntestazione(p))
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
            } else if (!somma.complete()) {
                totale.valore = Result::notComputable(somma.firstReason);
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
    if (!mancanti.isEmpty())
        out.avvisi.prepend({mancanti.join(QLatin1Char('\n')), TestoDaId(311), MsgIcon::Warning});
    return out;
}

} // namespace vesk
