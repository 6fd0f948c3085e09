#pragma once
// A headless 1080 x 1920 scene with the UI registered, the hub, and frames that feed the primary
// pointer (mouse) or the first finger before the components run.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/state_reset.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/frame.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "game/core/core_module.h"
#include "game/flow/events.h"
#include "game/flow/flow_module.h"
#include "game/input/input_module.h"
#include "tests/support/headless_scene.h"

class InputScene : public testing_support::HeadlessScene {
protected:
    using Vector2 = engine::Vector2;

    void SetUp() override {
        HeadlessScene::SetUp();
        engine::RegisterUiTypes();
        RegisterCoreTypes();
        RegisterFlowTypes();
        RegisterInputTypes();
        engine::StateReset::RunAll();
        engine::Screen::Reset();
        engine::Input::Reset();
        hub = Create("Events").AddComponent<Events>();
    }
    void TearDown() override {
        HeadlessScene::TearDown();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // An image that catches the pointer over the screen rectangle [min, max] (pixels, y up), on a
    // canvas at the screen's own resolution.
    void UiBlock(Vector2 min, Vector2 max) {
        engine::GameObject& canvasObject = engine::ui::CreateUiObject("Canvas");
        canvasObject.AddComponent<engine::ui::CanvasScaler>();
        canvasObject.AddComponent<engine::ui::Canvas>();
        engine::GameObject& block = engine::ui::CreateUiObject("Block", &canvasObject.GetTransform());
        auto& rect = dynamic_cast<engine::ui::RectTransform&>(block.GetTransform());
        const Vector2 screen(static_cast<float>(engine::Screen::Width()),
                             static_cast<float>(engine::Screen::Height()));
        rect.SetSizeDelta(max - min);
        rect.SetAnchoredPosition((min + max) * 0.5f - screen * 0.5f);
        block.AddComponent<engine::ui::Image>();
    }

    // One frame of the given real length; button 1 presses, 0 releases, -1 leaves it.
    void MouseFrame(Vector2 position, int button = -1, float delta = 1.0f / 60.0f) {
        engine::Input::BeginFrame();
        engine::Input::FeedPointerPosition(position);
        if (button >= 0) {
            engine::Input::FeedPointerButton(0, button == 1);
        }
        engine::Frame::Run(delta);
    }
    void Press(Vector2 position) { MouseFrame(position, 1); }
    void Hold(Vector2 position) { MouseFrame(position); }
    void Release(Vector2 position) { MouseFrame(position, 0); }

    void TouchFrame(engine::TouchPhase phase, Vector2 position) {
        engine::Input::BeginFrame();
        engine::Input::FeedTouch(0, phase, position);
        engine::Frame::Run(1.0f / 60.0f);
    }

    Events* hub = nullptr;
};
