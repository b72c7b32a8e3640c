// A project for the parameter-summary suites, and an exact picture of the
// tables the summary may write.
#pragma once

#include "common/vesk.h"
#include "model/model_db.h"
#include "platform/db/database.h"
#include "tests/support/testsupport.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <bit>

namespace vesk::test {

// Library keys used by the suites.
constexpr qint64 kArsenico = 2;   // inorganic
constexpr qint64 kBenzene = 19;
constexpr qint64 kAlluminio = 64; // inorganic

class ProgettoParametri {
public:
    explicit ProgettoParametri(const QString &nome = QStringLiteral("parametri.mdb"))
    {
        modVesk().sPercorsoDB = newProject(m_dir, nome);
        db = db::Database::open(modVesk().sPercorsoDB);
    }
    ~ProgettoParametri() { modVesk().sPercorsoDB.clear(); }

    void seleziona(std::initializer_list<qint64> ids)
    {
        for (qint64 id : ids)
            db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante) VALUES (?)"), {id});
    }
    void selezionaTutto()
    {
        db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante) "
                                   "SELECT ID FROM Contaminanti ORDER BY ID"));
    }
    // Only the receptors given, no pathway.
    void modello(bool res, bool ind)
    {
        CaratteristicheSito m;
        m.DestRes = double(res);
        m.DestInd = double(ind);
        ScriviCaratteristicheSito(*db, m);
        ScriviLimiteAccCanc(*db, 1e-5);
    }
    QVariant sito(const QString &campo)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM ParametriSito").arg(campo));
    }

    std::unique_ptr<db::Database> db;

private:
    QTemporaryDir m_dir;
};

// Every value of the three written tables, with its stored type and, for a
// number, its exact bits: two pictures are equal only when nothing changed.
inline QStringList fotografia(db::Database &db)
{
    QStringList out;
    for (const QString &t : {QStringLiteral("ParametriSito"), QStringLiteral("ParametriEsposizioneUmana"),
                             QStringLiteral("Contaminanti")}) {
        db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            for (int c = 0; c < rs.fieldCount(); ++c) {
                const QVariant v = rs.value(c);
                QString s = t + QLatin1Char('.') + rs.fieldName(c) + QLatin1Char('=');
                if (!v.isValid() || v.isNull())
                    s += QStringLiteral("NULL");
                else if (v.typeId() == QMetaType::Double)
                    s += QStringLiteral("real:") + QString::number(std::bit_cast<quint64>(v.toDouble()), 16);
                else
                    s += QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString();
                out << s;
            }
        }
    }
    return out;
}

// The entries of `dopo` that differ from `prima`, by position.
inline QStringList differenze(const QStringList &prima, const QStringList &dopo)
{
    QStringList d;
    for (int i = 0; i < std::max(prima.size(), dopo.size()); ++i)
        if (prima.value(i) != dopo.value(i))
            d << dopo.value(i);
    return d;
}

} // namespace vesk::test
