// The database layer over SQLite: connections, recordsets, errors.
#include "database.h"
#include "platform/errors.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <optional>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>
#include <sqlite3.h>

namespace vesk::db {

namespace {

// The program's error behind each kind of failure.
Error errorOf(DbError::Kind kind)
{
    switch (kind) {
    case DbError::Missing: return Error::FileNotFound;
    case DbError::NotADatabase:
    case DbError::NotAFile: return Error::NotADatabase;
    case DbError::MissingTable: return Error::TableNotFound;
    case DbError::ReadOnly: return Error::ReadOnly;
    case DbError::NotANumber: return Error::TypeConversion;
    case DbError::NoCurrentRow: return Error::NoCurrentRecord;
    case DbError::Busy: return Error::FileInUse;
    case DbError::Damaged: return Error::DatabaseDamaged;
    case DbError::PathTooLong: return Error::BadFileName;
    case DbError::Full: return Error::DiskFull;
    case DbError::Sql: break;
    }
    return Error::DatabaseEngine;
}

} // namespace

DbError::DbError(Kind kind, Error errore, const QString &dettaglio)
    : DbError(kind, errorNumber(errore),
              dettaglio.isEmpty() ? QString::fromLatin1(errorDescription(errore))
                                  : QString::fromLatin1(errorDescription(errore)) + QStringLiteral(": ") + dettaglio)
{
}

DbError DbError::missingTable(const QString &table)
{
    // Led by the fixed description, which a message says in the program's language.
    return DbError(MissingTable, Error::TableNotFound, table);
}

DbError::DbError(Kind kind, const QString &description) : DbError(kind, errorNumber(errorOf(kind)), description)
{
}

DbError::DbError(Kind kind, int number, const QString &description)
    : std::runtime_error(description.toStdString()), m_kind(kind), m_number(number),
      m_description(description)
{
}

namespace {

DbError::Kind kindOf(int code)
{
    switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return DbError::ReadOnly;
    case SQLITE_NOTADB:
        return DbError::NotADatabase;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError::Busy;
    case SQLITE_CORRUPT:
        return DbError::Damaged;
    case SQLITE_FULL:
        return DbError::Full;
    default:
        return DbError::Sql;
    }
}

QVariant columnValue(sqlite3_stmt *s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(s, i)),
                                   sqlite3_column_bytes(s, i)));
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)),
                                          sqlite3_column_bytes(s, i)));
    }
}

bool ascii(const unsigned char *s, int from, int to)
{
    for (int i = from; i < to; ++i)
        if (s[i] & 0x80)
            return false;
    return true;
}

unsigned char foldAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// SQLite sorts by this, a few times per row. Names in plain ASCII (nearly
// all) are compared in place, as compareItalian would order them: case
// folded first, then the texts as they are. A byte outside ASCII anywhere
// the answer depends on sends the pair to compareItalian.
int collateItalian(void *, int n1, const void *s1, int n2, const void *s2)
{
    const auto *a = static_cast<const unsigned char *>(s1);
    const auto *b = static_cast<const unsigned char *>(s2);
    const int n = std::min(n1, n2);
    int i = 0;
    for (; i < n; ++i) {
        if ((a[i] | b[i]) & 0x80)
            break;
        const unsigned char fa = foldAscii(a[i]);
        const unsigned char fb = foldAscii(b[i]);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    // Equal so far; the rest of the longer text decides unless it holds
    // accents, which may weigh nothing.
    if (i == n && ascii(a, n, n1) && ascii(b, n, n2)) {
        if (n1 != n2)
            return n1 < n2 ? -1 : 1;
        const int tie = std::memcmp(a, b, size_t(n));
        return tie < 0 ? -1 : (tie > 0 ? 1 : 0);
    }
    return compareItalian(QString::fromUtf8(static_cast<const char *>(s1), n1),
                          QString::fromUtf8(static_cast<const char *>(s2), n2));
}

bool isNumberType(const QString &declared)
{
    const QString t = declared.toUpper();
    return t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("DOUB"))
        || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("INT"))
        || t.contains(QLatin1String("NUM"));
}

bool isIntegerType(const QString &declared)
{
    return declared.toUpper().contains(QLatin1String("INT"));
}

QString quoteIdent(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

QString italianSortKey(const QString &s)
{
    // Plain ASCII has nothing to decompose and no mark to drop, and its case
    // folding is its lower case: most names are so, and skip the tables.
    if (std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return s.toLower();
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (const QChar c : d) {
        const auto cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining
            || cat == QChar::Mark_Enclosing)
            continue;
        out.append(c.toCaseFolded());
    }
    return out;
}

int compareItalian(const QString &a, const QString &b)
{
    const int primary = QString::compare(italianSortKey(a), italianSortKey(b), Qt::CaseSensitive);
    if (primary != 0)
        return primary < 0 ? -1 : 1;
    const int tie = QString::compare(a, b, Qt::CaseSensitive);
    return tie < 0 ? -1 : (tie > 0 ? 1 : 0);
}

bool parseNumber(const QString &text, double *out)
{
    // Either separator; then what std::from_chars reads whole, correctly
    // rounded as the C locale reads it: an optional minus, digits with one
    // point at most (a digit on at least one side), an optional exponent. A
    // plus may stand where the minus can. A character outside Latin-1 becomes
    // '?', which no number holds; infinity and NaN are refused below.
    QByteArray t = text.trimmed().toLatin1();
    t.replace(',', '.');
    const char *from = t.constData();
    const char *end = from + t.size();
    if (from != end && *from == '+') {
        ++from;
        if (from != end && (*from == '+' || *from == '-'))
            return false;
    }
    double v = 0.0;
    const auto [fine, errore] = std::from_chars(from, end, v);
    if (errore != std::errc() || fine != end || !std::isfinite(v))
        return false;
    if (out)
        *out = v;
    return true;
}

int maxPathBytes()
{
    static const int n = [] {
        const sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
        const int engine = vfs ? vfs->mxPathname : 512;
        return engine - int(sizeof("-journal") - 1);
    }();
    return n;
}

bool pathTooLong(const QString &path)
{
    return QFileInfo(path).absoluteFilePath().toUtf8().size() > maxPathBytes();
}

StoredKind classifyStored(const QVariant &value, double *number)
{
    if (!value.isValid() || value.isNull())
        return StoredKind::Missing;
    double d = 0.0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        d = value.toDouble();
        if (!std::isfinite(d))
            return StoredKind::Invalid;
        break;
    case QMetaType::QString: {
        const QString t = value.toString();
        if (t.trimmed().isEmpty())
            return StoredKind::Missing;
        if (!parseNumber(t, &d))
            return StoredKind::Invalid;
        break;
    }
    default:
        return StoredKind::Invalid;
    }
    if (number)
        *number = d;
    return StoredKind::Number;
}

std::optional<double> storedNumber(const QVariant &value)
{
    // A stored REAL, nearly every value, read in place.
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        return std::isfinite(d) && d >= 0 ? std::optional<double>(d) : std::nullopt;
    }
    // A signed text is no value the program stores: it is taken as missing
    // like a negative number.
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
            return std::nullopt;
    }
    double d = 0.0;
    if (classifyStored(value, &d) != StoredKind::Number || d < 0)
        return std::nullopt;
    return d;
}

double readNumber(const QVariant &value)
{
    return storedNumber(value).value_or(0.0);
}

// ---------------------------------------------------------------- Database

namespace {

// The program's connections whose file is followed (opened on an existing
// file), so that each one's writes are seen by the others as the program's
// own.
std::mutex &followedMutex()
{
    static std::mutex m;
    return m;
}

std::vector<Database *> &followed()
{
    static std::vector<Database *> v;
    return v;
}

} // namespace

Database::~Database()
{
    if (m_tracked) {
        const std::lock_guard lock(followedMutex());
        std::erase(followed(), this);
    }
    for (sqlite3_stmt *st : std::as_const(m_prepared))
        sqlite3_finalize(st);
    if (m_db)
        sqlite3_close_v2(m_db);
}

// One run of a statement: the connection's own prepared statement for the
// SQL text (kept from an earlier run, or from now on), reset and unbound on
// every way out so that it holds no lock between runs; a statement of its
// own, finalized after, while the same text is already running.
class Database::Statement {
public:
    Statement(Database &db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    operator sqlite3_stmt *() const { return m_s; }

private:
    void prepare();
    Database &m_db;
    QString m_sql;
    sqlite3_stmt *m_s = nullptr;
    bool m_inTransaction; // when it started
    bool m_writes = false;
};

Database::Statement::Statement(Database &db, const QString &sql)
    : m_db(db), m_sql(sql), m_inTransaction(db.inTransaction())
{
    prepare();
    m_writes = m_s && !sqlite3_stmt_readonly(m_s);
    // A write of its own on a file another has changed since: the change
    // is seen before the write's own hides it.
    if (m_writes && !m_inTransaction)
        db.fileMoved();
}

void Database::Statement::prepare()
{
    Database &db = m_db;
    const QString &sql = m_sql;
    const auto kept = db.m_prepared.constFind(sql);
    if (kept != db.m_prepared.cend() && !sqlite3_stmt_busy(*kept)) {
        m_s = *kept;
        return;
    }
    const bool keep = kept == db.m_prepared.cend();
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v3(db.m_db, utf8.constData(), int(utf8.size()), keep ? SQLITE_PREPARE_PERSISTENT : 0,
                           &m_s, nullptr)
        != SQLITE_OK)
        db.fail(QString());
    if (!keep || !m_s) // m_s is null for a text without a statement
        return;
    // Texts made per call (a list of keys, say) must not pile up.
    constexpr size_t kKept = 64;
    while (db.m_preparedOrder.size() >= kKept) {
        sqlite3_stmt *oldest = db.m_prepared.take(db.m_preparedOrder.front());
        db.m_lastSize.remove(db.m_preparedOrder.front());
        db.m_preparedOrder.pop_front();
        if (!sqlite3_stmt_busy(oldest)) // a running one is finalized by its run
            sqlite3_finalize(oldest);
    }
    db.m_prepared.insert(sql, m_s);
    db.m_preparedOrder.push_back(sql);
}

Database::Statement::~Statement()
{
    const auto kept = m_db.m_prepared.constFind(m_sql);
    if (kept != m_db.m_prepared.cend() && *kept == m_s) {
        sqlite3_reset(m_s);
        sqlite3_clear_bindings(m_s);
    } else {
        sqlite3_finalize(m_s);
    }
    // A transaction begun: the file as it was found when it began. One
    // ended, or a write committed on its own: the file as the connection's
    // own writes leave it.
    const bool inTransaction = m_db.inTransaction();
    if (!m_inTransaction && inTransaction)
        m_db.fileMoved();
    else if (!inTransaction && (m_inTransaction || m_writes))
        m_db.sawOwnWrites();
}

namespace {

quint64 nextSerial()
{
    static std::atomic<quint64> serial{0};
    return ++serial;
}

} // namespace

std::unique_ptr<Database> Database::openImpl(const QString &path, int flags, int busyTimeoutMs)
{
    std::unique_ptr<Database> db(new Database);
    db->m_path = path;
    db->m_busyTimeoutMs = busyTimeoutMs;
    db->m_serial = nextSerial();
    const QByteArray p = path.toUtf8();
    // A connection serves one window in the program's one thread: it needs
    // no lock of its own around every call (reading a value is one).
    const int rc = sqlite3_open_v2(p.constData(), &db->m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = db->m_db ? QString::fromUtf8(sqlite3_errmsg(db->m_db))
                                     : QStringLiteral("cannot open");
        const DbError::Kind kind = kindOf(rc);
        throw DbError(kind == DbError::Sql || kind == DbError::ReadOnly ? DbError::NotADatabase : kind, msg);
    }
    sqlite3_extended_result_codes(db->m_db, 0);
    sqlite3_busy_timeout(db->m_db, busyTimeoutMs);
    sqlite3_create_collation(db->m_db, "ITALIANO", SQLITE_UTF8, nullptr, collateItalian);
    db->checkReadable();
    return db;
}

void Database::checkReadable()
{
    // Reading the schema is what tells a database from any other file. The
    // statement is kept: a connection used again runs it unparsed.
    DbError::Kind kind = DbError::NotADatabase;
    QString msg;
    try {
        Statement st(*this, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        const int check = sqlite3_step(st);
        if (check == SQLITE_ROW)
            return;
        kind = kindOf(check);
        msg = QString::fromUtf8(sqlite3_errmsg(m_db));
    } catch (const DbError &e) {
        kind = e.kind();
        msg = e.description();
    }
    throw DbError(kind == DbError::Busy || kind == DbError::Damaged ? kind : DbError::NotADatabase, msg);
}

void Database::checkFile(const QString &path)
{
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists())
        throw DbError(DbError::Missing, Error::FileNotFound, path);
    if (!fi.isFile())
        throw DbError(DbError::NotAFile, Error::NotADatabase, path);
    if (pathTooLong(path))
        throw DbError(DbError::PathTooLong, Error::BadFileName, path);
    if (fi.size() == 0) // SQLite would happily treat it as a new, empty database
        throw DbError(DbError::NotADatabase, Error::NotADatabase, path);
}

std::unique_ptr<Database> Database::open(const QString &path, const QString &requiredTable, int busyTimeoutMs)
{
    checkFile(path);
    // Seen before the engine reads it: a change from now on is another's.
    const FileStatus status = statusOf(path);
    auto db = openImpl(path, SQLITE_OPEN_READWRITE, busyTimeoutMs);
    const QFileInfo fi(path);
    db->m_canonicalPath = fi.canonicalFilePath().isEmpty() ? fi.absoluteFilePath() : fi.canonicalFilePath();
    {
        const std::lock_guard lock(followedMutex());
        db->m_tracked = true;
        db->m_file = status;
        followed().push_back(db.get());
    }
    if (!requiredTable.isEmpty() && !db->hasTable(requiredTable))
        throw DbError::missingTable(requiredTable);
    return db;
}

Database::FileStatus Database::statusOf(const QString &path)
{
    const QFileInfo fi(path);
    FileStatus f;
    if (!fi.exists())
        return f;
    f.size = fi.size();
    f.modified = fi.lastModified();
    f.changed = fi.metadataChangeTime();
    f.permissions = fi.permissions();
    f.owner = fi.ownerId();
    f.group = fi.groupId();
    return f;
}

bool Database::fileMoved()
{
    if (!m_tracked)
        return false;
    const std::lock_guard lock(followedMutex());
    if (m_moved)
        return true;
    // The same file, not another one since put in its place (a save
    // through a temporary file, a copy over it), as it was.
    int replaced = 1;
    m_moved = statusOf(m_path) != m_file
              || sqlite3_file_control(m_db, "main", SQLITE_FCNTL_HAS_MOVED, &replaced) != SQLITE_OK || replaced;
    return m_moved;
}

void Database::sawOwnWrites()
{
    if (!m_tracked)
        return;
    const std::lock_guard lock(followedMutex());
    const FileStatus before = m_file;
    m_file = statusOf(m_path);
    // A write of the program's own is no other program's change: the
    // connections that saw the file as this one did before it see it as it
    // leaves it. (The engine's own counter drops their cached pages.) One
    // that had already missed a change keeps it, and so does this one.
    if (m_moved || m_file == before)
        return;
    for (Database *altra : followed())
        if (altra != this && !altra->m_moved && altra->m_file == before && altra->m_canonicalPath == m_canonicalPath)
            altra->m_file = m_file;
}

bool Database::idle() const
{
    if (inTransaction())
        return false;
    for (sqlite3_stmt *s = sqlite3_next_stmt(m_db, nullptr); s; s = sqlite3_next_stmt(m_db, s))
        if (sqlite3_stmt_busy(s))
            return false;
    return true;
}

namespace {

// The connection a window no longer needs, set aside for the next one.
std::unique_ptr<Database> &kept()
{
    static std::unique_ptr<Database> k;
    return k;
}

} // namespace

std::unique_ptr<Database> Database::reopen(const QString &path, int busyTimeoutMs)
{
    checkFile(path);
    std::unique_ptr<Database> db = std::move(kept());
    if (db && (db->m_path != path || db->fileMoved()))
        db.reset();
    if (!db)
        return open(path, {}, busyTimeoutMs);
    sqlite3_busy_timeout(db->m_db, busyTimeoutMs);
    db->m_busyTimeoutMs = busyTimeoutMs;
    db->checkReadable();
    // Handed over: another owner, which must not take what the last one
    // read for its own.
    db->m_serial = nextSerial();
    return db;
}

void Database::keep(std::unique_ptr<Database> db)
{
    if (!db)
        return;
    kept().reset();
    if (db->idle())
        kept() = std::move(db);
}

void Database::closeKept()
{
    kept().reset();
}

std::unique_ptr<Database> Database::create(const QString &path)
{
    return openImpl(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

bool Database::readOnly() const
{
    if (sqlite3_db_readonly(m_db, "main") == 1)
        return true;
    // The rollback journal is made beside the file at each write: a folder
    // that refuses a new file refuses every write. Asked by making one, as
    // the permissions alone do not tell (an administrator, a read-only mount).
    QTemporaryFile prova(QFileInfo(m_path).absolutePath() + QStringLiteral("/.vesk-XXXXXX"));
    return !prova.open();
}

DbError Database::lastError(const QString &what) const
{
    QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
    if (!what.isEmpty())
        msg = what + QStringLiteral(": ") + msg;
    return DbError(kindOf(sqlite3_errcode(m_db)), msg);
}

void Database::fail(const QString &what)
{
    throw lastError(what);
}

void Database::bind(sqlite3_stmt *s, const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params.at(i);
        int rc;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(s, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(s, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(s, i + 1, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(s, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(s, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(QStringLiteral("bind"));
    }
}

static bool looksLikeTableName(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

bool Database::hasTable(const QString &name)
{
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view') "
                                 "AND name = ? COLLATE NOCASE"),
                  {name})
               .toInt()
        > 0;
}

bool Database::isTable(const QString &name)
{
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                 "AND name = ? COLLATE NOCASE"),
                  {name})
               .toInt()
        > 0;
}

QStringList Database::integrityCheck()
{
    // A few findings are enough to refuse the file; the whole list can be long.
    Recordset rs = openRecordset(QStringLiteral("PRAGMA integrity_check(5)"));
    QStringList findings;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString t = rs.value(0).toString();
        if (t.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
            findings << t;
    }
    return findings;
}

QVector<QPair<QString, QString>> Database::columns(const QString &table)
{
    QVector<QPair<QString, QString>> cols;
    // The table name goes in as a bound argument, so no name reaches the SQL text.
    Statement st(*this, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
    bind(st, {table});
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        cols.append({columnValue(st, 0).toString(), columnValue(st, 1).toString()});
    if (rc != SQLITE_DONE) // a locked or damaged schema is not "no such table"
        fail(QString());
    return cols;
}

Recordset Database::openRecordset(const QString &tableOrSql, const QVariantList &params)
{
    Recordset rs;
    rs.m_db = this;
    QString sql = tableOrSql;
    const bool isTable = params.isEmpty() && looksLikeTableName(tableOrSql.trimmed());
    if (isTable) {
        rs.m_table = tableOrSql.trimmed();
        // The statement itself names the columns and their declared types.
        sql = QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(quoteIdent(rs.m_table));
    }
    // A table that is not there is missing, whether the statement fails
    // being prepared or, kept from before the table went, being run.
    const auto missingOr = [&](const DbError &e) {
        return isTable && !hasTable(rs.m_table) ? DbError::missingTable(rs.m_table) : e;
    };
    std::optional<Statement> st;
    try {
        st.emplace(*this, sql);
    } catch (const DbError &e) {
        throw missingOr(e);
    }
    bind(*st, params);
    int rc = sqlite3_step(*st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw missingOr(lastError(QString()));
    // The columns are known once it has run: the engine prepares a kept
    // statement again when the schema changed since its last run.
    const int n = sqlite3_column_count(*st);
    const int first = isTable ? 1 : 0; // the rowid
    for (int i = first; i < n; ++i) {
        rs.m_columns << QString::fromUtf8(sqlite3_column_name(*st, i));
        if (isTable)
            rs.m_types << QString::fromUtf8(sqlite3_column_decltype(*st, i));
    }
    const int width = rs.fieldCount();
    // A statement run again mostly reads as much as last time: room for it
    // at once, rather than growing by copies of a whole library's values.
    const auto last = m_lastSize.constFind(sql);
    if (last != m_lastSize.cend()) {
        rs.m_values.reserve(last->values);
        rs.m_bytes.reserve(last->bytes);
    }
    for (; rc == SQLITE_ROW; rc = sqlite3_step(*st)) {
        for (int i = first; i < n; ++i)
            rs.m_values.push_back(Recordset::read(*st, i, rs.m_bytes));
        if (isTable)
            rs.m_rowids.append(sqlite3_column_int64(*st, 0));
        ++rs.m_count;
    }
    Q_ASSERT(rs.m_values.size() == size_t(rs.m_count) * size_t(width));
    if (rc != SQLITE_DONE)
        fail(QString());
    if (m_prepared.contains(sql))
        m_lastSize.insert(sql, {rs.m_values.size(), rs.m_bytes.size()});
    return rs;
}

int Database::execute(const QString &sql, const QVariantList &params)
{
    Statement st(*this, sql);
    bind(st, params);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(QString());
    return sqlite3_changes(m_db);
}

void Database::executeScript(const QString &sql)
{
    if (!inTransaction())
        fileMoved();
    char *err = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (!inTransaction())
        sawOwnWrites();
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "script failed");
        sqlite3_free(err);
        throw DbError(kindOf(sqlite3_errcode(m_db)), msg);
    }
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    Statement st(*this, sql);
    bind(st, params);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        return columnValue(st, 0);
    if (rc != SQLITE_DONE)
        fail(QString());
    return {};
}

void Database::beginTransaction()
{
    execute(QStringLiteral("BEGIN IMMEDIATE"));
}

void Database::commit()
{
    execute(QStringLiteral("COMMIT"));
}

void Database::rollback()
{
    if (!inTransaction())
        return;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sawOwnWrites();
}

bool Database::inTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

DataStamp Database::dataStamp()
{
    if (fileMoved() && idle()) {
        // Its place taken by a new connection, whose cache holds nothing of
        // the file as it was; the old one closes with it.
        std::unique_ptr<Database> fresh = open(m_path, {}, m_busyTimeoutMs);
        std::swap(m_db, fresh->m_db);
        std::swap(m_prepared, fresh->m_prepared);
        std::swap(m_preparedOrder, fresh->m_preparedOrder);
        std::swap(m_lastSize, fresh->m_lastSize);
        std::swap(m_serial, fresh->m_serial);
        const std::lock_guard lock(followedMutex());
        std::swap(m_file, fresh->m_file);
        std::swap(m_moved, fresh->m_moved);
    }
    // The engine's own count, moved by every commit of another connection
    // and by none of this one.
    return {m_serial, quint64(scalar(QStringLiteral("PRAGMA data_version")).toLongLong())};
}

void Database::compact()
{
    execute(QStringLiteral("VACUUM"));
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database &db) : m_db(db)
{
    m_db.beginTransaction();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    m_db.commit();
    m_done = true;
}

// ---------------------------------------------------------------- Recordset

int Recordset::fieldIndex(const QString &name) const
{
    // Callers ask by the same few names on every row: each name is looked
    // for once.
    const auto known = m_fieldIndex.constFind(name);
    if (known != m_fieldIndex.cend())
        return *known;
    int found = -1;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    m_fieldIndex.insert(name, found);
    return found;
}

void Recordset::checkCurrent() const
{
    if (m_mode == Mode::Add)
        return;
    if (eof())
        throw DbError(DbError::NoCurrentRow, Error::NoCurrentRecord);
}

QVariant Recordset::value(int index) const
{
    if (index < 0 || index >= m_columns.size())
        throw DbError(DbError::Sql, Error::ItemNotFound, QString::number(index));
    if (m_mode != Mode::None)
        return m_pending.at(index);
    checkCurrent();
    if (!m_written.isEmpty()) {
        const auto w = m_written.constFind(m_pos);
        if (w != m_written.cend())
            return w->at(index);
    }
    return decode(m_values[size_t(m_pos) * size_t(fieldCount()) + size_t(index)]);
}

Recordset::Stored Recordset::read(sqlite3_stmt *s, int i, QByteArray &bytes)
{
    Stored v{};
    const int type = sqlite3_column_type(s, i);
    switch (type) {
    case SQLITE_INTEGER:
        v.integer = sqlite3_column_int64(s, i);
        v.type = Stored::Integer;
        break;
    case SQLITE_FLOAT:
        v.real = sqlite3_column_double(s, i);
        v.type = Stored::Real;
        break;
    case SQLITE_NULL:
        break;
    default: {
        const bool blob = type == SQLITE_BLOB;
        const void *data = blob ? sqlite3_column_blob(s, i) : sqlite3_column_text(s, i);
        v.size = quint32(sqlite3_column_bytes(s, i));
        v.at = bytes.size();
        v.type = blob ? Stored::Blob : Stored::Text;
        bytes.append(static_cast<const char *>(data), v.size);
        break;
    }
    }
    return v;
}

QVariant Recordset::decode(const Stored &v) const
{
    switch (v.type) {
    case Stored::Integer:
        return QVariant(qlonglong(v.integer));
    case Stored::Real:
        return QVariant(v.real);
    case Stored::Text:
        return QVariant(QString::fromUtf8(m_bytes.constData() + v.at, v.size));
    case Stored::Blob: // an empty blob reads as a null array, as the engine hands it over
        return QVariant(v.size ? QByteArray(m_bytes.constData() + v.at, v.size) : QByteArray());
    default:
        return QVariant();
    }
}

QVariantList Recordset::row(int r) const
{
    const auto w = m_written.constFind(r);
    if (w != m_written.cend())
        return *w;
    QVariantList out;
    out.reserve(fieldCount());
    const size_t from = size_t(r) * size_t(fieldCount());
    for (size_t i = from; i < from + size_t(fieldCount()); ++i)
        out.append(decode(m_values[i]));
    return out;
}

void Recordset::appendRow(const QVariantList &row)
{
    for (int i = 0; i < fieldCount(); ++i) {
        const QVariant v = row.value(i);
        Stored s{};
        switch (v.typeId()) {
        case QMetaType::LongLong:
            s.integer = v.toLongLong();
            s.type = Stored::Integer;
            break;
        case QMetaType::Double:
            s.real = v.toDouble();
            s.type = Stored::Real;
            break;
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            const QByteArray b = v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
            s.at = m_bytes.size();
            s.size = quint32(b.size());
            s.type = v.typeId() == QMetaType::QString ? Stored::Text : Stored::Blob;
            m_bytes.append(b);
            break;
        }
        default: // Null, or a value only a pending row holds (kept in m_written)
            break;
        }
        m_values.push_back(s);
    }
    ++m_count;
}

QVariant Recordset::value(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(DbError::Sql, Error::ItemNotFound, name);
    return value(i);
}

QString Recordset::text(const QString &name) const
{
    const QVariant v = value(name);
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double) // shortest text that reads back the same
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return v.toString();
}

void Recordset::addNew()
{
    if (m_table.isEmpty())
        throw DbError(DbError::Sql, Error::ReadOnly);
    m_mode = Mode::Add;
    m_pending = QVariantList(m_columns.size());
    m_dirty = QVector<bool>(m_columns.size(), false);
}

void Recordset::edit()
{
    if (m_table.isEmpty())
        throw DbError(DbError::Sql, Error::ReadOnly);
    checkCurrent();
    m_mode = Mode::Edit;
    m_pending = row(m_pos);
    m_dirty = QVector<bool>(m_columns.size(), false);
}

void Recordset::setValue(const QString &name, const QVariant &value)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(DbError::Sql, Error::ItemNotFound, name);
    setValue(i, value);
}

void Recordset::setValue(int index, const QVariant &v)
{
    if (m_mode == Mode::None)
        throw DbError(DbError::Sql, Error::UpdateWithoutEdit);
    if (index < 0 || index >= m_columns.size())
        throw DbError(DbError::Sql, Error::ItemNotFound, QString::number(index));
    QVariant stored = v;
    // A number column never receives text: "1,5" becomes 1.5, "" becomes Null.
    if (isNumberType(m_types.value(index)) && v.isValid() && !v.isNull()
        && (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)) {
        const QString t = v.toString();
        double d = 0.0;
        if (t.trimmed().isEmpty())
            stored = QVariant();
        else if (parseNumber(t, &d))
            stored = isIntegerType(m_types.value(index)) && d == std::floor(d)
                         ? QVariant(qlonglong(d))
                         : QVariant(d);
        else
            throw DbError(DbError::NotANumber, Error::TypeConversion,
                          QStringLiteral("'%1' (%2)").arg(t, m_columns.at(index)));
    }
    m_pending[index] = stored;
    m_dirty[index] = true;
}

void Recordset::cancelUpdate()
{
    m_mode = Mode::None;
    m_pending.clear();
    m_dirty.clear();
}

const QStringList &Recordset::quotedColumns() const
{
    if (m_quoted.size() != m_columns.size()) {
        m_quoted.clear();
        for (const QString &c : m_columns)
            m_quoted << quoteIdent(c);
    }
    return m_quoted;
}

QString Recordset::insertSql(QVariantList *params) const
{
    const QStringList &quoted = quotedColumns();
    QStringList names;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (!m_dirty.at(i))
            continue;
        names << quoted.at(i);
        *params << m_pending.at(i);
    }
    const QString table = quoteIdent(m_table);
    if (names.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

void Recordset::append()
{
    if (m_mode != Mode::Add)
        throw DbError(DbError::Sql, Error::UpdateWithoutEdit);
    QVariantList params;
    m_db->execute(insertSql(&params), params);
    cancelUpdate();
}

void Recordset::update()
{
    if (m_mode == Mode::None)
        throw DbError(DbError::Sql, Error::UpdateWithoutEdit);
    const QString table = quoteIdent(m_table);
    if (m_mode == Mode::Add) {
        QVariantList params;
        m_db->execute(insertSql(&params), params);
        const qint64 rowid = sqlite3_last_insert_rowid(m_db->handle());
        // Read the row back so defaults and the counter are visible.
        Recordset back = m_db->openRecordset(
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(quotedColumns().join(QLatin1Char(',')), table),
            {rowid});
        if (back.recordCount() > 0) {
            appendRow(back.row(0));
        } else {
            appendRow(m_pending);
            m_written.insert(m_count - 1, m_pending);
        }
        m_rowids.append(rowid);
        m_pos = m_count - 1;
    } else {
        const QStringList &quoted = quotedColumns();
        QStringList sets;
        QVariantList params;
        for (int i = 0; i < m_columns.size(); ++i) {
            if (!m_dirty.at(i))
                continue;
            sets << quoted.at(i) + QStringLiteral(" = ?");
            params << m_pending.at(i);
        }
        if (!sets.isEmpty()) {
            params << m_rowids.at(m_pos);
            m_db->execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(QLatin1Char(','))),
                          params);
        }
        m_written.insert(m_pos, m_pending);
    }
    cancelUpdate();
}

} // namespace vesk::db
