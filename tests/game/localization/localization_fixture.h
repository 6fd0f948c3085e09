#pragma once
// A test with its own content folder for localization sheets, a fresh localization service and
// bus, and a chosen device language.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/application.h"
#include "engine/scene/assets.h"
#include "game/core/core_module.h"
#include "game/core/event_queue.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localization_module.h"
#include "tests/support/headless_scene.h"

namespace localization_testing {

class LocalizationTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        RegisterCoreTypes();
        RegisterLocalizationTypes();
        Cindrel::ResetEventBusForTests();
        LocalizationManager::ResetForTesting();
        root = std::filesystem::temp_directory_path() /
               ("sizeshift-localization-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Localization");
        engine::AssetDatabase::SetContentRoot(root.string());
        engine::Application::SetSystemLanguageOverride("English");
    }

    void TearDown() override {
        HeadlessScene::TearDown();
        LocalizationManager::ResetForTesting();
        Cindrel::ResetEventBusForTests();
        engine::Application::SetSystemLanguageOverride("");
        engine::AssetDatabase::SetContentRoot(SIZESHIFT_SOURCE_DIR "/content");
        std::filesystem::remove_all(root);
    }

    // A sheet under Localization/, rows joined by line feeds and cells by tabs as given.
    void WriteSheet(const std::string& name, const std::string& text) {
        std::ofstream(root / "Localization" / name, std::ios::binary) << text;
    }

    std::filesystem::path root;
};

}  // namespace localization_testing
