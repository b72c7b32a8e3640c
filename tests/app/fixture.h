// Test surroundings of the shell on top of the shared fixtures: a small
// language table whose texts name their ids ("I305" / "E305"), a folder for
// project files, and scripted prompts.
#pragma once

#include "platform/ui/prompts.h"
#include "tests/support/modali.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QMap>
#include <QPair>
#include <QTemporaryDir>

namespace vesk::test {

class Ambiente {
public:
    Ambiente();
    ~Ambiente();

    vesk::ScriptedPrompts &prompts() { return *m_prompts; }
    QString percorso(const QString &nome) const { return m_dir.filePath(nome); }
    QString cartella() const { return m_dir.path(); }

    // A project made from the template (plain copy), path returned.
    QString progetto(const QString &nome) const;
    // Adds one selected contaminant to a project.
    static void selezionaContaminante(const QString &progetto);
    // Writes a file with the given bytes.
    QString file(const QString &nome, const QByteArray &contenuto) const;

private:
    vesk::test::TempSettings m_impostazioni;
    QTemporaryDir m_dir;
    vesk::ScriptedPrompts *m_prompts = nullptr;
};

// A language database with the given rows (id -> Italian, English).
void creaLingua(const QString &percorso, const QMap<int, QPair<QString, QString>> &righe);
// The rows "I<id>" / "E<id>" for the ids the shell shows.
QMap<int, QPair<QString, QString>> testiDiProva();
// The text a message box shows for an id in Italian in the test table.
inline QString it(int id) { return QStringLiteral("I%1").arg(id); }

// Leaves a project whose selection index no longer matches its table (it
// is declared on another column than the one its entries hold): a damage
// the quick check does not see, and through which a query reads wrong rows.
void danneggiaIndice(const QString &progetto);

} // namespace vesk::test
