// What bench_azioni and bench_confronto share: the program's set-up, the
// project (the template with its library repeated, every substance
// selected, every switch of the site model on), the user's controls, a
// modal window's opening timed to it painted, and the table's small helpers.
// Header only, so that bench/innesta.sh compiles bench_confronto into an
// older tree with it.
#pragma once

#include "app/registra.h"
#include "bench/benchsupport.h"
#include "common/language.h"
#include "common/vesk.h"
#include "model/caratteristiche.h"
#include "model/model_db.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>

namespace vesk::bench {

// The template with its library repeated `volte` times (the copies under new
// keys and names), every substance selected with concentrations spread so
// that every colour and verdict occurs, a surface-water limit for every
// substance and every switch of the site model on.
// ---- the program -------------------------------------------------------------------------

// The program set up for its main window as its main sets it up: a settings
// store of its own in `impostazioni` (which outlives the run) pointing at the
// build's language file, the program's folder, the commands, and scripted
// answers to every question (returned: what was asked is in it).
inline ScriptedPrompts *preparaMenu(const QTemporaryDir &impostazioni)
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, impostazioni.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, impostazioni.path());
    application();
    QApplication::setApplicationName(QStringLiteral("VESK"));
    Impostazioni().setValue(QStringLiteral("DBLang/Path"), QStringLiteral(VESK_PROGRAM_DIR "/Database/VeskLanguage.mdb"));
    modVesk().sPercorsoProgramma = QStringLiteral(VESK_PROGRAM_DIR "/");
    auto prompts = std::make_unique<ScriptedPrompts>();
    ScriptedPrompts *scripted = prompts.get();
    setPrompts(std::move(prompts));
    registraComandi();
    return scripted;
}

// ---- the project -------------------------------------------------------------------------

inline QString creaProgetto(const QString &cartella, int volte)
{
    const QString path = cartella + QStringLiteral("/libreria_%1x.mdb").arg(volte);
    copiaModello(path);
    auto db = db::Database::open(path);
    db::Transaction tr(*db);
    QStringList colonne;
    for (db::Recordset rs = db->openRecordset(QStringLiteral("PRAGMA table_info(Contaminanti)")); !rs.eof();
         rs.moveNext())
        if (rs.value(1).toString() != QLatin1String("ID"))
            colonne << rs.value(1).toString();
    QStringList valori = colonne;
    valori.replaceInStrings(QRegularExpression(QStringLiteral("^(Descrizione|Description)$")),
                            QStringLiteral("\\1 || ' ' || ?1"));
    const int originali = db->scalar(QStringLiteral("SELECT MAX(ID) FROM Contaminanti")).toInt();
    for (int copia = 2; copia <= volte; ++copia)
        db->execute(QStringLiteral("INSERT INTO Contaminanti (%1) SELECT %2 FROM Contaminanti WHERE ID <= ?2 "
                                   "ORDER BY ID")
                        .arg(colonne.join(QStringLiteral(", ")), valori.join(QStringLiteral(", "))),
                    {copia, originali});
    db->execute(QStringLiteral("UPDATE Contaminanti SET Acquesuperf = 0.001 WHERE Acquesuperf IS NULL"));
    db->execute(QStringLiteral(
        "INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuolo, ConcFalda, ConcSuoloSuperficiale, "
        "ConcSuoloProfondo, ConcEluato, Lnapl) SELECT ID, (ID % 7) * 15.5, (ID % 5) * 0.004, (ID % 7) * 15.5 + 0.5, "
        "(ID % 3) * 20.0 + 1, 0.1, CASE WHEN AbilLNAPL = '1' THEN ID % 2 ELSE 0 END FROM Contaminanti"));
    tr.commit();
    CaratteristicheSito m;
    for (const SiteModelField &c : siteModelFields())
        if (c.kind != SiteModelFieldKind::TargetRisk)
            m.*c.member = 1.0;
    ScriviCaratteristicheSito(*db, m);
    return path;
}

inline int sostanzeSelezionate(const QString &path)
{
    auto db = db::Database::open(path);
    return db->scalar(QStringLiteral("SELECT COUNT(*) FROM ContaminantiSelezionati")).toInt();
}

// ---- the user's controls ---------------------------------------------------------------

template <class T = QWidget>
T *parte(const QWidget *w, const char *nome)
{
    return w->findChild<T *>(QString::fromLatin1(nome));
}

inline void premi(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

inline QTreeWidgetItem *nodo(QTreeWidget *t, const QString &chiave)
{
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == chiave)
            return *it;
    return nullptr;
}

// A click on a tree item's text (scrolled to beforehand).
inline void premiVoce(QTreeWidget *t, QTreeWidgetItem *n)
{
    const QRect r = t->visualItemRect(n);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(std::min(r.center().x(), r.left() + 30), r.center().y()));
}

// Runs `apri` (a control of an open window), which shows a modal window of
// class `classe`; once that window has painted and the loop is idle, runs
// `aperta` with it and the seconds from the call, then closes it. False when
// no such window opened.
inline bool apriModale(const std::function<void()> &apri, const char *classe,
                       const std::function<void(QDialog *, double)> &aperta)
{
    PaintWait attesa; // every window that opens
    QTimer sentinella;
    sentinella.setInterval(0);
    bool vista = false;
    QObject::connect(&sentinella, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (vista || !m || !m->inherits(classe) || !m->isVisible())
            return;
        vista = true;
        sentinella.stop();
        attesa.wait();
        QPointer<QDialog> d(qobject_cast<QDialog *>(m));
        if (d)
            aperta(d, attesa.seconds());
        if (d && d->isVisible())
            d->reject();
    });
    sentinella.start();
    attesa.arm();
    sleepNow();
    apri();
    drainEvents();
    return vista;
}

// ---- the table ---------------------------------------------------------------------------

inline double mediana(QVector<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The load averages, as the kernel gives them.
inline QString caricoMacchina()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).trimmed();
}

} // namespace vesk::bench
