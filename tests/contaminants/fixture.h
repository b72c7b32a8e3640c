// A fresh project from the template with a few selection rows, for the
// contaminant suites.
#pragma once

#include "common/vesk.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "tests/support/testsupport.h"

#include <QCoreApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

namespace vesk::test {

class Progetto {
public:
    Progetto()
    {
        modVesk().sPercorsoDB = newProject(m_dir);
        db = db::Database::open(modVesk().sPercorsoDB);
    }
    ~Progetto() { modVesk().sPercorsoDB.clear(); }

    // Adds a selection row; Null is an invalid QVariant. Returns its key.
    qint64 seleziona(qint64 idContaminante, const QVariant &suolo, const QVariant &falda = 0.0,
                     const QVariant &sup = QVariant(), const QVariant &pro = QVariant(),
                     const QVariant &eluato = QVariant(), const QVariant &lnapl = QVariant())
    {
        db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuolo, "
                                   "ConcFalda, ConcSuoloSuperficiale, ConcSuoloProfondo, ConcEluato, "
                                   "Lnapl) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {idContaminante, suolo, falda, sup, pro, eluato, lnapl});
        return db->scalar(QStringLiteral("SELECT max(ID) FROM ContaminantiSelezionati")).toLongLong();
    }
    // Selects every library substance with the given concentrations.
    void selezionaTutto(double suolo, double falda)
    {
        db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuolo, "
                                   "ConcFalda) SELECT ID, ?, ? FROM Contaminanti"),
                    {suolo, falda});
    }
    // A field of the selection row of a substance.
    QVariant campo(qint64 idContaminante, const QString &nome)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM ContaminantiSelezionati WHERE "
                                         "IDContaminante = ?").arg(nome),
                          {idContaminante});
    }
    QString nome(qint64 id, const QString &colonna = QStringLiteral("Descrizione"))
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM Contaminanti WHERE ID = ?").arg(colonna), {id})
            .toString();
    }
    void limiti(qint64 id, const QString &res, const QString &ind, const QString &falda,
                const QVariant &r, const QVariant &i, const QVariant &f = QVariant())
    {
        db->execute(QStringLiteral("UPDATE Contaminanti SET %1 = ?, %2 = ?, %3 = ? WHERE ID = ?")
                        .arg(res, ind, falda),
                    {r, i, f, id});
    }

    std::unique_ptr<db::Database> db;

private:
    QTemporaryDir m_dir;
};

// Mouse on a grid cell, as the user does it.
inline void clickCell(Grid *g, int row, int col)
{
    g->ensureVisible(row, col);
    QWidget *vp = g->view()->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, vp->mapFrom(g, g->cellRect(row, col).center()));
    QCoreApplication::processEvents();
}
inline void doubleClickCell(Grid *g, int row, int col)
{
    g->ensureVisible(row, col);
    QWidget *vp = g->view()->viewport();
    const QPoint at = vp->mapFrom(g, g->cellRect(row, col).center());
    // Press, release, double click, release: as a real double click arrives.
    QTest::mouseClick(vp, Qt::LeftButton, {}, at);
    QTest::mouseDClick(vp, Qt::LeftButton, {}, at);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}
// The texts of a grid's data rows, one column.
inline QStringList colonna(const Grid *g, int col)
{
    QStringList out;
    for (int r = g->fixedRows(); r < g->rows(); ++r)
        out << g->textMatrix(r, col);
    return out;
}

// Library keys used by the suites.
constexpr qint64 kArsenico = 2;   // RES 20, IND 50, groundwater 0.01
constexpr qint64 kBenzene = 19;   // can form free product
constexpr qint64 kFtalato = 113;  // Italian name with an apostrophe
constexpr qint64 kDDD = 100;      // English name with an apostrophe
constexpr qint64 kAlluminio = 64; // no soil limits

} // namespace vesk::test
