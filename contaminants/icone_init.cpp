// Registers the contaminant windows' pictures, which live in a static library.
#include "contaminants/icone_init.h"

#include <QtGlobal>

static void initRisorse()
{
    Q_INIT_RESOURCE(icone);
}

namespace vesk {

void initIconeContaminanti()
{
    static const bool fatto = (initRisorse(), true);
    Q_UNUSED(fatto)
}

} // namespace vesk
