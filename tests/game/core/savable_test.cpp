/*
 * Checks what savables do on their own: which writes raise SavableChanged, which values they start
 * with, and how dictionaries treat present and absent keys. The fixture listens to the event and
 * notes the address of each reported savable, so most tests write a value and then count the
 * notes. Savables that are going to change are made with make_shared, because the event carries a
 * shared pointer to its savable.
 */
#include "game/core/savable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "game/core/events/save_events.h"
#include "game/core/prefs.h"
#include "game/core/savables.h"

namespace {

// Counts SavableChanged deliveries; the sets are not involved.
class SavableTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        SavableChanged::AddListener<&SavableTest::OnChanged>(this);
    }
    void OnChanged(const SavableChanged& e) { changed.push_back(e.Savable.get()); }
    // The addresses do not keep the savables alive, so they serve only for counting and comparing.
    std::vector<const Savable*> changed;
};

// Sets no default of its own and so shows what a string savable starts with.
class PlainStringSavable : public SingleValueSavable<std::string> {};

// Makes Add and Remove callable from the tests, whereas CollectionSavable is used through Unlock.
class TestDictionarySavable : public DictionarySavable<std::string, bool> {
public:
    using DictionarySavable::Add;
    using DictionarySavable::Remove;
};

// Before any read or write, the first write only sets the starting value: 5 raises no event, and
// the change from 5 to 7 raises one.
TEST_F(SavableTest, FirstWriteOfAFreshSavableIsSilentAndLaterChangesAreReported) {
    auto currency = std::make_shared<CurrencySavable>();

    currency->SetValue(5);
    EXPECT_TRUE(changed.empty());

    currency->SetValue(7);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], currency.get());
    EXPECT_EQ(currency->Value(), 7);
}

// Reading fixes the default as the current value, so false differs from the known true and even
// the first write is reported.
TEST_F(SavableTest, ReadingMakesTheFirstWriteReportAChange) {
    auto music = std::make_shared<MusicSettingSavable>();
    EXPECT_TRUE(music->Value());

    music->SetValue(false);

    EXPECT_EQ(changed.size(), 1u);
}

TEST_F(SavableTest, WritingTheCurrentValueReportsNothing) {
    auto skin = std::make_shared<PlayerSkeenSavable>();
    // Without this read the first write would be silent anyway, and the test would say nothing
    // about equal values.
    EXPECT_EQ(skin->Value(), "BigDefault");

    skin->SetValue("BigDefault");

    EXPECT_TRUE(changed.empty());
}

TEST_F(SavableTest, StringDefaultIsNullAndDistinctFromEmpty) {
    auto plain = std::make_shared<PlainStringSavable>();
    EXPECT_FALSE(plain->StoredValue().has_value());
    EXPECT_EQ(plain->Value(), "");

    // Value() gives "" both before and after, yet going from null to an empty string is a change
    // and is reported.
    plain->SetValue(std::string());
    EXPECT_EQ(changed.size(), 1u);

    auto lastUnlocked = std::make_shared<LastUnlockedCollectibleSavable>();
    EXPECT_EQ(lastUnlocked->StoredValue(), std::optional<std::string>(""));
}

// Temporaries are enough here, since reading needs no shared owner.
TEST_F(SavableTest, CatalogueDefaults) {
    EXPECT_EQ(LevelIndexSavable().Value(), 0);
    EXPECT_EQ(CurrencySavable().Value(), 0);
    EXPECT_EQ(RewardProgressSavable().Value(), 0);
    EXPECT_FALSE(PolicyAcceptedSavable().Value());
    EXPECT_EQ(LastUnlockedCollectibleSavable().Value(), "");
    EXPECT_EQ(PlayerSkeenSavable().Value(), "BigDefault");
    EXPECT_EQ(SmallSkeenSavable().Value(), "SmallDefault");
    EXPECT_TRUE(AudioSettingSavable().Value());
    EXPECT_TRUE(MusicSettingSavable().Value());
    EXPECT_TRUE(VibrationsSettingSavable().Value());
    EXPECT_FALSE(DeveloperModeSavable().Value());
    EXPECT_FALSE(FakeAdsSavable().Value());
    EXPECT_FALSE(CollectionSavable().IsUnlocked("BigDefault"));
}

// Three calls give three events: removing an absent key is reported although nothing changes, and
// the first Add is not silent as a first SetValue would be.
TEST_F(SavableTest, DictionaryAddAndRemoveAlwaysReport) {
    auto dictionary = std::make_shared<TestDictionarySavable>();
    dictionary->Add("Key", true);
    dictionary->Remove("Absent");
    dictionary->Remove("Key");

    EXPECT_EQ(changed.size(), 3u);
    bool value = false;
    EXPECT_FALSE(dictionary->TryGetValue("Key", value));
}

TEST_F(SavableTest, DictionaryAddOfAPresentKeyFailsWithoutReporting) {
    auto dictionary = std::make_shared<TestDictionarySavable>();
    dictionary->Add("Key", false);
    changed.clear();

    EXPECT_THROW(dictionary->Add("Key", true), std::invalid_argument);

    EXPECT_TRUE(changed.empty());
    // Starts as true so that the false below must come from the dictionary, which also shows that
    // the failed Add did not overwrite the value.
    bool value = true;
    ASSERT_TRUE(dictionary->TryGetValue("Key", value));
    EXPECT_FALSE(value);
}

TEST_F(SavableTest, CollectionUnlocksOnceAndIgnoresTheStoredBoolean) {
    auto collection = std::make_shared<CollectionSavable>();
    collection->Unlock("BigDefault");
    // Unlocking again neither throws, as Add does for a present key, nor reports a second change.
    collection->Unlock("BigDefault");

    EXPECT_EQ(changed.size(), 1u);
    EXPECT_TRUE(collection->IsUnlocked("BigDefault"));
}

TEST_F(SavableTest, ChangeOfASavableWithoutSharedOwnerIsRefused) {
    // Lives on the stack, so no shared pointer to it can be put into the event. The read comes
    // first because an unread savable would take its first write silently and never get as far as
    // reporting.
    CurrencySavable loose;
    (void)loose.Value();

    EXPECT_THROW(loose.SetValue(3), std::logic_error);
}

}  // namespace
