// Set-up of the whole process, before the application and any thread.
#include "app/processo.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace vesk {

void arenaMallocUnica()
{
    // glibc's malloc.h names the setting; elsewhere there is nothing to set.
#if defined(M_ARENA_MAX)
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace vesk
