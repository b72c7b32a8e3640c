// Diffusion coefficients and vapour concentrations.
#include "model_fixture.h"

#include <QStringList>
#include <QTest>

#include <cmath>

using namespace vesk;
using namespace vesk::test;

namespace {

// Surface-soil, deep-soil and groundwater concentrations passed to every formula; the reference
// values are worked on them.
constexpr double kConcSup = 10, kConcProf = 20, kConcFalda = 1;

// Every formula of this layer by a short name, on the fixture's concentrations.
Result evaluate(const QString &f, const SiteParams &s, const Contaminant &c)
{
    const Num Cf = kConcFalda;
    // D1, D2 and D3 are one coefficient for three layers; the name selects the Layer.
    if (f == "D1") return CoeffDiffEff(s, Layer::Unsaturated, c.Dair, c.Dwat, c.H);
    if (f == "D2") return CoeffDiffEff(s, Layer::Cracks, c.Dair, c.Dwat, c.H);
    if (f == "D3") return CoeffDiffEff(s, Layer::CapillaryFringe, c.Dair, c.Dwat, c.H);
    // DFalda takes the depth to groundwater and the fringe thickness from the site itself.
    if (f == "DFalda")
        return CoeffDiffEffFalda(s, s.SggFal, s.SpessFrangiaCap, c.Dair, c.Dwat, c.H);
    if (f == "ApeSuoloSup")
        return ConcVapApeSuolo(s, SoilLayer::Surface, kConcSup, kConcProf, c.Dair, c.Dwat, c.H,
                               c.KocKol, c.Metallo);
    if (f == "ApeSuoloPro")
        return ConcVapApeSuolo(s, SoilLayer::Deep, kConcSup, kConcProf, c.Dair, c.Dwat, c.H,
                               c.KocKol, c.Metallo);
    if (f == "ApeFalda")
        return ConcVapApeFalda(s, Cf, s.SggFal, s.SpessFrangiaCap, c.Dair, c.Dwat, c.H);
    if (f == "ApeProd") return ConcVapApeProd(s, s.ProfProd, c.Vapr, c.HW, c.Dair, c.Dwat, c.H);
    if (f == "IndSuoloSupRes")
        return ConcVapIndSuolo(s, Scenario::Residential, SoilLayer::Surface, kConcSup, kConcProf,
                               c.Dair, c.Dwat, c.H, c.KocKol, c.Metallo);
    if (f == "IndSuoloProInd")
        return ConcVapIndSuolo(s, Scenario::Industrial, SoilLayer::Deep, kConcSup, kConcProf,
                               c.Dair, c.Dwat, c.H, c.KocKol, c.Metallo);
    if (f == "IndFaldaInd")
        return ConcVapIndFalda(s, Scenario::Industrial, Cf, s.SggFal, s.SpessFrangiaCap, c.Dair,
                               c.Dwat, c.H);
    if (f == "IndProdRes")
        return ConcVapIndProd(s, Scenario::Residential, s.ProfProd, c.Vapr, c.HW, c.Dair, c.Dwat,
                              c.H);
    // qFatal aborts on an unknown name, so the return is never reached.
    qFatal("unknown formula %s", qPrintable(f));
    return {};
}

// Every name evaluate knows; the guard tests run each one.
const QStringList kAllFormulas{"D1",          "D2",         "D3",          "DFalda",
                               "ApeSuoloSup", "ApeSuoloPro", "ApeFalda",   "ApeProd",
                               "IndSuoloSupRes", "IndSuoloProInd", "IndFaldaInd", "IndProdRes"};

// Sets the named site fields (comma-separated) or the contaminant's "H".
void setFields(const QString &names, double value, SiteParams &s, Contaminant &c)
{
    // Names are split on commas so one row can zero several fields, such as both contents of a
    // layer.
    for (const QString &name : names.split(',')) {
        // H belongs to the contaminant, not to the site catalogue.
        if (name == "H") {
            c.H = value;
            continue;
        }
        bool found = false;
        // Matches the name in siteFields() and writes through the member pointer; an unknown name
        // aborts, so a misspelt row cannot pass on untouched values.
        for (const SiteField &f : siteFields())
            if (name == QLatin1String(f.name.data(), qsizetype(f.name.size()))) {
                s.*f.member = value;
                found = true;
            }
        if (!found)
            qFatal("unknown field %s", qPrintable(name));
    }
}

// Maps an invalid QVariant, the data rows' Null, to an empty Num.
Num toNum(const QVariant &v) { return v.isValid() ? Num(v.toDouble()) : std::nullopt; }

} // namespace

// Checks the vapour formulas against reference values, their results for bad diffusion
// coefficients or Henry constant, and the zero divisors that make them not computable.
class TestVapour : public QObject {
    Q_OBJECT
private slots:
    void referenceValues_data();
    void referenceValues();
    void diffusionGuards_data();
    void diffusionGuards();
    void nullHenryIsMissing();
    void metalIgnoresOrganicCarbon();
    void zeroDivisors_data();
    void zeroDivisors();
};

// Each row sets the capillary-fringe air and water contents and gives the expected result.
void TestVapour::referenceValues_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<double>("fringeAir"); // capillary-fringe contents for the row
    QTest::addColumn<double>("fringeWater");
    QTest::addColumn<double>("expected");

    // The published worked example.
    QTest::newRow("D1") << "D1" << 0.038 << 0.342 << 7.2576e-3;
    QTest::newRow("D3") << "D3" << 0.038 << 0.342 << 2.1310e-5;
    QTest::newRow("groundwater coefficient") << "DFalda" << 0.038 << 0.342 << 1.0898e-3;
    QTest::newRow("outdoor groundwater vapour") << "ApeFalda" << 0.038 << 0.342 << 8.3551e-5;
    // The fringe's contents over the unsaturated soil's total porosity
    // (0.38), not over their own sum (0.6).
    QTest::newRow("fringe over soil porosity") << "D3" << 0.1 << 0.5 << 3.341779e-4;
    // The published forms worked by hand on the fixture.
    QTest::newRow("outdoor deep soil") << "ApeSuoloPro" << 0.038 << 0.342 << 1.509590e-2;
    QTest::newRow("indoor surface soil, residential")
        << "IndSuoloSupRes" << 0.038 << 0.342 << 2.804538e-1;
    QTest::newRow("indoor deep soil, industrial")
        << "IndSuoloProInd" << 0.038 << 0.342 << 2.567536e-1;
    QTest::newRow("indoor groundwater, industrial")
        << "IndFaldaInd" << 0.038 << 0.342 << 6.899322e-3;
    QTest::newRow("indoor free product, residential")
        << "IndProdRes" << 0.038 << 0.342 << 4.715341e+1;
    // LarZona (m) enters in cm: without the factor the value is 100x smaller.
    QTest::newRow("outdoor free product, zone width in cm")
        << "ApeProd" << 0.038 << 0.342 << 9.824768e-1;
}

// Starts from exampleSite() with only the fringe contents replaced and evaluates the formula on
// volatileOrganic(). It accepts |value − expected| ≤ 5e-5·|expected|, and on failure prints the
// value to 8 significant digits.
void TestVapour::referenceValues()
{
    QFETCH(QString, formula);
    QFETCH(double, fringeAir);
    QFETCH(double, fringeWater);
    QFETCH(double, expected);
    SiteParams s = exampleSite();
    s.AriaInFrangiaCap = fringeAir;
    s.AcquaInFrangiaCap = fringeWater;
    const Result r = evaluate(formula, s, volatileOrganic());
    QVERIFY2(r.hasValue(), r.reason());
    QVERIFY2(std::abs(r.value() - expected) <= 5e-5 * std::abs(expected),
             qPrintable(QString::number(r.value(), 'g', 8)));
}

// For every formula there are three Dair rows (0, negative, empty) with Dwat 1.1e-5, and two Dwat
// rows (0, empty) with Dair 0.093. That gives 12 × 5 = 60 rows.
void TestVapour::diffusionGuards_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QVariant>("Dair");
    QTest::addColumn<QVariant>("Dwat");

    const QVariant null;
    for (const QString &f : kAllFormulas) {
        for (const auto &[label, dair] :
             {std::pair{"Dair 0", QVariant(0.0)}, {"Dair negative", QVariant(-0.1)},
              {"Dair empty", null}})
            QTest::addRow("%s, %s", qPrintable(f), label) << f << dair << QVariant(1.1e-5);
        // Every formula gives 0 without water diffusion, the free-product
        // ones through a coefficient of 0 (indoors too, where 0/0 threatened).
        for (const auto &[label, dwat] : {std::pair{"Dwat 0", QVariant(0.0)}, {"Dwat empty", null}})
            QTest::addRow("%s, %s", qPrintable(f), label) << f << QVariant(0.093) << dwat;
    }
}

// A bad diffusion coefficient must give a value of exactly 0, not a missing or non-computable
// result.
void TestVapour::diffusionGuards()
{
    QFETCH(QString, formula);
    QFETCH(QVariant, Dair);
    QFETCH(QVariant, Dwat);
    Contaminant c = volatileOrganic();
    c.Dair = toNum(Dair);
    c.Dwat = toNum(Dwat);
    const Result r = evaluate(formula, exampleSite(), c);
    QVERIFY2(r.hasValue(), r.reason());
    QCOMPARE(r.value(), 0.0);
}

// An empty Henry constant makes every formula missing, not 0, unlike an empty Dair or Dwat.
void TestVapour::nullHenryIsMissing()
{
    Contaminant c = volatileOrganic();
    c.H = std::nullopt;
    for (const QString &f : kAllFormulas)
        QVERIFY2(evaluate(f, exampleSite(), c).isMissing(), qPrintable(f));
}

// With Metallo set, changing FocNonSat must not move the surface-soil results. The organic
// contaminant is the control: it shows that FocNonSat does reach these formulas otherwise.
void TestVapour::metalIgnoresOrganicCarbon()
{
    Contaminant metal = volatileOrganic();
    metal.Metallo = true;
    SiteParams a = exampleSite(), b = exampleSite();
    b.FocNonSat = 0.05;
    for (const char *f : {"ApeSuoloSup", "IndSuoloSupRes"}) {
        QCOMPARE(evaluate(f, a, metal).value(), evaluate(f, b, metal).value());
        QVERIFY(evaluate(f, a, volatileOrganic()).value()
                != evaluate(f, b, volatileOrganic()).value());
    }
}

// Each row zeroes the listed fields and expects the formula to be not computable, with a reason
// naming the zero divisor. Where a sum is zeroed, the reason is that sum. For the water table
// depth, SggFal and SpessFrangiaCap are both zeroed, yet the reason names SggFal alone.
void TestVapour::zeroDivisors_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("fields"); // set to 0
    QTest::addColumn<QString>("reason");

    QTest::newRow("Henry constant") << "D1" << "H" << "H";
    QTest::newRow("total porosity")
        << "D2" << "AriaNelNonSat,AcquaNelNonSat" << "AcquaNelNonSat + AriaNelNonSat";
    QTest::newRow("fringe without contents")
        << "DFalda" << "AriaInFrangiaCap,AcquaInFrangiaCap" << "AriaInFrangiaCap + AcquaInFrangiaCap";
    QTest::newRow("wind speed") << "ApeSuoloSup" << "VelVen" << "VelVen";
    QTest::newRow("mixing height") << "ApeSuoloPro" << "AltZonaMisc" << "AltZonaMisc";
    QTest::newRow("surface source depth") << "ApeSuoloSup" << "ProfSorgSuoloSup" << "ProfSorgSuoloSup";
    QTest::newRow("soil source width") << "ApeSuoloSup" << "LarSorTerreno" << "LarSorTerreno";
    QTest::newRow("soil source length") << "ApeSuoloSup" << "LunSorTerreno" << "LunSorTerreno";
    QTest::newRow("groundwater source width") << "ApeFalda" << "LarSor" << "LarSor";
    QTest::newRow("free-product depth outdoors") << "ApeProd" << "ProfProd" << "ProfProd";
    QTest::newRow("deep source depth indoors")
        << "IndSuoloProInd" << "ProfSorgSuoloProf" << "ProfSorgSuoloProf";
    QTest::newRow("residential air exchange") << "IndSuoloSupRes" << "TassoRicAriaRes" << "TassoRicAriaRes";
    QTest::newRow("industrial building height") << "IndFaldaInd" << "AltEdInd" << "AltEdInd";
    QTest::newRow("foundation thickness") << "IndSuoloSupRes" << "SpessFondPar" << "SpessFondPar";
    QTest::newRow("crack fraction") << "IndFaldaInd" << "FrazFratt" << "FrazFratt";
    QTest::newRow("cracks without contents")
        << "IndProdRes" << "AriaInFratture,AcquaInFratture" << "AriaInFratture + AcquaInFratture";
    QTest::newRow("water table depth") << "IndFaldaInd" << "SggFal,SpessFrangiaCap" << "SggFal";
    QTest::newRow("free-product depth indoors") << "IndProdRes" << "ProfProd" << "ProfProd";
}

void TestVapour::zeroDivisors()
{
    QFETCH(QString, formula);
    QFETCH(QString, fields);
    QFETCH(QString, reason);
    SiteParams s = exampleSite();
    Contaminant c = volatileOrganic();
    setFields(fields, 0.0, s, c);
    const Result r = evaluate(formula, s, c);
    // The failure message prints the value, so an unexpected result shows what was computed.
    QVERIFY2(r.isNotComputable(), qPrintable(QString::number(r.value())));
    QCOMPARE(QString::fromUtf8(r.reason()), reason);
}

QTEST_GUILESS_MAIN(TestVapour)
#include "tst_vapour.moc"
