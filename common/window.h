// The shape every modal window of the program shares: its texts by id, the
// save and exit images, Esc to close, numeric entry, its own project
// connection and the error message of a trapped failure.
#pragma once

#include "platform/db/database.h"
#include "platform/ui/prompts.h"
#include "platform/ui/widgets.h"

#include <QDialog>
#include <memory>

class QLineEdit;

namespace vesk {

// The text of a save refused because another program changed the project.
inline constexpr int kTestoProgettoCambiato = 3120;

class VeskWindow : public QDialog {
    Q_OBJECT
public:
    explicit VeskWindow(QWidget *parent = nullptr);
    ~VeskWindow() override;

    // The window's connection to the open project (null when none is open).
    db::Database *dbProgetto() const { return m_db.get(); }

    // Applies every text of the window in the current language.
    virtual void SettaLingua() {}

    // The window's load, run by mostraModale (common/kit.h) before it shows:
    // connection, texts, data. False closes it without showing.
    virtual bool apertura() { return true; }

protected:
    // Opens the window's own connection on the open project; on failure
    // shows the error (text idTesto, the error number and description,
    // title idTitolo) and returns false. The calculating windows keep the
    // calculation error's 312 and 313.
    bool apriConnessione(int idTesto = 312, int idTitolo = 313);
    void chiudiConnessione();

    // Creates imgSalva/imgEsci (PulsantiSalvaEsci) at the given positions (pixels).
    void creaPulsantiSalvaEsci(const QPoint &salva, const QPoint &esci);
    // Creates the single closing image of the result windows.
    void creaPulsanteChiudi(const QPoint &pos, int tooltipId);
    // Dresses both images: icons, hand pointer, tooltips 200 and 201.
    void SettaPulsanti();

    // Esc closes the window as its exit image does.
    void setChiusuraConEsc(bool on) { m_esc = on; }
    // Every key typed anywhere in the window goes through FiltraTasto: digits,
    // Backspace and the locale's separator (either separator key types it);
    // anything else, Enter and Esc included, does nothing. Tab still moves
    // on, and the standard editing keys (isEditingKey) still edit. A box
    // with its own numeric rule (RegolaNumerica) takes its characters by
    // that rule, which adds the exponent form.
    void setFiltroTastiNumerici(bool on);

    // Hooks of the images; the default closes without saving.
    virtual void onSalva() { reject(); }
    virtual void onEsci() { reject(); }

    // Text id, error number, a line break and the description (error icon).
    void MessaggioErrore(int idTesto, const db::DbError &e, const QString &titolo);

    // Asked before a window writes what it read through its connection:
    // true, having said that nothing was saved, when another program has
    // changed the project since (db::Database::fileMoved). What the window
    // shows may then be another project's, and its save would write it over
    // what the file holds: the file stays as the other program left it, and
    // what was typed stays in the window. Reopening the window reads the
    // project as it is.
    bool progettoCambiatoAltrove();

    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

    ImageButton *imgSalva = nullptr;
    ImageButton *imgEsci = nullptr;

private:
    std::unique_ptr<db::Database> m_db;
    bool m_esc = false;
    bool m_filtroNumerico = false;
};

// Selects the whole text so that typing replaces it.
void SelezionaTesto(QLineEdit *casella);

} // namespace vesk
