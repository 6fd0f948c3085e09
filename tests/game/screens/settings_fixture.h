#pragma once
// The screens' scene with the settings, developer, rating, social and toast classes registered,
// URLs recorded instead of opened (a desktop, headless), and builders for their widgets.

#include <memory>
#include <string>

#include "engine/platform/application.h"
#include "engine/ui/mask.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/variables.h"
#include "game/screens/screens_module.h"
#include "tests/game/screens/screens_fixture.h"

class SettingsScreensTest : public ScreensTest {
protected:
    void SetUp() override {
        engine::Application::Reset();
        ScreensTest::SetUp();
        RegisterScreenTypes();
    }
    void TearDown() override {
        ScreensTest::TearDown();
        engine::Application::Reset();
    }

    engine::ui::Toggle& MakeToggle(engine::Component& panel, const std::string& name) {
        engine::GameObject& object = Child(*Content(panel), name);
        object.AddComponent<engine::ui::Image>();
        return *object.AddComponent<engine::ui::Toggle>();
    }
    // A star button whose child mask draws the filled star.
    engine::ui::Button& MakeStar(engine::Component& panel, const std::string& name) {
        engine::ui::Button& star = MakeButton(panel, name);
        engine::GameObject& fill = Child(star.GetGameObject(), "Fill");
        fill.AddComponent<engine::ui::Image>();
        fill.AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
        return star;
    }
    StringVariable& Variable(const std::string& value) {
        variables.push_back(std::make_unique<StringVariable>());
        variables.back()->Value = value;
        return *variables.back();
    }
    static const std::vector<std::string>& Opened() { return engine::Application::OpenedUrls(); }

    std::vector<std::unique_ptr<StringVariable>> variables;
};
