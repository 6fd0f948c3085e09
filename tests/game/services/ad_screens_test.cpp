#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/services/ad_buttons.h"
#include "game/services/ads_messages.h"
#include "game/services/fake_ads.h"
#include "sdk/ad_mediation/mediation_views.h"
#include "tests/game/services/services_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class AdScreensTest : public ServicesTest {
protected:
    // Visibility is read from the Content child, not from the screen's own object.
    bool ContentShown(engine::GameObject& screen) { return Find(screen, "Content").ActiveSelf(); }
};

struct MessageCase {
    AdType type;
    AdResult result;
    const char* shownObject;  // null: the panel stays hidden
    // Read only when shownObject is set, so the hidden cases leave it null.
    const char* text;
};

// WithParamInterface adds only GetParam; TestWithParam would bring in a second testing::Test base
// beside the one of the fixture.
class AdsMessagesTest : public AdScreensTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(AdsMessagesTest, AFailedRewardedAdFlashesItsReasonInThePlayersLanguage) {
    const MessageCase& c = GetParam();
    engine::GameObject& messages = MakeScreen("AdsMessages.template.json");
    Frames(1);
    // Fixes the hidden start, so a panel that shows later can only be the effect of the event.
    ASSERT_FALSE(ContentShown(messages));

    AdFinished::Raise(c.type, c.result, "Revive");
    Frames(1);
    if (c.shownObject == nullptr) {
        EXPECT_FALSE(ContentShown(messages));
        return;
    }
    ASSERT_TRUE(ContentShown(messages));
    // Both messages are checked, so the wrong one cannot stay on beside the right one: for
    // NotReady, the NoConnection object must be inactive. Comparing through std::string compares
    // the characters, not the pointers.
    for (const char* name : {"NoConnection", "NotReady"}) {
        engine::GameObject& message = Find(messages, std::string("Content/Card/") + name);
        EXPECT_EQ(message.ActiveSelf(), std::string(name) == c.shownObject) << name;
    }
    EXPECT_EQ(Find(messages, std::string("Content/Card/") + c.shownObject)
                  .GetComponent<engine::ui::Text>()
                  ->GetText(),
              c.text);
    // It hides again as soon as it has shown: about twice the panel's animation.
    Seconds(0.3f);
    EXPECT_TRUE(ContentShown(messages));
    // The two waits bracket the moment of hiding: still shown after about 0.3 seconds, gone after
    // about 0.6.
    Seconds(0.3f);
    EXPECT_FALSE(ContentShown(messages));
}

// Only a rewarded ad that could not play gives a message. Watched and Skipped stay silent, and so
// do the same two failures when the ad is an interstitial.
INSTANTIATE_TEST_SUITE_P(
    Results, AdsMessagesTest,
    ::testing::Values(MessageCase{AdType::Rewarded, AdResult::NoConnection, "NoConnection",
                                  "No internet connection"},
                      MessageCase{AdType::Rewarded, AdResult::NotReady, "NotReady",
                                  "The ad is not ready yet. Try again later."},
                      MessageCase{AdType::Rewarded, AdResult::Watched, nullptr, nullptr},
                      MessageCase{AdType::Rewarded, AdResult::Skipped, nullptr, nullptr},
                      MessageCase{AdType::Interstitial, AdResult::NotReady, nullptr, nullptr},
                      MessageCase{AdType::Interstitial, AdResult::NoConnection, nullptr, nullptr}));

TEST_F(AdScreensTest, TheMessagesFollowTheLanguage) {
    // The language is chosen before the screen is made, and the manager is reset so that a
    // language it picked earlier does not stay in use.
    engine::Application::SetSystemLanguageOverride("German");
    LocalizationManager::ResetForTesting();
    engine::GameObject& messages = MakeScreen("AdsMessages.template.json");
    Frames(1);
    AdFinished::Raise(AdType::Rewarded, AdResult::NoConnection, "Revive");
    Frames(1);
    EXPECT_EQ(Find(messages, "Content/Card/NoConnection").GetComponent<engine::ui::Text>()->GetText(),
              "Keine Internetverbindung");
}

// button is the name of an object below the card of the requested look, and result is what
// pressing it must report.
struct FakeOutcome {
    AdType type;
    const char* button;
    AdResult result;
};

TEST_F(AdScreensTest, TheFakeAdAnswersEveryRequestWithItsLookAndEndsWithTheClickedOutcome) {
    SetFakeAds(true);
    // Real ads are made ready as well, so the last check, that the SDK shows nothing, means the
    // fake ad took the requests and not that there was nothing to play.
    MakeReadyAds();
    engine::GameObject& panel = MakeScreen("FakeAdPanel.template.json");
    Frames(1);
    ASSERT_FALSE(ContentShown(panel));
    Recorder<AdStarted> started;
    Recorder<AdFinished> finished;
    const FakeOutcome outcomes[] = {
        {AdType::Interstitial, "Watched", AdResult::Watched},
        {AdType::Interstitial, "Skipped", AdResult::Skipped},
        {AdType::Interstitial, "NotReady", AdResult::NotReady},
        {AdType::Interstitial, "NoConnection", AdResult::NoConnection},
        {AdType::Rewarded, "Watched", AdResult::Watched},
        {AdType::Rewarded, "Skipped", AdResult::Skipped},
        {AdType::Rewarded, "NotReady", AdResult::NotReady},
        {AdType::Rewarded, "NoConnection", AdResult::NoConnection},
    };
    // Number of requests so far. AdStarted must match it right after each request, while
    // AdFinished stays one behind until the button is pressed.
    size_t count = 0;
    for (const FakeOutcome& outcome : outcomes) {
        const std::string look = outcome.type == AdType::Interstitial ? "Interstitial" : "Rewarded";
        // Each request gets a source of its own, such as "RewardedSkipped", so a finished event
        // can be tied to this request and not to an earlier one.
        const std::string source = look + outcome.button;
        AdRequested::Raise(outcome.type, source, outcome.type == AdType::Rewarded);
        ++count;
        EXPECT_EQ(started.Count(), count);
        Seconds(0.5f);
        ASSERT_TRUE(ContentShown(panel));
        EXPECT_TRUE(Find(panel, "Content/Card/Interstitial").ActiveSelf() ==
                    (outcome.type == AdType::Interstitial));
        EXPECT_TRUE(Find(panel, "Content/Card/Rewarded").ActiveSelf() == (outcome.type == AdType::Rewarded));
        EXPECT_EQ(finished.Count(), count - 1) << "only a click ends a fake ad";

        Find(panel, "Content/Card/" + look + "/" + outcome.button)
            .GetComponent<engine::ui::Button>()
            ->Press();
        // Checked with no frame in between: the press itself must raise the event. It is an ASSERT
        // because Last() below needs a recorded event.
        ASSERT_EQ(finished.Count(), count);
        EXPECT_EQ(finished.Last().AdType, outcome.type);
        EXPECT_EQ(finished.Last().AdResult, outcome.result);
        EXPECT_EQ(finished.Last().SourceId, source);
        // Lets the panel close, so the next round sees it open because of its own request.
        Seconds(0.5f);
        EXPECT_FALSE(ContentShown(panel));
    }
    EXPECT_EQ(sdk::AdMediationStandIn::Showing(), nullptr) << "the SDK stays silent";
}

TEST_F(AdScreensTest, WithFakeAdsOffTheFakeAdStaysHidden) {
    engine::GameObject& panel = MakeScreen("FakeAdPanel.template.json");
    Frames(1);
    Recorder<AdStarted> started;
    AdRequested::Raise(AdType::Rewarded, "Revive", true);
    // As long as the enabled panel is given to open in the test above, so a late opening would be
    // noticed too.
    Seconds(0.5f);
    EXPECT_FALSE(ContentShown(panel));
    EXPECT_EQ(started.Count(), 0u);
}

TEST_F(AdScreensTest, TheFakeAdsToggleStartsAsSavedAndSavesEachChange) {
    SetFakeAds(true);
    engine::GameObject& object = Child(*(canvas = &MakeCanvas()), "FakeAds");
    // Kept inactive until both components are on it, so that neither starts before the other
    // exists.
    object.SetActive(false);
    auto* toggle = object.AddComponent<engine::ui::Toggle>();
    object.AddComponent<FakeAdsToggle>();
    object.SetActive(true);
    EXPECT_TRUE(toggle->IsOn());
    toggle->SetIsOn(false);
    // Read back without running a frame: the value must be saved within the change itself.
    // Switching off and on again covers both directions.
    EXPECT_FALSE(GameSettings::Default().Get<FakeAdsSavable>()->Value());
    toggle->SetIsOn(true);
    EXPECT_TRUE(GameSettings::Default().Get<FakeAdsSavable>()->Value());
}

// Puts an Image, a Button and then C on the object while it is inactive, so C finds its button
// once the object is activated. The object owns the component, and the returned reference is good
// only while it lives.
template <class C>
C& MakeButtonWith(engine::GameObject& object) {
    object.SetActive(false);
    object.AddComponent<engine::ui::Image>();
    object.AddComponent<engine::ui::Button>();
    C& component = *object.AddComponent<C>();
    object.SetActive(true);
    return component;
}

TEST_F(AdScreensTest, TheNoAdsButtonAsksForThePurchaseAndGoesAwayOnceNoAdsIsActive) {
    engine::GameObject& object = Child(*(canvas = &MakeCanvas()), "NoAds");
    MakeButtonWith<NoAdsButton>(object);
    Recorder<NoAdsPurchaseRequested> requested;
    object.GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(requested.Count(), 1u);
    // Raised by hand in place of a purchase. The button must react within the call, as no frame
    // runs before the check.
    NoAdsActivated::Raise();
    EXPECT_FALSE(object.ActiveSelf());
}

struct RestoreCase {
    engine::RuntimePlatform platform;
    bool kept;
};

class RestoreButtonTest : public AdScreensTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreButtonTest, TheRestoreButtonStaysOnlyOnIPhonesAndAsksForARestore) {
    // Set before the button exists, because whether it stays is checked right after it is built.
    engine::Application::SetPlatform(GetParam().platform);
    engine::GameObject& object = Child(*(canvas = &MakeCanvas()), "Restore");
    MakeButtonWith<IAPRestoreButton>(object);
    EXPECT_EQ(object.ActiveSelf(), GetParam().kept);
    Recorder<IAPRestoreRequested> requested;
    // The press is also made where the button has gone inactive, and must then ask for nothing:
    // one request on IPhone, none on Android or LinuxDesktop.
    object.GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(requested.Count(), GetParam().kept ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Platforms, RestoreButtonTest,
                         ::testing::Values(RestoreCase{engine::RuntimePlatform::IPhone, true},
                                           RestoreCase{engine::RuntimePlatform::Android, false},
                                           RestoreCase{engine::RuntimePlatform::LinuxDesktop, false}));

TEST_F(AdScreensTest, TheDebugButtonOpensTheMediationDebugger) {
    engine::GameObject& object = Child(*(canvas = &MakeCanvas()), "Debug");
    MakeButtonWith<AppLovinDebugButton>(object);
    object.GetComponent<engine::ui::Button>()->Press();
    Frames(1);
    // Exactly one view must exist a frame after the press, so neither a missing nor a doubled
    // debugger passes.
    EXPECT_EQ(GetScene().FindObjectsOfType<sdk::MediationDebuggerView>().size(), 1u);
}

TEST_F(AdScreensTest, TheShippedServicesPlayARealAdAndFlashWhyOneCouldNotPlay) {
    engine::Template* source =
        engine::AssetDatabase::Load<engine::Template>("templates/services/Services.template.json");
    engine::GameObject& services = engine::Instantiate(*source);
    // Gives the services time to start and load, since the request below must start an ad at once.
    Seconds(1.2f);
    Recorder<AdStarted> started;
    Recorder<AdFinished> finished;
    AdRequested::Raise(AdType::Rewarded, "Revive", true);
    EXPECT_EQ(started.Count(), 1u);
    EXPECT_NE(GetScene().Find("MediationAd(Clone)"), nullptr);
    // The reload after this ad finds none.
    sdk::AdMediationStandIn::SetFillRate(0.0f);
    Seconds(5.1f);
    // One request is expected to give two finished events, Watched first and Skipped second, both
    // with its source.
    EXPECT_EQ(Described(finished), (Strings{"Rewarded Watched Revive", "Rewarded Skipped Revive"}));

    Seconds(0.6f);
    // With nothing loaded, the request must end as NotReady within the call. The message panel of
    // the same services then has a frame to show it.
    AdRequested::Raise(AdType::Rewarded, "Revive", true);
    EXPECT_EQ(finished.Last().AdResult, AdResult::NotReady);
    Frames(1);
    EXPECT_TRUE(ContentShown(Find(services, "AdsCanvas/AdsMessages")));
    EXPECT_TRUE(Find(services, "AdsCanvas/AdsMessages/Content/Card/NotReady").ActiveSelf());
}

}  // namespace
