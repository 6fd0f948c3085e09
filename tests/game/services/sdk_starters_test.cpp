/*
 * Checks which calls the attribution and social SDKs receive when their starter components are
 * added to an object, and that a marker component removes its object. The tests set the platform
 * and keys first, then create the component, then compare the SDK's ordered call list. Attribution
 * is examined after one frame, the social SDK directly after creation. The report test also feeds
 * callbacks back in and reads them from the captured log.
 */
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/services/sdk_starters.h"
#include "sdk/attribution/attribution.h"
#include "sdk/social/social.h"
#include "tests/game/services/services_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// One row of the start test: the platform and two keys to set up, and the exact SDK calls expected
// in order. An empty call list means the SDK must not start.
struct AttributionCase {
    const char* name;
    engine::RuntimePlatform platform;
    const char* devKey;
    const char* appStoreId;
    Strings calls;
};

class AppsFlyerTest : public ServicesTest, public ::testing::WithParamInterface<AttributionCase> {};

TEST_P(AppsFlyerTest, TheAttributionSdkStartsOnlyWithItsKeysAndNeverLogsThem) {
    const AttributionCase& c = GetParam();
    engine::Application::SetPlatform(c.platform);
    SetKey("appsFlyer", c.devKey);
    SetKey("appStoreAppId", c.appStoreId);
    engine::LogCapture log;
    Create("Attribution").AddComponent<AppsFlyerManager>();
    Frames(1);
    EXPECT_EQ(sdk::Attribution::Calls(), c.calls);
    // A start is expected exactly when calls are expected, which fits the rows because each
    // non-empty list ends with StartSdk().
    EXPECT_EQ(sdk::Attribution::IsStarted(), !c.calls.empty());
    for (const engine::LogLine& line : log.Lines()) {
        // The keys used by the rows contain the word "secret", so finding it in a log line means
        // that a key was printed.
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
    }
}

// The app id matters on iPhone alone: the Desktop row stores one and still expects it to reach the
// SDK as empty, while the IPhone row expects the same id as set.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppsFlyerTest,
    ::testing::Values(
        AttributionCase{"Desktop",
                        engine::RuntimePlatform::LinuxDesktop,
                        "dev-secret",
                        "id-secret",
                        {"InitSdk(devKey: set, appId: empty)", "StartSdk()"}},
        AttributionCase{"Android",
                        engine::RuntimePlatform::Android,
                        "dev-secret",
                        "",
                        {"InitSdk(devKey: set, appId: empty)", "StartSdk()"}},
        AttributionCase{"IPhone",
                        engine::RuntimePlatform::IPhone,
                        "dev-secret",
                        "id-secret",
                        {"InitSdk(devKey: set, appId: set)", "StartSdk()"}},
        AttributionCase{"IPhoneWithoutAppStoreId", engine::RuntimePlatform::IPhone, "dev-secret", "", {}},
        AttributionCase{"NoDeveloperKey", engine::RuntimePlatform::Android, "", "id-secret", {}}),
    [](const ::testing::TestParamInfo<AttributionCase>& param) { return std::string(param.param.name); });

TEST_F(ServicesTest, EachConversionReportIsLoggedUnderItsOwnName) {
    SetKey("appsFlyer", "dev-key");
    engine::LogCapture log;
    Create("Attribution").AddComponent<AppsFlyerManager>();
    Frames(1);
    // This report arrives within the first frame without a Deliver call; the other three are
    // delivered by hand below.
    EXPECT_TRUE(log.Contains("onConversionDataSuccess: {\"af_status\":\"Organic\""));
    using Report = sdk::Attribution::Report;
    sdk::Attribution::Deliver(Report::ConversionDataFail, "timeout");
    sdk::Attribution::Deliver(Report::AppOpenAttribution, "{\"link\":\"x\"}");
    sdk::Attribution::Deliver(Report::AppOpenAttributionFailure, "no link");
    EXPECT_TRUE(log.Contains("onConversionDataFail: timeout"));
    EXPECT_TRUE(log.Contains("onAppOpenAttribution: {\"link\":\"x\"}"));
    EXPECT_TRUE(log.Contains("onAppOpenAttributionFailure: no link"));

    // A destroyed listener hears nothing more.
    engine::SceneManager::Reset("Test");
    log.Clear();
    sdk::Attribution::Deliver(Report::ConversionDataFail, "late");
    EXPECT_FALSE(log.Contains("late"));
}

TEST_F(ServicesTest, TheSocialSdkIsInitialisedOnceAndLaterScenesReportAnActivation) {
    Create("Social").AddComponent<FacebookManager>();
    EXPECT_EQ(sdk::Social::Calls(), Strings{"Init()"});
    engine::SceneManager::Reset("Reloaded");
    Create("Social").AddComponent<FacebookManager>();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(sdk::Social::Calls(), (Strings{"Init()", "ActivateApp()"}));
}

TEST_F(ServicesTest, AnSdkMarkerDestroysItsObjectAtOnce) {
    engine::GameObject& object = Create("Sdk Only");
    object.AddComponent<SDKRelatedObject>()->Destroy();
    // No frame runs in between, so the object must be gone from the scene lookup as soon as
    // Destroy() returns.
    EXPECT_EQ(GetScene().Find("Sdk Only"), nullptr);
}

}  // namespace
