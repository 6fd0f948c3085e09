/*
 * Drives the settings panel, its gear button, the policy and terms buttons and the version label
 * in the fixture's scene, and judges them by what they leave behind: saved values, raised events,
 * recorded URLs, log entries and label text. Saved values live in the shared
 * GameSettings::Default(), so tests write them before the panel is activated. Recorders and log
 * captures count from their creation, so they are placed before the action they watch.
 */
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/localization/localization_manager.h"
#include "game/screens/home_panel.h"
#include "game/screens/policy_links_buttons.h"
#include "game/core/events/screen_events.h"
#include "game/screens/settings_app_version.h"
#include "game/screens/settings_panel.h"
#include "tests/game/screens/settings_fixture.h"

namespace {

class SettingsTest : public SettingsScreensTest {
protected:
    // Leaves activation to the test, so that saved values and recorders can be put in place first.
    SettingsPanel& MakeSettings() {
        SettingsPanel& settings = MakePanel<SettingsPanel>("Settings");
        settings.musicSettingToggle = &MakeToggle(settings, "Music");
        settings.audioSettingToggle = &MakeToggle(settings, "Sound");
        settings.vibrationsSettingToggle = &MakeToggle(settings, "Vibration");
        return settings;
    }
};

// Which toggle of the panel a case flips, and the savable it must write.
struct ToggleCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    // A pointer to member, so one test body can reach a different field of whichever panel it
    // builds, through settings.*c.toggle.
    engine::Ref<engine::ui::Toggle> SettingsPanel::*toggle;
    bool (*saved)();
    void (*save)(bool);
};

// Looks the savable up on every call, so it returns the value of that moment. Each instance has
// the same plain signature and fits ToggleCase::saved.
template <class S>
bool Saved() {
    return GameSettings::Default().Get<S>()->Value();
}
template <class S>
void Save(bool value) {
    GameSettings::Default().Get<S>()->SetValue(value);
}

class SettingsToggleTest : public SettingsTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(SettingsToggleTest, ShowsTheSavedValueAndSavesEveryFlipAtOnceWithFeedback) {
    const ToggleCase& c = GetParam();
    // Saved before the recorders exist, so nothing raised here can be counted against the panel's
    // activation.
    c.save(false);
    SettingsPanel& settings = MakeSettings();
    Recorder<VibrationRequested> clicks;
    Recorder<SavableChanged> changes;
    Activate(settings);
    engine::ui::Toggle& toggle = *(settings.*c.toggle);
    EXPECT_FALSE(toggle.IsOn()) << "shows the saved value";
    EXPECT_EQ(changes.Count(), 0u) << "showing it saves nothing";
    EXPECT_EQ(clicks.Count(), 0u);

    engine::ui::PointerEventData click;
    toggle.OnPointerClick(click);
    EXPECT_TRUE(c.saved()) << "saved at once, without waiting for a frame";
    EXPECT_EQ(clicks.Count(), 1u);
    // Sets the value without a pointer event and still expects a save and a second feedback: both
    // follow the change of value, not the click.
    toggle.SetIsOn(false);
    EXPECT_FALSE(c.saved());
    EXPECT_EQ(clicks.Count(), 2u);

    // The savable is now true while the toggle stays off, since the open panel does not follow
    // later writes.
    c.save(true);
    EXPECT_FALSE(toggle.IsOn()) << "a change made elsewhere is not shown";
}

// Each case pairs a panel field with the savable it must write; a wrong pair fails when the flip
// is read back.
INSTANTIATE_TEST_SUITE_P(
    Switches, SettingsToggleTest,
    ::testing::Values(ToggleCase{"Music", &SettingsPanel::musicSettingToggle, &Saved<MusicSettingSavable>,
                                 &Save<MusicSettingSavable>},
                      ToggleCase{"Sound", &SettingsPanel::audioSettingToggle, &Saved<AudioSettingSavable>,
                                 &Save<AudioSettingSavable>},
                      ToggleCase{"Vibration", &SettingsPanel::vibrationsSettingToggle,
                                 &Saved<VibrationsSettingSavable>, &Save<VibrationsSettingSavable>}),
    [](const ::testing::TestParamInfo<ToggleCase>& tested) { return std::string(tested.param.name); });

// Sound is the odd one out (off, on, off), so showing one value in all three toggles, or swapping
// sound with a neighbour, fails.
TEST_F(SettingsTest, EachToggleShowsItsOwnSavedValue) {
    Save<MusicSettingSavable>(false);
    Save<AudioSettingSavable>(true);
    Save<VibrationsSettingSavable>(false);
    SettingsPanel& settings = MakeSettings();
    Activate(settings);
    EXPECT_FALSE(settings.musicSettingToggle->IsOn());
    EXPECT_TRUE(settings.audioSettingToggle->IsOn());
    EXPECT_FALSE(settings.vibrationsSettingToggle->IsOn());
}

TEST_F(SettingsTest, TheGearOpensSettingsOverHomeAndBackReturnsHomeWithFeedbackEvenWhenClosed) {
    AcceptPolicy();
    // Starts from 30 so that the 60 expected below must have been set while the panels came up.
    engine::Application::SetTargetFrameRate(30);
    HomePanel& home = MakePanel<HomePanel>("Home");
    SettingsButton& gear = *Child(*Content(home), "Gear").AddComponent<SettingsButton>();
    SettingsPanel& settings = MakeSettings();
    Activate(home);
    Activate(settings);
    // Gives the panels time to finish showing and hiding before their state is checked.
    Frames(30);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    ASSERT_TRUE(Shown(home));
    ASSERT_TRUE(Hidden(settings));

    Recorder<VibrationRequested> clicks;
    Recorder<SettingsPanelRequested> requests;
    // The request and the feedback are both expected before any frame runs; only the change of
    // panels needs the frames that follow.
    gear.Click();
    EXPECT_EQ(requests.Count(), 1u);
    EXPECT_EQ(clicks.Count(), 1u);
    Frames(30);
    EXPECT_TRUE(Shown(settings));
    EXPECT_TRUE(Hidden(home));

    // The count runs on from the gear's click: 1 there, 2 here, and 3 for the repeat below, when
    // settings is already hidden.
    BackToHomeRequested::Raise();
    EXPECT_EQ(clicks.Count(), 2u);
    Frames(30);
    EXPECT_TRUE(Hidden(settings));
    EXPECT_TRUE(Shown(home));

    BackToHomeRequested::Raise();
    EXPECT_EQ(clicks.Count(), 3u) << "the handler does not check whether the panel was open";
}

TEST_F(SettingsTest, AMissingToggleIsReportedAndTheOthersStillWork) {
    engine::LogCapture log;
    SettingsPanel& settings = MakePanel<SettingsPanel>("Settings");
    // Only the sound toggle is wired; the other two stay null, and each must be named in a warning
    // on activation.
    settings.audioSettingToggle = &MakeToggle(settings, "Sound");
    Activate(settings);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "musicSettingToggle"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "vibrationsSettingToggle"));
    // Flips relative to the current state because no value was saved beforehand, so the check
    // holds from either start.
    settings.audioSettingToggle->SetIsOn(!settings.audioSettingToggle->IsOn());
    EXPECT_EQ(Saved<AudioSettingSavable>(), settings.audioSettingToggle->IsOn());
}

TEST_F(SettingsTest, ThePolicyAndTermsButtonsOpenTheirPagesWithFeedback) {
    PolicyButton& policy = *Create("Policy").AddComponent<PolicyButton>();
    TermsButton& terms = *Create("Terms").AddComponent<TermsButton>();
    // The fixture owns the variable through a unique_ptr, so its address stays the same when the
    // second one is added.
    policy.policyUrl = &Variable("https://sizeshift.example/privacy");
    terms.termsUrl = &Variable("https://sizeshift.example/terms");
    Recorder<VibrationRequested> clicks;

    engine::ui::PointerEventData click;
    policy.OnPointerClick(click);
    terms.OnPointerClick(click);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://sizeshift.example/privacy",
                                                  "https://sizeshift.example/terms"}));
    EXPECT_EQ(clicks.Count(), 2u);
}

// Two separate refusals: the policy button has no variable and logs an error naming the field,
// while the terms button has one whose file: address is refused with a warning.
TEST_F(SettingsTest, ALinkButtonWithoutItsVariableOrWithAnUnsafeAddressOpensNothing) {
    engine::LogCapture log;
    PolicyButton& policy = *Create("Policy").AddComponent<PolicyButton>();
    TermsButton& terms = *Create("Terms").AddComponent<TermsButton>();
    terms.termsUrl = &Variable("file:///etc/passwd");
    policy.Click();
    terms.Click();
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "policyUrl"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Refused to open"));
}

struct VersionCase {
    const char* language;
    // Put in the label before the display component starts; either a localization key or a text
    // with its own {0}.
    const char* authored;
    std::string shown;
};

class AppVersionTest : public SettingsTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(AppVersionTest, FormatsTheLocalizedTextWithTheVersion) {
    const VersionCase& c = GetParam();
    // The language is chosen before the localization manager is reset, so the manager starts over
    // under it.
    engine::Application::SetSystemLanguageOverride(c.language);
    LocalizationManager::ResetForTesting();
    engine::GameObject& object = Create("Version");
    // Kept inactive until the text and the component are in place, so the display finds the
    // authored text when it is enabled.
    object.SetActive(false);
    engine::ui::Text& label = *object.AddComponent<engine::ui::Text>();
    label.SetText(c.authored);
    object.AddComponent<AppVersionDisplay>();
    object.SetActive(true);
    EXPECT_EQ(label.GetText(), c.shown);
}

// VersionFormat gives the same words in English and German. A text that is not a key serves as the
// format itself: with version 1.2, "build {0}!" would show "build 1.2!".
INSTANTIATE_TEST_SUITE_P(
    Labels, AppVersionTest,
    ::testing::Values(VersionCase{"English", "VersionFormat", "Version " + engine::Application::Version()},
                      VersionCase{"German", "VersionFormat", "Version " + engine::Application::Version()},
                      VersionCase{"English", "build {0}!", "build " + engine::Application::Version() + "!"}));

}  // namespace
