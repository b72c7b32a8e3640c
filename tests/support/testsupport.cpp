/*
 * Sets up and inspects the state a GUI test runs in. statoIniziale and TempSettings reset the
 * shared ModVesk state and redirect QSettings, and newProject copies the template for each test.
 * SolaLettura removes write access, both the file permissions and, for this thread, the DAC
 * override capability, and gives it back in its destructor. scriviSopraNascosto swaps a project's
 * bytes under an open window while keeping its size, modification time and two header fields;
 * salvaSuAltroProgetto then clicks save and checks the program notices. The rest reads state back:
 * catalogue texts, screens, label line breaks, screenshots and the paste data table.
 */
#include "testsupport.h"

#include "common/language.h"
#include "common/vesk.h"
#include "common/window.h"
#include "platform/db/database.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QScreen>
#include <QTest>
#include <QSettings>
#include <QTest>
#include <QTextLayout>
#include <QWidget>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vesk::test {

namespace {

// Both folders come from the build's VESK_PROGRAM_DIR with a trailing slash, so file names can be
// appended to them directly.
void cartelleProgramma()
{
    modVesk().sPercorsoProgramma = QStringLiteral(VESK_PROGRAM_DIR "/");
    modVesk().sPercorsoReport = QStringLiteral(VESK_PROGRAM_DIR "/crystal/");
}

} // namespace

void statoIniziale(Separatore separatore)
{
    ModVesk &m = modVesk();
    m.sPercorsoDB.clear();
    m.sDettoSolaLettura.clear();
    cartelleProgramma();
    // Language 1 selects the Italian texts, whatever a previous test chose.
    m.iLingua = 1;
    const bool virgola = separatore == Separatore::Virgola;
    // The two separators are always opposite: a comma decimal pairs with a point for the other,
    // and the reverse.
    m.iSepDecimale = virgola ? ',' : '.';
    m.iSepAltro = virgola ? '.' : ',';
    // Scripted prompts forget what was asked and what was left to answer.
    if (auto *s = dynamic_cast<ScriptedPrompts *>(&prompts())) {
        s->answers.clear();
        s->files.clear();
        s->shown.clear();
        s->dialogs.clear();
        s->onMessage = {};
    }
}

TempSettings::TempSettings()
{
    // INI becomes the default and both formats point at the temporary folder, so no test touches
    // the user's real settings.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    cartelleProgramma();
}

namespace {

// The administrator's override of file permissions in this thread's
// effective set: read, or set on or off (within what the process may hold).
bool overrideDac(const bool *attiva)
{
    // Version 3 of the capability interface fills two data structures, 64 bits in all, and pid 0
    // means the calling thread.
    __user_cap_header_struct testa{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct dati[2] = {};
    if (syscall(SYS_capget, &testa, dati) != 0)
        return false;
    // CAP_DAC_OVERRIDE is below 32, so its bit lives in the first structure only.
    const unsigned bit = 1u << CAP_DAC_OVERRIDE;
    const bool prima = dati[0].effective & bit;
    // A null pointer only reads the set. The result is always the state before any change, and
    // false when capget fails.
    if (attiva) {
        dati[0].effective = *attiva ? (dati[0].effective | bit) : (dati[0].effective & ~bit);
        syscall(SYS_capset, &testa, dati);
    }
    return prima;
}

} // namespace

SolaLettura::SolaLettura(const QString &file, bool cartella) : m_file(file)
{
    // The original permission bits are saved before the write bits are cleared, so the destructor
    // can restore them exactly.
    m_permessiFile = unsigned(QFile::permissions(file));
    QFile::setPermissions(file, QFile::permissions(file) & ~(QFile::WriteOwner | QFile::WriteUser
                                                           | QFile::WriteGroup | QFile::WriteOther));
    // A read-only folder also stops files from being created or renamed in it.
    if (cartella) {
        m_cartella = QFileInfo(file).absolutePath();
        m_permessiCartella = unsigned(QFile::permissions(m_cartella));
        QFile::setPermissions(m_cartella, QFile::permissions(m_cartella)
                                              & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup
                                                  | QFile::WriteOther));
    }
    // The override is switched off last, and m_privilegio records whether it had been on, so the
    // destructor turns it back on only in that case.
    const bool spenta = false;
    m_privilegio = overrideDac(&spenta);
}

SolaLettura::~SolaLettura()
{
    if (m_privilegio) {
        const bool accesa = true;
        overrideDac(&accesa);
    }
    if (!m_cartella.isEmpty())
        QFile::setPermissions(m_cartella, QFile::Permissions(m_permessiCartella));
    QFile::setPermissions(m_file, QFile::Permissions(m_permessiFile));
}

ScriptedPrompts &scriptPrompts()
{
    // Ownership moves into setPrompts. The reference is taken first because p is empty after the
    // move.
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
    // QFile::copy refuses an existing destination, so a leftover file is removed first. Owner read
    // and write then make the copy writable whatever the template's mode.
    QFile::remove(path);
    QFile::copy(templatePath(), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

QByteArray contenuto(const QString &percorso)
{
    QFile f(percorso);
    // A file that cannot be opened gives an empty array, just as an empty file does.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool dopoIlTicDelFile(const QString &path)
{
    // The probe is rewritten in a loop until its status-change time is later than the target's.
    // Each open truncates it, so it stays one byte. With a coarse clock tick, every write inside
    // the same tick keeps the same time, so the loop continues.
    const QDateTime prima = QFileInfo(path).metadataChangeTime();
    const QString sonda = path + QStringLiteral(".sonda");
    do {
        QFile f(sonda);
        if (!f.open(QIODevice::WriteOnly) || f.write("x") != 1)
            return false;
    } while (QFileInfo(sonda).metadataChangeTime() <= prima);
    QFile::remove(sonda);
    return true;
}

bool scriviSopraNascosto(const QString &path, const std::function<void(db::Database &)> &cambia)
{
    // Size, modification time and bytes are captured before anything changes, for the restore and
    // the final check.
    const QFileInfo prima(path);
    const QByteArray vecchio = contenuto(path);
    const QString altro = path + QStringLiteral(".altro");
    // A leftover copy would make QFile::copy fail.
    QFile::remove(altro);
    if (!QFile::copy(path, altro))
        return false;
    // The opened database is a temporary destroyed at the end of this statement, so it is closed
    // before its bytes are read.
    cambia(*db::Database::open(altro));
    QByteArray nuovo = contenuto(altro);
    QFile::remove(altro);
    // The other project must fit into exactly the old file's length, or the size would give it
    // away.
    if (nuovo.size() != vecchio.size())
        return false;
    nuovo.replace(24, 4, vecchio.mid(24, 4)); // the change counter
    nuovo.replace(92, 4, vecchio.mid(92, 4)); // and the version it is valid for
    // So that the write below shows in the status-change time.
    if (!dopoIlTicDelFile(path))
        return false;
    QFile f(path);
    // In place: the same file, not another put there.
    if (!f.open(QIODevice::ReadWrite) || f.write(nuovo) != nuovo.size()
        || !f.setFileTime(prima.lastModified(), QFileDevice::FileModificationTime))
        return false;
    f.close();
    return QFileInfo(path).lastModified() == prima.lastModified() && QFileInfo(path).size() == prima.size();
}

QString salvaSuAltroProgetto(QWidget *finestra, ScriptedPrompts &prompts,
                             const std::function<void(db::Database &)> &cambia)
{
    const QString path = modVesk().sPercorsoDB;
    if (!scriviSopraNascosto(path, cambia))
        return QStringLiteral("another project could not be written over the file");
    // This is the snapshot of the file as the other project left it; after the click it must still
    // match byte for byte.
    const QByteArray altro = contenuto(path);
    auto *salva = finestra->findChild<QWidget *>(QStringLiteral("imgSalva"));
    if (!salva || !salva->isVisible())
        return QStringLiteral("no save image to click");
    // Earlier messages are cleared so only this click's are compared; exactly one, the
    // changed-project text, passes.
    prompts.shown.clear();
    QTest::mouseClick(salva, Qt::LeftButton);
    QStringList detti;
    for (const ScriptedPrompts::Shown &s : std::as_const(prompts.shown))
        detti << s.text;
    if (detti != QStringList{TestoDaId(kTestoProgettoCambiato)})
        return QStringLiteral("said: ") + detti.join(QStringLiteral(" | "));
    if (!finestra->isVisible())
        return QStringLiteral("the window closed");
    if (contenuto(path) != altro)
        return QStringLiteral("the file was written");
    return {};
}

QString nomeDelTest()
{
    QString nome = QString::fromLatin1(QTest::currentTestFunction());
    // Spaces in the data tag become underscores. For example, function apri with tag "it spazi"
    // gives "apri-it_spazi.mdb", and without a tag the name is "apri.mdb".
    const QString riga = QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
    if (!riga.isEmpty())
        nome += QLatin1Char('-') + riga;
    return nome + QStringLiteral(".mdb");
}

bool loadLanguage()
{
    return CaricaLinguaDaFile(languagePath());
}

QScreen *schermo(const QSize &dimensione)
{
    // The first screen whose geometry size matches exactly is returned; the result is null when
    // none matches.
    for (QScreen *s : QGuiApplication::screens())
        if (s->geometry().size() == dimensione)
            return s;
    return nullptr;
}

QScreen *desktop()
{
    return schermo(QSize(1600, 1000));
}

QString testoDellaLingua(int id, int lingua)
{
    // Language 2 picks the English text and any other value the Italian. An id missing from the
    // catalogue gives an empty string.
    for (const RigaLingua &r : tabellaLingua())
        if (r.id == id)
            return lingua == 2 ? r.inglese : r.italiano;
    return QString();
}

} // namespace vesk::test

namespace vesk::test {
QList<int> unknownRequestedIds()
{
    // Catalogue ids go into a set first; each requested id is then kept only when the set lacks
    // it, in idRichiesti's order.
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
    // U+00A0 no-break spaces become plain spaces and U+2060 word joiners are removed.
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
    // The wrap width is the contents rectangle less the margin on both sides.
    const qreal larghezza = l->contentsRect().width() - 2 * l->margin();
    QList<int> inizi;
    QString largo;
    layout.beginLayout();
    for (QTextLine riga = layout.createLine(); riga.isValid(); riga = layout.createLine()) {
        riga.setLineWidth(larghezza);
        inizi << riga.textStart();
        // Half a pixel of slack absorbs rounding in text widths. Only the last over-wide line is
        // reported.
        if (riga.naturalTextWidth() > larghezza + 0.5)
            largo = testoPiano(t.mid(riga.textStart(), riga.textLength()));
    }
    layout.endLayout();
    if (!largo.isEmpty())
        return QStringLiteral("wider than the label: ") + largo;
    // The brackets that hold no other.
    QList<QPair<int, int>> unita;
    // The pattern matches only brackets with no bracket inside: "(cm²/s)" in "Flux (cm²/s)" gives
    // its start and end offsets.
    static const QRegularExpression parentesi(QStringLiteral("\\([^()]*\\)"));
    for (auto it = parentesi.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        unita.append({int(m.capturedStart()), int(m.capturedEnd())});
    }
    // The first line starts at 0 and is not a break. Each later start p splits the text into
    // t.left(p) and t.mid(p).
    for (int p : inizi.mid(1)) {
        const QString prima = t.left(p).trimmed(), dopo = t.mid(p);
        bool male = !prima.isEmpty() && prima.endsWith(u'/');
        // trimmed drops the space before the break. A break after "10" with "mg" next is wrong,
        // and so is one after "cm²/".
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
    // Without VESK_SCREENSHOTS nothing is saved, so no check can depend on a picture.
    if (dir.isEmpty())
        return;
    const QString file = dir + QLatin1Char('/') + nome + QStringLiteral(".png");
    if (presa == Presa::Schermo) {
        // The OpenGL view draws on later turns of the event loop.
        QTest::qWait(300);
        // The widget's global top-left and size are grabbed from its screen's whole desktop, which
        // is window id 0.
        const QPoint o = w->mapToGlobal(QPoint(0, 0));
        w->screen()->grabWindow(0, o.x(), o.y(), w->width(), w->height()).save(file);
        return;
    }
    QCoreApplication::processEvents();
    w->grab().save(file);
}

void casiDiIncolla()
{
    QTest::addColumn<int>("separatore"); // the locale's: 44 Italian, 46 English
    QTest::addColumn<QString>("appunti");
    QTest::addColumn<QString>("mostrato");
    QTest::addColumn<double>("salvato");
    for (int sep : {44, 46}) {
        const char *l = sep == 44 ? "it" : "en";
        // v is the locale's separator as a character, so both "2,5E-3" and "2.5E-3" are expected
        // to show with it.
        const QString v{QChar(char16_t(sep))};
        QTest::addRow("%s 1E-05", l) << sep << "1E-05" << "1E-05" << 1e-05;
        QTest::addRow("%s 2,5E-3", l) << sep << "2,5E-3" << "2" + v + "5E-3" << 2.5e-3;
        QTest::addRow("%s 2.5E-3", l) << sep << "2.5E-3" << "2" + v + "5E-3" << 2.5e-3;
        QTest::addRow("%s spazi", l) << sep << " 5 " << "5" << 5.0;
        // Negatives, values beyond double range either way, letters, two separators and thousands
        // grouping are refused: the box shows empty and 0 is saved.
        QTest::addRow("%s meno", l) << sep << "-3" << "" << 0.0;
        QTest::addRow("%s oltre i double", l) << sep << "1e999" << "" << 0.0;
        QTest::addRow("%s sotto i double", l) << sep << "1e-999" << "" << 0.0;
        QTest::addRow("%s lettere", l) << sep << "abc" << "" << 0.0;
        QTest::addRow("%s due separatori", l) << sep << "1,2,3" << "" << 0.0;
        QTest::addRow("%s migliaia", l) << sep << "1.234,5" << "" << 0.0;
    }
}

} // namespace vesk::test
