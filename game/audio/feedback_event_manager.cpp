/*
 * Answers PlayFeedback by walking the placement table and, for each entry of the asked moment,
 * raising a vibration request and then playing its clip on the source found in Awake. Callers
 * reach it through the shared instance, which is set in Awake.
 */
#include "game/audio/feedback_event_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/reflection.h"
#include "game/core/events/vibration_requested.h"

void FeedbackEventManager::Awake() {
    instance = this;
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) {
        engine::Log::Warning("FeedbackEventManager on '" + GetGameObject().Path() +
                             "' has no AudioSource on its object; feedback clips stay silent.");
    }
}

void FeedbackEventManager::PlayFeedback(FeedbackEventData::FeedbackEventType type) {
    if (feedbackPlacementData == nullptr) {
        return;
    }
    // The loop goes on after a match: if two entries name WallHit, both fire. A missing clip or
    // source silences the sound but not the vibration.
    for (const FeedbackEventData& entry : feedbackPlacementData->feedbacks) {
        if (entry.feedbackEventType != type) {
            continue;
        }
        VibrationRequested::Raise(entry.vibrationType);
        if (entry.audioClip != nullptr) {
            if (engine::AudioSource* source = audioSource.Get()) {
                source->PlayOneShot(entry.audioClip);
            }
        }
    }
}

void FeedbackEventManager::Reflect(engine::TypeBuilder<FeedbackEventManager>& type) {
    type.Field("feedbackPlacementData", &FeedbackEventManager::feedbackPlacementData);
}
