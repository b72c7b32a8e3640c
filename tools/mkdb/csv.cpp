// Reader for the project's text sources: CSV and escaped TSV.
#include "csv.h"

#include <QFile>

namespace vesk {

// Scans character by character with one quoted flag, so a quote may open anywhere in a field
// (a"b,c"d gives the single field ab,cd) and a doubled quote inside quotes yields one literal
// quote.
QVector<QStringList> parseCsv(const QString &text)
{
    QVector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool atLineStart = true;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // The scan stops on the newline itself, and the loop's increment then steps past it, so
        // atLineStart stays true and the next line can also be a comment.
        if (atLineStart && c == QLatin1Char('#')) {
            while (i < n && text.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        atLineStart = false;
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            row << field;
            field.clear();
            // A line that produced a single empty field, such as a blank line, is not kept as a
            // row.
            if (!(row.size() == 1 && row.first().isEmpty()))
                rows << row;
            row.clear();
            atLineStart = true;
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    // Keeps a last line that has no trailing newline; text ending inside an open quote keeps what
    // was read so far.
    if (!field.isEmpty() || !row.isEmpty()) {
        row << field;
        rows << row;
    }
    return rows;
}

static QString unescape(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar e = s.at(++i);
            if (e == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else if (e == QLatin1Char('t'))
                out += QLatin1Char('\t');
            else if (e == QLatin1Char('r'))
                out += QLatin1Char('\r');
            else
                out += e;
        } else {
            out += c;
        }
    }
    return out;
}

// Tabs are split before unescaping, so only tabs written as \t can end up inside a field.
QVector<QStringList> parseTsv(const QString &text)
{
    QVector<QStringList> rows;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList row;
        for (const QString &f : line.split(QLatin1Char('\t')))
            row << unescape(f);
        rows << row;
    }
    return rows;
}

// The error text is written only when a pointer is given.
bool readTextFile(const QString &path, QString *out, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    *out = QString::fromUtf8(f.readAll());
    return true;
}

} // namespace vesk
