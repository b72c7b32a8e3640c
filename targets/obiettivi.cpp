// The remediation targets of the selection, plain and additive.
#include "targets/obiettivi.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "model/arith.h"
#include "model/model_db.h"
#include "platform/db/database.h"
#include "run/avvisi.h"
#include "model/groundwater.h"

#include <QHash>

#include <algorithm>
#include <span>

namespace vesk {

using namespace arith;

namespace {

bool acceso(const Num &v) { return CaratteristicheSito::attivo(v); }
bool spento(const Num &v) { return CaratteristicheSito::zero(v); }

// A value read as NumeroDaTesto does: missing or not a non-negative number is 0.
double numeroOZero(const Num &n) { return n && *n > 0 ? *n : 0.0; }

Result massimo(const Result &primo, const Result &secondo)
{
    if (!primo || !secondo)
        return worse(primo, secondo);
    return R(Massimo(primo.value(), secondo.value()));
}

// A total that keeps the first failed term as it failed (its cause and
// field); missing terms count 0.
class Somma {
public:
    void add(const Result &r)
    {
        if (m_guasto.isNotComputable())
            return;
        if (r.isNotComputable()) {
            m_guasto = r;
        } else if (r.hasValue()) {
            m_valore += r.value();
            if (!std::isfinite(m_valore))
                m_guasto = Result::overflow();
        }
    }
    Result risultato() const { return m_guasto.isNotComputable() ? m_guasto : Result::of(m_valore); }

private:
    double m_valore = 0;
    Result m_guasto;
};

CellaLas nonCalcolabile(const Result &r)
{
    CellaLas c;
    c.stato = CellaLas::Stato::NonCalcolabile;
    c.motivo = r.reason();
    c.causa = r.cause();
    return c;
}

// The ten pathways of the targets (no free-product vapours) that the site
// model has on.
bool percorsoDeiLas(const CaratteristicheSito &m, Percorso p)
{
    return matriceDi(p) != Matrix::FreeProduct && m.percorsoAttivo(p, false);
}

// The receptors a run of the targets computes for: adults and children
// with the residential receptor on, workers with the industrial one.
QVector<Receptor> recettoriAccesi(const CaratteristicheSito &m)
{
    QVector<Receptor> r;
    if (!spento(m.DestRes))
        r << Receptor::Adulti << Receptor::Bambini;
    if (!spento(m.DestInd))
        r << Receptor::Lavoratori;
    return r;
}

// An input of a pathway of the targets that some receptor switched on reads
// (the intakes, and the exposure durations and averaging time of the risk).
template <class Prende>
bool lettoDaiLas(const CaratteristicheSito &m, Prende prende)
{
    const QVector<Receptor> recettori = recettoriAccesi(m);
    for (Percorso p : kPercorsi) {
        if (!percorsoDeiLas(m, p))
            continue;
        for (std::span<const IngressoPercorso> tabella :
             {ingressiPercorso(p), ingressiEffetto(Effetto::Cancerogeno)})
            for (const IngressoPercorso &i : tabella)
                for (Receptor r : recettori)
                    if (ingressoDelRecettore(i, r) && prende(i, r))
                        return true;
    }
    return false;
}

// The exposure fields the receptors switched on need and that are empty,
// as "ParametriEsposizioneUmana.<field>", in the table's order.
QStringList esposizioneMancante(const CaratteristicheSito &m, const QStringList &nulli)
{
    QStringList out;
    for (const QString &campo : nulli) {
        const bool serve = lettoDaiLas(m, [&](const IngressoPercorso &i, Receptor r) {
            const IngressoLetto v{&i, r};
            return (i.fonte == IngressoPercorso::Fonte::Recettore
                    || i.fonte == IngressoPercorso::Fonte::Esposizione)
                   && nomeIngresso(v) == QStringLiteral("ParametriEsposizioneUmana.") + campo;
        });
        if (serve)
            out << QStringLiteral("ParametriEsposizioneUmana.") + campo;
    }
    return out;
}

// The site values of the human-health cells: what the active pathways read
// for the receptors switched on and the values of the saturation limit (the
// water content among them, which also corrects the soil concentrations).
bool campoSitoUmano(const SiteField &f, const CaratteristicheSito &m)
{
    if (recettoriAccesi(m).isEmpty())
        return false;
    if (sitoLetto(ingressiSaturazione(), f.member))
        return true;
    return lettoDaiLas(m, [&](const IngressoPercorso &i, Receptor) { return i.sito == f.member; });
}

// The index behind each water-resource cell, 7 to 12.
struct IndiceCella {
    bool superficiale;
    Sorgente sorgente;
};
constexpr IndiceCella kIndiciCelle[kCelleLas - 6] = {
    {false, Sorgente::S}, {false, Sorgente::E}, {false, Sorgente::F},
    {true, Sorgente::S},  {true, Sorgente::E},  {true, Sorgente::F}};
const IndiceCella &indiceCella(int cella) { return kIndiciCelle[size_t(cella - 7)]; }

// The concentration a water-resource cell's source starts from: the larger
// corrected soil layer, the eluate, the groundwater (an empty one is none).
double concentrazioneRisorsa(int cella, const Concentrations &k)
{
    switch (indiceCella(cella).sorgente) {
    case Sorgente::S: return std::max(k.ConcSup, k.ConcProf);
    case Sorgente::E: return numeroOZero(k.ConcEluato);
    default: return numeroOZero(k.ConcFalda);
    }
}

// The cells the site model lets show. The eluate cells follow the eluate
// flag of the run (its variant's), beside the soil's leaching.
std::array<bool, kCelleLas> celleAttive(const CaratteristicheSito &m, bool falda, bool eluato)
{
    const bool res = !spento(m.DestRes), ind = !spento(m.DestInd);
    const bool sot = !spento(m.DestRisIdrSot), sup = !spento(m.DestRisIdrSup);
    std::array<bool, kCelleLas> attive{res, res, res && falda, ind, ind, ind && falda};
    for (int cella = 7; cella <= kCelleLas; ++cella) {
        const IndiceCella &i = indiceCella(cella);
        const bool sorgente = i.sorgente == Sorgente::E
                                  ? eluato && m.sorgenteAttiva(i.superficiale, Sorgente::S, true, false)
                                  : m.sorgenteAttiva(i.superficiale, i.sorgente, true, false);
        attive[size_t(cella - 1)] = (i.superficiale ? sup : sot) && sorgente;
    }
    return attive;
}

// The site values of the water-resource cells the site model has on: what
// their indices read (the soil cells' saturation limit among them). An
// eluate cell shows with its soil cell and reads less than it; no cell
// reads the free product's index.
bool campoSitoRisorse(const SiteField &f, const CaratteristicheSito &m)
{
    return (!spento(m.DestRisIdrSot) && campoSitoDelleRisorse(f, m, false, true, false))
           || (!spento(m.DestRisIdrSup) && campoSitoDelleRisorse(f, m, true, true, false));
}

} // namespace

bool cellaDiSuolo(int cella)
{
    return cella == 1 || cella == 2 || cella == 4 || cella == 5 || cella == 7 || cella == 10;
}

double Massimo(double valore1, double valore2)
{
    return valore1 > valore2 ? valore1 : valore2;
}

double MinimoDiversoDaZeroOrgani(const std::array<double, 16> &valori)
{
    double somma = 0;
    for (double v : valori)
        somma += v;
    if (somma == 0)
        return 0;
    double minimo = 999999999.0;
    for (double v : valori)
        if (v != 0 && v < minimo)
            minimo = v;
    return minimo;
}

const QStringList &campiOrgani()
{
    static const QStringList organi{
        QStringLiteral("Cavita_Nasali"),          QStringLiteral("Cardiovascolare_Sistema"),
        QStringLiteral("Fegato"),                 QStringLiteral("Gastrointestinale_Apparato"),
        QStringLiteral("Ghiandole_Surrenali"),    QStringLiteral("Immunologico_Sistema"),
        QStringLiteral("Milza"),                  QStringLiteral("Mortalita"),
        QStringLiteral("Neurologico_Apparato"),   QStringLiteral("Pelle"),
        QStringLiteral("Peso_Corporeo"),          QStringLiteral("Reni"),
        QStringLiteral("Respiratorio_Apparato"),  QStringLiteral("Riproduzione"),
        QStringLiteral("Sangue"),                 QStringLiteral("Sviluppo")};
    return organi;
}

int idTestoOrgano(int organo) { return 2040 + organo; }

QStringList colonneLibreriaLas()
{
    return QStringList{QStringLiteral("Cancerogeno"),   QStringLiteral("Lag_Res"),
                       QStringLiteral("Lag_Ind"),       QStringLiteral("Lag_Res_Falda"),
                       QStringLiteral("Lag_Ind_Falda"), QStringLiteral("DM471_Falda")};
}

VociLibreriaLas LeggiVociLas(const SostanzaEsecuzione &s)
{
    VociLibreriaLas v;
    const QVariantList &extra = s.extra;
    if (extra.size() < 6)
        return v;
    v.cancerogeno = extra.at(0).toString() == QLatin1String("1");
    for (size_t k = 0; k < 16; ++k)
        v.organi[k] = (s.marche >> k) & 1;
    v.lagRes = NumeroDaTesto(extra.at(1));
    v.lagInd = NumeroDaTesto(extra.at(2));
    v.lagResFalda = NumeroDaTesto(extra.at(3));
    v.lagIndFalda = NumeroDaTesto(extra.at(4));
    v.dm471Falda = NumeroDaTesto(extra.at(5));
    return v;
}

double SogliaResidenziale(const VociLibreriaLas &v, bool falda)
{
    return v.lagResFalda != 0 && falda ? MinimoTraNonNulli(v.lagRes, v.lagResFalda) : v.lagRes;
}

double SogliaIndustriale(const VociLibreriaLas &v, bool falda)
{
    return v.lagIndFalda != 0 && falda ? MinimoTraNonNulli(v.lagInd, v.lagIndFalda) : v.lagInd;
}

bool SostanzaDiInteresse(const VociLibreriaLas &v, const QVariant &concSuolo,
                         const QVariant &concFalda, bool falda)
{
    const Num suolo = db::storedNumber(concSuolo);
    if (suolo && (*suolo > SogliaResidenziale(v, falda) || *suolo > SogliaIndustriale(v, falda)))
        return true;
    if (falda) {
        const Num acqua = db::storedNumber(concFalda);
        if (acqua && *acqua > v.dm471Falda)
            return true;
    }
    return false;
}

namespace {

QVector<VociLibreriaLas> vociDi(const Esecuzione &run)
{
    QVector<VociLibreriaLas> voci;
    voci.reserve(run.sostanze.size());
    for (const SostanzaEsecuzione &s : run.sostanze)
        voci.push_back(LeggiVociLas(s));
    return voci;
}

ConteggiAdditivita contaSostanze(const Esecuzione &run, const QVector<VociLibreriaLas> &voci, bool falda)
{
    ConteggiAdditivita n;
    for (qsizetype i = 0; i < run.sostanze.size(); ++i) {
        const SostanzaEsecuzione &s = run.sostanze[i];
        if (!s.libreria)
            continue; // reported once, by the run's substance loop
        const VociLibreriaLas &v = voci[i];
        if (!SostanzaDiInteresse(v, s.salvate.ConcSuolo, s.salvate.ConcFalda, falda))
            continue;
        if (v.cancerogeno)
            ++n.cancerogeni;
        for (size_t k = 0; k < 16; ++k)
            if (v.organi[k])
                ++n.organi[k];
    }
    return n;
}

} // namespace

ConteggiAdditivita ContaSostanzeDiInteresse(const Esecuzione &run, bool falda)
{
    return contaSostanze(run, vociDi(run), falda);
}

const SommeMatrice &SommeLas::di(Matrix m) const
{
    switch (m) {
    case Matrix::DeepSoil: return suoloProfondo;
    case Matrix::Groundwater: return falda;
    default: return suoloSuperficiale;
    }
}

SommeLas CalcolaSommeLas(const SiteParams &site, const ExposureParams &esposizione,
                         const Contaminant &c, const Concentrations &k,
                         const CaratteristicheSito &modello)
{
    // [matrix][HI_a, HI_c, HI_w, R_res, R_ind]
    std::array<std::array<Somma, 5>, 3> s{};
    std::array<std::vector<TermineFallito>, 3> falliti{};
    for (Percorso p : kPercorsi) {
        if (!percorsoDeiLas(modello, p))
            continue;
        const RisultatiPercorso r = CalcolaRischioPercorso(p, site, esposizione, c, k);
        const size_t j = size_t(matriceDi(p));
        std::array<Somma, 5> &t = s[j];
        // A term without a number for an empty value of the substance
        // leaves its sum unknown: without the pathway the level would be
        // too high. Any other term without a number counts 0 (an empty
        // concentration is none measured; the exposure values the
        // receptors read are required when the run is loaded). Every term
        // that leaves its sum unknown is kept, for its causes to be named.
        auto aggiungi = [&](SommaLas quale, const Result &v) {
            Somma &somma = t[size_t(quale)];
            if (v.isMissing()) {
                const SommaDiRecettori sr = sommaDiRecettori(quale);
                const char *primo = nullptr; // the table's own text, never freed
                for (std::span<const IngressoPercorso> tabella : {ingressiPercorso(p), ingressiEffetto(sr.effetto)})
                    for (const IngressoLetto &i : IngressiVuoti(tabella, sr.recettori, esposizione, c, k))
                        if (!primo && i.ingresso->fonte == IngressoPercorso::Fonte::Libreria)
                            primo = i.ingresso->campo.data();
                if (!primo)
                    return;
                somma.add(Result::requiredNull(primo));
                falliti[j].push_back({p, quale, v});
                return;
            }
            if (v.isNotComputable())
                falliti[j].push_back({p, quale, v});
            somma.add(v);
        };
        // A missing or zero TDI or slope factor: no such effect.
        if (Tossicita(p, Effetto::NonCancerogeno, c)) {
            aggiungi(SommaLas::HI_a, r.HqAdulti);
            aggiungi(SommaLas::HI_c, r.HqBambini);
            aggiungi(SommaLas::HI_w, r.HqLavoratori);
        }
        if (Tossicita(p, Effetto::Cancerogeno, c)) {
            aggiungi(SommaLas::R_res, r.RischioResidenti);
            aggiungi(SommaLas::R_ind, r.RischioLavoratori);
        }
    }
    auto matrice = [&](Matrix m) {
        const std::array<Somma, 5> &t = s[size_t(m)];
        return SommeMatrice{t[0].risultato(), t[1].risultato(), t[2].risultato(), t[3].risultato(),
                            t[4].risultato(), std::move(falliti[size_t(m)])};
    };
    return {matrice(Matrix::SurfaceSoil), matrice(Matrix::DeepSoil), matrice(Matrix::Groundwater)};
}

SommaDiRecettori sommaDiRecettori(SommaLas somma)
{
    static constexpr Receptor adulti[] = {Receptor::Adulti}, bambini[] = {Receptor::Bambini},
                              lavoratori[] = {Receptor::Lavoratori},
                              residenti[] = {Receptor::Adulti, Receptor::Bambini};
    switch (somma) {
    case SommaLas::HI_a: return {Effetto::NonCancerogeno, adulti};
    case SommaLas::HI_c: return {Effetto::NonCancerogeno, bambini};
    case SommaLas::HI_w: return {Effetto::NonCancerogeno, lavoratori};
    case SommaLas::R_res: return {Effetto::Cancerogeno, residenti};
    case SommaLas::R_ind: break;
    }
    return {Effetto::Cancerogeno, lavoratori};
}

Result SaturazioneSuolo(const SiteParams &site, const Contaminant &c)
{
    // Without a solubility, or a volatility, no limit. An empty H (but a
    // metal's, which does not volatilise) or KocKol is not known to be 0:
    // the limit cannot be made, and a level that it would cap is not shown.
    const double sol = numeroOZero(c.Sol);
    if (sol == 0)
        return R(999999.0);
    if (!c.H && !c.Metallo)
        return Result::requiredNull("H");
    const double h = numeroOZero(c.H);
    if (h == 0)
        return R(999999.0);
    if (!c.KocKol)
        return Result::requiredNull("KocKol");
    const double koc = numeroOZero(c.KocKol);
    const double kd = c.Metallo ? koc : site.FocNonSat * koc;
    return div(sol, site.DenSec, "DenSec")
           * ((h * site.AriaNelNonSat + site.AcquaNelNonSat) + kd * site.DenSec);
}

LivelliCella LivelloCellaUomo(const Result &hi, const Result &rischio, double C, double TR,
                              double fattore, const ConteggiAdditivita *conteggi,
                              const std::array<bool, 16> &organi)
{
    Result nc = !hi ? hi : hi.value() != 0 ? div(1.0, hi, "HI") * C : R(0.0);
    Result canc = !rischio ? rischio : rischio.value() != 0 ? div(TR, rischio, "R") * C : R(0.0);
    if (conteggi) {
        // The target risk shared among the carcinogens of concern, for
        // every substance; the hazard among those acting on its organs.
        if (canc && conteggi->cancerogeni != 0)
            canc = R(canc.value() / conteggi->cancerogeni);
        if (nc) {
            std::array<double, 16> quote{};
            for (size_t k = 0; k < 16; ++k)
                if (organi[k] && conteggi->organi[k] != 0)
                    quote[k] = nc.value() / conteggi->organi[k];
            const double m = MinimoDiversoDaZeroOrgani(quote);
            if (m != 0)
                nc = R(m);
        }
    }
    LivelliCella out;
    out.nonCancerogeno = nc * fattore;
    out.cancerogeno = canc * fattore;
    out.las = nc && canc ? R(MinimoTraNonNulli(nc.value(), canc.value())) * fattore : worse(nc, canc);
    return out;
}

QString CellaLas::testo() const
{
    if (!mostrata())
        return QString();
    QString t = FormatoScientifico(valore);
    if (surrogato)
        t += QStringLiteral(" *");
    return t;
}

Result ValoreObiettivo(const Result &livello, const Result &Csat, bool suolo, bool *saturato)
{
    if (saturato)
        *saturato = false;
    if (!livello || !suolo || livello.value() == 0)
        return livello;
    if (!Csat)
        return Csat;
    if (livello.value() > Csat.value()) {
        if (saturato)
            *saturato = true;
        return Csat;
    }
    return livello;
}

namespace {

CellaLas mostraLivello(const Result &livello, const Result &Csat, bool suolo)
{
    bool saturato = false;
    const Result v = ValoreObiettivo(livello, Csat, suolo, &saturato);
    if (!v)
        return nonCalcolabile(v);
    CellaLas c;
    c.stato = saturato ? CellaLas::Stato::Saturazione : CellaLas::Stato::Valore;
    c.valore = v.value();
    return c;
}

} // namespace

CellaLas CellaUomo(const Result &las, const Num &misurato, const Result &Csat, bool suolo)
{
    if (las.isNotComputable())
        return nonCalcolabile(las);
    if (!las || las.value() == 0 || !misurato || !(las.value() < *misurato))
        return {};
    return mostraLivello(las, Csat, suolo);
}

Result LivelloRisorsa(const Result &rapporto, double concentrazione, double fattore)
{
    if (!rapporto || rapporto.value() == 0)
        return rapporto.isNotComputable() ? rapporto : R(0.0);
    return div(concentrazione, rapporto, "rapporto") * fattore;
}

CellaLas CellaRisorsa(const Result &rapporto, double concentrazione, double fattore,
                      const Result &Csat, bool suolo, bool surrogato)
{
    if (rapporto.isNotComputable())
        return nonCalcolabile(rapporto);
    if (!rapporto || !(rapporto.value() > 1))
        return {};
    const Result livello = LivelloRisorsa(rapporto, concentrazione, fattore);
    if (livello.isNotComputable())
        return nonCalcolabile(livello);
    if (!livello || livello.value() == 0)
        return {};
    CellaLas c = mostraLivello(livello, Csat, suolo);
    c.surrogato = c.mostrata() && surrogato;
    return c;
}

CaricamentoEsecuzione CaricaEsecuzioneObiettivi(db::Database &db, VarianteLas variante)
{
    OpzioniEsecuzione opzioni;
    // Only the values the cells switched on read are required: of the
    // human pathways those switched on, of the water resources the indices
    // of the cells on (never the free product's: no cell reads it).
    opzioni.campoSitoRichiesto = [](const SiteField &f, const Esecuzione &e) {
        return campoSitoUmano(f, e.modello) || campoSitoRisorse(f, e.modello);
    };
    // Only the additive variant reads the marks and limits of concern.
    if (variante == VarianteLas::Additiva) {
        opzioni.colonneLibreria = colonneLibreriaLas();
        opzioni.marcheLibreria = campiOrgani();
    }
    return CaricaEsecuzione(db, opzioni);
}

CaricamentoLas CaricaEsecuzioneLas(db::Database &db, VarianteLas variante)
{
    return CaricaEsecuzioneLas(CaricaEsecuzioneObiettivi(db, variante), variante);
}

CaricamentoLas CaricaEsecuzioneLas(const CaricamentoEsecuzione &caricata, VarianteLas variante)
{
    CaricamentoLas out;
    if (!caricata.esecuzione) {
        out.arresto = caricata.arresto;
        return out;
    }
    EsecuzioneLas run;
    // A shallow copy: the substances are shared with the load.
    run.esecuzione = *caricata.esecuzione;
    run.variante = variante;
    const CaratteristicheSito &m = run.esecuzione.modello;
    const bool res = !spento(m.DestRes), ind = !spento(m.DestInd);
    if (res || ind) {
        // Without a target risk no carcinogen has a target: the run stops
        // rather than show the hazard-based level alone.
        const Num &tr = m.LimiteAccCanc;
        if (!tr) {
            out.arresto = erroreCalcolo(Error::InvalidUseOfNull,
                                        QStringLiteral("CARATTERISTICHESITO.LimiteAccCanc"));
            return out;
        }
        if (!(*tr > 0)) {
            out.arresto = erroreCalcolo(Error::InvalidArgument,
                                        QStringLiteral("CARATTERISTICHESITO.LimiteAccCanc = ")
                                            + TestoNumero(*tr));
            return out;
        }
        run.TR = *tr;
        const QStringList mancanti = esposizioneMancante(m, run.esecuzione.esposizioneNulla);
        if (!mancanti.isEmpty()) {
            out.arresto = erroreCalcolo(Error::InvalidUseOfNull, mancanti.join(QStringLiteral(", ")));
            return out;
        }
    }
    run.falda = acceso(m.Falda);
    run.eluato = acceso(m.Eluato)
                 && (variante == VarianteLas::Additiva || run.esecuzione.eluatoPresente());
    run.attive = celleAttive(m, run.falda, run.eluato);
    if (variante == VarianteLas::Additiva) {
        run.voci = vociDi(run.esecuzione);
        run.conteggi = contaSostanze(run.esecuzione, run.voci, run.falda);
    }
    out.esecuzione = std::move(run);
    return out;
}

namespace {

// The part of a substance's targets that no variant changes: the sums, the
// saturation limit, the surrogate limit and the water cells. The eluate
// cells are computed whatever the variant's eluate flag: without any eluate
// measured they are empty either way, and a variant that keeps them off
// empties them (SostanzaLasDellaVariante). Made in `out` as it stands new,
// in its place: a window keeps one per substance.
void BaseSostanzaLas(const EsecuzioneLas &run, const SostanzaEsecuzione &s, SostanzaLas &out)
{
    const Loaded<Contaminant> &libreria = *s.libreria;
    if (!libreria) {
        out.scartata = descriviCaricamento(*libreria.error);
        return;
    }
    if (!s.concentrazioni) {
        out.scartata = descriviCaricamento(*s.concentrazioni.error);
        return;
    }
    const Contaminant &c = *libreria;
    const Concentrations &k = *s.concentrazioni;
    const SiteParams &site = run.esecuzione.sito;
    const std::array<bool, kCelleLas> attive = celleAttive(run.esecuzione.modello, run.falda, true);
    const double fattore = 1.0 + site.AcquaNelNonSat;
    auto attiva = [&](int cella) { return attive[size_t(cella - 1)]; };

    bool suolo = false, umani = false, acque = false;
    for (int cella = 1; cella <= kCelleLas; ++cella) {
        if (!attiva(cella))
            continue;
        suolo = suolo || cellaDiSuolo(cella);
        (cella <= 6 ? umani : acque) = true;
    }
    if (suolo)
        out.Csat = SaturazioneSuolo(site, c);
    if (umani)
        out.somme = CalcolaSommeLas(site, run.esecuzione.esposizione, c, k, run.esecuzione.modello);

    if (acque) {
        out.limite = CalcolaLimiteSurrogato(c);
        for (int cella = 7; cella <= 12; ++cella) {
            // A source without concentration sends nothing, and a resource
            // without a target has nothing to protect: no level, and nothing
            // to report about a chain that could not lead to one.
            if (!attiva(cella) || !RapportoCalcolato(cella, c, k, out.limite))
                continue;
            const IndiceCella &r = indiceCella(cella);
            const double concentrazione = concentrazioneRisorsa(cella, k);
            const bool diSuolo = cellaDiSuolo(cella);
            const double f = diSuolo ? fattore : 1.0;
            const Result rapporto = IndiceRisorsa(site, r.superficiale, r.sorgente, c, k, out.limite);
            out.livelli[size_t(cella - 1)] = LivelloRisorsa(rapporto, concentrazione, f);
            out.celle[size_t(cella - 1)] = CellaRisorsa(rapporto, concentrazione, f, out.Csat,
                                                        diSuolo, out.limite.surrogato);
        }
    }
}

// The variant's own part on the common one: the human cells, and the eluate
// cells the variant keeps off emptied.
SostanzaLas SostanzaLasDellaVariante(const EsecuzioneLas &run, const SostanzaEsecuzione &s,
                                     const VociLibreriaLas &voci, SostanzaLas out)
{
    if (out.scartata)
        return out;
    for (int cella = 7; cella <= kCelleLas; ++cella)
        if (!run.attive[size_t(cella - 1)]) {
            out.livelli[size_t(cella - 1)] = {};
            out.celle[size_t(cella - 1)] = {};
        }
    const Concentrations &k = *s.concentrazioni;
    const double fattore = 1.0 + run.esecuzione.sito.AcquaNelNonSat;
    const bool additiva = run.variante == VarianteLas::Additiva;
    const StoredConcentrations &salvate = s.salvate;
    const std::array<Matrix, 3> matrici{Matrix::SurfaceSoil, Matrix::DeepSoil, Matrix::Groundwater};
    const std::array<double, 3> concentrazioni{k.ConcSup, k.ConcProf, k.ConcFalda.value_or(0.0)};
    std::array<Num, 3> misurati{};
    bool letti = false;
    for (int cella = 1; cella <= 6; ++cella) {
        if (!run.attive[size_t(cella - 1)])
            continue;
        if (!letti) {
            misurati = {db::storedNumber(salvate.ConcSuoloSuperficiale),
                        db::storedNumber(salvate.ConcSuoloProfondo), db::storedNumber(salvate.ConcFalda)};
            letti = true;
        }
        const size_t j = size_t((cella - 1) % 3);
        const bool residenziale = cella <= 3;
        const SommeMatrice &sm = out.somme.di(matrici[j]);
        const Result hi = residenziale ? massimo(sm.HI_c, sm.HI_a) : sm.HI_w;
        const Result rischio = residenziale ? sm.R_res : sm.R_ind;
        const bool diSuolo = cellaDiSuolo(cella);
        const LivelliCella l = LivelloCellaUomo(hi, rischio, concentrazioni[j], run.TR,
                                                diSuolo ? fattore : 1.0,
                                                additiva ? &run.conteggi : nullptr, voci.organi);
        out.livelli[size_t(cella - 1)] = l.las;
        out.celle[size_t(cella - 1)] = CellaUomo(l.las, misurati[j], out.Csat, diSuolo);
    }
    return out;
}

} // namespace

SostanzaLas CalcolaSostanzaLas(const EsecuzioneLas &run, const SostanzaEsecuzione &s)
{
    const bool additiva = run.variante == VarianteLas::Additiva;
    SostanzaLas base;
    BaseSostanzaLas(run, s, base);
    return SostanzaLasDellaVariante(run, s, additiva ? LeggiVociLas(s) : VociLibreriaLas{},
                                    std::move(base));
}

bool RapportoCalcolato(int cella, const Contaminant &c, const Concentrations &k, const LimiteFalda &limite)
{
    if (concentrazioneRisorsa(cella, k) == 0)
        return false;
    return indiceCella(cella).superficiale ? c.Acquesuperf && *c.Acquesuperf > 0 : limite.ConcLimite.has_value();
}

namespace {

// Adds the causes not yet in `out`.
void unisci(QVector<CausaCella> &out, const QVector<CausaCella> &cause)
{
    if (out.isEmpty()) {
        out = cause;
        return;
    }
    for (const CausaCella &causa : cause)
        if (!out.contains(causa))
            out << causa;
}

} // namespace

const QVector<CausaCella> &CauseComuniLas::di(int cella, const EsecuzioneLas &run, const SostanzaEsecuzione &s,
                                              const SostanzaLas &r, CauseEsecuzione &cause)
{
    for (const auto &[fatta, cause] : m_celle)
        if (fatta == cella)
            return cause;
    const Contaminant &c = **s.libreria;
    const Concentrations &k = *s.concentrazioni;
    QVector<CausaCella> out;
    if (cella <= 6) {
        // The sums the cell reads: the residential hazard indices and risk,
        // or the workers'.
        const bool residenziale = cella <= 3;
        const std::array<Matrix, 3> matrici{Matrix::SurfaceSoil, Matrix::DeepSoil, Matrix::Groundwater};
        for (const TermineFallito &t : r.somme.di(matrici[size_t((cella - 1) % 3)]).falliti) {
            const bool diResidenti = t.somma != SommaLas::HI_w && t.somma != SommaLas::R_ind;
            if (diResidenti != residenziale)
                continue;
            const SommaDiRecettori sr = sommaDiRecettori(t.somma);
            unisci(out, cause(t.valore, {ingressiPercorso(t.percorso), ingressiEffetto(sr.effetto)}, sr.recettori,
                              c, k));
        }
    } else {
        const IndiceCella &i = indiceCella(cella);
        const Result rapporto = IndiceRisorsa(run.esecuzione.sito, i.superficiale, i.sorgente, c, k,
                                              CalcolaLimiteSurrogato(c));
        unisci(out, cause(rapporto, {ingressiIndice(i.sorgente, i.superficiale)}, kRecettoreQualsiasi, c, k));
    }
    if (cellaDiSuolo(cella)) {
        if (!m_saturazione)
            m_saturazione = cause(r.Csat, {ingressiSaturazione()}, kRecettoreQualsiasi, c, k);
        unisci(out, *m_saturazione);
    }
    m_celle.append({cella, std::move(out)});
    return m_celle.constLast().second;
}

QVector<CausaCella> CauseCellaLas(const EsecuzioneLas &run, const SostanzaEsecuzione &s,
                                  const SostanzaLas &r, int cella, CauseComuniLas &comuni,
                                  CauseEsecuzione &cause)
{
    const QVector<CausaCella> &diComuni = comuni.di(cella, run, s, r, cause);
    if (!diComuni.isEmpty())
        return diComuni;
    // The level's own step: a ratio or a sum with a number whose level
    // leaves the finite range.
    const CellaLas &l = r.celle[size_t(cella - 1)];
    const Result proprio = l.causa == Result::Cause::Overflow       ? Result::overflow()
                           : l.causa == Result::Cause::RequiredNull ? Result::requiredNull(l.motivo)
                                                                    : Result::notComputable(l.motivo);
    return CauseDelValore(proprio, {}, kRecettoreQualsiasi, run.esecuzione.sito, run.esecuzione.esposizione,
                          **s.libreria, *s.concentrazioni);
}

QVector<CausaCella> CauseCellaLas(const EsecuzioneLas &run, const SostanzaEsecuzione &s,
                                  const SostanzaLas &r, int cella)
{
    CauseComuniLas comuni;
    CauseEsecuzione cause(run.esecuzione.sito, run.esecuzione.esposizione);
    return CauseCellaLas(run, s, r, cella, comuni, cause);
}

std::vector<IngressoLetto> PresiZeroCellaLas(int cella, const Contaminant &c, const Concentrations &k,
                                             const LimiteFalda &limite)
{
    if (cella < 7 || !RapportoCalcolato(cella, c, k, limite))
        return {};
    const IndiceCella &i = indiceCella(cella);
    return IngressiPresiZero(ingressiIndice(i.sorgente, i.superficiale), c, k);
}

QString TestoCellaLas(int cella)
{
    // The grid's second and third heading rows: scenario or resource, matrix.
    // A resource is named whole, as the grid's "Sotterranea" over "Falda"
    // would read "Groundwater - Groundwater" in English.
    static constexpr int kScenari[4] = {524, 525, 3403, 3404};
    static constexpr int kMatrici[kCelleLas] = {1001, 1003, 1046, 1001, 1003, 1046,
                                                1074, 1075, 1046, 1074, 1075, 1046};
    return TestoDaId(kScenari[(cella - 1) / 3]).trimmed() + QStringLiteral(" - ")
           + TestoDaId(kMatrici[cella - 1]).trimmed();
}

QStringList RigaLas::testi() const
{
    QStringList riga{nome};
    for (const CellaLas &c : celle)
        riga << c.testo();
    return riga;
}

QVector<qint64> CalcoloLas::idContaminanti() const
{
    QVector<qint64> id;
    id.reserve(righe.size());
    for (const RigaLas &r : righe)
        id << r.idContaminante;
    return id;
}

CalcoloLas CalcolaObiettivi(db::Database &db, VarianteLas variante)
{
    return CalcolaObiettivi(CaricaEsecuzioneObiettivi(db, variante), variante);
}

CalcoloLas CalcolaObiettivi(const CaricamentoEsecuzione &caricata, VarianteLas variante)
{
    return CalcolaObiettivi(caricata, variante, nullptr);
}

void BasiLas::Base::tieni(SostanzaLas &&base)
{
    somme = std::move(base.somme);
    Csat = base.Csat;
    std::copy(base.celle.begin() + 6, base.celle.end(), celleRisorse.begin());
    scartata = std::move(base.scartata);
}

void BasiLas::Base::riporta(SostanzaLas &base) const
{
    base.somme = somme;
    base.Csat = Csat;
    std::copy(celleRisorse.begin(), celleRisorse.end(), base.celle.begin() + 6);
    base.scartata = scartata;
}

CalcoloLas CalcolaObiettivi(const CaricamentoEsecuzione &caricata, VarianteLas variante, BasiLas *basi)
{
    CalcoloLas out;
    out.variante = variante;
    const CaricamentoLas caricamento = CaricaEsecuzioneLas(caricata, variante);
    if (!caricamento.esecuzione) {
        if (caricamento.arresto)
            out.avvisi << *caricamento.arresto;
        return out;
    }
    const EsecuzioneLas &run = *caricamento.esecuzione;
    out.esito = CalcoloLas::Esito::Calcolato;
    out.falda = run.falda;
    out.eluato = run.eluato;
    out.conteggi = run.conteggi;

    QStringList mancanti;
    SostanzeEscluse escluse;
    Resoconto &resoconto = out.resoconto;
    const bool umani = std::any_of(run.attive.begin(), run.attive.begin() + 6, [](bool a) { return a; });
    if (umani)
        out.rischioObiettivo = run.TR;
    const QVector<SostanzaEsecuzione> &sostanze = run.esecuzione.sostanze;
    // The common part is made once for the load it goes with.
    if (basi && basi->sostanze.size() != sostanze.size()) {
        basi->sostanze.clear();
        basi->sostanze.reserve(sostanze.size());
        for (const SostanzaEsecuzione &s : sostanze) {
            BasiLas::Base &tenuta = basi->sostanze.emplace_back();
            if (!s.libreria)
                continue;
            SostanzaLas base;
            BaseSostanzaLas(run, s, base);
            tenuta.tieni(std::move(base));
        }
    }
    const VociLibreriaLas nessunaVoce;
    CauseEsecuzione cause(run.esecuzione.sito, run.esecuzione.esposizione);
    // The cells as the account names them, made when first named.
    std::array<QString, kCelleLas> nomiCelle;
    const auto nomeCella = [&](int cella) -> const QString & {
        QString &nome = nomiCelle[size_t(cella - 1)];
        if (nome.isEmpty())
            nome = TestoCellaLas(cella);
        return nome;
    };
    out.righe.reserve(sostanze.size());
    for (qsizetype i = 0; i < sostanze.size(); ++i) {
        const SostanzaEsecuzione &s = sostanze[i];
        if (!s.libreria) {
            // Reported, and the run goes on with the next substance.
            mancanti << testoSostanzaMancante(s.idContaminante, s.nome);
            continue;
        }
        const VociLibreriaLas &voci = run.voci.isEmpty() ? nessunaVoce : run.voci[i];
        SostanzaLas base;
        if (basi) {
            // The variant reads the sums, Csat and the water cells; the levels
            // behind the cells are not shown.
            basi->sostanze.at(i).riporta(base);
        } else {
            BaseSostanzaLas(run, s, base);
        }
        const SostanzaLas r = SostanzaLasDellaVariante(run, s, voci, std::move(base));
        if (r.scartata) {
            resoconto.nonCalcolata({CausaDelCaricamento(*r.scartata)}, s.nome);
            continue;
        }
        const Contaminant &c = **s.libreria;
        // No human-health level without any toxicity value: said, not hidden.
        if (umani && !HaTossicita(c))
            escluse.aggiungi(s.nome, motivoSenzaTossicita());
        RigaLas riga;
        riga.idContaminante = s.idContaminante.toLongLong();
        riga.nome = s.nome;
        bool mostrata = false;
        const bool presiZero = HaPresiZero(c, *s.concentrazioni);
        std::optional<LimiteFalda> limite; // read for the first water cell on
        // The causes of the common part: kept with it for the next runs.
        CauseComuniLas proprie;
        CauseComuniLas &comuni = basi ? basi->sostanze[i].cause : proprie;
        for (int cella = 1; cella <= kCelleLas; ++cella) {
            const CellaLas &l = r.celle[size_t(cella - 1)];
            riga.celle[size_t(cella - 1)] = l;
            if (l.stato == CellaLas::Stato::NonCalcolabile) {
                resoconto.nonCalcolata(CauseCellaLas(run, s, r, cella, comuni, cause), s.nome, nomeCella(cella));
            } else if (presiZero && cella >= 7 && run.attive[size_t(cella - 1)] && l.mostrata()) {
                // Only a level shown rests on its values taken as 0: a cell
                // the grid leaves empty (no target even so) names none.
                if (!limite)
                    limite = CalcolaLimiteSurrogato(c);
                const std::vector<IngressoLetto> presi = PresiZeroCellaLas(cella, c, *s.concentrazioni, *limite);
                if (!presi.empty())
                    resoconto.presaZero(presi, s.nome, nomeCella(cella));
            }
            mostrata = mostrata || l.mostrata();
            out.avvisoSaturazione = out.avvisoSaturazione || l.blu();
        }
        if (mostrata)
            out.righe << std::move(riga);
    }
    if (!mancanti.isEmpty())
        resoconto.escluse(avviso(mancanti.join(QLatin1Char('\n'))));
    if (!escluse.vuoto())
        resoconto.escluse(escluse.avviso(kTestoNonValutate));
    return out;
}

QStringList RigaDettagliLas::testi() const
{
    const QString x = QStringLiteral("X");
    QStringList riga{nome, cancerogeno ? x : QString()};
    for (bool o : organi)
        riga << (o ? x : QString());
    return riga;
}

QVector<RigaDettagliLas> CaricaDettagliLas(db::Database &db, const QVector<qint64> &id)
{
    QVector<RigaDettagliLas> out;
    if (id.isEmpty())
        return out;
    // The listed keys come from the selection: its library rows are read
    // through it, whatever their number.
    db::Recordset righe = db.openRecordset(
        QStringLiteral("SELECT ID, ") + colonnaDescrizione() + QStringLiteral(", Cancerogeno, ")
        + campiOrgani().join(QStringLiteral(", "))
        + QStringLiteral(" FROM Contaminanti WHERE ID IN (SELECT IDContaminante FROM ContaminantiSelezionati)"));
    QHash<qint64, RigaDettagliLas> perChiave;
    for (righe.moveFirst(); !righe.eof(); righe.moveNext()) {
        RigaDettagliLas d;
        d.nome = righe.value(1).toString();
        d.cancerogeno = righe.value(2).toString() == QLatin1String("1");
        for (int k = 0; k < 16; ++k) {
            const QVariant o = righe.value(3 + k);
            d.organi[size_t(k)] = !o.isNull() && !o.toString().isEmpty();
        }
        perChiave.insert(righe.value(0).toLongLong(), d);
    }
    for (qint64 k : id) {
        const auto it = perChiave.constFind(k);
        if (it != perChiave.cend())
            out << *it;
    }
    return out;
}

} // namespace vesk
