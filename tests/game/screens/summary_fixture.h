#pragma once
// The screens' scene with the summary, reward and revive screens registered, a feedback table that
// vibrates on the reward claim too, variables owned by the test, an effect that counts its plays,
// and builders for a button inside its own group and for a text label.

#include <string>

#include "engine/core/animation_curve.h"
#include "engine/scene/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/collection/collection_module.h"
#include "game/core/events/level_events.h"
#include "game/core/variables.h"
#include "game/core/events/ad_events.h"
#include "game/ui/kit/counter.h"
#include "game/ui/kit/ui_kit_module.h"
#include "game/ui/kit/effects/ui_animation.h"
#include "game/screens/screens_module.h"
#include "game/screens/reward_progress.h"
#include "tests/game/screens/screens_fixture.h"

// Counts Play and Stop; plays like any effect otherwise.
class CountingAnimation : public UIAnimation {
    ENGINE_COMPONENT(CountingAnimation)
public:
    void Play() override {
        UIAnimation::Play();
        ++plays;
    }
    void Stop() override {
        UIAnimation::Stop();
        ++stops;
    }
    int plays = 0;
    int stops = 0;
};
inline void CountingAnimation::Reflect(engine::TypeBuilder<CountingAnimation>&) {}

class SummaryScreensTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        RegisterUiKitTypes();
        RegisterCollectionTypes();
        RegisterScreenTypes();
        feedbackTable.feedbacks.push_back(
            {FeedbackEventData::FeedbackEventType::RewardClaim, VibrationType::Success, nullptr});
        Frames(1);
    }

    // A button on its own group object, as the screens lay them out: group/Button.
    struct GroupedButton {
        engine::ui::CanvasGroup* group = nullptr;
        engine::ui::Button* button = nullptr;
    };
    GroupedButton MakeGroupedButton(engine::Component& panel, const std::string& name) {
        engine::GameObject& holder = Child(*Content(panel), name);
        GroupedButton made;
        made.group = holder.AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject& object = Child(holder, "Button");
        object.AddComponent<engine::ui::Image>();
        made.button = object.AddComponent<engine::ui::Button>();
        return made;
    }
    engine::ui::Text& MakeLabel(engine::Component& panel, const std::string& name,
                                const std::string& authored) {
        engine::GameObject& object = Child(*Content(panel), name);
        auto* text = object.AddComponent<engine::ui::Text>();
        text->SetText(authored);
        return *text;
    }
    // A Counter whose label shows the bare number.
    Counter& MakeCounter(engine::Component& panel, const std::string& name) {
        engine::GameObject& object = Child(*Content(panel), name);
        object.AddComponent<engine::ui::Text>()->SetText("{0}");
        return *object.AddComponent<Counter>();
    }
    CountingAnimation& MakeAnimation(engine::Component& panel, const std::string& name) {
        return *Child(*Content(panel), name).AddComponent<CountingAnimation>();
    }

    static int Currency() { return GameState::Default().Get<CurrencySavable>()->Value(); }
    static void SetCurrency(int value) { GameState::Default().Get<CurrencySavable>()->SetValue(value); }
    static int LevelIndex() { return GameState::Default().Get<LevelIndexSavable>()->Value(); }

    // The level's score as food reports it.
    static void Score(int total) { ScoreAdded::Raise(total, total, engine::Vector3(0.0f)); }
    static void AnswerAd(const std::string& source, AdResult result) {
        AdFinished::Raise(AdType::Rewarded, result, source);
    }

    // Visible and clickable: the group is at full size and opaque, and lets the pointer through.
    static bool Offered(const engine::ui::CanvasGroup& group) {
        return group.BlocksRaycasts() && group.Alpha() == 1.0f &&
               group.GetTransform().LocalScale() == engine::Vector3(1.0f);
    }
    static bool Withdrawn(const engine::ui::CanvasGroup& group) {
        return !group.BlocksRaycasts() &&
               (group.Alpha() == 0.0f || group.GetTransform().LocalScale() == engine::Vector3(0.0f));
    }
};
