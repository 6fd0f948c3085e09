/*
 * Exercises the process-wide screen settings, where choosing a device profile sets the size, safe
 * area and density together with the platform that Application reports. Both classes keep their
 * state behind static calls, so the fixture resets them around each test and no test sees what
 * another one chose. One table drives the checks for the phone and tablet profiles; the plain
 * tests cover desktop, resizing, switching back and refused input.
 */
#include "engine/platform/screen.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace engine {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    // The log echo is a process-wide switch too, so it is turned off here and back on in TearDown.
    void SetUp() override {
        Screen::Reset();
        Application::Reset();
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        Screen::Reset();
        Application::Reset();
        Log::SetEchoToStderr(true);
    }
};

TEST_F(ScreenTest, DefaultsToTheWholeHeadlessDesktopScreen) {
    EXPECT_EQ(Screen::DeviceProfile(), "desktop");
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1080, 1920}));
    EXPECT_GT(Screen::Dpi(), 0.0f);
}

struct ProfileCase {
    const char* name;
    int width;
    int height;
    // Position, then size, in pixels: android's {0, 60, 1080, 2220} leaves 2400 - 60 - 2220 = 120
    // for the top inset.
    ScreenRect safeArea;
    RuntimePlatform platform;
};

class ScreenProfileTest : public ScreenTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ScreenProfileTest, SetsSizeSafeAreaAndPlatform) {
    const ProfileCase& p = GetParam();
    ASSERT_TRUE(Screen::SetDeviceProfile(p.name));
    EXPECT_EQ(Screen::DeviceProfile(), p.name);
    EXPECT_EQ(Screen::Width(), p.width);
    EXPECT_EQ(Screen::Height(), p.height);
    EXPECT_EQ(Screen::SafeArea(), p.safeArea);
    EXPECT_EQ(Application::Platform(), p.platform);
    EXPECT_TRUE(Application::IsMobilePlatform());
    EXPECT_GT(Screen::Dpi(), 200.0f);
}

// Origin bottom-left: y is the bottom inset, the top inset is what the height leaves over.
INSTANTIATE_TEST_SUITE_P(
    Phones, ScreenProfileTest,
    ::testing::Values(ProfileCase{"android", 1080, 2400, {0, 60, 1080, 2220}, RuntimePlatform::Android},
                      ProfileCase{"iphone", 1170, 2532, {0, 102, 1170, 2289}, RuntimePlatform::IPhone},
                      ProfileCase{"tablet", 1536, 2048, {0, 0, 1536, 2048}, RuntimePlatform::Android}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ScreenTest, DesktopSafeAreaIsTheWholeWindowAtAnySize) {
    Screen::SetSize(540, 960);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 540, 960}));
    Screen::SetSize(1280, 720);
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1280, 720}));
}

TEST_F(ScreenTest, PhoneInsetsAndDensityScaleWithASmallerPreview) {
    ASSERT_TRUE(Screen::SetDeviceProfile("android"));
    const float nativeDpi = Screen::Dpi();
    // Half of 1080 x 2400 on both axes, so the bottom inset goes from 60 to 30, the safe height
    // from 2220 to 1110, and the density halves.
    Screen::SetSize(540, 1200);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 30, 540, 1110}));
    EXPECT_FLOAT_EQ(Screen::Dpi(), nativeDpi / 2.0f);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
}

TEST_F(ScreenTest, BackToDesktopKeepsTheSizeAndFreesTheWholeScreen) {
    ASSERT_TRUE(Screen::SetDeviceProfile("iphone"));
    // Going back to desktop does not restore 1080 x 1920: the iPhone's size stays and only its
    // insets and platform go.
    ASSERT_TRUE(Screen::SetDeviceProfile("desktop"));
    EXPECT_EQ(Screen::Width(), 1170);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1170, 2532}));
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxDesktop);
    EXPECT_FALSE(Application::IsMobilePlatform());
}

TEST_F(ScreenTest, UnknownProfileAndBadSizesChangeNothing) {
    ASSERT_TRUE(Screen::SetDeviceProfile("android"));
    // Capturing starts after the valid profile, so it sees only the refused calls.
    LogCapture capture;
    EXPECT_FALSE(Screen::SetDeviceProfile("pager"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Unknown device profile \"pager\""));
    EXPECT_TRUE(capture.Contains("desktop, android, iphone, tablet"));
    Screen::SetSize(0, 100);
    Screen::SetSize(100, -5);
    Screen::SetDpi(0.0f);
    // One message for each refused call: zero width, negative height and zero density.
    EXPECT_EQ(capture.Count("Ignored a screen"), 3);
    EXPECT_EQ(Screen::DeviceProfile(), "android");
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 2400);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
}

TEST_F(ScreenTest, ListsEveryProfileByName) {
    EXPECT_EQ(Screen::DeviceProfileNames(),
              (std::vector<std::string>{"desktop", "android", "iphone", "tablet"}));
    // Setting each listed name shows that the list and the lookup agree.
    for (const std::string& name : Screen::DeviceProfileNames()) {
        EXPECT_TRUE(Screen::SetDeviceProfile(name)) << name;
    }
}

}  // namespace
}  // namespace engine
