/*
 * Test helpers that build or write site-model switch values. modelloTutto sets every field except
 * the TargetRisk kind to 1. impostaModello reads the stored characteristics, or a default set when
 * none are stored, overwrites the named switches with one value and writes the set back.
 */
#include "modellosito.h"

#include "model/model_db.h"
#include "platform/db/database.h"

#include <QtGlobal>

namespace vesk::test {

CaratteristicheSito modelloTutto()
{
    CaratteristicheSito m;
    for (const SiteModelField &c : siteModelFields())
        if (c.kind != SiteModelFieldKind::TargetRisk)
            m.*c.member = 1.0;
    return m;
}

void impostaModello(db::Database &db, const QStringList &campi, int valore)
{
    CaratteristicheSito m = LeggiCaratteristicheSito(db).value_or(CaratteristicheSito{});
    for (const QString &nome : campi) {
        const SiteModelField *campo = nullptr;
        for (const SiteModelField &c : siteModelFields())
            if (c.kind != SiteModelFieldKind::TargetRisk
                && QLatin1String(c.name.data(), qsizetype(c.name.size())) == nome)
                campo = &c;
        // A name that matches no switch field, or only a TargetRisk field, stops the run through
        // qFatal before anything is written.
        if (!campo)
            qFatal("not a switch of the site model: %s", qPrintable(nome));
        m.*campo->member = double(valore);
    }
    ScriviCaratteristicheSito(db, m);
}

} // namespace vesk::test
