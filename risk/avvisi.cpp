/*
 * Turns a value that failed to load into a message: a missing row becomes the missing-data
 * warning, and any other failure becomes a calculation error with an error number and a
 * table.field description.
 */
#include "risk/avvisi.h"

#include "model/model_db.h"

namespace vesk {

QPair<int, QString> descriviCaricamento(const LoadError &e)
{
    // A database failure sets nothing in the switch and keeps this table-not-found number.
    Errore errore = Errore::TabellaNonTrovata;
    switch (e.kind) {
    case LoadError::Kind::NoRow: errore = Errore::NessunRecordCorrente; break;
    case LoadError::Kind::MissingField: errore = Errore::ElementoNonTrovato; break;
    case LoadError::Kind::Null: errore = Errore::UsoNonValidoDiNull; break;
    case LoadError::Kind::NotANumber: errore = Errore::TipoNonCorrispondente; break;
    case LoadError::Kind::ZeroDivisor: errore = Errore::DivisionePerZero; break;
    case LoadError::Kind::Database: break;
    }
    QString descrizione = e.table;
    // Table T, field F and text x give "T.F: x"; an empty field or text leaves out its part.
    if (!e.field.isEmpty())
        descrizione += QLatin1Char('.') + e.field;
    if (!e.text.isEmpty())
        descrizione += QStringLiteral(": ") + e.text;
    return {numeroErrore(errore), descrizione};
}

Messaggio erroreCaricamento(const LoadError &e)
{
    if (e.kind == LoadError::Kind::NoRow)
        return avvisoDatiMancanti();
    const auto [numero, descrizione] = descriviCaricamento(e);
    return erroreCalcolo(numero, descrizione);
}

} // namespace vesk
