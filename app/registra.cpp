#include "registra.h"

#include "app/comandi.h"

namespace vesk {

void registraComandi()
{
    // Each subsystem's window is connected here when it lands, e.g.
    //   Comandi::registra(Comando::Grafici, [](QWidget *p, const Ingressi &) { FrmGrafici f(p); f.exec(); });
    // A command without a window does nothing.
}

} // namespace vesk
