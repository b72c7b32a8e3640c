// The project properties: the one row of table Progetto (site name,
// location, user, date), edited in four boxes.
#pragma once

#include "common/window.h"

#include <QLabel>
#include <QLineEdit>

namespace vesk {

class FrmProprieta : public VeskWindow {
    Q_OBJECT
public:
    explicit FrmProprieta(QWidget *parent = nullptr);

    // Opens the connection and loads the row; false (message shown) when the
    // project cannot be read, and the window should not be shown.
    bool carica();
    void SettaLingua() override;

    // Loads and shows the window modally for the open project.
    static void mostra(QWidget *parent);

    QLineEdit *txtProprieta[4] = {};
    QLabel *lblFileName = nullptr;

protected:
    void onSalva() override;
    void onEsci() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void aggiornaSalva();

    QLabel *m_etichette[4] = {};
    QLabel *lblNomeFile = nullptr;
    QLabel *lbGgMmAa = nullptr;
    db::Recordset m_rsProgetto;
};

} // namespace vesk
