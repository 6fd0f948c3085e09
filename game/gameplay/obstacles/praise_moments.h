#pragma once
// The moments of a run worth a word of praise, each with its feedback (a sound and a vibration
// from the feedback table) and a PraiseEarned on the bus for the screens: a smashed wall, a size
// test passed just after the size changed, and every few right-size pick-ups in a row. The streak
// of right-size pick-ups is also raised as the combo multiplier the HUD shows; a wrong-size
// pick-up ends it, and so does a new spawn of the level.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/audio/feedback_placement_data.h"
#include "game/core/events/praise_events.h"
#include "game/core/events/scale.h"

class CustomLevel;

class PraiseMoments : public engine::Component {
    ENGINE_COMPONENT(PraiseMoments)
public:
    // A size test passed at most this many seconds of game time after the size changed is a test
    // passed at the last moment. A size change itself takes 0.42 s.
    float lastMomentSeconds = 1.0f;
    // Every streakPraiseEvery-th right-size pick-up in a row earns a praise.
    int streakPraiseEvery = 3;
    // Where a praise pops up, from the giant's feet.
    engine::Vector3 praiseOffset{0.0f, 4.5f, 2.0f};

    // The one of the running scene, or null in a scene without one.
    [[nodiscard]] static PraiseMoments* Instance() { return instance.Get(); }

    void Awake() override;

    // A wall broken by the big giant.
    void Smashed();
    // A size test the giant's size let it through.
    void SizeTestPassed();
    // Food eaten, of the giant's size or not.
    void FoodEaten(bool rightSize);

    [[nodiscard]] int Streak() const { return streak; }

    // The same, for the obstacles: nothing in a scene without praise.
    static void ReportSmash() {
        if (PraiseMoments* praise = Instance()) {
            praise->Smashed();
        }
    }
    static void ReportSizeTestPassed() {
        if (PraiseMoments* praise = Instance()) {
            praise->SizeTestPassed();
        }
    }
    static void ReportFood(bool rightSize) {
        if (PraiseMoments* praise = Instance()) {
            praise->FoodEaten(rightSize);
        }
    }

private:
    void OnSizeSignal();
    void OnLevelSpawned(CustomLevel* level);
    void SetStreak(int value);
    void Praise(PraiseReason reason, FeedbackEventData::FeedbackEventType feedback, int count);
    [[nodiscard]] engine::Vector3 AboveGiant() const;

    static inline engine::Ref<PraiseMoments> instance;
    Scale lastScale = Scale::Average;
    double changedAt = -1.0e9;
    int streak = 0;
};
