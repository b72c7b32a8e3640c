#include "registra.h"

#include "charts/frmgrafici.h"
#include "common/comandi.h"
#include "contaminants/frmanalisi.h"
#include "contaminants/frmdatiiniziali.h"
#include "risk/frm_analisi_rischi_falda.h"
#include "risk/frm_analisi_rischi_uomo.h"

namespace vesk {

void registraComandi()
{
    // Each subsystem's window is connected here when it lands; a command
    // without a window does nothing.

    // Contaminants: the selection (the main window updates its items after
    // it closes) and the three level-1 screenings, which check first.
    Comandi::registra(Comando::InserimentoContaminanti,
                      [](QWidget *p, const Ingressi &) { FrmDatiIniziali::mostra(p); });
    Comandi::registra(Comando::ConfrontoDM471, [](QWidget *p, const Ingressi &) { ConfrontoDM471(p); });
    Comandi::registra(Comando::ConfrontoLagUomo, [](QWidget *p, const Ingressi &) { ConfrontoLagUomo(p); });
    Comandi::registra(Comando::ConfrontoLagRisorsa,
                      [](QWidget *p, const Ingressi &) { ConfrontoLagRisorsa(p); });

    Comandi::registra(Comando::RischiUomo,
                      [](QWidget *parent, const Ingressi &) { ApriRischiUomo(parent); });
    Comandi::registra(Comando::RischiFalda, [](QWidget *parent, const Ingressi &in) {
        // The legend is set only when the opener names it (the popup does).
        const auto legenda = in.contains(ingresso::lbSurrogatoVisibile)
                                 ? std::optional<bool>(in.value(ingresso::lbSurrogatoVisibile).toBool())
                                 : std::nullopt;
        MostraRischiFalda(parent, in.value(ingresso::bSuperficiale).toBool(), legenda);
    });

    // The charts; the main window's image checks for a receptor first.
    Comandi::registra(Comando::Grafici, [](QWidget *parent, const Ingressi &) { ApriGrafici(parent); });
}

} // namespace vesk
