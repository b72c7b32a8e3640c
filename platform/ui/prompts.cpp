// The question interface behind which message boxes and file dialogs stand.
#include "prompts.h"

#include <QtGlobal>

namespace vesk {

namespace {

// The answer of a box closed without a choice: No, Cancel or Ok.
MsgResult closedAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo: return MsgResult::No;
    case MsgButtons::OkCancel: return MsgResult::Cancel;
    case MsgButtons::Ok: break;
    }
    return MsgResult::Ok;
}

// Until the program installs its dialogs (installaPromptsQt), a question
// gets its default answer and is written to the log: code without widgets
// never opens a window of its own.
class PromptsSenzaFinestre : public Prompts {
public:
    MsgResult message(QWidget *, const QString &text, const QString &title, MsgIcon,
                      MsgButtons buttons) override
    {
        qWarning("%s: %s", qUtf8Printable(title), qUtf8Printable(text));
        return closedAnswer(buttons);
    }
    QString fileDialog(const FileDialogRequest &) override { return {}; }
};

std::unique_ptr<Prompts> &instance()
{
    static std::unique_ptr<Prompts> p = std::make_unique<PromptsSenzaFinestre>();
    return p;
}

} // namespace

Prompts &prompts()
{
    return *instance();
}

void setPrompts(std::unique_ptr<Prompts> p)
{
    instance() = p ? std::move(p) : std::make_unique<PromptsSenzaFinestre>();
}

MsgResult msgBox(const QString &text, MsgIcon icon, const QString &title, MsgButtons buttons,
                 QWidget *owner)
{
    return prompts().message(owner, text, title, icon, buttons);
}

MsgResult ScriptedPrompts::message(QWidget *owner, const QString &text, const QString &title,
                                   MsgIcon icon, MsgButtons buttons)
{
    Shown s{text, title, icon, buttons, owner};
    shown << s;
    if (onMessage)
        onMessage(s);
    if (!answers.isEmpty())
        return answers.takeFirst();
    return closedAnswer(buttons);
}

QString ScriptedPrompts::fileDialog(const FileDialogRequest &request)
{
    dialogs << request;
    return files.isEmpty() ? QString() : files.takeFirst();
}

} // namespace vesk
