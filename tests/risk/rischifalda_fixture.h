// A project for the water-resource tests: the template with every water
// pathway of the site model switched on and three test substances added to
// the library, with values chosen so that the results are known by hand.
//
// The template's site values are those of the groundwater worked example
// (DAF 10.193 at 100 m), so "Alfa prova" at 1 mg/l in groundwater gives an
// index of 9.81 at the point of compliance, and its soils of 5.6 and
// 2.24 mg/kg (5 and 2 once corrected for the pore water) give 3.00.
#pragma once

#include "platform/db/database.h"
#include "tests/support/modellosito.h"
#include "tests/support/testsupport.h"

#include <QTemporaryDir>
#include <QVariant>
#include <memory>

namespace vesk::test {

// Library keys of the test substances.
inline constexpr int kAlfa = 1001;  // the worked example's substance, tabulated limit 0.01
inline constexpr int kBeta = 1002;  // the same with a tabulated limit of 0
inline constexpr int kGamma = 1003; // the same with a tabulated limit
// Template substances.
inline constexpr int kBenzene = 19; // tabulated limit, may form free product
inline constexpr int kXilene = 23;  // no tabulated limit (surrogate from TdiIng), free product

class ProgettoFalda {
public:
    explicit ProgettoFalda(const QTemporaryDir &dir, const QString &nome = QStringLiteral("falda.mdb"))
    {
        m_path = newProject(dir, nome);
        db = db::Database::open(m_path);
        db->execute(QStringLiteral("INSERT INTO Progetto (NomeDelSito) VALUES ('Area \"ex Cava\" Nord')"));
        impostaModello(*db, {"Falda", "ProdottoLibero", "Eluato", "DilFalda", "DilSuoloSup_RisIdr",
                             "DilSuoloPro_RisIdr", "MigFaseFalda", "MigFase_RisIdr", "MigFaseProdLib",
                             "MigFaseProdLib_RisIdr", "DestRisIdrSot", "DestRisIdrSup"});
        // Upstream flow 0.99 and drained groundwater 0.01 m3/s with a clean
        // river: the river dilutes 100 times.
        db->execute(QStringLiteral(
            "UPDATE ParametriSito SET PortRisIdrSup = 0.99, PortFalda = 0.01, ConcRisIdrSup = 0"));
        const QString sostanza = QStringLiteral(
            "INSERT INTO Contaminanti (ID, Descrizione, Description, Dair, KocKol, H, Sol, DM471_Falda,"
            " Acquesuperf) VALUES (?, ?, ?, 0.08, 100, 0.2, 1000, ?, 1e-5)");
        db->execute(sostanza, {kAlfa, QStringLiteral("Alfa prova"), QStringLiteral("Alpha test"), 0.01});
        db->execute(sostanza, {kBeta, QStringLiteral("Beta prova"), QStringLiteral("Beta test"), 0.0});
        db->execute(sostanza, {kGamma, QStringLiteral("Gamma prova"), QStringLiteral("Gamma test"), 0.01});
    }

    QString path() const { return m_path; }

    // One selected contaminant; an invalid value stays Null.
    void seleziona(int id, QVariant sup, QVariant prof, QVariant falda, QVariant eluato = {},
                   QVariant lnapl = 0)
    {
        db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante,"
                                   " ConcSuoloSuperficiale, ConcSuoloProfondo, ConcFalda, ConcEluato,"
                                   " Lnapl) VALUES (?, ?, ?, ?, ?, ?)"),
                    {id, sup, prof, falda, eluato, lnapl});
    }

    // "Alfa prova" at the concentrations of the worked example.
    void selezionaAlfa() { seleziona(kAlfa, 5.6, 2.24, 1.0); }

    std::unique_ptr<db::Database> db;

private:
    QString m_path;
};

} // namespace vesk::test
