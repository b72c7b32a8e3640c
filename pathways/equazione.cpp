// Equation and symbol pictures, typeset at build time, drawn by key.
#include "equazione.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cmath>

static void initEquazioni()
{
    // Registers the linked resource so the ":/equazioni/" paths resolve; it runs at the start of
    // both carica and chiavi, before any read.
    Q_INIT_RESOURCE(equazioni);
}

namespace vesk {

// One parsed picture; a renderer per colour is made when first asked for.
struct Equazione::Dati {
    QString chiave;
    QByteArray svg; // as typeset, painting with currentColor
    QSizeF em;
    double profonditaEm = 0;
    // One renderer per colour, keyed by rgba; mutable so the const perColore can fill it.
    mutable QHash<QRgb, std::shared_ptr<QSvgRenderer>> renderer;

    QSvgRenderer *perColore(const QColor &colore) const
    {
        // operator[] adds an empty entry the first time a colour is asked for; it is filled just
        // below, and later calls reuse it.
        auto &r = renderer[colore.rgba()];
        if (!r) {
            QByteArray testo = svg;
            testo.replace("currentColor", colore.name(QColor::HexRgb).toLatin1());
            r = std::make_shared<QSvgRenderer>(testo);
        }
        return r.get();
    }
};

namespace {

QString percorso(const QString &chiave)
{
    // For example, the key "s_mdi" becomes ":/equazioni/s_mdi.svg".
    return QStringLiteral(":/equazioni/") + chiave + QStringLiteral(".svg");
}

// The pictures read so far, by key (null: no such key).
QHash<QString, std::shared_ptr<const Equazione::Dati>> &cache()
{
    static QHash<QString, std::shared_ptr<const Equazione::Dati>> c;
    return c;
}

std::shared_ptr<const Equazione::Dati> carica(const QString &chiave)
{
    initEquazioni();
    // A key that failed is cached too, as null, so each key's file is opened at most once.
    auto it = cache().constFind(chiave);
    if (it != cache().constEnd())
        return *it;
    std::shared_ptr<Equazione::Dati> d;
    QFile f(percorso(chiave));
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray svg = f.readAll();
        // viewBox="x y w h" in thousandths of an em; y is minus the ascent.
        static const QRegularExpression vb(QStringLiteral("viewBox=\"([-\\d.]+) ([-\\d.]+) ([\\d.]+) ([\\d.]+)\""));
        // Only the first 600 bytes are searched; with no viewBox there, d stays null and the key
        // counts as having no picture.
        const auto m = vb.match(QString::fromLatin1(svg.left(600)));
        if (m.hasMatch()) {
            d = std::make_shared<Equazione::Dati>();
            d->chiave = chiave;
            d->svg = svg;
            // Example: viewBox="0 -750 2000 1000" gives 2.0 x 1.0 em, and a depth of 1.0 + (-0.75)
            // = 0.25 em below the baseline.
            d->em = QSizeF(m.captured(3).toDouble() / 1000.0, m.captured(4).toDouble() / 1000.0);
            d->profonditaEm = d->em.height() + m.captured(2).toDouble() / 1000.0;
        }
    }
    cache().insert(chiave, d);
    return d;
}

} // namespace

// Every Equazione of the same key shares one cached Dati, and with it the per-colour renderers.
Equazione::Equazione(const QString &chiave) : m_dati(carica(chiave)) {}

bool Equazione::esiste(const QString &chiave)
{
    return carica(chiave) != nullptr;
}

QStringList Equazione::chiavi()
{
    initEquazioni();
    QStringList out;
    // chopped(4) drops the ".svg" suffix, leaving the key.
    for (const QString &f : QDir(QStringLiteral(":/equazioni")).entryList({QStringLiteral("*.svg")}, QDir::Files))
        out << f.chopped(4);
    out.sort();
    return out;
}

QString Equazione::chiave() const
{
    return m_dati ? m_dati->chiave : QString();
}

QSizeF Equazione::dimensioneEm() const
{
    return m_dati ? m_dati->em : QSizeF();
}

double Equazione::profonditaEm() const
{
    return m_dati ? m_dati->profonditaEm : 0.0;
}

QSize Equazione::dimensione(double emPx) const
{
    const QSizeF s = dimensioneEm() * emPx;
    // Rounding up keeps the picture from being clipped; 2.0 x 1.0 em at 16.5 px gives 33 x 17.
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

void Equazione::disegna(QPainter &p, const QRectF &dove, const QColor &colore) const
{
    if (m_dati)
        m_dati->perColore(colore)->render(&p, dove);
}

QPixmap Equazione::pixmap(double emPx, const QColor &colore, qreal dpr) const
{
    // Drawn once per size and colour: every window and every paint after
    // the first takes the picture from the pixmap cache.
    const QString chiaveCache = QStringLiteral("vesk-equazione:%1:%2:%3:%4")
                                    .arg(chiave())
                                    .arg(emPx, 0, 'g', 17)
                                    .arg(colore.rgba())
                                    .arg(dpr, 0, 'g', 17);
    QPixmap pm;
    if (QPixmapCache::find(chiaveCache, &pm))
        return pm;
    const QSize s = dimensione(emPx);
    // The pixmap holds s x dpr physical pixels, and the ratio keeps its logical size s; the
    // picture is drawn at its exact em size inside it.
    pm = QPixmap(s * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    {
        // The painter is scoped so it has finished with the pixmap before the pixmap is cached.
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        disegna(p, QRectF(QPointF(0, 0), dimensioneEm() * emPx), colore);
    }
    QPixmapCache::insert(chiaveCache, pm);
    return pm;
}

EquazioneWidget::EquazioneWidget(const QString &chiave, QWidget *parent)
    : QWidget(parent), m_eq(chiave)
{
    setObjectName(chiave);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void EquazioneWidget::setFattore(double fattore)
{
    m_fattore = fattore;
    updateGeometry();
    update();
}

void EquazioneWidget::setColore(const QColor &colore)
{
    m_colore = colore;
    update();
}

double EquazioneWidget::emPx() const
{
    const QFontInfo fi(font());
    // The em follows the font's pixel size, so a font change rescales the picture.
    return m_fattore * fi.pixelSize();
}

int EquazioneWidget::ascesa() const
{
    // Ascent is height minus depth: 1.0 - 0.25 = 0.75 em at 20 px gives 15 px, plus the top
    // margin.
    return contentsMargins().top()
           + int(std::lround((m_eq.dimensioneEm().height() - m_eq.profonditaEm()) * emPx()));
}

QSize EquazioneWidget::sizeHint() const
{
    const QMargins m = contentsMargins();
    return m_eq.dimensione(emPx()) + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void EquazioneWidget::paintEvent(QPaintEvent *)
{
    // An unknown key paints nothing, and its sizeHint is only the margins.
    if (!m_eq.valida())
        return;
    QPainter p(this);
    p.drawPixmap(contentsRect().topLeft(), m_eq.pixmap(emPx(), m_colore, devicePixelRatioF()));
}

void EquazioneWidget::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(e);
}

} // namespace vesk
