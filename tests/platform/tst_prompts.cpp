// The program's message box: a text of any length leaves the box and its
// buttons on the screen, and every word of it can be read.
#include "platform/ui/prompts_qt.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace vesk;

class TstPrompts : public QObject {
    Q_OBJECT

private slots:
    void testoLungo_data();
    void testoLungo();
};

void TstPrompts::testoLungo_data()
{
    QTest::addColumn<int>("righe");     // lines of the text
    QTest::addColumn<int>("perRiga");   // substances named on each line
    QTest::addColumn<bool>("scorre");   // the text scrolls inside the box

    QTest::newRow("a short warning stays as it is") << 2 << 1 << false;
    QTest::newRow("hundreds of lines") << 400 << 1 << true;
    QTest::newRow("one value naming hundreds of substances") << 1 << 300 << true;
}

void TstPrompts::testoLungo()
{
    QFETCH(int, righe);
    QFETCH(int, perRiga);
    QFETCH(bool, scorre);
    QStringList testo;
    for (int r = 0; r < righe; ++r) {
        QStringList sostanze;
        for (int s = 0; s < perRiga; ++s)
            sostanze << QStringLiteral("Sostanza %1 (Vapori indoor dalla falda, Vapori all'aperto dalla falda)")
                            .arg(r * perRiga + s);
        testo << QStringLiteral("ContaminantiSelezionati.ConcFalda - ") + sostanze.join(QStringLiteral(", "));
    }
    const QString tutto = testo.join(QLatin1Char('\n'));
    const auto box = creaMessageBox(nullptr, tutto, QStringLiteral("Errore di calcolo"), MsgIcon::Critical,
                                    MsgButtons::Ok);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));

    const QRect schermo = box->screen()->availableGeometry();
    QVERIFY2(box->frameGeometry().height() <= schermo.height(),
             qPrintable(QStringLiteral("%1 > %2").arg(box->frameGeometry().height()).arg(schermo.height())));
    QVERIFY(box->frameGeometry().width() <= schermo.width());
    const QAbstractButton *ok = box->button(QMessageBox::Ok);
    QVERIFY(ok->isVisible());
    QVERIFY(box->rect().contains(QRect(ok->mapTo(box.get(), QPoint()), ok->size())));

    // The whole text is there, to be read by scrolling where it is long.
    QCOMPARE(box->text(), tutto);
    auto *area = box->findChild<QScrollArea *>();
    QCOMPARE(area != nullptr, scorre);
    if (area) {
        const auto *etichetta = qobject_cast<QLabel *>(area->widget());
        QVERIFY(etichetta && etichetta->isVisible());
        QCOMPARE(etichetta->text(), tutto);
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        // The text wraps to the area's width: nothing to scroll sideways.
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
    }
}

QTEST_MAIN(TstPrompts)
#include "tst_prompts.moc"
