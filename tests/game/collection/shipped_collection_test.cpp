/*
 * Checks the content that ships with the game instead of collections written by a test. The
 * giant's template is the reference: its lists of big and small players give the expected skins
 * and their order, and its model nodes give the expected looks. One test loads the collection
 * through the engine and compares ids, types and previews; the other reads the raw JSON and
 * compares each skin template with the giant's model of the same name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/assets.h"
#include "engine/scene/template.h"
#include "game/collection/collection.h"
#include "tests/game/collection/collection_fixture.h"

namespace {

using nlohmann::json;

// A missing or malformed file makes json::parse throw, which fails the test that asked for it. The
// path is relative to the content directory.
json ReadContent(const std::string& path) {
    std::ifstream file(std::string(SIZESHIFT_SOURCE_DIR "/content/") + path);
    return json::parse(file);
}

// Returns a reference into `node`, so the node must outlive the result. When no component has the
// type, the reference is to a shared null value, on which at() throws and is_object() is false.
const json& ComponentOf(const json& node, const std::string& type) {
    for (const json& component : node.at("components")) {
        if (component.at("type") == type) {
            return component;
        }
    }
    static const json none;
    return none;
}

// The giant's candidate models, named by skin id: PlayerChanger's lists of the big and small form.
struct Candidates {
    std::vector<std::string> big;
    std::vector<std::string> small;
    json models;  // by name
};

Candidates GiantCandidates() {
    const json giant = ReadContent("templates/player/Giant.template.json");
    Candidates candidates;
    const auto names = [](const json& paths) {
        std::vector<std::string> out;
        for (const json& path : paths) {
            const std::string text = path.get<std::string>();
            // Keeps what follows the last slash, so "Body/BigKing" would give "BigKing". Without a
            // slash rfind returns npos, npos + 1 wraps to 0 and the whole text is kept.
            out.push_back(text.substr(text.rfind('/') + 1));
        }
        return out;
    };
    const json& changer = ComponentOf(giant, "PlayerChanger");
    candidates.big = names(changer.at("bigPlayers"));
    candidates.small = names(changer.at("smallPlayers"));
    // Walks the giant's whole tree with a stack of pointers into `giant`, which stays unchanged,
    // so the pointers remain valid.
    std::vector<const json*> open{&giant};
    while (!open.empty()) {
        const json* node = open.back();
        open.pop_back();
        // Stores a copy of the node with its subtree, since `giant` is gone once the function
        // returns. If two nodes share a name, the one visited later replaces the other.
        candidates.models[node->value("name", "")] = *node;
        if (node->contains("children")) {
            for (const json& child : node->at("children")) {
                open.push_back(&child);
            }
        }
    }
    return candidates;
}

// Collects the names of the direct children as a set, so their order does not count. Children
// tagged GigantLeg are left out; a child without a tag is kept.
std::set<std::string> PieceNames(const json& model) {
    std::set<std::string> names;
    for (const json& child : model.value("children", json::array())) {
        if (child.value("tag", "") != "GigantLeg") {
            names.insert(child.at("name").get<std::string>());
        }
    }
    return names;
}

class ShippedCollectionTest : public collection_testing::CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        engine::AssetDatabase::SetContentRoot(SIZESHIFT_SOURCE_DIR "/content");
        // Drops whatever was loaded before, so that assets cached from another content root cannot
        // stand in for the shipped ones.
        engine::AssetDatabase::UnloadAllForTesting();
    }
    void TearDown() override {
        engine::AssetDatabase::UnloadAllForTesting();
        CollectionTest::TearDown();
    }
};

TEST_F(ShippedCollectionTest, ListsEverySkinOfTheGiantOnceWithItsFormsTypeAndAPreview) {
    Collection* collection = Collection::Instance();
    ASSERT_NE(collection, nullptr);
    const Candidates candidates = GiantCandidates();

    std::vector<std::string> big;
    std::vector<std::string> small;
    std::set<std::string> ids;
    for (const Collectible* collectible : collection->Collectibles()) {
        ASSERT_NE(collectible, nullptr) << "every listed template carries a Collectible on its root";
        const std::string id = collectible->UniqueId();
        EXPECT_TRUE(ids.insert(id).second) << id << " is listed twice";
        EXPECT_NE(collectible->Preview(), nullptr) << id << " has no preview sprite";
        // Even the defaults start locked in the shipped data; they are granted when the unlock
        // buttons are created.
        EXPECT_FALSE(collectible->IsUnlocked()) << id;
        if (collectible->Type() == CollectibleType::Currency) {
            big.push_back(id);
        } else if (collectible->Type() == CollectibleType::RewardProgress) {
            small.push_back(id);
        } else {
            ADD_FAILURE() << id << " is in no shop section";
        }
    }
    // These are vectors, so a skin in the wrong place fails just as a missing one does.
    EXPECT_EQ(big, candidates.big) << "the big-form skins, in the giant's order";
    EXPECT_EQ(small, candidates.small) << "the small-form skins, in the giant's order";
    EXPECT_TRUE(ids.contains("BigDefault"));
    EXPECT_TRUE(ids.contains("SmallDefault"));
}

TEST_F(ShippedCollectionTest, EachSkinTemplateLooksLikeTheGiantsModelOfTheSameName) {
    const Candidates candidates = GiantCandidates();
    const json collection = ReadContent("collection/Collection.asset.json");
    for (const json& entry : collection.at("templates")) {
        const std::string path = entry.get<std::string>();
        const json skin = ReadContent(path);
        const std::string id = skin.at("name").get<std::string>();
        SCOPED_TRACE(path);
        EXPECT_EQ(path, "templates/skins/" + id + ".template.json") << "the file is named by the skin id";
        ASSERT_TRUE(candidates.models.contains(id)) << "the giant has no model named " << id;
        const json& candidate = candidates.models.at(id);
        ASSERT_EQ(skin.at("children").size(), 1u);
        const json& model = skin.at("children")[0];

        json figure = ComponentOf(model, "SkinnedMeshRenderer");
        json expected = ComponentOf(candidate, "SkinnedMeshRenderer");
        // Rules out a skin without a renderer: two missing components would compare as equal
        // nulls, and erase would throw on a null value.
        ASSERT_TRUE(figure.is_object());
        // The material is removed from the skin's copy alone, so the remaining fields must match
        // the giant's renderer exactly.
        figure.erase("material");
        EXPECT_EQ(figure, expected) << "the figure and its colours";
        EXPECT_EQ(PieceNames(model), PieceNames(candidate)) << "the pieces worn";
    }
}

}  // namespace
