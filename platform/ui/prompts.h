// Message boxes and file dialogs behind one interface, so that tests can
// answer them without a modal box ever blocking.
#pragma once

#include "platform/ui/msgtipi.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace vesk {

struct FileDialogRequest {
    QWidget *owner = nullptr;
    QString title;
    QString directory;
    QStringList filters; // "Label (*.mdb)" entries, first selected
    QString defaultSuffix;
    QString selectFile; // a name proposed in the dialog's name box
    bool save = false;
    bool confirmOverwrite = false;
};

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual MsgResult message(QWidget *owner, const QString &text, const QString &title,
                              MsgIcon icon, MsgButtons buttons)
        = 0;
    // The chosen path, or an empty text when cancelled.
    virtual QString fileDialog(const FileDialogRequest &request) = 0;
};

// The one instance the program uses; tests install their own. Until one is
// installed, questions get their default answer without a window.
Prompts &prompts();
void setPrompts(std::unique_ptr<Prompts> p);
// Installs the program's real message boxes and file dialogs (vesk_ui).
void installaPromptsQt();

// Shorthand for the common box.
MsgResult msgBox(const QString &text, MsgIcon icon = MsgIcon::None,
                 const QString &title = QStringLiteral("VESK"), MsgButtons buttons = MsgButtons::Ok,
                 QWidget *owner = nullptr);

// A scripted implementation for tests: answers from queues and records what
// was asked. An unexpected prompt answers Cancel/empty and is recorded.
class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        QString text;
        QString title;
        MsgIcon icon;
        MsgButtons buttons;
        QWidget *owner = nullptr;
    };
    QList<MsgResult> answers;          // consumed in order
    QStringList files;                 // consumed in order
    QList<Shown> shown;                // every message asked
    QList<FileDialogRequest> dialogs;  // every dialog asked
    std::function<void(const Shown &)> onMessage; // optional hook

    MsgResult message(QWidget *owner, const QString &text, const QString &title, MsgIcon icon,
                      MsgButtons buttons) override;
    QString fileDialog(const FileDialogRequest &request) override;
};

} // namespace vesk
