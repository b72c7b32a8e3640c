// Fixtures shared by the test suites: a temporary settings store, scripted
// prompts and a fresh project copied from the generated template.
#pragma once

#include "platform/ui/prompts.h"

#include <QString>
#include <QTemporaryDir>

class QLabel;
class QWidget;
#include <memory>

namespace vesk::test {

// Points QSettings at a temporary folder for the life of the object.
class TempSettings {
public:
    TempSettings();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Installs ScriptedPrompts and gives access to it.
ScriptedPrompts &scriptPrompts();

// The generated template and language databases of the build.
QString templatePath();
QString languagePath();

// Copies the template into dir as name; returns the path.
QString newProject(const QTemporaryDir &dir, const QString &name = QStringLiteral("sito.mdb"));

// Loads the build's language database without any question.
bool loadLanguage();

// With VESK_SCREENSHOTS set to a folder, saves a picture of the window there
// (for looking at the windows under Xvfb; never part of a check). A window
// holding a native OpenGL view is taken from the screen, which a widget grab
// would leave blank.
enum class Presa { Widget, Schermo };
void istantanea(QWidget *w, const QString &nome, Presa presa = Presa::Widget);

// A wrapped label's text as the catalogue has it: the no-break spaces and
// word joiners that keep its units whole read as plain spaces and nothing.
QString testoPiano(QString testo);
// Where a word-wrapped label breaks a line inside a bracket that holds no
// other (a unit), after a slash or between a number and the word after it,
// as "(cm²/ | s)", or a line wider than the label; empty when all is well.
QString aCapoSbagliato(const QLabel *etichetta);

} // namespace vesk::test

namespace vesk::test {
// Ids looked up since start that the loaded catalogue lacks (GUI tests
// call it at the end, after driving their windows).
QList<int> unknownRequestedIds();
} // namespace vesk::test
