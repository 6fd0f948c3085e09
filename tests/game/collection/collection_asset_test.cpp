/*
 * Checks how Collection::Instance() finds, loads and refuses collection assets by writing small
 * JSON files into a temporary content root. A test writes its files first and asks for the
 * instance afterwards, because the instance comes from what lies under the root at that moment.
 * Good content is judged by the list of collectibles, bad content by the text of the exception,
 * which has to lead an author to the file at fault. The asset database is unloaded on the way in
 * and on the way out, so nothing loaded from one root is seen under another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "engine/core/content_error.h"
#include "engine/scene/assets.h"
#include "engine/scene/template.h"
#include "game/collection/collection.h"
#include "tests/game/collection/collection_fixture.h"

namespace {

// A content folder of its own for each test.
class CollectionAssetTest : public collection_testing::CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        // The process id and the test name keep test processes that run at the same time out of
        // each other's folders.
        root = std::filesystem::temp_directory_path() /
               ("sizeshift_collection_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an aborted run with the same process id would add stray assets, and a
        // second collection among them would change the results.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        previousRoot = engine::AssetDatabase::ContentRoot();
        engine::AssetDatabase::SetContentRoot(root.string());
        engine::AssetDatabase::UnloadAllForTesting();
    }
    void TearDown() override {
        // Assets are dropped before the old root returns, so a later test cannot be handed an
        // asset cached from this folder.
        engine::AssetDatabase::UnloadAllForTesting();
        engine::AssetDatabase::SetContentRoot(previousRoot);
        std::filesystem::remove_all(root);
        CollectionTest::TearDown();
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read by the next one.
        std::ofstream(root / path) << text;
    }
    void WriteSkin(const std::string& name, const std::string& components) {
        // The components text goes between the brackets as it is, so an empty string gives a valid
        // template with no components.
        Write("skins/" + name + ".template.json",
              R"({"name": ")" + name + R"(", "components": [)" + components + "]}");
    }

    std::filesystem::path root;
    std::string previousRoot;
};

TEST_F(CollectionAssetTest, WithoutACollectionAssetTheInstanceIsAbsent) {
    Write("variables/Cost.asset.json", R"({"$class": "IntVariable", "Value": 3})");
    // A root that holds other assets but no collection gives null, not an exception.
    EXPECT_EQ(Collection::Instance(), nullptr);
}

TEST_F(CollectionAssetTest, TwoCollectionAssetsOfEitherTypeAreRefused) {
    // The two files differ in class and in folder, so the limit of one collection has to hold over
    // both types and the whole root.
    Write("collection/Players.asset.json", R"({"$class": "PlayerCollection", "templates": []})");
    Write("elsewhere/Items.asset.json", R"({"$class": "ItemCollection", "templates": []})");

    try {
        (void)Collection::Instance();
        // Reached when nothing was thrown; it records the failure and leaves the test.
        FAIL() << "two collections were accepted";
    } catch (const std::logic_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("collection/Players.asset.json"), std::string::npos) << message;
        EXPECT_NE(message.find("elsewhere/Items.asset.json"), std::string::npos) << message;
    }
}

TEST_F(CollectionAssetTest, CollectiblesFollowTheListWithNoneForATemplateWithoutACollectible) {
    WriteSkin("BigKing", R"({"type": "Collectible", "collectibleType": "Currency"})");
    WriteSkin("Plain", "");
    WriteSkin("SmallCowboy", R"({"type": "Collectible", "collectibleType": "RewardProgress"})");
    // The listed order differs from both the alphabetical order and the order of writing, so the
    // checks below pass only if the list decides.
    Write("collection/Collection.asset.json", R"({"$class": "ItemCollection", "templates": [
        "skins/SmallCowboy.template.json", "skins/Plain.template.json", "skins/BigKing.template.json"]})");

    Collection* collection = Collection::Instance();
    ASSERT_NE(collection, nullptr);
    EXPECT_NE(dynamic_cast<ItemCollection*>(collection), nullptr);
    const std::vector<Collectible*> collectibles = collection->Collectibles();
    ASSERT_EQ(collectibles.size(), 3u);
    ASSERT_NE(collectibles[0], nullptr);
    EXPECT_EQ(collectibles[0]->UniqueId(), "SmallCowboy");
    EXPECT_EQ(collectibles[0]->Type(), CollectibleType::RewardProgress);
    // The template without a collectible keeps its place as null, so index i of the result still
    // matches entry i of the list.
    EXPECT_EQ(collectibles[1], nullptr);
    ASSERT_NE(collectibles[2], nullptr);
    EXPECT_EQ(collectibles[2]->Type(), CollectibleType::Currency);
    // Read on the template itself, so that every user sees the same component.
    auto* king = engine::AssetDatabase::Load<engine::Template>("skins/BigKing.template.json");
    EXPECT_EQ(collectibles[2], king->Prototype().GetComponent<Collectible>());
}

TEST_F(CollectionAssetTest, AListedTemplateThatIsMissingNamesTheAssetAndTheEntry) {
    WriteSkin("BigKing", R"({"type": "Collectible", "collectibleType": "Currency"})");
    Write("collection/Collection.asset.json", R"({"$class": "PlayerCollection", "templates": [
        "skins/BigKing.template.json", "skins/BigGhost.template.json"]})");

    try {
        (void)Collection::Instance();
        FAIL() << "a missing skin template was accepted";
    } catch (const engine::ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("collection/Collection.asset.json"), std::string::npos) << message;
        // Entries count from zero: BigKing is templates[0] and the missing BigGhost is
        // templates[1].
        EXPECT_NE(message.find("templates[1]"), std::string::npos) << message;
    }
}

}  // namespace
