// Concentrations per matrix: the cells loaded, the rules of a typed value,
// the save by row key and the free-product result.
#include "contaminants/matrici.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "fixture.h"

#include <QtTest>

using namespace vesk;
using namespace vesk::test;

class TstMatrices : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { loadLanguage(); }
    void init()
    {
        modVesk().iLingua = 1;
        modVesk().iSepDecimale = 44;
        modVesk().iSepAltro = 46;
    }

    void columnsFollowInputs();
    void commitRules_data();
    void commitRules();
    void loadAndSaveByRowKey();
    void freeProductAsSaved();

private:
    TempSettings m_settings;
};

void TstMatrices::columnsFollowInputs()
{
    using C = ColonnaMatrice;
    QCOMPARE(ColonneMatrici(true, true, true, true), QVector<C>({C::SuoloSup, C::SuoloPro, C::Eluato, C::Lnapl}));
    QCOMPARE(ColonneMatrici(false, true, false, true), QVector<C>({C::SuoloPro, C::Lnapl}));
    QCOMPARE(ColonneMatrici(false, false, false, true), QVector<C>({C::Lnapl}));
    QVERIFY(ColonneMatrici(false, false, false, false).isEmpty());
}

void TstMatrices::commitRules_data()
{
    // Columns shown: surface, deep, eluate. Overall soil value 5.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QList<int>>("messages");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("isNumber");

    using S = QStringList;
    using L = QList<int>;
    QTest::newRow("layer equal to overall") << S{"5", "5", "1"} << 0 << "5" << S{"5", "5", "1"} << L{} << true << true;
    QTest::newRow("layer under overall") << S{"5", "5", "1"} << 0 << "3" << S{"3", "5", "1"} << L{} << true << true;
    QTest::newRow("layer over overall: 320, cell kept")
        << S{"5", "5", "1"} << 0 << "5,1" << S{"5", "5", "1"} << L{320} << false << true;
    QTest::newRow("neither layer keeps overall: 322, back to overall")
        << S{"3", "5", "1"} << 1 << "4" << S{"3", "5", "1"} << L{322} << false << true;
    QTest::newRow("320 then 322") << S{"3", "4", "1"} << 1 << "9" << S{"3", "5", "1"} << L{320, 322} << false << true;
    QTest::newRow("emptied layer stores 0") << S{"5", "5", "1"} << 1 << "" << S{"5", "0", "1"} << L{} << true << true;
    QTest::newRow("eluate has no bound") << S{"5", "5", "1"} << 2 << "70" << S{"5", "5", "70"} << L{} << true << true;
    QTest::newRow("emptied eluate keeps its value") << S{"5", "5", "1,5"} << 2 << "" << S{"5", "5", "1,5"} << L{} << true << true;
    QTest::newRow("two separators refused") << S{"5", "5", "1"} << 0 << "1,2,3" << S{"5", "5", "1"} << L{kTestoNonNumero} << false << false;
    QTest::newRow("lone separator refused") << S{"5", "5", "1"} << 2 << "," << S{"5", "5", "1"} << L{kTestoNonNumero} << false << false;
    QTest::newRow("pasted text refused") << S{"5", "5", "1"} << 2 << "abc" << S{"5", "5", "1"} << L{kTestoNonNumero} << false << false;
    QTest::newRow("minus refused") << S{"5", "5", "1"} << 0 << "-1" << S{"5", "5", "1"} << L{kTestoNonNumero} << false << false;
}

void TstMatrices::commitRules()
{
    QFETCH(QStringList, before);
    QFETCH(int, cell);
    QFETCH(QString, typed);
    QFETCH(QStringList, after);
    QFETCH(QList<int>, messages);
    QFETCH(bool, accepted);
    QFETCH(bool, isNumber);

    const QVector<ColonnaMatrice> colonne = ColonneMatrici(true, true, true, false);
    RigaMatrici r;
    r.riferimento = 5;
    r.celle = before;
    const EsitoCommit e = CommitMatrici(r, colonne, cell, typed);
    QCOMPARE(r.celle, after);
    QCOMPARE(QList<int>(e.messaggi.begin(), e.messaggi.end()), messages);
    QCOMPARE(e.accettato, accepted);
    QCOMPARE(e.numero, isNumber);
    QCOMPARE(e.evidenzia, accepted == false && isNumber);
}

void TstMatrices::loadAndSaveByRowKey()
{
    Progetto p;
    const qint64 benz = p.seleziona(kBenzene, 5.0, 0.0, 5.0, QVariant(), 0.2, QVariant());
    const qint64 arse = p.seleziona(kArsenico, 30.0, 0.0, 30.0, 10.0, QVariant(), 1);
    const qint64 ftal = p.seleziona(kFtalato, QVariant(), 0.0, QVariant(), QVariant(), QVariant(), 0);
    p.seleziona(424242, 1.0);

    const QVector<ColonnaMatrice> colonne = ColonneMatrici(true, true, true, true);
    DatiMatrici d = LeggiMatrici(*p.db, colonne);
    QCOMPARE(d.avvisi.size(), 1);
    QCOMPARE(d.righe.size(), 3);
    // Italian order: Arsenico, Benzene, Di-2-etilesilftalato.
    const RigaMatrici &a = d.righe.at(0), &b = d.righe.at(1), &f = d.righe.at(2);
    QCOMPARE(a.id, arse);
    QCOMPARE(b.id, benz);
    QCOMPARE(f.id, ftal);
    // Null numbers show 0; arsenic cannot form free product whatever is stored.
    QCOMPARE(a.celle, QStringList({"30", "10", "0", "-"}));
    QCOMPARE(a.riferimento, 30.0);
    QCOMPARE(b.celle, QStringList({"5", "0", "0,2", TestoLnapl(StatoLnapl::NonIndicato)}));
    QCOMPARE(f.celle.last(), TestoLnapl(StatoLnapl::No));
    QCOMPARE(f.riferimento, 0.0);

    // Toggling: not stated gives yes, yes gives no, "-" never changes.
    QCOMPARE(CommutaLnapl(d.righe[1], colonne), TestoLnapl(StatoLnapl::Si));
    QCOMPARE(CommutaLnapl(d.righe[2], colonne), TestoLnapl(StatoLnapl::Si));
    QCOMPARE(CommutaLnapl(d.righe[2], colonne), TestoLnapl(StatoLnapl::No));
    QCOMPARE(CommutaLnapl(d.righe[0], colonne), QStringLiteral("-"));

    d.righe[0].celle[0] = "25,5";
    d.righe[1].celle[2] = "0,7";
    // A row deleted meanwhile is skipped.
    p.db->execute("DELETE FROM ContaminantiSelezionati WHERE ID = ?", {ftal});
    SalvaMatrici(*p.db, colonne, d.righe);

    QCOMPARE(p.campo(kArsenico, "ConcSuoloSuperficiale").toDouble(), 25.5);
    QCOMPARE(p.campo(kArsenico, "ConcEluato").toDouble(), 0.0);
    QCOMPARE(p.campo(kArsenico, "Lnapl").toInt(), 1); // "-" is never written
    QCOMPARE(p.campo(kArsenico, "ConcSuolo").toDouble(), 30.0);
    QCOMPARE(p.campo(kBenzene, "ConcEluato").toDouble(), 0.7);
    QCOMPARE(p.campo(kBenzene, "ConcSuoloProfondo").toDouble(), 0.0);
    QCOMPARE(p.campo(kBenzene, "Lnapl").toInt(), 1);
    QCOMPARE(p.db->scalar("SELECT count(*) FROM ContaminantiSelezionati").toInt(), 3);

    // Columns not shown are not touched; a not-stated cell is not written.
    p.db->execute("UPDATE ContaminantiSelezionati SET Lnapl = NULL WHERE ID = ?", {benz});
    const QVector<ColonnaMatrice> soloLnapl = ColonneMatrici(false, false, false, true);
    DatiMatrici d2 = LeggiMatrici(*p.db, soloLnapl);
    d2.righe[0].celle[0] = "0";
    SalvaMatrici(*p.db, soloLnapl, d2.righe);
    QCOMPARE(p.campo(kArsenico, "ConcSuoloSuperficiale").toDouble(), 25.5);
    QVERIFY(p.campo(kBenzene, "Lnapl").isNull());

    // A text that is not a number writes nothing at all.
    d.righe[0].celle[0] = "1";
    d.righe[1].celle[0] = "1,,2";
    QVERIFY_THROWS_EXCEPTION(db::DbError, SalvaMatrici(*p.db, colonne, d.righe));
    QCOMPARE(p.campo(kArsenico, "ConcSuoloSuperficiale").toDouble(), 25.5);
}

void TstMatrices::freeProductAsSaved()
{
    Progetto p;
    QVERIFY(!ProdottoLiberoSalvato(*p.db));
    p.seleziona(kArsenico, 1.0, 0.0, QVariant(), QVariant(), QVariant(), 1); // cannot form it
    QVERIFY(!ProdottoLiberoSalvato(*p.db));
    p.seleziona(kBenzene, 1.0, 0.0, QVariant(), QVariant(), QVariant(), 0);
    QVERIFY(!ProdottoLiberoSalvato(*p.db));
    p.db->execute("UPDATE ContaminantiSelezionati SET Lnapl = 1 WHERE IDContaminante = ?", {kBenzene});
    QVERIFY(ProdottoLiberoSalvato(*p.db));
}

QTEST_GUILESS_MAIN(TstMatrices)
#include "tst_matrices.moc"
