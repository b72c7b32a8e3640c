// The project properties window (table Progetto).
#include "frmproprieta.h"

#include "app/immagini.h"
#include "common/kit.h"
#include "common/language.h"
#include "common/messaggio.h"
#include "common/vesk.h"

#include <QEvent>
#include <QGroupBox>

namespace vesk {

namespace {

// The four field names of table Progetto, in the order of the boxes txtProprieta[0..3] and of
// their labels; carica and onSalva pair field i with box i.
const char *const kCampi[4] = {"NomeDelSito", "Locazione", "Utente", "Data"};

} // namespace

FrmProprieta::FrmProprieta(QWidget *parent) : VeskWindow(parent)
{
    setObjectName(QStringLiteral("frmProprieta"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(7065), twips(3675));
    setChiusuraConEsc(true);

    auto *frame = new QGroupBox(this);
    posiziona(frame, 120, 60, 6825, 2880);

    static const int posizioni[4][4] = {
        {1710, 255, 4965, 360}, {1725, 810, 4965, 360}, {1725, 1380, 4965, 360}, {1725, 1950, 1245, 360}};
    // Maximum lengths per box: 255 characters for the first three fields, 10 for the date box.
    static const int lunghezze[4] = {255, 255, 255, 10};
    for (int i = 0; i < 4; ++i) {
        auto *t = new QLineEdit(frame);
        t->setObjectName(QStringLiteral("txtProprieta%1").arg(i));
        t->setFont(fontTahoma());
        t->setMaxLength(lunghezze[i]);
        posiziona(t, posizioni[i][0], posizioni[i][1], posizioni[i][2], posizioni[i][3]);
        // Every key released in a box decides the save image, a key that
        // changes nothing (an arrow, Shift) included.
        t->installEventFilter(this);
        txtProprieta[i] = t;

        auto *l = new QLabel(frame);
        // Each label sits at the left edge, 45 below the top of its box, so it lines up with the
        // box's text.
        posiziona(l, 120, posizioni[i][1] + 45, 1500, 255);
        m_etichette[i] = l;
    }
    lbGgMmAa = new QLabel(frame);
    posiziona(lbGgMmAa, 3060, 1995, 1500, 255);

    lblNomeFile = new QLabel(frame);
    posiziona(lblNomeFile, 120, 2505, 1500, 255);
    lblFileName = new QLabel(frame);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    QFont grassetto = lblFileName->font();
    grassetto.setBold(true);
    lblFileName->setFont(grassetto);
    lblFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    posiziona(lblFileName, 1725, 2505, 4965, 255);

    creaPulsantiSalvaEsci(QPoint(twips(2880), twips(3060)), QPoint(twips(3540), twips(3075)));
}

bool FrmProprieta::carica()
{
    // When the connection cannot be opened, carica stops here with false, before any text is set
    // or any row is read.
    if (!apriConnessione(404, 311))
        return false;
    SettaLingua();
    try {
        m_rsProgetto = dbProgetto()->openRecordset(QStringLiteral("Progetto"));
        // An empty table gets a new row (addNew), so the update in onSalva inserts it. Otherwise
        // the first row fills the boxes and is put in edit mode, so the update rewrites that row.
        if (m_rsProgetto.recordCount() == 0) {
            m_rsProgetto.addNew();
        } else {
            m_rsProgetto.moveFirst();
            for (int i = 0; i < 4; ++i)
                txtProprieta[i]->setText(m_rsProgetto.text(QString::fromLatin1(kCampi[i])));
            m_rsProgetto.edit();
        }
    } catch (const db::DbError &e) {
        // A field missing from the table is a message, never an abort; it
        // is a failed read (404), not a failed save.
        MessaggioErrore(404, e, TestoDaId(311));
        chiudiConnessione();
        return false;
    }
    // A long path shows its start and its file name; the tooltip holds it whole.
    lblFileName->setText(lblFileName->fontMetrics().elidedText(modVesk().sPercorsoDB, Qt::ElideMiddle,
                                                               lblFileName->contentsRect().width()));
    lblFileName->setToolTip(modVesk().sPercorsoDB);
    // Save stays hidden until a key released in a box leaves text in at least one box.
    imgSalva->hide();
    return true;
}

void FrmProprieta::SettaLingua()
{
    setWindowTitle(TestoDaId(176));
    for (int i = 0; i < 4; ++i) {
        // Label i takes text 177 + i, so the ids 177 to 180 follow the order of kCampi.
        m_etichette[i]->setText(TestoDaId(177 + i));
        allargaPerTesto(m_etichette[i]);
    }
    lblNomeFile->setText(TestoDaId(181));
    allargaPerTesto(lblNomeFile);
    lbGgMmAa->setText(TestoDaId(182));
    allargaPerTesto(lbGgMmAa);
    SettaPulsanti();
}

bool FrmProprieta::eventFilter(QObject *o, QEvent *e)
{
    // Only key releases on one of the four boxes update Save; every event is still passed on to
    // VeskWindow.
    if (e->type() == QEvent::KeyRelease)
        for (const QLineEdit *t : txtProprieta)
            if (o == t)
                aggiornaSalva();
    return VeskWindow::eventFilter(o, e);
}

void FrmProprieta::aggiornaSalva()
{
    // True as soon as any box has text; with all four boxes empty, Save is hidden.
    bool pieno = false;
    for (const QLineEdit *t : txtProprieta)
        pieno = pieno || !t->text().isEmpty();
    imgSalva->setVisible(pieno);
}

void FrmProprieta::onSalva()
{
    // When progettoCambiatoAltrove() reports true, nothing is written and the window stays open.
    if (progettoCambiatoAltrove())
        return;
    try {
        for (int i = 0; i < 4; ++i) {
            const QString t = txtProprieta[i]->text();
            // An empty box is written as a single space, never as an empty string.
            m_rsProgetto.setValue(QString::fromLatin1(kCampi[i]), t.isEmpty() ? QStringLiteral(" ") : t);
        }
        m_rsProgetto.update();
    } catch (const db::DbError &e) {
        // The window stays open with what was typed.
        msgBox(TestoDaId(315) + QString::number(e.number()) + QStringLiteral("\r\n' ") + descrizioneErroreDb(e)
                   + QLatin1Char('\''),
               MsgIcon::Critical, TestoDaId(311), MsgButtons::Ok, this);
        return;
    }
    // The connection closes only after a successful update.
    chiudiConnessione();
    accept();
}

void FrmProprieta::onEsci()
{
    // Drops the pending addNew or edit that carica started, so nothing typed is written.
    m_rsProgetto.cancelUpdate();
    chiudiConnessione();
    reject();
}

void FrmProprieta::mostra(QWidget *parent)
{
    // The window lives on the stack. When carica fails, exec is never reached and the window is
    // destroyed without ever being shown.
    FrmProprieta f(parent);
    if (f.carica())
        f.exec();
}

} // namespace vesk
