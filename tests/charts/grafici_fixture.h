// A project for the chart tests: the human-health fixture (Alfa, Beta,
// Gamma selected; both receptors) with the surface-soil source and soil
// ingestion and dermal contact switched on.
#pragma once

#include "tests/risk/rischiuomo_fixture.h"

namespace vesk::test {

inline std::unique_ptr<db::Database> progettoGrafici(const QTemporaryDir &dir, const QString &nome)
{
    auto db = progettoRischi(dir, nome);
    imposta(*db, {"TerrenoSup", "IngestSuolo", "ContDerm"});
    return db;
}

// The selection key (the list item's key) of a selected library substance.
inline qint64 chiaveSelezione(db::Database &db, qint64 idContaminante)
{
    return db.scalar(QStringLiteral("SELECT ID FROM ContaminantiSelezionati WHERE IDContaminante = ?"),
                     {idContaminante})
        .toLongLong();
}

} // namespace vesk::test
