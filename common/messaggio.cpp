// The one shape of a message and the builders of the program's warnings and errors.
#include "common/messaggio.h"

#include "common/language.h"
#include "platform/db/database.h"

namespace vesk {

QString testoDescrizioneErrore(int numero)
{
    const int id = errorTextId(numero);
    const QString testo = id ? TestoDaId(id) : QString();
    return testo.isEmpty() ? QString::fromLatin1(errorDescription(numero)) : testo;
}

QString testoErrore(int idTesto, int numero, const QString &descrizione)
{
    return TestoDaId(idTesto) + QString::number(numero) + QLatin1Char('\n') + descrizione;
}

Messaggio erroreCalcolo(int numero, const QString &descrizione)
{
    return erroreCalcoloScritto(testoErrore(312, numero, descrizione));
}

Messaggio erroreCalcoloScritto(QString testo)
{
    return {std::move(testo), TestoDaId(313), MsgIcon::Critical};
}

Messaggio erroreCalcolo(Error errore, const QString &dettaglio)
{
    QString descrizione = testoDescrizioneErrore(errore);
    if (!dettaglio.isEmpty())
        descrizione += QStringLiteral(": ") + dettaglio;
    return erroreCalcolo(errorNumber(errore), descrizione);
}

QString testoErroreDb(const db::DbError &e)
{
    switch (e.kind()) {
    case db::DbError::Missing: return TestoDaId(332);
    case db::DbError::NotADatabase:
    case db::DbError::NotAFile: return TestoDaId(331);
    case db::DbError::PathTooLong: return TestoDaId(333);
    case db::DbError::MissingTable: return TestoDaId(305);
    case db::DbError::Busy:
    case db::DbError::Damaged:
    case db::DbError::ReadOnly:
    case db::DbError::Full: return descrizioneErroreDb(e);
    default: return TestoDaId(334) + QLatin1Char('\n') + descrizioneErroreDb(e);
    }
}

QString descrizioneErroreDb(const db::DbError &e)
{
    switch (e.kind()) {
    case db::DbError::Busy: return TestoDaId(329);
    case db::DbError::Damaged: return TestoDaId(330);
    // A file the engine may read but not write (write-protected, in a
    // read-only folder or on a read-only medium).
    case db::DbError::ReadOnly: return TestoDaId(381);
    case db::DbError::Full: return TestoDaId(380);
    default: {
        // A fixed error's description is said in the program's language;
        // what follows it (a name, a path) stays as it is. The engine's own
        // words, which have no such lead, come only after the program's
        // description of their number, as its detail.
        const QString inglese = QString::fromLatin1(errorDescription(e.number()));
        if (inglese.isEmpty())
            return e.description();
        if (e.description().startsWith(inglese))
            return testoDescrizioneErrore(e.number()) + e.description().mid(inglese.size());
        return testoDescrizioneErrore(e.number()) + QStringLiteral(": ") + e.description();
    }
    }
}

QString testoSostanzaMancante(const QVariant &idContaminante, const QString &nome)
{
    QStringList parti{TestoDaId(309).trimmed(), idContaminante.toString(), nome.trimmed(),
                      TestoDaId(310).trimmed()};
    parti.removeAll(QString());
    return parti.join(QLatin1Char(' '));
}

Messaggio avviso(const QString &testo)
{
    return {testo, TestoDaId(311), MsgIcon::Warning};
}

Messaggio avvisoDatiMancanti()
{
    return avviso(TestoDaId(314));
}

void SostanzeEscluse::aggiungi(const QString &nome, const QString &motivo)
{
    if (m_tutti.contains(nome))
        return;
    m_tutti.insert(nome);
    const qsizetype i = m_motivi.indexOf(motivo);
    if (i >= 0) {
        m_nomi[i] << nome;
        return;
    }
    m_motivi << motivo;
    m_nomi << QStringList{nome};
}

Messaggio SostanzeEscluse::avviso(int idIntroduzione) const
{
    QStringList righe{TestoDaId(idIntroduzione)};
    for (qsizetype i = 0; i < m_motivi.size(); ++i)
        righe << m_nomi[i].join(QStringLiteral(", ")) + QStringLiteral(": ") + m_motivi[i];
    return vesk::avviso(righe.join(QLatin1Char('\n')));
}

} // namespace vesk
