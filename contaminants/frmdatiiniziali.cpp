// The contaminant selection window.
#include "contaminants/frmdatiiniziali.h"

#include "common/kit.h"
#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "common/filtronumerico.h"
#include "contaminants/icone_init.h"
#include "contaminants/matrici.h"
#include "platform/grid/celleditor.h"
#include "platform/grid/grid.h"

#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <tuple>

namespace vesk {

namespace {

constexpr int kColonnaNome = 0;
constexpr int kColonnaSuolo = 1;
constexpr int kColonnaFalda = 2;
// Grid columns: the substance name, then the soil and groundwater concentrations; a fourth, one
// unit wide, holds the tree node's text for rows added from the library.
const QColor kBluScuro = coloreBGR(0x800000);
const QColor kTestoEditor = coloreBGR(0x000080);
// Data roles on a tree node: the key, whose text from its third character on is read as the
// substance id, and the name the grid shows.
constexpr int kRuoloChiave = Qt::UserRole;
constexpr int kRuoloNome = Qt::UserRole + 1;

// The icon standing at a frame's top-left corner, before its caption.
void iconaCornice(QGroupBox *cornice, const QString &risorsa)
{
    // The label is a child of the frame at its top-left corner, 480 twips square; SettaLingua pads
    // the caption with twelve spaces so it clears the icon, and the frame's contents start 480
    // down.
    auto *icona = new QLabel(cornice);
    icona->setPixmap(resourcePixmap(risorsa, QSize(twips(480), twips(480))));
    icona->setGeometry(0, 0, twips(480), twips(480));
}

// The icon of a substance of the library tree.
QIcon iconaSostanza()
{
    return QIcon(resourcePixmap(QStringLiteral("SOSTANZA"), QSize(16, 16)));
}

} // namespace

FrmDatiIniziali::FrmDatiIniziali(QWidget *parent) : VeskWindow(parent)
{
    // The icons must be registered before any resourcePixmap call, including the frame icons
    // below.
    initIconeContaminanti();
    setObjectName(QStringLiteral("frmDatiIniziali"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setChiusuraConEsc(true);
    setMinimumSize(twips(9450), twips(4000));

    frContaminanti = new QGroupBox(this);
    frContaminanti->setObjectName(QStringLiteral("frContaminanti"));
    iconaCornice(frContaminanti, QStringLiteral("LIBRERIA"));
    twStruttura = new QTreeWidget(frContaminanti);
    twStruttura->setObjectName(QStringLiteral("twStruttura"));
    twStruttura->setHeaderHidden(true);
    twStruttura->setRootIsDecorated(false);
    twStruttura->setUniformRowHeights(true);
    // A long name scrolls sideways instead of being cut short.
    twStruttura->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    twStruttura->header()->setStretchLastSection(false);
    // The filter turns Enter in the tree into an addition.
    twStruttura->installEventFilter(this);
    connect(twStruttura, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *nodo) { aggiungiSostanza(nodo); });

    picSplit = new QFrame(this);
    picSplit->setObjectName(QStringLiteral("picSplit"));
    picSplit->setCursor(Qt::SplitHCursor);
    picSplit->setAutoFillBackground(true);
    // The filter drags the splitter; see eventFilter.
    picSplit->installEventFilter(this);

    frConcentrazioni = new QGroupBox(this);
    frConcentrazioni->setObjectName(QStringLiteral("frConcentrazioni"));
    iconaCornice(frConcentrazioni, QStringLiteral("CONCENTRAZIONI"));
    fgGrigliaSostanze = new Grid(frConcentrazioni);
    fgGrigliaSostanze->setObjectName(QStringLiteral("fgGrigliaSostanze"));

    InsTab = new CellEditor(fgGrigliaSostanze);
    InsTab->setObjectName(QStringLiteral("InsTab"));
    InsTab->setFont(fontTahoma(8.25, true));
    QPalette pal = InsTab->palette();
    pal.setColor(QPalette::Text, kTestoEditor);
    InsTab->setPalette(pal);
    // Soil before groundwater, row by row, never past either end.
    EditorPolicy politica;
    politica.firstCol = kColonnaSuolo;
    politica.lastCol = kColonnaFalda;
    InsTab->setPolicy(politica);
    // Only the two concentration columns open the editor; the name column and the fourth column
    // never do.
    InsTab->setCanEdit([](int, int col) { return col == kColonnaSuolo || col == kColonnaFalda; });
    // A paste that is no number is refused whole, naming the substance and column.
    RegolaNumericaCella(InsTab, 321);
    // commitCella checks the text; a false return refuses it.
    InsTab->setCommitHook([this](int row, int col, const QString &t) { return commitCella(row, col, t); });
    // A single click opens the editor on the clicked cell, subject to setCanEdit.
    connect(fgGrigliaSostanze, &Grid::clicked, InsTab, &CellEditor::open);
    // A double click on a substance's name removes it; one on a number is
    // the editor's, which selects the word as any box does.
    connect(fgGrigliaSostanze, &Grid::doubleClicked, this, [this](int row, int col) {
        if (col == kColonnaNome)
            rimuoviSostanza(row);
    });

    frOperazioni = new QGroupBox(this);
    frOperazioni->setObjectName(QStringLiteral("frOperazioni"));
    // The save and exit images are moved into the bottom band so disponi can centre them there.
    creaPulsantiSalvaEsci(QPoint(), QPoint());
    imgSalva->setParent(frOperazioni);
    imgEsci->setParent(frOperazioni);

    // disponi reads the splitter's width, so it is set before any layout.
    picSplit->resize(twips(50), picSplit->height());
    resize(twips(12000), twips(7000));
    // The heading is built before the project is opened, so the grid has its columns even when the
    // window is about to close.
    SettaGrigliaSostanze();
    // Without its project the window has nothing to do: it closes as it opens.
    m_chiudi = !apriConnessione(404, 311);
    if (m_chiudi)
        return;
    try {
        // The whole library: a selected entry keeps its place in the tree.
        m_libreria = LeggiLibreria(*dbProgetto());
        VedoSostanze();
    } catch (const db::DbError &e) {
        MessaggioErrore(312, e, TestoDaId(313));
        // Like a failed connection, a failed read closes the window at its first show.
        m_chiudi = true;
    }
}

FrmDatiIniziali::~FrmDatiIniziali() = default;

void FrmDatiIniziali::mostra(QWidget *parent)
{
    // A stack object: exec blocks until the window closes, and the window is destroyed on return.
    FrmDatiIniziali f(parent);
    f.setWindowState(Qt::WindowMaximized);
    f.exec();
}

void FrmDatiIniziali::SettaLingua()
{
    setWindowTitle(TestoDaId(900));
    frContaminanti->setTitle(QString(12, QLatin1Char(' ')) + TestoDaId(901));
    frConcentrazioni->setTitle(QString(12, QLatin1Char(' ')) + TestoDaId(902));
    SettaPulsanti();
}

void FrmDatiIniziali::showEvent(QShowEvent *e)
{
    VeskWindow::showEvent(e);
    if (m_chiudi) {
        // Deferred to the event loop, so the rejection comes after the show has finished.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // The language cannot change while this modal window is open, so the
    // texts and the tree are built once, after the grid is filled.
    if (!m_primaAttivazione)
        return;
    m_primaAttivazione = false;
    SettaLingua();
    // The grid is already filled, so the substances in it come out greyed.
    AggiornaTwStruttura();
}

void FrmDatiIniziali::SettaGrigliaSostanze()
{
    Grid *g = fgGrigliaSostanze;
    // The open edit is dropped before the rows go, so it cannot commit into a row that no longer
    // exists.
    InsTab->cancel();
    // Zero rows first clears every row, the heading included, before the single heading row is
    // rebuilt.
    g->setRows(0);
    g->setFixedCols(0);
    g->setCols(4);
    g->setRows(1);
    g->setFixedRows(1);
    const int larghezze[] = {3600, 1600, 1600, 1};
    for (int c = 0; c < 4; ++c) {
        g->setColWidth(c, larghezze[c]);
        g->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        g->setFixedAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The unit headings are longer than their columns: up to three lines.
    g->setHeadingWordWrap(true);
    // 660 fits the three heading lines.
    g->setRowHeight(0, 660);
    g->setTextMatrix(0, kColonnaNome, TestoDaId(300));
    g->setTextMatrix(0, kColonnaSuolo, TestoDaId(903));
    g->setTextMatrix(0, kColonnaFalda, TestoDaId(904));
}

void FrmDatiIniziali::VedoSostanze()
{
    Grid *g = fgGrigliaSostanze;
    const QVector<RigaSelezione> righe = LeggiSelezione(*dbProgetto());
    for (const RigaSelezione &r : righe) {
        // The loaded values are kept by id, so SalvaSostanze can hand them back with each row.
        m_caricate.insert(r.idContaminante, {r.suoloCaricato, r.faldaCaricato});
        g->addRow({r.nome, r.suolo, r.falda, QString()});
        const int riga = g->rows() - 1;
        // A row's data is its library id: it is what findRowData, the tree and the removal look
        // up.
        g->setRowData(riga, r.idContaminante);
        g->setCellForeColor(riga, kColonnaNome, kBluScuro);
    }
    g->widenColToText(kColonnaNome);
    // With at least one substance, the last one is made current.
    if (g->rows() > 1)
        g->setCurrent(g->rows() - 1, kColonnaNome);
}

void FrmDatiIniziali::AggiornaTwStruttura()
{
    QSet<qint64> presenti;
    // Row 0 is the heading, so the ids start at row 1.
    for (int r = 1; r < fgGrigliaSostanze->rows(); ++r)
        presenti.insert(fgGrigliaSostanze->rowData(r));
    // Painting is held back while every node is rebuilt.
    twStruttura->setUpdatesEnabled(false);
    twStruttura->clear();
    // creaNodo refills m_nodi, so the old nodes, deleted by clear, leave no entries.
    m_nodi.clear();
    QList<QTreeWidgetItem *> nodi;
    nodi.reserve(m_libreria.size());
    const QIcon icona = iconaSostanza();
    for (const VoceLibreria &v : std::as_const(m_libreria)) {
        QTreeWidgetItem *n = creaNodo(v, icona);
        // A substance already in the grid is greyed, not left out, so the list keeps its order.
        offriNodo(n, !presenti.contains(v.id));
        nodi.append(n);
    }
    twStruttura->addTopLevelItems(nodi);
    twStruttura->setUpdatesEnabled(true);
}

void FrmDatiIniziali::offriNodo(QTreeWidgetItem *nodo, bool offerto)
{
    // Greyed and inert: neither a click nor Enter picks it, so the entries
    // never move under the mouse.
    nodo->setFlags(offerto ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
}

QTreeWidgetItem *FrmDatiIniziali::creaNodo(const VoceLibreria &v, const QIcon &icona)
{
    auto *n = new QTreeWidgetItem(QStringList(v.testo()));
    n->setIcon(0, icona);
    n->setData(0, kRuoloChiave, v.chiave());
    n->setData(0, kRuoloNome, v.nome);
    // One node per id; a second node with the same id replaces the first in m_nodi.
    m_nodi.insert(v.id, n);
    return n;
}

int FrmDatiIniziali::righeDati() const
{
    // Rows below the heading; with 4 rows and 1 fixed, 3 substances.
    return fgGrigliaSostanze->rows() - fgGrigliaSostanze->fixedRows();
}

void FrmDatiIniziali::aggiungiSostanza(QTreeWidgetItem *nodo)
{
    // Enter on a greyed node arrives here as well and does nothing.
    if (!nodo || !(nodo->flags() & Qt::ItemIsEnabled))
        return;
    // A key whose tail is no number gives id 0.
    const qint64 id = nodo->data(0, kRuoloChiave).toString().mid(2).toLongLong();
    Grid *g = fgGrigliaSostanze;
    // Any row found at or past the heading means the substance is already chosen; a miss gives a
    // row below the fixed ones.
    if (g->findRowData(id) >= g->fixedRows()) {
        msgBox(TestoDaId(325), MsgIcon::Warning, TestoDaId(321), MsgButtons::Ok, this);
        return;
    }
    // A new substance starts at 0 in both matrices.
    g->addRow({nodo->data(0, kRuoloNome).toString(), QStringLiteral("0"), QStringLiteral("0"), nodo->text(0)});
    const int riga = g->rows() - 1;
    g->setRowData(riga, id);
    g->setCellForeColor(riga, kColonnaNome, kBluScuro);
    g->widenColToText(kColonnaNome);
    g->setCurrent(riga, kColonnaNome);
    g->ensureVisible(riga, kColonnaNome);
    // The node is greyed in place rather than removed.
    offriNodo(nodo, false);
}

void FrmDatiIniziali::rimuoviSostanza(int riga)
{
    Grid *g = fgGrigliaSostanze;
    // The heading row and rows out of range are ignored, as is an empty grid.
    if (righeDati() < 1 || riga < g->fixedRows() || riga >= g->rows())
        return;
    // A pending edit elsewhere is committed first; one refused keeps its cell.
    if (InsTab->isOpen() && !InsTab->close())
        return;
    // Removed at once, as a save: never from another project's file.
    if (progettoCambiatoAltrove())
        return;
    // The stored concentrations go with the substance, and at once: ask first.
    if (msgBox(TestoDaId(3100) + QStringLiteral("\n\n") + g->textMatrix(riga, kColonnaNome), MsgIcon::Question,
               TestoDaId(324), MsgButtons::YesNoDefaultNo, this)
        != MsgResult::Yes)
        return;
    // The id is read while the row still exists.
    const qint64 id = g->rowData(riga);
    // Null when the substance had no node when the tree was built.
    QTreeWidgetItem *nodo = m_nodi.value(id);
    try {
        // Stored at once: leaving with the exit image does not bring it back.
        RimuoviSelezione(*dbProgetto(), id);
        // A later re-addition starts without loaded values.
        m_caricate.remove(id);
        if (!nodo) {
            // Not in the library when the window opened: offered now, if it is there.
            const std::optional<VoceLibreria> v = LeggiVoceLibreria(*dbProgetto(), id);
            if (!v)
                return;
            nodo = creaNodo(*v, iconaSostanza());
            twStruttura->addTopLevelItem(nodo);
        }
    } catch (const db::DbError &e) {
        MessaggioErrore(315, e, TestoDaId(311));
        return;
    }
    offriNodo(nodo, true);
    // The last data row goes by rebuilding the grid to its heading alone.
    if (righeDati() == 1)
        SettaGrigliaSostanze();
    else
        g->removeItem(riga);
}

bool FrmDatiIniziali::commitCella(int row, int col, const QString &testo)
{
    // An empty text passes; a text that is no number is refused with a message.
    if (!testo.trimmed().isEmpty() && !TestoNumericoValido(testo)) {
        msgBox(TestoDaId(kTestoNonNumero), MsgIcon::Warning, TestoDaId(321), MsgButtons::Ok, this);
        return false;
    }
    // An emptied cell holds "0", but one shown empty (a stored value taken
    // as missing) and left empty stays so, keeping what is stored.
    const bool vuota = fgGrigliaSostanze->textMatrix(row, col).isEmpty();
    fgGrigliaSostanze->setTextMatrix(row, col, testo.isEmpty() && !vuota ? QStringLiteral("0") : testo);
    return true;
}

bool FrmDatiIniziali::AggiornaDato()
{
    return InsTab->commit();
}

void FrmDatiIniziali::onSalva()
{
    // Only a result of 0 closes the window.
    if (SalvaSostanze() == 0)
        accept();
}

int FrmDatiIniziali::SalvaSostanze()
{
    // A refused pending edit keeps the window open with its cell.
    if (InsTab->isOpen() && !InsTab->close())
        return 1;
    Grid *g = fgGrigliaSostanze;
    if (righeDati() < 1) {
        // Leaving with nothing chosen needs a confirmation: Yes closes with lRes 1 and nothing
        // saved, No stays.
        if (msgBox(TestoDaId(323), MsgIcon::Question, TestoDaId(324), MsgButtons::YesNo, this)
            == MsgResult::Yes) {
            lRes = 1;
            return 0;
        }
        return 1;
    }
    QVector<RigaSelezione> righe;
    for (int r = g->fixedRows(); r < g->rows(); ++r) {
        RigaSelezione riga;
        riga.idContaminante = g->rowData(r);
        // A substance added in this window has no entry and gets a default pair.
        std::tie(riga.suoloCaricato, riga.faldaCaricato) = m_caricate.value(riga.idContaminante);
        riga.nome = g->textMatrix(r, kColonnaNome);
        riga.suolo = g->textMatrix(r, kColonnaSuolo);
        riga.falda = g->textMatrix(r, kColonnaFalda);
        righe.append(riga);
    }
    // The rows are gathered first; nothing is written when the project changed elsewhere.
    if (progettoCambiatoAltrove())
        return 1;
    try {
        SalvaSelezione(*dbProgetto(), righe);
    } catch (const db::DbError &e) {
        MessaggioErrore(315, e, TestoDaId(311));
        return 1;
    }
    lRes = 0;
    return 0;
}

bool FrmDatiIniziali::eventFilter(QObject *watched, QEvent *e)
{
    // Return and Enter on the tree add its current node and are consumed, so the tree does not
    // handle them too.
    if (watched == twStruttura && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            aggiungiSostanza(twStruttura->currentItem());
            return true;
        }
    }
    if (watched == picSplit) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            picSplit->setBackgroundRole(QPalette::Button);
            bTrascina = true;
            return true;
        case QEvent::MouseMove:
            if (bTrascina) {
                // The event's position is relative to the splitter, so its own x is added to get
                // the window's x; the move is kept between 250 twips from the left and 500 from
                // the right.
                const int x = picSplit->x() + int(static_cast<QMouseEvent *>(e)->position().x());
                if (x >= twips(250) && x <= width() - twips(500))
                    picSplit->move(x, picSplit->y());
            }
            // Every mouse event on the splitter is consumed, moves without a press included.
            return true;
        case QEvent::MouseButtonRelease:
            picSplit->setBackgroundRole(QPalette::Button);
            // The frames follow only after a drag that began with a press.
            if (bTrascina)
                fineTrascinamento();
            bTrascina = false;
            return true;
        default:
            break;
        }
    }
    return VeskWindow::eventFilter(watched, e);
}

void FrmDatiIniziali::fineTrascinamento()
{
    const int W = width();
    const int split = picSplit->x();
    // The left frame ends one splitter width before the split; the right one starts 20 twips past
    // the splitter's far side and fills the rest.
    frContaminanti->resize(split - picSplit->width(), frContaminanti->height());
    frConcentrazioni->move(split + picSplit->width() + twips(20), frConcentrazioni->y());
    frConcentrazioni->resize(W - frContaminanti->width() + picSplit->width() - twips(300),
                             frConcentrazioni->height());
    twStruttura->resize(frContaminanti->width() - twips(300), twStruttura->height());
    fgGrigliaSostanze->resize(frConcentrazioni->width() - twips(300), fgGrigliaSostanze->height());
    // The splitter then moves 20 twips right, the same offset disponi uses.
    picSplit->move(split + twips(20), picSplit->y());
}

void FrmDatiIniziali::resizeEvent(QResizeEvent *e)
{
    VeskWindow::resizeEvent(e);
    // Every resize lays the window out anew, so a dragged splitter goes back to 4500 twips.
    disponi();
}

void FrmDatiIniziali::disponi()
{
    const int W = width();
    const int H = height();
    const int margine = twips(50);
    const int sopra = twips(100);
    // Save and exit band at the bottom.
    frOperazioni->setGeometry(margine, H - twips(720) - twips(100), W - twips(200), twips(720));
    // The splitter goes back to its place on every resize.
    int split = twips(4500);
    const int larghezzaSplit = picSplit->width();
    // Both frames end 350 twips above the band and share the same top and height.
    const int altezza = frOperazioni->y() - twips(350);
    frContaminanti->setGeometry(margine, sopra, split - larghezzaSplit - margine, altezza);
    const int sinistra = split + larghezzaSplit + twips(50);
    frConcentrazioni->setGeometry(sinistra, sopra, W - sinistra - twips(150), altezza);
    split += twips(20);
    const int interno = twips(480);
    // The tree and grid start 480 twips down, below the frame icon, and end 700 twips short of
    // their frame's height.
    twStruttura->setGeometry(twips(150), interno, frContaminanti->width() - twips(300),
                             altezza - twips(700));
    fgGrigliaSostanze->setGeometry(twips(100), interno, frConcentrazioni->width() - twips(200),
                                   altezza - twips(700));
    picSplit->setGeometry(split, frContaminanti->y(), larghezzaSplit, frContaminanti->height());
    const int meta = frOperazioni->width() / 2;
    const QSize img(36, 36);
    // The images are 36 pixels square, vertically centred; with a band 800 wide, save spans 364 to
    // 400 and exit 436 to 472, one image width apart around the centre.
    imgSalva->setGeometry(QRect(QPoint(meta - img.width(), (frOperazioni->height() - img.height()) / 2), img));
    imgEsci->setGeometry(QRect(QPoint(meta + img.width(), (frOperazioni->height() - img.height()) / 2), img));
}

} // namespace vesk
