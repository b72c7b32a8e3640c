// A project for the remediation-target tests: the template's site and
// exposure values (those of the worked examples: EF 350/350/250, IR
// 100/200/50, BW 70/15/70, ED 24/6/25, LT 25550), a site-model row that
// each test switches, and test substances of known properties.
//   "Ingestio"  SfIng 0.1, TdiIng 0.01 and nothing else: only soil ingestion
//               and dermal contact can give it a risk, and without a
//               solubility it has no saturation limit
//   "Delta"     carcinogen and toxic by every route, volatile, tabulated
//               groundwater limit, surface-water target: every cell can show
//   "Epsilon"   as Delta without a tabulated groundwater limit (surrogate)
#pragma once

#include "model/caratteristiche.h"
#include "model/model_db.h"
#include "platform/db/database.h"
#include "tests/support/modellosito.h"
#include "tests/support/testsupport.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

namespace vesk::test {

inline constexpr qint64 kIngestio = 801, kDelta = 802, kEpsilon = 803;
// Template substances.
inline constexpr qint64 kBenzene = 19;

class ProgettoLas {
public:
    explicit ProgettoLas(const QTemporaryDir &dir, const QString &nome)
    {
        m_path = newProject(dir, nome);
        db = db::Database::open(m_path);
        const QString sostanza = QStringLiteral(
            "INSERT INTO Contaminanti (ID, Descrizione, Description, SfIng, SfInal, TdiIng, TdiInal,"
            " Dair, Dwat, H, KocKol, Sol, DM471_Falda, Acquesuperf, Cancerogeno, Fegato, Reni)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QVariant nulla;
        db->execute(sostanza, {kIngestio, QStringLiteral("Ingestio"), QStringLiteral("Ingestio-en"), 0.1,
                               nulla, 0.01, nulla, nulla, nulla, nulla, nulla, nulla, nulla, nulla,
                               QStringLiteral("1"), QStringLiteral("x"), nulla});
        db->execute(sostanza, {kDelta, QStringLiteral("Delta"), QStringLiteral("Delta-en"), 0.1, 0.1,
                               0.01, 0.01, 0.08, 1e-5, 0.2, 100.0, 1000.0, 0.01, 1e-8,
                               QStringLiteral("1"), QStringLiteral("x"), nulla});
        db->execute(sostanza, {kEpsilon, QStringLiteral("Epsilon"), QStringLiteral("Epsilon-en"), 0.1,
                               0.1, 0.01, 0.01, 0.08, 1e-5, 0.2, 100.0, 1000.0, nulla, 1e-8, nulla,
                               QStringLiteral("x"), QStringLiteral("x")});
        CaratteristicheSito m = modelloTutto();
        m.ProdottoLibero = m.VapIndProdLib = m.VapApeProdLib = 0.0;
        m.MigFaseProdLib = m.MigFaseProdLib_RisIdr = 0.0;
        ScriviCaratteristicheSito(*db, m);
        ScriviLimiteAccCanc(*db, 1e-5);
    }

    QString path() const { return m_path; }

    // One selected substance; an invalid value stays Null.
    void seleziona(qint64 id, QVariant sup, QVariant prof = {}, QVariant falda = {},
                   QVariant eluato = {}, QVariant suolo = {})
    {
        db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante,"
                                   " ConcSuoloSuperficiale, ConcSuoloProfondo, ConcFalda, ConcEluato,"
                                   " ConcSuolo, Lnapl) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                    {id, sup, prof, falda, eluato, suolo});
    }

    // Sets site-model switches.
    void imposta(const QStringList &campi, int valore) { impostaModello(*db, campi, valore); }
    // Only these pathways of the twelve on.
    void soloPercorsi(const QStringList &percorsi)
    {
        QStringList tutti;
        for (Percorso p : kPercorsi)
            tutti << QString::fromLatin1(campoPercorso(p).data(), qsizetype(campoPercorso(p).size()));
        imposta(tutti, 0);
        imposta(percorsi, 1);
    }
    void sito(const QString &campo, const QVariant &valore)
    {
        db->execute(QStringLiteral("UPDATE ParametriSito SET %1 = ?").arg(campo), {valore});
    }

    std::unique_ptr<db::Database> db;

private:
    QString m_path;
};

} // namespace vesk::test
