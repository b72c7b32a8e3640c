#include "platform/ui/prompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace vesk {

namespace {

class QtPrompts : public Prompts {
public:
    MsgResult message(QWidget *owner, const QString &text, const QString &title, MsgIcon icon,
                      MsgButtons buttons) override
    {
        QMessageBox box(owner);
        box.setWindowTitle(title);
        box.setText(text);
        switch (icon) {
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::None: break;
        }
        switch (buttons) {
        case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        }
        switch (box.exec()) {
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        case QMessageBox::Cancel: return MsgResult::Cancel;
        default: return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
        }
    }

    QString fileDialog(const FileDialogRequest &r) override
    {
        QFileDialog dlg(r.owner, r.title, r.directory);
        dlg.setNameFilters(r.filters);
        if (!r.filters.isEmpty())
            dlg.selectNameFilter(r.filters.first());
        dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::AnyFile);
        if (!r.defaultSuffix.isEmpty())
            dlg.setDefaultSuffix(r.defaultSuffix);
        if (!r.confirmOverwrite)
            dlg.setOption(QFileDialog::DontConfirmOverwrite);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return {};
        return dlg.selectedFiles().first();
    }
};

} // namespace

void installaPromptsQt()
{
    setPrompts(std::make_unique<QtPrompts>());
}

} // namespace vesk
