// The library's generic acceptability limits (LAG), computed with the targets' equations.
#include "targets/lag.h"

#include "model/model_db.h"
#include "platform/db/database.h"
#include "targets/obiettivi.h"

#include <algorithm>

namespace vesk {

namespace {

// The value a cell shows for a concentration above it, with its note.
struct Obiettivo {
    Result valore;
    bool saturato = false;
};
Obiettivo obiettivo(const SostanzaLas &r, int cella)
{
    Obiettivo o;
    o.valore = ValoreObiettivo(r.livelli[size_t(cella - 1)], r.Csat, cellaDiSuolo(cella), &o.saturato);
    return o;
}

QString nonCalcolabile(const Result &r)
{
    if (r.cause() == Result::Cause::RequiredNull)
        return QStringLiteral("not computable: no ") + QString::fromLatin1(r.reason());
    return QStringLiteral("not computable: division by zero in ") + QString::fromLatin1(r.reason());
}

ValoreLag suolo(const Obiettivo &o, const QString &senzaLivello)
{
    ValoreLag v;
    if (o.valore.isNotComputable())
        v.nota = nonCalcolabile(o.valore);
    else if (!o.valore || o.valore.value() == 0)
        v.nota = senzaLivello;
    else {
        v.valore = o.valore.value();
        if (o.saturato)
            v.nota = QStringLiteral("capped at the saturation limit");
    }
    return v;
}

// Why a combined limit is empty: the part (or parts) without a level.
QString conFaldaIgnoto(bool conUomo, bool conFalda, const QString &senzaUomo, const QString &senzaFalda)
{
    if (!conUomo && !conFalda)
        return senzaUomo + QStringLiteral("; ") + senzaFalda;
    return conUomo ? QStringLiteral("groundwater-protection level unknown: ") + senzaFalda
                   : QStringLiteral("human-health level unknown: ") + senzaUomo;
}

// The smaller of a soil target and the soil target that protects the
// groundwater. It needs both: where one part has no level (no toxicity
// value, no groundwater target, no leaching), the smaller of the two is
// unknown, and the other part alone could be far above it.
ValoreLag conFalda(const Obiettivo &uomo, const Obiettivo &falda, const QString &senzaUomo,
                   const QString &senzaFalda)
{
    ValoreLag v;
    for (const Obiettivo *o : {&uomo, &falda})
        if (o->valore.isNotComputable()) {
            v.nota = nonCalcolabile(o->valore);
            return v;
        }
    const double u = uomo.valore.valueOr(0), f = falda.valore.valueOr(0);
    if (u == 0 || f == 0) {
        v.nota = conFaldaIgnoto(u != 0, f != 0, senzaUomo, senzaFalda);
        return v;
    }
    v.valore = std::min(u, f);
    const Obiettivo &scelto = u <= f ? uomo : falda;
    if (u == f)
        v.nota = QStringLiteral("human-health and groundwater-protection targets equal");
    else
        v.nota = u < f ? QStringLiteral("human-health target the smaller")
                       : QStringLiteral("groundwater-protection target the smaller");
    if (scelto.saturato)
        v.nota += QStringLiteral("; capped at the saturation limit");
    return v;
}

} // namespace

CaratteristicheSito ModelloLag()
{
    CaratteristicheSito m;
    for (const SiteModelField &c : siteModelFields())
        if (c.kind != SiteModelFieldKind::TargetRisk)
            m.*c.member = 0.0;
    for (Num CaratteristicheSito::*acceso :
         {&CaratteristicheSito::TerrenoSup, &CaratteristicheSito::IngestSuolo,
          &CaratteristicheSito::ContDerm, &CaratteristicheSito::InaIndPol,
          &CaratteristicheSito::InaApePol, &CaratteristicheSito::VapIndSuoloSup,
          &CaratteristicheSito::VapApeSuoloSup, &CaratteristicheSito::DilFalda,
          &CaratteristicheSito::DestRes, &CaratteristicheSito::DestInd,
          &CaratteristicheSito::DestRisIdrSot})
        m.*acceso = 1.0;
    return m;
}

const QStringList &campiLag()
{
    static const QStringList campi{QStringLiteral("Lag_Res"), QStringLiteral("Lag_Ind"),
                                   QStringLiteral("Lag_Res_Falda"), QStringLiteral("Lag_Ind_Falda")};
    return campi;
}

void PreparaProgettoLag(db::Database &db)
{
    db.execute(QStringLiteral("DELETE FROM ContaminantiSelezionati"));
    ScriviCaratteristicheSito(db, ModelloLag());
    ScriviLimiteAccCanc(db, kRischioLag);
    db.execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuoloSuperficiale,"
                              " ConcSuoloProfondo, ConcSuolo, Lnapl) SELECT ID, ?, 0, ?, 0 FROM Contaminanti"),
               {kConcentrazioneLag, kConcentrazioneLag});
}

CalcoloLag CalcolaLag(db::Database &db)
{
    CalcoloLag out;
    const CaricamentoLas caricamento = CaricaEsecuzioneLas(db, VarianteLas::Semplice);
    if (!caricamento.esecuzione) {
        out.arresto = caricamento.arresto;
        return out;
    }
    const EsecuzioneLas &run = *caricamento.esecuzione;
    for (const SostanzaEsecuzione &s : run.esecuzione.sostanze) {
        LagSostanza lag;
        lag.id = s.idContaminante.toLongLong();
        lag.nome = s.nome;
        const SostanzaLas r = s.libreria ? CalcolaSostanzaLas(run, s) : SostanzaLas{};
        if (!s.libreria || r.scartata) {
            const QString perche = s.libreria ? QStringLiteral("library values not readable: ") + r.scartata->second
                                              : QStringLiteral("not in the library");
            for (ValoreLag &v : lag.campi)
                v.nota = perche;
            out.sostanze << lag;
            continue;
        }
        const QString senzaUomo = !HaTossicita(**s.libreria)
                                      ? QStringLiteral("no toxicity value")
                                      : QStringLiteral("no risk or hazard through the surface-soil pathways");
        const QString senzaFalda = !r.limite.ConcLimite
                                       ? QStringLiteral("no groundwater target (no DM471_Falda, SfIng or TdiIng)")
                                       : QStringLiteral("no leaching to groundwater computed");
        const Obiettivo res = obiettivo(r, 1), ind = obiettivo(r, 4);
        lag.campi[0] = suolo(res, senzaUomo);
        lag.campi[1] = suolo(ind, senzaUomo);
        const std::vector<IngressoLetto> presiZero =
            PresiZeroCellaLas(7, **s.libreria, *s.concentrazioni, r.limite);
        if (!presiZero.empty()) {
            // The leaching takes an empty value as 0 (an empty KocKol: a
            // substance no soil retains), which protects at a site but is
            // no level for the library: the groundwater has a target but the
            // soil level that protects it is unknown. The note names the
            // first such value the leaching reads.
            const std::string_view campo = presiZero.front().ingresso->campo;
            const QString senzaKd = QStringLiteral("no ") + QLatin1String(campo.data(), qsizetype(campo.size()))
                                    + QStringLiteral(" for the leaching to groundwater");
            lag.campi[2].nota = conFaldaIgnoto(bool(lag.campi[0].valore), false, lag.campi[0].nota, senzaKd);
            lag.campi[3].nota = conFaldaIgnoto(bool(lag.campi[1].valore), false, lag.campi[1].nota, senzaKd);
        } else {
            const Obiettivo falda = obiettivo(r, 7);
            lag.campi[2] = conFalda(res, falda, senzaUomo, senzaFalda);
            lag.campi[3] = conFalda(ind, falda, senzaUomo, senzaFalda);
        }
        out.sostanze << lag;
    }
    std::sort(out.sostanze.begin(), out.sostanze.end(),
              [](const LagSostanza &a, const LagSostanza &b) { return a.id < b.id; });
    return out;
}

} // namespace vesk
