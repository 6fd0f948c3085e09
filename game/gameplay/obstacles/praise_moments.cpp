/*
 * Turns size changes, passed tests, smashes and pick-ups into praise. The hub's size signals keep
 * the time of the last real change, and a passed test is compared with that time. Pick-ups feed a
 * streak counter whose new value goes out on the bus. Whatever earns a praise ends in Praise,
 * which plays the feedback and raises PraiseEarned at a point near the giant.
 */
#include "game/gameplay/obstacles/praise_moments.h"

#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/audio/feedback_event_manager.h"
#include "game/core/events/level_events.h"
#include "game/flow/events.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/gameplay/giant/player_moving.h"

void PraiseMoments::Reflect(engine::TypeBuilder<PraiseMoments>& type) {
    type.Field("lastMomentSeconds", &PraiseMoments::lastMomentSeconds)
        .Field("streakPraiseEvery", &PraiseMoments::streakPraiseEvery)
        .Field("praiseOffset", &PraiseMoments::praiseOffset);
}

void PraiseMoments::Awake() {
    instance = this;
    Events& hub = RequireHub("PraiseMoments");
    Keep(hub.Big.Subscribe<&PraiseMoments::OnSizeSignal>(this));
    Keep(hub.Small.Subscribe<&PraiseMoments::OnSizeSignal>(this));
    Keep(hub.Average.Subscribe<&PraiseMoments::OnSizeSignal>(this));
    Keep(hub.LevelSpawned.Subscribe<&PraiseMoments::OnLevelSpawned>(this));
}

// The buttons ask for a size again and again; only a change of the size starts the clock.
void PraiseMoments::OnSizeSignal() {
    // The signals carry no size, so PlayerController::scale must already hold the new one when
    // they arrive.
    if (PlayerController::scale == lastScale) {
        return;
    }
    lastScale = PlayerController::scale;
    changedAt = engine::Time::GameTimeAsDouble();
}

// A revive spawns the level again: the streak starts over, and the HUD stops showing the old one.
void PraiseMoments::OnLevelSpawned(CustomLevel*) {
    // Taking over the present size keeps the next signal for that same size from counting as a
    // change.
    lastScale = PlayerController::scale;
    changedAt = -1.0e9;
    if (streak > 0) {
        SetStreak(0);
    }
}

void PraiseMoments::Smashed() {
    Praise(PraiseReason::Smash, FeedbackEventData::FeedbackEventType::PraiseSmash, 0);
}

void PraiseMoments::SizeTestPassed() {
    // With the default of 1.0 s, a change at 12.0 and a test at 12.8 earn the praise; a test at
    // 13.5 does not. The initial -1.0e9 makes the gap huge, so no change means no praise.
    if (engine::Time::GameTimeAsDouble() - changedAt > static_cast<double>(lastMomentSeconds)) {
        return;
    }
    // One praise per change: the next test needs another late change.
    changedAt = -1.0e9;
    Praise(PraiseReason::LastMoment, FeedbackEventData::FeedbackEventType::PraiseLastMoment, 0);
}

void PraiseMoments::FoodEaten(bool rightSize) {
    if (!rightSize) {
        if (streak > 0) {
            SetStreak(0);
        }
        return;
    }
    SetStreak(streak + 1);
    // The zero check comes first because it guards the modulo; with 3, streaks of 3, 6 and 9 are
    // praised.
    if (streakPraiseEvery > 0 && streak % streakPraiseEvery == 0) {
        Praise(PraiseReason::Streak, FeedbackEventData::FeedbackEventType::PraiseStreak, streak);
    }
}

void PraiseMoments::SetStreak(int value) {
    streak = value;
    ComboMultiplierChanged::Raise(streak);
}

void PraiseMoments::Praise(PraiseReason reason, FeedbackEventData::FeedbackEventType feedback, int count) {
    if (FeedbackEventManager* manager = FeedbackEventManager::instance.Get()) {
        manager->PlayFeedback(feedback);
    }
    PraiseEarned::Raise(reason, count, AboveGiant());
}

engine::Vector3 PraiseMoments::AboveGiant() const {
    const engine::Transform* giant = PlayerMoving::movingTransform.Get();
    const engine::Vector3 feet = giant != nullptr ? giant->Position() : GetTransform().Position();
    return feet + praiseOffset;
}
