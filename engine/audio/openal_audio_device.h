#pragma once
// The OpenAL Soft backend. Every voice is a 2D source (relative to the listener, no distance
// falloff); each clip is uploaded once into a buffer, freed when the clip is destroyed.

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace engine {

// Opens the named output (empty: the system's default). On failure returns null and sets error
// to a short reason; the caller falls back to the null device.
[[nodiscard]] std::unique_ptr<AudioDevice> OpenOpenALDevice(const std::string& deviceName, int voiceCount,
                                                            std::string& error);

}  // namespace engine
