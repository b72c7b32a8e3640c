// Derives the LAG limits of the contaminant library from a template
// database by the program's own remediation-target calculation, on a copy
// of the template (the template itself is never written):
//
//     vesk_lag TEMPLATE OUT.csv           writes the table
//     vesk_lag --check TEMPLATE IN.csv    recomputes and compares with the
//                                         table and with the template's own
//                                         Lag_* columns; exit 1 on a difference
//
// The table has one row per library substance and LAG field: ID, field,
// the value as the targets window shows it (three significant digits,
// written in the shortest form of that number; empty when there is none)
// and a note (what decided the value, or why there is none).
// data/library/build_library.py fills the library from it.
#include "platform/db/database.h"
#include "targets/lag.h"
#include "tools/mkdb/csv.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>

#include <charconv>
#include <cstdio>

using namespace vesk;

namespace {

QString numero(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

// A limit as the targets window shows it: three significant digits (the
// "scientific" text), written in the shortest form of that number.
double comeMostrato(double v)
{
    return QString::number(v, 'E', 2).toDouble();
}

QString campoCsv(const QString &t)
{
    if (!t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('"')) && !t.contains(QLatin1Char('\n')))
        return t;
    QString q = t;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QVector<QStringList> tabella(const CalcoloLag &c)
{
    QVector<QStringList> righe{{QStringLiteral("ID"), QStringLiteral("field"), QStringLiteral("value"),
                                QStringLiteral("note")}};
    for (const LagSostanza &s : c.sostanze)
        for (int k = 0; k < 4; ++k) {
            const ValoreLag &v = s.campi[size_t(k)];
            righe << QStringList{QString::number(s.id), campiLag().at(k),
                                 v.valore ? numero(comeMostrato(*v.valore)) : QString(), v.nota};
        }
    return righe;
}

int errore(const QString &testo)
{
    std::fprintf(stderr, "vesk_lag: %s\n", qPrintable(testo));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList argomenti = app.arguments().mid(1);
    const bool controllo = !argomenti.isEmpty() && argomenti.first() == QLatin1String("--check");
    if (controllo)
        argomenti.removeFirst();
    if (argomenti.size() != 2)
        return errore(QStringLiteral("usage: vesk_lag [--check] TEMPLATE TABLE.csv"));
    const QString modello = argomenti.at(0), percorsoTabella = argomenti.at(1);

    QTemporaryDir dir;
    const QString copia = dir.filePath(QStringLiteral("lag.mdb"));
    if (!dir.isValid() || !QFile::copy(modello, copia))
        return errore(QStringLiteral("cannot copy ") + modello);
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);

    CalcoloLag calcolo;
    try {
        auto db = db::Database::open(copia);
        PreparaProgettoLag(*db);
        calcolo = CalcolaLag(*db);
    } catch (const db::DbError &e) {
        return errore(e.description());
    }
    if (calcolo.arresto)
        return errore(calcolo.arresto->testo);
    const QVector<QStringList> righe = tabella(calcolo);

    if (!controllo) {
        QFile f(percorsoTabella);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return errore(QStringLiteral("cannot write ") + percorsoTabella);
        QTextStream out(&f);
        out.setEncoding(QStringConverter::Utf8);
        for (const QStringList &r : righe) {
            QStringList campi;
            for (const QString &c : r)
                campi << campoCsv(c);
            out << campi.join(QLatin1Char(',')) << '\n';
        }
        return 0;
    }

    // The committed table and the library built from it must both agree
    // with the calculation.
    QStringList differenze;
    QString testo, motivo;
    if (!readTextFile(percorsoTabella, &testo, &motivo))
        return errore(motivo);
    const QVector<QStringList> salvate = parseCsv(testo);
    for (int i = 0; i < std::max(salvate.size(), righe.size()); ++i) {
        const QStringList a = salvate.value(i), b = righe.value(i);
        if (a != b)
            differenze << QStringLiteral("table line %1: committed \"%2\", computed \"%3\"")
                              .arg(i + 1)
                              .arg(a.join(QLatin1Char(',')), b.join(QLatin1Char(',')));
    }
    try {
        auto db = db::Database::open(modello);
        db::Recordset rs = db->openRecordset(QStringLiteral("SELECT ID, ") + campiLag().join(QStringLiteral(", "))
                                             + QStringLiteral(" FROM Contaminanti"));
        QHash<qint64, QVariantList> libreria;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            libreria.insert(rs.value(0).toLongLong(), {rs.value(1), rs.value(2), rs.value(3), rs.value(4)});
        for (const LagSostanza &s : calcolo.sostanze)
            for (int k = 0; k < 4; ++k) {
                const QVariant v = libreria.value(s.id).value(k);
                std::optional<double> atteso = s.campi[size_t(k)].valore;
                if (atteso)
                    atteso = comeMostrato(*atteso);
                const bool uguale = atteso ? !v.isNull() && v.toDouble() == *atteso : v.isNull();
                if (!uguale)
                    differenze << QStringLiteral("library ID %1 %2: %3, computed %4")
                                      .arg(s.id)
                                      .arg(campiLag().at(k), v.isNull() ? QStringLiteral("empty") : numero(v.toDouble()),
                                           atteso ? numero(*atteso) : QStringLiteral("empty"));
            }
    } catch (const db::DbError &e) {
        return errore(e.description());
    }
    for (const QString &d : differenze.mid(0, 20))
        std::fprintf(stderr, "%s\n", qPrintable(d));
    if (!differenze.isEmpty()) {
        std::fprintf(stderr, "%d differences: rebuild, run vesk_lag TEMPLATE data/library/lag_targets.csv, "
                             "then python3 data/library/build_library.py\n",
                     int(differenze.size()));
        return 1;
    }
    return 0;
}
