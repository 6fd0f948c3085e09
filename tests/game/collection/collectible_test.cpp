/*
 * Checks a Collectible's id, unlocked state and preview, and what an unlock saves and raises. The
 * id comes from the object's name and is the key into CollectionSavable, so the state belongs to
 * the id and not to the component. An unlock also stores the id as the last unlocked one and,
 * unless made with UnlockNoEvent, raises CollectibleUnlocked. Recorders on the bus collect the
 * events, from which the tests count how often the collection was written.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/sprites/sprite.h"
#include "engine/scene/template.h"
#include "engine/ui/ui_assets.h"
#include "game/core/events/collection_events.h"
#include "game/core/event_fields.h"
#include "game/core/events/save_events.h"
#include "game/core/prefs.h"
#include "game/core/savables.h"
#include "tests/game/collection/collection_fixture.h"

namespace {

using collection_testing::CollectionTest;
using collection_testing::Recorder;

// SavableChanged reports changes of other savables too, so the cast picks out those of the
// collection; a change of the last unlocked id must not count.
int CollectionChanges(const Recorder<SavableChanged>& changes) {
    int count = 0;
    for (const auto& change : changes.events) {
        count += dynamic_cast<const CollectionSavable*>(change->Savable.get()) != nullptr ? 1 : 0;
    }
    return count;
}

std::string LastUnlocked() {
    return GameState::Default().Get<LastUnlockedCollectibleSavable>()->Value();
}

struct LockCase {
    CollectibleType type;
    bool unlockedWhenSavableIsEmpty;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; without it
// a failure would print the raw bytes of the struct. It has to stay in the namespace of LockCase.
void PrintTo(const LockCase& c, std::ostream* os) {
    *os << engine::EnumName(c.type);
}

class CollectibleLockTest : public CollectionTest, public testing::WithParamInterface<LockCase> {};

TEST_P(CollectibleLockTest, OnlyTypeNoneCountsAsUnlockedWithNothingSaved) {
    const Collectible& collectible = MakeCollectible("BigViking", GetParam().type);
    EXPECT_EQ(collectible.IsUnlocked(), GetParam().unlockedWhenSavableIsEmpty);
}

INSTANTIATE_TEST_SUITE_P(Types, CollectibleLockTest,
                         testing::Values(LockCase{CollectibleType::None, true},
                                         LockCase{CollectibleType::RewardProgress, false},
                                         LockCase{CollectibleType::Currency, false}));

TEST_F(CollectionTest, UniqueIdDropsEveryCloneSuffixWhereverItStands) {
    // Only the complete text "(Clone)" is dropped, in the middle of a name as well. A name made of
    // nothing else leaves an empty id, and a suffix without its closing bracket stays.
    const struct {
        const char* name;
        const char* id;
    } cases[] = {
        {"BigDefault", "BigDefault"},
        {"BigDefault(Clone)", "BigDefault"},
        {"BigDefault(Clone)(Clone)", "BigDefault"},
        {"Big(Clone)Default", "BigDefault"},
        {"(Clone)", ""},
        {"BigDefault(Clone", "BigDefault(Clone"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeCollectible(c.name, CollectibleType::Currency).UniqueId(), c.id) << c.name;
    }
}

TEST_F(CollectionTest, AnInstanceOfASkinTemplateSharesTheTemplatesIdAndUnlockedState) {
    engine::Template skin;
    skin.SetData(nlohmann::json::parse(R"({"name": "SmallPirate", "components": [
        {"type": "Collectible", "collectibleType": "RewardProgress"}]})"),
                 "templates/skins/SmallPirate.template.json");
    Collectible* onTemplate = skin.Prototype().GetComponent<Collectible>();
    ASSERT_NE(onTemplate, nullptr);
    engine::GameObject& instance = engine::Instantiate(skin);
    Collectible* onInstance = instance.GetComponent<Collectible>();
    // Instantiate adds the suffix to the name; both components reach the same saved entry only
    // because UniqueId drops it again.
    ASSERT_EQ(instance.GetName(), "SmallPirate(Clone)");

    EXPECT_EQ(onTemplate->Type(), CollectibleType::RewardProgress);
    EXPECT_EQ(onInstance->UniqueId(), onTemplate->UniqueId());
    // Unlocked on the instance and read on the template: the state can only have travelled through
    // the savable.
    onInstance->Unlock();
    EXPECT_TRUE(onTemplate->IsUnlocked());
    EXPECT_EQ(LastUnlocked(), "SmallPirate");
}

TEST_F(CollectionTest, UnlockingAgainRaisesTheEventAndSetsTheLastIdButLeavesTheCollectionSavable) {
    Collectible& viking = MakeCollectible("BigViking", CollectibleType::Currency);
    Collectible& king = MakeCollectible("BigKing", CollectibleType::Currency);
    Recorder<SavableChanged> changes;
    Recorder<CollectibleUnlocked> unlocks;

    viking.Unlock();
    EXPECT_TRUE(viking.IsUnlocked());
    EXPECT_FALSE(king.IsUnlocked());
    EXPECT_EQ(LastUnlocked(), "BigViking");
    EXPECT_EQ(CollectionChanges(changes), 1);

    // The last id goes from BigViking to BigKing and back. Three unlocks raise three events, but
    // the collection is written only twice, since BigViking is already in it.
    king.Unlock();
    viking.Unlock();
    EXPECT_EQ(LastUnlocked(), "BigViking") << "the repeated unlock still names the last unlocked skin";
    EXPECT_EQ(CollectionChanges(changes), 2) << "only the first unlock of each skin writes the collection";
    ASSERT_EQ(unlocks.events.size(), 3u);
    EXPECT_EQ(unlocks.events[2]->Collectible.Get(), &viking);
    EXPECT_EQ(unlocks.events[2]->CollectibleId(), "BigViking");
    EXPECT_EQ(unlocks.events[2]->CollectibleType(), CollectibleType::Currency);
}

TEST_F(CollectionTest, UnlockNoEventRecordsTheUnlockAndTheLastIdSilently) {
    Collectible& small = MakeCollectible("SmallDefault", CollectibleType::RewardProgress);
    Recorder<CollectibleUnlocked> unlocks;
    Recorder<SavableChanged> changes;

    small.UnlockNoEvent();

    EXPECT_TRUE(small.IsUnlocked());
    EXPECT_EQ(LastUnlocked(), "SmallDefault");
    EXPECT_TRUE(unlocks.events.empty());
    // Only CollectibleUnlocked is held back; the collection still reports its own change.
    EXPECT_EQ(CollectionChanges(changes), 1);
}

TEST_F(CollectionTest, AnEntrySavedAsFalseStillCountsAsUnlockedAndIsNotRewritten) {
    Prefs::SetString(GameState::Key, R"([
  {
    "$type": "CollectionSavable, GameModule",
    "Dictionary": {
      "BigKnight": false
    }
  }
])");
    // Makes the next access load the set anew from the text just stored, so it has to come after
    // SetString and before the first use of GameState.
    GameState::ResetForTests();
    Collectible& knight = MakeCollectible("BigKnight", CollectibleType::Currency);
    Recorder<SavableChanged> changes;

    // The presence of the key decides, not its value, and so Unlock finds nothing to add.
    EXPECT_TRUE(knight.IsUnlocked());
    knight.Unlock();
    EXPECT_EQ(CollectionChanges(changes), 0);
    // Starts as true, so that the false expected below must have come from the saved entry.
    bool stored = true;
    ASSERT_TRUE(GameState::Default().Get<CollectionSavable>()->TryGetValue("BigKnight", stored));
    EXPECT_FALSE(stored);
}

TEST_F(CollectionTest, UnlockEventReportsTheIdAndTypeByNameToAnalytics) {
    // Named like an instance, to show that the event carries the id without the suffix.
    Collectible& wizard = MakeCollectible("SmallWizard(Clone)", CollectibleType::RewardProgress);
    Recorder<CollectibleUnlocked> unlocks;
    wizard.Unlock();
    ASSERT_EQ(unlocks.events.size(), 1u);
    const CollectibleUnlocked& event = *unlocks.events[0];

    EXPECT_TRUE(event.IsAnalyticsEvent());
    // Ordered JSON compares the order of the fields too, and the type has to appear as its name,
    // not as a number.
    EXPECT_EQ(
        Cindrel::EventAnalyticsParameters(event),
        nlohmann::ordered_json({{"CollectibleId", "SmallWizard"}, {"CollectibleType", "RewardProgress"}}));
    EXPECT_TRUE(CollectionPanelRequested().IsAnalyticsEvent());
    EXPECT_FALSE(CollectionElementFeatured(nullptr).IsAnalyticsEvent());

    // The recorder keeps the event alive while its collectible goes. Once the frame has passed,
    // the event's reference is empty, and the id and type fall back to "" and None.
    engine::Destroy(wizard.GetGameObject());
    Frames(1);
    EXPECT_EQ(event.CollectibleId(), "") << "the event outlives its collectible without dangling";
    EXPECT_EQ(event.CollectibleType(), CollectibleType::None);
}

TEST_F(CollectionTest, RunTimePreviewReplacesTheConfiguredOneWhenSet) {
    // Asset paths such as "sprites/coin.png" are looked up below this directory, so it has to be
    // set before the sprite is loaded.
    engine::AssetDatabase::SetContentRoot(SIZESHIFT_SOURCE_DIR "/content");
    Collectible& collectible = MakeCollectible("BigDefault", CollectibleType::Currency);
    EXPECT_EQ(collectible.Preview(), nullptr);

    auto* configured = engine::AssetDatabase::Load<engine::ui::SpriteAsset>("sprites/coin.png");
    collectible.preview = configured;
    ASSERT_NE(collectible.Preview(), nullptr);
    // Without a run-time sprite the configured asset supplies the preview; with neither, as above,
    // it is null.
    EXPECT_EQ(collectible.Preview(), configured->GetSprite());

    auto rendered = std::make_shared<engine::Sprite>();
    collectible.SetPreview(rendered);
    EXPECT_EQ(collectible.Preview(), rendered);
    EXPECT_EQ(collectible.preview, configured) << "setting the preview keeps the configured one";
}

}  // namespace
