// The conceptual site model's rules without a screen: the 28 boxes with
// their values, the panels, the four counters, the concentrations label and
// the visibility of the 54 connector lines.
//
// A box's Click runs on every change of its value, whoever changes it: the
// user through the window, or a rule, or the load. It runs synchronously to
// its end, with every cascade it starts, before setValore returns; setting
// the value a box already has runs nothing. Boxes inside a disabled panel
// still take values from code, as the load relies on.
//
//     flow::Modello m;
//     m.CaricaDati(riga);            // replays the stored switches
//     m.ControllaLNAPL(presente);
//     m.setValore(Casella::lcFalda, 1);   // opens the groundwater group
//     CaratteristicheSito s = m.SalvaDati();
#pragma once

#include "common/comandi.h"
#include "sitemodel/elementi.h"

#include <bitset>
#include <functional>
#include <optional>

namespace vesk::flow {

inline const QString kFinestraConcentrazioni = QStringLiteral("frmConcSuolo");

// What a right press on a box asks for.
struct Apertura {
    enum class Esito { Nulla, MancanoRecettori, Finestra };
    Esito esito = Esito::Nulla;
    QString finestra;
    Argomenti argomenti;
};

// A value only 0, 1 or 2 may hold: a box ticked only at 1.
constexpr bool CheckAttivo(int valore) { return valore == 1; }

// Several boxes saved as one switch (or one receptor): 1 when any is 1, else 2
// when any is greyed, else 0. Never the bitwise Or 3, which no box can hold.
int Combina(std::initializer_list<int> valori);

class Modello {
public:
    // The designed look, before any code runs.
    Modello();

    int valore(Casella c) const { return m_caselle[i(c)].valore; }
    bool spuntata(Casella c) const { return CheckAttivo(valore(c)); }
    // The box's own Enabled; a user reaches it only while its panel is enabled too.
    bool abilitata(Casella c) const { return m_caselle[i(c)].abilitata; }
    bool cliccabile(Casella c) const;
    quint32 colore(Casella c) const { return m_caselle[i(c)].colore; }
    bool abilitato(Pannello p) const { return m_pannelli[i(p)].abilitato; }
    quint32 colore(Pannello p) const { return m_pannelli[i(p)].colore; }
    bool concentrazioniAbilitate() const { return m_conc.abilitato; }
    quint32 coloreConcentrazioni() const { return m_conc.colore; }
    int contatore(Gruppo g) const { return m_contatori[i(g)]; }
    bool visibile(Linea l) const { return m_linee[i(l)]; }

    // The box's Value; its Click runs when the value changes.
    void setValore(Casella c, int valore);
    // The user's click: ticks a box that is not ticked, clears a ticked one.
    void clicUtente(Casella c);

    // Load: every line hidden, the concentrations label off.
    void InizializzaControlli();
    // Replays a stored row into the boxes (nothing for no row). A switch that
    // is empty or other than 0, 1 or 2 reads 0.
    void CaricaDati(const std::optional<CaratteristicheSito> &riga);
    // The 28 switches as the boxes give them (LimiteAccCanc left empty).
    CaratteristicheSito SalvaDati() const;
    // No selected substance can form free product: the free-product source is withdrawn.
    void ControllaLNAPL(bool sostanzaLnapl);

    // A right press on a box: nothing, message 400, or the window with its arguments.
    Apertura premutoDestro(Casella c) const;
    // The concentrations window's arguments, and what follows its closing.
    Argomenti argomentiConcentrazioni() const;
    void concentrazioniChiuse(bool abilitaProdLib);

    // The routines of the rules, public for the tests and the window.
    void Abilita(Gruppo g);
    void Disabilita(Gruppo g);
    void AbilitaConcentrazioni();
    void AbilitaRecettoriUomo();
    void AbilitaRisorseIdriche();

    // Called at the start of every Click (tests record the order).
    std::function<void(Casella)> osservaClick;

private:
    struct StatoCasella {
        int valore = 0;
        bool abilitata = true;
        quint32 colore = colore::Spento;
    };
    struct StatoPannello {
        bool abilitato = false;
        quint32 colore = colore::Spento;
    };
    template <class E>
    static constexpr std::size_t i(E e) { return std::size_t(e); }

    void click(Casella c, int prima);
    void clickPercorso(Casella c, int prima);
    void mostra(std::span<const Linea> linee, bool visibile);
    bool condizioneGruppo(Gruppo g) const;
    void LineeUmane(Gruppo g);
    void LineeAcqua(const RottaAcqua &r);
    void LineeDest(Casella recettore);

    std::array<StatoCasella, kNumCaselle> m_caselle{};
    std::array<StatoPannello, kNumPannelli> m_pannelli{};
    StatoPannello m_conc;
    std::array<int, 4> m_contatori{};
    std::bitset<kNumLinee> m_linee;
};

} // namespace vesk::flow
