#include "testsupport.h"

#include "common/language.h"
#include "common/vesk.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTextLayout>
#include <QWidget>

namespace vesk::test {

TempSettings::TempSettings()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    modVesk().sPercorsoProgramma = QStringLiteral(VESK_PROGRAM_DIR "/");
    modVesk().sPercorsoReport = QStringLiteral(VESK_PROGRAM_DIR "/crystal/");
}

ScriptedPrompts &scriptPrompts()
{
    auto p = std::make_unique<ScriptedPrompts>();
    ScriptedPrompts &ref = *p;
    setPrompts(std::move(p));
    return ref;
}

QString templatePath()
{
    return QStringLiteral(VESK_PROGRAM_DIR "/Database/Vesk.mdb");
}

QString languagePath()
{
    return QStringLiteral(VESK_PROGRAM_DIR "/Database/VeskLanguage.mdb");
}

QString newProject(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile::remove(path);
    QFile::copy(templatePath(), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

bool loadLanguage()
{
    return CaricaLinguaDaFile(languagePath());
}

} // namespace vesk::test

namespace vesk::test {
QList<int> unknownRequestedIds()
{
    QSet<int> known;
    for (const RigaLingua &r : tabellaLingua())
        known.insert(r.id);
    QList<int> out;
    for (int id : idRichiesti())
        if (!known.contains(id))
            out << id;
    return out;
}

QString testoPiano(QString testo)
{
    return testo.replace(QChar(0x00a0), QLatin1Char(' ')).remove(QChar(0x2060));
}

QString aCapoSbagliato(const QLabel *l)
{
    if (!l->wordWrap())
        return {};
    const QString t = l->text();
    QTextLayout layout(t, l->font());
    QTextOption opzione;
    opzione.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(opzione);
    const qreal larghezza = l->contentsRect().width() - 2 * l->margin();
    QList<int> inizi;
    QString largo;
    layout.beginLayout();
    for (QTextLine riga = layout.createLine(); riga.isValid(); riga = layout.createLine()) {
        riga.setLineWidth(larghezza);
        inizi << riga.textStart();
        if (riga.naturalTextWidth() > larghezza + 0.5)
            largo = testoPiano(t.mid(riga.textStart(), riga.textLength()));
    }
    layout.endLayout();
    if (!largo.isEmpty())
        return QStringLiteral("wider than the label: ") + largo;
    // The brackets that hold no other.
    QList<QPair<int, int>> unita;
    static const QRegularExpression parentesi(QStringLiteral("\\([^()]*\\)"));
    for (auto it = parentesi.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        unita.append({int(m.capturedStart()), int(m.capturedEnd())});
    }
    for (int p : inizi.mid(1)) {
        const QString prima = t.left(p).trimmed(), dopo = t.mid(p);
        bool male = !prima.isEmpty() && prima.endsWith(u'/');
        male = male || (!prima.isEmpty() && prima.back().isDigit() && !dopo.isEmpty() && dopo.front().isLetter());
        for (const auto &[a, b] : unita)
            male = male || (a < p && p < b);
        if (male)
            return testoPiano(t.left(p)) + QStringLiteral(" | ") + testoPiano(dopo);
    }
    return {};
}

void istantanea(QWidget *w, const QString &nome, Presa presa)
{
    const QString dir = qEnvironmentVariable("VESK_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    const QString file = dir + QLatin1Char('/') + nome + QStringLiteral(".png");
    if (presa == Presa::Schermo) {
        // The OpenGL view draws on later turns of the event loop.
        QTest::qWait(300);
        const QPoint o = w->mapToGlobal(QPoint(0, 0));
        w->screen()->grabWindow(0, o.x(), o.y(), w->width(), w->height()).save(file);
        return;
    }
    QCoreApplication::processEvents();
    w->grab().save(file);
}

} // namespace vesk::test
