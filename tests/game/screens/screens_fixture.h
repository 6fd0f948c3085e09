#pragma once
// The UI framework scene plus what the screens live with: the hub and Game first, an in-memory
// preference store, a feedback manager whose table vibrates on button clicks (so click feedback
// shows as VibrationRequested), and builders for panels with a content group.

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/state_reset.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/audio/feedback_event_manager.h"
#include "game/audio/feedback_placement_data.h"
#include "game/audio/audio_module.h"
#include "game/core/events/vibration_requested.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/flow/events.h"
#include "game/flow/flow_module.h"
#include "game/flow/game.h"
#include "game/ui/kit/panel.h"
#include "game/screens/screens_module.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/ui/kit/ui_framework_fixture.h"

class ScreensTest : public ui_framework_testing::UiFrameworkTest {
protected:
    void SetUp() override {
        UiFrameworkTest::SetUp();
        engine::PreferenceStore::OpenInMemory();
        RegisterFlowTypes();
        RegisterGameAudioTypes();
        RegisterScreenTypes();
        engine::StateReset::RunAll();
        engine::GameObject& game = Create("Game");
        hub = game.AddComponent<Events>();
        game.AddComponent<Game>();

        feedbackTable.feedbacks.push_back(
            {FeedbackEventData::FeedbackEventType::UiButtonClicked, VibrationType::Selection, nullptr});
        engine::GameObject& feedback = Create("Feedback");
        feedback.AddComponent<engine::AudioSource>();
        FeedbackEventManager* manager = feedback.AddComponent<FeedbackEventManager>();
        manager->feedbackPlacementData = &feedbackTable;
        canvas = &MakeCanvas();
    }

    static void SetLevelIndex(int index) { GameState::Default().Get<LevelIndexSavable>()->SetValue(index); }
    static void AcceptPolicy() { GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true); }

    // A panel of type P on its own object with a content child, built inactive so that fields can
    // be set before its creation hook runs; Activate() then creates it.
    template <class P>
    P& MakePanel(const std::string& name) {
        engine::GameObject& object = Child(*canvas, name);
        object.SetActive(false);
        engine::GameObject& content = Child(object, "Content");
        P& panel = *object.AddComponent<P>();
        panel.content = content.AddComponent<engine::ui::CanvasGroup>();
        return panel;
    }
    static void Activate(engine::Component& component) { component.GetGameObject().SetActive(true); }

    engine::ui::Button& MakeButton(engine::Component& panel, const std::string& name) {
        engine::GameObject& object = Child(*Content(panel), name);
        object.AddComponent<engine::ui::Image>();
        return *object.AddComponent<engine::ui::Button>();
    }

    static engine::ui::CanvasGroup* Content(engine::Component& panel) {
        return static_cast<Panel&>(panel).content.Get();
    }
    // Fully shown: content active, opaque, full size.
    static bool Shown(engine::Component& panel) {
        engine::ui::CanvasGroup* group = Content(panel);
        return group->GetGameObject().ActiveSelf() && group->Alpha() == 1.0f &&
               group->GetTransform().LocalScale() == engine::Vector3(1.0f);
    }
    static bool Hidden(engine::Component& panel) { return !Content(panel)->GetGameObject().ActiveSelf(); }

    Events* hub = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    FeedbackPlacementData feedbackTable;
};
