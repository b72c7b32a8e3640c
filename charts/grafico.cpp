// The exposure-pathway chart's content: the columns of one contaminant, effect, source and scenario.
#include "charts/grafico.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "model/model_db.h"
#include "platform/db/database.h"
#include "run/avvisi.h"
#include "run/esecuzione.h"

#include <QStringList>

#include <array>
#include <iterator>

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
    return std::size(kColonnePercorsi) == kPercorsi.size();
}
static_assert(inOrdine());

// What each pathway reads that may be empty, so that a value without a
// number can name its cause: the receptor's own exposure fields (besides
// DurataEsposizione, which every risk reads), the shared ones, and the
// library properties an empty value of which leaves the intake without a number.
struct Ingressi {
    std::array<const char *, 4> recettore;
    std::array<const char *, 2> comuni;
    std::array<const char *, 3> libreria;
    bool concFalda;
};
constexpr const char *kIndoor[] = {"TassoInalazioneIndoor", "FrequenzaEsposizione",
                                   "FrazioneTempoInSito", "PesoCorporeo"};
constexpr const char *kAperto[] = {"TassoInalazioneAperto", "FrequenzaEsposizione",
                                   "FrazioneTempoInSito", "PesoCorporeo"};
constexpr Ingressi kIngressi[] = {
    {{"FrequenzaEsposizione", "TassoIngestioneSuolo", "PesoCorporeo"}, {}, {}, false},
    {{"SuperficiePelle", "FrazionePelle", "FrequenzaEsposizione", "PesoCorporeo"},
     {"CaricoSuoloSuPelle"}, {}, false},
    {{kIndoor[0], kIndoor[1], kIndoor[2], kIndoor[3]},
     {"ConcentrazionePolevereAperto", "FrazionePolvereIndoor"}, {}, false},
    {{kAperto[0], kAperto[1], kAperto[2], kAperto[3]}, {"ConcentrazionePolevereAperto"}, {}, false},
    {{kIndoor[0], kIndoor[1], kIndoor[2], kIndoor[3]}, {}, {"H", "KocKol"}, false},
    {{kAperto[0], kAperto[1], kAperto[2], kAperto[3]}, {}, {"H", "KocKol"}, false},
    {{kIndoor[0], kIndoor[1], kIndoor[2], kIndoor[3]}, {}, {"H", "KocKol"}, false},
    {{kAperto[0], kAperto[1], kAperto[2], kAperto[3]}, {}, {"H", "KocKol"}, false},
    {{kIndoor[0], kIndoor[1], kIndoor[2], kIndoor[3]}, {}, {"H"}, true},
    {{kAperto[0], kAperto[1], kAperto[2], kAperto[3]}, {}, {"H"}, true},
    {{kIndoor[0], kIndoor[1], kIndoor[2], kIndoor[3]}, {}, {"Vapr", "HW", "H"}, false},
    {{kAperto[0], kAperto[1], kAperto[2], kAperto[3]}, {}, {"Vapr", "HW", "H"}, false},
};
static_assert(std::size(kIngressi) == kPercorsi.size());

const Num *proprieta(const Contaminant &c, std::string_view nome)
{
    if (nome == "H") return &c.H;
    if (nome == "KocKol") return &c.KocKol;
    if (nome == "Vapr") return &c.Vapr;
    if (nome == "HW") return &c.HW;
    return nullptr;
}

// The receptors whose intakes make the charted value.
QVector<Receptor> recettoriDelValore(ScenarioGrafico s, Effetto e)
{
    if (s == ScenarioGrafico::Industriale)
        return {Receptor::Lavoratori};
    // The residential hazard quotient is the children's.
    if (e == Effetto::NonCancerogeno)
        return {Receptor::Bambini};
    return {Receptor::Adulti, Receptor::Bambini};
}

// The empty inputs of a pathway for the charted value, as table.field.
QStringList ingressiVuoti(Percorso p, ScenarioGrafico s, Effetto e, const ExposureParams &x,
                          const Contaminant &c, const Concentrations &k)
{
    const Ingressi &in = kIngressi[static_cast<int>(p)];
    const QString esposizione = QStringLiteral("ParametriEsposizioneUmana.");
    QStringList vuoti;
    for (Receptor r : recettoriDelValore(s, e)) {
        const ReceptorParams &rp = x.of(r);
        const QString suffisso = QString::fromLatin1(receptorSuffix(r).data(),
                                                     qsizetype(receptorSuffix(r).size()));
        QVector<const char *> campi(in.recettore.begin(), in.recettore.end());
        if (e == Effetto::Cancerogeno)
            campi << "DurataEsposizione";
        for (const char *campo : campi) {
            if (!campo)
                continue;
            const ReceptorField *f = receptorField(campo);
            if (f && !(rp.*(f->member)))
                vuoti << esposizione + QLatin1String(campo) + suffisso;
        }
    }
    QVector<const char *> comuni(in.comuni.begin(), in.comuni.end());
    if (e == Effetto::Cancerogeno)
        comuni << "LunghezzaVita";
    for (const char *campo : comuni) {
        if (!campo)
            continue;
        const SharedExposureField *f = sharedExposureField(campo);
        if (f && !(x.*(f->member)))
            vuoti << esposizione + QLatin1String(campo);
    }
    for (const char *campo : in.libreria) {
        const Num *v = campo ? proprieta(c, campo) : nullptr;
        if (v && !*v)
            vuoti << QStringLiteral("Contaminanti.") + QLatin1String(campo);
    }
    if (in.concFalda && !k.ConcFalda)
        vuoti << QStringLiteral("ContaminantiSelezionati.ConcFalda");
    return vuoti;
}

// A charted value: the risk or hazard quotient of the scenario, or why there is none.
struct Valore {
    ColonnaGrafico::Stato stato;
    Result risultato;
};

Valore valoreColonna(Percorso p, ScenarioGrafico s, Effetto e, const RisultatiPercorso &r,
                     const Contaminant &c)
{
    using S = ColonnaGrafico::Stato;
    const bool res = s == ScenarioGrafico::Residenziale;
    const bool ingestione = viaIngestione(p);
    if (e == Effetto::Cancerogeno) {
        // Without an ingestion slope factor the ingestion pathways have no
        // risk; an empty inhalation one counts 0 (set by the caller).
        if (ingestione && !c.SfIng)
            return {S::NessunValore, {}};
        return {S::Valore, res ? r.RischioResidenti : r.RischioLavoratori};
    }
    const Num &tdi = ingestione ? c.TdiIng : c.TdiInal;
    // No tolerable daily intake, no quotient; an ingestion one of 0 counts as none.
    if (!tdi || (ingestione && !(*tdi > 0)))
        return {S::NessunValore, {}};
    return {S::Valore, res ? r.HqBambini : r.HqLavoratori};
}

} // namespace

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

QVector<Percorso> colonneAttive(Matrix sorgente, const CaratteristicheSito &modello, bool lnapl)
{
    QVector<Percorso> out;
    for (const PercorsoGrafico &pg : kColonnePercorsi)
        if (matriceDi(pg.percorso) == sorgente && modello.percorsoAttivo(pg.percorso, lnapl))
            out << pg.percorso;
    return out;
}

ScenarioGrafico sceltaScenario(int recettori, int scelto, const CaratteristicheSito &modello)
{
    if (recettori == 2)
        return scelto == 0 ? ScenarioGrafico::Residenziale : ScenarioGrafico::Industriale;
    return CaratteristicheSito::attivo(modello.DestRes) ? ScenarioGrafico::Residenziale
                                                        : ScenarioGrafico::Industriale;
}

EsitoGrafico DisegnaGrafico(db::Database &db, const RichiestaGrafico &q)
{
    EsitoGrafico out;
    OpzioniEsecuzione opzioni;
    opzioni.ordine = {TabellaRiga::Sito, TabellaRiga::Esposizione, TabellaRiga::Modello};
    opzioni.usiSito = HumanHealthUse;
    // Everything is read afresh: the site values of an earlier drawing, or
    // of another window, never stand in for this one's.
    CaricamentoEsecuzione caricamento = CaricaEsecuzione(db, opzioni);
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
    if (!sostanza)
        return out;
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
    Contaminant c = **sostanza->libreria;
    const Concentrations &k = *sostanza->concentrazioni;
    // An empty inhalation slope factor charts a risk of 0.
    if (q.effetto == Effetto::Cancerogeno)
        c.SfInal = c.SfInal.value_or(0.0);

    ContenutoGrafico g;
    g.effetto = q.effetto;
    g.scenario = sceltaScenario(int(q.recettori.size()), q.recettoreScelto, run.modello);
    g.etichettaRiga = TestoDaId(idRiga(g.scenario));
    const bool sceltoValido = q.recettoreScelto >= 0 && q.recettoreScelto < q.recettori.size();
    const QString recettore = sceltoValido ? TestoDaId(idRecettore(q.recettori[q.recettoreScelto]))
                                           : QString();
    const QString sorgente = q.sorgente ? TestoDaId(idSorgente(*q.sorgente)) : QString();
    const QString trattino = QStringLiteral(" - ");
    g.titolo = TestoDaId(q.effetto == Effetto::Cancerogeno ? 1086 : 1087) + QStringLiteral(" : ")
               + sostanza->nome + trattino + recettore + trattino + sorgente;

    int numero = 0;
    QStringList falliti;
    if (q.sorgente) {
        for (Percorso p : colonneAttive(*q.sorgente, run.modello, k.Lnapl)) {
            const PercorsoGrafico &pg = kColonnePercorsi[static_cast<int>(p)];
            const RisultatiPercorso r = CalcolaRischioPercorso(p, run.sito, run.esposizione, c, k);
            const Valore v = valoreColonna(p, g.scenario, q.effetto, r, c);
            ColonnaGrafico col;
            col.percorso = p;
            col.stato = v.stato;
            const QString nomePercorso = TestoDaId(pg.idEtichetta);
            if (v.stato == ColonnaGrafico::Stato::Valore && !v.risultato.hasValue()) {
                col.stato = ColonnaGrafico::Stato::NonCalcolabile;
                const QString causa =
                    v.risultato.isNotComputable()
                        ? QString::fromLatin1(v.risultato.reason())
                        : ingressiVuoti(p, g.scenario, q.effetto, run.esposizione, c, k)
                              .join(QStringLiteral(", "));
                if (numero == 0)
                    numero = errorNumber(v.risultato.isNotComputable()
                                              ? Error::DivisionByZero
                                              : Error::InvalidUseOfNull);
                falliti << nomePercorso + QStringLiteral(": ") + causa;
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
            col.etichetta = nomePercorso + QLatin1String(pg.separatore) + col.testoValore
                            + QLatin1Char(')');
            g.colonne << col;
        }
    }
    // One report for the whole drawing, naming every pathway left without a value.
    if (!falliti.isEmpty())
        out.messaggi << erroreCalcolo(numero, testoDescrizioneErrore(numero)
                                                  + QStringLiteral(":\n")
                                                  + falliti.join(QLatin1Char('\n')));
    out.contenuto = std::move(g);
    return out;
}

ListeGrafici CaricaListe(db::Database &db)
{
    ListeGrafici l;
    // The name column is one of two fixed names, never input.
    const QString nome = colonnaDescrizione();
    db::Recordset righe = db.openRecordset(
        QStringLiteral("SELECT s.id, s.") + nome
        + QStringLiteral(", c.SfIng, c.SfInal, c.TdiIng, c.TdiInal FROM ContaminantiSel s "
                         "JOIN Contaminanti c ON c.ID = s.IDContaminante "
                         "ORDER BY s.Descrizione COLLATE ITALIANO, s.id"));
    for (righe.moveFirst(); !righe.eof(); righe.moveNext()) {
        const VoceContaminante v{righe.value(0).toLongLong(), righe.value(1).toString()};
        if (NumeroDaTesto(righe.value(2)) != 0 || NumeroDaTesto(righe.value(3)) != 0)
            l.cancerogeni << v;
        if (NumeroDaTesto(righe.value(4)) != 0 || NumeroDaTesto(righe.value(5)) != 0)
            l.nonCancerogeni << v;
    }
    if (const std::optional<CaratteristicheSito> m = LeggiCaratteristicheSito(db)) {
        const std::pair<const Num *, Matrix> sorgenti[] = {
            {&m->TerrenoSup, Matrix::SurfaceSoil},
            {&m->TerrenoProf, Matrix::DeepSoil},
            {&m->Falda, Matrix::Groundwater},
            {&m->ProdottoLibero, Matrix::FreeProduct}};
        for (const auto &[interruttore, sorgente] : sorgenti)
            if (CaratteristicheSito::attivo(*interruttore))
                l.sorgenti << sorgente;
        if (CaratteristicheSito::attivo(m->DestRes))
            l.recettori << ScenarioGrafico::Residenziale;
        if (CaratteristicheSito::attivo(m->DestInd))
            l.recettori << ScenarioGrafico::Industriale;
    }
    return l;
}

} // namespace vesk
