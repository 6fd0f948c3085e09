/*
 * Checks delayed method calls on components: when they fire, how time scale affects them, and what
 * cancelling, deactivating or destroying does to pending ones. A small component records the game
 * time of a call as it happens, and the tests advance simulated frames and read those records.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/component.h"
#include "engine/time/time.h"
#include "tests/support/headless_scene.h"

namespace {

class Delayer : public engine::Component {
public:
    std::string_view ClassName() const override { return "Delayer"; }
    std::vector<double> wins;
    std::vector<double> fails;
    // Storing the time rather than a counter shows both how often the call ran and when.
    void WinAfterTime() { wins.push_back(engine::Time::GameTimeAsDouble()); }
    void FailAfterTime() { fails.push_back(engine::Time::GameTimeAsDouble()); }
};

class DelayedCallTest : public testing_support::HeadlessScene {
protected:
    Delayer& Make() { return *Create("Delayer").AddComponent<Delayer>(); }
};

TEST_F(DelayedCallTest, RunsOnceAfterItsDelayInGameTime) {
    Delayer& d = Make();
    d.Invoke<&Delayer::WinAfterTime>(1.3f);
    EXPECT_TRUE(d.IsInvoking<&Delayer::WinAfterTime>());
    Seconds(1.25f);
    EXPECT_TRUE(d.wins.empty());
    Seconds(0.1f);
    ASSERT_EQ(d.wins.size(), 1u);
    // A call can run only on a frame, so it may come up to one 60 Hz frame after the 1.3 seconds
    // asked for.
    EXPECT_NEAR(d.wins[0], 1.3, 1.0 / 60.0 + 1e-6);
    Seconds(2.0f);
    EXPECT_EQ(d.wins.size(), 1u);
    EXPECT_FALSE(d.IsInvoking<&Delayer::WinAfterTime>());
}

TEST_F(DelayedCallTest, StretchesWithTheTimeScale) {
    Delayer& d = Make();
    engine::Time::SetTimeScale(0.8f);
    d.Invoke<&Delayer::FailAfterTime>(1.0f);
    Frames(72);  // 1.2 real seconds = 0.96 game seconds
    EXPECT_TRUE(d.fails.empty());
    // 76 frames are about 1.267 real seconds, or 1.013 game seconds at scale 0.8, just past the
    // delay.
    Frames(4);
    EXPECT_EQ(d.fails.size(), 1u);
}

TEST_F(DelayedCallTest, TwoCallsOfOneMethodBothRunAndCancelStopsOnlyThatMethod) {
    Delayer& d = Make();
    d.Invoke<&Delayer::FailAfterTime>(1.0f);
    d.Invoke<&Delayer::FailAfterTime>(1.1f);
    d.Invoke<&Delayer::WinAfterTime>(0.5f);
    // Cancelling goes by method, so the two pending FailAfterTime calls survive.
    d.CancelInvoke<&Delayer::WinAfterTime>();
    Seconds(1.5f);
    EXPECT_EQ(d.fails.size(), 2u);
    EXPECT_TRUE(d.wins.empty());
}

TEST_F(DelayedCallTest, RunsWhileInactiveButNeverAfterDestruction) {
    Delayer& inactive = Make();
    inactive.Invoke<&Delayer::WinAfterTime>(0.2f);
    inactive.GetGameObject().SetActive(false);
    Seconds(0.3f);
    EXPECT_EQ(inactive.wins.size(), 1u);

    Delayer& doomed = Make();
    doomed.Invoke<&Delayer::WinAfterTime>(0.2f);
    engine::Destroy(doomed.GetGameObject());
    Seconds(0.5f);
    // Looks at the global count because doomed must not be read after its object is destroyed. It
    // also requires the inactive object's call to have left the queue once it ran.
    EXPECT_EQ(engine::DelayedCalls::Count(), 0);
}

}  // namespace
