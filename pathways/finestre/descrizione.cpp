// The seventeen pathway windows as descriptions: boxes, groups and panels.
#include "pathways/finestre/descrizione.h"

#include "common/language.h"

#include <algorithm>

namespace vesk {

QString nomeTabella(Tabella t)
{
    return t == Tabella::Esposizione ? QStringLiteral("ParametriEsposizioneUmana") : QStringLiteral("ParametriSito");
}

QString componi(const Ricetta &r, const ArgomentiPercorso &in)
{
    QString out;
    for (const Pezzo &p : r) {
        // Compared exactly: another case names no box.
        if (!p.seDa.isEmpty() && p.seDa != in.sFrom)
            continue;
        // A nonzero id takes the catalogue text in the current language; id 0 takes the literal,
        // and its `prima` is prepended either way.
        QString t = p.id ? TestoDaId(p.id) : p.letterale;
        if (p.minuscolo)
            t = t.toLower();
        out += p.prima + t;
    }
    return out;
}

QVector<int> idTestiFinestra(const DescrizioneFinestra &d)
{
    QVector<int> ids;
    // Only nonzero ids are gathered from a recipe, so pieces that are plain literals add nothing.
    const auto ricetta = [&](const Ricetta &r) {
        for (const Pezzo &p : r)
            if (p.id)
                ids << p.id;
    };
    ricetta(d.titolo);
    ricetta(d.suggerimento);
    for (const GruppoCampi &c : d.cornici) {
        if (c.idTitolo)
            ids << c.idTitolo;
        // A receptor frame also shows the fixed scenario captions and column headings, which no
        // row names.
        if (c.tipo == GruppoCampi::Ricettori)
            ids << 535 << 536 << 537 << 538 << 539 << 540;
        for (const auto &colonna : c.colonne)
            for (const Riga &r : colonna)
                ids << r.idEtichetta;
    }
    if (d.pannello) {
        ids << 550 << 401 << 402 << 2059 << 2060 << d.pannello->idRiferimento;
        for (const auto &colonna : d.pannello->colonne)
            for (const VoceLegenda &v : colonna) {
                ids << v.id;
                if (v.idNota)
                    ids << v.idNota;
            }
    }
    // The images' tooltips and the messages of a save.
    ids << 200 << 201 << 311 << 314 << 315 << 403 << 404;
    // Sorting first lets std::unique, which drops only adjacent repeats, leave each id once.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

Copertura colonneVisibili(const DescrizioneFinestra &d, const ArgomentiPercorso &in)
{
    if (!d.seguiRicettori)
        return {true, true, true};
    // Children follow bResidenziale like adults, so adults and children are always shown or hidden
    // together.
    return {in.bResidenziale, in.bResidenziale, in.bCommerciale};
}

Copertura coperturaSingola(const DescrizioneFinestra &d, const ArgomentiPercorso &in)
{
    const Copertura c = colonneVisibili(d, in);
    // Because children always match adults, checking adults and workers covers all three. With no
    // column visible, a single box spans all three rather than none.
    if (!c.adulti && !c.lavoratori)
        return {true, true, true};
    return c;
}

} // namespace vesk
