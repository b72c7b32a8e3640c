// The one pathway parameter window that every description is shown in.
#include "pathways/finestre/finestraparametripercorso.h"

#include "common/filtronumerico.h"
#include "common/helpers.h"
#include "common/kit.h"
#include "common/language.h"
#include "common/vesk.h"
#include "pathways/equazione.h"
#include "pathways/fogli/foglioformule.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

static void initFrecce()
{
    Q_INIT_RESOURCE(frecce);
}

namespace vesk {

namespace {

const QColor kRossoScuro(128, 0, 0);
const QColor kBlu(0, 0, 255);
const QColor kVerde(0, 128, 0);
const QColor kVerdeScuro(0, 64, 0);
const QColor kNavy(0, 0, 128);
const QColor kMagenta(192, 0, 192);
const QColor kArgento(192, 192, 192);

// Grid columns of the receptor frames: labels, adults, children, the gap
// between the two frames, workers, and the rest.
constexpr int kColAdulti = 1, kColBambini = 2, kColIntervallo = 3, kColLavoratori = 4;

QPixmap freccia(const QString &nome)
{
    // Drawn once; every later window takes it from the pixmap cache.
    const QString chiave = QStringLiteral("vesk-freccia:") + nome;
    QPixmap pm;
    if (QPixmapCache::find(chiave, &pm))
        return pm;
    initFrecce();
    QSvgRenderer svg(QStringLiteral(":/frecce/") + nome);
    pm = QPixmap(32, 32);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        svg.render(&p);
    }
    QPixmapCache::insert(chiave, pm);
    return pm;
}

// A frame of the receptor columns: its caption in the design's plain font
// and colour; the rule applies to this frame only, not to what it holds.
QGroupBox *cornicePiana(QWidget *parent, const char *nome, const QColor &colore)
{
    auto *g = new QGroupBox(parent);
    g->setObjectName(QString::fromLatin1(nome));
    g->setStyleSheet(QStringLiteral("QGroupBox#%1 { color: %2; }").arg(g->objectName(), colore.name()));
    g->setFont(fontSansSerif());
    return g;
}

void trattieniSpazio(QWidget *w)
{
    QSizePolicy sp = w->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    w->setSizePolicy(sp);
}

// The formula panel's equation: its em as a multiple of the font's pixel
// size, as designed; on a narrow screen smaller by steps of 0.05, to 1.1.
constexpr double kFattoreEquazione = 1.3;
constexpr int kRiduzioniEquazione = 4;

} // namespace

FinestraParametriPercorso::FinestraParametriPercorso(const DescrizioneFinestra &d, QWidget *parent)
    : VeskWindow(parent), m_modulo(d)
{
    m_caselle.resize(m_modulo.caselle().size());
    costruisci();
}

FinestraParametriPercorso::~FinestraParametriPercorso() = default;

// ---------------------------------------------------------------- building

void FinestraParametriPercorso::costruisci()
{
    const DescrizioneFinestra &d = descrizione();
    setObjectName(d.nome);
    // A fixed tool window: a narrow caption with the close box only.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(d.fontDialogo ? QApplication::font("QMessageBox") : fontTahoma());

    m_principale = new QHBoxLayout(this);
    m_principale->setContentsMargins(0, 0, 0, 0);
    // The panel stands 100 twips right of the window's own width.
    m_principale->setSpacing(twips(100));
    m_colonna = new QWidget(this);
    m_colonna->setObjectName(QStringLiteral("colonna"));
    m_layoutColonna = new QVBoxLayout(m_colonna);
    m_layoutColonna->setContentsMargins(0, 0, 0, 0);
    m_layoutColonna->setSpacing(0);
    auto *corpo = new QGridLayout;
    corpo->setSpacing(0);
    for (int i = 0; i < d.cornici.size(); ++i) {
        const GruppoCampi &c = d.cornici.at(i);
        corpo->addWidget(costruisciCornice(i), c.riga, c.colonna, c.righeGriglia, c.colonneGriglia);
    }
    m_layoutColonna->addLayout(corpo);
    m_layoutColonna->addStretch(1);
    costruisciBarra();
    m_layoutColonna->addWidget(m_barra);
    m_principale->addWidget(m_colonna, 0, Qt::AlignTop | Qt::AlignLeft);
    if (d.pannello) {
        costruisciPannello();
        // The panel spans the client height, its footnotes at its foot.
        m_principale->addWidget(m_pannello);
        m_pannello->hide();
    }

    // Row by row through the shown boxes.
    QWidget *prima = nullptr;
    for (const CasellaWidget &c : std::as_const(m_caselle)) {
        if (!c.edit || !c.edit->parentWidget() || c.edit->isHidden())
            continue;
        if (prima)
            QWidget::setTabOrder(prima, c.edit);
        prima = c.edit;
    }
}

QLabel *FinestraParametriPercorso::nuovaEtichetta(int id, QWidget *parent, const QColor &colore)
{
    auto *l = new QLabel(parent);
    if (colore.isValid())
        coloreTesto(l, colore);
    if (id)
        m_testi.append({l, id});
    return l;
}

QLineEdit *FinestraParametriPercorso::nuovaCasella(int indice, QWidget *parent)
{
    const CampoModulo &k = m_modulo.caselle().at(indice);
    auto *e = new QLineEdit(parent);
    e->setObjectName(k.nome);
    const int massimo = k.ricettore == Receptor::Lavoratori ? descrizione().caratteriLavoratori : 0;
    // Typed, pasted or dropped, a box holds a number or what leads to one;
    // a paste that is none is refused whole, naming the box's row.
    RegolaNumerica(e, [this, indice] { mostraMessaggio(m_modulo.messaggioNonValido(indice, 360), this); },
                   massimo);
    // Room for eight digits and a separator, never less than the design's 735 twips.
    const int larghezza = std::max(twips(735), e->fontMetrics().horizontalAdvance(QStringLiteral("0,00000000")) + 10);
    e->setFixedSize(larghezza, std::max(twips(285), e->sizeHint().height()));
    m_caselle[indice].edit = e;
    return e;
}

QWidget *FinestraParametriPercorso::costruisciCornice(int indice)
{
    const GruppoCampi &c = descrizione().cornici.at(indice);
    if (!c.idTitolo) {
        auto *w = new QWidget(m_colonna);
        w->setObjectName(c.nome);
        return costruisciSito(indice, w);
    }
    QGroupBox *g = creaCornice(m_colonna, c.nome.toLatin1().constData(), kRossoScuro);
    m_testi.append({g, c.idTitolo});
    switch (c.tipo) {
    case GruppoCampi::Ricettori: return costruisciRicettori(indice, g);
    case GruppoCampi::AllineataRicettori: return costruisciAllineata(indice, g);
    case GruppoCampi::Sito: return costruisciSito(indice, g);
    }
    return g;
}

QWidget *FinestraParametriPercorso::costruisciRicettori(int indice, QGroupBox *cornice)
{
    const GruppoCampi &c = descrizione().cornici.at(indice);
    const QVector<Riga> &righe = c.colonne.value(0);
    auto *g = new QGridLayout(cornice);
    g->setContentsMargins(twips(90), 2, 8, 4);
    g->setHorizontalSpacing(0);
    g->setVerticalSpacing(twips(75));

    // The frames first, so that what they hold stands in front of them.
    auto *scenario = cornicePiana(cornice, "frScenario", kBlu);
    m_testi.append({scenario, 535});
    m_scenarioRes = cornicePiana(cornice, "frScenario_Res", kVerde);
    m_testi.append({m_scenarioRes, 536});
    m_scenarioCom = cornicePiana(cornice, "frScenario_Com", kRossoScuro);
    m_testi.append({m_scenarioCom, 537});
    const int titolo = QFontMetrics(fontSansSerif()).height() + 4;
    // A caption band over both receptor columns.
    scenario->setAlignment(Qt::AlignHCenter);
    scenario->setFixedHeight(titolo + 8);
    const int ultima = 3 + int(righe.size());
    g->addWidget(scenario, 0, kColAdulti, 1, kColLavoratori);
    g->addWidget(m_scenarioRes, 1, kColAdulti, ultima, 2);
    g->addWidget(m_scenarioCom, 1, kColLavoratori, ultima, 1);
    g->setRowMinimumHeight(1, titolo);
    g->setRowMinimumHeight(ultima, 4);

    const QPair<int, int> intestazioni[] = {{538, kColAdulti}, {539, kColBambini}, {540, kColLavoratori}};
    for (const auto &[id, colonna] : intestazioni) {
        QLabel *l = nuovaEtichetta(id, cornice);
        l->setObjectName(QStringLiteral("intestazione%1").arg(id));
        l->setFont(fontSansSerif());
        g->addWidget(l, 2, colonna, Qt::AlignHCenter | Qt::AlignBottom);
        (colonna == kColLavoratori ? m_colonnaCom : m_colonnaRes) << l;
    }
    m_colonnaRes << m_scenarioRes;
    m_colonnaCom << m_scenarioCom;

    GrigliaRicettori griglia{g, {}};
    for (int r = 0; r < righe.size(); ++r) {
        const Riga &riga = righe.at(r);
        QLabel *l = nuovaEtichetta(riga.idEtichetta, cornice, kNavy);
        l->setFont(fontSansSerif());
        l->setObjectName(QStringLiteral("etichetta_") + riga.casella);
        griglia.etichette << l;
        g->addWidget(l, 3 + r, 0, Qt::AlignLeft | Qt::AlignVCenter);
        for (int i = 0; i < m_modulo.caselle().size(); ++i) {
            const CampoModulo &k = m_modulo.caselle().at(i);
            if (k.cornice != indice || k.riga != r)
                continue;
            if (k.tipo == Riga::PerRicettore) {
                QLineEdit *e = nuovaCasella(i, cornice);
                const int colonna = *k.ricettore == Receptor::Adulti    ? kColAdulti
                                    : *k.ricettore == Receptor::Bambini ? kColBambini
                                                                        : kColLavoratori;
                g->addWidget(e, 3 + r, colonna, Qt::AlignHCenter | Qt::AlignVCenter);
                trattieniSpazio(e);
                (colonna == kColLavoratori ? m_colonnaCom : m_colonnaRes) << e;
            } else {
                // One value for all receptors: laid over the columns it covers.
                auto *contenitore = new QWidget(cornice);
                contenitore->setObjectName(QStringLiteral("sopra_") + k.nome);
                auto *h = new QHBoxLayout(contenitore);
                h->setContentsMargins(0, 0, 0, 0);
                QLineEdit *e = nuovaCasella(i, contenitore);
                e->setMaximumWidth(QWIDGETSIZE_MAX);
                e->setMinimumWidth(0);
                e->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                h->addWidget(e);
                // Its width is the columns', never its own.
                contenitore->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
                m_caselle[i].contenitore = contenitore;
                m_caselle[i].griglia = g;
                m_caselle[i].rigaGriglia = 3 + r;
                g->addWidget(contenitore, 3 + r, kColAdulti, 1, kColLavoratori);
            }
        }
    }
    for (QWidget *w : std::as_const(m_colonnaRes))
        trattieniSpazio(w);
    for (QWidget *w : std::as_const(m_colonnaCom))
        trattieniSpazio(w);
    g->setColumnStretch(kColLavoratori + 1, 1);
    m_griglieRicettori << griglia;
    return cornice;
}

QWidget *FinestraParametriPercorso::costruisciAllineata(int indice, QGroupBox *cornice)
{
    const GruppoCampi &c = descrizione().cornici.at(indice);
    const QVector<Riga> &righe = c.colonne.value(0);
    auto *g = new QGridLayout(cornice);
    g->setContentsMargins(twips(90), 2, 8, 6);
    g->setHorizontalSpacing(0);
    g->setVerticalSpacing(twips(75));
    GrigliaRicettori griglia{g, {}};
    for (int r = 0; r < righe.size(); ++r) {
        const Riga &riga = righe.at(r);
        QLabel *l = nuovaEtichetta(riga.idEtichetta, cornice, kNavy);
        l->setObjectName(QStringLiteral("etichetta_") + riga.casella);
        griglia.etichette << l;
        g->addWidget(l, r, 0, Qt::AlignLeft | Qt::AlignVCenter);
        const int i = m_modulo.indice(riga.casella);
        if (riga.tipo == Riga::Singola) {
            auto *contenitore = new QWidget(cornice);
            contenitore->setObjectName(QStringLiteral("sopra_") + riga.casella);
            auto *h = new QHBoxLayout(contenitore);
            h->setContentsMargins(0, 0, 0, 0);
            QLineEdit *e = nuovaCasella(i, contenitore);
            e->setMinimumWidth(0);
            e->setMaximumWidth(QWIDGETSIZE_MAX);
            e->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            h->addWidget(e);
            contenitore->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            m_caselle[i].contenitore = contenitore;
            m_caselle[i].griglia = g;
            m_caselle[i].rigaGriglia = r;
            g->addWidget(contenitore, r, kColAdulti, 1, kColLavoratori);
        } else {
            // A site value: an ordinary box under the first receptor column.
            g->addWidget(nuovaCasella(i, cornice), r, kColAdulti, Qt::AlignHCenter | Qt::AlignVCenter);
        }
    }
    g->setColumnStretch(kColLavoratori + 1, 1);
    m_griglieRicettori << griglia;
    return cornice;
}

QWidget *FinestraParametriPercorso::costruisciSito(int indice, QWidget *cornice)
{
    const GruppoCampi &c = descrizione().cornici.at(indice);
    auto *g = new QGridLayout(cornice);
    const int sinistra = twips(c.posti.value(0).etichetta);
    g->setContentsMargins(sinistra, c.idTitolo ? 2 : 4, 8, c.idTitolo ? 6 : 4);
    g->setHorizontalSpacing(0);
    g->setVerticalSpacing(twips(75));
    for (int col = 0; col < c.colonne.size(); ++col) {
        const GruppoCampi::Posto posto = c.posti.value(col);
        const int base = col * 4;
        int visibili = 0;
        for (const Riga &riga : c.colonne.at(col)) {
            const int i = m_modulo.indice(riga.casella);
            QLabel *l = nuovaEtichetta(riga.idEtichetta, cornice);
            l->setObjectName(QStringLiteral("etichetta_") + riga.casella);
            QLineEdit *e = nuovaCasella(i, cornice);
            if (riga.nascosta) {
                // Bound and loaded, never shown.
                l->hide();
                e->hide();
                continue;
            }
            // Labels keep the design's proportions: one a little too long
            // for its room widens the column, a much longer one wraps.
            l->setContentsMargins(0, 0, 6, 0);
            if (c.larghezzaEtichette)
                l->setProperty("larghezzaMassima", twips(c.larghezzaEtichette));
            else if (c.idTitolo)
                l->setProperty("larghezzaMassima", twips(posto.casella - posto.etichetta) * 13 / 10);
            g->addWidget(l, visibili, base, Qt::AlignLeft | Qt::AlignVCenter);
            g->addWidget(e, visibili, base + 1, Qt::AlignLeft | Qt::AlignVCenter);
            if (!riga.nota.isEmpty()) {
                auto *n = new QLabel(riga.nota, cornice);
                n->setObjectName(QStringLiteral("nota_") + riga.casella);
                n->setFont(fontTahoma(6.75));
                n->setContentsMargins(6, 0, 0, 0);
                g->addWidget(n, visibili, base + 2, Qt::AlignLeft | Qt::AlignVCenter);
            }
            ++visibili;
        }
        g->setColumnMinimumWidth(base, twips(posto.casella - posto.etichetta));
        if (col + 1 < c.colonne.size()) {
            // The gap up to the next column's labels.
            const int fine = twips(posto.casella + 735) + sinistra;
            g->setColumnMinimumWidth(base + 3, std::max(12, twips(c.posti.value(col + 1).etichetta) - fine));
        }
    }
    g->setColumnStretch(int(c.colonne.size()) * 4, 1);
    return cornice;
}

void FinestraParametriPercorso::costruisciBarra()
{
    const DescrizioneFinestra &d = descrizione();
    m_barra = new QWidget(m_colonna);
    m_barra->setObjectName(QStringLiteral("frOperazioni"));
    m_barra->setFixedHeight(twips(720));
    creaPulsantiSalvaEsci({0, 0}, {0, 0});
    // The images are 480 twips square.
    for (ImageButton *b : {imgSalva, imgEsci}) {
        b->setParent(m_barra);
        b->setFixedSize(32, 32);
    }
    if (d.pannello) {
        m_lblFormula = new QLabel(m_barra);
        m_lblFormula->setObjectName(QStringLiteral("lblformula"));
        m_lblFormula->setFont(fontTahoma(8.25, true));
        m_frecciaDx = new ImageButton(m_barra);
        m_frecciaDx->setObjectName(QStringLiteral("imgFreccia_DX"));
        m_frecciaDx->setPixmap(freccia(QStringLiteral("FRECCIA_DX")));
        m_frecciaDx->setCursor(cursorMano());
        m_frecciaSx = new ImageButton(m_barra);
        m_frecciaSx->setObjectName(QStringLiteral("imgFreccia_SX"));
        m_frecciaSx->setPixmap(freccia(QStringLiteral("FRECCIA_SX")));
        m_frecciaSx->setCursor(cursorMano());
        m_frecciaSx->hide();
        for (ImageButton *b : {m_frecciaDx, m_frecciaSx})
            b->setFixedSize(32, 32);
        connect(m_frecciaDx, &ImageButton::clicked, this, &FinestraParametriPercorso::mostraPannello);
        connect(m_frecciaSx, &ImageButton::clicked, this, &FinestraParametriPercorso::nascondiPannello);
    }
    if (!d.foglio.isEmpty()) {
        m_imgEquazione = new ImageButton(m_barra);
        m_imgEquazione->setObjectName(QStringLiteral("imgEquazione"));
        m_imgEquazione->setFixedSize(32, 32);
        connect(m_imgEquazione, &ImageButton::clicked, this, &FinestraParametriPercorso::apriFoglio);
    }
}

void FinestraParametriPercorso::costruisciPannello()
{
    const PannelloFormule &p = *descrizione().pannello;
    m_pannello = creaCornice(this, "frFormula", kVerdeScuro);
    m_testi.append({m_pannello, 550});
    if (p.argento)
        coloreSfondo(m_pannello, kArgento);
    auto *v = new QVBoxLayout(m_pannello);
    v->setContentsMargins(6, 8, 6, 6);
    v->setSpacing(8);
    auto *picture = new EquazioneWidget(p.equazione, m_pannello);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setFattore(kFattoreEquazione);
    v->addWidget(picture, 0, Qt::AlignHCenter);

    auto *legenda = new QHBoxLayout;
    legenda->setSpacing(8);
    for (int c = 0; c < p.colonne.size(); ++c) {
        if (c > 0) {
            // The double line between the two columns.
            auto *linea = new QFrame(m_pannello);
            linea->setObjectName(QStringLiteral("Line1"));
            linea->setFrameShape(QFrame::VLine);
            linea->setFrameShadow(QFrame::Sunken);
            legenda->addWidget(linea);
        }
        auto *g = new QGridLayout;
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(6);
        int r = 0;
        for (const VoceLegenda &voce : p.colonne.at(c)) {
            auto *simbolo = new EquazioneWidget(voce.simbolo, m_pannello);
            simbolo->setObjectName(QStringLiteral("simbolo"));
            simbolo->setFattore(1.15);
            auto *uguale = new QLabel(QStringLiteral("="), m_pannello);
            QLabel *testo = nuovaEtichetta(voce.id, m_pannello);
            testo->setObjectName(QStringLiteral("descrizione"));
            m_descrizioniLegenda << testo;
            g->addWidget(simbolo, r, 0, Qt::AlignLeft | Qt::AlignVCenter);
            g->addWidget(uguale, r, 1, Qt::AlignLeft | Qt::AlignVCenter);
            if (voce.asterisco) {
                auto *asterisco = new QLabel(QStringLiteral("*"), m_pannello);
                asterisco->setObjectName(QStringLiteral("lbAsterisco"));
                coloreTesto(asterisco, kMagenta);
                asterisco->setFont(fontTahoma(9.75, true));
                g->addWidget(asterisco, r, 2, Qt::AlignLeft | Qt::AlignTop);
            }
            g->addWidget(testo, r, 3, Qt::AlignLeft | Qt::AlignVCenter);
            ++r;
            if (voce.idNota) {
                QLabel *nota = nuovaEtichetta(voce.idNota, m_pannello);
                nota->setObjectName(QStringLiteral("lbRif"));
                nota->setFont(fontTahoma(6.75));
                g->addWidget(nota, r++, 3, Qt::AlignRight | Qt::AlignTop);
            }
        }
        g->setColumnStretch(3, 1);
        g->setRowStretch(r, 1);
        legenda->addLayout(g, 1);
    }
    v->addLayout(legenda);

    QLabel *rif = nuovaEtichetta(p.idRiferimento, m_pannello);
    rif->setObjectName(QStringLiteral("riferimento"));
    rif->setFont(fontTahoma(6.75));
    v->addWidget(rif, 0, Qt::AlignRight);
    v->addStretch(1);

    // The footnotes the asterisk points to.
    auto *note = p.colonne.size() > 1 ? static_cast<QBoxLayout *>(new QHBoxLayout)
                                      : static_cast<QBoxLayout *>(new QVBoxLayout);
    note->setSpacing(2);
    for (const auto &[nome, id] : {QPair<const char *, int>{"lbLegenda1", 2059}, {"lbLegenda2", 2060}}) {
        QLabel *l = nuovaEtichetta(id, m_pannello, kMagenta);
        l->setObjectName(QString::fromLatin1(nome));
        m_noteLegenda << l;
        note->addWidget(l, 0, Qt::AlignLeft);
    }
    v->addLayout(note);
}

// ---------------------------------------------------------------- loading

bool FinestraParametriPercorso::apertura()
{
    // Key preview: every key typed in the window goes through the numeric rule.
    setFiltroTastiNumerici(true);
    ColonneRecettori();
    // A project that cannot be opened is a failed load, said as one.
    if (!apriConnessione(404, 311))
        return false;
    try {
        m_modulo.carica(*dbProgetto());
    } catch (const db::DbError &e) {
        // Never show boxes that a save could write back.
        mostraMessaggio({testoErrore(404, e.number(), descrizioneErroreDb(e)), TestoDaId(311), MsgIcon::Critical}, this);
        chiudiConnessione();
        return false;
    }
    for (int i = 0; i < m_caselle.size(); ++i) {
        QLineEdit *e = m_caselle.at(i).edit;
        const QString t = m_modulo.testiCaricati().at(i);
        e->setText(t);
        e->setCursorPosition(0);
    }
    SettaLingua();
    // The design place: the client area's top-left corner from the screen's.
    QScreen *schermo = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QPoint posto = descrizione().postoTwips;
    setGeometry(QRect(schermo->geometry().topLeft() + QPoint(twips(posto.x()), twips(posto.y())), size()));
    tieniSulloSchermo(this);
    return true;
}

void FinestraParametriPercorso::ColonneRecettori()
{
    const Copertura vista = colonneVisibili(descrizione(), argomenti);
    for (QWidget *w : std::as_const(m_colonnaRes))
        w->setHidden(!vista.adulti);
    for (QWidget *w : std::as_const(m_colonnaCom))
        w->setHidden(!vista.lavoratori);
    collocaSingole();
}

void FinestraParametriPercorso::collocaSingole()
{
    const Copertura c = coperturaSingola(descrizione(), argomenti);
    const int prima = c.adulti ? kColAdulti : kColLavoratori;
    const int ultima = c.lavoratori ? kColLavoratori : kColBambini;
    for (const CasellaWidget &k : std::as_const(m_caselle)) {
        if (!k.contenitore)
            continue;
        k.griglia->removeWidget(k.contenitore);
        k.griglia->addWidget(k.contenitore, k.rigaGriglia, prima, 1, ultima - prima + 1);
    }
    misura();
}

QLineEdit *FinestraParametriPercorso::casella(const QString &nome) const
{
    const int i = m_modulo.indice(nome);
    return i < 0 ? nullptr : m_caselle.at(i).edit;
}

QStringList FinestraParametriPercorso::testi() const
{
    QStringList t;
    for (const CasellaWidget &c : m_caselle)
        t << c.edit->text();
    return t;
}

// ---------------------------------------------------------------- texts and sizes

void FinestraParametriPercorso::SettaLingua()
{
    const DescrizioneFinestra &d = descrizione();
    setWindowTitle(componi(d.titolo, argomenti));
    for (const Testo &t : std::as_const(m_testi)) {
        if (auto *g = qobject_cast<QGroupBox *>(t.widget))
            g->setTitle(TestoDaId(t.id));
        else if (auto *l = qobject_cast<QLabel *>(t.widget))
            l->setText(TestoDaId(t.id));
    }
    if (m_lblFormula)
        m_lblFormula->setText(TestoDaId(pannelloVisibile() ? 402 : 401));
    SettaPulsanti();
    if (m_imgEquazione)
        m_imgEquazione->dress(QStringLiteral("EQUA"), componi(d.suggerimento, argomenti));
    misura();
}

void FinestraParametriPercorso::dimensionaPannello(int massimo)
{
    const PannelloFormule &p = *descrizione().pannello;
    auto *picture = m_pannello->findChild<EquazioneWidget *>(QStringLiteral("Picture1"));
    int simboli = 0;
    for (auto *s : m_pannello->findChildren<EquazioneWidget *>(QStringLiteral("simbolo")))
        simboli = std::max(simboli, s->sizeHint().width());
    const int colonne = int(p.colonne.size());
    const int uguale = fontMetrics().horizontalAdvance(QStringLiteral("=")) + 2;
    const int asterisco = QFontMetrics(fontTahoma(9.75, true)).horizontalAdvance(QStringLiteral("*")) + 2;
    // A legend column's width in a panel so wide; the footnotes take one
    // each side by side, the whole panel under a single column.
    const auto colonnaDi = [&](int larghezza) { return (larghezza - 12 - (colonne - 1) * 20) / colonne; };
    const auto notaDi = [&](int larghezza) { return colonne > 1 ? colonnaDi(larghezza) : larghezza - 14; };
    // The descriptions wrap within what their column leaves them.
    const auto colonnaTesto = [&](int larghezza) {
        return colonnaDi(larghezza) - simboli - uguale - asterisco - 3 * 4 - 8;
    };
    picture->setFattore(kFattoreEquazione);
    const int progettata = std::max(twips(p.larghezzaTwips), picture->sizeHint().width() + 40);
    // Narrowed for the screen, a description keeps the room its widest unit
    // needs, so that narrowing never breaks a unit the design kept whole;
    // at first it also keeps a unit on the line of the word before it.
    const auto indivisibile = [&](bool primaDellaParentesi) {
        int minimo = 0;
        for (QLabel *l : std::as_const(m_descrizioniLegenda))
            minimo = std::max(minimo, larghezzaIndivisibile(l, primaDellaParentesi));
        return std::min(minimo, colonnaTesto(progettata));
    };
    int minimoTesto = indivisibile(true);
    const auto applica = [&](int larghezza) {
        const int testo = std::max(minimoTesto, colonnaTesto(larghezza));
        for (QLabel *l : std::as_const(m_descrizioniLegenda))
            aCapoOltre(l, testo);
        for (QLabel *l : std::as_const(m_noteLegenda))
            aCapoOltre(l, notaDi(larghezza));
        m_pannello->setFixedWidth(larghezza);
        for (QLayout *l : m_pannello->findChildren<QLayout *>())
            l->invalidate();
    };
    // As designed, or wider for its equation. Where the screen has less
    // room: narrower, down to what does not wrap (the equation, the notes),
    // then with the equation drawn smaller, down to a size that still reads.
    int larghezza = std::min(massimo, progettata);
    for (int riduzione = 0;; ++riduzione) {
        picture->setFattore(kFattoreEquazione - 0.05 * riduzione);
        applica(larghezza);
        // Each pass widens it (a wrapped line may need more than it had): it settles in a few.
        for (int passo = 0; passo < 20 && m_pannello->minimumSizeHint().width() > larghezza; ++passo) {
            larghezza = m_pannello->minimumSizeHint().width();
            applica(larghezza);
        }
        if (larghezza <= massimo || riduzione == kRiduzioniEquazione)
            break;
        larghezza = massimo;
    }
    // Still too wide with the equation at its smallest (a small screen): a
    // unit may go to the line after the word before it. The descriptions'
    // column narrows by what the panel still has too much, as long as that
    // narrows the panel and leaves the footnotes their words whole.
    if (larghezza > massimo) {
        minimoTesto = indivisibile(false);
        int minimoNote = 0;
        for (QLabel *l : std::as_const(m_noteLegenda))
            minimoNote = std::max(minimoNote, larghezzaIndivisibile(l, false));
        int prova = massimo, migliore = larghezza, minimo = m_pannello->minimumSizeHint().width();
        for (int passo = 0; passo < 20 && notaDi(prova) >= minimoNote; ++passo) {
            applica(prova);
            const int ora = m_pannello->minimumSizeHint().width();
            if (ora >= minimo)
                break;
            minimo = ora;
            migliore = prova;
            if (ora <= massimo || colonnaTesto(prova) <= minimoTesto)
                break;
            prova -= ora - massimo;
        }
        applica(migliore);
        m_pannello->setFixedWidth(std::max(massimo, m_pannello->minimumSizeHint().width()));
    }
}

void FinestraParametriPercorso::misura()
{
    const DescrizioneFinestra &d = descrizione();
    // Measured as shown: the frames' captions take their style's font first.
    ensurePolished();
    // The receptor-aligned frames share their label column, so that their
    // boxes stand under the receptor columns.
    int etichette = 0;
    for (const GrigliaRicettori &g : std::as_const(m_griglieRicettori))
        for (QLabel *l : g.etichette)
            etichette = std::max(etichette, l->sizeHint().width() + 8);
    for (const GruppoCampi &c : d.cornici)
        if (c.tipo == GruppoCampi::Ricettori)
            etichette = std::max(etichette, twips(c.posti.value(0).casella - c.posti.value(0).etichetta) - twips(90));
    int larghezzaCasella = twips(735);
    for (const CasellaWidget &k : std::as_const(m_caselle))
        if (!k.contenitore)
            larghezzaCasella = std::max(larghezzaCasella, k.edit->width());
    // The three receptor columns are equally wide, their boxes centred, so
    // that a single-value box can start and end with the boxes it covers.
    int colonna = larghezzaCasella + 10;
    for (const GrigliaRicettori &g : std::as_const(m_griglieRicettori))
        for (int r = 0; r < g.griglia->rowCount(); ++r)
            for (int c : {kColAdulti, kColBambini, kColLavoratori})
                if (auto *item = g.griglia->itemAtPosition(r, c))
                    if (auto *l = qobject_cast<QLabel *>(item->widget()))
                        colonna = std::max(colonna, l->sizeHint().width() + 8);
    // The receptor frames' captions must fit over the columns they span.
    if (m_scenarioCom)
        colonna = std::max(colonna, m_scenarioCom->minimumSizeHint().width());
    if (m_scenarioRes)
        colonna = std::max(colonna, (m_scenarioRes->minimumSizeHint().width() + 1) / 2);
    colonna += (colonna - larghezzaCasella) % 2;
    for (const GrigliaRicettori &g : std::as_const(m_griglieRicettori)) {
        g.griglia->setColumnMinimumWidth(0, etichette);
        for (int c : {kColAdulti, kColBambini, kColLavoratori})
            g.griglia->setColumnMinimumWidth(c, colonna);
        g.griglia->setColumnMinimumWidth(kColIntervallo, twips(240));
    }
    const int rientro = (colonna - larghezzaCasella) / 2;
    for (const CasellaWidget &k : std::as_const(m_caselle))
        if (k.contenitore)
            k.contenitore->layout()->setContentsMargins(rientro, 0, rientro, 0);

    // Site labels wrap beyond their design width.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->property("larghezzaMassima").isValid())
            aCapoOltre(l, l->property("larghezzaMassima").toInt());

    if (m_pannello)
        dimensionaPannello();

    m_colonna->setMinimumSize(0, 0);
    m_colonna->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Before the window is shown no layout request has run yet: the sizes
    // the layouts hold are dropped so that the measure sees the new texts.
    for (QWidget *w : findChildren<QWidget *>())
        w->updateGeometry();
    for (QLayout *l : findChildren<QLayout *>())
        l->invalidate();
    const QSize naturale = m_colonna->sizeHint();
    const int larghezza = std::max(twips(d.larghezzaTwips), naturale.width());
    m_altezza = naturale.height();
    // The panel spans the window's height, so the window is as tall as the
    // panel needs from the start: showing it only widens the window.
    if (m_pannello)
        m_altezza = std::max(m_altezza, m_pannello->sizeHint().height());
    m_colonna->setFixedSize(larghezza, m_altezza);
    if (pannelloVisibile()) {
        setFixedSize(m_lLarghezzaForm + twips(100) + m_pannello->width(),
                     std::max(m_altezza, m_pannello->sizeHint().height()));
    } else {
        setFixedSize(larghezza, m_altezza);
    }
    collocaBarra();
}

void FinestraParametriPercorso::collocaBarra()
{
    const PostiBarra &b = descrizione().barra;
    int destra = 0;
    if (m_lblFormula) {
        m_lblFormula->adjustSize();
        m_lblFormula->move(twips(b.etichetta.x()), twips(b.etichetta.y()));
        destra = m_lblFormula->geometry().right() + 6;
        m_frecciaDx->move(std::max(twips(b.frecciaDx.x()), destra), twips(b.frecciaDx.y()));
        m_frecciaSx->move(std::max(twips(b.frecciaSx.x()), destra), twips(b.frecciaSx.y()));
        destra = std::max(m_frecciaDx->geometry().right(), m_frecciaSx->geometry().right()) + 12;
    }
    if (descrizione().regolaRidimensiona) {
        applicaRegolaRidimensiona();
        return;
    }
    imgSalva->move(std::max(twips(b.salva.x()), destra), twips(b.salva.y()));
    imgEsci->move(std::max(twips(b.esci.x()), imgSalva->geometry().right() + 12), twips(b.esci.y()));
    if (m_imgEquazione)
        m_imgEquazione->move(std::max(twips(b.equazione.x()), imgEsci->geometry().right() + 12),
                             twips(b.equazione.y()));
}

FinestraParametriPercorso::PostiRidimensiona FinestraParametriPercorso::regolaRidimensiona(float esterna)
{
    const float immagine = 480.0f;
    PostiRidimensiona p;
    p.barra = esterna - 150.0f;
    p.salva = p.barra / 2.0f - immagine;
    p.esci = p.barra / 2.0f + immagine;
    p.equazione = p.barra - 2.0f * immagine;
    return p;
}

void FinestraParametriPercorso::applicaRegolaRidimensiona()
{
    // The outer width, border included, in twips.
    const int esterna = (width() + (frameGeometry().width() - geometry().width())) * 15;
    const PostiRidimensiona p = regolaRidimensiona(float(esterna));
    const auto px = [](float t) { return int(std::lround(t / 15.0f)); };
    m_layoutColonna->setAlignment(m_barra, Qt::AlignLeft);
    m_barra->setFixedWidth(px(p.barra));
    const PostiBarra &b = descrizione().barra;
    imgSalva->move(px(p.salva), twips(b.salva.y()));
    imgEsci->move(px(p.esci), twips(b.esci.y()));
    if (m_imgEquazione)
        m_imgEquazione->move(px(p.equazione), twips(b.equazione.y()));
}

void FinestraParametriPercorso::showEvent(QShowEvent *e)
{
    VeskWindow::showEvent(e);
    if (descrizione().regolaRidimensiona)
        applicaRegolaRidimensiona();
    // The first shown box in tab order has the focus.
    for (const CasellaWidget &c : std::as_const(m_caselle))
        if (c.edit->isVisibleTo(this)) {
            c.edit->setFocus();
            break;
        }
}

void FinestraParametriPercorso::resizeEvent(QResizeEvent *e)
{
    VeskWindow::resizeEvent(e);
    if (descrizione().regolaRidimensiona && m_barra)
        applicaRegolaRidimensiona();
}

// ---------------------------------------------------------------- the panel

bool FinestraParametriPercorso::pannelloVisibile() const
{
    return m_pannello && !m_pannello->isHidden();
}

void FinestraParametriPercorso::mostraPannello()
{
    if (!m_pannello || pannelloVisibile())
        return;
    m_frecciaDx->hide();
    m_frecciaSx->show();
    m_lLarghezzaForm = width();
    // The panel takes what the screen leaves beside the window and its
    // frame, up to its designed width.
    if (const QScreen *s = screen()) {
        const QMargins cornice = corniceFinestra(this);
        dimensionaPannello(s->availableGeometry().width() - cornice.left() - cornice.right() - m_lLarghezzaForm
                           - twips(100));
    }
    m_pannello->show();
    // Wider by the panel and 100 twips; left edge and top stay while the
    // screen has room, else the window moves back onto it.
    setFixedSize(m_lLarghezzaForm + twips(100) + m_pannello->width(),
                 std::max(height(), m_pannello->sizeHint().height()));
    const QPoint prima = pos();
    tieniSulloSchermo(this);
    m_spostataDalPannello.reset();
    if (pos() != prima)
        m_spostataDalPannello = std::make_pair(prima, pos());
    m_lblFormula->setText(TestoDaId(402));
    collocaBarra();
}

void FinestraParametriPercorso::nascondiPannello()
{
    if (!pannelloVisibile())
        return;
    m_frecciaDx->show();
    m_frecciaSx->hide();
    m_pannello->hide();
    // As designed again: the next opening measures the screen afresh.
    dimensionaPannello();
    setFixedSize(m_lLarghezzaForm, m_altezza);
    if (m_spostataDalPannello && pos() == m_spostataDalPannello->second)
        move(m_spostataDalPannello->first);
    m_spostataDalPannello.reset();
    if (descrizione().regolaBarra) {
        // The bar becomes the outer width less 100 twips.
        const int cornice = frameGeometry().width() - geometry().width();
        m_layoutColonna->setAlignment(m_barra, Qt::AlignLeft);
        m_barra->setFixedWidth(m_lLarghezzaForm + cornice - twips(100));
    }
    m_lblFormula->setText(TestoDaId(401));
    collocaBarra();
}

void FinestraParametriPercorso::apriFoglio()
{
    const DescrizioneFinestra &d = descrizione();
    ArgomentiFoglio in;
    if (d.bSuperficiale)
        in.bSuperficiale = *d.bSuperficiale;
    if (d.passaFrom)
        in.sFrom = argomenti.sFrom;
    in.apritore = d.nome;
    MostraFoglio(d.foglio, in, this);
}

// ---------------------------------------------------------------- saving and keys

void FinestraParametriPercorso::onSalva()
{
    if (!dbProgetto() || progettoCambiatoAltrove())
        return;
    const EsitoSalvataggio esito = m_modulo.salva(*dbProgetto(), testi());
    mostraMessaggi(esito.messaggi, this);
    switch (esito.stato) {
    case EsitoSalvataggio::Salvato:
        accept();
        break;
    case EsitoSalvataggio::NonValido: {
        QLineEdit *e = m_caselle.at(esito.casella).edit;
        e->setFocus();
        SelezionaTesto(e);
        break;
    }
    case EsitoSalvataggio::Errore:
        break; // rolled back; the user's texts stay in the boxes
    }
}

void FinestraParametriPercorso::onEsci()
{
    reject();
}

void FinestraParametriPercorso::done(int r)
{
    chiudiConnessione();
    VeskWindow::done(r);
}

// ---------------------------------------------------------------- opening by name

namespace {

QHash<QString, ArgomentiPercorso> &memoria()
{
    static QHash<QString, ArgomentiPercorso> m;
    return m;
}

} // namespace

ArgomentiPercorso ultimiArgomenti(const QString &nome)
{
    return memoria().value(nome);
}

int MostraFinestraPercorso(const QString &nome, QWidget *parent, const QVariantMap &argomenti)
{
    const DescrizioneFinestra *d = descrizioneFinestra(nome);
    if (!d)
        return -1;
    ArgomentiPercorso &in = memoria()[nome];
    if (argomenti.contains(QStringLiteral("bResidenziale")))
        in.bResidenziale = argomenti.value(QStringLiteral("bResidenziale")).toBool();
    if (argomenti.contains(QStringLiteral("bCommerciale")))
        in.bCommerciale = argomenti.value(QStringLiteral("bCommerciale")).toBool();
    if (argomenti.contains(QStringLiteral("sFrom")))
        in.sFrom = argomenti.value(QStringLiteral("sFrom")).toString();
    FinestraParametriPercorso f(*d, parent);
    f.argomenti = in;
    if (!f.apertura())
        return 0;
    return f.exec();
}

} // namespace vesk
