// The program's real message boxes and file dialogs.
#include "platform/ui/prompts_qt.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QGridLayout>
#include <QMessageBox>

namespace vesk {

std::unique_ptr<QMessageBox> creaMessageBox(QWidget *owner, const QString &text, const QString &title,
                                            MsgIcon icon, MsgButtons buttons)
{
    auto box = std::make_unique<QMessageBox>(owner);
    box->setWindowTitle(title);
    box->setText(text);
    switch (icon) {
    case MsgIcon::Information: box->setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box->setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box->setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box->setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box->setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::YesNo: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::OkCancel: box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNoDefaultNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::No);
        break;
    }
    // A box sizes itself to its text only: a short text under a long title
    // would cut the title. The title bar's font is the window manager's; the
    // box's own font plus room for the bar's buttons is a safe measure.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        const int larghezza = QFontMetrics(box->font()).horizontalAdvance(title) * 5 / 4 + 120;
        grid->addItem(new QSpacerItem(larghezza, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    return box;
}

std::unique_ptr<QFileDialog> creaFileDialog(const FileDialogRequest &r)
{
    auto dlg = std::make_unique<QFileDialog>(r.owner, r.title, r.directory);
    dlg->setNameFilters(r.filters);
    if (!r.filters.isEmpty())
        dlg->selectNameFilter(r.filters.first());
    dlg->setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg->setFileMode(QFileDialog::AnyFile);
    if (!r.defaultSuffix.isEmpty())
        dlg->setDefaultSuffix(r.defaultSuffix);
    if (!r.confirmOverwrite)
        dlg->setOption(QFileDialog::DontConfirmOverwrite);
    if (!r.selectFile.isEmpty())
        dlg->selectFile(r.selectFile);
    // The detail columns as wide as their headings and values in either
    // language (Qt's fixed widths cut "Dimensioni" and the dates); the
    // name takes the rest.
    if (auto *vista = dlg->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *h = vista->header();
        h->setStretchLastSection(false);
        h->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < h->count(); ++c)
            h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    dlg->resize(dlg->sizeHint().expandedTo(QSize(760, 440)));
    return dlg;
}

namespace {

class QtPrompts : public Prompts {
public:
    MsgResult message(QWidget *owner, const QString &text, const QString &title, MsgIcon icon,
                      MsgButtons buttons) override
    {
        const auto box = creaMessageBox(owner, text, title, icon, buttons);
        switch (box->exec()) {
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        case QMessageBox::Cancel: return MsgResult::Cancel;
        default: return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoDefaultNo ? MsgResult::No
                                                                                            : MsgResult::Ok;
        }
    }

    QString fileDialog(const FileDialogRequest &r) override
    {
        const auto dlg = creaFileDialog(r);
        if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty())
            return {};
        return dlg->selectedFiles().first();
    }
};

} // namespace

void installaPromptsQt()
{
    setPrompts(std::make_unique<QtPrompts>());
}

} // namespace vesk
