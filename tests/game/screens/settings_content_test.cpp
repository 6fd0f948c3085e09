/*
 * Drives the shipped settings, developer, rating and toast screens as a player would, with pointer
 * clicks at the places where the controls are laid out. Each test instantiates screens from their
 * templates under the fixture's canvas, lets them start, raises the event that opens them and then
 * checks texts, saved values and opened links. One test compares the text keys of these screens
 * with the localization sheets. The last two render a frame offscreen and measure how much of a
 * control has the expected colour; they are skipped where no OpenGL context can be had.
 */
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "game/core/events/collection_events.h"
#include "game/core/events/level_events.h"
#include "game/core/prefs.h"
#include "game/localization/localize_text.h"
#include "game/screens/developer_panel.h"
#include "game/screens/developer_tools.h"
#include "game/screens/rate_panel.h"
#include "game/core/events/screen_events.h"
#include "game/screens/settings_panel.h"
#include "game/screens/social_media_buttons.h"
#include "engine/render/sprites/sprite.h"
#include "engine/ui/image.h"
#include "game/collection/collectible.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/screens/toast_collectible_unlocked.h"
#include "game/ui/kit/ui_kit_module.h"
#include "tests/game/screens/settings_fixture.h"
#include "tests/support/offscreen_gl.h"

namespace {

// The shipped screens on a canvas, driven with the pointer.
class ShippedSettingsTest : public SettingsScreensTest {
protected:
    void SetUp() override {
        SettingsScreensTest::SetUp();
        // The toast floats the new skin with an effect.
        RegisterUiKitTypes();
        // The pointer state is global to the program. It is cleared here and again in TearDown, so
        // that a press does not carry over between tests.
        engine::Input::Reset();
    }
    void TearDown() override {
        SettingsScreensTest::TearDown();
        engine::Input::Reset();
    }

    engine::GameObject& Screen(const std::string& name) {
        // The name is both the template's file name and the way the tests refer to a screen.
        engine::Template* source =
            engine::AssetDatabase::Load<engine::Template>("templates/ui/screens/" + name + ".template.json");
        return engine::Instantiate(*source, &canvas->GetTransform());
    }
    static engine::GameObject& Find(engine::GameObject& root, const std::string& path) {
        engine::Transform* found = root.GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetGameObject();
    }
    template <class T>
    static T& Get(engine::GameObject& root, const std::string& path) {
        T* component = Find(root, path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    // Clicks with the real pointer path, so the control must be hit at its centre and not be
    // covered by something else that catches the pointer.
    void Click(engine::GameObject& object) {
        const engine::Rect r = dynamic_cast<engine::ui::RectTransform&>(object.GetTransform()).WorldBounds();
        // The middle of the bounds: x = 100 with a width of 40 gives 120.
        const engine::Vector2 centre(r.x + r.width / 2, r.y + r.height / 2);
        // Press and release each get a frame of their own. Fed within one frame, the UI would not
        // get to see the button held down.
        for (const bool down : {true, false}) {
            engine::Input::BeginFrame();
            engine::Input::FeedPointerPosition(centre);
            engine::Input::FeedPointerButton(0, down);
            Frames(1);
        }
    }
};

TEST_F(ShippedSettingsTest, TheSettingsScreenShowsTheSavedSwitchesAndOpensItsLinks) {
    // Saved before the screen is made. The other two switches are left at their defaults, which
    // are on, so the checks below can tell the three apart.
    GameSettings::Default().Get<AudioSettingSavable>()->SetValue(false);
    engine::GameObject& settings = Screen("SettingsPanel");
    Frames(2);
    SettingsPanel& panel = *settings.GetComponent<SettingsPanel>();
    ASSERT_TRUE(Hidden(panel));
    SettingsPanelRequested::Raise();
    Frames(30);
    ASSERT_TRUE(Shown(panel));
    EXPECT_TRUE(panel.musicSettingToggle->IsOn());
    EXPECT_FALSE(panel.audioSettingToggle->IsOn());
    EXPECT_TRUE(panel.vibrationsSettingToggle->IsOn());
    EXPECT_EQ(Get<engine::ui::Text>(settings, "Content/Card/Title").GetText(), "Settings");
    EXPECT_EQ(Get<engine::ui::Text>(settings, "Content/Card/Music/Label").GetText(), "Music");
    EXPECT_EQ(Get<engine::ui::Text>(settings, "Content/Card/Version").GetText(),
              "Version " + engine::Application::Version());
    EXPECT_FALSE(Find(settings, "Content/Card/DeveloperButton").ActiveSelf()) << "developer mode only";

    Click(Find(settings, "Content/Card/Vibration/Switch"));
    EXPECT_FALSE(GameSettings::Default().Get<VibrationsSettingSavable>()->Value());
    Click(Find(settings, "Content/Card/PolicyButton"));
    Click(Find(settings, "Content/Card/TermsButton"));
    Click(Find(settings, "Content/Card/Social/Twitter"));
    // The social button tries the app's own link first and opens the web page only after a delay,
    // so the list of opened links is complete only after this wait.
    Seconds(1.1f);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://sizeshift.example.com/privacy",
                                                  "https://sizeshift.example.com/terms",
                                                  "https://twitter.com/sizeshiftgame"}))
        << "the desktop refuses the app link and falls through to the web page";

    Recorder<BackToHomeRequested> back;
    Click(Find(settings, "Content/Card/Close"));
    // Closing the settings also asks for the home screen, which had hidden itself for them.
    EXPECT_EQ(back.Count(), 1u);
    Frames(30);
    EXPECT_TRUE(Hidden(panel));
}

TEST_F(ShippedSettingsTest, SevenQuickTapsOnTheTitleOpenTheDeveloperToolsAndShowTheirButton) {
    engine::GameObject& settings = Screen("SettingsPanel");
    engine::GameObject& developer = Screen("DeveloperPanel");
    Frames(2);
    SettingsPanelRequested::Raise();
    Frames(30);
    // Each click takes two frames, so the seven taps come within 14 frames, quick enough to count
    // as one series.
    for (int i = 0; i < 7; ++i) {
        Click(Find(settings, "Content/Card/Title"));
    }
    EXPECT_TRUE(GameSettings::Default().Get<DeveloperModeSavable>()->Value());
    Frames(30);
    EXPECT_TRUE(Shown(*developer.GetComponent<DeveloperPanel>()));
    // The settings were opened before developer mode was on, so the button has to appear on a
    // screen that already exists.
    EXPECT_TRUE(Find(settings, "Content/Card/DeveloperButton").ActiveSelf());

    Click(Find(developer, "Content/Card/Close"));
    Frames(30);
    EXPECT_TRUE(Hidden(*developer.GetComponent<DeveloperPanel>()));
    // The second way in: once the mode is saved, the button opens the tools without further taps.
    SettingsPanelRequested::Raise();
    Frames(30);
    Click(Find(settings, "Content/Card/DeveloperButton"));
    Frames(30);
    EXPECT_TRUE(Shown(*developer.GetComponent<DeveloperPanel>()));
}

TEST_F(ShippedSettingsTest, TheDeveloperPanelJumpsToALevelAndClearsTheData) {
    // Capturing starts before the screen is made, because the warning comes while the panel
    // starts.
    engine::LogCapture log;
    SetLevelIndex(2);
    engine::GameObject& developer = Screen("DeveloperPanel");
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "goes without these tools"))
        << "the ad tools need the services, which this program does not have";
    DeveloperPanelRequested::Raise();
    Frames(30);
    engine::ui::Slider& slider = Get<engine::ui::Slider>(developer, "Content/Card/Level/Slider");
    // The slider counts levels from 1 and the save from 0: a saved 2 shows as 3, and choosing 5
    // below saves 4.
    EXPECT_EQ(slider.Value(), 3.0f);
    EXPECT_EQ(Get<engine::ui::Text>(developer, "Content/Card/Level/Number").GetText(), "3");
    EXPECT_EQ(Get<engine::ui::Text>(developer, "Content/Card/Level/Label").GetText(), "Level");

    Recorder<LevelTransitionStarted> transitions;
    slider.SetValue(5.0f);
    EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 4);
    // The jump announces a transition, which is what makes the level numbers on screen refresh.
    EXPECT_EQ(transitions.Count(), 1u);

    // Gives the clear something to undo. The level index is already at 4 from the slider.
    GameState::Default().Get<CurrencySavable>()->SetValue(300);
    Click(Find(developer, "Content/Card/ClearData"));
    EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 0);
    EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 0);
}

TEST_F(ShippedSettingsTest, TheRatingPanelFillsItsStarsAndSendsALowRatingToSupport) {
    engine::GameObject& rate = Screen("RatePanel");
    Frames(2);
    RatePanel& panel = *rate.GetComponent<RatePanel>();
    EXPECT_FALSE(panel.useSystemReviewAPI);
    ASSERT_EQ(panel.stars.size(), 5u);
    // The offer needs both events, in this order: a completed level, then the end of its summary.
    LevelFinished::Raise(3, LevelResult::Completed, 120);
    LevelSummaryFinished::Raise();
    Frames(30);
    ASSERT_TRUE(Shown(panel));
    EXPECT_EQ(Get<engine::ui::Text>(rate, "Content/Card/Title").GetText(), "Enjoying Size Shift?");

    Click(Find(rate, "Content/Card/Star3"));
    EXPECT_EQ(panel.currentRating, 3);
    for (int i = 1; i <= 5; ++i) {
        // A star is filled by showing the graphic of its mask. With a rating of 3, stars 1 to 3
        // show it and 4 and 5 do not.
        EXPECT_EQ(
            Get<engine::ui::Mask>(rate, "Content/Card/Star" + std::to_string(i) + "/Fill").ShowMaskGraphic(),
            i <= 3)
            << i;
    }
    Click(Find(rate, "Content/Card/RateButton"));
    // A rating of 3 counts as low and leads to a mail draft. The spaces in its subject and body
    // are encoded as %20, as a link requires.
    EXPECT_EQ(Opened(),
              std::vector<std::string>{"mailto:support@sizeshift.example.com?subject=Size%20Shift%20Feedback"
                                       "&body=Send%20us%20some%20feedback."});
    // The rating is remembered in the preferences after a low rating too.
    EXPECT_EQ(Prefs::GetInt(RatePanel::RatedKey), 1);
}

TEST_F(ShippedSettingsTest, TheToastAnnouncesANewSkinWithoutCatchingThePointer) {
    engine::GameObject& toast = Screen("CollectibleUnlockedToast");
    Frames(2);
    // The reference is empty: the toast must show its text even without a skin to picture.
    CollectibleUnlocked::Raise(engine::Ref<Collectible>());
    Frames(30);
    CollectibleUnlockedToast& panel = *toast.GetComponent<CollectibleUnlockedToast>();
    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(Get<engine::ui::Text>(toast, "Content/Pill/Label").GetText(), "New skin unlocked!");
    // Inactive children are included, so a graphic that appears later cannot catch the pointer
    // either.
    for (const engine::ui::Graphic* graphic : toast.GetComponentsInChildren<engine::ui::Graphic>(true)) {
        EXPECT_FALSE(graphic->RaycastTarget()) << graphic->GetGameObject().Path();
    }
}

// The toast also floats the new skin's picture up from the giant that will wear it.
TEST_F(ShippedSettingsTest, TheToastFloatsTheUnlockedSkinsPictureUpFromTheGiant) {
    engine::GameObject& toast = Screen("CollectibleUnlockedToast");
    engine::GameObject& giant = Create("Giant");
    // The toast learns through this static where the giant is. It is set back to null at the end,
    // because the giant goes with the test's scene.
    PlayerController::playerTransform = &giant.GetTransform();
    Collectible& skin = *Create("Skin").AddComponent<Collectible>();
    auto picture = std::make_shared<engine::Sprite>();
    skin.SetPreview(picture);
    Frames(2);

    CollectibleUnlocked::Raise(engine::Ref<Collectible>(&skin));
    Frames(10);
    std::vector<const engine::ui::Image*> floating;
    // Inactive images are left out, so a copy that is merely kept hidden does not count as
    // floating.
    for (const engine::ui::Image* image :
         Find(toast, "SkinFloat").GetComponentsInChildren<engine::ui::Image>(false)) {
        // The comparison is by the shared sprite itself, which tells the skin's picture from other
        // images of the effect.
        if (image->GetSprite() == picture) {
            floating.push_back(image);
        }
    }
    EXPECT_EQ(floating.size(), 1u) << "one copy of the picture, on its way up";
    Seconds(2.5f);
    EXPECT_TRUE(Find(toast, "SkinFloat").GetComponentsInChildren<engine::ui::Image>(false).empty())
        << "gone once it has floated away";
    PlayerController::playerTransform = nullptr;
}

TEST_F(ShippedSettingsTest, EveryShippedTextHasATranslationInEveryLanguage) {
    // Every column of every sheet row, by key.
    std::map<std::string, std::vector<std::string>> rows;
    size_t languages = 0;
    for (const std::string& sheet : engine::AssetDatabase::ListFiles("Localization", ".txt")) {
        std::istringstream lines(engine::AssetDatabase::ReadText(sheet).value_or(""));
        std::string line;
        std::getline(lines, line);
        // The first line of a sheet is its header, with the key column first, so its tabs count
        // the languages: a key and two languages make 2 tabs. The last sheet read sets the number,
        // so the sheets need the same columns.
        languages = static_cast<size_t>(std::count(line.begin(), line.end(), '\t'));
        while (std::getline(lines, line)) {
            std::vector<std::string> cells;
            std::istringstream row(line);
            // Splitting this way keeps an empty cell in the middle of a row but drops one at its
            // end: a key, one text and a trailing tab give two cells, not three.
            for (std::string cell; std::getline(row, cell, '\t');) {
                cells.push_back(cell);
            }
            // A blank line has no cells, and front() must not be called on an empty list.
            if (!cells.empty()) {
                rows[cells.front()] = std::vector<std::string>(cells.begin() + 1, cells.end());
            }
        }
    }
    ASSERT_GE(languages, 2u);
    // Two keys are listed by hand; the rest are gathered from the text components of the four
    // screens.
    std::vector<std::string> keys{"MediationDebugger", "VersionFormat"};
    for (const char* name : {"SettingsPanel", "DeveloperPanel", "RatePanel", "CollectibleUnlockedToast"}) {
        engine::GameObject& screen = Screen(name);
        // Inactive objects are included, since much of a screen's text is hidden until it opens.
        for (const LocalizeText* localized : screen.GetComponentsInChildren<LocalizeText>(true)) {
            keys.push_back(localized->Key());
        }
    }
    Frames(1);
    for (const std::string& key : keys) {
        // This must stop the test: the lookup below would otherwise add an empty row for the
        // missing key.
        ASSERT_TRUE(rows.contains(key)) << key;
        const std::vector<std::string>& texts = rows[key];
        // Catches a translation missing from the last columns, which the split drops. The loop
        // below catches the empty ones before them.
        EXPECT_EQ(texts.size(), languages) << key;
        for (const std::string& text : texts) {
            EXPECT_FALSE(text.empty()) << key;
        }
    }
}

TEST_F(ShippedSettingsTest, ScreenshotOfTheSettingsOnAPhone) {
    if (offscreen::Gl::Get().renderer == nullptr) {
        GTEST_SKIP() << "No OpenGL ES 3 context: " << offscreen::Gl::Get().reason;
    }
    // Chosen before the screens are made and laid out. The width of 1080 checked below confirms
    // that the picture was taken at this profile's size.
    ASSERT_TRUE(engine::Screen::SetDeviceProfile("android"));
    engine::GameObject& sky = Child(*canvas, "Sky");
    auto* skyRect = dynamic_cast<engine::ui::RectTransform*>(&sky.GetTransform());
    // Anchors at opposite corners with no extra size stretch the sky over the whole canvas. It is
    // added before the settings, so it lies behind them.
    skyRect->SetAnchorMin(engine::Vector2(0.0f));
    skyRect->SetAnchorMax(engine::Vector2(1.0f));
    skyRect->SetSizeDelta(engine::Vector2(0.0f));
    sky.AddComponent<engine::ui::Image>()->SetColor(engine::Color::Hex(0x5EB8FF));
    // Music off and sound left on put a switch in each state into one picture, and developer mode
    // brings its button in as well.
    GameSettings::Default().Get<MusicSettingSavable>()->SetValue(false);
    GameSettings::Default().Get<DeveloperModeSavable>()->SetValue(true);
    engine::GameObject& settings = Screen("SettingsPanel");
    Frames(2);
    SettingsPanelRequested::Raise();
    // Long enough for the panel to finish opening; a half-faded card would blend with the sky and
    // miss its colours.
    Seconds(0.5f);
    const engine::Image shot = offscreen::Screenshot("settings_panel");
    ASSERT_EQ(shot.width, 1080);

    // The share of a control's area that comes close to a colour. The limits are shares too: over
    // half of the card must be white, while a title of thin letters needs only a twentieth.
    const auto near = [&](const std::string& path, engine::Color colour) {
        return offscreen::ShareNear(shot, offscreen::BoundsOf(Find(settings, path)), colour);
    };
    EXPECT_GT(near("Content/Card", engine::Color(1, 1, 1)), 0.5f) << "a white card";
    EXPECT_GT(near("Content/Card/Sound/Switch", engine::Color::Hex(0x3DDC84)), 0.2f) << "sound on: green";
    // The same green as above, so the two switches are told apart by how little of it the music
    // switch has.
    EXPECT_LT(near("Content/Card/Music/Switch", engine::Color::Hex(0x3DDC84)), 0.05f) << "music off: grey";
    EXPECT_GT(near("Content/Card/Music/Icon", engine::Color::Hex(0x2F8CFF)), 0.3f) << "blue icons";
    EXPECT_GT(near("Content/Card/Title", engine::Color::Hex(0x2B2D42)), 0.05f) << "a dark title";
    EXPECT_GT(near("Content/Card/DeveloperButton", engine::Color::Hex(0xFF9F1C)), 0.3f);
    EXPECT_GT(near("Content/Card/Social/Instagram", engine::Color::Hex(0xE1306C)), 0.3f);
}

TEST_F(ShippedSettingsTest, ScreenshotOfTheRatingOfferWithTheToastAbove) {
    if (offscreen::Gl::Get().renderer == nullptr) {
        GTEST_SKIP() << "No OpenGL ES 3 context: " << offscreen::Gl::Get().reason;
    }
    ASSERT_TRUE(engine::Screen::SetDeviceProfile("android"));
    engine::GameObject& rate = Screen("RatePanel");
    engine::GameObject& toast = Screen("CollectibleUnlockedToast");
    Frames(2);
    LevelFinished::Raise(7, LevelResult::Completed, 120);
    LevelSummaryFinished::Raise();
    // The toast is raised together with the offer, so that the picture shows whether both fit on
    // the screen at once.
    CollectibleUnlocked::Raise(engine::Ref<Collectible>());
    Seconds(0.5f);
    // Set directly, since the clicks on the stars have a test of their own.
    rate.GetComponent<RatePanel>()->SetRating(4);
    const engine::Image shot = offscreen::Screenshot("rate_panel");

    // Takes the root as well, because two screens are measured in the same picture.
    const auto near = [&](engine::GameObject& root, const std::string& path, engine::Color colour) {
        return offscreen::ShareNear(shot, offscreen::BoundsOf(Find(root, path)), colour, 0.15f);
    };
    const engine::Color gold = engine::Color::Hex(0xFFC93C);
    // The filled star must exceed 0.12 and the empty one stay under 0.05. The gap between the
    // limits keeps a little gold at an edge from deciding the result.
    EXPECT_GT(near(rate, "Content/Card/Star4", gold), 0.12f) << "the fourth star is filled";
    EXPECT_LT(near(rate, "Content/Card/Star5", gold), 0.05f) << "the fifth is not";
    EXPECT_GT(near(rate, "Content/Card/RateButton", engine::Color::Hex(0x3DDC84)), 0.4f);
    EXPECT_GT(near(toast, "Content/Pill", engine::Color(1, 1, 1)), 0.4f);
}

}  // namespace
