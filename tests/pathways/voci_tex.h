// The entries of a TeX file of data/equazioni by key, for tests that check
// a picture's source against what the equation library computes.
#pragma once

#include <QFile>
#include <QHash>
#include <QString>

namespace vesk::test {

inline QHash<QString, QString> voci(const QString &file)
{
    QFile f(QStringLiteral(VESK_TEST_DATA_DIR "/equazioni/") + file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, QString> out;
    QString chiave;
    for (const QString &riga : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (riga.startsWith(QLatin1String("%%")))
            chiave = riga.mid(2).trimmed();
        else if (!chiave.isEmpty() && !riga.startsWith(QLatin1Char('%')))
            // Lines apart, as TeX reads them: "\\alpha" then "x" is no "\\alphax".
            out[chiave] += (out.value(chiave).isEmpty() ? QString() : QStringLiteral("\n")) + riga.trimmed();
    }
    return out;
}

} // namespace vesk::test
