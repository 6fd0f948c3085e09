/*
 * Checks when the shop button's dot is lit: the currency must reach the big form's price and at
 * least one skin of either form must still be locked. The parameterized cases set the saved state
 * first, then build the screen and the dot, and look after one frame. The remaining tests cover
 * which events refresh the dot and what it does without a collection.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/core/events/collection_events.h"
#include "tests/game/screens/collection/screen_fixture.h"

namespace {

using collection_testing::ScreenTest;

struct DotCase {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int currency;
    bool ownAllBig;
    bool ownAllSmall;
    bool shown;
};

// GoogleTest finds this by argument type and prints the case name on a failure instead of the
// struct's bytes.
void PrintTo(const DotCase& c, std::ostream* os) {
    *os << c.name;
}

class DotTest : public ScreenTest, public testing::WithParamInterface<DotCase> {};

TEST_P(DotTest, TheDotComparesTheCurrencyWithTheBigFormPriceOnly) {
    const DotCase c = GetParam();
    WriteCollection(collection_testing::ThreePerForm());
    // The defaults are left out because they count as owned already: the case that owns everything
    // expects no dot without them.
    for (const char* skin : {"BigViking", "BigKing"}) {
        if (c.ownAllBig) {
            Own(skin);
        }
    }
    for (const char* skin : {"SmallPirate", "SmallWizard"}) {
        if (c.ownAllSmall) {
            Own(skin);
        }
    }
    // Set before the dot exists, so that its first check already sees the amount.
    SetCurrency(c.currency);
    BuildScreen();
    ShopButtonNotification& notification = MakeNotification();

    Frames(1);

    EXPECT_EQ(notification.notification->ActiveSelf(), c.shown);
}

// The big price is 100 and the small one 60.
INSTANTIATE_TEST_SUITE_P(Cases, DotTest,
                         testing::Values(DotCase{"BelowThePrice", 99, false, false, false},
                                         DotCase{"AtThePrice", 100, false, false, true},
                                         DotCase{"OnlySmallSkinsLeft", 100, true, false, true},
                                         DotCase{"OnlyBigSkinsLeft", 100, false, true, true},
                                         DotCase{"EnoughForTheSmallPriceOnly", 80, true, false, false},
                                         DotCase{"EverythingOwned", 1000, true, true, false}),
                         [](const testing::TestParamInfo<DotCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(ScreenTest, TheDotIsCheckedOnEveryLevelSpawnedAndEveryFeaturedSkinOnly) {
    WriteCollection(collection_testing::ThreePerForm());
    BuildScreen();
    ShopButtonNotification& notification = MakeNotification();
    Frames(1);
    ASSERT_FALSE(notification.notification->ActiveSelf());

    SetCurrency(100);
    Frames(1);
    EXPECT_FALSE(notification.notification->ActiveSelf()) << "a currency change alone is not a check";
    hub->LevelSpawned(nullptr);
    EXPECT_TRUE(notification.notification->ActiveSelf());

    SetCurrency(0);
    // The event carries no skin here: its arrival alone must cause the check.
    CollectionElementFeatured::Raise(nullptr);
    EXPECT_FALSE(notification.notification->ActiveSelf());
}

TEST_F(ScreenTest, WithoutACollectionTheDotNeverShows) {
    // No collection was written, and the currency is far above the price, so only the missing
    // collection can keep the dot hidden.
    BuildScreen();
    SetCurrency(1000);
    ShopButtonNotification& notification = MakeNotification();
    Frames(1);
    hub->LevelSpawned(nullptr);

    EXPECT_FALSE(notification.notification->ActiveSelf());
    EXPECT_FALSE(notification.CheckUnlocable());
}

}  // namespace
