/*
 * Points the asset database at an empty folder named after the process and the running test, and
 * undoes that afterwards. Tests call Write first and then Load with the same relative path.
 */
#include "content_folder.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/scene/assets.h"

namespace testing_support {

void ContentFolderScene::SetUp() {
    HeadlessScene::SetUp();
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised names hold a slash; one folder a test, and tests of other processes apart.
    std::string name = std::string(test.test_suite_name()) + "-" + test.name();
    std::replace(name.begin(), name.end(), '/', '-');
    root = std::filesystem::temp_directory_path() / ("sizeshift-content-" + std::to_string(::getpid()) + "-" + name);
    // Clears what an earlier run with the same process id may have left.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    engine::AssetDatabase::UnloadAllForTesting();
    engine::AssetDatabase::SetContentRoot(root.string());
}

void ContentFolderScene::TearDown() {
    // The scene goes before the assets its objects may use.
    HeadlessScene::TearDown();
    engine::AssetDatabase::UnloadAllForTesting();
    std::filesystem::remove_all(root);
}

void ContentFolderScene::Write(const std::string& path, const std::string& text) const {
    std::filesystem::create_directories((root / path).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // Load.
    std::ofstream(root / path) << text;
}

engine::Template& ContentFolderScene::Load(const std::string& path) const {
    return *engine::AssetDatabase::Load<engine::Template>(path);
}

}  // namespace testing_support
