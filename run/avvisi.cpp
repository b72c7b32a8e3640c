// The messages about values a run could not load.
#include "run/avvisi.h"

#include "common/language.h"
#include "model/model_db.h"

namespace vesk {

QPair<int, QString> descriviCaricamento(const LoadError &e)
{
    // What the database said, in the program's words, after the table.
    if (e.kind == LoadError::Kind::Database && e.dbError)
        return {e.dbError->number(), e.table + QStringLiteral(": ") + descrizioneErroreDb(*e.dbError)};
    Error errore = Error::TableNotFound;
    switch (e.kind) {
    case LoadError::Kind::NoRow: errore = Error::NoCurrentRecord; break;
    case LoadError::Kind::MissingField: errore = Error::ItemNotFound; break;
    case LoadError::Kind::Null: errore = Error::InvalidUseOfNull; break;
    case LoadError::Kind::ZeroDivisor: errore = Error::DivisionByZero; break;
    case LoadError::Kind::Database: break;
    }
    QString descrizione = e.table;
    if (!e.field.isEmpty())
        descrizione += QLatin1Char('.') + e.field;
    return {errorNumber(errore), descrizione};
}

Messaggio erroreCaricamento(const LoadError &e)
{
    if (e.kind == LoadError::Kind::NoRow)
        return avvisoDatiMancanti();
    const auto [numero, descrizione] = descriviCaricamento(e);
    return erroreCalcolo(numero, descrizione);
}

QString nomeIngresso(const IngressoLetto &v)
{
    using Fonte = IngressoPercorso::Fonte;
    const IngressoPercorso &i = *v.ingresso;
    QString campo = QString::fromLatin1(i.campo.data(), qsizetype(i.campo.size()));
    QString tabella;
    switch (i.fonte) {
    case Fonte::Sito: tabella = QStringLiteral("ParametriSito"); break;
    case Fonte::Recettore: {
        const std::string_view suffisso = receptorSuffix(v.recettore);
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

QString motivoSenzaTossicita()
{
    // The slope factors, then the tolerable daily intakes, by route.
    QStringList valori;
    for (int id : {2012, 2013, 2010, 2011})
        valori << TestoDaId(id).trimmed();
    return TestoDaId(366) + QLatin1Char(' ') + valori.join(QStringLiteral(", "));
}

} // namespace vesk
