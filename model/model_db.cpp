#include "model/model_db.h"

namespace vesk {

namespace {

const QString kSito = QStringLiteral("ParametriSito");
const QString kEsposizione = QStringLiteral("ParametriEsposizioneUmana");
const QString kContaminanti = QStringLiteral("Contaminanti");
const QString kSelezione = QStringLiteral("ContaminantiSel");
const QString kModello = QStringLiteral("CARATTERISTICHESITO");

QString fieldName(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// One field of the current row. nullopt with no error: the field is Null.
struct Field {
    Num value;
    std::optional<LoadError> error;
};
Field readField(const db::Recordset &rs, const QString &table, const QString &name)
{
    if (!rs.hasField(name))
        return {std::nullopt, LoadError{LoadError::Kind::MissingField, table, name, {}}};
    const QVariant v = rs.value(name);
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt: {
        const double d = v.toDouble();
        if (std::isfinite(d))
            return {d, {}};
        break;
    }
    default: {
        const QString text = v.toString();
        if (text.trimmed().isEmpty())
            return {};
        double d = 0;
        if (db::parseNumber(text, &d))
            return {d, {}};
        break;
    }
    }
    return {std::nullopt, LoadError{LoadError::Kind::NotANumber, table, name, v.toString()}};
}

template <class T>
Loaded<T> failure(LoadError e)
{
    Loaded<T> out;
    out.error = std::move(e);
    return out;
}

LoadError noRow(const QString &table) { return {LoadError::Kind::NoRow, table, {}, {}}; }

} // namespace

Loaded<SiteParams> CaricaParametriSito(const db::Recordset &row, unsigned uses)
{
    if (row.eof())
        return failure<SiteParams>(noRow(kSito));
    SiteParams s;
    for (const SiteField &f : siteFields()) {
        const QString name = fieldName(f.name);
        Field v = readField(row, kSito, name);
        if (v.value) {
            s.*f.member = *v.value;
            continue;
        }
        if (!(f.uses & uses))
            continue; // not needed by this run: stays 0
        if (v.error)
            return failure<SiteParams>(*v.error);
        return failure<SiteParams>({LoadError::Kind::Null, kSito, name, {}});
    }
    return {s, {}};
}

Loaded<SiteParams> CaricaParametriSito(db::Database &db, unsigned uses)
{
    try {
        return CaricaParametriSito(db.openRecordset(kSito), uses);
    } catch (const db::DbError &e) {
        return failure<SiteParams>({LoadError::Kind::Database, kSito, {}, e.description()});
    }
}

ExposureLoad LeggiParametriEsposizione(const db::Recordset &row)
{
    ExposureLoad out;
    if (row.eof()) {
        out.error = noRow(kEsposizione);
        return out;
    }
    ExposureParams x;
    auto take = [&](const QString &name, Num &target) {
        Field v = readField(row, kEsposizione, name);
        if (v.error) {
            out.error = *v.error;
            return false;
        }
        if (!v.value)
            out.nullFields << name;
        target = v.value;
        return true;
    };
    for (Receptor r : kReceptors)
        for (const ReceptorField &f : receptorFields())
            if (!take(fieldName(f.name) + fieldName(receptorSuffix(r)), x.of(r).*f.member))
                return out;
    for (const SharedExposureField &f : sharedExposureFields())
        if (!take(fieldName(f.name), x.*f.member))
            return out;
    out.value = x;
    return out;
}

ExposureLoad LeggiParametriEsposizione(db::Database &db)
{
    try {
        return LeggiParametriEsposizione(db.openRecordset(kEsposizione));
    } catch (const db::DbError &e) {
        ExposureLoad out;
        out.error = LoadError{LoadError::Kind::Database, kEsposizione, {}, e.description()};
        return out;
    }
}

Loaded<Contaminant> LeggiContaminante(const db::Recordset &rs)
{
    if (rs.eof())
        return failure<Contaminant>(noRow(kContaminanti));
    Contaminant c;
    const std::pair<const char *, Num Contaminant::*> fields[] = {
        {"Dair", &Contaminant::Dair},       {"Dwat", &Contaminant::Dwat},
        {"H", &Contaminant::H},             {"KocKol", &Contaminant::KocKol},
        {"Vapr", &Contaminant::Vapr},       {"HW", &Contaminant::HW},
        {"Sol", &Contaminant::Sol},         {"SfIng", &Contaminant::SfIng},
        {"SfInal", &Contaminant::SfInal},   {"TdiIng", &Contaminant::TdiIng},
        {"TdiInal", &Contaminant::TdiInal}, {"DM471_Falda", &Contaminant::DM471_Falda},
        {"Acquesuperf", &Contaminant::Acquesuperf},
    };
    for (const auto &[name, member] : fields) {
        Field v = readField(rs, kContaminanti, QString::fromLatin1(name));
        if (v.error)
            return failure<Contaminant>(*v.error);
        c.*member = v.value;
    }
    for (const char *name : {"DABSI", "Metalli"})
        if (!rs.hasField(QString::fromLatin1(name)))
            return failure<Contaminant>(
                {LoadError::Kind::MissingField, kContaminanti, QString::fromLatin1(name), {}});
    c.DABSI = rs.number(QStringLiteral("DABSI"));
    c.Metallo = rs.text(QStringLiteral("Metalli")) == QLatin1String("x");
    return {c, {}};
}

Loaded<Concentrations> LeggiConcentrazioni(const db::Recordset &rs, const SiteParams &site)
{
    if (rs.eof())
        return failure<Concentrations>(noRow(kSelezione));
    for (const char *name : {"ConcSuoloSuperficiale", "ConcSuoloProfondo", "Lnapl"})
        if (!rs.hasField(QString::fromLatin1(name)))
            return failure<Concentrations>(
                {LoadError::Kind::MissingField, kSelezione, QString::fromLatin1(name), {}});
    Concentrations k;
    const Result sup = ConcSuoloCorretta(site, rs.number(QStringLiteral("ConcSuoloSuperficiale")));
    const Result prof = ConcSuoloCorretta(site, rs.number(QStringLiteral("ConcSuoloProfondo")));
    if (!sup || !prof)
        return failure<Concentrations>(
            {LoadError::Kind::ZeroDivisor, kSito, QStringLiteral("AcquaNelNonSat"), {}});
    k.ConcSup = sup.value();
    k.ConcProf = prof.value();
    for (const auto &[name, member] : {std::pair{"ConcFalda", &Concentrations::ConcFalda},
                                       std::pair{"ConcEluato", &Concentrations::ConcEluato}}) {
        Field v = readField(rs, kSelezione, QString::fromLatin1(name));
        if (v.error)
            return failure<Concentrations>(*v.error);
        k.*member = v.value;
    }
    k.Lnapl = rs.number(QStringLiteral("Lnapl")) == 1.0;
    return {k, {}};
}

CaratteristicheSito LeggiCaratteristicheSito(const db::Recordset &row)
{
    CaratteristicheSito m;
    if (row.eof())
        return m;
    for (const CampoSito &c : campiCaratteristiche()) {
        const QString nome = fieldName(c.nome);
        if (!row.hasField(nome))
            continue;
        // A value that is not a number is no switch at all.
        m.*c.membro = readField(row, kModello, nome).value;
    }
    return m;
}

std::optional<CaratteristicheSito> LeggiCaratteristicheSito(db::Database &db)
{
    const db::Recordset rs = db.openRecordset(kModello);
    if (rs.eof())
        return std::nullopt;
    return LeggiCaratteristicheSito(rs);
}

void ScriviCaratteristicheSito(db::Database &db, const CaratteristicheSito &m)
{
    db::Transaction t(db);
    db::Recordset rs = db.openRecordset(kModello);
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    for (const CampoSito &c : campiCaratteristiche())
        if (c.tipo != TipoCampoSito::Limite)
            rs.setValue(fieldName(c.nome), qint64((m.*c.membro).value_or(0.0)));
    rs.update();
    t.commit();
}

bool ScriviLimiteAccCanc(db::Database &db, double limite)
{
    db::Recordset rs = db.openRecordset(kModello);
    if (rs.eof())
        return false;
    rs.edit();
    rs.setValue(QStringLiteral("LimiteAccCanc"), limite);
    rs.update();
    return true;
}

} // namespace vesk
