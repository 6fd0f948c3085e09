/*
 * Plays one clip over and over, each play starting Interval seconds after the planned start of the
 * one before. Awake finds the audio source and subscribes to muting; Start warns about a
 * transition that is too long and launches AmbientLoop.
 */
#include "game/audio/ambient_sound.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/time/time.h"

void AmbientSound::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) {
        engine::Log::Warning("AmbientSound on '" + GetGameObject().Path() +
                             "' has no AudioSource on its object; the ambience stays silent.");
    }
    SubscribeMute();
}

void AmbientSound::Start() {
    if (audioClip != nullptr && transitionDuration >= audioClip->Length()) {
        std::ostringstream message;
        message << "AmbientSound on '" << GetGameObject().Path() << "': the transition of "
                << transitionDuration << " s is not shorter than the clip '" << audioClip->GetName() << "' ("
                << audioClip->Length() << " s); each play starts when the last one ends instead.";
        engine::Log::Warning(message.str());
    }
    StartCoroutine(AmbientLoop());
}

float AmbientSound::Interval() const {
    if (audioClip == nullptr) {
        return 0.0f;
    }
    const float length = audioClip->Length();
    // A 10 s clip with a 2 s transition gives 8; with a 12 s transition it gives the full 10, so
    // the result does not drop to zero or below.
    return transitionDuration < length ? length - transitionDuration : length;
}

engine::Routine AmbientSound::AmbientLoop() {
    // A clip without length would give an interval of 0, and the loop would repeat without any
    // wait.
    if (audioClip == nullptr || audioClip->Length() <= 0.0f) {
        co_return;
    }
    // Each start is counted from the last planned start, not from the frame that noticed it was
    // due, so the loop keeps its rhythm over a long session.
    double nextStart = engine::Time::GameTimeAsDouble();
    while (true) {
        if (engine::AudioSource* source = audioSource.Get()) {
            source->PlayOneShot(audioClip);
        }
        // With a start planned at 8 s but noticed at 8.02, an interval of 8 plans the next for 16
        // and waits 7.98.
        nextStart += Interval();
        co_await engine::WaitForSeconds(static_cast<float>(nextStart - engine::Time::GameTimeAsDouble()));
    }
}

void AmbientSound::Reflect(engine::TypeBuilder<AmbientSound>& type) {
    type.Field("audioClip", &AmbientSound::audioClip)
        .Field("transitionDuration", &AmbientSound::transitionDuration);
}
