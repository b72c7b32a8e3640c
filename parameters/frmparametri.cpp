// The parameter summary window: its tree of sections, grids and prints.
#include "parameters/frmparametri.h"

#include "common/filtronumerico.h"
#include "common/kit.h"
#include "common/language.h"
#include "common/stampa.h"
#include "common/vesk.h"
#include "platform/grid/celleditor.h"
#include "platform/grid/grid.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vesk {

// Node keys stored in the tree items' data; sezioneDaChiave compares against these, never against
// the translated node texts.
const QString FrmParametri::kParametri = QStringLiteral("kParametri");
const QString FrmParametri::kEsposizione = QStringLiteral("kEsposizione");
const QString FrmParametri::kCaratteristiche = QStringLiteral("kCaratteristiche");
const QString FrmParametri::kParamChim = QStringLiteral("kParamChim");
const QString FrmParametri::kParamToss = QStringLiteral("kParamToss");

namespace {

// Role under which each tree item keeps its section key.
constexpr int kChiave = Qt::UserRole;

// The node pictures: 1 the summary, 2 people, 3 the site, 4 a flask, 5 a drop of poison.
QIcon iconaNodo(int immagine)
{
    // Each picture is drawn on a transparent 16×16 pixmap, so no image files are needed.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    switch (immagine) {
    case 1:
        // The sheets are drawn from i = 2 down to 0, so the lighter front sheet (i = 0) is painted
        // last and covers the other two.
        for (int i = 2; i >= 0; --i) {
            p.setBrush(i == 0 ? QColor(0xFF, 0xFF, 0xF0) : QColor(0xE0, 0xE0, 0xD0));
            p.drawRect(QRectF(2.5 + i * 1.5, 1.5 + i * 1.5, 9, 11));
        }
        p.drawLine(QPointF(4.5, 5), QPointF(9.5, 5));
        p.drawLine(QPointF(4.5, 8), QPointF(9.5, 8));
        break;
    case 2:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x40, 0x60, 0xA0));
        p.drawEllipse(QPointF(8, 4), 3, 3);
        p.drawRoundedRect(QRectF(3.5, 8, 9, 8), 2.5, 2.5);
        break;
    case 3:
        p.setBrush(QColor(0x70, 0xA0, 0x50));
        p.drawRect(QRectF(0.5, 9.5, 15, 3));
        p.setBrush(QColor(0xA0, 0x80, 0x50));
        p.drawRect(QRectF(0.5, 12.5, 15, 3));
        p.setBrush(QColor(0xC0, 0x40, 0x30));
        p.drawPolygon(QPolygonF{QPointF(3, 9.5), QPointF(8, 3), QPointF(13, 9.5)});
        break;
    case 4: {
        QPainterPath f;
        f.moveTo(6, 1.5);
        f.lineTo(10, 1.5);
        f.lineTo(10, 6);
        f.lineTo(14.5, 14.5);
        f.lineTo(1.5, 14.5);
        f.lineTo(6, 6);
        f.closeSubpath();
        p.setBrush(QColor(0xF0, 0xF8, 0xFF));
        p.drawPath(f);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x30, 0x90, 0xD0));
        p.drawPolygon(QPolygonF{QPointF(4, 10), QPointF(12, 10), QPointF(14, 14), QPointF(2, 14)});
        break;
    }
    // Number 5 and any other unlisted number get the drop.
    default: {
        QPainterPath g;
        g.moveTo(8, 1);
        g.cubicTo(8, 1, 3, 8, 3, 10.5);
        g.cubicTo(3, 13.5, 5.5, 15, 8, 15);
        g.cubicTo(10.5, 15, 13, 13.5, 13, 10.5);
        g.cubicTo(13, 8, 8, 1, 8, 1);
        p.setBrush(QColor(0x50, 0xA0, 0x30));
        p.drawPath(g);
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(QPointF(6, 9), QPointF(10, 13));
        p.drawLine(QPointF(10, 9), QPointF(6, 13));
        break;
    }
    }
    return QIcon(pm);
}

// The root's key kParametri, like any unknown key, maps to Nessuna, which NodeClick treats as
// "leave the grid as it is".
Sezione sezioneDaChiave(const QString &chiave)
{
    if (chiave == FrmParametri::kEsposizione)
        return Sezione::Esposizione;
    if (chiave == FrmParametri::kCaratteristiche)
        return Sezione::Sito;
    if (chiave == FrmParametri::kParamChim)
        return Sezione::ChimicoFisici;
    if (chiave == FrmParametri::kParamToss)
        return Sezione::Tossicologici;
    return Sezione::Nessuna;
}

} // namespace

void ApriParametri(QWidget *parent, bool scenRes, bool scenInd)
{
    // The lambda sets the scenario flags on the window; apertura copies them into m_valori.
    mostraModale<FrmParametri>(parent, [&](FrmParametri &f) {
        f.bScenRes = scenRes;
        f.bScenInd = scenInd;
    });
}

FrmParametri::FrmParametri(QWidget *parent) : VeskWindow(parent)
{
    setObjectName(QStringLiteral("frmParametri"));
    // Fixed single border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFont(fontTahoma(8.25, false));
    coloreSfondo(this, colore(0xC0C0C0));
    setChiusuraConEsc(true);
    // Every widget is built once here. Their texts are set later, by SettaLingua, when the window
    // opens.
    costruisci();
}

FrmParametri::~FrmParametri() = default;

void FrmParametri::costruisci()
{
    twParametri = new QTreeWidget(this);
    twParametri->setObjectName(QStringLiteral("twParametri"));
    twParametri->setHeaderHidden(true);
    twParametri->setColumnCount(1);
    twParametri->setIconSize(QSize(16, 16));
    twParametri->setMinimumWidth(twips(2805));
    // currentItemChanged fires on key moves and on mouse presses, itemClicked on clicks.
    // m_nodoPremuto keeps one mouse press from showing the section twice.
    connect(twParametri, &QTreeWidget::currentItemChanged, this, &FrmParametri::nodoCorrente);
    connect(twParametri, &QTreeWidget::itemClicked, this, &FrmParametri::nodoCliccato);

    // The scenario frames stand over the receptor columns; their lower
    // edges run on under the grid's heading, as the band clips them.
    m_fasciaScenario = new QWidget(this);
    m_fasciaScenario->setObjectName(QStringLiteral("fasciaScenario"));
    const QFont grassetto = fontTahoma(8.25, true);
    const int rigo = QFontMetrics(grassetto).height();
    // Two text lines plus 6: frScenario sits at y 0 and the receptor frames at rigo + 2, under its
    // caption.
    m_fasciaScenario->setFixedHeight(2 * rigo + 6);
    // A coloreTitolo of 0 keeps the default caption colour. The frames start hidden until the
    // exposure section shows them.
    auto cornice = [&](const char *nome, quint32 coloreTitolo) {
        auto *g = new QGroupBox(m_fasciaScenario);
        g->setObjectName(QString::fromLatin1(nome));
        g->setFont(grassetto);
        if (coloreTitolo)
            coloreTesto(g, colore(coloreTitolo));
        g->hide();
        return g;
    };
    frScenario = cornice("frScenario", 0);
    frResInd = cornice("frResInd", 0x004000);
    frIndCom = cornice("frIndCom", 0x0000C0);

    Griglia = new Grid(this);
    Griglia->setObjectName(QStringLiteral("Griglia"));
    connect(Griglia, &Grid::clicked, this, &FrmParametri::apriEditor);
    // After each grid layout the frames are placed again, since column widths and positions may
    // have changed.
    connect(Griglia, &Grid::layoutApplied, this, &FrmParametri::posizionaScenari);
    // The frames follow their columns as the grid scrolls, and the part of
    // them in view as the view narrows or widens (its range changes then).
    const QScrollBar *orizzontale = Griglia->view()->horizontalScrollBar();
    connect(orizzontale, &QScrollBar::valueChanged, this, &FrmParametri::posizionaScenari);
    connect(orizzontale, &QScrollBar::rangeChanged, this, &FrmParametri::posizionaScenari);
    // F2, Return and Enter open the editor on the current cell; other keys are not accepted here
    // and go on to the grid.
    connect(Griglia, &Grid::keyPressed, this, [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_F2 || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            e->accept();
            apriEditor(Griglia->row(), Griglia->col());
        }
    });

    InsTab = new CellEditor(Griglia);
    InsTab->setObjectName(QStringLiteral("InsTab"));
    InsTab->setFont(fontSansSerif(8.25));
    // A paste that is no number is refused whole, naming the parameter (and
    // its receptor or substance); a site value is named by its label alone.
    RegolaNumericaCella(InsTab, 311, [this](int r, int c) {
        // In the site section, column 0 holds the parameter's label, which alone names the value.
        return m_sezione == Sezione::Sito ? Griglia->textMatrix(r, 0).trimmed() : nomeCellaGriglia(InsTab, r, c);
    });
    EditorPolicy politica;
    politica.enter = EditorMove{EditorMove::Next, true};
    politica.down = EditorMove{EditorMove::Next, true};
    politica.up = EditorMove{EditorMove::Previous, false};
    InsTab->setPolicy(politica);
    // Editability and commit both go through the loaded values, so the section and row decide what
    // may be changed.
    InsTab->setCanEdit([this](int r, int c) { return cellaModificabile(m_valori, m_sezione, r, c); });
    InsTab->setCommitHook([this](int r, int c, const QString &t) { return commitDato(r, c, t); });
    // The text as the editor opened is kept, so that AggiornaDato can compare the committed text
    // against it.
    connect(InsTab, &CellEditor::opened, this, [this] { m_testoAperto = InsTab->text(); });

    frLegenda = new QGroupBox(this);
    frLegenda->setObjectName(QStringLiteral("frLegenda"));
    m_legende = new QStackedWidget(frLegenda);
    m_legende->setObjectName(QStringLiteral("legende"));
    // The page for the exposure section and for no section: nothing is shown in the legend frame
    // then.
    m_legendaVuota = new QWidget(m_legende);
    m_legende->addWidget(m_legendaVuota);
    // Each entry pairs a symbol with a text id; the texts and the two notes are filled in by
    // SettaLingua through m_testiLegenda.
    pbChimFis = costruisciLegenda({{QStringLiteral("MW"), 864},
                                   {QStringLiteral("Sol"), 2015},
                                   {QStringLiteral("H"), 737},
                                   {QStringLiteral("Koc"), 2014},
                                   {QStringLiteral("Kd"), 762},
                                   {QStringLiteral("Dair"), 727},
                                   {QStringLiteral("Dwat"), 729}},
                                  2, {2016, 2017});
    pbChimFis->setObjectName(QStringLiteral("pbChimFis"));
    pbTossicologici = costruisciLegenda({{QStringLiteral("TDI ing."), 2010},
                                         {QStringLiteral("SF ing."), 2012},
                                         {QStringLiteral("TDI inal."), 2011},
                                         {QStringLiteral("SF inal."), 2013}},
                                        2);
    pbTossicologici->setObjectName(QStringLiteral("pbTossicologici"));
    // The site legend has no entries and one column; its only text is lbNB, laid over grid row 0
    // across both columns.
    pbCaratSito = costruisciLegenda({}, 1, {});
    pbCaratSito->setObjectName(QStringLiteral("pbCaratSito"));
    auto *lbNB = new QLabel(pbCaratSito);
    lbNB->setObjectName(QStringLiteral("lbNB"));
    lbNB->setWordWrap(true);
    static_cast<QGridLayout *>(pbCaratSito->layout())->addWidget(lbNB, 0, 0, 1, 2, Qt::AlignTop);
    m_testiLegenda.append({lbNB, 2031});
    for (QWidget *w : {pbChimFis, pbTossicologici, pbCaratSito})
        m_legende->addWidget(w);
    auto *ll = new QVBoxLayout(frLegenda);
    ll->addWidget(m_legende);

    frStampa = new QGroupBox(this);
    frStampa->setObjectName(QStringLiteral("frStampa"));
    // Activating the print link calls this window's StampaGriglia.
    m_stampa = new CollegamentoStampa(frStampa, [this] { StampaGriglia(); });
    m_stampa->immagine()->setFixedSize(twips(480), twips(480));
    m_stampa->immagine()->setScaledContents(true);
    auto *ls = new QHBoxLayout(frStampa);
    ls->addStretch();
    ls->addWidget(m_stampa->immagine());
    ls->addWidget(m_stampa->etichetta());
    ls->addStretch();

    frOperazioni = new QGroupBox(this);
    frOperazioni->setObjectName(QStringLiteral("frOperazioni"));
    creaPulsantiSalvaEsci(QPoint(), QPoint());
    auto *lo = new QHBoxLayout(frOperazioni);
    lo->setContentsMargins(twips(120), twips(90), twips(120), twips(90));
    // The save and exit buttons are moved into the operations frame and given the same fixed size
    // as the print image.
    for (ImageButton *b : {imgSalva, imgEsci}) {
        b->setParent(frOperazioni);
        b->setFixedSize(twips(480), twips(480));
        b->setScaledContents(true);
    }
    lo->addStretch();
    lo->addWidget(imgSalva);
    lo->addSpacing(twips(960));
    lo->addWidget(imgEsci);
    lo->addStretch();

    // The band sits in row 0 above the grid's column; the tree and the grid share row 1, which
    // takes the extra height; print and legend go in row 2; the buttons span row 3.
    auto *g = new QGridLayout(this);
    g->setContentsMargins(twips(30), twips(30), twips(30), twips(30));
    g->setHorizontalSpacing(twips(120));
    g->setVerticalSpacing(twips(60));
    g->addWidget(m_fasciaScenario, 0, 1);
    g->addWidget(twParametri, 1, 0);
    g->addWidget(Griglia, 1, 1);
    g->addWidget(frStampa, 2, 0);
    g->addWidget(frLegenda, 2, 1);
    g->addWidget(frOperazioni, 3, 0, 1, 2);
    g->setVerticalSpacing(0);
    g->setColumnStretch(1, 1);
    g->setRowStretch(1, 1);
    frStampa->setMinimumHeight(twips(1425));
    frLegenda->setMinimumHeight(twips(1830));
    // The starting size only; apertura maximises the window.
    resize(twips(12000), twips(10500));
}

// Entries fill rows left to right, each taking a symbol column and a text column. Example: 7
// entries in 2 columns: entry 4 goes to row 2, grid column 0; righe = (7+1)/2 = 4; the notes take
// rows 4 and 5 across 4 grid columns, and row 6 stretches.
QWidget *FrmParametri::costruisciLegenda(const QVector<QPair<QString, int>> &voci, int colonne,
                                         const QVector<int> &note)
{
    auto *w = new QWidget(m_legende);
    auto *l = new QGridLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setHorizontalSpacing(twips(120));
    l->setVerticalSpacing(twips(30));
    const QFont grassetto = fontTahoma(8.25, true);
    for (int i = 0; i < voci.size(); ++i) {
        auto *simbolo = new QLabel(voci.at(i).first, w);
        simbolo->setFont(grassetto);
        auto *testo = new QLabel(w);
        testo->setWordWrap(true);
        m_testiLegenda.append({testo, voci.at(i).second});
        const int riga = i / colonne;
        const int col = 2 * (i % colonne);
        l->addWidget(simbolo, riga, col, Qt::AlignLeft | Qt::AlignTop);
        l->addWidget(testo, riga, col + 1, Qt::AlignTop);
    }
    const int righe = (int(voci.size()) + colonne - 1) / colonne;
    // Only the text columns (odd indexes) stretch, so symbols keep their natural width.
    for (int c = 0; c < colonne; ++c)
        l->setColumnStretch(2 * c + 1, 1);
    for (int i = 0; i < note.size(); ++i) {
        auto *n = new QLabel(w);
        n->setFont(fontTahoma(6.75, false));
        coloreTesto(n, palette().color(QPalette::Highlight));
        m_testiLegenda.append({n, note.at(i)});
        l->addWidget(n, righe + i, 0, 1, 2 * colonne);
    }
    l->setRowStretch(righe + int(note.size()), 1);
    return w;
}

void FrmParametri::SettaLingua()
{
    setWindowTitle(TestoDaId(930));
    // The full titles are set here; posizionaScenari may shorten them later to the width in view.
    for (QGroupBox *f : {frScenario, frResInd, frIndCom})
        f->setTitle(titoloIntero(f));
    for (const auto &[etichetta, id] : std::as_const(m_testiLegenda)) {
        etichetta->setText(TestoDaId(id));
        // A unit, as "(mg/kg-giorno)⁻¹", never breaks over two lines.
        if (etichetta->wordWrap())
            unitaIntere(etichetta);
    }
    m_stampa->SettaLingua();
    SettaPulsanti();
}

// Texts are set before the database opens. A failed connection returns false and the window is not
// shown.
bool FrmParametri::apertura()
{
    SettaLingua();
    if (!apriConnessione(404, 311))
        return false;
    CaricaTwParametri();
    m_valori = ValoriParametri();
    m_valori.scenRes = bScenRes;
    m_valori.scenInd = bScenInd;
    // On a database error the connection is closed again and false is returned, leaving no
    // half-loaded values.
    try {
        // The site and exposure sets are read once for this opening, the two
        // substance sets when either is first picked (both from one reading);
        // the substances the library lacks are named now, as the window opens.
        m_avvisiSostanze = SostanzeMancanti(*dbProgetto(), colonnaDescrizione());
        m_valori.esposizione = CaricaEsposizione(*dbProgetto(), bScenRes, bScenInd);
        m_valori.sito = CaricaSito(*dbProgetto());
        const db::Recordset progetto = dbProgetto()->openRecordset(QStringLiteral("SELECT * FROM Progetto"));
        // A project table with no row leaves the site name empty.
        sNomeSito = progetto.eof() ? QString() : progetto.text(QStringLiteral("NomeDelSito"));
    } catch (const db::DbError &e) {
        MessaggioErrore(312, e, TestoDaId(313));
        chiudiConnessione();
        return false;
    }
    mostraMessaggi(m_avvisiSostanze, this);
    // No section is chosen yet, so the grid starts empty and the legend shows nothing.
    m_sezione = Sezione::Nessuna;
    SettaGrigliaParametri();
    mostraLegenda(m_legendaVuota, QString());
    // Maximised, also where no window manager does it.
    if (const QScreen *schermo = screen())
        setGeometry(schermo->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    return true;
}

void FrmParametri::CaricaTwParametri()
{
    twParametri->clear();
    auto *radice = new QTreeWidgetItem(twParametri, {TestoDaId(938)});
    radice->setData(0, kChiave, kParametri);
    radice->setIcon(0, iconaNodo(1));
    // Icons follow the array's order: 2 exposure, 3 site, 4 chemical-physical, 5 toxicological,
    // matching iconaNodo's pictures.
    const std::pair<const QString *, int> figli[] = {
        {&kEsposizione, 939}, {&kCaratteristiche, 934}, {&kParamChim, 936}, {&kParamToss, 937}};
    int immagine = 2;
    for (const auto &[chiave, id] : figli) {
        auto *n = new QTreeWidgetItem(radice, {TestoDaId(id)});
        n->setData(0, kChiave, *chiave);
        n->setIcon(0, iconaNodo(immagine++));
    }
    radice->setExpanded(true);
    // No node is current, so that the first click on any of them counts.
    twParametri->setCurrentItem(nullptr);
    twParametri->clearSelection();
}

// The same text ids as the tree nodes, used as the print title.
QString FrmParametri::testoSezione(Sezione s) const
{
    switch (s) {
    case Sezione::Esposizione: return TestoDaId(939);
    case Sezione::Sito: return TestoDaId(934);
    case Sezione::ChimicoFisici: return TestoDaId(936);
    case Sezione::Tossicologici: return TestoDaId(937);
    case Sezione::Nessuna: break;
    }
    return {};
}

void FrmParametri::nodoCorrente(QTreeWidgetItem *nodo, QTreeWidgetItem *precedente)
{
    if (!nodo)
        return;
    // A mouse press changes the node before its click arrives: the click
    // must not show the section a second time.
    m_nodoPremuto = QGuiApplication::mouseButtons() != Qt::NoButton ? nodo : nullptr;
    // A text that is not a number keeps the editor, and the section, where they are.
    if (InsTab->isOpen() && !InsTab->close()) {
        // The blocker keeps the restore of the previous node from calling nodoCorrente again.
        const QSignalBlocker blocco(twParametri);
        twParametri->setCurrentItem(precedente);
        return;
    }
    NodeClick(nodo);
}

void FrmParametri::nodoCliccato(QTreeWidgetItem *nodo)
{
    // A click on the node that the press just made current is skipped. A click on the node that
    // was already current fires no currentItemChanged, so it shows its section again here.
    if (nodo == m_nodoPremuto) {
        m_nodoPremuto = nullptr;
        return;
    }
    m_nodoPremuto = nullptr;
    if (InsTab->isOpen() && !InsTab->close())
        return;
    NodeClick(nodo);
}

void FrmParametri::NodeClick(QTreeWidgetItem *nodo)
{
    if (!nodo)
        return;
    // The frames are hidden first; only the exposure view shows them again.
    for (QGroupBox *f : {frResInd, frIndCom, frScenario})
        f->hide();
    // Recognised by key, whatever the node texts are.
    const Sezione s = sezioneDaChiave(nodo->data(0, kChiave).toString());
    if (s == Sezione::Nessuna)
        return; // the root: the section stays on screen, without its frames
    // m_sezione is set before SettaGrigliaParametri, because the columns are chosen by it.
    m_sezione = s;
    SettaGrigliaParametri();
    switch (s) {
    case Sezione::Esposizione: VedoEsposizioneUmana(); break;
    case Sezione::Sito: VedoCaratteristicheSito(); break;
    case Sezione::ChimicoFisici: VedoChimicoFisici(); break;
    case Sezione::Tossicologici: VedoTossicologici(); break;
    case Sezione::Nessuna: break;
    }
}

void FrmParametri::SettaGrigliaParametri()
{
    Grid *g = Griglia;
    // Any open edit is dropped, not committed, since the rows it points at are about to be reset.
    InsTab->cancel();
    const QVector<ColonnaGriglia> colonne = colonneSezione(m_sezione, bScenRes, bScenInd);
    g->setRows(0);
    g->setCols(int(colonne.size()));
    // A section with no columns, such as Nessuna, leaves the grid empty without a heading row.
    if (colonne.isEmpty())
        return;
    g->setRows(1);
    g->setFixedRows(1);
    g->setFixedCols(0);
    for (int c = 0; c < colonne.size(); ++c) {
        g->setColWidth(c, colonne.at(c).larghezza);
        g->setTextMatrix(0, c, colonne.at(c).intestazione);
        g->setFixedAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        g->setColAlignment(c, c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignTop);
    }
    // Only the exposure section has scenario frames to make room for.
    if (m_sezione != Sezione::Esposizione)
        return;
    // The scenario frames span their receptors' columns; where a frame's
    // caption needs more room than the columns give, they widen evenly.
    const QFontMetrics fm(frResInd->font());
    auto allarga = [&](QGroupBox *f, int da, int a) {
        const int serve = (fm.horizontalAdvance(titoloIntero(f)) + kMargineTitolo) * 15;
        int ha = 0;
        for (int c = da; c <= a; ++c)
            ha += g->colWidth(c);
        const int n = a - da + 1;
        // The shortfall is split across the n columns, rounded up so that the widened columns
        // reach the needed width. Example: serve 3000, ha 2400, n 2 gives extra (600+1)/2 = 300
        // each.
        const int extra = (std::max(0, serve - ha) + n - 1) / n;
        for (int c = da; extra > 0 && c <= a; ++c)
            g->setColWidth(c, g->colWidth(c) + extra);
    };
    // The residential frame spans columns 1–2, the industrial frame the last column alone.
    if (bScenRes)
        allarga(frResInd, 1, 2);
    if (bScenInd)
        allarga(frIndCom, g->cols() - 1, g->cols() - 1);
}

// Row 0 stays the heading. Values beyond the grid's columns are dropped.
void FrmParametri::riempi(const QVector<QStringList> &righe)
{
    Grid *g = Griglia;
    g->setRows(1 + int(righe.size()));
    for (int r = 0; r < righe.size(); ++r)
        for (int c = 0; c < righe.at(r).size() && c < g->cols(); ++c)
            g->setTextMatrix(r + 1, c, righe.at(r).at(c));
    // Labels, names and numbers show whole rather than cut.
    for (int c = 0; c < g->cols(); ++c)
        g->widenColToText(c);
}

void FrmParametri::mostraLegenda(QWidget *casella, const QString &titolo)
{
    frLegenda->setTitle(titolo);
    m_legende->setCurrentWidget(casella);
}

QString FrmParametri::titoloIntero(const QGroupBox *cornice) const
{
    // frScenario gets 535, frResInd 524, and any other frame 525.
    return TestoDaId(cornice == frScenario ? 535 : cornice == frResInd ? 524 : 525);
}

void FrmParametri::posizionaScenari()
{
    // With fewer than two columns there is no receptor column to stand over.
    if (m_sezione != Sezione::Esposizione || Griglia->cols() < 2)
        return;
    // The band lies right over the grid: its x is the grid's. Each frame
    // stands over the part of its columns in view, as they scroll, with its
    // caption in that part, shortened where it does not fit there, as the
    // grid's headings are.
    const int dx = Griglia->x() - m_fasciaScenario->x();
    const QWidget *vista = Griglia->view()->viewport();
    const int vistaDa = vista->mapTo(Griglia, QPoint(0, 0)).x();
    const int vistaA = vistaDa + vista->width();
    const int rigo = QFontMetrics(frScenario->font()).height();
    // Taller than the band by 300 twips, so the frames' lower edges fall below the band and are
    // clipped there.
    const int alto = m_fasciaScenario->height() + twips(300);
    auto sopra = [&](QGroupBox *f, int da, int a, int y) {
        // Each frame is clipped to the viewport's span; scrolled fully out of view, its width
        // becomes 0.
        const int x1 = std::max(Griglia->cellRect(0, da).left(), vistaDa);
        const int x2 = std::min(Griglia->cellRect(0, a).right() + 1, vistaA);
        f->setGeometry(dx + x1, y, std::max(0, x2 - x1), alto);
        const QString titolo = titoloIntero(f);
        const QFontMetrics fm(f->font());
        f->setTitle(fm.horizontalAdvance(titolo) + kMargineTitolo <= f->width()
                        ? titolo
                        : fm.elidedText(titolo, Qt::ElideRight, f->width() - kMargineTitolo));
    };
    // frScenario spans from the first shown scenario column to the last. Example: industrial only
    // with 4 columns gives da = 3, one column.
    int da = -1;
    if (bScenRes) {
        sopra(frResInd, 1, 2, rigo + 2);
        da = 1;
    }
    if (bScenInd) {
        sopra(frIndCom, Griglia->cols() - 1, Griglia->cols() - 1, rigo + 2);
        if (da < 0)
            da = Griglia->cols() - 1;
    }
    if (da >= 0)
        sopra(frScenario, da, Griglia->cols() - 1, 0);
    // Lowered so that the receptor frames draw above it.
    frScenario->lower();
}

void FrmParametri::VedoEsposizioneUmana()
{
    mostraLegenda(m_legendaVuota, QString());
    // Without loaded exposure values the grid keeps its headings only, and no frame is shown.
    if (!m_valori.esposizione)
        return;
    riempi(righeSezione(m_valori, Sezione::Esposizione));
    frResInd->setVisible(bScenRes);
    frIndCom->setVisible(bScenInd);
    frScenario->setVisible(bScenRes || bScenInd);
    posizionaScenari();
}

void FrmParametri::VedoCaratteristicheSito()
{
    mostraLegenda(pbCaratSito, TestoDaId(934));
    if (!m_valori.sito)
        return;
    riempi(righeSezione(m_valori, Sezione::Sito));
    const QColor faccia = colore(0x8000000F);
    const QVector<RigaSito> &righe = righeSito();
    for (int i = 0; i < righe.size(); ++i) {
        // Heading rows take that colour across columns 0–2; the data rows are offset by 1 for the
        // grid's heading row.
        if (righe.at(i).tipo == RigaSito::Tipo::Intestazione)
            for (int c = 0; c < 3; ++c)
                Griglia->setCellBackColor(i + 1, c, faccia);
        if (righe.at(i).grassetto)
            Griglia->setCellBold(i + 1, 2, true);
    }
    // The current cell goes to the value column of the ConcPolvereIndoor row, +1 for the heading
    // row.
    Griglia->setCurrent(slotSito("ConcPolvereIndoor") + 1, 2);
}

void FrmParametri::caricaSostanze()
{
    // Both substance sets are read together, once; after a failed reading they stay empty, so the
    // next pick tries again.
    if (m_valori.chimicoFisici || !dbProgetto())
        return;
    try {
        SostanzeCaricate s = CaricaSostanze(*dbProgetto(), colonnaDescrizione());
        m_valori.chimicoFisici = std::move(s.chimicoFisici);
        m_valori.tossicologici = std::move(s.tossicologici);
        // The substances missing at the opening were named then; one whose
        // library row another program deleted since is named now.
        QVector<Messaggio> nuovi;
        // Only messages not already shown are shown now, and they are remembered so they are not
        // repeated.
        for (const Messaggio &m : std::as_const(s.avvisi))
            if (!m_avvisiSostanze.contains(m))
                nuovi << m;
        m_avvisiSostanze += nuovi;
        mostraMessaggi(nuovi, this);
    } catch (const db::DbError &e) {
        MessaggioErrore(312, e, TestoDaId(313));
    }
}

void FrmParametri::VedoChimicoFisici()
{
    mostraLegenda(pbChimFis, TestoDaId(936));
    caricaSostanze();
    if (!m_valori.chimicoFisici)
        return;
    riempi(righeSezione(m_valori, Sezione::ChimicoFisici));
    const QColor grigio = colore(0xE0E0E0);
    int ultima = -1; // the last inorganic row takes the current cell
    for (int i = 0; i < m_valori.chimicoFisici->size(); ++i) {
        if (!m_valori.chimicoFisici->at(i).inorganica)
            continue;
        Griglia->setCellBackColor(i + 1, 0, grigio);
        ultima = i + 1;
    }
    // ultima stays -1, and the current cell is left alone, when no row is inorganic.
    if (ultima > 0)
        Griglia->setCurrent(ultima, 1);
}

void FrmParametri::VedoTossicologici()
{
    mostraLegenda(pbTossicologici, TestoDaId(937));
    caricaSostanze();
    if (!m_valori.tossicologici)
        return;
    riempi(righeSezione(m_valori, Sezione::Tossicologici));
}

void FrmParametri::apriEditor(int row, int col)
{
    // A cell that cannot be edited closes an open editor, which commits its text.
    if (cellaModificabile(m_valori, m_sezione, row, col))
        InsTab->open(row, col);
    else if (InsTab->isOpen())
        InsTab->close();
}

bool FrmParametri::commitDato(int row, int col, const QString &testo)
{
    const EsitoDato esito = AggiornaDato(m_valori, m_sezione, row, col, testo, m_testoAperto);
    switch (esito.stato) {
    case EsitoDato::Stato::NonNumero:
        // Returning false refuses the commit, so the editor stays open on the text.
        msgBox(TestoDaId(327), MsgIcon::Warning, TestoDaId(311), MsgButtons::Ok, this);
        return false;
    case EsitoDato::Stato::Aggiornato:
        // An update may rewrite several cells, all listed in esito.celle.
        for (const CellaTesto &c : esito.celle)
            Griglia->setTextMatrix(c.riga, c.colonna, c.testo);
        break;
    case EsitoDato::Stato::Invariato: break;
    }
    return true;
}

void FrmParametri::onSalva()
{
    if (!dbProgetto())
        return;
    // An open edit is committed first; a text that is no number keeps the window open.
    if (InsTab->isOpen() && !InsTab->close())
        return;
    // A project changed elsewhere stops the save and keeps the window open.
    if (progettoCambiatoAltrove())
        return;
    try {
        SalvaParametri(*dbProgetto(), m_valori);
    } catch (const db::DbError &e) {
        MessaggioErrore(315, e, TestoDaId(311));
        return;
    }
    // Only a successful save closes the window; a failed one shows the error and keeps it open.
    accept();
}

void FrmParametri::StampaGriglia()
{
    if (!dbProgetto() || m_sezione == Sezione::Nessuna)
        return;
    // The grid as shown: the print link has committed an open edit.
    const std::optional<StampaSezione> st =
        PreparaStampa(m_sezione, Griglia->allRows(), bScenRes, bScenInd, testoSezione(m_sezione),
                      TestoSito(sNomeSito, modVesk().sPercorsoDB));
    if (st)
        vesk::StampaGriglia(*dbProgetto(), st->tabella, st->modello, st->righe, st->valori, st->campi, this);
}

void FrmParametri::done(int r)
{
    // An open edit is discarded, not committed, since the window is closing without its values.
    InsTab->cancel();
    chiudiConnessione();
    // Every opening reads the project again.
    m_valori = ValoriParametri();
    m_sezione = Sezione::Nessuna;
    VeskWindow::done(r);
}

} // namespace vesk
