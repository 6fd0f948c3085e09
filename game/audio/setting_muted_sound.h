#pragma once
// The mute rule the event sounds, the music and the ambient sound share. The source is muted
// exactly when the component's setting is off; an ad mutes it at AdStarted, and the next
// AdFinished or any SavableChanged sets the mute from the setting alone again, so a savable
// change during an ad lifts the ad mute early.

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/core/events/save_events.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/core/events/ad_events.h"

template <class Setting>
class SettingMutedSound : public engine::Component {
public:
    [[nodiscard]] engine::AudioSource* Source() const { return audioSource.Get(); }

    // Muted exactly when the setting is off.
    void AdjustVolume() {
        if (engine::AudioSource* source = audioSource.Get()) {
            source->SetMuteBecause(!GameSettings::Default().Get<Setting>()->Value(), "setting");
        }
    }

protected:
    void SubscribeMute() {
        AdjustVolume();
        SavableChanged::AddListener<&SettingMutedSound::OnSavableChanged>(this);
        AdStarted::AddListener<&SettingMutedSound::OnAdStarted>(this);
        AdFinished::AddListener<&SettingMutedSound::OnAdFinished>(this);
    }
    void UnsubscribeMute() {
        SavableChanged::RemoveListener<&SettingMutedSound::OnSavableChanged>(this);
        AdStarted::RemoveListener<&SettingMutedSound::OnAdStarted>(this);
        AdFinished::RemoveListener<&SettingMutedSound::OnAdFinished>(this);
    }

    void OnSavableChanged(const SavableChanged&) { AdjustVolume(); }
    void OnAdStarted(const AdStarted&) {
        if (engine::AudioSource* source = audioSource.Get()) {
            source->SetMuteBecause(true, "ad");
        }
    }
    void OnAdFinished(const AdFinished&) { AdjustVolume(); }

    engine::Ref<engine::AudioSource> audioSource;
};
