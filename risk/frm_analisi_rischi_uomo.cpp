// The human-health risk window.
#include "risk/frm_analisi_rischi_uomo.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "model/model_db.h"
#include "platform/grid/grid.h"
#include "common/stampa.h"
#include "common/kit.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QTreeWidget>

namespace vesk {

// Each key is stored under kChiave on a tree node, and nodoScelto compares against it, so the node
// texts can change with the language without breaking the lookup; kResidenti is the residents in
// the carcinogenic tree and the adults in the other.
const QString FrmAnalisiRischiUomo::kParametri = QStringLiteral("kParametri");
const QString FrmAnalisiRischiUomo::kRicettori = QStringLiteral("kRicettori");
const QString FrmAnalisiRischiUomo::kResidenti = QStringLiteral("kResidenti");
const QString FrmAnalisiRischiUomo::kBambini = QStringLiteral("kBambini");
const QString FrmAnalisiRischiUomo::kLavoratori = QStringLiteral("kLavoratori");

namespace {

// BGR 000080: a total above its threshold.
const QColor kSupera = colore(0x000080);
// A total whose verdict is not an exceedance keeps plain black, in both grids.
const QColor kNonSupera(Qt::black);
// The node key sits in its own data role, apart from the display text the translations set.
constexpr int kChiave = Qt::UserRole;
// The print's words when the grids hold no calculation.
constexpr int kTestoNonCalcolato = 3406;

// The node pictures: 1 the root, 2 residents or adults, 3 children, 4 workers.
QIcon iconaNodo(int immagine)
{
    // Drawn once per picture.
    const QString chiave = QStringLiteral("vesk-nodo-recettore:%1").arg(immagine);
    // A cache hit returns at once; after a miss, or after the cache has dropped the pixmap, the
    // picture is drawn again on a transparent 16x16 pixmap and stored under the same key.
    QPixmap pm;
    if (QPixmapCache::find(chiave, &pm))
        return QIcon(pm);
    pm = QPixmap(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // One figure, a round head over a rounded body, standing on the bottom edge: with scala 1.0
    // the head's centre is at y 5 with radius 2.6 and the body runs from y 8 down to 16.
    auto persona = [&p](double x, double scala, const QColor &colore) {
        p.setPen(Qt::NoPen);
        p.setBrush(colore);
        p.drawEllipse(QPointF(x, 16 - 11 * scala), 2.6 * scala, 2.6 * scala);
        p.drawRoundedRect(QRectF(x - 3.2 * scala, 16 - 8 * scala, 6.4 * scala, 8 * scala), 2, 2);
    };
    // Any number other than 1, 2 or 3 falls to the worker picture.
    switch (immagine) {
    case 1:
        persona(5, 1.0, QColor(0x40, 0x60, 0xA0));
        persona(11, 0.75, QColor(0x40, 0x90, 0x60));
        break;
    case 2: persona(8, 1.25, QColor(0x40, 0x60, 0xA0)); break;
    case 3: persona(8, 0.85, QColor(0x40, 0x90, 0x60)); break;
    default:
        persona(8, 1.25, QColor(0x80, 0x60, 0x30));
        p.setBrush(QColor(0xF0, 0xC0, 0x00)); // helmet
        // Chord angles are in sixteenths of a degree, so 0 to 180*16 draws the upper half of the
        // ellipse over the head.
        p.drawChord(QRectF(4.5, 0.5, 7, 5.5), 0, 180 * 16);
        break;
    }
    // The painter is ended before the pixmap is cached and copied into the icon.
    p.end();
    QPixmapCache::insert(chiave, pm);
    return QIcon(pm);
}


QString testoSoglia(const char *mantissa, int esponente)
{
    // The exponent is padded to two digits: ("1.00", 5) gives "1.00E-05".
    QString t = QStringLiteral("%1E-%2").arg(QLatin1String(mantissa)).arg(esponente, 2, 10, QLatin1Char('0'));
    // Unless the separator setting is 46, the point becomes a comma, so the same call gives
    // "1,00E-05".
    if (modVesk().iSepDecimale != 46)
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

} // namespace

// Opened maximised: disponi then stretches the grid box over the space the window gains.
void ApriRischiUomo(QWidget *parent)
{
    // The window loads as it is built.
    mostraModale<FrmAnalisiRischiUomo>(parent, [](FrmAnalisiRischiUomo &f) { f.setWindowState(Qt::WindowMaximized); });
}

FrmAnalisiRischiUomo::FrmAnalisiRischiUomo(QWidget *parent) : VeskWindow(parent)
{
    setObjectName(QStringLiteral("frmAnalisi_Rischi_Uomo"));
    // Fixed single border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // costruisci must come before resize, since disponi, which resizeEvent calls, works on the
    // widgets it creates; carica comes last because it fills them.
    setFont(fontTahoma(8.25, false));
    costruisci();
    resize(twips(12300), twips(9000));
    carica();
}

FrmAnalisiRischiUomo::~FrmAnalisiRischiUomo() = default;

void FrmAnalisiRischiUomo::costruisci()
{
    frRecettori = new QGroupBox(this);
    frRecettori->setObjectName(QStringLiteral("frRecettori"));
    frRecettori->setGeometry(tw(30, 30, 2610, 4770));
    twRecCanc = new QTreeWidget(frRecettori);
    twRecCanc->setObjectName(QStringLiteral("twRecCanc"));
    twRecCanc->setGeometry(tw(75, 210, 2475, 2130));
    twRecNonCanc = new QTreeWidget(frRecettori);
    twRecNonCanc->setObjectName(QStringLiteral("twRecNonCanc"));
    twRecNonCanc->setGeometry(tw(75, 2535, 2475, 2175));
    // Both trees share one layout: a single hidden-header column with room for the 16-pixel node
    // pictures.
    for (QTreeWidget *t : {twRecCanc, twRecNonCanc}) {
        t->setHeaderHidden(true);
        t->setColumnCount(1);
        t->setRootIsDecorated(true);
        t->setIconSize(QSize(16, 16));
    }
    // The flag tells nodoScelto which tree was clicked, and so which view to switch to.
    connect(twRecCanc, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { nodoScelto(item, true); });
    connect(twRecNonCanc, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { nodoScelto(item, false); });

    fropzioni = new QGroupBox(this);
    fropzioni->setObjectName(QStringLiteral("fropzioni"));
    fropzioni->setGeometry(tw(15, 4770, 2625, 2565));
    // The link swaps the detail and summary grids; its text names the view it would show next.
    lbDettagli_Riepilogo = creaCollegamento(fropzioni, "lbDettagli_Riepilogo", tw(90, 180, 2400, 420));
    connect(lbDettagli_Riepilogo, &ImageButton::clicked, this,
            &FrmAnalisiRischiUomo::scambiaDettagliRiepilogo);
    // Each sunken line draws the design's pair of lines.
    creaLinea(fropzioni, "Line1", tw(0, 660, 2625, 30));
    Label2 = new QLabel(fropzioni);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(tw(90, 780, 2445, 510));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    Massimo = new QComboBox(fropzioni);
    Massimo->setObjectName(QStringLiteral("Massimo"));
    Massimo->setGeometry(tw(420, 1410, 1635, 315));
    // eventFilter drops the list's key presses, so only a mouse choice changes the threshold.
    Massimo->installEventFilter(this);
    // activated comes only from the user, never from setCurrentIndex, so refilling the list stores
    // nothing and empties no grid.
    connect(Massimo, &QComboBox::activated, this, &FrmAnalisiRischiUomo::sogliaScelta);
    creaLinea(fropzioni, "Line3", tw(0, 1830, 2625, 30));
    m_stampa = new CollegamentoStampa(fropzioni, [this] { StampaGriglia(); });
    m_stampa->immagine()->setGeometry(tw(135, 1905, 480, 480));
    m_stampa->etichetta()->setGeometry(tw(60, 2040, 2490, 405));
    // The print label overlaps the image; raising keeps the image clickable on top.
    m_stampa->immagine()->raise();

    TitoloGriglia = new QGroupBox(this);
    TitoloGriglia->setObjectName(QStringLiteral("TitoloGriglia"));
    TitoloGriglia->setGeometry(tw(2760, 30, 9405, 7320));
    TitoloGriglia->setFont(fontTahoma(8.25, true));
    // The summary grid lies exactly under the detail grid and starts hidden;
    // scambiaDettagliRiepilogo shows and raises it over the other.
    GrigliaTot = new Grid(TitoloGriglia);
    GrigliaTot->setObjectName(QStringLiteral("GrigliaTot"));
    GrigliaTot->setGeometry(tw(135, 240, 9225, 6450));
    GrigliaTot->setFont(fontTahoma(8.25, false));
    GrigliaTot->hide();
    Griglia = new Grid(TitoloGriglia);
    Griglia->setObjectName(QStringLiteral("Griglia"));
    Griglia->setGeometry(tw(135, 240, 9225, 6465));
    Griglia->setFont(fontTahoma(8.25, false));

    Legenda = new QLabel(this);
    Legenda->setObjectName(QStringLiteral("Legenda"));
    Legenda->setGeometry(tw(0, 7425, 11715, 315));
    Legenda->setFrameShape(QFrame::Box);
    Legenda->setFont(fontTahoma(11.25, true));
    Legenda->setAutoFillBackground(true);
    // The legend's box gets its own pale fill through the palette, which needs autoFillBackground.
    QPalette p = Legenda->palette();
    p.setColor(QPalette::Window, colore(0xFFFFC0));
    Legenda->setPalette(p);
    Legenda->hide();

    frOperazioni = new QGroupBox(this);
    frOperazioni->setObjectName(QStringLiteral("frOperazioni"));
    frOperazioni->setGeometry(tw(30, 7740, 11175, 720));
    // imgSalva is then moved into the operations bar, where disponi places its right edge at the
    // centre.
    creaPulsanteChiudi(QPoint(), 0);
    imgSalva->setParent(frOperazioni);
    imgSalva->setGeometry(tw(6210, 165, 480, 480));
    setChiusuraConEsc(true);
}

void FrmAnalisiRischiUomo::SettaLingua()
{
    setWindowTitle(TestoDaId(701));
    sTestoRiepilogo = TestoDaId(1026);
    sTestoDettagli = TestoDaId(1027);
    // While the summary grid is visible the link offers the details; before the window is shown
    // isVisible is false, so it offers the summary.
    lbDettagli_Riepilogo->setText(GrigliaTot->isVisible() ? sTestoDettagli : sTestoRiepilogo);
    Label2->setText(TestoDaId(718));
    m_stampa->SettaLingua();
}

void FrmAnalisiRischiUomo::carica()
{
    // The threshold texts are read before the connection, so SettaMassimoCanc has them even when
    // loading stops early.
    sTestoMassimoNonCanc = TestoDaId(1031);
    sTooltipMassimoNonCanc = TestoDaId(1030);
    sTestoMassimoCanc = TestoDaId(718);
    sTooltipMassimoCanc = TestoDaId(719);
    // Without a connection the window stays as built, with empty trees and grids.
    if (!apriConnessione())
        return;
    SettaLingua();
    SettaGriglia(1);
    SettaGrigliaTot(1);
    // Set before sogliaScelta below, which stores a target only in the carcinogenic view.
    m_effetto = Effetto::Cancerogeno;

    db::Database &db = *dbProgetto();
    try {
        const std::optional<CaratteristicheSito> modello = LeggiCaratteristicheSito(db);
        if (!modello) {
            // Without site characteristics the trees stay empty and no receptor can be chosen.
            msgBox(TestoDaId(314), MsgIcon::Warning, TestoDaId(312), MsgButtons::Ok, this);
            return;
        }
        // Every opening starts from the middle target risk, and stores it.
        SettaMassimoCanc();
        // setCurrentIndex emits no activated, so sogliaScelta is called by hand: index 1 is 1e-5,
        // written unless the project is read-only.
        Massimo->setCurrentIndex(1);
        sogliaScelta(1);
        const bool destRes = CaratteristicheSito::attivo(modello->DestRes);
        const bool destInd = CaratteristicheSito::attivo(modello->DestInd);
        // Each tree gets a receptor only for the destinations the site has active.
        CaricaTwRecCanc(destRes, destInd);
        CaricaTwRecNonCanc(destRes, destInd);
        // Measured after both trees are filled, since the column widths depend on the node texts.
        allargaRecettori();
        const db::Recordset progetto = db.openRecordset(QStringLiteral("SELECT * FROM Progetto"));
        // An empty Progetto table leaves the site name empty for the print.
        sNomeSito = progetto.eof() ? QString() : progetto.text(QStringLiteral("NomeDelSito"));
    } catch (const db::DbError &e) {
        MessaggioErrore(312, e, TestoDaId(313));
    }
}

// A receptor node, recognised later by its key whatever its text.
static void nodoRecettore(QTreeWidgetItem *radice, const QString &chiave, const QString &testo, int immagine)
{
    // The item takes ownership in its parent's tree, so clearing the tree frees it.
    auto *n = new QTreeWidgetItem(radice, {testo});
    n->setData(0, kChiave, chiave);
    n->setIcon(0, iconaNodo(immagine));
}

void FrmAnalisiRischiUomo::CaricaTwRecCanc(bool destRes, bool destInd)
{
    twRecCanc->clear();
    auto *radice = new QTreeWidgetItem(twRecCanc, {TestoDaId(704)});
    // The root's key matches no receptor, so clicking it only switches the view and the threshold
    // list.
    radice->setData(0, kChiave, kParametri);
    radice->setIcon(0, iconaNodo(1));
    auto figlio = [radice](const QString &chiave, const QString &testo, int immagine) {
        nodoRecettore(radice, chiave, testo, immagine);
    };
    if (destRes)
        figlio(kResidenti, TestoDaId(702), 2);
    if (destInd)
        figlio(kLavoratori, TestoDaId(540), 4);
    // A root without children, when no destination is active, stays collapsed.
    if (radice->childCount() > 0)
        radice->setExpanded(true);
}

void FrmAnalisiRischiUomo::CaricaTwRecNonCanc(bool destRes, bool destInd)
{
    twRecNonCanc->clear();
    auto *radice = new QTreeWidgetItem(twRecNonCanc, {TestoDaId(703)});
    radice->setData(0, kChiave, kRicettori);
    radice->setIcon(0, iconaNodo(1));
    auto figlio = [radice](const QString &chiave, const QString &testo, int immagine) {
        nodoRecettore(radice, chiave, testo, immagine);
    };
    // The suffix marks the children and the adults as residential receptors next to the workers.
    const QString res = QStringLiteral(" (res)");
    if (destRes) {
        figlio(kBambini, TestoDaId(539) + res, 3);
        figlio(kResidenti, TestoDaId(538) + res, 2);
    }
    if (destInd)
        figlio(kLavoratori, TestoDaId(540), 4);
    if (radice->childCount() > 0)
        radice->setExpanded(true);
}

void FrmAnalisiRischiUomo::allargaRecettori()
{
    // Widen rather than cut a node text: the left column grows to the
    // widest tree, never below its laid-out width.
    int albero = twips(2475);
    for (QTreeWidget *t : {twRecCanc, twRecNonCanc}) {
        // Stretching is switched off so resizeColumnToContents measures the text rather than the
        // viewport, then switched back on.
        t->header()->setStretchLastSection(false);
        t->resizeColumnToContents(0);
        // The need includes both frame edges and a small margin; it never falls below the laid-out
        // width.
        albero = std::max(albero, t->columnWidth(0) + 2 * t->frameWidth() + twips(60));
        t->header()->setStretchLastSection(true);
    }
    // extra is how much the trees grow, e.g. 40 pixels more than they were laid out with;
    // everything to their right moves by that much.
    const int extra = albero - twRecCanc->width();
    if (extra <= 0)
        return;
    frRecettori->resize(frRecettori->width() + extra, frRecettori->height());
    for (QTreeWidget *t : {twRecCanc, twRecNonCanc})
        t->resize(albero, t->height());
    fropzioni->resize(fropzioni->width() + extra, fropzioni->height());
    // In the options box the list moves by half of extra so it stays centred, the print image
    // keeps its size, and every other child widens by extra.
    for (QWidget *w : fropzioni->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w == Massimo)
            w->move(w->x() + extra / 2, w->y());
        else if (w != m_stampa->immagine())
            w->resize(w->width() + extra, w->height());
    }
    TitoloGriglia->move(TitoloGriglia->x() + extra, TitoloGriglia->y());
    // disponi then recomputes the grid box from the new left column, so the grids become narrower
    // by extra.
    disponi();
}

void FrmAnalisiRischiUomo::nodoScelto(QTreeWidgetItem *item, bool cancerogeno)
{
    if (!item)
        return;
    // Any node, the root too, switches the view and its threshold list.
    m_effetto = cancerogeno ? Effetto::Cancerogeno : Effetto::NonCancerogeno;
    // The list is rebuilt on every click; the carcinogenic one shows again the last target chosen.
    if (cancerogeno)
        SettaMassimoCanc();
    else
        SettaMassimoNonCanc();
    // Recognised by key: the texts may be anything, even empty.
    const QString chiave = item->data(0, kChiave).toString();
    // A root key matches nothing here, so the grids keep the last calculation, whatever its view.
    if (cancerogeno) {
        if (chiave == kResidenti)
            mostra(Recettore::Residenti, 1032);
        else if (chiave == kLavoratori)
            mostra(Recettore::Lavoratori, 1037);
    } else {
        if (chiave == kResidenti)
            mostra(Recettore::Adulti, 1034);
        else if (chiave == kLavoratori)
            mostra(Recettore::Lavoratori, 1038);
        else if (chiave == kBambini)
            mostra(Recettore::Bambini, 1036);
    }
}

void FrmAnalisiRischiUomo::mostra(Recettore recettore, int idTitolo)
{
    // The title is set first, so a calculation that yields no rows still names the receptor
    // chosen.
    TitoloGriglia->setTitle(TestoDaId(idTitolo));
    CalcolaRischiUomo(recettore);
}

void FrmAnalisiRischiUomo::CalcolaRischiUomo(Recettore recettore)
{
    // Flags and grids are cleared first, so a failed or empty run leaves no row of the previous
    // receptor.
    bSorgenteSuoloSup = bSorgenteSuoloProf = bSorgenteFalda = bSorgenteProdLib = false;
    SettaGriglia(1);
    SettaGrigliaTot(1);
    if (!dbProgetto())
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The target passed is the last one chosen in the carcinogenic list, even when the
    // non-carcinogenic view is shown.
    m_risultato = vesk::CalcolaRischiUomo(m_esecuzione.esecuzione(*dbProgetto()), m_effetto, recettore,
                                          m_rischioObiettivo);
    const RischiUomo &r = m_risultato;
    if (!r.righe.isEmpty()) {
        // The flags must be set before SettaGriglia, which gives each source present a narrower
        // column.
        bSorgenteSuoloSup = r.haSorgente(Matrix::SurfaceSoil);
        bSorgenteSuoloProf = r.haSorgente(Matrix::DeepSoil);
        bSorgenteFalda = r.haSorgente(Matrix::Groundwater);
        bSorgenteProdLib = r.haSorgente(Matrix::FreeProduct);
        SettaGriglia(int(r.intestazioneDettaglio.size()));
        SettaGrigliaTot(int(r.intestazioneRiepilogo.size()));
        const int n = int(r.righe.size());
        // Row 0 holds the headings, so n substances need n + 1 rows.
        Griglia->setRows(n + 1);
        GrigliaTot->setRows(n + 1);
        for (int c = 0; c < r.intestazioneDettaglio.size(); ++c)
            Griglia->setTextMatrix(0, c, r.intestazioneDettaglio[c]);
        for (int c = 0; c < r.intestazioneRiepilogo.size(); ++c)
            GrigliaTot->setTextMatrix(0, c, r.intestazioneRiepilogo[c]);
        for (int i = 0; i < n; ++i) {
            const RigaRischiUomo &riga = r.righe[i];
            const QStringList dettaglio = riga.dettaglio();
            const QStringList riepilogo = riga.riepilogo();
            for (int c = 0; c < dettaglio.size(); ++c)
                Griglia->setTextMatrix(i + 1, c, dettaglio[c]);
            for (int c = 0; c < riepilogo.size(); ++c)
                GrigliaTot->setTextMatrix(i + 1, c, riepilogo[c]);
            // Each source column in the colour of its own verdict.
            for (int s = 0; s < riga.totali.size(); ++s) {
                const QColor colore = riga.totali[s].supera ? kSupera : kNonSupera;
                // Column 0 is the name, so total s colours column s + 1 in both grids: totali[0]
                // colours column 1.
                Griglia->setCellForeColor(i + 1, s + 1, colore);
                GrigliaTot->setCellForeColor(i + 1, s + 1, colore);
            }
            // Each row carries its contaminant's id alongside its text.
            Griglia->setRowData(i + 1, riga.idContaminante);
            GrigliaTot->setRowData(i + 1, riga.idContaminante);
        }
        Griglia->setFixedRows(1);
        GrigliaTot->setFixedRows(1);
        // The substance names stay in view while the pathways scroll sideways.
        Griglia->setFixedCols(1);
        // Long substance names show whole. Both grids hold the same names
        // and heading in the same font: measured once, in the details.
        Griglia->widenColToText(0);
        GrigliaTot->setColWidth(0, Griglia->colWidth(0));
    }
    // The cursor is restored before the messages, so their dialogs do not show the wait cursor.
    QApplication::restoreOverrideCursor();
    // The substances left out and the values missing stay the same from
    // click to click while the project does: each is said once.
    mostraMessaggi(m_esecuzione.daDire(r.avvisi) + r.resoconto.daDire(m_esecuzione), this);
}

// Both grids start empty with the substance-name column first.
static void svuotaGriglia(Grid *g, int NumColonne)
{
    // Rows go to zero before the columns change, so no row of the last calculation survives.
    g->setRows(0);
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setCols(NumColonne);
    g->setColWidth(0, 3000);
    g->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    g->setFixedAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
}

void FrmAnalisiRischiUomo::SettaGriglia(int NumColonne)
{
    Grid *g = Griglia;
    svuotaGriglia(g, NumColonne);
    // A single column is the emptied state and needs nothing more.
    if (NumColonne == 1)
        return;
    int c = 1;
    // Source columns come first in this order, one for each source present, never beyond the
    // columns asked for; with 6 columns and two sources, columns 1 and 2 take 2800 and 3 to 5 take
    // the pathway width 4500.
    for (bool sorgente : {bSorgenteSuoloSup, bSorgenteSuoloProf, bSorgenteProdLib, bSorgenteFalda})
        if (sorgente && c < NumColonne) {
            g->setColWidth(c, 2800);
            g->setColAlignment(c, {});
            g->setFixedAlignment(c, {});
            ++c;
        }
    for (; c < NumColonne; ++c) {
        g->setColWidth(c, 4500);
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignTop);
        g->setFixedAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void FrmAnalisiRischiUomo::SettaGrigliaTot(int NumColonne)
{
    Grid *g = GrigliaTot;
    svuotaGriglia(g, NumColonne);
    for (int c = 1; c < NumColonne; ++c) {
        // The summary sizes by position, not by source: with 7 columns, 1 to 4 take 2800 and 5 and
        // 6 take 4500.
        g->setColWidth(c, c <= 4 ? 2800 : 4500);
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignTop);
        g->setFixedAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void FrmAnalisiRischiUomo::SettaMassimoCanc()
{
    Massimo->clear();
    // Each item's data holds the number the verdicts use; its text is only the formatted form.
    Massimo->addItem(testoSoglia("1.00", 4), 1e-4);
    Massimo->addItem(testoSoglia("1.00", 5), 1e-5);
    Massimo->addItem(testoSoglia("1.00", 6), 1e-6);
    // iIndiceMassimo is 0 until carica chooses index 1.
    Massimo->setCurrentIndex(iIndiceMassimo);
    Label2->setText(sTestoMassimoCanc);
    Label2->setToolTip(sTooltipMassimoCanc);
}

void FrmAnalisiRischiUomo::SettaMassimoNonCanc()
{
    Massimo->clear();
    // A single item with value 1.0; m_rischioObiettivo is left unchanged.
    Massimo->addItem(QStringLiteral("1"), 1.0);
    Massimo->setCurrentIndex(0);
    Label2->setText(sTestoMassimoNonCanc);
    Label2->setToolTip(sTooltipMassimoNonCanc);
}

void FrmAnalisiRischiUomo::sogliaScelta(int indice)
{
    // Only a target risk is stored: the hazard list's single "1" is no choice
    // of target and must not overwrite the one the targets window reads.
    if (m_effetto != Effetto::Cancerogeno || indice < 0 || !dbProgetto())
        return;
    // The risk shown is the one the verdicts use, stored or not: a read-only
    // project (said once at Open) keeps its own, and a failed write is said.
    iIndiceMassimo = indice;
    // The number comes from the item's data: index 2 gives 1e-6.
    m_rischioObiettivo = Massimo->itemData(indice).toDouble();
    if (!dbProgetto()->readOnly()) {
        try {
            ScriviLimiteAccCanc(*dbProgetto(), m_rischioObiettivo);
        } catch (const db::DbError &e) {
            // A failed write is reported, but the chosen target still holds for the calculations
            // of this window.
            MessaggioErrore(315, e, TestoDaId(311));
        }
    }
    // A new threshold asks for a receptor again.
    SettaGriglia(1);
    SettaGrigliaTot(1);
    // Clearing the result makes the print say that nothing is computed, since it finds no headings
    // and no warnings.
    m_risultato = RischiUomo{};
}

void FrmAnalisiRischiUomo::scambiaDettagliRiepilogo()
{
    // The link's text is the only record of which grid is in view; StampaGriglia reads it the same
    // way.
    if (lbDettagli_Riepilogo->text() == sTestoRiepilogo) {
        GrigliaTot->show();
        // Raising puts the summary over the detail grid in the same place; hiding it uncovers the
        // detail grid again.
        GrigliaTot->raise();
        lbDettagli_Riepilogo->setText(sTestoDettagli);
    } else {
        GrigliaTot->hide();
        lbDettagli_Riepilogo->setText(sTestoRiepilogo);
    }
}

void FrmAnalisiRischiUomo::StampaGriglia()
{
    if (!dbProgetto())
        return;
    // A link offering something other than the summary means the summary grid is in view.
    const bool riepilogo = lbDettagli_Riepilogo->text() != sTestoRiepilogo;
    const Grid *g = riepilogo ? GrigliaTot : Griglia;
    // The target the verdicts shown rest on: the calculation's, which a
    // click on a root node leaves in the grids; before any, the view's.
    const bool calcolato = !m_risultato.intestazioneDettaglio.isEmpty();
    const QString obiettivo =
        calcolato ? TestoObiettivoUomo(m_risultato.effetto, m_risultato.soglia)
                  : TestoObiettivoUomo(m_effetto, m_rischioObiettivo);
    // The paper tells an empty site from grids that hold no calculation: a
    // run that stopped says why, as the screen did (its messages are said
    // at every click); before a receptor is chosen, or after a new target
    // risk emptied the grids, it says that none is computed.
    const QString parole = calcolato                       ? m_risultato.resoconto.testo()
                           : !m_risultato.avvisi.isEmpty() ? testoFermata(m_risultato.avvisi)
                                                           : TestoDaId(kTestoNonCalcolato);
    // The grid in view is printed whole; its description joins the box title and the view's name,
    // as "<title> - <view>".
    StampaGrigliaFinestra(*dbProgetto(), QStringLiteral("StampaRischiUomo"), QStringLiteral("RischioUomo.rpt"),
                          g->allRows(), windowTitle(), TestoSito(sNomeSito, modVesk().sPercorsoDB),
                          {{QStringLiteral("descrizione"),
                            TitoloGriglia->title() + QStringLiteral(" - ")
                                + (riepilogo ? sTestoRiepilogo : sTestoDettagli)},
                           {QStringLiteral("obiettivo"), obiettivo},
                           {QStringLiteral("nonvalutate"), parole}},
                          this);
}

void FrmAnalisiRischiUomo::resizeEvent(QResizeEvent *e)
{
    VeskWindow::resizeEvent(e);
    disponi();
}

void FrmAnalisiRischiUomo::disponi()
{
    // The grid box takes what is left right of the receptor column and above the operations bar
    // and the legend, whose height counts even while hidden.
    const int W = width(), H = height();
    TitoloGriglia->resize(W - frRecettori->width() - twips(300),
                          H - frOperazioni->height() - Legenda->height() - twips(500));
    Griglia->resize(TitoloGriglia->width() - twips(200), TitoloGriglia->height() - twips(400));
    GrigliaTot->resize(Griglia->size());
    // The receptor box shrinks so the options box fits below it, its bottom ending 20 twips below
    // the grid box's.
    frRecettori->resize(frRecettori->width(),
                        TitoloGriglia->height() - fropzioni->height() - twips(150));
    fropzioni->move(fropzioni->x(), frRecettori->height() + twips(200));
    frOperazioni->setGeometry(frOperazioni->x(), H - frOperazioni->height() - twips(400),
                              W - twips(200), frOperazioni->height());
    Legenda->setGeometry(frOperazioni->x(), Legenda->y(), frOperazioni->width() - twips(200),
                         Legenda->height());
    // The save image's right edge sits at the bar's centre.
    imgSalva->move(frOperazioni->width() / 2 - imgSalva->width(), imgSalva->y());
}

bool FrmAnalisiRischiUomo::eventFilter(QObject *watched, QEvent *e)
{
    // Every key typed into the threshold list is discarded; Esc still closes.
    if (watched == Massimo && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(e)->key() != Qt::Key_Escape)
        return true;
    // Every other event, Esc included, goes to the base class.
    return VeskWindow::eventFilter(watched, e);
}

} // namespace vesk
