#include "registra.h"

#include "common/comandi.h"
#include "contaminants/frmanalisi.h"
#include "contaminants/frmconcsuolo.h"
#include "contaminants/frmdatiiniziali.h"
#include "risk/frm_analisi_rischi_falda.h"
#include "risk/frm_analisi_rischi_uomo.h"
#include "sitemodel/frmflow.h"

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

    // The site model, and the concentrations window it opens. That window is
    // one instance for the program's run as far as its answer goes: the
    // free-product answer is written only when the free-product column was
    // asked for, and otherwise keeps what the last such opening left.
    Comandi::registra(Comando::ModelloConcettuale,
                      [](QWidget *parent, const Ingressi &) { ApriModelloConcettuale(parent); });
    Comandi::registraFinestra(flow::kFinestraConcentrazioni, [](QWidget *parent, const Ingressi &in) {
        static bool abilitaProdLib = false;
        FrmConcSuolo f(parent);
        f.SuoloSUP = in.value(ingresso::SuoloSUP).toBool();
        f.SuoloPRO = in.value(ingresso::SuoloPRO).toBool();
        f.FaldaSI = in.value(ingresso::FaldaSI).toBool();
        f.ProdLib = in.value(ingresso::ProdLib).toBool();
        f.exec();
        if (f.ProdLib)
            abilitaProdLib = f.Abilita_PE_ProdLib;
        return Uscite{{uscita::Abilita_PE_ProdLib, abilitaProdLib}};
    });

    Comandi::registra(Comando::RischiUomo,
                      [](QWidget *parent, const Ingressi &) { ApriRischiUomo(parent); });
    Comandi::registra(Comando::RischiFalda, [](QWidget *parent, const Ingressi &in) {
        // The legend is set only when the opener names it (the popup does).
        const auto legenda = in.contains(ingresso::lbSurrogatoVisibile)
                                 ? std::optional<bool>(in.value(ingresso::lbSurrogatoVisibile).toBool())
                                 : std::nullopt;
        MostraRischiFalda(parent, in.value(ingresso::bSuperficiale).toBool(), legenda);
    });
}

} // namespace vesk
