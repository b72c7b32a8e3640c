/*
 * Builds the surroundings the shell tests run in: a throwaway language database whose texts are
 * "I<id>" in Italian and "E<id>" in English, the settings entry pointing at it, a temporary folder
 * for projects and files, and the scripted prompts. The constructor writes that database and
 * stores its path before the texts are loaded from it, so settings and loaded texts agree. The
 * destructor drops the prompts and clears the open project path so the next test does not inherit
 * them. The free helpers put rows into a project database or damage its index.
 */
#include "fixture.h"

#include "common/language.h"
#include "common/vesk.h"
#include "platform/db/database.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

namespace vesk::test {

void creaLingua(const QString &percorso, const QMap<int, QPair<QString, QString>> &righe)
{
    // Any old file at the path goes first, so the table is built on an empty database rather than
    // on earlier contents.
    QFile::remove(percorso);
    auto db = vesk::db::Database::create(percorso);
    db->execute(QStringLiteral("CREATE TABLE LANGUAGE (id INTEGER, Italiano TEXT, Inglese TEXT)"));
    // All the inserts share one transaction, committed once after the loop.
    vesk::db::Transaction t(*db);
    for (auto it = righe.cbegin(); it != righe.cend(); ++it)
        db->execute(QStringLiteral("INSERT INTO LANGUAGE VALUES (?, ?, ?)"),
                    {it.key(), it.value().first, it.value().second});
    t.commit();
}

QMap<int, QPair<QString, QString>> testiDiProva()
{
    QMap<int, QPair<QString, QString>> r;
    const auto intervallo = [&r](int da, int a) {
        for (int id = da; id <= a; ++id)
            r.insert(id, {QStringLiteral("I%1").arg(id), QStringLiteral("E%1").arg(id)});
    };
    // Ranges are inclusive: 100..182 gives 83 ids, and 3120..3120 gives exactly one.
    intervallo(100, 182);
    intervallo(200, 203);
    intervallo(300, 358);
    intervallo(380, 382);
    intervallo(400, 404);
    intervallo(3000, 3005);
    intervallo(3120, 3120);
    return r;
}

Ambiente::Ambiente()
{
    const QString lingua = m_dir.filePath(QStringLiteral("ProvaLanguage.mdb"));
    creaLingua(lingua, testiDiProva());
    // The path is stored before the texts are loaded, so anything reading the setting later finds
    // this same file.
    vesk::Impostazioni().setValue(QStringLiteral("DBLang/Path"), lingua);
    statoIniziale();
    vesk::CaricaLinguaDaFile(lingua);
    m_prompts = &vesk::test::scriptPrompts();
}

Ambiente::~Ambiente()
{
    vesk::setPrompts(nullptr);
    vesk::modVesk().sPercorsoDB.clear();
}

QString Ambiente::progetto(const QString &nome) const
{
    const QString p = vesk::test::newProject(m_dir, nome);
    if (!QFileInfo::exists(p))
        qFatal("template missing: %s", qPrintable(vesk::test::templatePath()));
    return p;
}

void Ambiente::selezionaContaminante(const QString &progetto)
{
    auto db = vesk::db::Database::open(progetto);
    db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuolo) VALUES (1, 2.5)"));
}

QString Ambiente::file(const QString &nome, const QByteArray &dati) const
{
    const QString p = percorso(nome);
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size())
        qFatal("cannot write %s", qPrintable(p));
    return p;
}

void danneggiaIndice(const QString &progetto)
{
    auto db = vesk::db::Database::open(progetto);
    db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuolo) VALUES (1, 2.5)"));
    db->execute(QStringLiteral("PRAGMA writable_schema = ON"));
    // With writable_schema on, the stored definition of the index is rewritten to name ConcFalda,
    // while its entries, including the row inserted just above, were built from IDContaminante.
    db->execute(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX ContaminantiSelezionati_IDContaminante "
                               "ON ContaminantiSelezionati (ConcFalda)' "
                               "WHERE name = 'ContaminantiSelezionati_IDContaminante'"));
}

} // namespace vesk::test
