// The banner shared by the splash and the main window's header.
#include "app/banner.h"

#include "common/kit.h"

#include <QLabel>

namespace vesk {

QString testoKRT(int i)
{
    static const char *const testi[4] = {"suolo", "acque", "aria", "salute"};
    // The mask i & 3 keeps any index among the four texts: 5 gives "acque", -1 gives "salute".
    return QString::fromLatin1(testi[i & 3]);
}

int disponiBanner(QLabel *const lettere[4], QLabel *const etichette[4], const int xLettere[4],
                  const int xEtichette[4])
{
    int destra = 0;
    for (int i = 0; i < 4; ++i) {
        // A letter keeps its design x unless the previous label's right edge plus 6 pixels lies
        // further right; its label then follows 3 pixels after it.
        lettere[i]->move(qMax(twips(xLettere[i]), destra + 6), lettere[i]->y());
        etichette[i]->move(qMax(twips(xEtichette[i]), lettere[i]->geometry().right() + 3), etichette[i]->y());
        destra = etichette[i]->geometry().right();
    }
    return destra;
}

} // namespace vesk
