// The exposure-pathway chart window: its lists, the chart type and the drawing.
#include "charts/frmgrafici.h"

#include "charts/vista3d.h"
#include "charts/vistegrafico.h"
#include "common/kit.h"
#include "common/language.h"
#include "common/vesk.h"
#include "platform/db/database.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtDataVisualization/Q3DBars>

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace vesk {

namespace {

constexpr int kChiave = Qt::UserRole;
// Text ids of the window's own texts.
constexpr int kTipi[] = {1095, 1096, 1097}; // "2D - Bar", "2D - Pie", "3D - Bar"
constexpr int kTooltipRecettori = 1098;
constexpr int kTooltipEsci = 1099;
constexpr int kSenzaOpenGL = 1100;
constexpr int kSelezioneCambiata = 3452;
constexpr int kLibreriaCambiata = 3453;

std::optional<bool> &openGLSimulato()
{
    static std::optional<bool> valore;
    return valore;
}

QListWidget *lista(QWidget *parent, const QString &nome)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(nome);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every item is one line of the list's font: the view lays out thousands
    // of them without asking each one its size.
    l->setUniformItemSizes(true);
    // The frame's caption style would otherwise leave it the application's font.
    l->setFont(fontTahoma());
    l->setEnabled(false);
    return l;
}

// The widest item's width as the view sizes it. Shaping the text of every
// item of a long list would cost most of the opening: each text is first
// reckoned by its characters' own advances, which shaping (kerning,
// ligatures) moves by a few per cent, and only the items that may be the
// widest are sized by the view.
int larghezzaVoceMassima(const QListWidget *l)
{
    constexpr qreal kMargine = 0.9;
    l->ensurePolished();
    const QFontMetricsF metrica(l->font());
    QHash<char16_t, qreal> avanzamenti;
    QVector<qreal> stime(l->count());
    qreal massima = 0;
    for (int i = 0; i < l->count(); ++i) {
        qreal stima = 0;
        for (const QChar c : l->item(i)->text()) {
            auto a = avanzamenti.constFind(c.unicode());
            if (a == avanzamenti.cend())
                a = avanzamenti.insert(c.unicode(), metrica.horizontalAdvance(c));
            stima += *a;
        }
        stime[i] = stima;
        massima = std::max(massima, stima);
    }
    int larghezza = 0;
    for (int i = 0; i < l->count(); ++i)
        if (stime[i] >= kMargine * massima)
            larghezza = std::max(larghezza, l->sizeHintForIndex(l->model()->index(i, 0)).width());
    return larghezza;
}

// The list's width for its longest item, with room for a scroll bar.
int larghezzaPerVoci(const QListWidget *l)
{
    return larghezzaVoceMassima(l) + 2 * l->frameWidth() + 4
           + l->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, l);
}

// The whole list in one insertion. The keys, which no view shows, go in
// without a change signal per item.
void riempi(QListWidget *l, const QVector<VoceContaminante> &voci)
{
    l->clear();
    QStringList nomi;
    nomi.reserve(voci.size());
    for (const VoceContaminante &v : voci)
        nomi << v.nome;
    l->addItems(nomi);
    const QSignalBlocker blocco(l->model());
    for (int i = 0; i < voci.size(); ++i)
        l->item(i)->setData(kChiave, voci[i].chiave);
}

} // namespace

void ApriGrafici(QWidget *parent)
{
    mostraModale<FrmGrafici>(parent, [](FrmGrafici &f) { f.setWindowState(Qt::WindowMaximized); });
}

FrmGrafici::FrmGrafici(QWidget *parent) : VeskWindow(parent)
{
    setObjectName(QStringLiteral("frmGrafici"));
    // Fixed single border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFont(fontTahoma());
    costruisci();
    resize(twips(11925), twips(9030));
    setChiusuraConEsc(true);
}

FrmGrafici::~FrmGrafici()
{
    // The 3-D view outlives the window: the next one borrows it.
    riprendiVista3D(m_pagina3D);
}

bool FrmGrafici::openGLDisponibile()
{
    if (openGLSimulato())
        return *openGLSimulato();
    return contestoOpenGL();
}

void FrmGrafici::simulaOpenGL(std::optional<bool> disponibile)
{
    openGLSimulato() = disponibile;
}

void FrmGrafici::costruisci()
{
    auto *radice = new QVBoxLayout(this);
    radice->setContentsMargins(4, 4, 4, 4);
    auto *alto = new QHBoxLayout;
    radice->addLayout(alto, 1);

    // Left column: the help text and the four lists, in the order of choice.
    frScelte = new QFrame(this);
    frScelte->setObjectName(QStringLiteral("frScelte"));
    frScelte->setFrameShape(QFrame::StyledPanel);
    auto *scelte = new QVBoxLayout(frScelte);
    lbHelp = new QLabel(frScelte);
    lbHelp->setObjectName(QStringLiteral("lbHelp"));
    lbHelp->setFont(fontTahoma(8.25, true));
    lbHelp->setWordWrap(true);
    coloreTesto(lbHelp, QColor(0x000080));
    scelte->addWidget(lbHelp);

    auto cornice = [&](const char *nome, QRgb rgb, QListWidget *&l, const char *nomeLista,
                       int altezza) {
        QGroupBox *g = creaCornice(frScelte, nome, QColor(rgb));
        auto *v = new QVBoxLayout(g);
        l = lista(g, QString::fromLatin1(nomeLista));
        v->addWidget(l);
        // Heights in the proportions of the design.
        scelte->addWidget(g, altezza);
        return g;
    };
    frSorgVal = cornice("frSorgVal", 0x0000FF, lbxSorgenti, "lbxSorgenti", 1800);
    // The sources are chosen first: their list is the one enabled at the start.
    lbxSorgenti->setEnabled(true);
    frEffCanc = cornice("frEffCanc", 0xC00000, lbxEffetti[0], "lbxEffetti0", 1905);
    frEffNonCanc = cornice("frEffNonCanc", 0x008000, lbxEffetti[1], "lbxEffetti1", 1905);
    frRecettori = cornice("frRecettori", 0x008080, lbxRecettori, "lbxRecettori", 1020);
    frScelte->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    frScelte->setFixedWidth(twips(3840));
    alto->addWidget(frScelte);

    // The chart: its title over the views (Qt Charts for the flat ones, a
    // 3-D page made on first use) and the legend beside them.
    chart = new QWidget(this);
    chart->setObjectName(QStringLiteral("chart"));
    QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Expanding);
    politica.setRetainSizeWhenHidden(true);
    chart->setSizePolicy(politica);
    chart->setAutoFillBackground(true);
    coloreSfondo(chart, Qt::white);
    auto *grafico = new QVBoxLayout(chart);
    m_titolo = new QLabel(chart);
    m_titolo->setObjectName(QStringLiteral("titoloGrafico"));
    m_titolo->setFont(fontTahoma(11, true));
    m_titolo->setAlignment(Qt::AlignCenter);
    m_titolo->setWordWrap(true);
    m_titolo->setTextFormat(Qt::PlainText);
    grafico->addWidget(m_titolo);
    m_corpo = new QBoxLayout(QBoxLayout::LeftToRight);
    grafico->addLayout(m_corpo, 1);
    m_viste = new QStackedWidget(chart);
    m_viste->setObjectName(QStringLiteral("viste"));
    m_vista2D = new QChartView(m_viste);
    m_vista2D->setObjectName(QStringLiteral("vista2D"));
    m_vista2D->setRenderHint(QPainter::Antialiasing);
    m_grafico2D = m_vista2D->chart();
    m_viste->addWidget(m_vista2D);
    m_pagina3D = new QWidget(m_viste);
    m_pagina3D->setObjectName(QStringLiteral("pagina3D"));
    auto *pagina = new QVBoxLayout(m_pagina3D);
    pagina->setContentsMargins(0, 0, 0, 0);
    m_viste->addWidget(m_pagina3D);
    m_corpo->addWidget(m_viste, 1);
    m_legenda = new LegendaGrafico(chart);
    m_legenda->setObjectName(QStringLiteral("legenda"));
    m_legenda->setFont(fontTahoma(9));
    m_corpo->addWidget(m_legenda);
    chart->hide();
    alto->addWidget(chart, 1);

    // Bottom bar: the chart-type link and the type in use, the closing image.
    frOperazioni = new QFrame(this);
    frOperazioni->setObjectName(QStringLiteral("frOperazioni"));
    frOperazioni->setFrameShape(QFrame::StyledPanel);
    frOperazioni->setFixedHeight(twips(720));
    auto *barra = new QGridLayout(frOperazioni);
    barra->setContentsMargins(twips(315), 2, 4, 2);
    auto *tipo = new QHBoxLayout;
    lbLegenda = creaCollegamento(frOperazioni, "lbLegenda");
    lbLegenda->setWordWrap(false);
    tipo->addWidget(lbLegenda);
    tipo->addSpacing(twips(360));
    lbTipoChart = new QLabel(frOperazioni);
    lbTipoChart->setObjectName(QStringLiteral("lbTipoChart"));
    lbTipoChart->setFont(fontTahoma(9.75, true));
    tipo->addWidget(lbTipoChart);
    tipo->addStretch();
    barra->addLayout(tipo, 0, 0);
    creaPulsanteChiudi(QPoint(), 0);
    imgSalva->setParent(frOperazioni);
    imgSalva->setFixedSize(twips(480), twips(480));
    imgSalva->setScaledContents(true);
    barra->addWidget(imgSalva, 0, 1, Qt::AlignCenter);
    barra->setColumnStretch(0, 1);
    barra->setColumnStretch(2, 1);
    radice->addWidget(frOperazioni);
    connect(lbLegenda, &ImageButton::clicked, this, &FrmGrafici::apriSceltaTipo);

    // The chart-type picker opens over the window, just above the bar.
    lsTipoChart = new QListWidget(this);
    lsTipoChart->setObjectName(QStringLiteral("lsTipoChart"));
    lsTipoChart->setSelectionMode(QAbstractItemView::SingleSelection);
    lsTipoChart->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lsTipoChart->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < 3; ++i)
        new QListWidgetItem(lsTipoChart);
    lsTipoChart->hide();
    lsTipoChart->installEventFilter(this);
    lsTipoChart->viewport()->installEventFilter(this);
    connect(lsTipoChart, &QListWidget::itemActivated, this, &FrmGrafici::sceltaTipo);

    connect(lbxSorgenti, &QListWidget::itemSelectionChanged, this, &FrmGrafici::sorgenteScelta);
    connect(lbxEffetti[0], &QListWidget::itemSelectionChanged, this,
            [this] { contaminanteScelto(0); });
    connect(lbxEffetti[1], &QListWidget::itemSelectionChanged, this,
            [this] { contaminanteScelto(1); });
    connect(lbxRecettori, &QListWidget::itemSelectionChanged, this, &FrmGrafici::recettoreScelto);
}

bool FrmGrafici::apertura()
{
    if (!apriConnessione())
        return false;
    try {
        CaricaListe();
    } catch (const db::DbError &e) {
        MessaggioErrore(312, e, TestoDaId(313));
        return false;
    }
    SettaLingua();
    // Which selected substances no list holds, once for the opening.
    mostraMessaggi(m_liste.avvisi, this);
    return true;
}

void FrmGrafici::SettaLingua()
{
    TestiFinestra testi;
    testi.aggiungi(this, 1080, TestiFinestra::Ruolo::Titolo);
    testi.aggiungi(lbHelp, 1081);
    testi.aggiungi(frSorgVal, 1082);
    testi.aggiungi(frEffCanc, 1083);
    testi.aggiungi(frEffNonCanc, 1084);
    testi.aggiungi(frRecettori, 504);
    testi.aggiungi(lbLegenda, 1085);
    testi.aggiungi(imgSalva, kTooltipEsci, TestiFinestra::Ruolo::Tooltip);
    testi.aggiungi(lbxRecettori, kTooltipRecettori, TestiFinestra::Ruolo::Tooltip);
    testi.applica();
    for (int i = 0; i < 3; ++i)
        lsTipoChart->item(i)->setText(TestoDaId(kTipi[i]));
    lbTipoChart->setText(TestoDaId(kTipi[int(m_tipo)]));

    // The left column widens rather than cut a caption or a list item.
    frScelte->setFixedWidth(twips(3840));
    layout()->activate();
    int manca = 0;
    for (QListWidget *l : {lbxSorgenti, lbxEffetti[0], lbxEffetti[1], lbxRecettori})
        manca = std::max(manca, larghezzaPerVoci(l) - l->width());
    for (QGroupBox *g : {frSorgVal, frEffCanc, frEffNonCanc, frRecettori})
        manca = std::max(manca, g->minimumSizeHint().width() - g->width());
    if (manca > 0)
        frScelte->setFixedWidth(std::min(frScelte->width() + manca, twips(7000)));
    // Both receptors show without scrolling.
    const int riga = std::max(lbxRecettori->sizeHintForRow(0), lbxRecettori->fontMetrics().height() + 4);
    lbxRecettori->setMinimumHeight(2 * riga + 2 * lbxRecettori->frameWidth());
}

void FrmGrafici::CaricaListe()
{
    m_liste = vesk::CaricaListe(*dbProgetto());
    riempi(lbxEffetti[0], m_liste.cancerogeni);
    riempi(lbxEffetti[1], m_liste.nonCancerogeni);
    lbxSorgenti->clear();
    for (Matrix m : m_liste.sorgenti) {
        auto *item = new QListWidgetItem(TestoDaId(idSorgente(m)), lbxSorgenti);
        item->setData(kChiave, int(m));
    }
    lbxRecettori->clear();
    for (ScenarioGrafico s : m_liste.recettori) {
        auto *item = new QListWidgetItem(testoMostrato(TestoDaId(idRecettore(s))), lbxRecettori);
        item->setData(kChiave, int(s));
    }
}

void FrmGrafici::sorgenteScelta()
{
    const QList<QListWidgetItem *> scelti = lbxSorgenti->selectedItems();
    if (scelti.isEmpty())
        return;
    chart->hide();
    for (QListWidget *l : {lbxEffetti[0], lbxEffetti[1], lbxRecettori})
        l->setEnabled(true);
    // Stored before the receptor is chosen, so that the redraw uses it.
    m_sorgente = static_cast<Matrix>(scelti.first()->data(kChiave).toInt());
    if (lbxRecettori->count() > 0) {
        const QSignalBlocker blocco(lbxRecettori);
        lbxRecettori->setCurrentRow(0);
    }
    // The contaminant last chosen is drawn for the new source, receptor or none.
    DisegnaGrafico();
}

void FrmGrafici::contaminanteScelto(int k)
{
    const QList<QListWidgetItem *> scelti = lbxEffetti[k]->selectedItems();
    if (scelti.isEmpty())
        return;
    // One contaminant is charted at a time: the other list lets go of its choice.
    {
        const QSignalBlocker blocco(lbxEffetti[1 - k]);
        lbxEffetti[1 - k]->clearSelection();
    }
    m_ultimo = Scelta{scelti.first()->data(kChiave).toLongLong(),
                      k == 0 ? Effetto::Cancerogeno : Effetto::NonCancerogeno};
    DisegnaGrafico();
}

void FrmGrafici::recettoreScelto()
{
    DisegnaGrafico();
}

void FrmGrafici::DisegnaGrafico()
{
    if (!m_ultimo || !dbProgetto())
        return;
    RichiestaGrafico q;
    q.sostanza = m_ultimo->chiave;
    q.effetto = m_ultimo->effetto;
    q.sorgente = m_sorgente;
    for (int i = 0; i < lbxRecettori->count(); ++i) {
        q.recettori << static_cast<ScenarioGrafico>(lbxRecettori->item(i)->data(kChiave).toInt());
        if (lbxRecettori->item(i)->isSelected())
            q.recettoreScelto = i;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CaricamentoEsecuzione &caricata = m_esecuzione.esecuzione(*dbProgetto());
    // Another program has taken the substance out of the selection, or
    // emptied the library values that put it in its list: nothing is drawn.
    const SceltaSuperata superata = VerificaScelta(caricata, q.sostanza, q.effetto);
    EsitoGrafico esito = superata == SceltaSuperata::No ? vesk::DisegnaGrafico(caricata, q) : EsitoGrafico{};
    const bool fermato = !esito.contenuto;
    if (esito.contenuto) {
        m_contenuto = std::move(esito.contenuto);
        mostraContenuto();
        chart->show();
    } else {
        // Nothing drawn: no chart of an earlier drawing stays on screen.
        chart->hide();
        m_contenuto.reset();
    }
    QApplication::restoreOverrideCursor();
    // The lists are filled again once the click that chose is over, as one
    // of them is the list clicked.
    if (superata != SceltaSuperata::No) {
        m_ultimo.reset();
        const int testo = superata == SceltaSuperata::Selezione ? kSelezioneCambiata : kLibreriaCambiata;
        QMetaObject::invokeMethod(this, [this, testo] { listeCambiate(testo); }, Qt::QueuedConnection);
        return;
    }
    mostraMessaggi(m_esecuzione.daDire(esito.messaggi, fermato) + esito.resoconto.daDire(m_esecuzione, fermato),
                   this);
}

void FrmGrafici::listeCambiate(int idTesto)
{
    const QVector<Messaggio> detti = m_liste.avvisi;
    const int recettore = lbxRecettori->currentRow();
    try {
        CaricaListe();
    } catch (const db::DbError &e) {
        MessaggioErrore(312, e, TestoDaId(313));
        return;
    }
    // The source and the receptor stay chosen while the lists still hold them.
    {
        const QSignalBlocker blocco(lbxSorgenti);
        const int sorgente = m_sorgente ? int(m_liste.sorgenti.indexOf(*m_sorgente)) : -1;
        lbxSorgenti->setCurrentRow(sorgente);
        if (sorgente < 0)
            m_sorgente.reset();
    }
    for (QListWidget *l : {lbxEffetti[0], lbxEffetti[1], lbxRecettori})
        l->setEnabled(m_sorgente.has_value());
    if (m_sorgente && lbxRecettori->count() > 0) {
        const QSignalBlocker blocco(lbxRecettori);
        lbxRecettori->setCurrentRow(std::clamp(recettore, 0, lbxRecettori->count() - 1));
    }
    // The lists' column widens for names it did not hold.
    SettaLingua();
    QVector<Messaggio> messaggi{avviso(TestoDaId(idTesto))};
    for (const Messaggio &m : std::as_const(m_liste.avvisi))
        if (!detti.contains(m))
            messaggi << m;
    mostraMessaggi(messaggi, this);
}

void FrmGrafici::mostraContenuto()
{
    if (!m_contenuto)
        return;
    m_titolo->setText(testoMostrato(m_contenuto->titolo));
    m_legenda->mostra(*m_contenuto, m_tipo == TipoGrafico::Barre3D);
    disponiLegenda();
    switch (m_tipo) {
    case TipoGrafico::Barre2D:
        riempiBarre(m_grafico2D, *m_contenuto);
        m_viste->setCurrentWidget(m_vista2D);
        break;
    case TipoGrafico::Torta2D:
        riempiTorta(m_grafico2D, *m_contenuto);
        m_viste->setCurrentWidget(m_vista2D);
        break;
    case TipoGrafico::Barre3D:
        riempiBarre3D(m_grafico3D, *m_contenuto);
        m_viste->setCurrentWidget(m_pagina3D);
        break;
    }
}

void FrmGrafici::apriSceltaTipo()
{
    lsTipoChart->setCurrentRow(int(m_tipo));
    posizionaSceltaTipo();
    lsTipoChart->show();
    lsTipoChart->raise();
    lsTipoChart->setFocus(Qt::PopupFocusReason);
}

void FrmGrafici::sceltaTipo()
{
    // A click may also activate the item: the choice is taken once.
    if (!lsTipoChart->isVisible())
        return;
    const int i = lsTipoChart->currentRow();
    lsTipoChart->hide();
    if (i < 0)
        return;
    const auto nuovo = static_cast<TipoGrafico>(i);
    // Making the 3-D view (its OpenGL context, the driver's shaders) is most
    // of the first switch to it.
    const bool primo3D = nuovo == TipoGrafico::Barre3D && !m_grafico3D;
    if (primo3D)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool pronto = nuovo != TipoGrafico::Barre3D || prepara3D();
    if (pronto) {
        m_tipo = nuovo;
        lbTipoChart->setText(lsTipoChart->item(i)->text());
        mostraContenuto();
    }
    if (primo3D)
        QApplication::restoreOverrideCursor();
    // Without it the flat chart stays as it is.
    if (!pronto)
        mostraMessaggio(avviso(TestoDaId(kSenzaOpenGL)), this);
}

bool FrmGrafici::prepara3D()
{
    if (!m_grafico3D && openGLDisponibile())
        m_grafico3D = prestaVista3D(m_pagina3D);
    return m_grafico3D;
}

void FrmGrafici::posizionaSceltaTipo()
{
    const int riga = std::max(lsTipoChart->sizeHintForRow(0), 1);
    const int larghezza = std::max(twips(795), lsTipoChart->sizeHintForColumn(0)
                                                    + 2 * lsTipoChart->frameWidth() + 8);
    const int altezza = 3 * riga + 2 * lsTipoChart->frameWidth();
    // To the right of its link, its bottom on the bar's top.
    const QPoint link = lbLegenda->mapTo(this, QPoint(lbLegenda->width(), 0));
    lsTipoChart->setGeometry(link.x(), frOperazioni->y() - altezza, larghezza, altezza);
}

void FrmGrafici::disponiLegenda()
{
    // Beside the view while that leaves the view room for its axis
    // labels, else below it.
    const int vista = chart->width() - m_legenda->sizeHint().width();
    m_corpo->setDirection(vista >= twips(6000) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void FrmGrafici::paintEvent(QPaintEvent *e)
{
    VeskWindow::paintEvent(e);
    if (m_openGLChiesto)
        return;
    m_openGLChiesto = true;
    // OpenGL is readied (once for the process, off the GUI thread where Qt
    // allows it) as soon as the window has first painted, so that a first
    // switch to 3-D waits for what is left of it, however soon it is chosen.
    // Started once this paint is done: the window shows first. The view
    // itself is made only when 3-D is chosen.
    QMetaObject::invokeMethod(this, [] {
        if (!openGLSimulato())
            preparaOpenGL();
    }, Qt::QueuedConnection);
}

void FrmGrafici::resizeEvent(QResizeEvent *e)
{
    VeskWindow::resizeEvent(e);
    disponiLegenda();
    if (lsTipoChart->isVisible())
        posizionaSceltaTipo();
}

bool FrmGrafici::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == lsTipoChart && e->type() == QEvent::FocusOut)
        lsTipoChart->hide();
    else if (watched == lsTipoChart->viewport() && e->type() == QEvent::MouseButtonRelease)
        sceltaTipo();
    return VeskWindow::eventFilter(watched, e);
}

} // namespace vesk
