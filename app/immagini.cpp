// Registers the shell's pictures (arte.qrc), which live in a static library.
#include "app/immagini.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must stand outside any namespace.
static void registraRisorseArte()
{
    Q_INIT_RESOURCE(arte);
}

namespace vesk {

void registraImmagini()
{
    registraRisorseArte();
}

} // namespace vesk
