#pragma once
// Keeps libraries that were loaded at run time (a GL driver) mapped until the process ends. A
// driver unloaded when its last context goes leaves its memory unreachable, and a leak checker
// then reports it from an "unknown module" that no suppression can name.

#include <initializer_list>
#include <string_view>

namespace engine {

// Pins every loaded library whose file name contains one of the parts.
void KeepLoadedLibrariesMapped(std::initializer_list<std::string_view> nameParts);

// The software and hardware GL drivers of Mesa and their EGL and GL dispatch libraries.
inline void KeepGlDriverMapped() {
    KeepLoadedLibrariesMapped({"_dri.so", "libgallium", "libEGL_mesa", "libGLX_mesa", "libglapi"});
}

}  // namespace engine
