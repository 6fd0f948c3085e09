/*
 * Prepares a fresh scene for each test by registering the engine's and the game's types and then
 * resetting state that outlives a scene: the event bus, the screen, the system language and the
 * localization manager. TearDown resets the same four once the scene is gone, so nothing leaks
 * into the next test. A derived fixture has to call this SetUp before it builds objects with the
 * helpers.
 */
#pragma once
// A headless scene with the UI, the bus, localization (the shipped sheets, English) and the panel
// framework registered, on the default 1080 x 1920 screen.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/scene/assets.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "game/core/core_module.h"
#include "game/core/event_queue.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localization_module.h"
#include "game/ui/kit/ui_kit_module.h"
#include "tests/support/headless_scene.h"

namespace ui_framework_testing {

class UiFrameworkTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::RegisterTweenSystem();
        engine::RegisterUiTypes();
        RegisterCoreTypes();
        RegisterLocalizationTypes();
        RegisterUiKitTypes();
        Cindrel::ResetEventBusForTests();
        engine::Screen::Reset();
        engine::AssetDatabase::SetContentRoot(SIZESHIFT_SOURCE_DIR "/content");
        // The content root and the language are in place before the manager is reset, so whatever
        // it loads afterwards can use them.
        engine::Application::SetSystemLanguageOverride("English");
        LocalizationManager::ResetForTesting();
    }

    void TearDown() override {
        // The scene goes first, so its components are torn down before the bus and the manager are
        // reset.
        HeadlessScene::TearDown();
        Cindrel::ResetEventBusForTests();
        engine::Screen::Reset();
        engine::Application::SetSystemLanguageOverride("");
        LocalizationManager::ResetForTesting();
    }

    engine::ui::Canvas& MakeCanvas() {
        // The name is the root of the paths tests look for, such as "Canvas/Panel".
        engine::GameObject& object = engine::ui::CreateUiObject("Canvas");
        object.AddComponent<engine::ui::CanvasScaler>();
        return *object.AddComponent<engine::ui::Canvas>();
    }

    static engine::GameObject& Child(engine::Component& parent, std::string name) {
        return engine::ui::CreateUiObject(std::move(name), &parent.GetTransform());
    }
    static engine::GameObject& Child(engine::GameObject& parent, std::string name) {
        return engine::ui::CreateUiObject(std::move(name), &parent.GetTransform());
    }

    static engine::ui::Text& Label(engine::GameObject& parent, const std::string& authored) {
        // The text gets a child object of its own, leaving the parent free for other components.
        auto* text = Child(parent, "Label").AddComponent<engine::ui::Text>();
        text->SetText(authored);
        return *text;
    }
};

}  // namespace ui_framework_testing
