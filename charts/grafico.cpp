// The exposure-pathway chart's content: the columns of one contaminant, effect, source and scenario.
#include "charts/grafico.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "model/model_db.h"
#include "platform/db/database.h"
#include "run/avvisi.h"
#include "run/esecuzione.h"
#include "run/resoconto.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

namespace vesk {

namespace {

// Text ids of the two states without a number.
constexpr int kTestoNessunValore = 1088;
constexpr int kTestoNonCalcolabile = 1089;

// The soil-ingestion label has no blank inside its bracket, the others one.
constexpr PercorsoGrafico kColonnePercorsi[] = {
    {Percorso::IngestSuolo, 510, " ("},
    {Percorso::ContDerm, 511, " ( "},
    {Percorso::InaIndPol, 512, " ( "},
    {Percorso::InaApePol, 513, " ( "},
    {Percorso::VapIndSuoloSup, 514, " ( "},
    {Percorso::VapApeSuoloSup, 515, " ( "},
    {Percorso::VapIndSuoloPro, 517, " ( "},
    {Percorso::VapApeSuoloPro, 518, " ( "},
    {Percorso::VapIndFalda, 519, " ( "},
    {Percorso::VapApeFalda, 520, " ( "},
    {Percorso::VapIndProdLib, 522, " ( "},
    {Percorso::VapApeProdLib, 523, " ( "},
};
// Both tables are read by the pathway's place in Percorso.
constexpr bool inOrdine()
{
    for (std::size_t i = 0; i < std::size(kColonnePercorsi); ++i)
        if (static_cast<std::size_t>(kColonnePercorsi[i].percorso) != i)
            return false;
    // The count check is needed as well: a table one row short would pass the loop but leave its
    // last pathway without a label.
    return std::size(kColonnePercorsi) == kPercorsi.size();
}
static_assert(inOrdine());

// The receptors whose intakes make the charted value.
std::span<const Receptor> recettoriDelValore(ScenarioGrafico s, Effetto e)
{
    // Static arrays keep the returned span valid after the function returns; a local array would
    // leave it dangling.
    static constexpr Receptor lavoratori[] = {Receptor::Lavoratori};
    static constexpr Receptor bambini[] = {Receptor::Bambini};
    static constexpr Receptor residenti[] = {Receptor::Adulti, Receptor::Bambini};
    // Industrial charts always take the workers, whatever the effect; residential carcinogenic
    // risk takes adults and children together.
    if (s == ScenarioGrafico::Industriale)
        return lavoratori;
    // The residential hazard quotient is the children's.
    if (e == Effetto::NonCancerogeno)
        return bambini;
    return residenti;
}

// A charted value: the risk or hazard quotient of the scenario, or why there is none.
struct Valore {
    // Only in the state Valore does risultato carry the scenario's number; the other states leave
    // it empty.
    ColonnaGrafico::Stato stato;
    Result risultato;
};

// Picks the residents' or workers' risk, or the children's or workers' hazard quotient, by
// scenario and effect; for example, residential and non-carcinogenic gives r.HqBambini. The chosen
// Result may still be empty, and the caller then marks the column NonCalcolabile.
Valore valoreColonna(Percorso p, ScenarioGrafico s, Effetto e, const RisultatiPercorso &r,
                     const Contaminant &c)
{
    using S = ColonnaGrafico::Stato;
    const bool res = s == ScenarioGrafico::Residenziale;
    const bool ingestione = viaIngestione(p);
    if (e == Effetto::Cancerogeno) {
        // Without an ingestion slope factor the ingestion pathways have no
        // risk; an empty inhalation one counts 0 (set by the caller).
        if (ingestione && !Tossicita(p, e, c))
            return {S::NessunValore, {}};
        return {S::Valore, res ? r.RischioResidenti : r.RischioLavoratori};
    }
    // No tolerable daily intake (empty or 0), no quotient.
    if (!Tossicita(p, e, c))
        return {S::NessunValore, {}};
    return {S::Valore, res ? r.HqBambini : r.HqLavoratori};
}

} // namespace

// Any value outside the four sources gives 0.
int idSorgente(Matrix sorgente)
{
    switch (sorgente) {
    case Matrix::SurfaceSoil: return 505;
    case Matrix::DeepSoil: return 506;
    case Matrix::Groundwater: return 507;
    case Matrix::FreeProduct: return 508;
    }
    return 0;
}

int idRecettore(ScenarioGrafico scenario)
{
    return scenario == ScenarioGrafico::Residenziale ? 524 : 525;
}

int idRiga(ScenarioGrafico scenario)
{
    return scenario == ScenarioGrafico::Residenziale ? 536 : 537;
}

std::span<const PercorsoGrafico> percorsiGrafico()
{
    return kColonnePercorsi;
}

// Walks the pathway table, so columns keep Percorso order; a pathway is kept when its matrix is
// the source and the model marks it active, with lnapl passed to that check.
QVector<Percorso> colonneAttive(Matrix sorgente, const CaratteristicheSito &modello, bool lnapl)
{
    QVector<Percorso> out;
    for (const PercorsoGrafico &pg : kColonnePercorsi)
        if (matriceDi(pg.percorso) == sorgente && modello.percorsoAttivo(pg.percorso, lnapl))
            out << pg.percorso;
    return out;
}

// With two receptors offered, index 0 is residential and any other index, including -1, is
// industrial. With zero or one receptor the model's DestRes decides; for example, one receptor and
// an active DestRes give residential.
ScenarioGrafico sceltaScenario(int recettori, int scelto, const CaratteristicheSito &modello)
{
    if (recettori == 2)
        return scelto == 0 ? ScenarioGrafico::Residenziale : ScenarioGrafico::Industriale;
    return CaratteristicheSito::attivo(modello.DestRes) ? ScenarioGrafico::Residenziale
                                                        : ScenarioGrafico::Industriale;
}

CaricamentoEsecuzione CaricaEsecuzioneGrafico(db::Database &db)
{
    OpzioniEsecuzione opzioni;
    // The run is read from the site, exposure and model tables in this order.
    opzioni.ordine = {TabellaRiga::Sito, TabellaRiga::Esposizione, TabellaRiga::Modello};
    opzioni.campoSitoRichiesto = campoSitoDeiPercorsiUmani;
    return CaricaEsecuzione(db, opzioni);
}

EsitoGrafico DisegnaGrafico(db::Database &db, const RichiestaGrafico &q)
{
    // Loads the run anew on every call, then draws from it with the overload that takes a loaded
    // run.
    return DisegnaGrafico(CaricaEsecuzioneGrafico(db), q);
}

// Tells whether the last choice is out of date: Selezione when the key has left the run's
// substances, Libreria when the contaminant no longer has a toxicity value for the effect on any
// pathway. No run, or a library row missing or failed, gives No.
SceltaSuperata VerificaScelta(const CaricamentoEsecuzione &caricata, qint64 sostanza, Effetto effetto)
{
    if (!caricata.esecuzione)
        return SceltaSuperata::No;
    for (const SostanzaEsecuzione &s : caricata.esecuzione->sostanze) {
        if (s.idSelezione != sostanza)
            continue;
        if (!s.libreria || !*s.libreria)
            return SceltaSuperata::No;
        const Contaminant &c = **s.libreria;
        const bool offerta = std::any_of(kPercorsi.begin(), kPercorsi.end(),
                                         [&](Percorso p) { return Tossicita(p, effetto, c).has_value(); });
        return offerta ? SceltaSuperata::No : SceltaSuperata::Libreria;
    }
    return SceltaSuperata::Selezione;
}

EsitoGrafico DisegnaGrafico(const CaricamentoEsecuzione &caricamento, const RichiestaGrafico &q)
{
    EsitoGrafico out;
    // Without a run the outcome has no content, only the loader's stop message when there is one.
    if (!caricamento.esecuzione) {
        if (caricamento.arresto) {
            Messaggio m = *caricamento.arresto;
            // The chart says a missing one-row table with the error icon.
            if (m == avvisoDatiMancanti())
                m.icona = MsgIcon::Critical;
            out.messaggi << m;
        }
        return out;
    }
    const Esecuzione &run = *caricamento.esecuzione;

    // Found by its key: names may repeat, be empty or hold any character.
    const SostanzaEsecuzione *sostanza = nullptr;
    for (const SostanzaEsecuzione &s : run.sostanze)
        if (s.idSelezione == q.sostanza) {
            sostanza = &s;
            break;
        }
    // A key no longer in the run gives an empty outcome with no message; VerificaScelta reports
    // this case as Selezione.
    if (!sostanza)
        return out;
    // An empty library means the selection points to a contaminant the library lacks; a library
    // that holds an error failed to load.
    if (!sostanza->libreria) {
        out.messaggi << Messaggio{testoSostanzaMancante(sostanza->idContaminante, sostanza->nome),
                                  TestoDaId(311), MsgIcon::Critical};
        return out;
    }
    if (!*sostanza->libreria) {
        out.messaggi << erroreCaricamento(*sostanza->libreria->error);
        return out;
    }
    if (!sostanza->concentrazioni) {
        out.messaggi << erroreCaricamento(*sostanza->concentrazioni.error);
        return out;
    }
    // A copy, so the inhalation slope factor set to 0 below stays in this drawing and the run's
    // contaminant is left as loaded.
    Contaminant c = **sostanza->libreria;
    const Concentrations &k = *sostanza->concentrazioni;
    // An empty inhalation slope factor charts a risk of 0.
    if (q.effetto == Effetto::Cancerogeno)
        c.SfInal = c.SfInal.value_or(0.0);

    ContenutoGrafico g;
    g.effetto = q.effetto;
    g.scenario = sceltaScenario(int(q.recettori.size()), q.recettoreScelto, run.modello);
    g.etichettaRiga = TestoDaId(idRiga(g.scenario));
    // An index of -1 or past the end leaves the receptor part of the title empty.
    const bool sceltoValido = q.recettoreScelto >= 0 && q.recettoreScelto < q.recettori.size();
    const QString recettore = sceltoValido ? TestoDaId(idRecettore(q.recettori[q.recettoreScelto]))
                                           : QString();
    const QString sorgente = q.sorgente ? TestoDaId(idSorgente(*q.sorgente)) : QString();
    const QString trattino = QStringLiteral(" - ");
    // Empty parts keep their dashes: with no source chosen the title ends in " - ".
    g.titolo = TestoDaId(q.effetto == Effetto::Cancerogeno ? 1086 : 1087) + QStringLiteral(" : ")
               + sostanza->nome + trattino + recettore + trattino + sorgente;

    // Without a source the content has a title and row label but no columns.
    if (q.sorgente) {
        for (Percorso p : colonneAttive(*q.sorgente, run.modello, k.Lnapl)) {
            const PercorsoGrafico &pg = kColonnePercorsi[static_cast<int>(p)];
            const RisultatiPercorso r = CalcolaRischioPercorso(p, run.sito, run.esposizione, c, k);
            const Valore v = valoreColonna(p, g.scenario, q.effetto, r, c);
            ColonnaGrafico col;
            col.percorso = p;
            col.stato = v.stato;
            const QString nomePercorso = TestoDaId(pg.idEtichetta);
            // A value was due but the calculation gave no result: the column becomes
            // NonCalcolabile and the report records its causes, looked up over the pathway's and
            // the effect's inputs and the receptors from recettoriDelValore.
            if (v.stato == ColonnaGrafico::Stato::Valore && !v.risultato.hasValue()) {
                col.stato = ColonnaGrafico::Stato::NonCalcolabile;
                out.resoconto.nonCalcolata(
                    CauseDelValore(v.risultato, {ingressiPercorso(p), ingressiEffetto(q.effetto)},
                                   recettoriDelValore(g.scenario, q.effetto), run.sito, run.esposizione, c, k),
                    sostanza->nome, nomePercorso);
            }
            switch (col.stato) {
            case ColonnaGrafico::Stato::Valore:
                col.valore = v.risultato.value();
                col.testoValore = FormatoScientifico(col.valore);
                break;
            case ColonnaGrafico::Stato::NessunValore:
                col.testoValore = TestoDaId(kTestoNessunValore);
                break;
            case ColonnaGrafico::Stato::NonCalcolabile:
                col.testoValore = TestoDaId(kTestoNonCalcolabile);
                break;
            }
            // For example, "<pathway> ( <value text>)", or "<pathway> (<value text>)" for soil
            // ingestion.
            col.etichetta = nomePercorso + QLatin1String(pg.separatore) + col.testoValore
                            + QLatin1Char(')');
            g.colonne << col;
        }
    }
    out.contenuto = std::move(g);
    return out;
}

ListeGrafici CaricaListe(db::Database &db)
{
    ListeGrafici l;
    // The name column is one of two fixed names, never input.
    const QString nome = colonnaDescrizione();
    // One row per selected substance, ordered by description with the Italian collation and then
    // by id, so equal names keep a fixed order. The left join keeps selections whose contaminant
    // the library lacks.
    db::Recordset righe = db.openRecordset(
        QStringLiteral("SELECT s.id, s.") + nome
        + QStringLiteral(", c.SfIng, c.SfInal, c.TdiIng, c.TdiInal, s.IDContaminante, c.ID "
                         "FROM ContaminantiSel s LEFT JOIN Contaminanti c ON c.ID = s.IDContaminante "
                         "ORDER BY s.Descrizione COLLATE ITALIANO, s.id"));
    QStringList mancanti;
    SostanzeEscluse escluse;
    // A toxicity value as every calculation reads it: a number above 0.
    auto valore = [&](int colonna) { return NumeroDaTesto(righe.value(colonna)) > 0; };
    for (righe.moveFirst(); !righe.eof(); righe.moveNext()) {
        const VoceContaminante v{righe.value(0).toLongLong(), righe.value(1).toString()};
        // A null library id from the left join means the selected contaminant is not in the
        // library: it is reported and offered in neither list.
        if (righe.value(7).isNull()) {
            mancanti << testoSostanzaMancante(righe.value(6), v.nome);
            continue;
        }
        // Either slope factor above 0 puts the substance in the carcinogenic list, and either
        // tolerable daily intake above 0 in the other list; a substance may be in both.
        const bool cancerogeno = valore(2) || valore(3);
        const bool tossico = valore(4) || valore(5);
        if (cancerogeno)
            l.cancerogeni << v;
        if (tossico)
            l.nonCancerogeni << v;
        if (!cancerogeno && !tossico)
            escluse.aggiungi(v.nome, motivoSenzaTossicita());
    }
    // All missing substances make one warning, one name per line.
    if (!mancanti.isEmpty())
        l.avvisi << avviso(mancanti.join(QLatin1Char('\n')));
    if (!escluse.vuoto())
        l.avvisi << escluse.avviso(kTestoNonValutate);
    // When the site characteristics cannot be read, the source and receptor lists stay empty.
    if (const std::optional<CaratteristicheSito> m = LeggiCaratteristicheSito(db)) {
        const std::pair<const Num *, Matrix> sorgenti[] = {
            {&m->TerrenoSup, Matrix::SurfaceSoil},
            {&m->TerrenoProf, Matrix::DeepSoil},
            {&m->Falda, Matrix::Groundwater},
            {&m->ProdottoLibero, Matrix::FreeProduct}};
        for (const auto &[interruttore, sorgente] : sorgenti)
            if (CaratteristicheSito::attivo(*interruttore))
                l.sorgenti << sorgente;
        // Residential goes in before industrial, so in a two-item list index 0 is residential, as
        // sceltaScenario expects.
        if (CaratteristicheSito::attivo(m->DestRes))
            l.recettori << ScenarioGrafico::Residenziale;
        if (CaratteristicheSito::attivo(m->DestInd))
            l.recettori << ScenarioGrafico::Industriale;
    }
    return l;
}

} // namespace vesk
