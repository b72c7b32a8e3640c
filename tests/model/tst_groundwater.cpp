// Groundwater transport, water-resource indices and the groundwater target.
#include "model_fixture.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace vesk;
using namespace vesk::test;

namespace {

// The published example's substance and limit.
constexpr double kDair = 0.08, kKocKol = 100, kH = 0.2, kLimite = 0.01;
// Its concentrations: soil 5 and 2 (corrected), groundwater 1, eluate 0.5,
// solubility 1800.
constexpr double kSup = 5, kProf = 2, kFalda = 1, kEluato = 0.5, kSol = 1800;
// Surface-water target passed by surfaceIndex and by the direct RischioRisIdrSup calls. Those
// calls put it ahead of the soil concentrations, so it always comes before kSup in the argument
// list.
constexpr double kAcquesuperf = 0.05;

// Point-of-compliance index for the example site with the example concentrations fixed. Only the
// source, limit, Dair and metal flag vary, so each test changes exactly one input against the
// published case.
Result pointIndex(const SiteParams &s, Sorgente src, Num limite = kLimite, Num dair = kDair,
                  bool metal = false)
{
    return RischioPuntoConf(s, src, kSup, kProf, kFalda, kEluato, kSol, dair, limite, kKocKol, kH,
                            metal);
}
// Surface-water counterpart of pointIndex. Dair is fixed at kDair and the metal flag at false, so
// only the source, limit and river target can be varied.
Result surfaceIndex(const SiteParams &s, Sorgente src, Num limite = kLimite,
                    Num acquesuperf = kAcquesuperf)
{
    return RischioRisIdrSup(s, src, acquesuperf, kSup, kProf, kFalda, kEluato, kSol, kDair, limite,
                            kKocKol, kH, false);
}
// Transport terms towards the point of compliance (surface flag false) for the dissolved-phase
// source. workedExample reads ry, rz, dm, LDF, u, Fz and DAF from here.
TermiTrasporto chain(const SiteParams &s, Num dair = kDair, bool metal = false)
{
    return CalcolaTrasporto(s, false, Sorgente::F, dair, kLimite, kKocKol, kH, metal);
}

// Turns a row label such as "P" into a source by casting its first Latin-1 character. This works
// only because the enumerators hold those letters, as the char(src) printing in inputTable also
// relies on.
Sorgente sourceOf(const QString &code) { return static_cast<Sorgente>(code.at(0).toLatin1()); }

// Relative tolerance measured against the expected value b. For example, near(10.1939, 10.1934,
// 5e-5) passes because 0.0005 ≤ 0.00051. If b is 0, only exact equality passes.
bool near(double a, double b, double rel) { return std::abs(a - b) <= rel * std::abs(b); }

} // namespace

// QtTest runs each slot as a test. A slot with a _data twin runs once per row that the twin adds,
// reading the row's columns with QFETCH.
class TestGroundwater : public QObject {
    Q_OBJECT
private slots:
    void erfMatchesStd_data();
    void erfMatchesStd();
    void erfAtZero();
    void workedExample_data();
    void workedExample();
    void zeroDistanceIsOneMillimetre();
    void mixingDepthCappedAtAquifer();
    void verticalSpread_data();
    void verticalSpread();
    void dairZeroTakesKocAsPartition();
    void soilIndexTakesLargerLayer();
    void guardedIndicesGiveZero_data();
    void guardedIndicesGiveZero();
    void surfaceWaterWithCleanRiver();
    void zeroDivisors_data();
    void zeroDivisors();
    void groundwaterTarget_data();
    void groundwaterTarget();
    void requiredValuesEmpty_data();
    void requiredValuesEmpty();
    void vanishingGapIsGuarded();
    void inputTable_data();
    void inputTable();
};

// The solubility the free product's index cannot do without, empty: not
// computable, naming the field, never a 0 index nor an empty one without a
// word. (An empty KocKol or H is taken as 0: inputTable.)
void TestGroundwater::requiredValuesEmpty_data()
{
    QTest::addColumn<bool>("surface");
    QTest::newRow("point of compliance") << false;
    QTest::newRow("surface water") << true;
}

void TestGroundwater::requiredValuesEmpty()
{
    QFETCH(bool, surface);
    const SiteParams s = exampleSite();
    // Num() is the empty value, here standing for the solubility. Each other argument matches the
    // helpers, so the missing solubility is the only cause the result can report.
    const Result r = surface ? RischioRisIdrSup(s, Sorgente::P, kAcquesuperf, kSup, kProf, kFalda, kEluato,
                                                Num(), kDair, kLimite, kKocKol, kH, false)
                             : RischioPuntoConf(s, Sorgente::P, kSup, kProf, kFalda, kEluato, Num(), kDair,
                                                kLimite, kKocKol, kH, false);
    QVERIFY(r.isNotComputable());
    QCOMPARE(r.cause(), Result::Cause::RequiredNull);
    // The reason must name the missing field exactly, so a maintainer renaming the field's label
    // must update this string.
    QCOMPARE(QString::fromLatin1(r.reason()), QStringLiteral("Sol"));
}

// A gap between the aquifer's bottom and the contaminated thickness so thin
// that its square underflows: the depth limit's divisor is 0, and the index
// is not computable, never the result of an unguarded division.
void TestGroundwater::vanishingGapIsGuarded()
{
    SiteParams s = exampleSite();
    // Gap SpessAcq − Sd = 5e-167 m. Its square, 2.5e-333, is below the smallest denormal double
    // and becomes 0, which makes Fz's divisor exactly zero.
    s.SpessAcq = 1e-166;
    s.SpessAcqConMigFas = 5e-167;
    const TermiTrasporto t = CalcolaTrasporto(s, false, Sorgente::F, kDair, kLimite, kKocKol, kH, false);
    QVERIFY(t.Fz.isNotComputable());
    QCOMPARE(QString::fromLatin1(t.Fz.reason()), QStringLiteral("SpessAcq - Sd"));
    // The not-computable Fz must carry through to the index rather than produce a number.
    QVERIFY(pointIndex(s, Sorgente::F, kLimite).isNotComputable());
}

void TestGroundwater::erfMatchesStd_data()
{
    QTest::addColumn<double>("x");
    // The list includes 0.141421 and 0.619292, the rz and ry values of the worked example, so Erf
    // is checked at the arguments the transport chain actually uses.
    for (double x : {1e-3, 0.05, 0.141421, 0.3, 0.619292, 1.0, 1.5, 2.2, 3.0, 5.0})
        QTest::addRow("%g", x) << x;
}

void TestGroundwater::erfMatchesStd()
{
    QFETCH(double, x);
    // Absolute agreement within 2e-7 of the standard library. Oddness is checked exactly, without
    // tolerance.
    QVERIFY(std::abs(Erf(x) - std::erf(x)) <= 2e-7);
    QCOMPARE(Erf(-x), -Erf(x));
}

void TestGroundwater::erfAtZero()
{
    // Erf(0) is required to be about 1e-9 and strictly positive, not 0, so callers that divide by
    // or compare against it never meet an exact zero.
    QVERIFY(Erf(0.0) > 0.0);
    QVERIFY(std::abs(Erf(0.0) - 1e-9) < 1e-12);
}

void TestGroundwater::workedExample_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("expected");
    // The published example (three to five digits there), worked to six.
    QTest::newRow("ry") << "ry" << 0.619292;
    QTest::newRow("rz") << "rz" << 0.141421;
    QTest::newRow("dm") << "dm" << 5.12546;
    QTest::newRow("LDF") << "LDF" << 14.8577;
    QTest::newRow("u") << "u" << 0.270270;
    QTest::newRow("Fz") << "Fz" << 0.158519;
    QTest::newRow("DAF") << "DAF" << 10.1934;
    QTest::newRow("groundwater index F") << "pF" << 9.81025;
    QTest::newRow("groundwater index S") << "pS" << 2.99806;
    // The same site worked by hand for the other sources and the river
    // (200 m away, 1 m3/s upstream at 0.001 mg/l, 0.01 m3/s drained).
    QTest::newRow("groundwater index E") << "pE" << 3.301396e-1;
    QTest::newRow("groundwater index P") << "pP" << 2.652841e4;
    QTest::newRow("surface-water index S") << "sS" << 1.181263e-4;
    QTest::newRow("surface-water index E") << "sE" << 1.300779e-5;
    QTest::newRow("surface-water index F") << "sF" << 3.870026e-4;
    QTest::newRow("surface-water index P") << "sP" << 1.182279;
}

void TestGroundwater::workedExample()
{
    QFETCH(QString, quantity);
    QFETCH(double, expected);
    const SiteParams s = exampleSite();
    const TermiTrasporto t = chain(s);
    Result r;
    // The first seven codes read the transport terms directly. Anything starting with 'p' goes to
    // pointIndex; every other code is taken as a surface index.
    if (quantity == "ry") r = t.ry;
    else if (quantity == "rz") r = t.rz;
    else if (quantity == "dm") r = t.dm;
    else if (quantity == "LDF") r = t.LDF;
    else if (quantity == "u") r = t.u;
    else if (quantity == "Fz") r = t.Fz;
    else if (quantity == "DAF") r = t.DAF;
    else if (quantity.startsWith('p')) r = pointIndex(s, sourceOf(quantity.mid(1)));
    else r = surfaceIndex(s, sourceOf(quantity.mid(1)));
    QVERIFY2(r.hasValue(), r.reason());
    // On failure, the message prints the value to 8 significant digits so a drift can be compared
    // with the six-digit table.
    QVERIFY2(near(r.value(), expected, 5e-5), qPrintable(QString::number(r.value(), 'g', 8)));
}

void TestGroundwater::zeroDistanceIsOneMillimetre()
{
    SiteParams zero = exampleSite(), mm = exampleSite();
    // A distance of 0 must behave exactly like 1 mm. If a zero distance were not replaced, ry and
    // DAF would be evaluated at 0.
    zero.DistPuntoConf = 0;
    mm.DistPuntoConf = 0.001; // 0.1 cm
    const TermiTrasporto a = chain(zero), b = chain(mm);
    QVERIFY(a.DAF.hasValue());
    // Both ry and DAF must agree to 1e-12 relative, so the substitution has to happen before
    // either term is computed.
    QVERIFY(near(a.ry.value(), b.ry.value(), 1e-12));
    QVERIFY(near(a.DAF.value(), b.DAF.value(), 1e-12));
}

void TestGroundwater::mixingDepthCappedAtAquifer()
{
    SiteParams s = exampleSite();
    // sqrt(0.0112) * LunSor alone exceeds the 10 m aquifer, also with the
    // length in hundredths towards the river.
    s.LunSor = 100000;
    // QCOMPARE requires dm to be exactly SpessAcq, so the cap must return the aquifer thickness
    // itself and not a recomputed value.
    QCOMPARE(chain(s).dm.value(), s.SpessAcq);
    // Same cap on the river path, which uses the surface flag and the soil source.
    QCOMPARE(CalcolaTrasporto(s, true, Sorgente::S, kDair, kLimite, kKocKol, kH, false).dm.value(),
             s.SpessAcq);
}

void TestGroundwater::verticalSpread_data()
{
    QTest::addColumn<double>("SpessAcq");
    QTest::addColumn<double>("DistPuntoConf");
    QTest::addColumn<double>("expected");
    // Contaminated thickness Sd = 2 m, vertical dispersivity 50 cm.
    QTest::newRow("thick aquifer, before its bottom (xb 12800 cm)") << 10.0 << 100.0 << Erf(0.141421);
    QTest::newRow("thick aquifer, beyond its bottom") << 10.0 << 200.0 << Erf(200.0 / 1600.0);
    // When the aquifer is no thicker than the 2 m plume, there is no room to spread vertically and
    // Fz is exactly 1. Beyond xb it falls back to an Erf value.
    QTest::newRow("aquifer as thick as the plume") << 2.0 << 100.0 << 1.0;
    QTest::newRow("thinner aquifer, within xb (200 cm)") << 1.0 << 1.0 << 1.0;
    QTest::newRow("thinner aquifer, beyond xb") << 1.0 << 100.0 << Erf(1.0);
}

void TestGroundwater::verticalSpread()
{
    QFETCH(double, SpessAcq);
    QFETCH(double, DistPuntoConf);
    QFETCH(double, expected);
    SiteParams s = exampleSite();
    s.SpessAcq = SpessAcq;
    s.DistPuntoConf = DistPuntoConf;
    // Only SpessAcq and DistPuntoConf differ from the example site, so each row isolates the
    // branch that the aquifer thickness and distance select.
    const Result Fz = chain(s).Fz;
    QVERIFY2(Fz.hasValue(), Fz.reason());
    QVERIFY2(near(Fz.value(), expected, 1e-5), qPrintable(QString::number(Fz.value(), 'g', 8)));
}

void TestGroundwater::dairZeroTakesKocAsPartition()
{
    const SiteParams s = exampleSite();
    // Three partitions are built: Dair 0 for an organic, the example Dair for a metal, and the
    // example Dair for an organic. Dair 0 must reproduce the metal's u and S1 exactly, while the
    // organic must differ.
    const TermiTrasporto noDair = chain(s, 0.0, false), metal = chain(s, kDair, true),
                         organic = chain(s);
    QCOMPARE(noDair.u.value(), metal.u.value());
    QCOMPARE(noDair.S1.value(), metal.S1.value());
    QVERIFY(organic.u.value() != metal.u.value());
    // An empty Dair is no statement about the substance: its own fractions.
    QCOMPARE(chain(s, std::nullopt).u.value(), organic.u.value());
}

void TestGroundwater::soilIndexTakesLargerLayer()
{
    const SiteParams s = exampleSite();
    // Soil concentrations are given swapped (5, 2) and then (2, 5). Equal indices show the soil
    // source reads the larger of the two layers, whichever argument carries it.
    const Result a = RischioPuntoConf(s, Sorgente::S, 5, 2, kFalda, kEluato, kSol, kDair, kLimite,
                                      kKocKol, kH, false);
    const Result b = RischioPuntoConf(s, Sorgente::S, 2, 5, kFalda, kEluato, kSol, kDair, kLimite,
                                      kKocKol, kH, false);
    QCOMPARE(a.value(), b.value());
    const Result c = RischioRisIdrSup(s, Sorgente::S, kAcquesuperf, 2, 5, kFalda, kEluato, kSol,
                                      kDair, kLimite, kKocKol, kH, false);
    // Swapped layers on the river path must match surfaceIndex, which passes 5 then 2.
    QCOMPARE(c.value(), surfaceIndex(s, Sorgente::S).value());
}

void TestGroundwater::guardedIndicesGiveZero_data()
{
    QTest::addColumn<bool>("surface");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QVariant>("limite");
    QTest::addColumn<QVariant>("eluato");
    QTest::addColumn<QVariant>("acquesuperf");

    // An invalid QVariant stands for an empty Num, as the num lambda in the test body converts it.
    const QVariant null;
    QTest::newRow("P, limit 0") << false << "P" << QVariant(0.0) << QVariant(kEluato) << null;
    QTest::newRow("P, limit empty") << false << "P" << null << QVariant(kEluato) << null;
    QTest::newRow("F, limit 0") << false << "F" << QVariant(0.0) << QVariant(kEluato) << null;
    QTest::newRow("F, limit empty") << false << "F" << null << QVariant(kEluato) << null;
    QTest::newRow("S, limit 0") << false << "S" << QVariant(0.0) << QVariant(kEluato) << null;
    QTest::newRow("E, eluate 0") << false << "E" << QVariant(kLimite) << QVariant(0.0) << null;
    // The limit is also 0 here. An eluate index against limit 0 alone is not computable
    // (zeroDivisors), so the empty eluate must be tested before the limit divides.
    QTest::newRow("E, eluate empty") << false << "E" << QVariant(0.0) << null << null;
    QTest::newRow("river, target 0") << true << "F" << QVariant(kLimite) << QVariant(kEluato) << QVariant(0.0);
    // Limit 0 with the soil source on the river path is not computable by itself (zeroDivisors),
    // so an empty river target must yield 0 before that divisor is checked.
    QTest::newRow("river, target empty") << true << "S" << QVariant(0.0) << QVariant(kEluato) << null;
}

void TestGroundwater::guardedIndicesGiveZero()
{
    QFETCH(bool, surface);
    QFETCH(QString, source);
    QFETCH(QVariant, limite);
    QFETCH(QVariant, eluato);
    QFETCH(QVariant, acquesuperf);
    // An invalid QVariant becomes std::nullopt and any other value becomes a Num of its double.
    auto num = [](const QVariant &v) { return v.isValid() ? Num(v.toDouble()) : std::nullopt; };
    const SiteParams s = exampleSite();
    const Result r =
        surface ? RischioRisIdrSup(s, sourceOf(source), num(acquesuperf), kSup, kProf, kFalda,
                                   num(eluato), kSol, kDair, num(limite), kKocKol, kH, false)
                : RischioPuntoConf(s, sourceOf(source), kSup, kProf, kFalda, num(eluato), kSol,
                                   kDair, num(limite), kKocKol, kH, false);
    QVERIFY2(r.hasValue(), r.reason());
    // These cases must give a computed index of exactly 0, not a not-computable result.
    QCOMPARE(r.value(), 0.0);
}

void TestGroundwater::surfaceWaterWithCleanRiver()
{
    SiteParams s = exampleSite();
    // With no upstream concentration, the river receives only groundwater at kFalda/DAF. That is
    // diluted by Qf/(Qr+Qf), divided by the target and scaled by 1/100, exactly as expected below.
    s.ConcRisIdrSup = 0;
    const double daf =
        CalcolaTrasporto(s, true, Sorgente::F, kDair, kLimite, kKocKol, kH, false).DAF.value();
    const double Qf = s.PortFalda, Qr = s.PortRisIdrSup;
    const double expected = (kFalda / daf) * Qf / (kAcquesuperf * (Qr + Qf)) / 100;
    QVERIFY(near(surfaceIndex(s, Sorgente::F).value(), expected, 1e-12));
}

void TestGroundwater::zeroDivisors_data()
{
    QTest::addColumn<bool>("surface");
    QTest::addColumn<QString>("source");
    // A comma-separated list is allowed, so one row can zero several site fields at once.
    QTest::addColumn<QString>("fields"); // set to 0; "ConcLimite" is the argument
    QTest::addColumn<QString>("reason"); // "" when the index stays computable

    QTest::newRow("transverse dispersivity") << false << "F" << "DispTra" << "DispTra";
    QTest::newRow("vertical dispersivity") << false << "P" << "DispVer" << "DispVer";
    QTest::newRow("longitudinal dispersivity") << true << "F" << "DispLon" << "DispLon";
    QTest::newRow("effective porosity") << false << "F" << "PorEff" << "PorEff";
    QTest::newRow("infiltration, soil") << false << "S" << "InfEff" << "InfEff";
    QTest::newRow("infiltration, eluate to river") << true << "E" << "InfEff" << "InfEff";
    // The dissolved-phase source does not read InfEff, so zeroing it must leave a positive,
    // computable index.
    QTest::newRow("infiltration leaves the dissolved phase") << false << "F" << "InfEff" << "";
    QTest::newRow("source length") << false << "S" << "LunSor" << "LunSor";
    QTest::newRow("hydraulic conductivity") << false << "E" << "CondIdr" << "CondIdr";
    QTest::newRow("no flow: dissolved phase") << false << "F" << "GradIdr" << "CondIdr*GradIdr";
    QTest::newRow("bulk density") << false << "S" << "DenSec" << "DenSec";
    QTest::newRow("eluate against limit 0") << false << "E" << "ConcLimite" << "ConcLimite";
    QTest::newRow("soil to river against limit 0") << true << "S" << "ConcLimite" << "ConcLimite";
    // With both the drained flow and the upstream concentration at 0, PortFalda is the divisor
    // reported.
    QTest::newRow("river drains nothing, clean upstream")
        << true << "F" << "PortFalda,ConcRisIdrSup" << "PortFalda";
}

void TestGroundwater::zeroDivisors()
{
    QFETCH(bool, surface);
    QFETCH(QString, source);
    QFETCH(QString, fields);
    QFETCH(QString, reason);
    SiteParams s = exampleSite();
    Num limite = kLimite;
    // "ConcLimite" is the function argument, not a site field, so it sets limite and skips the
    // field search.
    for (const QString &name : fields.split(',')) {
        if (name == "ConcLimite") {
            limite = 0.0;
            continue;
        }
        for (const SiteField &f : siteFields())
            if (name == QLatin1String(f.name.data(), qsizetype(f.name.size())))
                s.*f.member = 0.0;
    }
    const Result r = surface ? surfaceIndex(s, sourceOf(source), limite)
                             : pointIndex(s, sourceOf(source), limite);
    // An empty reason means the zeroed field is not a divisor for this index: the index must stay
    // computable and positive.
    if (reason.isEmpty()) {
        QVERIFY2(r.hasValue(), r.reason());
        QVERIFY(r.value() > 0);
        return;
    }
    // If the index is unexpectedly computable, the message shows its value.
    QVERIFY2(r.isNotComputable(), qPrintable(QString::number(r.value())));
    QCOMPARE(QString::fromUtf8(r.reason()), reason);
}

void TestGroundwater::groundwaterTarget_data()
{
    QTest::addColumn<QVariant>("DM471_Falda");
    QTest::addColumn<QVariant>("SfIng");
    QTest::addColumn<QVariant>("SfInal");
    QTest::addColumn<QVariant>("TdiIng");
    QTest::addColumn<QVariant>("TdiInal");
    QTest::addColumn<QVariant>("expected"); // invalid: no target
    QTest::addColumn<QString>("marker");

    const QVariant n;
    // The arithmetic evaluates to about 0.0085167.
    const double cancer = 1e-5 * 70 * 70 * 365 / (0.1 * 2 * 350 * 30); // 8.52E-03
    QTest::newRow("tabulated limit") << QVariant(0.05) << QVariant(0.1) << n << QVariant(0.01) << n
                                     << QVariant(0.05) << "";
    QTest::newRow("slope factor only") << n << QVariant(0.1) << n << n << n << QVariant(cancer) << " *";
    // 0.365 is 0.01 × 70 × 365 / (2 × 350), and the 1e-4 intake below scales linearly to 0.00365.
    QTest::newRow("tolerable intake only") << n << n << n << QVariant(0.01) << n << QVariant(0.365) << " *";
    // The smaller target wins: 0.00852 from the slope factor is below 0.365 from the intake. In
    // the next row, 0.00365 is below 0.00852.
    QTest::newRow("both, carcinogenic smaller")
        << n << QVariant(0.1) << QVariant(0.2) << QVariant(0.01) << QVariant(0.02) << QVariant(cancer)
        << " *";
    QTest::newRow("both, non-carcinogenic smaller")
        << n << QVariant(0.1) << n << QVariant(1e-4) << n << QVariant(0.00365) << " *";
    // Inhalation values alone give no target, and the second row shows an inhalation slope factor
    // is ignored beside an oral intake.
    QTest::newRow("inhalation only") << n << n << QVariant(0.1) << n << QVariant(0.01) << n << " *";
    QTest::newRow("inhalation slope factor, oral intake")
        << n << n << QVariant(0.1) << QVariant(0.01) << n << QVariant(0.365) << " *";
    // An oral intake of 0 counts as no value, and inhalation cannot supply a target, so none
    // results.
    QTest::newRow("oral intake 0") << n << n << n << QVariant(0.0) << QVariant(0.01) << n << " *";
    // A limit stored as 0 is no tabulated limit, as a toxicity value of 0 is none.
    QTest::newRow("tabulated limit 0") << QVariant(0.0) << QVariant(0.1) << n << QVariant(0.01) << n
                                       << QVariant(cancer) << " *";
    QTest::newRow("tabulated limit 0, inhalation only")
        << QVariant(0.0) << n << QVariant(0.1) << n << QVariant(0.01) << n << " *";
}

void TestGroundwater::groundwaterTarget()
{
    QFETCH(QVariant, DM471_Falda);
    QFETCH(QVariant, SfIng);
    QFETCH(QVariant, SfInal);
    QFETCH(QVariant, TdiIng);
    QFETCH(QVariant, TdiInal);
    QFETCH(QVariant, expected);
    QFETCH(QString, marker);
    auto num = [](const QVariant &v) { return v.isValid() ? Num(v.toDouble()) : std::nullopt; };
    Contaminant c;
    c.DM471_Falda = num(DM471_Falda);
    c.SfIng = num(SfIng);
    c.SfInal = num(SfInal);
    c.TdiIng = num(TdiIng);
    c.TdiInal = num(TdiInal);
    const LimiteFalda t = CalcolaLimiteSurrogato(c);
    // A target must exist exactly when the row expects one. Its value is then checked to 1e-12
    // relative.
    QCOMPARE(t.ConcLimite.has_value(), expected.isValid());
    if (t.ConcLimite)
        QVERIFY(near(*t.ConcLimite, expected.toDouble(), 1e-12));
    // " *" marks a target computed from toxicity data; a tabulated limit carries an empty marker.
    QCOMPARE(QString::fromLatin1(t.marcatore().data(), qsizetype(t.marcatore().size())), marker);
}

void TestGroundwater::inputTable_data()
{
    QTest::addColumn<bool>("metal");
    QTest::newRow("organic") << false;
    QTest::newRow("metal") << true;
}

// The table of each index's inputs says what the equations read: each site
// value made no number in turn, and each library value emptied, takes the
// number from exactly the indices whose table names it (a metal reads
// neither organic-carbon fraction nor its Henry constant); a library value
// the table takes as 0 when empty gives the index of 0; each value made 0
// takes the number from exactly the indices whose table names it a divisor.
void TestGroundwater::inputTable()
{
    QFETCH(bool, metal);
    Contaminant base;
    base.Dair = kDair;
    base.KocKol = kKocKol;
    base.H = kH;
    base.Sol = kSol;
    base.Acquesuperf = kAcquesuperf;
    base.Metallo = metal;
    Concentrations k;
    k.ConcSup = kSup;
    k.ConcProf = kProf;
    k.ConcFalda = kFalda;
    k.ConcEluato = kEluato;
    // A tabulated limit of kLimite, so the indices never depend on the surrogate path.
    const LimiteFalda limite{kLimite, false};
    const Receptor chiunque[] = {Receptor::Adulti};
    // Pointers to the library members that the loop below empties or zeroes one at a time, paired
    // with the names the input tables use.
    const std::pair<const char *, Num Contaminant::*> library[] = {
        {"Dair", &Contaminant::Dair}, {"KocKol", &Contaminant::KocKol}, {"H", &Contaminant::H},
        {"Sol", &Contaminant::Sol},   {"Acquesuperf", &Contaminant::Acquesuperf}};
    // Name of the first input listed, or an empty string when none is. Each comparison checks that
    // the perturbed value is the one reported.
    auto nome = [](const std::vector<IngressoLetto> &v) {
        return v.empty() ? QString() : QString::fromLatin1(v[0].ingresso->campo.data(), qsizetype(v[0].ingresso->campo.size()));
    };
    // Filled over all eight indices and compared with HaPresiZero at the end.
    QSet<QString> presoZero; // the library values some index takes as 0
    for (bool surface : {false, true})
        for (Sorgente src : {Sorgente::S, Sorgente::E, Sorgente::F, Sorgente::P}) {
            const QString index = QStringLiteral("%1 %2").arg(surface ? "river" : "point").arg(char(src));
            const std::span<const IngressoPercorso> table = ingressiIndice(src, surface);
            // The unperturbed index must be computable, so every later failure is caused by the
            // one value changed.
            QVERIFY2(IndiceRisorsa(exampleSite(), surface, src, base, k, limite).hasValue(), qPrintable(index));
            for (const SiteField &f : siteFields()) {
                // Site fields without a member pointer cannot be set and are skipped.
                if (!f.member)
                    continue;
                const QString where = index + ": " + QLatin1String(f.name.data(), qsizetype(f.name.size()));
                SiteParams s = exampleSite();
                // A NaN site value must make the index not computable exactly when the table lists
                // that field as read for an adult receptor with this substance.
                s.*f.member = std::nan("");
                const bool named = std::any_of(table.begin(), table.end(), [&](const IngressoPercorso &i) {
                    return i.sito == f.member && ingressoDi(i, Receptor::Adulti, base);
                });
                QVERIFY2(IndiceRisorsa(s, surface, src, base, k, limite).hasValue() != named, qPrintable(where));
                s.*f.member = 0;
                // IngressiZero lists the zeroed inputs that the table names as divisors. The index
                // must be computable exactly when that list is empty, and the list's first entry
                // must be this field.
                const std::vector<IngressoLetto> zeri = IngressiZero(table, chiunque, s, ExposureParams{}, base, k);
                QVERIFY2(IndiceRisorsa(s, surface, src, base, k, limite).hasValue() == zeri.empty(),
                         qPrintable(where + " 0"));
                if (!zeri.empty())
                    QCOMPARE(nome(zeri), QLatin1String(f.name.data(), qsizetype(f.name.size())));
            }
            for (const auto &[name, member] : library) {
                const QString where = index + ": " + name;
                Contaminant c = base;
                c.*member = std::nullopt;
                // vuoti holds the required inputs left empty; presi holds those the table accepts
                // as 0 when empty.
                const std::vector<IngressoLetto> vuoti = IngressiVuoti(table, chiunque, ExposureParams{}, c, k);
                const std::vector<IngressoLetto> presi = IngressiPresiZero(table, c, k);
                if (!presi.empty())
                    presoZero.insert(name);
                const Result r = IndiceRisorsa(exampleSite(), surface, src, c, k, limite);
                // An emptied library value blocks the index exactly when it is required, and the
                // reported field must be that value.
                QVERIFY2(r.hasValue() == vuoti.empty(), qPrintable(where));
                if (!vuoti.empty())
                    QCOMPARE(nome(vuoti), QLatin1String(name));
                // The same member set to 0 rather than emptied.
                c.*member = 0.0;
                const Result zero = IndiceRisorsa(exampleSite(), surface, src, c, k, limite);
                if (!presi.empty()) {
                    QCOMPARE(nome(presi), QLatin1String(name));
                    // A value taken as 0 when empty must give the same index as an explicit 0,
                    // compared exactly.
                    QVERIFY2(r.hasValue() && zero.hasValue() && r.value() == zero.value(), qPrintable(where));
                }
                QVERIFY2(zero.hasValue() == IngressiZero(table, chiunque, exampleSite(), ExposureParams{}, c, k).empty(),
                         qPrintable(where + " 0"));
            }
        }
    // Asked once per substance: whether any index takes one of its values as 0.
    QVERIFY(!HaPresiZero(base, k));
    // For each emptied value, HaPresiZero must agree with whether any of the eight indices took it
    // as 0.
    for (const auto &[name, member] : library) {
        Contaminant c = base;
        c.*member = std::nullopt;
        QVERIFY2(HaPresiZero(c, k) == presoZero.contains(name), name);
    }
}

// Runs the tests without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestGroundwater)
#include "tst_groundwater.moc"
