// Puts the subsystems' windows behind the main window's commands.
#include "registra.h"

#include "charts/frmgrafici.h"
#include "common/comandi.h"
#include "contaminants/frmanalisi.h"
#include "contaminants/frmconcsuolo.h"
#include "contaminants/frmdatiiniziali.h"
#include "parameters/frmparametri.h"
#include "pathways/finestre/finestraparametripercorso.h"
#include "risk/frm_analisi_rischi_falda.h"
#include "risk/frm_analisi_rischi_uomo.h"
#include "sitemodel/frmflow.h"
#include "targets/frmlas.h"

namespace vesk {

void registraComandi()
{
    // Each subsystem's window is connected here when it lands; a command
    // without a window does nothing.

    // Contaminants: the selection (the main window updates its items after
    // it closes) and the three level-1 screenings, which check first.
    Comandi::registra(Comando::InserimentoContaminanti,
                      [](QWidget *p, const Argomenti &) { FrmDatiIniziali::mostra(p); });
    Comandi::registra(Comando::ConfrontoDM471, [](QWidget *p, const Argomenti &) { ConfrontoDM471(p); });
    Comandi::registra(Comando::ConfrontoLagUomo, [](QWidget *p, const Argomenti &) { ConfrontoLagUomo(p); });
    Comandi::registra(Comando::ConfrontoLagRisorsa,
                      [](QWidget *p, const Argomenti &) { ConfrontoLagRisorsa(p); });

    // The parameter summary, with the scenarios of the saved site model.
    Comandi::registra(Comando::Parametri, [](QWidget *parent, const Argomenti &in) {
        ApriParametri(parent, in.value(argomento::bScenRes).toBool(), in.value(argomento::bScenInd).toBool());
    });

    // The site model, and the concentrations window it opens. That window is
    // one instance for the program's run as far as its answer goes: the
    // free-product answer is written only when the free-product column was
    // asked for, and otherwise keeps what the last such opening left.
    Comandi::registra(Comando::ModelloConcettuale,
                      [](QWidget *parent, const Argomenti &) { ApriModelloConcettuale(parent); });
    Comandi::registraFinestra(flow::kFinestraConcentrazioni, [](QWidget *parent, const Argomenti &in) {
        static bool abilitaProdLib = false;
        FrmConcSuolo f(parent);
        f.SuoloSUP = in.value(argomento::SuoloSUP).toBool();
        f.SuoloPRO = in.value(argomento::SuoloPRO).toBool();
        f.FaldaSI = in.value(argomento::FaldaSI).toBool();
        f.ProdLib = in.value(argomento::ProdLib).toBool();
        f.exec();
        if (f.ProdLib)
            abilitaProdLib = f.Abilita_PE_ProdLib;
        return Uscite{{uscita::Abilita_PE_ProdLib, abilitaProdLib}};
    });

    Comandi::registra(Comando::RischiUomo,
                      [](QWidget *parent, const Argomenti &) { ApriRischiUomo(parent); });
    Comandi::registra(Comando::RischiFalda, [](QWidget *parent, const Argomenti &in) {
        // The legend is set only when the opener names it (the popup does).
        const auto legenda = in.contains(argomento::lbSurrogatoVisibile)
                                 ? std::optional<bool>(in.value(argomento::lbSurrogatoVisibile).toBool())
                                 : std::nullopt;
        MostraRischiFalda(parent, in.value(argomento::bSuperficiale).toBool(), legenda);
    });

    Comandi::registra(Comando::ObiettivoBonifica, [](QWidget *parent, const Argomenti &) { MostraLas(parent); });

    // The charts; the main window's image checks for a receptor first.
    Comandi::registra(Comando::Grafici, [](QWidget *parent, const Argomenti &) { ApriGrafici(parent); });

    // The pathway parameter windows, opened by the site model with
    // bResidenziale and bCommerciale, or sFrom; an argument left out keeps the
    // value of the window's last opening.
    for (const QString &nome : nomiFinestre())
        Comandi::registraFinestra(nome, [nome](QWidget *parent, const Argomenti &in) {
            MostraFinestraPercorso(nome, parent, in);
            return Uscite();
        });
}

} // namespace vesk
