// A pathway window's form without widgets: values, checks and save.
#include "pathways/finestre/modulo.h"

#include "common/helpers.h"
#include "common/language.h"
#include "model/model_db.h"

#include <algorithm>

namespace vesk {

namespace {

// Turns the receptor's suffix from receptorSuffix (read through its data and size) into a QString
// as Latin-1; the constructor appends it to the row's field name to get each receptor's own field.
QString suffisso(Receptor r)
{
    return QString::fromLatin1(receptorSuffix(r).data(), qsizetype(receptorSuffix(r).size()));
}

QString abbreviazione(Receptor r)
{
    // The three-letter piece added to a row's box name for each receptor; a value outside the
    // three cases gets an empty string.
    switch (r) {
    case Receptor::Adulti: return QStringLiteral("Adu");
    case Receptor::Bambini: return QStringLiteral("Bam");
    case Receptor::Lavoratori: return QStringLiteral("Lav");
    }
    return {};
}

int idIntestazione(Receptor r)
{
    // The text id of the receptor heading that messaggioNonValido shows after the row label; any
    // receptor other than Adulti or Bambini gets the last id.
    return r == Receptor::Adulti ? 538 : r == Receptor::Bambini ? 539 : 540;
}

} // namespace

ModuloParametri::ModuloParametri(const DescrizioneFinestra &d) : m_d(d)
{
    QVector<CampoModulo> nascoste;
    // Frames are walked in description order, so a later frame's boxes always follow an earlier
    // frame's boxes in the tab order.
    for (int ic = 0; ic < m_d.cornici.size(); ++ic) {
        const GruppoCampi &c = m_d.cornici.at(ic);
        // Row by row; within a row the receptors, then left before right.
        int righe = 0;
        // The longest column sets the row count; shorter columns are skipped past their end. With
        // columns of 3 and 2 rows the order is (row 0: col 0, col 1), (row 1: col 0, col 1), (row
        // 2: col 0).
        for (const auto &colonna : c.colonne)
            righe = std::max(righe, int(colonna.size()));
        for (int r = 0; r < righe; ++r)
            for (int col = 0; col < c.colonne.size(); ++col) {
                if (r >= c.colonne.at(col).size())
                    continue;
                const Riga &riga = c.colonne.at(col).at(r);
                CampoModulo base;
                base.tabella = riga.tabella;
                base.idEtichetta = riga.idEtichetta;
                base.tipo = riga.tipo;
                base.nascosta = riga.nascosta;
                base.cornice = ic;
                base.colonna = col;
                base.riga = r;
                base.nota = riga.nota;
                // A per-receptor row becomes one box per entry of kReceptors, in that order; they
                // share label, position and table, and differ only in name, field and receptor.
                if (riga.tipo == Riga::PerRicettore) {
                    for (Receptor rec : kReceptors) {
                        CampoModulo k = base;
                        k.nome = riga.casella + abbreviazione(rec);
                        k.campo = riga.campo + suffisso(rec);
                        k.ricettore = rec;
                        m_caselle << k;
                    }
                } else {
                    base.nome = riga.casella;
                    base.campo = riga.campo;
                    (riga.nascosta ? nascoste : m_caselle) << base;
                }
            }
    }
    // Hidden single boxes are held back during the walk and added only here, after every shown
    // box.
    m_caselle << nascoste;
    // One empty loaded text per box, so primaNonValida and salva can index m_caricati by box even
    // before carica runs.
    for (int i = 0; i < m_caselle.size(); ++i)
        m_caricati << QString();
}

int ModuloParametri::indice(const QString &nomeCasella) const
{
    // Linear search; with duplicate names the first box in tab order wins.
    for (int i = 0; i < m_caselle.size(); ++i)
        if (m_caselle.at(i).nome == nomeCasella)
            return i;
    return -1;
}

QVector<Tabella> ModuloParametri::tabelle() const
{
    QVector<Tabella> t;
    // Fixed order, exposure before site; a table is listed only when at least one box is bound to
    // it.
    for (Tabella tab : {Tabella::Esposizione, Tabella::Sito})
        if (std::any_of(m_caselle.cbegin(), m_caselle.cend(), [&](const CampoModulo &c) { return c.tabella == tab; }))
            t << tab;
    return t;
}

void ModuloParametri::carica(db::Database &db)
{
    // Texts are gathered in locals and stored only at the end, so if a read throws, the earlier
    // loaded texts and missing tables stay as they were.
    QStringList testi;
    for (int i = 0; i < m_caselle.size(); ++i)
        testi << QString();
    QVector<Tabella> mancanti;
    for (Tabella tab : tabelle()) {
        const db::Recordset rs = db.openRecordset(nomeTabella(tab));
        // A table with no record leaves its boxes' texts empty and is recorded as missing.
        if (rs.recordCount() < 1) {
            mancanti << tab;
            continue;
        }
        for (int i = 0; i < m_caselle.size(); ++i)
            if (m_caselle.at(i).tabella == tab)
                testi[i] = TestoNumero(rs.value(m_caselle.at(i).campo));
    }
    m_caricati = testi;
    m_mancanti = mancanti;
}

int ModuloParametri::primaNonValida(const QStringList &testi) const
{
    // Only a text that differs from its loaded text is checked, so an unchanged one passes even
    // when it is no number, such as the empty text of a missing row. The loop stops at the shorter
    // of the two lists.
    for (int i = 0; i < m_caselle.size() && i < testi.size(); ++i)
        if (testi.at(i) != m_caricati.at(i) && !TestoNumericoValido(testi.at(i)))
            return i;
    return -1;
}

Messaggio ModuloParametri::messaggioNonValido(int i, int idTesto) const
{
    const CampoModulo &c = m_caselle.at(i);
    QString riga = TestoDaId(c.idEtichetta);
    if (c.ricettore)
        riga += QStringLiteral(" - ") + TestoDaId(idIntestazione(*c.ricettore));
    // The message is the requested text, a blank line, then the row label, followed by " - " and
    // the receptor heading for a per-receptor box.
    return avviso(TestoDaId(idTesto) + QStringLiteral("\n\n") + riga);
}

EsitoSalvataggio ModuloParametri::salva(db::Database &db, const QStringList &testi)
{
    EsitoSalvataggio esito;
    const int errata = primaNonValida(testi);
    if (errata >= 0) {
        esito.stato = EsitoSalvataggio::NonValido;
        esito.casella = errata;
        esito.messaggi << messaggioNonValido(errata);
        return esito;
    }
    QVector<int> cambiate;
    for (int i = 0; i < m_caselle.size() && i < testi.size(); ++i)
        if (testi.at(i) != m_caricati.at(i))
            cambiate << i;
    // Built once, then added once for each table whose row is missing.
    const Messaggio rigaMancante{TestoDaId(314), TestoDaId(311), m_d.iconaRigaMancante};
    try {
        if (cambiate.isEmpty()) {
            // Nothing to write, so nothing that needs a writable file; a
            // table without its row is still reported.
            for (Tabella tab : tabelle())
                if (db.openRecordset(nomeTabella(tab)).recordCount() < 1)
                    esito.messaggi << rigaMancante;
            return esito;
        }
        db::Transaction t(db);
        for (Tabella tab : tabelle()) {
            if (db.openRecordset(nomeTabella(tab)).recordCount() < 1) {
                esito.messaggi << rigaMancante;
                continue;
            }
            FieldValues valori;
            // Only changed boxes of this table whose text parseNumber accepts are written, as
            // doubles.
            for (int i : std::as_const(cambiate)) {
                const CampoModulo &c = m_caselle.at(i);
                double valore = 0;
                if (c.tabella == tab && db::parseNumber(testi.at(i), &valore))
                    valori.append({c.campo, valore});
            }
            // The one writer of each row: SpessZonaNonSat follows SggFal and
            // SpessFrangiaCap in this same transaction.
            if (tab == Tabella::Sito)
                ScriviParametriSito(db, valori);
            else
                ScriviParametriEsposizione(db, valori);
        }
        t.commit();
    } catch (const db::DbError &e) {
        esito.stato = EsitoSalvataggio::Errore;
        // Any missing-row messages gathered before the error are dropped, so only the error is
        // shown.
        esito.messaggi.clear();
        esito.messaggi << Messaggio{testoErrore(315, e.number(), descrizioneErroreDb(e)), TestoDaId(311),
                                    MsgIcon::Critical};
        return esito;
    }
    // Reached only after the commit; a later save with the same texts finds nothing changed and
    // writes nothing.
    for (int i : std::as_const(cambiate))
        m_caricati[i] = testi.at(i);
    return esito;
}

} // namespace vesk
