// A user's walk through the whole program, in Italian and (after one click on
// the flag) in English: a new project from the template, a few contaminants
// with their concentrations, the three level-1 screenings, the site model
// with its concentrations and a pathway window, the human-health and
// water-resource risks, the remediation targets, the charts, the parameter
// summary, every print to PDF, then the program closed and the project
// opened again. The main window's commands open every window; the numbers
// the windows show are checked against the equation library on the saved
// project. With VESK_SCREENSHOTS set, every window, message box, file dialog
// and print preview met on the way is pictured.
#include "app/frmmenu.h"
#include "app/frmproprieta.h"
#include "app/registra.h"
#include "charts/frmgrafici.h"
#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "contaminants/frmanalisi.h"
#include "contaminants/frmconcsuolo.h"
#include "contaminants/frmdatiiniziali.h"
#include "fixture.h"
#include "model/groundwater.h"
#include "model/model_db.h"
#include "parameters/frmparametri.h"
#include "pathways/finestre/finestraparametripercorso.h"
#include "pathways/fogli/foglioformule.h"
#include "platform/db/database.h"
#include "platform/grid/celleditor.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"
#include "platform/ui/prompts_qt.h"
#include "risk/frm_analisi_rischi_falda.h"
#include "risk/frm_analisi_rischi_uomo.h"
#include "sitemodel/frmflow.h"
#include "targets/frmlas.h"
#include "tests/support/stampe.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <cmath>

using namespace vesk;

namespace {

// The library keys of the substances chosen.
constexpr qint64 kArsenico = 2;
constexpr qint64 kBenzene = 19;
constexpr qint64 kToluene = 22;

// Pictures are taken only when VESK_SCREENSHOTS is set to a non-empty value; unset or empty, foto
// and both prompt overrides skip their extra windows and do nothing else.
bool fotografie() { return !qEnvironmentVariableIsEmpty("VESK_SCREENSHOTS"); }

// Pictures are numbered in the order of the walk.
QString g_lingua;
// Set back to zero at the start of each data row, so each language's pictures count again from 01.
int g_numero = 0;
// Builds the picture name as tag_number_name, with the number padded to two digits. For example,
// the third picture of the English row, named menu, becomes en_03_menu. The counter moves on only
// when a picture is really taken.
void foto(QWidget *w, const QString &nome)
{
    // A null widget is ignored too, so callers may pass the result of a lookup without checking it
    // first.
    if (!fotografie() || !w)
        return;
    // Charts lay out on a later turn of the event loop.
    QTest::qWait(50);
    test::istantanea(w, QStringLiteral("%1_%2_%3").arg(g_lingua).arg(++g_numero, 2, 10, QLatin1Char('0')).arg(nome));
}

// The answers of the script; with pictures on, the real box or dialog is
// shown first and pictured.
class PromptsFotografati : public ScriptedPrompts {
public:
    // The real box is built, shown, pictured and closed only for the picture. The answer still
    // comes from the scripted base, so the walk takes the same path with or without pictures.
    MsgResult message(QWidget *owner, const QString &text, const QString &title, MsgIcon icon,
                      MsgButtons buttons) override
    {
        if (fotografie()) {
            const auto box = creaMessageBox(owner, text, title, icon, buttons);
            box->show();
            (void)QTest::qWaitForWindowExposed(box.get());
            foto(box.get(), QStringLiteral("messaggio"));
            box->close();
        }
        return ScriptedPrompts::message(owner, text, title, icon, buttons);
    }
    QString fileDialog(const FileDialogRequest &r) override
    {
        if (fotografie()) {
            const auto d = creaFileDialog(r);
            // The non-native dialog is a Qt widget, so it can be exposed and grabbed like the
            // program's own windows.
            d->setOption(QFileDialog::DontUseNativeDialog);
            d->show();
            (void)QTest::qWaitForWindowExposed(d.get());
            foto(d.get(), QStringLiteral("dialogo_file"));
            d->close();
        }
        // As with messages, the file name handed back is the next one the script has queued, not
        // anything picked in the pictured dialog.
        return ScriptedPrompts::fileDialog(r);
    }
};

// Runs azione, which opens a modal window of class T, and hands the window
// to gestisci once it is shown; gestisci acts as a user would and closes it.
// True when the window opened. A window its handler left open is closed.
template <class T>
bool conFinestra(const std::function<void()> &azione, const std::function<void(T *)> &gestisci)
{
    // Set once a window of class T has been found. It stops a second tick from running the handler
    // again while the handler itself is still pumping events.
    bool vista = false;
    // The timer is started before azione because a modal window runs its own event loop inside
    // azione. Only a timer that is already running can reach the window from inside that loop.
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // qobject_cast gives null for a modal widget of another class, such as a message box, so
        // polling goes on until a T is the active modal window.
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!w || vista)
            return;
        vista = true;
        timer.stop();
        // The window gets this dynamic property before its handler runs.
        w->setProperty("gestitaDallaProva", true);
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("window not exposed");
        // The guarded pointer becomes null if the handler's actions delete the window, so the
        // check below never touches a freed object.
        QPointer<QDialog> d(w);
        gestisci(w);
        // reject ends the modal loop, so azione returns even when the handler forgot to close the
        // window. The warning names the class.
        if (d && d->isVisible()) {
            qWarning("%s left open by its handler", w->metaObject()->className());
            d->reject();
        }
    });
    timer.start();
    azione();
    // False when azione returned without a modal T ever becoming active. The timer is destroyed
    // with this frame, so it cannot fire later.
    return vista;
}

// Clicks the widget's centre and then runs pending events, so the slots the click queued have
// finished before the caller reads any result.
void clic(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}

// Finds a descendant at any depth by object name. It gives null when no child has that name or the
// child is not a T.
template <class T = QWidget>
T *parte(const QWidget *w, const char *nome)
{
    return w->findChild<T *>(QString::fromLatin1(nome));
}

// The cell is scrolled into view and the grid refreshed before its rectangle is read; otherwise
// the rectangle could fall outside the viewport. cellRect is in the grid's coordinates and is
// mapped into the viewport's, where the click lands.
void cliccaCella(Grid *g, int row, int col)
{
    g->ensureVisible(row, col);
    g->refresh();
    QWidget *vp = g->view()->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, vp->mapFrom(g, g->cellRect(row, col).center()));
    QCoreApplication::processEvents();
}

// A null item fails here, so a key that nodoConChiave did not find stops the walk at the click.
void cliccaVoce(QTreeWidget *t, QTreeWidgetItem *n)
{
    QVERIFY(n);
    t->scrollToItem(n);
    // On the item's text, within the visible part of a wide row.
    const QRect r = t->visualItemRect(n);
    // The x coordinate is capped at 30 pixels past the item's left edge. For a row 800 pixels wide
    // starting at x = 0, the click lands at x = 30 instead of 400, on the text rather than on
    // blank space.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                      QPoint(std::min(r.center().x(), r.left() + 30), r.center().y()));
    QCoreApplication::processEvents();
}

// Walks every item, nested ones included, in tree order and returns the first whose column-0 user
// data equals the key. It returns null when none matches.
QTreeWidgetItem *nodoConChiave(QTreeWidget *t, const QString &chiave)
{
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == chiave)
            return *it;
    return nullptr;
}

// The bounds check also catches the -1 returned by the chart window's indice lambda when a
// substance is not listed.
void cliccaLista(QListWidget *l, int riga)
{
    QVERIFY(l && riga >= 0 && riga < l->count());
    QListWidgetItem *v = l->item(riga);
    l->scrollToItem(v);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(v).center());
    QCoreApplication::processEvents();
}

// Types into an in-cell editor and commits with Enter.
void scriviInCella(CellEditor *ed, const QString &testo)
{
    // The editor must already be open, which the click on the cell should have done. selectAll
    // makes the typed text replace the old value instead of being appended to it.
    QVERIFY(ed->isOpen());
    ed->selectAll();
    QTest::keyClicks(ed, testo);
    // In the contaminants window this Enter also moves the editor to the next column, which the
    // walk checks right after the soil value.
    QTest::keyClick(ed, Qt::Key_Return);
}

// The row of a grid whose first column reads nome; -1 when none.
int rigaDi(const Grid *g, const QString &nome)
{
    // The search starts below the fixed heading rows, so a heading that reads like a name is never
    // matched. The first matching row wins.
    for (int r = g->fixedRows(); r < g->rows(); ++r)
        if (g->textMatrix(r, 0) == nome)
            return r;
    return -1;
}
// The column whose heading (row riga) reads testo; -1 when none.
int colonnaDi(const Grid *g, const QString &testo, int riga = 0)
{
    // The heading row defaults to row 0, and the first matching column wins.
    for (int c = 0; c < g->cols(); ++c)
        if (g->textMatrix(riga, c) == testo)
            return c;
    return -1;
}

// A number typed as the locale writes it.
QString numero(const QString &testo)
{
    // Points become commas only when iSepDecimale equals 44, so "0.05" is typed as "0,05" in that
    // case and unchanged otherwise. The texts in the walk are always written with a point.
    QString t = testo;
    if (modVesk().iSepDecimale == 44)
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// What the equation library needs for one substance, read from the saved project.
struct DatiModello {
    // The site parameters loaded for all uses.
    SiteParams sito;
    ExposureParams esposizione;
    // The substance's library record.
    Contaminant c;
    // The concentrations from the project's selection, read against the site parameters.
    Concentrations k;
    // The name in the current language's description column, so it matches the grids' first
    // column.
    QString nome;
};

// Opens the saved project file on its own, apart from any window. It gives nullopt when the site
// or exposure parameters cannot be read, when the substance is missing from the library or from
// the selection, or when either record fails to read.
std::optional<DatiModello> datiModello(const QString &progetto, qint64 id)
{
    auto db = db::Database::open(progetto);
    const auto sito = CaricaParametriSito(*db, AllUses);
    const auto esposizione = LeggiParametriEsposizione(*db);
    if (!sito || !esposizione)
        return std::nullopt;
    const db::Recordset lib = db->openRecordset(QStringLiteral("SELECT * FROM Contaminanti WHERE ID = ?"), {id});
    const db::Recordset sel
        = db->openRecordset(QStringLiteral("SELECT * FROM ContaminantiSelezionati WHERE IDContaminante = ?"), {id});
    if (lib.eof() || sel.eof())
        return std::nullopt;
    const auto c = LeggiContaminante(lib);
    const auto k = LeggiConcentrazioni(sel, *sito);
    if (!c || !k)
        return std::nullopt;
    return DatiModello{*sito, *esposizione, *c, *k, lib.text(modVesk().sColonnaDescrizione[modVesk().iLingua])};
}

// The model's sums over the active pathways of one source.
struct Somme {
    // Residents' and workers' risk, then the hazard quotients of adults, children and workers, in
    // the order they are filled below.
    double Rres = 0, Rind = 0, HqA = 0, HqB = 0, HqL = 0;
};
// Adds up the library's result over every pathway whose matrix is sorgente and which the site
// model marks active. Pathways of other matrices or switched off are skipped, and a result without
// a value counts as zero.
Somme sommaSorgente(const DatiModello &d, const CaratteristicheSito &modello, Matrix sorgente)
{
    Somme s;
    for (Percorso p : kPercorsi) {
        if (matriceDi(p) != sorgente || !modello.percorsoAttivo(p, false))
            continue;
        const RisultatiPercorso r = CalcolaRischioPercorso(p, d.sito, d.esposizione, d.c, d.k);
        s.Rres += r.RischioResidenti.valueOr(0);
        s.Rind += r.RischioLavoratori.valueOr(0);
        s.HqA += r.HqAdulti.valueOr(0);
        s.HqB += r.HqBambini.valueOr(0);
        s.HqL += r.HqLavoratori.valueOr(0);
    }
    return s;
}

// Relative closeness at one part in a billion of the larger magnitude. For example, 1.0e-6 and
// 1.0000000005e-6 differ by 5e-16, which is within 1e-15, so they count as near. Two zeros count
// as near too.
bool vicini(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b)); }

using test::testoPdf;

} // namespace

// One data-driven slot runs the whole walk twice, once per language, using the prompts and the
// preview handler installed for the whole test case.
class TstPercorsoUtente : public QObject {
    Q_OBJECT

    PromptsFotografati *m_prompts = nullptr;
    // Built fresh at each start of the program and destroyed at each close, so a second start gets
    // a new window.
    std::unique_ptr<FrmMenu> m_menu;
    // Also read by the preview handler, which puts every PDF in this file's folder.
    QString m_progetto;
    // The prints: each goes to the preview (pictured) and from its PDF
    // button to a file beside the project.
    QStringList m_pdf;
    // Every report handed to the preview. The walk compares its size before and after a print
    // click to show that exactly one print happened.
    QList<Report> m_stampe;

    QAction *voce(const char *nome) const { return m_menu->voce(QString::fromLatin1(nome)); }

    // The messages shown since the last call, as "title|text".
    QStringList messaggi()
    {
        // Drains the prompts' record: each call empties it, so a later isEmpty check covers only
        // the messages since the previous call.
        QStringList out;
        for (const auto &m : m_prompts->shown)
            out << m.title + QLatin1Char('|') + m.text;
        m_prompts->shown.clear();
        return out;
    }

    // carica runs before mostra, and the window must be exposed before any click is sent to it.
    void avviaProgramma()
    {
        m_menu = std::make_unique<FrmMenu>();
        m_menu->carica();
        m_menu->mostra();
        QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
    }

    // The answer is queued before close because close asks its question synchronously. The
    // comparison expects exactly that one message and nothing else.
    void chiudiProgramma()
    {
        // The exit question, answered Yes: the project is compacted.
        m_prompts->answers << MsgResult::Yes;
        QVERIFY(m_menu->close());
        QCOMPARE(messaggi(), QStringList{TestoDaId(302) + QLatin1Char('|') + TestoDaId(301)});
        // Destroying the window here lets the next start build a new one with no state left over.
        m_menu.reset();
    }

private slots:
    // registraComandi runs before any window is built. m_prompts keeps a non-owning pointer to the
    // prompts after ownership moves into setPrompts.
    void initTestCase()
    {
        registraComandi();
        auto p = std::make_unique<PromptsFotografati>();
        m_prompts = p.get();
        setPrompts(std::move(p));
        // Every print goes through this handler: the report is recorded, optionally pictured in a
        // real preview, then saved as a PDF.
        setPreviewHandler([this](const Report &r) {
            m_stampe << r;
            if (fotografie()) {
                QPrinter printer(QPrinter::HighResolution);
                const auto anteprima = creaAnteprima(r, printer, QApplication::activeModalWidget());
                anteprima->show();
                (void)QTest::qWaitForWindowExposed(anteprima.get());
                foto(anteprima.get(), QStringLiteral("anteprima"));
                anteprima->close();
            }
            // The preview's PDF button: a file beside the project, and a word
            // that it was written.
            const QString pdf = QFileInfo(m_progetto).absolutePath() + QLatin1Char('/') + r.pdfFileName();
            // The PDF name is queued before salvaPdf, so the save's file dialog gets this path
            // from the script.
            m_prompts->files << pdf;
            r.salvaPdf(QApplication::activeModalWidget());
            m_pdf << pdf;
        });
    }

    // The handler and prompts are removed and the default locale set back to C, so nothing set by
    // the walk outlives the test case.
    void cleanupTestCase()
    {
        setPreviewHandler({});
        setPrompts(nullptr);
        QLocale::setDefault(QLocale::c());
    }

    void percorso_data()
    {
        // Each row's tag (it or en) names its pictures and its project file.
        QTest::addColumn<bool>("inglese");
        QTest::newRow("it") << false;
        QTest::newRow("en") << true;
    }

    void percorso();
};

void TstPercorsoUtente::percorso()
{
    // The same walk runs for both rows; only the language, the locale and a few names differ.
    QFETCH(bool, inglese);
    // Per-row state is reset so counts, pictures and message checks do not carry over from the
    // Italian row into the English one.
    g_lingua = QString::fromLatin1(QTest::currentDataTag());
    g_numero = 0;
    m_prompts->shown.clear();
    m_stampe.clear();
    m_pdf.clear();

    // An Italian user has a decimal comma; an English one a point.
    test::TempSettings impostazioni;
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // Points the language setting at the test's language data before any window reads it.
    Impostazioni().setValue(QStringLiteral("DBLang/Path"), test::languagePath());
    QLocale::setDefault(inglese ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                : QLocale(QLocale::Italian, QLocale::Italy));
    // Called after the default locale is set, so the separator follows this row's locale. The
    // numero helper reads the result.
    ImpostaSeparatore();
    // No project is open at the start, so the check after the new project shows it was mnuNuovo
    // that set the path.
    modVesk().sPercorsoDB.clear();

    // ---- Start, language -------------------------------------------------
    const auto avviaNellaLingua = [&] {
        // The language is checked after every start: the second start, after the close, must again
        // begin in Italian and be switched with the flag.
        avviaProgramma();
        // The language is not kept between runs: English is one click away.
        QCOMPARE(modVesk().iLingua, 1);
        if (inglese) {
            clic(parte(m_menu.get(), "imgLang"));
            QCOMPARE(modVesk().iLingua, 2);
        }
    };
    avviaNellaLingua();
    foto(m_menu.get(), QStringLiteral("menu"));
    // Starting the program shows no messages.
    QVERIFY(messaggi().isEmpty());

    // ---- New project from the template, its properties -------------------
    m_progetto = cartella.filePath(QStringLiteral("sito_") + g_lingua + QStringLiteral(".mdb"));
    // Queued before the trigger because the new-project command asks for a file path through the
    // prompts.
    m_prompts->files << m_progetto;
    QVERIFY(conFinestra<FrmProprieta>([&] { voce("mnuNuovo")->trigger(); }, [&](FrmProprieta *f) {
        foto(f, QStringLiteral("proprieta"));
        const QStringList valori{QStringLiteral("Ex deposito Sant'Anna"), QStringLiteral("Pisa"),
                                 QStringLiteral("M. Rossi"), QStringLiteral("12/03/2024")};
        // For each of the four property fields, focus is given and the old text selected so the
        // typed value replaces it.
        for (int i = 0; i < 4; ++i) {
            f->txtProprieta[i]->setFocus();
            f->txtProprieta[i]->selectAll();
            QTest::keyClicks(f->txtProprieta[i], valori[i]);
        }
        foto(f, QStringLiteral("proprieta_scritte"));
        clic(parte(f, "imgSalva"));
    }));
    // The path, the file on disk and the main window's title all show the new project, and the
    // site name typed reached the database.
    QCOMPARE(modVesk().sPercorsoDB, m_progetto);
    QVERIFY(QFileInfo::exists(m_progetto));
    QVERIFY(m_menu->windowTitle().contains(m_progetto));
    QVERIFY(messaggi().isEmpty());
    {
        auto db = db::Database::open(m_progetto);
        QCOMPARE(db->scalar(QStringLiteral("SELECT NomeDelSito FROM Progetto")).toString(),
                 QStringLiteral("Ex deposito Sant'Anna"));
    }

    // ---- Contaminants and their concentrations ---------------------------
    struct Scelta {
        // Soil and groundwater texts are written with a point and go through numero when typed.
        qint64 id;
        QString suolo, falda;
    };
    const QList<Scelta> scelte{{kBenzene, QStringLiteral("50"), QStringLiteral("0.5")},
                               {kArsenico, QStringLiteral("40"), QStringLiteral("0.05")},
                               {kToluene, QStringLiteral("100"), QStringLiteral("2")}};
    QVERIFY(conFinestra<FrmDatiIniziali>([&] { clic(parte(m_menu.get(), "imgContaminanti")); },
                                         [&](FrmDatiIniziali *f) {
        foto(f, QStringLiteral("contaminanti"));
        for (const Scelta &s : scelte) {
            QTreeWidgetItem *n = nullptr;
            // Looks for the top-level node whose key is ID followed by the library key, for
            // example ID19 for benzene. If none matches, n stays null and cliccaVoce fails.
            for (int i = 0; i < f->albero()->topLevelItemCount(); ++i)
                if (f->albero()->topLevelItem(i)->data(0, Qt::UserRole).toString()
                    == QStringLiteral("ID%1").arg(s.id))
                    n = f->albero()->topLevelItem(i);
            cliccaVoce(f->albero(), n);
            Grid *g = f->griglia();
            // After the node click, the substance must have a row below the heading.
            const int riga = g->findRowData(s.id);
            QVERIFY2(riga >= 1, qPrintable(QString::number(s.id)));
            // Column 1 is the soil cell. Enter commits it and opens the editor on column 2,
            // checked before typing the groundwater value.
            cliccaCella(g, riga, 1);
            scriviInCella(f->editor(), numero(s.suolo));
            // Enter moves on to the groundwater cell.
            QCOMPARE(f->editor()->col(), 2);
            scriviInCella(f->editor(), numero(s.falda));
        }
        foto(f, QStringLiteral("contaminanti_scelti"));
        clic(parte(f, "imgSalva"));
    }));
    QVERIFY(messaggi().isEmpty());
    {
        auto db = db::Database::open(m_progetto);
        for (const Scelta &s : scelte) {
            const db::Recordset rs = db->openRecordset(
                QStringLiteral("SELECT ConcSuolo, ConcFalda FROM ContaminantiSelezionati WHERE IDContaminante = ?"),
                {s.id});
            QVERIFY(!rs.eof());
            QCOMPARE(rs.value(0).toDouble(), s.suolo.toDouble());
            QCOMPARE(rs.value(1).toDouble(), s.falda.toDouble());
        }
    }
    // The two commands must be enabled once contaminants with concentrations are saved.
    QVERIFY(voce("mnuConfLimTab")->isEnabled());
    QVERIFY(voce("mnuAnRischio")->isEnabled());

    // ---- The three level-1 screenings ------------------------------------
    const QString nomeBenzene = QStringLiteral("Benzene");
    // Each of the three screenings opens the same window class. It must list the heading plus one
    // row per chosen substance.
    for (const char *nome : {"mnuDm", "mnuProtUomo", "mnuLagProtRis"}) {
        QVERIFY2(conFinestra<FrmAnalisi>([&] { voce(nome)->trigger(); }, [&](FrmAnalisi *f) {
            foto(f, QStringLiteral("confronto_") + QString::fromLatin1(nome));
            Grid *g = f->griglia();
            QCOMPARE(g->rows(), 1 + scelte.size());
            const int r = rigaDi(g, nomeBenzene);
            QVERIFY(r > 0);
            // The soil concentration as typed, and the library's limits beside it.
            QVERIFY2(g->rowTexts(r).contains(numero(QStringLiteral("50"))), qPrintable(g->rowTexts(r).join('|')));
            // Only the DM471 screening is checked for the two library limits shown beside benzene.
            if (f->tipo() == TipoConfronto::DM471) {
                QVERIFY(g->rowTexts(r).contains(numero(QStringLiteral("0.1"))));
                QVERIFY(g->rowTexts(r).contains(numero(QStringLiteral("2"))));
            }
            QTest::keyClick(f, Qt::Key_Escape);
        }), nome);
        QVERIFY2(messaggi().isEmpty(), nome);
    }

    // ---- The site model --------------------------------------------------
    using flow::Casella;
    QVERIFY(conFinestra<FrmFlow>([&] { voce("mnuModConc")->trigger(); }, [&](FrmFlow *f) {
        foto(f, QStringLiteral("modello"));
        // Clicks only when the box is not already checked, so a box that starts checked is never
        // turned off. A value of 1 means checked.
        const auto spunta = [&](Casella c) {
            VbCheckBox *b = f->casella(c);
            if (b->value() != 1)
                QTest::mouseClick(b, Qt::LeftButton);
            QVERIFY2(b->value() == 1, qPrintable(b->objectName()));
        };
        for (Casella c : {Casella::lcTerrenoSup, Casella::lcTerrenoProf, Casella::lcFalda})
            spunta(c);
        foto(f, QStringLiteral("modello_sorgenti"));

        // The concentrations per matrix, from the label between the sources.
        QVERIFY(conFinestra<FrmConcSuolo>([&] { clic(parte(f, "lcConcSuolo")); }, [&](FrmConcSuolo *k) {
            foto(k, QStringLiteral("concentrazioni"));
            // All three source flags must reach the concentrations window, since the sources were
            // ticked just before.
            QVERIFY(k->SuoloSUP && k->SuoloPRO && k->FaldaSI);
            Grid *g = k->griglia();
            // Name, surface soil, deep soil, eluate.
            QCOMPARE(g->cols(), 4);
            const int r = rigaDi(g, nomeBenzene);
            QVERIFY(r > 0);
            cliccaCella(g, r, 1);
            scriviInCella(k->editorNumeri(), numero(QStringLiteral("50")));
            cliccaCella(g, r, 2);
            scriviInCella(k->editorNumeri(), numero(QStringLiteral("20")));
            cliccaCella(g, r, 3);
            scriviInCella(k->editorNumeri(), numero(QStringLiteral("0.3")));
            // Arsenic's library name differs between the two languages, so the row is looked up by
            // the name of the current one.
            const int a = rigaDi(g, inglese ? QStringLiteral("Arsenic, Inorganic") : QStringLiteral("Arsenico"));
            QVERIFY(a > 0);
            cliccaCella(g, a, 1);
            scriviInCella(k->editorNumeri(), numero(QStringLiteral("40")));
            // Any editor still open after the last Enter is closed before the grid is pictured and
            // read back.
            if (k->editorNumeri()->isOpen())
                k->editorNumeri()->close();
            foto(k, QStringLiteral("concentrazioni_scritte"));
            QCOMPARE(g->textMatrix(r, 1), numero(QStringLiteral("50")));
            QCOMPARE(g->textMatrix(r, 2), numero(QStringLiteral("20")));
            QCOMPARE(g->textMatrix(r, 3), numero(QStringLiteral("0.3")));
            // Its print, as shown.
            clic(parte(k, "lbStampa"));
            // This is the first print of the walk, so exactly one report has been recorded.
            QCOMPARE(m_stampe.size(), 1);
            // The PDF save leaves a message containing string 336, and draining it here keeps the
            // following isEmpty check true.
            QVERIFY(messaggi().join('\n').contains(TestoDaId(336)));
            clic(parte(k, "imgSalva"));
        }));
        QVERIFY(messaggi().isEmpty());
        foto(f, QStringLiteral("modello_concentrazioni"));

        // Pathways and both human receptors are ticked. The two water receptors are not clicked
        // and must follow on their own.
        for (Casella c : {Casella::ckPE_IngSuoSuolo, Casella::ckPE_ConDerSuolo, Casella::ckPE_DilSuoSuolo,
                          Casella::ckPE_VapOut, Casella::ckPE_VapIndFalda, Casella::ckPE_MigFasFalda,
                          Casella::ckPE_Mig_RisIdr, Casella::lcDest_Res, Casella::lcDest_Com})
            spunta(c);
        // The water receptors follow their pathways.
        QCOMPARE(f->casella(Casella::ckDest_Sott)->value(), 1);
        QCOMPARE(f->casella(Casella::ckDest_Sup)->value(), 1);
        foto(f, QStringLiteral("modello_completo"));

        // A right press on a pathway box: its parameters, its formula sheet.
        QVERIFY(conFinestra<FinestraParametriPercorso>(
            [&] {
                // A right press and release on the pathway box opens its parameter window, without
                // toggling the box.
                QTest::mousePress(f->casella(Casella::ckPE_VapIndFalda), Qt::RightButton);
                QTest::mouseRelease(f->casella(Casella::ckPE_VapIndFalda), Qt::RightButton);
            },
            [&](FinestraParametriPercorso *p) {
                QCOMPARE(p->objectName(), QStringLiteral("frmProp_VapIndFalda"));
                // Both flags are set, since both the residential and the commercial receptors were
                // ticked.
                QVERIFY(p->argomenti.bResidenziale && p->argomenti.bCommerciale);
                foto(p, QStringLiteral("percorso_vapindfalda"));
                QLineEdit *soggiacenza = p->casella(QStringLiteral("SogFal"));
                QVERIFY(soggiacenza);
                // The depth starts at 300 and is replaced by 250. That value is checked later in
                // the database, in the parameter summary and after reopening.
                QCOMPARE(soggiacenza->text(), QStringLiteral("300"));
                soggiacenza->setFocus();
                soggiacenza->selectAll();
                QTest::keyClicks(soggiacenza, QStringLiteral("250"));
                // The right arrow opens the side panel, from which the formula sheet is reached.
                clic(parte(p, "imgFreccia_DX"));
                QVERIFY(p->pannelloVisibile());
                foto(p, QStringLiteral("percorso_vapindfalda_pannello"));
                // A nested conFinestra works because each call has its own timer and flag; the
                // inner one waits for the sheet to be the active modal window.
                QVERIFY(conFinestra<FoglioFormule>([&] { clic(parte(p, "imgEquazione")); }, [&](FoglioFormule *s) {
                    foto(s, QStringLiteral("foglio_vapindfalda"));
                    clic(s->imgEsci());
                }));
                clic(parte(p, "imgSalva"));
            }));
        QVERIFY(messaggi().isEmpty());
        clic(parte(f, "imgSalva"));
    }));
    QVERIFY(messaggi().isEmpty());
    // Read back from the saved project, so the expected sums below come from what was stored, not
    // from the window's state.
    std::optional<CaratteristicheSito> modello;
    {
        auto db = db::Database::open(m_progetto);
        modello = LeggiCaratteristicheSito(*db);
        QVERIFY(modello);
        // Every site-model field except the target-risk ones must be 1 when its name is listed
        // below and 0 otherwise. Each field is reached through its pointer to member.
        for (const SiteModelField &c : siteModelFields()) {
            static const QStringList accesi{"TerrenoSup", "TerrenoProf", "Falda", "Eluato", "IngestSuolo", "ContDerm",
                                            "VapApeSuoloPro", "VapIndFalda", "DilFalda", "MigFaseFalda",
                                            "MigFase_RisIdr", "DestRes", "DestInd", "DestRisIdrSot",
                                            "DestRisIdrSup"};
            const QString nome = QString::fromLatin1(c.name.data(), qsizetype(c.name.size()));
            if (c.kind == SiteModelFieldKind::TargetRisk)
                continue;
            QVERIFY2((*modello).*c.member == Num(accesi.contains(nome) ? 1.0 : 0.0), qPrintable(nome));
        }
        QCOMPARE(db->scalar(QStringLiteral("SELECT SggFal FROM ParametriSito")).toDouble(), 250.0);
        const db::Recordset rs = db->openRecordset(
            QStringLiteral("SELECT ConcSuoloSuperficiale, ConcSuoloProfondo, ConcEluato FROM ContaminantiSelezionati "
                           "WHERE IDContaminante = ?"),
            {kBenzene});
        QCOMPARE(rs.value(0).toDouble(), 50.0);
        QCOMPARE(rs.value(1).toDouble(), 20.0);
        QCOMPARE(rs.value(2).toDouble(), 0.3);
    }
    // Expected values come from the saved project through the equation library, computed once and
    // then compared with what each window shows.
    const auto benzene = datiModello(m_progetto, kBenzene);
    QVERIFY(benzene);
    const auto toluene = datiModello(m_progetto, kToluene);
    QVERIFY(toluene);
    // The residents' total over surface-soil pathways, used for the verdict in the human-health
    // summary.
    const Somme benzeneSup = sommaSorgente(*benzene, *modello, Matrix::SurfaceSoil);

    // ---- Human-health risk -----------------------------------------------
    QVERIFY(conFinestra<FrmAnalisiRischiUomo>([&] { voce("mnuRis_Uomo")->trigger(); }, [&](FrmAnalisiRischiUomo *f) {
        foto(f, QStringLiteral("rischi_uomo"));
        // The two trees pick the receptor for carcinogenic and non-carcinogenic effects; Griglia
        // holds the pathway values and GrigliaTot the summary.
        auto *canc = parte<QTreeWidget>(f, "twRecCanc");
        auto *nonCanc = parte<QTreeWidget>(f, "twRecNonCanc");
        Grid *g = parte<Grid>(f, "Griglia");
        Grid *tot = parte<Grid>(f, "GrigliaTot");

        // Residents, carcinogenic risk: each pathway's cell is the library's.
        cliccaVoce(canc, nodoConChiave(canc, FrmAnalisiRischiUomo::kResidenti));
        QCOMPARE(f->effetto(), Effetto::Cancerogeno);
        foto(f, QStringLiteral("rischi_uomo_residenti"));
        int r = rigaDi(g, benzene->nome);
        QVERIFY(r > 0);
        for (Percorso p : {Percorso::IngestSuolo, Percorso::ContDerm, Percorso::VapApeSuoloPro, Percorso::VapIndFalda}) {
            // A heading is string 706, a space and the pathway's heading string. The same form is
            // used for every carcinogenic column below.
            const int c = colonnaDi(g, TestoDaId(706) + QLatin1Char(' ') + TestoDaId(idIntestazione(p)));
            QVERIFY2(c > 0, campoPercorso(p).data());
            const RisultatiPercorso atteso
                = CalcolaRischioPercorso(p, benzene->sito, benzene->esposizione, benzene->c, benzene->k);
            QVERIFY(atteso.RischioResidenti.hasValue());
            // A zero shows as a blank cell (benzene has no dermal absorption).
            QCOMPARE(g->textMatrix(r, c), SpazioSeZero(FormatoScientifico(atteso.RischioResidenti.value())));
        }
        // The summary: the surface soil's total against the target 1E-05.
        clic(parte(f, "lbDettagli_Riepilogo"));
        QVERIFY(tot->isVisible());
        foto(f, QStringLiteral("rischi_uomo_riepilogo"));
        r = rigaDi(tot, benzene->nome);
        QVERIFY(r > 0);
        // The verdict is string 1020 when the total is above 1E-05 and string 1021 otherwise. For
        // example, a total of 2E-05 gives 1020.
        QCOMPARE(tot->textMatrix(r, 1), TestoDaId(benzeneSup.Rres > 1e-5 ? 1020 : 1021));
        // The second click goes back from the summary to the pathway grid.
        clic(parte(f, "lbDettagli_Riepilogo"));
        QVERIFY(g->isVisible());

        // Workers and the print of what is shown.
        cliccaVoce(canc, nodoConChiave(canc, FrmAnalisiRischiUomo::kLavoratori));
        r = rigaDi(g, benzene->nome);
        const int ingestione = colonnaDi(g, TestoDaId(706) + QLatin1Char(' ') + TestoDaId(idIntestazione(Percorso::IngestSuolo)));
        QVERIFY(ingestione > 0);
        // Unlike the residents' cells, this one is not passed through SpazioSeZero, so a worker's
        // ingestion risk is expected to be non-zero.
        QCOMPARE(g->textMatrix(r, ingestione),
                 FormatoScientifico(CalcolaRischioPercorso(Percorso::IngestSuolo, benzene->sito, benzene->esposizione,
                                                           benzene->c, benzene->k)
                                        .RischioLavoratori.value()));
        foto(f, QStringLiteral("rischi_uomo_lavoratori"));
        const int stampe = m_stampe.size();
        clic(parte(f, "lbStampa"));
        QCOMPARE(m_stampe.size(), stampe + 1);
        QVERIFY(messaggi().join('\n').contains(TestoDaId(336)));

        // Children, hazard quotient: toluene has no slope factor, only here.
        cliccaVoce(nonCanc, nodoConChiave(nonCanc, FrmAnalisiRischiUomo::kBambini));
        QCOMPARE(f->effetto(), Effetto::NonCancerogeno);
        foto(f, QStringLiteral("rischi_uomo_bambini"));
        r = rigaDi(g, toluene->nome);
        QVERIFY(r > 0);
        // Hazard-quotient columns start with string 705 instead of 706.
        const int c = colonnaDi(g, TestoDaId(705) + QLatin1Char(' ') + TestoDaId(idIntestazione(Percorso::IngestSuolo)));
        QVERIFY(c > 0);
        QCOMPARE(g->textMatrix(r, c),
                 FormatoScientifico(CalcolaRischioPercorso(Percorso::IngestSuolo, toluene->sito, toluene->esposizione,
                                                           toluene->c, toluene->k)
                                        .HqBambini.value()));
        QTest::keyClick(f, Qt::Key_Escape);
    }));
    QVERIFY(messaggi().isEmpty());

    // ---- Water resources: groundwater, then surface water ----------------
    const LimiteFalda limite = CalcolaLimiteSurrogato(benzene->c);
    for (bool superficiale : {false, true}) {
        QVERIFY(conFinestra<FrmAnalisiRischiFalda>(
            [&] { voce(superficiale ? "mnuRisIdrSup" : "mnuRisIdrSott")->trigger(); },
            [&](FrmAnalisiRischiFalda *f) {
                const QString nome = superficiale ? QStringLiteral("rischi_fiume") : QStringLiteral("rischi_falda");
                foto(f, nome);
                // The first click shows the verdicts and the second brings back the indices that
                // are checked below.
                clic(parte(f, "lbDettagli_Riepilogo")); // the verdicts
                foto(f, nome + QStringLiteral("_riepilogo"));
                clic(parte(f, "lbDettagli_Riepilogo")); // the indices
                foto(f, nome + QStringLiteral("_dettaglio"));
                Grid *g = parte<Grid>(f, "Griglia");
                const int r = rigaDi(g, benzene->nome);
                QVERIFY(r > 0);
                const auto &d = *benzene;
                for (Sorgente s : {Sorgente::S, Sorgente::E, Sorgente::F}) {
                    // The headings are consecutive strings: S gives 1022, E gives 1023 and F gives
                    // 1024.
                    const int c = colonnaDi(g, TestoDaId(1022 + int(s == Sorgente::E) + 2 * int(s == Sorgente::F)));
                    QVERIFY(c > 0);
                    // A source whose pathway towards the resource is off is not computed.
                    if (!modello->sorgenteAttiva(superficiale, s, true, false)) {
                        QCOMPARE(g->textMatrix(r, c), QString());
                        continue;
                    }
                    // Only the surface-water index takes the substance's surface-water value; the
                    // other arguments are the same for both resources.
                    const Result atteso
                        = superficiale
                              ? RischioRisIdrSup(d.sito, s, d.c.Acquesuperf, d.k.ConcSup, d.k.ConcProf, d.k.ConcFalda,
                                                 d.k.ConcEluato, d.c.Sol, d.c.Dair, limite.ConcLimite, d.c.KocKol,
                                                 d.c.H, d.c.Metallo)
                              : RischioPuntoConf(d.sito, s, d.k.ConcSup, d.k.ConcProf, d.k.ConcFalda, d.k.ConcEluato,
                                                 d.c.Sol, d.c.Dair, limite.ConcLimite, d.c.KocKol, d.c.H, d.c.Metallo);
                    QVERIFY(atteso.hasValue());
                    // The scientific text is followed by the surrogate limit's marker, with
                    // nothing in between.
                    QCOMPARE(g->textMatrix(r, c), FormatoScientifico(atteso.value())
                                                      + QString::fromLatin1(limite.marcatore().data()));
                }
                // Each of the two resource windows adds one report and one PDF message.
                const int stampe = m_stampe.size();
                clic(parte(f, "lbStampa"));
                QCOMPARE(m_stampe.size(), stampe + 1);
                QVERIFY(messaggi().join('\n').contains(TestoDaId(336)));
                QTest::keyClick(f, Qt::Key_Escape);
            }));
        QVERIFY(messaggi().isEmpty());
    }

    // ---- Remediation targets, plain and additive -------------------------
    QVERIFY(conFinestra<FrmLas>([&] { voce("mnuObiettivo")->trigger(); }, [&](FrmLas *f) {
        foto(f, QStringLiteral("obiettivi"));
        // The window opens on the plain view; the checks below go from plain to additive, to
        // details and back.
        QCOMPARE(f->vista(), FrmLas::Vista::Semplice);
        Grid *g = parte<Grid>(f, "Griglia");
        const int r = rigaDi(g, benzene->nome);
        QVERIFY(r >= 3);
        // Cells 1 and 2: residents, surface and deep soil, from the library's
        // risk and hazard; a level shows when it is below what was measured.
        const struct {
            int cella;
            Matrix matrice;
            double misurato;
        } suoli[] = {{1, Matrix::SurfaceSoil, 50.0}, {2, Matrix::DeepSoil, 20.0}};
        for (const auto &s : suoli) {
            const Somme somme = sommaSorgente(*benzene, *modello, s.matrice);
            const double hi = std::max(somme.HqA, somme.HqB);
            // The level scales the measured value by the tighter of two ratios, target risk 1E-05
            // over total risk and 1 over the larger hazard index. For example, risk 2E-05 and
            // hazard 0.5 give min(0.5, 2) × 50 = 25, which shows because it is below 50. A level
            // at or above the measured value leaves the cell blank.
            const double livello = std::min(1e-5 / somme.Rres, 1.0 / hi) * s.misurato;
            QCOMPARE(g->textMatrix(r, s.cella), livello < s.misurato ? FormatoScientifico(livello) : QString());
        }
        // The deep-soil level for benzene must be below its measured 20, so its cell is not blank.
        QVERIFY(!g->textMatrix(r, 2).isEmpty());
        // Cell 9: the groundwater at the point of compliance, from the groundwater.
        const Result indice = RischioPuntoConf(benzene->sito, Sorgente::F, benzene->k.ConcSup, benzene->k.ConcProf,
                                               benzene->k.ConcFalda, benzene->k.ConcEluato, benzene->c.Sol,
                                               benzene->c.Dair, limite.ConcLimite, benzene->c.KocKol, benzene->c.H,
                                               benzene->c.Metallo);
        // The index must exceed 1, so the target is below the measured value. With the 0.5 typed
        // for benzene and an index of 2.5, cell 9 would read 0.2.
        QVERIFY(indice.value() > 1);
        QCOMPARE(g->textMatrix(r, 9), FormatoScientifico(*benzene->k.ConcFalda / indice.value()));
        // The plain row is kept as texts for the comparison after the switch to the additive view.
        const QStringList semplice = g->rowTexts(r);

        clic(parte(f, "cbAdditivita"));
        QCOMPARE(f->vista(), FrmLas::Vista::Additiva);
        foto(f, QStringLiteral("obiettivi_additivi"));
        const int ra = rigaDi(g, benzene->nome);
        const QStringList additiva = g->rowTexts(ra);
        // Sharing the target among the substances can only lower a level;
        // the water cells do not change.
        for (int c = 1; c <= 6; ++c)
            if (!additiva[c].isEmpty() && !semplice[c].isEmpty())
                QVERIFY(NumeroDaTesto(additiva[c]) <= NumeroDaTesto(semplice[c]));
        QCOMPARE(additiva.mid(7), semplice.mid(7));

        clic(parte(f, "lbDettagli"));
        QCOMPARE(f->vista(), FrmLas::Vista::Dettagli);
        foto(f, QStringLiteral("obiettivi_dettagli"));
        Grid *d = parte<Grid>(f, "GrigliaDettagli");
        const int rd = rigaDi(d, benzene->nome);
        QVERIFY(rd > 0);
        // The details view must mark benzene's row with an X.
        QVERIFY(d->rowTexts(rd).contains(QStringLiteral("X")));
        clic(parte(f, "lbDettagli"));
        QCOMPARE(f->vista(), FrmLas::Vista::Additiva);
        QTest::keyClick(f, Qt::Key_Escape);
    }));
    QVERIFY(messaggi().isEmpty());

    // ---- Charts ----------------------------------------------------------
    QVERIFY(conFinestra<FrmGrafici>([&] { clic(parte(m_menu.get(), "imgGrafici")); }, [&](FrmGrafici *f) {
        foto(f, QStringLiteral("grafici"));
        auto *sorgenti = parte<QListWidget>(f, "lbxSorgenti");
        auto *cancerogeni = parte<QListWidget>(f, "lbxEffetti0");
        auto *nonCancerogeni = parte<QListWidget>(f, "lbxEffetti1");
        auto *recettori = parte<QListWidget>(f, "lbxRecettori");
        QVERIFY(sorgenti && cancerogeni && recettori);
        // One entry per source ticked in the model: surface soil, deep soil and groundwater.
        QCOMPARE(sorgenti->count(), 3);
        // Source, effect and receptor are picked in this order, after which the window must have a
        // chart to show.
        cliccaLista(sorgenti, 0); // surface soil
        const auto indice = [&](QListWidget *l) {
            for (int i = 0; i < l->count(); ++i)
                if (l->item(i)->text() == benzene->nome)
                    return i;
            return -1;
        };
        cliccaLista(cancerogeni, indice(cancerogeni));
        cliccaLista(recettori, 0); // residents
        QVERIFY(f->contenuto());
        const ContenutoGrafico &cg = *f->contenuto();
        // Two bars are expected for benzene's carcinogenic risk to residents from surface soil.
        QCOMPARE(cg.colonne.size(), 2);
        for (const ColonnaGrafico &col : cg.colonne) {
            const RisultatiPercorso atteso
                = CalcolaRischioPercorso(col.percorso, benzene->sito, benzene->esposizione, benzene->c, benzene->k);
            QVERIFY(col.haValore());
            // The bar's number is compared with a relative tolerance, while its label must match
            // the formatted text exactly.
            QVERIFY(vicini(col.valore, atteso.RischioResidenti.value()));
            QCOMPARE(col.testoValore, FormatoScientifico(atteso.RischioResidenti.value()));
        }
        foto(f, QStringLiteral("grafici_barre"));
        // The hazard of the residents is the children's.
        cliccaLista(nonCancerogeni, indice(nonCancerogeni));
        QCOMPARE(f->contenuto()->effetto, Effetto::NonCancerogeno);
        for (const ColonnaGrafico &col : f->contenuto()->colonne) {
            const RisultatiPercorso atteso
                = CalcolaRischioPercorso(col.percorso, benzene->sito, benzene->esposizione, benzene->c, benzene->k);
            QCOMPARE(col.testoValore, FormatoScientifico(atteso.HqBambini.value()));
        }
        foto(f, QStringLiteral("grafici_barre_pericolo"));
        // The pie, from the type picker.
        clic(parte(f, "lbLegenda"));
        auto *tipi = parte<QListWidget>(f, "lsTipoChart");
        QVERIFY(tipi->isVisible());
        foto(f, QStringLiteral("grafici_scelta_tipo"));
        QTest::mouseClick(tipi->viewport(), Qt::LeftButton, {}, tipi->visualItemRect(tipi->item(1)).center());
        QCOMPARE(f->tipo(), FrmGrafici::TipoGrafico::Torta2D);
        foto(f, QStringLiteral("grafici_torta"));

        QTest::keyClick(f, Qt::Key_Escape);
    }));
    QVERIFY(messaggi().isEmpty());

    // ---- Parameter summary: a value changed and saved, the four prints ---
    QVERIFY(conFinestra<FrmParametri>([&] { clic(parte(m_menu.get(), "imgParametri")); }, [&](FrmParametri *f) {
        // Both scenario flags follow from the residential and commercial receptors ticked in the
        // model.
        QVERIFY(f->bScenRes && f->bScenInd);
        foto(f, QStringLiteral("parametri"));
        const struct {
            const QString &chiave;
            const char *nome;
        } sezioni[] = {{FrmParametri::kEsposizione, "esposizione"},
                       {FrmParametri::kCaratteristiche, "sito"},
                       {FrmParametri::kParamChim, "chimico_fisici"},
                       {FrmParametri::kParamToss, "tossicologici"}};
        // Each of the four sections prints once and leaves one PDF message.
        for (const auto &s : sezioni) {
            cliccaVoce(f->albero(), nodoConChiave(f->albero(), s.chiave));
            foto(f, QStringLiteral("parametri_") + QString::fromLatin1(s.nome));
            const int stampe = m_stampe.size();
            clic(parte(f, "lbStampa"));
            QVERIFY2(m_stampe.size() == stampe + 1, s.nome);
            QVERIFY(messaggi().join('\n').contains(TestoDaId(336)));
        }
        // The site section shows the depth saved from the pathway window.
        cliccaVoce(f->albero(), nodoConChiave(f->albero(), FrmParametri::kCaratteristiche));
        bool trovata = false;
        for (int r = 1; r < f->griglia()->rows(); ++r)
            trovata = trovata || f->griglia()->rowTexts(r).contains(QStringLiteral("250"));
        QVERIFY(trovata);
        // The adults' body weight, from 70 to 75.
        cliccaVoce(f->albero(), nodoConChiave(f->albero(), FrmParametri::kEsposizione));
        // Row 1, column 1 of the exposure section is the adults' body weight, which starts at 70.
        // It is typed without numero because it has no decimals.
        cliccaCella(f->griglia(), 1, 1);
        QCOMPARE(f->editor()->text(), QStringLiteral("70"));
        scriviInCella(f->editor(), QStringLiteral("75"));
        foto(f, QStringLiteral("parametri_modificati"));
        clic(parte(f, "imgSalva"));
    }));
    QVERIFY(messaggi().isEmpty());
    {
        auto db = db::Database::open(m_progetto);
        // The new weight is in the database once the window has been saved.
        QCOMPARE(db->scalar(QStringLiteral("SELECT PesoCorporeoAdulti FROM ParametriEsposizioneUmana")).toDouble(), 75.0);
    }

    // ---- Every print went to a PDF -------------------------------------------
    // The concentrations, the human-health risk, both water resources and the
    // four parameter sections.
    QCOMPARE(m_pdf.size(), 8);
    for (const QString &pdf : m_pdf) {
        // Each file must be larger than 1000 bytes and sit in the project's folder.
        QVERIFY2(QFileInfo(pdf).size() > 1000, qPrintable(pdf));
        QVERIFY2(QFileInfo(pdf).absolutePath() == QFileInfo(m_progetto).absolutePath(), qPrintable(pdf));
    }
    // The text check runs only when pdftotext is installed. The first four PDFs (concentrations,
    // human health and the two resources) must name benzene.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        for (int i = 0; i < 4; ++i)
            QVERIFY2(testoPdf(m_pdf[i]).contains(benzene->nome), qPrintable(m_pdf[i]));

    // ---- Close, start again, open the project: everything is there -----------
    chiudiProgramma();
    // The path is cleared so that only the open command below can set it again.
    modVesk().sPercorsoDB.clear();
    avviaNellaLingua();
    // With no project open, the command is disabled.
    QVERIFY(!voce("mnuConfLimTab")->isEnabled());
    // The file is queued before the open command asks for it.
    m_prompts->files << m_progetto;
    voce("mnuApri")->trigger();
    QCOMPARE(modVesk().sPercorsoDB, m_progetto);
    QVERIFY(voce("mnuAnRischio")->isEnabled());
    foto(m_menu.get(), QStringLiteral("riaperto"));
    QVERIFY(messaggi().isEmpty());

    // The properties typed at the start must come back from the reopened project.
    QVERIFY(conFinestra<FrmProprieta>([&] { voce("mnuProprieta")->trigger(); }, [&](FrmProprieta *f) {
        QCOMPARE(f->txtProprieta[0]->text(), QStringLiteral("Ex deposito Sant'Anna"));
        QCOMPARE(f->txtProprieta[2]->text(), QStringLiteral("M. Rossi"));
        QTest::keyClick(f, Qt::Key_Escape);
    }));
    QVERIFY(conFinestra<FrmDatiIniziali>([&] { voce("mnuInsCont")->trigger(); }, [&](FrmDatiIniziali *f) {
        Grid *g = f->griglia();
        // The reopened list holds the same three substances with their soil and groundwater texts,
        // in the locale's form.
        QCOMPARE(g->rows(), 1 + scelte.size());
        for (const Scelta &s : scelte) {
            const int r = g->findRowData(s.id);
            QVERIFY(r > 0);
            QCOMPARE(g->textMatrix(r, 1), numero(s.suolo));
            QCOMPARE(g->textMatrix(r, 2), numero(s.falda));
        }
        QTest::keyClick(f, Qt::Key_Escape);
    }));
    QVERIFY(conFinestra<FrmFlow>([&] { voce("mnuModConc")->trigger(); }, [&](FrmFlow *f) {
        foto(f, QStringLiteral("modello_riaperto"));
        // All fourteen boxes must come back checked, including the two water receptors that were
        // never clicked.
        for (Casella c : {Casella::lcTerrenoSup, Casella::lcTerrenoProf, Casella::lcFalda, Casella::ckPE_IngSuoSuolo,
                          Casella::ckPE_ConDerSuolo, Casella::ckPE_DilSuoSuolo, Casella::ckPE_VapOut,
                          Casella::ckPE_VapIndFalda, Casella::ckPE_MigFasFalda, Casella::ckPE_Mig_RisIdr,
                          Casella::lcDest_Res, Casella::lcDest_Com, Casella::ckDest_Sott, Casella::ckDest_Sup})
            QVERIFY2(f->casella(c)->value() == 1, qPrintable(f->casella(c)->objectName()));
        QVERIFY(conFinestra<FrmConcSuolo>([&] { clic(parte(f, "lcConcSuolo")); }, [&](FrmConcSuolo *k) {
            const int r = rigaDi(k->griglia(), nomeBenzene);
            // Columns 1 to 3 are benzene's surface soil, deep soil and eluate values.
            QCOMPARE(k->griglia()->rowTexts(r).mid(1, 3),
                     (QStringList{numero("50"), numero("20"), numero("0.3")}));
            QTest::keyClick(k, Qt::Key_Escape);
        }));
        QVERIFY(conFinestra<FinestraParametriPercorso>(
            [&] {
                QTest::mousePress(f->casella(Casella::ckPE_VapIndFalda), Qt::RightButton);
                QTest::mouseRelease(f->casella(Casella::ckPE_VapIndFalda), Qt::RightButton);
            },
            [&](FinestraParametriPercorso *p) {
                // The depth saved earlier, 250, comes back in the pathway window.
                QCOMPARE(p->casella(QStringLiteral("SogFal"))->text(), QStringLiteral("250"));
                clic(parte(p, "imgEsci"));
            }));
        QTest::keyClick(f, Qt::Key_Escape);
    }));
    QVERIFY(conFinestra<FrmParametri>([&] { voce("mnuParamInput")->trigger(); }, [&](FrmParametri *f) {
        cliccaVoce(f->albero(), nodoConChiave(f->albero(), FrmParametri::kEsposizione));
        // The adults' body weight saved as 75 comes back in the exposure section.
        QCOMPARE(f->griglia()->textMatrix(1, 1), QStringLiteral("75"));
        QTest::keyClick(f, Qt::Key_Escape);
    }));
    // The saved body weight reaches the risk.
    const auto dopo = datiModello(m_progetto, kBenzene);
    QVERIFY(dopo && dopo->esposizione.Adulti.PesoCorporeo == Num(75.0));
    QVERIFY(conFinestra<FrmAnalisiRischiUomo>([&] { voce("mnuRis_Uomo")->trigger(); }, [&](FrmAnalisiRischiUomo *f) {
        auto *canc = parte<QTreeWidget>(f, "twRecCanc");
        cliccaVoce(canc, nodoConChiave(canc, FrmAnalisiRischiUomo::kResidenti));
        Grid *g = parte<Grid>(f, "Griglia");
        const int c = colonnaDi(g, TestoDaId(706) + QLatin1Char(' ') + TestoDaId(idIntestazione(Percorso::IngestSuolo)));
        const Result atteso
            = CalcolaRischioPercorso(Percorso::IngestSuolo, dopo->sito, dopo->esposizione, dopo->c, dopo->k).RischioResidenti;
        QCOMPARE(g->textMatrix(rigaDi(g, dopo->nome), c), FormatoScientifico(atteso.value()));
        // The ingestion risk must differ from the value computed before the weight went from 70 to
        // 75.
        QVERIFY(atteso.value()
                != CalcolaRischioPercorso(Percorso::IngestSuolo, benzene->sito, benzene->esposizione, benzene->c,
                                          benzene->k)
                       .RischioResidenti.value());
        QTest::keyClick(f, Qt::Key_Escape);
    }));
    QVERIFY(messaggi().isEmpty());
    chiudiProgramma();

    // The list from test::unknownRequestedIds must be empty; on failure, the message gives its
    // first entry.
    const QList<int> ignoti = test::unknownRequestedIds();
    QVERIFY2(ignoti.isEmpty(), qPrintable(QString::number(ignoti.value(0))));
}

// Creates the application and runs the test case's slots, each data row of percorso included.
QTEST_MAIN(TstPercorsoUtente)
#include "tst_percorso_utente.moc"
