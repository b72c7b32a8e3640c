// The project's contaminant selection: the library, the chosen rows and their save.
#include "contaminants/selezione.h"

#include "common/helpers.h"
#include "common/vesk.h"

#include <QStringList>
#include <bit>

namespace vesk {

namespace {

// The name column of the current language; both are read, one is shown.
QString nomeCorrente(const db::Recordset &rs)
{
    return rs.text(colonnaDescrizione());
}

VoceLibreria voce(const db::Recordset &rs)
{
    return VoceLibreria{rs.value(QStringLiteral("ID")).toLongLong(), nomeCorrente(rs),
                        rs.text(QStringLiteral("Cas"))};
}

} // namespace

QVector<VoceLibreria> LeggiLibreria(db::Database &db)
{
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT ID, Descrizione, Description, Cas FROM Contaminanti "
                                                       "ORDER BY Descrizione COLLATE ITALIANO, ID"));
    QVector<VoceLibreria> voci;
    voci.reserve(rs.recordCount());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        voci.append(voce(rs));
    return voci;
}

std::optional<VoceLibreria> LeggiVoceLibreria(db::Database &db, qint64 id)
{
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT ID, Descrizione, Description, Cas FROM Contaminanti WHERE ID = ?"),
        {id});
    if (rs.recordCount() != 1)
        return std::nullopt;
    return voce(rs);
}

QVector<RigaSelezione> LeggiSelezione(db::Database &db)
{
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT IDContaminante, ConcSuolo, ConcFalda, Descrizione, Description "
                       "FROM ContaminantiSel ORDER BY Descrizione COLLATE ITALIANO, id"));
    QVector<RigaSelezione> righe;
    righe.reserve(rs.recordCount());
    // Each field is looked for once, not on every row.
    const int colonnaId = rs.fieldIndex(QStringLiteral("IDContaminante"));
    const int colonnaSuolo = rs.fieldIndex(QStringLiteral("ConcSuolo"));
    const int colonnaFalda = rs.fieldIndex(QStringLiteral("ConcFalda"));
    TestiNumero testo;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QVariant suolo = rs.value(colonnaSuolo);
        const QVariant falda = rs.value(colonnaFalda);
        const NumeroMostrato s{testo(suolo), db::storedNumber(suolo)};
        const NumeroMostrato f{testo(falda), db::storedNumber(falda)};
        righe.append({rs.value(colonnaId).toLongLong(), nomeCorrente(rs), s.testo, f.testo, s, f});
    }
    return righe;
}

QString TestiNumero::operator()(double valore)
{
    // By its bits: -0 shows otherwise than 0.
    const quint64 chiave = std::bit_cast<quint64>(valore);
    auto it = m_visti.constFind(chiave);
    if (it == m_visti.cend())
        it = m_visti.insert(chiave, TestoNumero(valore));
    return *it;
}

QString TestiNumero::operator()(const QVariant &salvato)
{
    const std::optional<double> d = db::storedNumber(salvato);
    return d ? (*this)(*d) : QString();
}

void RimuoviSelezione(db::Database &db, qint64 idContaminante)
{
    db.execute(QStringLiteral("DELETE FROM ContaminantiSelezionati WHERE IDContaminante = ?"),
               {idContaminante});
}

void SalvaSelezione(db::Database &db, const QVector<RigaSelezione> &righe)
{
    // Nothing for a value shown missing and left so: its field keeps what
    // is stored (Null, or a negative that every reader takes as missing).
    struct Valori {
        std::optional<double> suolo;
        std::optional<double> falda;
    };
    QVector<Valori> valori;
    valori.reserve(righe.size());
    for (const RigaSelezione &r : righe)
        valori.append({NumeroDaSalvare(r.suolo, r.suoloCaricato, QStringLiteral("ConcSuolo")),
                       NumeroDaSalvare(r.falda, r.faldaCaricato, QStringLiteral("ConcFalda"))});
    const auto valore = [](const std::optional<double> &v) { return v ? QVariant(*v) : QVariant(); };

    db::Transaction t(db);
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const qint64 id = righe.at(i).idContaminante;
        const Valori &v = valori.at(i);
        db::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT ConcSuolo FROM ContaminantiSelezionati WHERE IDContaminante = ?"),
            {id});
        if (rs.recordCount() == 0) {
            // A new row gets its layers too, so soil 0 is stored as 0, not Null.
            const QVariant suolo = valore(v.suolo);
            db.execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante, "
                                      "ConcSuolo, ConcFalda, ConcSuoloSuperficiale, "
                                      "ConcSuoloProfondo) VALUES (?, ?, ?, ?, ?)"),
                       {id, suolo, valore(v.falda), suolo, suolo});
            continue;
        }
        // Field names come from the fixed texts here, never from input.
        QStringList campi;
        QVariantList parametri;
        if (v.suolo) {
            campi << QStringLiteral("ConcSuolo = ?");
            parametri << *v.suolo;
            // A changed overall soil value resets both layers to it.
            if (rs.number(QStringLiteral("ConcSuolo")) != *v.suolo) {
                campi << QStringLiteral("ConcSuoloSuperficiale = ?") << QStringLiteral("ConcSuoloProfondo = ?");
                parametri << *v.suolo << *v.suolo;
            }
        }
        if (v.falda) {
            campi << QStringLiteral("ConcFalda = ?");
            parametri << *v.falda;
        }
        if (campi.isEmpty())
            continue;
        parametri << id;
        db.execute(QStringLiteral("UPDATE ContaminantiSelezionati SET %1 WHERE IDContaminante = ?")
                       .arg(campi.join(QStringLiteral(", "))),
                   parametri);
    }
    t.commit();
}

} // namespace vesk
