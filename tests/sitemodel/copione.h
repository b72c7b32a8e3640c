// A small script language for the site-model tests, so that each case is one
// row of a table: steps to run on the model and states to expect after them.
//
// Steps:  "+ckPE_IngSuoSuolo"  the user ticks a box (it must be clickable and clear)
//         "-ckDest_Sott"       the user clears a ticked box
//         "ckPE_VapInd=2"      code sets a value (the box's Click runs)
//         "apri:TerrenoSup"    a group opens (as after the concentrations window)
//         "conc:1"             the concentrations window closes, answering free product or not
//         "lnapl:0"            the free-product check after the load
// States: "ckDest_Sott=1", "lcDest_Res.abil=0" (the box's own Enabled),
//         "ckPE_VapInd.clic=1" (a user can reach it), "ckDest_Sup.col=C0FFFF",
//         "frUomo.abil=1", "frFalda.col=E0E0E0", "conta.TerrenoSup=2",
//         "conc.abil=1", "conc.col=E0E0E0"
#pragma once

#include "sitemodel/modello.h"

#include <QStringList>

namespace vesk::test {

using namespace vesk::flow;

template <class E, class Nome>
E perNome(const QString &n, int quanti, Nome nome)
{
    for (int k = 0; k < quanti; ++k)
        if (nomeQt(nome(E(k))) == n)
            return E(k);
    qFatal("unknown name %s", qPrintable(n));
}

inline Casella casella(const QString &n)
{
    return perNome<Casella>(n, kNumCaselle, [](Casella c) { return dati(c).nome; });
}
inline Pannello pannello(const QString &n)
{
    return perNome<Pannello>(n, kNumPannelli, [](Pannello p) { return dati(p).nome; });
}
inline Linea linea(const QString &n)
{
    return perNome<Linea>(n, kNumLinee, [](Linea l) { return dati(l).nome; });
}
inline bool eCasella(const QString &n)
{
    for (Casella c : tutteLeCaselle())
        if (nomeQt(dati(c).nome) == n)
            return true;
    return false;
}
inline Gruppo gruppo(const QString &n)
{
    const QStringList nomi{"TerrenoSup", "TerrenoProf", "Falda", "Prodotto"};
    const int k = int(nomi.indexOf(n));
    if (k < 0)
        qFatal("unknown group %s", qPrintable(n));
    return Gruppo(k);
}

// Runs the steps; returns what went wrong, or an empty text.
inline QString esegui(Modello &m, const QStringList &passi)
{
    for (const QString &p : passi) {
        if (p.startsWith('+') || p.startsWith('-')) {
            const Casella c = casella(p.mid(1));
            if (!m.cliccabile(c))
                return p + ": the user cannot reach the box";
            if (m.spuntata(c) != p.startsWith('-'))
                return p + ": the box is already so";
            m.clicUtente(c);
        } else if (p.startsWith("apri:")) {
            m.Abilita(gruppo(p.mid(5)));
        } else if (p.startsWith("conc:")) {
            m.concentrazioniChiuse(p.mid(5) == "1");
        } else if (p.startsWith("lnapl:")) {
            m.ControllaLNAPL(p.mid(6) == "1");
        } else {
            const auto kv = p.split('=');
            m.setValore(casella(kv[0]), kv[1].toInt());
        }
    }
    return {};
}

inline QString colore(quint32 bgr) { return QStringLiteral("%1").arg(bgr, 6, 16, QLatin1Char('0')).toUpper(); }

// The state named by a key, as text.
inline QString stato(const Modello &m, const QString &chiave)
{
    const QStringList parti = chiave.split('.');
    const QString &cosa = parti[0];
    const QString attributo = parti.value(1);
    if (cosa == "conta")
        return QString::number(m.contatore(gruppo(attributo)));
    if (cosa == "conc")
        return attributo == "abil" ? QString::number(m.concentrazioniAbilitate())
                                   : colore(m.coloreConcentrazioni());
    if (eCasella(cosa)) {
        const Casella c = casella(cosa);
        if (attributo.isEmpty())
            return QString::number(m.valore(c));
        if (attributo == "abil")
            return QString::number(m.abilitata(c));
        if (attributo == "clic")
            return QString::number(m.cliccabile(c));
        return colore(m.colore(c));
    }
    const Pannello p = pannello(cosa);
    return attributo == "abil" ? QString::number(m.abilitato(p)) : colore(m.colore(p));
}

// Every expectation that does not hold, as "key: got x, want y".
inline QStringList verifica(const Modello &m, const QStringList &attese)
{
    QStringList errori;
    for (const QString &a : attese) {
        const auto kv = a.split('=');
        const QString avuto = stato(m, kv[0]);
        if (avuto != kv[1])
            errori << QStringLiteral("%1: got %2, want %3").arg(kv[0], avuto, kv[1]);
    }
    return errori;
}

inline QStringList lineeVisibili(const Modello &m)
{
    QStringList out;
    for (int k = 0; k < kNumLinee; ++k)
        if (m.visibile(Linea(k)))
            out << nomeQt(dati(Linea(k)).nome);
    return out;
}

// A stored row from "Field=value" texts ("Field=null" for an empty field);
// the fields not named hold 0, LimiteAccCanc 1E-05.
inline vesk::CaratteristicheSito riga(const QStringList &campi)
{
    vesk::CaratteristicheSito s;
    for (const vesk::SiteModelField &c : vesk::siteModelFields())
        s.*c.member = c.kind == vesk::SiteModelFieldKind::TargetRisk ? 1e-5 : 0.0;
    for (const QString &f : campi) {
        const auto kv = f.split('=');
        bool trovato = false;
        for (const vesk::SiteModelField &c : vesk::siteModelFields()) {
            if (nomeQt(c.name) != kv[0])
                continue;
            s.*c.member = kv[1] == "null" ? vesk::Num() : vesk::Num(kv[1].toDouble());
            trovato = true;
        }
        if (!trovato)
            qFatal("unknown field %s", qPrintable(kv[0]));
    }
    return s;
}

} // namespace vesk::test
