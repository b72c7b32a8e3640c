// The diagram's layout as a function of the outer window size and the
// screen: the places the design's worked example gives, the two variants,
// the routes' ends, and wide windows that must not overflow.
#include "sitemodel/disposizione.h"

#include <QTest>

using namespace vesk::flow;

namespace {

const QSize kSchermo(1600, 1000);

QList<double> tops(const Disposizione &d)
{
    QList<double> out;
    for (int k = 0; k < 12; ++k)
        out << d.pannelli[std::size_t(k)].top;
    return out;
}

} // namespace

class TstDisposizione : public QObject {
    Q_OBJECT

private slots:
    void esempio();
    void variante_data();
    void variante();
    void compattaFissa();
    void gruppiInteri_data();
    void gruppiInteri();
    void rotte();
    void schermoLargo();
    void pixel();
};

// An outer size of 15,400 x 11,200 twips.
void TstDisposizione::esempio()
{
    const Disposizione d = CalcolaDisposizione(15400, 11200, kSchermo);
    QVERIFY(!d.compatta);
    QCOMPARE(d.W, 5066);
    QCOMPARE(d.H, 2265);
    QCOMPARE(d.frTestata.width, 15300.0);
    QCOMPARE(d.lbTestata[0].left, 50.0);
    QCOMPARE(d.lbTestata[1].left, 5116.0);
    QCOMPARE(d.lbTestata[2].left, 10182.0);
    QCOMPARE(d.lbTestata[2].width, 5033.0);
    QCOMPARE(d.frOperazioni.top, 10140.0);
    QCOMPARE(d.frOperazioni.width, 15300.0);
    QCOMPARE(d.imgSalva.left, 15300 / 2 - 480.0);
    QCOMPARE(d.imgEsci.left, 15300 / 2 + 480.0);
    const double attese[] = {1695, 3960, 6225, 8490};
    for (std::size_t k = 0; k < 4; ++k) {
        QCOMPARE(d.sorgenti[k].top, attese[k]);
        QCOMPARE(d.sorgenti[k].left, 200.0);
    }
    QCOMPARE(d.lcConcSuolo.left, 2533.0);
    QCOMPARE(d.lcConcSuolo.top, 5030.0);
    for (int k = 0; k < 12; ++k)
        QCOMPARE(d.pannelli[std::size_t(k)].left, 5739.0);
    QCOMPARE(d[Pannello::frUomo].left, 12553.0);
    QCOMPARE(d[Pannello::frUomo].top, 2265.0);
    QCOMPARE(d[Pannello::frRis_Idr].left, 12553.0);
    QCOMPARE(d[Pannello::frRis_Idr].top, 6795.0);
    QCOMPARE(d.separatori[0], (Segmento{5116, 405, 5116, 10140}));
    QCOMPARE(d.separatori[1], (Segmento{10182, 405, 10182, 10140}));
    // General variant: each group's head frame level with its source's top.
    QCOMPARE(d[Pannello::frTerrenoProf].top, 3960.0);
    QCOMPARE(d[Pannello::frFalda].top, 6225.0);
    QCOMPARE(d[Pannello::frProdotto].top, 8490.0);
    QCOMPARE(d[Pannello::frProd_Conf].top, 8490 + 510 + 10.0);
    QCOMPARE(d[Pannello::frProd_RisIdr].top, 8490 + 510 + 10 + 420 + 20.0);
}

void TstDisposizione::variante_data()
{
    QTest::addColumn<QSize>("schermo");
    QTest::addColumn<bool>("compatta");
    QTest::newRow("800 x 600") << QSize(800, 600) << true;
    QTest::newRow("800 x 601") << QSize(800, 601) << false;
    QTest::newRow("1024 x 600") << QSize(1024, 600) << false;
    QTest::newRow("640 x 480") << QSize(640, 480) << false;
}

void TstDisposizione::variante()
{
    QFETCH(QSize, schermo);
    QFETCH(bool, compatta);
    const Disposizione d = CalcolaDisposizione(12000, 9000, schermo);
    QCOMPARE(d.compatta, compatta);
    // The first three frames stand alike in both variants.
    const Disposizione generale = CalcolaDisposizione(12000, 9000, kSchermo);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(d.pannelli[std::size_t(k)], generale.pannelli[std::size_t(k)]);
    const double ln1 = d.separatori[1].x1;
    QCOMPARE(d[Linea::lnDilSupConf_RisIdrSot1].x1, ln1 + (compatta ? 400 : -400));
    QCOMPARE(d[Linea::lnDestRes_Falda1].x1, ln1 + (compatta ? 100 : -100));
    QCOMPARE(d[Linea::lnMigFal_RisIdrSup1].x1, ln1 + (compatta ? 500 : -500));
    QCOMPARE(d[Linea::lnDilSupConf_RisIdrSot2].y1, d[Pannello::frRis_Idr].top + (compatta ? 200 : 400));
    QCOMPARE(d[Linea::lnFalda].y1, d.sorgenti[2].midY() + (compatta ? 200 : 0));
}

// The compact variant stacks the frames from the heading down, whatever the height.
void TstDisposizione::compattaFissa()
{
    const QList<double> attese{605, 2325, 2770, 3305, 3820, 4265, 4800, 5335, 5735, 6225, 6755, 7185};
    for (int altezza : {8000, 11200, 20000})
        QCOMPARE(tops(CalcolaDisposizione(11900, altezza, QSize(800, 600))), attese);
}

void TstDisposizione::gruppiInteri_data()
{
    QTest::addColumn<QSize>("schermo");
    QTest::addColumn<int>("altezza"); // the window's outer height, twips
    QTest::addColumn<bool>("progetto"); // every head frame level with its source
    QTest::newRow("1024 x 600, maximised") << QSize(1024, 600) << 600 * 15 << false;
    // The four groups stacked need the height of the design for 800 x 600.
    QTest::newRow("1024 x 600, under a 20-pixel panel") << QSize(1024, 600) << 580 * 15 << false;
    QTest::newRow("1024 x 768, maximised") << QSize(1024, 768) << 768 * 15 << true;
    QTest::newRow("worked example") << kSchermo << 11200 << true;
    QTest::newRow("800 x 600") << QSize(800, 600) << 600 * 15 << false;
}

// No pathway frame covers the one above it, and every one stands above the
// bottom strip, so that each box can be reached; where the window has the
// room, a group's head frame stands level with its source.
void TstDisposizione::gruppiInteri()
{
    QFETCH(QSize, schermo);
    QFETCH(int, altezza);
    QFETCH(bool, progetto);
    const Disposizione d = CalcolaDisposizione(schermo.width() * 15, altezza, schermo);
    for (int k = 1; k < 12; ++k)
        QVERIFY2(d.pannelli[std::size_t(k)].top >= d.pannelli[std::size_t(k - 1)].bottom(),
                 qPrintable(QString::number(k)));
    QVERIFY(d[Pannello::frProd_RisIdr].bottom() <= d.frOperazioni.top);
    if (progetto) {
        QCOMPARE(d[Pannello::frTerrenoProf].top, d.sorgenti[1].top);
        QCOMPARE(d[Pannello::frFalda].top, d.sorgenti[2].top);
        QCOMPARE(d[Pannello::frProdotto].top, d.sorgenti[3].top);
    }
}

// Routes start on their box, turn at right angles and end on their receptor.
void TstDisposizione::rotte()
{
    const Disposizione d = CalcolaDisposizione(15400, 11200, kSchermo);
    const Rettangolo &uomo = d[Pannello::frUomo];
    const Rettangolo &acqua = d[Pannello::frRis_Idr];
    for (int k = 0; k < kNumLinee; ++k) {
        const Segmento &s = d.linee[std::size_t(k)];
        QVERIFY2(s.x1 == s.x2 || s.y1 == s.y2, dati(Linea(k)).nome.data());
    }
    // Legs join: each segment starts where the previous one ends.
    for (auto [a, b] : {std::pair{Linea::lnDestCom_TerrSup0, Linea::lnDestCom_TerrSup1},
                        {Linea::lnDestCom_TerrSup1, Linea::lnDestCom_TerrSup2},
                        {Linea::lnMigProdConf_RisIdrSot1, Linea::lnMigProdConf_RisIdrSot2},
                        {Linea::lnPE_TerrSup1, Linea::lnPE_TerrSup0}}) {
        QCOMPARE(d[a].x2, d[b].x1);
        QCOMPARE(d[a].y2, d[b].y1);
    }
    const Rettangolo &sup = d[Pannello::frTerrenoSup];
    QCOMPARE(d[Linea::lnDestRes_TerrSup0], (Segmento{sup.right(), sup.top + 200, uomo.midX(), sup.top + 200}));
    QCOMPARE(d[Linea::lnDestRes_TerrSup1].y2, uomo.top);
    QCOMPARE(d[Linea::lnDestCom_TerrSup0].y1, sup.top + 570);
    QCOMPARE(d[Linea::lnDestCom_TerrSup2], (Segmento{uomo.right() + 100, uomo.top + 705 + 270 + 352,
                                                     uomo.right(), uomo.top + 705 + 270 + 352}));
    QCOMPARE(d[Linea::lnDestCom_Falda1].y2, uomo.top + 705 + 270 + 705);
    QCOMPARE(d[Linea::lnDestRes_Prod2].x2, uomo.left);
    QCOMPARE(d[Linea::lnMigProd_RisIdrSup1].y2, acqua.bottom());
    QCOMPARE(d[Linea::lnMigFalConf_RisIdrSot0].x2, acqua.left);
    QCOMPARE(d[Linea::lnDilPro_RisIdrSup2], (Segmento{acqua.right() + 170, acqua.top + 660 + 345 + 330 + 100,
                                                      acqua.right(), acqua.top + 660 + 345 + 330 + 100}));
    // From the label to a group: down at the label's right, across to the frame's middle.
    const Rettangolo &prof = d[Pannello::frTerrenoProf];
    QCOMPARE(d[Linea::lnPE_TerrProf1], (Segmento{d.lcConcSuolo.right() - 200, d.lcConcSuolo.top,
                                                 d.lcConcSuolo.right() - 200, prof.top + prof.height / 2}));
    QCOMPARE(d[Linea::lnPE_TerrProf0].x2, prof.left);
    QCOMPARE(d[Linea::lnTerrSup0].x1, d.sorgenti[0].right());
    QCOMPARE(d[Linea::lnTerrSup1].y2, d.lcConcSuolo.top);
}

// A maximised window on a 3840-pixel screen: twice the column width passes
// 32,767, which 16-bit arithmetic could not hold.
void TstDisposizione::schermoLargo()
{
    const Disposizione d = CalcolaDisposizione(3840 * 15, 2160 * 15, QSize(3840, 2160));
    QCOMPARE(d.W, (3840 * 15 - 200) / 3);
    QVERIFY(2 * d.W > 32767);
    QCOMPARE(d[Pannello::frUomo].right(), 3.0 * d.W - 200);
    QCOMPARE(d[Pannello::frRis_Idr].top, 3.0 * d.H);
    QVERIFY(d[Pannello::frUomo].left > d.separatori[1].x1);
    QVERIFY(d.sorgenti[3].bottom() < d.frOperazioni.top);
}

// Twips become pixels once: both edges rounded, so neighbours stay joined.
void TstDisposizione::pixel()
{
    QCOMPARE((Rettangolo{2533.5, 5030, 1830, 1260}.pixel()), QRect(169, 335, 122, 84));
    QCOMPARE((Rettangolo{0, -75, 15300, 480}.pixel()), QRect(0, -5, 1020, 32));
    QCOMPARE((Segmento{5116, 405, 5116, 10140}.pixel()), QLine(341, 27, 341, 676));
}

QTEST_GUILESS_MAIN(TstDisposizione)
#include "tst_disposizione.moc"
