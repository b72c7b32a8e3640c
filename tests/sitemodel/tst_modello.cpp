// The site model's rules without a window: ticking and unticking, the
// cascades they start, the replay of a stored row, what a save writes and
// what a right press or the concentrations label hand over.
#include "copione.h"

#include <QTest>

using namespace vesk;
using namespace vesk::flow;
using namespace vesk::test;

// Data-driven QtTest suite: for each slot X with an X_data partner, QtTest runs X once per row the
// partner adds, and QFETCH reads that row's columns by name. Every run builds its own Modello, so
// no state carries from one row to the next.
class TstModello : public QObject {
    Q_OBJECT

private slots:
    // Slots come in pairs, except cascataDelRecettoreAcqua, which has no data table and checks a
    // single sequence of calls.
    void regole_data();
    void regole();
    void cascataDelRecettoreAcqua();
    void caricamento_data();
    void caricamento();
    void salvataggio_data();
    void salvataggio();
    void premutoDestro_data();
    void premutoDestro();
    void concentrazioni_data();
    void concentrazioni();
};

void TstModello::regole_data()
{
    // Steps take the forms '+name', '-name', 'apri:Group', 'name=value', 'lnapl:N' and 'conc:N'
    // and are handed to esegui in the order listed.
    QTest::addColumn<QStringList>("passi");
    // Expectations are 'name=value' strings, with suffixes such as .abil, .col and .clic for a
    // box's state, and 'conta.Group=N' for a group's counter.
    QTest::addColumn<QStringList>("attese");

    // An empty step list checks the state InizializzaControlli alone leaves, before any tick.
    QTest::newRow("a closed group's boxes are out of reach")
        << QStringList{}
        << QStringList{"ckPE_IngSuoSuolo.clic=0", "ckPE_IngSuoSuolo.abil=1", "frTerrenoSup.abil=0",
                       "frTerrenoSup.col=E0E0E0", "lcDest_Res.abil=0", "lcDest_Res.col=C0C0C0", "frUomo.col=404040",
                       "lcTerrenoSup.col=8080FF", "lcFalda.col=C0FFC0", "lcProdotto.col=FFC0C0"};
    // The tick alone leaves frTerrenoSup.abil at 0, and only the 'apri:' step in the next row
    // brings it to 1.
    QTest::newRow("a source tick enables the label, not the group")
        << QStringList{"+lcTerrenoSup"}
        << QStringList{"conc.abil=1", "conc.col=C0FFFF", "frTerrenoSup.abil=0", "ckPE_IngSuoSuolo.clic=0"};
    QTest::newRow("an opened group takes its colour")
        << QStringList{"+lcTerrenoSup", "apri:TerrenoSup"}
        << QStringList{"frTerrenoSup.abil=1", "frDil_Sup_RisIdr.col=8080FF", "ckPE_DilSuoSuolo.col=8080FF",
                       "ckPE_IngSuoSuolo.clic=1", "frTerrenoProf.abil=0"};
    // One human box moves conta.TerrenoSup from 0 to 1 and enables both receptor boxes while
    // leaving their values at 0.
    QTest::newRow("a surface human box enables the human receptors")
        << QStringList{"apri:TerrenoSup", "+ckPE_IngSuoSuolo"}
        << QStringList{"conta.TerrenoSup=1", "frUomo.abil=1", "lcDest_Res.abil=1", "lcDest_Com.abil=1",
                       "lcDest_Res.col=C0FFFF", "lcDest_Com.col=C0FFFF", "lcDest_Res=0", "lcDest_Com=0"};
    // The untick both disables the receptors and resets the two ticks given to them earlier, so
    // lcDest_Res and lcDest_Com read 0 again.
    QTest::newRow("its untick disables, clears and greys them")
        << QStringList{"apri:TerrenoSup", "+ckPE_IngSuoSuolo", "+lcDest_Res", "+lcDest_Com", "-ckPE_IngSuoSuolo"}
        << QStringList{"conta.TerrenoSup=0", "frUomo.abil=0", "lcDest_Res.abil=0", "lcDest_Res=0",
                       "lcDest_Com=0", "lcDest_Res.col=E0E0E0", "lcDest_Com.col=E0E0E0"};
    // ckPE_DilSup_RisIdr raises the counter to 1 like a human box, yet it enables only the
    // surface-water receptor ckDest_Sup, not lcDest_Com.
    QTest::newRow("the counted surface-water box alone leaves the human receptors off")
        << QStringList{"apri:TerrenoSup", "+ckPE_DilSup_RisIdr"}
        << QStringList{"conta.TerrenoSup=1", "lcDest_Com.abil=0", "frRis_Idr.abil=1", "ckDest_Sup=1",
                       "ckDest_Sup.abil=1", "ckDest_Sott=0", "ckDest_Sott.abil=0"};
    // After the human box goes on and off, the counter sits at 1 from the surface-water box, and
    // both human receptors stay enabled.
    QTest::newRow("but keeps them on after the last human box")
        << QStringList{"apri:TerrenoSup", "+ckPE_DilSup_RisIdr", "+ckPE_IngSuoSuolo", "-ckPE_IngSuoSuolo"}
        << QStringList{"conta.TerrenoSup=1", "lcDest_Com.abil=1", "lcDest_Res.abil=1"};
    // Both counted boxes unticked bring the counter to 0, yet the receptors remain enabled,
    // because the last change came from the surface-water box and not from a human box.
    QTest::newRow("receptors stay on with every counter at 0")
        << QStringList{"apri:TerrenoSup", "+ckPE_IngSuoSuolo", "+ckPE_DilSup_RisIdr", "-ckPE_IngSuoSuolo",
                       "-ckPE_DilSup_RisIdr"}
        << QStringList{"conta.TerrenoSup=0", "lcDest_Com.abil=1", "lcDest_Res.abil=1", "frUomo.abil=1"};
    // Ticking and unticking ckPE_VapApeSup on top of the previous steps is that human box change,
    // after which lcDest_Com and frUomo are disabled.
    QTest::newRow("until the next human box change")
        << QStringList{"apri:TerrenoSup", "+ckPE_IngSuoSuolo", "+ckPE_DilSup_RisIdr", "-ckPE_IngSuoSuolo",
                       "-ckPE_DilSup_RisIdr", "+ckPE_VapApeSup", "-ckPE_VapApeSup"}
        << QStringList{"lcDest_Com.abil=0", "frUomo.abil=0"};
    // Unlike the surface group's surface-water box, the deep one leaves conta.TerrenoProf at 0 and
    // the human receptors off, yet still ticks ckDest_Sup.
    QTest::newRow("the deep leaching to surface water is not counted")
        << QStringList{"apri:TerrenoProf", "+ckPE_DilPro_RisIdr"}
        << QStringList{"conta.TerrenoProf=0", "lcDest_Com.abil=0", "ckDest_Sup=1"};
    // Two deep boxes give conta.TerrenoProf=2 while conta.TerrenoSup stays 0, so each group keeps
    // its own count.
    QTest::newRow("a deep human box counts in its own group")
        << QStringList{"apri:TerrenoProf", "+ckPE_VapInd", "+ckPE_VapOut"}
        << QStringList{"conta.TerrenoProf=2", "conta.TerrenoSup=0", "lcDest_Res.abil=1"};
    // Migration ticks and enables ckDest_Sott only, while ckDest_Sup stays 0 and disabled.
    // conta.Falda also stays 0, so this box is not counted.
    QTest::newRow("groundwater migration ticks the groundwater resource only")
        << QStringList{"+lcFalda", "+ckPE_MigFasFalda"}
        << QStringList{"frFalda.abil=1", "frMigr_Conf.col=C0FFC0", "frRis_Idr.abil=1", "ckDest_Sott=1",
                       "ckDest_Sott.abil=1", "ckDest_Sup=0", "ckDest_Sup.abil=0", "conta.Falda=0"};
    // Unlike a soil source, ticking lcFalda alone enables frFalda but leaves the conc label
    // disabled.
    QTest::newRow("the groundwater source opens its group and leaves the label alone")
        << QStringList{"+lcFalda"} << QStringList{"frFalda.abil=1", "conc.abil=0", "conc.col=E0E0E0"};
    // Order matters: -lcTerrenoSup re-evaluates conc while lcFalda is still ticked, and only the
    // final -lcFalda brings it to 0, clears ckPE_VapIndFalda and zeroes conta.Falda.
    QTest::newRow("its untick re-evaluates the label, then closes the group")
        << QStringList{"+lcFalda", "+lcTerrenoSup", "-lcTerrenoSup", "+ckPE_VapIndFalda", "-lcFalda"}
        << QStringList{"conc.abil=0", "frFalda.abil=0", "ckPE_VapIndFalda=0", "conta.Falda=0",
                       "lcDest_Res.abil=0"};
    // With lcFalda ticked, the re-evaluation started by -lcTerrenoSup leaves conc.abil at 1,
    // whereas +lcFalda on its own left it at 0.
    QTest::newRow("the label stays on for a ticked groundwater source")
        << QStringList{"+lcFalda", "+lcTerrenoSup", "-lcTerrenoSup"} << QStringList{"conc.abil=1"};
    // -ckDest_Sott clears both ticked groundwater pathway boxes, the receptor itself and
    // frRis_Idr's enabled state. cascataDelRecettoreAcqua checks the order of the Click calls this
    // sets off.
    QTest::newRow("clearing the groundwater resource clears its four boxes")
        << QStringList{"+lcFalda", "apri:Prodotto", "+ckPE_MigFasFalda", "+ckPE_MigFasProdotto", "-ckDest_Sott"}
        << QStringList{"ckPE_MigFasFalda=0", "ckPE_MigFasProdotto=0", "ckDest_Sott=0", "ckDest_Sott.abil=0",
                       "frRis_Idr.abil=0", "ckDest_Sott.col=E0E0E0", "ckDest_Sup.col=E0E0E0"};
    // -ckDest_Sup clears only the surface-water pathway ckPE_Mig_RisIdr. ckPE_MigFasFalda and
    // ckDest_Sott stay at 1, so frRis_Idr remains enabled.
    QTest::newRow("clearing the surface-water resource leaves the other side")
        << QStringList{"+lcFalda", "+ckPE_MigFasFalda", "+ckPE_Mig_RisIdr", "-ckDest_Sup"}
        << QStringList{"ckPE_Mig_RisIdr=0", "ckPE_MigFasFalda=1", "ckDest_Sott=1", "ckDest_Sup=0",
                       "ckDest_Sup.abil=0", "frRis_Idr.abil=1", "conta.Falda=0"};
    // ckDest_Sup drops to 0 but keeps the same .col value as ckDest_Sott while ckPE_MigFasFalda is
    // still ticked.
    QTest::newRow("a reached water receptor keeps its colour while another water box is ticked")
        << QStringList{"+lcFalda", "+ckPE_MigFasFalda", "+ckPE_Mig_RisIdr", "-ckPE_Mig_RisIdr"}
        << QStringList{"ckDest_Sup=0", "ckDest_Sup.col=C0FFFF", "ckDest_Sott.col=C0FFFF"};
    // Mirroring needs both groups open, and then ticking ckPE_DilSuoSuolo also sets
    // ckPE_DilSuoSuolo_Prof to 1. The next three rows check the untick from the deep side and each
    // group open on its own.
    QTest::newRow("with both soil groups open the leaching boxes mirror each other")
        << QStringList{"apri:TerrenoSup", "apri:TerrenoProf", "+ckPE_DilSuoSuolo"}
        << QStringList{"ckPE_DilSuoSuolo_Prof=1", "ckDest_Sott=1"};
    QTest::newRow("the untick mirrors back from the deep box")
        << QStringList{"apri:TerrenoSup", "apri:TerrenoProf", "+ckPE_DilSuoSuolo", "-ckPE_DilSuoSuolo_Prof"}
        << QStringList{"ckPE_DilSuoSuolo=0", "ckDest_Sott=0", "ckDest_Sott.abil=0"};
    QTest::newRow("with the deep group closed the surface box changes nothing else")
        << QStringList{"apri:TerrenoSup", "+ckPE_DilSuoSuolo"}
        << QStringList{"ckPE_DilSuoSuolo_Prof=0", "ckDest_Sott=1"};
    QTest::newRow("with the surface group closed the deep box changes nothing else")
        << QStringList{"apri:TerrenoProf", "+ckPE_DilSuoSuolo_Prof"}
        << QStringList{"ckPE_DilSuoSuolo=0", "ckDest_Sott=1"};
    // The final untick of the deep box still mirrors to the surface box, ending with both boxes
    // and ckDest_Sott at 0.
    QTest::newRow("opening the second group does not copy the first box")
        << QStringList{"apri:TerrenoSup", "+ckPE_DilSuoSuolo", "apri:TerrenoProf", "+ckPE_DilSuoSuolo_Prof",
                       "-ckPE_DilSuoSuolo_Prof"}
        << QStringList{"ckPE_DilSuoSuolo=0", "ckDest_Sott=0"};
    // -lcTerrenoSup closes only the surface group, since frTerrenoProf.abil stays 1, yet it zeroes
    // the leaching boxes in both groups. Only the surface box takes the cleared colour; the deep
    // box keeps its own.
    QTest::newRow("closing either soil group clears the shared leaching in both")
        << QStringList{"+lcTerrenoSup", "+lcTerrenoProf", "apri:TerrenoSup", "apri:TerrenoProf",
                       "+ckPE_DilSuoSuolo", "-lcTerrenoSup"}
        << QStringList{"ckPE_DilSuoSuolo=0", "ckPE_DilSuoSuolo_Prof=0", "frTerrenoSup.abil=0",
                       "frTerrenoProf.abil=1", "ckDest_Sott=0", "ckPE_DilSuoSuolo.col=E0E0E0",
                       "ckPE_DilSuoSuolo_Prof.col=0080FF"};
    // Closing the group resets, in one step, both of its ticked boxes, its counter, the receptor
    // it enabled and the conc label.
    QTest::newRow("closing a group zeroes its counter and closes the receptors")
        << QStringList{"+lcTerrenoSup", "apri:TerrenoSup", "+ckPE_IngSuoSuolo", "+ckPE_ConDerSuolo", "+lcDest_Com",
                       "-lcTerrenoSup"}
        << QStringList{"conta.TerrenoSup=0", "ckPE_IngSuoSuolo=0", "ckPE_ConDerSuolo=0", "lcDest_Com=0",
                       "lcDest_Com.abil=0", "frUomo.abil=0", "conc.abil=0", "ckPE_IngSuoSuolo.col=E0E0E0"};
    // lcDest_Res keeps value 1 and stays enabled after the surface group closes, because
    // conta.Falda is still 1 from ckPE_VapIndFalda.
    QTest::newRow("closing one group keeps receptors another group holds")
        << QStringList{"+lcTerrenoSup", "apri:TerrenoSup", "+ckPE_IngSuoSuolo", "+lcFalda", "+ckPE_VapIndFalda",
                       "+lcDest_Res", "-lcTerrenoSup"}
        << QStringList{"conta.TerrenoSup=0", "conta.Falda=1", "lcDest_Res=1", "lcDest_Res.abil=1"};
    // A 'name=2' step stores 2 directly. A greyed box plus a ticked one leave ckDest_Sott at 1,
    // while the greyed box alone, in the next row, leaves it at 2.
    QTest::newRow("a greyed water box with a ticked one gives the receptor 1")
        << QStringList{"+lcFalda", "ckPE_MigFasFalda=2", "apri:TerrenoSup", "+ckPE_DilSuoSuolo"}
        << QStringList{"ckDest_Sott=1", "ckDest_Sott.abil=1"};
    QTest::newRow("a greyed water box alone greys the receptor")
        << QStringList{"+lcFalda", "ckPE_MigFasFalda=2"} << QStringList{"ckDest_Sott=2", "ckDest_Sott.abil=1"};
    // Setting 2 and then ticking and unticking the box ends with conta.TerrenoSup at 0, so the
    // greyed value and the user's tick are not counted twice.
    QTest::newRow("a greyed human box counts once, also when the user ticks it")
        << QStringList{"apri:TerrenoSup", "ckPE_IngSuoSuolo=2", "+ckPE_IngSuoSuolo", "-ckPE_IngSuoSuolo"}
        << QStringList{"conta.TerrenoSup=0", "lcDest_Res.abil=0"};
    // 'lnapl:0' withdraws the whole free-product source, including its ticked pathway and
    // ckDest_Sott, and disables conc. 'lnapl:1' in the next row leaves every value as it was.
    QTest::newRow("no free-product substance withdraws the source")
        << QStringList{"+lcProdotto", "apri:Prodotto", "+ckPE_MigFasProdotto", "lnapl:0"}
        << QStringList{"lcProdotto=0", "lcProdotto.abil=0", "lcProdotto.clic=0", "lcProdotto.col=E0E0E0",
                       "frProdotto.abil=0", "ckPE_MigFasProdotto=0", "ckDest_Sott=0", "conc.abil=0"};
    QTest::newRow("a free-product substance leaves it as it is")
        << QStringList{"+lcProdotto", "apri:Prodotto", "+ckPE_MigFasProdotto", "lnapl:1"}
        << QStringList{"lcProdotto=1", "lcProdotto.abil=1", "frProdotto.abil=1", "ckPE_MigFasProdotto=1"};
}

// Steps run on a model prepared by InizializzaControlli. esegui must return an empty string, so
// any text it returns shows up in the QCOMPARE failure.
void TstModello::regole()
{
    QFETCH(QStringList, passi);
    QFETCH(QStringList, attese);
    Modello m;
    m.InizializzaControlli();
    QCOMPARE(esegui(m, passi), QString());
    // Every entry verifica returns is joined with '; ', so a single failure message shows all the
    // mismatches of the row.
    const QStringList errori = verifica(m, attese);
    QVERIFY2(errori.isEmpty(), qPrintable(errori.join("; ")));
}

// Clearing the groundwater resource while two of its boxes are ticked: the
// first box's Click ticks the receptor again inside the receptor's own
// cascade; the second clears it for good.
void TstModello::cascataDelRecettoreAcqua()
{
    Modello m;
    // Unlike regole, no InizializzaControlli call comes before the steps here, nor in salvataggio,
    // premutoDestro or concentrazioni.
    QCOMPARE(esegui(m, {"+lcFalda", "apri:Prodotto", "+ckPE_MigFasFalda", "+ckPE_MigFasProdotto"}), QString());
    QStringList clic;
    // The observer records each Click together with the box's value read at that moment, so the
    // list shows intermediate values and not only the end state.
    m.osservaClick = [&](Casella c) {
        clic << nomeQt(dati(c).nome) + "="
                    + QString::number(m.valore(c));
    };
    // A single user click on the receptor starts the whole cascade.
    m.clicUtente(Casella::ckDest_Sott);
    // Expected order: the receptor is cleared, the first pathway box is cleared, the receptor is
    // set back to 1 inside that box's cascade, the second box is cleared, and the receptor is
    // cleared again.
    QCOMPARE(clic, (QStringList{"ckDest_Sott=0", "ckPE_MigFasFalda=0", "ckDest_Sott=1", "ckPE_MigFasProdotto=0",
                                "ckDest_Sott=0"}));
    // The final read confirms that the last write of the cascade, 0, is the one that stays.
    QCOMPARE(m.valore(Casella::ckDest_Sott), 0);
}

void TstModello::caricamento_data()
{
    // When vuota is true the model is loaded with no stored row at all.
    QTest::addColumn<bool>("vuota");
    // The stored row is given as 'Field=value' strings, with 'null' standing for an empty field.
    QTest::addColumn<QStringList>("campi");
    QTest::addColumn<QStringList>("attese");

    QTest::newRow("no row: the designed look")
        << true << QStringList{}
        << QStringList{"lcTerrenoSup=0", "frTerrenoSup.abil=0", "lcDest_Res.abil=0", "lcDest_Res.col=C0C0C0",
                       "conc.abil=0", "frRis_Idr.abil=0"};
    // A surface source stored without pathways keeps frTerrenoSup closed but enables conc. The
    // deep source in the next row opens its group instead.
    QTest::newRow("surface source without pathways: group closed")
        << false << QStringList{"TerrenoSup=1"}
        << QStringList{"lcTerrenoSup=1", "frTerrenoSup.abil=0", "conc.abil=1", "conc.col=C0FFFF"};
    QTest::newRow("deep source without pathways: group open")
        << false << QStringList{"TerrenoProf=1"}
        << QStringList{"lcTerrenoProf=1", "frTerrenoProf.abil=1", "frTerrenoSup.abil=0"};
    // Stored leaching with only the deep source still opens the surface group, and both
    // ckPE_DilSuoSuolo and its deep twin load as 1.
    QTest::newRow("deep soil only, with leaching: the surface group opens too")
        << false << QStringList{"TerrenoProf=1", "DilFalda=1", "Eluato=1", "DestRisIdrSot=1"}
        << QStringList{"lcTerrenoSup=0", "frTerrenoSup.abil=1", "ckPE_DilSuoSuolo=1", "ckPE_DilSuoSuolo_Prof=1",
                       "frTerrenoProf.abil=1", "ckDest_Sott=1", "ckDest_Sott.abil=1"};
    QTest::newRow("leaching stored without the deep source stays on the surface box")
        << false << QStringList{"TerrenoSup=1", "DilFalda=1", "DestRisIdrSot=1"}
        << QStringList{"ckPE_DilSuoSuolo=1", "ckPE_DilSuoSuolo_Prof=0", "frTerrenoProf.abil=0"};
    // A stored receptor keeps value 1 yet loads disabled, since the only counted box is the
    // surface-water one, as in the tick rules of regole.
    QTest::newRow("a receptor stored without human pathways loads ticked but off")
        << false << QStringList{"DestRes=1", "TerrenoSup=1", "DilSuoloSup_RisIdr=1", "DestRisIdrSup=1"}
        << QStringList{"lcDest_Res=1", "lcDest_Res.abil=0", "lcDest_Res.col=C0C0C0", "conta.TerrenoSup=1",
                       "ckDest_Sup=1"};
    // Falda is listed before its pathways, and conta.Falda still ends at 2 from the two stored
    // pathways.
    QTest::newRow("groundwater source before its pathways keeps their count")
        << false << QStringList{"Falda=1", "VapIndFalda=1", "MigFase_RisIdr=1", "DestInd=1", "DestRisIdrSup=1"}
        << QStringList{"lcFalda=1", "frFalda.abil=1", "conta.Falda=2", "lcDest_Com=1", "lcDest_Com.abil=1",
                       "ckDest_Sup=1", "conc.abil=1"};
    QTest::newRow("free-product pathways open their group")
        << false << QStringList{"ProdottoLibero=1", "VapApeProdLib=1", "DestRes=1"}
        << QStringList{"lcProdotto=1", "frProdotto.abil=1", "ckPE_VapApeProdotto=1", "conta.Prodotto=1",
                       "lcDest_Res=1"};
    // A stored 2 loads as a greyed box with value 2, yet it counts once and opens its group.
    QTest::newRow("a stored 2 greys its box and counts")
        << false << QStringList{"TerrenoSup=1", "IngestSuolo=2"}
        << QStringList{"ckPE_IngSuoSuolo=2", "conta.TerrenoSup=1", "frTerrenoSup.abil=1", "lcDest_Res.abil=1"};
    // 7, -1, 0.5 and null all load as 0 and leave conta.TerrenoSup at 0, while a 1 or a 2 loads as
    // itself in the other rows.
    QTest::newRow("empty and out-of-range switches read 0")
        << false << QStringList{"TerrenoSup=null", "IngestSuolo=7", "ContDerm=-1", "DestRes=0.5", "Falda=null"}
        << QStringList{"lcTerrenoSup=0", "ckPE_IngSuoSuolo=0", "ckPE_ConDerSuolo=0", "lcDest_Res=0", "lcFalda=0",
                       "conta.TerrenoSup=0"};
    // With ContDerm null the surface group stays closed, even though IngestSuolo=1 loads and
    // counts.
    QTest::newRow("a sum with an empty term opens nothing")
        << false << QStringList{"TerrenoSup=1", "IngestSuolo=1", "ContDerm=null"}
        << QStringList{"ckPE_IngSuoSuolo=1", "frTerrenoSup.abil=0", "conta.TerrenoSup=1"};
    // All 28 switches at 1 give counts of 7, 2, 3 and 2 for the surface, deep, groundwater and
    // free-product groups.
    QTest::newRow("every switch on")
        << false
        << QStringList{"TerrenoSup=1", "TerrenoProf=1", "Falda=1", "ProdottoLibero=1", "Eluato=1", "IngestSuolo=1",
                       "ContDerm=1", "InaIndPol=1", "InaApePol=1", "VapIndSuoloSup=1", "VapApeSuoloSup=1",
                       "VapIndSuoloPro=1", "VapApeSuoloPro=1", "VapIndFalda=1", "VapApeFalda=1",
                       "VapIndProdLib=1", "VapApeProdLib=1", "DilFalda=1", "DilSuoloSup_RisIdr=1",
                       "DilSuoloPro_RisIdr=1", "MigFaseFalda=1", "MigFase_RisIdr=1", "MigFaseProdLib=1",
                       "MigFaseProdLib_RisIdr=1", "DestRes=1", "DestInd=1", "DestRisIdrSot=1", "DestRisIdrSup=1"}
        << QStringList{"conta.TerrenoSup=7", "conta.TerrenoProf=2", "conta.Falda=3", "conta.Prodotto=2",
                       "ckPE_DilSuoSuolo_Prof=1", "lcDest_Res=1", "lcDest_Com=1", "ckDest_Sott=1", "ckDest_Sup=1",
                       "frProd_RisIdr.abil=1", "conc.abil=1", "ckDest_Sott.col=C0FFFF"};
}

void TstModello::caricamento()
{
    QFETCH(bool, vuota);
    QFETCH(QStringList, campi);
    QFETCH(QStringList, attese);
    Modello m;
    m.InizializzaControlli();
    // std::optional(riga(campi)) wraps the parsed row, and CaricaDati is called only after
    // InizializzaControlli has run on the fresh model.
    m.CaricaDati(vuota ? std::nullopt : std::optional(riga(campi)));
    const QStringList errori = verifica(m, attese);
    QVERIFY2(errori.isEmpty(), qPrintable(errori.join("; ")));
}

void TstModello::salvataggio_data()
{
    QTest::addColumn<QStringList>("passi");
    // Only the fields listed here are compared, and the fields left out are not checked.
    QTest::addColumn<QStringList>("campi"); // "Field=value" as saved

    QTest::newRow("nothing ticked")
        << QStringList{}
        << QStringList{"TerrenoSup=0", "Falda=0", "ProdottoLibero=0", "DilFalda=0", "Eluato=0", "DestRes=0"};
    // A soil source alone writes Eluato=1 even with no pathway ticked, while DilFalda stays 0.
    QTest::newRow("a soil source sets the eluate")
        << QStringList{"+lcTerrenoProf"} << QStringList{"TerrenoProf=1", "Eluato=1", "DilFalda=0"};
    // The deep leaching box alone writes DilFalda=1 and DestRisIdrSot=1, with TerrenoSup still 0.
    QTest::newRow("the deep leaching box is the shared switch")
        << QStringList{"+lcTerrenoProf", "apri:TerrenoProf", "+ckPE_DilSuoSuolo_Prof"}
        << QStringList{"DilFalda=1", "TerrenoSup=0", "TerrenoProf=1", "DestRisIdrSot=1"};
    // Falda is saved from its pathways and not from the lcFalda tick, so with none of them ticked
    // it is 0.
    QTest::newRow("groundwater source without pathways saves Falda 0")
        << QStringList{"+lcFalda"} << QStringList{"Falda=0", "Eluato=0"};
    QTest::newRow("groundwater from any of its four boxes")
        << QStringList{"+lcFalda", "+ckPE_VapApeFalda"}
        << QStringList{"Falda=1", "VapApeFalda=1", "VapIndFalda=0", "MigFaseFalda=0"};
    // Worked case: a greyed VapIndFalda of 2 and a ticked migration box of 1 derive Falda=1, not
    // their sum 3, while VapIndFalda keeps its 2.
    QTest::newRow("a ticked and a greyed box derive 1, not 3")
        << QStringList{"+lcFalda", "ckPE_VapIndFalda=2", "+ckPE_MigFasFalda"}
        << QStringList{"Falda=1", "VapIndFalda=2", "DestRisIdrSot=1"};
    // With only greyed boxes ticked, the derived value is 2, for Falda and ProdottoLibero alike.
    QTest::newRow("greyed boxes alone derive 2")
        << QStringList{"+lcFalda", "ckPE_VapIndFalda=2", "apri:Prodotto", "ckPE_MigFasProdotto=2"}
        << QStringList{"Falda=2", "ProdottoLibero=2", "MigFaseProdLib=2"};
    // Receptors save as ticked, DestInd=1 and DestRes=0, and the free-product surface-water box
    // alone writes DestRisIdrSup=1.
    QTest::newRow("free product from its pathways, receptors as ticked")
        << QStringList{"+lcProdotto", "apri:Prodotto", "+ckPE_VapIndProdotto", "+lcDest_Com",
                       "+ckPE_Mig_Prod_RisIDr"}
        << QStringList{"ProdottoLibero=1", "VapIndProdLib=1", "MigFaseProdLib_RisIdr=1", "DestInd=1",
                       "DestRes=0", "DestRisIdrSup=1", "Eluato=0"};
}

void TstModello::salvataggio()
{
    QFETCH(QStringList, passi);
    QFETCH(QStringList, campi);
    Modello m;
    QCOMPARE(esegui(m, passi), QString());
    const CaratteristicheSito s = m.SalvaDati();
    // For every row here, LimiteAccCanc must read false in what SalvaDati returns.
    QVERIFY(!s.LimiteAccCanc);
    for (const QString &f : campi) {
        const auto kv = f.split('=');
        // Each expected name is looked up among siteModelFields by its Qt name, then compared
        // through the member pointer against a Num built from the parsed double.
        for (const SiteModelField &c : siteModelFields())
            if (nomeQt(c.name) == kv[0])
                QCOMPARE(s.*c.member, Num(kv[1].toDouble()));
    }
}

void TstModello::premutoDestro_data()
{
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QString>("casella");
    // esito holds Apertura::Esito cast to int, and finestra and argomenti are left empty when
    // nothing opens.
    QTest::addColumn<int>("esito");
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QVariantMap>("argomenti");
    const int nulla = int(Apertura::Esito::Nulla);
    const int manca = int(Apertura::Esito::MancanoRecettori);
    const int apre = int(Apertura::Esito::Finestra);
    const QStringList sup{"apri:TerrenoSup"};

    // An unticked box, a greyed one even with a receptor ticked, and a ticked box in a closed
    // group all give Nulla.
    QTest::newRow("unticked box") << sup << "ckPE_IngSuoSuolo" << nulla << "" << QVariantMap();
    QTest::newRow("greyed box") << QStringList{"apri:TerrenoSup", "ckPE_IngSuoSuolo=2", "+lcDest_Res"}
                                << "ckPE_IngSuoSuolo" << nulla << "" << QVariantMap();
    QTest::newRow("ticked box in a closed group") << QStringList{"ckPE_IngSuoSuolo=1", "lcDest_Res=1"}
                                                  << "ckPE_IngSuoSuolo" << nulla << "" << QVariantMap();
    // A human box with no human receptor ticked reports MancanoRecettori instead of opening a
    // window.
    QTest::newRow("human box without a human receptor") << QStringList{"apri:TerrenoSup", "+ckPE_ConDerSuolo"}
                                                        << "ckPE_ConDerSuolo" << manca << "" << QVariantMap();
    // bResidenziale and bCommerciale follow whether lcDest_Res and lcDest_Com are ticked.
    QTest::newRow("residential only")
        << QStringList{"apri:TerrenoSup", "+ckPE_IngSuoSuolo", "+lcDest_Res"} << "ckPE_IngSuoSuolo" << apre
        << "frmProp_IngSuolo" << QVariantMap{{"bResidenziale", true}, {"bCommerciale", false}};
    QTest::newRow("both receptors, deep vapours")
        << QStringList{"apri:TerrenoProf", "+ckPE_VapOut", "+lcDest_Res", "+lcDest_Com"} << "ckPE_VapOut" << apre
        << "frmProp_VapApeSuoloPro" << QVariantMap{{"bResidenziale", true}, {"bCommerciale", true}};
    // This window gets an empty argument map even though a receptor is ticked.
    QTest::newRow("outdoor free-product vapours take no inputs")
        << QStringList{"apri:Prodotto", "+ckPE_VapApeProdotto", "+lcDest_Com"} << "ckPE_VapApeProdotto" << apre
        << "frmProp_VapApeProdLib" << QVariantMap();
    // Surface and deep leaching share one window, and sFrom carries the pressed box's name to tell
    // them apart.
    QTest::newRow("surface leaching names its box")
        << QStringList{"apri:TerrenoSup", "+ckPE_DilSuoSuolo"} << "ckPE_DilSuoSuolo" << apre
        << "frmProp_DilSuoloProf" << QVariantMap{{"sFrom", "ckPE_DilSuoSuolo"}};
    QTest::newRow("deep leaching, same window, its own name")
        << QStringList{"apri:TerrenoProf", "+ckPE_DilSuoSuolo_Prof"} << "ckPE_DilSuoSuolo_Prof" << apre
        << "frmProp_DilSuoloProf" << QVariantMap{{"sFrom", "ckPE_DilSuoSuolo_Prof"}};
    QTest::newRow("deep leaching to surface water")
        << QStringList{"apri:TerrenoProf", "+ckPE_DilPro_RisIdr"} << "ckPE_DilPro_RisIdr" << apre
        << "frmProp_DilSuoloFalda" << QVariantMap{{"sFrom", "ckPE_DilPro_RisIdr"}};
    // With ckDest_Sott last set to 0 after the box went back to 1, a press on the box opens
    // nothing.
    QTest::newRow("point of compliance after its receptor was cleared")
        << QStringList{"+lcFalda", "+ckPE_MigFasFalda", "ckDest_Sott=0", "ckPE_MigFasFalda=1", "ckDest_Sott=0"}
        << "ckPE_MigFasFalda" << nulla << "" << QVariantMap();
    QTest::newRow("groundwater migration, no inputs")
        << QStringList{"+lcFalda", "+ckPE_MigFasFalda"} << "ckPE_MigFasFalda" << apre << "frmProp_MigFasDisFalda"
        << QVariantMap();
    QTest::newRow("free product to surface water, the shared window")
        << QStringList{"apri:Prodotto", "+ckPE_Mig_Prod_RisIDr"} << "ckPE_Mig_Prod_RisIDr" << apre
        << "frmProp_MigFas_RisIdrica" << QVariantMap();
    QTest::newRow("a receptor box opens nothing") << QStringList{"+lcFalda", "+ckPE_MigFasFalda"} << "ckDest_Sott"
                                                  << nulla << "" << QVariantMap();
}

void TstModello::premutoDestro()
{
    QFETCH(QStringList, passi);
    QFETCH(QString, casella);
    QFETCH(int, esito);
    QFETCH(QString, finestra);
    QFETCH(QVariantMap, argomenti);
    Modello m;
    QCOMPARE(esegui(m, passi), QString());
    const int prima = m.valore(test::casella(casella));
    // The press must leave the pressed box's value as it was before the call.
    const Apertura a = m.premutoDestro(test::casella(casella));
    QCOMPARE(int(a.esito), esito);
    QCOMPARE(a.finestra, finestra);
    QCOMPARE(a.argomenti, argomenti);
    QCOMPARE(m.valore(test::casella(casella)), prima);
}

void TstModello::concentrazioni_data()
{
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QVariantMap>("argomenti");
    // This is the answer passed to concentrazioniChiuse once argomentiConcentrazioni has been
    // checked.
    QTest::addColumn<bool>("prodottoLibero");
    QTest::addColumn<QStringList>("attese");
    // Builds the four expected inputs in a fixed order: eluate, surface soil, deep soil, free
    // product.
    auto in = [](bool eluato, bool sup, bool pro, bool lib) {
        return QVariantMap{{"FaldaSI", eluato}, {"SuoloSUP", sup}, {"SuoloPRO", pro}, {"ProdLib", lib}};
    };

    // Groundwater alone sends all four inputs as false, and closing the label opens no soil or
    // free-product group.
    QTest::newRow("groundwater only: all inputs false, no group opens")
        << QStringList{"+lcFalda"} << in(false, false, false, false) << false
        << QStringList{"frTerrenoSup.abil=0", "frTerrenoProf.abil=0", "frProdotto.abil=0", "frFalda.abil=1"};
    // Both soil sources send FaldaSI, SuoloSUP and SuoloPRO as true, and closing the label opens
    // both groups.
    QTest::newRow("both soils open their groups, saved or not")
        << QStringList{"+lcTerrenoSup", "+lcTerrenoProf"} << in(true, true, true, false) << false
        << QStringList{"frTerrenoSup.abil=1", "frTerrenoProf.abil=1", "ckPE_VapInd.col=0080FF"};
    QTest::newRow("free product reported opens its group")
        << QStringList{"+lcProdotto"} << in(false, false, false, true) << true
        << QStringList{"frProdotto.abil=1", "frProd_Conf.col=FFC0C0"};
    // A false answer closes the free-product group and clears its box and ckDest_Sott, but
    // lcProdotto stays ticked, unlike 'lnapl:0' in regole.
    QTest::newRow("no free product closes it and clears its boxes")
        << QStringList{"+lcProdotto", "apri:Prodotto", "+ckPE_MigFasProdotto"} << in(false, false, false, true)
        << false << QStringList{"frProdotto.abil=0", "ckPE_MigFasProdotto=0", "ckDest_Sott=0", "lcProdotto=1"};
    // 'conc:1' gives an earlier yes while lcProdotto is ticked. After its untick, a new true
    // answer opens only the surface group.
    QTest::newRow("an earlier yes does not open the group of an unticked source")
        << QStringList{"+lcProdotto", "conc:1", "-lcProdotto", "+lcTerrenoSup"} << in(true, true, false, false)
        << true << QStringList{"frProdotto.abil=0", "frTerrenoSup.abil=1"};
}

void TstModello::concentrazioni()
{
    QFETCH(QStringList, passi);
    QFETCH(QVariantMap, argomenti);
    QFETCH(bool, prodottoLibero);
    QFETCH(QStringList, attese);
    Modello m;
    QCOMPARE(esegui(m, passi), QString());
    // The arguments are checked on the state the steps left, before the answer is applied and the
    // expectations are verified.
    QCOMPARE(m.argomentiConcentrazioni(), argomenti);
    m.concentrazioniChiuse(prodottoLibero);
    const QStringList errori = verifica(m, attese);
    QVERIFY2(errori.isEmpty(), qPrintable(errori.join("; ")));
}

// QTEST_GUILESS_MAIN runs the suite under a QCoreApplication, so no widget application is created.
QTEST_GUILESS_MAIN(TstModello)
#include "tst_modello.moc"
