#include "registra.h"

#include "common/comandi.h"
#include "contaminants/frmanalisi.h"
#include "contaminants/frmdatiiniziali.h"
#include "pathways/finestre/finestraparametripercorso.h"
#include "risk/frm_analisi_rischi_falda.h"
#include "risk/frm_analisi_rischi_uomo.h"

namespace vesk {

void registraComandi()
{
    // Each subsystem's window is connected here when it lands, e.g.
    //   Comandi::registra(Comando::Grafici, [](QWidget *p, const Ingressi &) { FrmGrafici f(p); f.exec(); });
    // A command without a window does nothing.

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

    // The pathway parameter windows, opened by the site model with
    // bResidenziale and bCommerciale, or sFrom; an input left out keeps the
    // value of the window's last opening.
    for (const QString &nome : nomiFinestre())
        Comandi::registraFinestra(nome, [nome](QWidget *parent, const Ingressi &in) {
            MostraFinestraPercorso(nome, parent, in);
            return Uscite();
        });
}

} // namespace vesk
