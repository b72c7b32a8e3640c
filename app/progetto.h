// The project file's life cycle: name checks, validation, the copy of the
// template and the compaction at exit. The open project is modVesk().sPercorsoDB.
#pragma once

#include <QString>

class QWidget;

namespace vesk {

// The file's name without its folders, extension included.
QString NomeFile(const QString &percorso);
// True when the name ends with the template's name ("VESK.mdb", any case):
// such a file is never taken as a project.
bool NomeDelModello(const QString &percorso);

// The path cut at its first NUL, or "" with a warning (316, 317) when the
// name cannot be a project.
QString VerificaFileProgetto(const QString &percorso, QWidget *owner = nullptr);
// Whether the file at sPercorsoDB is a project the program can use: a path
// the engine can write, a sound SQLite file (integrity check), not locked, with
// every table and column the program reads and the template's own views.
// Shows the reason when it is not; stored numbers that are not valid, and a
// project that cannot be written (read-only), are reported once, and the
// project is accepted.
bool VerificaDBProgetto(QWidget *owner = nullptr);
// Whether the open project's selection holds at least one contaminant.
bool VerificaContaminanti();

// Copies the template to destinazione through a temporary file in the same
// folder that replaces the target only once complete. On failure the target
// is untouched and errore tells why.
bool CopiaModello(const QString &destinazione, QString *errore = nullptr);

// Compacts the open project in place. Nothing happens without a project; a
// project that cannot be compacted (read-only, locked, damaged) is left as it
// was and the reason is shown, but for a project said read-only when it was
// opened, which is left without a word. True when it was compacted.
bool CompattaDB(QWidget *owner = nullptr);

} // namespace vesk
