// vesk_mkdb: writes the template project and the language database from the
// text sources under data/. Usage:
//   vesk_mkdb template OUT schema.sql parametri_sito.csv parametri_esposizione.csv [contaminanti.csv]
//   vesk_mkdb language OUT messages.tsv
#include "platform/db/database.h"
#include "tools/mkdb/csv.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>
#include <sqlite3.h>

using vesk::db::Database;
using vesk::db::DbError;

namespace {

// Writes the message prefixed with the tool name to stderr and exits with status 1. Because it
// never returns, callers can use it as the whole error path.
[[noreturn]] void die(const QString &msg)
{
    QTextStream(stderr) << "vesk_mkdb: " << msg << Qt::endl;
    std::exit(1);
}

QString readOrDie(const QString &path)
{
    QString text, err;
    if (!vesk::readTextFile(path, &text, &err))
        die(QStringLiteral("%1: %2").arg(path, err));
    return text;
}

// Blank or whitespace-only text becomes a null QVariant. Numeric handling is chosen by a
// case-insensitive substring match on the declared column type. For example, "integer" contains
// INT, so "3.9" is parsed to 3.9 and then truncated by qlonglong to 3. Any other type keeps the
// text as given, untrimmed.
QVariant cellValue(const QString &text, const QString &type, const QString &where)
{
    if (text.trimmed().isEmpty())
        return {};
    const QString t = type.toUpper();
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("INT"))) {
        double d = 0;
        // A comma is refused whatever parseNumber decides, so the value is rejected rather than
        // read in some other way.
        if (!vesk::db::parseNumber(text, &d) || text.contains(QLatin1Char(',')))
            die(QStringLiteral("%1: '%2' is not a number").arg(where, text));
        if (t.contains(QLatin1String("INT")))
            return qlonglong(d);
        return d;
    }
    return text;
}

// One row from a "field,value,..." file.
void fillOneRow(Database &db, const QString &table, const QString &csvPath)
{
    // After the header, column 0 of each row names a field and column 1 holds its value; further
    // columns are ignored.
    const auto rows = vesk::parseCsv(readOrDie(csvPath));
    if (rows.isEmpty() || rows.first().value(0) != QLatin1String("field"))
        die(csvPath + QStringLiteral(": header 'field,value,...' expected"));
    const auto cols = db.columns(table);
    QHash<QString, QString> types;
    for (const auto &c : cols)
        types.insert(c.first, c.second);
    auto rs = db.openRecordset(table);
    rs.addNew();
    QSet<QString> seen;
    for (int i = 1; i < rows.size(); ++i) {
        const QString field = rows[i].value(0);
        if (!types.contains(field))
            die(QStringLiteral("%1: %2 is not a field of %3").arg(csvPath, field, table));
        rs.setValue(field, cellValue(rows[i].value(1), types.value(field), csvPath + QLatin1Char(':') + field));
        seen.insert(field);
    }
    // Every column of the table must have been named in the file. Otherwise the run stops before
    // the row is written.
    for (const auto &c : cols)
        if (!seen.contains(c.first))
            die(QStringLiteral("%1: no value for %2").arg(csvPath, c.first));
    // The row is stored inside the transaction opened in main, so it is kept only if the commit
    // later succeeds.
    rs.update();
}

// The first row gives the column names. An empty file adds nothing, and every later row must have
// exactly as many fields as the header.
void fillTable(Database &db, const QString &table, const QString &csvPath)
{
    const auto rows = vesk::parseCsv(readOrDie(csvPath));
    if (rows.isEmpty())
        return;
    const QStringList header = rows.first();
    const auto cols = db.columns(table);
    QHash<QString, QString> types;
    for (const auto &c : cols)
        types.insert(c.first, c.second);
    for (const QString &h : header)
        if (!types.contains(h))
            die(QStringLiteral("%1: %2 is not a field of %3").arg(csvPath, h, table));
    QStringList marks;
    for (int i = 0; i < header.size(); ++i)
        marks << QStringLiteral("?");
    // The table and header names go straight into the SQL text, but each header name was checked
    // against the table's columns just above. For a header "a,b" this builds "INSERT INTO
    // Contaminanti (a,b) VALUES (?,?)", reused for every row.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, header.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    for (int r = 1; r < rows.size(); ++r) {
        const QStringList &row = rows.at(r);
        if (row.size() != header.size())
            die(QStringLiteral("%1: line %2 has %3 fields, %4 expected")
                    .arg(csvPath).arg(r + 1).arg(row.size()).arg(header.size()));
        QVariantList params;
        for (int c = 0; c < header.size(); ++c)
            params << cellValue(row.at(c), types.value(header.at(c)),
                                QStringLiteral("%1 line %2 %3").arg(csvPath).arg(r + 1).arg(header.at(c)));
        db.execute(sql, params);
    }
}

void execScript(Database &db, const QString &sql)
{
    char *err = nullptr;
    // sqlite3_exec runs every statement in the script. On failure SQLite allocates the message, so
    // it is copied and freed before die.
    if (sqlite3_exec(db.handle(), sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err);
        sqlite3_free(err);
        die(QStringLiteral("schema: %1").arg(msg));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Index 0 is the program, so the mode, OUT and at least one source make four.
    if (args.size() < 4)
        die(QStringLiteral("usage: vesk_mkdb template|language OUT SOURCES..."));
    const QString mode = args.at(1);
    const QString out = args.at(2);
    // The database is built under OUT.tmp and renamed only after commit and compact, so OUT is
    // replaced only by a finished file. A temporary file left by an earlier failed run is removed
    // first.
    const QString tmp = out + QStringLiteral(".tmp");
    QFile::remove(tmp);
    try {
        {
            // The inner scope ends before the rename, so the database object is destroyed before
            // its file is moved.
            auto db = Database::create(tmp);
            db->beginTransaction();
            if (mode == QLatin1String("template")) {
                if (args.size() < 6)
                    die(QStringLiteral("template needs schema, site and exposure files"));
                execScript(*db, readOrDie(args.at(3)));
                fillOneRow(*db, QStringLiteral("ParametriSito"), args.at(4));
                fillOneRow(*db, QStringLiteral("ParametriEsposizioneUmana"), args.at(5));
                // The contaminant table is optional; a missing path is skipped without a message.
                if (args.size() > 6 && QFileInfo::exists(args.at(6)))
                    fillTable(*db, QStringLiteral("Contaminanti"), args.at(6));
            } else if (mode == QLatin1String("language")) {
                execScript(*db, QStringLiteral("CREATE TABLE LANGUAGE (id INTEGER, Italiano TEXT, Inglese TEXT);"));
                const auto rows = vesk::parseTsv(readOrDie(args.at(3)));
                QSet<int> ids;
                // Row 0 is the header and is skipped. Each line must be an integer id and exactly
                // two texts, and a repeated id stops the run.
                for (int r = 1; r < rows.size(); ++r) {
                    const QStringList &row = rows.at(r);
                    bool ok = false;
                    const int id = row.value(0).toInt(&ok);
                    if (!ok || row.size() != 3)
                        die(QStringLiteral("%1: line %2 is not id<TAB>Italiano<TAB>Inglese").arg(args.at(3)).arg(r + 1));
                    if (ids.contains(id))
                        die(QStringLiteral("%1: id %2 twice").arg(args.at(3)).arg(id));
                    ids.insert(id);
                    db->execute(QStringLiteral("INSERT INTO LANGUAGE (id, Italiano, Inglese) VALUES (?, ?, ?)"),
                                {id, row.at(1), row.at(2)});
                }
            } else {
                die(QStringLiteral("unknown mode ") + mode);
            }
            db->commit();
            db->compact();
        }
        // QFile::rename fails when the target exists, so the old OUT is deleted first.
        QFile::remove(out);
        if (!QFile::rename(tmp, out))
            die(QStringLiteral("cannot write ") + out);
    } catch (const DbError &e) {
        // Only database errors reach here; they delete the partial temporary file before exiting.
        QFile::remove(tmp);
        die(e.description());
    }
    return 0;
}
