// The check of a project file before use: its tables, fields and stored values.
#include "verificaprogetto.h"

#include "common/vesk.h"
#include "model/caratteristiche.h"
#include "platform/db/database.h"

#include <QFile>
#include <QHash>
#include <QSet>

// The resource lives in a static library: it is registered before first use.
static void registraSchema()
{
    Q_INIT_RESOURCE(schema);
}

namespace vesk {

namespace {

// The one-row and library tables whose numbers feed the calculations; the
// staging tables hold texts and the view repeats the selection.
const char *const kTabelleValori[] = {"Contaminanti", "ContaminantiSelezionati", "CARATTERISTICHESITO",
                                      "ParametriSito", "ParametriEsposizioneUmana"};

// A site-model switch: the site model reads any value but 0, 1 and 2 as 0.
bool interruttore(const QString &tabella, const QString &campo)
{
    if (tabella.compare(QLatin1String("CARATTERISTICHESITO"), Qt::CaseInsensitive) != 0)
        return false;
    for (const SiteModelField &f : siteModelFields())
        if (f.kind != SiteModelFieldKind::TargetRisk
            && campo.compare(QLatin1String(f.name.data(), qsizetype(f.name.size())), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool numerica(const QString &tipo)
{
    const QString t = tipo.toUpper();
    return t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("INT"))
        || t.contains(QLatin1String("NUM")) || t.contains(QLatin1String("DOUB"));
}

bool punteggiatura(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',') || c == QLatin1Char('.')
        || c == QLatin1Char(';') || c == QLatin1Char('=');
}

// An SQL statement in one form whatever its layout: comments dropped, the
// words outside quotes in lower case, blanks around brackets, commas, points,
// semicolons and equals signs dropped and every other run of blanks made one,
// a closing semicolon dropped. Quoted texts and names stay as written.
QString testoSqlNormalizzato(const QString &sql)
{
    QString out;
    out.reserve(sql.size());
    bool spazio = false; // blanks (or a comment) since the last character kept
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            spazio = true;
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            spazio = true;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype fine = sql.indexOf(QLatin1String("*/"), i + 2);
            i = fine < 0 ? n : fine + 2;
            spazio = true;
            continue;
        }
        if (spazio && !out.isEmpty() && !punteggiatura(out.back()) && !punteggiatura(c))
            out += QLatin1Char(' ');
        spazio = false;
        const QChar chiusa = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            // Copied as written, up to the closing quote (a doubled one stays inside).
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == chiusa) {
                    if (chiusa != QLatin1Char(']') && j + 1 < n && sql.at(j + 1) == chiusa) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        out += c.toLower();
        ++i;
    }
    while (out.endsWith(QLatin1Char(';')))
        out.chop(1);
    return out;
}

// A table or view as a database lists it.
struct OggettoSchema {
    QString nome;
    bool vista = false;
    QString sql; // as written
};

// The tables and views a database holds, in the order they were made.
QVector<OggettoSchema> oggettiSchema(db::Database &db)
{
    const db::Recordset rs = db.openRecordset(QStringLiteral(
        "SELECT name, type, sql FROM sqlite_master WHERE type IN ('table', 'view') "
        "AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    QVector<OggettoSchema> oggetti;
    for (db::Recordset r = rs; !r.eof(); r.moveNext())
        oggetti.append({r.text(QStringLiteral("name")), r.text(QStringLiteral("type")) == QLatin1String("view"),
                        r.text(QStringLiteral("sql"))});
    return oggetti;
}

QVector<TabellaProgetto> leggiSchema()
{
    registraSchema();
    QFile f(QStringLiteral(":/schema/schema.sql"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("the template schema is not built into the program");
    auto db = db::Database::create(QStringLiteral(":memory:"));
    db->executeScript(QString::fromUtf8(f.readAll()));
    QVector<TabellaProgetto> tabelle;
    for (const OggettoSchema &o : oggettiSchema(*db))
        tabelle.append({o.nome, o.vista, db->columns(o.nome), o.vista ? testoSqlNormalizzato(o.sql) : QString()});
    return tabelle;
}

} // namespace

const QVector<TabellaProgetto> &SchemaProgetto()
{
    static const QVector<TabellaProgetto> schema = leggiSchema();
    return schema;
}

QStringList MancanzeSchema(db::Database &db)
{
    // What the project holds, by name (the engine's names ignore case).
    QHash<QString, OggettoSchema> presenti;
    for (const OggettoSchema &o : oggettiSchema(db))
        presenti.insert(o.nome.toLower(), o);
    QStringList mancanze;
    for (const TabellaProgetto &t : SchemaProgetto()) {
        const auto presente = presenti.constFind(t.nome.toLower());
        if (presente == presenti.cend() || presente->vista != t.vista
            || (t.vista && testoSqlNormalizzato(presente->sql) != t.sql)) {
            mancanze << t.nome;
            continue;
        }
        // The template's own view reads the tables checked here: its columns
        // are theirs, and a table it reads that is missing is named as such.
        if (t.vista)
            continue;
        QSet<QString> colonne;
        for (const auto &c : db.columns(t.nome))
            colonne.insert(c.first.toLower());
        for (const auto &c : t.colonne)
            if (!colonne.contains(c.first.toLower()))
                mancanze << t.nome + QLatin1Char('.') + c.first;
    }
    return mancanze;
}

QStringList ValoriNonValidi(db::Database &db)
{
    // Substance names by library key, in the current language.
    QHash<qint64, QString> nomi;
    {
        const db::Recordset rs =
            db.openRecordset(QStringLiteral("SELECT ID, %1 FROM Contaminanti").arg(colonnaDescrizione()));
        for (db::Recordset r = rs; !r.eof(); r.moveNext())
            nomi.insert(r.value(0).toLongLong(), r.value(1).toString());
    }
    QStringList trovati;
    for (const char *nome : kTabelleValori) {
        const QString tabella = QString::fromLatin1(nome);
        const TabellaProgetto *schema = nullptr;
        for (const TabellaProgetto &t : SchemaProgetto())
            if (t.nome == tabella)
                schema = &t;
        if (!schema)
            continue;
        db::Recordset rs = db.openRecordset(tabella);
        const int chiave = tabella == QLatin1String("Contaminanti")              ? rs.fieldIndex(QStringLiteral("ID"))
                           : tabella == QLatin1String("ContaminantiSelezionati") ? rs.fieldIndex(QStringLiteral("IDContaminante"))
                                                                                 : -1;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            for (const auto &[campo, tipo] : schema->colonne) {
                if (!numerica(tipo) || campo.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0
                    || campo.compare(QLatin1String("IDContaminante"), Qt::CaseInsensitive) == 0)
                    continue;
                const QVariant v = rs.value(campo);
                if (db::classifyStored(v) == db::StoredKind::Missing)
                    continue;
                // Read as every reader of the program reads it.
                const std::optional<double> valore = db::storedNumber(v);
                if (valore && (!interruttore(tabella, campo) || *valore == 0 || *valore == 1 || *valore == 2))
                    continue;
                QString voce = tabella + QLatin1Char('.') + campo;
                if (chiave >= 0) {
                    const qint64 id = rs.value(chiave).toLongLong();
                    voce += QStringLiteral(" (") + nomi.value(id, QString::number(id)) + QLatin1Char(')');
                }
                trovati << voce;
            }
        }
    }
    return trovati;
}

} // namespace vesk
