/*
 * Builds what both risk windows share: rectangles converted from twips, captions styled as links,
 * sunken separator lines, and a loop that shows a run's messages as boxes in order.
 */
#include "risk/finestre_rischio.h"

#include "platform/ui/prompts.h"
#include "platform/ui/widgets.h"

#include <QFrame>

namespace vesk {

QRect tw(int x, int y, int w, int h)
{
    // Each value is rounded on its own, so tw(1890, 30, 9930, 7275) gives (126, 2, 662, 485).
    return QRect(twips(x), twips(y), twips(w), twips(h));
}

ImageButton *creaCollegamento(QWidget *parent, const char *nome, const QRect &dove)
{
    auto *l = new ImageButton(parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(dove);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    f.setUnderline(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF)); // BGR FF0000
    l->setPalette(p);
    l->setAlignment(Qt::AlignCenter);
    // Word wrap lets a long caption take two lines within its design rectangle.
    l->setWordWrap(true);
    l->setCursor(cursorMano());
    return l;
}

QFrame *creaLinea(QWidget *parent, const char *nome, const QRect &dove)
{
    auto *l = new QFrame(parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    l->setGeometry(dove);
    return l;
}

void mostraAvvisi(const QVector<Messaggio> &avvisi, QWidget *owner)
{
    // One box per message, in vector order, each with only an OK button.
    for (const Messaggio &a : avvisi)
        msgBox(a.testo, a.icona, a.titolo, MsgButtons::Ok, owner);
}

} // namespace vesk
