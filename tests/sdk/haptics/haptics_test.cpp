/*
 * Plays haptics through the static front end and checks where each call lands: in the desktop
 * device, which records and logs it, or in a device the test installs. The fixture resets before
 * and after each test because recorded calls and the installed device would otherwise carry over.
 */
#include "sdk/haptics/haptics.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "sdk/haptics/desktop_haptics.h"

namespace {

class HapticsTest : public testing::Test {
protected:
    void SetUp() override { sdk::Haptics::Reset(); }
    void TearDown() override { sdk::Haptics::Reset(); }
};

TEST_F(HapticsTest, TheDesktopRecordsAndLogsEachHaptic) {
    engine::LogCapture log;
    sdk::Haptics::Play(sdk::HapticType::HeavyImpact, false);
    sdk::Haptics::Play(sdk::HapticType::None, true);

    using Call = sdk::DesktopHaptics::Call;
    EXPECT_EQ(sdk::Haptics::Desktop().Calls(),
              (std::vector<Call>{{sdk::HapticType::HeavyImpact, false}, {sdk::HapticType::None, true}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Haptic HeavyImpact (fallback off)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Haptic None (fallback on)"));
}

TEST_F(HapticsTest, AnInstalledDeviceTakesOverUntilItIsRemoved) {
    struct Counting : sdk::HapticsDevice {
        int played = 0;
        void Play(sdk::HapticType, bool) override { ++played; }
    } device;
    sdk::Haptics::SetDevice(&device);
    sdk::Haptics::Play(sdk::HapticType::Success, false);
    // Null hands playing back to the desktop, so each side sees one of the two calls. It also
    // detaches the local device before it goes out of scope.
    sdk::Haptics::SetDevice(nullptr);
    sdk::Haptics::Play(sdk::HapticType::Success, false);

    EXPECT_EQ(device.played, 1);
    EXPECT_EQ(sdk::Haptics::Desktop().Calls().size(), 1u);
}

}  // namespace
