/*
 * Loads the shipped main canvas and walks a first launch through it: the policy, then the home
 * screen, then the request for a level and the HUD. SetUp registers the component types before it
 * loads the template, and keeps the root of the instance, from which the test looks up panels by
 * path. The test presses the real buttons but raises LevelStarted by hand.
 */
#include "engine/render/render_module.h"
#include "engine/scene/assets.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "game/screens/screens_module.h"
#include "game/core/events/level_events.h"
#include "game/ui/kit/ui_kit_module.h"
#include "game/screens/home_panel.h"
#include "game/screens/level_panel.h"
#include "game/screens/policy_panel.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

// The shipped canvas with every screen, driven through its own buttons.
class ShippedCanvasTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The collection screen and the shop button read the skins, which are built of renderers.
        engine::RegisterRenderTypes();
        RegisterScreenTypes();
        // Every screen the canvas holds, beyond the home screen's own.
        RegisterUiKitTypes();
        engine::Template* canvasTemplate =
            engine::AssetDatabase::Load<engine::Template>("templates/ui/screens/MainCanvas.template.json");
        // A fatal failure in SetUp keeps the test body from running, so the body can rely on root
        // being set.
        ASSERT_NE(canvasTemplate, nullptr);
        root = &engine::Instantiate(*canvasTemplate);
    }

    template <class T>
    T& Find(const std::string& path) {
        engine::Transform* found = root->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        T* component = found != nullptr ? found->GetGameObject().GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    engine::GameObject* root = nullptr;
};

TEST_F(ShippedCanvasTest, TheFirstLaunchRunsFromThePolicyToThePlayButtonToTheHud) {
    Frames(2);
    PolicyPanel& policy = Find<PolicyPanel>("PolicyPanel");
    HomePanel& home = Find<HomePanel>("HomePanel");
    LevelPanel& hud = Find<LevelPanel>("LevelPanel");
    engine::Transform& back = Find<engine::Transform>("BackButton/Button");
    EXPECT_TRUE(Shown(policy));
    EXPECT_TRUE(Hidden(home));
    EXPECT_TRUE(Hidden(hud));
    // The back button is judged by its scale, not by its active state: 0.01 here, and exactly 1
    // once the HUD is up.
    EXPECT_FLOAT_EQ(back.LocalScale().x, 0.01f) << "no back button on the home screen";

    policy.acceptButton->Press();
    Frames(30);
    ASSERT_TRUE(Shown(home));
    EXPECT_EQ(Find<engine::ui::Text>("HomePanel/Content/LevelBadge/Label").GetText(), "Level 1");

    Recorder<LevelStartRequested> starts;
    home.playButton->Press();
    ASSERT_EQ(starts.Count(), 1u) << "the play button's binding calls HomePanel.OnPlayButtonClicked";

    LevelStarted::Raise(0, 0, 1.0f);
    // Shown wants alpha and scale at exactly 1, so the frames must outlast the panel's animation.
    Frames(30);
    EXPECT_TRUE(Hidden(home));
    EXPECT_TRUE(Shown(hud));
    EXPECT_EQ(back.LocalScale().x, 1.0f);
    EXPECT_EQ(Find<engine::ui::Text>("LevelPanel/Content/Score/Counter").GetText(), "Score 0");
    // The level index counts from 0: index 0 reads "Level 1" on the badge, so the next level reads
    // "2".
    EXPECT_EQ(Find<engine::ui::Text>("LevelPanel/Content/Progress/Next/Number").GetText(), "2");
}

}  // namespace
