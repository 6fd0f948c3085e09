/*
 * Exercises the two buttons that sell a random locked skin, from the random order of hops to the
 * unlock event, the worn skin and the currency left. A press takes the price and raises a static
 * block flag, a roulette then features locked skins at growing intervals, and the prize is
 * unlocked and worn at the end. The tests write a collection and set the currency as needed, build
 * the screen, press, and advance game time past the four seconds of the roulette. Listeners that
 * live as long as their scope collect the events for comparison.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/time/time.h"
#include "game/core/events/collection_events.h"
#include "tests/game/screens/collection/screen_fixture.h"

namespace {

using collection_testing::Recorder;
using collection_testing::ScreenTest;
using collection_testing::Skin;
using testing::ElementsAre;
using testing::IsEmpty;

// Featured skins with the game time of their delivery.
class FeaturedTimes {
public:
    // The event keeps a reference to this object, so it must stay at one address while registered;
    // the destructor ends the registration and copying is ruled out.
    FeaturedTimes() { CollectionElementFeatured::AddListener(*this); }
    ~FeaturedTimes() { CollectionElementFeatured::RemoveListener(*this); }
    FeaturedTimes(const FeaturedTimes&) = delete;
    FeaturedTimes& operator=(const FeaturedTimes&) = delete;

    void operator()(const CollectionElementFeatured& e) {
        // An event without a collectible is stored as an empty id, which keeps ids and times the
        // same length and lets one index serve both.
        ids.push_back(e.Collectible ? e.Collectible->UniqueId() : "");
        times.push_back(engine::Time::GameTimeAsDouble());
    }

    std::vector<std::string> ids;
    std::vector<double> times;
};

// Builds a collection with one default skin per form plus the given number of further big skins,
// named from Big0 upwards. The defaults are granted when the buttons are built, so exactly that
// number stays locked for the big button: BigSkins(2) has four entries and leaves Big0 and Big1.
std::vector<Skin> BigSkins(int locked) {
    std::vector<Skin> skins = {{"BigDefault", CollectibleType::Currency},
                               {"SmallDefault", CollectibleType::RewardProgress}};
    for (int i = 0; i < locked; ++i) {
        skins.push_back({"Big" + std::to_string(i), CollectibleType::Currency});
    }
    return skins;
}

class HopTest : public ScreenTest, public testing::WithParamInterface<int> {};

TEST_P(HopTest, EachPassVisitsEveryLockedSkinOnceAndEveryRefillCostsAnIteration) {
    const int locked = GetParam();
    WriteCollection(BigSkins(locked));
    BuildScreen();
    ASSERT_EQ(bigButton.unlock->UnlockableCollectibles().size(), static_cast<size_t>(locked));
    // A refill opens every pass of `locked` hops: iterations 0, locked + 1, 2 (locked + 1), ...
    const int refills = (30 + locked) / (locked + 1);
    // Thirty iterations are shared between refills and hops. With 2 locked skins there are (30 +
    // 2) / 3 = 10 refills and 20 hops; with 1 there are 31 / 2 = 15 refills and 15 hops; with 30
    // there is a single refill and 29 hops.
    const size_t expected = static_cast<size_t>(30 - refills);

    // The order within a pass is random, so several seeds are tried; fixed seeds make a failure
    // repeatable.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        const std::vector<engine::Ref<Collectible>> jumps = bigButton.unlock->GenerateJumps();
        ASSERT_EQ(jumps.size(), expected) << "seed " << seed;
        if (locked >= 2) {
            EXPECT_GE(jumps.size(), 20u);
        }
        // Each step of the loop covers one pass. The last pass may be cut short by the iteration
        // limit: 3 locked skins give 22 hops, which are seven full passes and one hop more, hence
        // the clamp on the end.
        for (size_t start = 0; start < jumps.size(); start += static_cast<size_t>(locked)) {
            std::set<std::string> pass;
            const size_t end = std::min(jumps.size(), start + static_cast<size_t>(locked));
            for (size_t i = start; i < end; ++i) {
                ASSERT_TRUE(jumps[i]);
                EXPECT_FALSE(jumps[i]->IsUnlocked());
                EXPECT_TRUE(pass.insert(jumps[i]->UniqueId()).second)
                    << jumps[i]->UniqueId() << " repeats within a pass, seed " << seed;
            }
        }
    }
}

// 29 is the largest count whose whole pass fits after one refill; with 30 the iterations run out
// one skin before the pass is complete.
INSTANTIATE_TEST_SUITE_P(LockedSkins, HopTest, testing::Values(1, 2, 3, 4, 9, 29, 30));

TEST_F(ScreenTest, TheRouletteSlowsQuadraticallyAndUnlocksOneSkinFourSecondsAfterTheClick) {
    WriteCollection(BigSkins(2));
    SetCurrency(150);
    BuildScreen();
    Open();
    Recorder<CollectibleUnlocked> unlocked;
    FeaturedTimes featuredAt;
    const double clickedAt = engine::Time::GameTimeAsDouble();

    bigButton.button->Press();

    EXPECT_TRUE(UnlockRandomCollectibleButton::isBlock);
    // Each button class has its own static flag, so a press on one must leave the other's alone.
    EXPECT_FALSE(UnlockRandomCollectibleButton1::isBlock);
    EXPECT_TRUE(bigButton.blocker->Enabled());
    // Steps of a millisecond keep the error of each recorded time well below the 0.02 s allowed
    // further down. The wait stops half a second before the prize is due.
    Seconds(3.5f, 0.001f);
    EXPECT_THAT(unlocked.events, IsEmpty());
    EXPECT_TRUE(UnlockRandomCollectibleButton::isBlock);
    Seconds(1.0f, 0.001f);

    ASSERT_EQ(unlocked.events.size(), 1u);
    EXPECT_FALSE(UnlockRandomCollectibleButton::isBlock);
    EXPECT_FALSE(bigButton.blocker->Enabled());
    const std::string prize = unlocked.events[0]->CollectibleId();
    // Twenty hops (ten refills among thirty iterations), then the prize.
    ASSERT_EQ(featuredAt.ids.size(), 21u);
    EXPECT_EQ(featuredAt.ids.back(), prize);
    EXPECT_NEAR(featuredAt.times.back() - clickedAt, 4.0, 0.02);
    // Hop i waits (i / 19)^2 x 4 s from the first, so hop i + 1 comes then.
    const double last = 19.0;
    // The bound leaves out the last entry, which is the prize and was checked above.
    for (size_t i = 0; i + 1 < featuredAt.times.size(); ++i) {
        // Entries 0 and 1 are both due at the click, because the first wait is zero. Entry 2
        // follows at (1 / 19)^2 x 4 = 0.011 s and entry 19 at (18 / 19)^2 x 4 = 3.59 s; the wait
        // after it ends at 4 s with the prize.
        const double due = i == 0 ? 0.0 : std::pow((static_cast<double>(i) - 1.0) / last, 2.0) * 4.0;
        EXPECT_NEAR(featuredAt.times[i] - clickedAt, due, 0.02) << "hop " << i;
        EXPECT_NE(featuredAt.ids[i], "BigDefault") << "the roulette only visits locked skins";
    }
    // The prize is worn even when the last hop already rested on it.
    EXPECT_EQ(WornBig(), prize);
    EXPECT_THAT(BorderedSkins(), ElementsAre(prize));
    EXPECT_EQ(bigButton.unlock->UnlockableCollectibles().size(), 1u);
}

TEST_F(ScreenTest, WithOneLockedSkinTheUnlockHappensAtTheClickWithoutHops) {
    WriteCollection(BigSkins(1));
    SetCurrency(100);
    BuildScreen();
    Open();
    Recorder<CollectibleUnlocked> unlocked;
    Recorder<ShopBigChanged> worn;
    FeaturedTimes featured;

    bigButton.button->Press();

    // No time is advanced after the press, so unlocking, wearing and releasing the block must all
    // happen inside the click.
    ASSERT_EQ(unlocked.events.size(), 1u);
    EXPECT_EQ(unlocked.events[0]->CollectibleId(), "Big0");
    // For one locked skin GenerateJumps would return fifteen hops over the same skin, so a single
    // featured event shows that this case bypasses them.
    EXPECT_THAT(featured.ids, ElementsAre("Big0"));
    ASSERT_EQ(worn.events.size(), 1u);
    EXPECT_EQ(worn.events[0]->PlayerId, "Big0");
    EXPECT_FALSE(UnlockRandomCollectibleButton::isBlock);
    EXPECT_FALSE(bigButton.blocker->Enabled());
    EXPECT_FALSE(bigButton.button->Interactable()) << "nothing is left to unlock";
    EXPECT_TRUE(Active(*bigButton.overlay));
}

TEST_F(ScreenTest, ARouletteCutShortStillGivesTheSkinItWasPaidForAndFreesTheScreen) {
    WriteCollection(BigSkins(3));
    SetCurrency(100);
    BuildScreen();
    Open();
    Recorder<CollectibleUnlocked> unlocked;
    bigButton.button->Press();
    // One second lies well inside the four of the roulette, so it is interrupted midway.
    Seconds(1.0f);
    ASSERT_THAT(unlocked.events, IsEmpty());

    // The prize is checked without advancing time, so it has to be handed out while the object is
    // being switched off.
    bigButton.unlock->GetGameObject().SetActive(false);

    ASSERT_EQ(unlocked.events.size(), 1u);
    EXPECT_EQ(WornBig(), unlocked.events[0]->CollectibleId());
    EXPECT_FALSE(UnlockRandomCollectibleButton::isBlock);
    EXPECT_FALSE(bigButton.blocker->Enabled());
    bigButton.unlock->GetGameObject().SetActive(true);
    // Longer than a complete roulette, so one that resumed or restarted with the object would have
    // delivered a second unlock by now.
    Seconds(5.0f);
    EXPECT_EQ(unlocked.events.size(), 1u) << "the roulette does not come back";
    EXPECT_EQ(Currency(), 0);
}

TEST_F(ScreenTest, ThePriceIsTakenAtTheClickAndTheRestDecidesWhetherTheButtonStaysUsable) {
    WriteCollection(BigSkins(3));
    SetCurrency(100);
    BuildScreen();
    Open();
    ASSERT_TRUE(bigButton.button->Interactable()) << "currency equal to the price is enough";
    ASSERT_FALSE(Active(*bigButton.overlay));
    Recorder<CollectibleUnlocked> unlocked;

    bigButton.button->Press();

    // Checked before any time passes: the price is gone although the skin is still to come.
    EXPECT_EQ(Currency(), 0);
    EXPECT_THAT(unlocked.events, IsEmpty()) << "the skin comes after the roulette";
    EXPECT_FALSE(bigButton.button->Interactable());
    EXPECT_TRUE(Active(*bigButton.overlay));
    Seconds(4.5f);
    EXPECT_EQ(unlocked.events.size(), 1u);
    EXPECT_EQ(Currency(), 0);
}

TEST_F(ScreenTest, TheButtonIsUsableExactlyWhileTheCurrencyCoversThePriceAndASkinIsLocked) {
    WriteCollection(BigSkins(1));
    BuildScreen();
    const struct {
        int currency;
        bool usable;
    } cases[] = {{0, false}, {99, false}, {100, true}, {250, true}, {40, false}};
    // The last case drops from 250 to 40, so the button must also turn unusable again when the
    // currency falls. It follows each change without the screen being rebuilt.
    for (const auto& c : cases) {
        SetCurrency(c.currency);
        EXPECT_EQ(bigButton.button->Interactable(), c.usable) << c.currency;
        EXPECT_EQ(Active(*bigButton.overlay), !c.usable) << c.currency;
    }

    SkinNamed("Big0").Unlock();
    SetCurrency(1000);
    EXPECT_TRUE(bigButton.button->Interactable())
        << "a skin unlocked elsewhere stays among the button's prizes until the button draws it";
}

TEST_F(ScreenTest, CreatingTheButtonsGrantsTheDefaultSkinsSilentlyAndPublishesTheBigPrice) {
    WriteCollection(collection_testing::ThreePerForm());
    // Listens before the screen is built, because the default skins are granted during the build
    // and a later listener would miss an event.
    Recorder<CollectibleUnlocked> unlocked;

    BuildScreen();

    EXPECT_TRUE(SkinNamed("BigDefault").IsUnlocked());
    EXPECT_TRUE(SkinNamed("SmallDefault").IsUnlocked());
    EXPECT_FALSE(SkinNamed("BigViking").IsUnlocked());
    EXPECT_THAT(unlocked.events, IsEmpty());
    std::vector<std::string> big;
    for (const auto& skin : bigButton.unlock->UnlockableCollectibles()) {
        big.push_back(skin->UniqueId());
    }
    // Keeps the collection's order, with the default skin left out because it is already unlocked.
    EXPECT_THAT(big, ElementsAre("BigViking", "BigKing"));
    EXPECT_EQ(smallButton.unlock->UnlockableCollectibles().size(), 2u);
    EXPECT_EQ(bigButton.unlock->Collectibles().size(), 3u);
    // The price is a static value that the big button publishes while being created, so it is read
    // here without an instance.
    EXPECT_EQ(UnlockRandomCollectibleButton::cost, 100);
    EXPECT_EQ(bigButton.label->GetText(), "100");
    EXPECT_EQ(smallButton.label->GetText(), "Unlock for 60");
}

TEST_F(ScreenTest, TheSmallFormButtonUnlocksSmallSkinsUnderItsOwnBlockFlag) {
    WriteCollection(collection_testing::ThreePerForm());
    SetCurrency(60);
    BuildScreen();
    Open();
    // The small form's tab is selected before its button is pressed.
    smallTab->SetIsOn(true);
    Recorder<CollectibleUnlocked> unlocked;

    smallButton.button->Press();
    EXPECT_TRUE(UnlockRandomCollectibleButton1::isBlock);
    EXPECT_FALSE(UnlockRandomCollectibleButton::isBlock);
    // Past the four seconds: two small skins are locked, so this press runs a roulette too.
    Seconds(4.5f);

    ASSERT_EQ(unlocked.events.size(), 1u);
    EXPECT_EQ(unlocked.events[0]->CollectibleType(), CollectibleType::RewardProgress);
    EXPECT_EQ(WornSmall(), unlocked.events[0]->CollectibleId());
    // The prize goes only to the small form; the skin worn by the big one stays.
    EXPECT_EQ(WornBig(), "BigDefault");
    EXPECT_EQ(Currency(), 0);
}

TEST_F(ScreenTest, WithoutACollectionBothButtonsTurnThemselvesOff) {
    // No collection is written first, so both buttons are created with nothing to sell.
    BuildScreen();

    EXPECT_FALSE(Active(*bigButton.unlock));
    EXPECT_FALSE(Active(*smallButton.unlock));
}

}  // namespace
