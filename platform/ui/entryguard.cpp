// The guard of a line edit's ways in.
#include "platform/ui/entryguard.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

namespace vesk {

// Returns true when the key matches one of the standard sequences as the platform binds them, or
// is plain Home or End with at most Shift and the keypad flag added.
bool isEditingKey(const QKeyEvent *e)
{
    static constexpr QKeySequence::StandardKey keys[] = {
        QKeySequence::SelectAll,           QKeySequence::Copy,
        QKeySequence::Cut,                 QKeySequence::Paste,
        QKeySequence::Undo,                QKeySequence::Redo,
        QKeySequence::Backspace,           QKeySequence::Delete,
        QKeySequence::DeleteStartOfWord,   QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteEndOfLine,     QKeySequence::Deselect,
        QKeySequence::MoveToNextChar,      QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,      QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfLine,   QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock,  QKeySequence::MoveToEndOfBlock,
        QKeySequence::SelectNextChar,      QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,      QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine,   QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock,  QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
        QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
    };
    // The first match ends the search, so a key bound to several of these sequences counts once.
    for (QKeySequence::StandardKey k : keys)
        if (e->matches(k))
            return true;
    // Home and End in a single line, whatever the platform binds them to.
    return (e->key() == Qt::Key_Home || e->key() == Qt::Key_End)
        && !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

// The guard is a child of the box, so it dies with the box, and find() locates it among the box's
// direct children.
EntryGuard::EntryGuard(QLineEdit *box) : QObject(box), m_box(box)
{
    box->installEventFilter(this);
}

EntryGuard *EntryGuard::of(QLineEdit *box)
{
    // Reusing an existing guard keeps a box from getting a second filter and a second set of
    // rules.
    if (EntryGuard *g = find(box))
        return g;
    return new EntryGuard(box);
}

EntryGuard *EntryGuard::find(const QObject *box)
{
    return box ? box->findChild<EntryGuard *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

int EntryGuard::key(int code) const
{
    // Without a key rule every code passes unchanged.
    return m_key ? m_key(code) : code;
}

std::optional<QString> EntryGuard::whole(const QString &text) const
{
    const QString t = text.trimmed();
    // A whole rule replaces the per-character check entirely, and the key rule is not consulted
    // for the text.
    if (m_whole)
        return m_whole(t);
    QString out;
    out.reserve(t.size());
    // Each UTF-16 unit goes through the key rule: with a digits-only rule, " 12a " trims to "12a",
    // '1' and '2' pass, 'a' gives 0 and the whole text is refused.
    for (const QChar ch : t) {
        const int code = key(ch.unicode());
        if (code == 0)
            return std::nullopt;
        out += QChar(char16_t(code));
    }
    return out;
}

bool EntryGuard::insert(const QString &text)
{
    // A blank text returns false without calling refuse(), so an empty paste is silent.
    if (m_box->isReadOnly() || text.trimmed().isEmpty())
        return false;
    const std::optional<QString> t = whole(text);
    if (!t) {
        refuse();
        return false;
    }
    m_box->insert(*t);
    return true;
}

void EntryGuard::paste(QClipboard::Mode mode)
{
    insert(QGuiApplication::clipboard()->text(mode));
}

void EntryGuard::refuse()
{
    // Unlike refuseKey, which always beeps and signals, this uses the installed notice when there
    // is one.
    if (m_refused)
        m_refused();
    else
        QApplication::beep();
}

void EntryGuard::refuseKey(int code)
{
    QApplication::beep();
    emit keyRefused(code);
}

bool EntryGuard::keyPress(QKeyEvent *e)
{
    // Returning false leaves the event to the line edit itself.
    if (m_box->isReadOnly())
        return false;
    // Checked before isEditingKey, which also lists Paste; otherwise the box's own paste would
    // skip the rule.
    if (e->matches(QKeySequence::Paste)) {
        e->accept();
        paste(QClipboard::Clipboard);
        return true;
    }
    if (isEditingKey(e))
        return false;
    const QString typed = e->text();
    QString out;
    // Any control character hands the whole event back to the box, untouched.
    for (const QChar ch : typed) {
        // Enter, Esc, Tab and the other control characters are the box's
        // (or its window's) own business.
        if (ch.unicode() < 32 || ch.unicode() == 127)
            return false;
        const int code = key(ch.unicode());
        // A refused character stops the key: nothing of its text is inserted.
        if (code == 0) {
            e->accept();
            refuseKey(ch.unicode());
            return true;
        }
        out += QChar(char16_t(code));
    }
    // When the rule changed nothing, the box types the text itself; with 'a' mapped to 'A', "a"
    // becomes "A" and is inserted here instead. A key with no text also ends here.
    if (out == typed)
        return false;
    e->accept();
    m_box->insert(out);
    return true;
}

bool EntryGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(static_cast<QKeyEvent *>(event));
    case QEvent::InputMethod: {
        // A composed character is typed, and refused as a key is; a longer
        // text goes in whole or not at all, and a refusal is told as a
        // paste's is.
        auto *im = static_cast<QInputMethodEvent *>(event);
        // Only the committed text is checked; the preedit text is left to the input method.
        const QString s = im->commitString();
        if (s.isEmpty() || m_box->isReadOnly())
            return false;
        std::optional<QString> t;
        if (s.size() == 1) {
            if (const int code = key(s.at(0).unicode()))
                t = QString(QChar(char16_t(code)));
            else
                refuseKey(s.at(0).unicode());
        } else {
            t = whole(s);
            if (!t)
                // Told once the composition has ended, not inside it.
                QMetaObject::invokeMethod(this, &EntryGuard::refuse, Qt::QueuedConnection);
        }
        // The commit string is swapped for the accepted text, or for nothing, and the event still
        // reaches the box, which applies it over the same replacement range.
        im->setCommitString(t.value_or(QString()), im->replacementStart(), im->replacementLength());
        return false;
    }
    case QEvent::ContextMenu: {
        // The standard menu, its Paste action (known by the caption the line
        // edit gives it) taken through the rule.
        QMenu *menu = m_box->createStandardContextMenu();
        // The caption is matched through the line edit's own translation, and by prefix, since it
        // can carry a shortcut after the text.
        const QString pasteCaption = QLineEdit::tr("&Paste");
        for (QAction *a : menu->actions())
            if (a->text().startsWith(pasteCaption)) {
                // Dropping the box's connection leaves only the guarded paste on the action.
                a->disconnect(m_box);
                connect(a, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
            }
        // popup() does not block, so the menu deletes itself when closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *m = static_cast<QMouseEvent *>(event);
        // Middle-button paste only where the platform has a selection clipboard.
        if (m->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()
            || m_box->isReadOnly())
            return false;
        // Deselecting makes the selection's text go in at the caret instead of replacing the
        // selected text.
        m_box->deselect();
        paste(QClipboard::Selection);
        return true;
    }
    case QEvent::Drop: {
        auto *d = static_cast<QDropEvent *>(event);
        if (m_box->isReadOnly() || !d->mimeData()->hasText())
            return false;
        // The box the text was dropped on takes the focus, and with it the
        // caret the drag showed.
        m_box->setFocus(Qt::MouseFocusReason);
        m_box->deselect();
        m_box->setCursorPosition(m_box->cursorPositionAt(d->position().toPoint()));
        const QString text = d->mimeData()->text();
        // A blank drop becomes an empty text: accepted, nothing inserted, no refusal.
        const std::optional<QString> t = text.trimmed().isEmpty() ? QString() : whole(text);
        if (!t) {
            d->ignore();
            // Told once the drag has ended, not inside it.
            QMetaObject::invokeMethod(this, &EntryGuard::refuse, Qt::QueuedConnection);
            return true;
        }
        if (!t->isEmpty())
            m_box->insert(*t);
        // A copy action keeps the drag source from removing the text it gave.
        d->setDropAction(Qt::CopyAction);
        d->accept();
        return true;
    }
    default:
        return false;
    }
}

} // namespace vesk
