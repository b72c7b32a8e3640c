// The site model's own query: whether a selected substance can form free product.
#include "sitemodel/archivio.h"

#include "platform/db/database.h"

namespace vesk::flow {

bool SostanzaLnaplSelezionata(db::Database &db)
{
    const db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT B.AbilLNAPL FROM CONTAMINANTISELEZIONATI A, CONTAMINANTI B"
                       " WHERE A.IDCONTAMINANTE = B.ID AND B.AbilLNAPL = ?"),
        {QStringLiteral("1")});
    return !rs.eof();
}

} // namespace vesk::flow
