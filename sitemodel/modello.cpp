// The site model's rules without a screen: clicks, enabling, lines, load and save.
#include "sitemodel/modello.h"

#include <algorithm>

namespace vesk::flow {

namespace {

using C = Casella;

// A stored switch as a box's value.
int valoreCasella(const Num &n)
{
    // An empty stored switch reads 0, like an unchecked box.
    if (!n)
        return 0;
    const double v = *n;
    // Only the exact values 0, 1 and 2 pass through. For example 2.0 reads 2, while 1.5 or 3.0
    // reads 0.
    return v == 0.0 || v == 1.0 || v == 2.0 ? int(v) : 0;
}

// A sum of stored switches as the load's query computes it: empty when one
// operand is empty.
Num somma(std::initializer_list<Num> termini)
{
    // For example {1, 0, 2} sums to 3. {1, empty} returns empty at once, and positiva treats empty
    // as not positive, so the group it guards stays closed.
    double s = 0;
    for (const Num &t : termini) {
        if (!t)
            return std::nullopt;
        s += *t;
    }
    return s;
}

// Both empty and 0 count as not positive.
bool positiva(const Num &n) { return n && *n > 0; }

} // namespace

// 1 outranks 2, whatever the order. For example {2, 1, 0} gives 1, {0, 2} gives 2, and an empty
// list gives 0.
int Combina(std::initializer_list<int> valori)
{
    if (std::find(valori.begin(), valori.end(), 1) != valori.end())
        return 1;
    return std::find(valori.begin(), valori.end(), 2) != valori.end() ? 2 : 0;
}

// Sources take their group's colour. Receptors start disabled in the band colour. Pathway boxes
// keep the defaults: value 0, enabled, off colour. Every panel starts disabled; the two receptor
// panels only get their colour.
Modello::Modello()
{
    for (Casella c : tutteLeCaselle()) {
        StatoCasella &s = m_caselle[i(c)];
        switch (dati(c).ruolo) {
        case Ruolo::Sorgente: s.colore = dati(dati(c).gruppo).colore; break;
        case Ruolo::Recettore:
            s.abilitata = false;
            s.colore = colore::Fascia;
            break;
        default: break;
        }
    }
    for (Pannello p : {Pannello::frUomo, Pannello::frRis_Idr})
        m_pannelli[i(p)].colore = colore::Recettori;
    // The label starts enabled but off-coloured. InizializzaControlli later turns it off.
    m_conc = {true, colore::Spento};
}

// A negative panel index means the box stands outside any panel, so only the box's own Enabled
// decides.
bool Modello::cliccabile(Casella c) const
{
    const int p = dati(c).pannello;
    return abilitata(c) && (p < 0 || m_pannelli[std::size_t(p)].abilitato);
}

// The old value is kept before the store so that the Click can tell which way the value moved.
// Returning on an equal value also ends the mirroring between the two leaching boxes.
void Modello::setValore(Casella c, int valore)
{
    const int prima = m_caselle[i(c)].valore;
    if (prima == valore)
        return;
    m_caselle[i(c)].valore = valore;
    click(c, prima);
}

void Modello::clicUtente(Casella c)
{
    // A greyed box (2) is not ticked, so a user click turns it to 1, and a ticked box turns to 0.
    if (cliccabile(c))
        setValore(c, spuntata(c) ? 0 : 1);
}

void Modello::click(Casella c, int prima)
{
    // The observer fires before any rule runs, so a recorded order lists outer Clicks before the
    // ones they cascade into.
    if (osservaClick)
        osservaClick(c);
    const DatiCasella &d = dati(c);
    switch (d.ruolo) {
    case Ruolo::Sorgente:
        if (c == C::lcFalda) {
            // The groundwater group opens with its source; the label is left alone.
            if (spuntata(c)) {
                Abilita(Gruppo::Falda);
            } else {
                // When the groundwater source is unticked, the label is recomputed first, then the
                // group closes, clearing its boxes one Click at a time.
                AbilitaConcentrazioni();
                Disabilita(Gruppo::Falda);
            }
        } else {
            // The soil and free-product groups open only through the
            // concentrations window or the load.
            const bool t = spuntata(c);
            // The source's own lines follow its tick. The soil and free-product groups are only
            // closed here, never opened.
            mostra(linee(d.gruppo).sorgente, t);
            if (!t)
                Disabilita(d.gruppo);
            AbilitaConcentrazioni();
        }
        return;
    case Ruolo::Recettore:
        // Clearing a water receptor clears every box routed to it. Each such Click runs
        // AbilitaRisorseIdriche again.
        if (c == C::ckDest_Sott || c == C::ckDest_Sup) {
            if (valore(c) == 0)
                for (Casella b : c == C::ckDest_Sott ? caselleVersoSott() : caselleVersoSup())
                    setValore(b, 0);
        } else {
            // The two human receptors only redraw their lines from each group's source and
            // counter.
            LineeDest(c);
        }
        return;
    case Ruolo::PercorsoUomo:
    case Ruolo::PercorsoAcqua: clickPercorso(c, prima); return;
    }
}

void Modello::clickPercorso(Casella c, int prima)
{
    const DatiCasella &d = dati(c);
    // The counter holds how many counted boxes are not 0: a greyed box the
    // user ticks is counted once, not twice.
    if (d.contata && (prima == 0) != (valore(c) == 0)) {
        int &n = m_contatori[i(d.gruppo)];
        if (valore(c) == 0) {
            // The guard keeps the counter at 0 or above, since Disabilita zeroes it before the
            // clearing Clicks arrive.
            if (n > 0)
                --n;
        } else {
            ++n;
        }
    }
    // The two leaching-to-compliance boxes are one stored pathway: each
    // mirrors into the other while the other's group is open.
    if (c == C::ckPE_DilSuoSuolo) {
        // The deep box's own Click then sets the surface box to the value it already holds, which
        // runs nothing and ends the cascade.
        if (abilitato(Pannello::frTerrenoProf) && valore(C::ckPE_DilSuoSuolo_Prof) != valore(c))
            setValore(C::ckPE_DilSuoSuolo_Prof, valore(c));
    } else if (c == C::ckPE_DilSuoSuolo_Prof) {
        if (abilitato(Pannello::frTerrenoSup))
            setValore(C::ckPE_DilSuoSuolo, valore(c));
    }
    if (d.ruolo == Ruolo::PercorsoUomo) {
        // Human pathways refresh the human receptors before their lines, so the lines see the
        // receptor values after any clearing.
        AbilitaRecettoriUomo();
        LineeUmane(d.gruppo);
    } else {
        AbilitaRisorseIdriche();
        // This relies on every water-pathway box having a route.
        LineeAcqua(*rottaDi(c));
    }
}

void Modello::Abilita(Gruppo g)
{
    // Only the groundwater counter restarts on opening. The load sets lcFalda before its pathways
    // so that their counts are not lost.
    if (g == Gruppo::Falda)
        m_contatori[i(g)] = 0;
    const DatiGruppo &d = dati(g);
    // Opening recolours the group's panels and boxes but leaves the values as they are.
    for (Pannello p : d.pannelli)
        m_pannelli[i(p)] = {true, d.colore};
    for (Casella c : caselleDelGruppo(g))
        m_caselle[i(c)].colore = d.colore;
}

void Modello::Disabilita(Gruppo g)
{
    // The counter first, so that the Clicks of the cleared boxes leave it at 0.
    m_contatori[i(g)] = 0;
    // Each box is cleared through setValore, so its pathway Click updates the receptors and lines
    // while the counter stays at 0.
    for (Pannello p : dati(g).pannelli) {
        m_pannelli[i(p)] = {false, colore::Spento};
        for (Casella c : caselleDelGruppo(g)) {
            if (dati(c).pannello != int(p))
                continue;
            m_caselle[i(c)].colore = colore::Spento;
            setValore(c, 0);
        }
    }
    // The source lines are left to the source's Click and to ControllaLNAPL.
    const flow::LineeGruppo &l = linee(g);
    mostra(l.gruppo, false);
    mostra(l.versoRes, false);
    mostra(l.versoCom, false);
}

void Modello::AbilitaConcentrazioni()
{
    // The label is on while at least one group's source is ticked at 1; greyed sources do not
    // count.
    const bool on = std::any_of(kGruppi.begin(), kGruppi.end(),
                                [this](Gruppo g) { return spuntata(dati(g).sorgente); });
    m_conc = {on, on ? colore::Attivo : colore::Spento};
}

void Modello::AbilitaRecettoriUomo()
{
    // A non-zero counter in any group is enough to enable both human receptors.
    const bool qualcuno = std::any_of(m_contatori.begin(), m_contatori.end(), [](int n) { return n > 0; });
    // The enabled state of lcDest_Com stands for the whole receptor group.
    if (qualcuno == abilitata(C::lcDest_Com))
        return;
    StatoPannello &uomo = m_pannelli[i(Pannello::frUomo)];
    if (qualcuno) {
        uomo.abilitato = true;
        m_caselle[i(C::lcDest_Com)].abilitata = true;
        m_caselle[i(C::lcDest_Com)].colore = colore::Attivo;
        m_caselle[i(C::lcDest_Res)].abilitata = true;
        m_caselle[i(C::lcDest_Res)].colore = colore::Attivo;
        return;
    }
    uomo.abilitato = false;
    // Each receptor is cleared while disabled. Its Click (LineeDest) then hides its lines from
    // every group.
    for (Casella r : {C::lcDest_Com, C::lcDest_Res}) {
        m_caselle[i(r)].abilitata = false;
        setValore(r, 0);
        m_caselle[i(r)].colore = colore::Spento;
    }
}

void Modello::AbilitaRisorseIdriche()
{
    // This reads the first four boxes of each list.
    auto valori = [this](std::span<const Casella> caselle) {
        std::array<int, 4> v{};
        for (std::size_t k = 0; k < v.size(); ++k)
            v[k] = valore(caselle[k]);
        return v;
    };
    auto qualcuna = [](const std::array<int, 4> &v) {
        return std::any_of(v.begin(), v.end(), [](int x) { return x != 0; });
    };
    const auto sott = valori(caselleVersoSott());
    const auto sup = valori(caselleVersoSup());
    // Greyed boxes count as well, so a panel with only 2s stays enabled.
    m_pannelli[i(Pannello::frRis_Idr)].abilitato = qualcuna(sott) || qualcuna(sup);
    m_caselle[i(C::ckDest_Sott)].abilitata = qualcuna(sott);
    m_caselle[i(C::ckDest_Sup)].abilitata = qualcuna(sup);
    // For example, downward boxes {0, 2, 0, 0} grey the receptor (2), while {2, 1, 0, 0} ticks it
    // (1).
    setValore(C::ckDest_Sott, Combina({sott[0], sott[1], sott[2], sott[3]}));
    // Read again: the first receptor's Click may have cleared boxes.
    const auto sup2 = valori(caselleVersoSup());
    setValore(C::ckDest_Sup, Combina({sup2[0], sup2[1], sup2[2], sup2[3]}));
    // The colours are reset only here. LineeAcqua never greys a receptor.
    if (!abilitato(Pannello::frRis_Idr)) {
        m_caselle[i(C::ckDest_Sott)].colore = colore::Spento;
        m_caselle[i(C::ckDest_Sup)].colore = colore::Spento;
    }
}

// ---- Lines ------------------------------------------------------------------

void Modello::mostra(std::span<const Linea> linee, bool visibile)
{
    for (Linea l : linee)
        m_linee[i(l)] = visibile;
}

// A group's line shows while any counted pathway is non-zero or any of its water boxes is ticked.
bool Modello::condizioneGruppo(Gruppo g) const
{
    const auto acqua = dati(g).caselleAcqua;
    return contatore(g) > 0
        || std::any_of(acqua.begin(), acqua.end(), [this](Casella c) { return spuntata(c); });
}

void Modello::LineeUmane(Gruppo g)
{
    const flow::LineeGruppo &l = linee(g);
    // The soil routines stop early while their group line already shows,
    // leaving the receptor lines as they were.
    if ((g == Gruppo::TerrenoSup || g == Gruppo::TerrenoProf) && contatore(g) > 0 && visibile(l.gruppo[0]))
        return;
    // The group line uses the full condition, but receptor lines need a non-zero counter as well
    // as a ticked receptor.
    mostra(l.gruppo, condizioneGruppo(g));
    mostra(l.versoCom, spuntata(C::lcDest_Com) && contatore(g) != 0);
    mostra(l.versoRes, spuntata(C::lcDest_Res) && contatore(g) != 0);
}

void Modello::LineeAcqua(const RottaAcqua &r)
{
    // The route's segments show while any box in its rule is ticked at 1.
    const bool visibile = std::any_of(r.regola.begin(), r.regola.end(), [this](Casella c) { return spuntata(c); });
    mostra(r.segmenti, visibile);
    const Gruppo g = dati(r.casella).gruppo;
    mostra(linee(g).gruppo, condizioneGruppo(g));
    // Never reset here: the receptor greys only when no water box is left.
    if (visibile)
        m_caselle[i(r.recettore)].colore = colore::AcquaRaggiunta;
}

void Modello::LineeDest(Casella recettore)
{
    // A line from a group to this receptor needs the group's source ticked, a non-zero counter and
    // the receptor ticked.
    const bool r = spuntata(recettore);
    for (Gruppo g : kGruppi) {
        const flow::LineeGruppo &l = linee(g);
        mostra(recettore == C::lcDest_Res ? l.versoRes : l.versoCom,
               spuntata(dati(g).sorgente) && contatore(g) != 0 && r);
    }
}

// ---- Load and save -----------------------------------------------------------

void Modello::InizializzaControlli()
{
    // All line bits are cleared and the label goes off. The boxes keep their values.
    m_linee.reset();
    m_conc = {false, colore::Spento};
}

void Modello::CaricaDati(const std::optional<CaratteristicheSito> &riga)
{
    // With no row the model stays as it was.
    if (!riga)
        return;
    const CaratteristicheSito &m = *riga;
    // Every stored field goes through setValore, so each change runs the same Clicks a user's
    // click would.
    auto da = [this](Casella c, const Num &campo) { setValore(c, valoreCasella(campo)); };

    for (Casella c : {C::ckPE_IngSuoSuolo, C::ckPE_ConDerSuolo, C::ckPE_InaIndSuolo, C::ckPE_InaApeSuolo,
                      C::ckPE_VapIndSup, C::ckPE_VapApeSup})
        da(c, m.*dati(c).campo);
    // For example IngestSuolo 1 with the rest 0 sums to 1 and opens the group, but a single empty
    // field leaves it closed.
    if (positiva(somma({m.IngestSuolo, m.ContDerm, m.InaIndPol, m.InaApePol, m.VapIndSuoloSup,
                        m.VapApeSuoloSup, m.DilFalda, m.DilSuoloSup_RisIdr})))
        Abilita(Gruppo::TerrenoSup);
    // One stored field feeds the surface leaching box here. The deep one follows only under the
    // condition below.
    da(C::ckPE_DilSuoSuolo, m.DilFalda);
    da(C::ckPE_DilSup_RisIdr, m.DilSuoloSup_RisIdr);
    da(C::ckPE_VapInd, m.VapIndSuoloPro);
    da(C::ckPE_VapOut, m.VapApeSuoloPro);
    if (positiva(somma({m.VapIndSuoloPro, m.VapApeSuoloPro, m.DilSuoloPro_RisIdr, m.TerrenoProf})))
        Abilita(Gruppo::TerrenoProf);
    // The shared leaching switch reaches the deep box only with its source,
    // after the deep group has opened.
    if (m.TerrenoProf == 1.0)
        da(C::ckPE_DilSuoSuolo_Prof, m.DilFalda);
    // If lcTerrenoProf already holds this value, the call runs nothing.
    da(C::lcTerrenoProf, m.TerrenoProf);
    da(C::ckPE_DilPro_RisIdr, m.DilSuoloPro_RisIdr);
    // Before its pathways: opening the group zeroes their counter.
    da(C::lcFalda, m.Falda);
    for (Casella c : {C::ckPE_VapIndFalda, C::ckPE_VapApeFalda, C::ckPE_MigFasFalda, C::ckPE_Mig_RisIdr,
                      C::ckPE_VapIndProdotto, C::ckPE_VapApeProdotto, C::ckPE_MigFasProdotto,
                      C::ckPE_Mig_Prod_RisIDr})
        da(c, m.*dati(c).campo);
    if (positiva(somma({m.VapIndProdLib, m.VapApeProdLib, m.MigFaseProdLib_RisIdr, m.MigFaseProdLib})))
        Abilita(Gruppo::Prodotto);
    // The sources set earlier hold these values already and run nothing again; the soil sources
    // now show their lines and update the label.
    da(C::lcTerrenoSup, m.TerrenoSup);
    da(C::lcTerrenoProf, m.TerrenoProf);
    da(C::lcFalda, m.Falda);
    da(C::lcProdotto, m.ProdottoLibero);
    // Computed once more after all four sources, whatever their Clicks left.
    AbilitaConcentrazioni();
    // Receptors last, so that their lines see the final sources and counters.
    for (Casella c : {C::lcDest_Res, C::lcDest_Com, C::ckDest_Sott, C::ckDest_Sup})
        da(c, m.*dati(c).campo);
}

CaratteristicheSito Modello::SalvaDati() const
{
    // Each box writes its own field first. The three shared switches below then overwrite theirs.
    CaratteristicheSito s;
    for (Casella c : tutteLeCaselle())
        s.*dati(c).campo = valore(c);
    // For example surface 0 and deep 1 save 1. Greyed and 0 save 2.
    s.DilFalda = Combina({valore(C::ckPE_DilSuoSuolo), valore(C::ckPE_DilSuoSuolo_Prof)});
    s.Falda = Combina({valore(C::ckPE_MigFasFalda), valore(C::ckPE_Mig_RisIdr), valore(C::ckPE_VapIndFalda),
                       valore(C::ckPE_VapApeFalda)});
    s.ProdottoLibero = Combina({valore(C::ckPE_MigFasProdotto), valore(C::ckPE_Mig_Prod_RisIDr),
                                valore(C::ckPE_VapIndProdotto), valore(C::ckPE_VapApeProdotto)});
    // 0 without a soil source, so that an earlier 1 does not keep the eluate in.
    s.Eluato = valore(C::lcTerrenoProf) + valore(C::lcTerrenoSup) > 0 ? 1 : 0;
    return s;
}

void Modello::ControllaLNAPL(bool sostanzaLnapl)
{
    if (sostanzaLnapl)
        return;
    // The source is cleared while still enabled so its Click runs. Then it is greyed out, its
    // group is closed, and its source lines are hidden once more.
    setValore(C::lcProdotto, 0);
    m_caselle[i(C::lcProdotto)].abilitata = false;
    m_caselle[i(C::lcProdotto)].colore = colore::Spento;
    Disabilita(Gruppo::Prodotto);
    mostra(linee(Gruppo::Prodotto).sorgente, false);
}

// ---- Windows opened from the model -------------------------------------------

Apertura Modello::premutoDestro(Casella c) const
{
    const FinestraPercorso *f = finestraDi(c);
    // A press on a box with no window, an unticked box or one the user cannot reach asks for
    // nothing.
    if (!f || !spuntata(c) || !cliccabile(c))
        return {};
    const bool uomo = spuntata(C::lcDest_Res) || spuntata(C::lcDest_Com);
    const bool acqua = spuntata(C::ckDest_Sup) || spuntata(C::ckDest_Sott);
    // Windows without a receptor condition open regardless of the receptors.
    if ((f->condizione == CondizioneRecettori::Uomo && !uomo)
        || (f->condizione == CondizioneRecettori::Acqua && !acqua))
        return {Apertura::Esito::MancanoRecettori, {}, {}};
    Apertura a{Apertura::Esito::Finestra, nomeQt(f->finestra), {}};
    switch (f->argomenti) {
    case ArgomentiFinestra::Recettori:
        a.argomenti.insert(argomento::bResidenziale, spuntata(C::lcDest_Res));
        a.argomenti.insert(argomento::bCommerciale, spuntata(C::lcDest_Com));
        break;
    case ArgomentiFinestra::Provenienza:
        a.argomenti.insert(argomento::sFrom, nomeQt(dati(c).nome));
        break;
    case ArgomentiFinestra::Nessuno: break;
    }
    return a;
}

Argomenti Modello::argomentiConcentrazioni() const
{
    // The eluate column belongs to the soil sources.
    return {{argomento::FaldaSI, spuntata(C::lcTerrenoSup) || spuntata(C::lcTerrenoProf)},
            {argomento::SuoloSUP, spuntata(C::lcTerrenoSup)},
            {argomento::SuoloPRO, spuntata(C::lcTerrenoProf)},
            {argomento::ProdLib, spuntata(C::lcProdotto)}};
}

void Modello::concentrazioniChiuse(bool abilitaProdLib)
{
    // Soil groups open for their ticked sources. The free-product group opens only when both
    // ticked and allowed, and otherwise closes, clearing its boxes.
    if (spuntata(C::lcTerrenoSup))
        Abilita(Gruppo::TerrenoSup);
    if (spuntata(C::lcTerrenoProf))
        Abilita(Gruppo::TerrenoProf);
    if (spuntata(C::lcProdotto) && abilitaProdLib)
        Abilita(Gruppo::Prodotto);
    else
        Disabilita(Gruppo::Prodotto);
}

} // namespace vesk::flow
