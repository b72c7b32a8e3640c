// The language table and the text lookup by id.
#include "language.h"

#include "common/vesk.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QHash>
#include <QSet>
#include <optional>

namespace vesk {

namespace {

struct Tabella {
    QVector<RigaLingua> righe{RigaLingua{}};
    QHash<int, int> indice; // id -> first row holding it
    QSet<int> richiesti;
    bool caricata = false;

    void reset()
    {
        righe = {RigaLingua{}};
        indice.clear();
        caricata = false;
    }
};

Tabella &tab()
{
    static Tabella t;
    return t;
}

} // namespace

Impostazioni::Impostazioni() : QSettings(QStringLiteral("VESK"), QStringLiteral("VESK")) {}

const QVector<RigaLingua> &tabellaLingua()
{
    return tab().righe;
}

QVector<int> idRichiesti()
{
    const QSet<int> &r = tab().richiesti;
    return QVector<int>(r.begin(), r.end());
}

namespace {

// The rows of a language database; nullopt when the file is not one (not a
// database, no LANGUAGE table, a view in its place, a column missing, an id
// that is not a whole number from 0 to 2^31-1), which counts as not found.
std::optional<QVector<RigaLingua>> leggiLingua(const QString &path)
{
    try {
        auto db = db::Database::open(path, QStringLiteral("LANGUAGE"));
        // A view could run without end; only a stored table is read.
        if (!db->isTable(QStringLiteral("LANGUAGE")))
            return std::nullopt;
        db::Recordset r = db->openRecordset(QStringLiteral("SELECT id, Italiano, Inglese FROM LANGUAGE"));
        QVector<RigaLingua> righe;
        righe.reserve(r.recordCount());
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            const QVariant id = r.value(0);
            double numero = -1;
            if (id.typeId() == QMetaType::LongLong || id.typeId() == QMetaType::Double)
                numero = id.toDouble();
            if (!(numero >= 0 && numero <= 2147483647.0 && numero == double(qint64(numero))))
                return std::nullopt;
            righe.append({int(numero), r.value(1).toString(), r.value(2).toString()});
        }
        return righe;
    } catch (const db::DbError &) {
        return std::nullopt;
    }
}

void installa(QVector<RigaLingua> righe)
{
    Tabella &t = tab();
    t.righe = std::move(righe);
    t.indice.clear();
    for (int i = 0; i < t.righe.size(); ++i)
        if (!t.indice.contains(t.righe.at(i).id))
            t.indice.insert(t.righe.at(i).id, i);
    t.caricata = true;
}

// Keeps the path for the next starts. An unchanged path is not written
// again: that write would cost a synchronous file flush at every start.
void ricordaPercorso(const QString &path)
{
    Impostazioni s;
    if (s.value(QStringLiteral("DBLang/Path")).toString() != path)
        s.setValue(QStringLiteral("DBLang/Path"), path);
}

// Where the load would leave the program without a single text (the user
// went on without a file, or the file chosen is missing or empty): the
// language file of the program's own folder, when it holds a usable one,
// for this run. Its path is kept only at a first start, where nothing was
// stored: a stored path that was not reachable (a network folder away for
// a while) stays, to be found again at the next start.
bool caricaLinguaProgramma(bool primoAvvio)
{
    const QString path = percorsoLinguaProgramma();
    if (!CaricaLinguaDaFile(path))
        return false;
    if (primoAvvio)
        ricordaPercorso(path);
    return true;
}

} // namespace

bool CaricaLinguaDaFile(const QString &path)
{
    auto righe = leggiLingua(path);
    if (!righe || righe->isEmpty())
        return false;
    installa(std::move(*righe));
    return true;
}

bool CaricaLingua(QWidget *owner)
{
    tab().reset();
    QString path = Impostazioni().value(QStringLiteral("DBLang/Path")).toString();
    const bool primoAvvio = path.isEmpty();
    bool chiesto = false;
    MsgResult risposta = MsgResult::Cancel;
    bool vaiAllaScelta = path.isEmpty();
    for (;;) {
        if (!vaiAllaScelta) {
            // A file that exists but is no language database counts as not found.
            auto righe = !path.isEmpty() && QFileInfo(path).isFile() ? leggiLingua(path) : std::nullopt;
            if (righe) {
                if (righe->isEmpty())
                    return caricaLinguaProgramma(primoAvvio); // an empty table: its path is not stored
                installa(std::move(*righe));
                ricordaPercorso(path);
                return true;
            }
            if (chiesto)
                return caricaLinguaProgramma(primoAvvio);
            msgBox(QStringLiteral("ATTENZIONE! Il file ") + path
                       + QStringLiteral(" non  è stato trovato.\nSelezionare il percorso."),
                   MsgIcon::Warning, QString(), MsgButtons::Ok, owner);
        }
        vaiAllaScelta = false;
        do {
            path = ScegliDBLingua(owner);
            if (path.isEmpty()) {
                risposta = msgBox(QStringLiteral("ATTENZIONE! Non è stato selezionato alcun DB per la "
                                                 "lingua.\n\nContinuare?"),
                                  MsgIcon::Question, QStringLiteral("Language DB path"),
                                  MsgButtons::YesNo, owner);
                chiesto = true;
            }
        } while (risposta != MsgResult::Yes && path.isEmpty());
    }
}

QString TestoDaId(int id)
{
    Tabella &t = tab();
    t.richiesti.insert(id);
    const auto it = t.indice.constFind(id);
    if (it == t.indice.constEnd())
        return QString();
    const RigaLingua &r = t.righe.at(*it);
    return modVesk().iLingua == 2 ? r.inglese : r.italiano;
}

QString BandieraLingua()
{
    return modVesk().iLingua == 2 ? QStringLiteral("ITA") : QStringLiteral("ENG");
}

void ApplicaTraduzioniQt()
{
    static QTranslator *traduttore = nullptr;
    if (!QCoreApplication::instance())
        return;
    if (traduttore) {
        QCoreApplication::removeTranslator(traduttore);
        delete traduttore;
        traduttore = nullptr;
    }
    if (modVesk().iLingua == 2)
        return; // Qt's own texts are English
    auto *t = new QTranslator;
    // Debian's Qt translation package puts them in Qt's translations folder.
    if (t->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(t);
        traduttore = t;
    } else {
        delete t; // without the package Qt's texts stay English
    }
}

QString CambiaLingua()
{
    modVesk().iLingua = modVesk().iLingua == 1 ? 2 : 1;
    ApplicaTraduzioniQt();
    return BandieraLingua();
}

QString VerificaFileLingua(const QString &percorso)
{
    QString p = percorso;
    const qsizetype nul = p.indexOf(QChar(0));
    if (nul >= 0)
        p.truncate(nul);
    if (p.size() < 12)
        return QString();
    return p.right(12).compare(QLatin1String("Language.mdb"), Qt::CaseInsensitive) == 0 ? p : QString();
}

QString ScegliDBLingua(QWidget *owner)
{
    FileDialogRequest r;
    r.owner = owner;
    // The title names the file that is wanted; the first filter shows only
    // language files, so the template Vesk.mdb beside it is not offered.
    r.title = QStringLiteral("VESK - Language DB (VeskLanguage.mdb)");
    r.directory = cartellaProgramma() + QStringLiteral("Database");
    r.filters = {QStringLiteral("Language DataBase (*Language.mdb)"), QStringLiteral("Tutti i Files (*.*)")};
    const QString chosen = prompts().fileDialog(r);
    if (chosen.isEmpty())
        return QString();
    const QString verificato = VerificaFileLingua(chosen);
    if (verificato.isEmpty())
        // Said before the question that follows, which would otherwise read
        // as if nothing had been chosen. No table is loaded yet: the text is
        // the program's own, in its starting language.
        msgBox(QStringLiteral("ATTENZIONE! Il file ") + QFileInfo(chosen).fileName()
                   + QStringLiteral(" non è un DB della lingua: il nome del file deve finire con "
                                    "\"Language.mdb\" (per esempio VeskLanguage.mdb nella cartella Database)."),
               MsgIcon::Warning, QStringLiteral("Language DB path"), MsgButtons::Ok, owner);
    return verificato;
}

} // namespace vesk
