/*
 * Connects the audio types to the rest of the engine: their reflected properties, the loader that
 * turns a sound file into an AudioClip, the per-frame update and the state reset.
 * RegisterAudioTypes sets all of this up, and the database calls LoadClip later, when a clip is
 * needed.
 */
#include "engine/audio/audio_types.h"

#include <filesystem>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_file.h"
#include "engine/core/state_reset.h"
#include "engine/scene/assets.h"
#include "engine/scene/frame.h"
// GCC 12 reports a false out-of-bounds copy in the asset field codec's error text when it
// inlines it for this class name.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#include "engine/scene/reflect.h"
#pragma GCC diagnostic pop
#include "engine/time/time.h"

namespace engine {

void AudioClip::Reflect(TypeBuilder<AudioClip>& type) {
    (void)type;
}

// Each property goes through its getter and setter, so a value set by reflection takes the same
// path as one set from code.
void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
    type.Property<AudioClip*>("clip", &AudioSource::Clip, &AudioSource::SetClip)
        .Property<float>("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Property<float>("pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
        .Property<bool>("mute", &AudioSource::Mute, &AudioSource::SetMute)
        .Property<bool>("loop", &AudioSource::Loop, &AudioSource::SetLoop)
        .Property<bool>("playOnAwake", &AudioSource::PlayOnAwake, &AudioSource::SetPlayOnAwake);
}

void AudioListener::Reflect(TypeBuilder<AudioListener>& type) {
    (void)type;
}

namespace {

std::unique_ptr<Asset> LoadClip(const std::string& contentPath, const std::string& fullPath) {
    WavData data;
    try {
        // The format is chosen by the file's first bytes, so an Ogg Vorbis stream loads here even
        // under a .wav name.
        data = ReadSoundFile(fullPath);
    } catch (const ContentError& error) {
        // Designers know the content path, not where the content folder sits.
        throw ContentError(contentPath, "", "", error.Problem());
    }
    // The clip is named after the file without folder or extension: "sounds/jump.wav" gives
    // "jump".
    return std::make_unique<AudioClip>(std::filesystem::path(contentPath).stem().string(), data.sampleRate,
                                       data.channels, std::move(data.samples));
}

}  // namespace

void RegisterAudioTypes() {
    RegisterType<AudioClip>();
    RegisterType<AudioSource>();
    RegisterType<AudioListener>();
    // The static initialiser runs once per process, so repeated calls of RegisterAudioTypes add
    // the loader a single time.
    static const bool loaderAdded = [] {
        AssetDatabase::RegisterLoader(typeid(AudioClip), ".wav", LoadClip);
        return true;
    }();
    (void)loaderAdded;
    // Unscaled time keeps sounds moving at their real speed when game time is slowed or stopped.
    Frame::AddSystem(FramePhase::AfterLateUpdate, "audio",
                     [] { AudioSystem::Update(Time::UnscaledDeltaTime()); });
    StateReset::Add("audio", [] {
        // Close keeps the master volume, so a reset has to restore it separately.
        AudioSystem::Close();
        AudioSystem::SetListenerVolume(1.0f);
    });
}

}  // namespace engine
