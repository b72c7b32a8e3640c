// Level-1 screening: the rows compared with the tabulated limits.
#include "contaminants/confronto.h"
#include "contaminants/selezione.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"

#include <QHash>

#include <bit>

namespace vesk {

namespace {

// A limit as the screening shows it, and the number read back from that text.
struct LimiteMostrato {
    QString testo;
    double numero = 0;
};

// The tabulated limits take few distinct values: each is formatted, and read
// back as shown, once per screening rather than on every row.
class LimitiMostrati {
public:
    LimiteMostrato operator()(const QVariant &salvato)
    {
        // A negative limit is taken as missing, as everywhere else.
        const std::optional<double> n = db::storedNumber(salvato);
        if (!n)
            return m_vuoto;
        const double d = *n;
        // By its bits: -0 shows otherwise than 0.
        const quint64 chiave = std::bit_cast<quint64>(d);
        auto it = m_visti.constFind(chiave);
        if (it == m_visti.cend()) {
            LimiteMostrato l{m_testi(d), 0};
            l.numero = NumeroDaTesto(l.testo);
            it = m_visti.insert(chiave, l);
        }
        return *it;
    }

private:
    TestiNumero m_testi;
    QHash<quint64, LimiteMostrato> m_visti;
    const LimiteMostrato m_vuoto{QString(), NumeroDaTesto(QString())};
};

} // namespace

bool VerificaConcSuolo(db::Database &db)
{
    return db.scalar(QStringLiteral("SELECT Count(ConcSuolo) FROM ContaminantiSelezionati "
                                    "WHERE ConcSuolo <> 0"))
               .toLongLong()
        > 0;
}

bool VerificaConcFalda(db::Database &db)
{
    return db.scalar(QStringLiteral("SELECT Count(ConcFalda) FROM ContaminantiSelezionati "
                                    "WHERE ConcFalda <> 0"))
               .toLongLong()
        > 0;
}

VerificaConfronto Verifica(db::Database &db, TipoConfronto tipo)
{
    VerificaConfronto v;
    if (tipo == TipoConfronto::LagUomo) {
        v.suoloSI = VerificaConcSuolo(db);
        v.rifiuto = v.suoloSI ? 0 : 328;
        return v;
    }
    v.faldaSI = VerificaConcFalda(db);
    v.suoloSI = VerificaConcSuolo(db);
    v.rifiuto = v.suoloSI || v.faldaSI ? 0 : 318;
    return v;
}

EsitoSuolo ClassificaSuolo(const QVariant &concentrazione, double res, double ind)
{
    if (!concentrazione.isValid() || concentrazione.isNull())
        return EsitoSuolo::Nessuno;
    const double c = NumeroDaTesto(concentrazione);
    // A missing limit is never exceeded, so one present limit still colours.
    const bool oltreRes = res != 0 && c > res;
    const bool oltreInd = ind != 0 && c > ind;
    if (oltreRes && oltreInd)
        return EsitoSuolo::ResInd;
    if (oltreRes)
        return EsitoSuolo::Res;
    if (oltreInd)
        return EsitoSuolo::Ind;
    return EsitoSuolo::Nessuno;
}

bool SuperaFalda(const QVariant &concentrazione, double limite)
{
    if (!concentrazione.isValid() || concentrazione.isNull())
        return false;
    return limite > 0 && NumeroDaTesto(concentrazione) > limite;
}

TabellaConfronto PreparaConfronto(db::Database &db, TipoConfronto tipo, bool suoloSI, bool faldaSI)
{
    TabellaConfronto t;
    if (tipo == TipoConfronto::LagUomo)
        faldaSI = false;
    if (!suoloSI && !faldaSI)
        return t;

    const bool dm = tipo == TipoConfronto::DM471;
    // Field names come from this fixed set, never from input.
    const QString campoRes = dm ? QStringLiteral("DM471_Res")
        : tipo == TipoConfronto::LagUomo ? QStringLiteral("Lag_Res")
                                         : QStringLiteral("Lag_Res_Falda");
    const QString campoInd = dm ? QStringLiteral("DM471_Ind")
        : tipo == TipoConfronto::LagUomo ? QStringLiteral("Lag_Ind")
                                         : QStringLiteral("Lag_Ind_Falda");

    auto larghezza = [dm](int col) { return col == 0 ? 3500 : dm ? (col == 1 ? 1800 : 2150) : 2000; };
    auto aggiungi = [&](int id) {
        const int col = int(t.colonne.size());
        t.colonne.append({id, larghezza(col)});
    };
    aggiungi(923);
    if (suoloSI) {
        t.colonnaSuolo = int(t.colonne.size());
        aggiungi(924);
        aggiungi(dm ? 170 : 172);
        aggiungi(dm ? 171 : 173);
    }
    if (faldaSI) {
        t.colonnaFalda = int(t.colonne.size());
        aggiungi(925);
        aggiungi(dm ? 174 : 175);
    }

    // One read: each selected row with its library record (ID Null when missing).
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT s.IDContaminante, s.ConcSuolo, s.ConcFalda, s.Descrizione, "
                       "s.Description, c.ID AS IDLibreria, c.%1 AS LimiteRes, c.%2 AS LimiteInd, "
                       "c.DM471_Falda AS LimiteFalda "
                       "FROM ContaminantiSel s LEFT JOIN Contaminanti c ON c.ID = s.IDContaminante "
                       "ORDER BY s.Descrizione COLLATE ITALIANO, s.id")
            .arg(campoRes, campoInd));
    const QString colonnaNome = colonnaDescrizione();
    bool limitiSuolo = false;
    // A LAG screening says which measured soil concentrations it could not
    // compare, naming the limits in its own column headings.
    SostanzeEscluse senzaLimiti;
    const QString motivoSenzaLimiti = TestoDaId(366) + QLatin1Char(' ') + TestoDaId(172).trimmed()
                                      + QStringLiteral(", ") + TestoDaId(173).trimmed();
    t.righe.reserve(rs.recordCount());
    // Each field is looked for once, not on every row.
    const int colonnaId = rs.fieldIndex(QStringLiteral("IDContaminante"));
    const int colonnaLibreria = rs.fieldIndex(QStringLiteral("IDLibreria"));
    const int colonnaSuolo = rs.fieldIndex(QStringLiteral("ConcSuolo"));
    const int colonnaRes = rs.fieldIndex(QStringLiteral("LimiteRes"));
    const int colonnaInd = rs.fieldIndex(QStringLiteral("LimiteInd"));
    const int colonnaConcFalda = rs.fieldIndex(QStringLiteral("ConcFalda"));
    const int colonnaLimiteFalda = rs.fieldIndex(QStringLiteral("LimiteFalda"));
    LimitiMostrati limite;
    TestiNumero testo;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const qint64 id = rs.value(colonnaId).toLongLong();
        const QString nome = rs.text(colonnaNome);
        if (rs.value(colonnaLibreria).isNull()) {
            t.avvisi.append(avviso(testoSostanzaMancante(id, nome)));
            continue;
        }
        RigaConfronto r;
        r.idContaminante = id;
        r.testi.append(nome);
        if (suoloSI) {
            const QVariant c = rs.value(colonnaSuolo);
            // The limits are read from the texts shown, as the user sees them.
            const LimiteMostrato res = limite(rs.value(colonnaRes));
            const LimiteMostrato ind = limite(rs.value(colonnaInd));
            r.testi << testo(c) << res.testo << ind.testo;
            const double limiteRes = res.numero;
            const double limiteInd = ind.numero;
            r.suolo = ClassificaSuolo(c, limiteRes, limiteInd);
            const bool conLimiti = limiteRes != 0 || limiteInd != 0;
            limitiSuolo = limitiSuolo || conLimiti;
            if (!dm && !conLimiti && NumeroDaTesto(c) > 0)
                senzaLimiti.aggiungi(nome, motivoSenzaLimiti);
        }
        if (faldaSI) {
            const QVariant c = rs.value(colonnaConcFalda);
            const LimiteMostrato lim = limite(rs.value(colonnaLimiteFalda));
            r.testi << testo(c) << lim.testo;
            r.falda = SuperaFalda(c, lim.numero);
        }
        t.righe.append(std::move(r));
    }
    t.senzaLimitiSuolo = suoloSI && !t.righe.isEmpty() && !limitiSuolo;
    if (!senzaLimiti.vuoto())
        t.avvisi.append(senzaLimiti.avviso(kTestoSenzaLimiti));
    return t;
}

} // namespace vesk
