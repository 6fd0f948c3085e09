// Bad content through the real executable: a copy of content/ (and a data folder) with one file
// broken per case, then `sizeshift --headless --fast --seconds 3`. Each case must give one clear
// error naming what is wrong, and either a refused start (status 3, that one line on standard
// error) or the documented fallback.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/preference_file.h"
#include "tests/cli/child_process.h"

namespace {

namespace fs = std::filesystem;
using cli_testing::ReadFile;
using nlohmann::json;

// Breaks one thing in a private copy of the game's content or saved data, runs the real executable
// on it and checks how it reacts. Each entry of Cases() carries a function that does the damage
// through Workspace, the expected status and the message parts, and sometimes extra arguments and
// a check of what the run left behind. The test makes the workspace, applies the damage, runs the
// child and only then reads the two output files. A refused start must print exactly one line; a
// fallback may print others around the expected one.
constexpr int RefusedStart = 3;
// Ready-made broken files that Replace and Append copy from; they lie outside content/, so the
// workspace copy does not contain them.
const fs::path Corpus = fs::path(SIZESHIFT_SOURCE_DIR) / "tests" / "content_corpus";
// Paths relative to the content folder. The same constant picks the file to edit and is expected
// word for word in the error message.
constexpr const char* GiantTemplate = "templates/player/Giant.template.json";
constexpr const char* MainScene = "scenes/main.scene.json";

void WriteFile(const fs::path& path, const std::string& bytes) {
    // A new file, never through the old one: content copies must not reach the shipped files.
    fs::remove(path);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the child or a later ReadFile opens it. Missing parent folders are not created here;
    // callers make them first.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A final line end adds no empty entry, so "a\n" and "a" both give one line and an empty text
// gives none. The check for exactly one error line relies on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The level index of a save text, 0 when the set has none (as the game reads it).
int SavedLevelIndex(const std::string& saveText) {
    for (const json& entry : json::parse(saveText)) {
        // rfind from position 0 tests for a prefix. The comma belongs to it, so a type whose name
        // merely starts with LevelIndexSavable does not match, while whatever follows the comma is
        // ignored.
        if (entry.value("$type", "").rfind("LevelIndexSavable,", 0) == 0) {
            return entry.value("Value", 0);
        }
    }
    return 0;
}

// One case's copy of the content folder and its data folder, in a scratch folder of its own.
class Workspace {
public:
    // The process id keeps test programs running at the same time apart, and the first remove_all
    // clears leftovers under a reused id. The data folder is made before the copy because that
    // also creates root, which fs::copy needs as an existing parent for root/content.
    explicit Workspace(const std::string& name) {
        root =
            fs::temp_directory_path() / ("sizeshift-bad-content-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::copy(fs::path(SIZESHIFT_SOURCE_DIR) / "content", root / "content", fs::copy_options::recursive);
    }
    ~Workspace() {
        // A failed case keeps its folder, with the broken content and both output files, for a
        // look afterwards.
        if (!testing::Test::HasFailure()) {
            fs::remove_all(root);
        }
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    [[nodiscard]] fs::path Content(const std::string& path) const { return root / "content" / path; }
    [[nodiscard]] fs::path Data(const std::string& path) const { return root / "data" / path; }
    [[nodiscard]] const fs::path& Root() const { return root; }

    void Replace(const std::string& path, const std::string& fixture) const {
        WriteFile(Content(path), ReadFile((Corpus / fixture).string()));
    }
    void Append(const std::string& path, const std::string& fixture) const {
        // Both files are read while the argument is built, before WriteFile removes the old one,
        // so its text is not lost.
        WriteFile(Content(path), ReadFile(Content(path).string()) + ReadFile((Corpus / fixture).string()));
    }
    // A file that is already gone is a fatal failure, since the case would then test nothing.
    // ASSERT_TRUE leaves only this function, which is why the test asks HasFatalFailure after
    // breakIt.
    void Remove(const std::string& path) const { ASSERT_TRUE(fs::remove(Content(path))) << path; }
    // Parses the file, lets the callback change the document in place and writes it back whole. If
    // the callback throws, the file keeps its old text and the exception fails the test.
    void EditJson(const std::string& path, const std::function<void(json&)>& edit) const {
        json document = json::parse(ReadFile(Content(path).string()));
        edit(document);
        WriteFile(Content(path), document.dump(2));
    }

private:
    fs::path root;
};

// The first component of the given type on the scene's top-level object of the given name.
json& SceneComponent(json& scene, const std::string& object, const std::string& type) {
    for (json& entry : scene.at("objects")) {
        if (entry.value("name", "") == object) {
            for (json& component : entry.at("components")) {
                if (component.value("type", "") == type) {
                    return component;
                }
            }
        }
    }
    // Throwing keeps a case honest when the scene changes: without the component there would be
    // nothing to break. The reference returned above points into the caller's document, so it is
    // good only as long as that document lives and its arrays are not resized.
    throw std::runtime_error("the scene has no " + type + " on '" + object + "'");
}

struct RunOutput {
    int status = -1;
    std::string out;
    std::string err;
};

// The last two members have defaults, so a short entry can stop after messageParts. An empty
// checkFallback means the message alone is checked, and the test calls it only when the status is
// not RefusedStart.
struct BadContentCase {
    const char* name;
    std::function<void(const Workspace&)> breakIt;
    int expectedStatus;
    // Every part appears in the one line of a refused start, or in one line of a fallback's output.
    std::vector<std::string> messageParts;
    std::vector<std::string> extraArguments = {};
    // What the fallback must leave behind, besides the message.
    std::function<void(const Workspace&, const RunOutput&)> checkFallback = {};
};

// Writes a store holding this single key through the engine's own formatter, so a case can spoil
// the value while the store around it stays well formed. It replaces the whole file: a second call
// would drop the first key.
void PutInStore(const Workspace& workspace, const std::string& key, const std::string& value) {
    engine::PreferenceEntries entries;
    entries[key] = value;
    WriteFile(workspace.Data("preferences.store"), engine::FormatPreferenceFile(entries));
}

json DumpedPrefs(const RunOutput& run) {
    // Needs --dump-prefs among the case's arguments and nothing but one JSON document on standard
    // output; parse throws on other text before or after it.
    return json::parse(run.out);
}

// Only the currency is wrong, a string in place of a number. The level index 6 and the BigKing
// entry are there to show that the values around it survive.
constexpr const char* DamagedCurrencySave = R"([
  {
    "$type": "PolicyAcceptedSavable, GameModule",
    "Value": true
  },
  {
    "$type": "LevelIndexSavable, GameModule",
    "Value": 6
  },
  {
    "$type": "CurrencySavable, GameModule",
    "Value": "ten"
  },
  {
    "$type": "CollectionSavable, GameModule",
    "Dictionary": {
      "BigDefault": true,
      "BigKing": true
    }
  }
])";

constexpr const char* FirstLevel = "levels/level_01.template.json";
constexpr const char* SecondLevel = "levels/level_02.template.json";

// An instance of the template at the given content path, added to a level's children.
void AddInstance(const Workspace& w, const std::string& level, const std::string& templatePath) {
    w.EditJson(level, [&](json& d) {
        // The instance goes behind the level's existing children, which stay as they are.
        d["children"].push_back({{"template", templatePath}, {"name", "Added"}, {"position", {0, 0, 30}}});
    });
}

// Objects nested the given number of levels, each the only child of the one before.
std::string DeeplyNestedLevel(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "{\"name\":\"N\",\"children\":[";
    }
    text += "{\"name\":\"Leaf\"}";
    for (int i = 0; i < depth; ++i) {
        text += "]}";
    }
    return text;
}

// The content path of the template number i of a family ("templates/fan/t3.template.json").
std::string Numbered(const std::string& stem, int i) {
    std::string path = stem;
    path += std::to_string(i);
    path += ".template.json";
    return path;
}

// Templates fan/t0 .. fan/t<levels-1>, each holding the next one twice: 2^levels objects in all.
void WriteFanOut(const Workspace& w, int levels) {
    fs::create_directories(w.Content("templates/fan"));
    for (int i = 0; i < levels; ++i) {
        json node = {{"name", "T"}};
        // True for all but the last index, so no template refers to a file that is not written.
        if (i + 1 < levels) {
            const std::string next = Numbered("templates/fan/t", i + 1);
            node["children"] = json::array({{{"template", next}, {"name", "A"}}, {{"template", next}, {"name", "B"}}});
        }
        WriteFile(w.Content(Numbered("templates/fan/t", i)), node.dump());
    }
}

// Templates chain/c0 .. chain/c<levels-1>, each holding the next one once.
void WriteChain(const Workspace& w, int levels) {
    fs::create_directories(w.Content("templates/chain"));
    for (int i = 0; i < levels; ++i) {
        json node = {{"name", "C"}};
        if (i + 1 < levels) {
            node["children"] = json::array({{{"template", Numbered("templates/chain/c", i + 1)}, {"name", "Next"}}});
        }
        WriteFile(w.Content(Numbered("templates/chain/c", i)), node.dump());
    }
}

// A saved game state with the given level index and balance, as the game writes it.
std::string SaveText(long long levelIndex, long long currency) {
    return json::array({{{"$type", "LevelIndexSavable, GameModule"}, {"Value", levelIndex}},
                        {{"$type", "CurrencySavable, GameModule"}, {"Value", currency}}})
        .dump(2);
}

// Works like SavedLevelIndex: 0 stands both for a stored zero and for a set without the entry, and
// text that is not JSON throws.
int SavedCurrency(const std::string& saveText) {
    for (const json& entry : json::parse(saveText)) {
        if (entry.value("$type", "").rfind("CurrencySavable,", 0) == 0) {
            return entry.value("Value", 0);
        }
    }
    return 0;
}

// The file name alone has 290 + 14 = 304 characters, above the 255 bytes that common Linux file
// systems allow for one name. The file is never created; looking it up is enough to get the error.
const std::string LongTemplatePath = "templates/" + std::string(290, 'a') + ".template.json";

std::vector<BadContentCase> Cases() {
    return {
        {"BrokenJsonInALevel",
         [](const Workspace& w) { w.Replace("levels/level_01.template.json", "broken_level.template.json"); },
         RefusedStart,
         {"levels/level_01.template.json", "broken JSON", "object 'Levels'",
          "field 'LevelsManager.customLevels[0]'"}},
        {"UnknownAssetClass",
         [](const Workspace& w) { w.Replace("levels/level_01.asset.json", "unknown_class.asset.json"); },
         RefusedStart,
         {"levels/level_01.asset.json", "unknown asset class 'CustomLevl'"}},
        {"UnknownComponent",
         [](const Workspace& w) {
             // Replaces the type of whichever component comes first, so this edit does not depend
             // on what that component is.
             w.EditJson(GiantTemplate, [](json& d) { d["components"][0]["type"] = "Jetpack"; });
         },
         RefusedStart,
         {GiantTemplate, "object 'Giant'", "unknown component 'Jetpack'"}},
        {"UnknownField",
         [](const Workspace& w) {
             // Adds a key beside the correct ones. The expected message names PlayerMoving, so
             // that component has to stay first in the template; the next case relies on the same
             // order.
             w.EditJson(GiantTemplate, [](json& d) { d["components"][0]["sped"] = 9; });
         },
         RefusedStart,
         {GiantTemplate, "object 'Giant'", "field 'PlayerMoving.sped'", "has no field 'sped'"}},
        {"WrongFieldType",
         [](const Workspace& w) {
             w.EditJson(GiantTemplate, [](json& d) { d["components"][0]["speed"] = "fast"; });
         },
         RefusedStart,
         {GiantTemplate, "object 'Giant'", "field 'PlayerMoving.speed'", "expected a number"}},
        {"DanglingReference",
         [](const Workspace& w) {
             // Index 1 has to be the PlayerController named in the expected message; moving
             // components in the template breaks this case.
             w.EditJson(GiantTemplate, [](json& d) { d["components"][1]["wrapper"] = "Wrapper/Nowhere"; });
         },
         RefusedStart,
         {GiantTemplate, "object 'Giant'", "field 'PlayerController.wrapper'", "'Wrapper/Nowhere'"}},
        {"MissingLevelAsset",
         [](const Workspace& w) { w.Remove("levels/level_01.asset.json"); },
         RefusedStart,
         {MainScene, "levels/level_01.asset.json", "the file does not exist"}},
        {"MissingMaterialOfTheFirstLevel",
         [](const Workspace& w) { w.Remove("materials/world_Sign.asset.json"); },
         RefusedStart,
         {"levels/level_01.template.json", "templates/obstacles/Wall.template.json",
          "field 'MeshRenderer.material'", "materials/world_Sign.asset.json", "the file does not exist"}},
        {"MissingSound",
         [](const Workspace& w) { w.Remove("sounds/collect_wrong.wav"); },
         RefusedStart,
         {"templates/audio/Audio.template.json", "field 'SFX.itemLand2ndFAIL'", "sounds/collect_wrong.wav",
          "the file does not exist"}},
        {"BadSoundFile",
         [](const Workspace& w) { w.Replace("sounds/collect_wrong.wav", "bad_sound.wav"); },
         RefusedStart,
         {"object 'Audio/SFX'", "field 'SFX.itemLand2ndFAIL'", "sounds/collect_wrong.wav", "truncated"}},
        {"BadAnimatorController",
         [](const Workspace& w) { w.Replace("animation/giant.asset.json", "bad_animator.asset.json"); },
         RefusedStart,
         {GiantTemplate, "field 'Animator.controller'", "animation/giant.asset.json",
          "no state named 'Sprint'"}},
        {"BadMaterial",
         [](const Workspace& w) { w.Replace("materials/world_Sign.asset.json", "bad_material.asset.json"); },
         RefusedStart,
         {"field 'MeshRenderer.material'", "materials/world_Sign.asset.json", "no shader is named 'Glow'"}},
        {"ChildrenNestedFiftyThousandDeep",
         [](const Workspace& w) { WriteFile(w.Content(FirstLevel), DeeplyNestedLevel(50000)); },
         RefusedStart,
         {FirstLevel, "nest deeper than 256 levels"}},
        {"TemplatesNestedDeeperThanTheObjectLimit",
         [](const Workspace& w) {
             // 80 nested templates pass the limit of 64 object levels, while 80 instances stay far
             // below the limit of 5000, so the depth is what gets reported.
             WriteChain(w, 80);
             AddInstance(w, FirstLevel, "templates/chain/c0.template.json");
         },
         RefusedStart,
         {FirstLevel, "objects nest deeper than 64 levels",
          "the template chain: levels/level_01.template.json > templates/chain/c0.template.json > "}},
        {"TemplatesThatEachHoldTheNextTwice",
         [](const Workspace& w) {
             // The reverse of the chain: 26 levels stay below the depth limit of 64, but twelve
             // full levels already hold 4095 instances and thirteen would hold 8191, so the limit
             // of 5000 is what gets reported.
             WriteFanOut(w, 26);
             AddInstance(w, FirstLevel, "templates/fan/t0.template.json");
         },
         RefusedStart,
         {FirstLevel, "more than 5000 template instances",
          "the template chain: levels/level_01.template.json > templates/fan/t0.template.json > "
          "templates/fan/t1.template.json > "}},
        {"TemplatePathLongerThanTheFileSystemTakes",
         [](const Workspace& w) { AddInstance(w, FirstLevel, LongTemplatePath); },
         RefusedStart,
         {FirstLevel, LongTemplatePath, "cannot be read", "File name too long"}},
        {"TemplateThatIsALoopOfSymbolicLinks",
         [](const Workspace& w) {
             // A relative link target is resolved from the link's own folder, so this link points
             // at itself and opening it fails with the system's error for too many symbolic links.
             fs::create_symlink("Loop.template.json", w.Content("templates/obstacles/Loop.template.json"));
             AddInstance(w, FirstLevel, "templates/obstacles/Loop.template.json");
         },
         RefusedStart,
         {FirstLevel, "templates/obstacles/Loop.template.json", "cannot be read", "symbolic links"}},
        {"TemplateThatIsAFolder",
         [](const Workspace& w) {
             // The folder carries a complete template file name, so the path exists and only the
             // kind of entry is wrong.
             fs::create_directories(w.Content("templates/obstacles/Folder.template.json"));
             AddInstance(w, FirstLevel, "templates/obstacles/Folder.template.json");
         },
         RefusedStart,
         {FirstLevel, "templates/obstacles/Folder.template.json", "not a regular file"}},
        // After the start, a level that builds too much is skipped for the next good one.
        {"LaterLevelThatFansOutIsSkippedForTheNextGoodOne",
         [](const Workspace& w) {
             // The same fan-out as above, but hung on the second level: the start succeeds and the
             // damage shows only when play moves on, hence --levels 2.
             WriteFanOut(w, 26);
             AddInstance(w, SecondLevel, "templates/fan/t0.template.json");
         },
         0,
         {"LevelSpawner could not spawn the level", SecondLevel, "more than 5000 template instances"},
         {"--autoplay", "--levels", "2", "--seconds", "600"},
         [](const Workspace&, const RunOutput& run) {
             EXPECT_NE(run.err.find("plays 'levels/level_03.asset.json' in place of the broken "
                                    "'levels/level_02.asset.json'"),
                       std::string::npos)
                 << run.err;
         }},
        // Numbers of the store at the edge of int: read within bounds, one line saying so.
        {"SavedLevelIndexOfIntMax",
         [](const Workspace& w) { PutInStore(w, "DefaultGameState", SaveText(2147483647, 10)); },
         0,
         {"The saved level index 2147483647 is outside 0 to 1000000", "counts as 1000000"},
         {"--autoplay", "--levels", "1", "--seconds", "600", "--dump-prefs"},
         [](const Workspace&, const RunOutput& run) {
             // The index is first cut to 1000000, then the one level played adds 1. The saved
             // result may therefore lie one above the limit used for reading.
             EXPECT_EQ(SavedLevelIndex(DumpedPrefs(run).at("DefaultGameState")), 1000001);
         }},
        {"SavedCurrencyOfIntMax",
         [](const Workspace& w) { PutInStore(w, "DefaultGameState", SaveText(0, 2147483647)); },
         0,
         {"The saved currency 2147483647 is outside 0 to 1000000000", "counts as 1000000000"},
         {"--autoplay", "--levels", "1", "--seconds", "600", "--dump-prefs"},
         [](const Workspace&, const RunOutput& run) {
             const std::string saved = DumpedPrefs(run).at("DefaultGameState");
             // The level index went from 0 to 1, which shows that the level was finished and the
             // state saved; the balance is still at its upper limit and has not wrapped around.
             EXPECT_EQ(SavedLevelIndex(saved), 1);
             EXPECT_EQ(SavedCurrency(saved), 1000000000);
         }},
        {"SavedLevelIndexBelowZero",
         [](const Workspace& w) { PutInStore(w, "DefaultGameState", SaveText(-2147483648LL, 0)); },
         0,
         {"The saved level index -2147483648 is outside 0 to 1000000", "counts as 0"},
         {"--autoplay", "--levels", "1", "--seconds", "600", "--dump-prefs"},
         [](const Workspace&, const RunOutput& run) {
             // The negative index counts as 0 and the one level played makes it 1.
             EXPECT_EQ(SavedLevelIndex(DumpedPrefs(run).at("DefaultGameState")), 1);
         }},
        {"LevelNumberOffsetBeyondItsRange",
         [](const Workspace& w) {
             w.EditJson("templates/ui/screens/HomePanel.template.json", [](json& d) {
                 // Searches depth first, a node's own components before its children, and stops at
                 // the first match, so one component is changed at most. It is a std::function
                 // because the lambda has to call itself by name.
                 std::function<bool(json&)> visit = [&](json& node) {
                     if (node.contains("components")) {
                         for (json& component : node["components"]) {
                             if (component.value("type", "") == "LevelIndexDisplay") {
                                 component["offset"] = 2147483647;
                                 return true;
                             }
                         }
                     }
                     if (node.contains("children")) {
                         for (json& child : node["children"]) {
                             if (visit(child)) {
                                 return true;
                             }
                         }
                     }
                     return false;
                 };
                 if (!visit(d)) {
                     // Without this the file would go back unchanged in meaning, and the case
                     // would fail later with a less telling status mismatch.
                     throw std::runtime_error("the home panel has no LevelIndexDisplay");
                 }
             });
         },
         RefusedStart,
         {"templates/ui/screens/HomePanel.template.json", "field 'LevelIndexDisplay.offset'",
          "expected a number from -1000 to 1000, found 2147483647"}},
        // Found by fuzzing the design assets: an image path naming a folder threw from the stream.
        {"SpriteImageThatIsAFolder",
         [](const Workspace& w) {
             // "sprites" is a real folder of the content copy, so the name is found but cannot be
             // read as an image.
             w.EditJson("sprites/panel.asset.json", [](json& d) { d["image"] = "sprites"; });
         },
         RefusedStart,
         {"SpriteAsset 'sprites/panel.asset.json'", "cannot read 'sprites'", "a folder stands at its name"}},
        // Found by fuzzing the image files.
        {"SpriteWithAnEmptyImageDataChunk",
         [](const Workspace& w) { w.Replace("sprites/back.png", "empty_image_data_chunk.png"); },
         RefusedStart,
         {"sprites/back.png", "not a readable image"}},
        {"EmptyLevelList",
         [](const Workspace& w) {
             w.EditJson(MainScene, [](json& d) {
                 SceneComponent(d, "Levels", "LevelsManager")["customLevels"] = json::array();
             });
         },
         0,
         {"LevelsManager on 'Levels' has no level for index 0", "customLevels"}},
        {"EmptyLevelListWhenTheBotPressesPlay",
         [](const Workspace& w) {
             // The same damage as in the case before, now with --autoplay, so play is also started
             // while the list is empty.
             w.EditJson(MainScene, [](json& d) {
                 SceneComponent(d, "Levels", "LevelsManager")["customLevels"] = json::array();
             });
         },
         0,
         {"LevelsManager on 'Levels' has no level for index 0"},
         {"--autoplay"}},
        {"SheetWithADuplicateKey",
         [](const Workspace& w) { w.Append("Localization/Game.txt", "duplicate_key.txt"); },
         0,
         {"warning: ", "Localization/Game.txt", "repeats the key 'Play'", "first texts are kept"}},
        {"BrokenSaveText",
         [](const Workspace& w) {
             // The broken text is stored as an ordinary value, so the store loads and the fault
             // appears only when the save inside it is parsed.
             PutInStore(w, "DefaultGameState", ReadFile((Corpus / "broken_save.json").string()));
         },
         0,
         {"Save \"DefaultGameState\" could not be read", "not valid JSON", "DefaultGameState.damaged-1"},
         {"--dump-prefs"},
         [](const Workspace&, const RunOutput& run) {
             const json prefs = DumpedPrefs(run);
             // The unreadable text must be kept unchanged under the new key, while the old key
             // holds a readable save that starts from level 0.
             EXPECT_EQ(prefs.at("DefaultGameState.damaged-1"),
                       ReadFile((Corpus / "broken_save.json").string()));
             EXPECT_EQ(SavedLevelIndex(prefs.at("DefaultGameState")), 0);
         }},
        // One bad value costs that value alone: the level, the skins and the other values stay.
        {"OneDamagedEntryInTheSave",
         [](const Workspace& w) { PutInStore(w, "DefaultGameState", DamagedCurrencySave); },
         0,
         {"Save \"DefaultGameState\" had damaged entries", "CurrencySavable", "32-bit integer",
          "DefaultGameState.damaged-1"},
         {"--dump-prefs"},
         [](const Workspace&, const RunOutput& run) {
             const json prefs = DumpedPrefs(run);
             EXPECT_EQ(prefs.at("DefaultGameState.damaged-1"), DamagedCurrencySave);
             // The save is a JSON text inside a JSON string, so it is parsed a second time. get is
             // spelled out because parse is a template and does not convert a json value to a
             // string by itself.
             const json saved = json::parse(prefs.at("DefaultGameState").get<std::string>());
             EXPECT_EQ(SavedLevelIndex(prefs.at("DefaultGameState")), 6);
             // Searching the dumped text finds the skin at whatever depth it is saved. The quotes
             // in the next search make it match the bad value itself and not a longer word
             // containing those letters.
             EXPECT_NE(saved.dump().find("BigKing"), std::string::npos) << saved.dump();
             EXPECT_EQ(saved.dump().find("\"ten\""), std::string::npos) << saved.dump();
         }},
        {"DamagedPreferenceStore",
         [](const Workspace& w) {
             // Written as raw bytes and not through PutInStore, whose formatter would produce a
             // well-formed store.
             WriteFile(w.Data("preferences.store"), ReadFile((Corpus / "damaged.store").string()));
         },
         0,
         {"preferences.store is damaged", "checksum", "moved it to", "preferences.store.damaged-1",
          "starting with an empty store"},
         {"--dump-prefs"},
         [](const Workspace& w, const RunOutput& run) {
             // The damaged file has to be moved aside byte for byte, and a new store that parses
             // without error has to stand in its place.
             EXPECT_EQ(ReadFile(w.Data("preferences.store.damaged-1").string()),
                       ReadFile((Corpus / "damaged.store").string()));
             const engine::PreferenceParseResult fresh =
                 engine::ParsePreferenceFile(ReadFile(w.Data("preferences.store").string()));
             // gtest evaluates the streamed text only when the check fails, so the error is not
             // dereferenced when there is none.
             EXPECT_FALSE(fresh.error) << *fresh.error;
             EXPECT_EQ(SavedLevelIndex(DumpedPrefs(run).at("DefaultGameState")), 0);
         }},
    };
}

// gtest picks this up for messages about a parameter; without it the struct would be shown as raw
// bytes.
void PrintTo(const BadContentCase& c, std::ostream* out) {
    *out << c.name;
}

class BadContent : public testing::TestWithParam<BadContentCase> {};

TEST_P(BadContent, GivesOneClearErrorAndRefusesToStartOrFallsBack) {
    const BadContentCase& c = GetParam();
    // Declared first, so it is destroyed last: the folder is removed only after the child has been
    // reaped and the files have been read.
    Workspace workspace(c.name);
    c.breakIt(workspace);
    if (HasFatalFailure()) {
        return;
    }

    cli_testing::ChildOptions options;
    options.arguments = {
        SIZESHIFT_EXECUTABLE,       "--headless", "--fast", "--seconds", "3", "--seed", "1", "--data-dir",
        workspace.Data("").string()};
    // Extra arguments come after the fixed ones, so a case with --seconds 600 passes that option
    // twice, its own value last.
    options.arguments.insert(options.arguments.end(), c.extraArguments.begin(), c.extraArguments.end());
    options.environment = {{"SIZESHIFT_CONTENT", (workspace.Root() / "content").string()}};
    options.stdoutFile = (workspace.Root() / "stdout.txt").string();
    options.stderrFile = (workspace.Root() / "stderr.txt").string();
    RunOutput run;
    {
        cli_testing::ChildProcess child(options);
        run.status = child.Wait(std::chrono::seconds(120));
        // A timeout ends the test here, before the status is compared. Leaving the inner block
        // also destroys the child, so the output files are complete when they are read below.
        ASSERT_FALSE(child.TimedOut());
    }
    run.out = ReadFile(options.stdoutFile);
    run.err = ReadFile(options.stderrFile);
    ASSERT_EQ(run.status, c.expectedStatus) << run.err;

    const std::vector<std::string> lines = Lines(run.err);
    // All parts have to be on the same line; parts spread over several lines do not count.
    auto hasEveryPart = [&](const std::string& line) {
        for (const std::string& part : c.messageParts) {
            if (line.find(part) == std::string::npos) {
                return false;
            }
        }
        return true;
    };
    if (c.expectedStatus == RefusedStart) {
        // An assertion and not an expectation, because the next two checks read lines[0], which
        // does not exist when nothing was printed.
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_EQ(lines[0].rfind("sizeshift: bad content: ", 0), 0u) << lines[0];
        EXPECT_TRUE(hasEveryPart(lines[0])) << lines[0];
    } else {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), hasEveryPart)) << run.err;
        // Calling an empty std::function throws, so cases without a check of their own are skipped
        // here.
        if (c.checkFallback) {
            c.checkFallback(workspace, run);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, BadContent, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<BadContentCase>& param) {
                             // Makes the case name the last part of the gtest name, so names must
                             // be unique within the list and hold only letters, digits and
                             // underscores.
                             return std::string(param.param.name);
                         });

}  // namespace
