// The main window's commands open the real windows with the opener's inputs.
#include "app/comandi.h"
#include "app/frmmenu.h"
#include "app/registra.h"
#include "common/vesk.h"
#include "fixture.h"
#include "risk/frm_analisi_rischi_falda.h"

#include <QLabel>
#include <QTest>

using namespace vesk;

class TstRegistra : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::Ambiente> env;
    std::unique_ptr<FrmMenu> menu;

private slots:
    void init()
    {
        env = std::make_unique<prova::Ambiente>();
        menu = std::make_unique<FrmMenu>();
        menu->carica();
        registraComandi();
        env->prompts().files << env->progetto(QStringLiteral("sito.mdb"));
        menu->voce(QStringLiteral("mnuApri"))->trigger();
        prova::Ambiente::selezionaContaminante(modVesk().sPercorsoDB);
        menu->AggiornaAbilitazioni();
    }

    void cleanup()
    {
        menu.reset();
        env.reset();
    }

    void rischiFalda_data()
    {
        QTest::addColumn<bool>("popup");
        QTest::addColumn<QString>("voce");
        QTest::addColumn<bool>("superficiale");
        QTest::addColumn<bool>("legenda");

        QTest::newRow("menu, groundwater") << false << "mnuRisIdrSott" << false << true;
        QTest::newRow("menu, surface water") << false << "mnuRisIdrSup" << true << true;
        QTest::newRow("popup, groundwater") << true << "mnuRisIdrSott" << false << true;
        QTest::newRow("popup, surface water") << true << "mnuRisIdrSup" << true << false;
    }

    // Only the popup hides the surrogate legend, and only for the surface water.
    void rischiFalda()
    {
        QFETCH(bool, popup);
        QFETCH(QString, voce);
        QFETCH(bool, superficiale);
        QFETCH(bool, legenda);
        int aperte = 0;
        prova::GuardiaModali guardia([&](QWidget *w) {
            auto *f = qobject_cast<frmAnalisi_Rischi_Falda *>(w);
            QVERIFY(f);
            ++aperte;
            QCOMPARE(f->bSuperficiale, superficiale);
            QCOMPARE(f->findChild<QLabel *>(QStringLiteral("lbSurrogato"))->isVisibleTo(f), legenda);
            f->reject();
        });
        QAction *a = popup ? menu->popUp()->voce(voce) : menu->voce(voce);
        QVERIFY(a && a->isEnabled());
        a->trigger();
        QCOMPARE(aperte, 1);
        QVERIFY(env->prompts().shown.isEmpty());
    }
};

QTEST_MAIN(TstRegistra)
#include "tst_registra.moc"
