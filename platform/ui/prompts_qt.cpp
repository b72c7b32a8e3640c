// The program's real message boxes and file dialogs.
#include "platform/ui/prompts_qt.h"

#include "platform/ui/testolungo.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

namespace vesk {

namespace {

// A text taller than half the screen scrolls inside the box, so that the
// box and its buttons stay on the screen and every word can still be read
// (an account of blank cells names every substance, at times thousands on
// one line). Its view lays out only the lines in sight: a label would lay out
// the whole text first, seconds for millions of characters. The box's own
// label keeps the text, hidden: what the box says, and copies, is unchanged.
void scorriSeLungo(QMessageBox &box, QWidget *owner)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    auto *etichetta = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QScreen *schermo = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!grid || !etichetta || !schermo)
        return;
    const QRect disponibile = schermo->availableGeometry();
    // The width a message box wraps a long text to.
    const int larghezza = std::min(disponibile.width() / 2, 500);
    const int massimo = disponibile.height() / 2;
    auto testo = std::make_unique<VistaTestoLungo>(etichetta->text());
    testo->setFont(etichetta->font());
    if (testo->altezzaPer(larghezza) <= massimo)
        return;
    const int indice = grid->indexOf(etichetta);
    if (indice < 0)
        return;
    int riga = 0, colonna = 0, righe = 1, colonne = 1;
    grid->getItemPosition(indice, &riga, &colonna, &righe, &colonne);
    testo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    testo->setFixedSize(larghezza + testo->verticalScrollBar()->sizeHint().width(), massimo);
    etichetta->hide();
    grid->addWidget(testo.release(), riga, colonna, righe, colonne);
}

} // namespace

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
    // Last: the icon and the buttons lay the box out anew.
    scorriSeLungo(*box, owner);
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
