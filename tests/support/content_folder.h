#pragma once
// A headless scene whose content root is a scratch folder of the test's own: files written into it
// load as content, and the folder and what was loaded from it go when the test ends.

#include <filesystem>
#include <string>

#include "engine/scene/template.h"
#include "tests/support/headless_scene.h"

namespace testing_support {

class ContentFolderScene : public HeadlessScene {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file at a path relative to the content root, making its folders.
    void Write(const std::string& path, const std::string& text) const;
    engine::Template& Load(const std::string& path) const;

    std::filesystem::path root;
};

}  // namespace testing_support
