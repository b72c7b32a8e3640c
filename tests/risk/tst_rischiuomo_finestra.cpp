// The human-health risk window driven as a user does: trees, target risk,
// detail and summary grids, print.
#include "risk/frm_analisi_rischi_uomo.h"

#include "common/language.h"
#include "common/vesk.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"
#include "rischiuomo_fixture.h"
#include "tests/support/stampe.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

using namespace vesk;
using namespace vesk::test;

namespace {

// Collects the Qt::UserRole keys of the first top-level item and its direct children, in tree
// order, so a test can check which nodes a tree offers without reading captions. Deeper items and
// any other top-level items are left out. For example, a root kParametri with children kResidenti
// and kLavoratori gives {"kParametri", "kResidenti", "kLavoratori"}.
QStringList chiavi(const QTreeWidget *t)
{
    QStringList out;
    // topLevelItem(0) is null on an empty tree, so the empty list is returned instead; a test
    // expecting nodes then fails its comparison rather than crashing.
    if (t->topLevelItemCount() == 0)
        return out;
    const QTreeWidgetItem *radice = t->topLevelItem(0);
    out << radice->data(0, Qt::UserRole).toString();
    for (int i = 0; i < radice->childCount(); ++i)
        out << radice->child(i)->data(0, Qt::UserRole).toString();
    return out;
}

// Reads the target risk the project stores. Tests compare it with exact doubles such as 1e-5, so
// they rely on the written value being read back unchanged.
double limite(db::Database &db)
{
    return db.scalar("SELECT LimiteAccCanc FROM CARATTERISTICHESITO").toDouble();
}

} // namespace

// Qt Test runs each private slot as a test in declaration order, calls init before and cleanup
// after each one, and feeds the rows of a slot named x_data to slot x one row at a time.
class TestFinestraRischiUomo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void apertura_data();
    void apertura();
    void senzaModelloDelSito();
    void residentiEPericolo();
    void datiMancantiAlCalcolo();
    void progettoBloccatoAlCalcolo();
    void esecuzioneSegueIlProgetto();
    void nodiRiconosciutiPerChiave();
    void sceltaDellaSoglia_data();
    void sceltaDellaSoglia();
    void sogliaInSolaLettura();
    void dettaglioERiepilogo();
    void nomeLungo();
    void stampa_data();
    void stampa();
    void stampaSenzaTabella();
    void stampaObiettivo_data();
    void stampaObiettivo();
    void stampaSenzaCalcolo_data();
    void stampaSenzaCalcolo();
    void stampaNominaLeEscluse_data();
    void stampaNominaLeEscluse();
    void stampaInSolaLettura();
    void stampaDiciassetteColonne();
    void nomeRestaScorrendo();
    void catalogo();
    void ogniAvvisoUnaVolta();

private:
    // A shown window over the current project.
    std::unique_ptr<FrmAnalisiRischiUomo> finestra()
    {
        // The window is shown and the code waits for it to be exposed, because the mouse clicks
        // below only reach widgets on screen. A window that never appears only raises a warning,
        // and the test carries on. The returned pointer closes the window when the test's scope
        // ends.
        auto w = std::make_unique<FrmAnalisiRischiUomo>();
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            qWarning("window not exposed");
        return w;
    }
    template <class T>
    static T *parte(QWidget *w, const char *nome)
    {
        // findChild searches all descendants by object name and returns null when no widget of
        // that type and name exists. Callers use the result directly, so every name used here must
        // exist in the window.
        return w->findChild<T *>(QString::fromLatin1(nome));
    }
    static void clicca(QTreeWidget *t, const QString &chiave)
    {
        QTreeWidgetItem *radice = t->topLevelItem(0);
        // The search starts at the root, so a key equal to the root's key clicks the root. When
        // several children share the key, the last one wins.
        QTreeWidgetItem *nodo = radice;
        for (int i = 0; i < radice->childCount(); ++i)
            if (radice->child(i)->data(0, Qt::UserRole).toString() == chiave)
                nodo = radice->child(i);
        // QVERIFY inside a helper only returns from the helper; the test is marked failed, but the
        // caller goes on with its next step.
        QVERIFY(nodo->data(0, Qt::UserRole).toString() == chiave);
        // The click lands at the centre of the item's rectangle in the viewport, so the item has
        // to be visible under the expanded root for the click to select it.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(nodo).center());
    }
    // Clicks in order: "soglia:i" an item of the target list, "canc:k" or
    // "noncanc:k" the node of key k of a tree.
    static void esegui(QWidget *w, const QString &azioni)
    {
        // Empty parts are skipped, so an empty string performs no clicks. section(':', 1) keeps
        // everything after the first colon. For example, "soglia:2 canc:kLavoratori" picks list
        // item 2 and then clicks kLavoratori in twRecCanc. Any prefix other than "soglia" and
        // "canc", such as "noncanc", goes to twRecNonCanc.
        for (const QString &a : azioni.split(' ', Qt::SkipEmptyParts)) {
            const QString cosa = a.section(':', 0, 0), dove = a.section(':', 1);
            if (cosa == "soglia")
                scegli(parte<QComboBox>(w, "Massimo"), dove.toInt());
            else
                clicca(parte<QTreeWidget>(w, cosa == "canc" ? "twRecCanc" : "twRecNonCanc"), dove);
        }
    }
    // Chooses an item of the list with the mouse, through its popup.
    static void scegli(QComboBox *c, int indice)
    {
        // The item is chosen through the open popup with a real click, so the window reacts the
        // way it does to a user's choice rather than to an index set in code.
        c->showPopup();
        QAbstractItemView *v = c->view();
        QVERIFY(QTest::qWaitForWindowExposed(v->window()));
        const QRect r = v->visualRect(v->model()->index(indice, 0));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        // QTRY_VERIFY keeps processing events until the popup has closed, so the next step sees
        // the list after it has handled the choice.
        QTRY_VERIFY(!v->window()->isVisible());
    }

    // Stays in place for the whole run and is not reset between tests.
    TempSettings m_settings;
    // Holds every project database and exported PDF. It is declared before m_db, so it is
    // destroyed after the connection has been released.
    QTemporaryDir m_dir;
    // Points at the recorder from scriptPrompts(); its shown list keeps each message's text, title
    // and icon in the order they appeared.
    ScriptedPrompts *m_prompts = nullptr;
    // Owns the test's own connection to the project. The tests also use it, next to the window, as
    // "another connection" that changes or locks the project.
    std::unique_ptr<db::Database> m_db;
    // Holds each report the window printed. It is emptied in init, so size() counts only the
    // prints of the current test.
    StampeCatturate m_stampe;
};

// Runs once before all tests. If the language table cannot be loaded, the whole run stops here,
// since every expected caption comes from TestoDaId.
void TestFinestraRischiUomo::initTestCase()
{
    QVERIFY(loadLanguage());
}

void TestFinestraRischiUomo::init()
{
    // The recorder is taken before the window exists, so every message it shows is captured.
    m_prompts = &scriptPrompts();
    statoIniziale();
    // Each test builds a new project named after itself and points the program at its path before
    // any window opens. It then turns on the same four fields that apertura later sets with
    // explicit values.
    m_db = progettoRischi(m_dir, nomeDelTest());
    modVesk().sPercorsoDB = m_db->path();
    imposta(*m_db, {"IngestSuolo", "ContDerm", "VapApeFalda", "Falda"});
    m_stampe.clear();
}

void TestFinestraRischiUomo::cleanup()
{
    // The connection is closed before the shared state is reset, so the next test starts from a
    // new project and no leftover state.
    m_db.reset();
    statoIniziale();
}

void TestFinestraRischiUomo::apertura_data()
{
    // DestRes and DestInd are written as 1 or 0. The expected lists hold the root key first and
    // then its children: residents add kResidenti to both trees plus kBambini to the hazard tree,
    // workers add kLavoratori, and with neither only the roots remain.
    QTest::addColumn<int>("destRes");
    QTest::addColumn<int>("destInd");
    QTest::addColumn<QStringList>("canc");
    QTest::addColumn<QStringList>("nonCanc");
    QTest::newRow("both scenarios") << 1 << 1
                                    << QStringList{"kParametri", "kResidenti", "kLavoratori"}
                                    << QStringList{"kRicettori", "kBambini", "kResidenti", "kLavoratori"};
    QTest::newRow("industrial only") << 0 << 1 << QStringList{"kParametri", "kLavoratori"}
                                     << QStringList{"kRicettori", "kLavoratori"};
    QTest::newRow("residential only") << 1 << 0 << QStringList{"kParametri", "kResidenti"}
                                      << QStringList{"kRicettori", "kBambini", "kResidenti"};
    QTest::newRow("no receptor") << 0 << 0 << QStringList{"kParametri"} << QStringList{"kRicettori"};
}

void TestFinestraRischiUomo::apertura()
{
    QFETCH(int, destRes);
    QFETCH(int, destInd);
    QFETCH(QStringList, canc);
    QFETCH(QStringList, nonCanc);
    // Whatever was chosen last time, opening stores 1E-05.
    imposta(*m_db, {"DestRes"}, destRes);
    imposta(*m_db, {"DestInd"}, destInd);
    // A different value is written before opening, so the comparison below shows that opening
    // replaced it with 1E-05.
    ScriviLimiteAccCanc(*m_db, 1e-6);
    auto w = finestra();
    QCOMPARE(limite(*m_db), 1e-5);
    // The default decimal separator is in effect here, so the text uses a point; sceltaDellaSoglia
    // covers the comma.
    QCOMPARE(parte<QComboBox>(w.get(), "Massimo")->currentText(), QString("1.00E-05"));
    QCOMPARE(parte<QLabel>(w.get(), "Label2")->text(), TestoDaId(718));
    QCOMPARE(chiavi(parte<QTreeWidget>(w.get(), "twRecCanc")), canc);
    QCOMPARE(chiavi(parte<QTreeWidget>(w.get(), "twRecNonCanc")), nonCanc);
    // Every node text fits its tree: the column is widened, not cut.
    for (const char *nome : {"twRecCanc", "twRecNonCanc"}) {
        auto *t = parte<QTreeWidget>(w.get(), nome);
        // With the last section stretched, the only column would follow the viewport width, and
        // the comparison would no longer measure the widest caption.
        t->header()->setStretchLastSection(false);
        t->resizeColumnToContents(0);
        QVERIFY2(t->columnWidth(0) <= t->viewport()->width(), nome);
    }
    // The receptor box must end to the left of the grid box, so the two never overlap.
    QVERIFY(parte<QGroupBox>(w.get(), "frRecettori")->geometry().right()
            < parte<QGroupBox>(w.get(), "TitoloGriglia")->geometry().left());
    // Until a receptor is clicked, the detail grid has no rows, not even its header, and opening
    // shows no message.
    QCOMPARE(parte<Grid>(w.get(), "Griglia")->rows(), 0);
    QVERIFY(m_prompts->shown.isEmpty());
    QCOMPARE(w->windowTitle(), TestoDaId(701));
}

void TestFinestraRischiUomo::senzaModelloDelSito()
{
    // With the site row gone, opening gives exactly one warning and leaves both trees and the
    // target list empty.
    m_db->execute("DELETE FROM CARATTERISTICHESITO"); // the writer never removes the row
    auto w = finestra();
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].text, TestoDaId(314));
    QCOMPARE(m_prompts->shown[0].title, TestoDaId(312));
    QCOMPARE(m_prompts->shown[0].icon, MsgIcon::Warning);
    QCOMPARE(parte<QTreeWidget>(w.get(), "twRecCanc")->topLevelItemCount(), 0);
    QCOMPARE(parte<QTreeWidget>(w.get(), "twRecNonCanc")->topLevelItemCount(), 0);
    QCOMPARE(parte<QComboBox>(w.get(), "Massimo")->count(), 0);
}

void TestFinestraRischiUomo::residentiEPericolo()
{
    auto w = finestra();
    auto *canc = parte<QTreeWidget>(w.get(), "twRecCanc");
    auto *griglia = parte<Grid>(w.get(), "Griglia");
    auto *totali = parte<Grid>(w.get(), "GrigliaTot");
    clicca(canc, "kResidenti");

    QCOMPARE(parte<QGroupBox>(w.get(), "TitoloGriglia")->title(), TestoDaId(1032));
    const QString rischio = TestoDaId(706) + ' ';
    // The detail header holds three leading headings, then one risk heading for each of the three
    // pathways this project has on; the summary header below keeps only the three leading ones.
    QCOMPARE(griglia->rowTexts(0),
             (QStringList{TestoDaId(300), TestoDaId(708), TestoDaId(715), rischio + TestoDaId(510),
                          rischio + TestoDaId(511), rischio + TestoDaId(520)}));
    QCOMPARE(totali->rowTexts(0), (QStringList{TestoDaId(300), TestoDaId(708), TestoDaId(715)}));
    // Gamma has no slope factor: not in the carcinogenic view.
    QCOMPARE(griglia->rows(), 3);
    QCOMPARE(griglia->fixedRows(), 1);
    QCOMPARE(griglia->textMatrix(1, 0), QString("Alfa"));
    QCOMPARE(griglia->textMatrix(1, 3), QString("1.57E-05"));
    QCOMPARE(griglia->textMatrix(2, 0), QString("Beta"));

    // Every source cell in its verdict's colour, in both grids; this project has both kinds.
    const QColor rossoScuro(0x80, 0, 0);
    QSet<QString> esiti;
    // The loops start at 1 to skip the header row and the name column. Each summary cell must hold
    // one of the two verdict texts, and the detail cell at the same row and column must share its
    // colour, so both grids list the substances in the same order.
    for (int r = 1; r < totali->rows(); ++r)
        for (int c = 1; c < totali->cols(); ++c) {
            const bool supera = totali->textMatrix(r, c) == TestoDaId(1020);
            QVERIFY(supera || totali->textMatrix(r, c) == TestoDaId(1021));
            esiti << totali->textMatrix(r, c);
            const QColor atteso = supera ? rossoScuro : QColor(Qt::black);
            QCOMPARE(totali->cellForeColor(r, c), atteso);
            QCOMPARE(griglia->cellForeColor(r, c), atteso);
        }
    // Both verdicts have to occur; otherwise the colour check would exercise only one branch.
    QCOMPARE(esiti.size(), 2);
    // An invalid colour means none was set for the cell.
    QVERIFY(!griglia->cellForeColor(1, 3).isValid()); // pathway cells keep the default
    istantanea(w.get(), QStringLiteral("rischi_uomo_dettaglio"));
    // Switches to the summary for the second image, then back, so the rest of the test works on
    // the detail view.
    QTest::mouseClick(parte<QLabel>(w.get(), "lbDettagli_Riepilogo"), Qt::LeftButton);
    istantanea(w.get(), QStringLiteral("rischi_uomo_riepilogo"));
    QTest::mouseClick(parte<QLabel>(w.get(), "lbDettagli_Riepilogo"), Qt::LeftButton);

    // The hazard view of adults keeps Gamma and switches the threshold list.
    clicca(parte<QTreeWidget>(w.get(), "twRecNonCanc"), "kResidenti");
    QCOMPARE(w->effetto(), Effetto::NonCancerogeno);
    QCOMPARE(parte<QGroupBox>(w.get(), "TitoloGriglia")->title(), TestoDaId(1034));
    // The hazard view has one header plus Alfa, Beta and Gamma, with Gamma in row 3. Its second
    // heading and the threshold list change with it: the list now holds "1".
    QCOMPARE(griglia->rows(), 4);
    QCOMPARE(griglia->textMatrix(3, 0), QString("Gamma"));
    QCOMPARE(griglia->textMatrix(0, 1), TestoDaId(707));
    QCOMPARE(parte<QComboBox>(w.get(), "Massimo")->currentText(), QString("1"));
    QCOMPARE(parte<QLabel>(w.get(), "Label2")->text(), TestoDaId(1031));
    QVERIFY(m_prompts->shown.isEmpty());

    // A root switches the view but keeps the grids.
    clicca(canc, "kParametri");
    QCOMPARE(w->effetto(), Effetto::Cancerogeno);
    // Clicking a root does not run a new calculation, so the four rows of the hazard view stay.
    QCOMPARE(griglia->rows(), 4);
}

void TestFinestraRischiUomo::datiMancantiAlCalcolo()
{
    auto w = finestra();
    auto *canc = parte<QTreeWidget>(w.get(), "twRecCanc");
    clicca(canc, "kResidenti");
    // The first run succeeds; deleting the site parameters then makes the next receptor fail.
    QVERIFY(parte<Grid>(w.get(), "Griglia")->rows() > 1);
    m_db->execute("DELETE FROM ParametriSito");
    clicca(canc, "kLavoratori");
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].text, TestoDaId(314));
    QCOMPARE(m_prompts->shown[0].title, TestoDaId(311));
    // After the failure both grids are emptied down to zero rows, header included, so nothing
    // stale stays on screen.
    QCOMPARE(parte<Grid>(w.get(), "Griglia")->rows(), 0);
    QCOMPARE(parte<Grid>(w.get(), "GrigliaTot")->rows(), 0);
}

// Another program holding the project locked during a run is said in the
// program's words, never in the database engine's; once it lets go (having
// changed nothing), the next click shows the rows.
void TestFinestraRischiUomo::progettoBloccatoAlCalcolo()
{
    auto w = finestra();
    auto *canc = parte<QTreeWidget>(w.get(), "twRecCanc");
    auto *griglia = parte<Grid>(w.get(), "Griglia");
    clicca(canc, "kResidenti");
    QVERIFY(m_prompts->shown.isEmpty());
    // A change, so that the next click reads the project again, then the lock.
    m_db->execute("UPDATE ParametriSito SET VelVen = VelVen + 1");
    // The exclusive transaction on the test's connection holds the lock for exactly the span of
    // one click. The UPDATE before it has already been committed, so ROLLBACK only releases the
    // lock.
    m_db->execute("BEGIN EXCLUSIVE");
    clicca(canc, "kLavoratori");
    m_db->execute("ROLLBACK");
    QCOMPARE(m_prompts->shown.size(), 1);
    const ScriptedPrompts::Shown m = m_prompts->shown.first();
    // The message starts with the program's own heading, contains its lock text and carries none
    // of the engine's wording; the grid is left empty.
    QVERIFY2(m.text.startsWith(TestoDaId(312)) && m.text.contains(TestoDaId(329)), qPrintable(m.text));
    QVERIFY2(!m.text.contains("locked"), qPrintable(m.text));
    QCOMPARE(m.title, TestoDaId(313));
    QCOMPARE(m.icon, MsgIcon::Critical);
    QCOMPARE(griglia->rows(), 0);

    // The same click, once the lock is gone, gives no further message and brings back Alfa's row
    // below the header.
    clicca(canc, "kLavoratori");
    QCOMPARE(m_prompts->shown.size(), 1);
    QVERIFY(griglia->findRowData(kAlfa) > 0);
}

// A click calculates on the project as it is now: after the window's own
// write of a target risk and after another connection's change alike.
void TestFinestraRischiUomo::esecuzioneSegueIlProgetto()
{
    auto w = finestra();
    auto *canc = parte<QTreeWidget>(w.get(), "twRecCanc");
    auto *griglia = parte<Grid>(w.get(), "Griglia");
    auto *totali = parte<Grid>(w.get(), "GrigliaTot");
    clicca(canc, "kResidenti");
    // With the default 1E-05 target, Alfa's first summary cell shows the exceeding verdict.
    QCOMPARE(totali->textMatrix(totali->findRowData(kAlfa), 1), TestoDaId(1020));
    const QString prima = griglia->textMatrix(griglia->findRowData(kAlfa), 1);

    scegli(parte<QComboBox>(w.get(), "Massimo"), 0); // 1E-04
    // Choosing a target empties the grids, so the receptor is clicked again to recalculate.
    clicca(canc, "kResidenti");
    // A higher target turns Alfa's verdict, but its risk value stays the same: the target only
    // moves verdicts.
    QCOMPARE(totali->textMatrix(totali->findRowData(kAlfa), 1), TestoDaId(1021));
    QCOMPARE(griglia->textMatrix(griglia->findRowData(kAlfa), 1), prima);

    // Doubling Alfa's surface soil concentration through the test's connection must change the
    // risk on the next click, which proves the window reads the project again.
    m_db->execute("UPDATE ContaminantiSelezionati SET ConcSuoloSuperficiale = 2 * ConcSuoloSuperficiale "
                  "WHERE IDContaminante = ?",
                  {kAlfa});
    clicca(canc, "kResidenti");
    const QString dopo = griglia->textMatrix(griglia->findRowData(kAlfa), 1);
    QVERIFY2(dopo != prima, qPrintable(dopo));
    QVERIFY(m_prompts->shown.isEmpty());
}

// Each warning is said once while the project stays as it was: lead
// without any toxicity value (set here, and in no grid) and the children's
// empty body weight, whichever receptors and views are then chosen, also
// after the window's own writes (a target risk chosen, a print); a cell
// first met in another view (Gamma's, which has no slope factor, and
// Beta's inhalation, which has no inhalation slope factor) is named then,
// alone. A change by another connection has them said again.
void TestFinestraRischiUomo::ogniAvvisoUnaVolta()
{
    // Lead (ID 10) loses all four toxicity values and is then selected, so it can take part in no
    // calculation; the children's body weight is emptied as well.
    m_db->execute("UPDATE Contaminanti SET SfIng = NULL, SfInal = NULL, TdiIng = NULL, TdiInal = NULL "
                  "WHERE ID = 10");
    seleziona(*m_db, 10, 350, 350, 0.1);
    m_db->execute("UPDATE ParametriEsposizioneUmana SET PesoCorporeoBambini = NULL");
    auto w = finestra();
    auto *canc = parte<QTreeWidget>(w.get(), "twRecCanc");
    auto *nonCanc = parte<QTreeWidget>(w.get(), "twRecNonCanc");
    clicca(canc, "kResidenti");
    // The first click gives exactly two warnings: the excluded substances, starting with lead, and
    // the empty field named by table and column.
    QCOMPARE(m_prompts->shown.size(), 2);
    QVERIFY(m_prompts->shown[0].text.startsWith(TestoDaId(365) + "\nPiombo: "));
    QVERIFY2(m_prompts->shown[1].text.contains("ParametriEsposizioneUmana.PesoCorporeoBambini"),
             qPrintable(m_prompts->shown[1].text));

    // The window's own writes follow: a target chosen, a recalculation and a print. None of them
    // brings a warning back.
    scegli(parte<QComboBox>(w.get(), "Massimo"), 0);
    clicca(canc, "kResidenti");
    QTest::mouseClick(parte<QLabel>(w.get(), "lbStampa"), Qt::LeftButton);
    QCOMPARE(m_stampe.size(), 1);
    clicca(nonCanc, "kBambini");
    // Only one new message appears, and it names the cells first met in the children's hazard
    // view, Beta and Gamma, without Alfa.
    QCOMPARE(m_prompts->shown.size(), 3);
    QVERIFY2(m_prompts->shown[2].text.contains("ParametriEsposizioneUmana.PesoCorporeoBambini - Beta (")
                 && m_prompts->shown[2].text.contains("Gamma (") && !m_prompts->shown[2].text.contains("Alfa"),
             qPrintable(m_prompts->shown[2].text));
    clicca(canc, "kLavoratori");
    clicca(canc, "kResidenti");
    clicca(nonCanc, "kBambini");
    // Going back and forth between receptors and views adds nothing, and lead never reaches a grid
    // row.
    QCOMPARE(m_prompts->shown.size(), 3);
    auto *griglia = parte<Grid>(w.get(), "Griglia");
    for (int r = 0; r < griglia->rows(); ++r)
        QVERIFY(griglia->textMatrix(r, 0) != "Piombo");

    // A change made through the test's connection makes the next click repeat both first warnings
    // word for word, giving five in all.
    m_db->execute("UPDATE ParametriSito SET VelVen = VelVen + 1");
    clicca(canc, "kResidenti");
    QCOMPARE(m_prompts->shown.size(), 5);
    QCOMPARE(m_prompts->shown[3].text, m_prompts->shown[0].text);
    QCOMPARE(m_prompts->shown[4].text, m_prompts->shown[1].text);
}

void TestFinestraRischiUomo::nodiRiconosciutiPerChiave()
{
    // A language table without any of the window's texts: every caption is empty.
    const QString vuota = m_dir.filePath("VuotaLanguage.mdb");
    {
        // The inner scope closes the new database before the language is loaded from it.
        auto l = db::Database::create(vuota);
        l->execute("CREATE TABLE LANGUAGE (id INTEGER, Italiano TEXT, Inglese TEXT)");
        l->execute("INSERT INTO LANGUAGE VALUES (1, 'uno', 'one')");
    }
    QVERIFY(CaricaLinguaDaFile(vuota));
    {
        auto w = finestra();
        auto *nonCanc = parte<QTreeWidget>(w.get(), "twRecNonCanc");
        // The caption is empty apart from its suffix, yet the clicks below still work, because
        // clicca matches keys and not texts.
        QCOMPARE(nonCanc->topLevelItem(0)->child(0)->text(0), QString(" (res)"));
        clicca(nonCanc, "kBambini");
        QCOMPARE(parte<Grid>(w.get(), "Griglia")->rows(), 4);
        clicca(parte<QTreeWidget>(w.get(), "twRecCanc"), "kLavoratori");
        // The hazard view gives 4 rows and the carcinogenic view gives 3, as with the full
        // language. The window is destroyed before the normal language is loaded back for later
        // tests.
        QCOMPARE(parte<Grid>(w.get(), "Griglia")->rows(), 3);
    }
    QVERIFY(loadLanguage());
}

void TestFinestraRischiUomo::sceltaDellaSoglia_data()
{
    // The separator is passed as a character code: 46 is '.', 44 is ','. List items 0, 1 and 2
    // hold 1E-04, 1E-05 and 1E-06.
    QTest::addColumn<int>("separatore");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<double>("valore");
    QTest::newRow("point, 1.00E-06") << 46 << 2 << "1.00E-06" << 1e-6;
    QTest::newRow("comma, 1,00E-04") << 44 << 0 << "1,00E-04" << 1e-4;
}

void TestFinestraRischiUomo::sceltaDellaSoglia()
{
    QFETCH(int, separatore);
    QFETCH(int, indice);
    QFETCH(QString, testo);
    QFETCH(double, valore);
    modVesk().iSepDecimale = separatore;
    auto w = finestra();
    auto *massimo = parte<QComboBox>(w.get(), "Massimo");
    auto *griglia = parte<Grid>(w.get(), "Griglia");
    auto *canc = parte<QTreeWidget>(w.get(), "twRecCanc");
    auto *nonCanc = parte<QTreeWidget>(w.get(), "twRecNonCanc");
    // The list texts follow the chosen separator: item 1 reads 1.00E-05 or 1,00E-05.
    QCOMPARE(massimo->itemText(1), separatore == 46 ? QString("1.00E-05") : QString("1,00E-05"));

    clicca(canc, "kResidenti");
    QVERIFY(griglia->rows() > 1);
    scegli(massimo, indice);
    QCOMPARE(limite(*m_db), valore);
    QCOMPARE(massimo->currentText(), testo);
    QCOMPARE(griglia->rows(), 0); // a new threshold asks for a receptor again

    // Keys typed into the list are discarded.
    QTest::keyClick(massimo, Qt::Key_Down);
    QTest::keyClicks(massimo, "1");
    QCOMPARE(massimo->currentText(), testo);

    // The hazard list's "1" is no target risk: nothing is written, nothing emptied.
    clicca(nonCanc, "kBambini");
    QVERIFY(griglia->rows() > 1);
    // In the hazard view the list holds a single item. Choosing it writes nothing, and the grid
    // keeps its rows.
    QCOMPARE(massimo->count(), 1);
    scegli(massimo, 0);
    QCOMPARE(limite(*m_db), valore);
    QVERIFY(griglia->rows() > 1);

    // Back to the carcinogenic view: the list shows the last target chosen, unwritten.
    clicca(canc, "kParametri");
    QCOMPARE(massimo->currentText(), testo);
    QCOMPARE(limite(*m_db), valore);
    QVERIFY(m_prompts->shown.isEmpty());

    // Esc closes the window, also from the list.
    QTest::keyClick(massimo, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
}

// A project that takes no write keeps its stored target risk, without a
// message at each choice; the verdicts still follow the risk the list shows.
void TestFinestraRischiUomo::sogliaInSolaLettura()
{
    const QString path = m_db->path();
    // The test's own connection is closed before the file is made read-only and is then opened
    // again on it.
    m_db.reset();
    test::SolaLettura protetto(path);
    m_db = db::Database::open(path);
    // Reads the file's raw bytes, or an empty array if it cannot be opened; comparing them before
    // and after shows whether anything was written.
    const auto contenuto = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray prima = contenuto();
    auto w = finestra();
    auto *massimo = parte<QComboBox>(w.get(), "Massimo");
    auto *canc = parte<QTreeWidget>(w.get(), "twRecCanc");
    auto *totali = parte<Grid>(w.get(), "GrigliaTot");
    // Picks a list item, recalculates the residents and counts the summary cells with the
    // exceeding verdict, skipping the header row and the name column.
    const auto superati = [&](int indice) {
        scegli(massimo, indice);
        clicca(canc, "kResidenti");
        int n = 0;
        for (int r = 1; r < totali->rows(); ++r)
            for (int c = 1; c < totali->cols(); ++c)
                n += totali->textMatrix(r, c) == TestoDaId(1020);
        return n;
    };
    const int con4 = superati(0);
    // 1E-06 is lower than 1E-04, so strictly more cells must exceed it, even though the stored
    // value stays 1E-05 and no message appears.
    const int con6 = superati(2);
    QCOMPARE(massimo->currentText(), QString("1.00E-06"));
    QVERIFY(con6 > con4);
    QVERIFY(m_prompts->shown.isEmpty());
    QCOMPARE(limite(*m_db), 1e-5);
    // The window is destroyed first, so any write it might make on closing would show in the byte
    // comparison.
    w.reset();
    QCOMPARE(contenuto(), prima);
}

void TestFinestraRischiUomo::dettaglioERiepilogo()
{
    auto w = finestra();
    auto *link = parte<QLabel>(w.get(), "lbDettagli_Riepilogo");
    auto *totali = parte<Grid>(w.get(), "GrigliaTot");
    QCOMPARE(link->text(), TestoDaId(1026));
    // The summary grid starts hidden. Each click on the link toggles it and swaps the link text
    // between two captions.
    QVERIFY(!totali->isVisible());
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY(totali->isVisible());
    QCOMPARE(link->text(), TestoDaId(1027));
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY(!totali->isVisible());
    QCOMPARE(link->text(), TestoDaId(1026));
}

void TestFinestraRischiUomo::nomeLungo()
{
    // Alfa gets a long name. Sorting by name puts it after Beta, in the last row, and its cell
    // must be wider than the text's pixel width, so the column is widened rather than cutting the
    // name.
    const QString nome = QStringLiteral("Sommatoria policiclici aromatici (suolo: da 25 a 34; falda: 31, 32, 33, 36)");
    m_db->execute("UPDATE Contaminanti SET Descrizione = ? WHERE ID = ?", {nome, kAlfa});
    auto w = finestra();
    clicca(parte<QTreeWidget>(w.get(), "twRecCanc"), "kResidenti");
    for (const char *g : {"Griglia", "GrigliaTot"}) {
        auto *griglia = parte<Grid>(w.get(), g);
        const int riga = griglia->rows() - 1; // after Beta in name order
        QCOMPARE(griglia->textMatrix(riga, 0), nome);
        QVERIFY2(griglia->cellRect(riga, 0).width() > griglia->view()->fontMetrics().horizontalAdvance(nome), g);
    }
}

void TestFinestraRischiUomo::stampa_data()
{
    QTest::addColumn<bool>("scegliRecettore");
    QTest::addColumn<bool>("riepilogo");
    QTest::newRow("detail") << true << false;
    QTest::newRow("summary") << true << true;
    QTest::newRow("before any receptor") << false << false;
}

void TestFinestraRischiUomo::stampa()
{
    QFETCH(bool, scegliRecettore);
    QFETCH(bool, riepilogo);
    // The site name contains quotes, so it is passed as a bound value and must come back unchanged
    // in the report.
    const QString sito = QStringLiteral("Area \"ex Fonderia\" Nord");
    m_db->execute("INSERT INTO Progetto (NomeDelSito) VALUES (?)", {sito});
    auto w = finestra();
    if (scegliRecettore)
        clicca(parte<QTreeWidget>(w.get(), "twRecCanc"), "kResidenti");
    if (riepilogo)
        QTest::mouseClick(parte<QLabel>(w.get(), "lbDettagli_Riepilogo"), Qt::LeftButton);
    QTest::mouseClick(parte<QLabel>(w.get(), "lbStampa"), Qt::LeftButton);
    QCOMPARE(m_stampe.size(), 1);
    // After printing, the print link is enabled again and no message has appeared.
    QVERIFY(parte<QLabel>(w.get(), "lbStampa")->isEnabled());
    QVERIFY(m_prompts->shown.isEmpty());

    const Report &r = m_stampe.first();
    // The "sito" value joins the site name, today's date as MM-dd-yyyy and the project path with "
    // - ".
    const QString data = QDate::currentDate().toString("MM-dd-yyyy");
    QCOMPARE(r.values().value("sito"), sito + " - " + data + " - " + m_db->path());
    QCOMPARE(r.values().value("intestazione"), TestoDaId(701));
    // In the detail view, whose link shows 1026, the description ends with 1027; in the summary
    // view it ends with 1026.
    const QString vista = TestoDaId(riepilogo ? 1026 : 1027);
    QVERIFY(r.values().value("descrizione").endsWith(" - " + vista));

    // The print fills StampaRischiUomo. Before any receptor is chosen the table stays empty and
    // the report has no column headings.
    const int righe = m_db->scalar("SELECT COUNT(*) FROM StampaRischiUomo").toInt();
    if (!scegliRecettore) {
        QCOMPARE(righe, 0);
        QVERIFY(!r.values().contains("colonna1"));
        return;
    }
    // Two rows, Alfa first by ID. Column 2 holds a verdict in the summary and a number with an
    // "E-" exponent in the detail.
    QCOMPARE(righe, 2);
    QCOMPARE(m_db->scalar("SELECT Colonna1 FROM StampaRischiUomo ORDER BY ID").toString(),
             QString("Alfa"));
    QCOMPARE(r.values().value("colonna1"), TestoDaId(708));
    const QString colonna2 = m_db->scalar("SELECT Colonna2 FROM StampaRischiUomo ORDER BY ID").toString();
    QVERIFY2(riepilogo ? colonna2 == TestoDaId(1020) || colonna2 == TestoDaId(1021)
                       : colonna2.contains("E-"),
             qPrintable(colonna2));

    // The PDF checks need pdftotext, so the row is skipped without it. simplified() folds line
    // breaks into spaces, so texts that wrap in the PDF still match.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext is not installed");
    const QString pdf = m_dir.filePath("rischi.pdf");
    QVERIFY(r.esportaPdf(pdf));
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    QVERIFY(p.waitForFinished());
    const QString testo = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    QVERIFY2(testo.contains(TestoDaId(701)), qPrintable(testo));
    QVERIFY2(testo.contains(sito + " - " + data), qPrintable(testo));
    QVERIFY2(testo.contains(TestoDaId(300)), qPrintable(testo));
    QVERIFY2(testo.contains(TestoDaId(708)), qPrintable(testo));
    if (!riepilogo) {
        // The pathway heading and Alfa's 1.57E-05 exist only in the detail print.
        QVERIFY2(testo.contains(TestoDaId(706) + ' ' + TestoDaId(510)), qPrintable(testo));
        QVERIFY2(testo.contains("1.57E-05"), qPrintable(testo));
    }
}

// The detail print with every pathway on (17 columns): in the PDF every
// heading word stands whole (headings break between words, columns widen for
// them) and the table's right border is drawn inside the page.
void TestFinestraRischiUomo::stampaDiciassetteColonne()
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
        QSKIP("poppler-utils is not installed");
    // Turning on every pathway and setting Lnapl for all selected substances makes all 17 column
    // headings non-empty.
    imposta(*m_db, {"InaIndPol", "InaApePol", "VapIndSuoloSup", "VapApeSuoloSup", "VapIndSuoloPro",
                    "VapApeSuoloPro", "VapIndFalda", "VapIndProdLib", "VapApeProdLib", "TerrenoSup",
                    "TerrenoProf", "ProdottoLibero"});
    m_db->execute("UPDATE ContaminantiSelezionati SET Lnapl = 1");
    auto w = finestra();
    clicca(parte<QTreeWidget>(w.get(), "twRecCanc"), "kResidenti");
    QTest::mouseClick(parte<QLabel>(w.get(), "lbStampa"), Qt::LeftButton);
    QCOMPARE(m_stampe.size(), 1);
    const Report &r = m_stampe.first();
    QStringList parole;
    int colonne = 0;
    for (int c = 0; c < 17; ++c) {
        const QString h = r.values().value(QStringLiteral("colonna%1").arg(c));
        colonne += !h.isEmpty();
        parole += h.split(' ', Qt::SkipEmptyParts);
    }
    QCOMPARE(colonne, 17);

    const QString pdf = m_dir.filePath("diciassette.pdf");
    QVERIFY(r.esportaPdf(pdf));
    QProcess p;
    p.start("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
    QVERIFY(p.waitForFinished());
    // Each heading word must appear as a whole whitespace-separated token on page 1; a word broken
    // across lines would split into two tokens and not be found.
    const QStringList testo = QString::fromUtf8(p.readAllStandardOutput()).split(QRegularExpression("\\s+"));
    const QSet<QString> trovate(testo.begin(), testo.end());
    for (const QString &parola : std::as_const(parole))
        QVERIFY2(trovate.contains(parola), qPrintable(parola + " is broken inside the word"));

    // The right edge of the first page's paint area at 600 dpi: A4 landscape
    // less the 12 mm margin. The border (0.2 mm, some 5 pixels) lies whole
    // inside it.
    const int dpi = 600, destra = qRound((297.0 - 12.0) / 25.4 * dpi), alto = qRound(12.0 / 25.4 * dpi);
    QProcess ppm;
    // Gray output without anti-aliasing gives hard pixels, so a threshold of 128 separates the
    // border from the paper cleanly.
    ppm.start("pdftoppm", {"-f", "1", "-l", "1", "-r", QString::number(dpi), "-gray", "-aa", "no", "-x",
                           QString::number(destra - 40), "-y", QString::number(alto), "-W", "50", "-H", "1500",
                           pdf, m_dir.filePath("bordo")});
    QVERIFY(ppm.waitForFinished(60000));
    // This is the file name the code expects pdftoppm to write for page 1 under the "bordo"
    // prefix.
    const QImage bordo(m_dir.filePath("bordo-1.pgm"));
    QVERIFY(!bordo.isNull());
    int scure = 0; // columns that are dark along most of the strip
    for (int x = 0; x < bordo.width(); ++x) {
        int n = 0;
        for (int y = 0; y < bordo.height(); ++y)
            n += qGray(bordo.pixel(x, y)) < 128;
        // A column counts as dark when more than a quarter of its 1500 pixels (375) are dark. A
        // 0.2 mm line at 600 dpi is about 4.7 pixels wide, hence at least 4 columns.
        scure += n > bordo.height() / 4;
    }
    QVERIFY2(scure >= 4, qPrintable(QString::number(scure)));
}

// Scrolled sideways to the last pathway, the detail grid still shows each
// row's substance name at its left edge.
void TestFinestraRischiUomo::nomeRestaScorrendo()
{
    // More pathways and a 700 x 500 window make the detail grid wider than its view, so it has to
    // scroll sideways.
    imposta(*m_db, {"InaIndPol", "InaApePol", "VapIndSuoloSup", "VapApeSuoloSup", "VapIndSuoloPro",
                    "VapApeSuoloPro", "VapIndFalda", "TerrenoSup", "TerrenoProf"});
    auto w = finestra();
    w->resize(700, 500);
    clicca(parte<QTreeWidget>(w.get(), "twRecCanc"), "kResidenti");
    auto *g = parte<Grid>(w.get(), "Griglia");
    QCOMPARE(g->fixedCols(), 1);
    // Refreshing and processing events lets the layout settle before the scroll bar range is read.
    g->refresh();
    QCoreApplication::processEvents();
    QScrollBar *barra = g->view()->horizontalScrollBar();
    QVERIFY(barra->maximum() > 0);
    // After scrolling fully to the right, the frozen name column still starts within 2 pixels of
    // the left edge, and the last column ends inside the grid.
    g->ensureVisible(1, g->cols() - 1);
    barra->setValue(barra->maximum());
    QCoreApplication::processEvents();
    const QRect nome = g->cellRect(1, 0);
    QVERIFY(!nome.isEmpty());
    QVERIFY2(nome.left() <= 2, qPrintable(QString::number(nome.left())));
    QCOMPARE(g->textMatrix(1, 0), QStringLiteral("Alfa"));
    QVERIFY(g->cellRect(1, g->cols() - 1).right() <= g->width());
    istantanea(w.get(), QStringLiteral("rischiuomo_scorso"));
}

void TestFinestraRischiUomo::stampaSenzaTabella()
{
    // Without the table the print fails: no report, one critical message. Both print links are
    // enabled again and the window stays open.
    m_db->execute("DROP TABLE StampaRischiUomo");
    auto w = finestra();
    clicca(parte<QTreeWidget>(w.get(), "twRecCanc"), "kResidenti");
    QTest::mouseClick(parte<QLabel>(w.get(), "lbStampa"), Qt::LeftButton);
    QVERIFY(m_stampe.isEmpty());
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].icon, MsgIcon::Critical);
    // The links work again for the next try.
    QVERIFY(parte<QLabel>(w.get(), "lbStampa")->isEnabled());
    QVERIFY(parte<QLabel>(w.get(), "imgStampa")->isEnabled());
    QVERIFY(w->isVisible());
}

void TestFinestraRischiUomo::stampaObiettivo_data()
{
    QTest::addColumn<QString>("azioni"); // clicks before the print, in order
    QTest::addColumn<QString>("atteso");
    const QString rischio = TestoDaId(3200);
    // The expected heading is a fixed caption followed by the list text of the target in force. A
    // target chosen after the run still shows, as in "canc:kResidenti soglia:0" giving 1.00E-04,
    // while the children's hazard view gives the other caption with "1".
    QTest::newRow("before any receptor") << "" << rischio + "1.00E-05";
    QTest::newRow("residents") << "canc:kResidenti" << rischio + "1.00E-05";
    QTest::newRow("target chosen, then workers") << "soglia:2 canc:kLavoratori" << rischio + "1.00E-06";
    QTest::newRow("target chosen, grid emptied") << "canc:kResidenti soglia:0" << rischio + "1.00E-04";
    QTest::newRow("children") << "noncanc:kBambini" << TestoDaId(3201) + "1";
    // A root node switches the view but the grids keep the residents' risks.
    QTest::newRow("residents, then the other root") << "canc:kResidenti noncanc:kRicettori"
                                                    << rischio + "1.00E-05";
}

// The heading of the print names the target the verdicts shown rest on.
void TestFinestraRischiUomo::stampaObiettivo()
{
    QFETCH(QString, azioni);
    QFETCH(QString, atteso);
    auto w = finestra();
    esegui(w.get(), azioni);
    QTest::mouseClick(parte<QLabel>(w.get(), "lbStampa"), Qt::LeftButton);
    QCOMPARE(m_stampe.size(), 1);
    // Without pdftotext the PDF part is left out, and the row still passes.
    QCOMPARE(m_stampe.first().values().value("obiettivo"), atteso);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        return;
    const QString pdf = m_dir.filePath("obiettivo.pdf");
    QVERIFY(m_stampe.first().esportaPdf(pdf));
    QVERIFY2(testoPdf(pdf, {}).simplified().contains(atteso), qPrintable(atteso));
}

void TestFinestraRischiUomo::stampaSenzaCalcolo_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("azioni");
    QTest::addColumn<bool>("fermato"); // the run stopped; otherwise none is on screen
    QTest::newRow("before any receptor") << "" << "" << false;
    QTest::newRow("target chosen, grid emptied") << "" << "canc:kResidenti soglia:0" << false;
    // An emptied site field stops the run with a message; with no site row, the hazard view of the
    // children stops too. A new target chosen after a stopped run gives the no-calculation text
    // instead, although a message was shown.
    QTest::newRow("run stopped") << "UPDATE ParametriSito SET SggFal = NULL" << "canc:kResidenti" << true;
    QTest::newRow("no site row") << "DELETE FROM ParametriSito" << "noncanc:kBambini" << true;
    QTest::newRow("stopped, then a new target")
        << "UPDATE ParametriSito SET SggFal = NULL" << "canc:kResidenti soglia:2" << false;
}

// A print of grids without rows tells an empty site from a run that
// stopped, which it says with the causes the screen gave, and from grids
// that hold no calculation.
void TestFinestraRischiUomo::stampaSenzaCalcolo()
{
    QFETCH(QString, sql);
    QFETCH(QString, azioni);
    QFETCH(bool, fermato);
    if (!sql.isEmpty())
        m_db->execute(sql);
    auto w = finestra();
    esegui(w.get(), azioni);
    // Every row reaches the print with an empty detail grid, and the report holds no rows.
    QCOMPARE(parte<Grid>(w.get(), "Griglia")->rows(), 0);
    QTest::mouseClick(parte<QLabel>(w.get(), "lbStampa"), Qt::LeftButton);
    QCOMPARE(m_stampe.size(), 1);
    QVERIFY(m_stampe.first().rows().isEmpty());
    QStringList detti;
    for (const auto &m : std::as_const(m_prompts->shown))
        detti << m.text;
    // A message appears exactly when the row changes the project.
    QCOMPARE(detti.size(), sql.isEmpty() ? 0 : 1);
    // For a stopped run, the field opens with its fixed caption and then repeats each message
    // shown, one per line; otherwise it holds only the other caption.
    const QString atteso = fermato ? TestoDaId(3405) + '\n' + detti.join('\n') : TestoDaId(3406);
    QCOMPARE(m_stampe.first().values().value("nonvalutate"), atteso);
}

void TestFinestraRischiUomo::stampaNominaLeEscluse_data()
{
    QTest::addColumn<bool>("soloPiombo");
    QTest::addColumn<bool>("riepilogo");
    QTest::addColumn<bool>("celleVuote"); // the children's body weight emptied
    QTest::newRow("detail") << false << false << false;
    QTest::newRow("summary") << false << true << false;
    QTest::newRow("nothing else selected") << true << false << false;
    QTest::newRow("blank cells") << false << true << true;
}

// Lead without any toxicity value is in no grid; both prints end with the
// window's own words about it, also when the grid is empty, and about the
// cells left blank.
void TestFinestraRischiUomo::stampaNominaLeEscluse()
{
    QFETCH(bool, soloPiombo);
    QFETCH(bool, riepilogo);
    QFETCH(bool, celleVuote);
    m_db->execute("UPDATE Contaminanti SET SfIng = NULL, SfInal = NULL, TdiIng = NULL, TdiInal = NULL "
                  "WHERE ID = 10");
    // The selections are deleted before lead is added, so lead stays the only selected substance
    // and the grid is empty.
    if (soloPiombo)
        m_db->execute("DELETE FROM ContaminantiSelezionati");
    if (celleVuote)
        m_db->execute("UPDATE ParametriEsposizioneUmana SET PesoCorporeoBambini = NULL");
    seleziona(*m_db, 10, 350, 350, 0.1);
    auto w = finestra();
    clicca(parte<QTreeWidget>(w.get(), "twRecCanc"), "kResidenti");
    if (riepilogo)
        QTest::mouseClick(parte<QLabel>(w.get(), "lbDettagli_Riepilogo"), Qt::LeftButton);
    // Lead's warning always comes first; the blank body weight adds a second one.
    QCOMPARE(m_prompts->shown.size(), celleVuote ? 2 : 1);
    QVERIFY(m_prompts->shown[0].text.startsWith(TestoDaId(365) + "\nPiombo: "));
    QStringList detti;
    for (const auto &m : std::as_const(m_prompts->shown))
        detti << m.text;
    const QString avviso = detti.join('\n');
    QTest::mouseClick(parte<QLabel>(w.get(), "lbStampa"), Qt::LeftButton);
    QCOMPARE(m_stampe.size(), 1);
    // The print's field holds exactly the messages shown, joined by newlines, even when no row is
    // printed.
    QCOMPARE(m_stampe.first().values().value("nonvalutate"), avviso);
    QCOMPARE(m_stampe.first().rows().size(), soloPiombo ? 0 : 2);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        return;
    const QString pdf = m_dir.filePath("escluse.pdf");
    QVERIFY(m_stampe.first().esportaPdf(pdf));
    const QString testo = testoPdf(pdf, {}).simplified();
    // Each message line must be found in the PDF text once whitespace is folded, so line wrapping
    // in the PDF does not matter.
    for (const QString &riga : avviso.split('\n'))
        QVERIFY2(testo.contains(riga.simplified()), qPrintable(riga + "\n---\n" + testo));
}

// A read-only project prints like any other, and stays as it was.
void TestFinestraRischiUomo::stampaInSolaLettura()
{
    const QString path = m_db->path();
    m_db.reset();
    // As in sogliaInSolaLettura, the connection is reopened on the read-only file, and its bytes
    // are taken before the window opens.
    test::SolaLettura protetto(path);
    m_db = db::Database::open(path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray prima = f.readAll();
    f.close();
    auto w = finestra();
    clicca(parte<QTreeWidget>(w.get(), "twRecCanc"), "kResidenti");
    QTest::mouseClick(parte<QLabel>(w.get(), "lbStampa"), Qt::LeftButton);
    QVERIFY2(m_prompts->shown.isEmpty(), qPrintable(m_prompts->shown.value(0).text));
    QCOMPARE(m_stampe.size(), 1);
    QCOMPARE(m_stampe.first().rows().size(), 2);
    // The print still holds both rows, Alfa first, and no message appears, even though the project
    // takes no write.
    QCOMPARE(m_stampe.first().rows().first().first(), QString("Alfa"));
    // The window is closed before the file is read again, so a write made on closing would also be
    // caught.
    w.reset();
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), prima);
}

void TestFinestraRischiUomo::catalogo()
{
    // Compared as a QList<int>, so a failure prints the ids found instead of a bare false.
    QCOMPARE(unknownRequestedIds(), QList<int>());
}

// QTEST_MAIN creates the application object and runs every slot. The .moc include is needed
// because this Q_OBJECT class is defined in the .cpp file.
QTEST_MAIN(TestFinestraRischiUomo)
#include "tst_rischiuomo_finestra.moc"
