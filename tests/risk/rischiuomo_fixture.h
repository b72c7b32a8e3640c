// A project for the human-health risk tests: the template with three
// substances of known properties selected and a site model whose pathways
// each test switches on.
//   "Alfa"   carcinogen and toxic, volatile (the worked soil-ingestion example:
//            100 mg/kg after the water correction, SfIng 0.1, TdiIng 0.01)
//   "Beta"   ingestion slope factor only, both tolerable daily intakes
//   "Gamma"  no slope factor at all, both tolerable daily intakes
#pragma once

#include "model/model_db.h"
#include "platform/db/database.h"
#include "tests/support/modellosito.h"
#include "tests/support/testsupport.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace vesk::test {

inline constexpr qint64 kAlfa = 901, kBeta = 902, kGamma = 903;

inline void aggiungiSostanza(db::Database &db, qint64 id, const QString &nome,
                             const QString &name, const QVariantList &proprieta)
{
    // SfIng, SfInal, TdiIng, TdiInal, Dair, Dwat, H, KocKol, Vapr, HW, DABSI
    QVariantList v{id, nome, name};
    v += proprieta;
    db.execute(QStringLiteral(
                   "INSERT INTO Contaminanti (ID, Descrizione, Description, SfIng, SfInal, TdiIng, "
                   "TdiInal, Dair, Dwat, H, KocKol, Vapr, HW, DABSI) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               v);
}

// Selects a library substance; soil values as stored (before the water correction).
inline void seleziona(db::Database &db, qint64 id, double suolo, double profondo, double falda,
                      int lnapl = 0)
{
    db.execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante, "
                              "ConcSuoloSuperficiale, ConcSuoloProfondo, ConcFalda, Lnapl) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {id, suolo, profondo, falda, lnapl});
}

// The water content of the template's unsaturated zone.
inline constexpr double kAcquaNelNonSat = 0.12;

inline std::unique_ptr<db::Database> progettoRischi(const QTemporaryDir &dir, const QString &nome)
{
    auto db = db::Database::open(newProject(dir, nome));
    const QVariant nulla;
    aggiungiSostanza(*db, kAlfa, QStringLiteral("Alfa"), QStringLiteral("Alpha"),
                     {0.1, 0.1, 0.01, 0.01, 0.093, 1.1e-5, 0.23, 100.0, 95.0, 78.11, 0.1});
    aggiungiSostanza(*db, kBeta, QStringLiteral("Beta"), QStringLiteral("Beta-en"),
                     {0.05, nulla, 0.004, 0.008, 0.07, 9e-6, 0.3, 200.0, 10.0, 106.0, 0.1});
    aggiungiSostanza(*db, kGamma, QStringLiteral("Gamma"), QStringLiteral("Gamma-en"),
                     {nulla, nulla, 0.08, 1.4, 0.078, 9.2e-6, 0.27, 234.0, 28.0, 92.0, 0.1});
    // Inserted out of name order: the run sorts them.
    seleziona(*db, kGamma, 50 * (1 + kAcquaNelNonSat), 20, 0.5);
    seleziona(*db, kAlfa, 100 * (1 + kAcquaNelNonSat), 40, 1.0);
    seleziona(*db, kBeta, 80 * (1 + kAcquaNelNonSat), 30, 2.0);
    impostaModello(*db, {"DestRes", "DestInd"});
    ScriviLimiteAccCanc(*db, 1e-5);
    return db;
}

// Switches site-model fields on (1) or off (0).
inline void imposta(db::Database &db, const QStringList &campi, int valore = 1)
{
    impostaModello(db, campi, valore);
}

} // namespace vesk::test
