/*
 * Rewrites content files while loaded templates and assets are still held, then checks what the
 * watcher reports and what a reload does to those objects. The fixture writes a known good
 * starting state: a pace of 9 and a level with one child. ContentWatcher reports changed paths and
 * AssetDatabase::Reload takes one path, and the tests exercise the two separately. A good reload
 * must update the object in place, and a failed one must leave it at the starting state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/content_error.h"
#include "engine/scene/assets.h"
#include "engine/scene/content_watcher.h"
#include "engine/scene/reflect.h"
#include "engine/scene/template.h"
#include "tests/support/content_folder.h"

namespace {

namespace fs = std::filesystem;

class Pace : public engine::Asset {
    ENGINE_ASSET(Pace)
public:
    float speed = 0.0f;
    // Left out of Reflect, so content cannot set it. It counts OnLoaded calls on this one object
    // across reloads.
    int loads = 0;
    void OnLoaded() override { ++loads; }
};
void Pace::Reflect(engine::TypeBuilder<Pace>& type) { type.Field("speed", &Pace::speed); }

// Has the same speed field as Pace, so content for it differs from Pace content by its class and
// the reload has to be refused for that reason.
class OtherPace : public engine::Asset {
    ENGINE_ASSET(OtherPace)
public:
    float speed = 0.0f;
};
void OtherPace::Reflect(engine::TypeBuilder<OtherPace>& type) { type.Field("speed", &OtherPace::speed); }

// A designer saving files under a content folder while the game holds what it loaded.
class LiveReloadTest : public testing_support::ContentFolderScene {
protected:
    void SetUp() override {
        ContentFolderScene::SetUp();
        engine::RegisterType<Pace>();
        engine::RegisterType<OtherPace>();
        // The broken-save tests compare against this 9 and against the single child in the level
        // below, so changing either means changing those checks.
        Write("variables/pace.asset.json", R"({"$class": "Pace", "speed": 9})");
        Write("templates/food.template.json", R"({"name": "Food", "position": [0, 0, 1]})");
        Write("levels/level.template.json",
              R"({"name": "Level", "children": [{"template": "templates/food.template.json", "name": "Food 1"}]})");
    }
    engine::Template& Level() { return Load("levels/level.template.json"); }
};

TEST_F(LiveReloadTest, TheWatcherNamesWhatWasSavedSinceItsLastLook) {
    // Built after SetUp has written its files, so those belong to the starting picture and are not
    // reported as changes.
    engine::ContentWatcher watcher(root.string());
    EXPECT_TRUE(watcher.Changed().empty()) << "nothing was saved yet";
    Write("levels/level.template.json", R"({"name": "Level", "children": []})");
    Write("levels/new.template.json", R"({"name": "New"})");
    // The comparison is ordered and covers both cases, a file rewritten and a file added, with
    // paths given relative to the content root.
    EXPECT_EQ(watcher.Changed(), (std::vector<std::string>{"levels/level.template.json", "levels/new.template.json"}));
    // Each call compares with the previous call, not with the moment the watcher was built.
    EXPECT_TRUE(watcher.Changed().empty()) << "a change is named once";
    fs::remove(root / "levels/new.template.json");
    EXPECT_TRUE(watcher.Changed().empty()) << "a removed file is not a change to load";
}

TEST_F(LiveReloadTest, AReloadedTemplateIsTheSameObjectWithTheNewContent) {
    // The reference is kept across the reload. If Reload replaced the object instead of refilling
    // it, this reference would no longer follow the file.
    engine::Template& level = Level();
    ASSERT_EQ(level.Data()["children"].size(), 1u);
    Write("levels/level.template.json", R"({"name": "Level", "children": [
        {"template": "templates/food.template.json", "name": "Food 1", "position": [0, 0, 10]},
        {"template": "templates/food.template.json", "name": "Food 2", "position": [0, 0, 14]}]})");
    EXPECT_TRUE(engine::AssetDatabase::Reload("levels/level.template.json"));
    EXPECT_EQ(&Level(), &level) << "what holds the level keeps holding it";
    EXPECT_EQ(level.Data()["children"].size(), 2u);
    // Checks that building uses the new content too, and not a tree prepared from the old one.
    engine::GameObject& placed = engine::Instantiate(level);
    EXPECT_EQ(placed.GetTransform().ChildCount(), 2);
}

TEST_F(LiveReloadTest, AReloadedAssetKeepsItsAddressAndReadsItsFieldsAgain) {
    Pace& pace = *engine::AssetDatabase::Load<Pace>("variables/pace.asset.json");
    Write("variables/pace.asset.json", R"({"$class": "Pace", "speed": 11.5})");
    EXPECT_TRUE(engine::AssetDatabase::Reload("variables/pace.asset.json"));
    EXPECT_EQ(engine::AssetDatabase::Load<Pace>("variables/pace.asset.json"), &pace);
    EXPECT_FLOAT_EQ(pace.speed, 11.5f);
    // One call for the first load and one for the reload. The second Load above returns the cached
    // object and adds none.
    EXPECT_EQ(pace.loads, 2) << "the asset checks and derives its values again";
}

// Each broken save leaves what was loaded as it was, and says why.
struct BrokenSave {
    const char* what;
    const char* path;
    const char* text;
    // Text the error must contain, so a save refused for an unrelated reason fails the case.
    const char* reason;
};

class LiveReloadKeepsTheLastGood : public LiveReloadTest, public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(LiveReloadKeepsTheLastGood, AndNamesTheFault) {
    const BrokenSave& save = GetParam();
    // Both files are loaded before the broken save is written, because Reload returns false for a
    // path that was not loaded instead of trying to read it.
    engine::Template& level = Level();
    Pace& pace = *engine::AssetDatabase::Load<Pace>("variables/pace.asset.json");
    Write(save.path, save.text);
    try {
        (void)engine::AssetDatabase::Reload(save.path);
        // FAIL returns from the test, so the checks on the kept state run only once the reload has
        // thrown.
        FAIL() << save.what << ": reloaded";
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find(save.reason), std::string::npos) << error.what();
    }
    EXPECT_EQ(level.Data()["children"].size(), 1u) << save.what;
    EXPECT_FLOAT_EQ(pace.speed, 9.0f) << save.what;
    // Building again shows that the level still works after the failed reload, beyond its stored
    // data looking unchanged.
    EXPECT_EQ(engine::Instantiate(level).GetTransform().ChildCount(), 1) << save.what;
}

INSTANTIATE_TEST_SUITE_P(
    Saves, LiveReloadKeepsTheLastGood,
    ::testing::Values(
        BrokenSave{"a level torn mid-save", "levels/level.template.json", R"({"name": "Level", "children": [)",
                   "broken JSON"},
        BrokenSave{"a level naming a missing template", "levels/level.template.json",
                   R"({"name": "Level", "children": [{"template": "templates/nope.template.json"}]})",
                   "templates/nope.template.json"},
        BrokenSave{"a variable of the wrong type", "variables/pace.asset.json", R"({"$class": "Pace", "speed": "fast"})",
                   "speed"},
        BrokenSave{"a variable of another class", "variables/pace.asset.json",
                   R"({"$class": "OtherPace", "speed": 3})", "the class changed"}),
    [](const auto& param) {
        std::string name;
        for (const char c : std::string(param.param.what)) {
            // GoogleTest does not accept spaces or dashes in test names, so "a level torn
            // mid-save" becomes "a_level_torn_mid_save". The cast is needed because isalnum is
            // undefined for negative char values.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// The file exists and is valid, so the false result comes from it not being loaded and is reported
// without an error.
TEST_F(LiveReloadTest, AFileNeverLoadedIsNotReloaded) {
    Write("levels/other.template.json", R"({"name": "Other"})");
    EXPECT_FALSE(engine::AssetDatabase::Reload("levels/other.template.json"));
}

}  // namespace
