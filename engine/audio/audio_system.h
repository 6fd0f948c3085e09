#pragma once
// The process's sound output. The platform opens it at start-up (headless runs ask for the null
// device); everything that plays sound goes through Device(), which is the null device until
// something else is opened, so sound code never needs to check for a sound card.

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace engine {

enum class AudioBackend {
    Automatic,  // OpenAL Soft, or the null device when it cannot open an output
    Null,
};

struct AudioOptions {
    AudioBackend backend = AudioBackend::Automatic;
    std::string deviceName;  // empty: the system's default output
    int voiceCount = AudioDevice::DefaultVoiceCount;
};

class AudioSystem {
public:
    // Replaces the current device (its voices stop). Never fails: a device that cannot be opened
    // is logged as a warning and the null device takes its place.
    static void Open(const AudioOptions& options = {});
    // Installs a device made elsewhere (tests use a small null device).
    static void Use(std::unique_ptr<AudioDevice> device);
    // Back to a fresh null device.
    static void Close();

    [[nodiscard]] static AudioDevice& Device();
    // Once per frame, with the real (unscaled) frame time.
    static void Update(float deltaTime);

    // The master volume in [0, 1]; kept when the device is replaced.
    static void SetListenerVolume(float volume);
    [[nodiscard]] static float ListenerVolume();
};

}  // namespace engine
