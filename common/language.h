// The language table: every visible text is a message id looked up here.
#pragma once

#include <QSettings>
#include <QString>
#include <QVector>

class QWidget;

namespace vesk {

struct RigaLingua {
    int id = 0;
    QString italiano;
    QString inglese;
};

// Loads the table from the language database named in the settings, asking
// for the file when needed over `owner` (the window in front at the start,
// so that the questions come to the front too). Where the load would end
// without a table (the user goes on without a file, or the file chosen is
// missing or empty), the program folder's own language file is loaded
// instead, when there is one: for this run, its path kept only where none
// was stored. True when a table was loaded.
bool CaricaLingua(QWidget *owner = nullptr);
// Loads directly from a file (no questions); false when it is not a usable
// language database. Used by CaricaLingua and by tools.
bool CaricaLinguaDaFile(const QString &path);
// The text of an id in the current language, or "".
QString TestoDaId(int id);
// Qt's own texts (the buttons of the message boxes, the file and print
// dialogs) in the current language: Qt's Italian translation while Italian
// is on, Qt's own English otherwise. CambiaLingua calls it.
void ApplicaTraduzioniQt();
// Switches Italian/English and Qt's own texts with it; returns the flag resource to show now ("ITA"
// while English is on, "ENG" while Italian is on).
QString CambiaLingua();
// The flag that matches the current language (see CambiaLingua).
QString BandieraLingua();
// File dialog for the language database over `owner`; "" when cancelled or refused.
QString ScegliDBLingua(QWidget *owner = nullptr);
// The path when its name ends in "Language.mdb", else "".
QString VerificaFileLingua(const QString &percorso);

// The loaded rows in load order (tests, diagnostics).
const QVector<RigaLingua> &tabellaLingua();
// Every id asked for since start (tests check them against the catalogue).
QVector<int> idRichiesti();

// The per-user settings store of the program (application "VESK"). Each
// caller holds its own, on the stack: no caller's store outlives or frees
// another's, and tests may move the store between cases.
class Impostazioni : public QSettings {
public:
    Impostazioni();
};

} // namespace vesk
