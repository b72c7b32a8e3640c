// The one shape of a message for the user: what every calculation returns
// and every window shows (text, title, icon), and the builders of the
// program's recurring messages.
#pragma once

#include "platform/errors.h"
#include "platform/ui/msgtipi.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vesk {

namespace db {
class DbError;
}

struct Messaggio {
    QString testo;
    QString titolo;
    MsgIcon icona = MsgIcon::Warning;

    friend bool operator==(const Messaggio &, const Messaggio &) = default;
    friend size_t qHash(const Messaggio &m, size_t seed = 0) noexcept
    {
        return qHashMulti(seed, m.testo, m.titolo, int(m.icona));
    }
};

// The description of a fixed error in the program's language (the
// catalogue's text of errorTextId); the English description when the
// catalogue lacks it, "" for a number the error table lacks.
QString testoDescrizioneErrore(int numero);
inline QString testoDescrizioneErrore(Error errore) { return testoDescrizioneErrore(errorNumber(errore)); }

// The text of a trapped error: the text of idTesto, the error number, a line
// break and the description ("text 312, number, line break, description").
QString testoErrore(int idTesto, int numero, const QString &descrizione);

// A failed calculation step: text 312, the number, a line break and what
// failed; title 313, error icon.
Messaggio erroreCalcolo(int numero, const QString &descrizione);
// The same whose text, testoErrore(312, ...), is written already: a long
// one is not copied again.
Messaggio erroreCalcoloScritto(QString testo);
// The same for a fixed error: its description, then ": " and the detail when given.
Messaggio erroreCalcolo(Error errore, const QString &dettaglio = {});

// The one wording of a database error in the program's language, for the
// messages that follow it with the error number: the catalogue's text for a
// project in use, damaged, read-only or on a full disk, a fixed error's
// description (its detail kept); what the engine alone can name (a failing
// statement) follows that description as its detail, in the engine's own
// words. Every window that shows a database error words it here.
QString descrizioneErroreDb(const db::DbError &e);
// The same for a failure to open a file, shown without a number: the
// catalogue's text for a missing file, not a database, a path too long or a
// table that is not there; what descrizioneErroreDb words otherwise, led by
// the text that says the file cannot be opened when the engine's words follow.
QString testoErroreDb(const db::DbError &e);

// The one wording of a selected substance the library lacks: text 309, the
// library key, the name and text 310, joined by single blanks.
QString testoSostanzaMancante(const QVariant &idContaminante, const QString &nome);

// A warning: the text, title 311, warning icon.
Messaggio avviso(const QString &testo);
// A one-row table without its row: text 314, title 311, warning icon.
Messaggio avvisoDatiMancanti();

// The selected substances a window could not assess, gathered while it
// computes so that it says so once: the lead-in text, then one line per
// reason, the substances first ("Piombo, Rame: reason"). Title 311,
// warning icon. A substance is named once, with its first reason.
class SostanzeEscluse {
public:
    void aggiungi(const QString &nome, const QString &motivo);
    bool vuoto() const { return m_motivi.isEmpty(); }
    Messaggio avviso(int idIntroduzione) const;

private:
    QStringList m_motivi;
    QList<QStringList> m_nomi; // per reason
    QSet<QString> m_tutti; // every name listed, each once
};

} // namespace vesk
