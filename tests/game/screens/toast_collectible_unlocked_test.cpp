#include "game/screens/toast_collectible_unlocked.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"
#include "game/core/events/collection_events.h"
#include "tests/game/screens/settings_fixture.h"

namespace {

class ToastTest : public SettingsScreensTest {
protected:
    CollectibleUnlockedToast& MakeToast() {
        CollectibleUnlockedToast& toast = MakePanel<CollectibleUnlockedToast>("Toast");
        Activate(toast);
        Frames(1);
        return toast;
    }
    static void Unlock() { CollectibleUnlocked::Raise(engine::Ref<Collectible>()); }
};

TEST_F(ToastTest, ShowsOnAnUnlockAndHidesThreeSecondsAfterItsShowEnded) {
    CollectibleUnlockedToast& toast = MakeToast();
    ASSERT_TRUE(Hidden(toast));
    Unlock();
    Seconds(0.3f);
    EXPECT_TRUE(Shown(toast));
    Seconds(2.9f);  // 3.2 s: 0.25 s of show animation, then the 3 s wait
    EXPECT_TRUE(Shown(toast));
    Seconds(0.4f);
    EXPECT_TRUE(Hidden(toast));
}

TEST_F(ToastTest, ASecondUnlockTwoSecondsLaterKeepsItUntilThreeSecondsAfterTheSecond) {
    CollectibleUnlockedToast& toast = MakeToast();
    Unlock();
    Seconds(2.0f);
    Unlock();
    Seconds(1.5f);  // 3.5 s: the first unlock's hide would be over by now
    EXPECT_TRUE(Shown(toast));
    Seconds(1.5f);  // 5.0 s: 3 s after the second unlock
    EXPECT_TRUE(Shown(toast));
    Seconds(0.6f);
    EXPECT_TRUE(Hidden(toast));
    EXPECT_EQ(engine::Routines::CountOf(toast.GetLife()), 0) << "no second hide is pending";
}

TEST_F(ToastTest, TheWaitIsGameTime) {
    CollectibleUnlockedToast& toast = MakeToast();
    toast.showDuration = 1.0f;
    Unlock();
    Seconds(0.3f);
    engine::Time::SetTimeScale(0.5f);
    Frames(90);  // 1.5 s of real time, 0.75 s of game time
    EXPECT_TRUE(Shown(toast));
    Frames(60);
    engine::Time::SetTimeScale(1.0f);
    Seconds(0.3f);
    EXPECT_TRUE(Hidden(toast));
}

}  // namespace
