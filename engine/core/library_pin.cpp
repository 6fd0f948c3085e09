#include "engine/core/library_pin.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

#include <string>
#include <vector>

namespace engine {

#ifdef __EMSCRIPTEN__

// A page loads no libraries at run time: nothing to pin.
void KeepLoadedLibrariesMapped(std::initializer_list<std::string_view>) {}

#else

void KeepLoadedLibrariesMapped(std::initializer_list<std::string_view> nameParts) {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name != nullptr && *info->dlpi_name != '\0') {
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &names);
    for (const std::string& name : names) {
        for (std::string_view part : nameParts) {
            if (name.find(part) != std::string::npos) {
                // Already loaded: this only marks it never to be unloaded (the handle stays open).
                (void)dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                break;
            }
        }
    }
}

#endif

}  // namespace engine
