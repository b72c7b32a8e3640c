// The concentrations-per-matrix window.
#include "contaminants/frmconcsuolo.h"

#include "common/kit.h"
#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "common/filtronumerico.h"
#include "contaminants/icone_init.h"
#include "platform/grid/celleditor.h"
#include "platform/grid/grid.h"
#include "common/stampa.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace vesk {

namespace {

// This colour is used for the numeric editor's text and for the cells whose committed value
// CommitMatrici marks with evidenzia.
const QColor kRifiutato = coloreBGR(0x000080);

bool tastoInvio(const QKeyEvent *e)
{
    // Both the main Return key and the keypad Enter count as Enter.
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

FrmConcSuolo::FrmConcSuolo(QWidget *parent) : VeskWindow(parent)
{
    initIconeContaminanti();
    setObjectName(QStringLiteral("frmConcSuolo"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setChiusuraConEsc(true);

    // Grid column i + 1 shows m_colonne[i] and RigaMatrici::celle[i]; this is why the commit code
    // subtracts 1 from col.
    GrigliaSostanze = new Grid(this);
    GrigliaSostanze->setObjectName(QStringLiteral("GrigliaSostanze"));
    GrigliaSostanze->move(twips(60), twips(120));

    const QFont grassetto = fontTahoma(8.25, true);

    InsTab = new CellEditor(GrigliaSostanze);
    InsTab->setObjectName(QStringLiteral("InsTab"));
    InsTab->setFont(grassetto);
    QPalette pal = InsTab->palette();
    pal.setColor(QPalette::Text, kRifiutato);
    InsTab->setPalette(pal);
    // A paste that is no number is refused whole, naming the substance and column.
    RegolaNumericaCella(InsTab, 321);
    // The numeric editor opens on every column except the free-product one, and never on a cell
    // that reads "-".
    InsTab->setCanEdit([this](int row, int col) {
        return tipoColonna(col) != ColonnaMatrice::Lnapl
            && GrigliaSostanze->textMatrix(row, col) != QLatin1String("-");
    });
    // When the hook returns false the editor stays open on the refused text.
    InsTab->setCommitHook([this](int row, int col, const QString &t) { return commitNumero(row, col, t); });
    InsTab->setKeyHook([this](QKeyEvent *e) { return tastoNumeri(e); });

    // Free product: a locked box that only toggles yes and no.
    txtLNAPL = new CellEditor(GrigliaSostanze);
    txtLNAPL->setObjectName(QStringLiteral("txtLNAPL"));
    txtLNAPL->setReadOnly(true);
    txtLNAPL->setFont(grassetto);
    txtLNAPL->setCanEdit([this](int row, int col) {
        return tipoColonna(col) == ColonnaMatrice::Lnapl
            && GrigliaSostanze->textMatrix(row, col) != QLatin1String("-");
    });
    txtLNAPL->setCommitHook([this](int row, int col, const QString &) { return commitLnapl(row, col); });
    txtLNAPL->setKeyHook([this](QKeyEvent *e) { return tastoLnapl(e); });
    // Opening the editor copies the row's stored value. Toggles change only m_lnaplInModifica
    // until commitLnapl writes it back, so Esc leaves the row as it was.
    connect(txtLNAPL, &CellEditor::opened, this,
            [this](int row, int) { m_lnaplInModifica = m_righe.at(riga(row)).lnapl; });
    connect(txtLNAPL, &CellEditor::doubleClicked, this, [this] {
        m_lnaplInModifica = CommutaLnapl(m_lnaplInModifica);
        txtLNAPL->setText(TestoLnapl(m_lnaplInModifica));
        txtLNAPL->selectAll();
    });
    connect(GrigliaSostanze, &Grid::clicked, this, &FrmConcSuolo::apriEditor);

    frLegenda = new QGroupBox(this);
    frLegenda->setObjectName(QStringLiteral("frLegenda"));
    // The six labels form three title and explanation pairs in m_legenda. Even indices are bold
    // titles that do not wrap; odd ones are explanations that do. SettaLingua and disponi both
    // depend on this order.
    const char *nomi[] = {"lbLeg1", "lbLeg1_1", "lbLeg2", "lbLeg2_2", "lbLeg3", "lbLeg3_3"};
    for (int i = 0; i < 6; ++i) {
        auto *l = new QLabel(frLegenda);
        l->setObjectName(QString::fromLatin1(nomi[i]));
        const bool titolo = i % 2 == 0;
        if (titolo)
            l->setFont(grassetto);
        l->setWordWrap(!titolo);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The free-product instruction may take two lines.
        l->setGeometry(titolo ? twips(200) : twips(2300), twips(200 + 330 * (i / 2)),
                       titolo ? twips(2000) : twips(9000), twips(i == 5 ? 560 : 300));
        m_legenda << l;
    }

    frStampa = new QGroupBox(this);
    frStampa->setObjectName(QStringLiteral("frStampa"));
    // The print link calls StampaGriglia.
    m_stampa = new CollegamentoStampa(frStampa, [this] { StampaGriglia(); });

    frOperazioni = new QGroupBox(this);
    frOperazioni->setObjectName(QStringLiteral("frOperazioni"));
    creaPulsantiSalvaEsci(QPoint(), QPoint());
    imgSalva->setParent(frOperazioni);
    imgEsci->setParent(frOperazioni);
    resize(twips(13000), twips(8000));
    // Whoever opens it, the window opens maximised.
    setWindowState(Qt::WindowMaximized);
}

FrmConcSuolo::~FrmConcSuolo() = default;

void FrmConcSuolo::showEvent(QShowEvent *e)
{
    VeskWindow::showEvent(e);
    // The opener sets the inputs after creating the window: load on showing.
    if (!m_caricato)
        carica();
}

void FrmConcSuolo::carica()
{
    m_caricato = true;
    SettaLingua();
    // The headings are built before the connection is opened, so the grid is labelled even when
    // opening fails. VedoConcentrazioni rebuilds them anyway.
    SettaGrigliaConc();
    bool aperto = apriConnessione(404, 311);
    try {
        if (aperto) {
            VedoConcentrazioni();
            const QVariant nome = dbProgetto()->scalar(QStringLiteral("SELECT NomeDelSito FROM Progetto"));
            // A Null site name becomes an empty string.
            sNomeSito = nome.isNull() ? QString() : nome.toString();
        }
    } catch (const db::DbError &e) {
        MessaggioErrore(312, e, TestoDaId(313));
        aperto = false;
    }
    // Without its project the window has nothing to do: it closes as it opens.
    if (!aperto)
        QTimer::singleShot(0, this, &QDialog::reject);
}

void FrmConcSuolo::SettaLingua()
{
    setWindowTitle(TestoDaId(1000));
    // Texts 1001 to 1006 go into m_legenda in order, so titles and explanations alternate.
    const int testi[] = {1001, 1002, 1003, 1004, 1005, 1006};
    for (int i = 0; i < 6; ++i)
        m_legenda.at(i)->setText(TestoDaId(testi[i]));
    m_stampa->SettaLingua();
    SettaPulsanti();
    // The explanations wrap by their new texts.
    disponi();
}

void FrmConcSuolo::TogliGriglia()
{
    GrigliaSostanze->hide();
}

void FrmConcSuolo::SettaGrigliaConc()
{
    Grid *g = GrigliaSostanze;
    // The columns depend on the SuoloSUP, SuoloPRO, FaldaSI and ProdLib flags; the opener has to
    // set these before the window is shown.
    m_colonne = ColonneMatrici(SuoloSUP, SuoloPRO, FaldaSI, ProdLib);
    // Setting rows to 0 first drops any rows from an earlier load before the heading row is made
    // again.
    g->setRows(0);
    g->setCols(1 + int(m_colonne.size()));
    g->setRows(1);
    g->setFixedRows(1);
    g->setColWidth(0, 3000);
    g->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    g->setFixedAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    g->setTextMatrix(0, 0, TestoDaId(1009));
    for (int i = 0; i < m_colonne.size(); ++i) {
        const ColonnaMatrice c = m_colonne.at(i);
        g->setColWidth(i + 1, LarghezzaColonna(c));
        g->setColAlignment(i + 1, Qt::AlignRight | Qt::AlignVCenter);
        g->setFixedAlignment(i + 1, Qt::AlignLeft | Qt::AlignVCenter);
        g->setTextMatrix(0, i + 1, TestoDaId(IntestazioneColonna(c)));
    }
    g->setHeadingWordWrap(true);
    g->setRowHeight(0, 480);
}

void FrmConcSuolo::VedoConcentrazioni()
{
    SettaGrigliaConc();
    const DatiMatrici d = LeggiMatrici(*dbProgetto(), m_colonne);
    mostraMessaggi(d.avvisi, this);
    // m_righe keeps the rows in the same order as the grid rows; the commits and SalvaMatrici work
    // on these copies.
    m_righe = d.righe;
    Grid *g = GrigliaSostanze;
    const QColor faccia = palette().color(QPalette::Button);
    for (const RigaMatrici &r : std::as_const(m_righe)) {
        g->addRow(QStringList{r.nome} + r.celle);
        const int row = g->rows() - 1;
        g->setRowData(row, r.id);
        // The name column is painted in the Button colour so it reads as not editable.
        g->setCellBackColor(row, 0, faccia);
    }
    // Long names and "not stated" show whole.
    g->widenColToText(0);
    // The last column is widened only when ProdLib is set.
    if (ProdLib)
        g->widenColToText(g->cols() - 1);
}

void FrmConcSuolo::apriEditor(int row, int col)
{
    Grid *g = GrigliaSostanze;
    // The heading row and the name column never get an editor, and neither do clicks outside the
    // grid.
    if (row < 1 || col < 1 || row >= g->rows() || col >= g->cols())
        return;
    CellEditor *voluto = tipoColonna(col) == ColonnaMatrice::Lnapl ? txtLNAPL : InsTab;
    CellEditor *altro = voluto == InsTab ? txtLNAPL : InsTab;
    // A refused text keeps its editor where it was typed.
    if (altro->isOpen() && !altro->close())
        return;
    g->setCurrent(row, col);
    if (!voluto->open(row, col))
        return;
}

bool FrmConcSuolo::commitNumero(int row, int col, const QString &testo)
{
    RigaMatrici &r = m_righe[riga(row)];
    // CommitMatrici works on the row copy and uses the zero-based matrix index col - 1.
    const EsitoCommit e = CommitMatrici(r, m_colonne, col - 1, testo);
    // Text that is not a number gives a warning and returns false, so the editor stays open on it.
    if (!e.numero) {
        msgBox(TestoDaId(kTestoNonNumero), MsgIcon::Warning, TestoDaId(321), MsgButtons::Ok, this);
        return false;
    }
    for (int id : e.messaggi)
        msgBox(TestoDaId(id), MsgIcon::Warning, TestoDaId(321), MsgButtons::Ok, this);
    // The cell is rewritten from r.celle, because the commit may have changed the text.
    GrigliaSostanze->setTextMatrix(row, col, r.celle.at(col - 1));
    if (e.evidenzia)
        GrigliaSostanze->setCellForeColor(row, col, kRifiutato);
    // This records whether the value was accepted. The commit still returns true even when it was
    // refused, so the editor moves on and onSalva can stop.
    m_ultimoAccettato = e.accettato;
    return true;
}

bool FrmConcSuolo::commitLnapl(int row, int col)
{
    RigaMatrici &r = m_righe[riga(row)];
    r.lnapl = m_lnaplInModifica;
    r.celle[col - 1] = TestoLnapl(r.lnapl);
    GrigliaSostanze->setTextMatrix(row, col, r.celle.at(col - 1));
    m_ultimoAccettato = true;
    return true;
}

bool FrmConcSuolo::tastoNumeri(QKeyEvent *e)
{
    // Only Enter, Up and Down are handled here. Returning false passes every other key on to the
    // editor.
    const bool invio = tastoInvio(e);
    if (!invio && e->key() != Qt::Key_Up && e->key() != Qt::Key_Down)
        return false;
    // The position is read before commit and cancel close the editor.
    const int r = InsTab->row();
    const int c = InsTab->col();
    // A text that is not a number stays where it was typed; the soil rules
    // refuse a value but let the editor move on.
    if (!InsTab->commit())
        return true;
    InsTab->cancel();
    const int ultimaRiga = GrigliaSostanze->rows() - 1;
    const int ultimaCol = GrigliaSostanze->cols() - 1;
    // Down wraps from the last row back to row 1.
    const int seguente = r < ultimaRiga ? r + 1 : 1;
    int tr = r, tc = c;
    if (invio) {
        // Enter walks the first two columns only.
        const bool fine = r == ultimaRiga && (c == ultimaCol || c == 2);
        if (!fine && c == 1 && ultimaCol >= 2) {
            tc = 2;
        } else if (!fine && c == 2) {
            tr = r + 1;
            tc = 1;
        }
    } else if (e->key() == Qt::Key_Up) {
        if (c > 1) {
            tc = c - 1;
        } else if (r > 1) {
            tr = r - 1;
            // Up from column 1 goes to the previous row, at the last column but one (never below
            // column 1). At (1,1) nothing moves.
            tc = qMax(1, ultimaCol - 1); // the column before the last
        }
    } else {
        tr = seguente;
        tc = 1;
        // Down goes to the next cell on the right unless it is the last column or reads "-".
        // Otherwise it goes to column 1 of the next row, so (2,4) leads to (3,1) and (3,4) leads
        // to (1,1).
        if (c < ultimaCol && GrigliaSostanze->textMatrix(r, c + 1) != QLatin1String("-")) {
            tr = r;
            tc = c + 1;
        }
    }
    apriEditor(tr, tc);
    return true;
}

bool FrmConcSuolo::tastoLnapl(QKeyEvent *e)
{
    // Left and Right toggle the value being edited in the box.
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        m_lnaplInModifica = CommutaLnapl(m_lnaplInModifica);
        txtLNAPL->setText(TestoLnapl(m_lnaplInModifica));
        txtLNAPL->selectAll();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int r = txtLNAPL->row();
        const int c = txtLNAPL->col();
        // commitLnapl always succeeds, so Up and Down move on at once. Down goes to column 1 of
        // the next row, wrapping to row 1. Up goes to the cell on the left, or to the last column
        // of the previous row.
        txtLNAPL->commit();
        txtLNAPL->cancel();
        const int ultimaRiga = GrigliaSostanze->rows() - 1;
        int tr = r, tc = c;
        if (e->key() == Qt::Key_Down) {
            tr = r < ultimaRiga ? r + 1 : 1;
            tc = 1;
        } else if (c > 1) {
            tc = c - 1;
        } else if (r > 1) {
            tr = r - 1;
            tc = GrigliaSostanze->cols() - 1;
        }
        apriEditor(tr, tc);
        return true;
    }
    default:
        // Enter and every other key leave the locked box as it is.
        return tastoInvio(e);
    }
}

void FrmConcSuolo::onSalva()
{
    if (!dbProgetto())
        return;
    for (CellEditor *ed : {InsTab, txtLNAPL}) {
        if (!ed->isOpen())
            continue;
        // This is reset before each close, so only a commit made during this close can clear it. A
        // refused value or text that stays open stops the save with no write.
        m_ultimoAccettato = true;
        if (!ed->close() || !m_ultimoAccettato)
            return;
    }
    // The check comes after the editors are closed and before anything is written.
    if (progettoCambiatoAltrove())
        return;
    try {
        SalvaMatrici(*dbProgetto(), m_colonne, m_righe);
    } catch (const db::DbError &e) {
        // After a write error the window stays open with its edits intact.
        MessaggioErrore(315, e, TestoDaId(311));
        return;
    }
    accept();
}

void FrmConcSuolo::StampaGriglia()
{
    // The grid as shown, saved or not; the print link has committed an open editor.
    if (!dbProgetto())
        return;
    // The grid rows go to the report as they are shown, together with the window title and the
    // site text.
    StampaGrigliaFinestra(*dbProgetto(), QStringLiteral("StampaConcSuolo"), QStringLiteral("ConcSuolo.rpt"),
                          GrigliaSostanze->allRows(), windowTitle(),
                          TestoSito(sNomeSito, modVesk().sPercorsoDB), {}, this);
}

void FrmConcSuolo::VerificaProdottoLibero()
{
    Abilita_PE_ProdLib = false;
    if (!ProdLib || !dbProgetto())
        return;
    try {
        // As stored: a toggle left with Esc enables nothing.
        Abilita_PE_ProdLib = ProdottoLiberoSalvato(*dbProgetto());
    } catch (const db::DbError &) {
        Abilita_PE_ProdLib = false;
    }
}

void FrmConcSuolo::done(int r)
{
    // Open editors are cancelled, not committed: after onSalva they are already closed, and on any
    // other close their pending text is dropped.
    InsTab->cancel();
    txtLNAPL->cancel();
    // This has to run before chiudiConnessione, because it reads through the project connection.
    VerificaProdottoLibero();
    chiudiConnessione();
    VeskWindow::done(r);
}

void FrmConcSuolo::resizeEvent(QResizeEvent *e)
{
    VeskWindow::resizeEvent(e);
    disponi();
}

void FrmConcSuolo::disponi()
{
    const int W = width();
    const int H = height();
    // The layout is stacked from the bottom: the operations group at the bottom, the legend above
    // it (offset right by the print group's width), the print group to the left of the legend at
    // the same height, and the grid down to 100 twips above them.
    frOperazioni->setGeometry(twips(60), H - twips(720) - twips(100), W - twips(200), twips(720));
    const int larghezzaStampa = twips(1800);
    const int larghezzaLegenda = frOperazioni->width() - larghezzaStampa;
    // The explanations take the legend's width and wrap inside it; a row
    // that wraps pushes the next one down and the legend grows to hold them.
    int altezzaLegenda = twips(1400);
    int y = twips(200);
    for (int i = 0; i + 1 < m_legenda.size(); i += 2) {
        QLabel *titolo = m_legenda.at(i);
        QLabel *l = m_legenda.at(i + 1);
        const int largo = qMax(twips(1500), larghezzaLegenda - l->x() - twips(150));
        l->setGeometry(l->x(), y, largo, qMax(twips(300), l->heightForWidth(largo)));
        titolo->move(titolo->x(), y);
        y = l->geometry().bottom() + 1 + twips(30);
        altezzaLegenda = qMax(altezzaLegenda, y + twips(100));
    }
    frLegenda->setGeometry(frOperazioni->x() + larghezzaStampa, frOperazioni->y() - altezzaLegenda,
                           larghezzaLegenda, altezzaLegenda);
    frStampa->setGeometry(frOperazioni->x(), frLegenda->y(), larghezzaStampa, altezzaLegenda);
    GrigliaSostanze->resize(frOperazioni->width(), frLegenda->y() - GrigliaSostanze->y() - twips(100));
    // The print label sits at half the group's height, with its image 100 twips higher on the
    // left.
    m_stampa->etichetta()->setGeometry(twips(700), frStampa->height() / 2, twips(1000), twips(300));
    m_stampa->immagine()->setGeometry(twips(150), m_stampa->etichetta()->y() - twips(100), twips(480),
                                      twips(480));
    // Save and exit are placed symmetrically about the middle of the operations group.
    const int meta = frOperazioni->width() / 2;
    imgSalva->setGeometry(meta - twips(480), twips(120), twips(480), twips(480));
    imgEsci->setGeometry(meta + twips(480), twips(120), twips(480), twips(480));
}

} // namespace vesk
