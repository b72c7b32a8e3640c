// Program-wide state: the open project, the folders and the language.
#include "vesk.h"

#include <QCoreApplication>
#include <QDir>

namespace vesk {

ModVesk &modVesk()
{
    // The one instance for the run, built on the first call and shared by every caller.
    static ModVesk m;
    return m;
}

QString cartellaProgramma()
{
    // A folder set in the state wins and is returned as stored, with no '/' added.
    if (!modVesk().sPercorsoProgramma.isEmpty())
        return modVesk().sPercorsoProgramma;
    QString dir = QCoreApplication::applicationDirPath();
    // The trailing '/' lets callers append a name directly, as percorsoModello does.
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString percorsoModello()
{
    return cartellaProgramma() + QStringLiteral("Database/Vesk.mdb");
}

QString percorsoLinguaProgramma()
{
    return cartellaProgramma() + QStringLiteral("Database/VeskLanguage.mdb");
}

} // namespace vesk
