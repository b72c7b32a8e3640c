// The window shape's numeric entry: every key typed anywhere in the window
// goes through the key rule.
#include "common/vesk.h"
#include "common/window.h"

#include <QLineEdit>
#include <QTest>

using namespace vesk;

namespace {

// A window with two line edits and the numeric key filter turned on for the whole window, so keys
// typed in either edit pass through the filter.
class Finestra : public VeskWindow {
public:
    Finestra()
    {
        a = new QLineEdit(this);
        b = new QLineEdit(this);
        a->setGeometry(10, 10, 100, 24);
        b->setGeometry(10, 40, 100, 24);
        setFiltroTastiNumerici(true);
    }
    QLineEdit *a;
    QLineEdit *b;
};

} // namespace

class TstWindow : public QObject {
    Q_OBJECT
private slots:
    void numericEntry_data()
    {
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("comma locale, point typed") << true << "1.5" << "1,5";
        QTest::newRow("comma locale, comma typed") << true << "2,25" << "2,25";
        QTest::newRow("point locale, comma typed") << false << "2,5" << "2.5";
        QTest::newRow("letters and signs refused") << true << "-1n2e+3 " << "123";
    }

    void numericEntry()
    {
        QFETCH(bool, comma);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The two separators are set opposite each other in each row: the decimal separator in
        // force is shown whichever of the two is typed, and letters, signs and spaces are dropped.
        modVesk().iSepDecimale = comma ? 44 : 46;
        modVesk().iSepAltro = comma ? 46 : 44;
        Finestra f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.activateWindow();
        // The window is activated and b given focus so the typed keys reach the edit within an
        // active window.
        f.b->setFocus();
        QTest::keyClicks(f.b, typed);
        QCOMPARE(f.b->text(), shown);
    }

    void enterEscAndTab()
    {
        Finestra f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.a->setFocus();
        QTest::keyClicks(f.a, QStringLiteral("12"));
        // Backspace removes the 2, leaving 1; Return and Escape must neither close the window nor
        // change the text.
        QTest::keyClick(f.a, Qt::Key_Backspace);
        QTest::keyClick(f.a, Qt::Key_Return);
        QTest::keyClick(f.a, Qt::Key_Escape);
        QVERIFY(f.isVisible()); // Enter and Esc do nothing
        QCOMPARE(f.a->text(), QStringLiteral("1"));
        // Tab still moves focus from a to b while the filter is on.
        QTest::keyClick(f.a, Qt::Key_Tab);
        QVERIFY(f.b->hasFocus());
    }
};

QTEST_MAIN(TstWindow)
#include "tst_window.moc"
