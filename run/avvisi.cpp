// The messages about values a run could not load.
#include "run/avvisi.h"

#include "common/language.h"
#include "model/model_db.h"

#include <QHash>

#include <utility>

namespace vesk {

// Two cases give the number and text. A database error that carries its own error gets that
// error's number and "table: " before the database's description. Every other case maps its kind
// to a run-time error and names the table, or table.field.
QPair<int, QString> descriviCaricamento(const LoadError &e)
{
    // What the database said, in the program's words, after the table.
    if (e.kind == LoadError::Kind::Database && e.dbError)
        return {e.dbError->number(), e.table + QStringLiteral(": ") + descrizioneErroreDb(*e.dbError)};
    // Stays in place only for a Database kind that has no database error, since the branch above
    // took the others.
    Error errore = Error::TableNotFound;
    switch (e.kind) {
    case LoadError::Kind::NoRow: errore = Error::NoCurrentRecord; break;
    case LoadError::Kind::MissingField: errore = Error::ItemNotFound; break;
    case LoadError::Kind::Null: errore = Error::InvalidUseOfNull; break;
    case LoadError::Kind::ZeroDivisor: errore = Error::DivisionByZero; break;
    case LoadError::Kind::Database: break;
    }
    // With table "ParametriSito" and an empty field the text is just "ParametriSito"; a named
    // field adds ".field".
    QString descrizione = e.table;
    if (!e.field.isEmpty())
        descrizione += QLatin1Char('.') + e.field;
    return {errorNumber(errore), descrizione};
}

// A missing row becomes the general missing-data warning, not a numbered error.
Messaggio erroreCaricamento(const LoadError &e)
{
    if (e.kind == LoadError::Kind::NoRow)
        return avvisoDatiMancanti();
    const auto [numero, descrizione] = descriviCaricamento(e);
    return erroreCalcolo(numero, descrizione);
}

namespace {

// Only receptor inputs use the receptor: their field gets its suffix. Both receptor and exposure
// inputs are read from ParametriEsposizioneUmana.
QString nomeDi(const IngressoPercorso &i, Receptor r)
{
    using Fonte = IngressoPercorso::Fonte;
    // The size is passed explicitly because a string_view need not end in a null.
    QString campo = QString::fromLatin1(i.campo.data(), qsizetype(i.campo.size()));
    QString tabella;
    switch (i.fonte) {
    case Fonte::Sito: tabella = QStringLiteral("ParametriSito"); break;
    case Fonte::Recettore: {
        const std::string_view suffisso = receptorSuffix(r);
        campo += QString::fromLatin1(suffisso.data(), qsizetype(suffisso.size()));
        tabella = QStringLiteral("ParametriEsposizioneUmana");
        break;
    }
    case Fonte::Esposizione: tabella = QStringLiteral("ParametriEsposizioneUmana"); break;
    case Fonte::Libreria: tabella = QStringLiteral("Contaminanti"); break;
    case Fonte::Concentrazione: tabella = QStringLiteral("ContaminantiSelezionati"); break;
    }
    return tabella + QLatin1Char('.') + campo;
}

using ChiaveNome = std::pair<const IngressoPercorso *, int>; // the input, the receptor

// The name of every input of every table for every receptor, made once: an
// account names the same few inputs for thousands of cells.
QHash<ChiaveNome, QString> nomiIngressi()
{
    QHash<ChiaveNome, QString> out;
    // Keys are the addresses of the entries in these tables. A lookup hits only when IngressoLetto
    // points into one of the same spans.
    const auto aggiungi = [&](std::span<const IngressoPercorso> tabella) {
        for (const IngressoPercorso &i : tabella)
            for (Receptor r : kReceptors)
                out.insert({&i, int(r)}, nomeDi(i, r));
    };
    for (Percorso p : kPercorsi)
        aggiungi(ingressiPercorso(p));
    for (Effetto e : {Effetto::Cancerogeno, Effetto::NonCancerogeno})
        aggiungi(ingressiEffetto(e));
    // Each of the four sources is done for both resources, the groundwater and the surface water.
    for (Sorgente s : {Sorgente::S, Sorgente::E, Sorgente::F, Sorgente::P})
        for (bool superficiale : {false, true})
            aggiungi(ingressiIndice(s, superficiale));
    aggiungi(ingressiSaturazione());
    return out;
}

} // namespace

QString nomeIngresso(const IngressoLetto &v)
{
    // Built on the first call only; C++ makes this static's initialization happen once, even
    // across threads.
    static const QHash<ChiaveNome, QString> nomi = nomiIngressi();
    const auto nome = nomi.constFind({v.ingresso, int(v.recettore)});
    // An input outside the cached tables still gets its name, built on the spot.
    return nome != nomi.cend() ? *nome : nomeDi(*v.ingresso, v.recettore);
}

QString motivoSenzaTossicita()
{
    // The slope factors, then the tolerable daily intakes, by route.
    QStringList valori;
    // The texts are trimmed so that joining them with ", " leaves no stray spaces.
    for (int id : {2012, 2013, 2010, 2011})
        valori << TestoDaId(id).trimmed();
    return TestoDaId(366) + QLatin1Char(' ') + valori.join(QStringLiteral(", "));
}

} // namespace vesk
