#pragma once
// A headless scene for the analytics pipeline: an in-memory preference store, a content folder of
// the test's own (for a collection of skins when a test writes one), a key store of the test's
// own, a data folder of its own for the analytics outbox, and a recorder of the records raised.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/state_reset.h"
#include "engine/platform/application.h"
#include "engine/platform/preference_store.h"
#include "engine/render/render_module.h"
#include "engine/scene/assets.h"
#include "engine/ui/ui_module.h"
#include "game/collection/collection_module.h"
#include "game/core/core_module.h"
#include "game/core/event.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/core/events/analytics_events.h"
#include "game/services/analytics_manager.h"
#include "game/services/analytics_parameters.h"
#include "game/services/services_module.h"
#include "game/services/key_manager.h"
#include "sdk/analytics/analytics.h"
#include "tests/support/headless_scene.h"

namespace analytics_testing {

using Parameters = std::map<std::string, std::string>;

class AnalyticsTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::RegisterUiTypes();
        engine::RegisterRenderTypes();
        RegisterCoreTypes();
        RegisterCollectionTypes();
        RegisterServicesTypes();
        engine::PreferenceStore::OpenInMemory();
        engine::StateReset::RunAll();
        // The process id keeps parallel runs apart and the test name keeps tests apart. A
        // parameterized test has a slash in its name, which makes root a nested folder;
        // create_directories makes the parents as well.
        root = std::filesystem::temp_directory_path() /
               ("sizeshift_analytics_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content");
        // Saved before it is replaced, so that TearDown can restore it. Loaded assets are dropped
        // after the switch, or one cached from the earlier root could be served.
        previousRoot = engine::AssetDatabase::ContentRoot();
        engine::AssetDatabase::SetContentRoot((root / "content").string());
        engine::AssetDatabase::UnloadAllForTesting();
        engine::Application::SetDataFolder((root / "data").string());
        KeyManagement::KeyManager::OverrideForTesting(&keys);
        AnalyticsEventInvoked::AddListener(recorder);
    }
    // The bus and the key manager refer to members of this fixture, so both are detached first,
    // while those members still exist. The scene goes before the assets its objects may use, and
    // the folder goes last.
    void TearDown() override {
        AnalyticsEventInvoked::RemoveListener(recorder);
        KeyManagement::KeyManager::OverrideForTesting(nullptr);
        HeadlessScene::TearDown();
        engine::AssetDatabase::UnloadAllForTesting();
        engine::AssetDatabase::SetContentRoot(previousRoot);
        engine::Application::Reset();
        sdk::Analytics::Reset();
        std::filesystem::remove_all(root);
    }

    // The path is relative to the content folder. Parent folders are made first because a file
    // stream does not create them, an existing file is replaced, and the temporary stream closes
    // within the statement, so the text can be loaded as soon as this returns.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / "content" / path).parent_path());
        std::ofstream(root / "content" / path) << text;
    }
    // A collection asset over skins of these types, named after their index ("Skin0", ...).
    void WriteCollection(const std::vector<std::string>& types) {
        // Collects the quoted template paths, with a comma before each but the first. No types at
        // all give an empty templates array.
        std::string list;
        for (size_t i = 0; i < types.size(); ++i) {
            const std::string name = "Skin" + std::to_string(i);
            Write("skins/" + name + ".template.json",
                  R"({"name": ")" + name +
                      R"(", "components": [{"type": "Collectible", "collectibleType": ")" + types[i] +
                      R"("}]})");
            list += (i == 0 ? "\"" : ", \"") + std::string("skins/") + name + ".template.json\"";
        }
        Write("collection/Collection.asset.json",
              R"({"$class": "ItemCollection", "templates": [)" + list + "]}");
    }

    // The manager, then the global parameters, as the main scene lists them; started.
    GameAnalyticsManager& MakePipeline(bool withParameters = true) {
        engine::GameObject& object = Create("Analytics");
        GameAnalyticsManager* manager = object.AddComponent<GameAnalyticsManager>();
        // Without this component a record holds the event's own parameters plus whatever the test
        // registers itself.
        if (withParameters) {
            object.AddComponent<TemplateAnalyticsParameters>();
        }
        Frames(1);
        return *manager;
    }

    struct Record {
        std::string eventId;
        Parameters parameters;
        bool operator==(const Record&) const = default;
    };
    struct RecordCollector {
        std::vector<Record> records;
        // Copies the fields out, so the records stay readable after the event is gone.
        void operator()(const AnalyticsEventInvoked& e) { records.push_back({e.EventId, e.Parameters}); }
    };

    const std::vector<Record>& Records() const { return recorder.records; }

    std::filesystem::path root;
    std::string previousRoot;
    KeyManagement::KeyManager keys;
    RecordCollector recorder;
};

}  // namespace analytics_testing
