// The main window: menus, toolbar, the language flag, the three image
// groups, the header band and the popup menus; the project commands and the
// enabling rules that follow the project's state.
#pragma once

#include "app/clshistory.h"
#include "common/comandi.h"
#include "model/caratteristiche.h"

#include <QMainWindow>
#include <QMenu>
#include <memory>
#include <optional>

class QLabel;
class QToolBar;

namespace vesk {

class ImageButton;

// A group of images in the toolbar, with an etched divider at its right
// edge; a click on its background acts like its main image.
class GruppoImmagini : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
};

// Holder of the two popup menus of the image groups; never shown.
class FrmPopUp : public QWidget {
    Q_OBJECT
public:
    FrmPopUp();
    QMenu *mnuLimiti = nullptr;
    QMenu *mnuRis_Las = nullptr;
    QAction *voce(const QString &nome) const;
};

class FrmMenu : public QMainWindow {
    Q_OBJECT
public:
    // Creates the controls only; nothing is read until carica().
    explicit FrmMenu(QWidget *parent = nullptr);
    ~FrmMenu() override;

    // The window's load: folders, language, the language table, the recent
    // list and the texts. The questions about the language file open over
    // `davanti`, the window in front while this one is not shown yet (the
    // splash); over this window when none is given.
    void carica(QWidget *davanti = nullptr);

    // Shows the window maximized, its restored size set as designed.
    void mostra();

    // Texts of the window and of its popup menus in the current language.
    void SettaLingua();

    // The enabling rules.
    void ProgettoAccettato();
    void AperturaRifiutata();
    // The contaminant rule: with a project whose selection holds a
    // contaminant, the screening and analysis items are shown and on.
    void AggiornaAbilitazioni();

    void Show_InserimentoContaminanti();
    void ScegliProgetto(const QString &sModo);
    void ApriRecente(int i);
    void MostraMenuPopup(const QString &sQuale);
    void CambiaLinguaInterfaccia();

    // A menu item, submenu or toolbar button by name (toolbar: its key).
    QAction *voce(const QString &nome) const;
    FrmPopUp *popUp() const { return m_popUp.get(); }
    ClsHistory &storia() { return m_storia; }

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void creaMenu();
    void creaToolbar();
    void creaGruppi();
    void creaTestata();
    void creaPopUp();
    void disponiGruppi();

    QAction *aggiungi(QMenu *menu, const char *nome, int idTesto);
    QMenu *sottomenu(QMenu *padre, const char *nome, int idTesto);
    void comandoToolbar(QAction *a);

    void NuovoProgetto(const QString &scelto);
    void ApriProgetto(const QString &scelto);
    void mostraProprieta();
    void ControlloParametri();
    void ControlloGrafici();
    void RischiFalda(bool superficiale, bool dalPopup);
    // Reads DestRes and DestInd of the site model's first row; false after
    // showing the error when the project cannot be read.
    // The site model's row (none when it has not been saved yet); false
    // after a message when the project cannot be read.
    bool leggiModello(std::optional<CaratteristicheSito> *modello);

    void mostraBandiera(const QString &bandiera);
    void impostaProprieta(bool on);
    void impostaSelezione(bool on);
    void impostaAnalisi(bool on);

    ClsHistory m_storia;
    std::unique_ptr<FrmPopUp> m_popUp;
    QList<QPair<QAction *, int>> m_testiMenu;
    QList<QPair<QAction *, int>> m_testiPopUp;

    QToolBar *tbUpper = nullptr;
    QAction *m_sepFinale = nullptr;
    QWidget *Picture1 = nullptr;
    ImageButton *imgLang = nullptr;

    GruppoImmagini *pbInContaminanti = nullptr;
    ImageButton *imgContaminanti = nullptr;
    ImageButton *lbInsCont = nullptr;
    GruppoImmagini *pbConfrontoLimiti = nullptr;
    ImageButton *pbConLimTab = nullptr;
    QLabel *lbConfLimTab = nullptr;
    GruppoImmagini *pbModConc = nullptr;
    QLabel *lbAnalisiDiRischio = nullptr;
    ImageButton *imgModConc = nullptr;
    ImageButton *imgParametri = nullptr;
    ImageButton *imgRisultati = nullptr;
    ImageButton *imgGrafici = nullptr;

    QWidget *pbTestata = nullptr;
    QLabel *m_lettere[4] = {};
    QLabel *m_krt[4] = {};
    QLabel *lbExpl = nullptr;
    QLabel *lbZarno = nullptr;
    QLabel *imgZarno = nullptr;
};

} // namespace vesk
