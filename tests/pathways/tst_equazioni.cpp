// The drawn equations against the equation library. Each formula sheet's and
// formula panel's equations are read from their TeX (data/equazioni, the very
// source MathJax typesets; tests/pathways/valutatex.h) and evaluated with the
// meaning their legends give each symbol: a site field as the windows ask it,
// times the factor the legend states, or the contaminant's property. The
// results must be the library's, on fixed sites and on random ones, the
// random ones chosen so that the mixing-depth cap, the full-thickness source
// and the aquifer's bottom (x beyond x_b) each bite many times.
#include "pathways/fogli/descrizione.h"

#include "common/language.h"
#include "common/vesk.h"
#include "model/doses.h"
#include "model/groundwater.h"
#include "model/vapour.h"
#include "tests/pathways/valutatex.h"
#include "tests/pathways/voci_tex.h"
#include "tests/support/testsupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

using namespace vesk;
namespace tex = vesk::test::tex;

namespace {

// ---- The TeX sources ---------------------------------------------------------

struct Sorgenti {
    std::optional<tex::Lettore> lettore;
    QHash<QString, QString> fogli, pannelli, simboli;
    // Every sheet equation by the symbol it defines (a symbol drawn on more
    // than one sheet in different forms has more than one).
    QHash<QString, QList<tex::Formula>> perSimbolo;
};

const Sorgenti &sorgenti()
{
    static const Sorgenti s = [] {
        Sorgenti out;
        QFile f(QStringLiteral(VESK_TEST_DATA_DIR "/equazioni/macro.tex"));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("macro.tex not found");
        out.lettore.emplace(QString::fromUtf8(f.readAll()));
        out.fogli = test::voci(QStringLiteral("fogli.tex"));
        out.pannelli = test::voci(QStringLiteral("pannelli.tex"));
        out.simboli = test::voci(QStringLiteral("simboli.tex"));
        for (auto it = out.fogli.cbegin(); it != out.fogli.cend(); ++it) {
            const tex::Formula e = out.lettore->formula(it.value());
            if (!e.sinistra.isEmpty())
                out.perSimbolo[e.sinistra] << e;
        }
        return out;
    }();
    return s;
}

// ---- What a sheet draws -------------------------------------------------------

struct RigaSimbolo {
    QString simbolo; // canonical, as the reader names it
    int id = 0;
};

struct Disegnato {
    QHash<QString, tex::Formula> definizioni; // by the symbol each defines, the legend's "u = ..." too
    QList<tex::Formula> tutte;                // the same, in the order drawn
    QList<RigaSimbolo> legenda;
};

Disegnato leggiFoglio(const DescrizioneFoglio &d)
{
    const Sorgenti &s = sorgenti();
    Disegnato out;
    auto aggiungi = [&out](const tex::Formula &f) {
        if (out.definizioni.contains(f.sinistra))
            throw tex::Errore(("two equations define " + f.sinistra).toStdString());
        out.definizioni.insert(f.sinistra, f);
        out.tutte << f;
    };
    for (const SezioneFoglio &sez : d.sezioni)
        for (const Riquadro &r : sez.riquadri) {
            if (r.blocco)
                for (const Cella &c : r.blocco->celle)
                    if (c.tipo == Cella::Equazione)
                        aggiungi(s.lettore->formula(s.fogli.value(c.chiave)));
            for (const ColonnaLegenda &col : r.legenda)
                for (const RigaLegenda &riga : col) {
                    if (riga.riferimento)
                        continue;
                    const QString simbolo = s.lettore->simbolo(s.simboli.value(riga.simbolo));
                    out.legenda << RigaSimbolo{simbolo, riga.id};
                    if (!riga.equazione.isEmpty()) {
                        tex::Formula f = s.lettore->formula(s.fogli.value(riga.equazione));
                        f.sinistra = simbolo;
                        aggiungi(f);
                    }
                }
        }
    return out;
}

// The sheet of a key, read once.
const Disegnato &disegnato(const QString &chiave)
{
    static QHash<QString, Disegnato> letti;
    if (!letti.contains(chiave))
        letti.insert(chiave, leggiFoglio(*descrizioneFoglio(chiave)));
    return letti[chiave];
}

// ---- A site -------------------------------------------------------------------

struct Caso {
    SiteParams s;
    // The contaminant.
    double Koc = 100, H = 0.2, Dair = 0.08, Dwat = 1e-5, Sol = 500, Vapr = 10, HW = 100, DABSI = 0.01;
    bool Metallo = false;
    // Concentrations and targets.
    double ConcSup = 5, ConcProf = 2, ConcFalda = 1, ConcEluato = 0.5, ConcLimite = 0.01, Acquesuperf = 0.05;
    // One receptor.
    double BW = 70, EF = 350, ED = 24, Ft = 1, Bi = 20, Bo = 20, IR = 100, SA = 5700, Fs = 0.5, SL = 0.2,
           PMo = 0.15, Fi = 1;
};

// The template's values (data/template/parametri_sito.csv).
Caso modello()
{
    Caso c;
    SiteParams &s = c.s;
    s.VelVen = 225, s.AltZonaMisc = 200, s.AltEdRes = 200, s.AltEdInd = 300, s.TassoRicAriaRes = 0.504;
    s.TassoRicAriaInd = 0.828, s.SpessFondPar = 15, s.FrazFratt = 0.01, s.AriaInFratture = 0.26;
    s.AcquaInFratture = 0.12, s.DenSec = 1.7, s.FocNonSat = 0.01, s.ProfSorgSuoloSup = 50;
    s.ProfSorgSuoloProf = 100, s.SpessFrangiaCap = 5, s.AriaNelNonSat = 0.26, s.AcquaNelNonSat = 0.12;
    s.AriaInFrangiaCap = 0.038, s.AcquaInFrangiaCap = 0.342, s.ParSuoloPol = 1, s.LunSorTerreno = 45;
    s.LarSorTerreno = 45, s.LunSor = 45, s.LarSor = 45, s.DenSecAcq = 1.7, s.FocSat = 0.001, s.SggFal = 300;
    s.SpessAcq = 10, s.SpessAcqConMigFas = 2, s.ProfProd = 300, s.LarZona = 45, s.SpessAcqConProd = 2;
    s.InfEff = 0.3, s.CondIdr = 10, s.GradIdr = 0.01, s.PorEff = 0.2, s.DispLon = 10, s.DispTra = 3.3;
    s.DispVer = 0.5, s.DistPuntoConf = 100, s.DistRisIdrSup = 100, s.ConcRisIdrSup = 0, s.PortRisIdrSup = 0.1;
    s.PortFalda = 0.000104;
    return c;
}

// A random site; `limite` 0..3 pushes it where one of the water limits bites
// (0 none in particular, 1 a long source, 2 a source through the whole
// aquifer, 3 a thin aquifer and a far point).
Caso casuale(QRandomGenerator &g, int limite)
{
    auto u = [&g](double a, double b) { return a + (b - a) * g.generateDouble(); };
    auto lg = [&u](double a, double b) { return std::exp(u(std::log(a), std::log(b))); };
    Caso c;
    SiteParams &s = c.s;
    s.AriaNelNonSat = u(0.05, 0.35), s.AcquaNelNonSat = u(0.05, 0.3);
    s.AriaInFratture = u(0.05, 0.35), s.AcquaInFratture = u(0.05, 0.3);
    s.AriaInFrangiaCap = u(0.01, 0.1), s.AcquaInFrangiaCap = u(0.2, 0.4);
    s.ProfSorgSuoloSup = u(10, 100), s.ProfSorgSuoloProf = u(100, 500);
    s.DenSec = u(1.3, 2.0), s.FocNonSat = lg(0.001, 0.05);
    s.VelVen = u(50, 500), s.AltZonaMisc = u(100, 300);
    s.LarSor = lg(1, 300), s.LarSorTerreno = lg(5, 200), s.LunSorTerreno = lg(5, 200), s.LarZona = lg(5, 200);
    s.TassoRicAriaRes = u(0.1, 2), s.TassoRicAriaInd = u(0.1, 2), s.AltEdRes = u(150, 400), s.AltEdInd = u(200, 500);
    s.SpessFondPar = u(5, 30), s.FrazFratt = lg(0.001, 0.05), s.ParSuoloPol = u(0.5, 1);
    s.SggFal = u(100, 1000), s.SpessFrangiaCap = u(1, 50), s.ProfProd = u(50, 1000);
    s.LunSor = lg(1, 500), s.DenSecAcq = u(1.3, 2.0), s.FocSat = lg(0.0001, 0.01);
    s.SpessAcq = lg(1, 50);
    s.SpessAcqConMigFas = s.SpessAcq * u(0.05, 0.9), s.SpessAcqConProd = s.SpessAcq * u(0.05, 0.9);
    s.InfEff = lg(0.01, 1), s.CondIdr = lg(0.01, 100), s.GradIdr = lg(0.0005, 0.1), s.PorEff = u(0.05, 0.4);
    s.DispLon = lg(0.1, 50), s.DispTra = s.DispLon * lg(0.1, 1), s.DispVer = s.DispLon * lg(0.01, 0.2);
    s.DistPuntoConf = lg(1, 1000), s.DistRisIdrSup = lg(1, 1000);
    s.ConcRisIdrSup = g.bounded(2) ? 0.0 : lg(1e-4, 0.1), s.PortRisIdrSup = lg(0.01, 100), s.PortFalda = lg(1e-5, 1);
    switch (limite) {
    case 1: // the mixing depth reaches the aquifer's thickness
        s.LunSor = lg(100, 2000), s.SpessAcq = lg(1, 10);
        s.SpessAcqConMigFas = s.SpessAcq * u(0.05, 0.9), s.SpessAcqConProd = s.SpessAcq * u(0.05, 0.9);
        break;
    case 2: // the contaminated thickness is the aquifer's, or more
        s.SpessAcqConMigFas = g.bounded(2) ? s.SpessAcq : s.SpessAcq * u(1, 1.5);
        s.SpessAcqConProd = g.bounded(2) ? s.SpessAcq : s.SpessAcq * u(1, 1.5);
        break;
    case 3: // the plume meets the aquifer's bottom before the point
        s.SpessAcq = lg(1, 5), s.SpessAcqConMigFas = s.SpessAcq * u(0.5, 0.95);
        s.SpessAcqConProd = s.SpessAcq * u(0.5, 0.95), s.DispVer = lg(0.5, 5);
        s.DistPuntoConf = lg(100, 2000), s.DistRisIdrSup = lg(100, 2000);
        break;
    default: break;
    }
    c.Koc = lg(1, 1e5), c.H = lg(1e-4, 1), c.Dair = u(0.01, 0.15), c.Dwat = lg(1e-6, 1e-5);
    c.Sol = lg(0.1, 1e4), c.Vapr = lg(0.01, 500), c.HW = u(50, 300), c.DABSI = u(0, 0.1);
    c.Metallo = g.bounded(5) == 0;
    c.ConcSup = lg(0.1, 1000), c.ConcProf = lg(0.1, 1000), c.ConcFalda = lg(1e-3, 10), c.ConcEluato = lg(1e-3, 10);
    c.ConcLimite = lg(1e-4, 1), c.Acquesuperf = lg(1e-4, 1);
    c.BW = u(15, 80), c.EF = u(100, 365), c.ED = u(1, 30), c.Ft = u(0.1, 1), c.Bi = u(5, 25), c.Bo = u(5, 25);
    c.IR = u(50, 200), c.SA = u(2000, 6000), c.Fs = u(0.1, 1), c.SL = u(0.1, 1), c.PMo = u(0.01, 0.2), c.Fi = u(0.5, 1);
    return c;
}

// ---- What the legends say each symbol is ---------------------------------------

// A symbol's value: the product of site fields (as the windows ask them)
// times the factor its legend states, or a value of its own; and the texts
// that say what it is, the one or the other a sheet's legend row gives it.
struct Legame {
    QString simbolo;
    QStringList campi;
    double fattore = 1;
    double valore = 0;
    QList<int> testi;
};

double valoreDi(const Legame &l, const SiteParams &s)
{
    if (l.campi.isEmpty())
        return l.valore;
    double v = l.fattore;
    for (const QString &c : l.campi)
        v *= s.*(siteField(c.toStdString())->member);
    return v;
}

Legame campo(const char *simbolo, const char *nome, QList<int> testi, double fattore = 1)
{
    return {QString::fromLatin1(simbolo), {QString::fromLatin1(nome)}, fattore, 0, std::move(testi)};
}
Legame valore(const char *simbolo, double v, QList<int> testi = {})
{
    return {QString::fromLatin1(simbolo), {}, 1, v, std::move(testi)};
}

// Which source, building and soil layer a sheet is read for.
struct Lettura {
    Sorgente sorgente = Sorgente::F;
    Scenario scenario = Scenario::Residential;
    SoilLayer strato = SoilLayer::Surface;
    bool eluato = false; // the leaching sheets read from a measured eluate
};

double Kd(const Caso &c, double foc) { return c.Metallo ? c.Koc : c.Koc * foc; }

QVector<Legame> legamiAcqua(const Caso &c, bool risorsa, bool dilavamento, const Lettura &l)
{
    QVector<Legame> v = {
        campo("x", risorsa ? "DistRisIdrSup" : "DistPuntoConf", {791}), campo("alpha_x", "DispLon", {783}),
        campo("alpha_y", "DispTra", {784}), campo("alpha_z", "DispVer", {785}),
        valore("lambda", std::numbers::ln2 / 1e9, {786}), // its legend: ln(2)/10⁹ per day
        campo("k_s", "CondIdr", {789}), campo("i", "GradIdr", {617}), campo("theta_s", "PorEff", {622}),
        // R_c retards the plume in the saturated zone: its partition and density are that zone's.
        valore("K_d^sat", Kd(c, c.s.FocSat), {3010}), campo("rho_s^sat", "DenSecAcq", {3011}),
        campo("S_w", "LarSor", {649}), campo("S_wp", "LarSor", {649}),
        campo("S_d", l.sorgente == Sorgente::P ? "SpessAcqConProd" : "SpessAcqConMigFas", {794}),
        campo("d_a", "SpessAcq", {626}),
    };
    if (dilavamento)
        v << valore("C_w", l.eluato ? c.ConcEluato : c.ConcLimite, {552})
          << valore("K_d", Kd(c, c.s.FocNonSat), {3004}) << campo("theta_w", "AcquaNelNonSat", {764})
          << campo("theta_a", "AriaNelNonSat", {763}) << valore("H", c.H, {737}) << campo("rho_s", "DenSec", {765})
          << campo("k", "CondIdr", {767}) << campo("L", "LunSor", {768}) << campo("I", "InfEff", {618});
    else
        v << valore("C_source", l.sorgente == Sorgente::P ? c.Sol : c.ConcFalda, {792});
    if (risorsa)
        v << valore("C_t", c.Acquesuperf, {797}) << campo("C_u", "ConcRisIdrSup", {798})
          << campo("Q_a", "PortFalda", {799}) << campo("Q_u", "PortRisIdrSup", {800});
    return v;
}

QVector<Legame> legamiVapori(const Caso &c, const Lettura &l)
{
    const bool res = l.scenario == Scenario::Residential, sup = l.strato == SoilLayer::Surface;
    const SiteParams &s = c.s;
    return {
        valore("H", c.H, {737}), valore("D^air", c.Dair, {727}), valore("D^wat", c.Dwat, {729}),
        valore("K_oc", c.Koc, {735}), campo("F_oc", "FocNonSat", {736}), campo("rho_s", "DenSec", {765}),
        campo("theta_as", "AriaNelNonSat", {722}), campo("theta_ws", "AcquaNelNonSat", {605, 720, 879}),
        campo("theta_acrack", "AriaInFratture", {730}), campo("theta_wcrack", "AcquaInFratture", {731}),
        campo("theta_acap", "AriaInFrangiaCap", {835}), campo("theta_wcap", "AcquaInFrangiaCap", {836}),
        // Its legend: the total porosity of the soil, air and water.
        valore("theta_T", s.AriaNelNonSat + s.AcquaNelNonSat, {728}),
        campo("L_GW", "SggFal", {641}), campo("L_gw", "SggFal", {855}), campo("h_cap", "SpessFrangiaCap", {642}),
        // Its legend: the unsaturated zone below the capillary fringe.
        valore("h_v", s.SggFal - s.SpessFrangiaCap, {834}),
        campo("L_B", res ? "AltEdRes" : "AltEdInd", {733}),
        campo("ER", res ? "TassoRicAriaRes" : "TassoRicAriaInd", {734}, 1 / 3600.0),
        campo("L_crack", "SpessFondPar", {725, 843}), campo("eta", "FrazFratt", {726, 844, 872}),
        valore("C_gw", c.ConcFalda, {840}), valore("C_s", sup ? c.ConcSup : c.ConcProf, {742}),
        campo("L_s", sup ? "ProfSorgSuoloSup" : "ProfSorgSuoloProf", {732}),
        campo("U_air", "VelVen", {751, 853}), campo("delta_air", "AltZonaMisc", {752, 854}),
        campo("W", "LarSorTerreno", {758}, 100),
        {QStringLiteral("A"), {QStringLiteral("LunSorTerreno"), QStringLiteral("LarSorTerreno")}, 1e4, 0, {741}},
        campo("S_wp", "LarSor", {3012}, 100), campo("W_p", "LarZona", {753}, 100),
        // The free product: its legends fix X, R and T.
        valore("X", 1, {867}), valore("rho", c.Vapr, {863}), valore("MW", c.HW, {864}), valore("R", 62361, {865}),
        valore("T", 293, {866}),
    };
}

// The free-product sheets' L_s is the product's depth.
QVector<Legame> legamiProdotto(const Caso &c, const Lettura &l)
{
    QVector<Legame> v = legamiVapori(c, l);
    for (Legame &g : v)
        if (g.simbolo == QLatin1String("L_s"))
            g = campo("L_s", "ProfProd", {650});
    return v;
}

// The bindings a sheet is read with.
QVector<Legame> legamiDelFoglio(const QString &chiave, const Caso &c, const Lettura &l)
{
    if (chiave.startsWith(QLatin1String("frmFormulaVap")))
        return chiave.endsWith(QLatin1String("Prod")) ? legamiProdotto(c, l) : legamiVapori(c, l);
    const bool risorsa = chiave == QLatin1String("frmFormulaMig_RisIdr_Sup")
                         || chiave == QLatin1String("frmFormulaDilavamento");
    const bool dilavamento = chiave == QLatin1String("frmFormulaDil_Conc")
                             || chiave == QLatin1String("frmFormulaDilavamento");
    return legamiAcqua(c, risorsa, dilavamento, l);
}

// ---- Evaluation ----------------------------------------------------------------

// A sheet's symbols: its own equations first, then what its legends bind,
// then an equation drawn on another sheet (the one form it is drawn in).
// The Domenico block's note makes u_d stand for u.
class Valutatore {
public:
    Valutatore(const Disegnato &d, const QVector<Legame> &legami, const SiteParams &s) : m_d(d)
    {
        for (const Legame &l : legami)
            m_ingressi.insert(l.simbolo, valoreDi(l, s));
    }
    void alias(const QString &simbolo, const QString &vale) { m_alias.insert(simbolo, vale); }

    double operator()(const QString &simbolo)
    {
        if (m_alias.contains(simbolo))
            return (*this)(m_alias.value(simbolo));
        if (const auto it = m_memo.constFind(simbolo); it != m_memo.constEnd())
            return *it;
        if (m_inCorso.contains(simbolo))
            throw tex::Errore(("defined through itself: " + simbolo).toStdString());
        const tex::Formula *f = nullptr;
        if (const auto it = m_d.definizioni.constFind(simbolo); it != m_d.definizioni.constEnd()) {
            f = &*it;
            if (m_ingressi.contains(simbolo))
                throw tex::Errore(("bound, yet drawn: " + simbolo).toStdString());
        } else if (m_ingressi.contains(simbolo)) {
            return m_ingressi.value(simbolo);
        } else if (const auto g = sorgenti().perSimbolo.constFind(simbolo);
                   g != sorgenti().perSimbolo.constEnd() && g->size() == 1) {
            f = &g->front();
        } else {
            throw tex::Errore(("no value for " + simbolo).toStdString());
        }
        m_inCorso.insert(simbolo);
        const double v = f->valuta(std::ref(*this));
        m_inCorso.remove(simbolo);
        m_memo.insert(simbolo, v);
        return v;
    }

private:
    const Disegnato &m_d;
    QHash<QString, double> m_ingressi, m_memo;
    QHash<QString, QString> m_alias;
    QSet<QString> m_inCorso;
};

bool uguali(double disegnato, double libreria)
{
    return std::isfinite(disegnato) && std::isfinite(libreria)
           && std::fabs(disegnato - libreria) <= 1e-11 * std::max(std::fabs(disegnato), std::fabs(libreria));
}

// A site so extreme that the library has no number (a plume attenuated
// below the smallest double): nothing to compare.
struct SenzaNumero {
    const char *perche;
};

double num(const Result &r)
{
    if (!r)
        throw SenzaNumero{r.reason() ? r.reason() : "missing"};
    return r.value();
}

// One comparison: what the sheet draws, what the library computes.
struct Confronto {
    QString cosa;
    double disegnato, libreria;
};

// The water sheets, read for one source (F or P for the migration sheets,
// S or E for the leaching sheets).
QVector<Confronto> confrontiAcqua(const QString &chiave, const Caso &c, const Lettura &l)
{
    const bool risorsa = chiave == QLatin1String("frmFormulaMig_RisIdr_Sup")
                         || chiave == QLatin1String("frmFormulaDilavamento");
    const bool dilavamento = chiave == QLatin1String("frmFormulaDil_Conc")
                             || chiave == QLatin1String("frmFormulaDilavamento");
    const Disegnato &d = disegnato(chiave);
    Valutatore v(d, legamiAcqua(c, risorsa, dilavamento, l), c.s);
    v.alias(QStringLiteral("u"), QStringLiteral("u_d"));
    const SiteParams &s = c.s;
    const TermiTrasporto t = CalcolaTrasporto(s, risorsa, l.sorgente, c.Dair, c.ConcLimite, c.Koc, c.H, c.Metallo);
    const double Cx = v(QStringLiteral("C(x)"));
    // The legend's u, retarded by R_c, is the library's velocity too.
    const double u = d.definizioni.value(QStringLiteral("u")).valuta(std::ref(v));
    // The plume: what its source sends over the library's dilution and
    // attenuation (the leaching sheets' source is the pore water C_w).
    const double plume = dilavamento ? v(QStringLiteral("C_w")) / (num(t.LDF) * num(t.DAF))
                                     : v(QStringLiteral("C_source")) / num(t.DAF);
    QVector<Confronto> out = {
        {QStringLiteral("u_d"), v(QStringLiteral("u_d")), num(t.u)},
        {QStringLiteral("u/R_c"), u / v(QStringLiteral("R_c")), num(t.u)},
        {QStringLiteral("F_z"), v(QStringLiteral("F_z")), num(t.Fz)},
        {QStringLiteral("C(x)"), Cx, plume},
    };
    // What reaches the river, over its target and its dilution: the index
    // as the library reports it, which divides by 100 more.
    auto fiume = [&](double Cb) { return Cb / (v(QStringLiteral("C_t")) * v(QStringLiteral("DF_2"))) / 100; };
    if (dilavamento) {
        out << Confronto{QStringLiteral("d"), v(QStringLiteral("d")), num(t.dm)}
            << Confronto{QStringLiteral("DF"), v(QStringLiteral("DF")), num(t.LDF)};
        const double Cmax = std::max(c.ConcSup, c.ConcProf); // the index reads the larger soil
        if (l.eluato) {
            const Result indice =
                risorsa ? RischioRisIdrSup(s, Sorgente::E, c.Acquesuperf, c.ConcSup, c.ConcProf, c.ConcFalda,
                                           c.ConcEluato, c.Sol, c.Dair, c.ConcLimite, c.Koc, c.H, c.Metallo)
                        : RischioPuntoConf(s, Sorgente::E, c.ConcSup, c.ConcProf, c.ConcFalda, c.ConcEluato, c.Sol,
                                           c.Dair, c.ConcLimite, c.Koc, c.H, c.Metallo);
            out << Confronto{QStringLiteral("index E"), risorsa ? fiume(Cx) : Cx / c.ConcLimite, num(indice)};
        } else {
            // C_w is the target: C_T is the soil that keeps it, S1.
            const double CT = v(QStringLiteral("C_T"));
            out << Confronto{QStringLiteral("C_T"), CT, num(t.S1)};
            const Result indice =
                risorsa ? RischioRisIdrSup(s, Sorgente::S, c.Acquesuperf, c.ConcSup, c.ConcProf, c.ConcFalda,
                                           c.ConcEluato, c.Sol, c.Dair, c.ConcLimite, c.Koc, c.H, c.Metallo)
                        : RischioPuntoConf(s, Sorgente::S, c.ConcSup, c.ConcProf, c.ConcFalda, c.ConcEluato, c.Sol,
                                           c.Dair, c.ConcLimite, c.Koc, c.H, c.Metallo);
            const double Cb = Cmax / CT * Cx;
            out << Confronto{QStringLiteral("index S"), risorsa ? fiume(Cb) : Cb / c.ConcLimite, num(indice)};
        }
    } else {
        const Result indice =
            risorsa ? RischioRisIdrSup(s, l.sorgente, c.Acquesuperf, c.ConcSup, c.ConcProf, c.ConcFalda,
                                       c.ConcEluato, c.Sol, c.Dair, c.ConcLimite, c.Koc, c.H, c.Metallo)
                    : RischioPuntoConf(s, l.sorgente, c.ConcSup, c.ConcProf, c.ConcFalda, c.ConcEluato, c.Sol,
                                       c.Dair, c.ConcLimite, c.Koc, c.H, c.Metallo);
        out << Confronto{l.sorgente == Sorgente::P ? QStringLiteral("index P") : QStringLiteral("index F"),
                         risorsa ? fiume(Cx) : Cx / c.ConcLimite, num(indice)};
    }
    return out;
}

QVector<Confronto> confrontiVapori(const QString &chiave, const Caso &c, const Lettura &l)
{
    const Disegnato &d = disegnato(chiave);
    const SiteParams &s = c.s;
    const bool prodotto = chiave.endsWith(QLatin1String("Prod"));
    Valutatore v(d, prodotto ? legamiProdotto(c, l) : legamiVapori(c, l), s);
    if (chiave == QLatin1String("frmFormulaVapIndFalda"))
        return {{QStringLiteral("V_gi"), v(QStringLiteral("V_gi")),
                 num(ConcVapIndFalda(s, l.scenario, c.ConcFalda, s.SggFal, s.SpessFrangiaCap, c.Dair, c.Dwat, c.H))}};
    if (chiave == QLatin1String("frmFormulaVapInd"))
        return {{QStringLiteral("V_si"), v(QStringLiteral("V_si")),
                 num(ConcVapIndSuolo(s, l.scenario, l.strato, c.ConcSup, c.ConcProf, c.Dair, c.Dwat, c.H, c.Koc,
                                     false))}};
    if (chiave == QLatin1String("frmFormulaVapIndProd"))
        return {{QStringLiteral("V_pi"), v(QStringLiteral("V_pi")),
                 num(ConcVapIndProd(s, l.scenario, s.ProfProd, c.Vapr, c.HW, c.Dair, c.Dwat, c.H))}};
    if (chiave == QLatin1String("frmFormulaVapApeSup"))
        return {{QStringLiteral("V_so"), v(QStringLiteral("V_so")),
                 num(ConcVapApeSuolo(s, l.strato, c.ConcSup, c.ConcProf, c.Dair, c.Dwat, c.H, c.Koc, false))}};
    if (chiave == QLatin1String("frmFormulaVapApeFalda"))
        return {{QStringLiteral("V_go"), v(QStringLiteral("V_go")),
                 num(ConcVapApeFalda(s, c.ConcFalda, s.SggFal, s.SpessFrangiaCap, c.Dair, c.Dwat, c.H))}};
    return {{QStringLiteral("V_po"), v(QStringLiteral("V_po")),
             num(ConcVapApeProd(s, s.ProfProd, c.Vapr, c.HW, c.Dair, c.Dwat, c.H))}};
}

// Every sheet with every reading it is opened for.
QVector<QPair<QString, Lettura>> letture()
{
    QVector<QPair<QString, Lettura>> out;
    for (const char *k : {"frmFormulaMigrazione", "frmFormulaMig_RisIdr_Sup"})
        for (Sorgente s : {Sorgente::F, Sorgente::P})
            out.append({QLatin1String(k), Lettura{s}});
    for (const char *k : {"frmFormulaDil_Conc", "frmFormulaDilavamento"})
        for (bool eluato : {false, true}) {
            Lettura l{Sorgente::S};
            l.eluato = eluato;
            out.append({QLatin1String(k), l});
        }
    for (Scenario sc : {Scenario::Residential, Scenario::Industrial}) {
        out.append({QStringLiteral("frmFormulaVapIndFalda"), Lettura{Sorgente::F, sc}});
        out.append({QStringLiteral("frmFormulaVapIndProd"), Lettura{Sorgente::P, sc}});
        for (SoilLayer st : {SoilLayer::Surface, SoilLayer::Deep})
            out.append({QStringLiteral("frmFormulaVapInd"), Lettura{Sorgente::S, sc, st}});
    }
    for (SoilLayer st : {SoilLayer::Surface, SoilLayer::Deep})
        out.append({QStringLiteral("frmFormulaVapApeSup"), Lettura{Sorgente::S, Scenario::Residential, st}});
    out.append({QStringLiteral("frmFormulaVapApeFalda"), Lettura{}});
    out.append({QStringLiteral("frmFormulaVapApeProd"), Lettura{Sorgente::P}});
    return out;
}

QVector<Confronto> confronti(const QString &chiave, const Caso &c, const Lettura &l)
{
    return chiave.startsWith(QLatin1String("frmFormulaVap")) ? confrontiVapori(chiave, c, l)
                                                               : confrontiAcqua(chiave, c, l);
}

// The first disagreement, said in full; empty when all agree. Readings the
// library has no number for are counted in senzaNumero.
QString disaccordo(const Caso &c, int *senzaNumero = nullptr)
{
    for (const auto &[chiave, l] : letture()) {
        // The vapour legends write K_oc F_oc: an organic substance.
        Caso k = c;
        if (chiave.startsWith(QLatin1String("frmFormulaVap")))
            k.Metallo = false;
        QVector<Confronto> cc;
        try {
            cc = confronti(chiave, k, l);
        } catch (const SenzaNumero &e) {
            if (!senzaNumero)
                return QStringLiteral("%1: the library has no number (%2)").arg(chiave, QLatin1String(e.perche));
            ++*senzaNumero;
            continue;
        }
        for (const Confronto &x : cc)
            if (!uguali(x.disegnato, x.libreria))
                return QStringLiteral("%1 (%2 %3%4): drawn %5, computed %6")
                    .arg(chiave, x.cosa)
                    .arg(char(l.sorgente))
                    .arg(l.eluato ? QStringLiteral(" eluate") : QString())
                    .arg(x.disegnato, 0, 'g', 17)
                    .arg(x.libreria, 0, 'g', 17);
    }
    return {};
}

// ---- The panels ------------------------------------------------------------------

// Each panel's intake, averaged over the exposure (AT = ED, the footnote of
// the non-carcinogens), against the library's.
QString disaccordoPannelli(Caso c)
{
    c.Metallo = false;
    const SiteParams &s = c.s;
    const Lettura res{Sorgente::F, Scenario::Residential, SoilLayer::Surface};
    const Disegnato nessuno;
    struct Pannello {
        const char *chiave;
        Lettura lettura;
        double libreria;
    };
    const Scenario R = Scenario::Residential;
    const QVector<Pannello> pannelli = {
        {"pannello_vapindfalda", res,
         num(CalcolaVapIndFalda(s, R, c.Bi, c.EF, c.Ft, c.BW, c.ConcFalda, s.SggFal, s.SpessFrangiaCap, c.Dair,
                                c.Dwat, c.H))},
        {"pannello_vapindprodlib", res,
         num(CalcolaVapIndProdLib(s, R, c.Bi, c.EF, c.Ft, c.BW, s.ProfProd, c.Vapr, c.HW, c.Dair, c.Dwat, c.H))},
        {"pannello_vapindsuolo", res,
         num(CalcolaVapIndSuoloSup(s, R, c.Bi, c.EF, c.Ft, c.BW, c.ConcSup, c.ConcProf, c.Dair, c.Dwat, c.H, c.Koc,
                                   false))},
        {"pannello_vapindsuolo", {Sorgente::F, R, SoilLayer::Deep},
         num(CalcolaVapIndSuoloPro(s, R, c.Bi, c.EF, c.Ft, c.BW, c.ConcSup, c.ConcProf, c.Dair, c.Dwat, c.H, c.Koc,
                                   false))},
        {"pannello_vapapefalda", res,
         num(CalcolaVapApeFalda(s, c.Bo, c.EF, c.Ft, c.BW, c.ConcFalda, s.SggFal, s.SpessFrangiaCap, c.Dair, c.Dwat,
                                c.H))},
        {"pannello_vapapeprodlib", res,
         num(CalcolaVapApeProdLib(s, c.Bo, c.EF, c.Ft, c.BW, s.ProfProd, c.Vapr, c.HW, c.Dair, c.Dwat, c.H))},
        {"pannello_vapapesuolo", res,
         num(CalcolaVapApeSuoloSup(s, c.Bo, c.EF, c.Ft, c.BW, c.ConcSup, c.ConcProf, c.Dair, c.Dwat, c.H, c.Koc,
                                   false))},
        {"pannello_vapapesuolo", {Sorgente::F, R, SoilLayer::Deep},
         num(CalcolaVapApeSuoloPro(s, c.Bo, c.EF, c.Ft, c.BW, c.ConcSup, c.ConcProf, c.Dair, c.Dwat, c.H, c.Koc,
                                   false))},
        {"pannello_inaapepol", res, num(CalcolaInaApePol(c.ConcSup, c.PMo, c.Bo, c.EF, s.ParSuoloPol, c.Ft, c.BW))},
        {"pannello_inaindpol", res,
         num(CalcolaInaIndPol(c.ConcSup, c.PMo, c.Fi, c.Bi, c.EF, s.ParSuoloPol, c.Ft, c.BW))},
        {"pannello_ingsuolo", res, num(CalcolaIngSuolo(c.ConcSup, c.EF, c.IR, c.BW))},
        {"pannello_conder", res, num(CalcolaConDer(c.ConcSup, c.SA, c.Fs, c.SL, c.DABSI, c.EF, c.BW))},
    };
    for (const Pannello &p : pannelli) {
        QVector<Legame> legami = QString::fromLatin1(p.chiave).contains(QLatin1String("prod"))
                                     ? legamiProdotto(c, p.lettura)
                                     : legamiVapori(c, p.lettura);
        legami << valore("B_i", c.Bi) << valore("B_o", c.Bo) << valore("EF", c.EF) << valore("F_t", c.Ft)
               << valore("ED", c.ED) << valore("AT", c.ED) << valore("BW", c.BW) << valore("IR", c.IR)
               << valore("SA", c.SA) << valore("F_s", c.Fs) << valore("SL", c.SL) << valore("J", c.DABSI)
               // The dust legends: C_od = C_s PM_o F_sd 10⁻⁶, C_id the same with PM_i = PM_o F_i.
               << valore("C_od", c.ConcSup * c.PMo * s.ParSuoloPol * 1e-6)
               << valore("C_id", c.ConcSup * c.PMo * c.Fi * s.ParSuoloPol * 1e-6);
        Valutatore v(nessuno, legami, s);
        const tex::Formula f = sorgenti().lettore->formula(sorgenti().pannelli.value(QLatin1String(p.chiave)));
        const double disegnato = f.valuta(std::ref(v));
        if (!uguali(disegnato, p.libreria))
            return QStringLiteral("%1: drawn %2, computed %3")
                .arg(QLatin1String(p.chiave))
                .arg(disegnato, 0, 'g', 17)
                .arg(p.libreria, 0, 'g', 17);
    }
    return {};
}

QString testoInglese(int id)
{
    for (const RigaLingua &r : tabellaLingua())
        if (r.id == id)
            return r.inglese;
    return {};
}

// "10⁴" as 1e4, "3600" as 3600.
double numeroScritto(const QString &t)
{
    static const QString apici = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    if (t.startsWith(QLatin1String("10")) && t.size() > 2 && apici.contains(t.at(2))) {
        int e = 0;
        for (QChar ch : t.mid(2))
            e = 10 * e + int(apici.indexOf(ch));
        return std::pow(10.0, e);
    }
    return t.toDouble();
}

} // namespace

Q_DECLARE_METATYPE(Caso)

class TstEquazioni : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void ogniSimboloSpiegato_data();
    void ogniSimboloSpiegato();
    void lettoreRifiutaCioCheNonSa();
    void acquaSuSiti_data();
    void acquaSuSiti();
    void tuttoSuSitiCasuali();
    void unitaComeLeFinestre();
    void legendeComeILegami();
};

void TstEquazioni::initTestCase()
{
    QVERIFY(test::loadLanguage());
    try {
        QVERIFY(!sorgenti().perSimbolo.isEmpty());
    } catch (const tex::Errore &e) {
        QFAIL(e.what());
    }
}

void TstEquazioni::ogniSimboloSpiegato_data()
{
    QTest::addColumn<QString>("chiave");
    for (const QString &k : chiaviFogli())
        QTest::newRow(qPrintable(k)) << k;
}

// Each symbol a sheet's equations read is drawn there by an equation or
// explained by a legend row, and each legend row explains a symbol drawn.
void TstEquazioni::ogniSimboloSpiegato()
{
    QFETCH(QString, chiave);
    try {
        const Disegnato &d = disegnato(chiave);
        QSet<QString> righe, letti, funzioni;
        for (const RigaSimbolo &r : d.legenda)
            righe << r.simbolo;
        for (const tex::Formula &f : d.tutte) {
            letti += f.simboli();
            funzioni += f.funzioni();
        }
        QStringList senzaRiga, senzaUso;
        for (const QString &s : std::as_const(letti))
            if (!d.definizioni.contains(s) && !righe.contains(s))
                senzaRiga << s;
        for (const QString &r : std::as_const(righe))
            if (!letti.contains(r) && !d.definizioni.contains(r) && !funzioni.contains(r))
                senzaUso << r;
        senzaRiga.sort();
        senzaUso.sort();
        QVERIFY2(senzaRiga.isEmpty(), qPrintable(QStringLiteral("no legend row: ") + senzaRiga.join(u' ')));
        QVERIFY2(senzaUso.isEmpty(), qPrintable(QStringLiteral("row of no drawn symbol: ") + senzaUso.join(u' ')));
    } catch (const tex::Errore &e) {
        QFAIL(e.what());
    }
}

// What the reader cannot read fails, rather than reading as something else.
void TstEquazioni::lettoreRifiutaCioCheNonSa()
{
    const tex::Lettore &l = *sorgenti().lettore;
    for (const char *sbagliato : {"y = \\sin x", "y = \\dfrac{a}{b", "y = \\left(a\\right]", "y = a \\pm b",
                                  "y = \\begin{matrix} a \\end{matrix}"})
        QVERIFY_THROWS_EXCEPTION(tex::Errore, l.formula(QLatin1String(sbagliato)));
    // A cases whose rows overlap or leave a gap holds no single value.
    const tex::Formula casi = l.formula(QStringLiteral("y = \\begin{cases} 1 & x\\le 2\\\\ 2 & x\\ge 1 \\end{cases}"));
    QCOMPARE(casi.valuta([](const QString &) { return 3.0; }), 2.0);
    QVERIFY_THROWS_EXCEPTION(tex::Errore, casi.valuta([](const QString &) { return 1.5; }));
    // Names, indices and upright superscripts; powers; implicit products.
    const tex::Formula f = l.formula(QStringLiteral("V = 2\\Deff{ws}\\,\\theta_{\\tx{a}}^{2}/\\nome{DF}_{2}"));
    QCOMPARE(f.sinistra, QStringLiteral("V"));
    QCOMPARE(f.simboli(), (QSet<QString>{"D_ws^eff", "theta_a", "DF_2"}));
    const QHash<QString, double> x = {{"D_ws^eff", 3}, {"theta_a", 0.5}, {"DF_2", 4}};
    QCOMPARE(f.valuta([&x](const QString &s) { return x.value(s); }), 2 * 3 * 0.25 / 4);
    QCOMPARE(l.simbolo(QStringLiteral("C(x)")), QStringLiteral("C(x)"));
    QCOMPARE(l.simbolo(QStringLiteral("\\erf")), QStringLiteral("erf"));
}

void TstEquazioni::acquaSuSiti_data()
{
    QTest::addColumn<Caso>("caso");
    QTest::addColumn<QString>("limite"); // which limit bites: "d", "Fz=1", "xb" or ""
    Caso c = modello();
    QTest::newRow("template") << c << QString();
    // A source 200 m long: the mixing depth reaches the aquifer, and from
    // 128 m on the plume meets its bottom.
    c.s.LunSor = 200;
    QTest::newRow("source 200 m, point at 100 m") << c << QStringLiteral("d");
    c.s.DistPuntoConf = c.s.DistRisIdrSup = 200;
    QTest::newRow("source 200 m, point at 200 m") << c << QStringLiteral("d xb");
    c.s.DistPuntoConf = c.s.DistRisIdrSup = 500;
    QTest::newRow("source 200 m, point at 500 m") << c << QStringLiteral("d xb");
    c = modello();
    c.s.SpessAcqConMigFas = c.s.SpessAcqConProd = c.s.SpessAcq;
    // The library's gap of 1e-4 cm puts x_b at next to 0: the plume is past
    // it at once, and F_z is 1 all the same.
    QTest::newRow("contaminated thickness = aquifer") << c << QStringLiteral("Fz=1 xb");
    c.s.SpessAcqConMigFas = c.s.SpessAcqConProd = 12;
    c.s.DistPuntoConf = c.s.DistRisIdrSup = 5;
    QTest::newRow("contaminated thickness > aquifer, near") << c << QStringLiteral("Fz=1");
    c.s.DistPuntoConf = c.s.DistRisIdrSup = 500;
    QTest::newRow("contaminated thickness > aquifer, far") << c << QStringLiteral("xb");
    c = modello();
    c.Metallo = true, c.Koc = 30;
    QTest::newRow("metal") << c << QString();
}

void TstEquazioni::acquaSuSiti()
{
    QFETCH(Caso, caso);
    QFETCH(QString, limite);
    const SiteParams &s = caso.s;
    // The row's limit does bite.
    const TermiTrasporto t = CalcolaTrasporto(s, false, Sorgente::F, caso.Dair, caso.ConcLimite, caso.Koc, caso.H,
                                              caso.Metallo);
    const double xb = std::pow(s.SpessAcq - s.SpessAcqConMigFas, 2) / s.DispVer;
    QCOMPARE(limite.contains(QLatin1String("d")), t.dm.value() == s.SpessAcq);
    QCOMPARE(limite.contains(QLatin1String("xb")), s.DistPuntoConf > xb);
    QCOMPARE(limite.contains(QLatin1String("Fz=1")), t.Fz.value() == 1.0);
    try {
        for (const auto &[chiave, l] : letture())
            if (!chiave.startsWith(QLatin1String("frmFormulaVap")))
                for (const Confronto &x : confronti(chiave, caso, l))
                    QVERIFY2(uguali(x.disegnato, x.libreria),
                             qPrintable(QStringLiteral("%1 %2: drawn %3, computed %4")
                                            .arg(chiave, x.cosa)
                                            .arg(x.disegnato, 0, 'g', 17)
                                            .arg(x.libreria, 0, 'g', 17)));
        QCOMPARE(disaccordo(caso), QString());
        QCOMPARE(disaccordoPannelli(caso), QString());
    } catch (const tex::Errore &e) {
        QFAIL(e.what());
    } catch (const SenzaNumero &e) {
        QFAIL(e.perche);
    }
}

// Random sites, a quarter of them where each limit bites; every sheet in
// every reading and every panel.
void TstEquazioni::tuttoSuSitiCasuali()
{
    QRandomGenerator g(20240917);
    int morsi[3] = {0, 0, 0}; // mixing cap, F_z = 1, beyond x_b
    int senzaNumero = 0;
    const int siti = 2000;
    for (int n = 0; n < siti; ++n) {
        const Caso c = casuale(g, n % 4);
        try {
            const QString d = disaccordo(c, &senzaNumero);
            QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("site %1: ").arg(n) + d));
            const QString p = disaccordoPannelli(c);
            QVERIFY2(p.isEmpty(), qPrintable(QStringLiteral("site %1: ").arg(n) + p));
        } catch (const tex::Errore &e) {
            QFAIL(qPrintable(QStringLiteral("site %1: %2").arg(n).arg(QLatin1String(e.what()))));
        } catch (const SenzaNumero &e) {
            QFAIL(qPrintable(
                QStringLiteral("site %1: a panel without number (%2)").arg(n).arg(QLatin1String(e.perche))));
        }
        const SiteParams &s = c.s;
        const TermiTrasporto t = CalcolaTrasporto(s, false, Sorgente::F, c.Dair, c.ConcLimite, c.Koc, c.H, c.Metallo);
        morsi[0] += t.dm.value() == s.SpessAcq;
        morsi[1] += s.SpessAcqConMigFas >= s.SpessAcq;
        morsi[2] += s.DistPuntoConf > std::pow(s.SpessAcq - s.SpessAcqConMigFas, 2) / s.DispVer;
    }
    for (int m : morsi)
        QVERIFY2(m > 200, qPrintable(QString::number(m)));
    // Almost every reading is compared.
    qInfo("%d readings without a number", senzaNumero);
    QVERIFY2(senzaNumero < siti * int(letture().size()) / 100, qPrintable(QString::number(senzaNumero)));
}

// A legend row bound to a site field states the unit its window asks, or
// the conversion the equations take: "(cm = m × 100)", "(1/s = 1/h ÷ 3600)".
void TstEquazioni::unitaComeLeFinestre()
{
    const Caso c = modello();
    QStringList sbagliate;
    for (const auto &[chiave, l] : letture()) {
        const Disegnato &d = disegnato(chiave);
        for (const Legame &g : legamiDelFoglio(chiave, c, l)) {
            if (g.campi.isEmpty())
                continue;
            QString finestra = QString::fromUtf8(siteField(g.campi.first().toStdString())->info.unit);
            if (g.campi.size() == 2 && finestra == QLatin1String("m"))
                finestra = QStringLiteral("m²");
            for (const RigaSimbolo &r : d.legenda) {
                if (r.simbolo != g.simbolo)
                    continue;
                const QString t = testoInglese(r.id);
                bool va;
                if (g.fattore == 1) {
                    va = t.contains(u'(' + finestra + u')');
                } else {
                    static const QRegularExpression conv(
                        QStringLiteral("\\(([^()=]+) = ([^()]+) ([×÷]) ([^()]+)\\)"));
                    const QRegularExpressionMatch m = conv.match(t);
                    const double n = m.hasMatch() ? numeroScritto(m.captured(4)) : 0;
                    va = m.hasMatch() && m.captured(2) == finestra
                         && qFuzzyCompare(m.captured(3) == QStringLiteral("×") ? n : 1 / n, g.fattore);
                }
                if (!va)
                    sbagliate << QStringLiteral("%1 %2 [%3]: %4").arg(chiave, r.simbolo, finestra, t);
            }
        }
    }
    sbagliate.removeDuplicates();
    QVERIFY2(sbagliate.isEmpty(), qPrintable(sbagliate.join(u'\n')));
}

// A legend row says what its symbol's binding is: the right unit on
// another quantity's text (the unsaturated zone's partition coefficient
// under R_c's K_d, which is the saturated zone's) misreads the equation.
void TstEquazioni::legendeComeILegami()
{
    const Caso c = modello();
    QStringList sbagliate;
    for (const auto &[chiave, l] : letture()) {
        const Disegnato &d = disegnato(chiave);
        for (const Legame &g : legamiDelFoglio(chiave, c, l))
            for (const RigaSimbolo &r : d.legenda)
                if (r.simbolo == g.simbolo && !g.testi.contains(r.id))
                    sbagliate << QStringLiteral("%1 %2: %3 \"%4\"").arg(chiave, r.simbolo).arg(r.id).arg(TestoDaId(r.id));
    }
    sbagliate.removeDuplicates();
    QVERIFY2(sbagliate.isEmpty(), qPrintable(sbagliate.join(u'\n')));
}

QTEST_GUILESS_MAIN(TstEquazioni)
#include "tst_equazioni.moc"
