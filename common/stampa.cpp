// The print of a window's grid through its staging table and report template.
#include "common/stampa.h"
#include "platform/errors.h"

#include "common/language.h"
#include "common/messaggio.h"
#include "common/vesk.h"
#include "platform/db/database.h"
#include "platform/report/report.h"
#include "platform/ui/prompts.h"

#include <QFileInfo>

namespace vesk {

namespace {

QString cartellaReport()
{
    QString dir = modVesk().sPercorsoReport;
    if (dir.isEmpty())
        dir = cartellaProgramma() + QStringLiteral("crystal/");
    if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\')))
        dir += QLatin1Char('/');
    return dir;
}

// Same shape as every trapped failure: the lead (text 357, a failed print),
// number, line break, description.
bool errore(int numero, const QString &descrizione, QWidget *owner)
{
    msgBox(testoErrore(357, numero, descrizione),
           MsgIcon::Critical, QStringLiteral("VESK"), MsgButtons::Ok, owner);
    return false;
}

// A fixed error: its description in the program's language, then ": " and
// the detail.
bool errore(Error e, const QString &dettaglio, QWidget *owner)
{
    return errore(errorNumber(e), testoDescrizioneErrore(e) + QStringLiteral(": ") + dettaglio, owner);
}

// Empties the staging table and writes the rows, all or none.
void riempi(db::Database &db, const QString &nome, const QVector<QStringList> &righe,
            const QStringList &campi)
{
    db::Transaction tr(db);
    db.execute(QStringLiteral("DELETE FROM ") + nome);
    db::Recordset rs = db.openRecordset(nome);
    for (const QStringList &riga : righe) {
        rs.addNew();
        if (campi.isEmpty()) {
            for (int c = 0; c < riga.size(); ++c)
                rs.setValue(c + 1, riga.at(c));
        } else {
            for (int c = 0; c < riga.size() && c < campi.size(); ++c)
                rs.setValue(campi.at(c), riga.at(c));
        }
        rs.append();
    }
    tr.commit();
}

// An empty staging table made as the project's, in a database of its own in
// memory, so that the rows are written and read as they would be there.
std::unique_ptr<db::Database> tabellaInMemoria(db::Database &progetto, const QString &nome)
{
    const QString sql = progetto
                            .scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' "
                                                   "AND name = ? COLLATE NOCASE"),
                                    {nome})
                            .toString();
    if (sql.isEmpty())
        throw db::DbError::missingTable(nome);
    auto memoria = db::Database::create(QStringLiteral(":memory:"));
    memoria->execute(sql);
    return memoria;
}

} // namespace

const QStringList &tabelleStampa()
{
    static const QStringList t{
        QStringLiteral("StampaConcSuolo"),     QStringLiteral("StampaRischiFalda"),
        QStringLiteral("StampaRischiUomo"),    QStringLiteral("StampaTossicologici"),
        QStringLiteral("StampaChimicoFisici"), QStringLiteral("StampaSitoGenerali"),
        QStringLiteral("StampaEspoUmana")};
    return t;
}

bool StampaGriglia(db::Database &db, const QString &tabella, const QString &modello,
                   const QVector<QStringList> &righe, const QMap<QString, QString> &valori,
                   const QStringList &campi, QWidget *owner)
{
    // Only a name of the fixed list ever reaches the DELETE statement.
    QString nome;
    for (const QString &t : tabelleStampa())
        if (t.compare(tabella.trimmed(), Qt::CaseInsensitive) == 0)
            nome = t;
    if (nome.isEmpty())
        return errore(Error::TableNotFound, tabella, owner);

    const QString percorso = cartellaReport() + modello;
    if (modello.isEmpty() || QFileInfo(modello).fileName() != modello || !QFileInfo::exists(percorso))
        return errore(Error::FileNotFound, percorso, owner);
    ReportTemplate modelloReport;
    QString motivo;
    if (!modelloReport.load(percorso, &motivo))
        return errore(Error::PathAccess, percorso + QStringLiteral(": ") + motivo, owner);

    try {
        if (!db.hasTable(nome))
            throw db::DbError::missingTable(nome);
        // The rows go into the project's staging table; a project that takes
        // no write (read-only, held by another program, a full disk) is
        // printed all the same, from a copy of the table in memory.
        std::unique_ptr<db::Database> memoria;
        db::Database *tappa = &db;
        const auto inMemoria = [&] {
            memoria = tabellaInMemoria(db, nome);
            tappa = memoria.get();
            riempi(*tappa, nome, righe, campi);
        };
        if (db.readOnly()) {
            inMemoria();
        } else {
            try {
                riempi(db, nome, righe, campi);
            } catch (const db::DbError &e) {
                if (e.kind() != db::DbError::ReadOnly && e.kind() != db::DbError::Busy
                    && e.kind() != db::DbError::Full)
                    throw;
                inMemoria();
            }
        }
        Report report = Report::fromTable(modelloReport, *tappa, nome, valori);
        // The PDF goes beside the project by default, named after the print,
        // and the user is told where it was written, or that it could not be.
        const QFileInfo progetto(db.path());
        report.setPdf(progetto.absolutePath(),
                      progetto.completeBaseName() + QLatin1Char('_') + QFileInfo(modello).completeBaseName()
                          + QStringLiteral(".pdf"),
                      [](const QString &path, bool scritto, QWidget *finestra) {
                          msgBox(TestoDaId(scritto ? 336 : 358) + QLatin1Char('\n') + path,
                                 scritto ? MsgIcon::Information : MsgIcon::Critical, QStringLiteral("VESK"),
                                 MsgButtons::Ok, finestra);
                      });
        mostraReport(report, owner);
    } catch (const db::DbError &e) {
        return errore(e.number(), descrizioneErroreDb(e), owner);
    }
    return true;
}

QMap<QString, QString> ValoriIntestazioni(const QStringList &intestazioni,
                                          const QVector<QStringList> &righe)
{
    QMap<QString, QString> valori;
    if (righe.isEmpty())
        return valori;
    for (int c = 0; c < intestazioni.size(); ++c)
        valori.insert(QStringLiteral("colonna%1").arg(c), intestazioni.at(c).trimmed());
    return valori;
}

bool StampaGrigliaFinestra(db::Database &db, const QString &tabella, const QString &modello,
                           QVector<QStringList> righe, const QString &intestazione,
                           const QString &sito, QMap<QString, QString> altri, QWidget *owner)
{
    const QStringList intestazioni = righe.isEmpty() ? QStringList() : righe.takeFirst();
    QMap<QString, QString> valori = ValoriIntestazioni(intestazioni, righe);
    valori.insert(QStringLiteral("intestazione"), intestazione);
    valori.insert(QStringLiteral("sito"), sito);
    for (auto it = altri.cbegin(); it != altri.cend(); ++it)
        valori.insert(it.key(), it.value());
    return StampaGriglia(db, tabella, modello, righe, valori, {}, owner);
}

QString TestoSito(const QString &nomeSito, const QString &percorso, const QDate &data)
{
    const QString giorno = QString::asprintf("%02d-%02d-%04d", data.month(), data.day(), data.year());
    return nomeSito + QStringLiteral(" - ") + giorno + QStringLiteral(" - ") + percorso;
}

} // namespace vesk
