// A long plain text in a view that lays out only the lines in sight.
#include "platform/ui/testolungo.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace vesk {

namespace {

bool vuoto(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool aCapoForzato(QChar c)
{
    return c == u'\n' || c == QChar::LineSeparator;
}

// The end of a line that stops at a line break or at the end of the text:
// its trailing blanks are not part of it.
qsizetype senzaVuoti(QStringView testo, qsizetype inizio, qsizetype fine)
{
    while (fine > inizio && vuoto(testo[fine - 1]))
        --fine;
    return fine;
}

// One line of the text, unwrapped (it was wrapped to fit already), laid out
// to be drawn or pointed at.
void disponi(QTextLayout &layout, int larghezza)
{
    QTextOption opzioni;
    opzioni.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(opzioni);
    layout.beginLayout();
    layout.createLine().setLineWidth(larghezza);
    layout.endLayout();
}

} // namespace

std::vector<RigaTesto> righeACapo(QStringView testo, const QFont &font, qreal larghezza)
{
    const QFontMetricsF metrica(font);
    // The advance of each character of the basic plane, measured when first met:
    // the text names the same few dozen characters millions of times.
    std::vector<float> anticipi(0x10000, -1.f);
    const auto anticipo = [&](QChar c) {
        float &a = anticipi[c.unicode()];
        if (a < 0)
            a = float(metrica.horizontalAdvance(c));
        return qreal(a);
    };
    std::vector<RigaTesto> righe;
    qsizetype inizio = 0;      // of the line being filled
    qsizetype fineParola = -1; // the end of its last whole word, if one has ended
    qsizetype dopo = 0;        // where the text goes on if the line breaks there
    qreal x = 0;               // the line's width so far
    qreal xDopo = 0;           // its width up to `dopo`
    const qsizetype n = testo.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = testo[i];
        if (aCapoForzato(c)) {
            righe.push_back({inizio, senzaVuoti(testo, inizio, i)});
            inizio = dopo = ++i;
            x = xDopo = 0;
            fineParola = -1;
            continue;
        }
        if (vuoto(c)) {
            // Blanks hang past the line's end: a line breaks only at a word.
            if (i > inizio && !vuoto(testo[i - 1]))
                fineParola = i;
            x += anticipo(c);
            dopo = ++i;
            xDopo = x;
            continue;
        }
        const qsizetype unita = c.isHighSurrogate() && i + 1 < n && testo[i + 1].isLowSurrogate() ? 2 : 1;
        const qreal w = unita == 1 ? anticipo(c) : metrica.horizontalAdvance(testo.mid(i, 2).toString());
        if (x + w > larghezza && i > inizio) {
            if (fineParola > inizio) {
                righe.push_back({inizio, fineParola});
                inizio = dopo;
                x -= xDopo;
            }
            // A word wider than the line is cut where the line is full.
            if (x + w > larghezza && i > inizio) {
                righe.push_back({inizio, i});
                inizio = dopo = i;
                x = 0;
            }
            xDopo = 0;
            fineParola = -1;
        }
        x += w;
        i += unita;
    }
    righe.push_back({inizio, senzaVuoti(testo, inizio, n)});
    return righe;
}

VistaTestoLungo::VistaTestoLungo(const QString &testo, QWidget *parent)
    : QAbstractScrollArea(parent), m_testo(testo)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // On the window's ground, as a label's text is.
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setCursor(Qt::IBeamCursor);
}

int VistaTestoLungo::altezzaRiga() const
{
    return QFontMetrics(font()).lineSpacing();
}

void VistaTestoLungo::aCapo(int larghezza)
{
    if (larghezza == m_larghezza)
        return;
    m_righe = righeACapo(m_testo, font(), larghezza);
    m_larghezza = larghezza;
}

int VistaTestoLungo::altezzaPer(int larghezza)
{
    aCapo(larghezza);
    return int(std::min<qint64>(qint64(m_righe.size()) * altezzaRiga(), std::numeric_limits<int>::max()));
}

const std::vector<RigaTesto> &VistaTestoLungo::righe()
{
    aCapo(viewport()->width());
    return m_righe;
}

void VistaTestoLungo::aggiornaBarra()
{
    const int altezza = viewport()->height();
    QScrollBar *barra = verticalScrollBar();
    barra->setRange(0, std::max(0, altezzaPer(viewport()->width()) - altezza));
    barra->setSingleStep(altezzaRiga());
    barra->setPageStep(altezza);
}

std::pair<qsizetype, qsizetype> VistaTestoLungo::righeInVista() const
{
    const int h = altezzaRiga();
    const int scorso = verticalScrollBar()->value();
    const qsizetype prima = std::min<qsizetype>(scorso / h, qsizetype(m_righe.size()));
    const qsizetype oltre = std::min<qsizetype>((scorso + viewport()->height() + h - 1) / h, m_righe.size());
    return {prima, oltre - prima};
}

QString VistaTestoLungo::selezione() const
{
    const qsizetype da = std::min(m_ancora, m_cursore);
    return m_testo.mid(da, std::max(m_ancora, m_cursore) - da);
}

void VistaTestoLungo::paintEvent(QPaintEvent *)
{
    righe();
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::WindowText));
    QTextCharFormat evidenza;
    evidenza.setBackground(palette().brush(QPalette::Highlight));
    evidenza.setForeground(palette().brush(QPalette::HighlightedText));
    const qsizetype da = std::min(m_ancora, m_cursore);
    const qsizetype a = std::max(m_ancora, m_cursore);
    const int h = altezzaRiga();
    const int scorso = verticalScrollBar()->value();
    const auto [prima, quante] = righeInVista();
    for (qsizetype k = prima; k < prima + quante; ++k) {
        const RigaTesto &r = m_righe[size_t(k)];
        QTextLayout riga(m_testo.mid(r.inizio, r.fine - r.inizio), font(), viewport());
        disponi(riga, viewport()->width());
        QList<QTextLayout::FormatRange> scelta;
        if (a > r.inizio && da < r.fine) {
            const qsizetype s = std::max(da, r.inizio);
            scelta.append({int(s - r.inizio), int(std::min(a, r.fine) - s), evidenza});
        }
        riga.draw(&p, QPointF(0, qreal(k * h - scorso)), scelta);
    }
}

void VistaTestoLungo::resizeEvent(QResizeEvent *)
{
    aggiornaBarra();
}

void VistaTestoLungo::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        m_larghezza = -1;
        aggiornaBarra();
    }
    QAbstractScrollArea::changeEvent(event);
}

qsizetype VistaTestoLungo::posizione(QPoint punto) const
{
    if (m_righe.empty())
        return 0;
    const qsizetype k = std::clamp<qsizetype>((punto.y() + verticalScrollBar()->value()) / altezzaRiga(), 0,
                                              qsizetype(m_righe.size()) - 1);
    const RigaTesto &r = m_righe[size_t(k)];
    QTextLayout riga(m_testo.mid(r.inizio, r.fine - r.inizio), font(), viewport());
    disponi(riga, viewport()->width());
    return r.inizio + riga.lineAt(0).xToCursor(punto.x());
}

void VistaTestoLungo::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    m_cursore = posizione(event->position().toPoint());
    if (!(event->modifiers() & Qt::ShiftModifier))
        m_ancora = m_cursore;
    viewport()->update();
}

void VistaTestoLungo::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return QAbstractScrollArea::mouseMoveEvent(event);
    m_cursore = posizione(event->position().toPoint());
    viewport()->update();
}

void VistaTestoLungo::mouseReleaseEvent(QMouseEvent *event)
{
    // What the mouse picked is the window system's selection, as a label's is.
    QClipboard *appunti = QGuiApplication::clipboard();
    if (event->button() == Qt::LeftButton && m_ancora != m_cursore && appunti->supportsSelection())
        appunti->setText(selezione(), QClipboard::Selection);
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void VistaTestoLungo::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        m_ancora = 0;
        m_cursore = m_testo.size();
        viewport()->update();
        return;
    }
    // Without a selection the key goes on to the box.
    if (event->matches(QKeySequence::Copy) && m_ancora != m_cursore) {
        QGuiApplication::clipboard()->setText(selezione());
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void VistaTestoLungo::scrollContentsBy(int, int)
{
    viewport()->update();
}

} // namespace vesk
