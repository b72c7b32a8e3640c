// The About box: the product's description and credits.
#pragma once

#include "common/window.h"

class QPlainTextEdit;

namespace vesk {

class FrmAbout : public VeskWindow {
    Q_OBJECT
public:
    explicit FrmAbout(QWidget *parent = nullptr);
    void SettaLingua() override;

    QPlainTextEdit *tbAbout = nullptr;
};

// The credit line of the About box.
QString rigaCrediti();

} // namespace vesk
