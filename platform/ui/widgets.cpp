// Small controls standing in for the platform's: image buttons, check boxes, links.
#include "widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this free helper, called before
// each cache miss so the icon resources are registered before the first lookup.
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
    // A name missing from the resources gives an invalid renderer: a transparent picture of the
    // asked size is still returned and cached, so a wrong name is not retried.
    if (svg.isValid()) {
        QPainter p(&pm);
        // The SVG is scaled to fill the whole pixmap, whatever its own size.
        svg.render(&p);
    }
    QPixmapCache::insert(key, pm);
    return pm;
}

QCursor cursorMano()
{
    // Built once on the first call; the hot spot is pixel (9, 2) of the 24x24 picture.
    static const QCursor c(resourcePixmap(QStringLiteral("MANO"), QSize(24, 24)), 9, 2);
    return c;
}

// A lone "&" is dropped and "&&" becomes one "&": "&&Salva &Tutto" gives "&Salva Tutto", and a
// trailing "&" disappears.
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
    // Only a left-button release inside the label, while enabled, emits; pressing and dragging out
    // before releasing emits nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && isEnabled())
        emit clicked();
    QLabel::mouseReleaseEvent(e);
}

VbCheckBox::VbCheckBox(QWidget *parent) : VbCheckBox(QString(), parent) {}

VbCheckBox::VbCheckBox(const QString &caption, QWidget *parent) : QAbstractButton(parent)
{
    setText(caption);
    // The base class keeps no checked state, so m_value alone holds it; the lambda turns 1 into 0
    // and 0 or 2 into 1.
    setCheckable(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { setValue(m_value == 1 ? 0 : 1); });
}

void VbCheckBox::setValue(int v)
{
    // No range check: any int is stored, and values other than 1 and 2 draw as clear.
    if (v == m_value)
        return;
    m_value = v;
    update();
    emit valueClicked();
}

void VbCheckBox::setBackColor(const QColor &c)
{
    if (c == m_back)
        return;
    m_back = c;
    update();
}

void VbCheckBox::setTickRight(bool right)
{
    // Unlike the other setters, it repaints even when the side is unchanged.
    m_tickRight = right;
    update();
}

namespace {

QStyleOptionButton opzioniSpunta(const VbCheckBox *b, int value)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    // 0 clear, 1 ticked, 2 greyed: the style's own states, never a cast.
    switch (value) {
    case 1: opt.state |= QStyle::State_On; break;
    case 2: opt.state |= QStyle::State_NoChange; break;
    default: opt.state |= QStyle::State_Off; break;
    }
    // A box held down by the mouse or the space key also draws sunken.
    if (b->isDown())
        opt.state |= QStyle::State_Sunken;
    return opt;
}

constexpr int kMargine = 2;
// Measuring drops AlignVCenter so the text is laid out from the top of a very tall box.
constexpr int kAllineamento = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

int VbCheckBox::tickX(int width) const
{
    const QStyleOptionButton opt = opzioniSpunta(this, m_value);
    const int lato = style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, this);
    // With a width of 200 and a 13-pixel indicator, the tick starts at 185 when on the right,
    // otherwise at 2.
    return m_tickRight ? width - kMargine - lato : kMargine;
}

QRect VbCheckBox::textRect(const QRect &box, int x) const
{
    const QStyleOptionButton opt = opzioniSpunta(this, m_value);
    const int lato = style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, this);
    const int spazio = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this);
    // With the tick on the left at 2, a 13-pixel indicator and 6 of spacing, the caption starts at
    // 21.
    QRect testo = box.adjusted(kMargine, 0, -kMargine, 0);
    if (m_tickRight)
        testo.setRight(x - spazio);
    else
        testo.setLeft(x + lato + spazio);
    return testo;
}

QSize VbCheckBox::sizeHint() const
{
    const QStyleOptionButton opt = opzioniSpunta(this, m_value);
    const int lato = style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, this);
    const int spazio = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this);
    const QSize testo = fontMetrics().size(Qt::TextShowMnemonic, text());
    return QSize(2 * kMargine + lato + spazio + testo.width(), qMax(lato, testo.height()) + 2);
}

int VbCheckBox::heightForWidth(int width) const
{
    // A height of 100000 stands for no limit, so only the width makes the caption wrap.
    const QRect testo = textRect(QRect(0, 0, width, 100000), tickX(width));
    const QRect serve = fontMetrics().boundingRect(QRect(0, 0, testo.width(), 100000),
                                                   kAllineamento & ~Qt::AlignVCenter, text());
    const QStyleOptionButton opt = opzioniSpunta(this, m_value);
    const int alto = style()->pixelMetric(QStyle::PM_IndicatorHeight, &opt, this);
    // Never lower than the indicator, even for an empty caption.
    return qMax(alto, serve.height());
}

bool VbCheckBox::captionFits() const
{
    const QRect testo = textRect(rect(), tickX(width()));
    const QRect serve = fontMetrics().boundingRect(QRect(0, 0, testo.width(), 100000),
                                                   kAllineamento & ~Qt::AlignVCenter, text());
    // boundingRect reports the widest line, so a word longer than the room makes the width check
    // fail.
    return serve.width() <= testo.width() && serve.height() <= testo.height();
}

void VbCheckBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The default invalid colour leaves the background unpainted.
    if (m_back.isValid())
        p.fillRect(rect(), m_back);
    QStyleOptionButton opt = opzioniSpunta(this, m_value);
    const int lato = style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, this);
    const int alto = style()->pixelMetric(QStyle::PM_IndicatorHeight, &opt, this);
    const int x = tickX(width());
    opt.rect = QRect(x, (height() - alto) / 2, lato, alto);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, this);
    const QRect testo = textRect(rect(), x);
    style()->drawItemText(&p, testo, kAllineamento, opt.palette, isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect f;
        f.initFrom(this);
        f.rect = testo;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &f, &p, this);
    }
}

void VbCheckBox::mousePressEvent(QMouseEvent *e)
{
    // Emitted before the base handling, for every button, including those the base class ignores.
    emit mousePressed(e->button());
    QAbstractButton::mousePressEvent(e);
}

bool VbCheckBox::hitButton(const QPoint &pos) const
{
    // The whole widget counts, so clicking the caption toggles the value too.
    return rect().contains(pos);
}

} // namespace vesk
