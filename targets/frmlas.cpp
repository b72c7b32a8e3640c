// The remediation-targets window.
#include "targets/frmlas.h"

#include "common/helpers.h"
#include "common/language.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vesk {

namespace {

// BGR colours of the design.
constexpr quint32 kBlu = 0xFF0000;
constexpr quint32 kGrigio = 0xC0C0C0;
constexpr quint32 kBluScuro = 0x800000;
constexpr quint32 kPorpora = 0x800080;
constexpr quint32 kCiano = 0xFFFFC0;

// Width of the name column and the twelve level columns, in the grid's own width unit.
// altezzaIntestazione may still widen any of them.
constexpr int kLarghezzeGriglia[13] = {3500, 1500, 1500, 1150, 1500, 1500, 1150,
                                       1300, 1300, 1300, 1300, 1300, 1300};

// A colour of 0 leaves the label's default text colour.
QLabel *etichetta(QWidget *parent, const char *nome, quint32 coloreTesto = 0)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nome));
    if (coloreTesto)
        vesk::coloreTesto(l, colore(coloreTesto));
    return l;
}

} // namespace

void MostraLas(QWidget *parent)
{
    // The window opens maximised, though its flags offer no maximise button.
    mostraModale<FrmLas>(parent, [](FrmLas &f) { f.setWindowState(f.windowState() | Qt::WindowMaximized); });
}

FrmLas::FrmLas(QWidget *parent) : VeskWindow(parent)
{
    setObjectName(QStringLiteral("frmLas"));
    // Fixed single border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(fontTahoma());
    costruisci();
    // The size is set after the layout is built.
    resize(twips(11910), twips(9720));
}

FrmLas::~FrmLas() = default;

void FrmLas::costruisci()
{
    auto *finestra = new QVBoxLayout(this);
    finestra->setContentsMargins(twips(30), twips(90), twips(30), twips(30));
    finestra->setSpacing(twips(60));

    // The two grids share one place; one shows at a time.
    Griglia = new Grid(this);
    Griglia->setObjectName(QStringLiteral("Griglia"));
    GrigliaDettagli = new Grid(this);
    GrigliaDettagli->setObjectName(QStringLiteral("GrigliaDettagli"));
    GrigliaDettagli->hide();
    for (Grid *g : {Griglia, GrigliaDettagli}) {
        g->setHeadingWordWrap(true);
        finestra->addWidget(g, 1);
    }

    AvvisoSaturazione = new QLabel(this);
    AvvisoSaturazione->setObjectName(QStringLiteral("AvvisoSaturazione"));
    AvvisoSaturazione->setFrameShape(QFrame::Box);
    AvvisoSaturazione->setAlignment(Qt::AlignCenter);
    AvvisoSaturazione->setWordWrap(true);
    AvvisoSaturazione->setFont(fontTahoma(11.25, true));
    coloreSfondo(AvvisoSaturazione, colore(kCiano));
    // Its place stays under the grid whether it shows or not.
    QSizePolicy fisso = AvvisoSaturazione->sizePolicy();
    fisso.setRetainSizeWhenHidden(true);
    AvvisoSaturazione->setSizePolicy(fisso);
    AvvisoSaturazione->hide();
    finestra->addWidget(AvvisoSaturazione);

    cbAdditivita = new VbCheckBox(this);
    cbAdditivita->setObjectName(QStringLiteral("cbAdditivita"));
    QFont sottolineato = fontTahoma(8.25, true);
    sottolineato.setUnderline(true);
    cbAdditivita->setFont(sottolineato);
    coloreTesto(cbAdditivita, colore(kBlu));
    coloreSfondo(cbAdditivita, colore(kGrigio));
    cbAdditivita->setCursor(cursorMano());
    finestra->addWidget(cbAdditivita, 0, Qt::AlignLeft);
    // valueClicked drives the switch between the plain and the additive view.
    connect(cbAdditivita, &VbCheckBox::valueClicked, this, &FrmLas::additivitaCambiata);

    // The legend: the grid's headings in front, the additivity explanation
    // behind, seen only while the first is hidden.
    frLegenda = new QGroupBox(this);
    frLegenda->setObjectName(QStringLiteral("frLegenda"));
    auto *legenda = new QGridLayout(frLegenda);
    legenda->setContentsMargins(twips(75), twips(135), twips(75), twips(75));
    pbLegenda = new QWidget(frLegenda);
    pbLegenda->setObjectName(QStringLiteral("pbLegenda"));
    auto *additivita = new QVBoxLayout(pbLegenda);
    additivita->setContentsMargins(0, 0, 0, 0);
    additivita->setSpacing(twips(90));
    // The four labels take consecutive text ids, 1069 to 1072, and only the middle two are
    // indented.
    const char *nomiAdditivita[4] = {"Label1_1", "Label1_2", "Label1_3", "Label1_4"};
    for (int i = 0; i < 4; ++i) {
        QLabel *l = etichetta(pbLegenda, nomiAdditivita[i], kBluScuro);
        l->setWordWrap(true);
        if (i == 1 || i == 2)
            l->setIndent(twips(660));
        additivita->addWidget(l);
        m_testi.aggiungi(l, 1069 + i);
    }
    additivita->addStretch(1);
    legenda->addWidget(pbLegenda, 0, 0);

    pbLegenda_Las = new QWidget(frLegenda);
    pbLegenda_Las->setObjectName(QStringLiteral("pbLegenda_Las"));
    pbLegenda_Las->setAutoFillBackground(true);
    auto *voci = new QGridLayout(pbLegenda_Las);
    voci->setContentsMargins(0, 0, 0, 0);
    voci->setHorizontalSpacing(twips(90));
    voci->setVerticalSpacing(twips(150));
    QLabel *lbLeg1 = etichetta(pbLegenda_Las, "lbLeg1", kBluScuro);
    lbLeg1->setWordWrap(true);
    voci->addWidget(lbLeg1, 0, 0, 1, 9);
    m_testi.aggiungi(lbLeg1, 1063);
    struct Voce {
        const char *intestazione;
        int idIntestazione;
        const char *uguale;
        const char *significato;
        int idSignificato;
        int riga, colonna;
    };
    // Each entry fills three columns of its row: heading, "= " and meaning. For example Label3
    // takes columns 3, 4 and 5 of row 1.
    const Voce tabella[5] = {
        {"lbSuoloSup", 1001, "lbEqual_0", "lbLeg2", 1064, 1, 0},
        {"Label3", 1048, "lbEqual_2", "lbLeg3", 1065, 1, 3},
        {"Label5", 1050, "lbEqual_4", "lbLeg4", 1066, 1, 6},
        {"lbSuoloProf", 1003, "lbEqual_1", "lbLeg5", 1067, 2, 0},
        {"Label4", 1046, "lbEqual_3", "lbLeg6", 1068, 2, 3},
    };
    for (const Voce &v : tabella) {
        QLabel *intestazione = etichetta(pbLegenda_Las, v.intestazione);
        // Only the heading with id 1046 is right-aligned.
        if (v.idIntestazione == 1046)
            intestazione->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLabel *uguale = etichetta(pbLegenda_Las, v.uguale);
        uguale->setText(QStringLiteral("= "));
        QLabel *significato = etichetta(pbLegenda_Las, v.significato);
        voci->addWidget(intestazione, v.riga, v.colonna);
        voci->addWidget(uguale, v.riga, v.colonna + 1);
        voci->addWidget(significato, v.riga, v.colonna + 2);
        m_testi.aggiungi(intestazione, v.idIntestazione);
        m_testi.aggiungi(significato, v.idSignificato);
    }
    QLabel *lbSurrogato = etichetta(pbLegenda_Las, "lbSurrogato", kPorpora);
    coloreSfondo(lbSurrogato, colore(kGrigio));
    // The note fills the free slot of row 2, columns 6 to 8.
    voci->addWidget(lbSurrogato, 2, 6, 1, 3, Qt::AlignLeft);
    m_testi.aggiungi(lbSurrogato, 2036);
    // Only the meaning columns stretch, so the headings and "=" signs keep their natural width.
    for (int c : {2, 5, 8})
        voci->setColumnStretch(c, 1);
    legenda->addWidget(pbLegenda_Las, 0, 0);
    pbLegenda_Las->raise();
    finestra->addWidget(frLegenda);

    frOperazioni = new QFrame(this);
    frOperazioni->setObjectName(QStringLiteral("frOperazioni"));
    frOperazioni->setFrameShape(QFrame::StyledPanel);
    coloreSfondo(frOperazioni, colore(kGrigio));
    auto *operazioni = new QGridLayout(frOperazioni);
    operazioni->setContentsMargins(twips(195), twips(135), twips(195), twips(60));
    // The link stays hidden until the additive view shows it.
    lbDettagli = creaCollegamento(frOperazioni, "lbDettagli");
    lbDettagli->setWordWrap(false);
    lbDettagli->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbDettagli->hide();
    connect(lbDettagli, &ImageButton::clicked, this, &FrmLas::CambiaVista);
    creaPulsanteChiudi(QPoint(), 106);
    // imgSalva is moved into the operations frame after creaPulsanteChiudi.
    imgSalva->setParent(frOperazioni);
    imgSalva->setFixedSize(twips(480), twips(480));
    imgSalva->setAlignment(Qt::AlignCenter);
    operazioni->addWidget(lbDettagli, 0, 0, Qt::AlignLeft);
    operazioni->addWidget(imgSalva, 0, 1, Qt::AlignCenter);
    // Three equal columns with nothing in the third place imgSalva in the middle.
    for (int c = 0; c < 3; ++c)
        operazioni->setColumnStretch(c, 1);
    finestra->addWidget(frOperazioni);

    // These registrations take their texts when SettaLingua calls m_testi.applica.
    m_testi.aggiungi(cbAdditivita, 1061);
    m_testi.aggiungi(AvvisoSaturazione, 1073);
    m_testi.aggiungi(imgSalva, 106, TestiFinestra::Ruolo::Tooltip);
    setChiusuraConEsc(true);
}

bool FrmLas::apertura()
{
    // If the connection fails, the window is left empty and false is returned.
    if (!apriConnessione())
        return false;
    // Texts come first because CalcolaLas builds its headings from the strings SettaLingua stores.
    SettaLingua();
    CalcolaLas();
    return true;
}

void FrmLas::SettaLingua()
{
    setWindowTitle(TestoDaId(116));
    sTestoVediDettagli = TestoDaId(1040);
    sTestoVediLas = TestoDaId(1041);
    sTitoloLasAdditivita = TestoDaId(1043);
    sTitoloLas = TestoDaId(1076);
    sTitoloRisorse = TestoDaId(1060);
    sSuoloSuperficiale = TestoDaId(1001);
    sSuoloProfondo = TestoDaId(1003);
    m_testi.applica();
    // In the details view the link leads back to the levels. After a return from the details it
    // offers the details again. Otherwise it shows text 1062.
    lbDettagli->setText(m_vista == Vista::Dettagli ? sTestoVediLas
                        : m_tornatoDaiDettagli     ? sTestoVediDettagli
                                                   : TestoDaId(1062));
}

void FrmLas::additivitaCambiata()
{
    // Unticked: the plain view comes back and the details link is hidden. Any other value switches
    // to the additive view.
    if (cbAdditivita->value() == 0) {
        Griglia->show();
        GrigliaDettagli->hide();
        lbDettagli->hide();
        m_vista = Vista::Semplice;
        CalcolaLas();
    } else {
        GrigliaDettagli->hide();
        lbDettagli->show();
        m_vista = Vista::Additiva;
        CalcolaLasAdditivita();
    }
}

void FrmLas::CambiaVista()
{
    // From the details, the view returns to the additive levels and the checkbox is usable again.
    if (m_vista == Vista::Dettagli) {
        SettaTitolo(sTitoloLasAdditivita);
        cbAdditivita->setEnabled(true);
        m_tornatoDaiDettagli = true;
        lbDettagli->setText(sTestoVediDettagli);
        m_vista = Vista::Additiva;
        CalcolaLasAdditivita();
        GrigliaDettagli->hide();
        Griglia->show();
        pbLegenda_Las->show();
        return;
    }
    // The plain view has no details, so the link does nothing there.
    if (m_vista != Vista::Additiva)
        return;
    // The checkbox is disabled while the details show, so the view cannot change under them.
    cbAdditivita->setEnabled(false);
    lbDettagli->setText(sTestoVediLas);
    SettaGrigliaDettagli();
    Griglia->hide();
    GrigliaDettagli->show();
    m_vista = Vista::Dettagli;
    VedoDettagli();
    pbLegenda_Las->hide();
}

CalcoloLas FrmLas::calcola(VarianteLas variante)
{
    const CaricamentoEsecuzione &caricata = m_esecuzione.esecuzione(*dbProgetto());
    CalcoloLas calcolo = CalcolaObiettivi(caricata, variante, &m_esecuzione.derivato<BasiLas>());
    // Both variants and every return from the details meet the same
    // substances: what was said is not said again.
    const bool fermato = calcolo.esito == CalcoloLas::Esito::Fermato;
    // The filter also learns whether the run stopped, so a stopped run and a full one judge their
    // messages apart.
    calcolo.avvisi = m_esecuzione.daDire(calcolo.avvisi, fermato) + calcolo.resoconto.daDire(m_esecuzione, fermato);
    return calcolo;
}

void FrmLas::CalcolaLas()
{
    // Without a project nothing runs, and the wait cursor is never set.
    if (!dbProgetto())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CalcoloLas calcolo = calcola(VarianteLas::Semplice);
    if (calcolo.esito == CalcoloLas::Esito::Calcolato)
        mostra(calcolo, sTitoloLas);
    else
        svuota();
    // The substance list is replaced even when nothing was computed, so the details then list
    // nothing.
    vIDContaminanti = calcolo.idContaminanti();
    // The cursor is restored before the messages so they show with the normal cursor.
    QApplication::restoreOverrideCursor();
    mostraMessaggi(calcolo.avvisi, this);
}

void FrmLas::CalcolaLasAdditivita()
{
    if (!dbProgetto())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The details keep listing the substances of the last plain run.
    const CalcoloLas calcolo = calcola(VarianteLas::Additiva);
    if (calcolo.esito == CalcoloLas::Esito::Calcolato)
        mostra(calcolo, sTitoloLasAdditivita);
    else
        svuota();
    QApplication::restoreOverrideCursor();
    mostraMessaggi(calcolo.avvisi, this);
}

void FrmLas::mostra(const CalcoloLas &calcolo, const QString &titolo)
{
    m_obiettivo.clear();
    // The target line is built before SettaGriglia, because SettaGriglia writes it into the
    // heading through SettaTitolo.
    if (calcolo.rischioObiettivo)
        m_obiettivo = TestoDaId(3450) + FormatoScientifico(*calcolo.rischioObiettivo) + QStringLiteral("; ")
                      + TestoDaId(3451) + QLatin1Char('1');
    SettaGriglia(calcolo.falda, calcolo.eluato, titolo);
    const QColor blu = colore(kBlu);
    for (const RigaLas &riga : calcolo.righe) {
        Griglia->addRow(riga.testi());
        // The new row is the last one. Cells 1 to kCelleLas map to celle[0] onward.
        const int r = Griglia->rows() - 1;
        for (int c = 1; c <= kCelleLas; ++c)
            if (riga.celle[size_t(c - 1)].blu())
                Griglia->setCellForeColor(r, c, blu);
    }
    // Long substance names show whole.
    Griglia->widenColToText(0);
    AvvisoSaturazione->setVisible(calcolo.avvisoSaturazione);
}

void FrmLas::svuota()
{
    // Nothing computed: nothing of an earlier run stays on screen.
    Griglia->setRows(0);
    // Zero columns as well, so not even the headings of the last run remain.
    Griglia->setCols(0);
    AvvisoSaturazione->hide();
}

void FrmLas::SettaGriglia(bool falda, bool /*eluato*/, const QString &titolo)
{
    Grid *g = Griglia;
    g->setCols(13);
    // Going through 0 rows drops every data row of an earlier run before the three heading rows
    // are set again.
    g->setRows(0);
    g->setRows(3);
    // The three heading rows stay headings also without a data row; the
    // names stay in view while the water-resource columns scroll in.
    g->setFixedRows(3);
    g->setFixedCols(1);
    for (int c = 0; c < 13; ++c)
        g->setColWidth(c, kLarghezzeGriglia[c]);
    g->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 1; c < 13; ++c) {
        g->setFixedAlignment(c, Qt::AlignCenter);
        g->setColAlignment(c, Qt::AlignCenter);
    }
    g->setMergeCells(Grid::Merge::RestrictColumns);
    // Merged rows join equal neighbouring texts. Row 0 becomes two blocks, columns 1 to 6 and 7 to
    // 12; row 1 joins each three columns that share a scenario.
    g->setMergeRow(0, true);
    g->setMergeRow(1, true);
    SettaTitolo(titolo);
    for (int c = 7; c <= 12; ++c)
        g->setTextMatrix(0, c, sTitoloRisorse);
    const int scenari[4] = {524, 525, 167, 202};
    // (c - 1) / 3 picks the scenario: columns 1 to 3 take 524, 4 to 6 take 525, 7 to 9 take 167,
    // 10 to 12 take 202.
    for (int c = 1; c <= 12; ++c)
        g->setTextMatrix(1, c, TestoDaId(scenari[(c - 1) / 3]));
    const QString falda1046 = TestoDaId(1046);
    // Only column 3 depends on the groundwater flag: it shows text 1046 with it and 1047 without.
    const QString matrici[13] = {TestoDaId(300),  sSuoloSuperficiale, sSuoloProfondo,
                                 falda ? falda1046 : TestoDaId(1047), sSuoloSuperficiale,
                                 sSuoloProfondo,  falda1046,          TestoDaId(1074),
                                 TestoDaId(1075), falda1046,          TestoDaId(1074),
                                 TestoDaId(1075), falda1046};
    for (int c = 0; c < 13; ++c)
        g->setTextMatrix(2, c, matrici[c]);
    for (int r = 0; r < 3; ++r)
        altezzaIntestazione(g, r);
}

void FrmLas::SettaTitolo(const QString &titolo)
{
    // The human-health levels with the targets they rest on.
    const QString intestazione = m_obiettivo.isEmpty() ? titolo : titolo + QLatin1Char('\n') + m_obiettivo;
    // The same text goes into columns 1 to 6 so that the merge shows it once across them.
    for (int c = 1; c <= 6; ++c)
        Griglia->setTextMatrix(0, c, intestazione);
    Griglia->setMergeRow(0, true);
}

void FrmLas::SettaGrigliaDettagli()
{
    Grid *g = GrigliaDettagli;
    g->setCols(18);
    g->setRows(0);
    g->setRows(1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setColWidth(0, 3000);
    g->setColWidth(1, 1300);
    for (int c = 2; c < 18; ++c)
        g->setColWidth(c, c == 3 || c == 5 || c == 10 ? 1800 : 1350);
    g->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 1; c < 18; ++c) {
        g->setFixedAlignment(c, Qt::AlignHCenter | Qt::AlignTop);
        g->setColAlignment(c, Qt::AlignHCenter | Qt::AlignTop);
    }
    g->setTextMatrix(0, 0, TestoDaId(300));
    g->setTextMatrix(0, 1, TestoDaId(2056));
    // Columns 2 to 17 take the 16 organ headings in order.
    for (int k = 0; k < 16; ++k)
        g->setTextMatrix(0, 2 + k, TestoDaId(idTestoOrgano(k)));
    altezzaIntestazione(g, 0);
}

void FrmLas::VedoDettagli()
{
    SettaGrigliaDettagli();
    // The empty heading is still drawn when there is no substance or no project.
    if (vIDContaminanti.isEmpty() || !dbProgetto())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        for (const RigaDettagliLas &r : CaricaDettagliLas(*dbProgetto(), vIDContaminanti))
            GrigliaDettagli->addRow(r.testi());
        GrigliaDettagli->widenColToText(0);
        QApplication::restoreOverrideCursor();
    } catch (const db::DbError &e) {
        QApplication::restoreOverrideCursor();
        MessaggioErrore(312, e, TestoDaId(313));
    }
}

void FrmLas::altezzaIntestazione(Grid *g, int riga)
{
    const QFontMetrics fm(g->font());
    // A heading wraps between words only, and never inside a unit or other
    // short bracket (as the grid lays it out): a column narrower than its
    // longest such piece is widened so that none is cut.
    for (int c = 0; c < g->cols(); ++c) {
        // The first pass skips blocks wider than one column, whose width is shared.
        if (g->mergeRow(riga) && g->mergedRange(riga, c).width() > 1)
            continue;
        int parola = 0;
        for (const QString &p : unitsWhole(g->textMatrix(riga, c)).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            parola = std::max(parola, fm.horizontalAdvance(p));
        // The grid width is (pixels + 12) * 15. For example a piece 88 pixels wide needs (88 + 12)
        // * 15 = 1500, so a 1300 column widens to 1500.
        if (parola && (parola + 12) * 15 > g->colWidth(c))
            g->setColWidth(c, (parola + 12) * 15);
    }
    // The height starts at one text line, so a row of empty headings still shows.
    int altezza = fm.height();
    for (int c = 0; c < g->cols(); ++c) {
        const QString testo = unitsWhole(g->textMatrix(riga, c));
        if (testo.isEmpty())
            continue;
        // Merged neighbours share their width.
        const QRect blocco = g->mergeRow(riga) ? g->mergedRange(riga, c) : QRect(c, riga, 1, 1);
        // Only the block's first column measures it, so a merged heading counts once.
        if (blocco.x() != c)
            continue;
        int larghezza = 0;
        for (int k = blocco.x(); k < blocco.x() + blocco.width(); ++k)
            larghezza += twips(g->colWidth(k));
        // The text is wrapped in the block width minus 8, at least 1.
        const QRect serve = fm.boundingRect(QRect(0, 0, std::max(1, larghezza - 8), 10000),
                                            Qt::TextWordWrap | Qt::AlignCenter, testo);
        altezza = std::max(altezza, serve.height());
    }
    // The height returns to the grid's unit. For example 20 pixels of text set a row of (20 + 6) *
    // 15 = 390.
    g->setRowHeight(riga, (altezza + 6) * 15);
}

} // namespace vesk
