// The program's message box: a text of any length leaves the box and its
// buttons on the screen, and every word of it can be read.
#include "platform/ui/prompts_qt.h"
#include "platform/ui/testolungo.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

using namespace vesk;

class TstPrompts : public QObject {
    Q_OBJECT

private slots:
    void testoLungo_data();
    void testoLungo();
    void copia();
    void aCapo_data();
    void aCapo();
};

namespace {

// An account of values taken as 0: lines of substances with their cells.
QString resoconto(int righe, int perRiga)
{
    QStringList testo;
    for (int r = 0; r < righe; ++r) {
        QStringList sostanze;
        for (int s = 0; s < perRiga; ++s)
            sostanze << QStringLiteral("Sostanza %1 (Vapori indoor dalla falda, Vapori all'aperto dalla falda)")
                            .arg(r * perRiga + s);
        testo << QStringLiteral("ContaminantiSelezionati.ConcFalda - ") + sostanze.join(QStringLiteral(", "));
    }
    return testo.join(QLatin1Char('\n'));
}

std::unique_ptr<QMessageBox> mostrata(const QString &testo)
{
    auto box = creaMessageBox(nullptr, testo, QStringLiteral("Errore di calcolo"), MsgIcon::Critical, MsgButtons::Ok);
    box->show();
    if (!QTest::qWaitForWindowExposed(box.get()))
        return {};
    return box;
}

// Whether anything is drawn on a ground of one colour.
bool inchiostrata(const QImage &immagine)
{
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            if (immagine.pixel(x, y) != immagine.pixel(0, 0))
                return true;
    return false;
}

QString testoRiga(const QString &testo, const RigaTesto &r)
{
    return testo.mid(r.inizio, r.fine - r.inizio);
}

} // namespace

void TstPrompts::testoLungo_data()
{
    QTest::addColumn<int>("righe");   // lines of the text
    QTest::addColumn<int>("perRiga"); // substances named on each line
    QTest::addColumn<bool>("scorre"); // the text scrolls inside the box

    QTest::newRow("a short warning stays as it is") << 2 << 1 << false;
    QTest::newRow("hundreds of lines") << 400 << 1 << true;
    QTest::newRow("one value naming hundreds of substances") << 1 << 300 << true;
    QTest::newRow("one value naming thousands of substances") << 1 << 20000 << true;
}

void TstPrompts::testoLungo()
{
    QFETCH(int, righe);
    QFETCH(int, perRiga);
    QFETCH(bool, scorre);
    const QString tutto = resoconto(righe, perRiga);
    const auto box = mostrata(tutto);
    QVERIFY(box);

    const QRect schermo = box->screen()->availableGeometry();
    QVERIFY2(box->frameGeometry().height() <= schermo.height(),
             qPrintable(QStringLiteral("%1 > %2").arg(box->frameGeometry().height()).arg(schermo.height())));
    QVERIFY(box->frameGeometry().width() <= schermo.width());
    const QAbstractButton *ok = box->button(QMessageBox::Ok);
    QVERIFY(ok->isVisible());
    QVERIFY(box->rect().contains(QRect(ok->mapTo(box.get(), QPoint()), ok->size())));

    // The whole text is there, to be read by scrolling where it is long.
    QCOMPARE(box->text(), tutto);
    auto *vista = box->findChild<VistaTestoLungo *>();
    const auto *etichetta = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QCOMPARE(vista != nullptr, scorre);
    QCOMPARE(etichetta->isVisible(), !scorre);
    if (vista) {
        QVERIFY(vista->isVisible());
        QCOMPARE(vista->testo(), tutto);
        QScrollBar *barra = vista->verticalScrollBar();
        QVERIFY(barra->maximum() > 0);

        // Scrolled to the end, the last lines are in sight and drawn: as a view
        // of the text from the first of them on shows them, and not blank.
        barra->setValue(barra->maximum());
        const auto [prima, quante] = vista->righeInVista();
        const std::vector<RigaTesto> &tutte = vista->righe();
        QCOMPARE(size_t(prima + quante), tutte.size());
        QVERIFY(!testoRiga(tutto, tutte.back()).isEmpty() && tutto.endsWith(testoRiga(tutto, tutte.back())));
        const QImage fine = vista->viewport()->grab().toImage();
        VistaTestoLungo coda(tutto.mid(tutte[size_t(prima)].inizio));
        coda.setFont(vista->font());
        coda.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        coda.setFixedSize(vista->size());
        coda.show();
        QVERIFY(QTest::qWaitForWindowExposed(&coda));
        QCOMPARE(coda.viewport()->width(), vista->viewport()->width());
        const QImage inizio = coda.viewport()->grab().toImage();
        const int h = QFontMetrics(vista->font()).lineSpacing();
        const int sopra = barra->value() - int(prima) * h; // of the first line, out of sight
        const int alta = fine.height() - sopra;
        QCOMPARE(fine.copy(0, 0, fine.width(), alta), inizio.copy(0, sopra, inizio.width(), alta));
        QVERIFY(inchiostrata(fine.copy(0, fine.height() - h, fine.width(), h)));
    }

    // Enter answers the box: its button keeps the focus, as in any box.
    QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    QCOMPARE(box->clickedButton(), ok);
}

// What is picked in the text with the mouse, or all of it, is copied as
// from the box's own label; the box's keys still answer it.
void TstPrompts::copia()
{
    const QString tutto = resoconto(400, 1);
    const auto box = mostrata(tutto);
    QVERIFY(box);
    auto *vista = box->findChild<VistaTestoLungo *>();
    QVERIFY(vista);
    QWidget *testo = vista->viewport();
    QClipboard *appunti = QGuiApplication::clipboard();
    const int h = QFontMetrics(vista->font()).lineSpacing();

    // Dragged from the start of the first line past the end of the second.
    const QPoint oltre(testo->width() - 1, h * 3 / 2);
    QTest::mousePress(testo, Qt::LeftButton, {}, QPoint(0, h / 2));
    QMouseEvent trascina(QEvent::MouseMove, oltre, testo->mapToGlobal(oltre), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
    QCoreApplication::sendEvent(testo, &trascina);
    QTest::mouseRelease(testo, Qt::LeftButton, {}, oltre);
    QCOMPARE(box->focusWidget(), vista);
    appunti->clear();
    QTest::keyClick(vista, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(appunti->text(), tutto.left(vista->righe()[1].fine));

    QTest::keyClick(vista, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(vista, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(appunti->text(), tutto);

    QTest::keyClick(vista, Qt::Key_Escape);
    QVERIFY(!box->isVisible());
}

void TstPrompts::aCapo_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("misura");  // as wide as the lines may be
    QTest::addColumn<QStringList>("attese"); // the lines, where the case fixes them

    QTest::newRow("an account, wrapped between words") << resoconto(3, 40) << QStringLiteral("x").repeated(60)
                                                        << QStringList();
    QTest::newRow("in English, with accents and quotes")
        << QStringLiteral("Values taken as 0 because missing: perché è già così, l'àmbito “Vapori” – ")
               .repeated(30)
        << QStringLiteral("x").repeated(45) << QStringList();
    QTest::newRow("line breaks are kept, an empty line too")
        << QStringLiteral("Primo\nSecondo\n\nQuarto") << QStringLiteral("Secondo Secondo")
        << QStringList{QStringLiteral("Primo"), QStringLiteral("Secondo"), QString(), QStringLiteral("Quarto")};
    QTest::newRow("blanks between words break no line themselves")
        << QStringLiteral("uno    due  \n   tre") << QStringLiteral("unodue")
        << QStringList{QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("   tre")};
    QTest::newRow("a word wider than the line is cut where it fills it")
        << QStringLiteral("Sostanza Tetracloroetilenetetracloroetilene fine") << QStringLiteral("Sostanza xx")
        << QStringList();
    QTest::newRow("a character beyond the basic plane stays whole")
        << QStringLiteral("\U0001D6FC\U0001D6FC\U0001D6FC\U0001D6FC\U0001D6FC\U0001D6FC") << QStringLiteral("xx")
        << QStringList();
}

// Every character is on a line or is a blank or a break between two; each
// line fits; a line ends at a word's end unless that word alone is wider;
// and no line breaks before a word that would have fitted.
void TstPrompts::aCapo()
{
    QFETCH(QString, testo);
    QFETCH(QString, misura);
    QFETCH(QStringList, attese);
    // Unkerned, a line is as wide as its characters' advances, which the
    // wrap adds up (kerning only narrows the lines of the box a little).
    QFont font = QGuiApplication::font();
    font.setKerning(false);
    const QFontMetricsF m(font);
    const qreal larghezza = m.horizontalAdvance(misura);
    const std::vector<RigaTesto> righe = righeACapo(testo, font, larghezza);
    QStringList lette;
    for (const RigaTesto &r : righe)
        lette << testoRiga(testo, r);
    if (!attese.isEmpty())
        QCOMPARE(lette, attese);

    const auto vuoto = [](QChar c) { return c == u' ' || c == u'\t'; };
    QVERIFY(!righe.empty());
    QCOMPARE(righe.front().inizio, qsizetype(0));
    QCOMPARE(testo.mid(righe.back().fine).trimmed(), QString());
    for (size_t k = 0; k < righe.size(); ++k) {
        const RigaTesto &r = righe[k];
        const QString &riga = lette[qsizetype(k)];
        QVERIFY2(m.horizontalAdvance(riga) <= larghezza || riga.size() <= 2, qPrintable(riga));
        if (k + 1 == righe.size())
            break;
        const qsizetype dopo = righe[k + 1].inizio;
        QVERIFY(dopo >= r.fine);
        const QString tra = testo.mid(r.fine, dopo - r.fine);
        QVERIFY2(std::all_of(tra.begin(), tra.end(), [&](QChar c) { return vuoto(c) || c == u'\n'; })
                     && tra.count(u'\n') <= 1,
                 qPrintable(tra));
        if (tra.contains(u'\n'))
            continue;
        if (tra.isEmpty()) {
            // Cut inside a word: only one that fills the line alone, never
            // inside a character.
            QVERIFY2(!riga.contains(u' '), qPrintable(riga));
            QVERIFY(!testo[dopo].isLowSurrogate());
            QVERIFY(m.horizontalAdvance(testo.mid(r.inizio, dopo - r.inizio + 1)) > larghezza);
        } else {
            // Broken between words: the next one would not have fitted.
            qsizetype parola = dopo;
            while (parola < testo.size() && !vuoto(testo[parola]) && testo[parola] != u'\n')
                ++parola;
            QVERIFY2(m.horizontalAdvance(testo.mid(r.inizio, parola - r.inizio)) > larghezza, qPrintable(riga));
        }
    }
}

QTEST_MAIN(TstPrompts)
#include "tst_prompts.moc"
