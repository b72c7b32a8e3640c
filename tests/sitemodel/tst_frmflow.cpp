// The site-model window driven as a user does: clicks on its boxes and
// label, right presses, Save, Exit and Esc, on real project files; the
// windows it opens are recording fakes connected through the registry.
#include "sitemodel/frmflow.h"

#include "common/language.h"
#include "common/vesk.h"
#include "copione.h"
#include "model/model_db.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "risk/frm_analisi_rischi_falda.h"
#include "risk/frm_analisi_rischi_uomo.h"
#include "tests/risk/rischifalda_fixture.h"

#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

using namespace vesk;
using namespace vesk::test;

namespace {

struct Aperta {
    QString finestra;
    QVariantMap argomenti;
};

QColor sfondo(const QWidget *w) { return w->palette().color(QPalette::Window); }

QString testoNumero(const QVariant &v) { return v.isNull() ? QStringLiteral("null") : QString::number(v.toDouble()); }

// A quick hand: raw platform events on the window, each with its own
// timestamp, so that the platform's double-click detection runs on them
// as on a real screen (QTest's own clicks are spaced to avoid it).
class Mano {
public:
    explicit Mano(QWidget *finestra)
        : m_finestra(finestra), m_tempo(QTest::lastMouseTimestamp + 10000)
    {
    }
    ~Mano() { QTest::lastMouseTimestamp = m_tempo + 10000; }

    // Press and release on the middle of w, `dopoMs` after the last event.
    void clic(QWidget *w, int dopoMs, Qt::MouseButton pulsante = Qt::LeftButton)
    {
        evento(w, QEvent::MouseButtonPress, pulsante, dopoMs);
        evento(w, QEvent::MouseButtonRelease, pulsante, 1);
    }

private:
    void evento(QWidget *w, QEvent::Type tipo, Qt::MouseButton pulsante, int dopoMs)
    {
        m_tempo += dopoMs;
        QWindow *win = m_finestra->windowHandle();
        const QPointF locale = w->mapTo(m_finestra, w->rect().center());
        qt_handleMouseEvent(win, locale, win->mapToGlobal(locale),
                            tipo == QEvent::MouseButtonPress ? Qt::MouseButtons(pulsante) : Qt::NoButton,
                            pulsante, tipo, Qt::NoModifier, int(m_tempo));
    }

    QWidget *m_finestra;
    ulong m_tempo;
};

} // namespace

class TstFrmFlow : public QObject {
    Q_OBJECT

    TempSettings m_settings;
    QTemporaryDir m_dir;
    ScriptedPrompts *m_prompts = nullptr;
    std::unique_ptr<db::Database> m_db; // the test's own connection to the project
    QList<Aperta> m_aperte;
    bool m_prodottoLibero = false; // the concentrations window's answer
    int m_progetti = 0;

    void registraFinte()
    {
        Comandi::registraFinestra(flow::kFinestraConcentrazioni, [this](QWidget *, const Argomenti &in) {
            m_aperte << Aperta{flow::kFinestraConcentrazioni, in};
            return Uscite{{uscita::Abilita_PE_ProdLib, m_prodottoLibero}};
        });
        for (const flow::FinestraPercorso &f : flow::finestrePercorsi()) {
            const QString nome = flow::nomeQt(f.finestra);
            Comandi::registraFinestra(nome, [this, nome](QWidget *, const Argomenti &in) {
                m_aperte << Aperta{nome, in};
                return Uscite{};
            });
        }
    }

    std::unique_ptr<FrmFlow> apri()
    {
        auto f = std::make_unique<FrmFlow>();
        f->setSchermo(QSize(1600, 1000));
        if (!f->apertura())
            return nullptr;
        f->show();
        if (!QTest::qWaitForWindowExposed(f.get()))
            qWarning("window not exposed");
        return f;
    }

    // "+box" / "-box" clicks a box; "conc" clicks the concentrations label
    // (the fake answers m_prodottoLibero).
    static void azioni(FrmFlow &f, const QStringList &passi)
    {
        for (const QString &p : passi) {
            if (p == "conc") {
                QWidget *l = f.findChild<QWidget *>("lcConcSuolo");
                QVERIFY2(l->isEnabled(), "lcConcSuolo");
                QTest::mouseClick(l, Qt::LeftButton);
                continue;
            }
            VbCheckBox *b = f.casella(test::casella(p.mid(1)));
            QVERIFY2(b->isEnabled(), qPrintable(p));
            QCOMPARE(b->value() == 1, p.startsWith('-'));
            QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(b->value() == 1, p.startsWith('+'));
        }
    }

    static void verifica(const FrmFlow &f, const QStringList &attese)
    {
        const QStringList errori = test::verifica(f.modello(), attese);
        QVERIFY2(errori.isEmpty(), qPrintable(errori.join("; ")));
    }

    static void salva(FrmFlow &f)
    {
        QTest::mouseClick(f.findChild<QWidget *>("imgSalva"), Qt::LeftButton);
    }

    QVariant campo(const QString &nome)
    {
        return m_db->scalar(QStringLiteral("SELECT %1 FROM CARATTERISTICHESITO").arg(nome));
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void copioneManuale();
    void premutoDestro_data();
    void premutoDestro();
    void finestraNonCollegata();
    void prodottoLiberoDallaSelezione_data();
    void prodottoLiberoDallaSelezione();
    void salvaERiapri_data();
    void salvaERiapri();
    void primoESeguenti();
    void valoriStraniAlCaricamento();
    void salvataggioFallito_data();
    void salvataggioFallito();
    void nessunSalvataggioSuUnAltroProgetto();
    void caricamentoFallito_data();
    void caricamentoFallito();
    void esciEdEsc();
    void lineeSottoLeCaselle();
    void testiInteri_data();
    void testiInteri();
    void caselleRaggiungibili_data();
    void caselleRaggiungibili();
    void finestreDiRischio();
    void istantanee();
    void catalogo();
    void clicRapidi_data();
    void clicRapidi();
};

void TstFrmFlow::initTestCase()
{
    QVERIFY(loadLanguage());
}

void TstFrmFlow::init()
{
    m_prompts = &scriptPrompts();
    statoIniziale();
    const QString path = newProject(m_dir, QStringLiteral("flow%1.mdb").arg(++m_progetti));
    modVesk().sPercorsoDB = path;
    m_db = db::Database::open(path);
    // Benzene can form free product, arsenic cannot.
    m_db->execute("INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuoloSuperficiale) VALUES (19, 1), (2, 3)");
    m_aperte.clear();
    m_prodottoLibero = false;
    registraFinte();
}

void TstFrmFlow::cleanup()
{
    Comandi::registraFinestra(flow::kFinestraConcentrazioni, nullptr);
    for (const flow::FinestraPercorso &f : flow::finestrePercorsi())
        Comandi::registraFinestra(flow::nomeQt(f.finestra), nullptr);
    m_db.reset();
    statoIniziale();
}

// From an empty project: a source, the concentrations window, a human box,
// leaching, its receptor cleared, the source cleared.
void TstFrmFlow::copioneManuale()
{
    auto f = apri();
    QVERIFY(f);
    QVERIFY(m_prompts->shown.isEmpty());
    auto *conc = f->findChild<QLabel *>("lcConcSuolo");
    VbCheckBox *res = f->casella(flow::Casella::lcDest_Res);
    QVERIFY(!conc->isEnabled());
    QVERIFY(!res->isEnabled());
    QCOMPARE(res->backColor(), coloreBGR(0xC0C0C0));

    azioni(*f, {"+lcTerrenoSup"});
    QVERIFY(conc->isEnabled());
    QCOMPARE(sfondo(conc), coloreBGR(0xC0FFFF));
    QVERIFY(!f->pannello(flow::Pannello::frTerrenoSup)->isEnabled());
    istantanea(f.get(), "flow_copione_1_sorgente");

    azioni(*f, {"conc"});
    QCOMPARE(m_aperte.size(), 1);
    QCOMPARE(m_aperte[0].finestra, QString("frmConcSuolo"));
    QCOMPARE(m_aperte[0].argomenti, (QVariantMap{{"FaldaSI", true}, {"SuoloSUP", true}, {"SuoloPRO", false},
                                                {"ProdLib", false}}));
    QWidget *gruppo = f->pannello(flow::Pannello::frTerrenoSup);
    QVERIFY(gruppo->isEnabled());
    QCOMPARE(sfondo(gruppo), coloreBGR(0x8080FF));

    azioni(*f, {"+ckPE_VapIndSup"});
    QVERIFY(res->isEnabled());
    QCOMPARE(res->backColor(), coloreBGR(0xC0FFFF));
    QVERIFY(f->casella(flow::Casella::lcDest_Com)->isEnabled());

    azioni(*f, {"+ckPE_DilSuoSuolo"});
    VbCheckBox *sott = f->casella(flow::Casella::ckDest_Sott);
    QCOMPARE(sott->value(), 1);
    QCOMPARE(sott->backColor(), coloreBGR(0xC0FFFF));
    istantanea(f.get(), "flow_copione_2_percorsi");

    azioni(*f, {"-ckDest_Sott"});
    QCOMPARE(f->casella(flow::Casella::ckPE_DilSuoSuolo)->value(), 0);
    QVERIFY(!sott->isEnabled());

    azioni(*f, {"-lcTerrenoSup"});
    QVERIFY(!gruppo->isEnabled());
    QCOMPARE(sfondo(gruppo), coloreBGR(0xE0E0E0));
    QCOMPARE(f->casella(flow::Casella::ckPE_VapIndSup)->value(), 0);
    QVERIFY(!res->isEnabled());
    QCOMPARE(res->backColor(), coloreBGR(0xE0E0E0));
    QVERIFY(!conc->isEnabled());
    QCOMPARE(sfondo(conc), coloreBGR(0xE0E0E0));
    istantanea(f.get(), "flow_copione_3_chiuso");
    QVERIFY(m_prompts->shown.isEmpty());
}

void TstFrmFlow::premutoDestro_data()
{
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QString>("casella");
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QVariantMap>("argomenti");
    QTest::addColumn<bool>("messaggio");

    const QStringList sup{"+lcTerrenoSup", "conc"};
    QTest::newRow("unticked box") << sup << "ckPE_IngSuoSuolo" << "" << QVariantMap() << false;
    QTest::newRow("human box, no human receptor")
        << sup + QStringList{"+ckPE_IngSuoSuolo"} << "ckPE_IngSuoSuolo" << "" << QVariantMap() << true;
    QTest::newRow("workers only")
        << sup + QStringList{"+ckPE_InaApeSuolo", "+lcDest_Com"} << "ckPE_InaApeSuolo" << "frmProp_InaApePol"
        << QVariantMap{{"bResidenziale", false}, {"bCommerciale", true}} << false;
    QTest::newRow("deep leaching names its box")
        << QStringList{"+lcTerrenoProf", "conc", "+ckPE_DilSuoSuolo_Prof"} << "ckPE_DilSuoSuolo_Prof"
        << "frmProp_DilSuoloProf" << QVariantMap{{"sFrom", "ckPE_DilSuoSuolo_Prof"}} << false;
    QTest::newRow("groundwater to surface water, no receptor test")
        << QStringList{"+lcFalda", "+ckPE_Mig_RisIdr"} << "ckPE_Mig_RisIdr" << "frmProp_MigFas_RisIdrica"
        << QVariantMap() << false;
}

void TstFrmFlow::premutoDestro()
{
    QFETCH(QStringList, passi);
    QFETCH(QString, casella);
    QFETCH(QString, finestra);
    QFETCH(QVariantMap, argomenti);
    QFETCH(bool, messaggio);
    auto f = apri();
    QVERIFY(f);
    azioni(*f, passi);
    m_aperte.clear();
    VbCheckBox *b = f->casella(test::casella(casella));
    const int prima = b->value();
    QTest::mousePress(b, Qt::RightButton);
    QTest::mouseRelease(b, Qt::RightButton);
    QCOMPARE(b->value(), prima);
    QCOMPARE(m_aperte.size(), finestra.isEmpty() ? 0 : 1);
    if (!finestra.isEmpty()) {
        QCOMPARE(m_aperte[0].finestra, finestra);
        QCOMPARE(m_aperte[0].argomenti, argomenti);
    }
    QCOMPARE(m_prompts->shown.size(), messaggio ? 1 : 0);
    if (messaggio) {
        QCOMPARE(m_prompts->shown[0].text, TestoDaId(400));
        QCOMPARE(m_prompts->shown[0].title, QString("VESK"));
        QCOMPARE(m_prompts->shown[0].icon, MsgIcon::Warning);
    }
}

// The free-product source is offered only while some selected substance
// of the library can form free product.
void TstFrmFlow::prodottoLiberoDallaSelezione_data()
{
    QTest::addColumn<QString>("selezione");
    QTest::addColumn<bool>("offerto");
    QTest::newRow("benzene and arsenic") << QString() << true;
    QTest::newRow("arsenic only") << "DELETE FROM ContaminantiSelezionati WHERE IDContaminante = 19" << false;
    QTest::newRow("nothing selected") << "DELETE FROM ContaminantiSelezionati" << false;
    QTest::newRow("a key the library lacks")
        << "UPDATE ContaminantiSelezionati SET IDContaminante = 999999 WHERE IDContaminante = 19" << false;
}

void TstFrmFlow::prodottoLiberoDallaSelezione()
{
    QFETCH(QString, selezione);
    QFETCH(bool, offerto);
    if (!selezione.isEmpty())
        m_db->execute(selezione);
    auto f = apri();
    QVERIFY(f);
    QCOMPARE(f->modello().abilitata(flow::Casella::lcProdotto), offerto);
}

// Until a pathway window is connected its box opens nothing, and says nothing.
void TstFrmFlow::finestraNonCollegata()
{
    Comandi::registraFinestra("frmProp_VapIndFalda", nullptr);
    auto f = apri();
    QVERIFY(f);
    azioni(*f, {"+lcFalda", "+ckPE_VapIndFalda", "+lcDest_Res"});
    QTest::mousePress(f->casella(flow::Casella::ckPE_VapIndFalda), Qt::RightButton);
    QVERIFY(m_aperte.isEmpty());
    QVERIFY(m_prompts->shown.isEmpty());
}

void TstFrmFlow::salvaERiapri_data()
{
    QTest::addColumn<bool>("prodottoLibero");
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QStringList>("salvati");
    QTest::addColumn<QStringList>("riaperto");

    QTest::newRow("deep soil only, with leaching")
        << false << QStringList{"+lcTerrenoProf", "conc", "+ckPE_DilSuoSuolo_Prof"}
        << QStringList{"TerrenoProf=1", "TerrenoSup=0", "DilFalda=1", "Eluato=1", "DestRisIdrSot=1"}
        << QStringList{"lcTerrenoProf=1", "lcTerrenoSup=0", "frTerrenoSup.abil=1", "ckPE_DilSuoSuolo=1",
                       "ckPE_DilSuoSuolo_Prof=1", "ckDest_Sott=1"};
    QTest::newRow("groundwater source without pathways")
        << false << QStringList{"+lcFalda"} << QStringList{"Falda=0", "Eluato=0"}
        << QStringList{"lcFalda=0", "frFalda.abil=0"};
    QTest::newRow("groundwater pathways and receptors")
        << false << QStringList{"+lcFalda", "+ckPE_VapIndFalda", "+ckPE_Mig_RisIdr", "+lcDest_Res"}
        << QStringList{"Falda=1", "VapIndFalda=1", "MigFase_RisIdr=1", "DestRes=1", "DestInd=0",
                       "DestRisIdrSup=1", "DestRisIdrSot=0", "Eluato=0"}
        << QStringList{"lcFalda=1", "frFalda.abil=1", "conta.Falda=2", "lcDest_Res=1", "lcDest_Res.abil=1",
                       "ckDest_Sup=1"};
    QTest::newRow("every surface-soil human pathway")
        << false
        << QStringList{"+lcTerrenoSup", "conc", "+ckPE_IngSuoSuolo", "+ckPE_ConDerSuolo", "+ckPE_InaIndSuolo",
                       "+ckPE_InaApeSuolo", "+ckPE_VapIndSup", "+ckPE_VapApeSup", "+lcDest_Com"}
        << QStringList{"TerrenoSup=1", "IngestSuolo=1", "ContDerm=1", "InaIndPol=1", "InaApePol=1",
                       "VapIndSuoloSup=1", "VapApeSuoloSup=1", "DestInd=1", "DestRes=0", "Eluato=1"}
        << QStringList{"lcTerrenoSup=1", "conta.TerrenoSup=6", "lcDest_Com=1", "frTerrenoSup.abil=1",
                       "conc.abil=1"};
    QTest::newRow("free product the concentrations window reported")
        << true << QStringList{"+lcProdotto", "conc", "+ckPE_MigFasProdotto"}
        << QStringList{"ProdottoLibero=1", "MigFaseProdLib=1", "DestRisIdrSot=1", "Eluato=0"}
        << QStringList{"lcProdotto=1", "frProdotto.abil=1", "ckPE_MigFasProdotto=1", "ckDest_Sott=1"};
}

void TstFrmFlow::salvaERiapri()
{
    QFETCH(bool, prodottoLibero);
    QFETCH(QStringList, passi);
    QFETCH(QStringList, salvati);
    QFETCH(QStringList, riaperto);
    m_prodottoLibero = prodottoLibero;
    {
        auto f = apri();
        QVERIFY(f);
        azioni(*f, passi);
        salva(*f);
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QVERIFY(!f->isVisible());
    }
    for (const QString &s : salvati) {
        const auto kv = s.split('=');
        QCOMPARE(testoNumero(campo(kv[0])), kv[1]);
    }
    auto f = apri();
    QVERIFY(f);
    verifica(*f, riaperto);
    QVERIFY(m_prompts->shown.isEmpty());
}

// The first save adds the row with the table's target risk; later saves edit
// it in place and leave the target risk alone.
void TstFrmFlow::primoESeguenti()
{
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM CARATTERISTICHESITO").toInt(), 0);
    {
        auto f = apri();
        azioni(*f, {"+lcTerrenoSup"});
        salva(*f);
    }
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM CARATTERISTICHESITO").toInt(), 1);
    QCOMPARE(campo("LimiteAccCanc").toDouble(), 1e-5);
    QCOMPARE(campo("Eluato").toInt(), 1);
    ScriviLimiteAccCanc(*m_db, 1e-6);
    {
        auto f = apri();
        verifica(*f, {"lcTerrenoSup=1"});
        azioni(*f, {"-lcTerrenoSup"});
        salva(*f);
    }
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM CARATTERISTICHESITO").toInt(), 1);
    QCOMPARE(campo("LimiteAccCanc").toDouble(), 1e-6);
    QCOMPARE(campo("TerrenoSup").toInt(), 0);
    // No soil source left: the eluate goes too.
    QCOMPARE(campo("Eluato").toInt(), 0);
}

// A greyed switch, an empty one and one out of range load without a
// message; the save writes back what the boxes show.
void TstFrmFlow::valoriStraniAlCaricamento()
{
    // Raw SQL: Nulls and a value out of range, which the site model never saves.
    m_db->execute("INSERT INTO CARATTERISTICHESITO (TerrenoSup, IngestSuolo, ContDerm, InaIndPol, DestRes) "
                  "VALUES (1, 2, NULL, 5, NULL)");
    auto f = apri();
    QVERIFY(f);
    QVERIFY(m_prompts->shown.isEmpty());
    verifica(*f, {"ckPE_IngSuoSuolo=2", "ckPE_ConDerSuolo=0", "ckPE_InaIndSuolo=0", "lcDest_Res=0"});
    salva(*f);
    QCOMPARE(campo("IngestSuolo").toInt(), 2);
    QCOMPARE(campo("ContDerm").toInt(), 0);
    QCOMPARE(campo("InaIndPol").toInt(), 0);
}

void TstFrmFlow::salvataggioFallito_data()
{
    QTest::addColumn<bool>("inUso");
    QTest::addColumn<QString>("descrizione"); // what the message names as the error
    // What only the engine can say follows the program's words for its error.
    QTest::newRow("the database refuses") << false << TestoDaId(3300) + QStringLiteral(": bloccato");
    // Another program holds the project: said in the program's words.
    QTest::newRow("the project is in use") << true << TestoDaId(329);
}

// A save that fails: the message, the row as it was, the window open with
// its edits; a later save that works closes it.
void TstFrmFlow::salvataggioFallito()
{
    QFETCH(bool, inUso);
    QFETCH(QString, descrizione);
    impostaModello(*m_db, {"TerrenoSup"});
    if (!inUso)
        m_db->execute("CREATE TRIGGER blocca BEFORE UPDATE ON CARATTERISTICHESITO "
                      "BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    auto f = apri();
    QVERIFY(f);
    azioni(*f, {"+lcFalda", "+ckPE_VapApeFalda"});
    if (inUso)
        m_db->execute("BEGIN EXCLUSIVE");
    salva(*f);
    if (inUso)
        m_db->execute("ROLLBACK");
    QCOMPARE(m_prompts->shown.size(), 1);
    const auto &m = m_prompts->shown[0];
    QCOMPARE(m.title, QString("SalvaDati"));
    QCOMPARE(m.icon, MsgIcon::Critical);
    QVERIFY2(m.text.startsWith(TestoDaId(315)), qPrintable(m.text));
    QVERIFY2(m.text.contains('\n' + descrizione + '\n'), qPrintable(m.text));
    QVERIFY2(m.text.endsWith('\n' + TestoDaId(311)), qPrintable(m.text));
    QCOMPARE(m.text.count('\n'), 2);
    QVERIFY(f->isVisible());
    verifica(*f, {"ckPE_VapApeFalda=1", "lcFalda=1"});
    QCOMPARE(campo("Falda").toInt(), 0);
    QCOMPARE(campo("VapApeFalda").toInt(), 0);

    if (!inUso)
        m_db->execute("DROP TRIGGER blocca");
    salva(*f);
    QVERIFY(!f->isVisible());
    QCOMPARE(campo("VapApeFalda").toInt(), 1);
    QCOMPARE(campo("Falda").toInt(), 1);
}

// Another project written over the file while the window shows the old
// one: the save writes nothing, and the boxes stay as clicked.
void TstFrmFlow::nessunSalvataggioSuUnAltroProgetto()
{
    impostaModello(*m_db, {"TerrenoSup"});
    auto f = apri();
    QVERIFY(f);
    azioni(*f, {"+lcFalda"});
    const QString esito = salvaSuAltroProgetto(f.get(), *m_prompts, [](db::Database &d) {
        d.execute("UPDATE ContaminantiSelezionati SET ConcSuoloSuperficiale = 5");
    });
    QVERIFY2(esito.isEmpty(), qPrintable(esito));
    verifica(*f, {"lcFalda=1"});
}

void TstFrmFlow::caricamentoFallito_data()
{
    QTest::addColumn<QString>("guasto");
    QTest::newRow("not a database") << "file";
    QTest::newRow("no site-model table") << "DROP TABLE CARATTERISTICHESITO";
    QTest::newRow("the free-product query fails") << "DROP TABLE ContaminantiSelezionati";
}

// One message, no window, nothing written.
void TstFrmFlow::caricamentoFallito()
{
    QFETCH(QString, guasto);
    const QString path = modVesk().sPercorsoDB;
    if (guasto == "file") {
        m_db.reset();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("questo non è un progetto");
    } else {
        m_db->execute(guasto);
        m_db.reset();
    }
    QFile prima(path);
    QVERIFY(prima.open(QIODevice::ReadOnly));
    const QByteArray contenuto = prima.readAll();
    prima.close();

    FrmFlow f;
    QVERIFY(!f.apertura());
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].icon, MsgIcon::Critical);
    QFile dopo(path);
    QVERIFY(dopo.open(QIODevice::ReadOnly));
    QCOMPARE(dopo.readAll(), contenuto);
}

void TstFrmFlow::esciEdEsc()
{
    for (bool esc : {false, true}) {
        auto f = apri();
        QVERIFY(f);
        azioni(*f, {"+lcTerrenoProf"});
        if (esc)
            QTest::keyClick(f.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(f->findChild<QWidget *>("imgEsci"), Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(f->result(), int(QDialog::Rejected));
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM CARATTERISTICHESITO").toInt(), 0);
    }
    QVERIFY(m_prompts->shown.isEmpty());
}

// The lines lie beneath the boxes: a route that ends inside a receptor frame
// shows up to its edge and not inside it; a hidden line leaves the window's
// background.
void TstFrmFlow::lineeSottoLeCaselle()
{
    auto f = apri();
    QVERIFY(f);
    azioni(*f, {"+lcFalda", "+ckPE_VapApeFalda", "+lcDest_Com"});
    const QImage img = f->grab().toImage();
    const flow::Disposizione &d = f->disposizione();
    const QColor verde = coloreBGR(0x00C000);
    // lnDestCom_Falda1 rises into frUomo up to the bottom of lcDest_Com.
    const QLine sale = d[flow::Linea::lnDestCom_Falda1].pixel();
    const QRect uomo = f->pannello(flow::Pannello::frUomo)->geometry();
    QVERIFY(sale.y1() > uomo.bottom());
    QCOMPARE(img.pixelColor(sale.x1(), uomo.bottom() + 3), verde);
    QVERIFY(img.pixelColor(sale.x1(), uomo.bottom() - 3) != verde);
    // The groundwater line from its source to its group, which the source's
    // picture box and the frame cover at its ends.
    const QLine falda = d[flow::Linea::lnFalda].pixel();
    QCOMPARE(img.pixelColor((falda.x1() + falda.x2()) / 2, falda.y1()), verde);
    // A route not drawn.
    const QLine risorsa = d[flow::Linea::lnMigFal_RisIdrSup1].pixel();
    QVERIFY(img.pixelColor(risorsa.x1(), (risorsa.y1() + risorsa.y2()) / 2) != verde);
    QCOMPARE(uomo, d[flow::Pannello::frUomo].pixel());
}

void TstFrmFlow::testiInteri_data()
{
    QTest::addColumn<int>("lingua");
    QTest::newRow("italiano") << 1;
    QTest::newRow("english") << 2;
}

// No caption is cut, in either language, at the smallest window the layout
// is meant for.
void TstFrmFlow::testiInteri()
{
    QFETCH(int, lingua);
    modVesk().iLingua = lingua;
    auto f = apri();
    QVERIFY(f);
    f->resize(1024, 740);
    for (flow::Casella c : flow::tutteLeCaselle()) {
        const VbCheckBox *b = f->casella(c);
        QVERIFY2(!b->text().isEmpty(), b->objectName().toLatin1());
        QVERIFY2(b->captionFits(), qPrintable(b->objectName() + ": " + b->text()));
        QVERIFY2(b->font().pointSizeF() >= 6.5, qPrintable(b->objectName()));
    }
    for (QLabel *l : f->findChildren<QLabel *>()) {
        if (l->text().isEmpty())
            continue;
        if (l->wordWrap())
            QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(l->objectName()));

        else
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->objectName()));
    }
    // The headings read as active text on their grey band.
    for (int k = 0; k < 3; ++k) {
        auto *l = f->findChild<QLabel *>(QStringLiteral("lbTestata%1").arg(k));
        QCOMPARE(l->text(), TestoDaId(502 + k));
        QVERIFY(l->isEnabled());
    }
    QCOMPARE(f->casella(flow::Casella::ckPE_DilSuoSuolo)->text(), TestoDaId(146));
    QCOMPARE(f->windowTitle(), TestoDaId(501));
    // A right press on a pathway box is the only way to its window: each of
    // the twenty says so; the sources and receptors open nothing and say nothing.
    int suggerite = 0;
    for (flow::Casella c : flow::tutteLeCaselle()) {
        const QString suggerimento = f->casella(c)->toolTip();
        if (flow::finestraDi(c)) {
            QCOMPARE(suggerimento, TestoDaId(382));
            QVERIFY(!suggerimento.isEmpty());
            ++suggerite;
        } else {
            QVERIFY2(suggerimento.isEmpty(), qPrintable(f->casella(c)->objectName()));
        }
    }
    QCOMPARE(suggerite, 20);

    // As the program opens it: the texts set at load, the layout only when
    // shown. The label's caption keeps the window's size, since it fits.
    FrmFlow g;
    QVERIFY(g.apertura());
    g.resize(1024, 740);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    auto *conc = g.findChild<QLabel *>("lcConcSuolo");
    QCOMPARE(conc->font().pointSizeF(), 8.25);
    QVERIFY(conc->heightForWidth(conc->width()) <= conc->height());
}

void TstFrmFlow::caselleRaggiungibili_data()
{
    QTest::addColumn<QSize>("schermo");
    QTest::newRow("1024 x 600") << QSize(1024, 600);
    QTest::newRow("800 x 600") << QSize(800, 600);
    QTest::newRow("1024 x 768") << QSize(1024, 768);
}

// On a small laptop's screen, the window filling it, no box lies under
// another: a click on its square or on its caption reaches it.
void TstFrmFlow::caselleRaggiungibili()
{
    QFETCH(QSize, schermo);
    auto f = apri();
    QVERIFY(f);
    f->setSchermo(schermo);
    f->resize(schermo);
    QTest::qWait(0);
    for (flow::Casella c : flow::tutteLeCaselle()) {
        VbCheckBox *b = f->casella(c);
        const int y = b->height() / 2;
        for (const QPoint p : {QPoint(8, y), QPoint(b->width() / 2, y), QPoint(b->width() - 4, y)}) {
            const QWidget *sopra = f->childAt(b->mapTo(f.get(), p));
            QVERIFY2(sopra == b || b->isAncestorOf(sopra),
                     qPrintable(b->objectName() + QStringLiteral(" under ")
                                + (sopra ? sopra->objectName() : QStringLiteral("nothing"))));
        }
    }
}

// After a save, the risk windows compute the pathways the model ticked.
void TstFrmFlow::finestreDiRischio()
{
    ProgettoFalda p(m_dir, QStringLiteral("rischi.mdb"));
    p.db->execute("DELETE FROM CARATTERISTICHESITO"); // the writer never removes the row
    p.seleziona(kAlfa, 5.6, 2.24, 1.0);
    modVesk().sPercorsoDB = p.path();
    {
        auto f = apri();
        QVERIFY(f);
        azioni(*f, {"+lcTerrenoSup", "conc", "+ckPE_IngSuoSuolo", "+ckPE_DilSuoSuolo", "+lcDest_Res", "+lcFalda",
                    "+ckPE_VapApeFalda", "+ckPE_MigFasFalda"});
        salva(*f);
        QVERIFY(!f->isVisible());
    }

    FrmAnalisiRischiUomo uomo;
    uomo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&uomo));
    auto *albero = uomo.findChild<QTreeWidget *>("twRecCanc");
    QTreeWidgetItem *radice = albero->topLevelItem(0);
    QTreeWidgetItem *residenti = nullptr;
    QStringList chiavi;
    for (int k = 0; k < radice->childCount(); ++k) {
        chiavi << radice->child(k)->data(0, Qt::UserRole).toString();
        if (chiavi.last() == FrmAnalisiRischiUomo::kResidenti)
            residenti = radice->child(k);
    }
    QCOMPARE(chiavi, QStringList{FrmAnalisiRischiUomo::kResidenti}); // no workers
    QTest::mouseClick(albero->viewport(), Qt::LeftButton, {}, albero->visualItemRect(residenti).center());
    QCOMPARE(uomo.risultato().percorsi, (QVector<Percorso>{Percorso::IngestSuolo, Percorso::VapApeFalda}));
    QVERIFY(uomo.risultato().intestazioneDettaglio.last().endsWith(TestoDaId(idIntestazione(Percorso::VapApeFalda))));
    uomo.close();
    // The water fixture's substance has no toxicity value: the human-health
    // window says it could not assess it, and nothing else.
    QCOMPARE(m_prompts->shown.size(), 1);
    QVERIFY(m_prompts->shown[0].text.startsWith(TestoDaId(365) + QLatin1Char('\n')));
    m_prompts->shown.clear();

    FrmAnalisiRischiFalda falda;
    falda.bSuperficiale = false;
    QVERIFY(falda.apertura());
    falda.show();
    QTest::mouseClick(falda.findChild<QWidget *>("lbDettagli_Riepilogo"), Qt::LeftButton);
    Grid *g = falda.findChild<Grid *>("Griglia");
    QCOMPARE(g->rows(), 2);
    QVERIFY(!g->isColHidden(1)); // soil leaching: DilFalda
    QVERIFY(!g->isColHidden(3)); // dissolved phase: MigFaseFalda
    QVERIFY(g->isColHidden(4));  // no free product
    QVERIFY(m_prompts->shown.isEmpty());
}

// Pictures of the maximised window with a realistic model, in both
// languages, on the screen the test runs on (VESK_SCREENSHOTS).
void TstFrmFlow::istantanee()
{
    if (qEnvironmentVariableIsEmpty("VESK_SCREENSHOTS"))
        QSKIP("pictures only on request");
    impostaModello(*m_db, {"TerrenoSup", "TerrenoProf", "Falda", "ProdottoLibero", "IngestSuolo", "ContDerm",
                           "VapIndSuoloSup", "VapIndSuoloPro", "VapApeSuoloPro", "DilFalda", "DilSuoloSup_RisIdr",
                           "VapApeFalda", "MigFaseFalda", "MigFase_RisIdr", "VapIndProdLib", "MigFaseProdLib_RisIdr",
                           "DestRes", "DestInd", "DestRisIdrSot", "DestRisIdrSup"});
    const QSize schermo = QGuiApplication::primaryScreen()->size();
    for (int lingua : {1, 2}) {
        modVesk().iLingua = lingua;
        FrmFlow f;
        QVERIFY(f.apertura());
        f.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        f.setWindowState(Qt::WindowMaximized);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::qWait(200);
        istantanea(&f, QStringLiteral("flow_%1x%2_%3")
                           .arg(schermo.width())
                           .arg(schermo.height())
                           .arg(lingua == 1 ? "it" : "en"));
        // A pathway box's tooltip, as the mouse resting on it shows it.
        VbCheckBox *casella = f.casella(flow::Casella::ckPE_VapApeSup);
        QToolTip::showText(casella->mapToGlobal(casella->rect().center()), casella->toolTip(), casella);
        QTRY_VERIFY(QToolTip::isVisible());
        istantanea(&f, QStringLiteral("flow_suggerimento_%1").arg(lingua == 1 ? "it" : "en"), Presa::Schermo);
        QToolTip::hideText();
    }
}

void TstFrmFlow::catalogo()
{
    const QList<int> ignoti = unknownRequestedIds();
    QVERIFY2(ignoti.isEmpty(), qPrintable(QString::number(ignoti.value(0))));
}

QTEST_MAIN(TstFrmFlow)
#include "tst_frmflow.moc"

void TstFrmFlow::clicRapidi_data()
{
    QTest::addColumn<bool>("piattaforma"); // raw platform events, else QTest's widget events
    QTest::addColumn<QStringList>("clic"); // box names, each clicked once, in order
    QTest::addColumn<int>("intervallo");   // ms from a release to the next press
    const QStringList dueDopoUna{"ckPE_VapIndFalda", "ckPE_VapApeFalda", "ckPE_MigFasFalda"};
    const QStringList stessaDueVolte{"ckPE_VapIndFalda", "ckPE_VapIndFalda"};
    const QStringList stessaTreVolte{"ckPE_VapApeFalda", "ckPE_VapApeFalda", "ckPE_VapApeFalda"};
    const QStringList conRecettori{"ckPE_VapIndFalda", "lcDest_Res", "ckPE_VapIndFalda", "ckPE_MigFasFalda",
                                   "ckDest_Sott", "ckPE_MigFasFalda", "ckPE_VapApeFalda", "lcDest_Res"};
    for (int ms : {0, 1, 60}) {
        QTest::addRow("two boxes after a tick, %d ms", ms) << true << dueDopoUna << ms;
        QTest::addRow("same box twice, %d ms", ms) << true << stessaDueVolte << ms;
        QTest::addRow("same box three times, %d ms", ms) << true << stessaTreVolte << ms;
        QTest::addRow("receptors and cascades, %d ms", ms) << true << conRecettori << ms;
    }
    QTest::newRow("QTest: two boxes after a tick") << false << dueDopoUna << 0;
    QTest::newRow("QTest: double click") << false << stessaDueVolte << 0;
    QTest::newRow("QTest: receptors and cascades") << false << conRecettori << 0;
}

// Every click counts once, however quick, a double click as two: the window
// ends as the model does after the same clicks made one by one.
void TstFrmFlow::clicRapidi()
{
    QFETCH(bool, piattaforma);
    QFETCH(QStringList, clic);
    QFETCH(int, intervallo);
    auto f = apri();
    QVERIFY(f);
    azioni(*f, {"+lcFalda"});
    flow::Modello atteso = f->modello();
    for (const QString &n : clic)
        atteso.clicUtente(test::casella(n));

    // The double clicks the boxes are given, so that the case is what it says.
    struct ContaDoppi : QObject {
        int doppi = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            doppi += e->type() == QEvent::MouseButtonDblClick;
            return false;
        }
    } conta;
    for (flow::Casella c : flow::tutteLeCaselle())
        f->casella(c)->installEventFilter(&conta);
    bool stessaDiSeguito = false;
    for (int k = 1; k < clic.size(); ++k)
        stessaDiSeguito |= clic.at(k) == clic.at(k - 1);

    if (piattaforma) {
        Mano mano(f.get());
        for (const QString &n : clic)
            mano.clic(f->casella(test::casella(n)), intervallo);
    } else {
        // A double click as a screen gives it: press, release, double click, release.
        for (int k = 0; k < clic.size(); ++k) {
            VbCheckBox *b = f->casella(test::casella(clic.at(k)));
            if (k > 0 && clic.at(k) == clic.at(k - 1))
                QTest::mouseDClick(b, Qt::LeftButton, {}, QPoint(), 0);
            else
                QTest::mousePress(b, Qt::LeftButton, {}, QPoint(), 0);
            QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(), 0);
        }
    }
    QCoreApplication::processEvents();
    QCOMPARE(conta.doppi > 0, stessaDiSeguito);
    for (flow::Casella c : flow::tutteLeCaselle()) {
        const QString nome = flow::nomeQt(flow::dati(c).nome);
        QVERIFY2(f->casella(c)->value() == atteso.valore(c), qPrintable(nome));
        QVERIFY2(f->modello().valore(c) == atteso.valore(c), qPrintable(nome));
    }
    for (flow::Gruppo g : flow::kGruppi)
        QCOMPARE(f->modello().contatore(g), atteso.contatore(g));
    for (int k = 0; k < flow::kNumLinee; ++k)
        QCOMPARE(f->modello().visibile(flow::Linea(k)), atteso.visibile(flow::Linea(k)));
}
