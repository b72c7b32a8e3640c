// The conceptual site model window.
#include "sitemodel/frmflow.h"

#include "common/kit.h"
#include "common/language.h"
#include "common/messaggio.h"
#include "model/model_db.h"
#include "sitemodel/archivio.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace vesk {

using flow::Casella;
using flow::Gruppo;
using flow::Pannello;
namespace misura = flow::misura;

namespace {

// The tooltip of a pathway box.
constexpr int kSuggerimentoPercorso = 382;

void sfondo(QWidget *w, quint32 bgr) { coloreSfondo(w, colore(bgr)); }

QRect pixel(int left, int top, int width, int height)
{
    return flow::Rettangolo{double(left), double(top), double(width), double(height)}.pixel();
}

// A box's place inside its panel (twips): the receptors as designed, the
// pathway boxes stacked evenly inside the panel's border.
QRect postoInterno(Casella c, int indice, int quante, QSize pannello)
{
    switch (c) {
    case Casella::lcDest_Res: return pixel(0, 0, pannello.width(), misura::AltezzaDestRes);
    case Casella::lcDest_Com:
        return pixel(0, misura::AltezzaDestRes + misura::AltezzaLbUomo, pannello.width(), misura::AltezzaDestCom);
    case Casella::ckDest_Sott: return pixel(0, 0, pannello.width(), misura::AltezzaDestSott);
    case Casella::ckDest_Sup:
        return pixel(0, misura::AltezzaDestSott + misura::AltezzaLbRisIdr, pannello.width(), misura::AltezzaDestSup);
    default: break;
    }
    const int alto = (pannello.height() - 30) / quante;
    return pixel(45, 15 + indice * alto, pannello.width() - 90, alto);
}

// Shrinks a text's font by quarter points until entra() holds, so that no
// caption is cut whatever the language or the fonts at hand.
template <class Entra>
void adatta(QWidget *w, double punti, Entra entra)
{
    QFont f = w->font();
    f.setPointSizeF(punti);
    w->setFont(f);
    while (!entra() && f.pointSizeF() > 6.0) {
        f.setPointSizeF(f.pointSizeF() - 0.25);
        w->setFont(f);
    }
}

} // namespace

void ApriModelloConcettuale(QWidget *parent)
{
    mostraModale<FrmFlow>(parent, [parent](FrmFlow &f) {
        // Maximised; the screen's room also where no window manager maximises.
        const QScreen *s = parent ? parent->screen() : QGuiApplication::primaryScreen();
        if (s)
            f.setGeometry(s->availableGeometry());
        f.setWindowState(Qt::WindowMaximized);
    });
}

FrmFlow::FrmFlow(QWidget *parent) : VeskWindow(parent)
{
    setObjectName(QStringLiteral("frmFlow"));
    // Fixed single border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFont(fontTahoma(8.25, false));
    // Inert captions in the platform's grey, readable on the light greys.
    QPalette p = palette();
    p.setColor(QPalette::Disabled, QPalette::WindowText, colore(0x808080));
    p.setColor(QPalette::Disabled, QPalette::Text, colore(0x808080));
    setPalette(p);
    setChiusuraConEsc(true);
    costruisci();
    resize(twips(15400), twips(11200));
}

FrmFlow::~FrmFlow() = default;

QWidget *FrmFlow::pannello(Pannello p) const { return m_pannelli[std::size_t(p)]; }

void FrmFlow::setSchermo(QSize pixel)
{
    m_schermo = pixel;
    disponi();
}

void FrmFlow::costruisci()
{
    frTestata = new QFrame(this);
    frTestata->setObjectName(QStringLiteral("frTestata"));
    frTestata->setFrameShape(QFrame::StyledPanel);
    for (int k = 0; k < 3; ++k) {
        auto *l = new QLabel(frTestata);
        l->setObjectName(QStringLiteral("lbTestata%1").arg(k));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(fontTahoma(8.25, true));
        lbTestata[std::size_t(k)] = l;
    }
    frOperazioni = new QFrame(this);
    frOperazioni->setObjectName(QStringLiteral("frOperazioni"));
    frOperazioni->setFrameShape(QFrame::StyledPanel);
    creaPulsantiSalvaEsci(QPoint(), QPoint());
    imgSalva->setParent(frOperazioni);
    imgEsci->setParent(frOperazioni);

    for (Gruppo g : flow::kGruppi) {
        auto *pic = new QWidget(this);
        pic->setObjectName(QStringLiteral("pic") + flow::nomeQt(flow::dati(flow::dati(g).sorgente).nome));
        pic->setAutoFillBackground(true);
        pic->resize(flow::misuraSorgente(g) / flow::kTwipsPerPixel);
        m_sorgenti[std::size_t(g)] = pic;
    }
    lcConcSuolo = new ImageButton(this);
    lcConcSuolo->setObjectName(QStringLiteral("lcConcSuolo"));
    lcConcSuolo->setFrameShape(QFrame::Box);
    lcConcSuolo->setAlignment(Qt::AlignCenter);
    lcConcSuolo->setWordWrap(true);
    lcConcSuolo->setFont(fontTahoma(8.25, true));
    lcConcSuolo->setCursor(cursorMano());
    connect(lcConcSuolo, &ImageButton::clicked, this, &FrmFlow::apriConcentrazioni);

    for (int k = 0; k < flow::kNumPannelli; ++k) {
        const Pannello p = Pannello(k);
        auto *f = new QFrame(this);
        f->setObjectName(flow::nomeQt(flow::dati(p).nome));
        f->setFrameShape(QFrame::Panel);
        f->setFrameShadow(QFrame::Sunken);
        f->resize(flow::misuraPannello(p) / flow::kTwipsPerPixel);
        m_pannelli[std::size_t(k)] = f;
    }
    auto *uomo = pannello(Pannello::frUomo);
    auto *acqua = pannello(Pannello::frRis_Idr);
    lbUomo = new QLabel(uomo);
    lbUomo->setObjectName(QStringLiteral("lbUomo"));
    lbUomo->setGeometry(pixel(0, misura::AltezzaDestRes, flow::misuraPannello(Pannello::frUomo).width(),
                              misura::AltezzaLbUomo));
    lbRisIdr = new QLabel(acqua);
    lbRisIdr->setObjectName(QStringLiteral("lbRisIdr"));
    lbRisIdr->setGeometry(pixel(0, misura::AltezzaDestSott, flow::misuraPannello(Pannello::frRis_Idr).width(),
                                misura::AltezzaLbRisIdr));
    for (QLabel *l : {lbUomo, lbRisIdr}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFont(fontTahoma(8.25, true));
    }

    for (Casella c : flow::tutteLeCaselle()) {
        const flow::DatiCasella &d = flow::dati(c);
        auto *b = new VbCheckBox(this);
        b->setObjectName(flow::nomeQt(d.nome));
        if (d.ruolo == flow::Ruolo::Sorgente) {
            // Bold, tick right of the text, filling its picture box.
            b->setParent(m_sorgenti[std::size_t(d.gruppo)]);
            b->setGeometry(m_sorgenti[std::size_t(d.gruppo)]->rect());
            b->setFont(fontTahoma(8.25, true));
            b->setTickRight(true);
        } else {
            const auto p = Pannello(d.pannello);
            int indice = 0, quante = 0;
            for (Casella altra : flow::tutteLeCaselle()) {
                if (flow::dati(altra).pannello != d.pannello)
                    continue;
                if (altra == c)
                    indice = quante;
                ++quante;
            }
            b->setParent(pannello(p));
            b->setGeometry(postoInterno(c, indice, quante, flow::misuraPannello(p)));
        }
        connect(b, &VbCheckBox::valueClicked, this, [this, c] { valoreCambiato(c); });
        connect(b, &VbCheckBox::mousePressed, this, [this, c](Qt::MouseButton p) { premuto(c, p); });
        m_caselle[std::size_t(c)] = b;
    }
    m_testi.aggiungi(this, 501, TestiFinestra::Ruolo::Titolo);
    for (int k = 0; k < 3; ++k)
        m_testi.aggiungi(lbTestata[std::size_t(k)], 502 + k);
    for (Casella c : flow::tutteLeCaselle())
        m_testi.aggiungi(casella(c), flow::dati(c).idTesto);
    // A right press is the only way to a pathway's window: its box says so.
    for (const flow::FinestraPercorso &f : flow::finestrePercorsi())
        m_testi.aggiungi(casella(f.casella), kSuggerimentoPercorso, TestiFinestra::Ruolo::Tooltip);
    m_testi.aggiungi(lbUomo, 152);
    m_testi.aggiungi(lbRisIdr, 155);
    InizializzaControlli();
    aggiorna();
}

void FrmFlow::InizializzaControlli()
{
    // The headings and the save/exit band grey and active; the two receptor
    // labels light grey and off for the whole opening.
    // (The heading strip stays enabled here: a disabled container would grey
    // the headings it holds.)
    sfondo(frTestata, flow::colore::Fascia);
    for (QLabel *l : lbTestata)
        sfondo(l, flow::colore::Fascia);
    sfondo(frOperazioni, flow::colore::Fascia);
    for (QLabel *l : {lbUomo, lbRisIdr}) {
        sfondo(l, flow::colore::Spento);
        l->setEnabled(false);
    }
    m_modello.InizializzaControlli();
}

bool FrmFlow::apertura()
{
    if (!apriConnessione(404, 311))
        return false;
    InizializzaControlli();
    SettaLingua();
    try {
        m_modello.CaricaDati(LeggiCaratteristicheSito(*dbProgetto()));
        m_modello.ControllaLNAPL(flow::SostanzaLnaplSelezionata(*dbProgetto()));
    } catch (const db::DbError &e) {
        // Nothing was written: the window closes with the one message.
        MessaggioErrore(404, e, TestoDaId(311));
        chiudiConnessione();
        return false;
    }
    aggiorna();
    return true;
}

void FrmFlow::SettaLingua()
{
    m_testi.applica();
    // The label's caption starts with a line break.
    lcConcSuolo->setText(QLatin1Char('\n') + TestoDaId(509));
    SettaPulsanti();
    adattaTesti();
}

void FrmFlow::adattaTesti()
{
    for (Casella c : flow::tutteLeCaselle()) {
        VbCheckBox *b = casella(c);
        adatta(b, 8.25, [b] { return b->captionFits(); });
    }
    for (QLabel *l : {lbUomo, lbRisIdr})
        adatta(l, 8.25, [l] { return l->fontMetrics().horizontalAdvance(l->text()) <= l->width() - 4; });
    adattaEtichette();
}

void FrmFlow::adattaEtichette()
{
    adatta(lcConcSuolo, 8.25, [this] {
        return lcConcSuolo->heightForWidth(lcConcSuolo->width()) <= lcConcSuolo->height();
    });
    for (QLabel *l : lbTestata)
        adatta(l, 8.25, [l] { return l->fontMetrics().horizontalAdvance(l->text()) <= l->width() - 4; });
}

void FrmFlow::resizeEvent(QResizeEvent *e)
{
    VeskWindow::resizeEvent(e);
    disponi();
}

void FrmFlow::disponi()
{
    // The layout reads the outer size, frame and title bar included.
    const QSize esterno = size() + (frameGeometry().size() - geometry().size());
    const QScreen *s = screen();
    const QSize schermo = m_schermo.value_or(s ? s->size() : QSize());
    m_disposizione = flow::CalcolaDisposizione(esterno.width() * flow::kTwipsPerPixel,
                                               esterno.height() * flow::kTwipsPerPixel, schermo);
    const flow::Disposizione &d = m_disposizione;
    frTestata->setGeometry(d.frTestata.pixel());
    for (std::size_t k = 0; k < 3; ++k)
        lbTestata[k]->setGeometry(d.lbTestata[k].pixel());
    frOperazioni->setGeometry(d.frOperazioni.pixel());
    imgSalva->setGeometry(d.imgSalva.pixel());
    imgEsci->setGeometry(d.imgEsci.pixel());
    for (Gruppo g : flow::kGruppi) {
        QWidget *pic = m_sorgenti[std::size_t(g)];
        pic->setGeometry(d.sorgenti[std::size_t(g)].pixel());
        casella(flow::dati(g).sorgente)->setGeometry(pic->rect());
    }
    lcConcSuolo->setGeometry(d.lcConcSuolo.pixel());
    for (std::size_t k = 0; k < m_pannelli.size(); ++k)
        m_pannelli[k]->setGeometry(d.pannelli[k].pixel());
    // The headings' widths follow the window; the label's caption is fitted
    // again once the label has its real size (the texts are set at load,
    // before the window is first laid out).
    adattaEtichette();
    update();
}

void FrmFlow::aggiorna()
{
    m_mostrando = true;
    for (Casella c : flow::tutteLeCaselle()) {
        VbCheckBox *b = casella(c);
        b->setValue(m_modello.valore(c));
        b->setEnabled(m_modello.abilitata(c));
        b->setBackColor(colore(m_modello.colore(c)));
    }
    m_mostrando = false;
    for (int k = 0; k < flow::kNumPannelli; ++k) {
        const Pannello p = Pannello(k);
        QFrame *f = m_pannelli[std::size_t(k)];
        f->setEnabled(m_modello.abilitato(p));
        sfondo(f, m_modello.colore(p));
    }
    lcConcSuolo->setEnabled(m_modello.concentrazioniAbilitate());
    sfondo(lcConcSuolo, m_modello.coloreConcentrazioni());
    update();
}

void FrmFlow::valoreCambiato(Casella c)
{
    if (m_mostrando)
        return;
    // The user's click changed the box: the model runs its Click and the rules.
    m_modello.setValore(c, casella(c)->value());
    aggiorna();
}

void FrmFlow::premuto(Casella c, Qt::MouseButton pulsante)
{
    if (pulsante != Qt::RightButton)
        return;
    const flow::Apertura a = m_modello.premutoDestro(c);
    switch (a.esito) {
    case flow::Apertura::Esito::Nulla: return;
    case flow::Apertura::Esito::MancanoRecettori:
        msgBox(TestoDaId(400), MsgIcon::Warning, QStringLiteral("VESK"), MsgButtons::Ok, this);
        return;
    case flow::Apertura::Esito::Finestra:
        // A pathway window not yet connected opens nothing.
        Comandi::apriFinestra(a.finestra, this, a.argomenti);
        return;
    }
}

void FrmFlow::apriConcentrazioni()
{
    const auto uscite = Comandi::apriFinestra(flow::kFinestraConcentrazioni, this, m_modello.argomentiConcentrazioni());
    if (!uscite)
        return;
    m_modello.concentrazioniChiuse(uscite->value(uscita::Abilita_PE_ProdLib).toBool());
    aggiorna();
}

void FrmFlow::onSalva()
{
    if (!dbProgetto() || progettoCambiatoAltrove())
        return;
    try {
        ScriviCaratteristicheSito(*dbProgetto(), m_modello.SalvaDati());
    } catch (const db::DbError &e) {
        // The row stays as it was and the window stays open with the edits.
        msgBox(testoErrore(315, e.number(), descrizioneErroreDb(e)) + QLatin1Char('\n') + TestoDaId(311),
               MsgIcon::Critical, QStringLiteral("SalvaDati"), MsgButtons::Ok, this);
        return;
    }
    accept();
}

void FrmFlow::done(int r)
{
    chiudiConnessione();
    VeskWindow::done(r);
}

void FrmFlow::paintEvent(QPaintEvent *e)
{
    VeskWindow::paintEvent(e);
    // Beneath the boxes and frames, which hide what runs under them.
    QPainter p(this);
    p.setPen(QPen(colore(0x80000005), 1)); // the system's window background
    for (const flow::Segmento &s : m_disposizione.separatori)
        p.drawLine(s.pixel());
    for (int k = 0; k < flow::kNumLinee; ++k) {
        const auto l = flow::Linea(k);
        if (!m_modello.visibile(l))
            continue;
        const flow::DatiLinea &d = flow::dati(l);
        QPen penna(colore(flow::dati(d.gruppo).coloreLinee), 2);
        if (d.tratto == flow::TrattoLinea::LineaPuntoPunto)
            penna.setStyle(Qt::DashDotDotLine);
        p.setPen(penna);
        p.drawLine(m_disposizione[l].pixel());
    }
}

} // namespace vesk
