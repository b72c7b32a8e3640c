// The shape every modal window shares: texts by id, save and exit images, Esc.
#include "window.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/messaggio.h"
#include "common/vesk.h"
#include "platform/ui/entryguard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace vesk {

VeskWindow::VeskWindow(QWidget *parent) : QDialog(parent)
{
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

VeskWindow::~VeskWindow()
{
    setFiltroTastiNumerici(false);
    chiudiConnessione();
}

bool VeskWindow::apriConnessione(int idTesto, int idTitolo)
{
    try {
        m_db = db::Database::reopen(modVesk().sPercorsoDB);
        return true;
    } catch (const db::DbError &e) {
        // In the program's language: a locked project says it is in use.
        msgBox(testoErrore(idTesto, e.number(), testoErroreDb(e)), MsgIcon::Critical, TestoDaId(idTitolo),
               MsgButtons::Ok, this);
        return false;
    }
}

void VeskWindow::chiudiConnessione()
{
    // Set aside for the next window on the project, which then skips the
    // reading of the schema a new connection begins with.
    db::Database::keep(std::move(m_db));
}

void VeskWindow::creaPulsantiSalvaEsci(const QPoint &salva, const QPoint &esci)
{
    imgSalva = new ImageButton(this);
    imgSalva->setObjectName(QStringLiteral("imgSalva"));
    imgSalva->setGeometry(QRect(salva, QSize(36, 36)));
    imgEsci = new ImageButton(this);
    imgEsci->setObjectName(QStringLiteral("imgEsci"));
    imgEsci->setGeometry(QRect(esci, QSize(36, 36)));
    connect(imgSalva, &ImageButton::clicked, this, [this] { onSalva(); });
    connect(imgEsci, &ImageButton::clicked, this, [this] { onEsci(); });
}

void VeskWindow::creaPulsanteChiudi(const QPoint &pos, int tooltipId)
{
    imgSalva = new ImageButton(this);
    imgSalva->setObjectName(QStringLiteral("imgSalva"));
    imgSalva->setGeometry(QRect(pos, QSize(36, 36)));
    imgSalva->dress(QStringLiteral("SALVA"), tooltipId ? TestoDaId(tooltipId) : QString());
    connect(imgSalva, &ImageButton::clicked, this, [this] { onSalva(); });
}

void VeskWindow::SettaPulsanti()
{
    if (imgSalva)
        imgSalva->dress(QStringLiteral("SALVA"), TestoDaId(200));
    if (imgEsci)
        imgEsci->dress(QStringLiteral("ESCI"), TestoDaId(201));
}

void VeskWindow::MessaggioErrore(int idTesto, const db::DbError &e, const QString &titolo)
{
    msgBox(testoErrore(idTesto, e.number(), descrizioneErroreDb(e)), MsgIcon::Critical, titolo,
           MsgButtons::Ok, this);
}

bool VeskWindow::progettoCambiatoAltrove()
{
    if (!m_db || !m_db->fileMoved())
        return false;
    msgBox(TestoDaId(kTestoProgettoCambiato), MsgIcon::Warning, TestoDaId(311), MsgButtons::Ok, this);
    return true;
}

void VeskWindow::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // QDialog would close on Esc by itself; only the windows that ask for it do.
        if (m_esc)
            onEsci();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void VeskWindow::setFiltroTastiNumerici(bool on)
{
    if (on == m_filtroNumerico)
        return;
    m_filtroNumerico = on;
    // Key preview: the window sees each key before the control that has the focus.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool VeskWindow::eventFilter(QObject *o, QEvent *e)
{
    if (m_filtroNumerico && e->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(o);
        auto *k = static_cast<QKeyEvent *>(e);
        // The standard editing keys (select all, copy, cut, paste, undo, the
        // caret's moves) are no characters: they reach the box, whose own
        // rule takes a paste whole or not at all.
        if (w && (w == this || isAncestorOf(w)) && !k->text().isEmpty() && k->key() != Qt::Key_Tab
            && k->key() != Qt::Key_Backtab && !isEditingKey(k)) {
            const int codice = k->text().at(0).unicode();
            // A character typed into a box with its own numeric rule (the
            // exponent form included) is the box's to take or refuse.
            if (codice >= 32 && codice != 127 && EntryGuard::find(w))
                return QDialog::eventFilter(o, e);
            const int filtrato = FiltraTasto(codice);
            if (filtrato == 0)
                return true;
            if (filtrato != codice) { // the other separator types the locale's
                QKeyEvent sostituto(QEvent::KeyPress, filtrato == 44 ? Qt::Key_Comma : Qt::Key_Period,
                                    k->modifiers(), QString(QChar(filtrato)), k->isAutoRepeat());
                QApplication::sendEvent(w, &sostituto);
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void SelezionaTesto(QLineEdit *casella)
{
    if (casella)
        casella->setSelection(0, int(casella->text().size()));
}

} // namespace vesk
