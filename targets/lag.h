// The generic acceptability limits (LAG) of the contaminant library,
// derived by the program's own remediation-target calculation on the
// template's default site and exposure values; the build step tools/lag
// writes them to data/library/lag_targets.csv, from which the library
// generator fills the four columns.
//
//   Lag_Res, Lag_Ind: the residential and the industrial surface-soil
//     target (cells 1 and 4 of the plain calculation) with every
//     surface-soil human pathway on and no groundwater;
//   Lag_Res_Falda, Lag_Ind_Falda: the smaller of that target and the soil
//     target protecting the groundwater at the point of compliance (cell 7,
//     leaching to groundwater on); none where either has no level (no
//     toxicity value, no groundwater target), nor where the leaching
//     would take an empty value as 0 (no partition coefficient KocKol):
//     the library publishes no level built on it.
//
// Each value is what the targets window shows for a measured concentration
// above it: the level, or the saturation limit when the level is above it.
#pragma once

#include "common/messaggio.h"
#include "model/caratteristiche.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

namespace vesk {

namespace db {
class Database;
}

// The target risk of the definition.
inline constexpr double kRischioLag = 1e-5;
// The surface-soil concentration each substance is selected at: the levels
// do not depend on it (the exposure is proportional to the concentration).
inline constexpr double kConcentrazioneLag = 1.0;

// The site model of the definition: TerrenoSup; IngestSuolo, ContDerm,
// InaIndPol, InaApePol, VapIndSuoloSup, VapApeSuoloSup; DilFalda; DestRes,
// DestInd, DestRisIdrSot on, every other switch off (Falda, Eluato and
// LimiteAccCanc aside: the target risk is written apart).
CaratteristicheSito ModelloLag();
// "Lag_Res", "Lag_Ind", "Lag_Res_Falda", "Lag_Ind_Falda".
const QStringList &campiLag();

struct ValoreLag {
    std::optional<double> valore; // unrounded
    // With a value: what decided it (which target was the smaller, "capped
    // at the saturation limit"); without: why there is none.
    QString nota;
};
struct LagSostanza {
    qint64 id = 0;
    QString nome;
    std::array<ValoreLag, 4> campi; // in the order of campiLag()
};

// Makes a project of the definition out of a copy of the template: the
// site-model row, the target risk and every library substance selected once
// at kConcentrazioneLag of surface soil.
void PreparaProgettoLag(db::Database &db);

struct CalcoloLag {
    QVector<LagSostanza> sostanze; // by library key
    std::optional<Messaggio> arresto; // the run could not start
};
// The limits of the selected substances of a prepared project.
CalcoloLag CalcolaLag(db::Database &db);

} // namespace vesk
