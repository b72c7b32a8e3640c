// Every id the code asks for is in the catalogue, with both texts.
#include "common/language.h"
#include "tests/support/testsupport.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace vesk;

class TstCatalogue : public QObject {
    Q_OBJECT
private slots:
    void everyIdHasBothTexts();
    void codeAsksOnlyForKnownIds();
};

void TstCatalogue::everyIdHasBothTexts()
{
    QVERIFY(test::loadLanguage());
    const auto &rows = tabellaLingua();
    QCOMPARE(rows.size(), 532);
    QSet<int> ids;
    for (const RigaLingua &r : rows) {
        QVERIFY2(!ids.contains(r.id), qPrintable(QString::number(r.id)));
        ids.insert(r.id);
        QVERIFY2(!r.italiano.isEmpty() && !r.inglese.isEmpty(), qPrintable(QString::number(r.id)));
    }
}

void TstCatalogue::codeAsksOnlyForKnownIds()
{
    QVERIFY(test::loadLanguage());
    QSet<int> known;
    for (const RigaLingua &r : tabellaLingua())
        known.insert(r.id);
    static const QRegularExpression call(QStringLiteral("TestoDaId\\(\\s*(\\d+)\\s*\\)"));
    const QString root = QStringLiteral(VESK_TEST_DATA_DIR "/..");
    QStringList missing;
    for (const char *dir : {"app", "common", "model", "risk", "contaminants", "sitemodel", "targets", "charts",
                            "parameters", "pathways", "platform"}) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(dir), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = call.globalMatch(text); m.hasNext();) {
                const int id = m.next().captured(1).toInt();
                if (!known.contains(id))
                    missing << QStringLiteral("%1 in %2").arg(id).arg(QFileInfo(path).fileName());
            }
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(TstCatalogue)
#include "tst_catalogue.moc"
