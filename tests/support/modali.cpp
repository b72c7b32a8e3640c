/*
 * Polls every 5 ms for the active modal widget and marks it with the gestitaDallaProva property,
 * so each window reaches gestisci only once. It also tallies the windows it sees under their class
 * name.
 */
#include "modali.h"

#include <QApplication>
#include <QWidget>

#include <numeric>

namespace vesk::test {

GuardiaModali::GuardiaModali(std::function<void(QWidget *)> gestisci)
{
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this, gestisci] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w->property("gestitaDallaProva").toBool())
            return;
        w->setProperty("gestitaDallaProva", true);
        ++m_viste[QByteArray(w->metaObject()->className())];
        gestisci(w);
    });
    m_timer.start();
}

GuardiaModali::~GuardiaModali() = default;

int GuardiaModali::viste() const
{
    // Sums the per-class tallies, giving every window seen whatever its class.
    return std::accumulate(m_viste.cbegin(), m_viste.cend(), 0);
}

} // namespace vesk::test
