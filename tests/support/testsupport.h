// Fixtures shared by the test suites: a temporary settings store, scripted
// prompts and a fresh project copied from the generated template.
#pragma once

#include "platform/ui/prompts.h"

#include <QString>
#include <QTemporaryDir>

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

// While it lives, the file (and, with `cartella`, its folder) is read-only
// for this program as for any user: its write permissions are taken away,
// and an administrator's power to write past them is set aside for this
// thread (the tests may run as root). Everything is given back at the end.
class SolaLettura {
public:
    explicit SolaLettura(const QString &file, bool cartella = false);
    ~SolaLettura();
    SolaLettura(const SolaLettura &) = delete;
    SolaLettura &operator=(const SolaLettura &) = delete;

private:
    QString m_file, m_cartella;
    unsigned m_permessiFile = 0, m_permessiCartella = 0;
    bool m_privilegio = false; // the override was on and is set aside
};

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

} // namespace vesk::test

namespace vesk::test {
// Ids looked up since start that the loaded catalogue lacks (GUI tests
// call it at the end, after driving their windows).
QList<int> unknownRequestedIds();
} // namespace vesk::test
