// VESK: the splash, then the main window until the user confirms the close.
#include "app/frmintro.h"
#include "app/frmmenu.h"
#include "app/processo.h"
#include "app/registra.h"

#include "platform/ui/prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

namespace {

// Resident memory of this process in kB (0 where it cannot be read).
long memoriaResidente()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> righe = f.readAll().split('\n');
    for (const QByteArray &r : righe)
        if (r.startsWith("VmRSS:"))
            return r.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Waits for the main window's first paint, then for the event loop to be idle.
class PrimoDisegno : public QObject {
public:
    explicit PrimoDisegno(QElapsedTimer *cronometro) : m_cronometro(cronometro) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_visto) {
            m_visto = true;
            QTimer::singleShot(0, this, [this] {
                std::printf("menu_ms=%.1f\nrss_kb=%ld\n", m_cronometro->nsecsElapsed() / 1e6,
                            memoriaResidente());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(o, e);
    }

private:
    QElapsedTimer *m_cronometro;
    bool m_visto = false;
};

// With VESK_MISURA_AVVIO=1 in the environment (the program takes no
// command-line options) it reports how long the main window takes from
// the end of the splash's animation to its first paint with the event loop
// idle again, and its resident memory then; it exits at once.
void misuraAvvio(vesk::FrmIntro *intro)
{
    static QElapsedTimer cronometro;
    QObject::connect(intro, &vesk::FrmIntro::fineAnimazione, [] { cronometro.start(); });
    QObject::connect(intro, &vesk::FrmIntro::menuAperto, [](vesk::FrmMenu *menu) {
        auto *filtro = new PrimoDisegno(&cronometro);
        filtro->setParent(menu);
        menu->installEventFilter(filtro);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // Before any thread: one malloc arena, so the heap the OpenGL warm-up warms is the 3-D view's.
    vesk::arenaMallocUnica();
    QApplication app(argc, argv);
    // A message box without a title of its own shows the program's name.
    QApplication::setApplicationName(QStringLiteral("VESK"));
    vesk::installaPromptsQt();
    vesk::registraComandi();
    auto *intro = new vesk::FrmIntro;
    if (qEnvironmentVariableIntValue("VESK_MISURA_AVVIO") == 1)
        misuraAvvio(intro);
    intro->avvia();
    return app.exec();
}
