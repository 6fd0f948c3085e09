/*
 * Turns hub events, and the ReviveUsed bus event, into sounds. The size sounds compare each asked
 * size with the last one to tell growth from shrinking, the fan runs a looped clip under a
 * coroutine that fades it, and the firework and revive sounds just play. Each Awake runs
 * Audio::Awake first and hands its subscriptions to Keep.
 */
#include "game/audio/play_sounds.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/scene/reflection.h"
#include "game/core/events/level_events.h"
#include "game/flow/events.h"

void GiantSizeSound::Awake() {
    Audio::Awake();
    if (Events* hub = Events::Instance()) {
        Keep(hub->Big.Subscribe<&GiantSizeSound::OnBig>(this));
        Keep(hub->Average.Subscribe<&GiantSizeSound::OnAverage>(this));
        Keep(hub->Small.Subscribe<&GiantSizeSound::OnSmall>(this));
        Keep(hub->LevelSpawned.Subscribe<&GiantSizeSound::OnLevelSpawned>(this));
    }
}

// Every spawn starts the giant at the average size.
void GiantSizeSound::OnLevelSpawned(CustomLevel* level) {
    (void)level;
    // Set without a sound, so a giant that ended the last level big does not play a shrink at the
    // next spawn.
    current = Scale::Average;
}

namespace {

// An explicit order, so the comparison does not lean on the enum's numeric values.
int Rank(Scale size) {
    switch (size) {
        case Scale::Small:
            return 0;
        case Scale::Average:
            return 1;
        case Scale::Big:
            return 2;
    }
    return 1;
}

}  // namespace

void GiantSizeSound::Heard(Scale asked) {
    if (asked == current) {
        return;
    }
    const bool growing = Rank(asked) > Rank(current);
    // Updated even when this sound stays silent, so the grow and shrink sounds each follow the
    // true size. From average to big, 2 > 1 holds and the grow sound plays; back to average, 1 > 2
    // fails and the shrink sound plays.
    current = asked;
    if (growing == PlaysGrowing()) {
        Play();
    }
}

void GiantGrowAudio::Reflect(engine::TypeBuilder<GiantGrowAudio>& type) {
    type.Base<Audio>();
}

void GiantShrinkAudio::Reflect(engine::TypeBuilder<GiantShrinkAudio>& type) {
    type.Base<Audio>();
}

void FanAudio::Reflect(engine::TypeBuilder<FanAudio>& type) {
    type.Base<Audio>()
        .Field("blowSeconds", &FanAudio::blowSeconds)
        .Field("fadeSeconds", &FanAudio::fadeSeconds);
}

void FanAudio::Awake() {
    Audio::Awake();
    blowSeconds = std::max(0.0f, blowSeconds);
    fadeSeconds = std::max(0.0f, fadeSeconds);
    if (Events* hub = Events::Instance()) {
        Keep(hub->AirFun.Subscribe<&FanAudio::OnBlow>(this));
        Keep(hub->AirFunTop.Subscribe<&FanAudio::OnBlow>(this));
        Keep(hub->LevelSpawned.Subscribe<&FanAudio::OnLevelSpawned>(this));
    }
}

void FanAudio::OnBlow() {
    engine::AudioSource* source = Source();
    if (source == nullptr || audioClips.empty() || audioClips.front() == nullptr) {
        return;
    }
    // Ends the timer of an earlier blow, which would otherwise fade or stop the loop started here.
    // The volume is set again below because an interrupted fade leaves it lowered.
    StopCoroutine(blowing);
    source->SetClip(audioClips.front());
    source->SetLoop(true);
    source->SetPitch(1.0f);
    source->SetVolume(volume);
    source->Play();
    blowing = StartCoroutine(Blow());
}

void FanAudio::OnLevelSpawned(CustomLevel* level) {
    (void)level;
    StopCoroutine(blowing);
    StopBlowing();
}

void FanAudio::StopBlowing() {
    if (engine::AudioSource* source = Source(); source != nullptr && source->IsPlaying()) {
        source->Stop();
    }
}

// A few volume steps rather than a cut, so the loop does not click off.
engine::Routine FanAudio::Blow() {
    co_await engine::WaitForSeconds(blowSeconds);
    constexpr int Steps = 5;
    // The volume drops to 0.8, 0.6, 0.4 and 0.2 of its full value before the stop. The four waits
    // add up to fadeSeconds, so 0.3 gives 0.075 each.
    for (int step = Steps - 1; step >= 1; --step) {
        if (engine::AudioSource* source = Source()) {
            source->SetVolume(volume * static_cast<float>(step) / Steps);
        }
        co_await engine::WaitForSeconds(fadeSeconds / (Steps - 1));
    }
    StopBlowing();
}

void FireworkAudio::Reflect(engine::TypeBuilder<FireworkAudio>& type) {
    type.Base<Audio>();
}

void FireworkAudio::Awake() {
    Audio::Awake();
    if (Events* hub = Events::Instance()) {
        Keep(hub->FireworkBurst.Subscribe<&FireworkAudio::OnFireworkBurst>(this));
    }
}

void ReviveAudio::Reflect(engine::TypeBuilder<ReviveAudio>& type) {
    type.Base<Audio>();
}

void ReviveAudio::Awake() {
    Audio::Awake();
    Keep(ReviveUsed::Subscribe<&ReviveAudio::OnReviveUsed>(this));
}

void ReviveAudio::OnReviveUsed(const ReviveUsed& e) {
    (void)e;
    Play();
}
