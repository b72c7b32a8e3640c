// Fixtures shared by the test suites: the program state a test starts from,
// a temporary settings store, scripted prompts and a fresh project copied
// from the generated template.
#pragma once

#include "platform/ui/prompts.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>

class QLabel;
class QScreen;
class QWidget;
#include <memory>

namespace vesk::db {
class Database;
}

namespace vesk::test {

// Points QSettings at a temporary folder for the life of the object.
class TempSettings {
public:
    TempSettings();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// The separators of the user a test plays: a decimal point, or the decimal
// comma of an Italian locale.
enum class Separatore { Punto, Virgola };

// Puts the program state back where a test starts: no project open (nor one
// told read-only), the build's program folders, Italian texts, the separators
// given, and scripted prompts (when installed) with nothing asked and nothing
// left to answer.
void statoIniziale(Separatore separatore = Separatore::Punto);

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
// The bytes of a file; empty when it cannot be read.
QByteArray contenuto(const QString &percorso);
// File times move with the clock's tick: waits for the next one after the
// file's status-change time, so that a write from now on shows in it. False
// when its folder takes no probe file.
bool dopoIlTicDelFile(const QString &path);
// Writes another project over the file at path, in place, as a tool that
// copies files may: the project as `cambia` leaves a copy of it, of the same
// size, with the header counter by which the engine tells a changed file,
// and the modification time, put back. Only the status-change time tells it
// from the old one. False when it cannot be done so.
bool scriviSopraNascosto(const QString &path, const std::function<void(db::Database &)> &cambia);
// With an editing window open on the project (modVesk().sPercorsoDB) and
// showing what it read, writes another project over the file
// (scriviSopraNascosto, `cambia` making it another project) and clicks the
// window's save image. The save must say, once and alone, that another
// program has changed the project, and save nothing: the window stays open
// and the file is byte for byte as the other program left it. Empty when
// so, else what went otherwise.
QString salvaSuAltroProgetto(QWidget *finestra, ScriptedPrompts &prompts,
                             const std::function<void(db::Database &)> &cambia);
// A project file name of its own for the running test and data row:
// "function-tag.mdb".
QString nomeDelTest();

// Loads the build's language database without any question.
bool loadLanguage();
// The loaded catalogue's text of id in a language (1 Italian, 2 English),
// whatever the program's language.
QString testoDellaLingua(int id, int lingua);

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

// A screen of a suite set up with vesk_test_sugli_schermi
// (tests/support/schermi.json), by its size: a small laptop's 1024 x 768 or
// 1024 x 600, or a 1600 x 1000 desktop; null where the suite runs without
// them. A top-level window moved inside its geometry stands on it.
QScreen *schermo(const QSize &dimensione);
// The desktop one of them, where every window and sheet has room at the
// place its rule gives it (on a smaller screen it gives way to the edges).
QScreen *desktop();
// What a test that needs the screens says when it skips without them.
inline constexpr const char *kSenzaSchermi =
    "the screens are those of tests/support/schermi.json (run through ctest)";

// The table of pastes into a numeric box, in both locales (columns
// separatore, appunti, mostrato: the box after the paste, empty when refused;
// salvato): for a test's _data function.
void casiDiIncolla();

} // namespace vesk::test

namespace vesk::test {
// Ids looked up since start that the loaded catalogue lacks (GUI tests
// call it at the end, after driving their windows).
QList<int> unknownRequestedIds();
} // namespace vesk::test
