#include "progetto.h"

#include "common/language.h"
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
    if (!QFileInfo::exists(p))
        return rifiuta(QStringLiteral("Impossibile trovare il file specificato"));
    try {
        auto db = db::Database::open(p, QStringLiteral("Progetto"));
        db->scalar(QStringLiteral("SELECT COUNT(*) FROM PROGETTO"));
        return true;
    } catch (const db::DbError &e) {
        return rifiuta(e.kind() == db::DbError::MissingTable ? TestoDaId(305) : e.description());
    }
}

bool VerificaContaminanti()
{
    try {
        auto db = db::Database::open(modVesk().sPercorsoDB);
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM ContaminantiSelezionati")).toLongLong() > 0;
    } catch (const db::DbError &) {
        // A file without the selection table has nothing selected.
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

bool CompattaDB()
{
    const QString p = modVesk().sPercorsoDB;
    if (p.isEmpty() || !QFileInfo(p).isFile())
        return false;
    try {
        auto db = db::Database::open(p);
        db->compact(); // VACUUM: the file is rewritten under its journal, whole or not at all
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

} // namespace vesk
