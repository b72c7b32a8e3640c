// The one formula-sheet window every sheet description is shown in.
#include "foglioformule.h"

#include "common/kit.h"
#include "common/language.h"
#include "pathways/equazione.h"
#include "platform/ui/widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

namespace vesk {

namespace {

// Equations in the bands are larger than the legends' symbols, as the
// original pictures were (12 pt letters over 8.25 pt text).
constexpr double kFattoreEquazione = 1.5;
constexpr double kFattoreSimbolo = 1.35;
constexpr quint32 kBlu = 0xFF0000;    // RGB 0, 0, 255
constexpr quint32 kGrigio = 0xC0C0C0; // RGB 192, 192, 192

QFrame *linea(SezioneFoglio::Separatore tipo, QWidget *parent)
{
    QFrame *l = creaLinea(parent, tipo == SezioneFoglio::Inciso ? "inciso" : "linea");
    if (tipo != SezioneFoglio::Inciso)
        l->setFrameShadow(QFrame::Plain);
    return l;
}

QLabel *etichetta(QWidget *parent, const char *nome, std::optional<quint32> colore = {})
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nome));
    if (colore)
        coloreTesto(l, vesk::colore(*colore));
    return l;
}

} // namespace

FoglioFormule::FoglioFormule(const DescrizioneFoglio &descrizione, const ArgomentiFoglio &argomenti,
                             QWidget *apritore)
    : QDialog(apritore), m_descrizione(descrizione), m_argomenti(argomenti), m_apritore(apritore)
{
    setObjectName(descrizione.chiave);
    // A fixed tool window: a narrow caption with the close box only.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(fontTahoma());

    // The sheet's own size, shown whole where the screen holds it and
    // scrolled where it does not (a small laptop screen); the exit image
    // stays under the scrolled part, never under its scroll bar.
    auto *fuori = new QVBoxLayout(this);
    fuori->setContentsMargins(0, 0, 0, 0);
    fuori->setSpacing(0);
    m_scorri = new QScrollArea(this);
    m_scorri->setObjectName(QStringLiteral("scorri"));
    m_scorri->setFrameShape(QFrame::NoFrame);
    m_scorri->setWidgetResizable(false);
    fuori->addWidget(m_scorri);
    m_corpo = new QWidget;
    m_corpo->setObjectName(QStringLiteral("corpo"));
    auto *v = new QVBoxLayout(m_corpo);
    v->setSizeConstraint(QLayout::SetFixedSize);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (int i = 0; i < m_descrizione.sezioni.size(); ++i) {
        const SezioneFoglio &s = m_descrizione.sezioni.at(i);
        if (i > 0 && s.sopra != SezioneFoglio::Nessuno)
            v->addWidget(linea(s.sopra, this));
        auto *h = new QHBoxLayout;
        h->setSpacing(0);
        // A block alone in its section is a band across the sheet.
        const bool banda = s.riquadri.size() == 1 && s.riquadri.first().blocco && s.riquadri.first().legenda.isEmpty();
        for (const Riquadro &p : s.riquadri) {
            QWidget *riquadro = costruisciRiquadro(p);
            if (banda) {
                h->addWidget(riquadro, 1);
            } else {
                h->addWidget(riquadro, 0, Qt::AlignTop);
                if (p.blocco && !p.legenda.isEmpty() && !p.legendaSotto)
                    m_affiancati << riquadro->findChild<QFrame *>(QStringLiteral("fascia"));
            }
        }
        if (!banda)
            h->addStretch(1);
        v->addLayout(h);
    }

    m_scorri->setWidget(m_corpo);

    m_barraEsci = new QWidget(this);
    m_barraEsci->setObjectName(QStringLiteral("barraEsci"));
    auto *b = new QVBoxLayout(m_barraEsci);
    b->setContentsMargins(0, 0, 0, 6);
    b->setSpacing(4);
    b->addWidget(linea(SezioneFoglio::Linea, m_barraEsci));
    m_imgEsci = new ImageButton(m_barraEsci);
    m_imgEsci->setObjectName(QStringLiteral("imgEsci"));
    m_imgEsci->setFixedSize(36, 36);
    connect(m_imgEsci, &ImageButton::clicked, this, &QDialog::accept);
    b->addWidget(m_imgEsci, 0, Qt::AlignHCenter);
    fuori->addWidget(m_barraEsci);
    // The pictures take their size from the screen they are shown on: the
    // window follows the sheet's size, and its place, whenever it changes.
    m_corpo->installEventFilter(this);

    SettaLingua();
}

QWidget *FoglioFormule::costruisciRiquadro(const Riquadro &p)
{
    auto *w = new QWidget(this);
    QBoxLayout *l = p.legendaSotto ? static_cast<QBoxLayout *>(new QVBoxLayout(w))
                                   : static_cast<QBoxLayout *>(new QHBoxLayout(w));
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    if (p.blocco && p.legenda.isEmpty())
        l->addWidget(costruisciBlocco(*p.blocco)); // as wide as its box
    else if (p.blocco)
        l->addWidget(costruisciBlocco(*p.blocco), 0, Qt::AlignTop | Qt::AlignLeft);
    if (!p.legenda.isEmpty())
        l->addWidget(costruisciLegenda(p.legenda), 0, Qt::AlignTop | Qt::AlignLeft);
    return w;
}

QWidget *FoglioFormule::costruisciBlocco(const Blocco &b)
{
    auto *fascia = new QFrame(this);
    fascia->setObjectName(QStringLiteral("fascia"));
    coloreSfondo(fascia, colore(kGrigio));
    if (b.idTitolo)
        fascia->setFrameShape(QFrame::Box);
    auto *v = new QVBoxLayout(fascia);
    v->setContentsMargins(8, 6, 8, 6);
    v->setSpacing(6);
    if (b.idTitolo) {
        auto *t = etichetta(fascia, "titoloBlocco");
        t->setFont(fontTahoma(8.25, true));
        m_testi.append({t, b.idTitolo, 0});
        v->addWidget(t);
    }
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(8);
    for (const Cella &c : b.celle) {
        QWidget *cella = nullptr;
        Qt::Alignment allinea = Qt::AlignVCenter | Qt::AlignLeft;
        switch (c.tipo) {
        case Cella::Equazione: {
            auto *e = new EquazioneWidget(c.chiave, fascia);
            e->setFattore(kFattoreEquazione);
            cella = e;
            break;
        }
        case Cella::Connettore: {
            auto *t = etichetta(fascia, "connettore", kBlu);
            m_testi.append({t, c.id, 0});
            cella = t;
            if (c.aDestra)
                allinea = Qt::AlignVCenter | Qt::AlignRight;
            break;
        }
        case Cella::Nota:
        case Cella::Titoletto: {
            auto *t = etichetta(fascia, "nota", kBlu);
            if (c.tipo == Cella::Titoletto) {
                QFont f = t->font();
                f.setUnderline(true);
                t->setFont(f);
            }
            m_testi.append({t, c.id, c.larghezzaTwips});
            cella = t;
            break;
        }
        case Cella::Riferimento: {
            auto *t = etichetta(fascia, "riferimento");
            t->setFont(fontTahoma(6.75));
            m_testi.append({t, c.id, 0});
            cella = t;
            allinea = Qt::AlignBottom | Qt::AlignLeft;
            break;
        }
        }
        g->addWidget(cella, c.riga, c.colonna, c.righe, c.colonne, allinea);
    }
    // A cell spanning columns leaves its extra width to the last column, so
    // that a connector stays beside the equation it follows.
    g->setColumnStretch(g->columnCount() - 1, 1);
    if (b.idTitolo) {
        v->addLayout(g);
    } else {
        // The vapour sheets' bands: the equations in the middle.
        auto *centro = new QHBoxLayout;
        centro->addStretch(1);
        centro->addLayout(g);
        centro->addStretch(1);
        v->addLayout(centro);
    }
    return fascia;
}

QWidget *FoglioFormule::costruisciLegenda(const QVector<ColonnaLegenda> &colonne)
{
    auto *w = new QWidget(this);
    w->setObjectName(QStringLiteral("legenda"));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(8, 6, 8, 6);
    h->setSpacing(18);
    for (const ColonnaLegenda &col : colonne) {
        auto *g = new QGridLayout;
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(5);
        int r = 0;
        for (const RigaLegenda &riga : col) {
            if (riga.riferimento) {
                auto *t = etichetta(w, "riferimento");
                t->setFont(fontTahoma(6.75));
                m_testi.append({t, riga.id, 0});
                g->addWidget(t, r++, 0, 1, 3, Qt::AlignRight | Qt::AlignTop);
                continue;
            }
            auto *simbolo = new EquazioneWidget(riga.simbolo, w);
            simbolo->setFattore(kFattoreSimbolo);
            auto *uguale = etichetta(w, "uguale");
            uguale->setText(QStringLiteral("="));
            QWidget *spiegazione = nullptr;
            if (!riga.equazione.isEmpty()) {
                auto *e = new EquazioneWidget(riga.equazione, w);
                e->setFattore(kFattoreSimbolo);
                spiegazione = e;
            } else {
                auto *t = etichetta(w, "descrizione");
                m_testi.append({t, riga.id, m_descrizione.larghezzaTesto});
                spiegazione = t;
            }
            m_righe.append({simbolo, uguale, spiegazione});
            g->addWidget(simbolo, r, 0, Qt::AlignTop | Qt::AlignLeft);
            g->addWidget(uguale, r, 1, Qt::AlignTop | Qt::AlignLeft);
            g->addWidget(spiegazione, r, 2, Qt::AlignTop | Qt::AlignLeft);
            ++r;
        }
        g->setRowStretch(r, 1);
        h->addLayout(g);
    }
    return w;
}

// Symbol, "=" and the first line of the description stand on one baseline.
void FoglioFormule::allineaRiga(const RigaWidget &r)
{
    const int ascesaTesto = r.uguale->fontMetrics().ascent();
    int ascesaDestra = ascesaTesto;
    if (auto *e = qobject_cast<EquazioneWidget *>(r.spiegazione)) {
        e->setContentsMargins(0, 0, 0, 0);
        ascesaDestra = e->ascesa();
    }
    r.simbolo->setContentsMargins(0, 0, 0, 0);
    const int linea = std::max({r.simbolo->ascesa(), ascesaTesto, ascesaDestra});
    r.simbolo->setContentsMargins(0, linea - r.simbolo->ascesa(), 0, 0);
    r.uguale->setContentsMargins(0, linea - ascesaTesto, 0, 0);
    if (auto *e = qobject_cast<EquazioneWidget *>(r.spiegazione))
        e->setContentsMargins(0, linea - ascesaDestra, 0, 0);
    else
        r.spiegazione->setContentsMargins(0, linea - ascesaTesto, 0, 0);
}

void FoglioFormule::SettaLingua()
{
    setWindowTitle(titoloFoglio(m_descrizione, m_argomenti));
    for (const TestoWidget &t : std::as_const(m_testi)) {
        t.etichetta->setText(TestoDaId(t.id));
        // A text wider than its room wraps, never inside a unit.
        aCapoOltre(t.etichetta, twips(t.larghezzaTwips));
        t.etichetta->setMinimumHeight(0);
        t.etichetta->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    for (const RigaWidget &r : std::as_const(m_righe))
        allineaRiga(r);
    for (const TestoWidget &t : std::as_const(m_testi))
        if (t.etichetta->wordWrap())
            t.etichetta->setFixedHeight(t.etichetta->heightForWidth(t.etichetta->width()));
    // Blocks with their legend at their right, one under the other, are as
    // wide as the widest, so that the legends stand in line.
    int larghezza = 0;
    for (QFrame *f : std::as_const(m_affiancati)) {
        f->setMinimumWidth(0);
        larghezza = std::max(larghezza, f->sizeHint().width());
    }
    for (QFrame *f : std::as_const(m_affiancati))
        f->setMinimumWidth(larghezza);
    // The exit image: its own dressing, tooltip 139.
    m_imgEsci->dress(QStringLiteral("ESCI"), TestoDaId(139));
}

void FoglioFormule::colloca()
{
    QString nome = m_argomenti.apritore;
    if (nome.isEmpty() && m_apritore)
        nome = m_apritore->window()->objectName();
    const Collocazione c = collocazioneFoglio(m_descrizione, nome);
    QScreen *schermo = m_apritore ? m_apritore->screen() : QGuiApplication::primaryScreen();
    adatta(schermo->availableGeometry());
    QRect r(QPoint(0, 0), size());
    switch (c.tipo) {
    case Collocazione::Fissa:
        r.moveTopLeft(schermo->geometry().topLeft() + QPoint(twips(c.leftTwips), twips(c.topTwips)));
        break;
    case Collocazione::SulApritore:
        if (m_apritore) {
            r.moveCenter(m_apritore->window()->frameGeometry().center());
            break;
        }
        [[fallthrough]];
    case Collocazione::SulloSchermo:
        r.moveCenter(schermo->availableGeometry().center());
        break;
    }
    // A design place, or an opener near the edge, that would leave part of
    // the sheet off a small screen gives way to the screen's edge.
    collocaSulloSchermo(this, r.topLeft(), schermo);
}

void FoglioFormule::adatta(const QRect &disponibile)
{
    m_disponibile = disponibile;
    m_corpo->adjustSize();
    const QSize corpo = m_corpo->size();
    m_collocato = corpo;
    const int esci = m_barraEsci->sizeHint().height();
    // Room for the caption and the frame the window manager adds, and for
    // the exit image under the scrolled part.
    const QSize massimo = disponibile.size().shrunkBy(corniceFinestra(this)) - QSize(0, esci);
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Each scroll bar takes room from the other direction, which may then
    // need its own.
    bool orizzontale = false, verticale = false;
    for (int i = 0; i < 2; ++i) {
        orizzontale = corpo.width() > massimo.width() - (verticale ? barra : 0);
        verticale = corpo.height() > massimo.height() - (orizzontale ? barra : 0);
    }
    setFixedSize(std::min(corpo.width() + (verticale ? barra : 0), massimo.width()),
                 std::min(corpo.height() + (orizzontale ? barra : 0), massimo.height()) + esci);
}

bool FoglioFormule::eventFilter(QObject *o, QEvent *e)
{
    // Only a real change: the resize a widget shown for the first time
    // receives would place the sheet again while it is being shown.
    if (o == m_corpo && e->type() == QEvent::Resize && !m_disponibile.isEmpty() && m_corpo->size() != m_collocato)
        colloca();
    return QDialog::eventFilter(o, e);
}

void FoglioFormule::keyPressEvent(QKeyEvent *e)
{
    // No key closes a sheet or acts on it.
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

FoglioFormule *CreaFoglio(const QString &chiave, const ArgomentiFoglio &argomenti, QWidget *apritore)
{
    const DescrizioneFoglio *d = descrizioneFoglio(chiave);
    if (!d)
        return nullptr;
    auto *f = new FoglioFormule(*d, argomenti, apritore);
    f->colloca();
    return f;
}

void MostraFoglio(const QString &chiave, const ArgomentiFoglio &argomenti, QWidget *apritore)
{
    std::unique_ptr<FoglioFormule> f(CreaFoglio(chiave, argomenti, apritore));
    if (f)
        f->exec();
}

} // namespace vesk
