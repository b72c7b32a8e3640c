// The start-up splash: the fading banner, the logos and the hand-over to the main window.
#include "frmintro.h"

#include "app/banner.h"
#include "app/frmmenu.h"
#include "app/immagini.h"
#include "common/helpers.h"
#include "common/kit.h"
#include "platform/ui/widgets.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace vesk {

namespace {

QLabel *logo(QWidget *parent, const QString &risorsa, int x, int y, int w, int h, bool bordo)
{
    auto *l = new QLabel(parent);
    posiziona(l, x, y, w, h);
    l->setPixmap(resourcePixmap(risorsa, l->size()));
    if (bordo)
        l->setFrameShape(QFrame::Box);
    l->hide();
    return l;
}

} // namespace

FrmIntro::FrmIntro(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    registraImmagini();
    setObjectName(QStringLiteral("frmIntro"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips(9375), twips(2145));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, coloreBGR(0x808000));
    setPalette(pal);
    // It takes no input, so it cannot be skipped or closed by the user. Not
    // setEnabled(false): that would grey its banner and logos.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);

    imgBorder = new QFrame(this);
    imgBorder->setFrameShape(QFrame::Box);
    posiziona(imgBorder, 45, 30, 9345, 2085);

    static const int xLettere[4] = {105, 1995, 4350, 6990};
    static const int yLettere[4] = {60, 105, 120, 120};
    static const char *const lettere[4] = {"V", "E", "S", "K"};
    static const int xKrt[4] = {1470, 3030, 5670, 8070};
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLabel(QString::fromLatin1(lettere[i]), this);
        l->setFont(fontBookman(72, true));
        l->move(twips(xLettere[i]), twips(yLettere[i]));
        l->adjustSize();
        m_lettere[i] = l;

        auto *k = new QLabel(testoKRT(i), this);
        k->setFont(fontBookman(12));
        coloreTesto(k, Qt::white);
        k->move(twips(xKrt[i]), twips(1245));
        k->adjustSize();
        m_krt[i] = k;
    }
    disponiBanner(m_lettere, m_krt, xLettere, xKrt);

    lblExpl = new QLabel(
        QStringLiteral("Stima dell'esposizione e rischio dei siti contaminati per la gestione delle bonifiche"), this);
    lblExpl->setFont(fontBookman(9.75, true));
    lblExpl->setAlignment(Qt::AlignCenter);
    coloreTesto(lblExpl, coloreBGR(0xE0E0E0));
    posiziona(lblExpl, 165, 1575, 8895, 315);
    allargaPerTesto(lblExpl);
    lblExpl->hide();

    lbPic = new QLabel(this);
    lbPic->setAutoFillBackground(true);
    QPalette bianco = lbPic->palette();
    bianco.setColor(QPalette::Window, Qt::white);
    lbPic->setPalette(bianco);
    posiziona(lbPic, 9375, 15, 4140, 2100);

    imgVidurer = logo(this, QStringLiteral("LOGO_SEZIONE"), 9420, 30, 1230, 1395, true);
    imgZarno = logo(this, QStringLiteral("LOGO_EMBLEMA"), 10875, 30, 1245, 1305, false);
    imgMorvane = logo(this, QStringLiteral("LOGO_BANDA"), 9435, 1455, 3510, 645, false);

    connect(&m_dissolvenza, &QTimer::timeout, this, &FrmIntro::passoDissolvenza);
    connect(&Timer1, &QTimer::timeout, this, &FrmIntro::tick);
}

void FrmIntro::avvia()
{
    ImpostaSeparatore();
    Timer1.stop();
    m_ticks = 0;
    // AnimaIntro
    imgBorder->move(0, 0);
    for (QLabel *k : m_krt)
        k->hide();
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    show();
    for (QLabel *k : m_krt)
        k->show();
    // The fade: each label in turn one step darker, 10 ms a label.
    m_grigio = 255;
    m_etichetta = 0;
    m_dissolvenza.start(ms(10));
}

void FrmIntro::passoDissolvenza()
{
    coloreTesto(m_krt[m_etichetta], QColor(m_grigio, m_grigio, m_grigio));
    if (++m_etichetta < 4)
        return;
    m_etichetta = 0;
    m_grigio -= 5;
    if (m_grigio >= 0)
        return;
    m_dissolvenza.stop();
    mostraLoghi();
}

void FrmIntro::mostraLoghi()
{
    imgZarno->show();
    imgVidurer->show();
    imgMorvane->show();
    lblExpl->show();
    QTimer::singleShot(ms(1000), this, &FrmIntro::allarga);
}

void FrmIntro::allarga()
{
    // Uncovers the white panel and the logos right of the first width.
    move(x() - twips(500), y());
    resize(imgBorder->width() + imgMorvane->width() + twips(100), height());
    Timer1.start(ms(1000));
}

void FrmIntro::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    imgBorder->resize(width(), height());
    lblExpl->move(imgBorder->x() + twips(100), lblExpl->y());
}

void FrmIntro::tick()
{
    ++m_ticks;
    if (m_ticks == 1) {
        // The splash is idle until the next tick: the main window's controls
        // are built now, so that the menu opens at once. Nothing is loaded yet.
        m_menu = new FrmMenu;
        m_menu->setAttribute(Qt::WA_DeleteOnClose);
    } else if (m_ticks == 2) {
        Timer1.stop();
        ApriMenu();
    }
}

void FrmIntro::ApriMenu()
{
    emit fineAnimazione();
    FrmMenu *menu = m_menu ? m_menu.data() : new FrmMenu;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The splash is still in front: the language questions open over it.
    menu->carica(this);
    menu->mostra();
    emit menuAperto(menu);
    m_chiudibile = true;
    close();
}

void FrmIntro::closeEvent(QCloseEvent *e)
{
    if (m_chiudibile)
        e->accept();
    else
        e->ignore();
}

bool FrmIntro::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        e->accept(); // swallowed: nothing skips the splash
        return true;
    default:
        return QWidget::event(e);
    }
}

} // namespace vesk
