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

constexpr int RefusedStart = 3;
const fs::path Corpus = fs::path(SIZESHIFT_SOURCE_DIR) / "tests" / "content_corpus";
constexpr const char* GiantTemplate = "templates/player/Giant.template.json";
constexpr const char* MainScene = "scenes/main.scene.json";

void WriteFile(const fs::path& path, const std::string& bytes) {
    // A new file, never through the old one: content copies must not reach the shipped files.
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << bytes;
}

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
        if (entry.value("$type", "").rfind("LevelIndexSavable,", 0) == 0) {
            return entry.value("Value", 0);
        }
    }
    return 0;
}

// One case's copy of the content folder and its data folder, in a scratch folder of its own.
class Workspace {
public:
    explicit Workspace(const std::string& name) {
        root =
            fs::temp_directory_path() / ("sizeshift-bad-content-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::copy(fs::path(SIZESHIFT_SOURCE_DIR) / "content", root / "content", fs::copy_options::recursive);
    }
    ~Workspace() {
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
        WriteFile(Content(path), ReadFile(Content(path).string()) + ReadFile((Corpus / fixture).string()));
    }
    void Remove(const std::string& path) const { ASSERT_TRUE(fs::remove(Content(path))) << path; }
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
    throw std::runtime_error("the scene has no " + type + " on '" + object + "'");
}

struct RunOutput {
    int status = -1;
    std::string out;
    std::string err;
};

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

void PutInStore(const Workspace& workspace, const std::string& key, const std::string& value) {
    engine::PreferenceEntries entries;
    entries[key] = value;
    WriteFile(workspace.Data("preferences.store"), engine::FormatPreferenceFile(entries));
}

json DumpedPrefs(const RunOutput& run) {
    return json::parse(run.out);
}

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
             w.EditJson(GiantTemplate, [](json& d) { d["components"][0]["type"] = "Jetpack"; });
         },
         RefusedStart,
         {GiantTemplate, "object 'Giant'", "unknown component 'Jetpack'"}},
        {"UnknownField",
         [](const Workspace& w) {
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
         [](const Workspace& w) { w.Remove("sounds/coin.wav"); },
         RefusedStart,
         {"templates/audio/Audio.template.json", "field 'SFX.goldClick'", "sounds/coin.wav",
          "the file does not exist"}},
        {"BadSoundFile",
         [](const Workspace& w) { w.Replace("sounds/coin.wav", "bad_sound.wav"); },
         RefusedStart,
         {"object 'Audio/SFX'", "field 'SFX.goldClick'", "sounds/coin.wav", "truncated"}},
        {"BadAnimatorController",
         [](const Workspace& w) { w.Replace("animation/giant.asset.json", "bad_animator.asset.json"); },
         RefusedStart,
         {GiantTemplate, "field 'Animator.controller'", "animation/giant.asset.json",
          "no state named 'Sprint'"}},
        {"BadMaterial",
         [](const Workspace& w) { w.Replace("materials/world_Sign.asset.json", "bad_material.asset.json"); },
         RefusedStart,
         {"field 'MeshRenderer.material'", "materials/world_Sign.asset.json", "no shader is named 'Glow'"}},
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
             PutInStore(w, "DefaultGameState", ReadFile((Corpus / "broken_save.json").string()));
         },
         0,
         {"Save \"DefaultGameState\" could not be read", "not valid JSON", "DefaultGameState.damaged-1"},
         {"--dump-prefs"},
         [](const Workspace&, const RunOutput& run) {
             const json prefs = DumpedPrefs(run);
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
             const json saved = json::parse(prefs.at("DefaultGameState").get<std::string>());
             EXPECT_EQ(SavedLevelIndex(prefs.at("DefaultGameState")), 6);
             EXPECT_NE(saved.dump().find("BigKing"), std::string::npos) << saved.dump();
             EXPECT_EQ(saved.dump().find("\"ten\""), std::string::npos) << saved.dump();
         }},
        {"DamagedPreferenceStore",
         [](const Workspace& w) {
             WriteFile(w.Data("preferences.store"), ReadFile((Corpus / "damaged.store").string()));
         },
         0,
         {"preferences.store is damaged", "checksum", "moved it to", "preferences.store.damaged-1",
          "starting with an empty store"},
         {"--dump-prefs"},
         [](const Workspace& w, const RunOutput& run) {
             EXPECT_EQ(ReadFile(w.Data("preferences.store.damaged-1").string()),
                       ReadFile((Corpus / "damaged.store").string()));
             const engine::PreferenceParseResult fresh =
                 engine::ParsePreferenceFile(ReadFile(w.Data("preferences.store").string()));
             EXPECT_FALSE(fresh.error) << *fresh.error;
             EXPECT_EQ(SavedLevelIndex(DumpedPrefs(run).at("DefaultGameState")), 0);
         }},
    };
}

void PrintTo(const BadContentCase& c, std::ostream* out) {
    *out << c.name;
}

class BadContent : public testing::TestWithParam<BadContentCase> {};

TEST_P(BadContent, GivesOneClearErrorAndRefusesToStartOrFallsBack) {
    const BadContentCase& c = GetParam();
    Workspace workspace(c.name);
    c.breakIt(workspace);
    if (HasFatalFailure()) {
        return;
    }

    cli_testing::ChildOptions options;
    options.arguments = {
        SIZESHIFT_EXECUTABLE,       "--headless", "--fast", "--seconds", "3", "--seed", "1", "--data-dir",
        workspace.Data("").string()};
    options.arguments.insert(options.arguments.end(), c.extraArguments.begin(), c.extraArguments.end());
    options.environment = {{"SIZESHIFT_CONTENT", (workspace.Root() / "content").string()}};
    options.stdoutFile = (workspace.Root() / "stdout.txt").string();
    options.stderrFile = (workspace.Root() / "stderr.txt").string();
    RunOutput run;
    {
        cli_testing::ChildProcess child(options);
        run.status = child.Wait(std::chrono::seconds(120));
        ASSERT_FALSE(child.TimedOut());
    }
    run.out = ReadFile(options.stdoutFile);
    run.err = ReadFile(options.stderrFile);
    ASSERT_EQ(run.status, c.expectedStatus) << run.err;

    const std::vector<std::string> lines = Lines(run.err);
    auto hasEveryPart = [&](const std::string& line) {
        for (const std::string& part : c.messageParts) {
            if (line.find(part) == std::string::npos) {
                return false;
            }
        }
        return true;
    };
    if (c.expectedStatus == RefusedStart) {
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_EQ(lines[0].rfind("sizeshift: bad content: ", 0), 0u) << lines[0];
        EXPECT_TRUE(hasEveryPart(lines[0])) << lines[0];
    } else {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), hasEveryPart)) << run.err;
        if (c.checkFallback) {
            c.checkFallback(workspace, run);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, BadContent, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<BadContentCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
