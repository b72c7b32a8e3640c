// The formula sheets driven headless: captions by argument, texts following the
// language at each opening, placement, inert keys, the equation pictures,
// nothing clipped and no unit broken over two lines. What the equations
// compute is tst_equazioni's.
#include "pathways/equazione.h"
#include "pathways/fogli/foglioformule.h"

#include "common/kit.h"
#include "common/language.h"
#include "common/vesk.h"
#include "platform/ui/widgets.h"
#include "tests/support/testsupport.h"

#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <cmath>
#include <memory>

#ifdef VESK_XCB
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

using namespace vesk;

namespace {

const auto &testo = test::testoDellaLingua;

// Wraps CreaFoglio so that each test owns the returned sheet. The sheet is destroyed when the
// pointer is reassigned or leaves scope. An unknown key gives an empty pointer, which callers
// check with QVERIFY(f).
std::unique_ptr<FoglioFormule> foglio(const QString &chiave, const ArgomentiFoglio &in = {}, QWidget *apritore = nullptr)
{
    return std::unique_ptr<FoglioFormule>(CreaFoglio(chiave, in, apritore));
}

// An opener standing at pos, named as a pathway window.
std::unique_ptr<QWidget> apritore(const QString &nome, const QPoint &pos, const QSize &size = QSize(530, 448))
{
    // The opener is a plain widget. All a sheet can learn from it here is its objectName and its
    // geometry, and the default 530 by 448 size is what collocazione varies in width only.
    auto w = std::make_unique<QWidget>();
    w->setObjectName(nome);
    w->setGeometry(QRect(pos, size));
    w->show();
    return w;
}

// Scans row by row and stops at the first pixel with any alpha. An image with zero width or height
// has no pixels and so gives false.
bool haInchiostro(const QImage &img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0)
                return true;
    return false;
}

#ifdef VESK_XCB
// Counts the window manager's writes of one property of one window.
class Risposte : public QAbstractNativeEventFilter {
public:
    // The window and atom are fixed at construction; only notifications matching both are counted.
    Risposte(xcb_window_t finestra, xcb_atom_t proprieta) : m_finestra(finestra), m_proprieta(proprieta) {}
    // Always returns false, so Qt still handles every event it sees; the filter only watches.
    bool nativeEventFilter(const QByteArray &tipo, void *messaggio, qintptr *) override
    {
        const auto *e = static_cast<const xcb_generic_event_t *>(messaggio);
        // Masking with 0x7f drops the high bit that X sets on events delivered through SendEvent,
        // so synthetic notifications are counted too. The type string is checked before the event
        // is read as a property notification.
        if (tipo == "xcb_generic_event_t" && (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto *p = static_cast<const xcb_property_notify_event_t *>(messaggio);
            if (p->window == m_finestra && p->atom == m_proprieta)
                ++m_quante;
        }
        return false;
    }
    int quante() const { return m_quante; }

private:
    xcb_window_t m_finestra;
    xcb_atom_t m_proprieta;
    // Only grows; callers compare it with a value read before their request rather than resetting
    // it.
    int m_quante = 0;
};

// Passing 0 for only_if_exists creates the atom if the server lacks it. A failed request leaves r
// null, and the result is then XCB_ATOM_NONE; free of a null pointer does nothing.
xcb_atom_t atomo(xcb_connection_t *c, const char *nome)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, qstrlen(nome), nome), nullptr);
    xcb_atom_t a = XCB_ATOM_NONE;
    if (r)
        a = r->atom;
    free(r);
    return a;
}
#endif

// A window manager frames and moves a window shown in its own time, after
// the program has asked: a frame read as soon as the window is exposed may
// be one the manager is about to move. Returns once the frame stands still:
// the manager is asked for something it answers in turn (taking from the
// window a state it lacks, answered by writing the window's states again),
// until between two answers the frame has not moved. Without a window
// manager it only lets pending events through.
void attendiCorniceFerma(QWidget *finestra)
{
    // Runs before anything else, so pending show and move events reach the widget. It is also all
    // that happens when there is no X connection.
    QCoreApplication::processEvents();
#ifdef VESK_XCB
    // nativeInterface gives null on a platform other than X11, and the function then returns after
    // the processEvents above.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    // winId makes sure the widget has a native window, so the filter and the messages below have a
    // real window id.
    const xcb_window_t w = finestra->winId();
    const xcb_atom_t stato = atomo(c, "_NET_WM_STATE"), sotto = atomo(c, "_NET_WM_STATE_BELOW");
    // The request goes to the root window of the first screen, where the window manager listens
    // for client messages about managed windows.
    const xcb_window_t radice = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Installed before the first message is sent, so an answer arriving quickly is not lost.
    Risposte risposte(w, stato);
    qApp->installNativeEventFilter(&risposte);
    // Starts empty; the first round only records a frame and never ends the loop by comparison.
    QRect prima;
    // At most 20 rounds bound the wait for a manager that keeps moving the window.
    for (int giro = 0; giro < 20; ++giro) {
        // Value-initialised, so the data words left unset (data32[2] and data32[4]) are zero.
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = w;
        m.type = stato;
        m.data.data32[0] = 0; // remove
        m.data.data32[1] = sotto;
        m.data.data32[3] = 2; // the source: a pager, which no focus rule holds back
        // Taken before sending, so only a write of the property that follows this request
        // satisfies the wait.
        const int attese = risposte.quante() + 1;
        // The two masks let the window manager's redirect on the root window receive the message.
        // Propagation is off.
        xcb_send_event(c, 0, radice, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&m));
        // Without the flush the request could sit in the client buffer while qWaitFor spins.
        xcb_flush(c);
        // A manager that does not answer leaves the frame as it stands.
        if (!QTest::qWaitFor([&] { return risposte.quante() >= attese; }, 5000))
            break;
        // Lets the configure events that came with the answer update frameGeometry before it is
        // read.
        QCoreApplication::processEvents();
        const QRect ora = finestra->frameGeometry();
        // Two answers in a row with the same frame end the wait; giro > 0 keeps the first reading
        // from being compared with the empty prima.
        if (giro > 0 && ora == prima)
            break;
        prima = ora;
    }
    // Removed before risposte goes out of scope. On the early return above, the filter was never
    // installed.
    qApp->removeNativeEventFilter(&risposte);
#endif
}

} // namespace

class TstFogli : public QObject {
    Q_OBJECT

    test::TempSettings m_settings;

private slots:
    void initTestCase();
    // QtTest calls this before every test function, so each one starts from the state
    // test::statoIniziale sets.
    void init() { test::statoIniziale(); }
    void cleanupTestCase();
    void titolo_data();
    void titolo();
    void titoloLetterale();
    void testiSeguonoLaLingua();
    void idPresentiInEntrambeLeLingue();
    void collocazione_data();
    void collocazione();
    void migrazioneDaUnaFinestraEPoiDallAltra();
    void tastiInerti();
    void esciChiude();
    void blocchiInOrdine_data();
    void blocchiInOrdine();
    void equazioniComposte();
    void nienteTagliato_data();
    void nienteTagliato();
    void sulloSchermoPiccolo_data();
    void sulloSchermoPiccolo();
};

void TstFogli::initTestCase()
{
    // Every text comparison below reads texts through the loaded language, so the run stops here
    // if loading fails.
    QVERIFY(test::loadLanguage());
}

void TstFogli::cleanupTestCase()
{
    // Gathers the ids asked for but not found during the whole run. The failure names the first
    // one; value(0) gives 0 on an empty list, but that message is then never shown.
    const QList<int> ignoti = test::unknownRequestedIds();
    QVERIFY2(ignoti.isEmpty(), qPrintable(QString::number(ignoti.value(0))));
}

void TstFogli::titolo_data()
{
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<bool>("superficiale");
    QTest::addColumn<QString>("sFrom");
    // A tilde before an id means that text is expected in lower case; ids are separated by single
    // spaces.
    QTest::addColumn<QString>("atteso"); // ids: "550 830", "~202" lower case
    QTest::newRow("VapIndFalda") << "frmFormulaVapIndFalda" << false << "" << "550 830";
    QTest::newRow("VapInd superficiale") << "frmFormulaVapInd" << true << "" << "550 739 ~202";
    QTest::newRow("VapInd profondo") << "frmFormulaVapInd" << false << "" << "550 739 ~203";
    QTest::newRow("VapIndProd") << "frmFormulaVapIndProd" << true << "" << "550 860";
    QTest::newRow("VapApeSup superficiale") << "frmFormulaVapApeSup" << true << "" << "756";
    QTest::newRow("VapApeSup profondo") << "frmFormulaVapApeSup" << false << "" << "757";
    QTest::newRow("VapApeFalda") << "frmFormulaVapApeFalda" << false << "" << "550 850";
    QTest::newRow("VapApeProd") << "frmFormulaVapApeProd" << false << "" << "550 890";
    QTest::newRow("Migrazione") << "frmFormulaMigrazione" << false << "" << "550 ~521";
    QTest::newRow("Mig_RisIdr_Sup") << "frmFormulaMig_RisIdr_Sup" << false << "" << "550 ~526";
    // These two rows set bSuperficiale against their names, so the expected caption follows sFrom
    // alone.
    QTest::newRow("Dil_Conc superficiale") << "frmFormulaDil_Conc" << false << "ckPE_DilSuoSuolo" << "550 ~165";
    QTest::newRow("Dil_Conc profondo") << "frmFormulaDil_Conc" << true << "ckPE_DilSuoSuolo_Prof" << "550 ~159";
    // sFrom is compared character for character: another case names no box.
    QTest::newRow("Dil_Conc maiuscole") << "frmFormulaDil_Conc" << false << "ckpe_dilsuosuolo" << "550";
    // Both Dilavamento rows leave bSuperficiale false; only sFrom tells the two captions apart.
    QTest::newRow("Dilavamento superficiale") << "frmFormulaDilavamento" << false << "ckPE_DilSup_RisIdr"
                                              << "550 ~774";
    QTest::newRow("Dilavamento profondo") << "frmFormulaDilavamento" << false << "ckPE_DilPro_RisIdr" << "550 ~161";
}

void TstFogli::titolo()
{
    QFETCH(QString, chiave);
    QFETCH(bool, superficiale);
    QFETCH(QString, sFrom);
    QFETCH(QString, atteso);
    // Each row runs in language 1 and then 2. The language is set before the sheet is created,
    // because the caption is read right after creation. For example, "550 739 ~202" in language 2
    // becomes testo(550,2), testo(739,2) and testo(202,2) lowered, joined by spaces.
    for (int lingua : {1, 2}) {
        modVesk().iLingua = lingua;
        QStringList parti;
        for (const QString &p : atteso.split(QLatin1Char(' ')))
            parti << (p.startsWith(QLatin1Char('~')) ? testo(p.mid(1).toInt(), lingua).toLower()
                                                     : testo(p.toInt(), lingua));
        ArgomentiFoglio in;
        in.bSuperficiale = superficiale;
        in.sFrom = sFrom;
        auto f = foglio(chiave, in);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), parti.join(QLatin1Char(' ')));
    }
}

// The expected strings are Italian, so this holds only while the state left by init uses Italian.
void TstFogli::titoloLetterale()
{
    // The recipe read as the user sees it.
    auto f = foglio(QStringLiteral("frmFormulaVapIndFalda"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Formula della concentrazione indoor di vapori dalla falda"));
    ArgomentiFoglio in;
    in.bSuperficiale = true;
    // The new sheet is built before the old one is destroyed, since the right side of the
    // assignment is evaluated first.
    f = foglio(QStringLiteral("frmFormulaVapInd"), in);
    QCOMPARE(f->windowTitle(), QStringLiteral("Formula della concentrazione indoor di vapori dal suolo superficiale"));
}

void TstFogli::testiSeguonoLaLingua()
{
    const QString chiave = QStringLiteral("frmFormulaVapIndFalda");
    QStringList simboliIt;
    for (int lingua : {1, 2}) {
        modVesk().iLingua = lingua;
        auto f = foglio(chiave);
        QStringList descrizioni;
        for (QLabel *l : f->findChildren<QLabel *>(QStringLiteral("descrizione")))
            descrizioni << test::testoPiano(l->text());
        QVERIFY(descrizioni.contains(testo(831, lingua)));
        QVERIFY(descrizioni.contains(testo(737, lingua)));
        // 3 - lingua picks the other language (1 gives 2, 2 gives 1), so a description left in the
        // wrong language is caught.
        QVERIFY(!descrizioni.contains(testo(831, 3 - lingua)));
        QCOMPARE(f->findChild<QLabel *>(QStringLiteral("connettore"))->text(), testo(738, lingua));
        QCOMPARE(f->imgEsci()->toolTip(), testo(139, lingua));
        // The reference line reads as the panels' ("Ref:" in English); the
        // pictures are the same in both languages.
        QCOMPARE(f->findChild<QLabel *>(QStringLiteral("riferimento"))->text(),
                 lingua == 1 ? QStringLiteral("Rif: (ASTM, 1995)") : QStringLiteral("Ref: (ASTM, 1995)"));
        QStringList simboli;
        // The keys read in Italian are kept and compared with the English ones in the same order,
        // so the same pictures must appear in the same order.
        for (EquazioneWidget *e : f->findChildren<EquazioneWidget *>())
            simboli << e->equazione().chiave();
        if (lingua == 1)
            simboliIt = simboli;
        else
            QCOMPARE(simboli, simboliIt);
    }
}

void TstFogli::idPresentiInEntrambeLeLingue()
{
    // Gathers every id, in every sheet description, whose text is empty in either language. One
    // failure then lists them all rather than stopping at the first.
    QStringList mancanti;
    for (const QString &k : chiaviFogli())
        for (int id : idTesti(*descrizioneFoglio(k)))
            if (testo(id, 1).isEmpty() || testo(id, 2).isEmpty())
                mancanti << QStringLiteral("%1 in %2").arg(id).arg(k);
    QVERIFY2(mancanti.isEmpty(), qPrintable(mancanti.join(QStringLiteral(", "))));
}

void TstFogli::collocazione_data()
{
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("apritore");
    QTest::addColumn<QPoint>("posApritore");
    QTest::addColumn<int>("larghezzaApritore");
    QTest::addColumn<QString>("regola"); // "fissa x,y" (pixels), "apritore", "schermo"
    // Two opener positions. Rows with a fixed rule expect the same place from both, which shows
    // that the opener's place is not used for those sheets.
    const QPoint qui(300, 200), la(600, 420);
    for (const char *k : {"frmFormulaVapIndFalda", "frmFormulaVapInd", "frmFormulaVapApeSup",
                          "frmFormulaVapApeFalda", "frmFormulaVapApeProd"}) {
        // The five vapour sheets stand at 127,127 from their screen's top-left corner whatever the
        // opener.
        QTest::addRow("%s qui", k) << k << "frmProp" << qui << 530 << "fissa 127,127";
        QTest::addRow("%s la", k) << k << "frmProp" << la << 530 << "fissa 127,127";
    }
    QTest::newRow("VapIndProd qui") << "frmFormulaVapIndProd" << "frmProp_VapIndProdLib" << qui << 503 << "apritore";
    QTest::newRow("VapIndProd la") << "frmFormulaVapIndProd" << "frmProp_VapIndProdLib" << la << 503 << "apritore";
    // Its formula panel widens the opener by 3210 + 100 twips.
    QTest::newRow("VapIndProd pannello aperto") << "frmFormulaVapIndProd" << "frmProp_VapIndProdLib" << la
                                                << 503 + 221 << "apritore";
    // The migration sheet's rule depends on which opener it gets: fixed from one, centred on the
    // other.
    QTest::newRow("Migrazione fase dissolta") << "frmFormulaMigrazione" << "frmProp_MigFasDisFalda" << la << 520
                                              << "fissa 24,101";
    QTest::newRow("Migrazione prodotto libero") << "frmFormulaMigrazione" << "frmProp_MigFasProdLibDisFalda" << la
                                                << 520 << "apritore";
    QTest::newRow("Mig_RisIdr_Sup") << "frmFormulaMig_RisIdr_Sup" << "frmProp_MigFas_RisIdrica" << la << 520
                                    << "fissa 24,101";
    // These two are centred on the available area of the sheet's screen rather than on the opener.
    QTest::newRow("Dil_Conc") << "frmFormulaDil_Conc" << "frmProp_DilSuoloProf" << la << 520 << "schermo";
    QTest::newRow("Dilavamento") << "frmFormulaDilavamento" << "frmProp_DilSuoloFalda" << qui << 520 << "schermo";
}

void TstFogli::collocazione()
{
    QFETCH(QString, chiave);
    QFETCH(QString, apritore);
    QFETCH(QPoint, posApritore);
    QFETCH(int, larghezzaApritore);
    QFETCH(QString, regola);
    if (!test::desktop())
        QSKIP(test::kSenzaSchermi);
    // Positions are offset from the desktop's top-left corner, so rows hold on any screen layout.
    // The leading :: is needed because the local QString apritore hides the function.
    auto op = ::apritore(apritore, test::desktop()->geometry().topLeft() + posApritore, QSize(larghezzaApritore, 448));
    auto f = foglio(chiave, {}, op.get());
    QVERIFY(f);
    if (regola.startsWith(QLatin1String("fissa"))) {
        // mid(6) skips "fissa " and leaves, for instance, "127,127", which splits into 127 and
        // 127.
        const QStringList xy = regola.mid(6).split(QLatin1Char(','));
        // The sheet is never shown here, so its place must already be set when CreaFoglio returns.
        QCOMPARE(f->pos(), f->screen()->geometry().topLeft() + QPoint(xy.at(0).toInt(), xy.at(1).toInt()));
    } else {
        const QRect riferimento = regola == QLatin1String("apritore") ? op->frameGeometry()
                                                                      : f->screen()->availableGeometry();
        // Guards against a window that is centred but has no real width.
        QVERIFY(f->size().width() > 100);
        const QPoint centro = QRect(f->pos(), f->size()).center();
        // A manhattan tolerance of 2 allows for rounding when centring, since QRect::center rounds
        // down on even sizes.
        QVERIFY2((centro - riferimento.center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("centre %1,%2 for %3,%4").arg(centro.x()).arg(centro.y())
                                .arg(riferimento.center().x()).arg(riferimento.center().y())));
    }
}

void TstFogli::migrazioneDaUnaFinestraEPoiDallAltra()
{
    // The same sheet from its two openers in turn: each opening its own place.
    if (!test::desktop())
        QSKIP(test::kSenzaSchermi);
    // The openers stand at different places, so a sheet centred on the wrong one would show a
    // different centre.
    const QPoint angolo = test::desktop()->geometry().topLeft();
    auto dissolta = apritore(QStringLiteral("frmProp_MigFasDisFalda"), angolo + QPoint(500, 300));
    auto prodotto = apritore(QStringLiteral("frmProp_MigFasProdLibDisFalda"), angolo + QPoint(300, 200));
    const QPoint fissa = dissolta->screen()->geometry().topLeft() + QPoint(24, 101);
    auto f = foglio(QStringLiteral("frmFormulaMigrazione"), {}, dissolta.get());
    QCOMPARE(f->pos(), fissa);
    f = foglio(QStringLiteral("frmFormulaMigrazione"), {}, prodotto.get());
    QCOMPARE(QRect(f->pos(), f->size()).center(), prodotto->frameGeometry().center());
    // Back to the first opener: the fixed place returns, so nothing kept from the previous opening
    // changes the place.
    f = foglio(QStringLiteral("frmFormulaMigrazione"), {}, dissolta.get());
    QCOMPARE(f->pos(), fissa);
    // An opener named by the arguments rather than by its objectName.
    ArgomentiFoglio in;
    in.apritore = QStringLiteral("frmProp_MigFasProdLibDisFalda");
    // The widget passed is dissolta but the argument names the other opener. The sheet follows the
    // named rule (centring) and centres on the widget it was given.
    f = foglio(QStringLiteral("frmFormulaMigrazione"), in, dissolta.get());
    QCOMPARE(QRect(f->pos(), f->size()).center(), dissolta->frameGeometry().center());
}

void TstFogli::tastiInerti()
{
    auto f = foglio(QStringLiteral("frmFormulaVapIndFalda"));
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    // None of these keys, sent to the sheet, may close it.
    for (Qt::Key k : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        QTest::keyClick(f.get(), k);
        QVERIFY(f->isVisible());
    }
    // Escape sent to the exit image itself does not close the sheet either.
    QTest::keyClick(f->imgEsci(), Qt::Key_Escape);
    QVERIFY(f->isVisible());
}

void TstFogli::esciChiude()
{
    auto f = foglio(QStringLiteral("frmFormulaMigrazione"));
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    // The exit image carries its own bitmap cursor rather than a standard shape.
    QCOMPARE(f->imgEsci()->cursor().shape(), Qt::BitmapCursor);
    QTest::mouseClick(f->imgEsci(), Qt::LeftButton);
    QVERIFY(!f->isVisible());
    // The close box closes it the same way.
    f = foglio(QStringLiteral("frmFormulaMigrazione"));
    f->show();
    // close() returns true only when the close is accepted.
    QVERIFY(f->close());
    QVERIFY(!f->isVisible());
    // An unknown key gives no sheet at all.
    QVERIFY(!CreaFoglio(QStringLiteral("frmFormulaSconosciuto"), {}, nullptr));
}

void TstFogli::blocchiInOrdine_data()
{
    QTest::addColumn<QString>("chiave");
    // Captions are compared in reading order as given by the lambda in blocchiInOrdine.
    QTest::addColumn<QList<int>>("titoli");   // block captions, top to bottom, left to right
    QTest::addColumn<QList<int>>("note");     // the blue notes, in any order
    QTest::addColumn<QString>("domenico");    // its picture
    QTest::newRow("Dil_Conc") << "frmFormulaDil_Conc" << QList<int>{775, 776, 777} << QList<int>{788, 778, 779, 780}
                              << "domenico";
    QTest::newRow("Dilavamento") << "frmFormulaDilavamento" << QList<int>{775, 776, 777, 793}
                                 << QList<int>{788, 778, 779, 780} << "domenico_due_righe";
    QTest::newRow("Mig_RisIdr_Sup") << "frmFormulaMig_RisIdr_Sup" << QList<int>{2000, 2001}
                                    << QList<int>{801, 802, 803} << "domenico_due_righe";
    QTest::newRow("Migrazione") << "frmFormulaMigrazione" << QList<int>{821} << QList<int>{801, 802, 803}
                                << "domenico_swp";
}

void TstFogli::blocchiInOrdine()
{
    QFETCH(QString, chiave);
    QFETCH(QList<int>, titoli);
    QFETCH(QList<int>, note);
    QFETCH(QString, domenico);
    auto f = foglio(chiave);
    f->show();
    // Reading order: rows first (a label whose top is lower by less than a
    // line stands in the same row), then left to right.
    auto testiInOrdine = [&f](const char *nome) {
        QList<QLabel *> etichette = f->findChildren<QLabel *>(QLatin1String(nome));
        std::sort(etichette.begin(), etichette.end(), [&f](QLabel *a, QLabel *b) {
            // mapTo gives each label's position in the sheet, so labels under different parents
            // can be compared.
            const QPoint pa = a->mapTo(f.get(), QPoint(0, 0)), pb = b->mapTo(f.get(), QPoint(0, 0));
            if (std::abs(pa.y() - pb.y()) > 8)
                return pa.y() < pb.y();
            return pa.x() < pb.x();
        });
        QStringList out;
        for (QLabel *l : etichette)
            out << test::testoPiano(l->text());
        return out;
    };
    QStringList attesi;
    for (int id : titoli)
        attesi << TestoDaId(id);
    QCOMPARE(testiInOrdine("titoloBlocco"), attesi);
    attesi.clear();
    for (int id : note)
        attesi << TestoDaId(id);
    QStringList trovate = testiInOrdine("nota");
    // Both sides are sorted, so order does not matter but each note must appear as many times as
    // listed.
    trovate.sort();
    attesi.sort();
    QCOMPARE(trovate, attesi);
    QVERIFY(f->findChild<EquazioneWidget *>(domenico));
    // The anchored pattern matches only the three variants. Exactly one match means the sheet
    // draws one of them, never two.
    QCOMPARE(f->findChildren<EquazioneWidget *>(QRegularExpression(QStringLiteral("^domenico(_swp|_due_righe)?$")))
                 .size(),
             1);
}

void TstFogli::equazioniComposte()
{
    // Every picture a sheet draws exists; every picture of the build has ink.
    for (const QString &k : chiaviFogli())
        for (const QString &e : chiaviEquazioni(*descrizioneFoglio(k)))
            QVERIFY2(Equazione::esiste(e), qPrintable(e + QStringLiteral(" in ") + k));
    const QStringList tutte = Equazione::chiavi();
    // These panel pictures must be among the known keys even though no sheet description need name
    // them.
    for (const char *pannello : {"pannello_vapindfalda", "pannello_vapindprodlib", "pannello_vapindsuolo",
                                 "pannello_vapapefalda", "pannello_vapapeprodlib", "pannello_vapapesuolo",
                                 "pannello_inaapepol", "pannello_inaindpol", "pannello_ingsuolo", "pannello_conder"})
        QVERIFY2(tutte.contains(QLatin1String(pannello)), pannello);
    for (const QString &k : tutte) {
        const Equazione e(k);
        // Every picture must be larger than 0.3 em both ways. Its depth must be non-negative and
        // less than its height.
        QVERIFY2(e.dimensioneEm().width() > 0.3 && e.dimensioneEm().height() > 0.3, qPrintable(k));
        QVERIFY2(e.profonditaEm() >= 0 && e.profonditaEm() < e.dimensioneEm().height(), qPrintable(k));
        QVERIFY2(haInchiostro(e.pixmap(16.0).toImage()), qPrintable(k));
    }
    // The colour is the caller's; an unknown key draws nothing and says so.
    const QImage rosso = Equazione(QStringLiteral("s_h")).pixmap(40.0, Qt::red).toImage();
    bool soloRosso = true, qualcosa = false;
    for (int y = 0; y < rosso.height(); ++y)
        for (int x = 0; x < rosso.width(); ++x)
            if (qAlpha(rosso.pixel(x, y)) == 255) {
                qualcosa = true;
                soloRosso = soloRosso && qRed(rosso.pixel(x, y)) == 255 && qGreen(rosso.pixel(x, y)) == 0;
            }
    QVERIFY(qualcosa && soloRosso);
    QVERIFY(!Equazione(QStringLiteral("nessuna")).valida());
}

void TstFogli::nienteTagliato_data()
{
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<int>("lingua");
    QTest::addColumn<QString>("sFrom");
    QTest::addColumn<bool>("superficiale");
    // Index lingua - 1 turns 1 into "it" and 2 into "en" for row names such as
    // frmFormulaVapInd_en.
    const QStringList nomi = {QStringLiteral("it"), QStringLiteral("en")};
    for (int lingua : {1, 2})
        for (const QString &k : chiaviFogli()) {
            QString sFrom;
            // These two sheets get their deep sFrom, and only VapApeSup is built with
            // bSuperficiale true; every other sheet takes the defaults.
            if (k == QLatin1String("frmFormulaDil_Conc"))
                sFrom = QStringLiteral("ckPE_DilSuoSuolo_Prof");
            else if (k == QLatin1String("frmFormulaDilavamento"))
                sFrom = QStringLiteral("ckPE_DilPro_RisIdr");
            QTest::addRow("%s_%s", qPrintable(k), qPrintable(nomi.at(lingua - 1)))
                << k << lingua << sFrom << (k == QLatin1String("frmFormulaVapApeSup"));
        }
}

void TstFogli::nienteTagliato()
{
    QFETCH(QString, chiave);
    QFETCH(int, lingua);
    QFETCH(QString, sFrom);
    QFETCH(bool, superficiale);
    // Set before creation, as the texts are read when the sheet is built.
    modVesk().iLingua = lingua;
    ArgomentiFoglio in;
    in.sFrom = sFrom;
    in.bSuperficiale = superficiale;
    auto f = foglio(chiave, in);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    // Saves a picture of the sheet named after its key and language, for instance
    // frmFormulaMigrazione_en.
    test::istantanea(f.get(), chiave + (lingua == 1 ? QStringLiteral("_it") : QStringLiteral("_en")));
    // The window stays inside the screen, scrolling where the sheet is taller
    // or wider (this screen is 800 by 800).
    const QRect schermo = f->screen()->availableGeometry();
    QVERIFY(f->width() <= schermo.width() && f->height() <= schermo.height());
    // The sheet's content lives in the scroll area named "scorri"; corpo is that content, the
    // frame of reference for the checks below.
    auto *scorri = f->findChild<QScrollArea *>(QStringLiteral("scorri"));
    QWidget *corpo = scorri->widget();
    // The vertical bar is required whenever the content is taller than the screen's available
    // height.
    if (corpo->height() > schermo.height())
        QVERIFY(scorri->verticalScrollBar()->isVisible());
    // Each text and picture has the room it asks for, inside the sheet.
    const QRect foglio = corpo->rect();
    for (QLabel *l : f->findChildren<QLabel *>()) {
        // Hidden or empty labels take no room and are skipped.
        if (!l->isVisibleTo(f.get()) || l->text().isEmpty())
            continue;
        // A unit, or a number with its unit, stands on one line.
        QVERIFY2(test::aCapoSbagliato(l).isEmpty(), qPrintable(test::aCapoSbagliato(l)));
        // Wrapping labels must be at least as tall as their text needs at their own width. Other
        // labels must match their size hint both ways.
        if (l->wordWrap())
            QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(l->text()));
        else
            QVERIFY2(l->width() >= l->sizeHint().width() && l->height() >= l->sizeHint().height(),
                     qPrintable(l->text()));
        // The label's rectangle, mapped into corpo, must lie inside corpo, so no text spills past
        // the content's edge.
        QVERIFY2(foglio.contains(QRect(l->mapTo(corpo, QPoint(0, 0)), l->size())), qPrintable(l->text()));
    }
    // Equation pictures get the same two checks against their size hint and corpo.
    for (EquazioneWidget *e : f->findChildren<EquazioneWidget *>()) {
        QVERIFY2(e->width() >= e->sizeHint().width() && e->height() >= e->sizeHint().height(),
                 qPrintable(e->equazione().chiave()));
        QVERIFY2(foglio.contains(QRect(e->mapTo(corpo, QPoint(0, 0)), e->size())),
                 qPrintable(e->equazione().chiave()));
    }
}

void TstFogli::sulloSchermoPiccolo_data()
{
    QTest::addColumn<QSize>("schermo");
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("apritore");
    QTest::addColumn<int>("lingua");
    // Each sheet from the window that opens it (both for the migration
    // sheet, which stands at a design place for one and centred on the other).
    const QList<QPair<const char *, const char *>> fogli = {
        {"frmFormulaVapIndFalda", "frmProp_VapIndFalda"},
        {"frmFormulaVapInd", "frmProp_VapIndSuoloPro"},
        {"frmFormulaVapIndProd", "frmProp_VapIndProdLib"},
        {"frmFormulaVapApeSup", "frmProp_VapApeSuoloPro"},
        {"frmFormulaVapApeFalda", "frmProp_VapApeFalda"},
        {"frmFormulaVapApeProd", "frmProp_VapApeProdLib"},
        {"frmFormulaMigrazione", "frmProp_MigFasDisFalda"},
        {"frmFormulaMigrazione", "frmProp_MigFasProdLibDisFalda"},
        {"frmFormulaMig_RisIdr_Sup", "frmProp_MigFas_RisIdrica"},
        {"frmFormulaDil_Conc", "frmProp_DilSuoloProf"},
        {"frmFormulaDilavamento", "frmProp_DilSuoloFalda"}};
    // Two screen sizes, eleven sheet and opener pairs and two languages give 44 rows. Rows are
    // named by opener, which is distinct in every pair.
    for (const QSize schermo : {QSize(1024, 768), QSize(1024, 600)})
        for (const auto &[chiave, apritore] : fogli)
            for (int lingua : {1, 2})
                QTest::addRow("%dx%d %s %s", schermo.width(), schermo.height(), apritore, lingua == 1 ? "it" : "en")
                    << schermo << QString::fromLatin1(chiave) << QString::fromLatin1(apritore) << lingua;
}

// On a small laptop's screen every sheet lies whole inside the screen, its
// caption and close box included, wherever its design places it. Its exit
// image shows whole, clear of the scroll bars.
void TstFogli::sulloSchermoPiccolo()
{
    QFETCH(QSize, schermo);
    QFETCH(QString, chiave);
    QFETCH(QString, apritore);
    QFETCH(int, lingua);
    // Gives a screen of the requested size, or null when none can be had, and the test is then
    // skipped.
    QScreen *s = test::schermo(schermo);
    if (!s)
        QSKIP(test::kSenzaSchermi);
    modVesk().iLingua = lingua;
    // The pathway window near the screen's top-left corner, as it opens.
    auto op = ::apritore(apritore, s->geometry().topLeft() + QPoint(50, 63));
    // The opener must be on s, or the sheet would be placed against another screen.
    QCOMPARE(op->screen(), s);
    ArgomentiFoglio in;
    if (chiave == QLatin1String("frmFormulaDil_Conc"))
        in.sFrom = QStringLiteral("ckPE_DilSuoSuolo_Prof");
    else if (chiave == QLatin1String("frmFormulaDilavamento"))
        in.sFrom = QStringLiteral("ckPE_DilPro_RisIdr");
    auto f = foglio(chiave, in, op.get());
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    // The frame is read only after the window manager has stopped moving it; a frame read at
    // exposure may not be final.
    attendiCorniceFerma(f.get());
    const QRect area = s->availableGeometry();
    const QRect cornice = f->frameGeometry();
    // The whole frame, caption included, must lie in the available area, not just the client area.
    QVERIFY2(area.contains(cornice), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5,%6 %7x%8")
                                                    .arg(cornice.x()).arg(cornice.y()).arg(cornice.width())
                                                    .arg(cornice.height()).arg(area.x()).arg(area.y())
                                                    .arg(area.width()).arg(area.height())));
    // The exit image's visible region must equal its whole rectangle, so neither a scroll bar nor
    // the viewport's edge hides any part of it.
    QCOMPARE(f->imgEsci()->visibleRegion(), QRegion(f->imgEsci()->rect()));
}

QTEST_MAIN(TstFogli)
#include "tst_fogli.moc"
