// The main window: its start state, the language switch, the commands it
// checks and dispatches, its layout, and the close with compaction.
#include "common/comandi.h"
#include "app/frmabout.h"
#include "app/frmmenu.h"
#include "app/progetto.h"
#include "common/language.h"
#include "common/vesk.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/report/report.h"
#include "platform/ui/prompts_qt.h"
#include "tests/support/testsupport.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>

using namespace vesk;

namespace {

// Every command the tests replace with a recorder; cleanup removes each one, so a registration
// never outlives the test function that made it.
const Comando kTutti[] = {Comando::InserimentoContaminanti, Comando::ConfrontoDM471, Comando::ConfrontoLagUomo,
                          Comando::ConfrontoLagRisorsa, Comando::ModelloConcettuale, Comando::Parametri,
                          Comando::RischiUomo, Comando::RischiFalda, Comando::ObiettivoBonifica, Comando::Grafici};

} // namespace

// Rows of a tab-separated language file: id, Italian, English.
QMap<int, QPair<QString, QString>> leggiTesti(const QString &percorso)
{
    QMap<int, QPair<QString, QString>> righe;
    QFile f(percorso);
    // A missing file ends the whole run through qFatal instead of failing one test.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("missing %s", qPrintable(percorso));
    // Lines are split on '\n' with empty ones skipped, and the first line is dropped as a heading;
    // e.g. "305\tCiao\tHello" gives righe[305] = {"Ciao", "Hello"}. A line with fewer than three
    // tab-separated fields is ignored, a non-numeric id becomes 0 through toInt, and a repeated id
    // keeps the later line.
    const QStringList linee = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &l : linee.mid(1)) {
        const QStringList c = l.split(QLatin1Char('\t'));
        if (c.size() >= 3)
            righe.insert(c.at(0).toInt(), {c.at(1), c.at(2)});
    }
    return righe;
}

// init gives each test function a fresh environment and a loaded main window; cleanup unregisters
// the recorders and destroys the window before the environment, so the window goes while its
// temporary folder and settings still exist.
class TstMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Ambiente> env;
    std::unique_ptr<FrmMenu> menu;
    // Every command a recorder received, with its arguments, in call order; the tests read it to
    // see what the main window dispatched.
    QList<QPair<Comando, Argomenti>> eseguiti;

    // The project path is queued as the next file-dialog answer, then the Open item is triggered,
    // so the window opens it just as a user choice would; the file name, extension included, is
    // passed through unchanged.
    QString apriProgetto(const QString &nome = QStringLiteral("sito.mdb"))
    {
        const QString p = env->progetto(nome);
        env->prompts().files << p;
        menu->voce(QStringLiteral("mnuApri"))->trigger();
        return p;
    }

    // Each command in kTutti is replaced by a lambda that only appends to eseguiti, so dispatching
    // opens no real window and the test sees the command and its arguments.
    void registraTutti()
    {
        for (Comando c : kTutti)
            Comandi::registra(c, [this, c](QWidget *, const Argomenti &in) { eseguiti.append({c, in}); });
    }

    // Looks up a child of the main window by object name and type; the result is null when none
    // matches.
    template <typename T = QWidget>
    T *controllo(const char *nome) const
    {
        return menu->findChild<T *>(QString::fromLatin1(nome));
    }

    // The click lands 2 pixels from the left edge at half the height rather than at the centre.
    static void clic(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, w->height() / 2)); }

    // The close event goes straight to the window's handler, so the result says whether it agreed
    // to close; this call by itself does not hide the window.
    bool chiudi() const
    {
        // A new event starts accepted, so the result is false only when the handler ignores it.
        QCloseEvent e;
        QApplication::sendEvent(menu.get(), &e);
        return e.isAccepted();
    }

private slots:
    // Environment first: the window reads the stored language path and its texts in carica.
    void init()
    {
        env = std::make_unique<test::Ambiente>();
        menu = std::make_unique<FrmMenu>();
        menu->carica();
        eseguiti.clear();
    }

    void cleanup()
    {
        for (Comando c : kTutti)
            Comandi::rimuovi(c);
        // The window is destroyed before the environment so it still finds its settings and files
        // while going away.
        menu.reset();
        env.reset();
    }

    // Right after carica with no project: language 1 gives the Italian texts "I<id>", the project
    // items are disabled and the group buttons hidden.
    void statoIniziale()
    {
        QCOMPARE(menu->windowTitle(), test::it(100));
        QCOMPARE(modVesk().sTitoloBase, test::it(100));
        QCOMPARE(modVesk().iLingua, 1);
        QCOMPARE(modVesk().sPercorsoReport, cartellaProgramma() + QStringLiteral("crystal/"));
        QStringList chiavi;
        for (QAction *a : controllo<QToolBar>("tbUpper")->actions())
            if (!a->isSeparator())
                chiavi << a->objectName();
        QCOMPARE(chiavi, QStringList({"tbPrjNew", "tbPrjOpen", "tbProprieta", "tbEsci"}));
        QCOMPARE(menu->voce(QStringLiteral("tbPrjOpen"))->toolTip(), test::it(127));
        QCOMPARE(menu->voce(QStringLiteral("mnuRisIdrSup"))->text(), test::it(135));
        QCOMPARE(menu->popUp()->voce(QStringLiteral("mnuDm471"))->text(), test::it(131));
        for (const char *n : {"mnuProprieta", "tbProprieta", "mnuInsCont", "mnuConfLimTab", "mnuAnRischio"})
            QVERIFY2(!menu->voce(QString::fromLatin1(n))->isEnabled(), n);
        for (const char *n : {"mnuNuovo", "mnuApri", "mnuEnd", "mnuInfo", "tbPrjNew", "tbPrjOpen", "tbEsci"})
            QVERIFY2(menu->voce(QString::fromLatin1(n))->isEnabled(), n);
        for (const char *n : {"pbInContaminanti", "pbConfrontoLimiti", "pbModConc"})
            QVERIFY2(!controllo(n)->isVisibleTo(menu.get()), n);
        // The flag shows the language a click switches to, ENG while the texts are Italian.
        QCOMPARE(controllo("imgLang")->property("bandiera").toString(), QStringLiteral("ENG"));
    }

    void cambioLingua()
    {
        const QString p = apriProgetto();
        // Once a project is open the caption ends with "[path]".
        QVERIFY(menu->windowTitle().endsWith(p + QLatin1Char(']')));
        menu->show();
        clic(controllo("imgLang"));
        // One click moves to language 2, giving the "E<id>" texts.
        QCOMPARE(modVesk().iLingua, 2);
        // The open project stays named in the caption.
        QCOMPARE(menu->windowTitle(), QStringLiteral("E100 - [") + p + QLatin1Char(']'));
        QCOMPARE(controllo("imgLang")->property("bandiera").toString(), QStringLiteral("ITA"));
        QCOMPARE(menu->voce(QStringLiteral("mnuNuovo"))->text(), QStringLiteral("E103"));
        QCOMPARE(controllo<QLabel>("lbExpl")->text(), QStringLiteral("E125"));
        QCOMPARE(menu->popUp()->voce(QStringLiteral("mnuRisultati"))->text(), QStringLiteral("E116"));
        QCOMPARE(modVesk().sPercorsoDB, p); // the project stays open
        // A second click goes back to language 1; the caption is rebuilt from I100 with the
        // project still in it.
        clic(controllo("imgLang"));
        QCOMPARE(menu->windowTitle(), test::it(100) + QStringLiteral(" - [") + p + QLatin1Char(']'));
        QCOMPARE(controllo("imgLang")->property("bandiera").toString(), QStringLiteral("ENG"));
    }

    // Qt's own texts (the buttons of a question, the file dialog, the print
    // preview) follow the program's language: Italian at start, English
    // after one click on the flag.
    void testiDiQtNellaLingua()
    {
        // Without Qt's Italian catalogue Qt's own buttons cannot change language, so the test is
        // skipped rather than failed.
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_it.qm")))
            QSKIP("Qt's translations are not installed (scripts/deps.sh installs them)");
        QVERIFY(test::loadLanguage());
        // After the language is loaded, SettaLingua reapplies the window's texts.
        menu->SettaLingua();
        menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
        ReportTemplate modello;
        QVERIFY(modello.load(cartellaProgramma() + QStringLiteral("crystal/RischioUomo.rpt"), nullptr));
        // One report is built here and reused for both languages: a heading from id 701, a column
        // from id 300 and a single data row.
        const Report stampa(modello, {{QStringLiteral("intestazione"), TestoDaId(701)}, {QStringLiteral("colonna0"), TestoDaId(300)}},
                            {{QStringLiteral("Benzene"), QStringLiteral("1.00E-05")}});

        struct Testi {
            QString si, apri, stampa;
        };
        // Opens, captures and closes the question box, the file dialog and the print preview in
        // the current language, returning the Yes caption, the Open caption and the preview
        // toolbar's action texts joined with '|', skipping actEsportaPdf and text-less actions.
        const auto guarda = [&](const QString &lingua) -> Testi {
            Testi t;
            const auto domanda = creaMessageBox(menu.get(), TestoDaId(301), TestoDaId(302), MsgIcon::Question,
                                                MsgButtons::YesNo);
            domanda->show();
            test::istantanea(domanda.get(), QStringLiteral("uscita_") + lingua);
            t.si = domanda->button(QMessageBox::Yes)->text();
            // The box is as wide as its title.
            const int titolo = domanda->fontMetrics().horizontalAdvance(domanda->windowTitle());
            // QVERIFY returns from the function it sits in, and guarda has to return Testi, so it
            // runs in a lambda called on the spot; a failure ends only the lambda and is still
            // recorded.
            [&] { QVERIFY(domanda->width() > titolo); }();
            domanda->close();

            FileDialogRequest r;
            r.owner = menu.get();
            r.title = QStringLiteral("VESK - ") + TestoDaId(127);
            r.directory = cartellaProgramma() + QStringLiteral("Database");
            r.filters = {QStringLiteral("Access DataBase (*.mdb)"), TestoDaId(308) + QStringLiteral(" (*.*)")};
            const auto dialogo = creaFileDialog(r);
            // Qt's own dialog is forced, since a native one has no Qt child widgets or buttons to
            // find.
            dialogo->setOption(QFileDialog::DontUseNativeDialog);
            dialogo->show();
            test::istantanea(dialogo.get(), QStringLiteral("apri_") + lingua);
            // The detail columns' headings show whole.
            if (auto *vista = dialogo->findChild<QTreeView *>(QStringLiteral("treeView"))) {
                const QHeaderView *h = vista->header();
                // Column 0 is left out; headings from column 1 on must be wider than their text.
                for (int c = 1; c < h->count(); ++c) {
                    const QString testo = vista->model()->headerData(c, Qt::Horizontal).toString();
                    [&] { QVERIFY2(h->sectionSize(c) > h->fontMetrics().horizontalAdvance(testo), qPrintable(testo)); }();
                }
            }
            if (auto *b = dialogo->findChild<QDialogButtonBox *>())
                t.apri = b->button(QDialogButtonBox::Open)->text();
            dialogo->close();

            QPrinter printer(QPrinter::HighResolution);
            const auto anteprima = creaAnteprima(stampa, printer, menu.get());
            anteprima->show();
            // Only a warning, so where the preview is never exposed the texts are still compared.
            if (!QTest::qWaitForWindowExposed(anteprima.get()))
                qWarning("print preview not exposed");
            test::istantanea(anteprima.get(), QStringLiteral("anteprima_") + lingua);
            for (QAction *a : anteprima->findChild<QToolBar *>()->actions())
                if (a->objectName() != QLatin1String("actEsportaPdf") && !a->text().isEmpty())
                    t.stampa += a->text() + QLatin1Char('|');
            anteprima->close();
            return t;
        };
        // The same captions are read in the start language, Italian, and again after one flag
        // click, English.
        const Testi italiano = guarda(QStringLiteral("it"));
        clic(controllo("imgLang"));
        const Testi inglese = guarda(QStringLiteral("en"));
        QCOMPARE(inglese.si, QStringLiteral("&Yes"));
        QCOMPARE(inglese.apri, QStringLiteral("&Open"));
        QVERIFY(inglese.stampa.contains(QStringLiteral("Print|")));
        QCOMPARE(italiano.si, QStringLiteral("&Sì"));
        QCOMPARE(italiano.apri, QStringLiteral("&Apri"));
        QVERIFY2(italiano.stampa.contains(QStringLiteral("Stampa|")), qPrintable(italiano.stampa));
        // And back with the next click.
        clic(controllo("imgLang"));
        // A box with no owner shows "&No" too, so Qt's texts follow the language for every window,
        // not just the main one.
        QCOMPARE(creaMessageBox(nullptr, QString(), QString(), MsgIcon::Question, MsgButtons::YesNo)
                     ->button(QMessageBox::No)->text(),
                 QStringLiteral("&No"));
    }

    void senzaFileDiLinguaQuelloDelProgramma_data()
    {
        // Two starts without a reachable language file: no path stored at all, or a stored path
        // that does not exist.
        QTest::addColumn<QString>("salvato"); // the stored path at the start
        QTest::addColumn<bool>("tenuto");     // the program's own path stored afterwards
        QTest::newRow("first start") << QString() << true;
        QTest::newRow("stored file out of reach") << QStringLiteral("/nessuna/cartella/VeskLanguage.mdb") << false;
    }

    // Going on without a language file at the start: the program's own
    // file gives the main window and its exit question their texts. It is
    // kept for the next start only where no path was stored; a stored one
    // out of reach this time stays stored.
    void senzaFileDiLinguaQuelloDelProgramma()
    {
        QFETCH(QString, salvato);
        QFETCH(bool, tenuto);
        // The setting is changed before the new window is built below, since carica reads it.
        if (salvato.isEmpty())
            Impostazioni().remove(QStringLiteral("DBLang/Path"));
        else
            Impostazioni().setValue(QStringLiteral("DBLang/Path"), salvato);
        // Script for the start: the file dialog is cancelled with an empty path; where a path was
        // stored, its not-found warning comes first and gets Ok; the last question gets Yes.
        env->prompts().files << QString();
        if (!salvato.isEmpty())
            env->prompts().answers << MsgResult::Ok; // the file not found
        env->prompts().answers << MsgResult::Yes;
        // The window from init is replaced, and destroyed by the assignment, so carica runs again
        // with these settings and scripted answers.
        menu = std::make_unique<FrmMenu>();
        menu->carica();
        // Exactly one file dialog was shown in either case.
        QCOMPARE(env->prompts().dialogs.size(), 1);
        // The program's own path is stored only at a first start; otherwise the unreachable stored
        // path stays.
        QCOMPARE(Impostazioni().value(QStringLiteral("DBLang/Path")).toString(),
                 tenuto ? test::languagePath() : salvato);
        QVERIFY(!menu->windowTitle().isEmpty());
        QVERIFY(!menu->voce(QStringLiteral("mnuApri"))->text().isEmpty());
        // Answering No to the exit question keeps the window; the question's text and title must
        // still have come from the fallback file.
        env->prompts().answers << MsgResult::No;
        QVERIFY(!chiudi());
        QVERIFY(!env->prompts().shown.last().text.isEmpty());
        QVERIFY(!env->prompts().shown.last().title.isEmpty());
    }

    // Without an open project the contaminant command warns with text 307 and dispatches nothing,
    // and neither the Limiti nor the Ris popup opens.
    void senzaProgetto()
    {
        registraTutti();
        menu->Show_InserimentoContaminanti();
        QCOMPARE(env->prompts().shown.size(), 1);
        QCOMPARE(env->prompts().shown.first().text, test::it(307));
        QCOMPARE(env->prompts().shown.first().icon, MsgIcon::Warning);
        menu->MostraMenuPopup(QStringLiteral("Limiti"));
        menu->MostraMenuPopup(QStringLiteral("Ris"));
        QVERIFY(!menu->popUp()->mnuLimiti->isVisible());
        QVERIFY(!menu->popUp()->mnuRis_Las->isVisible());
        QVERIFY(eseguiti.isEmpty());
    }

    // With a project and a contaminant but no command registered in this test, the items stay
    // silent and esegui reports false.
    void comandiSenzaFinestraNonFannoNulla()
    {
        apriProgetto();
        test::Ambiente::selezionaContaminante(modVesk().sPercorsoDB);
        menu->AggiornaAbilitazioni();
        for (const char *n : {"mnuDm", "mnuModConc", "mnuRis_Uomo", "mnuRisIdrSup", "mnuObiettivo", "mnuGraph"})
            menu->voce(QString::fromLatin1(n))->trigger();
        QVERIFY(env->prompts().shown.isEmpty());
        QVERIFY(!Comandi::esegui(Comando::Grafici, menu.get()));
    }

    // Each row gives whether the item sits on the popup, its object name, the expected command and
    // the exact arguments. The two water rows share RischiFalda and differ in bSuperficiale; from
    // the popup they also carry lbSurrogatoVisibile, the opposite flag, e.g. faldaPopup(false)
    // gives {bSuperficiale: false, lbSurrogatoVisibile: true}.
    void dispatch_data()
    {
        QTest::addColumn<bool>("popup");
        QTest::addColumn<QString>("voce");
        // The command travels as an int and is compared as int(...) in dispatch.
        QTest::addColumn<int>("comando");
        QTest::addColumn<QVariantMap>("argomenti");

        const auto falda = [](bool sup) { return QVariantMap{{argomento::bSuperficiale, sup}}; };
        const auto faldaPopup = [](bool sup) {
            return QVariantMap{{argomento::bSuperficiale, sup}, {argomento::lbSurrogatoVisibile, !sup}};
        };
        QTest::newRow("DM471") << false << "mnuDm" << int(Comando::ConfrontoDM471) << QVariantMap();
        QTest::newRow("LAG uomo") << false << "mnuProtUomo" << int(Comando::ConfrontoLagUomo) << QVariantMap();
        QTest::newRow("LAG risorsa") << false << "mnuLagProtRis" << int(Comando::ConfrontoLagRisorsa) << QVariantMap();
        QTest::newRow("modello") << false << "mnuModConc" << int(Comando::ModelloConcettuale) << QVariantMap();
        QTest::newRow("rischi uomo") << false << "mnuRis_Uomo" << int(Comando::RischiUomo) << QVariantMap();
        QTest::newRow("falda sotterranea") << false << "mnuRisIdrSott" << int(Comando::RischiFalda) << falda(false);
        QTest::newRow("falda superficiale") << false << "mnuRisIdrSup" << int(Comando::RischiFalda) << falda(true);
        QTest::newRow("obiettivo") << false << "mnuObiettivo" << int(Comando::ObiettivoBonifica) << QVariantMap();
        QTest::newRow("grafici senza controllo") << false << "mnuGraph" << int(Comando::Grafici) << QVariantMap();
        QTest::newRow("popup DM471") << true << "mnuDm471" << int(Comando::ConfrontoDM471) << QVariantMap();
        QTest::newRow("popup LAG uomo") << true << "mnuPrtoUomo" << int(Comando::ConfrontoLagUomo) << QVariantMap();
        QTest::newRow("popup LAG risorsa") << true << "mnuProtUomoRisIdrSott" << int(Comando::ConfrontoLagRisorsa) << QVariantMap();
        QTest::newRow("popup rischi uomo") << true << "mnuRis_Uomo" << int(Comando::RischiUomo) << QVariantMap();
        QTest::newRow("popup falda sotterranea") << true << "mnuRisIdrSott" << int(Comando::RischiFalda) << faldaPopup(false);
        QTest::newRow("popup falda superficiale") << true << "mnuRisIdrSup" << int(Comando::RischiFalda) << faldaPopup(true);
        QTest::newRow("popup obiettivo") << true << "mnuRisultati" << int(Comando::ObiettivoBonifica) << QVariantMap();
    }

    // After opening a project, triggering the item must record exactly one command whose argument
    // map equals the row's; an empty map means no arguments.
    void dispatch()
    {
        QFETCH(bool, popup);
        QFETCH(QString, voce);
        QFETCH(int, comando);
        QFETCH(QVariantMap, argomenti);
        registraTutti();
        apriProgetto();
        QAction *a = popup ? menu->popUp()->voce(voce) : menu->voce(voce);
        // A wrong name fails here instead of dereferencing null.
        QVERIFY(a);
        a->trigger();
        QCOMPARE(eseguiti.size(), 1);
        QCOMPARE(int(eseguiti.first().first), comando);
        QCOMPARE(eseguiti.first().second, argomenti);
    }

    void controlloParametriEGrafici_data()
    {
        // riga is pasted as the value list of an INSERT into CARATTERISTICHESITO; an empty string
        // leaves the table without rows. Expected: parameters open whenever a row exists, res and
        // ind follow a 1 in DestRes and DestInd, and charts open for any non-zero scenario value,
        // so "2, NULL" opens charts though neither flag is true.
        QTest::addColumn<QString>("riga");  // values of DestRes, DestInd; "" for no row
        QTest::addColumn<bool>("parametri"); // the parameters window opens
        QTest::addColumn<bool>("res");
        QTest::addColumn<bool>("ind");
        QTest::addColumn<bool>("grafici");   // the chart image opens its window

        QTest::newRow("nessuna riga") << "" << false << false << false << false;
        QTest::newRow("nessuno scenario") << "0, 0" << true << false << false << false;
        QTest::newRow("residenziale") << "1, 0" << true << true << false << true;
        QTest::newRow("industriale") << "0, 1" << true << false << true << true;
        QTest::newRow("valore 2") << "2, NULL" << true << false << false << true;
    }

    void controlloParametriEGrafici()
    {
        QFETCH(QString, riga);
        QFETCH(bool, parametri);
        QFETCH(bool, res);
        QFETCH(bool, ind);
        QFETCH(bool, grafici);
        registraTutti();
        const QString p = apriProgetto();
        // Raw rows: one holds a Null, which the site model's writer never stores.
        if (!riga.isEmpty())
            db::Database::open(p)->execute(
                QStringLiteral("INSERT INTO CARATTERISTICHESITO (DestRes, DestInd) VALUES (%1)").arg(riga));

        // With no row a warning with text 326 replaces the dispatch.
        menu->voce(QStringLiteral("mnuParamInput"))->trigger();
        if (parametri) {
            QCOMPARE(eseguiti.size(), 1);
            QCOMPARE(eseguiti.first().first, Comando::Parametri);
            QCOMPARE(eseguiti.first().second.value(argomento::bScenRes).toBool(), res);
            QCOMPARE(eseguiti.first().second.value(argomento::bScenInd).toBool(), ind);
        } else {
            QVERIFY(eseguiti.isEmpty());
            QCOMPARE(env->prompts().shown.size(), 1);
            QCOMPARE(env->prompts().shown.first().text, test::it(326));
            QCOMPARE(env->prompts().shown.first().icon, MsgIcon::Warning);
        }
        // Records and messages are cleared so the chart half is checked on its own.
        eseguiti.clear();
        env->prompts().shown.clear();

        menu->show();
        // A contaminant is selected and the enabling refreshed before the chart image is clicked,
        // so the outcome depends on the site row alone.
        test::Ambiente::selezionaContaminante(p);
        menu->AggiornaAbilitazioni();
        clic(controllo("imgGrafici"));
        if (grafici) {
            QCOMPARE(eseguiti.size(), 1);
            QCOMPARE(eseguiti.first().first, Comando::Grafici);
        } else {
            QVERIFY(eseguiti.isEmpty());
            QCOMPARE(env->prompts().shown.size(), 1);
            // Without a scenario the chart image shows text 3003 with no icon.
            QCOMPARE(env->prompts().shown.first().text, test::it(3003));
            QCOMPARE(env->prompts().shown.first().icon, MsgIcon::None);
        }
    }

    // Selecting a contaminant through the registered command must show the analysis buttons and
    // enable mnuAnRischio as soon as the command returns.
    void selezioneContaminantiAbilitaAnalisi()
    {
        // The selection window stands in as a registered command that adds a row.
        Comandi::registra(Comando::InserimentoContaminanti, [](QWidget *, const Argomenti &) {
            test::Ambiente::selezionaContaminante(modVesk().sPercorsoDB);
        });
        apriProgetto();
        menu->show();
        QVERIFY(!controllo("pbConfrontoLimiti")->isVisible());
        clic(controllo("imgContaminanti"));
        QVERIFY(controllo("pbConfrontoLimiti")->isVisible());
        QVERIFY(controllo("pbModConc")->isVisible());
        QVERIFY(menu->voce(QStringLiteral("mnuAnRischio"))->isEnabled());

        // The selection can also tell the main window itself when it closes.
        const QString altro = apriProgetto(QStringLiteral("altro.mdb"));
        // After opening this file the analysis button is hidden again.
        apriProgetto(QStringLiteral("rifiutato.doc"));
        QVERIFY(!controllo("pbModConc")->isVisible());
        env->prompts().files << altro;
        menu->voce(QStringLiteral("mnuApri"))->trigger();
        // The row is added behind the window's back, so only the notice from
        // selezioneContaminantiChiusa can bring pbModConc back.
        test::Ambiente::selezionaContaminante(altro);
        Comandi::selezioneContaminantiChiusa();
        QVERIFY(controllo("pbModConc")->isVisible());
    }

    void popupSottoIlGruppo()
    {
        apriProgetto();
        test::Ambiente::selezionaContaminante(modVesk().sPercorsoDB);
        menu->AggiornaAbilitazioni();
        menu->show();
        clic(controllo("pbConLimTab"));
        QMenu *limiti = menu->popUp()->mnuLimiti;
        QVERIFY(limiti->isVisible());
        auto *tb = controllo<QToolBar>("tbUpper");
        // The Limiti popup opens just below the toolbar, left-aligned with pbConfrontoLimiti: the
        // point (its x, toolbar height) mapped from toolbar to screen coordinates.
        QCOMPARE(limiti->pos(), tb->mapToGlobal(QPoint(controllo("pbConfrontoLimiti")->x(), tb->height())));
        // Hidden by hand, since a popup still open would take the next click.
        limiti->hide();
        clic(controllo("imgRisultati"));
        QVERIFY(menu->popUp()->mnuRis_Las->isVisible());
        menu->popUp()->mnuRis_Las->hide();
    }

    void chiusura_data()
    {
        // Whether a project is open, whether Esc or the exit item asks to close, and the scripted
        // answer.
        QTest::addColumn<bool>("progetto");
        QTest::addColumn<bool>("esc");
        QTest::addColumn<MsgResult>("risposta");
        QTest::newRow("no") << true << false << MsgResult::No;
        QTest::newRow("si") << true << false << MsgResult::Yes;
        QTest::newRow("esc, si") << true << true << MsgResult::Yes;
        QTest::newRow("si, senza progetto") << false << false << MsgResult::Yes;
    }

    // Exit asks question 301 titled 302 with Yes and No; Yes closes and compacts an open project,
    // No leaves window and file as they were. No new file appears in the folder either way.
    void chiusura()
    {
        QFETCH(bool, progetto);
        QFETCH(bool, esc);
        QFETCH(MsgResult, risposta);
        QString p;
        QByteArray prima;
        if (progetto) {
            p = apriProgetto();
            // Rows added and removed leave free pages that compaction gives back.
            auto db = db::Database::open(p);
            db::Transaction t(*db);
            // 2000 rows of 200 characters, about 400 KB, are inserted and then deleted, so the
            // file keeps free pages that compaction can drop.
            for (int i = 0; i < 2000; ++i)
                db->execute(QStringLiteral("INSERT INTO StampaEspoUmana (Descrizione) VALUES (?)"),
                            {QString(200, QLatin1Char('x'))});
            t.commit();
            db->execute(QStringLiteral("DELETE FROM StampaEspoUmana"));
            // A row that must survive compaction, read back after the close.
            db->execute(QStringLiteral("INSERT INTO Progetto (NomeDelSito) VALUES ('resta')"));
            prima = test::contenuto(p);
        }
        // The folder listing before and after shows closing leaves no temporary or backup file
        // behind.
        const QStringList filePrima = QDir(env->cartella()).entryList(QDir::Files);
        env->prompts().answers << risposta;
        menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
        if (esc) {
            // The shortcut acts in the active window only.
            menu->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(menu.get()));
            QTest::keyClick(menu.get(), Qt::Key_Escape);
        } else
            menu->voce(QStringLiteral("tbEsci"))->trigger();

        QCOMPARE(env->prompts().shown.size(), 1);
        QCOMPARE(env->prompts().shown.first().text, test::it(301));
        QCOMPARE(env->prompts().shown.first().title, test::it(302));
        QCOMPARE(env->prompts().shown.first().buttons, MsgButtons::YesNo);
        // The window is still visible afterwards only when the answer was No.
        QCOMPARE(menu->isVisible(), risposta == MsgResult::No);
        QCOMPARE(QDir(env->cartella()).entryList(QDir::Files), filePrima);
        if (!progetto)
            return;
        if (risposta == MsgResult::No) {
            QCOMPARE(test::contenuto(p), prima);
            return;
        }
        // A smaller file shows compaction ran; the kept row and an integrity_check of "ok" show it
        // lost nothing.
        QVERIFY(test::contenuto(p).size() < prima.size());
        auto db = db::Database::open(p, QStringLiteral("Progetto"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT NomeDelSito FROM Progetto")).toString(), QStringLiteral("resta"));
        QVERIFY(db->scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok"));
    }

    void compattaNonToccaAltriFile()
    {
        const QString p = apriProgetto();
        // The name a copy-based compaction would have taken for its temporary file.
        const QString vicino = env->file(QStringLiteral("_sito.mdb"), "dati dell'utente");
        // Compaction itself must report success here.
        QVERIFY(CompattaDB());
        QCOMPARE(test::contenuto(vicino), QByteArray("dati dell'utente"));
        QVERIFY(db::Database::open(p, QStringLiteral("Progetto")));
    }

    // A project that cannot be compacted at exit is left byte for byte as it
    // was, with a word saying why; the program still closes.
    void compattaNonPossibile_data()
    {
        // Each case locks, protects or damages the project after it was opened; motivo is the id
        // of the reason text put on the line after text 338.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("motivo");
        QTest::newRow("bloccato") << "bloccato" << 329;
        QTest::newRow("danneggiato dopo l'apertura") << "danneggiato" << 330;
        QTest::newRow("indice non allineato dopo l'apertura") << "indice" << 330;
        QTest::newRow("sola lettura") << "sola lettura" << 381;
    }

    void compattaNonPossibile()
    {
        QFETCH(QString, caso);
        QFETCH(int, motivo);
        const QString p = apriProgetto();
        std::unique_ptr<db::Database> blocco;
        std::unique_ptr<test::SolaLettura> protetto;
        if (caso == QLatin1String("bloccato")) {
            blocco = db::Database::open(p);
            // A second connection holds an exclusive transaction, so compaction cannot get the
            // lock.
            blocco->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        } else if (caso == QLatin1String("sola lettura")) {
            protetto = std::make_unique<test::SolaLettura>(p);
        } else if (caso == QLatin1String("indice")) {
            test::danneggiaIndice(p);
        } else {
            QByteArray b = test::contenuto(p);
            // Bytes 16 and 17 of an SQLite header hold the page size, big-endian, so the write
            // lands on the first byte of page 2; e.g. bytes 0x10 0x00 give 4096 and b[4096] is
            // overwritten.
            const int pagina = (uchar(b.at(16)) << 8) | uchar(b.at(17));
            b[pagina] = char(0x42);
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(b);
        }
        // The snapshot follows the damage, so only what the exit does is compared.
        const QByteArray prima = test::contenuto(p);
        env->prompts().answers << MsgResult::Yes;
        QVERIFY(chiudi()); // the program still closes
        QCOMPARE(env->prompts().shown.size(), 2);
        // Second message after the exit question: text 338, a newline, then the reason, e.g.
        // "I338\nI330".
        QCOMPARE(env->prompts().shown.last().text, test::it(338) + QLatin1Char('\n') + test::it(motivo));
        QCOMPARE(env->prompts().shown.last().icon, MsgIcon::Warning);
        if (blocco)
            blocco->execute(QStringLiteral("ROLLBACK"));
        QCOMPARE(test::contenuto(p), prima);
    }

    void esceInSolaLettura_data()
    {
        QTest::addColumn<bool>("cartella");
        QTest::newRow("read-only file") << false;
        QTest::newRow("read-only folder") << true;
    }

    // A project said read-only when it was opened is left at exit without a
    // further word: the exit question alone, the file as it was.
    void esceInSolaLettura()
    {
        QFETCH(bool, cartella);
        const QString p = env->progetto(QStringLiteral("protetto.mdb"));
        // Depending on the row, the file or its folder is made read-only.
        test::SolaLettura protetto(p, cartella);
        const QByteArray prima = test::contenuto(p);
        env->prompts().files << p;
        menu->voce(QStringLiteral("mnuApri"))->trigger();
        // The project still opens, with message 381 saying it is read-only.
        QCOMPARE(modVesk().sPercorsoDB, p);
        QCOMPARE(env->prompts().shown.size(), 1);
        QCOMPARE(env->prompts().shown.first().text, test::it(381));
        env->prompts().answers << MsgResult::Yes;
        // At exit only the exit question follows, no compaction warning, and the bytes stay as
        // they were.
        QVERIFY(chiudi());
        QCOMPARE(env->prompts().shown.size(), 2);
        QCOMPARE(env->prompts().shown.last().text, test::it(301));
        QCOMPARE(test::contenuto(p), prima);
    }

    // A project another program holds locked is reported once, by the
    // window that met it; the enabling check that follows the contaminant
    // selection does not wait for the lock a second time.
    void selezioneSuProgettoBloccato()
    {
        registraTutti();
        const QString p = apriProgetto();
        test::Ambiente::selezionaContaminante(p);
        auto blocco = db::Database::open(p);
        blocco->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        QElapsedTimer t;
        t.start();
        menu->Show_InserimentoContaminanti();
        // The call must return sooner than one busy timeout, so its enabling check does not sit
        // through a full wait on the lock.
        QVERIFY2(t.elapsed() < db::kBusyTimeoutMs, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(eseguiti.size(), 1);
        // With the project locked the selection cannot be read and mnuAnRischio stays disabled;
        // after the ROLLBACK the next call enables it.
        QVERIFY(!menu->voce(QStringLiteral("mnuAnRischio"))->isEnabled());
        blocco->execute(QStringLiteral("ROLLBACK"));
        menu->Show_InserimentoContaminanti();
        QVERIFY(menu->voce(QStringLiteral("mnuAnRischio"))->isEnabled());
    }

    void testiInteri_data()
    {
        // Each language of two tables: long test texts from testi_lunghi.tsv, and the catalogue at
        // languagePath().
        QTest::addColumn<QString>("lingua"); // the language database
        QTest::addColumn<int>("indice");
        const QString prova = QStringLiteral("prova");
        const QString catalogo = test::languagePath();
        QTest::newRow("italiano") << prova << 1;
        QTest::newRow("inglese") << prova << 2;
        QTest::newRow("catalogo, italiano") << catalogo << 1;
        QTest::newRow("catalogo, inglese") << catalogo << 2;
    }

    // Every caption of the toolbar groups and of the header band shows whole,
    // and no group or header item overlaps another.
    void testiInteri()
    {
        QFETCH(QString, lingua);
        QFETCH(int, indice);
        // "prova" is replaced by a table built in the temporary folder from the long texts.
        if (lingua == QLatin1String("prova")) {
            lingua = env->percorso(QStringLiteral("LunghiLanguage.mdb"));
            test::creaLingua(lingua, leggiTesti(QStringLiteral(VESK_TEST_SOURCE_DIR "/testi_lunghi.tsv")));
        }
        Impostazioni().setValue(QStringLiteral("DBLang/Path"), lingua);
        // A new window reads the path just stored when carica runs.
        menu = std::make_unique<FrmMenu>();
        menu->carica();
        // The captions measured below are the file's, not empty ones.
        QVERIFY2(!TestoDaId(108).isEmpty(), qPrintable(lingua));
        apriProgetto();
        test::Ambiente::selezionaContaminante(modVesk().sPercorsoDB);
        menu->AggiornaAbilitazioni();
        menu->mostra();
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
        // The header band is designed for a screen at least 1024 pixels wide.
        if (menu->width() < 1024) {
            // The maximized state is cleared first, since a maximized window keeps its size.
            menu->setWindowState(Qt::WindowNoState);
            menu->resize(1024, menu->height());
        }
        // Language 2 is reached by one flag click, after the width is settled.
        if (indice == 2)
            clic(controllo("imgLang"));

        // Every visible non-empty label in the toolbar and the header: a wrapping label must need
        // no more height than it has at its width, a single-line one's text must fit its contents
        // rect, and it must lie wholly inside its parent.
        for (const char *contenitore : {"tbUpper", "pbTestata"}) {
            for (QLabel *l : controllo(contenitore)->findChildren<QLabel *>()) {
                if (!l->isVisible() || l->text().isEmpty())
                    continue;
                const QFontMetrics fm(l->font());
                const bool entra = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                                 : fm.horizontalAdvance(l->text()) <= l->contentsRect().width();
                QVERIFY2(entra, qPrintable(l->objectName() + QStringLiteral(": ") + l->text()));
                QVERIFY2(l->x() >= 0 && l->geometry().right() < l->parentWidget()->width(),
                         qPrintable(l->objectName() + QLatin1Char(' ') + l->text() + QStringLiteral(" %1,%2 in %3").arg(l->x()).arg(l->width()).arg(l->parentWidget()->width())));
            }
        }
        const auto rett = [this](const char *n) { return controllo(n)->geometry(); };
        // Left to right without overlap: the toolbar's exit action, the three group buttons, then
        // Picture1.
        QVERIFY(controllo<QToolBar>("tbUpper")->actionGeometry(menu->voce(QStringLiteral("tbEsci"))).right()
                < rett("pbInContaminanti").left());
        QVERIFY(rett("pbInContaminanti").right() < rett("pbConfrontoLimiti").left());
        QVERIFY(rett("pbConfrontoLimiti").right() < rett("pbModConc").left());
        QVERIFY(rett("pbModConc").right() < rett("Picture1").left());
        QVERIFY(!rett("lbExpl").intersects(rett("imgZarno")));
        QVERIFY(!rett("lbZarno").intersects(rett("imgZarno")));
        // Tooltips made from menu captions show without the "&".
        QStringList suggerimenti;
        for (const QWidget *w : menu->findChildren<QWidget *>())
            suggerimenti << w->toolTip();
        for (const QAction *a : controllo<QToolBar>("tbUpper")->actions())
            suggerimenti << a->toolTip();
        for (const QString &s : std::as_const(suggerimenti))
            QVERIFY2(!s.contains(QLatin1Char('&')), qPrintable(s));

        // Every id the main window and its popups asked for is in the catalogue.
        if (lingua == test::languagePath())
            QCOMPARE(test::unknownRequestedIds(), QList<int>());

        // The snapshot is named from the data tag with spaces turned into underscores, e.g.
        // "catalogo, inglese" gives "menu_catalogo,_inglese".
        test::istantanea(menu.get(), QStringLiteral("menu_")
                                          + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    }

    // The about box joins text 3001, the credits line and text 3002 with blank lines; Esc leaves
    // it open and only the imgEsci image closes it.
    void about()
    {
        FrmAbout a(menu.get());
        a.show();
        QCOMPARE(a.windowTitle(), test::it(3000));
        QCOMPARE(a.tbAbout->toPlainText(), test::it(3001) + "\n\n" + rigaCrediti() + "\n\n" + test::it(3002));
        test::istantanea(&a, QStringLiteral("about"));
        QVERIFY(!a.findChild<QWidget *>(QStringLiteral("imgSalva"))->isVisible());
        QTest::keyClick(&a, Qt::Key_Escape);
        QVERIFY(a.isVisible()); // Esc does nothing there
        clic(a.findChild<QWidget *>(QStringLiteral("imgEsci")));
        QVERIFY(!a.isVisible());
    }
};

QTEST_MAIN(TstMenu)
#include "tst_menu.moc"
