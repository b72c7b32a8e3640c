// The level-1 screening window.
#include "contaminants/frmanalisi.h"

#include "common/kit.h"
#include "common/language.h"
#include "common/messaggio.h"
#include "common/vesk.h"
#include "platform/grid/grid.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

namespace vesk {

namespace {

// These colours are shared by the legend swatches that costruisci builds and the cell colours that
// VedoConfronto sets, so each legend entry shows the colour its cells get. The groundwater colour
// is kFaldaDM or kFaldaLag, picked by the comparison type in both places.
const QColor kNome = coloreBGR(0x800000);
const QColor kRes = coloreBGR(0x0080FF);
const QColor kInd = coloreBGR(0x0000FF);
const QColor kResInd = coloreBGR(0x004080);
const QColor kFaldaDM = coloreBGR(0xFFFFC0);
const QColor kFaldaLag = coloreBGR(0xFFFF00);
const QColor kStato = coloreBGR(0xFFFFC0);
const QColor kGrigio = coloreBGR(0xC0C0C0);

// Starts from the widget's own font, so the family is kept and only the size and weight change.
// The caller still has to apply the result.
QFont grassetto(QWidget *w, double punti = 8.25)
{
    QFont f = w->font();
    f.setPointSizeF(punti);
    f.setBold(true);
    return f;
}

// A boxed legend swatch. The background is filled from the Window palette role, which only paints
// because autoFillBackground is on. Every swatch has the same left edge and size, and only top
// differs, so the rows stack.
QLabel *campione(QWidget *parent, const QColor &colore, int top)
{
    auto *l = new QLabel(parent);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colore);
    l->setPalette(p);
    l->setGeometry(tw(135, top, 870, 255));
    return l;
}

} // namespace

FrmAnalisi::FrmAnalisi(TipoConfronto tipo, bool suoloSI, bool faldaSI, QWidget *parent)
    : VeskWindow(parent), m_tipo(tipo), m_suoloSI(suoloSI),
      // The people comparison never shows groundwater data.
      m_faldaSI(faldaSI && tipo != TipoConfronto::LagUomo)
{
    // Both LAG comparisons share one object name and DM471 has its own.
    setObjectName(tipo == TipoConfronto::DM471 ? QStringLiteral("frmAnalisi")
                                               : QStringLiteral("frmAnalisi_LAS"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFont(fontTahoma());
    setChiusuraConEsc(true);
    // The widgets must exist before SettaLingua, which writes into them and then sizes the limits
    // box by the wrapped text heights.
    costruisci();
    SettaLingua();
    resize(twips(14000), twips(9000));
    // Without its project the window closes as it opens, as with no data.
    if (apriConnessione())
        VedoConfronto();
    else
        bNessunDato = true;
}

FrmAnalisi::~FrmAnalisi() = default;

void FrmAnalisi::costruisci()
{
    // The two bands are plain framed labels. The geometry set here is only a starting point,
    // because disponiBande replaces it with the real column positions once there is data.
    frSuolo = new QLabel(this);
    frSuolo->setObjectName(QStringLiteral("frSuolo"));
    frFalda = new QLabel(this);
    frFalda->setObjectName(QStringLiteral("frFalda"));
    for (QLabel *banda : {frSuolo, frFalda}) {
        // A header band whose caption shows above the grid that covers the rest.
        banda->setFrameShape(QFrame::Box);
        banda->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        banda->setFont(grassetto(banda));
    }
    frSuolo->setGeometry(tw(3555, 75, 6130, 510));
    frFalda->setGeometry(tw(9685, 75, 4300, 465));

    GrigliaSostanze = new Grid(this);
    GrigliaSostanze->setObjectName(QStringLiteral("GrigliaSostanze"));
    GrigliaSostanze->move(twips(60), twips(285));

    // The status line wraps, and disponi gives it the height its text needs, at least 315 twips.
    lbStatus = new QLabel(this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    lbStatus->setFrameShape(QFrame::Box);
    lbStatus->setAutoFillBackground(true);
    lbStatus->setAlignment(Qt::AlignCenter);
    lbStatus->setWordWrap(true);
    lbStatus->setFont(grassetto(lbStatus, 11.25));
    QPalette p = lbStatus->palette();
    p.setColor(QPalette::Window, kStato);
    lbStatus->setPalette(p);

    frLegenda = new QGroupBox(this);
    frLegenda->setObjectName(QStringLiteral("frLegenda"));
    const bool dm = m_tipo == TipoConfronto::DM471;
    // testo points at the member pointer itself, so the loop below fills lbSupRes, lbSupIND,
    // lbSupRES_IND and lbFalda directly.
    struct Riga {
        QColor colore;
        int top;
        QLabel **testo;
        const char *nome;
    };
    // Only the fourth row changes with the type: its colour and its object name.
    const Riga righe[] = {
        {kRes, 240, &lbSupRes, "lbSupRes"},
        {kInd, 600, &lbSupIND, "lbSupIND"},
        {kResInd, 1005, &lbSupRES_IND, "lbSupRES_IND"},
        {dm ? kFaldaDM : kFaldaLag, 1395, &lbFalda, dm ? "lbCMA" : "lbLAGFalda"},
    };
    for (const Riga &r : righe) {
        QLabel *sw = campione(frLegenda, r.colore, r.top);
        auto *uguale = new QLabel(QStringLiteral("="), frLegenda);
        uguale->setGeometry(tw(1155, r.top, 200, 255));
        *r.testo = new QLabel(frLegenda);
        (*r.testo)->setObjectName(QString::fromLatin1(r.nome));
        (*r.testo)->setGeometry(tw(1455, r.top, 4400, 255));
        // The three widgets of the groundwater row are kept together so VedoConfronto can hide or
        // show the whole row at once.
        if (r.testo == &lbFalda)
            m_rigaFalda = {sw, uguale, lbFalda};
    }
    frLimitiSuolo = new QFrame(frLegenda);
    frLimitiSuolo->setObjectName(QStringLiteral("frLimitiSuolo"));
    frLimitiSuolo->setFrameShape(QFrame::Box);
    frLimitiSuolo->setAutoFillBackground(true);
    QPalette g = frLimitiSuolo->palette();
    g.setColor(QPalette::Window, kGrigio);
    frLimitiSuolo->setPalette(g);
    frLimitiSuolo->setGeometry(tw(5985, 135, 5325, 1425));
    lbTitoloLimiti = new QLabel(frLimitiSuolo);
    lbTitoloLimiti->setFont(grassetto(lbTitoloLimiti, 9));
    lbTitoloLimiti->setGeometry(tw(120, 60, 5000, 285));
    lbLAG = new QLabel(frLimitiSuolo);
    lbLAG->setObjectName(QStringLiteral("lbLAG"));
    lbRES = new QLabel(frLimitiSuolo);
    lbRES->setObjectName(QStringLiteral("lbRES"));
    lbIND = new QLabel(frLimitiSuolo);
    lbIND->setObjectName(QStringLiteral("lbIND"));
    // The LAG line comes first and only in the LAG window.
    for (QLabel *l : {lbLAG, lbRES, lbIND}) {
        l->setWordWrap(true);
        l->setGeometry(tw(120, 400, 5100, 300));
    }
    lbLAG->setVisible(!dm);

    frOperazioni = new QGroupBox(this);
    frOperazioni->setObjectName(QStringLiteral("frOperazioni"));
    // The button is created at the origin and then moved into the operations group. disponi places
    // it and SettaLingua dresses it.
    creaPulsanteChiudi(QPoint(), 106);
    imgSalva->setParent(frOperazioni);
}

void FrmAnalisi::SettaLingua()
{
    // For the LAG types the title is text 910 followed by a space and text 136 (people) or 137
    // (groundwater) in lower case. DM471 uses text 910 alone.
    QString titolo = TestoDaId(910);
    if (m_tipo != TipoConfronto::DM471)
        titolo += QLatin1Char(' ') + TestoDaId(m_tipo == TipoConfronto::LagUomo ? 136 : 137).toLower();
    setWindowTitle(titolo);
    frSuolo->setText(TestoDaId(911));
    frFalda->setText(TestoDaId(912));
    lbSupRes->setText(TestoDaId(913));
    lbSupIND->setText(TestoDaId(914));
    lbSupRES_IND->setText(TestoDaId(915));
    lbFalda->setText(TestoDaId(m_tipo == TipoConfronto::DM471 ? 916 : 905));
    lbTitoloLimiti->setText(TestoDaId(917));
    lbLAG->setText(TestoDaId(918));
    lbRES->setText(TestoDaId(919));
    lbIND->setText(TestoDaId(920));
    imgSalva->dress(QStringLiteral("SALVA"), TestoDaId(106));
    // This must run after the texts are set, because each line's height comes from its wrapped
    // text.
    disponiLimiti();
}

void FrmAnalisi::disponiLimiti()
{
    // Each line as tall as its text: a long one wraps instead of running into
    // the next, and the box grows to hold them all.
    int y = lbTitoloLimiti->geometry().bottom() + 1 + twips(40);
    for (QLabel *l : {lbLAG, lbRES, lbIND}) {
        if (l == lbLAG && m_tipo == TipoConfronto::DM471)
            continue;
        const int h = qMax(twips(300), l->heightForWidth(l->width()));
        l->setGeometry(l->x(), y, l->width(), h);
        y += h + twips(20);
    }
    frLimitiSuolo->resize(frLimitiSuolo->width(), qMax(twips(1425), y + twips(60)));
}

void FrmAnalisi::VedoConfronto()
{
    Grid *g = GrigliaSostanze;
    // Cleared before loading, so only an empty table sets it again.
    bNessunDato = false;
    try {
        m_tabella = PreparaConfronto(*dbProgetto(), m_tipo, m_suoloSI, m_faldaSI);
    } catch (const db::DbError &e) {
        // After a database error the table is left empty, so the branch below also gives the
        // no-data message and the window closes when it is shown.
        MessaggioErrore(312, e, TestoDaId(313));
        m_tabella = TabellaConfronto();
    }
    const TabellaConfronto &t = m_tabella;
    // With no columns there is nothing to draw. The message is given here and bNessunDato makes
    // showEvent close the window.
    if (t.colonne.isEmpty()) {
        g->hide();
        msgBox(TestoDaId(318), MsgIcon::Critical, TestoDaId(319), MsgButtons::Ok, this);
        bNessunDato = true;
        return;
    }
    mostraMessaggi(t.avvisi, this);
    // The note is cleared when soil limits exist, so no earlier text is left behind.
    lbStatus->setText(t.senzaLimitiSuolo ? TestoDaId(kTestoSenzaLimitiSuolo) : QString());

    const int n = int(t.colonne.size());
    g->setCols(n);
    // Row 0 holds the headings and column 0 holds the names; both stay fixed while scrolling.
    g->setRows(1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    const bool dm = m_tipo == TipoConfronto::DM471;
    for (int c = 0; c < n; ++c) {
        g->setColWidth(c, t.colonne.at(c).larghezza);
        g->setTextMatrix(0, c, TestoDaId(t.colonne.at(c).intestazione));
        // Column 0, and in DM471 also column 1, keep the grid's default alignment here. Every
        // other column gets a left-aligned heading and right-aligned values.
        if (c == 0 || (dm && c == 1))
            continue;
        g->setFixedAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignTop);
    }
    g->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    g->setFixedAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    g->setHeadingWordWrap(true);
    g->setRowHeight(0, 480);

    // The Base colour is the background for a soil cell with no exceedance. It is also the text
    // colour on the Ind and ResInd backgrounds.
    const QColor finestra = palette().color(QPalette::Base);
    const QColor faldaOltre = dm ? kFaldaDM : kFaldaLag;
    for (const RigaConfronto &r : t.righe) {
        g->addRow(r.testi);
        // The row just added is the last one, so its index is rows() - 1.
        const int riga = g->rows() - 1;
        // Each grid row carries its contaminant id.
        g->setRowData(riga, r.idContaminante);
        g->setCellForeColor(riga, 0, kNome);
        // The soil cell is coloured only when a soil column exists, and the groundwater cell only
        // when a groundwater column exists and that row exceeds its limit.
        if (t.colonnaSuolo >= 0) {
            const int c = t.colonnaSuolo;
            switch (r.suolo) {
            case EsitoSuolo::Nessuno:
                g->setCellBackColor(riga, c, finestra);
                break;
            case EsitoSuolo::Res:
                g->setCellBackColor(riga, c, kRes);
                break;
            case EsitoSuolo::Ind:
                g->setCellBackColor(riga, c, kInd);
                g->setCellForeColor(riga, c, finestra);
                break;
            case EsitoSuolo::ResInd:
                g->setCellBackColor(riga, c, kResInd);
                g->setCellForeColor(riga, c, finestra);
                break;
            }
        }
        if (t.colonnaFalda >= 0 && r.falda)
            g->setCellBackColor(riga, t.colonnaFalda, faldaOltre);
    }
    // Long names show whole; the bands follow the columns wherever they go.
    g->widenColToText(0);
    // The first data cell becomes current only when at least one data row exists below the
    // heading.
    if (g->rows() > 1)
        g->setCurrent(1, 1);
    g->show();

    frSuolo->setVisible(m_suoloSI);
    // m_faldaSI is forced false for LagUomo in the constructor, so that window never shows the
    // groundwater band.
    frFalda->setVisible(m_faldaSI);
    // The DM471 legend always explains its groundwater colour; the LAG one
    // only when groundwater data are shown.
    for (QLabel *l : std::as_const(m_rigaFalda))
        l->setVisible(dm || m_faldaSI);
}

void FrmAnalisi::disponiBande()
{
    // With no table the column indices are -1, so the bands keep their starting geometry.
    if (bNessunDato)
        return;
    // The bands stand over the columns they head, wherever the grid put them.
    Grid *g = GrigliaSostanze;
    // cellRect is relative to the grid, so the grid's x is added to get window coordinates for the
    // bands.
    auto sinistra = [g](int c) { return g->x() + g->cellRect(0, c).left(); };
    auto destra = [g](int c) { return g->x() + g->cellRect(0, c).right() + 1; };
    const int alto = twips(75);
    if (m_tabella.colonnaSuolo >= 0) {
        const int c = m_tabella.colonnaSuolo;
        // The soil band spans its column and the two after it, plus 30 twips. It is 510 twips tall
        // from y = 75, while the grid starts at 285, so only the top 210 twips show as a caption
        // above the grid.
        frSuolo->setGeometry(sinistra(c), alto, destra(c + 2) - sinistra(c) + twips(30), twips(510));
    }
    if (m_tabella.colonnaFalda >= 0) {
        const int c = m_tabella.colonnaFalda;
        // When a soil band exists, the groundwater band overlaps its right edge by 10 twips so the
        // two frames share a border. Otherwise it starts at its own column and spans two columns.
        const int x = m_tabella.colonnaSuolo >= 0 ? frSuolo->geometry().right() + 1 - twips(10) : sinistra(c);
        frFalda->setGeometry(x, alto, destra(c + 1) - x, twips(465));
    }
    // Raising the grid puts it above the lower part of both bands.
    g->raise();
}

void FrmAnalisi::showEvent(QShowEvent *e)
{
    VeskWindow::showEvent(e);
    // Nothing to show: the message was given while loading.
    if (bNessunDato)
        QTimer::singleShot(0, this, &QDialog::reject);
}

void FrmAnalisi::resizeEvent(QResizeEvent *e)
{
    VeskWindow::resizeEvent(e);
    disponi();
}

void FrmAnalisi::disponi()
{
    const int W = width();
    const int H = height();
    // The layout is stacked from the bottom: the operations group is 720 twips high, 100 above the
    // bottom edge; the legend is 2040 twips high above it; the status line sits above the legend;
    // and the grid fills the space down to 100 twips above the status line.
    frOperazioni->setGeometry(twips(50), H - twips(720) - twips(100), W - twips(200), twips(720));
    frLegenda->setGeometry(frOperazioni->x(), frOperazioni->y() - twips(2040), frOperazioni->width(),
                           twips(2040));
    const int alto = qMax(twips(315), lbStatus->heightForWidth(frOperazioni->width()));
    lbStatus->setGeometry(frOperazioni->x(), frLegenda->y() - alto, frOperazioni->width(), alto);
    GrigliaSostanze->resize(frOperazioni->width(), lbStatus->y() - GrigliaSostanze->y() - twips(100));
    imgSalva->setGeometry(frOperazioni->width() / 2 - twips(480), twips(165), twips(480), twips(480));
    // A resize moves the grid's columns, so the bands are realigned after every layout pass.
    disponiBande();
}

namespace {

void confronto(QWidget *parent, TipoConfronto tipo)
{
    VerificaConfronto v;
    try {
        // The window then takes up this same connection rather than opening
        // its own.
        auto db = db::Database::reopen(modVesk().sPercorsoDB);
        // If the database throws, the message is shown and no window opens. A non-zero rifiuto
        // also stops here with its own text.
        v = Verifica(*db, tipo);
        db::Database::keep(std::move(db));
    } catch (const db::DbError &e) {
        msgBox(testoErrore(312, e.number(), descrizioneErroreDb(e)), MsgIcon::Critical, TestoDaId(313),
               MsgButtons::Ok, parent);
        return;
    }
    if (v.rifiuto) {
        msgBox(TestoDaId(v.rifiuto), MsgIcon::Critical, TestoDaId(319), MsgButtons::Ok, parent);
        return;
    }
    // The window is modal and lives on the stack, so it is destroyed when exec returns.
    FrmAnalisi f(tipo, v.suoloSI, v.faldaSI, parent);
    f.setWindowState(Qt::WindowMaximized);
    f.exec();
}

} // namespace

void ConfrontoDM471(QWidget *parent)
{
    // Each command only passes its comparison type to the shared confronto routine.
    confronto(parent, TipoConfronto::DM471);
}

void ConfrontoLagUomo(QWidget *parent)
{
    confronto(parent, TipoConfronto::LagUomo);
}

void ConfrontoLagRisorsa(QWidget *parent)
{
    confronto(parent, TipoConfronto::LagRisorsa);
}

} // namespace vesk
