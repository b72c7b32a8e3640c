// A guarded line edit as a user meets it: the standard editing keys edit
// whatever the character rule, and every way a text gets in (paste shortcut,
// context menu, middle button, drop, input method) takes it whole or not at
// all, telling the user once.
#include "platform/ui/entryguard.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QWindow>
#include <QtTest>

using namespace vesk;

namespace {

// A box of digits that takes a whole text only when it makes at most five digits.
struct Box {
    QWidget window;
    QLineEdit *edit = new QLineEdit(&window);
    int refusals = 0;

    Box()
    {
        EntryGuard *g = EntryGuard::of(edit);
        g->setKeyRule([](int c) { return c >= '0' && c <= '9' ? c : 0; });
        g->setWholeRule([this](const QString &t) -> std::optional<QString> {
            QString after = edit->text();
            const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            after.replace(at, edit->selectionLength(), t);
            bool ok = false;
            after.toInt(&ok);
            if (!ok || after.size() > 5 || after.startsWith(QLatin1Char('-')))
                return std::nullopt;
            return t;
        });
        g->setRefused([this] { ++refusals; });
        edit->setText(QStringLiteral("300"));
        window.show();
        edit->setFocus();
    }
    bool ready() { return QTest::qWaitForWindowExposed(&window); }
};

void press(QWidget *w, int key, Qt::KeyboardModifiers mods, const QString &text)
{
    QKeyEvent p(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &p);
    QKeyEvent r(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &r);
}

} // namespace

class TstEntryGuard : public QObject {
    Q_OBJECT
private slots:
    void editingKeys_data();
    void editingKeys();
    void waysIn_data();
    void waysIn();
    void guardIsShared();
};

void TstEntryGuard::editingKeys_data()
{
    // Keys as (key, modifiers, text) triples, then "250" typed; the box held
    // "300" with the caret at its end.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("refused"); // keys refused, each audibly
    const int ctrl = int(Qt::ControlModifier), shift = int(Qt::ShiftModifier);
    QTest::newRow("select all as tests send it") << QList<int>{Qt::Key_A, ctrl} << QStringList{"a"} << "250" << 0;
    QTest::newRow("select all as a screen sends it") << QList<int>{Qt::Key_A, ctrl} << QStringList{"\x01"} << "250" << 0;
    QTest::newRow("home") << QList<int>{Qt::Key_Home, 0} << QStringList{""} << "250300" << 0;
    QTest::newRow("shift home") << QList<int>{Qt::Key_Home, shift} << QStringList{""} << "250" << 0;
    QTest::newRow("shift left twice") << QList<int>{Qt::Key_Left, shift, Qt::Key_Left, shift} << QStringList{"", ""}
                                      << "3250" << 0;
    QTest::newRow("home, shift end") << QList<int>{Qt::Key_Home, 0, Qt::Key_End, shift} << QStringList{"", ""}
                                     << "250" << 0;
    QTest::newRow("home, delete") << QList<int>{Qt::Key_Home, 0, Qt::Key_Delete, 0} << QStringList{"", "\x7f"}
                                  << "25000" << 0;
    QTest::newRow("backspace") << QList<int>{Qt::Key_Backspace, 0} << QStringList{"\b"} << "30250" << 0;
    QTest::newRow("select all, cut") << QList<int>{Qt::Key_A, ctrl, Qt::Key_X, ctrl} << QStringList{"\x01", "\x18"}
                                     << "250" << 0;
    // Undone, "300" comes back selected, and "250" replaces it.
    QTest::newRow("select all, type, undo") << QList<int>{Qt::Key_A, ctrl, Qt::Key_5, 0, Qt::Key_Z, ctrl}
                                            << QStringList{"\x01", "5", "\x1a"} << "250" << 0;
    QTest::newRow("letters and signs refused") << QList<int>{Qt::Key_E, 0, Qt::Key_Minus, 0, Qt::Key_B, ctrl}
                                               << QStringList{"e", "-", "b"} << "300250" << 3;
}

void TstEntryGuard::editingKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, texts);
    QFETCH(QString, expected);
    QFETCH(int, refused);
    Box b;
    QVERIFY(b.ready());
    QSignalSpy beeps(EntryGuard::of(b.edit), &EntryGuard::keyRefused);
    b.edit->end(false);
    for (int i = 0; i < texts.size(); ++i)
        press(b.edit, keys.at(2 * i), Qt::KeyboardModifiers(keys.at(2 * i + 1)), texts.at(i));
    QTest::keyClicks(b.edit, QStringLiteral("250"));
    QCOMPARE(b.edit->text(), expected);
    QCOMPARE(b.refusals, 0);
    QCOMPARE(beeps.size(), refused);
}

void TstEntryGuard::waysIn_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    // The box held "300", all selected; the middle button and a drop put the
    // text where they fall, here before the first digit.
    QTest::addColumn<QString>("expected");
    for (const char *way : {"ctrl+v", "shift+insert", "menu", "middle", "drop", "input method"}) {
        QTest::addRow("%s: taken", way) << way << "42" << "42";
        QTest::addRow("%s: blanks trimmed", way) << way << " 7\n" << "7";
        QTest::addRow("%s: refused, no character kept", way) << way << "1a2" << "300";
        QTest::addRow("%s: refused, never a shorter number", way) << way << "-3" << "300";
        QTest::addRow("%s: refused by the whole rule", way) << way << "123456" << "300";
    }
}

void TstEntryGuard::waysIn()
{
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    Box b;
    QVERIFY(b.ready());
    if (way == "middle" && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP("no selection clipboard on this platform");
    b.edit->selectAll();
    QGuiApplication::clipboard()->setText(text);
    if (way == "ctrl+v") {
        QTest::keyClick(b.edit, Qt::Key_V, Qt::ControlModifier);
    } else if (way == "shift+insert") {
        QTest::keyClick(b.edit, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == "menu") {
        QContextMenuEvent e(QContextMenuEvent::Mouse, b.edit->rect().center(),
                            b.edit->mapToGlobal(b.edit->rect().center()));
        QApplication::sendEvent(b.edit, &e);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *paste = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().startsWith(QLineEdit::tr("&Paste")))
                paste = a;
        QVERIFY(paste);
        paste->trigger();
        menu->close();
    } else if (way == "middle") {
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(b.edit, Qt::MiddleButton, {}, QPoint(1, b.edit->height() / 2));
    } else if (way == "drop") {
        // As the platform delivers a drag: enter, move, drop, on the window.
        QMimeData data;
        data.setText(text);
        QWindow *win = b.window.windowHandle();
        const QPoint at = b.edit->mapTo(&b.window, QPoint(1, b.edit->height() / 2));
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(win, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(win, &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(win, &drop);
        QCOMPARE(drop.isAccepted(), expected != "300");
        QCoreApplication::processEvents(); // the refusal is told once the drag is over
    } else {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(b.edit, &e);
    }
    if ((way == "middle" || way == "drop") && expected != "300")
        expected += "300";
    QCOMPARE(b.edit->text(), expected);
    // Every way in tells its refusal once; an input method's once the
    // composition is over.
    QCoreApplication::processEvents();
    QCOMPARE(b.refusals, expected == "300" ? 1 : 0);
}

// One guard per box, whoever asks for it.
void TstEntryGuard::guardIsShared()
{
    QLineEdit e;
    EntryGuard *g = EntryGuard::of(&e);
    QCOMPARE(EntryGuard::of(&e), g);
    QCOMPARE(e.findChildren<EntryGuard *>().size(), 1);
}

QTEST_MAIN(TstEntryGuard)
#include "tst_entryguard.moc"
