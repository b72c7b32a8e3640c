/*
 * Registers the arte resources; Q_INIT_RESOURCE sits outside the namespace, as Qt requires.
 */
#include "aspetto.h"

static void registraRisorseArte()
{
    Q_INIT_RESOURCE(arte);
}

namespace vesk {

void inizializzaArte()
{
    registraRisorseArte();
}

} // namespace vesk
