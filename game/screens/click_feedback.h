#pragma once

#include "game/audio/feedback_event_manager.h"

// The feedback of a tap on a button, when the scene has a feedback manager.
inline void PlayClickFeedback() {
    if (FeedbackEventManager* feedback = FeedbackEventManager::instance.Get()) {
        feedback->PlayFeedback(FeedbackEventData::FeedbackEventType::UiButtonClicked);
    }
}
