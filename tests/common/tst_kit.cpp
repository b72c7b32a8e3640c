// The window kit: colours from the platform's numbers, the print link, the
// texts of a window in one pass, wrapping that keeps units whole and the one
// way to show a window.
#include "common/kit.h"

#include "common/language.h"
#include "common/vesk.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

using namespace vesk;

namespace {

class Prova : public VeskWindow {
public:
    using VeskWindow::VeskWindow;
    bool caricata = false;
    bool esito = true;
    bool apertura() override
    {
        caricata = true;
        if (esito)
            QMetaObject::invokeMethod(this, [this] { accept(); }, Qt::QueuedConnection);
        return esito;
    }
};

} // namespace

class TstKit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(test::loadLanguage()); }
    void colori_data();
    void colori();
    void cornice();
    void stampaNonRientra();
    void testiInUnPasso();
    void aCapoSenzaSpezzareLeUnita_data();
    void aCapoSenzaSpezzareLeUnita();
    void mostraModale();
};

void TstKit::colori_data()
{
    QTest::addColumn<uint>("valore");
    QTest::addColumn<QColor>("atteso");
    QTest::newRow("red") << 0x0000FFu << QColor(255, 0, 0);
    QTest::newRow("dark blue") << 0x800000u << QColor(0, 0, 128);
    QTest::newRow("light yellow") << 0xC0FFFFu << QColor(255, 255, 192);
    QTest::newRow("window text") << 0x80000008u << QApplication::palette().color(QPalette::Text);
    QTest::newRow("button face") << 0x8000000Fu << QApplication::palette().color(QPalette::Button);
}

void TstKit::colori()
{
    QFETCH(uint, valore);
    QFETCH(QColor, atteso);
    QCOMPARE(colore(valore), atteso);
}

void TstKit::cornice()
{
    QWidget w;
    w.setFont(fontTahoma(8.25));
    QGroupBox *g = creaCornice(&w, "frProva", colore(0x000080));
    auto *l = new QLabel(QStringLiteral("x"), g);
    auto *proprio = new QLabel(QStringLiteral("y"), g);
    proprio->setFont(fontTahoma(11.25, true));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    g->setTitle(QStringLiteral("Titolo"));
    // The title is bold and coloured: the frame's top leaves room for it.
    QVERIFY(g->contentsRect().top() >= QFontMetrics(fontTahoma(9.75, true)).height());
    // What the frame holds keeps the window's font and text colour.
    QCOMPARE(l->font(), w.font());
    QCOMPARE(l->palette().color(QPalette::WindowText), w.palette().color(QPalette::WindowText));
    QCOMPARE(proprio->font(), fontTahoma(11.25, true));
}

void TstKit::stampaNonRientra()
{
    QWidget w;
    int stampe = 0;
    CollegamentoStampa *link = nullptr;
    link = new CollegamentoStampa(&w, [&] {
        ++stampe;
        QVERIFY(!link->immagine()->isEnabled());
        QVERIFY(!link->etichetta()->isEnabled());
        link->stampa(); // a second click while printing starts nothing
    });
    link->SettaLingua();
    QCOMPARE(link->etichetta()->text(), TestoDaId(931));
    QCOMPARE(link->immagine()->objectName(), "imgStampa");
    emit link->immagine()->clicked();
    QCOMPARE(stampe, 1);
    QVERIFY(link->immagine()->isEnabled());
    QVERIFY(link->etichetta()->isEnabled());
}

void TstKit::testiInUnPasso()
{
    QWidget w;
    auto *l = new QLabel(&w);
    auto *g = new QGroupBox(&w);
    TestiFinestra t;
    t.aggiungi(&w, 701, TestiFinestra::Ruolo::Titolo);
    t.aggiungi(l, 931);
    t.aggiungi(l, 113, TestiFinestra::Ruolo::Tooltip);
    t.aggiungi(g, 300);
    for (int lingua : {1, 2}) {
        modVesk().iLingua = lingua;
        t.applica();
        QCOMPARE(w.windowTitle(), TestoDaId(701));
        QCOMPARE(l->text(), TestoDaId(931));
        QCOMPARE(l->toolTip(), senzaMnemonico(TestoDaId(113)));
        QCOMPARE(g->title(), TestoDaId(300));
    }
    modVesk().iLingua = 1;
    delete l; // a widget gone is passed over
    t.applica();
}

void TstKit::aCapoSenzaSpezzareLeUnita_data()
{
    QTest::addColumn<QString>("testo");
    QTest::newRow("number and unit") << QStringLiteral("per le sost. cancerogene : 70 anni");
    QTest::newRow("unit with a slash")
        << QStringLiteral("frazione areale di fratture in fondazioni pareti (cm²/cm²)");
    QTest::newRow("conversion") << QStringLiteral("tasso di ricambio di aria negli edifici (1/s = 1/h ÷ 3600)");
    QTest::newRow("unit with spaces") << QStringLiteral("Carico di suolo sulla pelle (mg/cm² - giorno)");
    QTest::newRow("formula in words")
        << QStringLiteral("concentrazione nelle particelle di suolo nella polvere (mg/m³) "
                          "(Cid = Cs (mg/kg) * PMi (mg/m³) * Fsd * 10⁻⁶)");
}

// At every width from the widest piece that must stay whole (a word, a
// unit, a number with its word) to the whole line, the text wraps only
// where a unit stays whole, fits its height and reads the same; a text that
// fits is left as it is.
void TstKit::aCapoSenzaSpezzareLeUnita()
{
    QFETCH(QString, testo);
    QLabel l;
    l.setFont(fontTahoma());
    l.setText(testo);
    const int intera = l.sizeHint().width();
    aCapoOltre(&l, intera + 1);
    QCOMPARE(l.text(), testo);
    QVERIFY(!l.wordWrap());
    int pezzo = 0;
    static const QRegularExpression pezzi(QStringLiteral("\\([^()]*\\)|\\d+ \\p{L}+|[^ ]+"));
    for (auto it = pezzi.globalMatch(testo); it.hasNext();)
        pezzo = std::max(pezzo, l.fontMetrics().horizontalAdvance(it.next().captured()));
    QVERIFY(pezzo < intera);
    for (int larghezza = pezzo + 1; larghezza < intera; larghezza += 2) {
        l.setText(testo);
        aCapoOltre(&l, larghezza);
        QVERIFY(l.wordWrap());
        QCOMPARE(test::testoPiano(l.text()), testo);
        QVERIFY2(test::aCapoSbagliato(&l).isEmpty(),
                 qPrintable(QStringLiteral("%1 px: %2").arg(larghezza).arg(test::aCapoSbagliato(&l))));
        QVERIFY(l.height() >= l.heightForWidth(l.width()));
    }
}

void TstKit::mostraModale()
{
    bool vista = false;
    QCOMPARE(vesk::mostraModale<Prova>(nullptr, [&](Prova &p) { vista = !p.caricata; }), int(QDialog::Accepted));
    QVERIFY(vista); // inputs are set before the load
    QCOMPARE(vesk::mostraModale<Prova>(nullptr, [](Prova &p) { p.esito = false; }), 0);
}

QTEST_MAIN(TstKit)
#include "tst_kit.moc"
