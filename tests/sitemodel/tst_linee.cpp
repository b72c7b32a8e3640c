// The connector lines: after each script of user actions, exactly which of
// the 54 lines show, and the colour a route gives its water receptor.
#include "copione.h"

#include <QTest>

using namespace vesk::flow;
using namespace vesk::test;

// Qt Test suite with two kinds of check: data-driven scripts that drive a fresh Modello and
// compare the lines it shows, and a static check over the line tables themselves.
class TstLinee : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with visibili by name, and runs visibili once for each row added here.
    void visibili_data();
    void visibili();
    void tabelle();
};

void TstLinee::visibili_data()
{
    // Steps of the script, applied in order to a new model.
    QTest::addColumn<QStringList>("passi");
    // Names of the lines expected to show afterwards; their order does not matter because visibili
    // sorts both lists.
    QTest::addColumn<QStringList>("linee");
    // Extra "name.property=value" expectations handed to verifica; an empty list checks only the
    // lines.
    QTest::addColumn<QStringList>("attese");

    // Human receptors held by a groundwater pathway, so that another group's
    // lines can be watched on their own.
    const QStringList uomo{"+lcFalda", "+ckPE_VapIndFalda"};
    // Exactly the lines that uomo plus "+lcDest_Res" draws on its own, as the human-box row below
    // shows.
    const QStringList lineeFaldaRes{"lnFalda", "lnDestRes_Falda0", "lnDestRes_Falda1", "lnDestRes_Falda2"};

    QTest::newRow("nothing ticked") << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("a soil source joins the label")
        << QStringList{"+lcTerrenoSup"} << QStringList{"lnTerrSup0", "lnTerrSup1"} << QStringList{};
    // Ticking the source enables frFalda, yet no line shows until a pathway box is ticked as well.
    QTest::newRow("the groundwater source alone draws nothing")
        << QStringList{"+lcFalda"} << QStringList{} << QStringList{"frFalda.abil=1"};
    QTest::newRow("the first groundwater pathway draws lnFalda")
        << QStringList{"+lcFalda", "+ckPE_VapApeFalda"} << QStringList{"lnFalda"} << QStringList{};
    // No source is ticked here, yet the box alone shows the surface-soil pathway lines and its
    // three-segment water route.
    QTest::newRow("one leaching box alone")
        << QStringList{"apri:TerrenoSup", "+ckPE_DilSuoSuolo"}
        << QStringList{"lnPE_TerrSup0", "lnPE_TerrSup1", "lnDilSupConf_RisIdrSot0", "lnDilSupConf_RisIdrSot1",
                       "lnDilSupConf_RisIdrSot2"}
        << QStringList{"ckDest_Sott.col=C0FFFF"};
    QTest::newRow("a human box ticked and cleared keeps the leaching's group line")
        << QStringList{"apri:TerrenoSup", "+ckPE_DilSuoSuolo", "+ckPE_IngSuoSuolo", "-ckPE_IngSuoSuolo",
                       "+ckPE_DilSup_RisIdr", "-ckPE_DilSup_RisIdr"}
        << QStringList{"lnPE_TerrSup0", "lnPE_TerrSup1", "lnDilSupConf_RisIdrSot0", "lnDilSupConf_RisIdrSot1",
                       "lnDilSupConf_RisIdrSot2"}
        << QStringList{"ckDest_Sup.col=C0FFFF"};
    QTest::newRow("the deep leaching box alone leaves the surface lines")
        << QStringList{"apri:TerrenoProf", "+ckPE_DilSuoSuolo_Prof"}
        << QStringList{"lnPE_TerrProf0", "lnPE_TerrProf1", "lnDilProConf_RisIdrSot0", "lnDilProConf_RisIdrSot1"}
        << QStringList{};
    QTest::newRow("a cleared water box hides its route, its receptor stays yellow")
        << QStringList{"+lcFalda", "+ckPE_MigFasFalda", "+ckPE_Mig_RisIdr", "-ckPE_Mig_RisIdr"}
        << QStringList{"lnFalda", "lnMigFalConf_RisIdrSot0"}
        << QStringList{"ckDest_Sup.col=C0FFFF", "ckDest_Sott.col=C0FFFF"};
    // Clearing the last box of the groundwater group also drops lnFalda and sets both receptors to
    // a different colour from the row above.
    QTest::newRow("the last water box greys both receptors")
        << QStringList{"+lcFalda", "+ckPE_MigFasFalda", "+ckPE_Mig_RisIdr", "-ckPE_Mig_RisIdr", "-ckPE_MigFasFalda"}
        << QStringList{} << QStringList{"ckDest_Sup.col=E0E0E0", "ckDest_Sott.col=E0E0E0"};
    QTest::newRow("a human box reaches a receptor another source holds")
        << uomo + QStringList{"+lcDest_Res", "apri:TerrenoSup", "+ckPE_VapIndSup"}
        << lineeFaldaRes + QStringList{"lnPE_TerrSup0", "lnPE_TerrSup1", "lnDestRes_TerrSup0", "lnDestRes_TerrSup1"}
        << QStringList{};
    // Shared script for the next two rows; after it the lnDestRes_TerrSup lines are absent, even
    // though the surface group line shows.
    const QStringList fermata = uomo + QStringList{"+lcDest_Res", "+lcTerrenoSup", "apri:TerrenoSup",
                                                   "+ckPE_DilSuoSuolo", "+ckPE_VapIndSup"};
    const QStringList lineeFermata = lineeFaldaRes + QStringList{"lnTerrSup0", "lnTerrSup1", "lnPE_TerrSup0",
                                                                 "lnPE_TerrSup1", "lnDilSupConf_RisIdrSot0",
                                                                 "lnDilSupConf_RisIdrSot1", "lnDilSupConf_RisIdrSot2"};
    QTest::newRow("the surface routine stops early while its group line shows")
        << fermata << lineeFermata << QStringList{};
    // Unticking and reticking the residential receptor is the only difference from the row above,
    // and it adds the two missing lines.
    QTest::newRow("the receptor's own routine then draws the line")
        << fermata + QStringList{"-lcDest_Res", "+lcDest_Res"}
        << lineeFermata + QStringList{"lnDestRes_TerrSup0", "lnDestRes_TerrSup1"} << QStringList{};
    // Ticks all four sources, one pathway for each and the industrial receptor; lineeCom holds the
    // ten lines that this receptor adds.
    const QStringList tutte{"+lcTerrenoSup", "+lcTerrenoProf", "+lcFalda", "+lcProdotto", "conc:1",
                            "+ckPE_ConDerSuolo", "+ckPE_VapOut", "+ckPE_VapApeFalda", "+ckPE_VapApeProdotto",
                            "+lcDest_Com"};
    const QStringList lineeTutte{"lnTerrSup0", "lnTerrSup1", "lnTerrProf0", "lnTerrProf1", "lnProdotto0",
                                 "lnProdotto1", "lnPE_TerrSup0", "lnPE_TerrSup1", "lnPE_TerrProf0",
                                 "lnPE_TerrProf1", "lnFalda", "lnPE_ProdLib0", "lnPE_ProdLib1"};
    const QStringList lineeCom{"lnDestCom_TerrSup0", "lnDestCom_TerrSup1", "lnDestCom_TerrSup2",
                               "lnDestCom_TerrProf0", "lnDestCom_TerrProf1", "lnDestCom_Falda0",
                               "lnDestCom_Falda1", "lnDestCom_Prod0", "lnDestCom_Prod1", "lnDestCom_Prod2"};
    QTest::newRow("the industrial receptor joins every source") << tutte << lineeTutte + lineeCom << QStringList{};
    QTest::newRow("unticking it hides every lnDestCom_ line")
        << tutte + QStringList{"-lcDest_Com"} << lineeTutte << QStringList{};
    QTest::newRow("ticking it again shows them")
        << tutte + QStringList{"-lcDest_Com", "+lcDest_Com"} << lineeTutte + lineeCom << QStringList{};
    // Adds the residential receptor while dropping the deep source: every TerrProf line goes,
    // including its lnDestCom_ ones, the residential lines of the other three sources appear, and
    // the deep source's count is expected to be zero.
    QTest::newRow("unticking the deep source hides its lines")
        << tutte + QStringList{"+lcDest_Res", "-lcTerrenoProf"}
        << QStringList{"lnTerrSup0", "lnTerrSup1", "lnProdotto0", "lnProdotto1", "lnPE_TerrSup0", "lnPE_TerrSup1",
                       "lnFalda", "lnPE_ProdLib0", "lnPE_ProdLib1", "lnDestCom_TerrSup0", "lnDestCom_TerrSup1",
                       "lnDestCom_TerrSup2", "lnDestCom_Falda0", "lnDestCom_Falda1", "lnDestCom_Prod0",
                       "lnDestCom_Prod1", "lnDestCom_Prod2", "lnDestRes_TerrSup0", "lnDestRes_TerrSup1",
                       "lnDestRes_Falda0", "lnDestRes_Falda1", "lnDestRes_Falda2", "lnDestRes_Prod0",
                       "lnDestRes_Prod1", "lnDestRes_Prod2"}
        << QStringList{"conta.TerrenoProf=0"};
    // With lnapl set to 0, the ticked free-product source shows no line at all.
    QTest::newRow("no free-product substance hides its source line")
        << QStringList{"+lcProdotto", "lnapl:0"} << QStringList{} << QStringList{};
}

void TstLinee::visibili()
{
    QFETCH(QStringList, passi);
    QFETCH(QStringList, linee);
    QFETCH(QStringList, attese);
    // A fresh model per row, so no row inherits another's ticks; the controls are initialised
    // before any step runs.
    Modello m;
    m.InizializzaControlli();
    // esegui reports a failed step as text; an empty string means every step applied, and any
    // other text appears in the failure message.
    QCOMPARE(esegui(m, passi), QString());
    QStringList visibili = lineeVisibili(m);
    // Sorting both lists makes the comparison ignore order while still catching a missing, extra
    // or doubled line.
    visibili.sort();
    linee.sort();
    QCOMPARE(visibili, linee);
    // Every failed expectation is joined into one message, so a single run shows all the
    // mismatches.
    const QStringList errori = verifica(m, attese);
    QVERIFY2(errori.isEmpty(), qPrintable(errori.join("; ")));
}

// Each line belongs to one family of one source, and the one drawn
// dash-dot-dot is the surface soil's vertical leg to the workers.
void TstLinee::tabelle()
{
    // Collects every line seen so far; a repeat means a line is listed twice, whether in two
    // families, two groups or two routes.
    QSet<Linea> viste;
    for (Gruppo g : kGruppi) {
        const LineeGruppo &l = linee(g);
        // The four families of a group; a line may sit in only one of them, and its table entry
        // must name this group.
        for (auto famiglia : {l.sorgente, l.gruppo, l.versoRes, l.versoCom})
            for (Linea x : famiglia) {
                QVERIFY(!viste.contains(x));
                QCOMPARE(dati(x).gruppo, g);
                viste.insert(x);
            }
    }
    // Water-route segments are listed apart from the groups; each must belong to the same group as
    // the route's box.
    for (const RottaAcqua &r : rotteAcqua())
        for (Linea x : r.segmenti) {
            QVERIFY(!viste.contains(x));
            QCOMPARE(dati(x).gruppo, dati(r.casella).gruppo);
            viste.insert(x);
        }
    // Since no repeats are allowed, equal counts mean the tables list kNumLinee distinct lines.
    QCOMPARE(viste.size(), kNumLinee);
    // Linea(k) walks the enum as 0..kNumLinee-1; exactly one line, lnDestCom_TerrSup1, must use
    // the dash-dot-dot stroke, and every other line must not.
    for (int k = 0; k < kNumLinee; ++k)
        QCOMPARE(dati(Linea(k)).tratto == TrattoLinea::LineaPuntoPunto, Linea(k) == Linea::lnDestCom_TerrSup1);
}

// Builds a main without a GUI application; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TstLinee)
#include "tst_linee.moc"
