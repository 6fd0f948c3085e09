#pragma once
// A headless scene with the null sound device, the settings in an in-memory store, and clips made
// in the test, each named and of a given length.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/state_reset.h"
#include "engine/platform/preference_store.h"
#include "game/audio/audio_module.h"
#include "game/core/core_module.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "tests/support/headless_scene.h"

namespace sound_testing {

class SoundTest : public testing_support::HeadlessScene {
protected:
    static constexpr int SampleRate = 1000;

    void SetUp() override {
        HeadlessScene::SetUp();
        engine::PreferenceStore::OpenInMemory();
        engine::RegisterAudioTypes();
        RegisterCoreTypes();
        RegisterGameAudioTypes();
        engine::StateReset::RunAll();
        engine::AudioSystem::Use(std::make_unique<engine::NullAudioDevice>());
    }

    engine::AudioClip* Clip(const std::string& name, float seconds = 0.5f) {
        clips.push_back(std::make_unique<engine::AudioClip>(
            name, SampleRate, 1, std::vector<int16_t>(static_cast<size_t>(seconds * SampleRate), 0)));
        return clips.back().get();
    }

    static void SetSound(bool on) { GameSettings::Default().Get<AudioSettingSavable>()->SetValue(on); }
    static void SetMusic(bool on) { GameSettings::Default().Get<MusicSettingSavable>()->SetValue(on); }

    static std::vector<std::string> Sounding(const engine::AudioSource* source) {
        std::vector<std::string> names;
        for (const engine::AudioClip* clip : source->SoundingClips()) {
            names.push_back(clip->GetName());
        }
        return names;
    }

    // An inactive object whose components are configured before their Awake, as a scene file does.
    engine::GameObject& CreateInactive(const std::string& name) {
        engine::GameObject& object = Create(name);
        object.SetActive(false);
        return object;
    }

    std::vector<std::unique_ptr<engine::AudioClip>> clips;
};

}  // namespace sound_testing
