// Reading and writing the model's values in a project database.
#include "model/model_db.h"

#include <functional>
#include <utility>

namespace vesk {

namespace {

// Moves values between the model's value types and the project tables: the one-row ParametriSito,
// ParametriEsposizioneUmana and CARATTERISTICHESITO, and the per-substance rows of Contaminanti
// and ContaminantiSel. Readers walk the catalogues from params.h and the site-model field list,
// and fill each struct through member pointers. Each stored value goes through db::storedNumber,
// so a value it rejects stays Null rather than 0. A load problem comes back as a shared LoadError
// that names the table and field; only the Database overloads of the site and exposure readers
// catch db::DbError. Writers of the site and exposure tables go through scriviRiga, which edits
// the first row or adds one.
const QString kSito = QStringLiteral("ParametriSito");
const QString kEsposizione = QStringLiteral("ParametriEsposizioneUmana");
const QString kContaminanti = QStringLiteral("Contaminanti");
const QString kSelezione = QStringLiteral("ContaminantiSel");
const QString kModello = QStringLiteral("CARATTERISTICHESITO");

QString fieldName(std::string_view name)
{
    // Uses the view's own size, so a catalogue name needs no terminating null.
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// One field of the current row. nullopt with no error: the field is missing.
struct Field {
    Num value;
    std::optional<LoadError> error;
};

// The program's one reading of a stored number (db::storedNumber): what it
// takes as missing (Null, a negative or signed number, a text that is no
// number, infinity, NaN...) is missing here too, as the open of the project
// has reported it, naming table, field and substance. Missing is never read
// as 0 nor stops the run by itself: a value the run needs stops it as an
// empty one does, named.
Field readField(const db::Recordset &rs, const QString &table, const QString &name)
{
    // A column the recordset lacks is a MissingField error. A column that is present but holds no
    // readable number comes back as nullopt with no error.
    const int i = rs.fieldIndex(name);
    if (i < 0)
        return {std::nullopt, LoadError{LoadError::Kind::MissingField, table, name, {}}};
    return {db::storedNumber(rs.value(i)), {}};
}

// Only failures allocate, so a Loaded that holds a value carries just an empty pointer.
std::shared_ptr<const LoadError> shared(LoadError e)
{
    return std::make_shared<const LoadError>(std::move(e));
}

template <class T>
Loaded<T> failure(LoadError e)
{
    // value stays nullopt, so the result tests false.
    Loaded<T> out;
    out.error = shared(std::move(e));
    return out;
}

LoadError noRow(const QString &table) { return {LoadError::Kind::NoRow, table, {}, {}}; }

} // namespace

Loaded<SiteParams> CaricaParametriSito(const db::Recordset &row, unsigned uses)
{
    // A field is required when its uses share a bit with `uses`. With uses = GroundwaterUse (2),
    // CondIdr (W = 6) is required because 6 & 2 = 2; VelVen (H = 1) is not, because 1 & 2 = 0.
    return CaricaParametriSito(row, [uses](const SiteField &f) { return (f.uses & uses) != 0; });
}

Loaded<SiteParams> CaricaParametriSito(const db::Recordset &row,
                                       const std::function<bool(const SiteField &)> &richiesto)
{
    if (row.eof())
        return failure<SiteParams>(noRow(kSito));
    SiteParams s;
    for (const SiteField &f : siteFields()) {
        // Window-only entries have no member and are never checked, even when their column is
        // missing.
        if (!f.member)
            continue; // no formula reads it
        const QString name = fieldName(f.name);
        Field v = readField(row, kSito, name);
        // A readable number is kept whether or not this run requires the field.
        if (v.value) {
            s.*f.member = *v.value;
            continue;
        }
        // An unneeded field is tolerated even when its column is absent; it keeps the 0 from
        // SiteParams.
        if (!richiesto(f))
            continue; // not needed by this run: stays 0
        // Stops at the first failing field in catalogue order. An absent column reports
        // MissingField; a present but unreadable value reports Null.
        if (v.error)
            return failure<SiteParams>(*v.error);
        return failure<SiteParams>({LoadError::Kind::Null, kSito, name, {}});
    }
    return {s, {}};
}

Loaded<SiteParams> CaricaParametriSito(db::Database &db, unsigned uses)
{
    try {
        // openRecordset may throw; the DbError is kept in the LoadError so the caller can show the
        // database's message.
        return CaricaParametriSito(db.openRecordset(kSito), uses);
    } catch (const db::DbError &e) {
        return failure<SiteParams>({LoadError::Kind::Database, kSito, {}, e});
    }
}

ExposureLoad LeggiParametriEsposizione(const db::Recordset &row)
{
    ExposureLoad out;
    if (row.eof()) {
        out.error = shared(noRow(kEsposizione));
        return out;
    }
    ExposureParams x;
    // Returns false only on a missing column, and that ends the whole load with no value. A Null
    // value is listed in nullFields and the load goes on.
    auto take = [&](const QString &name, Num &target) {
        Field v = readField(row, kEsposizione, name);
        if (v.error) {
            out.error = shared(*v.error);
            return false;
        }
        if (!v.value)
            out.nullFields << name;
        // Assigns nullopt as well, so a missing value never keeps an earlier number.
        target = v.value;
        return true;
    };
    // Full names are the base name plus the suffix, such as "PesoCorporeo" + "Bambini". Receptors
    // go in kReceptors order, so nullFields and the first missing column follow that order.
    for (Receptor r : kReceptors)
        for (const ReceptorField &f : receptorFields())
            if (!take(fieldName(f.name) + fieldName(receptorSuffix(r)), x.of(r).*f.member))
                return out;
    for (const SharedExposureField &f : sharedExposureFields())
        if (!take(fieldName(f.name), x.*f.member))
            return out;
    // value is set only after every column was found; each early return leaves only the error.
    out.value = x;
    return out;
}

ExposureLoad LeggiParametriEsposizione(db::Database &db)
{
    try {
        return LeggiParametriEsposizione(db.openRecordset(kEsposizione));
    } catch (const db::DbError &e) {
        // Built by hand because ExposureLoad derives from Loaded and failure<> would return the
        // base type.
        ExposureLoad out;
        out.error = shared(LoadError{LoadError::Kind::Database, kEsposizione, {}, e});
        return out;
    }
}

namespace {

struct CampoContaminante {
    const char *nome;
    Num Contaminant::*membro;
};
// Position matters: contaminantColumns lists these 13 names first, then DABSI at index 13 and
// Metalli at 14. LeggiContaminante reads those two at kNumeriContaminante and kNumeriContaminante
// + 1.
constexpr CampoContaminante kCampiContaminante[] = {
    {"Dair", &Contaminant::Dair},       {"Dwat", &Contaminant::Dwat},
    {"H", &Contaminant::H},             {"KocKol", &Contaminant::KocKol},
    {"Vapr", &Contaminant::Vapr},       {"HW", &Contaminant::HW},
    {"Sol", &Contaminant::Sol},         {"SfIng", &Contaminant::SfIng},
    {"SfInal", &Contaminant::SfInal},   {"TdiIng", &Contaminant::TdiIng},
    {"TdiInal", &Contaminant::TdiInal}, {"DM471_Falda", &Contaminant::DM471_Falda},
    {"Acquesuperf", &Contaminant::Acquesuperf},
};
constexpr int kNumeriContaminante = int(std::size(kCampiContaminante));

} // namespace

QStringList contaminantColumns()
{
    QStringList c;
    for (const CampoContaminante &f : kCampiContaminante)
        c << QString::fromLatin1(f.nome);
    // Gives 15 columns. Their order is the order of ContaminantColumns' indices.
    c << QStringLiteral("DABSI") << QStringLiteral("Metalli");
    return c;
}

ContaminantColumns::ContaminantColumns(const db::Recordset &rs)
{
    const QStringList nomi = contaminantColumns();
    // Resolves the names once per query, so reading each row needs no name lookup.
    m_indici.reserve(nomi.size());
    for (const QString &n : nomi)
        m_indici << rs.fieldIndex(n);
}

Loaded<Contaminant> LeggiContaminante(const db::Recordset &rs, const ContaminantColumns &col)
{
    if (rs.eof())
        return failure<Contaminant>(noRow(kContaminanti));
    const QVector<int> &i = col.indici();
    // Any absent column fails the row before anything is read. The column is named by its position
    // in contaminantColumns.
    for (int k = 0; k < i.size(); ++k)
        if (i[k] < 0)
            return failure<Contaminant>(
                {LoadError::Kind::MissingField, kContaminanti, contaminantColumns().at(k), {}});
    Contaminant c;
    for (int k = 0; k < kNumeriContaminante; ++k) {
        const CampoContaminante &f = kCampiContaminante[k];
        c.*f.membro = db::storedNumber(rs.value(i[k]));
    }
    // DABSI goes through db::readNumber, unlike the Num properties above, so an empty field gives
    // a number.
    c.DABSI = db::readNumber(rs.value(i[kNumeriContaminante]));
    // An exact, case-sensitive match: "X" or an empty field gives false.
    c.Metallo = rs.value(i[kNumeriContaminante + 1]).toString() == QLatin1String("x");
    return {c, {}};
}

Loaded<Contaminant> LeggiContaminante(const db::Recordset &rs)
{
    // Finds the columns on every call; for many rows of one query, build ContaminantColumns once
    // and use the other overload.
    return LeggiContaminante(rs, ContaminantColumns(rs));
}

Loaded<Concentrations> Concentrazioni(const StoredConcentrations &k, const SiteParams &site)
{
    Concentrations out;
    // Soil values are divided by 1 + AcquaNelNonSat; for example, a stored 120 with AcquaNelNonSat
    // 0.2 gives 100. The error names ParametriSito's AcquaNelNonSat, because the divisor comes
    // from the site, not from this row.
    const Result sup = ConcSuoloCorretta(site, db::readNumber(k.ConcSuoloSuperficiale));
    const Result prof = ConcSuoloCorretta(site, db::readNumber(k.ConcSuoloProfondo));
    if (!sup || !prof)
        return failure<Concentrations>(
            {LoadError::Kind::ZeroDivisor, kSito, QStringLiteral("AcquaNelNonSat"), {}});
    out.ConcSup = sup.value();
    out.ConcProf = prof.value();
    out.ConcFalda = db::storedNumber(k.ConcFalda);
    out.ConcEluato = db::storedNumber(k.ConcEluato);
    // True only for exactly 1; 2, 0 or an empty field all read as no free product.
    out.Lnapl = db::readNumber(k.Lnapl) == 1.0;
    return {out, {}};
}

Loaded<Concentrations> LeggiConcentrazioni(const db::Recordset &rs, const SiteParams &site)
{
    if (rs.eof())
        return failure<Concentrations>(noRow(kSelezione));
    StoredConcentrations k;
    for (const auto &[nome, membro] :
         {std::pair{"ConcSuoloSuperficiale", &StoredConcentrations::ConcSuoloSuperficiale},
          std::pair{"ConcSuoloProfondo", &StoredConcentrations::ConcSuoloProfondo},
          std::pair{"ConcFalda", &StoredConcentrations::ConcFalda},
          std::pair{"ConcEluato", &StoredConcentrations::ConcEluato},
          std::pair{"Lnapl", &StoredConcentrations::Lnapl}}) {
        // Every one of the five columns must exist; ConcSuolo is not read here.
        const int i = rs.fieldIndex(QString::fromLatin1(nome));
        if (i < 0)
            return failure<Concentrations>(
                {LoadError::Kind::MissingField, kSelezione, QString::fromLatin1(nome), {}});
        // The raw QVariant is kept, so Concentrazioni applies the same conversions to rows from
        // any source.
        k.*membro = rs.value(i);
    }
    return Concentrazioni(k, site);
}

CaratteristicheSito LeggiCaratteristicheSito(const db::Recordset &row)
{
    CaratteristicheSito m;
    // An empty table gives the default switches, with no error; the Database overload reports that
    // case as nullopt.
    if (row.eof())
        return m;
    for (const SiteModelField &c : siteModelFields()) {
        const QString nome = fieldName(c.name);
        // Columns the table lacks leave their switches at the default.
        if (!row.hasField(nome))
            continue;
        // A value that is not a number is no switch at all.
        m.*c.member = readField(row, kModello, nome).value;
    }
    return m;
}

std::optional<CaratteristicheSito> LeggiCaratteristicheSito(db::Database &db)
{
    // Not caught: a DbError reaches the caller.
    const db::Recordset rs = db.openRecordset(kModello);
    if (rs.eof())
        return std::nullopt;
    return LeggiCaratteristicheSito(rs);
}

void ScriviCaratteristicheSito(db::Database &db, const CaratteristicheSito &m)
{
    // commit runs only after update has returned, so a throw before it skips the commit.
    db::Transaction t(db);
    db::Recordset rs = db.openRecordset(kModello);
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    for (const SiteModelField &c : siteModelFields())
        if (c.kind != SiteModelFieldKind::TargetRisk)
            rs.setValue(fieldName(c.name), qint64((m.*c.member).value_or(0.0)));
    rs.update();
    t.commit();
}

namespace {

void scriviRiga(db::Database &db, const QString &tabella, const FieldValues &valori,
                const std::function<void(db::Recordset &)> &completa = {})
{
    // An empty list does nothing: the table is not even opened, so no row is added.
    if (valori.isEmpty())
        return;
    std::optional<db::Transaction> propria;
    // Joins the caller's transaction when one is open; otherwise it opens and commits its own.
    if (!db.inTransaction())
        propria.emplace(db);
    db::Recordset rs = db.openRecordset(tabella);
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    for (const auto &[campo, valore] : valori)
        rs.setValue(campo, valore ? QVariant(*valore) : QVariant());
    // Runs after the named values are set and before update, so `completa` sees the row as it is
    // about to be stored.
    if (completa)
        completa(rs);
    rs.update();
    if (propria)
        propria->commit();
}

} // namespace

void ScriviParametriSito(db::Database &db, const FieldValues &valori)
{
    const QString sgg = QStringLiteral("SggFal");
    const QString frangia = QStringLiteral("SpessFrangiaCap");
    bool ricalcola = false;
    for (const auto &v : valori)
        ricalcola = ricalcola || v.first.compare(sgg, Qt::CaseInsensitive) == 0
                    || v.first.compare(frangia, Qt::CaseInsensitive) == 0;
    scriviRiga(db, kSito, valori, [&](db::Recordset &rs) {
        if (!ricalcola)
            return;
        // The pending row: the pair as it is about to be stored.
        const Field a = readField(rs, kSito, sgg);
        const Field b = readField(rs, kSito, frangia);
        const Num spessore = SpessoreZonaNonSatura(a.value, b.value);
        rs.setValue(QStringLiteral("SpessZonaNonSat"), spessore ? QVariant(*spessore) : QVariant());
    });
}

void ScriviParametriEsposizione(db::Database &db, const FieldValues &valori)
{
    scriviRiga(db, kEsposizione, valori);
}

bool ScriviLimiteAccCanc(db::Database &db, double limite)
{
    // Opens no transaction and never adds a row.
    db::Recordset rs = db.openRecordset(kModello);
    if (rs.eof())
        return false;
    rs.edit();
    // Every TargetRisk field receives the same limit.
    for (const SiteModelField &c : siteModelFields())
        if (c.kind == SiteModelFieldKind::TargetRisk)
            rs.setValue(fieldName(c.name), limite);
    rs.update();
    return true;
}

} // namespace vesk
