// Reader for the project's text sources: RFC 4180 CSV and escaped TSV.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace vesk {

// Parses CSV text (quoted fields may hold commas, quotes and line breaks).
// Lines starting with '#' outside a quoted field are comments.
QVector<QStringList> parseCsv(const QString &text);

// Parses tab-separated lines; \n, \t and \\ inside a field are unescaped.
QVector<QStringList> parseTsv(const QString &text);

// Reads a UTF-8 file; returns false when it cannot be read.
bool readTextFile(const QString &path, QString *out, QString *error);

} // namespace vesk
