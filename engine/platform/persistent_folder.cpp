#include "engine/platform/persistent_folder.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void PersistFolder([[maybe_unused]] const std::string& folder) {
#ifdef __EMSCRIPTEN__
    // The page's script (app/web/storage.js) knows which folders are mounted on IndexedDB.
    EM_ASM({ if (Module.persistFolder) Module.persistFolder(UTF8ToString($0)); }, folder.c_str());
#endif
}

}  // namespace engine
