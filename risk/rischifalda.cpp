#include "risk/rischifalda.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "model/model_db.h"
#include "platform/db/database.h"

#include <QHash>

namespace vesk {

namespace {

bool uno(const Num &v) { return v && *v == 1.0; }
bool zero(const Num &v) { return v && *v == 0.0; }

// A switch as stored: Null, or a text that is no number, equals neither 0 nor 1.
Num interruttore(const db::Recordset &rs, const QString &campo)
{
    const QVariant v = rs.value(campo);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    double d = 0;
    if (v.typeId() == QMetaType::QString)
        return db::parseNumber(v.toString().trimmed(), &d) ? Num(d) : std::nullopt;
    bool ok = false;
    d = v.toDouble(&ok);
    return ok ? Num(d) : std::nullopt;
}

ModelloFalda leggiModello(const db::Recordset &rs)
{
    ModelloFalda m;
    const std::pair<const char *, Num ModelloFalda::*> campi[] = {
        {"DestRisIdrSot", &ModelloFalda::DestRisIdrSot},
        {"DestRisIdrSup", &ModelloFalda::DestRisIdrSup},
        {"DilFalda", &ModelloFalda::DilFalda},
        {"DilSuoloSup_RisIdr", &ModelloFalda::DilSuoloSup_RisIdr},
        {"DilSuoloPro_RisIdr", &ModelloFalda::DilSuoloPro_RisIdr},
        {"MigFaseFalda", &ModelloFalda::MigFaseFalda},
        {"MigFase_RisIdr", &ModelloFalda::MigFase_RisIdr},
        {"MigFaseProdLib", &ModelloFalda::MigFaseProdLib},
        {"MigFaseProdLib_RisIdr", &ModelloFalda::MigFaseProdLib_RisIdr},
        {"Falda", &ModelloFalda::Falda},
        {"ProdottoLibero", &ModelloFalda::ProdottoLibero},
        {"Eluato", &ModelloFalda::Eluato},
    };
    for (const auto &[nome, membro] : campi)
        m.*membro = interruttore(rs, QString::fromLatin1(nome));
    return m;
}

QChar codice(Sorgente s) { return QChar(char(s)); }

QPair<int, QString> descriviCella(const Result &r)
{
    const QString motivo = QString::fromUtf8(r.reason());
    if (motivo == QLatin1String("overflow"))
        return {numeroErrore(Errore::Overflow), QString::fromLatin1(descrizioneErrore(Errore::Overflow))};
    return {numeroErrore(Errore::DivisionePerZero),
            QString::fromLatin1(descrizioneErrore(Errore::DivisionePerZero)) + QStringLiteral(": ") + motivo};
}

// The failures of one run, gathered so that the run reports them once: one
// line per cause, naming where it struck.
class Guasti {
public:
    void aggiungi(const QPair<int, QString> &guasto, const QString &dove)
    {
        int i = 0;
        while (i < m_voci.size() && m_voci[i].causa != guasto.second)
            ++i;
        if (i == m_voci.size())
            m_voci.append({guasto.first, guasto.second, {}, 0});
        Voce &v = m_voci[i];
        if (v.dove.size() < kMaxLuoghi)
            v.dove << dove;
        else
            ++v.altri;
    }

    bool vuoto() const { return m_voci.isEmpty(); }

    Messaggio avviso() const
    {
        QStringList righe;
        for (const Voce &v : m_voci) {
            QString r = v.causa + QStringLiteral(" - ") + v.dove.join(QStringLiteral(", "));
            if (v.altri)
                r += QStringLiteral(" (+%1)").arg(v.altri);
            righe << r;
        }
        return erroreCalcolo(m_voci.first().numero, righe.join(QLatin1Char('\n')));
    }

private:
    static constexpr int kMaxLuoghi = 5;
    struct Voce {
        int numero;
        QString causa;
        QStringList dove;
        int altri;
    };
    QVector<Voce> m_voci;
};

} // namespace

std::array<bool, 4> ColonneFalda(bool superficiale, const ModelloFalda &m, bool eluatoPresente,
                                 bool lnaplPresente)
{
    const bool s = superficiale ? uno(m.DilSuoloPro_RisIdr) || uno(m.DilSuoloSup_RisIdr)
                                : uno(m.DilFalda);
    const bool e = eluatoPresente && uno(m.Eluato) && s;
    const bool f = uno(superficiale ? m.MigFase_RisIdr : m.MigFaseFalda);
    // An empty free-product switch does not hide the column.
    const bool p = lnaplPresente && !zero(superficiale ? m.MigFaseProdLib_RisIdr : m.MigFaseProdLib);
    return {s, e, f, p};
}

CellaFalda CellaIndice(const Result &indice, std::string_view marcatore, VistaFalda vista)
{
    CellaFalda c;
    c.indice = indice;
    if (!indice.hasValue() || indice.value() == 0.0)
        return c;
    const QString testo = FormatoScientifico(indice.value());
    double mostrato = 0;
    db::parseNumber(testo, &mostrato);
    c.superato = mostrato >= 1.0;
    if (vista == VistaFalda::Dettaglio)
        c.testo = testo + QLatin1String(marcatore.data(), qsizetype(marcatore.size()));
    else
        c.testo = TestoDaId(c.superato ? 1020 : 1021);
    return c;
}

QString RigaFalda::testoRiga() const
{
    QString riga = nome;
    for (const CellaFalda &c : celle)
        riga += QLatin1Char('\t') + c.testo;
    return riga;
}

QStringList IntestazioniFalda()
{
    return {TestoDaId(300), TestoDaId(1022), TestoDaId(1023), TestoDaId(1024), TestoDaId(1025)};
}

CalcoloFalda CalcolaRischiFalda(db::Database &db, bool superficiale, VistaFalda vista)
{
    CalcoloFalda out;
    try {
        for (const char *tabella : {"ParametriEsposizioneUmana", "ParametriSito", "CARATTERISTICHESITO"})
            if (db.openRecordset(QString::fromLatin1(tabella)).eof()) {
                out.avvisi << avvisoDatiMancanti();
                return out;
            }
        const ModelloFalda m = leggiModello(db.openRecordset(QStringLiteral("CARATTERISTICHESITO")));
        if (zero(superficiale ? m.DestRisIdrSup : m.DestRisIdrSot))
            return out;

        const Loaded<SiteParams> sito =
            CaricaParametriSito(db, superficiale ? SurfaceWaterUse : GroundwaterUse);
        if (!sito) {
            out.avvisi << erroreCaricamento(*sito.error);
            return out;
        }

        const bool eluatoPresente =
            NumeroDaTesto(db.scalar(QStringLiteral("SELECT sum(ConcEluato) FROM ContaminantiSelezionati")))
            > 0;
        out.esito = CalcoloFalda::Esito::Calcolato;

        // The name column is one of two fixed names, never input.
        const QString nomi = colonnaDescrizione();
        db::Recordset sel = db.openRecordset(QStringLiteral("SELECT * FROM ContaminantiSel ORDER BY ")
                                             + nomi + QStringLiteral(" COLLATE ITALIANO, id"));
        if (sel.eof())
            return out;

        // The library rows of the whole selection in one read.
        QHash<qint64, Loaded<Contaminant>> libreria;
        db::Recordset lib = db.openRecordset(QStringLiteral(
            "SELECT * FROM Contaminanti WHERE ID IN (SELECT IDContaminante FROM ContaminantiSelezionati)"));
        for (lib.moveFirst(); !lib.eof(); lib.moveNext())
            libreria.insert(lib.value(QStringLiteral("ID")).toLongLong(), LeggiContaminante(lib));

        const SiteParams &s = *sito;
        QStringList mancanti;
        Guasti guasti;
        bool lnaplPresente = false;
        for (sel.moveFirst(); !sel.eof(); sel.moveNext()) {
            // Everything below is this contaminant's own: no value survives
            // into the next row.
            const QVariant chiave = sel.value(QStringLiteral("IDContaminante"));
            const QString nome = sel.text(nomi);
            const auto voce = libreria.constFind(chiave.toLongLong());
            if (chiave.isNull() || voce == libreria.constEnd()) {
                mancanti << TestoDaId(309) + QLatin1Char(' ') + chiave.toString() + QLatin1Char(' ')
                                + nome + QStringLiteral("  ") + TestoDaId(310);
                continue;
            }
            if (!*voce) {
                guasti.aggiungi(descriviCaricamento(*voce->error), nome);
                continue;
            }
            const Contaminant &c = **voce;
            if (sel.number(QStringLiteral("Lnapl")) != 0)
                lnaplPresente = true;
            const Loaded<Concentrations> conc = LeggiConcentrazioni(sel, s);
            if (!conc) {
                guasti.aggiungi(descriviCaricamento(*conc.error), nome);
                continue;
            }
            // The same target for every source, the surrogate one included.
            const LimiteFalda limite = CalcolaLimiteSurrogato(c);

            // Soil and eluate read an empty value as 0; the dissolved phase
            // and the free product take the library values as stored. Dair
            // always passes as stored: 0 would mean "KocKol is already the
            // partition coefficient", which an unknown Dair does not say.
            auto comeZero = [](const Num &n) { return Num(n.value_or(0.0)); };
            const Num concFalda = comeZero(conc->ConcFalda);
            auto indice = [&](Sorgente src) {
                const bool suolo = src == Sorgente::S || src == Sorgente::E;
                const Num sol = suolo ? comeZero(c.Sol) : c.Sol;
                const Num koc = suolo ? comeZero(c.KocKol) : c.KocKol;
                const Num h = suolo ? comeZero(c.H) : c.H;
                const Num eluato = suolo ? comeZero(conc->ConcEluato) : conc->ConcEluato;
                if (superficiale)
                    return RischioRisIdrSup(s, src, c.Acquesuperf, conc->ConcSup, conc->ConcProf,
                                            concFalda, eluato, sol, c.Dair, limite.ConcLimite, koc,
                                            h, c.Metallo);
                return RischioPuntoConf(s, src, conc->ConcSup, conc->ConcProf, concFalda, eluato,
                                        sol, c.Dair, limite.ConcLimite, koc, h, c.Metallo);
            };
            const std::array<Result, 4> indici{
                indice(Sorgente::S), indice(Sorgente::E),
                uno(m.Falda) ? indice(Sorgente::F) : Result(),
                conc->Lnapl && uno(m.ProdottoLibero) ? indice(Sorgente::P) : Result()};

            RigaFalda riga;
            riga.idContaminante = chiave.toLongLong();
            riga.nome = nome;
            bool vuota = true;
            for (std::size_t i = 0; i < indici.size(); ++i) {
                riga.celle[i] = CellaIndice(indici[i], limite.marcatore(), vista);
                if (indici[i].isNotComputable())
                    guasti.aggiungi(descriviCella(indici[i]),
                                    nome + QStringLiteral(" (") + codice(kSorgentiFalda[i])
                                        + QLatin1Char(')'));
                vuota = vuota && riga.celle[i].testo.isEmpty();
            }
            if (!vuota)
                out.righe << riga;
        }
        out.colonneVisibili = ColonneFalda(superficiale, m, eluatoPresente, lnaplPresente);
        if (!mancanti.isEmpty())
            out.avvisi << Messaggio{mancanti.join(QLatin1Char('\n')), TestoDaId(311),
                                        MsgIcon::Warning};
        if (!guasti.vuoto())
            out.avvisi << guasti.avviso();
    } catch (const db::DbError &e) {
        out.avvisi << erroreCalcolo(e.number(), e.description());
    }
    return out;
}

} // namespace vesk
