// The site model's own query: whether a selected substance can form free product.
#include "sitemodel/archivio.h"

#include "platform/db/database.h"

namespace vesk::flow {

bool SostanzaLnaplSelezionata(db::Database &db)
{
    // One answer, found at the first such substance: no row is read to the end.
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM CONTAMINANTISELEZIONATI A, CONTAMINANTI B"
                                    " WHERE A.IDCONTAMINANTE = B.ID AND B.AbilLNAPL = ?)"),
                     {QStringLiteral("1")})
               .toLongLong()
        != 0;
}

} // namespace vesk::flow
