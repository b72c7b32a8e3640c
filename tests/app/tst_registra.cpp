// The main window's commands open the real windows with the opener's inputs.
#include "common/comandi.h"
#include "app/frmmenu.h"
#include "app/registra.h"
#include "common/vesk.h"
#include "contaminants/frmanalisi.h"
#include "contaminants/frmconcsuolo.h"
#include "contaminants/frmdatiiniziali.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "parameters/frmparametri.h"
#include "risk/frm_analisi_rischi_falda.h"
#include "sitemodel/frmflow.h"
#include "targets/frmlas.h"
#include "tests/support/modellosito.h"

#include <QLabel>
#include <QTest>
#include <QTreeWidget>

using namespace vesk;

// Each test slot gets a fresh environment and main menu from init, with the project already opened
// through the open command, and drops both in cleanup. Most slots then trigger a menu or popup
// action and inspect the modal window it opens inside a GuardiaModali callback.
class TstRegistra : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Ambiente> env;
    // cleanup resets this before env, the same order the reverse declaration order would give, so
    // the menu is never left over once its environment is gone.
    std::unique_ptr<FrmMenu> menu;

private slots:
    void init()
    {
        env = std::make_unique<test::Ambiente>();
        menu = std::make_unique<FrmMenu>();
        // The menu is loaded and the commands are registered before the first trigger below, so
        // mnuApri and the actions in the tests have commands to run.
        menu->carica();
        registraComandi();
        // The scripted file answer is queued before the trigger, so the open command's file prompt
        // receives the fixture's sito.mdb instead of waiting for a user.
        env->prompts().files << env->progetto(QStringLiteral("sito.mdb"));
        menu->voce(QStringLiteral("mnuApri"))->trigger();
    }

    void cleanup()
    {
        menu.reset();
        env.reset();
    }

    // In three rows the surrogate legend is expected visible; only the popup with the
    // surface-water item expects it hidden.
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
        // A selected contaminant is put in the project, then AggiornaAbilitazioni recomputes the
        // enabled items from it; without that refresh the isEnabled check at the trigger would see
        // the menu's earlier state.
        test::Ambiente::selezionaContaminante(modVesk().sPercorsoDB);
        menu->AggiornaAbilitazioni();
        int aperte = 0;
        // The callback runs for each modal window that opens and rejects it, so trigger returns.
        // aperte counts the calls: zero or two windows both fail the count of 1 after the trigger.
        test::GuardiaModali guardia([&](QWidget *w) {
            auto *f = qobject_cast<FrmAnalisiRischiFalda *>(w);
            QVERIFY(f);
            ++aperte;
            QCOMPARE(f->bSuperficiale, superficiale);
            // isVisibleTo asks about the label relative to the dialog, so the answer does not
            // depend on whether the dialog is on screen yet.
            QCOMPARE(f->findChild<QLabel *>(QStringLiteral("lbSurrogato"))->isVisibleTo(f), legenda);
            f->reject();
        });
        QAction *a = popup ? menu->popUp()->voce(voce) : menu->voce(voce);
        QVERIFY(a && a->isEnabled());
        a->trigger();
        QCOMPARE(aperte, 1);
        // No prompt may appear: the command opens the window without any warning.
        QVERIFY(env->prompts().shown.isEmpty());
    }

    // The remediation targets from the menu and the popup: the window opens
    // maximised on the plain targets.
    void obiettivi()
    {
        test::Ambiente::selezionaContaminante(modVesk().sPercorsoDB);
        // The model is given the residential destination and soil ingestion before the refresh, so
        // the targets item is enabled and the plain grid has its 13 columns.
        test::impostaModello(*db::Database::open(modVesk().sPercorsoDB), {"DestRes", "IngestSuolo"});
        menu->AggiornaAbilitazioni();
        // The menu pass and the popup pass share one body; aperte restarts at zero each pass, so
        // each trigger must open exactly one window.
        for (bool popup : {false, true}) {
            int aperte = 0;
            test::GuardiaModali guardia([&](QWidget *w) {
                auto *f = qobject_cast<FrmLas *>(w);
                QVERIFY(f);
                ++aperte;
                QVERIFY(f->windowState() & Qt::WindowMaximized);
                QCOMPARE(f->vista(), FrmLas::Vista::Semplice);
                QCOMPARE(f->findChild<Grid *>(QStringLiteral("Griglia"))->cols(), 13);
                QTest::keyClick(f, Qt::Key_Escape);
            });
            QAction *a = popup ? menu->popUp()->voce(QStringLiteral("mnuRisultati"))
                               : menu->voce(QStringLiteral("mnuObiettivo"));
            QVERIFY(a && a->isEnabled());
            a->trigger();
            QCOMPARE(aperte, 1);
        }
        QVERIFY(env->prompts().shown.isEmpty());
    }

    void parametri_data()
    {
        QTest::addColumn<int>("destRes");
        QTest::addColumn<int>("destInd");
        // The four rows cover each scenario flag both set and clear, independently of the other.
        QTest::newRow("both") << 1 << 1;
        QTest::newRow("industrial") << 0 << 1;
        QTest::newRow("residential") << 1 << 0;
        QTest::newRow("none") << 0 << 0;
    }

    // The parameter summary opens with the saved model's scenarios.
    void parametri()
    {
        QFETCH(int, destRes);
        QFETCH(int, destInd);
        test::Ambiente::selezionaContaminante(modVesk().sPercorsoDB);
        {
            auto db = db::Database::open(modVesk().sPercorsoDB);
            test::impostaModello(*db, {"DestRes"}, destRes);
            test::impostaModello(*db, {"DestInd"}, destInd);
        }
        menu->AggiornaAbilitazioni();
        int aperte = 0;
        test::GuardiaModali guardia([&](QWidget *w) {
            auto *f = qobject_cast<FrmParametri *>(w);
            QVERIFY(f);
            ++aperte;
            QCOMPARE(f->bScenRes, destRes == 1);
            QCOMPARE(f->bScenInd, destInd == 1);
            // The parameter tree has a single top-level item whatever the scenario flags.
            QCOMPARE(f->albero()->topLevelItemCount(), 1);
            f->reject();
        });
        QAction *a = menu->voce(QStringLiteral("mnuParamInput"));
        QVERIFY(a && a->isEnabled());
        a->trigger();
        QCOMPARE(aperte, 1);
        QVERIFY(env->prompts().shown.isEmpty());
    }

    // The contaminant selection from its image: a substance added with Enter
    // and saved enables the screening items once the window has closed; the
    // screenings from the menu and the popup check first, then open.
    void contaminanti()
    {
        // The menu is shown first because a child's isVisible is only true while its window is
        // shown; otherwise the later check on pbConfrontoLimiti could never pass.
        menu->show();
        auto *limiti = menu->findChild<QWidget *>(QStringLiteral("pbConfrontoLimiti"));
        QVERIFY(!limiti->isVisible());
        QVERIFY(!menu->voce(QStringLiteral("mnuConfLimTab"))->isEnabled());
        {
            test::GuardiaModali guardia([](QWidget *w) {
                auto *f = qobject_cast<FrmDatiIniziali *>(w);
                QVERIFY(f);
                QTreeWidget *albero = f->albero();
                // The first substance is made current, Enter adds it, and the save button closes
                // the selection window.
                albero->setCurrentItem(albero->topLevelItem(0));
                QTest::keyClick(albero, Qt::Key_Return);
                f->findChild<ImageButton *>(QStringLiteral("imgSalva"))->clicked();
            });
            auto *img = menu->findChild<QWidget *>(QStringLiteral("imgContaminanti"));
            QTest::mouseClick(img, Qt::LeftButton, {}, img->rect().center());
            // viste counts the windows of that class the guard has seen: the image click opened
            // the selection window once.
            QCOMPARE(guardia.viste("vesk::FrmDatiIniziali"), 1);
        }
        // No AggiornaAbilitazioni call is made here, so the button and items become enabled
        // through the closing of the selection window itself.
        QVERIFY(limiti->isVisible());
        QVERIFY(menu->voce(QStringLiteral("mnuConfLimTab"))->isEnabled());
        QVERIFY(menu->voce(QStringLiteral("mnuAnRischio"))->isEnabled());

        // Saved with soil and groundwater 0: nothing to screen, nothing opens.
        {
            // This guard just closes anything that opens, so a wrong opening cannot block the
            // test; the count of FrmAnalisi windows then exposes it.
            test::GuardiaModali guardia([](QWidget *w) { w->close(); });
            menu->voce(QStringLiteral("mnuDm"))->trigger();
            QCOMPARE(env->prompts().shown.size(), 1);
            QCOMPARE(env->prompts().shown.first().text, test::it(318));
            QCOMPARE(env->prompts().shown.first().title, test::it(319));
            QCOMPARE(env->prompts().shown.first().icon, MsgIcon::Critical);
            QCOMPARE(guardia.viste("vesk::FrmAnalisi"), 0);
        }

        // Every selected row gets a nonzero soil and groundwater concentration, so the screenings
        // below have data and open their windows instead of the critical message.
        db::Database::open(modVesk().sPercorsoDB)
            ->execute(QStringLiteral("UPDATE ContaminantiSelezionati SET ConcSuolo = 3, ConcFalda = 0.1"));
        // Each case pairs a menu or popup action with the comparison type and grid width expected;
        // the popup items have their own names for the same three comparisons.
        const struct {
            bool popup;
            const char *voce;
            TipoConfronto tipo;
            int colonne;
        } casi[] = {
            {false, "mnuDm", TipoConfronto::DM471, 6},
            {false, "mnuProtUomo", TipoConfronto::LagUomo, 4},
            {false, "mnuLagProtRis", TipoConfronto::LagRisorsa, 6},
            {true, "mnuDm471", TipoConfronto::DM471, 6},
            {true, "mnuPrtoUomo", TipoConfronto::LagUomo, 4},
            {true, "mnuProtUomoRisIdrSott", TipoConfronto::LagRisorsa, 6},
        };
        for (const auto &c : casi) {
            int aperte = 0;
            test::GuardiaModali guardia([&](QWidget *w) {
                auto *f = qobject_cast<FrmAnalisi *>(w);
                QVERIFY(f);
                ++aperte;
                QCOMPARE(f->tipo(), c.tipo);
                QCOMPARE(f->griglia()->cols(), c.colonne);
                // The expected row count is 2 for every comparison type.
                QCOMPARE(f->griglia()->rows(), 2);
                QTest::keyClick(f, Qt::Key_Escape);
            });
            QAction *a = c.popup ? menu->popUp()->voce(QString::fromLatin1(c.voce))
                                 : menu->voce(QString::fromLatin1(c.voce));
            // The action name goes into the failure message, so a failing case is identified.
            QVERIFY2(a && a->isEnabled(), c.voce);
            a->trigger();
            QVERIFY2(aperte == 1, c.voce);
        }
        // Only the earlier critical message was shown; none of the six screenings adds a prompt.
        QCOMPARE(env->prompts().shown.size(), 1);
    }

    // The site model from its menu item and its image; Esc closes it unsaved.
    void modelloConcettuale()
    {
        test::Ambiente::selezionaContaminante(modVesk().sPercorsoDB);
        menu->AggiornaAbilitazioni();
        menu->show();
        // One guard serves both openings; the window must be maximised or exactly fill the
        // available screen area, and Escape closes it.
        test::GuardiaModali guardia([](QWidget *w) {
            QVERIFY(qobject_cast<FrmFlow *>(w));
            QVERIFY(w->isMaximized() || w->size() == w->screen()->availableGeometry().size());
            QTest::keyClick(w, Qt::Key_Escape);
        });
        menu->voce(QStringLiteral("mnuModConc"))->trigger();
        auto *img = menu->findChild<QWidget *>(QStringLiteral("imgModConc"));
        QTest::mouseClick(img, Qt::LeftButton, {}, img->rect().center());
        // Two FrmFlow windows in total: one from the menu item, one from the image.
        QCOMPARE(guardia.viste("vesk::FrmFlow"), 2);
        QVERIFY(env->prompts().shown.isEmpty());
        // CARATTERISTICHESITO still has no rows, so neither Escape saved anything.
        QCOMPARE(db::Database::open(modVesk().sPercorsoDB)
                     ->scalar(QStringLiteral("SELECT COUNT(*) FROM CARATTERISTICHESITO"))
                     .toInt(),
                 0);
    }

    // The concentrations window the site model opens: its inputs, and its
    // free-product answer, which an opening without the free-product column
    // leaves as the last one that had it.
    void concentrazioni()
    {
        auto db = db::Database::open(modVesk().sPercorsoDB);
        // Contaminant 19 is added with Lnapl 1, so the free-product answer starts enabled.
        db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante, Lnapl) VALUES (19, 1)"));
        const struct {
            bool sup, pro, lib;
            bool atteso;
        } casi[] = {{true, false, true, true}, {false, true, false, true}, {false, false, true, false}};
        for (const auto &c : casi) {
            // Only the case expecting false clears Lnapl, before its window opens.
            if (!c.atteso)
                db->execute(QStringLiteral("UPDATE ContaminantiSelezionati SET Lnapl = 0"));
            test::GuardiaModali guardia([&](QWidget *w) {
                auto *f = qobject_cast<FrmConcSuolo *>(w);
                QVERIFY(f);
                QCOMPARE(f->SuoloSUP, c.sup);
                QCOMPARE(f->SuoloPRO, c.pro);
                QCOMPARE(f->FaldaSI, c.sup || c.pro);
                QCOMPARE(f->ProdLib, c.lib);
                QTest::keyClick(f, Qt::Key_Escape);
            });
            // The window is opened by name with its inputs, and the result holds its outputs;
            // FaldaSI is passed as true whenever either soil layer is.
            const auto uscite = Comandi::apriFinestra(
                QStringLiteral("frmConcSuolo"), menu.get(),
                {{QStringLiteral("SuoloSUP"), c.sup}, {QStringLiteral("SuoloPRO"), c.pro},
                 {QStringLiteral("FaldaSI"), c.sup || c.pro}, {QStringLiteral("ProdLib"), c.lib}});
            QVERIFY(uscite);
            QCOMPARE(guardia.viste("vesk::FrmConcSuolo"), 1);
            // Abilita_PE_ProdLib is the output checked against each case's expected free-product
            // answer.
            QCOMPARE(uscite->value(QStringLiteral("Abilita_PE_ProdLib")).toBool(), c.atteso);
        }
    }
};

// QTEST_MAIN creates the application and runs the slots; the moc include supplies the Q_OBJECT
// code for a class declared in this source file.
QTEST_MAIN(TstRegistra)
#include "tst_registra.moc"
