// The pathway windows in the program: opened by name through the registry
// with the site model's arguments (one left out keeps its last value), and
// a leaching parameter saved in its window reaching the water-resource risk.
#include "app/registra.h"
#include "common/comandi.h"
#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "model/groundwater.h"
#include "model/model_db.h"
#include "pathways/finestre/finestraparametripercorso.h"
#include "platform/grid/grid.h"
#include "risk/frm_analisi_rischi_falda.h"
#include "sitemodel/frmflow.h"
#include "tests/risk/rischifalda_fixture.h"
#include "tests/support/modali.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QtTest>

using namespace vesk;

using test::GuardiaModali;

class TstPercorsiProgramma : public QObject {
    Q_OBJECT

    test::TempSettings m_settings;
    QTemporaryDir m_dir;
    ScriptedPrompts *m_prompts = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(test::loadLanguage());
        m_prompts = &test::scriptPrompts();
        registraComandi();
    }

    // Every window by its name, with the arguments the site model hands over.
    void perNome()
    {
        test::ProgettoFalda p(m_dir, QStringLiteral("nomi.mdb"));
        modVesk().sPercorsoDB = p.path();
        for (const QString &n : nomiFinestre())
            QVERIFY2(Comandi::finestraRegistrata(n), qPrintable(n));

        struct Vista {
            QString nome, titolo;
            bool res = false, com = false;
        };
        QList<Vista> viste;
        GuardiaModali guardia([&](QWidget *w) {
            auto *f = qobject_cast<FinestraParametriPercorso *>(w);
            QVERIFY(f);
            viste << Vista{f->objectName(), f->windowTitle(),
                           f->findChild<QGroupBox *>(QStringLiteral("frScenario_Res")) &&
                               f->findChild<QGroupBox *>(QStringLiteral("frScenario_Res"))->isVisibleTo(f),
                           f->findChild<QGroupBox *>(QStringLiteral("frScenario_Com")) &&
                               f->findChild<QGroupBox *>(QStringLiteral("frScenario_Com"))->isVisibleTo(f)};
            f->reject();
        });
        QVERIFY(Comandi::apriFinestra(QStringLiteral("frmProp_VapIndFalda"), nullptr,
                                      {{"bResidenziale", true}, {"bCommerciale", false}}));
        QVERIFY(Comandi::apriFinestra(QStringLiteral("frmProp_IngSuolo"), nullptr,
                                      {{"bResidenziale", false}, {"bCommerciale", true}}));
        QVERIFY(Comandi::apriFinestra(QStringLiteral("frmProp_VapApeProdLib"), nullptr, {}));
        QVERIFY(Comandi::apriFinestra(QStringLiteral("frmProp_DilSuoloProf"), nullptr,
                                      {{"sFrom", "ckPE_DilSuoSuolo_Prof"}}));
        // Left out, an argument keeps the value of the window's last opening.
        QVERIFY(Comandi::apriFinestra(QStringLiteral("frmProp_DilSuoloProf"), nullptr, {}));
        QVERIFY(Comandi::apriFinestra(QStringLiteral("frmProp_VapIndFalda"), nullptr, {{"bCommerciale", true}}));
        QVERIFY(Comandi::apriFinestra(QStringLiteral("frmProp_MigFas_RisIdrica"), nullptr, {}));
        QCOMPARE(viste.size(), 7);
        QCOMPARE(viste[0].nome, QStringLiteral("frmProp_VapIndFalda"));
        QVERIFY(viste[0].res && !viste[0].com);
        QVERIFY(!viste[1].res && viste[1].com);
        QVERIFY(viste[2].res && viste[2].com); // no arguments: all columns
        QCOMPARE(viste[3].titolo, TestoDaId(158));
        QCOMPARE(viste[4].titolo, TestoDaId(158));
        QVERIFY(viste[5].res && viste[5].com);
        QCOMPARE(viste[6].titolo, TestoDaId(526));
        QVERIFY(m_prompts->shown.isEmpty());
    }

    // A right press on a ticked box of the site model opens its window with
    // the model's arguments.
    void dalModelloDelSito()
    {
        test::ProgettoFalda p(m_dir, QStringLiteral("modello.mdb"));
        modVesk().sPercorsoDB = p.path();
        FrmFlow modello;
        modello.setSchermo(QSize(1600, 1000));
        QVERIFY(modello.apertura());
        modello.show();
        QVERIFY(QTest::qWaitForWindowExposed(&modello));
        for (flow::Casella c : {flow::Casella::lcFalda, flow::Casella::ckPE_VapIndFalda, flow::Casella::lcDest_Res,
                                flow::Casella::ckPE_Mig_RisIdr}) {
            if (modello.casella(c)->value() != 1)
                QTest::mouseClick(modello.casella(c), Qt::LeftButton);
            QCOMPARE(modello.casella(c)->value(), 1);
        }
        QStringList viste;
        GuardiaModali guardia([&](QWidget *w) {
            auto *f = qobject_cast<FinestraParametriPercorso *>(w);
            QVERIFY(f);
            viste << f->objectName();
            if (f->objectName() == QLatin1String("frmProp_VapIndFalda")) {
                QVERIFY(f->argomenti.bResidenziale && !f->argomenti.bCommerciale);
                QVERIFY(!f->findChild<QGroupBox *>(QStringLiteral("frScenario_Com"))->isVisibleTo(f));
            }
            f->reject();
        });
        for (flow::Casella c : {flow::Casella::ckPE_VapIndFalda, flow::Casella::ckPE_Mig_RisIdr}) {
            QTest::mousePress(modello.casella(c), Qt::RightButton);
            QTest::mouseRelease(modello.casella(c), Qt::RightButton);
        }
        QCOMPARE(viste, (QStringList{"frmProp_VapIndFalda", "frmProp_MigFas_RisIdrica"}));
        QVERIFY(m_prompts->shown.isEmpty());
    }

    // A leaching parameter edited and saved in its window: the water-resource
    // window shows the index that the equation library computes for it.
    void dalDilavamentoAlRischio()
    {
        test::ProgettoFalda p(m_dir, QStringLiteral("rischio.mdb"));
        p.selezionaAlfa();
        modVesk().sPercorsoDB = p.path();
        modVesk().iSepDecimale = 46;
        modVesk().iSepAltro = 44;
        const auto indiceSuolo = [&] {
            FrmAnalisiRischiFalda f;
            f.bSuperficiale = false;
            if (!f.apertura())
                return QString();
            f.show();
            f.cambiaVista();
            f.cambiaVista(); // the detail view: the indices themselves
            return f.findChild<Grid *>(QStringLiteral("Griglia"))->textMatrix(1, 1);
        };
        QCOMPARE(indiceSuolo(), QStringLiteral("3.00E+00")); // the worked example

        GuardiaModali guardia([&](QWidget *w) {
            auto *f = qobject_cast<FinestraParametriPercorso *>(w);
            QVERIFY(f);
            QLineEdit *infiltrazione = f->casella(QStringLiteral("InfEff"));
            infiltrazione->setFocus();
            infiltrazione->selectAll();
            QTest::keyClicks(infiltrazione, QStringLiteral("0.45"));
            QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("imgSalva")), Qt::LeftButton);
        });
        QVERIFY(Comandi::apriFinestra(QStringLiteral("frmProp_DilSuoloProf"), nullptr,
                                      {{"sFrom", "ckPE_DilSuoSuolo"}}));
        QVERIFY(m_prompts->shown.isEmpty());
        QCOMPARE(p.db->scalar(QStringLiteral("SELECT InfEff FROM ParametriSito")).toDouble(), 0.45);

        // The equation library on the saved values.
        const auto sito = CaricaParametriSito(*p.db, WaterUses);
        QVERIFY(sito);
        const Result sup = ConcSuoloCorretta(*sito, 5.6), prof = ConcSuoloCorretta(*sito, 2.24);
        const Result atteso = RischioPuntoConf(*sito, Sorgente::S, sup.value(), prof.value(), 1.0, 0.0, 1000.0, 0.08,
                                               0.01, 100.0, 0.2, false);
        QVERIFY(atteso.hasValue());
        QVERIFY(std::abs(atteso.value() - 3.0) > 0.1);
        QCOMPARE(indiceSuolo(), FormatoScientifico(atteso.value()));
        QVERIFY(m_prompts->shown.isEmpty());
    }
};

QTEST_MAIN(TstPercorsiProgramma)
#include "tst_percorsi_programma.moc"
