// The water-resource risk window.
#include "risk/frm_analisi_rischi_falda.h"

#include "common/language.h"
#include "common/vesk.h"
#include "platform/grid/grid.h"
#include "common/stampa.h"
#include "common/kit.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QResizeEvent>

namespace vesk {

namespace {

// BGR 0000C0 of an exceedance.
const QColor kColoreSuperato = colore(0x0000C0);

} // namespace

void MostraRischiFalda(QWidget *parent, bool superficiale, std::optional<bool> legendaSurrogato)
{
    mostraModale<FrmAnalisiRischiFalda>(parent, [&](FrmAnalisiRischiFalda &f) {
        f.bSuperficiale = superficiale;
        if (legendaSurrogato)
            f.setLegendaSurrogatoVisibile(*legendaSurrogato);
        f.setWindowState(f.windowState() | Qt::WindowMaximized);
    });
}

FrmAnalisiRischiFalda::FrmAnalisiRischiFalda(QWidget *parent) : VeskWindow(parent)
{
    setObjectName(QStringLiteral("frmAnalisi_Rischi_Falda"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QFont font = fontTahoma();
    setFont(font);
    resize(twips(12210), twips(8460));

    TitoloGriglia = new QGroupBox(this);
    TitoloGriglia->setObjectName(QStringLiteral("TitoloGriglia"));
    TitoloGriglia->setGeometry(tw(1890, 30, 9930, 7275));
    QFont grassetto = font;
    grassetto.setBold(true);
    TitoloGriglia->setFont(grassetto);
    Griglia = new Grid(TitoloGriglia);
    Griglia->setObjectName(QStringLiteral("Griglia"));
    QFont normale = font;
    normale.setBold(false); // explicitly, or the frame's bold would pass on
    Griglia->setFont(normale);
    Griglia->setGeometry(tw(90, 240, 9780, 6945));

    frToolBox = new QGroupBox(this);
    frToolBox->setObjectName(QStringLiteral("frToolBox"));
    frToolBox->setGeometry(tw(15, 45, 1830, 7245));
    lbDettagli_Riepilogo = creaCollegamento(frToolBox, "lbDettagli_Riepilogo", tw(60, 390, 1740, 345));
    creaLinea(frToolBox, "Line1", tw(60, 270, 1710, 30));
    creaLinea(frToolBox, "Line2", tw(60, 870, 1710, 30));
    m_stampa = new CollegamentoStampa(frToolBox, [this] { StampaGriglia(); });
    m_stampa->immagine()->setGeometry(tw(135, 1155, 480, 480));
    m_stampa->etichetta()->setGeometry(tw(705, 1230, 1050, 405));
    m_stampa->etichetta()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    creaLinea(frToolBox, "Line3", tw(60, 1740, 1710, 30));
    creaLinea(frToolBox, "Line4", tw(60, 1800, 1710, 30));

    frLegenda = new QGroupBox(this);
    frLegenda->setObjectName(QStringLiteral("frLegenda"));
    frLegenda->setGeometry(tw(45, 7305, 10470, 465));
    lbSurrogato = new QLabel(frLegenda);
    lbSurrogato->setObjectName(QStringLiteral("lbSurrogato"));
    lbSurrogato->setGeometry(tw(195, 150, 1755, 225));
    lbSurrogato->setAutoFillBackground(true);
    QPalette legenda = lbSurrogato->palette();
    legenda.setColor(QPalette::WindowText, colore(0x800080));
    legenda.setColor(QPalette::Window, colore(0xC0C0C0));
    lbSurrogato->setPalette(legenda);

    frOperazioni = new QGroupBox(this);
    frOperazioni->setObjectName(QStringLiteral("frOperazioni"));
    frOperazioni->setGeometry(tw(30, 7740, 11175, 720));
    creaPulsanteChiudi(QPoint(twips(6210), twips(165)), 106);
    imgSalva->setParent(frOperazioni);
    imgSalva->move(twips(6210), twips(165));
    imgSalva->show();

    connect(lbDettagli_Riepilogo, &ImageButton::clicked, this, &FrmAnalisiRischiFalda::cambiaVista);
}

FrmAnalisiRischiFalda::~FrmAnalisiRischiFalda() = default;

bool FrmAnalisiRischiFalda::apertura()
{
    setChiusuraConEsc(true);
    if (!apriConnessione())
        return false;
    SettaLingua();
    Griglia->setCols(0);
    Griglia->setRows(0);
    sNomeSito.clear();
    try {
        const db::Recordset progetto = dbProgetto()->openRecordset(QStringLiteral("SELECT * FROM Progetto"));
        if (!progetto.eof())
            sNomeSito = progetto.text(QStringLiteral("NomeDelSito"));
    } catch (const db::DbError &e) {
        // The window still works; only the printed site line lacks the name.
        MessaggioErrore(312, e, TestoDaId(313));
    }
    return true;
}

void FrmAnalisiRischiFalda::SettaLingua()
{
    setWindowTitle(TestoDaId(bSuperficiale ? 745 : 744));
    sTestoRiepilogo = TestoDaId(1026);
    sTestoDettaglio = TestoDaId(1027);
    lbDettagli_Riepilogo->setText(sTestoRiepilogo);
    m_stampa->SettaLingua();
    lbSurrogato->setText(TestoDaId(2036));
    imgSalva->dress(QStringLiteral("SALVA"), TestoDaId(106));
}

void FrmAnalisiRischiFalda::setLegendaSurrogatoVisibile(bool visibile)
{
    lbSurrogato->setVisible(visibile);
}

void FrmAnalisiRischiFalda::cambiaVista()
{
    // The caption names the view the next click shows, also after a run
    // that stopped early.
    if (lbDettagli_Riepilogo->text() == sTestoRiepilogo) {
        CalcolaRischiFalda(VistaFalda::Riepilogo);
        lbDettagli_Riepilogo->setText(sTestoDettaglio);
    } else {
        CalcolaRischiFalda(VistaFalda::Dettaglio);
        lbDettagli_Riepilogo->setText(sTestoRiepilogo);
    }
}

void FrmAnalisiRischiFalda::SettaGriglia()
{
    Griglia->setCols(5);
    Griglia->setRows(1);
    Griglia->setFixedRows(1);
    const int larghezze[5] = {3400, 2000, 2000, 2000, 2000};
    for (int c = 0; c < 5; ++c)
        Griglia->setColWidth(c, larghezze[c]);
    Griglia->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 1; c < 5; ++c) {
        Griglia->setFixedAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        Griglia->setColAlignment(c, Qt::AlignRight | Qt::AlignTop);
    }
    const QStringList intestazioni = IntestazioniFalda();
    for (int c = 0; c < 5; ++c)
        Griglia->setTextMatrix(0, c, intestazioni.at(c));
    // The source headings are longer than their columns: two lines, not clipped.
    Griglia->setHeadingWordWrap(true);
    Griglia->setRowHeight(0, 480);
}

void FrmAnalisiRischiFalda::CalcolaRischiFalda(VistaFalda vista)
{
    if (!dbProgetto())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CaricamentoEsecuzione &caricata = m_esecuzione.esecuzione(*dbProgetto());
    // The account is the same in both views: the first run on the load makes it.
    const CalcoloFalda calcolo = vesk::CalcolaRischiFalda(caricata, bSuperficiale, vista,
                                                          &m_esecuzione.derivato<std::optional<Resoconto>>());
    // Both views show the same substances: what one said, the other does not repeat.
    const bool fermato = calcolo.esito == CalcoloFalda::Esito::Fermato;
    const QVector<Messaggio> detti =
        m_esecuzione.daDire(calcolo.avvisi, fermato) + calcolo.resoconto.daDire(m_esecuzione, fermato);
    if (calcolo.esito == CalcoloFalda::Esito::Calcolato) {
        SettaGriglia();
        const QColor normale = Griglia->palette().color(QPalette::ButtonText);
        for (const RigaFalda &riga : calcolo.righe) {
            Griglia->addRow(riga.testiRiga());
            const int r = Griglia->rows() - 1;
            for (int c = 1; c <= 4; ++c)
                Griglia->setCellForeColor(r, c, riga.celle[size_t(c - 1)].superato ? kColoreSuperato : normale);
        }
        // A column that does not apply is hidden (width 1) and keeps its
        // heading; its cells are empty, as its source is not computed. The
        // print leaves it out.
        for (int c = 1; c <= 4; ++c)
            if (!calcolo.colonneVisibili[size_t(c - 1)])
                Griglia->setColWidth(c, 1);
        m_colonneVisibili = calcolo.colonneVisibili;
        m_resoconto = calcolo.resoconto;
        m_fermata.clear();
        // Long substance names show whole.
        Griglia->widenColToText(0);
    } else {
        // Nothing computed: nothing of an earlier run stays on screen or
        // goes to the print, which says why, as the screen does.
        Griglia->setCols(0);
        Griglia->setRows(0);
        m_colonneVisibili = {true, true, true, true};
        m_resoconto = {};
        m_fermata = testoFermata(detti);
    }
    QApplication::restoreOverrideCursor();
    mostraMessaggi(detti, this);
}

void FrmAnalisiRischiFalda::StampaGriglia()
{
    if (!dbProgetto())
        return;

    // The link names the next view: the summary when the detail (or nothing
    // yet) is on screen.
    const bool dettaglioAVideo = lbDettagli_Riepilogo->text() == sTestoRiepilogo;
    // A print shows what the window shows: a hidden column's heading goes
    // blank (its cells are empty) and the template leaves the column out;
    // its staging field stays the same source's whatever is hidden.
    QVector<QStringList> righe = Griglia->allRows();
    if (!righe.isEmpty())
        for (int c = 1; c < righe[0].size() && c <= 4; ++c)
            if (!m_colonneVisibili[size_t(c - 1)])
                righe[0][c].clear();
    StampaGrigliaFinestra(*dbProgetto(), QStringLiteral("StampaRischiFalda"), QStringLiteral("RischiFalda.rpt"),
                          righe, windowTitle(), TestoSito(sNomeSito, modVesk().sPercorsoDB),
                          {{QStringLiteral("descrizione"), dettaglioAVideo ? sTestoDettaglio : sTestoRiepilogo},
                           {QStringLiteral("surrogato"), dettaglioAVideo ? lbSurrogato->text() : QString()},
                           {QStringLiteral("obiettivo"), TestoObiettivoFalda(bSuperficiale)},
                           {QStringLiteral("nonvalutate"), m_fermata.isEmpty() ? m_resoconto.testo() : m_fermata}},
                          this);
}

void FrmAnalisiRischiFalda::resizeEvent(QResizeEvent *e)
{
    VeskWindow::resizeEvent(e);
    // The client area's counterpart of the laid-out margins.
    const int w = width(), h = height();
    const int altezzaOp = frOperazioni->height();
    frOperazioni->setGeometry(frOperazioni->x(), h - altezzaOp - twips(30), w - twips(60), altezzaOp);
    frLegenda->setGeometry(frLegenda->x(), frOperazioni->y() - altezzaOp + twips(200),
                           frOperazioni->width(), frLegenda->height());
    const int altezza = std::max(twips(600), h - altezzaOp - frLegenda->height() - twips(150));
    TitoloGriglia->resize(std::max(twips(600), w - frToolBox->width() - twips(90)), altezza);
    frToolBox->setGeometry(frToolBox->x(), TitoloGriglia->y(), frToolBox->width(), altezza);
    Griglia->resize(TitoloGriglia->width() - twips(200), TitoloGriglia->height() - twips(500));
    imgSalva->move(frOperazioni->width() / 2 - imgSalva->width(), imgSalva->y());
}

} // namespace vesk
