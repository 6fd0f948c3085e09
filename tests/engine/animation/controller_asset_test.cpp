/*
 * Takes animator controllers through the asset database from JSON files written on the spot, then
 * watches what an animator does with them. The fixture points the database at a temporary
 * directory, so a test writes a file first and loads it by its path under that root. One test
 * follows a good graph from file to controller to template to running animator, one feeds in
 * broken graphs and reads the thrown error, and the last gives an animator a controller whose
 * graph was refused.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/template.h"
#include "tests/support/headless_scene.h"

namespace {

namespace fs = std::filesystem;

class ControllerAssetTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::RegisterAnimationTypes();
        // The process id and the test name keep test processes that run side by side out of one
        // another's directory.
        root = fs::temp_directory_path() / ("sizeshift-animation-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        // Loaded assets are kept by path, as the pointer comparison in the first test shows, so
        // whatever was loaded under another root has to go before the root changes.
        engine::AssetDatabase::UnloadAllForTesting();
        engine::AssetDatabase::SetContentRoot(root.string());
    }
    // The base fixture goes down before the assets do, because an animator refers to its
    // controller by plain pointer.
    void TearDown() override {
        HeadlessScene::TearDown();
        engine::AssetDatabase::UnloadAllForTesting();
        fs::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before a load reads it.
        std::ofstream(root / path) << text;
    }
    fs::path root;
};

TEST_F(ControllerAssetTest, ReadsTheGraphAndDrivesAnAnimatorFromATemplate) {
    Write("animation/man.asset.json", R"({
        "$class": "AnimatorController", "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "Idle"},
                   {"name": "Run", "clip": "Run", "speed": 1.5},
                   {"name": "Death", "clip": "Death"},
                   {"name": "Revive", "clip": "Revive", "loop": true}],
        "transitions": [{"from": "Any", "to": "Run", "trigger": "isRun", "duration": 0.2},
                        {"to": "Death", "trigger": "isDeath"},
                        {"from": "Run", "to": "Idle", "flag": "stop", "flagValue": true}]
    })");
    Write("man.template.json", R"({"name": "Man", "components": [
        {"type": "Animator", "controller": "animation/man.asset.json", "speed": 2, "hipHeight": 0.4,
         "randomizePhase": false}]})");

    auto* controller = engine::AssetDatabase::Load<engine::AnimatorController>("animation/man.asset.json");
    ASSERT_TRUE(controller->Valid());
    ASSERT_EQ(controller->States().size(), 4u);
    EXPECT_EQ(controller->DefaultState(), 0);
    EXPECT_TRUE(controller->States()[1].loop);         // Run loops by nature
    EXPECT_FALSE(controller->States()[2].loop);        // Death does not
    EXPECT_TRUE(controller->States()[3].loop);         // said so
    EXPECT_EQ(controller->Transitions()[1].from, -1);  // no "from" is any state

    engine::GameObject& man =
        engine::Instantiate(*engine::AssetDatabase::Load<engine::Template>("man.template.json"));
    auto* animator = man.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->Controller(), controller);
    EXPECT_FLOAT_EQ(animator->Speed(), 2.0f);
    animator->SetTrigger("isRun");
    Frames(31);
    EXPECT_TRUE(animator->IsInState("Run"));
    // One of the 31 frames goes to taking the trigger, which leaves 30 in Run: 0.5 s, times the
    // animator's speed 2, times the state's speed 1.5, gives 1.5 s.
    EXPECT_NEAR(animator->StateTime(), 30.0f / 60.0f * 2.0f * 1.5f, 1e-4f);
    animator->SetBool("stop", true);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(ControllerAssetTest, BadGraphsFailWithTheFieldAndWhatIsWrong) {
    // The body is spliced in behind the "$class" entry. The field must match exactly, while the
    // problem need only occur somewhere in the message.
    struct Case {
        const char* name;
        const char* body;
        const char* field;
        const char* problem;
    };
    // The twin states and the trigger-and-flag cases expect the blame on entry 1, since entry 0 is
    // fine until the later one clashes with it.
    const Case cases[] = {
        {"no states", R"("states": [])", "states", "at least one state"},
        {"unknown clip", R"("states": [{"name": "A", "clip": "Jog"}])", "states[0].clip",
         "unknown value 'Jog'"},
        {"unknown state field", R"("states": [{"name": "A", "clip": "Run", "sped": 2}])", "states[0].sped",
         "fields: name, clip"},
        {"twin states", R"("states": [{"name": "A"}, {"name": "A"}])", "states[1].name", "two states"},
        {"unknown default", R"("defaultState": "B", "states": [{"name": "A"}])", "defaultState", "'B'"},
        {"unknown target", R"("states": [{"name": "A"}], "transitions": [{"to": "B", "trigger": "t"}])",
         "transitions[0].to", "no state named 'B'"},
        {"unknown source",
         R"("states": [{"name": "A"}], "transitions": [{"from": "C", "to": "A", "trigger": "t"}])",
         "transitions[0].from", "\"Any\""},
        {"no condition", R"("states": [{"name": "A"}], "transitions": [{"to": "A"}])", "transitions[0]",
         "every frame"},
        {"trigger and flag", R"("states": [{"name": "A"}], "transitions": [{"to": "A", "trigger": "go"},
                                                                           {"to": "A", "flag": "go"}])",
         "transitions[1].flag", "both as a trigger and as a flag"},
        {"negative fade",
         R"("states": [{"name": "A"}], "transitions": [{"to": "A", "trigger": "t", "duration": -1}])",
         "transitions[0].duration", "zero or more"},
        {"not a record", R"("states": ["Idle"])", "states[0]", "an object"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new path for each case means a load cannot be answered with what an earlier case left
        // behind.
        const std::string path = "animation/bad" + std::to_string(index++) + ".asset.json";
        Write(path, std::string(R"({"$class": "AnimatorController", )") + c.body + "}");
        try {
            (void)engine::AssetDatabase::Load<engine::AnimatorController>(path);
            // This records a failure without throwing or returning, so the remaining cases still
            // run when one graph loads by mistake.
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.File(), path);
            EXPECT_EQ(error.Field(), c.field);
            EXPECT_NE(error.Problem().find(c.problem), std::string::npos) << error.Problem();
        }
    }
}

TEST_F(ControllerAssetTest, AnAnimatorWithAFailedControllerHoldsStillAndSaysWhy) {
    auto broken = std::make_unique<engine::AnimatorController>();
    // An empty state list is refused here as in the "no states" file, but the object survives the
    // throw and can still be handed to an animator.
    EXPECT_THROW(broken->SetGraph({}, {}), engine::ContentError);
    ASSERT_FALSE(broken->Valid());

    engine::LogCapture log;
    engine::GameObject& object = GetScene().CreateUnderConstruction("Man", nullptr, nullptr);
    auto* animator = object.AddComponent<engine::Animator>();
    animator->SetController(broken.get());
    GetScene().FinishConstruction(object);
    animator->SetTrigger("isRun");
    Frames(3);
    // With no usable graph there is no current state, so the name is empty even after a trigger
    // and three frames.
    EXPECT_EQ(animator->CurrentStateName(), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "failed its checks"));
}

}  // namespace
