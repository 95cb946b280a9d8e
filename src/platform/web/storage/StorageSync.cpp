#include "platform/storage/StorageSync.hpp"

#include <emscripten.h>

// The copy itself is the page script's (web/page/storage.js): it knows the mounts.
void StorageSync::Persist()
{
    EM_ASM({ if (Module.snarewoodPersist) Module.snarewoodPersist(); });
}
