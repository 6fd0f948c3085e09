/*
 * Checks that a social button tries the app link at once and opens the web page about a second
 * later, unless the game is still paused or out of focus by then. The fixture's list of opened
 * URLs shows both what opened and in which order, and Seconds moves the scene's time between the
 * steps. The platform decides whether the app link is accepted, so tests that need a phone set it
 * before the press.
 */
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/screens/social_media_buttons.h"
#include "tests/game/screens/settings_fixture.h"

namespace {

using Urls = std::vector<std::string>;

class SocialTest : public SettingsScreensTest {
protected:
    // The row stays inactive until all buttons and links are assigned, so the component is never
    // enabled half wired.
    SocialMediaButtons& MakeSocial() {
        engine::GameObject& row = Child(*canvas, "Social");
        row.SetActive(false);
        SocialMediaButtons& social = *row.AddComponent<SocialMediaButtons>();
        const auto button = [&](const char* name) {
            engine::GameObject& object = Child(row, name);
            object.AddComponent<engine::ui::Image>();
            return object.AddComponent<engine::ui::Button>();
        };
        social.twitterButton = button("Twitter");
        social.facebookButton = button("Facebook");
        social.instagramButton = button("Instagram");
        // App and web addresses differ for every network, so the recorded list tells exactly which
        // link was used.
        social.twitterAppUrl = &Variable("twitter://user?screen_name=sizeshift");
        social.facebookAppUrl = &Variable("fb://page/1234");
        social.instagramAppUrl = &Variable("instagram://user?username=sizeshift");
        social.twitterUrl = &Variable("https://twitter.com/sizeshift");
        social.facebookUrl = &Variable("https://www.facebook.com/sizeshift");
        social.instagramUrl = &Variable("https://www.instagram.com/sizeshift");
        row.SetActive(true);
        return social;
    }
};

// What happens to the application between the click and the end of the 1 s wait.
enum class Meanwhile { Nothing, FocusLost, Paused, FocusLostAndBack, PausedAndResumed };

struct FallbackCase {
    const char* name;
    Meanwhile meanwhile;
    // Whether the web page follows the app link, which is expected to open in every case.
    bool webOpens;
};

class SocialFallbackTest : public SocialTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(SocialFallbackTest, TheWebPageOpensAfterASecondUnlessTheAppTookTheFocus) {
    const FallbackCase& c = GetParam();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    SocialMediaButtons& social = MakeSocial();
    social.facebookButton->Press();
    EXPECT_EQ(Opened(), Urls{"fb://page/1234"}) << "the app link opens at once";

    Seconds(0.3f);
    switch (c.meanwhile) {
        case Meanwhile::Nothing:
            break;
        case Meanwhile::FocusLost:
            GetScene().SendApplicationFocus(false);
            break;
        case Meanwhile::Paused:
            GetScene().SendApplicationPause(true);
            break;
        // Focus returns while the wait is still running, so the loss must be forgotten by the time
        // of the check.
        case Meanwhile::FocusLostAndBack:
            GetScene().SendApplicationFocus(false);
            Seconds(0.3f);
            GetScene().SendApplicationFocus(true);
            break;
        case Meanwhile::PausedAndResumed:
            GetScene().SendApplicationPause(true);
            Seconds(0.3f);
            GetScene().SendApplicationPause(false);
            break;
    }
    Seconds(0.3f);
    EXPECT_EQ(Opened().size(), 1u) << "nothing more before the second is over";
    Seconds(0.5f);
    const Urls expected =
        c.webOpens ? Urls{"fb://page/1234", "https://www.facebook.com/sizeshift"} : Urls{"fb://page/1234"};
    EXPECT_EQ(Opened(), expected);
    // Holds even where focus or the pause never came back, so one interruption does not carry over
    // to the next press.
    EXPECT_FALSE(social.isPaused) << "the check clears the flag";
}

// What counts is the state when the second is over, not whether an interruption happened: lost and
// regained gives the same result as no interruption.
INSTANTIATE_TEST_SUITE_P(
    Focus, SocialFallbackTest,
    ::testing::Values(FallbackCase{"AppNotInstalled", Meanwhile::Nothing, true},
                      FallbackCase{"AppTookTheFocus", Meanwhile::FocusLost, false},
                      FallbackCase{"AppPausedTheGame", Meanwhile::Paused, false},
                      FallbackCase{"FocusCameBackInTime", Meanwhile::FocusLostAndBack, true},
                      FallbackCase{"ResumedInTime", Meanwhile::PausedAndResumed, true}),
    [](const ::testing::TestParamInfo<FallbackCase>& tested) { return std::string(tested.param.name); });

TEST_F(SocialTest, EachButtonOpensItsOwnNetwork) {
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhone);
    SocialMediaButtons& social = MakeSocial();
    social.twitterButton->Press();
    // Outlasts the 1 s wait, so the first network's web page is recorded before the second button
    // is pressed and the order of the four URLs is fixed.
    Seconds(1.1f);
    social.instagramButton->Press();
    Seconds(1.1f);
    EXPECT_EQ(Opened(), (Urls{"twitter://user?screen_name=sizeshift", "https://twitter.com/sizeshift",
                              "instagram://user?username=sizeshift", "https://www.instagram.com/sizeshift"}));
}

// No platform is set, so the fixture's desktop applies: the app link leaves no record, yet the
// wait still runs and ends in the web page.
TEST_F(SocialTest, TheDesktopRefusesTheAppLinkAndFallsThroughToTheWebPage) {
    SocialMediaButtons& social = MakeSocial();
    social.instagramButton->Press();
    EXPECT_TRUE(Opened().empty());
    Seconds(1.1f);
    EXPECT_EQ(Opened(), Urls{"https://www.instagram.com/sizeshift"});
}

TEST_F(SocialTest, ANetworkWithoutItsLinksOpensNothing) {
    engine::LogCapture log;
    SocialMediaButtons& social = MakeSocial();
    // Only the web link is removed and the app link stays; one missing link of the pair is enough
    // for the error.
    social.twitterUrl = nullptr;
    social.twitterButton->Press();
    Seconds(1.1f);
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "link variable"));
}

}  // namespace
