// Program-wide state: the open project, the folders, the language and the
// decimal separators. One instance for the run.
#pragma once

#include <QString>

namespace vesk {

struct ModVesk {
    QString sPercorsoDB;        // open project path, "" = no project
    QString sPercorsoReport;    // report templates folder (ends with '/')
    QString sPercorsoProgramma; // program folder (ends with '/')
    QString sTitoloBase;        // main window caption without the project
    int iLingua = 1;            // 1 Italian, 2 English
    QString sColonnaDescrizione[3] = {QString(), QStringLiteral("Descrizione"),
                                      QStringLiteral("Description")};
    int iSepDecimale = 46;      // character code of the locale's decimal separator
    int iSepAltro = 44;         // the other one
    // The project the user was told at its opening is read-only: nothing
    // more is said of it at exit, when it cannot be compacted for that reason.
    QString sDettoSolaLettura;
};

ModVesk &modVesk();

// The substance-name column of the current language.
inline QString colonnaDescrizione()
{
    return modVesk().sColonnaDescrizione[modVesk().iLingua == 2 ? 2 : 1];
}

// The program folder (the executable's), with a trailing '/'.
QString cartellaProgramma();
// The template database path: Database/Vesk.mdb under the program folder.
QString percorsoModello();
// The program's own language database: Database/VeskLanguage.mdb under the
// program folder.
QString percorsoLinguaProgramma();

} // namespace vesk
