// The exposure model in one include: site, exposure and contaminant values
// (params.h), results (result.h), diffusion and vapour concentrations
// (vapour.h), intakes, risk and hazard per pathway (doses.h), groundwater
// transport and water-resource indices (groundwater.h), the site model's
// switches (caratteristiche.h). Loading the values from a project database is
// model_db.h (target vesk_model_db).
#pragma once

#include "model/caratteristiche.h"
#include "model/doses.h"
#include "model/groundwater.h"
#include "model/params.h"
#include "model/result.h"
#include "model/vapour.h"
