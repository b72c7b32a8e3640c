// The one run loader every calculation starts from.
#include "run/esecuzione.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/messaggio.h"
#include "common/vesk.h"
#include "platform/db/database.h"
#include "run/avvisi.h"

#include <QHash>
#include <QSet>

namespace vesk {

namespace {

QString nomeTabella(TabellaRiga t)
{
    switch (t) {
    case TabellaRiga::Esposizione: return QStringLiteral("ParametriEsposizioneUmana");
    case TabellaRiga::Sito: return QStringLiteral("ParametriSito");
    case TabellaRiga::Modello: return QStringLiteral("CARATTERISTICHESITO");
    }
    return {};
}

CaricamentoEsecuzione arresto(Messaggio m)
{
    CaricamentoEsecuzione c;
    c.arresto = std::move(m);
    return c;
}

} // namespace

bool Esecuzione::lnaplPresente() const
{
    for (const SostanzaEsecuzione &s : sostanze)
        if (db::readNumber(s.salvate.Lnapl) == 1.0)
            return true;
    return false;
}

bool Esecuzione::eluatoPresente() const
{
    double somma = 0;
    for (const SostanzaEsecuzione &s : sostanze)
        somma += NumeroDaTesto(s.salvate.ConcEluato);
    return somma > 0;
}

bool campoSitoDeiPercorsiUmani(const SiteField &f, const Esecuzione &e)
{
    if (f.member == &SiteParams::AcquaNelNonSat)
        return true;
    QVector<Receptor> recettori;
    if (CaratteristicheSito::attivo(e.modello.DestRes))
        recettori << Receptor::Adulti << Receptor::Bambini;
    if (CaratteristicheSito::attivo(e.modello.DestInd))
        recettori << Receptor::Lavoratori;
    const bool lnapl = e.lnaplPresente();
    for (Percorso p : kPercorsi)
        if (e.modello.percorsoAttivo(p, lnapl))
            for (Receptor r : recettori)
                if (sitoLetto(p, r, f.member))
                    return true;
    return false;
}

QString testoSostanzaMancante(const QVariant &idContaminante, const QString &nome)
{
    QStringList parti{TestoDaId(309).trimmed(), idContaminante.toString(), nome.trimmed(),
                      TestoDaId(310).trimmed()};
    parti.removeAll(QString());
    return parti.join(QLatin1Char(' '));
}

QString testoSostanzaMancante(const QVariant &idContaminante, const QString &nome,
                              const QString &primaDi310)
{
    return TestoDaId(309) + QLatin1Char(' ') + idContaminante.toString() + QLatin1Char(' ') + nome
           + primaDi310 + TestoDaId(310);
}

CaricamentoEsecuzione CaricaEsecuzione(db::Database &db, const OpzioniEsecuzione &o)
{
    try {
        // Each table is checked for its row before any value is read.
        db::Recordset righe[3];
        for (TabellaRiga t : o.ordine) {
            db::Recordset rs = db.openRecordset(nomeTabella(t));
            if (rs.eof())
                return arresto(avvisoDatiMancanti());
            righe[int(t)] = std::move(rs);
        }
        Esecuzione e;
        e.modello = LeggiCaratteristicheSito(righe[int(TabellaRiga::Modello)]);
        if (o.prosegui && !o.prosegui(e.modello))
            return {};

        if (o.esposizione) {
            const ExposureLoad x = LeggiParametriEsposizione(righe[int(TabellaRiga::Esposizione)]);
            if (!x)
                return arresto(erroreCaricamento(*x.error));
            e.esposizione = *x;
            e.esposizioneNulla = x.nullFields;
        }
        // The name column is one of two fixed names, never input.
        const QString colonnaNome =
            o.colonnaNome == QLatin1String("Description") || o.colonnaNome == QLatin1String("Descrizione")
                ? o.colonnaNome
                : colonnaDescrizione();

        // The library rows of the whole selection, in one read, only the
        // columns the run uses (those the file lacks are left out of the
        // query and reported per substance, or read Null when extra).
        QSet<QString> presenti;
        for (const auto &c : db.columns(QStringLiteral("Contaminanti")))
            presenti.insert(c.first.toLower());
        QStringList elenco{QStringLiteral("ID")};
        for (const QString &c : contaminantColumns())
            if (presenti.contains(c.toLower()))
                elenco << c;
        QVector<int> posizioniExtra;
        for (const QString &c : o.colonneLibreria) {
            if (presenti.contains(c.toLower())) {
                posizioniExtra << int(elenco.size());
                elenco << c;
            } else {
                posizioniExtra << -1;
            }
        }
        db::Recordset lib = db.openRecordset(
            QStringLiteral("SELECT ") + elenco.join(QStringLiteral(", "))
            + QStringLiteral(" FROM Contaminanti WHERE ID IN "
                             "(SELECT IDContaminante FROM ContaminantiSelezionati)"));
        const ContaminantColumns colonne(lib);
        auto archivio = std::make_shared<QVector<Loaded<Contaminant>>>();
        archivio->reserve(lib.recordCount());
        QHash<qint64, int> perChiave;
        QHash<qint64, QVariantList> extraPerChiave;
        for (lib.moveFirst(); !lib.eof(); lib.moveNext()) {
            const qint64 chiave = lib.value(0).toLongLong();
            perChiave.insert(chiave, int(archivio->size()));
            archivio->push_back(LeggiContaminante(lib, colonne));
            if (!posizioniExtra.isEmpty()) {
                QVariantList extra;
                extra.reserve(posizioniExtra.size());
                for (int p : posizioniExtra)
                    extra << (p < 0 ? QVariant() : lib.value(p));
                extraPerChiave.insert(chiave, extra);
            }
        }

        db::Recordset sel = db.openRecordset(
            QStringLiteral("SELECT id, IDContaminante, ConcSuoloSuperficiale, ConcSuoloProfondo, "
                           "ConcFalda, ConcEluato, Lnapl, ConcSuolo, ")
            + colonnaNome
            + QStringLiteral(" FROM ContaminantiSel ORDER BY Descrizione COLLATE ITALIANO, id"));
        e.sostanze.reserve(sel.recordCount());
        for (sel.moveFirst(); !sel.eof(); sel.moveNext()) {
            SostanzaEsecuzione s;
            s.idSelezione = sel.value(0).toLongLong();
            s.idContaminante = sel.value(1);
            s.salvate = {sel.value(2), sel.value(3), sel.value(4), sel.value(5), sel.value(6),
                         sel.value(7)};
            s.nome = sel.value(8).toString();
            if (!s.idContaminante.isNull()) {
                const auto i = perChiave.constFind(s.idContaminante.toLongLong());
                if (i != perChiave.cend()) {
                    s.libreria = &archivio->at(*i);
                    s.extra = extraPerChiave.value(i.key());
                }
            }
            e.sostanze.push_back(std::move(s));
        }
        e.archivio = std::move(archivio);

        const Loaded<SiteParams> sito =
            o.campoSitoRichiesto
                ? CaricaParametriSito(righe[int(TabellaRiga::Sito)],
                                      [&](const SiteField &f) { return o.campoSitoRichiesto(f, e); })
                : CaricaParametriSito(righe[int(TabellaRiga::Sito)], o.usiSito);
        if (!sito)
            return arresto(erroreCaricamento(*sito.error));
        e.sito = *sito;
        for (SostanzaEsecuzione &s : e.sostanze)
            s.concentrazioni = Concentrazioni(s.salvate, e.sito);
        CaricamentoEsecuzione c;
        c.esecuzione = std::move(e);
        return c;
    } catch (const db::DbError &err) {
        return arresto(erroreCalcolo(err.number(), descrizioneErroreDb(err)));
    }
}

} // namespace vesk
