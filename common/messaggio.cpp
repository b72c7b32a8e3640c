#include "common/messaggio.h"

#include "common/language.h"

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

Messaggio avvisoDatiMancanti()
{
    return {TestoDaId(314), TestoDaId(311), MsgIcon::Warning};
}

} // namespace vesk
