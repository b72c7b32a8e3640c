// The start-up splash: fades its banner labels, reveals the logos and, on
// the second tick of its one-second timer, opens the main window and goes.
// Everything is timer-driven: the GUI thread never sleeps.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QFrame;
class QLabel;

namespace vesk {

class FrmMenu;

class FrmIntro : public QWidget {
    Q_OBJECT
public:
    explicit FrmIntro(QWidget *parent = nullptr);

    // Runs the load: separators, the fade and the timers.
    void avvia();
    // Stretches every interval (tests run the sequence faster; 1 = as designed).
    void setScalaTempo(double scala) { m_scala = scala; }

    int ticks() const { return m_ticks; }
    QLabel *lblKRT(int i) const { return m_krt[i]; }

signals:
    // The designed animation is over and the main window is about to load.
    void fineAnimazione();
    // The main window has been shown; the splash unloads next.
    void menuAperto(vesk::FrmMenu *menu);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool event(QEvent *e) override;

private:
    int ms(int millisecondi) const { return qMax(1, int(millisecondi * m_scala)); }
    void passoDissolvenza();
    void mostraLoghi();
    void allarga();
    void tick();
    void ApriMenu();

    QFrame *imgBorder = nullptr;
    QLabel *m_lettere[4] = {};
    QLabel *m_krt[4] = {};
    QLabel *lblExpl = nullptr;
    QLabel *lbPic = nullptr;
    QLabel *imgVidurer = nullptr;
    QLabel *imgZarno = nullptr;
    QLabel *imgMorvane = nullptr;

    QPointer<FrmMenu> m_menu;
    QTimer Timer1;
    QTimer m_dissolvenza;
    int m_ticks = 0;
    int m_grigio = 255;
    int m_etichetta = 0;
    double m_scala = 1.0;
    bool m_chiudibile = false;
};

} // namespace vesk
