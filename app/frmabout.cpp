// The About box.
#include "frmabout.h"

#include "app/immagini.h"
#include "common/kit.h"
#include "common/language.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

namespace vesk {

QString rigaCrediti()
{
    // VESK_VERSIONE must expand to a string literal, as QStringLiteral requires; text 3005 follows
    // the dash.
    return QStringLiteral("VESK %1 - ").arg(QStringLiteral(VESK_VERSIONE)) + TestoDaId(3005);
}

FrmAbout::FrmAbout(QWidget *parent) : VeskWindow(parent)
{
    registraImmagini();
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The box keeps the design's 5760 by 3165 twips whatever its contents need.
    setFixedSize(twips(5760), twips(3165));

    auto *Image1 = new QLabel(this);
    posiziona(Image1, 1140, 135, 3510, 645);
    Image1->setPixmap(resourcePixmap(QStringLiteral("LOGO_BANDA"), Image1->size()));

    tbAbout = new QPlainTextEdit(this);
    tbAbout->setObjectName(QStringLiteral("tbAbout"));
    tbAbout->setReadOnly(true);
    tbAbout->setFont(fontTahoma());
    tbAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    posiziona(tbAbout, 180, 960, 5460, 1320);

    auto *riga = new QFrame(this);
    riga->setFrameShape(QFrame::HLine);
    riga->setFrameShadow(QFrame::Sunken);
    posiziona(riga, 180, 2490, 5460, 30);

    // Both buttons get the same place; hiding the save button leaves only the exit there.
    creaPulsantiSalvaEsci(QPoint(twips(2550), twips(2595)), QPoint(twips(2550), twips(2595)));
    imgSalva->hide();
    // The texts are set last, once tbAbout exists, because SettaLingua writes into it.
    SettaLingua();
}

void FrmAbout::SettaLingua()
{
    SettaPulsanti();
    setWindowTitle(TestoDaId(3000));
    // Description, credit line and text 3002 are separated by one blank line each.
    tbAbout->setPlainText(TestoDaId(3001) + QStringLiteral("\n\n") + rigaCrediti()
                          + QStringLiteral("\n\n") + TestoDaId(3002));
}

} // namespace vesk
