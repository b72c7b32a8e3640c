// The formula sheets as descriptions: sections, equations and legends.
#include "descrizione.h"

#include "common/language.h"

namespace vesk {

bool Condizione::vale(const ArgomentiFoglio &in) const
{
    // Superficiale and Profondo both read bSuperficiale in opposite senses; any other type value
    // falls through to false.
    switch (tipo) {
    case Sempre: return true;
    case Superficiale: return in.bSuperficiale;
    case Profondo: return !in.bSuperficiale;
    case DaCasella: return in.sFrom == casella;
    }
    return false;
}

QString titoloFoglio(const DescrizioneFoglio &d, const ArgomentiFoglio &in)
{
    QString titolo;
    // Pieces whose condition fails are skipped. Each kept piece adds its prefix, then its text,
    // lower-cased when asked; for example, prefix " - " and text "Deep" with minuscolo true give "
    // - deep".
    for (const PezzoTitolo &p : d.titolo) {
        if (!p.condizione.vale(in))
            continue;
        const QString testo = TestoDaId(p.id);
        titolo += p.prima + (p.minuscolo ? testo.toLower() : testo);
    }
    return titolo;
}

Collocazione collocazioneFoglio(const DescrizioneFoglio &d, const QString &apritore)
{
    // The opener's own placement when perApritore has its name; otherwise the sheet's default.
    return d.perApritore.value(apritore, d.collocazione);
}

QStringList chiaviEquazioni(const DescrizioneFoglio &d)
{
    QStringList out;
    auto aggiungi = [&out](const QString &k) {
        // Empty keys, such as a legend row with no equation, are skipped, and a key already listed
        // is not added again, so the list keeps first-seen order.
        if (!k.isEmpty() && !out.contains(k))
            out << k;
    };
    for (const SezioneFoglio &s : d.sezioni)
        for (const Riquadro &p : s.riquadri) {
            if (p.blocco)
                for (const Cella &c : p.blocco->celle)
                    if (c.tipo == Cella::Equazione)
                        aggiungi(c.chiave);
            for (const ColonnaLegenda &col : p.legenda)
                for (const RigaLegenda &r : col) {
                    aggiungi(r.simbolo);
                    aggiungi(r.equazione);
                }
        }
    return out;
}

QVector<int> idTesti(const DescrizioneFoglio &d)
{
    QVector<int> out;
    auto aggiungi = [&out](int id) {
        // Id 0 means no text and is skipped; repeats are kept once, in the order first met.
        if (id && !out.contains(id))
            out << id;
    };
    for (const PezzoTitolo &p : d.titolo)
        aggiungi(p.id);
    for (const SezioneFoglio &s : d.sezioni)
        for (const Riquadro &p : s.riquadri) {
            if (p.blocco) {
                aggiungi(p.blocco->idTitolo);
                for (const Cella &c : p.blocco->celle)
                    aggiungi(c.id);
            }
            for (const ColonnaLegenda &col : p.legenda)
                for (const RigaLegenda &r : col)
                    aggiungi(r.id);
        }
    aggiungi(139); // the exit image's tooltip
    return out;
}

} // namespace vesk
