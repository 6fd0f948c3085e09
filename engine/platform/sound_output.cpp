/*
 * The browser always counts as having sound; elsewhere /dev/snd must exist, and errors mean no.
 */
#include "engine/platform/sound_output.h"

#include <filesystem>
#include <system_error>

namespace engine {

bool SoundOutputAvailable() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    std::error_code ignored;
    return std::filesystem::exists("/dev/snd", ignored);
#endif
}

}  // namespace engine
