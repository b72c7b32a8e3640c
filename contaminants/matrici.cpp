// Concentrations per matrix without the window: load, checks and save.
#include "contaminants/matrici.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "contaminants/confronto.h"
#include "contaminants/selezione.h"

namespace vesk {

QVector<ColonnaMatrice> ColonneMatrici(bool suoloSup, bool suoloPro, bool faldaSI, bool prodLib)
{
    QVector<ColonnaMatrice> c;
    if (suoloSup)
        c << ColonnaMatrice::SuoloSup;
    if (suoloPro)
        c << ColonnaMatrice::SuoloPro;
    if (faldaSI)
        c << ColonnaMatrice::Eluato;
    if (prodLib)
        c << ColonnaMatrice::Lnapl;
    return c;
}

int LarghezzaColonna(ColonnaMatrice c)
{
    switch (c) {
    case ColonnaMatrice::SuoloSup: return 2350;
    case ColonnaMatrice::SuoloPro: return 2300;
    case ColonnaMatrice::Eluato: return 1500;
    case ColonnaMatrice::Lnapl: return 1000;
    }
    return 0;
}

int IntestazioneColonna(ColonnaMatrice c)
{
    switch (c) {
    case ColonnaMatrice::SuoloSup: return 1010;
    case ColonnaMatrice::SuoloPro: return 1011;
    case ColonnaMatrice::Eluato: return 1012;
    case ColonnaMatrice::Lnapl: return 1013;
    }
    return 0;
}

QString TestoLnapl(StatoLnapl s)
{
    switch (s) {
    case StatoLnapl::NonApplicabile: return QStringLiteral("-");
    case StatoLnapl::No: return TestoDaId(1008);
    case StatoLnapl::Si: return TestoDaId(1007);
    case StatoLnapl::NonIndicato: return TestoDaId(1014);
    }
    return QString();
}

namespace {

bool puoFormareProdotto(const QVariant &abilLnapl)
{
    return NumeroDaTesto(abilLnapl) != 0;
}

StatoLnapl statoSalvato(const QVariant &abilLnapl, const QVariant &lnapl)
{
    if (!puoFormareProdotto(abilLnapl))
        return StatoLnapl::NonApplicabile;
    if (lnapl.isNull() || !lnapl.isValid())
        return StatoLnapl::NonIndicato;
    bool ok = false;
    const double v = lnapl.toDouble(&ok);
    if (ok && v == 0)
        return StatoLnapl::No;
    if (ok && v == 1)
        return StatoLnapl::Si;
    return StatoLnapl::NonIndicato;
}

const char *campo(ColonnaMatrice c)
{
    switch (c) {
    case ColonnaMatrice::SuoloSup: return "ConcSuoloSuperficiale";
    case ColonnaMatrice::SuoloPro: return "ConcSuoloProfondo";
    case ColonnaMatrice::Eluato: return "ConcEluato";
    case ColonnaMatrice::Lnapl: return "Lnapl";
    }
    return "";
}

bool suolo(ColonnaMatrice c)
{
    return c == ColonnaMatrice::SuoloSup || c == ColonnaMatrice::SuoloPro;
}

} // namespace

DatiMatrici LeggiMatrici(db::Database &db, const QVector<ColonnaMatrice> &colonne)
{
    DatiMatrici d;
    db::Recordset rs = db.openRecordset(QStringLiteral(
        "SELECT s.id, s.IDContaminante, s.ConcSuolo, s.ConcSuoloSuperficiale, "
        "s.ConcSuoloProfondo, s.ConcEluato, s.Lnapl, s.Descrizione, s.Description, "
        "c.ID AS IDLibreria, c.AbilLNAPL "
        "FROM ContaminantiSel s LEFT JOIN Contaminanti c ON c.ID = s.IDContaminante "
        "ORDER BY s.Descrizione COLLATE ITALIANO, s.id"));
    // Each field is looked for once, not on every row.
    const int colonnaId = rs.fieldIndex(QStringLiteral("id"));
    const int colonnaIdContaminante = rs.fieldIndex(QStringLiteral("IDContaminante"));
    const QString colonnaNome = colonnaDescrizione();
    const int colonnaLibreria = rs.fieldIndex(QStringLiteral("IDLibreria"));
    const int colonnaRiferimento = rs.fieldIndex(QStringLiteral("ConcSuolo"));
    const int colonnaAbilLnapl = rs.fieldIndex(QStringLiteral("AbilLNAPL"));
    const int colonnaLnapl = rs.fieldIndex(QStringLiteral("Lnapl"));
    QVector<int> campi;
    for (ColonnaMatrice c : colonne)
        campi << (c == ColonnaMatrice::Lnapl ? -1 : rs.fieldIndex(QString::fromLatin1(campo(c))));
    d.righe.reserve(rs.recordCount());
    TestiNumero testo;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        RigaMatrici r;
        r.id = rs.value(colonnaId).toLongLong();
        r.idContaminante = rs.value(colonnaIdContaminante).toLongLong();
        r.nome = rs.text(colonnaNome);
        if (rs.value(colonnaLibreria).isNull()) {
            d.avvisi.append(avviso(testoSostanzaMancante(r.idContaminante, r.nome)));
            continue;
        }
        r.riferimento = db::storedNumber(rs.value(colonnaRiferimento));
        r.lnapl = statoSalvato(rs.value(colonnaAbilLnapl), rs.value(colonnaLnapl));
        r.celle.reserve(campi.size());
        r.mostrati.reserve(campi.size());
        for (int c : std::as_const(campi)) {
            if (c < 0) {
                r.celle << TestoLnapl(r.lnapl);
                r.mostrati << NumeroMostrato{r.celle.last()};
                continue;
            }
            // A value taken as missing shows empty, as in every window.
            const QVariant salvato = rs.value(c);
            r.celle << testo(salvato);
            r.mostrati << NumeroMostrato{r.celle.last(), db::storedNumber(salvato)};
        }
        d.righe.append(std::move(r));
    }
    return d;
}

StatoLnapl CommutaLnapl(StatoLnapl stato)
{
    if (stato == StatoLnapl::NonApplicabile)
        return stato;
    return stato == StatoLnapl::Si ? StatoLnapl::No : StatoLnapl::Si;
}

EsitoCommit CommitMatrici(RigaMatrici &riga, const QVector<ColonnaMatrice> &colonne, int indice,
                          const QString &testo)
{
    EsitoCommit e;
    QString &cella = riga.celle[indice];
    const ColonnaMatrice c = colonne.at(indice);
    if (cella == QLatin1String("-") || c == ColonnaMatrice::Lnapl)
        return e;
    if (!testo.trimmed().isEmpty() && !TestoNumericoValido(testo)) {
        e.numero = false;
        e.accettato = false;
        e.messaggi << kTestoNonNumero;
        return e;
    }
    if (suolo(c)) {
        // An emptied layer is 0; a cell shown empty (a value taken as
        // missing) and left so stays empty, keeping what is stored.
        const QString nuovo = testo.isEmpty() && !cella.isEmpty() ? QStringLiteral("0") : testo;
        // A cell left as it is shown is no value typed: nothing to check
        // and nothing rewritten, whatever the rest of the row holds.
        if (nuovo == cella)
            return e;
        if (riga.mostrati.size() <= indice)
            riga.mostrati.resize(indice + 1);
        if (!riga.riferimento) {
            // No overall value to bound the layer, nor for a layer to keep.
            cella = nuovo;
            e.messaggi << kTestoComplessivoMancante;
            return e;
        }
        const double riferimento = *riga.riferimento;
        const NumeroMostrato mostrato = riga.mostrati.at(indice);
        // The overall value as the selection window shows it (15 digits): a
        // layer with that text is the overall value, every digit of it.
        const QString testoRiferimento = TestoNumero(riferimento);
        const auto comeRiferimento = [&](const QString &t) {
            return !t.trimmed().isEmpty() && NumeroDaTesto(t) == NumeroDaTesto(testoRiferimento);
        };
        const bool digitato = testo != mostrato.testo;
        const bool uguaglia = comeRiferimento(testo);
        // The text shown commits the number shown, every digit of it.
        const double v = digitato && uguaglia ? riferimento : NumeroDellaCella(testo, mostrato);
        if (v <= riferimento || uguaglia) {
            cella = nuovo;
            if (digitato && uguaglia)
                riga.mostrati[indice] = {cella, riferimento};
        } else {
            e.messaggi << 320;
            e.evidenzia = true;
            e.accettato = false;
        }
        const int sup = int(colonne.indexOf(ColonnaMatrice::SuoloSup));
        const int pro = int(colonne.indexOf(ColonnaMatrice::SuoloPro));
        // A layer shown empty is missing: it equals nothing, and neither
        // layer can be said to miss the overall value.
        const auto mancante = [&](int i) { return riga.celle.at(i).isEmpty(); };
        const auto uguale = [&](int i) {
            return !mancante(i) && (riga.numero(i) == riferimento || comeRiferimento(riga.celle.at(i)));
        };
        if (sup >= 0 && pro >= 0 && !uguale(sup) && !uguale(pro)) {
            if (mancante(sup) || mancante(pro)) {
                // Taken as typed; the other layer is the one missing.
                if (e.accettato)
                    e.messaggi << kTestoStratoMancante;
            } else {
                e.messaggi << 322;
                e.evidenzia = true;
                e.accettato = false;
                cella = testoRiferimento;
                riga.mostrati[indice] = {cella, riferimento};
            }
        }
    } else if (c == ColonnaMatrice::Eluato) {
        // Emptying an eluate cell keeps its value.
        if (!testo.isEmpty())
            cella = testo;
    }
    return e;
}

void SalvaMatrici(db::Database &db, const QVector<ColonnaMatrice> &colonne,
                  const QVector<RigaMatrici> &righe)
{
    // Validate first so that a bad text writes nothing.
    QVector<QVariantList> parametri;
    for (const RigaMatrici &r : righe) {
        QVariantList p;
        for (int i = 0; i < colonne.size(); ++i) {
            const ColonnaMatrice c = colonne.at(i);
            const QString &t = r.celle.at(i);
            if (c == ColonnaMatrice::Lnapl) {
                // Not stated and not applicable are never written.
                p << (r.lnapl == StatoLnapl::Si ? QVariant(1)
                          : r.lnapl == StatoLnapl::No ? QVariant(0)
                                                      : QVariant());
                continue;
            }
            const std::optional<double> n = NumeroDaSalvare(t, r.mostrati.value(i), QString::fromLatin1(campo(c)));
            p << (n ? QVariant(*n) : QVariant());
        }
        parametri << p;
    }

    db::Transaction t(db);
    for (qsizetype n = 0; n < righe.size(); ++n) {
        const QVariantList &p = parametri.at(n);
        QStringList set;
        QVariantList valori;
        for (int i = 0; i < colonne.size(); ++i) {
            // Null: a free product not stated or not applicable, or a number
            // still shown missing; its field keeps what is stored.
            if (p.at(i).isNull())
                continue;
            // Field names come from the fixed set above, never from input.
            set << QString::fromLatin1(campo(colonne.at(i))) + QStringLiteral(" = ?");
            valori << p.at(i);
        }
        if (set.isEmpty())
            continue;
        valori << righe.at(n).id;
        db.execute(QStringLiteral("UPDATE ContaminantiSelezionati SET %1 WHERE ID = ?")
                       .arg(set.join(QStringLiteral(", "))),
                   valori);
    }
    t.commit();
}

bool ProdottoLiberoSalvato(db::Database &db)
{
    db::Recordset rs = db.openRecordset(QStringLiteral(
        "SELECT c.AbilLNAPL FROM ContaminantiSelezionati s JOIN Contaminanti c "
        "ON c.ID = s.IDContaminante WHERE s.Lnapl = 1"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (puoFormareProdotto(rs.value(0)))
            return true;
    return false;
}

} // namespace vesk
