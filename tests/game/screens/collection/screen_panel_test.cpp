/*
 * Drives the code-built screen through events, touches and tab switches, then checks what it
 * shows, what it saves and which events it raises. Touching a slot features its skin, which moves
 * the border and the large preview; only an unlocked skin is also worn, which saves its id and
 * raises the changed event of its form. Recorders collect those events and so tell wearing from
 * mere featuring. Opening already features the worn skin, so a test interested only in later
 * touches creates its recorder after Open.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/sprites/sprite.h"
#include "engine/render/texture.h"
#include "game/core/events/collection_events.h"
#include "game/core/events/screen_events.h"
#include "game/ui/kit/effects/ui_rotate_animation.h"
#include "tests/game/screens/collection/screen_fixture.h"

namespace {

using collection_testing::Recorder;
using collection_testing::ScreenTest;
using collection_testing::Skin;
using testing::ElementsAre;
using testing::IsEmpty;

// Keeps the order and repeats of the events, so comparing the ids also checks how often a skin was
// worn.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<const ShopBigChanged>>& events) {
    std::vector<std::string> ids;
    for (const auto& e : events) {
        ids.push_back(e->PlayerId);
    }
    return ids;
}

std::vector<std::string> Ids(const std::vector<std::shared_ptr<const ShopSmallChanged>>& events) {
    std::vector<std::string> ids;
    for (const auto& e : events) {
        ids.push_back(e->PlayerId);
    }
    return ids;
}

// Gives an empty text for a slot without a skin, so that a comparison fails instead of following a
// null reference.
std::string Shown(const CollectionElement& element) {
    return element.collectible ? element.collectible->UniqueId() : "";
}

TEST_F(ScreenTest, TheFirstOpeningShowsTheBigFormWithTheWornSkinFeatured) {
    WriteCollection(collection_testing::ThreePerForm());
    Own("BigViking");
    Wear("BigViking", "SmallDefault");
    auto drawn = engine::Sprite::Create(std::make_shared<engine::Texture>(4, 4));
    // Set before the screen opens, since the slots are made and filled then. The sprite is new, so
    // finding the same pointer in a slot and in the large preview proves that both took it from
    // the skin.
    SkinNamed("BigViking").SetPreview(drawn);
    BuildScreen();
    // Created before Open, because the event expected here is raised by the opening itself.
    Recorder<ShopBigChanged> worn;

    Open();

    EXPECT_TRUE(Active(*big.section));
    EXPECT_FALSE(Active(*small.section));
    EXPECT_EQ(big.section->titleText->GetText(), "Big giant");
    EXPECT_EQ(small.section->titleText->GetText(), "Small giant");
    EXPECT_EQ(Shown(*big.slots[1]), "BigViking");
    EXPECT_EQ(big.slots[1]->previewImage->GetSprite(), drawn);
    EXPECT_EQ(Shown(*featured), "BigViking");
    EXPECT_TRUE(Active(*featured));
    EXPECT_TRUE(featured->previewImage->Enabled());
    EXPECT_EQ(featured->previewImage->GetSprite(), drawn);
    EXPECT_FALSE(Locked(*featured));
    EXPECT_THAT(BorderedSkins(), ElementsAre("BigViking"));
    // Featuring the worn skin wears it again: the giant is told which skin it has.
    EXPECT_THAT(Ids(worn.events), ElementsAre("BigViking"));
    EXPECT_EQ(WornBig(), "BigViking");
}

TEST_F(ScreenTest, AWornIdThatMatchesNoSkinFeaturesNothingAndHidesTheLargePreview) {
    WriteCollection(collection_testing::ThreePerForm());
    Wear("BigGhost", "SmallDefault");
    BuildScreen();
    Recorder<ShopBigChanged> worn;

    Open();

    EXPECT_FALSE(Active(*featured));
    EXPECT_THAT(BorderedSkins(), IsEmpty());
    EXPECT_THAT(worn.events, IsEmpty());
    // The unknown id stays saved as it was; the screen does not replace it with the default skin.
    EXPECT_EQ(WornBig(), "BigGhost");
}

TEST_F(ScreenTest, LaterOpeningsKeepTheSectionLastShownAndDoNotRebuild) {
    WriteCollection(collection_testing::ThreePerForm());
    BuildScreen();
    // Fills the sections ahead of the first opening, so the slots can already be read while the
    // content stays hidden.
    panel->TryInitialize();
    Frames(2);
    EXPECT_TRUE(panel->IsInitialized());
    EXPECT_FALSE(panel->content->GetGameObject().ActiveSelf()) << "TryInitialize shows nothing";
    EXPECT_EQ(Shown(*big.slots[0]), "BigDefault");

    // The tab is switched before the screen has ever been opened, and the first opening must
    // respect that choice as well.
    smallTab->SetIsOn(true);
    Open();
    EXPECT_TRUE(Active(*small.section));
    EXPECT_FALSE(Active(*big.section));

    BackToHomeRequested::Raise();
    Seconds(0.5f);
    EXPECT_FALSE(panel->content->GetGameObject().ActiveSelf());
    Open();
    EXPECT_TRUE(Active(*small.section));
    EXPECT_EQ(Shown(*featured), "SmallDefault");
}

class SlotTest : public ScreenTest, public testing::WithParamInterface<int> {};

// However many skins a form has, each gets a slot of its own, in rows of three from the top.
TEST_P(SlotTest, EverySkinOfTheFormHasASlotInRowsFromTheTop) {
    const int count = GetParam();
    std::vector<Skin> skins;
    for (int i = 0; i < count; ++i) {
        // The forms alternate in the collection, so slot i holds "Big" plus i only if the section
        // filters by type and keeps the order.
        skins.push_back({"Big" + std::to_string(i), CollectibleType::Currency});
        // Skins of the other form in between do not take slots of this section.
        skins.push_back({"Small" + std::to_string(i), CollectibleType::RewardProgress});
    }
    WriteCollection(skins);
    BuildScreen();

    Open();

    // Fatal on a mismatch, because the loop below indexes a slot for each skin.
    ASSERT_EQ(big.slots.size(), static_cast<size_t>(count));
    const CollectionSection& section = *big.section;
    for (int i = 0; i < count; ++i) {
        const CollectionElement& slot = *big.slots[static_cast<size_t>(i)];
        EXPECT_TRUE(Active(slot)) << "slot " << i;
        EXPECT_EQ(Shown(slot), "Big" + std::to_string(i));
        // Nothing is owned in this test, so every slot must show its lock.
        EXPECT_TRUE(Locked(slot)) << "slot " << i;
        const auto& rect = static_cast<const engine::ui::RectTransform&>(slot.GetGameObject().GetTransform());
        // Columns lie at -1, 0 and 1 pitches around the middle. Slot 4 has column 4 % 3 - 1 = 0
        // and row 4 / 3 = 1, so it sits in the middle of the second row.
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, static_cast<float>(i % 3 - 1) * section.slotPitch.x) << i;
        // Positions run downwards from the top edge and refer to the slot's centre, hence the half
        // slot height besides the margin.
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y,
                        -section.slotMargin - section.slotSize.y / 2 -
                            static_cast<float>(i / 3) * section.slotPitch.y)
            << i;
    }
    // Rounds up to whole rows: 3 skins give 1 row, 4 give 2, 25 give 9 and none gives 0.
    const float rows = static_cast<float>((count + 2) / 3);
    // One row needs a slot height and the margins above and below, and each further row adds one
    // pitch. An empty form gets zero height, without margins.
    EXPECT_FLOAT_EQ(section.grid->content->SizeDelta().y,
                    count == 0 ? 0.0f
                               : 2 * section.slotMargin + section.slotSize.y + (rows - 1) * section.slotPitch.y)
        << "the content is as tall as its rows, so the grid scrolls exactly over them";
}

// Covers an empty form, a part row, an exactly full row, the first slot of a second row and longer
// grids.
INSTANTIATE_TEST_SUITE_P(Grids, SlotTest, testing::Values(0, 2, 3, 4, 10, 25));

TEST_F(ScreenTest, TouchingALockedSkinMovesTheBorderAndTheLargePreviewButWearsNothing) {
    WriteCollection(collection_testing::ThreePerForm());
    BuildScreen();
    Open();
    // Created after Open so that the wearing of the default skin during the opening is not
    // counted.
    Recorder<ShopBigChanged> worn;

    Touch(*big.slots[2]);

    EXPECT_THAT(BorderedSkins(), ElementsAre("BigKing"));
    EXPECT_EQ(Shown(*featured), "BigKing");
    EXPECT_TRUE(Locked(*featured));
    EXPECT_TRUE(featured->previewImage->Enabled());
    EXPECT_THAT(worn.events, IsEmpty());
    EXPECT_EQ(WornBig(), "BigDefault");
}

// The skin has to be the second of its form in ThreePerForm, because the test touches slot 1.
struct WearCase {
    CollectibleType form;
    const char* skin;
};

void PrintTo(const WearCase& c, std::ostream* os) {
    *os << engine::EnumName(c.form);
}

class WearTest : public ScreenTest, public testing::WithParamInterface<WearCase> {};

TEST_P(WearTest, TouchingAnUnlockedSkinWearsItAndTouchingItAgainChangesNothing) {
    const WearCase c = GetParam();
    WriteCollection(collection_testing::ThreePerForm());
    Own(c.skin);
    BuildScreen();
    Open();
    const bool bigForm = c.form == CollectibleType::Currency;
    if (!bigForm) {
        smallTab->SetIsOn(true);
    }
    // Both recorders start after the opening and the tab switch, which feature worn skins
    // themselves, so only the two touches are measured.
    Recorder<ShopBigChanged> bigWorn;
    Recorder<ShopSmallChanged> smallWorn;
    CollectionElement& slot = *(bigForm ? big : small).slots[1];
    ASSERT_EQ(Shown(slot), c.skin);

    Touch(slot);
    // The skin is already featured now, so this touch must add neither an event nor a second
    // border.
    Touch(slot);

    EXPECT_THAT(BorderedSkins(), ElementsAre(c.skin));
    if (bigForm) {
        EXPECT_THAT(Ids(bigWorn.events), ElementsAre(c.skin));
        EXPECT_THAT(smallWorn.events, IsEmpty());
        EXPECT_EQ(WornBig(), c.skin);
        EXPECT_EQ(WornSmall(), "SmallDefault");
    } else {
        EXPECT_THAT(Ids(smallWorn.events), ElementsAre(c.skin));
        EXPECT_THAT(bigWorn.events, IsEmpty());
        EXPECT_EQ(WornSmall(), c.skin);
        EXPECT_EQ(WornBig(), "BigDefault");
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, WearTest,
                         testing::Values(WearCase{CollectibleType::Currency, "BigViking"},
                                         WearCase{CollectibleType::RewardProgress, "SmallPirate"}));

TEST_F(ScreenTest, WhileEitherRouletteRunsFeaturingTheFeaturedSkinAgainStillWearsIt) {
    WriteCollection(collection_testing::ThreePerForm());
    Own("BigViking");
    BuildScreen();
    Open();
    Touch(*big.slots[1]);
    Recorder<ShopBigChanged> worn;

    // The flags are static and shared by all tests, so each is cleared again right after its
    // event. Each pass blocks one form only, which shows that either flag is enough, even though
    // the skin belongs to the big form.
    for (bool* block : {&UnlockRandomCollectibleButton::isBlock, &UnlockRandomCollectibleButton1::isBlock}) {
        *block = true;
        CollectionElementFeatured::Raise(big.slots[1]->collectible);
        *block = false;
    }
    // With no roulette running, repeating the featured skin does nothing, so three raises leave
    // only two events.
    CollectionElementFeatured::Raise(big.slots[1]->collectible);

    EXPECT_THAT(Ids(worn.events), ElementsAre("BigViking", "BigViking"));
    EXPECT_THAT(BorderedSkins(), ElementsAre("BigViking"));
}

TEST_F(ScreenTest, SwitchingTabsShowsThatFormWithItsWornSkinFeatured) {
    WriteCollection(collection_testing::ThreePerForm());
    Own("SmallPirate");
    Wear("BigDefault", "SmallPirate");
    // Created before the screen is built, so that an event raised while the tabs are set up would
    // be caught.
    Recorder<CollectionSectionChanged> switched;
    BuildScreen();
    Open();
    EXPECT_THAT(switched.events, IsEmpty()) << "the tabs' initial setting raises nothing";
    EXPECT_TRUE(bigTab->IsOn());

    smallTab->SetIsOn(true);

    EXPECT_FALSE(bigTab->IsOn());
    EXPECT_FALSE(Active(*big.section));
    EXPECT_TRUE(Active(*small.section));
    EXPECT_EQ(Shown(*featured), "SmallPirate");
    EXPECT_THAT(BorderedSkins(), ElementsAre("SmallPirate"));

    bigTab->SetIsOn(true);

    EXPECT_TRUE(Active(*big.section));
    EXPECT_FALSE(Active(*small.section));
    EXPECT_EQ(Shown(*featured), "BigDefault");
    EXPECT_THAT(BorderedSkins(), ElementsAre("BigDefault"));
    // Only the tabs turned on spoke.
    ASSERT_EQ(switched.events.size(), 2u);
    EXPECT_EQ(switched.events[0]->Type, CollectibleType::RewardProgress);
    EXPECT_EQ(switched.events[1]->Type, CollectibleType::Currency);
}

TEST_F(ScreenTest, AnUnlockWhileOpenDropsTheLockInTheGridAndInTheLargePreview) {
    WriteCollection(collection_testing::ThreePerForm());
    BuildScreen();
    Open();
    // Features the skin that is unlocked next, so that the grid slot and the large preview show
    // the same lock.
    Touch(*big.slots[2]);
    ASSERT_TRUE(Locked(*big.slots[2]));
    ASSERT_TRUE(Locked(*featured));

    // No frame passes before the checks, so the locks must drop during this call.
    SkinNamed("BigKing").Unlock();

    EXPECT_FALSE(Locked(*big.slots[2]));
    EXPECT_FALSE(Locked(*featured));
    EXPECT_TRUE(Locked(*big.slots[1])) << "the other skins keep their locks";
}

// The shop's effect for a new skin turns only for an unlock seen in the shop, until it closes.
TEST_F(ScreenTest, AnUnlockSeenInTheShopPlaysTheNewSkinEffectUntilTheShopCloses) {
    WriteCollection(collection_testing::ThreePerForm());
    BuildScreen();
    // Added once the screen is built, since BuildScreen leaves the panel without this effect. The
    // speed must not be zero, or the rotation checked below would never grow.
    UIRotateAnimation& rays = *Ui("Rays", panel->content->GetGameObject()).AddComponent<UIRotateAnimation>();
    rays.speed = 90.0f;
    panel->newSkinAnimation = &rays;
    Frames(1);

    SkinNamed("BigKing").Unlock();
    EXPECT_FALSE(rays.IsPlaying()) << "unlocked while the shop was closed";

    Open();
    // A second skin is needed, as the first was already unlocked while the shop was closed.
    SkinNamed("BigViking").Unlock();
    EXPECT_TRUE(rays.IsPlaying());
    Seconds(0.5f);
    EXPECT_GT(rays.currentRotation, 0.0f);

    // The effect must stop as soon as closing is requested; no time passes for the panel to hide
    // first.
    BackToHomeRequested::Raise();
    EXPECT_FALSE(rays.IsPlaying());
}

}  // namespace
