// The human-health equations one calculation evaluates, apart from its
// loading and its cells: what the benchmarks set a calculation's cost beside.
#pragma once

#include "model/doses.h"
#include "run/esecuzione.h"

#include <QVector>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>

namespace vesk::bench {

// Every pathway that runs, for each substance the effect's view keeps (one
// with a toxicity value of the effect on some pathway).
class EquazioniUomo {
public:
    EquazioniUomo(const Esecuzione &run, Effetto effetto) : m_run(run)
    {
        for (Percorso p : kPercorsi)
            if (run.modello.percorsoAttivo(p, run.lnaplPresente()))
                m_percorsi << p;
        for (const SostanzaEsecuzione &s : run.sostanze) {
            if (!s.libreria || !*s.libreria || !s.concentrazioni)
                continue;
            const Contaminant &c = **s.libreria;
            if (std::none_of(kPercorsi.begin(), kPercorsi.end(),
                             [&](Percorso p) { return Tossicita(p, effetto, c).has_value(); }))
                continue;
            m_valori.push_back({&c, &*s.concentrazioni});
        }
    }

    // One evaluation of them all.
    void calcola() const
    {
        for (const auto &[c, k] : m_valori)
            for (Percorso p : m_percorsi)
                benchmark::DoNotOptimize(CalcolaRischioPercorso(p, m_run.sito, m_run.esposizione, *c, *k));
    }

private:
    const Esecuzione &m_run;
    QVector<Percorso> m_percorsi;
    QVector<std::pair<const Contaminant *, const Concentrations *>> m_valori;
};

} // namespace vesk::bench
