// Level-1 screening: the counts before a window opens, the exceedance classes
// and the grid each comparison prepares.
#include "contaminants/confronto.h"

#include "common/vesk.h"
#include "fixture.h"

#include <QtTest>

using namespace vesk;
using namespace vesk::test;

Q_DECLARE_METATYPE(vesk::TipoConfronto)
Q_DECLARE_METATYPE(vesk::EsitoSuolo)

class TstScreening : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        modVesk().iLingua = 1;
        modVesk().iSepDecimale = 44;
        modVesk().iSepAltro = 46;
    }

    void checksBeforeOpening_data();
    void checksBeforeOpening();
    void soilClass_data();
    void soilClass();
    void groundwaterLimit_data();
    void groundwaterLimit();
    void columnSets_data();
    void columnSets();
    void rowsLimitsAndMissingSubstances();

private:
    TempSettings m_settings;
};

void TstScreening::checksBeforeOpening_data()
{
    QTest::addColumn<double>("soil");
    QTest::addColumn<double>("water");
    QTest::addColumn<TipoConfronto>("tipo");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<bool>("soilSI");
    QTest::addColumn<bool>("waterSI");

    const auto dm = TipoConfronto::DM471, uomo = TipoConfronto::LagUomo,
               risorsa = TipoConfronto::LagRisorsa;
    QTest::newRow("nothing, DM471") << 0.0 << 0.0 << dm << 318 << false << false;
    QTest::newRow("nothing, LAG people") << 0.0 << 0.0 << uomo << 328 << false << false;
    QTest::newRow("nothing, LAG resource") << 0.0 << 0.0 << risorsa << 318 << false << false;
    QTest::newRow("soil only") << 3.0 << 0.0 << dm << 0 << true << false;
    QTest::newRow("water only, DM471") << 0.0 << 0.1 << dm << 0 << false << true;
    QTest::newRow("water only, LAG people refuses") << 0.0 << 0.1 << uomo << 328 << false << false;
    QTest::newRow("water only, LAG resource") << 0.0 << 0.1 << risorsa << 0 << false << true;
    QTest::newRow("both, LAG people shows no water") << 3.0 << 0.1 << uomo << 0 << true << false;
    QTest::newRow("both, LAG resource") << 3.0 << 0.1 << risorsa << 0 << true << true;
}

void TstScreening::checksBeforeOpening()
{
    QFETCH(double, soil);
    QFETCH(double, water);
    QFETCH(TipoConfronto, tipo);
    QFETCH(int, refusal);
    QFETCH(bool, soilSI);
    QFETCH(bool, waterSI);

    Progetto p;
    p.seleziona(kArsenico, 0.0, 0.0);
    p.seleziona(kBenzene, soil, water);
    p.seleziona(kAlluminio, QVariant(), QVariant()); // Null counts as nothing
    const VerificaConfronto v = Verifica(*p.db, tipo);
    QCOMPARE(v.rifiuto, refusal);
    QCOMPARE(v.suoloSI, soilSI);
    QCOMPARE(v.faldaSI, waterSI);
}

void TstScreening::soilClass_data()
{
    QTest::addColumn<QVariant>("c");
    QTest::addColumn<double>("res");
    QTest::addColumn<double>("ind");
    QTest::addColumn<EsitoSuolo>("esito");

    QTest::newRow("under both") << QVariant(5.0) << 10.0 << 100.0 << EsitoSuolo::Nessuno;
    QTest::newRow("equal to RES") << QVariant(10.0) << 10.0 << 100.0 << EsitoSuolo::Nessuno;
    QTest::newRow("over RES") << QVariant(50.0) << 10.0 << 100.0 << EsitoSuolo::Res;
    QTest::newRow("equal to IND") << QVariant(100.0) << 10.0 << 100.0 << EsitoSuolo::Res;
    QTest::newRow("over both") << QVariant(150.0) << 10.0 << 100.0 << EsitoSuolo::ResInd;
    QTest::newRow("limits reversed") << QVariant(50.0) << 100.0 << 10.0 << EsitoSuolo::Ind;
    QTest::newRow("RES only, over") << QVariant(50.0) << 10.0 << 0.0 << EsitoSuolo::Res;
    QTest::newRow("RES only, under") << QVariant(5.0) << 10.0 << 0.0 << EsitoSuolo::Nessuno;
    QTest::newRow("IND only, over") << QVariant(150.0) << 0.0 << 100.0 << EsitoSuolo::Ind;
    QTest::newRow("IND only, under") << QVariant(50.0) << 0.0 << 100.0 << EsitoSuolo::Nessuno;
    QTest::newRow("no limits") << QVariant(1e9) << 0.0 << 0.0 << EsitoSuolo::Nessuno;
    QTest::newRow("Null concentration") << QVariant() << 10.0 << 100.0 << EsitoSuolo::Nessuno;
    QTest::newRow("zero concentration") << QVariant(0.0) << 10.0 << 100.0 << EsitoSuolo::Nessuno;
}

void TstScreening::soilClass()
{
    QFETCH(QVariant, c);
    QFETCH(double, res);
    QFETCH(double, ind);
    QFETCH(EsitoSuolo, esito);
    QCOMPARE(ClassificaSuolo(c, res, ind), esito);
}

void TstScreening::groundwaterLimit_data()
{
    QTest::addColumn<QVariant>("c");
    QTest::addColumn<double>("limit");
    QTest::addColumn<bool>("over");
    QTest::newRow("just under") << QVariant(0.49) << 0.5 << false;
    QTest::newRow("equal") << QVariant(0.5) << 0.5 << false;
    QTest::newRow("just over") << QVariant(0.6) << 0.5 << true;
    QTest::newRow("no limit") << QVariant(0.6) << 0.0 << false;
    QTest::newRow("Null") << QVariant() << 0.5 << false;
}

void TstScreening::groundwaterLimit()
{
    QFETCH(QVariant, c);
    QFETCH(double, limit);
    QFETCH(bool, over);
    QCOMPARE(SuperaFalda(c, limit), over);
}

void TstScreening::columnSets_data()
{
    QTest::addColumn<TipoConfronto>("tipo");
    QTest::addColumn<bool>("soilSI");
    QTest::addColumn<bool>("waterSI");
    QTest::addColumn<QList<int>>("headings");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("soilCol");
    QTest::addColumn<int>("waterCol");

    using L = QList<int>;
    QTest::newRow("DM471 both") << TipoConfronto::DM471 << true << true
                                << L{923, 924, 170, 171, 925, 174}
                                << L{3500, 1800, 2150, 2150, 2150, 2150} << 1 << 4;
    QTest::newRow("DM471 soil") << TipoConfronto::DM471 << true << false << L{923, 924, 170, 171}
                                << L{3500, 1800, 2150, 2150} << 1 << -1;
    QTest::newRow("DM471 water") << TipoConfronto::DM471 << false << true << L{923, 925, 174}
                                 << L{3500, 1800, 2150} << -1 << 1;
    QTest::newRow("LAG people never water") << TipoConfronto::LagUomo << true << true
                                            << L{923, 924, 172, 173} << L{3500, 2000, 2000, 2000}
                                            << 1 << -1;
    QTest::newRow("LAG resource both") << TipoConfronto::LagRisorsa << true << true
                                       << L{923, 924, 172, 173, 925, 175}
                                       << L{3500, 2000, 2000, 2000, 2000, 2000} << 1 << 4;
    QTest::newRow("LAG resource water") << TipoConfronto::LagRisorsa << false << true
                                        << L{923, 925, 175} << L{3500, 2000, 2000} << -1 << 1;
    QTest::newRow("neither") << TipoConfronto::DM471 << false << false << L{} << L{} << -1 << -1;
}

void TstScreening::columnSets()
{
    QFETCH(TipoConfronto, tipo);
    QFETCH(bool, soilSI);
    QFETCH(bool, waterSI);
    QFETCH(QList<int>, headings);
    QFETCH(QList<int>, widths);
    QFETCH(int, soilCol);
    QFETCH(int, waterCol);

    Progetto p;
    p.seleziona(kArsenico, 30.0, 0.02);
    const TabellaConfronto t = PreparaConfronto(*p.db, tipo, soilSI, waterSI);
    QList<int> h, w;
    for (const ColonnaConfronto &c : t.colonne) {
        h << c.intestazione;
        w << c.larghezza;
    }
    QCOMPARE(h, headings);
    QCOMPARE(w, widths);
    QCOMPARE(t.colonnaSuolo, soilCol);
    QCOMPARE(t.colonnaFalda, waterCol);
    for (const RigaConfronto &r : t.righe)
        QCOMPARE(r.testi.size(), h.size());
}

void TstScreening::rowsLimitsAndMissingSubstances()
{
    Progetto p;
    p.limiti(kFtalato, "DM471_Res", "DM471_Ind", "DM471_Falda", 10.0, QVariant(), 0.5);
    p.seleziona(kFtalato, 50.0, 0.6);
    p.seleziona(kArsenico, 30.0, 0.01);          // RES 20 exceeded, groundwater equal
    p.seleziona(kAlluminio, 1e6, QVariant());   // no soil limits, Null groundwater
    p.seleziona(424242, 1.0, 1.0);              // not in the library

    const TabellaConfronto t = PreparaConfronto(*p.db, TipoConfronto::DM471, true, true);
    QCOMPARE(t.avvisi.size(), 1);
    QVERIFY(t.avvisi.first().contains(QStringLiteral(" 424242 = ")));
    QVERIFY(t.avvisi.first().endsWith(QStringLiteral(" non trovato in archivio Contaminanti")));

    QCOMPARE(t.righe.size(), 3); // Alluminio, Arsenico, Di-2-etilesilftalato
    const RigaConfronto &al = t.righe.at(0), &as = t.righe.at(1), &ft = t.righe.at(2);
    QCOMPARE(al.idContaminante, kAlluminio);
    QCOMPARE(al.testi, QStringList({p.nome(kAlluminio), "1000000", "", "", "", "0,2"}));
    QCOMPARE(al.suolo, EsitoSuolo::Nessuno);
    QCOMPARE(al.falda, false);
    QCOMPARE(as.testi, QStringList({"Arsenico", "30", "20", "50", "0,01", "0,01"}));
    QCOMPARE(as.suolo, EsitoSuolo::Res);
    QCOMPARE(as.falda, false);
    QCOMPARE(ft.testi.at(0), p.nome(kFtalato)); // the apostrophe survives
    QCOMPARE(ft.suolo, EsitoSuolo::Res);          // one limit only still colours
    QCOMPARE(ft.falda, true);

    modVesk().iLingua = 2; // English names, Italian order
    const TabellaConfronto en = PreparaConfronto(*p.db, TipoConfronto::LagRisorsa, true, true);
    QCOMPARE(en.righe.at(1).idContaminante, kArsenico);
    QCOMPARE(en.righe.at(1).testi.at(0), p.nome(kArsenico, "Description"));
    QCOMPARE(en.righe.at(1).testi.at(2), QString()); // no LAG limits in the library
    QCOMPARE(en.righe.at(1).suolo, EsitoSuolo::Nessuno);
}

QTEST_GUILESS_MAIN(TstScreening)
#include "tst_screening.moc"
