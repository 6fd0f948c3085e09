#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "engine/scene/component.h"
#include "engine/scene/registry.h"

namespace {

// A component whose author wrote the class and forgot its library's registration list. Content
// could name it only to be told it is unknown, and code adding it would lose its fields.
class ForgottenComponent : public engine::Component {
    ENGINE_COMPONENT(ForgottenComponent)
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(UnregisteredClassTest, TheGameRefusesToStartNamingEachClassNeverRegistered) {
    const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "unregistered_class_test";
    std::filesystem::remove_all(data);
    const auto parsed =
        sizeshift::ParseOptions({"--headless", "--seconds", "1", "--data-dir", data.string()});
    ASSERT_TRUE(parsed.options) << parsed.error;

    testing::internal::CaptureStderr();
    const int status = sizeshift::Run(*parsed.options, {});
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, sizeshift::UnregisteredClassStatus) << errors;
    // Every engine class is on its library's list: the one forgotten class is the only one named.
    const std::vector<std::string> lines = Lines(errors);
    ASSERT_EQ(lines.size(), 1u) << errors;
    EXPECT_NE(
        lines[0].find("the class ForgottenComponent declares itself with ENGINE_COMPONENT but was never "
                      "registered; add engine::RegisterType<ForgottenComponent>()"),
        std::string::npos)
        << errors;
    EXPECT_EQ(engine::TypeRegistry::Get().Unregistered(), std::vector<std::string>{"ForgottenComponent"});
}

}  // namespace
