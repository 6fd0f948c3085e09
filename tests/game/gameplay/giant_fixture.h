#pragma once
// The flow scene (hub first, then Game) with the giant's types registered, a main camera looking
// along +z from the origin so that a finger at world x (depth 35) is easy to place, and frames
// that feed the primary pointer before the components run.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/physics_module.h"
#include "engine/platform/screen.h"
#include "engine/render/components/camera.h"
#include "engine/render/render_module.h"
#include "engine/scene/frame.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/audio/feedback_event_manager.h"
#include "game/audio/audio_module.h"
#include "game/core/events/vibration_requested.h"
#include "game/gameplay/gameplay_module.h"
#include "game/gameplay/giant/player_controller.h"
#include "tests/game/flow/flow_fixture.h"

class GiantScene : public FlowScene {
protected:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;

    void SetUp() override {
        FlowScene::SetUp();
        engine::RegisterRenderTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterPhysicsTypes();
        RegisterGameAudioTypes();
        RegisterGameplayTypes();
        engine::StateReset::RunAll();
        engine::Screen::Reset();
        engine::Input::Reset();
        vibrations.emplace();
    }
    void TearDown() override {
        vibrations.reset();
        FlowScene::TearDown();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    void Run() { game->state = State::GameIsRunning; }

    engine::Camera& MainCamera() {
        engine::GameObject& object = Create("Main Camera");
        object.SetTag("MainCamera");
        return *object.AddComponent<engine::Camera>();
    }
    // The screen point of a finger over world x at the steering depth.
    static Vector2 FingerAt(float worldX) {
        const Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(Vector3(worldX, 0.0f, 35.0f));
        return Vector2(screen.x, screen.y);
    }

    // One frame of exactly one fixed step; button 1 presses, 0 releases, -1 leaves it as it is.
    void PointerStep(Vector2 position, int button = -1) {
        engine::Input::BeginFrame();
        engine::Input::FeedPointerPosition(position);
        if (button >= 0) {
            engine::Input::FeedPointerButton(0, button == 1);
        }
        engine::Frame::Run(engine::Time::FixedStep);
    }
    void Press(float worldX) { PointerStep(FingerAt(worldX), 1); }
    void Hold(float worldX) { PointerStep(FingerAt(worldX)); }
    void Release(float worldX) { PointerStep(FingerAt(worldX), 0); }
    // Fixed steps with the pointer left alone (the held finger stays where it was).
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Input::BeginFrame();
            engine::Frame::Run(engine::Time::FixedStep);
        }
    }

    // A feedback manager whose table turns Transform into a medium impact and TransformCloud into
    // a light one, so that the vibration requests tell the two moments apart.
    void FeedbackTable() {
        feedbackTable = std::make_unique<FeedbackPlacementData>();
        using Type = FeedbackEventData::FeedbackEventType;
        feedbackTable->feedbacks = {{Type::Transform, VibrationType::MediumImpact, nullptr},
                                    {Type::TransformCloud, VibrationType::LightImpact, nullptr}};
        engine::GameObject& object = Create("Feedback");
        object.AddComponent<engine::AudioSource>();
        FeedbackEventManager* manager = object.AddComponent<FeedbackEventManager>();
        manager->feedbackPlacementData = feedbackTable.get();
    }
    [[nodiscard]] int Requests(VibrationType type) const {
        int count = 0;
        for (const auto& request : vibrations->events) {
            count += request->VibrationType == type ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<FeedbackPlacementData> feedbackTable;
    // Made after the bus reset of SetUp, which drops every listener.
    std::optional<Recorder<VibrationRequested>> vibrations;
};

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
