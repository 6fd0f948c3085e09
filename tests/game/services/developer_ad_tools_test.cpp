// test-libraries: game_screens
// (the developer panel's ad tools drive the ad services from the screen above them)
#include <string>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/localization/localization_manager.h"
#include "game/screens/developer_panel.h"
#include "game/core/events/screen_events.h"
#include "game/screens/screens_module.h"
#include "sdk/ad_mediation/mediation_views.h"
#include "tests/game/services/services_fixture.h"
#include "tests/support/offscreen_gl.h"

namespace {

// The shipped developer panel with the ad classes present, so that its tools slot builds them in.
class DeveloperAdToolsTest : public ServicesTest {
protected:
    // The screen types are added to the service types of the base fixture before a test loads the
    // panel template, which needs both.
    void SetUp() override {
        ServicesTest::SetUp();
        RegisterScreenTypes();
    }
};

TEST_F(DeveloperAdToolsTest, TheDeveloperPanelCarriesTheFakeAdsSwitchAndTheDebuggerButton) {
    engine::LogCapture log;
    // Saved before the panel is made, so that the switch has a setting to pick up that differs
    // from off.
    SetFakeAds(true);
    engine::GameObject& developer = MakeScreen("DeveloperPanel.template.json");
    Frames(2);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "DeveloperToolsSlot"));
    DeveloperPanelRequested::Raise();
    Frames(30);

    // The tools are not part of the panel's own template: "(Clone)" marks an object instantiated
    // into the slot at run time. The path is relative to the panel's root.
    const std::string tools = "Content/Card/AdTools/DeveloperAdTools(Clone)/";
    engine::ui::Toggle& fakeAds =
        *Find(developer, tools + "FakeAds/Switch").GetComponent<engine::ui::Toggle>();
    EXPECT_TRUE(fakeAds.IsOn()) << "shows the saved setting";
    engine::ui::PointerEventData click;
    // One click turns the saved on to off, and the setting is expected to follow at once, with no
    // frame in between.
    fakeAds.OnPointerClick(click);
    EXPECT_FALSE(GameSettings::Default().Get<FakeAdsSavable>()->Value());
    EXPECT_EQ(Find(developer, tools + "FakeAds/Label").GetComponent<engine::ui::Text>()->GetText(),
              "Fake ads");

    Find(developer, tools + "MediationDebugger").GetComponent<engine::ui::Button>()->Press();
    Frames(1);
    // Searched for in the whole scene, because the debugger view need not sit under the panel that
    // opened it.
    EXPECT_NE(GetScene().FindObjectOfType<sdk::MediationDebuggerView>(), nullptr);
    EXPECT_EQ(Find(developer, tools + "MediationDebugger/Label").GetComponent<engine::ui::Text>()->GetText(),
              "Ad debugger");
}

TEST_F(DeveloperAdToolsTest, ScreenshotOfTheDeveloperPanelWithItsToolsInsideTheCard) {
    if (offscreen::Gl::Get().renderer == nullptr) {
        GTEST_SKIP() << "No OpenGL ES 3 context: " << offscreen::Gl::Get().reason;
    }
    // Chosen before the panel is made, so that its layout is worked out for this screen.
    ASSERT_TRUE(engine::Screen::SetDeviceProfile("android"));
    engine::GameObject& developer = MakeScreen("DeveloperPanel.template.json");
    Frames(2);
    DeveloperPanelRequested::Raise();
    // Gives the panel time to open before its bounds and pixels are measured.
    Seconds(0.5f);
    const engine::Image shot = offscreen::Screenshot("developer_panel");

    const engine::Rect card = offscreen::BoundsOf(Find(developer, "Content/Card"));
    const std::string tools = "Content/Card/AdTools/DeveloperAdTools(Clone)/";
    for (const char* path : {"FakeAds", "MediationDebugger"}) {
        const engine::Rect tool = offscreen::BoundsOf(Find(developer, tools + path));
        // Compares all four edges; a tool that just touches the edge of the card still counts as
        // inside.
        EXPECT_TRUE(tool.x >= card.x && tool.y >= card.y && tool.x + tool.width <= card.x + card.width &&
                    tool.y + tool.height <= card.y + card.height)
            << path;
    }
    // More than 40 percent of the button's area must be close to its fill colour, which leaves
    // room for the label drawn on top.
    EXPECT_GT(offscreen::ShareNear(shot, offscreen::BoundsOf(Find(developer, tools + "MediationDebugger")),
                                   engine::Color::Hex(0x2F8CFF)),
              0.4f);
    EXPECT_GT(offscreen::ShareNear(shot, offscreen::BoundsOf(Find(developer, "Content/Card/ClearData")),
                                   engine::Color::Hex(0xFF6F61)),
              0.4f);
}

}  // namespace
