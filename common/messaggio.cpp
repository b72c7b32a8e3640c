#include "common/messaggio.h"

#include "common/language.h"
#include "platform/db/database.h"

namespace vesk {

QString testoErrore(int idTesto, int numero, const QString &descrizione)
{
    return TestoDaId(idTesto) + QString::number(numero) + QLatin1Char('\n') + descrizione;
}

Messaggio erroreCalcolo(int numero, const QString &descrizione)
{
    return {testoErrore(312, numero, descrizione), TestoDaId(313), MsgIcon::Critical};
}

Messaggio erroreCalcolo(Errore errore, const QString &dettaglio)
{
    QString descrizione = QString::fromLatin1(descrizioneErrore(errore));
    if (!dettaglio.isEmpty())
        descrizione += QStringLiteral(": ") + dettaglio;
    return erroreCalcolo(numeroErrore(errore), descrizione);
}

QString testoErroreDb(const db::DbError &e)
{
    switch (e.kind()) {
    case db::DbError::Missing: return TestoDaId(332);
    case db::DbError::NotADatabase:
    case db::DbError::NotAFile: return TestoDaId(331);
    case db::DbError::Busy: return TestoDaId(329);
    case db::DbError::Damaged: return TestoDaId(330);
    case db::DbError::PathTooLong: return TestoDaId(333);
    case db::DbError::MissingTable: return TestoDaId(305);
    default: return TestoDaId(334) + QLatin1Char('\n') + e.description();
    }
}

QString descrizioneErroreDb(const db::DbError &e)
{
    switch (e.kind()) {
    case db::DbError::Busy: return TestoDaId(329);
    case db::DbError::Damaged: return TestoDaId(330);
    default: return e.description();
    }
}

Messaggio avviso(const QString &testo)
{
    return {testo, TestoDaId(311), MsgIcon::Warning};
}

Messaggio avvisoDatiMancanti()
{
    return avviso(TestoDaId(314));
}

} // namespace vesk
