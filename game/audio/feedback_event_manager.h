#pragma once
// Plays the feedback of a moment: for every table entry of that moment, a vibration request and
// then its clip, once, on the manager's own audio source. The clip plays whatever the sound
// setting and also during ads; only the vibration passes through the vibration setting.
//
//   if (FeedbackEventManager* feedback = FeedbackEventManager::instance.Get()) {
//       feedback->PlayFeedback(FeedbackEventData::FeedbackEventType::WallHit);
//   }

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/audio/feedback_placement_data.h"

namespace engine {
class AudioSource;
}

class FeedbackEventManager : public engine::Component {
    ENGINE_COMPONENT(FeedbackEventManager)
public:
    // The manager of the running scene: the last one created, null once it is destroyed.
    static inline engine::Ref<FeedbackEventManager> instance;

    FeedbackPlacementData* feedbackPlacementData = nullptr;
    engine::Ref<engine::AudioSource> audioSource;

    // Takes the audio source of its object.
    void Awake() override;

    void PlayFeedback(FeedbackEventData::FeedbackEventType type);
};
