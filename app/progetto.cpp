// The project file's life cycle: new from the template, open and check, compact at exit.
#include "progetto.h"

#include "app/verificaprogetto.h"
#include "common/language.h"
#include "common/messaggio.h"
#include "common/vesk.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vesk {

namespace {

const QString kNomeModello = QStringLiteral("VESK.mdb");

QString tagliaANul(const QString &percorso)
{
    const qsizetype nul = percorso.indexOf(QChar(0));
    return nul >= 0 ? percorso.left(nul) : percorso;
}

} // namespace

QString NomeFile(const QString &percorso)
{
    return QFileInfo(tagliaANul(percorso)).fileName();
}

bool NomeDelModello(const QString &percorso)
{
    return NomeFile(percorso).endsWith(kNomeModello, Qt::CaseInsensitive);
}

QString VerificaFileProgetto(const QString &percorso, QWidget *owner)
{
    const QString p = tagliaANul(percorso);
    if (NomeDelModello(p)) {
        msgBox(TestoDaId(316), MsgIcon::Warning, QStringLiteral("VESK"), MsgButtons::Ok, owner);
        return QString();
    }
    if (!p.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) {
        msgBox(TestoDaId(317), MsgIcon::Warning, QStringLiteral("VESK"), MsgButtons::Ok, owner);
        return QString();
    }
    return p;
}

bool VerificaDBProgetto(QWidget *owner)
{
    const QString p = modVesk().sPercorsoDB;
    if (p.isEmpty())
        return false;
    const auto rifiuta = [owner](const QString &testo) {
        msgBox(testo, MsgIcon::Warning, TestoDaId(306), MsgButtons::Ok, owner);
        return false;
    };
    if (db::pathTooLong(p))
        return rifiuta(TestoDaId(333));
    if (!QFileInfo::exists(p))
        return rifiuta(TestoDaId(332));
    QStringList nonValidi;
    bool solaLettura = false;
    try {
        auto db = db::Database::open(p);
        // A damaged file is never computed nor compacted: refused here, so no
        // window ever opens it.
        if (!db->integrityCheck().isEmpty())
            return rifiuta(TestoDaId(330));
        if (!db->hasTable(QStringLiteral("Progetto")))
            return rifiuta(TestoDaId(305));
        // Every table and column the program reads is there, so no window
        // meets a missing one later.
        const QStringList mancanze = MancanzeSchema(*db);
        if (!mancanze.isEmpty())
            return rifiuta(TestoDaId(335) + QLatin1Char('\n') + mancanze.join(QStringLiteral(", ")));
        db->scalar(QStringLiteral("SELECT COUNT(*) FROM PROGETTO"));
        nonValidi = ValoriNonValidi(*db);
        solaLettura = db->readOnly();
    } catch (const db::DbError &e) {
        return rifiuta(testoErroreDb(e));
    }
    // Said once, here: the project opens for viewing, and every save will
    // be refused.
    modVesk().sDettoSolaLettura = solaLettura ? p : QString();
    if (solaLettura)
        msgBox(TestoDaId(381), MsgIcon::Warning, TestoDaId(311), MsgButtons::Ok, owner);
    if (!nonValidi.isEmpty()) {
        // Said once, when the project is opened; the readers then treat them as missing.
        constexpr int kMassimo = 20;
        QStringList righe = nonValidi.mid(0, kMassimo);
        if (nonValidi.size() > kMassimo)
            righe << QStringLiteral("…");
        msgBox(TestoDaId(337) + QLatin1Char('\n') + righe.join(QLatin1Char('\n')), MsgIcon::Warning,
               TestoDaId(311), MsgButtons::Ok, owner);
    }
    return true;
}

bool VerificaContaminanti()
{
    try {
        // A silent check after a window has closed: a project locked by
        // another program has already been reported by that window, so the
        // check does not wait for the lock a second time.
        auto db = db::Database::reopen(modVesk().sPercorsoDB, 0);
        const bool scelti = db->scalar(QStringLiteral("SELECT COUNT(*) FROM ContaminantiSelezionati")).toLongLong() > 0;
        db::Database::keep(std::move(db));
        return scelti;
    } catch (const db::DbError &) {
        // A file without the selection table, or one held locked, enables
        // nothing: the items stay as they were.
        return false;
    }
}

bool CopiaModello(const QString &destinazione, QString *errore)
{
    const auto fallisce = [errore](const QString &motivo) {
        if (errore)
            *errore = motivo;
        return false;
    };
    QFile modello(percorsoModello());
    if (!modello.open(QIODevice::ReadOnly))
        return fallisce(modello.errorString() + QStringLiteral(": ") + modello.fileName());
    QSaveFile copia(destinazione);
    // Never fall back to writing the target directly: the old file must stay
    // whole until the copy is complete.
    copia.setDirectWriteFallback(false);
    if (!copia.open(QIODevice::WriteOnly))
        return fallisce(copia.errorString() + QStringLiteral(": ") + destinazione);
    while (!modello.atEnd()) {
        const QByteArray blocco = modello.read(1 << 20);
        if (blocco.isEmpty() && modello.error() != QFileDevice::NoError)
            return fallisce(modello.errorString() + QStringLiteral(": ") + modello.fileName());
        if (copia.write(blocco) != blocco.size())
            return fallisce(copia.errorString() + QStringLiteral(": ") + destinazione);
    }
    if (!copia.commit())
        return fallisce(copia.errorString() + QStringLiteral(": ") + destinazione);
    return true;
}

bool CompattaDB(QWidget *owner)
{
    const QString p = modVesk().sPercorsoDB;
    if (p.isEmpty() || !QFileInfo(p).isFile())
        return false;
    try {
        auto db = db::Database::open(p);
        // Nothing to try on a file that takes no write: the message says why,
        // unless the user was told so when the project was opened.
        if (db->readOnly()) {
            if (modVesk().sDettoSolaLettura == p)
                return false;
            throw db::DbError(db::DbError::ReadOnly, Error::ReadOnly);
        }
        // A file that has become damaged since it was opened is left as it
        // is: rewriting it could make a readable table unreadable.
        if (!db->integrityCheck().isEmpty())
            throw db::DbError(db::DbError::Damaged, Error::DatabaseDamaged);
        db->compact(); // VACUUM: the file is rewritten under its journal, whole or not at all
        return true;
    } catch (const db::DbError &e) {
        msgBox(TestoDaId(338) + QLatin1Char('\n') + testoErroreDb(e), MsgIcon::Warning, TestoDaId(311),
               MsgButtons::Ok, owner);
        return false;
    }
}

} // namespace vesk
