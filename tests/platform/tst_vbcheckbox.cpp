// The platform's check box: its Click (valueClicked) runs at once on every
// change of its 0/1/2 value, from the user or from code, also disabled and
// nested, never for the value it already has; the user's clicks give only
// 0 and 1; the greyed value draws as the style's "no change" mark.
#include "platform/ui/widgets.h"

#include <QTest>

using namespace vesk;

class TstVbCheckBox : public QObject {
    Q_OBJECT

private slots:
    void valore_data();
    void valore();
    void annidato();
    void disegno();
};

void TstVbCheckBox::valore_data()
{
    QTest::addColumn<int>("iniziale");
    QTest::addColumn<bool>("utente"); // a user's click, else code sets `nuovo`
    QTest::addColumn<int>("nuovo");
    QTest::addColumn<bool>("disabilitato");
    QTest::addColumn<int>("atteso");
    QTest::addColumn<int>("click");

    QTest::newRow("code ticks") << 0 << false << 1 << false << 1 << 1;
    QTest::newRow("code greys") << 1 << false << 2 << false << 2 << 1;
    QTest::newRow("equal value runs nothing") << 1 << false << 1 << false << 1 << 0;
    QTest::newRow("code in a disabled container") << 0 << false << 1 << true << 1 << 1;
    QTest::newRow("user ticks") << 0 << true << 0 << false << 1 << 1;
    QTest::newRow("user clears") << 1 << true << 0 << false << 0 << 1;
    QTest::newRow("user on a greyed box ticks it") << 2 << true << 0 << false << 1 << 1;
    QTest::newRow("user cannot reach a disabled box") << 0 << true << 0 << true << 0 << 0;
}

void TstVbCheckBox::valore()
{
    QFETCH(int, iniziale);
    QFETCH(bool, utente);
    QFETCH(int, nuovo);
    QFETCH(bool, disabilitato);
    QFETCH(int, atteso);
    QFETCH(int, click);
    QWidget pannello;
    VbCheckBox b(QStringLiteral("Casella"), &pannello);
    b.resize(120, 24);
    b.setValue(iniziale);
    pannello.show();
    pannello.setEnabled(!disabilitato);
    QList<int> visti;
    connect(&b, &VbCheckBox::valueClicked, this, [&] { visti << b.value(); });
    if (utente)
        QTest::mouseClick(&b, Qt::LeftButton);
    else
        b.setValue(nuovo);
    // Synchronous: the Click has run, with the new value, before the call returns.
    QCOMPARE(b.value(), atteso);
    QCOMPARE(visti.size(), click);
    if (click)
        QCOMPARE(visti.first(), atteso);
}

// A Click that sets another box's value runs that box's Click to its end
// before going on; a Click that sets its own box again runs once more.
void TstVbCheckBox::annidato()
{
    VbCheckBox a, b;
    QStringList ordine;
    connect(&a, &VbCheckBox::valueClicked, this, [&] {
        ordine << QStringLiteral("a%1").arg(a.value());
        b.setValue(a.value());
        ordine << QStringLiteral("a-fine");
    });
    connect(&b, &VbCheckBox::valueClicked, this, [&] {
        ordine << QStringLiteral("b%1").arg(b.value());
        if (b.value() == 1)
            a.setValue(2);
    });
    a.setValue(1);
    QCOMPARE(ordine, (QStringList{"a1", "b1", "a2", "b2", "a-fine", "a-fine"}));
}

// The three values draw three different pictures; the greyed one is neither
// of the others.
void TstVbCheckBox::disegno()
{
    VbCheckBox b;
    b.resize(24, 24);
    QList<QImage> immagini;
    for (int v : {0, 1, 2}) {
        b.setValue(v);
        immagini << b.grab().toImage();
    }
    QVERIFY(immagini[0] != immagini[1]);
    QVERIFY(immagini[2] != immagini[0]);
    QVERIFY(immagini[2] != immagini[1]);
}

QTEST_MAIN(TstVbCheckBox)
#include "tst_vbcheckbox.moc"
