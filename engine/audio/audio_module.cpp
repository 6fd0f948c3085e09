/*
 * Connects audio to the engine: component types, the clip loader, the frame update and the state
 * reset. The asset database later calls LoadClip with both forms of a path: the full one opens the
 * file, the content one names the clip and any read error.
 */
#include "engine/audio/audio_module.h"

#include <filesystem>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_file.h"
#include "engine/core/state_reset.h"
#include "engine/scene/assets.h"
#include "engine/scene/frame.h"
#include "engine/scene/reflection.h"
#include "engine/time/time.h"

namespace engine {

namespace {

std::unique_ptr<Asset> LoadClip(const std::string& contentPath, const std::string& fullPath) {
    WavData data;
    try {
        data = ReadSoundFile(fullPath);
    } catch (const ContentError& error) {
        // Designers know the content path, not where the content folder sits.
        throw ContentError(contentPath, "", "", error.Problem());
    }
    return std::make_unique<AudioClip>(std::filesystem::path(contentPath).stem().string(), data.sampleRate,
                                       data.channels, std::move(data.samples));
}

}  // namespace

void RegisterAudioTypes() {
    RegisterType<AudioClip>();
    RegisterType<AudioSource>();
    RegisterType<AudioListener>();
    // The static initialiser runs once per process, so repeated calls register the loader a single
    // time.
    static const bool loaderAdded = [] {
        AssetDatabase::RegisterLoader(typeid(AudioClip), ".wav", LoadClip);
        return true;
    }();
    (void)loaderAdded;
    // Unscaled time keeps voice bookkeeping in step with real playback when game time is slowed or
    // stopped.
    Frame::AddSystem(FramePhase::AfterLateUpdate, "audio",
                     [] { AudioSystem::Update(Time::UnscaledDeltaTime()); });
    StateReset::Add("audio", [] {
        AudioSystem::Close();
        AudioSystem::SetListenerVolume(1.0f);
    });
}

}  // namespace engine
