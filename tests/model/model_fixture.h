// Values of the published worked examples, completed with plausible values
// for the fields those examples do not use.
#pragma once

#include "model/model.h"

namespace vesk::test {

// Builds a fresh SiteParams on each call, so each test can change its own copy without affecting
// others. Every site field any pathway reads needs a real number here: inputTable empties one
// field at a time and expects a result to lose its value only where the pathway table names that
// field.
inline SiteParams exampleSite()
{
    SiteParams s;
    s.AriaNelNonSat = 0.26;
    s.AcquaNelNonSat = 0.12;
    s.AriaInFratture = 0.26;
    s.AcquaInFratture = 0.12;
    s.AriaInFrangiaCap = 0.038;
    s.AcquaInFrangiaCap = 0.342;
    s.ProfSorgSuoloSup = 50;
    s.ProfSorgSuoloProf = 200;
    s.DenSec = 1.7;
    s.FocNonSat = 0.01;
    s.VelVen = 225;
    s.AltZonaMisc = 200;
    s.LarSor = 45;
    s.LarSorTerreno = 45;
    s.LunSorTerreno = 45;
    s.LarZona = 45;
    s.TassoRicAriaRes = 0.5;
    s.AltEdRes = 250;
    s.SpessFondPar = 15;
    s.FrazFratt = 0.01;
    s.TassoRicAriaInd = 0.83;
    s.AltEdInd = 300;
    s.ParSuoloPol = 0.5;
    s.SggFal = 300;
    s.SpessFrangiaCap = 5;
    s.ProfProd = 300;
    s.LunSor = 45;
    s.DenSecAcq = 1.7;
    s.FocSat = 0.001;
    s.SpessAcq = 10;
    s.SpessAcqConMigFas = 2;
    s.SpessAcqConProd = 3;
    s.InfEff = 0.3;
    s.CondIdr = 10;
    s.GradIdr = 0.01;
    s.PorEff = 0.2;
    s.DispLon = 10;
    s.DispTra = 3.3;
    s.DispVer = 0.5;
    s.DistPuntoConf = 100;
    s.DistRisIdrSup = 200;
    s.ConcRisIdrSup = 0.001;
    s.PortRisIdrSup = 1;
    s.PortFalda = 0.01;
    return s;
}

// The vapour example's substance (a volatile organic).
inline Contaminant volatileOrganic()
{
    // Dwat is set, so SostanzaVolatile holds for this substance; inputTable clears Dwat to get the
    // non-volatile case and sets Metallo itself.
    Contaminant c;
    c.Dair = 0.093;
    c.Dwat = 1.1e-5;
    c.H = 0.23;
    c.KocKol = 100;
    c.Vapr = 95;
    c.HW = 78.11;
    c.Sol = 1800;
    c.SfIng = 0.1;
    c.SfInal = 0.1;
    c.TdiIng = 0.01;
    c.TdiInal = 0.01;
    c.DABSI = 0.1;
    return c;
}

inline ExposureParams exampleExposure()
{
    ExposureParams x;
    // Each receptor is brace-initialised by position, so reordering the receptor type's members
    // would silently move these nine values into other fields.
    x.Adulti = {70, 24, 350, 100, 5700, 1, 20, 20, 1};
    x.Bambini = {15, 6, 350, 200, 2800, 1, 7.6, 7.6, 1};
    x.Lavoratori = {70, 25, 250, 50, 3300, 1, 20, 20, 1};
    x.LunghezzaVita = 25550;
    x.CaricoSuoloSuPelle = 0.5;
    x.ConcentrazionePolevereAperto = 0.07;
    x.FrazionePolvereIndoor = 0.5;
    return x;
}

} // namespace vesk::test
