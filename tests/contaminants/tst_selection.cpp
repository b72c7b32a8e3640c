// The contaminant selection: library order, save rules, removal.
#include "contaminants/selezione.h"

#include "common/helpers.h"
#include "common/vesk.h"
#include "fixture.h"

#include <QtTest>

using namespace vesk;
using namespace vesk::test;

class TstSelection : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        modVesk().iLingua = 1;
        modVesk().iSepDecimale = 44;
        modVesk().iSepAltro = 46;
    }

    void libraryInItalianOrderInEitherLanguage();
    void saveRules_data();
    void saveRules();
    void saveRefusesNonNumbersWritingNothing();
    void apostropheNamesAndRemoval();

private:
    TempSettings m_settings;
};

void TstSelection::libraryInItalianOrderInEitherLanguage()
{
    Progetto p;
    const QVector<VoceLibreria> it = LeggiLibreria(*p.db);
    QCOMPARE(it.size(), 113);
    for (qsizetype i = 1; i < it.size(); ++i)
        QVERIFY2(db::compareItalian(it.at(i - 1).nome, it.at(i).nome) <= 0,
                 qPrintable(it.at(i - 1).nome + " > " + it.at(i).nome));

    modVesk().iLingua = 2;
    const QVector<VoceLibreria> en = LeggiLibreria(*p.db);
    QCOMPARE(en.size(), it.size());
    for (qsizetype i = 0; i < en.size(); ++i) {
        QCOMPARE(en.at(i).id, it.at(i).id); // same order
        QCOMPARE(en.at(i).nome, p.nome(en.at(i).id, QStringLiteral("Description")));
    }
    const VoceLibreria ddd = *LeggiVoceLibreria(*p.db, kDDD);
    QCOMPARE(ddd.chiave(), QStringLiteral("ID100"));
    QCOMPARE(ddd.testo(), p.nome(kDDD, QStringLiteral("Description")) + " - "
                 + p.db->scalar("SELECT Cas FROM Contaminanti WHERE ID = 100").toString());

    const QVector<VoceLibreria> rest = VociNonSelezionate(it, {kDDD, kBenzene});
    QCOMPARE(rest.size(), it.size() - 2);
    QVERIFY(std::none_of(rest.begin(), rest.end(), [](const VoceLibreria &v) {
        return v.id == kDDD || v.id == kBenzene;
    }));
}

void TstSelection::saveRules_data()
{
    // stored: the row before the save (soil, surface, deep) or none; typed soil;
    // expected layers afterwards.
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QVariant>("soil");
    QTest::addColumn<QVariant>("surface");
    QTest::addColumn<QVariant>("deep");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("expSoil");
    QTest::addColumn<QVariant>("expSurface");
    QTest::addColumn<QVariant>("expDeep");

    const QVariant null;
    QTest::newRow("new row") << false << null << null << null << "5" << 5.0 << QVariant(5.0) << QVariant(5.0);
    QTest::newRow("new row, soil 0 in both layers")
        << false << null << null << null << "0" << 0.0 << QVariant(0.0) << QVariant(0.0);
    QTest::newRow("new row, empty soil") << false << null << null << null << "" << 0.0 << QVariant(0.0) << QVariant(0.0);
    QTest::newRow("changed soil resets layers")
        << true << QVariant(5.0) << QVariant(3.0) << QVariant(4.0) << "7" << 7.0 << QVariant(7.0) << QVariant(7.0);
    QTest::newRow("unchanged soil keeps layers")
        << true << QVariant(5.0) << QVariant(3.0) << QVariant(4.0) << "5" << 5.0 << QVariant(3.0) << QVariant(4.0);
    QTest::newRow("same value, other spelling keeps layers")
        << true << QVariant(1.5) << QVariant(1.0) << QVariant(0.5) << "1,50" << 1.5 << QVariant(1.0) << QVariant(0.5);
    QTest::newRow("locale separator") << true << QVariant(5.0) << null << null << "1,5" << 1.5 << QVariant(1.5) << QVariant(1.5);
    QTest::newRow("stored Null soil saved as 0, layers kept")
        << true << null << QVariant(2.0) << null << "" << 0.0 << QVariant(2.0) << null;
}

void TstSelection::saveRules()
{
    QFETCH(bool, stored);
    QFETCH(QVariant, soil);
    QFETCH(QVariant, surface);
    QFETCH(QVariant, deep);
    QFETCH(QString, typed);
    QFETCH(double, expSoil);
    QFETCH(QVariant, expSurface);
    QFETCH(QVariant, expDeep);

    Progetto p;
    if (stored)
        p.seleziona(kArsenico, soil, 1.0, surface, deep, 0.3, 1);
    SalvaSelezione(*p.db, {{kArsenico, QString(), typed, QStringLiteral("0,02")}});

    QCOMPARE(p.db->scalar("SELECT count(*) FROM ContaminantiSelezionati").toInt(), 1);
    QCOMPARE(p.campo(kArsenico, "ConcSuolo").toDouble(), expSoil);
    QCOMPARE(p.campo(kArsenico, "ConcFalda").toDouble(), 0.02);
    QCOMPARE(p.db->scalar("SELECT typeof(ConcSuolo) || typeof(ConcFalda) FROM ContaminantiSelezionati")
                 .toString(),
             QStringLiteral("realreal"));
    QCOMPARE(p.campo(kArsenico, "ConcSuoloSuperficiale"), expSurface);
    QCOMPARE(p.campo(kArsenico, "ConcSuoloProfondo"), expDeep);
    if (stored) { // fields of the other window are never touched
        QCOMPARE(p.campo(kArsenico, "ConcEluato").toDouble(), 0.3);
        QCOMPARE(p.campo(kArsenico, "Lnapl").toInt(), 1);
    }
}

void TstSelection::saveRefusesNonNumbersWritingNothing()
{
    const QStringList bad = {"1,2,3", ",", "-1", "abc", "1.5.", "1e"};
    for (const QString &t : bad) {
        Progetto p;
        p.seleziona(kArsenico, 5.0);
        try {
            SalvaSelezione(*p.db, {{kBenzene, QString(), "2", "3"}, {kArsenico, QString(), "9", t}});
            QFAIL(qPrintable("accepted " + t));
        } catch (const db::DbError &e) {
            QCOMPARE(e.kind(), db::DbError::NotANumber);
        }
        QCOMPARE(p.db->scalar("SELECT count(*) FROM ContaminantiSelezionati").toInt(), 1);
        QCOMPARE(p.campo(kArsenico, "ConcSuolo").toDouble(), 5.0);
    }
}

void TstSelection::apostropheNamesAndRemoval()
{
    Progetto p;
    SalvaSelezione(*p.db, {{kFtalato, QString(), "1,5", "0"},
                           {kArsenico, QString(), "30", "0,5"},
                           {kDDD, QString(), "0", "2E-05"}});
    QVector<RigaSelezione> righe = LeggiSelezione(*p.db);
    QCOMPARE(righe.size(), 3);
    // Arsenico, DDD, Di-2-etilesilftalato ...
    QCOMPARE(righe.at(0).idContaminante, kArsenico);
    QCOMPARE(righe.at(1).idContaminante, kDDD);
    QCOMPARE(righe.at(2).idContaminante, kFtalato);
    QCOMPARE(righe.at(2).nome, p.nome(kFtalato));
    QCOMPARE(righe.at(2).suolo, QStringLiteral("1,5"));
    QCOMPARE(righe.at(1).falda, QStringLiteral("2E-05"));

    modVesk().iLingua = 2; // English names, Italian order
    righe = LeggiSelezione(*p.db);
    QCOMPARE(righe.at(1).nome, p.nome(kDDD, QStringLiteral("Description")));
    QCOMPARE(righe.at(2).idContaminante, kFtalato);

    QVERIFY(LeggiVoceLibreria(*p.db, kFtalato).has_value());
    QVERIFY(!LeggiVoceLibreria(*p.db, 99999).has_value());

    RimuoviSelezione(*p.db, kFtalato);
    RimuoviSelezione(*p.db, kFtalato); // nothing left to remove is not an error
    QCOMPARE(LeggiSelezione(*p.db).size(), 2);
    // A stored Null reads as an empty cell.
    p.db->execute("UPDATE ContaminantiSelezionati SET ConcFalda = NULL WHERE IDContaminante = ?", {kDDD});
    QCOMPARE(LeggiSelezione(*p.db).at(1).falda, QString());
}

QTEST_GUILESS_MAIN(TstSelection)
#include "tst_selection.moc"
