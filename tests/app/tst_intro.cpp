// The splash: it cannot be skipped, fades its labels, widens, and opens the
// maximized main window only on its timer's second tick.
#include "app/frmintro.h"
#include "app/frmmenu.h"
#include "common/language.h"
#include "fixture.h"
#include "platform/ui/widgets.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace vesk;

class TstIntro : public QObject {
    Q_OBJECT

    static int menuVisibili()
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<FrmMenu *>(w) && w->isVisible();
        return n;
    }

private slots:
    void sequenza()
    {
        test::Ambiente env;
        QPointer<FrmIntro> intro = new FrmIntro;
        intro->setScalaTempo(0.05);
        struct {
            int ticks = -1, menu = -1, larghezza = 0;
            QList<QColor> colori;
        } allaFine;
        connect(intro, &FrmIntro::fineAnimazione, this, [&] {
            allaFine.ticks = intro->ticks();
            allaFine.menu = menuVisibili();
            allaFine.larghezza = intro->width();
            test::istantanea(intro, QStringLiteral("intro"));
            for (int i = 0; i < 4; ++i)
                allaFine.colori << intro->lblKRT(i)->palette().color(QPalette::WindowText);
        });
        QPointer<FrmMenu> aperto;
        connect(intro, &FrmIntro::menuAperto, this, [&](FrmMenu *m) { aperto = m; });

        intro->avvia();
        QVERIFY(intro->isVisible());
        QCOMPARE(intro->width(), twips(9375));
        // Neither a close request, a key nor a click gets past it.
        QVERIFY(!intro->close());
        QTest::keyClick(intro, Qt::Key_Escape);
        QTest::keyClick(intro, Qt::Key_F4, Qt::AltModifier);
        QTest::mouseClick(intro, Qt::LeftButton);
        QVERIFY(intro->isVisible());
        QCOMPARE(intro->lblKRT(0)->palette().color(QPalette::WindowText), QColor(Qt::white));

        QTRY_VERIFY_WITH_TIMEOUT(aperto, 10000);
        QCOMPARE(allaFine.ticks, 2);
        QCOMPARE(allaFine.menu, 0);
        QCOMPARE(allaFine.larghezza, twips(9375) + twips(3510) + twips(100));
        QCOMPARE(allaFine.colori, QList<QColor>(4, QColor(Qt::black)));
        QVERIFY(aperto->isVisible());
        QVERIFY(aperto->windowState() & Qt::WindowMaximized);
        QCOMPARE(aperto->windowTitle(), test::it(100));
        QTRY_VERIFY(intro.isNull()); // the splash unloads
        delete aperto;
    }

    // At a first start (here: a language file that has gone) the warning,
    // the file dialog and the question open over the splash, the window in
    // front, so that none of them hides behind it.
    void linguaDavantiAllaPresentazione()
    {
        test::Ambiente env;
        Impostazioni().setValue(QStringLiteral("DBLang/Path"), env.percorso(QStringLiteral("GoneLanguage.mdb")));
        env.prompts().files << QString();
        env.prompts().answers << MsgResult::Ok << MsgResult::Yes;
        QPointer<FrmIntro> intro = new FrmIntro;
        QWidget *const presentazione = intro.data();
        intro->setScalaTempo(0.05);
        QPointer<FrmMenu> aperto;
        connect(intro, &FrmIntro::menuAperto, this, [&](FrmMenu *m) { aperto = m; });
        intro->avvia();
        QTRY_VERIFY_WITH_TIMEOUT(aperto, 10000);
        QCOMPARE(env.prompts().dialogs.size(), 1);
        QCOMPARE(env.prompts().dialogs.first().owner, presentazione);
        QCOMPARE(env.prompts().shown.size(), 2);
        for (const ScriptedPrompts::Shown &s : std::as_const(env.prompts().shown))
            QCOMPARE(s.owner, presentazione);
        QCOMPARE(env.prompts().shown.last().title, QStringLiteral("Language DB path"));
        delete aperto;
    }
};

QTEST_MAIN(TstIntro)
#include "tst_intro.moc"
