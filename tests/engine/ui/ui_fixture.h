/*
 * Gives UI tests a known engine state, a short way to build an element tree, and simulated input
 * that passes through the engine's own frame loop. A test starts from MakeCanvas and hangs
 * elements below it, since Element and Box need a parent component. The pointer helpers all go
 * through PointerFrame, which feeds input first and then runs the frame that consumes it. The
 * second fixture adds a content folder to which a test writes files before it spawns them as
 * templates. Input, screen and assets are static state, so they are reset around each test.
 */
#pragma once
// A headless scene with the UI registered, a 1080 x 1920 screen and helpers that build elements
// and drive the primary pointer frame by frame.

#include <string>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "tests/support/headless_scene.h"

namespace ui_testing {

using engine::Vector2;
using engine::Vector3;

class UiTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::RegisterTweenSystem();
        engine::RegisterUiTypes();
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::ui::EventSystem::Reset();
    }

    void TearDown() override {
        // The scene goes first, so components that are being destroyed still find the input and
        // screen state they ran with.
        HeadlessScene::TearDown();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // A root canvas with a scaler at the default reference resolution.
    engine::ui::Canvas& MakeCanvas(std::string name = "Canvas", int sortingOrder = 0) {
        engine::GameObject& object = engine::ui::CreateUiObject(std::move(name));
        object.AddComponent<engine::ui::CanvasScaler>();
        auto* canvas = object.AddComponent<engine::ui::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return *canvas;
    }

    static engine::ui::RectTransform& RectOf(engine::GameObject& object) {
        // The cast is to a reference, so an object with a plain transform throws std::bad_cast
        // here instead of handing back a null that fails later.
        return dynamic_cast<engine::ui::RectTransform&>(object.GetTransform());
    }
    static engine::ui::RectTransform& RectOf(engine::Component& component) {
        return RectOf(component.GetGameObject());
    }

    // A point-anchored element centred on the parent's centre plus position.
    engine::ui::RectTransform& Element(engine::Component& parent, Vector2 position, Vector2 size,
                                       std::string name = "Element") {
        engine::GameObject& object = engine::ui::CreateUiObject(std::move(name), &parent.GetTransform());
        auto& rect = RectOf(object);
        // With the anchors at a single point the size delta is the whole size: {100, 50} gives an
        // element of 100 x 50 units, whatever the parent measures.
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    // An image element (the usual thing the pointer hits).
    engine::ui::Image& Box(engine::Component& parent, Vector2 position, Vector2 size,
                           std::string name = "Box") {
        return *Element(parent, position, size, std::move(name))
                    .GetGameObject()
                    .AddComponent<engine::ui::Image>();
    }

    // One frame with the pointer at position, optionally changing the button.
    void PointerFrame(Vector2 position, int button = -1) {
        // The input frame has to be opened before anything is fed into it, and Frame::Run comes
        // last so that the UI sees this position and button in the same frame.
        engine::Input::BeginFrame();
        engine::Input::FeedPointerPosition(position);
        // The default of -1 feeds no button change, so a MoveTo between Press and Release acts as
        // a drag. 1 presses; 0 releases.
        if (button >= 0) {
            engine::Input::FeedPointerButton(0, button == 1);
        }
        engine::Frame::Run(1.0f / 60.0f);
    }
    void Press(Vector2 position) { PointerFrame(position, 1); }
    void MoveTo(Vector2 position) { PointerFrame(position); }
    void Release(Vector2 position) { PointerFrame(position, 0); }
    // Press and release fall in two separate frames, so a click advances time by 1/30 of a second.
    void Click(Vector2 position) {
        Press(position);
        Release(position);
    }
    // Feeds no pointer data while time passes: Wait(30) runs half a second. A count of zero or
    // less runs no frame.
    void Wait(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            engine::Frame::Run(1.0f / 60.0f);
        }
    }
};

// The screen's centre on the default 1080 x 1920 screen.
inline const Vector2 ScreenCentre{540.0f, 960.0f};

}  // namespace ui_testing

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/scene/assets.h"
#include "engine/scene/template.h"

namespace ui_testing {

// A UI test with its own content folder.
class UiContentTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders. Leftovers under the same name are removed before use.
        root = std::filesystem::temp_directory_path() /
               ("sizeshift-ui-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        // Assets cached by an earlier test are dropped before the root changes, so a path used
        // there is read afresh from this folder.
        engine::AssetDatabase::UnloadAllForTesting();
        engine::AssetDatabase::SetContentRoot(root.string());
    }
    void TearDown() override {
        // Spawned objects are destroyed before the assets they were made from are unloaded.
        UiTest::TearDown();
        engine::AssetDatabase::UnloadAllForTesting();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text) {
        // Creates the folders in between, so a path such as "ui/panel.json" needs no preparation.
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary) << text;
    }
    engine::GameObject& Spawn(const std::string& path, engine::Transform* parent) {
        // The loaded template is dereferenced unchecked, so the file has to be written under this
        // path before the call.
        return engine::Instantiate(*engine::AssetDatabase::Load<engine::Template>(path), parent);
    }
    std::filesystem::path root;
};

}  // namespace ui_testing
