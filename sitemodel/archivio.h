// The site model's one query of its own: whether a selected substance can
// form free product. The stored row itself is read and written through
// model/model_db.h.
#pragma once

namespace vesk {

namespace db {
class Database;
}

namespace flow {

// Some selected substance's library record holds "1" in AbilLNAPL. Throws
// db::DbError.
bool SostanzaLnaplSelezionata(db::Database &db);

} // namespace flow
} // namespace vesk
