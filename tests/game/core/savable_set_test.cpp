/*
 * Checks the savable sets GameState and GameSettings through the text they keep in Prefs. Tests
 * place text under a set's key, reset the set so that it is built again from that text, and then
 * look at the values Get hands out. In the other direction, SetValue or Unlock on a savable
 * changes the stored text at once, with no separate save call. Damaged text is followed to three
 * places: the log, a numbered backup key and the rewritten main key. The last two tests run
 * without the fixture and check name casing and class lookup alone.
 */
#include "game/core/savable_set.h"

#include <gtest/gtest.h>

#include <string>

#include "core_fixture.h"
#include "engine/core/log.h"
#include "game/core/prefs.h"
#include "game/core/savable_registry.h"
#include "game/core/savables.h"

namespace {

using SaveSystem::Internal::SavableSetSerializer;

// The stored text of the save format's own example.
constexpr const char* GoldenGameState = R"([
  {
    "$type": "PolicyAcceptedSavable, GameModule",
    "Value": true
  },
  {
    "$type": "LevelIndexSavable, GameModule",
    "Value": 1
  },
  {
    "$type": "CollectionSavable, GameModule",
    "Dictionary": {
      "BigDefault": true
    }
  }
])";

// Stands for a stale text in the store: a set that rewrites itself replaces it.
constexpr const char* Sentinel = "untouched";

class SavableSetTest : public CoreFixture {
protected:
    // Puts a text under the game-state key and builds the set from it.
    static SavableSet& LoadGameState(const std::string& text) {
        // Storing comes first because the reset reads the key. Storing alone does not rebuild a
        // set, which is what lets other tests plant a sentinel under a live set.
        Prefs::SetString(GameState::Key, text);
        GameState::ResetForTests();
        return GameState::Default();
    }
    static std::string StoredGameState() { return Prefs::GetString(GameState::Key, ""); }
};

// The savables are requested in the order of the golden text, since entries are written in the
// order of their first request. The comparison covers indentation and line breaks too.
TEST_F(SavableSetTest, WritesTheSaveFormatByteForByte) {
    SavableSet& state = GameState::Default();
    state.Get<PolicyAcceptedSavable>()->SetValue(true);
    state.Get<LevelIndexSavable>()->SetValue(1);
    state.Get<CollectionSavable>()->Unlock("BigDefault");

    EXPECT_EQ(StoredGameState(), GoldenGameState);
}

TEST_F(SavableSetTest, ReadsTheSaveFormatAndWritesItBackUnchanged) {
    SavableSet& state = LoadGameState(GoldenGameState);

    EXPECT_TRUE(state.Get<PolicyAcceptedSavable>()->Value());
    EXPECT_EQ(state.Get<LevelIndexSavable>()->Value(), 1);
    EXPECT_TRUE(state.Get<CollectionSavable>()->IsUnlocked("BigDefault"));
    // Get on a class that was loaded returns the loaded entry, so the three requests above must
    // not have added a fourth.
    ASSERT_EQ(state.Savables().size(), 3u);

    // An equal write is skipped, so setting 1 directly would leave the loaded text in place and
    // the comparison would prove nothing. Going from 1 to 2 and back forces the set to format
    // itself anew.
    state.Get<LevelIndexSavable>()->SetValue(2);
    state.Get<LevelIndexSavable>()->SetValue(1);
    EXPECT_EQ(StoredGameState(), GoldenGameState);
}

TEST_F(SavableSetTest, FirstLaunchStoresEachSavableWithItsDefaultOnFirstRequest) {
    // Neither key may exist before the first Get; otherwise the texts compared below could have
    // come from somewhere else.
    EXPECT_FALSE(Prefs::HasKey(GameSettings::Key));
    EXPECT_FALSE(Prefs::HasKey(GameState::Key));

    EXPECT_TRUE(GameSettings::Default().Get<MusicSettingSavable>()->Value());
    EXPECT_EQ(GameState::Default().Get<PlayerSkeenSavable>()->Value(), "BigDefault");
    EXPECT_EQ(GameState::Default().Get<LastUnlockedCollectibleSavable>()->Value(), "");

    EXPECT_EQ(Prefs::GetString(GameSettings::Key), R"([
  {
    "$type": "MusicSettingSavable, GameModule",
    "Value": true
  }
])");
    // Only the two classes requested above appear, in request order. An empty string is still
    // written as a value, unlike a null one, whose member is left out.
    EXPECT_EQ(StoredGameState(), R"([
  {
    "$type": "PlayerSkeenSavable, GameModule",
    "Value": "BigDefault"
  },
  {
    "$type": "LastUnlockedCollectibleSavable, GameModule",
    "Value": ""
  }
])");
}

TEST_F(SavableSetTest, EqualWriteCausesNoWriteAndADifferentOneRewritesBothSets) {
    auto currency = GameState::Default().Get<CurrencySavable>();
    GameSettings::Default().Get<AudioSettingSavable>();
    // The sentinels are planted after both Get calls, because a first request stores the new
    // savable itself and would overwrite them.
    Prefs::SetString(GameState::Key, Sentinel);
    Prefs::SetString(GameSettings::Key, Sentinel);

    // 0 is the default the savable already holds, so this counts as no change.
    currency->SetValue(0);
    EXPECT_EQ(StoredGameState(), Sentinel);

    currency->SetValue(25);
    EXPECT_NE(StoredGameState(), Sentinel);
    EXPECT_NE(StoredGameState().find("\"Value\": 25"), std::string::npos);
    // Only a GameState value changed, yet the settings text is replaced as well: one change writes
    // both sets.
    EXPECT_NE(Prefs::GetString(GameSettings::Key), Sentinel);
}

TEST_F(SavableSetTest, GetReturnsTheSameSavableUntilTheStoreIsReloaded) {
    auto first = GameState::Default().Get<CurrencySavable>();
    EXPECT_EQ(GameState::Default().Get<CurrencySavable>(), first);

    // Deleting a key makes the sets reload, even if no set uses that key. The test still holds the
    // first savable, so its address cannot be reused and the inequality below is reliable.
    Prefs::Delete("Unrelated");

    EXPECT_NE(GameState::Default().Get<CurrencySavable>(), first);
}

// Adds nothing to its base, so the class tag in the text is all that tells the two apart.
class BonusCurrencySavable : public CurrencySavable {};

TEST_F(SavableSetTest, GetAcceptsASavableOfADerivedClass) {
    // Registration has to come before the load, or the entry would be dropped as one of an unknown
    // class.
    SaveSystem::Internal::SavableRegistry::Register<BonusCurrencySavable>("BonusCurrencySavable");
    SavableSet& state = LoadGameState(R"([{"$type": "BonusCurrencySavable, GameModule", "Value": 9}])");

    auto currency = state.Get<CurrencySavable>();

    // A newly made CurrencySavable would fail this cast and hold 0 instead of 9, so both checks
    // show that the stored object was found through its base class.
    EXPECT_NE(std::dynamic_pointer_cast<BonusCurrencySavable>(currency), nullptr);
    EXPECT_EQ(currency->Value(), 9);
}

class UnregisteredSavable : public SingleValueSavable<int> {};

TEST_F(SavableSetTest, UnregisteredClassIsRefusedAndTheSetKeepsWriting) {
    EXPECT_THROW(GameState::Default().Get<UnregisteredSavable>(), std::logic_error);

    // The refused request must leave the set usable: a later Get and a changed value still reach
    // the store.
    GameState::Default().Get<CurrencySavable>()->SetValue(3);
    EXPECT_NE(StoredGameState().find("\"Value\": 3"), std::string::npos);
}

// An entry loads only if its tag names both a registered class and the right module. The first
// entry fails on the class, the second on the module and the third has no module at all, so the
// value 40 tells which one survived.
TEST_F(SavableSetTest, EntryOfAnUnknownClassIsDroppedAndTheOthersLoad) {
    engine::LogCapture capture;
    SavableSet& state = LoadGameState(R"([
  {"$type": "RemovedFeatureSavable, GameModule", "Value": 3},
  {"$type": "CurrencySavable, OtherModule", "Value": 4},
  {"$type": "CurrencySavable", "Value": 5},
  {"$type": "CurrencySavable, GameModule", "Value": 40}
])");

    ASSERT_EQ(state.Savables().size(), 1u);
    EXPECT_EQ(state.Get<CurrencySavable>()->Value(), 40);
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, ""));

    // 41 differs from the loaded 40 and so forces a write, after which the unknown entry is gone
    // from the stored text.
    state.Get<CurrencySavable>()->SetValue(41);
    EXPECT_EQ(StoredGameState().find("RemovedFeatureSavable"), std::string::npos);
}

TEST_F(SavableSetTest, DeleteAllResetsEverySavableToItsDefault) {
    GameState::Default().Get<LevelIndexSavable>()->SetValue(4);
    GameState::Default().Get<PlayerSkeenSavable>()->SetValue("BigGold");
    GameState::Default().Get<CollectionSavable>()->Unlock("BigGold");
    GameSettings::Default().Get<MusicSettingSavable>()->SetValue(false);
    // Fetched before the store is cleared, to have an object that belongs to the old set.
    auto stale = GameState::Default().Get<CurrencySavable>();

    // No ResetForTests is needed here, since clearing the store reloads both sets by itself.
    Prefs::DeleteAll();

    EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 0);
    EXPECT_EQ(GameState::Default().Get<PlayerSkeenSavable>()->Value(), "BigDefault");
    EXPECT_FALSE(GameState::Default().Get<CollectionSavable>()->IsUnlocked("BigGold"));
    EXPECT_TRUE(GameSettings::Default().Get<MusicSettingSavable>()->Value());
    // An object from before the reload is no longer persisted.
    stale->SetValue(99);
    EXPECT_EQ(StoredGameState().find("99"), std::string::npos);
}

TEST_F(SavableSetTest, TextThatIsNoListOfEntriesIsLoggedKeptAsideAndReplacedByAnEmptySet) {
    struct Case {
        const char* label;
        const char* text;
    };
    // The first two texts do not parse, and the next two parse but have no array at the top. The
    // last contains the byte 0xff, which never occurs in valid UTF-8.
    const Case cases[] = {
        {"broken JSON", "[{\"$type\": "},
        {"not JSON at all", "level=3"},
        {"an object, not an array", R"({"$type": "CurrencySavable, GameModule", "Value": 1})"},
        {"a number", "42"},
        {"invalid UTF-8", "[{\"$type\": \"Currency\xff\"}]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the backup of the previous round as well, so that each case starts its numbering
        // at 1 again.
        Prefs::DeleteAll();
        engine::LogCapture capture;
        SavableSet& state = LoadGameState(c.text);

        EXPECT_TRUE(state.Savables().empty());
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "DefaultGameState.damaged-1"));
        // The empty set is written during the load, before any savable is requested.
        EXPECT_EQ(StoredGameState(), "[]");
        EXPECT_EQ(Prefs::GetString(std::string(GameState::Key) + ".damaged-1"), c.text);
        EXPECT_EQ(state.Get<CurrencySavable>()->Value(), 0);
    }
}

// One bad entry costs that entry alone: the level, the other values and the readable skins stay.
TEST_F(SavableSetTest, ADamagedEntryIsDroppedAndEveryOtherEntryIsKept) {
    struct Case {
        const char* label;
        const char* entry;
        const char* named;  // in the log line
    };
    // The expected log texts count entries from 0, so the inserted one, second in the list, is
    // entry 1. The value 4294967296 is 2 to the power of 32: cut down to 32 bits it would become 0
    // and pass for a default, so it has to be refused by range.
    const Case cases[] = {
        {"an entry that is no object", "1", "entry 1 is not an object"},
        {"an entry without a class tag", R"({"Value": 1})", "entry 1 has no \"$type\""},
        {"a class tag that is no string", R"({"$type": 5, "Value": 1})", "entry 1: \"$type\" is not a string"},
        {"text for an integer", R"({"$type": "CurrencySavable, GameModule", "Value": "ten"})", "CurrencySavable"},
        {"a fraction for an integer", R"({"$type": "CurrencySavable, GameModule", "Value": 1.5})", "32-bit"},
        {"an integer beyond 32 bits", R"({"$type": "CurrencySavable, GameModule", "Value": 4294967296})",
         "32-bit"},
        {"a null integer", R"({"$type": "CurrencySavable, GameModule", "Value": null})", "CurrencySavable"},
        {"a number for a boolean", R"({"$type": "PolicyAcceptedSavable, GameModule", "Value": 1})",
         "not a boolean"},
        {"a number for a string", R"({"$type": "SmallSkeenSavable, GameModule", "Value": 7})", "not a string"},
        {"a list for an integer", R"({"$type": "RewardProgressSavable, GameModule", "Value": [50]})",
         "RewardProgressSavable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Prefs::DeleteAll();
        // The bad entry sits between good ones, to show that loading goes on after it. Each round
        // also carries a second damage, the text "yes" for BigGold inside the collection.
        const std::string text = std::string(R"([
  {"$type": "LevelIndexSavable, GameModule", "Value": 5},
  )") + c.entry + R"(,
  {"$type": "CollectionSavable, GameModule", "Dictionary": {"BigDefault": true, "BigGold": "yes", "SmallGold": true}},
  {"$type": "PlayerSkeenSavable, GameModule", "Value": "BigRed"}
])";
        engine::LogCapture capture;
        SavableSet& state = LoadGameState(text);

        // The dropped entry is not replaced by a default: only the level, the collection and the
        // skin remain.
        EXPECT_EQ(state.Savables().size(), 3u);
        EXPECT_EQ(state.Get<LevelIndexSavable>()->Value(), 5);
        EXPECT_EQ(state.Get<PlayerSkeenSavable>()->Value(), "BigRed");
        auto collection = state.Get<CollectionSavable>();
        EXPECT_TRUE(collection->IsUnlocked("BigDefault"));
        EXPECT_TRUE(collection->IsUnlocked("SmallGold"));
        EXPECT_FALSE(collection->IsUnlocked("BigGold"));
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.named)) << capture.Lines().back().text;
        // Damage inside a dictionary costs that key alone, so BigDefault and SmallGold stay
        // unlocked while BigGold is reported.
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "\"BigGold\" is not a boolean"));
        EXPECT_EQ(Prefs::GetString(std::string(GameState::Key) + ".damaged-1"), text);
        // What was kept is written at once, in the save format as always.
        EXPECT_EQ(StoredGameState(), SavableSetSerializer::Format(state.Savables()));
        // BigGold is gone from the main key, while the backup still holds the full text with it.
        EXPECT_EQ(StoredGameState().find("BigGold"), std::string::npos);
    }
}

TEST_F(SavableSetTest, EachDamageKeepsItsOwnNumberedBackup) {
    const std::string first = R"([{"$type": "CurrencySavable, GameModule", "Value": "ten"}])";
    const std::string second = "[{\"$type\": ";
    LoadGameState(first);
    // Nothing is cleared between the two loads, so number 1 is taken and this text goes to number
    // 2.
    LoadGameState(second);
    GameSettings::Default();
    Prefs::SetString(GameSettings::Key, "{}");
    // No Default() call follows, so the backup expected below must be made by the reset itself.
    // Numbering runs separately for each key, which is why the settings start at 1.
    GameSettings::ResetForTests();

    EXPECT_EQ(Prefs::GetString(std::string(GameState::Key) + ".damaged-1"), first);
    EXPECT_EQ(Prefs::GetString(std::string(GameState::Key) + ".damaged-2"), second);
    EXPECT_EQ(Prefs::GetString(std::string(GameSettings::Key) + ".damaged-1"), "{}");
    EXPECT_FALSE(Prefs::HasKey(std::string(GameState::Key) + ".damaged-3"));
    // A text that reads whole is not backed up again.
    LoadGameState(StoredGameState());
    EXPECT_FALSE(Prefs::HasKey(std::string(GameState::Key) + ".damaged-3"));
}

// None of these entries counts as damage. An absent member or a null dictionary leaves the
// default, an unknown member is ignored and a null element is skipped, so four elements give three
// savables.
TEST_F(SavableSetTest, MissingMembersKeepTheirDefaults) {
    SavableSet& state = LoadGameState(R"([
  {"$type": "PlayerSkeenSavable, GameModule"},
  {"$type": "CollectionSavable, GameModule", "Dictionary": null},
  {"$type": "MusicSettingSavable, GameModule", "Extra": 1},
  null
])");

    EXPECT_EQ(state.Savables().size(), 3u);
    EXPECT_EQ(state.Get<PlayerSkeenSavable>()->Value(), "BigDefault");
    EXPECT_FALSE(state.Get<CollectionSavable>()->IsUnlocked("BigDefault"));
    EXPECT_TRUE(state.Get<MusicSettingSavable>()->Value());
}

TEST_F(SavableSetTest, NullStringIsLeftOutOfTheText) {
    // A null string is a value of its own, whereas an absent member gives the default
    // "BigDefault".
    SavableSet& state = LoadGameState(R"([{"$type": "PlayerSkeenSavable, GameModule", "Value": null}])");
    auto skin = state.Get<PlayerSkeenSavable>();
    EXPECT_FALSE(skin->StoredValue().has_value());

    // The savable already holds null, so setting null at once would be an equal write and store
    // nothing. The detour over "BigGold" makes it a real change.
    skin->SetValue("BigGold");
    skin->SetValue(std::nullopt);

    EXPECT_EQ(StoredGameState(), R"([
  {
    "$type": "PlayerSkeenSavable, GameModule"
  }
])");
}

// The casing is applied when writing, not when unlocking. The live collection takes "smallGold",
// the text holds "SmallGold", and after a reload only the latter is found, as lookup respects
// case.
TEST_F(SavableSetTest, DictionaryKeysAreWrittenWithAnUpperCaseFirstLetter) {
    auto collection = GameState::Default().Get<CollectionSavable>();
    collection->Unlock("BigDefault");
    collection->Unlock("smallGold");
    collection->Unlock("x");

    // The commas in the patterns also check the order: the first two keys are followed by another,
    // the last is not.
    EXPECT_NE(StoredGameState().find(R"("BigDefault": true,)"), std::string::npos);
    EXPECT_NE(StoredGameState().find(R"("SmallGold": true,)"), std::string::npos);
    EXPECT_NE(StoredGameState().find(R"("X": true)"), std::string::npos);

    Prefs::Delete("Unrelated");  // reloads the sets from the store
    auto reloaded = GameState::Default().Get<CollectionSavable>();
    EXPECT_TRUE(reloaded->IsUnlocked("BigDefault"));
    EXPECT_TRUE(reloaded->IsUnlocked("SmallGold"));
    EXPECT_FALSE(reloaded->IsUnlocked("smallGold"));
}

TEST(PascalCaseNameContractResolverTest, UpperCasesTheFirstCharacterOrAShortNameWhole) {
    struct Case {
        const char* name;
        const char* resolved;
    };
    // Only the first character may change, so "bigDefault" keeps its inner capital. A digit or an
    // underscore in front has no upper case and leaves the name as it is.
    const Case cases[] = {
        {"", ""},
        {"a", "A"},
        {"Z", "Z"},
        {"ab", "Ab"},
        {"value", "Value"},
        {"Value", "Value"},
        {"dictionary", "Dictionary"},
        {"bigDefault", "BigDefault"},
        {"1up", "1up"},
        {"_x", "_x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SavableSetSerializer::PascalCaseNameContractResolver::ResolvePropertyName(c.name),
                  c.resolved)
            << "name \"" << c.name << "\"";
    }
}

TEST(MissingTypeSerializationBinderTest, ResolvesOnlyRegisteredClassesOfTheGameModule) {
    const SavableSetSerializer::MissingTypeSerializationBinder binder;
    // The module comes first here, the reverse of the stored tag, which reads "CurrencySavable,
    // GameModule".
    EXPECT_EQ(binder.BindToType("GameModule", "CurrencySavable").name, "CurrencySavable");
    EXPECT_THROW((void)binder.BindToType("GameModule", "Savable"),
                 SavableSetSerializer::MissingTypeException);
    EXPECT_THROW((void)binder.BindToType("GameModule", "std::string"),
                 SavableSetSerializer::MissingTypeException);
    EXPECT_THROW((void)binder.BindToType("System", "CurrencySavable"),
                 SavableSetSerializer::MissingTypeException);
}

}  // namespace
