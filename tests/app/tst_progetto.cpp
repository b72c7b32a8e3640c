// The project life cycle as the main window drives it: New, Open, the recent
// list, and the enabling rules that follow an accepted or refused project.
#include "app/clshistory.h"
#include "app/frmmenu.h"
#include "app/frmproprieta.h"
#include "common/language.h"
#include "common/vesk.h"
#include "fixture.h"
#include "platform/db/database.h"

#include <QDir>
#include <QSettings>
#include <QTest>

using namespace vesk;

// Each test drives one FrmMenu through its menu and toolbar actions. File dialogs are answered
// from the queue in env->prompts().files, and message boxes are recorded in env->prompts().shown.
// Every modal window that opens is closed at once by the GuardiaModali set up in init.
class TstProgetto : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Ambiente> env;
    // Created fresh for every test function and data row in init, after the environment, so each
    // case starts with no project open.
    std::unique_ptr<FrmMenu> menu;
    // Counts each modal window it closes by class name, so modali->viste("vesk::FrmProprieta")
    // tells whether New went as far as showing the properties window.
    std::unique_ptr<test::GuardiaModali> modali;

    // A snapshot of the main window: its title and three groups of commands. Each bool is true
    // only when every item of its group is on.
    struct Stato {
        QString titolo;
        bool proprieta, selezione, analisi;
    };

    // Visibility is tested with isVisibleTo(menu), so the answer holds even while the main window
    // itself is not shown. Each named widget and action is assumed to exist.
    Stato stato() const
    {
        // Looks a child widget up by its object name.
        const auto visibile = [this](const char *nome) {
            return menu->findChild<QWidget *>(QString::fromLatin1(nome))->isVisibleTo(menu.get());
        };
        // Looks an action up by name through FrmMenu::voce.
        const auto attiva = [this](const char *nome) { return menu->voce(QString::fromLatin1(nome))->isEnabled(); };
        // proprieta needs both the menu item and the toolbar button enabled. selezione needs one
        // button and one item. analisi needs two buttons and two items.
        return {menu->windowTitle(), attiva("mnuProprieta") && attiva("tbProprieta"),
                visibile("pbInContaminanti") && attiva("mnuInsCont"),
                visibile("pbConfrontoLimiti") && visibile("pbModConc") && attiva("mnuConfLimTab")
                    && attiva("mnuAnRischio")};
    }

    // lingua 1 expects the catalogue text from test::it. Any other value expects the English form,
    // which the test catalogue renders as "E" followed by the id (for example, "E100").
    void verificaNessunProgetto(int lingua = 1) const
    {
        // Takes a single snapshot, so the title and the three groups are compared in the same
        // state.
        const Stato s = stato();
        // No project means an empty project path, not just a default title.
        QCOMPARE(modVesk().sPercorsoDB, QString());
        // Expects text 100 alone in the title, with no bracketed path after it.
        QCOMPARE(s.titolo, lingua == 1 ? test::it(100) : QStringLiteral("E100"));
        // All three command groups must be off.
        QVERIFY(!s.proprieta && !s.selezione && !s.analisi);
    }

    // analisi is not checked here, because it depends on whether the project's selection is empty.
    void verificaAperto(const QString &percorso) const
    {
        // Reads the same snapshot as verificaNessunProgetto, so both checks see the window the
        // same way.
        const Stato s = stato();
        // The path must be exactly the one given, with no normalisation.
        QCOMPARE(modVesk().sPercorsoDB, percorso);
        // The expected title is text 100, then " - [", the full path, and "]". For example, a path
        // of /t/sito.mdb gives "<text 100> - [/t/sito.mdb]".
        QCOMPARE(s.titolo, TestoDaId(100) + QStringLiteral(" - [") + percorso + QLatin1Char(']'));
        // An open project must enable both the properties commands and the selection commands.
        QVERIFY(s.proprieta && s.selezione);
    }

    // Returns the stored recent entries in slot order, from Main/MRU0 up to Main/MRU4. Missing
    // slots are skipped, so the list has at most five entries and no gaps.
    QStringList recenti() const
    {
        // Reads the same organisation and application keys that recentiMaiuscoleInCima writes to.
        QSettings s(QStringLiteral("VESK"), QStringLiteral("VESK"));
        // Starts empty, so with no stored entries the result is an empty list.
        QStringList l;
        // Five is the number of recent slots that avvioSenzaRecenti checks.
        for (int i = 0; i < 5; ++i)
            if (s.contains(QStringLiteral("Main/MRU%1").arg(i)))
                l << s.value(QStringLiteral("Main/MRU%1").arg(i)).toString();
        // The list compares directly against expected path lists and against earlier snapshots.
        return l;
    }

    // The answer is queued before the action fires, so the save dialog raised by New finds it
    // ready.
    void nuovo(const QString &scelto) const
    {
        // An empty string in the queue acts as a cancelled dialog, as annullaNonCambiaNulla relies
        // on.
        env->prompts().files << scelto;
        // Fires the toolbar's New button.
        menu->voce(QStringLiteral("tbPrjNew"))->trigger();
    }

    // Queues the answer and then fires the Open menu item. The same queue serves both New and
    // Open.
    void apri(const QString &scelto) const
    {
        // Must come before the trigger, like the answer queued in nuovo.
        env->prompts().files << scelto;
        // Fires the Open menu item, the counterpart of the toolbar button that
        // annullaNonCambiaNulla uses.
        menu->voce(QStringLiteral("mnuApri"))->trigger();
    }

    // Opens a valid project first, so that a refusal visibly closes it.
    QString apriValido()
    {
        // env->progetto writes a working project under the given name and returns its path.
        const QString p = env->progetto(QStringLiteral("valido.mdb"));
        // Opens it through the normal Open path, so the recent list and the title are set as a
        // user would see them.
        apri(p);
        // QCOMPARE and QVERIFY expand to a bare return on failure, which cannot compile inside a
        // function returning QString. The void lambda takes that return. A failure is still
        // recorded, but only the lambda is left.
        [&] { verificaAperto(p); }();
        // Clears any messages raised so far, so later counts of shown messages cover only the step
        // being tested.
        env->prompts().shown.clear();
        // Callers compare against this path after a refusal, to prove the old project is still, or
        // is no longer, open.
        return p;
    }

    // Hidden and system files are included, so no stray file can escape a before-and-after
    // comparison. Sorting by name makes two listings of the same folder compare equal.
    QStringList fileNellaCartella(const QString &cartella) const
    {
        // Lists files only, so folders made by percorsoLungo are not counted.
        return QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

private slots:
    // Runs before every test function and every data row.
    void init()
    {
        // The environment comes first, because the window created next relies on it.
        env = std::make_unique<test::Ambiente>();
        menu = std::make_unique<FrmMenu>();
        // carica must run before any action is looked up or triggered.
        menu->carica();
        // From here on, every modal widget is closed as soon as it appears, so no test blocks on a
        // dialog.
        modali = std::make_unique<test::GuardiaModali>([](QWidget *w) { w->close(); });
    }

    // Tears down in the reverse order of init. The window goes before the environment it was built
    // on.
    void cleanup()
    {
        // The guard goes first, so no modal is handled while the window is being destroyed.
        modali.reset();
        menu.reset();
        // The environment is released last.
        env.reset();
    }

    // With no stored recent entries, no project is open and the separator and all five recent
    // slots are hidden.
    void avvioSenzaRecenti()
    {
        // Uses the default language, Italian.
        verificaNessunProgetto();
        // The separator is hidden as well as the slots.
        QVERIFY(!menu->voce(QStringLiteral("mnuSepHistory"))->isVisible());
        // The same five slots that recenti reads.
        for (int i = 0; i < 5; ++i)
            QVERIFY(!ClsHistory::voce(menu.get(), i)->isVisible());
    }

    // The name is chosen without an extension, so New must add ".mdb" itself.
    void nuovoProgetto()
    {
        // Builds a path in the test folder; no file exists there yet.
        const QString scelto = env->percorso(QStringLiteral("sito"));
        // The path expected after the extension is added.
        const QString atteso = scelto + QStringLiteral(".mdb");
        // Starts the New command with that answer queued.
        nuovo(scelto);

        // Exactly one file dialog is raised, and it is a save dialog.
        QCOMPARE(env->prompts().dialogs.size(), 1);
        // The recorded request is checked field by field below.
        const FileDialogRequest r = env->prompts().dialogs.first();
        // A save dialog, not an open dialog.
        QVERIFY(r.save);
        // The title is "VESK - " followed by text 126.
        QCOMPARE(r.title, QStringLiteral("VESK - ") + test::it(126));
        // It starts in the program's Database folder.
        QCOMPARE(r.directory, cartellaProgramma() + QStringLiteral("Database"));
        // It offers two filters: Access databases first, then all files under catalogue text 308.
        QCOMPARE(r.filters, QStringList({QStringLiteral("Access DataBase (*.mdb)"), test::it(308) + QStringLiteral(" (*.*)")}));

        // The new project is a byte-for-byte copy of the template.
        QCOMPARE(test::contenuto(atteso), test::contenuto(percorsoModello()));
        // New shows the properties window exactly once.
        QCOMPARE(modali->viste("vesk::FrmProprieta"), 1);
        // The new project takes recent slot 0 and shows in the menu.
        QCOMPARE(recenti().value(0), atteso);
        // The first recent slot in the menu is now visible.
        QVERIFY(menu->voce(QStringLiteral("mnuRecentFile0"))->isVisible());
        // The new project is open, with its path in the title.
        verificaAperto(atteso);
        // Analysis stays off, because the copied selection is empty.
        QVERIFY(!stato().analisi); // the template's selection is empty
        // A successful New raises no message.
        QVERIFY(env->prompts().shown.isEmpty());
        // No temporary file is left beside the project.
        QCOMPARE(fileNellaCartella(env->cartella()).filter(QStringLiteral("sito")), QStringList{QStringLiteral("sito.mdb")});
    }

    // Each row gives the chosen name, whether a file by that name exists beforehand, the file
    // expected to be created, and the expected message id.
    void nuovoNomi_data()
    {
        // The name typed in the save dialog.
        QTest::addColumn<QString>("scelto");
        // When true, a file of that name is made before New runs.
        QTest::addColumn<bool>("esiste");
        // An empty value means nothing may be created.
        QTest::addColumn<QString>("creato");   // "" when nothing may be created
        // Zero means no message is expected.
        QTest::addColumn<int>("messaggio");    // 0 when none

        // The extension is compared without regard to case, so "sito.MDB" is kept as typed and not
        // given a second ".mdb".
        QTest::newRow("estensione aggiunta") << "sito" << false << "sito.mdb" << 0;
        QTest::newRow("estensione in maiuscolo") << "sito.MDB" << false << "sito.MDB" << 0;
        // Names equal to the template's, or ending like it, are refused with message 303. This
        // holds in any case, with or without the extension, and whether or not the file exists.
        QTest::newRow("nome del modello") << "vesk.mdb" << true << "" << 303;
        QTest::newRow("nome del modello, nuovo file") << "Vesk.mdb" << false << "" << 303;
        QTest::newRow("finisce come il modello") << "altroVESK.mdb" << false << "" << 303;
        // Without the extension, the name is still refused.
        QTest::newRow("finisce come il modello, senza estensione") << "altrovesk" << false << "" << 303;
    }

    // One run per data row.
    void nuovoNomi()
    {
        QFETCH(QString, scelto);
        QFETCH(bool, esiste);
        QFETCH(QString, creato);
        QFETCH(int, messaggio);
        // A valid project is opened first, so a refusal can be seen to leave it open.
        const QString precedente = apriValido();
        // Only the "nome del modello" row creates the file.
        if (esiste)
            env->file(scelto, "contenuto");
        // Snapshot of the folder, for proving that a refusal creates nothing.
        const QStringList prima = fileNellaCartella(env->cartella());

        // New is given the full path of the chosen name.
        nuovo(env->percorso(scelto));
        // A refusal is one warning under the title "VESK".
        if (messaggio) {
            // Exactly one message is raised.
            QCOMPARE(env->prompts().shown.size(), 1);
            // The message text must match the row's catalogue id.
            QCOMPARE(env->prompts().shown.first().text, test::it(messaggio));
            // A refusal is shown as a warning.
            QCOMPARE(env->prompts().shown.first().icon, MsgIcon::Warning);
            // The refusal title is the plain program name.
            QCOMPARE(env->prompts().shown.first().title, QStringLiteral("VESK"));
        }
        // A refused name leaves the folder exactly as it was and the earlier project still open.
        if (creato.isEmpty()) {
            // The listing is compared with the snapshot taken before New.
            QCOMPARE(fileNellaCartella(env->cartella()), prima);
            // The project opened by apriValido is still the open one.
            verificaAperto(precedente);
        } else {
            // An accepted name is created and opened under the spelling given in the row.
            QVERIFY(QFileInfo::exists(env->percorso(creato)));
            // The title and stored path use that spelling.
            verificaAperto(env->percorso(creato));
        }
    }

    // Both answers to the overwrite question.
    void nuovoSuFileEsistente_data()
    {
        // The scripted reply to the Yes/No question.
        QTest::addColumn<MsgResult>("risposta");
        // Refuses the overwrite.
        QTest::newRow("no") << MsgResult::No;
        // Accepts the overwrite.
        QTest::newRow("si") << MsgResult::Yes;
    }

    // Choosing an existing file asks question 304. Its default is No.
    void nuovoSuFileEsistente()
    {
        // Picks the answer for this row.
        QFETCH(MsgResult, risposta);
        // A valid project is opened first, so a No can be seen to leave it open.
        const QString precedente = apriValido();
        // The existing file has content that is not a project.
        const QString esistente = env->file(QStringLiteral("vecchio.mdb"), "vecchio contenuto");
        // Queues the answer that the question will consume.
        env->prompts().answers << risposta;

        // New is aimed at the existing file.
        nuovo(esistente);
        // Only the question is shown, no other message.
        QCOMPARE(env->prompts().shown.size(), 1);
        // The question uses catalogue text 304.
        QCOMPARE(env->prompts().shown.first().text, test::it(304));
        // The buttons are Yes and No, with No as the default.
        QCOMPARE(env->prompts().shown.first().buttons, MsgButtons::YesNoDefaultNo);
        // A No keeps the old bytes and the earlier project, and never reaches the properties
        // window.
        if (risposta == MsgResult::No) {
            // The existing file is not touched.
            QCOMPARE(test::contenuto(esistente), QByteArray("vecchio contenuto"));
            // The earlier project is still open.
            verificaAperto(precedente);
            // The properties window never appears.
            QCOMPARE(modali->viste("vesk::FrmProprieta"), 0);
        } else {
            // A Yes replaces the file with the template and opens it.
            QCOMPARE(test::contenuto(esistente), test::contenuto(percorsoModello()));
            // The overwritten file is now the open project.
            verificaAperto(esistente);
        }
    }

    // A failed copy over an existing file keeps the old bytes, the folder, the open project and
    // the recent list.
    void nuovoCopiaFallitaNonPerdeNulla()
    {
        // Opens a valid project to compare against afterwards.
        const QString precedente = apriValido();
        // The file that the failed copy must not touch.
        const QString esistente = env->file(QStringLiteral("vecchio.mdb"), "vecchio contenuto");
        // A program folder without its template: the copy cannot be made.
        QTemporaryDir vuota;
        // Points the program folder at an empty temporary folder, which lives until the end of
        // this test, so the template is missing.
        modVesk().sPercorsoProgramma = vuota.path() + QLatin1Char('/');
        // Snapshot of the folder before New.
        const QStringList prima = fileNellaCartella(env->cartella());
        // Yes is queued, so the copy is actually attempted.
        env->prompts().answers << MsgResult::Yes;

        // Runs New with the template missing.
        nuovo(esistente);
        // The old bytes survive the failed copy.
        QCOMPARE(test::contenuto(esistente), QByteArray("vecchio contenuto"));
        // No file is left behind.
        QCOMPARE(fileNellaCartella(env->cartella()), prima);
        // The previous project is still open.
        verificaAperto(precedente);
        // There are exactly two messages.
        QCOMPARE(env->prompts().shown.size(), 2); // the question, then the failure
        // The failure is shown as a warning.
        QCOMPARE(env->prompts().shown.last().icon, MsgIcon::Warning);
        // The failure message is not empty.
        QVERIFY(!env->prompts().shown.last().text.isEmpty());
        // The properties window never opens.
        QCOMPARE(modali->viste("vesk::FrmProprieta"), 0);
        // The recent list never gains the file.
        QVERIFY(!recenti().contains(esistente));
    }

    // A file whose path has the given length in bytes (folders of 100).
    QString percorsoLungo(int byte, const QString &nome) const
    {
        // Grows the folder by "/" plus 100 'd' characters (101 bytes) while another step still
        // leaves room. It then pads the file name with 'x' up to the exact length. For example,
        // starting from a 40-byte folder, ".mdb" and 520: the folder grows to 444 bytes, the
        // padding is 520 − 444 − 1 − 4 = 71, and the path is 444 + 1 + 71 + 4 = 520 bytes.
        QString cartella = env->cartella();
        // Lengths are counted in UTF-8 bytes for the folder. The added characters are ASCII, so
        // their count equals their bytes.
        while (cartella.toUtf8().size() + 1 + nome.size() + 101 < byte)
            cartella += QLatin1Char('/') + QString(100, QLatin1Char('d'));
        // The folders must exist before a file can be copied or created there.
        QDir().mkpath(cartella);
        // Once the loop stops, resto is at most 101, so the last name stays short.
        const int resto = byte - int(cartella.toUtf8().size()) - 1 - int(nome.size());
        return cartella + QLatin1Char('/') + QString(resto, QLatin1Char('x')) + nome;
    }

    // Every way a chosen file can fail to be a usable project, in both
    // languages: the message is the catalogue's, under a readable title.
    void apriRifiuti_data()
    {
        // The file name placed in the test folder.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("dati");
        // The catalogue id of the expected message text.
        QTest::addColumn<int>("idTesto");
        QTest::addColumn<QString>("dettaglio"); // after the text, on its own line; "*" any
        // Zero means the plain title "VESK".
        QTest::addColumn<int>("idTitolo");      // 0: "VESK"
        // Language 1 is Italian and 2 is English.
        QTest::addColumn<int>("lingua");

        // One entry of the table below: the row label, the file name, the data or marker, the text
        // id, the detail and the title id.
        struct Caso {
            const char *riga, *nome, *dati;
            int testo;
            const char *dettaglio;
            int titolo;
        };
        // The table of cases, expanded into rows by the loop below.
        static const Caso casi[] = {
            {"non mdb", "relazione.doc", "x", 317, "", 0},
            {"finisce come il modello", "altroVESK.mdb", "x", 316, "", 0},
            {"file mancante", "manca.mdb", "<none>", 332, "", 306},
            {"senza Progetto", "altro.mdb", "<sqlite>", 305, "", 306},
            {"file vuoto", "vuoto.mdb", "", 331, "", 306},
            {"non un database", "testo.mdb", "solo testo\n", 331, "", 306},
            {"database troncato", "troncato.mdb", "<truncated>", 330, "", 306},
            {"cartella", "cartella.mdb", "<dir>", 331, "", 306},
            {"colonna di Progetto tolta", "colonna.mdb", "<drop Data>", 335, "Progetto.Data", 306},
            {"solo Progetto", "minimo.mdb", "<only Progetto>", 335, "*", 306},
            {"byte di pagina invertito", "pagina.mdb", "<flip>", 330, "", 306},
            {"indice non allineato alla tabella", "indice.mdb", "<index>", 330, "", 306},
            {"file bloccato", "bloccato.mdb", "<locked>", 329, "", 306},
            {"tabella tolta", "tolta.mdb", "<drop table>", 335, "ContaminantiSelezionati", 306},
            {"vista senza fine", "senzafine.mdb", "<endless view>", 335, "ContaminantiSel", 306},
            {"percorso di 520 byte", ".mdb", "<520>", 333, "", 306},
        };
        // Row names read "<label>, it" or "<label>, en".
        for (const Caso &c : casi)
            for (int lingua : {1, 2})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(c.riga),
                                                                     lingua == 1 ? "it" : "en")))
                    << QString::fromLatin1(c.nome) << QByteArray(c.dati) << c.testo
                    << QString::fromLatin1(c.dettaglio) << c.titolo << lingua;
    }

    // Every rejected file gives one warning. It closes the project that was open and leaves the
    // recent list unchanged. A file that can be read is not modified.
    void apriRifiuti()
    {
        // The values below come from the current row.
        QFETCH(QString, nome);
        QFETCH(QByteArray, dati);
        QFETCH(int, idTesto);
        QFETCH(QString, dettaglio);
        QFETCH(int, idTitolo);
        QFETCH(int, lingua);
        // The language is switched before any project is opened, so every text that follows uses
        // it.
        if (lingua == 2)
            menu->CambiaLinguaInterfaccia();
        // Builds the expected text for the row's language, in the same way verificaNessunProgetto
        // does.
        const auto testo = [lingua](int id) { return (lingua == 1 ? test::it(id) : QStringLiteral("E%1").arg(id)); };
        // Opens a working project, so the refusal must be seen to close it.
        apriValido();
        // The recent list must be the same after the refusal.
        const QStringList listaPrima = recenti();
        // The bad file's path; the "<520>" case replaces it.
        QString p = env->percorso(nome);
        // Declared outside the branches, so the "<locked>" lock is still held while apri runs.
        std::unique_ptr<db::Database> blocco;
        // A folder with a .mdb name.
        if (dati == "<dir>") {
            QDir().mkpath(p);
        } else if (dati == "<sqlite>") {
            // A valid SQLite file without a Progetto table.
            db::Database::create(p)->execute(QStringLiteral("CREATE TABLE Altro (x)"));
        } else if (dati == "<only Progetto>") {
            // Only a Progetto table, with a single column.
            db::Database::create(p)->execute(QStringLiteral("CREATE TABLE Progetto (NomeDelSito TEXT)"));
        } else if (dati == "<truncated>") {
            // The first third of the bytes of a full project.
            QByteArray intero = test::contenuto(env->progetto(QStringLiteral("pieno.mdb")));
            env->file(nome, intero.left(intero.size() / 3));
        } else if (dati == "<drop Data>") {
            // Writes a valid project at p, then removes a column through a separate connection.
            env->progetto(nome);
            db::Database::open(p)->execute(QStringLiteral("ALTER TABLE Progetto DROP COLUMN Data"));
        } else if (dati == "<drop table>") {
            // Writes a valid project, then drops a table.
            env->progetto(nome);
            db::Database::open(p)->execute(QStringLiteral("DROP TABLE ContaminantiSelezionati"));
        } else if (dati == "<endless view>") {
            // The template's columns, over a query that never ends.
            env->progetto(nome);
            // The recursive CTE has no stop condition, so reading the view never finishes. The
            // columns still match those of the template's view.
            db::Database::open(p)->executeScript(QStringLiteral(
                "DROP VIEW ContaminantiSel;"
                "CREATE VIEW ContaminantiSel AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                "SELECT s.ID AS id, s.IDContaminante, s.ConcSuolo, s.ConcFalda, s.ConcSuoloSuperficiale, "
                "s.ConcSuoloProfondo, s.ConcEluato, s.Lnapl, c.Descrizione, c.Description "
                "FROM n, ContaminantiSelezionati s LEFT JOIN Contaminanti c ON c.ID = s.IDContaminante;"));
        } else if (dati == "<flip>") {
            // The page-type byte of the first table's root page.
            QByteArray b = test::contenuto(env->progetto(nome));
            // The page size is stored big-endian at offsets 16 and 17 of the file header. Since
            // page 1 fills bytes 0 to size − 1, this is the offset of the first byte of page 2.
            // For example, a size of 4096 gives b[4096].
            const int pagina = (uchar(b.at(16)) << 8) | uchar(b.at(17));
            // Overwrites that byte, then writes the damaged copy back.
            b[pagina] = char(0x42);
            env->file(nome, b);
        } else if (dati == "<index>") {
            env->progetto(nome);
            // Damages an index of the valid project at p.
            test::danneggiaIndice(p);
        } else if (dati == "<locked>") {
            env->progetto(nome);
            // The exclusive transaction with an uncommitted delete keeps the file locked until
            // blocco is released at the end of the row.
            blocco = db::Database::open(p);
            blocco->execute(QStringLiteral("BEGIN EXCLUSIVE"));
            blocco->execute(QStringLiteral("DELETE FROM Progetto"));
        } else if (dati == "<520>") {
            // A copy of the template at a path of exactly 520 bytes.
            p = percorsoLungo(520, nome);
            QVERIFY(QFile::copy(percorsoModello(), p));
        } else if (dati != "<none>") {
            // Raw bytes, including an empty file for the "file vuoto" case.
            env->file(nome, dati);
        }
        // The snapshot is taken only for a regular, unlocked file. An empty snapshot skips the
        // check at the end, which also covers the empty file.
        const QByteArray prima = QFileInfo(p).isFile() && !blocco ? test::contenuto(p) : QByteArray();

        // Opens the bad file through the Open item.
        apri(p);
        // Exactly one message is shown for every kind of refusal.
        QCOMPARE(env->prompts().shown.size(), 1);
        // The single message, checked field by field below.
        const ScriptedPrompts::Shown m = env->prompts().shown.first();
        // Every refusal is a warning.
        QCOMPARE(m.icon, MsgIcon::Warning);
        // A title id of 0 means the plain "VESK" title.
        QCOMPARE(m.title, idTitolo ? testo(idTitolo) : QStringLiteral("VESK"));
        // An empty detail means the text alone. "*" means any second line after the text. Anything
        // else must follow the text on its own line.
        if (dettaglio.isEmpty())
            QCOMPARE(m.text, testo(idTesto));
        else if (dettaglio == QLatin1String("*"))
            QVERIFY(m.text.startsWith(testo(idTesto) + QLatin1Char('\n')));
        else
            QCOMPARE(m.text, testo(idTesto) + QLatin1Char('\n') + dettaglio);
        // The project opened first is now closed, in the row's language.
        verificaNessunProgetto(lingua);
        // The refusal adds nothing to the recent list and moves nothing in it.
        QCOMPARE(recenti(), listaPrima);
        // Looking at a file never changes it.
        if (!prima.isEmpty())
            QCOMPARE(test::contenuto(p), prima);
    }

    // The template's own view written out another way (blanks, case, a
    // comment, a closing semicolon) is still the template's.
    void apriVistaRiscritta()
    {
        // Starts from a valid project, whose view is then rewritten.
        const QString p = env->progetto(QStringLiteral("riscritta.mdb"));
        // The view is replaced with the same query, written with other spacing, case and comments.
        db::Database::open(p)->executeScript(QStringLiteral(
            "DROP VIEW ContaminantiSel;"
            "create view ContaminantiSel as -- the selection with its names\n"
            "select s.ID as id,s.IDContaminante , s.ConcSuolo, s.ConcFalda, s.ConcSuoloSuperficiale,\n"
            "\ts.ConcSuoloProfondo, s.ConcEluato, s.Lnapl, c.Descrizione, c.Description /* both */\n"
            "from ContaminantiSelezionati s left join Contaminanti c on c.ID=s.IDContaminante  ;"));
        // The rewritten view must be accepted.
        apri(p);
        // It opens as usual.
        verificaAperto(p);
        // It raises no message.
        QVERIFY(env->prompts().shown.isEmpty());
    }

    // A value that is no number, a negative one, or a site-model switch that
    // is no 0, 1 or 2, is said once when the project opens, naming table,
    // field and substance; the project is used.
    void apriValoriNonValidi()
    {
        // A valid project that gets invalid values in four tables.
        const QString p = env->progetto(QStringLiteral("valori.mdb"));
        {
            // The block closes this connection before the project is opened.
            auto db = db::Database::open(p);
            // A negative value.
            db->execute(QStringLiteral("UPDATE Contaminanti SET SfIng = -0.1 WHERE ID = 1"));
            // Stores the text 'NaN' as a concentration for substance 2.
            db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuolo, ConcFalda) "
                                       "VALUES (2, 1, 'NaN')"));
            // An infinite value.
            db->execute(QStringLiteral("UPDATE ParametriSito SET FocSat = 'inf'"));
            // A switch the site model reads as 0, another as missing (a
            // signed text, as every reader takes it); 2 (a greyed box) and
            // the target risk are valid.
            db->execute(QStringLiteral("INSERT INTO CARATTERISTICHESITO (IngestSuolo, ContDerm, VapIndSuoloSup, DestRes, "
                                       "LimiteAccCanc) VALUES (5, 2, '+1,0', 0.5, 0.00001)"));
        }
        // Reads the substance descriptions from the file, so the expected text does not hard-code
        // them.
        const auto nome = [&p](int id) {
            return db::Database::open(p)->scalar(QStringLiteral("SELECT Descrizione FROM Contaminanti WHERE ID = ?"), {id}).toString();
        };
        // Opens the project with the invalid values.
        apri(p);
        // The project is used despite the bad values.
        verificaAperto(p);
        // All the problems are listed in one message.
        QCOMPARE(env->prompts().shown.size(), 1);
        // The single message, checked below.
        const ScriptedPrompts::Shown m = env->prompts().shown.first();
        // Its title uses catalogue text 311.
        QCOMPARE(m.title, test::it(311));
        // The message is a warning.
        QCOMPARE(m.icon, MsgIcon::Warning);
        // Text 337 comes first. Then each bad field appears on its own line in the order
        // Contaminanti, ContaminantiSelezionati, CARATTERISTICHESITO, ParametriSito, with the
        // substance's name after substance fields.
        QCOMPARE(m.text, test::it(337) + QStringLiteral("\nContaminanti.SfIng (") + nome(1)
                             + QStringLiteral(")\nContaminantiSelezionati.ConcFalda (") + nome(2)
                             + QStringLiteral(")\nCARATTERISTICHESITO.IngestSuolo\nCARATTERISTICHESITO.VapIndSuoloSup")
                             + QStringLiteral("\nCARATTERISTICHESITO.DestRes")
                             + QStringLiteral("\nParametriSito.FocSat"));
    }

    // A project that cannot be written is opened for viewing and said so
    // once; the file is not touched.
    void apriSolaLettura()
    {
        // A valid project that will be made read-only.
        const QString p = env->progetto(QStringLiteral("protetto.mdb"));
        // Its bytes before opening.
        const QByteArray prima = test::contenuto(p);
        // Keeps the file read-only while protetto is alive, which lasts to the end of the test.
        test::SolaLettura protetto(p);
        // Opens the read-only project.
        apri(p);
        // The project still opens.
        verificaAperto(p);
        // It raises one message.
        QCOMPARE(env->prompts().shown.size(), 1);
        // The single message, checked below.
        const ScriptedPrompts::Shown m = env->prompts().shown.first();
        // The message uses text 381.
        QCOMPARE(m.text, test::it(381));
        // Its title uses text 311.
        QCOMPARE(m.title, test::it(311));
        // The message is a warning.
        QCOMPARE(m.icon, MsgIcon::Warning);
        // Opening the project does not change its bytes.
        QCOMPARE(test::contenuto(p), prima);
        // A writable project says nothing of the kind.
        env->prompts().shown.clear();
        // A writable project, for comparison.
        const QString scrivibile = env->progetto(QStringLiteral("scrivibile.mdb"));
        // Opens the writable project.
        apri(scrivibile);
        // It opens like the read-only one.
        verificaAperto(scrivibile);
        // No read-only message appears for it.
        QVERIFY(env->prompts().shown.isEmpty());
    }

    // New refuses a path that no window could open afterwards.
    void nuovoPercorsoTroppoLungo()
    {
        // A valid project that must stay open after the refusal.
        const QString precedente = apriValido();
        // A path of exactly 520 bytes, built by percorsoLungo.
        const QString lungo = percorsoLungo(520, QStringLiteral(".mdb"));
        // New is aimed at that path.
        nuovo(lungo);
        // New raises one message.
        QCOMPARE(env->prompts().shown.size(), 1);
        // It is refused with message 333, the same text that Open gives for the same length.
        QCOMPARE(env->prompts().shown.first().text, test::it(333));
        // Nothing is created.
        QVERIFY(!QFileInfo::exists(lungo));
        // The earlier project is still open.
        verificaAperto(precedente);
        // The properties window never opens.
        QCOMPARE(modali->viste("vesk::FrmProprieta"), 0);
        // The longest path that is still taken is a project every window can write.
        const QString limite = percorsoLungo(db::maxPathBytes(), QStringLiteral(".mdb"));
        // New at the limit length.
        nuovo(limite);
        // It is created and opened.
        verificaAperto(limite);
        // A fresh connection at the limit length.
        auto db = db::Database::open(limite);
        // A write through that connection, to show the file can be written as well as opened.
        db->execute(QStringLiteral("UPDATE ParametriSito SET VelVen = 1"));
    }

    // Cancelling both dialogs leaves the same project open, the same recent list, and no message.
    void annullaNonCambiaNulla()
    {
        // A valid project that must stay open.
        const QString p = apriValido();
        // The recent list before the cancelled commands.
        const QStringList lista = recenti();
        // Two empty answers, one for each dialog.
        env->prompts().files << QString() << QString();
        // Uses the menu's New and the toolbar's Open, the other entry points from the ones nuovo
        // and apri use.
        menu->voce(QStringLiteral("mnuNuovo"))->trigger();
        // The toolbar's Open button.
        menu->voce(QStringLiteral("tbPrjOpen"))->trigger();
        // The same project is still open.
        verificaAperto(p);
        // The recent list is unchanged.
        QCOMPARE(recenti(), lista);
        // Cancelling raises no message.
        QVERIFY(env->prompts().shown.isEmpty());
    }

    // Analysis stays on after a project with an empty selection is accepted, and turns off only
    // when a file is refused.
    void analisiRestaAttivaFinoAlRifiuto()
    {
        // A valid project that will be given a selected substance.
        const QString conContaminanti = env->progetto(QStringLiteral("con.mdb"));
        // Gives that project a selected substance.
        test::Ambiente::selezionaContaminante(conContaminanti);
        // Opens the project with the selection.
        apri(conContaminanti);
        // Analysis turns on.
        QVERIFY(stato().analisi);
        // This project's selection is empty, yet analysis stays on.
        apri(env->progetto(QStringLiteral("senza.mdb")));
        // Analysis is still on.
        QVERIFY(stato().analisi);
        // A missing file is refused.
        apri(env->percorso(QStringLiteral("manca.mdb")));
        // The refusal turns off all three groups.
        verificaNessunProgetto();
    }

    // A stored entry that differs from an opened path only in case is merged into it. The opened
    // spelling goes to the top.
    void recentiMaiuscoleInCima()
    {
        // The two projects the test opens or lists.
        const QString a = env->progetto(QStringLiteral("A.mdb"));
        // The second project, stored in slot 0.
        const QString b = env->progetto(QStringLiteral("B.mdb"));
        {
            // The block makes the settings object write its values before the list is reloaded.
            QSettings s(QStringLiteral("VESK"), QStringLiteral("VESK"));
            // b goes in slot 0.
            s.setValue(QStringLiteral("Main/MRU0"), b);
            // The lowercase spelling of a goes in slot 1.
            s.setValue(QStringLiteral("Main/MRU1"), a.toLower());
        }
        // The menu reloads the list from the settings just written.
        menu->storia().LoadList();
        // Opens a with its original spelling.
        apri(a);
        // The lowercase entry is gone and a is first. The list holds two entries, not three.
        QCOMPARE(recenti(), QStringList({a, b}));
        // The first recent slot holds a with its original spelling.
        QCOMPARE(ClsHistory::voce(menu.get(), 0)->data().toString(), a);
    }

    // Opening six projects keeps the five newest, newest first. The first project opened is
    // dropped.
    void recentiSestoEsceIlPiuVecchio()
    {
        // Paths in newest-first order.
        QStringList aperti;
        // Six projects, one more than the five slots.
        for (int i = 0; i < 6; ++i) {
            // prepend keeps aperti ordered newest first, the same order the recent list should
            // have.
            aperti.prepend(env->progetto(QStringLiteral("p%1.mdb").arg(i)));
            // Opens each project as it is made.
            apri(aperti.first());
        }
        // Only the first five of the six remain.
        QCOMPARE(recenti(), aperti.mid(0, 5));
        // The menu slots show the same five paths, in the same order.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(ClsHistory::voce(menu.get(), i)->data().toString(), aperti.at(i));
    }

    // A recent entry whose file has gone stays in the list after the refusal. Once the file is
    // back, it opens without moving.
    void recenteCancellatoRestaInLista()
    {
        // A name with "&" in it, to check how the menu text is escaped.
        const QString uno = env->progetto(QStringLiteral("uno & due.mdb"));
        // A second project, opened after the first.
        const QString tre = env->progetto(QStringLiteral("tre.mdb"));
        // Opens the project with "&" in its name.
        apri(uno);
        // tre is opened later, so it takes slot 0 and uno moves to slot 1.
        apri(tre);
        // Deletes uno's file.
        QFile::remove(uno);
        // Fires the recent slot that holds uno.
        ClsHistory::voce(menu.get(), 1)->trigger();
        // One message is shown.
        QCOMPARE(env->prompts().shown.size(), 1);
        // It is the missing-file message, 332.
        QCOMPARE(env->prompts().shown.first().text, test::it(332));
        // The refusal leaves no project open.
        verificaNessunProgetto();
        // The entry stays in the list.
        QCOMPARE(recenti(), QStringList({tre, uno}));

        // An accepted recent entry keeps its place in the list.
        env->progetto(QStringLiteral("uno & due.mdb"));
        // Fires the same slot as before.
        ClsHistory::voce(menu.get(), 1)->trigger();
        // This time the project opens.
        verificaAperto(uno);
        // The entry keeps its place.
        QCOMPARE(recenti(), QStringList({tre, uno}));
        // The menu text doubles "&", so Qt does not treat it as a shortcut marker and the path is
        // shown as it is.
        QCOMPARE(ClsHistory::voce(menu.get(), 1)->text(), QString(uno).replace(QLatin1String("&"), QLatin1String("&&")));
    }
};

// Creates the application object and runs every private slot. init runs before and cleanup after
// each test function and each data row.
QTEST_MAIN(TstProgetto)
#include "tst_progetto.moc"
