// The site model's right presses in the program: every pathway box opens
// its own registered pathway window, with the receptor columns or the
// caption that the model's boxes call for.
#include "app/registra.h"
#include "common/language.h"
#include "common/vesk.h"
#include "model/model_db.h"
#include "pathways/finestre/finestraparametripercorso.h"
#include "platform/db/database.h"
#include "sitemodel/frmflow.h"
#include "tests/support/modellosito.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace vesk;
using C = flow::Casella;

namespace {

// What a box's right press must open: the window, and either the receptor
// columns (from lcDest_Res and lcDest_Com), a caption (from the box's
// name), or neither.
struct Atteso {
    // The box to right-press; the table below lists every pathway box once, in press order.
    C casella;
    const char *finestra;
    // Recettori: the receptor columns follow the project's DestRes and DestInd; Entrambe: both
    // columns show whatever the project says; Didascalia: sFrom equals the box's object name and
    // the title is the text of idTitolo; Nulla: neither column shows.
    enum { Recettori, Entrambe, Didascalia, Nulla } argomenti;
    // Read only for Didascalia rows. Two boxes can share a window and differ only here, as 146 and
    // 158 do for frmProp_DilSuoloProf.
    int idTitolo = 0;
};

const Atteso kAttesi[] = {
    {C::ckPE_VapIndFalda, "frmProp_VapIndFalda", Atteso::Recettori},
    {C::ckPE_VapIndProdotto, "frmProp_VapIndProdLib", Atteso::Recettori},
    {C::ckPE_VapInd, "frmProp_VapIndSuoloPro", Atteso::Recettori},
    {C::ckPE_VapIndSup, "frmProp_VapIndSuoloSup", Atteso::Recettori},
    {C::ckPE_VapApeFalda, "frmProp_VapApeFalda", Atteso::Recettori},
    {C::ckPE_VapApeProdotto, "frmProp_VapApeProdLib", Atteso::Entrambe},
    {C::ckPE_VapOut, "frmProp_VapApeSuoloPro", Atteso::Recettori},
    {C::ckPE_VapApeSup, "frmProp_VapApeSuoloSup", Atteso::Recettori},
    {C::ckPE_InaApeSuolo, "frmProp_InaApePol", Atteso::Recettori},
    {C::ckPE_InaIndSuolo, "frmProp_InaIndPol", Atteso::Recettori},
    {C::ckPE_IngSuoSuolo, "frmProp_IngSuolo", Atteso::Recettori},
    {C::ckPE_ConDerSuolo, "frmProp_ConDer", Atteso::Recettori},
    {C::ckPE_DilSuoSuolo, "frmProp_DilSuoloProf", Atteso::Didascalia, 146},
    {C::ckPE_DilSuoSuolo_Prof, "frmProp_DilSuoloProf", Atteso::Didascalia, 158},
    {C::ckPE_DilSup_RisIdr, "frmProp_DilSuoloFalda", Atteso::Didascalia, 147},
    {C::ckPE_DilPro_RisIdr, "frmProp_DilSuoloFalda", Atteso::Didascalia, 160},
    {C::ckPE_Mig_RisIdr, "frmProp_MigFas_RisIdrica", Atteso::Nulla},
    {C::ckPE_Mig_Prod_RisIDr, "frmProp_MigFas_RisIdrica", Atteso::Nulla},
    {C::ckPE_MigFasFalda, "frmProp_MigFasDisFalda", Atteso::Nulla},
    {C::ckPE_MigFasProdotto, "frmProp_MigFasProdLibDisFalda", Atteso::Nulla},
};

// What the timer records from each pathway window before rejecting it.
struct Vista {
    QString nome, titolo, sFrom;
    bool res = false, com = false; // receptor columns shown
};

// A child that is missing counts as a hidden column, so Nulla rows pass for windows that have no
// such frames.
bool colonna(QWidget *f, const char *nome)
{
    QWidget *c = f->findChild<QWidget *>(QLatin1String(nome));
    return c && c->isVisibleTo(f);
}

} // namespace

class TstAperture : public QObject {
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

    void perCasella_data()
    {
        QTest::addColumn<bool>("res");
        QTest::addColumn<bool>("com");
        // One receptor flag per row, so the Recettori rows show that the columns track the stored
        // flags and the Entrambe row shows that it ignores them.
        QTest::newRow("residential") << true << false;
        QTest::newRow("industrial") << false << true;
    }

    void perCasella()
    {
        QFETCH(bool, res);
        QFETCH(bool, com);
        test::statoIniziale();
        // arg(res) gives aperture_1.mdb and aperture_0.mdb, so the two rows never share a project
        // file.
        const QString path = test::newProject(m_dir, QStringLiteral("aperture_%1.mdb").arg(res));
        modVesk().sPercorsoDB = path;
        {
            auto db = db::Database::open(path);
            // Benzene can form free product, so its source stays offered.
            db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante) VALUES (19)"));
            CaratteristicheSito m = test::modelloTutto();
            // The receptor flags are overwritten after the full model is built; double(true)
            // stores 1.0.
            m.DestRes = double(res);
            m.DestInd = double(com);
            ScriviCaratteristicheSito(*db, m);
        }
        FrmFlow modello;
        modello.setSchermo(QSize(1600, 1000));
        // apertura reads from sPercorsoDB, so the path must be set before this call.
        QVERIFY(modello.apertura());
        modello.show();
        QVERIFY(QTest::qWaitForWindowExposed(&modello));

        // Each pathway window that opens is read and closed.
        QList<Vista> viste;
        QPointer<QWidget> ultima;
        // The timer fires every 5 ms inside the event loop that runs while a modal window is open,
        // which lets the test read and close the window the press opened.
        QTimer guardia;
        guardia.setInterval(5);
        connect(&guardia, &QTimer::timeout, this, [&] {
            QWidget *w = QApplication::activeModalWidget();
            // ultima keeps a window from being recorded twice if it is still active on the next
            // tick; QPointer clears itself if that window is deleted.
            if (!w || w == ultima)
                return;
            ultima = w;
            auto *f = qobject_cast<FinestraParametriPercorso *>(w);
            // Any other modal widget is closed unrecorded, so it adds nothing to viste and the
            // count check below fails for that box.
            if (!f) {
                w->close();
                return;
            }
            viste << Vista{f->objectName(), f->windowTitle(), f->argomenti.sFrom, colonna(f, "frScenario_Res"),
                           colonna(f, "frScenario_Com")};
            f->reject();
        });
        guardia.start();

        for (const Atteso &a : kAttesi) {
            VbCheckBox *b = modello.casella(a.casella);
            const QString box = b->objectName();
            // The box must be ticked before the press and stay ticked after it: a right press
            // opens its window without toggling it.
            QCOMPARE(b->value(), 1);
            QVERIFY2(b->isEnabled() && b->isVisible(), qPrintable(box));
            const qsizetype prima = viste.size();
            QTest::mousePress(b, Qt::RightButton);
            QTest::mouseRelease(b, Qt::RightButton);
            QCOMPARE(b->value(), 1);
            // Exactly one window per press; a box whose window is not registered, or that opens
            // nothing, fails here.
            QVERIFY2(viste.size() == prima + 1, qPrintable(box + ": no window"));
            const Vista &v = viste.last();
            QCOMPARE(v.nome, QLatin1String(a.finestra));
            switch (a.argomenti) {
            case Atteso::Recettori:
                QVERIFY2(v.res == res && v.com == com, qPrintable(box));
                break;
            case Atteso::Entrambe: QVERIFY2(v.res && v.com, qPrintable(box)); break;
            case Atteso::Didascalia:
                QCOMPARE(v.sFrom, box);
                QCOMPARE(v.titolo, TestoDaId(a.idTitolo));
                break;
            case Atteso::Nulla: QVERIFY2(!v.res && !v.com, qPrintable(box)); break;
            }
        }
        // Every table row opened one window, and no stray window was counted.
        QCOMPARE(viste.size(), qsizetype(std::size(kAttesi)));
        // No prompt appeared during any press, including the warning shown when a pathway lacks a
        // receptor.
        QVERIFY(m_prompts->shown.isEmpty());
    }
};

QTEST_MAIN(TstAperture)
#include "tst_aperture.moc"
