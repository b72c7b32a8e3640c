// Small database layer over SQLite: the project, template and language files.
// Every value goes in as a bound parameter; rows are read eagerly so that a
// reader never holds a lock that would block another window's write.
#pragma once

#include "platform/errors.h"

#include <QDateTime>
#include <QFileDevice>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vesk::db {

// A database error with the number and description a message box shows.
class DbError : public std::runtime_error {
public:
    enum Kind {
        Missing = 1,
        NotADatabase,
        MissingTable,
        ReadOnly,
        NotANumber,
        NoCurrentRow,
        Sql,
        Busy,        // another program holds the file locked
        Damaged,     // the file fails SQLite's own checks
        PathTooLong, // the path is longer than the engine can open with its journal
        NotAFile,    // a folder or another kind of entry, not a regular file
        Full,        // the disk (or the file's size limit) has no room for the write
    };
    // A fixed error: its description, then ": " and the detail when given.
    DbError(Kind kind, Error errore, const QString &dettaglio = {});
    // A failure in the engine's own words, under the program's number for
    // its kind: the engine's codes are never a number a user reads.
    DbError(Kind kind, const QString &description);
    // A table the schema lacks (Error::TableNotFound).
    static DbError missingTable(const QString &table);
    Kind kind() const { return m_kind; }
    int number() const { return m_number; }
    QString description() const { return m_description; }

private:
    DbError(Kind kind, int number, const QString &description);
    Kind m_kind;
    int m_number;
    QString m_description;
};

class Database;

// What a reader compares to keep what it read through a connection: equal
// stamps, the same data (Database::dataStamp).
struct DataStamp {
    // The connection's serial number: one no other connection of the
    // program has had, given anew at every open, at every hand-over of a
    // kept connection by reopen() and at every renewal, so that what was
    // read through a connection before it was lent is never taken for what
    // it reads now.
    quint64 connection = 0;
    quint64 version = 0; // the engine's data version on that connection
    friend bool operator==(const DataStamp &, const DataStamp &) = default;
};

// How long a statement waits for a lock held by another program before it
// gives up with DbError::Busy: long enough for a short write elsewhere, short
// enough that a window never freezes.
inline constexpr int kBusyTimeoutMs = 1000;

// The longest path (UTF-8 bytes of the absolute path) that a database can
// have: the engine's limit less the suffix of its rollback journal, which
// must fit too. A longer path opens, if at all, but can never be written.
int maxPathBytes();
bool pathTooLong(const QString &path);

// What a stored value holds: Null or a blank text is missing; a finite
// number, or a text that reads as one with either separator (a sign
// included), is a number; anything else (a stray text, "NaN", "inf", a blob)
// is invalid. No part of the program reads an invalid value apart:
// storedNumber takes it as missing, as it takes a negative or signed number,
// for the open of a project, the windows and every calculation alike (a value
// a run needs stops it, named, as an empty one does).
enum class StoredKind { Missing, Number, Invalid };
StoredKind classifyStored(const QVariant &value, double *number = nullptr);

// A stored value as the program takes it: a finite, non-negative number, or
// nothing, for a value that is missing or that every reader treats as
// missing (invalid, negative, a signed text). What the open of a project
// reports, what a window shows and what a calculation reads follow it.
std::optional<double> storedNumber(const QVariant &value);

// A stored or typed value as a number, the one reading every part of the
// program shares: Null, an empty text and anything that is not a
// non-negative number (a sign, two separators, a stray letter) read 0.
double readNumber(const QVariant &value);

// Rows of one query or table, read at once. A table-type recordset (opened by
// table name) can add and edit rows; an SQL recordset is read-only.
class Recordset {
public:
    int recordCount() const { return m_count; }
    bool eof() const { return m_pos < 0 || m_pos >= m_count; }
    bool bof() const { return m_count == 0; }
    void moveFirst() { m_pos = 0; }
    void moveNext() { ++m_pos; }
    int position() const { return m_pos; }

    int fieldCount() const { return int(m_columns.size()); }
    QString fieldName(int index) const { return m_columns.value(index); }
    int fieldIndex(const QString &name) const; // case-insensitive; -1 when absent
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    // Field of the current row (the pending row while adding/editing).
    // A Null value is an invalid QVariant. Throws DbError for an unknown field.
    QVariant value(const QString &name) const;
    QVariant value(int index) const;
    // The value as text; Null gives "".
    QString text(const QString &name) const;
    double number(const QString &name) const { return readNumber(value(name)); }
    double number(int index) const { return readNumber(value(index)); }

    // Table-type editing: addNew()/edit(), setValue(), update().
    void addNew();
    void edit();
    void setValue(const QString &name, const QVariant &value);
    void setValue(int index, const QVariant &value);
    void update(); // writes the pending row; throws DbError
    // Writes the pending new row (addNew) without reading it back, so that
    // the recordset's rows stay as they were: for rows that are written and
    // never read through it (a staging table filled for a print). Throws
    // DbError.
    void append();
    void cancelUpdate();
    bool editing() const { return m_mode != Mode::None; }

private:
    friend class Database;
    enum class Mode { None, Add, Edit };
    // One stored value, as compact as the engine hands it over: a number in
    // place, a text (UTF-8) or blob as its bytes in m_bytes, made a QVariant
    // only when asked for. A recordset holds no object per row or per field.
    struct Stored {
        enum Type : quint8 { Null, Integer, Real, Text, Blob };
        union {
            qint64 integer;
            double real;
            qint64 at; // of a text or blob in m_bytes
        };
        quint32 size;  // bytes of a text or blob
        Type type;
    };
    void checkCurrent() const;
    // The INSERT of the pending new row, its values in *params.
    QString insertSql(QVariantList *params) const;
    const QStringList &quotedColumns() const;
    static Stored read(sqlite3_stmt *s, int column, QByteArray &bytes);
    QVariant decode(const Stored &v) const;
    void appendRow(const QVariantList &row);
    QVariantList row(int r) const;
    Database *m_db = nullptr;
    QString m_table; // empty for an SQL recordset
    QStringList m_columns;
    mutable QStringList m_quoted; // m_columns as SQL names, made when first written
    mutable QHash<QString, int> m_fieldIndex; // names asked for, as asked
    QStringList m_types;             // declared type per column (table-type only)
    std::vector<Stored> m_values;    // row after row, fieldCount() values each
    QByteArray m_bytes;
    QHash<int, QVariantList> m_written; // rows written through edit(), as written
    int m_count = 0;
    QVector<qint64> m_rowids;        // table-type only
    int m_pos = 0;
    Mode m_mode = Mode::None;
    QVariantList m_pending;
    QVector<bool> m_dirty;
};

// One connection, used by one thread at a time. Not copyable; closes on
// destruction.
class Database {
public:
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens an existing file; never creates one. When requiredTable is given
    // the file must hold that table (DbError::MissingTable otherwise).
    // busyTimeoutMs: how long each statement waits for another program's
    // lock; 0 for a silent check that must not hold the window up at all.
    static std::unique_ptr<Database> open(const QString &path, const QString &requiredTable = {},
                                          int busyTimeoutMs = kBusyTimeoutMs);
    // As open(), but hands back the connection keep() set aside for the same
    // file when the file is still the one it was opened on, unchanged since
    // the connection last saw it but for the program's own writes (same
    // size, times and permissions: fileMoved), with a new serial number: a new connection reads the
    // whole schema before its first statement, which every window's opening
    // would pay again. Its checks and errors are open()'s.
    static std::unique_ptr<Database> reopen(const QString &path, int busyTimeoutMs = kBusyTimeoutMs);
    // Sets a connection no longer needed aside for the next reopen(), in place
    // of one kept before; one inside a transaction or running a statement
    // closes instead.
    static void keep(std::unique_ptr<Database> db);
    // Closes the connection kept aside, if any.
    static void closeKept();

    // Creates a new, empty database (build tools and tests), or with
    // ":memory:" a private one in memory that goes with the connection.
    static std::unique_ptr<Database> create(const QString &path);

    QString path() const { return m_path; }

    // True when nothing can be written to the file: the engine opened it
    // read-only (a write-protected file, a read-only medium), or its folder
    // takes no new file, so the journal every write needs cannot be made.
    bool readOnly() const;

    // By table name: editable. Otherwise SQL text with ? parameters.
    Recordset openRecordset(const QString &tableOrSql, const QVariantList &params = {});
    // Runs a statement; returns the number of rows changed.
    int execute(const QString &sql, const QVariantList &params = {});
    // Runs a script of several statements (a schema); throws DbError.
    void executeScript(const QString &sql);
    // First column of the first row, or Null.
    QVariant scalar(const QString &sql, const QVariantList &params = {});

    bool hasTable(const QString &name);
    // True when the name is a real table (not a view).
    bool isTable(const QString &name);
    // SQLite's integrity check: empty when the file is sound, else its
    // findings (at most a few). The whole check, not the quick one: an index
    // that no longer matches its table passes the quick check, and a query
    // through it reads other rows than the table holds. Throws DbError (Busy
    // when the file is locked, Damaged when the check itself meets damage).
    QStringList integrityCheck();
    // Columns of a table with their declared types, in order.
    QVector<QPair<QString, QString>> columns(const QString &table);

    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // The stamp of the data this connection reads now. Its version moves
    // whenever another connection (of this program or another) has
    // committed to the file since the last call; what this connection
    // writes does not move it. It holds the connection's serial number, so
    // that stamps of two connections, or of one before and after a hand-over,
    // never compare equal. Lets a reader keep what it read while the stamp
    // stays the same.
    // A file no longer as this connection last saw it (fileMoved: its size,
    // times, owner or permissions moved by anything but the program's own
    // writes, or another file put in its place) is read through a new
    // connection on the same path, made here with a new serial number when
    // the connection is idle: a project written over the file may keep the
    // header counter by which the engine would drop the old file's pages
    // from its cache. Throws DbError (Busy while another program holds the
    // file locked).
    DataStamp dataStamp();

    // Rewrites the file in place (VACUUM); throws DbError, leaves the file as
    // it was on failure.
    void compact();

    // Whether the file has changed since this connection last saw it by
    // anything but the writes of the program's own connections: another
    // program's write, another project written over it, another file put in
    // its place. What was read through the connection before may then be
    // another project's, and a write through it would go over what it has
    // not seen. Once it has, it stays so for this connection.
    bool fileMoved();

    sqlite3 *handle() const { return m_db; }

private:
    Database() = default;
    static std::unique_ptr<Database> openImpl(const QString &path, int flags, int busyTimeoutMs = kBusyTimeoutMs);
    static void checkFile(const QString &path);
    void checkReadable();
    friend class Recordset;
    class Statement; // one run of a statement (database.cpp)
    void bind(sqlite3_stmt *stmt, const QVariantList &params);
    DbError lastError(const QString &what) const;
    [[noreturn]] void fail(const QString &what);
    // The file's status as a connection compares it: anything that changes
    // here (a write by anyone, a new mode or owner) is a change of the file.
    // The modification time alone can be put back (a copy that keeps the
    // times); the status-change time follows every write and every change of
    // the other times, and no user tool sets it.
    struct FileStatus {
        qint64 size = -1;
        QDateTime modified;
        QDateTime changed;
        QFileDevice::Permissions permissions;
        uint owner = 0;
        uint group = 0;
        friend bool operator==(const FileStatus &, const FileStatus &) = default;
    };
    static FileStatus statusOf(const QString &path);
    // After a statement of the connection's own: the file as its own
    // committed writes leave it, for this connection and for the program's
    // other connections to it that saw it as this one did before the write.
    void sawOwnWrites();
    bool idle() const; // no transaction open, no statement running
    sqlite3 *m_db = nullptr;
    QString m_path;
    int m_busyTimeoutMs = kBusyTimeoutMs;
    quint64 m_serial = 0;   // DataStamp::connection
    bool m_tracked = false; // opened on an existing file: its status is followed
    QString m_canonicalPath; // tells the program's other connections to the same file
    FileStatus m_file;      // as last seen by this connection
    bool m_moved = false;
    // Statements prepared on this connection by their SQL text, to run
    // again without parsing it again; the oldest go first when many.
    QHash<QString, sqlite3_stmt *> m_prepared;
    std::deque<QString> m_preparedOrder;
    // How much a kept statement's last recordset held, to make room for as
    // much when it runs again.
    struct Size {
        size_t values = 0;
        qsizetype bytes = 0;
    };
    QHash<QString, Size> m_lastSize;
};

// Runs a unit of writes in one transaction: commit() or everything is undone
// when the guard goes out of scope.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    void commit();

private:
    Database &m_db;
    bool m_done = false;
};

// Turns a typed text into a double with either decimal separator; an empty
// text is Null. Returns false for a text that is not a non-negative number
// nor a plain signed number.
bool parseNumber(const QString &text, double *out);

// Italian alphabetical order ignoring case and accents; registered on every
// connection as the collation ITALIANO.
int compareItalian(const QString &a, const QString &b);
QString italianSortKey(const QString &s);

} // namespace vesk::db
