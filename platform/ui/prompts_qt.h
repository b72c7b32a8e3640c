// The program's real message boxes and file dialogs (installed by
// installaPromptsQt), built here so that tests can look at them too.
#pragma once

#include "platform/ui/prompts.h"

#include <memory>

class QFileDialog;
class QMessageBox;

namespace vesk {

// A message box at least as wide as its title, so the title reads whole.
std::unique_ptr<QMessageBox> creaMessageBox(QWidget *owner, const QString &text, const QString &title,
                                            MsgIcon icon, MsgButtons buttons);
// The file dialog of a request.
std::unique_ptr<QFileDialog> creaFileDialog(const FileDialogRequest &request);

} // namespace vesk
