/*
 * Keeps the process's one output device and its master volume in a function-local static. Open,
 * Close and a first Device call all end in Use, which swaps the device in and gives it the
 * remembered volume. Update moves the device forward and then has SoundReports look for voices
 * that ended.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/null_audio_device.h"
#include "engine/audio/openal_audio_device.h"
#include "engine/audio/sound_report.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct AudioState {
    std::unique_ptr<AudioDevice> device;
    float listenerVolume = 1.0f;
};

AudioState& State() {
    static AudioState state;
    return state;
}

}  // namespace

void AudioSystem::Open(const AudioOptions& options) {
    // Only one OpenAL context at a time: the old device goes before the new one opens.
    State().device.reset();
    if (options.backend == AudioBackend::Automatic) {
        std::string error;
        if (auto device = OpenOpenALDevice(options.deviceName, options.voiceCount, error)) {
            Log::Info("Audio: OpenAL output with " + std::to_string(device->VoiceCapacity()) + " voices");
            Use(std::move(device));
            return;
        }
        Log::Warning("Audio: " + error + "; the game runs without sound");
    }
    // Reached for the Null backend and also after a failed OpenAL open.
    Use(std::make_unique<NullAudioDevice>(options.voiceCount));
}

void AudioSystem::Use(std::unique_ptr<AudioDevice> device) {
    AudioState& state = State();
    state.device.reset();
    // A null argument becomes a null device, so Device can dereference the pointer after any call
    // to Use.
    state.device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    state.device->SetListenerVolume(state.listenerVolume);
}

void AudioSystem::Close() {
    Use(nullptr);
}

AudioDevice& AudioSystem::Device() {
    AudioState& state = State();
    if (!state.device) {
        Use(nullptr);
    }
    return *state.device;
}

void AudioSystem::Update(float deltaTime) {
    Device().Update(deltaTime);
    // Sweeping after the device's update reports a voice in the same frame in which it ended.
    SoundReports::SweepEnded(Device());
}

void AudioSystem::SetListenerVolume(float volume) {
    // Out-of-range input is pulled in before it is stored: 1.5 becomes 1.0.
    State().listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    Device().SetListenerVolume(State().listenerVolume);
}

float AudioSystem::ListenerVolume() {
    return State().listenerVolume;
}

}  // namespace engine
