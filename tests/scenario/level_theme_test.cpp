// A level's theme colours the sky and the fog while it is played, through the real main scene, and
// gives the scene its own colours back when it goes; a level without a theme keeps the scene's.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/components/render_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/rendering/level_theme.h"
#include "tests/scenario/levels_session.h"

namespace {

// The scene's own fog and sky top (main.scene.json), and those of the snow, desert and dusk themes
// (content/levels/generate_levels.py).
constexpr unsigned SceneFog = 0xCDEBFF;
constexpr unsigned SceneSkyTop = 0x5EB8FF;

struct ThemedLevel {
    int index;
    unsigned fog;
    unsigned skyTop;
};

void ExpectColour(const engine::Color& colour, unsigned rgb, const std::string& what) {
    EXPECT_NEAR(colour.r, static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, 0.01f) << what;
    EXPECT_NEAR(colour.g, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, 0.01f) << what;
    EXPECT_NEAR(colour.b, static_cast<float>(rgb & 0xFF) / 255.0f, 0.01f) << what;
}

class LevelThemeInPlay : public ::testing::TestWithParam<ThemedLevel> {
protected:
    void SetUp() override { dataDir = scenario::FreshDataDir("level-theme-" + std::to_string(GetParam().index)); }
    void TearDown() override {
        session.reset();
        std::filesystem::remove_all(dataDir);
    }

    // Starts the level with the bot and runs until the level has begun.
    void StartLevel() {
        session.emplace(dataDir);
        std::string error;
        ASSERT_TRUE(session->Start({GetParam().index, autoplay::Settings{}}, &error)) << error;
        ASSERT_TRUE(session->RunUntil([this] { return !session->Delivered("LevelStarted").empty(); }, 20.0));
        session->Frames(2);
    }

    std::filesystem::path dataDir;
    std::optional<scenario::Session> session;
};

TEST_P(LevelThemeInPlay, ColoursTheSkyAndFogUntilTheLevelGoes) {
    StartLevel();
    const engine::RenderSettings* settings = engine::RenderSettings::Current();
    ASSERT_NE(settings, nullptr);
    ExpectColour(settings->Fog().color, GetParam().fog, "fog while the level runs");
    ExpectColour(settings->Sky().top, GetParam().skyTop, "sky top while the level runs");
    EXPECT_TRUE(settings->Fog().enabled) << "the theme changes the fog's colour, not whether there is fog";

    LevelTheme* theme = engine::SceneManager::Active().FindObjectOfType<LevelTheme>();
    if (theme == nullptr) {
        return;  // a level without a theme
    }
    theme->GetGameObject().SetActive(false);
    ExpectColour(settings->Fog().color, SceneFog, "fog once the level is gone");
    ExpectColour(settings->Sky().top, SceneSkyTop, "sky top once the level is gone");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelThemeInPlay,
                         ::testing::Values(ThemedLevel{0, SceneFog, SceneSkyTop},   // meadow: the scene's
                                           ThemedLevel{12, 0xE4EEF7, 0x8FB4D9},     // snow
                                           ThemedLevel{15, 0xF6DDB0, 0x4FA3E0},     // desert
                                           ThemedLevel{18, 0xF2A07B, 0x2B2F5C}),    // dusk
                         [](const ::testing::TestParamInfo<ThemedLevel>& row) {
                             return "Level" + std::to_string(row.param.index + 1);
                         });

}  // namespace
