// The parameter summary's values without a window: load, derived values, save and print rows.
#include "parameters/parametri.h"

#include "common/helpers.h"
#include "common/language.h"
#include "model/model_db.h"
#include "model/params.h"
#include "platform/db/database.h"

#include <cmath>

namespace vesk {

namespace {

// Builds the QString from the view's pointer and its explicit length, so the catalogue name needs
// no terminating null. Each character is read as Latin-1.
QString nomeCampo(std::string_view n)
{
    return QString::fromLatin1(n.data(), qsizetype(n.size()));
}

// A typed text as a number: digits with one separator of either kind and an
// optional exponent (a shown 1,50E-05 edited in place stays readable).
Num numeroDigitato(const QString &testo)
{
    // A text is rejected in three ways: it fails TestoNumericoValido, the database parser rejects
    // it, or the parsed value is infinite or NaN. Each rejection gives an empty Num, which
    // AggiornaDato reports as NonNumero.
    double d = 0;
    if (!TestoNumericoValido(testo) || !db::parseNumber(testo, &d) || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// Wraps a computed value for the site grid. The text is the number already formatted, and it stays
// empty when an operand was missing. modificato keeps its default, and AggiornaDato sets it
// afterwards.
Valore derivato(const Num &n)
{
    Valore v;
    v.numero = n;
    v.testo = n ? TestoNumero(*n) : QString();
    return v;
}

// A missing operand yields a missing sum rather than being counted as zero, so a derived line
// stays blank until both of its operands have values.
Num somma(const Num &a, const Num &b)
{
    if (!a || !b)
        return std::nullopt;
    return *a + *b;
}

// Same rule as somma: the product is empty unless both factors are present.
Num prodotto(const Num &a, const Num &b)
{
    if (!a || !b)
        return std::nullopt;
    return *a * *b;
}

// Names of the tables that CaricaEsposizione and CaricaSito open. Each load reads only the first
// record.
const QString kEsposizione = QStringLiteral("ParametriEsposizioneUmana");
const QString kSito = QStringLiteral("ParametriSito");

} // namespace

// ---- Human exposure ---------------------------------------------------------

const QVector<RigaEsposizione> &righeEsposizione()
{
    // Built once, on the first call, and shared by every later call. Each name is looked up first
    // among the receptor fields, where comune is false, and then among the shared exposure fields,
    // where comune is true. A name found in neither list is dropped, and the assert then catches
    // the shortened list.
    static const QVector<RigaEsposizione> righe = [] {
        // Grid order; labels from the parameter catalogue.
        const std::string_view nomi[] = {"PesoCorporeo",     "DurataEsposizione",     "FrequenzaEsposizione",
                                         "LunghezzaVita",    "TassoIngestioneSuolo",  "SuperficiePelle",
                                         "FrazionePelle",    "CaricoSuoloSuPelle",    "TassoInalazioneIndoor",
                                         "TassoInalazioneAperto", "FrazioneTempoInSito"};
        QVector<RigaEsposizione> out;
        for (std::string_view n : nomi) {
            if (const ReceptorField *f = receptorField(n))
                out.append({f->name, false, f->info.labelId});
            else if (const SharedExposureField *c = sharedExposureField(n))
                out.append({c->name, true, c->info.labelId});
        }
        Q_ASSERT(out.size() == kRigheEsposizione);
        return out;
    }();
    return righe;
}

// riga is 1-based and recettore runs from 0 to 2. Rows 1 to 8 fill slots 0 to 23, and from row 9
// on every slot moves up by 6, which leaves 24 to 29 unused. For example, row 9 with receptor 0
// gives 24, which becomes 30, and row 11 with receptor 2 gives 32, which becomes 38.
int slotEsposizione(int riga, int recettore)
{
    const int slot = 3 * (riga - 1) + recettore;
    return slot > 23 ? slot + 6 : slot;
}

// The inverse of slotEsposizione. Out-of-range slots and the gap 24 to 29 give an empty name. For
// example, slot 31 becomes 25, which is row index 8 (grid row 9) with receptor 1. A shared row
// returns the bare field name for all three receptors, and any other row adds that receptor's
// suffix.
QString campoEsposizione(int slot)
{
    if (slot < 0 || slot >= kSlotEsposizione || (slot >= 24 && slot < 30))
        return {};
    const int s = slot >= 30 ? slot - 6 : slot;
    const RigaEsposizione &r = righeEsposizione().at(s / 3);
    if (r.comune)
        return nomeCampo(r.campo);
    return nomeCampo(r.campo) + nomeCampo(receptorSuffix(kReceptors[size_t(s % 3)]));
}

// Maps a grid column to a receptor index, and returns -1 for column 0 or for a column no active
// scenario uses. With both scenarios, columns 1 and 2 are receptors 0 and 1 and column 3 is
// receptor 2. With only the industrial scenario, column 1 is receptor 2.
int recettoreColonna(int colonna, bool scenRes, bool scenInd)
{
    if (scenRes) {
        if (colonna == 1 || colonna == 2)
            return colonna - 1;
        return scenInd && colonna == 3 ? 2 : -1;
    }
    return scenInd && colonna == 1 ? 2 : -1;
}

// The inverse of recettoreColonna. Here 0 means the receptor has no column, since column 0 always
// holds the labels. Receptors 0 and 1 belong to the residential scenario and receptor 2 to the
// industrial one.
int colonnaRecettore(int recettore, bool scenRes, bool scenInd)
{
    if (recettore < 2)
        return scenRes ? recettore + 1 : 0;
    return scenInd ? (scenRes ? 3 : 1) : 0;
}

// ---- Site -----------------------------------------------------------------------

const QVector<RigaSito> &righeSito()
{
    // Built once, on the first call. Each Voce becomes one RigaSito, so its index is both the slot
    // index and the grid row minus 1. Headings carry only a text id. Parameters take their label,
    // symbol and name from the site catalogue. Derived lines carry their operands by name.
    static const QVector<RigaSito> righe = [] {
        using T = RigaSito::Tipo;
        using Op = Derivazione::Operazione;
        struct Voce {
            T tipo;
            std::string_view campo; // a field of the catalogue, or none
            int id;                 // heading, or a line with no field
            const char *simbolo;    // a line with no field
            std::string_view nome;  // a line with no field
            Derivazione derivazione;
        };
        // h makes a heading from a text id, and p makes an editable line from a catalogue field
        // name.
        auto h = [](int id) { return Voce{T::Intestazione, {}, id, "", {}, {}}; };
        auto p = [](std::string_view campo) { return Voce{T::Parametro, campo, 0, "", {}, {}}; };
        const Voce voci[] = {
            h(2022),
            p("VelVen"), p("AltZonaMisc"), p("AltEdRes"), p("AltEdInd"), p("TassoRicAriaRes"),
            p("TassoRicAriaInd"), p("SpessFondPar"), p("FrazFratt"), p("AriaInFratture"), p("AcquaInFratture"),
            h(2023),
            p("DenSec"), p("FocNonSat"), p("ProfSorgSuoloSup"), p("ProfSorgSuoloProf"), p("SpessFrangiaCap"),
            // Stored, but read from the table at load and set from its operands only on an edit.
            Voce{T::Derivata, "SpessZonaNonSat", 0, "", {}, {Op::Differenza, "SggFal", "SpessFrangiaCap"}},
            p("AriaNelNonSat"), p("AcquaNelNonSat"),
            Voce{T::Derivata, {}, 728, "θT", "PorositaTotale", {Op::Somma, "AriaNelNonSat", "AcquaNelNonSat"}},
            p("AriaInFrangiaCap"), p("AcquaInFrangiaCap"), p("ParSuoloPol"), p("ConcPolApe"), p("FrazPolInd"),
            Voce{T::Derivata, {}, 581, "PMi", "ConcPolvereIndoor", {Op::Prodotto, "ConcPolApe", "FrazPolInd"}},
            p("LunSorTerreno"), p("LarSorTerreno"), p("LunSor"), p("LarSor"),
            h(2024),
            p("DenSecAcq"), p("FocSat"), p("SggFal"), p("SpessAcq"), p("SpessAcqConMigFas"), p("ProfProd"),
            p("LarZona"), p("SpessAcqConProd"), p("InfEff"), p("CondIdr"), p("GradIdr"), p("PorEff"),
            p("DispLon"), p("DispTra"), p("DispVer"), p("DistPuntoConf"),
            h(2025),
            p("DistRisIdrSup"), p("ConcRisIdrSup"), p("PortRisIdrSup"), p("PortFalda"),
        };
        QVector<RigaSito> out;
        for (const Voce &v : voci) {
            // The row starts from the entry's own id, symbol and name. campo stays empty unless
            // the catalogue knows the field, so a line with no field is never loaded or saved.
            RigaSito r{v.tipo, v.id, QString::fromUtf8(v.simbolo), {}, v.tipo == T::Derivata, v.nome, v.derivazione};
            if (const SiteField *f = v.campo.empty() ? nullptr : siteField(v.campo)) {
                r.campo = f->name;
                r.nome = f->name;
                r.idTesto = f->info.labelId;
                r.simbolo = QString::fromUtf8(f->info.symbol.data(), qsizetype(f->info.symbol.size()));
            }
            out.append(r);
        }
        Q_ASSERT(out.size() == kRigheSito);
        return out;
    }();
    return righe;
}

// A linear search by line name. An empty name never matches, and an unknown name gives -1.
int slotSito(std::string_view nome)
{
    const QVector<RigaSito> &righe = righeSito();
    for (int s = 0; s < righe.size(); ++s)
        if (!nome.empty() && righe.at(s).nome == nome)
            return s;
    return -1;
}

namespace {

// A derived line's value from its operands' slots.
Num derivata(const Derivazione &d, const QVector<Valore> &slot)
{
    // Operands are found by name through slotSito, so they may sit anywhere in the slot vector. A
    // missing operand makes the result empty through somma or prodotto. Differenza passes the
    // first operand and the second operand, in that order, to SpessoreZonaNonSatura.
    const Num a = slot.at(slotSito(d.primo)).numero;
    const Num b = slot.at(slotSito(d.secondo)).numero;
    switch (d.operazione) {
    case Derivazione::Operazione::Somma: return somma(a, b);
    case Derivazione::Operazione::Prodotto: return prodotto(a, b);
    case Derivazione::Operazione::Differenza: return SpessoreZonaNonSatura(a, b);
    case Derivazione::Operazione::Nessuna: break;
    }
    return std::nullopt;
}

} // namespace

// ---- Substances -------------------------------------------------------------------

const QStringList &campiChimicoFisici()
{
    // The order matters in three places. It is the order of the library columns in the substance
    // query, of valori index 1 onward, and of grid columns 1 to 6.
    static const QStringList c{QStringLiteral("HW"),     QStringLiteral("Sol"),  QStringLiteral("H"),
                               QStringLiteral("KocKol"), QStringLiteral("Dair"), QStringLiteral("Dwat")};
    return c;
}

const QStringList &campiTossicologici()
{
    // Follows the chemical-physical columns in the query, so its fields start at query column 11.
    static const QStringList c{QStringLiteral("TdiIng"), QStringLiteral("SfIng"), QStringLiteral("TdiInal"),
                               QStringLiteral("SfInal")};
    return c;
}

// ---- Loads --------------------------------------------------------------------------

QVector<Valore> CaricaEsposizione(db::Database &db, bool scenRes, bool scenInd)
{
    // Every slot starts empty, and an empty table returns them all empty. For a shared row, all
    // three slots of an active scenario get the same field's value, because campoEsposizione gives
    // the same name for each of them.
    QVector<Valore> slot(kSlotEsposizione);
    const db::Recordset rs = db.openRecordset(kEsposizione);
    if (rs.eof())
        return slot;
    for (int riga = 1; riga <= kRigheEsposizione; ++riga) {
        for (int rec = 0; rec < 3; ++rec) {
            if (!(rec < 2 ? scenRes : scenInd))
                continue; // an inactive scenario's slots stay empty
            const int s = slotEsposizione(riga, rec);
            slot[s].numero = db::storedNumber(rs.value(campoEsposizione(s)));
        }
    }
    return slot;
}

QVector<Valore> CaricaSito(db::Database &db)
{
    // The first pass loads every line that has a catalogue field, so the second pass finds all the
    // operands already set. SpessZonaNonSat has a field and keeps its stored value, while θT and
    // PMi are computed.
    QVector<Valore> slot(kRigheSito + 1);
    const db::Recordset rs = db.openRecordset(kSito);
    if (rs.eof())
        return slot;
    const QVector<RigaSito> &righe = righeSito();
    for (int s = 0; s < righe.size(); ++s)
        if (!righe.at(s).campo.empty())
            slot[s].numero = db::storedNumber(rs.value(nomeCampo(righe.at(s).campo)));
    // The values never stored are made of the loaded ones; a stored derived
    // value shows as stored.
    for (int s = 0; s < righe.size(); ++s)
        if (righe.at(s).tipo == RigaSito::Tipo::Derivata && righe.at(s).campo.empty())
            slot[s].numero = derivata(righe.at(s).derivazione, slot);
    return slot;
}

namespace {

// The selection joined to the library, in selection order; with `soloMancanti`
// only the selected substances the library lacks. Both forms name the same
// columns, so a library without one of them fails either reading alike.
db::Recordset leggiSostanze(db::Database &db, const QString &colonnaNome, bool soloMancanti)
{
    // Only a known name column ever reaches the statement.
    const QString nome = colonnaNome.compare(QLatin1String("Description"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral("Description")
                             : QStringLiteral("Descrizione");
    // Each library field gets the c. prefix, chemical-physical first and toxicological after. This
    // gives the statement five leading columns followed by ten library columns, which
    // CaricaSostanze reads by position.
    QStringList colonne;
    for (const QString &c : campiChimicoFisici() + campiTossicologici())
        colonne << QStringLiteral("c.") + c;
    // %1 is the checked name column, %2 the library column list, and %3 the optional filter.
    // Because of the LEFT JOIN, a selection row with no library row comes back with a null
    // IDLibreria and null library values.
    return db.openRecordset(
        QStringLiteral("SELECT s.IDContaminante AS IDSelezione, s.%1 AS NomeSelezione, c.ID AS IDLibreria, "
                       "c.%1 AS NomeLibreria, c.Metalli AS Metalli, %2 FROM ContaminantiSel s "
                       "LEFT JOIN Contaminanti c ON c.ID = s.IDContaminante%3 ORDER BY s.id")
            .arg(nome, colonne.join(QStringLiteral(", ")),
                 soloMancanti ? QStringLiteral(" WHERE c.ID IS NULL") : QString()));
}

// Built from the selection's own id and name, because the library row is absent.
Messaggio avvisoMancante(const db::Recordset &rs)
{
    return avviso(testoSostanzaMancante(rs.value(QStringLiteral("IDSelezione")),
                                        rs.text(QStringLiteral("NomeSelezione"))));
}

} // namespace

// Produces one warning per selected substance that is missing from the library, in selection
// order, and an empty vector when none are missing.
QVector<Messaggio> SostanzeMancanti(db::Database &db, const QString &colonnaNome)
{
    QVector<Messaggio> out;
    db::Recordset rs = leggiSostanze(db, colonnaNome, true);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << avvisoMancante(rs);
    return out;
}

// One statement fills both sets, so line i of the chemical-physical set and line i of the
// toxicological set are always the same substance. A selection without a library row produces a
// warning and no line.
SostanzeCaricate CaricaSostanze(db::Database &db, const QString &colonnaNome)
{
    db::Recordset rs = leggiSostanze(db, colonnaNome, false);
    SostanzeCaricate out;
    const int nc = int(campiChimicoFisici().size());
    const int nt = int(campiTossicologici().size());
    // The library fields by their place in the statement, after its five
    // leading columns: no field is looked up by name on every row.
    constexpr int kIdLibreria = 2;
    constexpr int kPrimoCampo = 5;
    // recordCount is used only to reserve space, so a low count costs growth, not correctness.
    out.chimicoFisici.reserve(rs.recordCount());
    out.tossicologici.reserve(rs.recordCount());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QVariant id = rs.value(kIdLibreria);
        // A null library ID means the LEFT JOIN found no match for this selection row.
        if (!id.isValid() || id.isNull()) {
            out.avvisi << avvisoMancante(rs);
            continue;
        }
        SostanzaParametri chim;
        chim.nome = rs.text(QStringLiteral("NomeLibreria"));
        chim.id = id;
        // The substance is inorganic only when Metalli holds exactly "x". Inorganic lines are then
        // locked by cellaModificabile.
        chim.inorganica = rs.text(QStringLiteral("Metalli")) == QLatin1String("x");
        // Index 0 is left unused, so valori[c] lines up with grid column c, where column 0 holds
        // the name. For example, Sol sits at valori[2] and shows in column 2.
        chim.valori.resize(nc + 1);
        // The toxicological line shares the name and key but is never marked inorganic. Its
        // section is read-only in any case.
        SostanzaParametri toss{chim.nome, id, false, QVector<Valore>(nt + 1)};
        for (int c = 0; c < nc; ++c)
            chim.valori[c + 1].numero = db::storedNumber(rs.value(kPrimoCampo + c));
        for (int c = 0; c < nt; ++c)
            toss.valori[c + 1].numero = db::storedNumber(rs.value(kPrimoCampo + nc + c));
        out.chimicoFisici.append(std::move(chim));
        out.tossicologici.append(std::move(toss));
    }
    // None found: one empty line, with no key.
    if (out.chimicoFisici.isEmpty()) {
        // vuota keeps an invalid id, so cellaModificabile refuses its cells and SalvaParametri
        // skips it.
        SostanzaParametri vuota;
        vuota.valori.resize(nc + 1);
        out.chimicoFisici << vuota;
        vuota.valori = QVector<Valore>(nt + 1);
        out.tossicologici << vuota;
    }
    return out;
}

// ---- Grid texts -----------------------------------------------------------------------

QVector<ColonnaGriglia> colonneSezione(Sezione s, bool scenRes, bool scenInd)
{
    // Each entry is a width with its heading. The exposure columns follow the same order as
    // colonnaRecettore: first the label, then the two residential receptors, then the industrial
    // one.
    switch (s) {
    case Sezione::Nessuna: return {};
    case Sezione::Esposizione: {
        QVector<ColonnaGriglia> c{{4000, TestoDaId(940)}};
        if (scenRes)
            c << ColonnaGriglia{1200, TestoDaId(538)} << ColonnaGriglia{1200, TestoDaId(539)};
        if (scenInd)
            c << ColonnaGriglia{2500, TestoDaId(540)};
        return c;
    }
    case Sezione::Sito:
        return {{6000, TestoDaId(2019)}, {1000, TestoDaId(2020)}, {2000, TestoDaId(2021)}};
    case Sezione::ChimicoFisici:
        return {{3200, TestoDaId(300)},         {1200, QStringLiteral("MW")},  {1200, QStringLiteral("Sol")},
                {1200, QStringLiteral("H")},    {1200, TestoDaId(761)},        {1200, QStringLiteral("Dair")},
                {1200, QStringLiteral("Dwat")}};
    case Sezione::Tossicologici:
        return {{3200, TestoDaId(300)},
                {1200, QStringLiteral("TDI ing.")},
                {1200, QStringLiteral("SF ing.")},
                {1200, QStringLiteral("TDI inal.")},
                {1200, QStringLiteral("SF inal.")}};
    }
    return {};
}

// Typed text takes priority, so an edited cell keeps exactly what was typed until the window
// reloads. Otherwise a stored number is formatted, and an absent one gives an empty cell.
QString testoValore(const Valore &v, bool scientifico)
{
    if (!v.testo.isEmpty())
        return v.testo;
    if (!v.numero)
        return {};
    return scientifico ? FormatoScientifico(*v.numero) : TestoNumero(*v.numero);
}

// Returns the data rows only, without a heading row. The exposure and site sections fall back to
// empty slot vectors when they are not loaded, so their labels still show with blank values.
QVector<QStringList> righeSezione(const ValoriParametri &v, Sezione s)
{
    QVector<QStringList> out;
    switch (s) {
    case Sezione::Nessuna: break;
    case Sezione::Esposizione: {
        const QVector<Valore> vuoto(kSlotEsposizione);
        const QVector<Valore> &slot = v.esposizione ? *v.esposizione : vuoto;
        const QVector<RigaEsposizione> &righe = righeEsposizione();
        for (int r = 1; r <= righe.size(); ++r) {
            // Row r of the grid is catalogue line r - 1, and its label always ends with one space.
            QStringList celle{TestoDaId(righe.at(r - 1).idTesto) + QLatin1Char(' ')};
            for (int rec = 0; rec < 3; ++rec)
                if (colonnaRecettore(rec, v.scenRes, v.scenInd) > 0)
                    celle << testoValore(slot.at(slotEsposizione(r, rec)));
            out << celle;
        }
        break;
    }
    case Sezione::Sito: {
        const QVector<Valore> vuoto(kRigheSito + 1);
        const QVector<Valore> &slot = v.sito ? *v.sito : vuoto;
        const QVector<RigaSito> &righe = righeSito();
        for (int i = 0; i < righe.size(); ++i) {
            const RigaSito &r = righe.at(i);
            if (r.tipo == RigaSito::Tipo::Intestazione)
                out << QStringList{TestoDaId(r.idTesto), QString(), QString()};
            else
                out << QStringList{TestoDaId(r.idTesto), r.simbolo, testoValore(slot.at(i))};
        }
        break;
    }
    case Sezione::ChimicoFisici:
    case Sezione::Tossicologici: {
        const bool chimica = s == Sezione::ChimicoFisici;
        const auto &insieme = chimica ? v.chimicoFisici : v.tossicologici;
        if (!insieme)
            break;
        out.reserve(insieme->size());
        for (const SostanzaParametri &sp : *insieme) {
            QStringList celle;
            celle.reserve(sp.valori.size());
            celle << sp.nome;
            for (int c = 1; c < sp.valori.size(); ++c)
                celle << testoValore(sp.valori.at(c), chimica && c > 1);
            out << std::move(celle);
        }
        break;
    }
    }
    return out;
}

// ---- Editing ------------------------------------------------------------------------------

bool cellaModificabile(const ValoriParametri &v, Sezione s, int riga, int colonna)
{
    // Grid row 0 is the heading row and column 0 holds the labels, so neither is ever editable.
    // Rows here are 1-based.
    if (riga < 1 || colonna < 1)
        return false;
    switch (s) {
    case Sezione::Esposizione:
        return v.esposizione && riga <= kRigheEsposizione
               && recettoreColonna(colonna, v.scenRes, v.scenInd) >= 0;
    case Sezione::Sito:
        // On the site grid, only the value column (2) of a plain parameter line can be edited.
        // Headings and derived lines are read-only.
        return v.sito && colonna == 2 && riga <= kRigheSito
               && righeSito().at(riga - 1).tipo == RigaSito::Tipo::Parametro;
    case Sezione::ChimicoFisici: {
        if (!v.chimicoFisici || riga > v.chimicoFisici->size())
            return false;
        const SostanzaParametri &sp = v.chimicoFisici->at(riga - 1);
        // An inorganic substance is never edited here; a line without a
        // library key could not be saved.
        return !sp.inorganica && sp.id.isValid() && !sp.id.isNull() && colonna < sp.valori.size();
    }
    case Sezione::Nessuna:
    case Sezione::Tossicologici: return false;
    }
    return false;
}

// Returns a default esito, with nothing changed, in three cases: the cell is not editable, the
// text is blank, or the text equals what the cell already shows. Text that is not a number gives
// NonNumero and leaves the values untouched.
EsitoDato AggiornaDato(ValoriParametri &v, Sezione s, int riga, int colonna, const QString &testo,
                       const QString &mostrato)
{
    EsitoDato esito;
    if (!cellaModificabile(v, s, riga, colonna) || testo.trimmed().isEmpty() || testo == mostrato)
        return esito;
    const Num numero = numeroDigitato(testo);
    if (!numero) {
        esito.stato = EsitoDato::Stato::NonNumero;
        return esito;
    }
    esito.stato = EsitoDato::Stato::Aggiornato;
    // The value keeps the typed text and is marked modificato, so the save writes it.
    const Valore nuovo{numero, testo, true};
    switch (s) {
    case Sezione::Esposizione: {
        QVector<Valore> &slot = *v.esposizione;
        const int rec = recettoreColonna(colonna, v.scenRes, v.scenInd);
        // A shared row updates all three slots, including those of an inactive scenario. Cells are
        // reported only for receptors with a column. For example, with only the residential
        // scenario, receptors 0 and 1 are reported in columns 1 and 2, and receptor 2 is skipped.
        if (righeEsposizione().at(riga - 1).comune) {
            // One field for every receptor: every column shows it.
            for (int r = 0; r < 3; ++r) {
                slot[slotEsposizione(riga, r)] = nuovo;
                if (const int c = colonnaRecettore(r, v.scenRes, v.scenInd))
                    esito.celle << CellaTesto{riga, c, testo};
            }
        } else {
            slot[slotEsposizione(riga, rec)] = nuovo;
            esito.celle << CellaTesto{riga, colonna, testo};
        }
        break;
    }
    case Sezione::Sito: {
        QVector<Valore> &slot = *v.sito;
        const int i = riga - 1;
        slot[i] = nuovo;
        esito.celle << CellaTesto{riga, colonna, testo};
        // Every derived line made of the edited one follows it; a stored one
        // is then written by the save.
        const QVector<RigaSito> &righe = righeSito();
        const std::string_view modificata = righe.at(i).nome;
        for (int d = 0; d < righe.size(); ++d) {
            const Derivazione &der = righe.at(d).derivazione;
            if (der.operazione == Derivazione::Operazione::Nessuna
                || (der.primo != modificata && der.secondo != modificata))
                continue;
            // For example, editing AriaNelNonSat recomputes θT, and editing SggFal recomputes
            // SpessZonaNonSat. Only a derived line with a catalogue field is marked for saving.
            Valore nuovoDerivato = derivato(derivata(der, slot));
            nuovoDerivato.modificato = !righe.at(d).campo.empty();
            slot[d] = nuovoDerivato;
            // Derived values always show in column 2, on grid row d + 1.
            esito.celle << CellaTesto{d + 1, 2, nuovoDerivato.testo};
        }
        break;
    }
    case Sezione::ChimicoFisici: {
        // Kept as a number: the next show gives it in the section's format.
        Valore &val = (*v.chimicoFisici)[riga - 1].valori[colonna];
        // The typed text is dropped, so testoValore formats the number again next time the section
        // is shown.
        val = Valore{numero, QString(), true};
        esito.celle << CellaTesto{riga, colonna, testo};
        break;
    }
    case Sezione::Nessuna:
    case Sezione::Tossicologici: break;
    }
    return esito;
}

// ---- Save ---------------------------------------------------------------------------------

std::optional<QString> ValidaParametri(const ValoriParametri &v)
{
    // A derived value may be Null (an operand is empty); a typed one never.
    auto cattivo = [](const Valore &x) {
        // Only edited values are checked. A value with a number must be finite, and a value with
        // no number must have empty text. Non-empty text with no number means the typed text did
        // not parse.
        return x.modificato && (x.numero ? !std::isfinite(*x.numero) : !x.testo.isEmpty());
    };
    if (v.esposizione)
        for (int s = 0; s < v.esposizione->size(); ++s)
            if (cattivo(v.esposizione->at(s)))
                return campoEsposizione(s) + QStringLiteral(": ") + v.esposizione->at(s).testo;
    if (v.sito)
        for (int s = 0; s < v.sito->size() && s < kRigheSito; ++s)
            if (cattivo(v.sito->at(s)) && !righeSito().at(s).campo.empty())
                return nomeCampo(righeSito().at(s).campo) + QStringLiteral(": ") + v.sito->at(s).testo;
    if (v.chimicoFisici)
        for (const SostanzaParametri &sp : *v.chimicoFisici)
            for (int c = 1; c < sp.valori.size(); ++c)
                if (cattivo(sp.valori.at(c)))
                    return campiChimicoFisici().at(c - 1) + QStringLiteral(": ") + sp.valori.at(c).testo;
    return std::nullopt;
}

void SalvaParametri(db::Database &db, const ValoriParametri &v)
{
    // Validation runs before anything is written, so a bad value throws with nothing changed.
    if (const std::optional<QString> errore = ValidaParametri(v))
        throw db::DbError(db::DbError::NotANumber, Error::TypeConversion, *errore);

    FieldValues esposizione;
    if (v.esposizione) {
        QStringList scritti;
        for (int s = 0; s < v.esposizione->size(); ++s) {
            const Valore &x = v.esposizione->at(s);
            const QString campo = campoEsposizione(s);
            // Removes the slot gap before taking the receptor. For example, slot 31 gives (31 -
            // 30) % 3 = 1, a residential receptor.
            const int rec = s >= 30 ? (s - 30) % 3 : s % 3;
            const bool attivo = rec < 2 ? v.scenRes : v.scenInd;
            // A field shared by the receptors is written once.
            if (!x.modificato || campo.isEmpty() || !attivo || scritti.contains(campo))
                continue;
            scritti << campo;
            esposizione.append({campo, x.numero});
        }
    }
    FieldValues sito;
    if (v.sito)
        for (int s = 0; s < v.sito->size() && s < kRigheSito; ++s)
            if (v.sito->at(s).modificato && !righeSito().at(s).campo.empty())
                sito.append({nomeCampo(righeSito().at(s).campo), v.sito->at(s).numero});

    // All three writes share this transaction. commit is reached only if every write succeeds, and
    // a throw leaves the scope before it.
    db::Transaction t(db);
    ScriviParametriEsposizione(db, esposizione);
    ScriviParametriSito(db, sito);
    if (v.chimicoFisici) {
        // Each keyed substance with at least one edited column gets one UPDATE. Only the fixed
        // column names go into the statement text, and every value is bound as a parameter. An
        // empty value is bound as a null QVariant.
        for (const SostanzaParametri &sp : *v.chimicoFisici) {
            if (!sp.id.isValid() || sp.id.isNull())
                continue;
            QStringList assegna;
            QVariantList param;
            for (int c = 1; c < sp.valori.size(); ++c) {
                if (!sp.valori.at(c).modificato)
                    continue;
                assegna << campiChimicoFisici().at(c - 1) + QStringLiteral(" = ?");
                const Num &n = sp.valori.at(c).numero;
                param << (n ? QVariant(*n) : QVariant());
            }
            if (assegna.isEmpty())
                continue;
            // The key is bound last, to match the final placeholder in WHERE ID = ?.
            param << sp.id;
            const int cambiate = db.execute(
                QStringLiteral("UPDATE Contaminanti SET %1 WHERE ID = ?").arg(assegna.join(QStringLiteral(", "))),
                param);
            // Anything other than exactly one changed row throws, and this ends the save before
            // commit.
            if (cambiate != 1)
                throw db::DbError(db::DbError::NoCurrentRow, Error::NoCurrentRecord,
                                  QStringLiteral("Contaminanti ID %1").arg(sp.id.toString()));
        }
    }
    t.commit();
}

// ---- Prints ---------------------------------------------------------------------------------

std::optional<StampaSezione> PreparaStampa(Sezione s, const QVector<QStringList> &griglia, bool scenRes,
                                           bool scenInd, const QString &intestazione, const QString &sito)
{
    // griglia holds the whole grid: row 0 holds the headings and the rest is data. value() returns
    // an empty string for any missing row or cell, so short rows print blanks.
    if (s == Sezione::Nessuna)
        return std::nullopt;
    const QStringList titoli = griglia.value(0);
    const QVector<QStringList> dati = griglia.mid(1);
    auto titolo = [&](int c) { return titoli.value(c); };
    StampaSezione st;
    st.valori.insert(QStringLiteral("intestazione"), intestazione);
    st.valori.insert(QStringLiteral("sito"), sito);
    st.valori.insert(QStringLiteral("descrizione"), titolo(0));
    switch (s) {
    case Sezione::Nessuna: break;
    case Sezione::Esposizione: {
        st.tabella = QStringLiteral("StampaEspoUmana");
        st.modello = QStringLiteral("esposizioneumana.rpt");
        // Each receptor's column goes to its own field; an inactive
        // scenario's fields stay empty.
        QVector<int> colonne{0};
        st.campi << QStringLiteral("Descrizione");
        if (scenRes) {
            colonne << 1 << 2;
            st.campi << QStringLiteral("Colonna1") << QStringLiteral("Colonna2");
            st.valori.insert(QStringLiteral("colonna1"), titolo(1));
            st.valori.insert(QStringLiteral("colonna2"), titolo(2));
        }
        if (scenInd) {
            // The industrial column is 3 when the residential columns come before it, and 1
            // otherwise.
            const int c = scenRes ? 3 : 1;
            colonne << c;
            st.campi << QStringLiteral("Colonna3");
            st.valori.insert(QStringLiteral("colonna3"), titolo(c));
        }
        for (const QStringList &r : dati) {
            QStringList riga;
            for (int c : std::as_const(colonne))
                riga << r.value(c);
            st.righe << riga;
        }
        break;
    }
    case Sezione::Sito: {
        st.tabella = QStringLiteral("StampaSitoGenerali");
        st.modello = QStringLiteral("caratteristichesito.rpt");
        st.campi = QStringList{QStringLiteral("parametri"), QStringLiteral("simbolo"), QStringLiteral("valore")};
        st.valori.insert(QStringLiteral("colonna1"), titolo(1));
        st.valori.insert(QStringLiteral("colonna2"), titolo(2));
        // sopra is a row of 42 overline characters and sotto a row of 42 underscores, each
        // followed by two blank cells.
        const QStringList sopra{QString(42, QChar(0x00AF)), QStringLiteral(" "), QStringLiteral(" ")};
        const QStringList sotto{QString(42, QLatin1Char('_')), QStringLiteral(" "), QStringLiteral(" ")};
        auto riga = [&](int r) {
            const QStringList &g = dati.value(r - 1);
            st.righe << QStringList{g.value(0), g.value(1), g.value(2)};
        };
        // Each heading with a rule under it; a group ends with a rule but the last.
        const QVector<RigaSito> &righe = righeSito();
        bool primo = true;
        // Data row r is matched to catalogue line r - 1 to spot headings. For example, the rows
        // H1, a, b, H2, c print as H1, overline, a, b, underline, H2, overline, c.
        for (int r = 1; r <= int(dati.size()); ++r) {
            const bool intestazione = r <= righe.size() && righe.at(r - 1).tipo == RigaSito::Tipo::Intestazione;
            if (intestazione && !primo)
                st.righe << sotto;
            riga(r);
            if (intestazione)
                st.righe << sopra;
            primo = false;
        }
        break;
    }
    case Sezione::ChimicoFisici:
    case Sezione::Tossicologici: {
        const bool chimica = s == Sezione::ChimicoFisici;
        st.tabella = chimica ? QStringLiteral("StampaChimicoFisici") : QStringLiteral("StampaTossicologici");
        st.modello = chimica ? QStringLiteral("chimicofisici.rpt") : QStringLiteral("tossicologici.rpt");
        // Six value columns for the chemical-physical section and four for the toxicological one,
        // matching the two field lists. Each printed row takes the name and those columns.
        const int n = chimica ? 6 : 4;
        st.campi << QStringLiteral("Descrizione");
        for (int c = 1; c <= n; ++c) {
            st.campi << QStringLiteral("Colonna%1").arg(c);
            // Each heading goes with its own column.
            st.valori.insert(QStringLiteral("colonna%1").arg(c), titolo(c));
        }
        for (const QStringList &r : dati) {
            QStringList riga;
            for (int c = 0; c <= n; ++c)
                riga << r.value(c);
            st.righe << riga;
        }
        break;
    }
    }
    return st;
}

} // namespace vesk
