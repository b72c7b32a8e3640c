// The window kit: fonts, colours, twips places, links, frames and the print link.
#include "common/kit.h"

#include "common/language.h"
#include "platform/grid/celleditor.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace vesk {

namespace {

QFont famiglia(const QStringList &famiglie, QFont::StyleHint hint, qreal punti, bool grassetto)
{
    QFont f;
    f.setFamilies(famiglie);
    f.setStyleHint(hint);
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

// The text with no-break spaces and word joiners where a line had better not
// break, as far as each run they join still fits `massimo` pixels: inside an
// innermost bracket (a unit), after a slash, between a number and the word
// after it, and (with `primaDellaParentesi`) before a bracket. A run that
// would not fit stays breakable, so that nothing overflows the label.
QString senzaACapoInterni(const QString &testo, const QFontMetrics &fm, int massimo, bool primaDellaParentesi = true)
{
    const QChar nbsp(0x00a0), joiner(0x2060);
    QString t = testo;
    t.remove(joiner).replace(nbsp, u' ');
    // Keeps a change when the run of text around `dove` that no plain space
    // parts still fits.
    auto prova = [&](const QString &nuovo, qsizetype dove) {
        const qsizetype a = dove > 0 ? nuovo.lastIndexOf(u' ', dove - 1) + 1 : 0;
        qsizetype b = nuovo.indexOf(u' ', dove);
        if (b < 0)
            b = nuovo.size();
        if (fm.horizontalAdvance(nuovo.mid(a, b - a)) <= massimo)
            t = nuovo;
    };
    static const QRegularExpression parentesi(QStringLiteral("\\([^()]*\\)"));
    for (qsizetype da = 0;;) {
        const QRegularExpressionMatch m = parentesi.match(t, da);
        if (!m.hasMatch())
            break;
        QString unito;
        for (QChar c : m.captured()) {
            unito += c == u' ' ? nbsp : c;
            if (c == u'/' || c == u'-')
                unito += joiner;
        }
        const qsizetype prima = t.size();
        prova(t.left(m.capturedStart()) + unito + t.mid(m.capturedEnd()), m.capturedStart());
        da = m.capturedEnd() + (t.size() - prima);
    }
    for (qsizetype i = 1; i + 1 < t.size(); ++i)
        if (t.at(i) == u'/' && t.at(i - 1) != u' ' && t.at(i + 1) != u' ' && t.at(i + 1) != joiner)
            prova(t.left(i + 1) + joiner + t.mid(i + 1), i);
    static const QRegularExpression numeroParola(QStringLiteral("\\d( )\\p{L}"));
    for (auto it = numeroParola.globalMatch(t); it.hasNext();) {
        const qsizetype i = it.next().capturedStart(1);
        prova(t.left(i) + nbsp + t.mid(i + 1), i);
    }
    if (primaDellaParentesi)
        for (qsizetype i = t.indexOf(QStringLiteral(" (")); i >= 0; i = t.indexOf(QStringLiteral(" ("), i + 1))
            prova(t.left(i) + nbsp + t.mid(i + 1), i);
    return t;
}

} // namespace

QFont fontTahoma(qreal punti, bool grassetto)
{
    return famiglia({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")}, QFont::SansSerif,
                    punti, grassetto);
}

QFont fontSansSerif(qreal punti, bool grassetto)
{
    return famiglia({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                     QStringLiteral("DejaVu Sans")},
                    QFont::SansSerif, punti, grassetto);
}

QFont fontBookman(qreal punti, bool grassetto)
{
    return famiglia({QStringLiteral("Bookman Old Style"), QStringLiteral("URW Bookman"),
                     QStringLiteral("TeX Gyre Bonum"), QStringLiteral("DejaVu Serif")},
                    QFont::Serif, punti, grassetto);
}

QFont fontCollegamento()
{
    QFont f = fontTahoma(9.75, true);
    f.setUnderline(true);
    return f;
}

QColor colore(quint32 v)
{
    if (!(v & 0x80000000u))
        return coloreBGR(v);
    const QPalette p = QApplication::palette();
    switch (v & 0xFFu) {
    case 0x05: return p.color(QPalette::Base);        // window background
    case 0x08: return p.color(QPalette::Text);        // window text
    case 0x0C: return p.color(QPalette::Dark);        // application workspace
    case 0x0D: return p.color(QPalette::Highlight);
    case 0x0E: return p.color(QPalette::HighlightedText);
    case 0x0F: return p.color(QPalette::Button);      // button face
    case 0x10: return p.color(QPalette::Dark);        // button shadow
    case 0x11: return p.color(QPalette::Disabled, QPalette::Text); // grey text
    case 0x12: return p.color(QPalette::ButtonText);
    case 0x14: return p.color(QPalette::Light);       // button highlight
    case 0x18: return p.color(QPalette::ToolTipBase);
    default: return p.color(QPalette::Window);
    }
}

void coloreTesto(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

void coloreSfondo(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QRect tw(int x, int y, int w, int h)
{
    return QRect(twips(x), twips(y), twips(w), twips(h));
}

void posiziona(QWidget *w, int x, int y, int larghezza, int altezza)
{
    w->setGeometry(tw(x, y, larghezza, altezza));
}

void allargaPerTesto(QLabel *l)
{
    const QString testo = l->text();
    if (testo.isEmpty())
        return;
    const QFontMetrics fm(l->font());
    const int margine = 2 * (l->margin() + l->frameWidth()) + 4;
    const int riga = fm.horizontalAdvance(testo) + margine;
    int serve = riga;
    if (l->wordWrap()) {
        int parola = 0;
        for (const QString &p : testo.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            parola = qMax(parola, fm.horizontalAdvance(p) + margine);
        serve = qMax(parola, qMin(l->width(), riga));
        while (serve < riga && l->heightForWidth(serve) > l->height())
            serve += 4;
    }
    if (serve <= l->width())
        return;
    const int dx = (l->alignment() & Qt::AlignHCenter) ? (serve - l->width()) / 2 : 0;
    l->setGeometry(l->x() - dx, l->y(), serve, l->height());
}

void aCapoOltre(QLabel *l, int massimo)
{
    l->setWordWrap(false);
    l->setMinimumSize(0, 0);
    l->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (massimo > 0 && l->sizeHint().width() > massimo) {
        l->setText(senzaACapoInterni(l->text(), l->fontMetrics(), massimo));
        l->setWordWrap(true);
        l->setFixedWidth(massimo);
        l->setFixedHeight(l->heightForWidth(massimo));
    }
}

int larghezzaIndivisibile(const QLabel *l, bool primaDellaParentesi)
{
    const QFontMetrics fm = l->fontMetrics();
    int massimo = 0;
    const QString unito = senzaACapoInterni(l->text(), fm, std::numeric_limits<int>::max(), primaDellaParentesi);
    for (const QString &pezzo : unito.split(u' ', Qt::SkipEmptyParts))
        massimo = std::max(massimo, fm.horizontalAdvance(pezzo));
    return massimo;
}

void unitaIntere(QLabel *l)
{
    l->setText(senzaACapoInterni(l->text(), l->fontMetrics(), std::numeric_limits<int>::max(), false));
}

ImageButton *creaCollegamento(QWidget *parent, const char *nome, const QRect &dove)
{
    auto *l = new ImageButton(parent);
    l->setObjectName(QString::fromLatin1(nome));
    if (!dove.isNull())
        l->setGeometry(dove);
    l->setFont(fontCollegamento());
    coloreTesto(l, colore(0xFF0000));
    l->setAlignment(Qt::AlignCenter);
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
    if (!dove.isNull())
        l->setGeometry(dove);
    return l;
}

namespace {

// A frame whose title has its own font and colour while the frame itself,
// and so everything it holds, keeps the window's: the title is drawn with
// them and the frame's metrics are those of the title's font.
class Cornice : public QGroupBox {
public:
    Cornice(QWidget *parent, const QFont &font, const QColor &colore)
        : QGroupBox(parent), m_font(font), m_colore(colore)
    {
    }

    // As the frame's own, with the title measured in the title's font.
    QSize minimumSizeHint() const override
    {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        const QFontMetrics fm(m_font);
        const QSize base(fm.horizontalAdvance(title()) + fm.horizontalAdvance(QLatin1Char(' ')), fm.height());
        return style()->sizeFromContents(QStyle::CT_GroupBox, &option, base, this)
            .expandedTo(QWidget::minimumSizeHint());
    }

protected:
    void initStyleOption(QStyleOptionGroupBox *option) const override
    {
        QGroupBox::initStyleOption(option);
        option->fontMetrics = QFontMetrics(m_font);
        if (m_colore.isValid())
            option->palette.setColor(QPalette::WindowText, m_colore);
    }

    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        p.setFont(m_font);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        p.drawComplexControl(QStyle::CC_GroupBox, option);
    }

private:
    QFont m_font;
    QColor m_colore;
};

} // namespace

QGroupBox *creaCornice(QWidget *parent, const char *nome, const QColor &titolo)
{
    auto *g = new Cornice(parent, fontTahoma(9.75, true), titolo);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

CollegamentoStampa::CollegamentoStampa(QWidget *parent, std::function<void()> stampa)
    : QObject(parent), m_stampa(std::move(stampa))
{
    m_immagine = new ImageButton(parent);
    m_immagine->setObjectName(QStringLiteral("imgStampa"));
    m_immagine->setPixmap(resourcePixmap(QStringLiteral("STAMPA")));
    m_immagine->setCursor(cursorMano());
    m_etichetta = creaCollegamento(parent, "lbStampa");
    connect(m_immagine, &ImageButton::clicked, this, &CollegamentoStampa::stampa);
    connect(m_etichetta, &ImageButton::clicked, this, &CollegamentoStampa::stampa);
}

void CollegamentoStampa::SettaLingua()
{
    m_etichetta->setText(TestoDaId(931));
}

void CollegamentoStampa::stampa()
{
    if (!m_etichetta->isEnabled() || !m_stampa)
        return;
    // A grid prints as shown: an edit still open in a cell goes in first
    // (the link takes no focus from it), and one refused prints nothing.
    if (!CellEditor::closeAll(m_immagine->window()))
        return;
    m_etichetta->setEnabled(false);
    m_immagine->setEnabled(false);
    // Let the disabled link show before the print takes over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_stampa();
    m_etichetta->setEnabled(true);
    m_immagine->setEnabled(true);
}

void TestiFinestra::aggiungi(QWidget *w, int id, Ruolo ruolo)
{
    m_voci.append({w, id, ruolo});
}

void TestiFinestra::applica() const
{
    for (const Voce &v : m_voci) {
        if (!v.widget)
            continue;
        const QString t = TestoDaId(v.id);
        switch (v.ruolo) {
        case Ruolo::Testo:
            if (auto *l = qobject_cast<QLabel *>(v.widget.data()))
                l->setText(t);
            else if (auto *b = qobject_cast<QAbstractButton *>(v.widget.data()))
                b->setText(t);
            else if (auto *g = qobject_cast<QGroupBox *>(v.widget.data()))
                g->setTitle(t);
            else
                v.widget->setWindowTitle(t);
            break;
        case Ruolo::Titolo:
            if (auto *g = qobject_cast<QGroupBox *>(v.widget.data()))
                g->setTitle(t);
            else
                v.widget->setWindowTitle(t);
            break;
        case Ruolo::Tooltip: v.widget->setToolTip(senzaMnemonico(t)); break;
        }
    }
}

void mostraMessaggio(const Messaggio &m, QWidget *owner)
{
    msgBox(m.testo, m.icona, m.titolo, MsgButtons::Ok, owner);
}

void mostraMessaggi(const QVector<Messaggio> &messaggi, QWidget *owner)
{
    for (const Messaggio &m : messaggi)
        mostraMessaggio(m, owner);
}

namespace {

// The frame the window system has put round a shown window; none before.
QMargins cornicePosta(const QWidget *finestra)
{
    const QWindow *w = finestra->windowHandle();
    return finestra->isVisible() && w ? w->frameMargins() : QMargins();
}

} // namespace

QMargins corniceFinestra(const QWidget *finestra)
{
    const QStyle *stile = finestra->style();
    const int bordo = stile->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
    const int barra = stile->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
    const QMargins nota = cornicePosta(finestra);
    return QMargins(std::max(bordo, nota.left()), std::max(barra + bordo, nota.top()), std::max(bordo, nota.right()),
                    std::max(bordo, nota.bottom()));
}

namespace {

// Whether the window system has put its frame round the window yet.
bool incorniciata(const QWidget *finestra)
{
    return !cornicePosta(finestra).isNull();
}

// A window placed before the window system framed it, watched until its
// first paint, when it is framed where it will be: a frame larger than the
// estimate it was placed with moves it back onto the screen, once.
class AttesaCornice : public QObject {
public:
    static constexpr const char *kNome = "attesaCornice";

    explicit AttesaCornice(QWidget *finestra) : QObject(finestra)
    {
        setObjectName(QLatin1String(kNome));
        finestra->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == parent() && e->type() == QEvent::Paint) {
            auto *finestra = static_cast<QWidget *>(parent());
            finestra->removeEventFilter(this);
            deleteLater();
            if (incorniciata(finestra))
                tieniSulloSchermo(finestra);
        }
        return false;
    }
};

} // namespace

namespace {

// The place nearest to `posto` for the frame's top-left corner at which the
// frame lies within the available area of `schermo`.
QPoint nellArea(const QWidget *finestra, QPoint posto, const QScreen *schermo)
{
    const QRect area = schermo->availableGeometry();
    const QSize fuori = finestra->size().grownBy(corniceFinestra(finestra));
    posto.setX(std::max(area.left(), std::min(posto.x(), area.right() + 1 - fuori.width())));
    posto.setY(std::max(area.top(), std::min(posto.y(), area.bottom() + 1 - fuori.height())));
    return posto;
}

const QScreen *schermoDi(const QWidget *finestra)
{
    return finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
}

void attendiCornice(QWidget *finestra)
{
    if (!incorniciata(finestra)
        && !finestra->findChild<QObject *>(QLatin1String(AttesaCornice::kNome), Qt::FindDirectChildrenOnly))
        new AttesaCornice(finestra);
}

} // namespace

void collocaSulloSchermo(QWidget *finestra, QPoint posto, const QScreen *schermo)
{
    if (!schermo)
        schermo = schermoDi(finestra);
    if (!schermo)
        return;
    posto = nellArea(finestra, posto, schermo);
    if (incorniciata(finestra)) {
        if (posto != finestra->pos())
            finestra->move(posto);
    } else if (!finestra->testAttribute(Qt::WA_WState_Created)) {
        // The frame goes where the window system puts it round the window
        // when it first shows it.
        finestra->move(posto);
    } else {
        // Made but not framed yet (in the middle of being shown): a move
        // would place the client area, caption bar and all, where the frame
        // was meant to go. The client area goes below the frame reckoned.
        const QMargins cornice = corniceFinestra(finestra);
        const QPoint dentro = posto + QPoint(cornice.left(), cornice.top());
        if (dentro != finestra->geometry().topLeft())
            finestra->setGeometry(QRect(dentro, finestra->size()));
    }
    attendiCornice(finestra);
}

void tieniSulloSchermo(QWidget *finestra)
{
    const QScreen *schermo = schermoDi(finestra);
    if (!schermo)
        return;
    // Where the frame stands: known once the window is framed; before, the
    // one reckoned round the client area.
    const QMargins cornice = corniceFinestra(finestra);
    const QPoint qui = incorniciata(finestra) ? finestra->pos()
                                              : finestra->geometry().topLeft() - QPoint(cornice.left(), cornice.top());
    if (nellArea(finestra, qui, schermo) != qui)
        collocaSulloSchermo(finestra, qui, schermo);
    else
        attendiCornice(finestra);
}

} // namespace vesk
