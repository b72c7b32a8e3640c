#include "risk/avvisi.h"

#include "common/language.h"
#include "model/model_db.h"

namespace vesk {

Avviso erroreCalcolo(int numero, const QString &descrizione)
{
    return {TestoDaId(312) + QString::number(numero) + QLatin1Char('\n') + descrizione,
            TestoDaId(313), MsgIcon::Critical};
}

Avviso avvisoDatiMancanti()
{
    return {TestoDaId(314), TestoDaId(311), MsgIcon::Warning};
}

QPair<int, QString> descriviCaricamento(const LoadError &e)
{
    int numero = 3078;
    switch (e.kind) {
    case LoadError::Kind::NoRow: numero = 3021; break;
    case LoadError::Kind::MissingField: numero = 3265; break;
    case LoadError::Kind::Null: numero = 94; break;
    case LoadError::Kind::NotANumber: numero = 13; break;
    case LoadError::Kind::ZeroDivisor: numero = 11; break;
    case LoadError::Kind::Database: break;
    }
    QString descrizione = e.table;
    if (!e.field.isEmpty())
        descrizione += QLatin1Char('.') + e.field;
    if (!e.text.isEmpty())
        descrizione += QStringLiteral(": ") + e.text;
    return {numero, descrizione};
}

Avviso erroreCaricamento(const LoadError &e)
{
    if (e.kind == LoadError::Kind::NoRow)
        return avvisoDatiMancanti();
    const auto [numero, descrizione] = descriviCaricamento(e);
    return erroreCalcolo(numero, descrizione);
}

} // namespace vesk
