// The one run loader every calculation starts from.
#include "run/esecuzione.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/messaggio.h"
#include "common/vesk.h"
#include "platform/db/database.h"
#include "run/avvisi.h"

#include <QSet>

#include <algorithm>
#include <numeric>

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

// The place of each row of `rs` in the order ORDER BY <nome> COLLATE
// ITALIANO, <id> gives, made once from the values read: Null first, then
// numbers, texts in the collation's order (db::compareItalian, its key made
// once per row), blobs; equal names by id. `nomi` takes each row's name as
// text, read once here for the run to keep.
QVector<int> ordineItaliano(db::Recordset &rs, int colonnaId, int colonnaNome, QStringList &nomi)
{
    struct Chiave {
        int tipo = 0; // the database's order of types
        double numero = 0;
        QString chiave, testo;
        QByteArray blob;
        qint64 id = 0;
    };
    QVector<Chiave> chiavi;
    chiavi.reserve(rs.recordCount());
    nomi.reserve(rs.recordCount());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        Chiave k;
        const QVariant nome = rs.value(colonnaNome);
        nomi.push_back(nome.toString());
        k.id = rs.value(colonnaId).toLongLong();
        if (nome.isNull()) {
            k.tipo = 0;
        } else if (nome.typeId() == QMetaType::LongLong || nome.typeId() == QMetaType::Double) {
            k.tipo = 1;
            k.numero = nome.toDouble();
        } else if (nome.typeId() == QMetaType::QString) {
            k.tipo = 2;
            k.testo = nomi.back();
            k.chiave = db::italianSortKey(k.testo);
        } else {
            k.tipo = 3;
            k.blob = nome.toByteArray();
        }
        chiavi.push_back(std::move(k));
    }
    const auto segno = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
    QVector<int> righe(chiavi.size());
    std::iota(righe.begin(), righe.end(), 0);
    std::sort(righe.begin(), righe.end(), [&](int i, int j) {
        const Chiave &a = chiavi[i], &b = chiavi[j];
        int c = segno(a.tipo, b.tipo);
        if (c == 0 && a.tipo == 1)
            c = segno(a.numero, b.numero);
        if (c == 0 && a.tipo == 2) {
            c = QString::compare(a.chiave, b.chiave, Qt::CaseSensitive);
            if (c == 0)
                c = QString::compare(a.testo, b.testo, Qt::CaseSensitive);
        }
        if (c == 0 && a.tipo == 3)
            c = a.blob.compare(b.blob);
        return c != 0 ? c < 0 : a.id < b.id;
    });
    QVector<int> posti(righe.size());
    for (int p = 0; p < righe.size(); ++p)
        posti[righe[p]] = p;
    return posti;
}

CaricamentoEsecuzione arresto(Messaggio m)
{
    CaricamentoEsecuzione c;
    c.arresto = std::move(m);
    return c;
}

} // namespace

bool campoSitoDeiPercorsiUmani(const SiteField &f, const Esecuzione &e)
{
    if (f.member == &SiteParams::AcquaNelNonSat)
        return true;
    QVector<Receptor> recettori;
    if (CaratteristicheSito::attivo(e.modello.DestRes))
        recettori << Receptor::Adulti << Receptor::Bambini;
    if (CaratteristicheSito::attivo(e.modello.DestInd))
        recettori << Receptor::Lavoratori;
    // With neither receptor on, the calculation still computes all three:
    // what they read is required, never read as 0.
    if (recettori.isEmpty())
        recettori = {kReceptors.begin(), kReceptors.end()};
    const bool lnapl = e.lnaplPresente();
    for (Percorso p : kPercorsi)
        if (e.modello.percorsoAttivo(p, lnapl))
            for (Receptor r : recettori)
                if (sitoLetto(p, r, f.member))
                    return true;
    return false;
}

bool campoSitoDelleRisorse(const SiteField &f, const CaratteristicheSito &modello, bool superficiale,
                           bool eluatoPresente, bool lnaplPresente)
{
    for (Sorgente s : {Sorgente::S, Sorgente::E, Sorgente::F, Sorgente::P})
        if (modello.sorgenteAttiva(superficiale, s, eluatoPresente, lnaplPresente)
            && sitoLettoDallIndice(s, superficiale, f.member))
            return true;
    return false;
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

        // The selection with its library rows, in one read: only the
        // library columns the run uses (those the file lacks are left out
        // of the query and reported per substance, or read Null when extra).
        QSet<QString> presenti;
        for (const auto &c : db.columns(QStringLiteral("Contaminanti")))
            presenti.insert(c.first.toLower());
        QStringList elenco{QStringLiteral("s.id"),
                           QStringLiteral("s.IDContaminante"),
                           QStringLiteral("s.ConcSuoloSuperficiale"),
                           QStringLiteral("s.ConcSuoloProfondo"),
                           QStringLiteral("s.ConcFalda"),
                           QStringLiteral("s.ConcEluato"),
                           QStringLiteral("s.Lnapl"),
                           QStringLiteral("s.ConcSuolo"),
                           QStringLiteral("c.ID IS NOT NULL"),
                           QStringLiteral("s.Descrizione")};
        // The Italian name orders the selection; the shown one is read
        // apart only in another language.
        enum { kInLibreria = 8, kOrdine = 9 };
        int posizioneNome = kOrdine;
        if (colonnaNome != QLatin1String("Descrizione")) {
            posizioneNome = int(elenco.size());
            elenco << QStringLiteral("s.") + colonnaNome;
        }
        // Named as stored, so that the model finds its columns by name
        // (they come before the extra ones, which may repeat one).
        for (const QString &c : contaminantColumns())
            if (presenti.contains(c.toLower()))
                elenco << QStringLiteral("c.%1 AS %1").arg(c);
        QVector<int> posizioniExtra;
        for (const QString &c : o.colonneLibreria) {
            if (presenti.contains(c.toLower())) {
                posizioniExtra << int(elenco.size());
                elenco << QStringLiteral("c.") + c;
            } else {
                posizioniExtra << -1;
            }
        }
        // The marks in one number: the engine tells an empty value apart
        // (its bytes as text, so that a number counts as its digits).
        int posizioneMarche = -1;
        QStringList marche;
        for (qsizetype k = 0; k < std::min<qsizetype>(o.marcheLibreria.size(), 64); ++k)
            if (presenti.contains(o.marcheLibreria[k].toLower()))
                marche << QStringLiteral("(CASE WHEN length(CAST(c.%1 AS BLOB)) > 0 THEN 1 ELSE 0 END << %2)")
                              .arg(o.marcheLibreria[k])
                              .arg(k);
        if (!marche.isEmpty()) {
            posizioneMarche = int(elenco.size());
            elenco << marche.join(QStringLiteral(" | "));
        }
        db::Recordset sel = db.openRecordset(
            QStringLiteral("SELECT ") + elenco.join(QStringLiteral(", "))
            + QStringLiteral(" FROM ContaminantiSel s LEFT JOIN Contaminanti c ON c.ID = s.IDContaminante"));
        QStringList nomiItaliani;
        const QVector<int> posti = ordineItaliano(sel, 0, kOrdine, nomiItaliani);
        const ContaminantColumns colonne(sel);
        auto archivio = std::make_shared<QVector<Loaded<Contaminant>>>();
        archivio->reserve(sel.recordCount());
        e.sostanze.resize(sel.recordCount());
        QVector<int> inArchivio(sel.recordCount(), -1);
        double eluato = 0;
        int riga = 0;
        for (sel.moveFirst(); !sel.eof(); sel.moveNext(), ++riga) {
            const int posto = posti[riga];
            SostanzaEsecuzione &s = e.sostanze[posto];
            s.idSelezione = sel.value(0).toLongLong();
            s.idContaminante = sel.value(1);
            s.salvate = {sel.value(2), sel.value(3), sel.value(4), sel.value(5), sel.value(6),
                         sel.value(7)};
            s.nome = posizioneNome == kOrdine ? nomiItaliani.at(riga) : sel.value(posizioneNome).toString();
            e.lnapl = e.lnapl || db::readNumber(s.salvate.Lnapl) == 1.0;
            eluato += NumeroDaTesto(s.salvate.ConcEluato);
            if (!sel.value(kInLibreria).toBool())
                continue;
            inArchivio[posto] = int(archivio->size());
            archivio->push_back(LeggiContaminante(sel, colonne));
            if (posizioneMarche >= 0)
                s.marche = quint64(sel.value(posizioneMarche).toLongLong());
            if (!posizioniExtra.isEmpty()) {
                s.extra.reserve(posizioniExtra.size());
                for (int p : posizioniExtra)
                    s.extra << (p < 0 ? QVariant() : sel.value(p));
            }
        }
        e.eluato = eluato > 0;
        for (qsizetype i = 0; i < e.sostanze.size(); ++i)
            if (inArchivio[i] >= 0)
                e.sostanze[i].libreria = &archivio->at(inArchivio[i]);
        e.archivio = std::move(archivio);

        const Loaded<SiteParams> sito =
            o.campoSitoRichiesto
                ? CaricaParametriSito(righe[int(TabellaRiga::Sito)],
                                      [&](const SiteField &f) { return o.campoSitoRichiesto(f, e); })
                : CaricaParametriSito(righe[int(TabellaRiga::Sito)], AllUses);
        if (!sito)
            return arresto(erroreCaricamento(*sito.error));
        e.sito = *sito;
        for (SostanzaEsecuzione &s : e.sostanze)
            s.concentrazioni = Concentrazioni(s.salvate, e.sito);
        CaricamentoEsecuzione c;
        c.esecuzione = std::move(e);
        return c;
    } catch (const db::DbError &err) {
        return arrestoDatabase(err);
    }
}

CaricamentoEsecuzione arrestoDatabase(const db::DbError &err)
{
    return arresto(erroreCalcolo(err.number(), descrizioneErroreDb(err)));
}

} // namespace vesk
