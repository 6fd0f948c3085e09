#pragma once
// What the audio players do, told to one listener as it happens: each sound that starts or stops
// (also by ending on its own), and each change of a player's volume or of whether it is silent
// and why. The null device keeps the same voices as a real one, so a headless run tells what a
// phone would play. With no listener nothing is built or kept.

#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/audio_device.h"

namespace engine {

class AudioClip;

struct SoundReport {
    enum class Kind { Start, Stop, Mute, Volume };
    Kind kind = Kind::Start;
    std::string_view clip;    // empty for a player's mute and volume changes
    std::string_view source;  // the path of the audio source's object, or empty
    bool looped = false;
    float volume = 0.0f;  // the player's volume (times the one-shot scale for a one-shot)
    bool muted = false;   // silent: muted, or held by an application pause
    // Why it is silent ("pause", or what the muting code named: "setting", "ad"), or for a stop
    // "stopped" or "ended".
    std::string_view why;
};

class SoundReports {
public:
    using Listener = std::function<void(const SoundReport&)>;
    // One listener at a time; an empty one turns the reports off and forgets the voices kept.
    static void SetListener(Listener listener);
    [[nodiscard]] static bool Active();

    // Called by the players, only while Active().
    static void Started(VoiceId voice, const AudioClip& clip, std::string_view source, bool looped,
                        float volume, bool muted, std::string_view why);
    static void Stopped(VoiceId voice);
    static void Changed(SoundReport::Kind kind, std::string_view source, float volume, bool muted,
                        std::string_view why);
    // After the device's update: tells the voices that ended on their own.
    static void SweepEnded(const AudioDevice& device);
};

}  // namespace engine
