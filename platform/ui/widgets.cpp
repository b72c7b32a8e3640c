#include "widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace vesk {

QPixmap resourcePixmap(const QString &name, const QSize &size)
{
    // Every window shows the same few pictures: each is drawn once.
    const QString key = QStringLiteral("vesk-icon:%1:%2x%3").arg(name).arg(size.width()).arg(size.height());
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    initIconResources();
    QSvgRenderer svg(QStringLiteral(":/icons/") + name);
    pm = QPixmap(size);
    pm.fill(Qt::transparent);
    if (svg.isValid()) {
        QPainter p(&pm);
        svg.render(&p);
    }
    QPixmapCache::insert(key, pm);
    return pm;
}

QCursor cursorMano()
{
    static const QCursor c(resourcePixmap(QStringLiteral("MANO"), QSize(24, 24)), 9, 2);
    return c;
}

QString senzaMnemonico(const QString &testo)
{
    QString out;
    out.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c != QLatin1Char('&')) {
            out.append(c);
        } else if (i + 1 < testo.size() && testo.at(i + 1) == QLatin1Char('&')) {
            out.append(c); // "&&" is a literal ampersand
            ++i;
        }
    }
    return out;
}

ImageButton::ImageButton(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void ImageButton::dress(const QString &resource, const QString &tooltip)
{
    setPixmap(resourcePixmap(resource));
    setCursor(cursorMano());
    setToolTip(senzaMnemonico(tooltip));
}

void ImageButton::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && isEnabled())
        emit clicked();
    QLabel::mouseReleaseEvent(e);
}

VbCheckBox::VbCheckBox(QWidget *parent) : VbCheckBox(QString(), parent) {}

VbCheckBox::VbCheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::stateChanged, this, [this](int) { emit valueClicked(); });
}

int VbCheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void VbCheckBox::setValue(int v)
{
    if (v == 2)
        setTristate(true);
    setCheckState(v == 1 ? Qt::Checked : (v == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
}

} // namespace vesk
