// The ways text gets into a line edit that takes only some texts: a typed
// key one character at a time, a paste (shortcut, context menu, middle
// button), a drop or an input method's text whole. One guard per box,
// installed as the box's event filter, so that no way in is left open.
//
//     EntryGuard *g = EntryGuard::of(box);
//     g->setKeyRule([](int c) { return c >= '0' && c <= '9' ? c : 0; });
//     g->setWholeRule([box](const QString &t) { return accepted(box, t); });
//     g->setRefused([] { /* the box's message */ });
#pragma once

#include <QClipboard>
#include <QObject>
#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;

namespace vesk {

// The standard editing keys, which a box takes whatever its character rule:
// select all, copy, cut, paste, undo, redo, Backspace, Delete and the caret's
// moves and selections (Home, End, the arrows, with Shift or Ctrl).
bool isEditingKey(const QKeyEvent *e);

class EntryGuard : public QObject {
    Q_OBJECT
public:
    // A typed character's code in, the code to type out; 0 refuses the key.
    // Backspace comes as 8.
    using KeyRule = std::function<int(int)>;
    // A text to put over the box's selection (or at its caret) in, the text
    // to put there instead out; nothing refuses the insertion whole.
    using WholeRule = std::function<std::optional<QString>(const QString &text)>;

    // The box's guard, made and installed the first time it is asked for.
    static EntryGuard *of(QLineEdit *box);
    // The guard of a box that has one, else null.
    static EntryGuard *find(const QObject *box);

    void setKeyRule(KeyRule rule) { m_key = std::move(rule); }
    // Without a whole rule a text goes in when every character passes the
    // key rule (the rule's replacements made), and is refused otherwise.
    void setWholeRule(WholeRule rule) { m_whole = std::move(rule); }
    // Tells the user that a paste, a drop or an input method's text was
    // refused; without it the box beeps. A refused typed key always beeps
    // (and is signalled): never a silent refusal.
    void setRefused(std::function<void()> tell) { m_refused = std::move(tell); }

    // One typed character: the code to type, 0 when refused.
    int key(int code) const;
    // What the box would take in place of text, surrounding blanks and line
    // breaks trimmed; nothing when refused.
    std::optional<QString> whole(const QString &text) const;
    // Puts text over the selection or at the caret, whole or not at all: a
    // refusal leaves the box as it was and tells the user. True when the
    // text went in (an empty text changes nothing and is no refusal).
    bool insert(const QString &text);

signals:
    // A typed key (or a composed character) was refused.
    void keyRefused(int code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EntryGuard(QLineEdit *box);
    bool keyPress(QKeyEvent *e);
    void paste(QClipboard::Mode mode);
    void refuse();
    void refuseKey(int code);

    QLineEdit *m_box;
    KeyRule m_key;
    WholeRule m_whole;
    std::function<void()> m_refused;
};

} // namespace vesk
