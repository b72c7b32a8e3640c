// The template's contaminant library is exactly the reviewed text source.
#include "platform/db/database.h"
#include "tests/support/testsupport.h"
#include "tools/mkdb/csv.h"

#include <QSet>
#include <QtTest>

using namespace vesk;

// Reads the contaminant CSV and its provenance CSV once, then checks the template database against
// them row by row, along with chosen limits, flags, current values and PAH potencies.
class TstLibrary : public QObject {
    Q_OBJECT
    QVector<QStringList> m_csv;
    // Key is the contaminant ID and the column name joined by a slash, taken from the provenance
    // file's first two columns; the value is its third column.
    QHash<QString, QString> m_source; // "ID/field" -> provenance

private slots:
    void initTestCase();
    void templateRowsEqualTheText();
    void legalLimits_data();
    void legalLimits();
    void everyValueHasASource();
    void carcinogenFlag_data();
    void carcinogenFlag();
    void currentValues_data();
    void currentValues();
    void pahPotencies_data();
    void pahPotencies();
};

namespace {

// The one template row whose Italian name begins with name.
db::Recordset riga(db::Database &db, const QString &name)
{
    // LIKE with name followed by % matches by prefix, so a short name can match more than one row;
    // callers that need one row check recordCount.
    return db.openRecordset(QStringLiteral("SELECT * FROM Contaminanti WHERE Descrizione LIKE ?"),
                            {name + QLatin1Char('%')});
}

} // namespace

void TstLibrary::initTestCase()
{
    QString text, err;
    QVERIFY2(readTextFile(QStringLiteral(VESK_TEST_DATA_DIR "/library/contaminanti.csv"), &text, &err),
             qPrintable(err));
    m_csv = parseCsv(text);
    // The first CSV line is the header, and the count must exceed 100 lines.
    QVERIFY(m_csv.size() > 100);
    QVERIFY(readTextFile(QStringLiteral(VESK_TEST_DATA_DIR "/library/provenance.csv"), &text, &err));
    const auto prov = parseCsv(text);
    // Starting at 1 skips the provenance header; missing cells read as empty through value().
    for (int i = 1; i < prov.size(); ++i)
        m_source.insert(prov.at(i).value(0) + QLatin1Char('/') + prov.at(i).value(1), prov.at(i).value(2));
}

void TstLibrary::templateRowsEqualTheText()
{
    auto db = db::Database::open(test::templatePath());
    const QStringList header = m_csv.first();
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Contaminanti ORDER BY ID"));
    // Records ordered by ID pair with CSV lines from 1 on, so the CSV must list contaminants in ID
    // order and hold exactly one line per record plus the header.
    QCOMPARE(rs.recordCount(), int(m_csv.size()) - 1);
    int r = 1;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++r) {
        const QStringList &row = m_csv.at(r);
        // Each header entry names a database column; empty cells must be NULL, numeric columns
        // compare as numbers parsed by db::parseNumber so spelling differences in the text do not
        // matter, and everything else compares as text.
        for (int c = 0; c < header.size(); ++c) {
            const QVariant v = rs.value(header.at(c));
            const QString where = header.at(c) + QLatin1Char(' ') + row.value(1);
            if (row.at(c).isEmpty()) {
                QVERIFY2(v.isNull(), qPrintable(where));
            } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong) {
                double d = 0;
                QVERIFY2(db::parseNumber(row.at(c), &d), qPrintable(where));
                // Equality here is exact, so the parsed text and the stored double must be the
                // same value.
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
    // Only the first record of the prefix match is read, so each name here must match the intended
    // contaminant first.
    QCOMPARE(rs.number(QStringLiteral("DM471_Res")), res);
    QCOMPARE(rs.number(QStringLiteral("DM471_Ind")), ind);
    QCOMPARE(rs.number(QStringLiteral("DM471_Falda")), falda);
}

void TstLibrary::everyValueHasASource()
{
    const QStringList header = m_csv.first();
    // Column 0 is the ID and is skipped; every non-empty value needs a non-blank provenance entry,
    // and a failure names the contaminant from column 1 and the column.
    for (int r = 1; r < m_csv.size(); ++r)
        for (int c = 1; c < header.size(); ++c)
            if (!m_csv.at(r).at(c).isEmpty())
                QVERIFY2(!m_source.value(m_csv.at(r).at(0) + QLatin1Char('/') + header.at(c)).trimmed().isEmpty(),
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
    // Column positions come from the header, so the check does not depend on column order.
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
        // Names compare exactly here, unlike the prefix match used against the database.
        if (row.at(cName) == name) {
            QCOMPARE(row.at(cFlag), flag);
            found = true;
        }
    }
    QVERIFY2(found, qPrintable(name));
}

// Values that replaced older ones or filled empty cells, each with the
// source its provenance must name.
void TstLibrary::currentValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("source");
    QTest::newRow("cobalt RfD, PPRTV over GSI") << "Cobalto" << "TdiIng" << 0.0003 << "PPRTV";
    // The RfC in mg/m³ is multiplied by 20 and divided by 70: 6e-6 × 20 / 70 gives about 1.714e-6.
    QTest::newRow("cobalt RfC, converted") << "Cobalto" << "TdiInal" << 6e-6 * 20 / 70 << "RfC 6e-6 mg/m³";
    QTest::newRow("cobalt, state value with its caveat") << "Cobalto" << "SfInal" << 26.95 << "outside the library's USEPA ranking";
    QTest::newRow("1,2-dibromoethane, IRIS over GSI") << "1,2-Dibromoetano" << "SfIng" << 2.0 << "USEPA IRIS";
    QTest::newRow("tetrachloroethylene, IRIS over GSI") << "Tetracloroetilene" << "SfIng" << 0.0021 << "USEPA IRIS";
    QTest::newRow("dioxins, under review") << "Diossine" << "SfIng" << 1.5e5 << "Under review";
    QTest::newRow("benzene, EU standard") << "Benzene" << "Acquesuperf" << 0.01 << "2008/105/EC";
    QTest::newRow("arsenic, Italian standard first") << "Arsenico" << "Acquesuperf" << 0.01 << "SQA-MA";
    QTest::newRow("cadmium, softest-water class") << "Cadmio" << "Acquesuperf" << 0.00008 << "protective";
    QTest::newRow("dieldrin, standard for a sum") << "Dieldrin" << "Acquesuperf" << 0.00001 << "sum of aldrin";
    QTest::newRow("toluene, US criterion") << "Toluene" << "Acquesuperf" << 0.057 << "Water Quality Criteria";
}

void TstLibrary::currentValues()
{
    QFETCH(QString, name);
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(QString, source);
    auto db = db::Database::open(test::templatePath());
    auto rs = riga(*db, name);
    // Exactly one row must match the prefix so the value read belongs to that contaminant alone.
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.number(field), value);
    // Provenance is found by the row's ID and the field and only has to contain the expected
    // source, ignoring case.
    const QString prov = m_source.value(rs.text(QStringLiteral("ID")) + QLatin1Char('/') + field);
    QVERIFY2(prov.contains(source, Qt::CaseInsensitive), qPrintable(prov));
}

// Carcinogenic PAHs are rated against benzo(a)pyrene by the USEPA relative
// potency factors, by ingestion and by inhalation.
void TstLibrary::pahPotencies_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("factor");
    QTest::newRow("benz(a)anthracene") << "Benzo(a)antracene" << 0.1;
    QTest::newRow("benzo(b)fluoranthene") << "Benzo(b)fluorantene" << 0.1;
    QTest::newRow("benzo(k)fluoranthene") << "Benzo(k)fluorantene" << 0.01;
    QTest::newRow("chrysene") << "Crisene" << 0.001;
    QTest::newRow("dibenz(a,h)anthracene") << "Dibenzo(a,h)antracene" << 1.0;
    QTest::newRow("indeno(1,2,3-cd)pyrene") << "Indeno(1,2,3-c,d)pirene" << 0.1;
}

void TstLibrary::pahPotencies()
{
    QFETCH(QString, name);
    QFETCH(double, factor);
    auto db = db::Database::open(test::templatePath());
    // Benzo(a)pirene is the reference: each PAH's slope factors must equal its own times factor,
    // so benz(a)anthracene's must be 0.1 times them.
    auto bap = riga(*db, QStringLiteral("Benzo(a)pirene"));
    auto pah = riga(*db, name);
    QCOMPARE(pah.recordCount(), 1);
    for (const char *field : {"SfIng", "SfInal"}) {
        const QString f = QLatin1String(field);
        // QCOMPARE on doubles uses Qt's fuzzy comparison, so the product need not match to the
        // last bit.
        QCOMPARE(pah.number(f), bap.number(f) * factor);
        const QString prov = m_source.value(pah.text(QStringLiteral("ID")) + QLatin1Char('/') + f);
        // Both the ingestion and the inhalation value must cite a relative potency factor in their
        // provenance.
        QVERIFY2(prov.contains(QStringLiteral("relative potency factor")), qPrintable(prov));
    }
}

QTEST_GUILESS_MAIN(TstLibrary)
#include "tst_library.moc"
