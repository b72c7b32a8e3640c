// The template's contaminant library is exactly the reviewed text source.
#include "platform/db/database.h"
#include "tests/support/testsupport.h"
#include "tools/mkdb/csv.h"

#include <QSet>
#include <QtTest>

using namespace vesk;

class TstLibrary : public QObject {
    Q_OBJECT
    QVector<QStringList> m_csv;

private slots:
    void initTestCase();
    void templateRowsEqualTheText();
    void legalLimits_data();
    void legalLimits();
    void everyValueHasASource();
    void carcinogenFlag_data();
    void carcinogenFlag();
};

void TstLibrary::initTestCase()
{
    QString text, err;
    QVERIFY2(readTextFile(QStringLiteral(VESK_TEST_DATA_DIR "/library/contaminanti.csv"), &text, &err),
             qPrintable(err));
    m_csv = parseCsv(text);
    QVERIFY(m_csv.size() > 100);
}

void TstLibrary::templateRowsEqualTheText()
{
    auto db = db::Database::open(test::templatePath());
    const QStringList header = m_csv.first();
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Contaminanti ORDER BY ID"));
    QCOMPARE(rs.recordCount(), int(m_csv.size()) - 1);
    int r = 1;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++r) {
        const QStringList &row = m_csv.at(r);
        for (int c = 0; c < header.size(); ++c) {
            const QVariant v = rs.value(header.at(c));
            const QString where = header.at(c) + QLatin1Char(' ') + row.value(1);
            if (row.at(c).isEmpty()) {
                QVERIFY2(v.isNull(), qPrintable(where));
            } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong) {
                double d = 0;
                QVERIFY2(db::parseNumber(row.at(c), &d), qPrintable(where));
                QVERIFY2(v.toDouble() == d, qPrintable(where));
            } else {
                QCOMPARE(v.toString(), row.at(c));
            }
        }
        // Flags hold only their literals.
        QVERIFY(QStringList({QString(), QStringLiteral("x")}).contains(rs.text(QStringLiteral("Metalli"))));
        for (const char *flag : {"AbilLNAPL", "Cancerogeno"})
            QVERIFY(QStringList({QString(), QStringLiteral("1")}).contains(rs.text(QLatin1String(flag))));
    }
}

void TstLibrary::legalLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("res");
    QTest::addColumn<double>("ind");
    QTest::addColumn<double>("falda");
    QTest::newRow("benzene") << "Benzene" << 0.1 << 2.0 << 0.001;
    QTest::newRow("lead") << "Piombo" << 100.0 << 1000.0 << 0.01;
    QTest::newRow("tetrachloroethylene") << "Tetracloroetilene (PCE)" << 0.5 << 20.0 << 0.0011;
}

void TstLibrary::legalLimits()
{
    QFETCH(QString, name);
    QFETCH(double, res);
    QFETCH(double, ind);
    QFETCH(double, falda);
    auto db = db::Database::open(test::templatePath());
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Contaminanti WHERE Descrizione LIKE ?"),
                                {name + QLatin1Char('%')});
    QVERIFY2(rs.recordCount() >= 1, qPrintable(name));
    QCOMPARE(rs.number(QStringLiteral("DM471_Res")), res);
    QCOMPARE(rs.number(QStringLiteral("DM471_Ind")), ind);
    QCOMPARE(rs.number(QStringLiteral("DM471_Falda")), falda);
}

void TstLibrary::everyValueHasASource()
{
    QString text, err;
    QVERIFY(readTextFile(QStringLiteral(VESK_TEST_DATA_DIR "/library/provenance.csv"), &text, &err));
    const auto prov = parseCsv(text);
    QSet<QString> sourced;
    for (int i = 1; i < prov.size(); ++i)
        if (!prov.at(i).value(2).trimmed().isEmpty())
            sourced.insert(prov.at(i).value(0) + QLatin1Char('/') + prov.at(i).value(1));
    const QStringList header = m_csv.first();
    for (int r = 1; r < m_csv.size(); ++r)
        for (int c = 1; c < header.size(); ++c)
            if (!m_csv.at(r).at(c).isEmpty())
                QVERIFY2(sourced.contains(m_csv.at(r).at(0) + QLatin1Char('/') + header.at(c)),
                         qPrintable(m_csv.at(r).at(1) + QLatin1Char(' ') + header.at(c)));
}

void TstLibrary::carcinogenFlag_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("flag");
    QTest::newRow("known carcinogen") << "Benzene" << "1";
    QTest::newRow("inhalation unit risk only") << "Etilbenzene" << "1";
    QTest::newRow("classified probable, no slope factor") << "Stirene" << "1";
    // IRIS: "data are inadequate for an assessment of human carcinogenic potential".
    QTest::newRow("inadequate data") << "Xilene" << "";
    QTest::newRow("not classifiable") << "Toluene" << "";
}

void TstLibrary::carcinogenFlag()
{
    QFETCH(QString, name);
    QFETCH(QString, flag);
    const QStringList header = m_csv.first();
    const int cName = int(header.indexOf(QStringLiteral("Descrizione")));
    const int cFlag = int(header.indexOf(QStringLiteral("Cancerogeno")));
    const int cSfIng = int(header.indexOf(QStringLiteral("SfIng")));
    const int cSfInal = int(header.indexOf(QStringLiteral("SfInal")));
    bool found = false;
    for (int r = 1; r < m_csv.size(); ++r) {
        const QStringList &row = m_csv.at(r);
        // A slope factor makes a carcinogen, whatever the classification says.
        if (!row.at(cSfIng).isEmpty() || !row.at(cSfInal).isEmpty())
            QVERIFY2(row.at(cFlag) == QLatin1String("1"), qPrintable(row.at(cName)));
        if (row.at(cName) == name) {
            QCOMPARE(row.at(cFlag), flag);
            found = true;
        }
    }
    QVERIFY2(found, qPrintable(name));
}

QTEST_GUILESS_MAIN(TstLibrary)
#include "tst_library.moc"
