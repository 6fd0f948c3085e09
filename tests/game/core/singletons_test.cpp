/*
 * Checks how one shared object is found, either as a component in the current scene or as an asset
 * under the content folder. In both cases no candidate gives null and two candidates throw. The
 * two manager components serve as scene candidates and also as targets for reading values by name.
 * The fixtures build on each other: the scene and type registration come first, then a temporary
 * content folder for the asset tests. A last test covers the bounds of the random ranges.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/scene/assets.h"
#include "engine/scene/frame.h"
#include "engine/scene/reflect.h"
#include "game/core/asset_singleton.h"
#include "game/core/core_module.h"
#include "game/core/design_setup.h"
#include "game/core/extension_methods.h"
#include "game/core/ranges.h"
#include "game/core/scene_singleton.h"
#include "game/core/variables.h"
#include "tests/support/headless_scene.h"

class TestManager : public SceneSingleton<TestManager> {
    // The macro also declares Reflect, which is defined further down, so each component class
    // needs such a definition.
    ENGINE_COMPONENT(TestManager)
public:
    int level = 0;
    std::vector<int> scores;
};

// Inherits Instance() from TestManager, so it is looked up as a TestManager and has no separate
// instance of its own.
class SpecialManager : public TestManager {
    ENGINE_COMPONENT(SpecialManager)
public:
    float Level = 0.5f;  // differs from the base's field only in case
    [[nodiscard]] float Bonus() const { return bonus; }
    void SetBonus(const float& value) { bonus = value; }

private:
    float bonus = 2.0f;
};

void TestManager::Reflect(engine::TypeBuilder<TestManager>& type) {
    type.Field("level", &TestManager::level).Field("scores", &TestManager::scores);
}

void SpecialManager::Reflect(engine::TypeBuilder<SpecialManager>& type) {
    // Naming the base lets a lookup continue there when this class has no match. Bonus goes
    // through its getter and setter because the field behind it is private.
    type.Base<TestManager>()
        .Field("Level", &SpecialManager::Level)
        .Property<float>("Bonus", &SpecialManager::Bonus, &SpecialManager::SetBonus);
}

namespace {

class SingletonTest : public testing_support::HeadlessScene {
protected:
    // The types are registered before a test body creates components or loads assets that name
    // them.
    void SetUp() override {
        HeadlessScene::SetUp();
        RegisterCoreTypes();
        engine::RegisterType<TestManager>();
        engine::RegisterType<SpecialManager>();
    }
};

TEST_F(SingletonTest, SceneSingletonIsFoundOnceAndSearchedAgainAfterAReload) {
    // Finding nothing is not remembered: the same call succeeds as soon as a component exists.
    EXPECT_EQ(TestManager::Instance(), nullptr);

    TestManager* first = Create("Manager").AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), first);

    // The reset takes the first manager away, so the cached pointer must be given up and the new
    // scene searched.
    engine::SceneManager::Reset("Reloaded");
    EXPECT_EQ(TestManager::Instance(), nullptr);
    TestManager* second = Create("Manager").AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), second);
}

TEST_F(SingletonTest, TwoCandidatesAreRefusedUntilOneIsGone) {
    Create("First").AddComponent<TestManager>();
    // A subclass counts as a candidate too.
    SpecialManager* special = Create("Second").AddComponent<SpecialManager>();

    EXPECT_THROW((void)TestManager::Instance(), std::logic_error);
    // The second call shows that a refused search leaves neither candidate cached.
    EXPECT_THROW((void)TestManager::Instance(), std::logic_error);

    engine::Destroy(*GetScene().Find("First"));
    // One frame runs so that the removal has been carried out before the candidates are counted
    // again.
    Frames(1);
    EXPECT_EQ(TestManager::Instance(), special);
}

TEST_F(SingletonTest, CachedInstanceIsKeptWhileItLives) {
    TestManager* first = Create("First").AddComponent<TestManager>();
    ASSERT_EQ(TestManager::Instance(), first);

    // The earlier Instance() call has cached the first manager, so this one goes unnoticed. Had
    // both existed before that call, it would have thrown.
    Create("Second").AddComponent<TestManager>();

    EXPECT_EQ(TestManager::Instance(), first);
}

TEST_F(SingletonTest, GetValueReadsRegisteredFieldsLevelByLevel) {
    SpecialManager* special = Create("Manager").AddComponent<SpecialManager>();
    special->level = 3;
    special->scores = {10, 20};

    // A field matches its exact name only, so the base's "level" is found below the class's "Level".
    EXPECT_EQ(ExtensionMethods::GetValue_Imp(special, "level"), nlohmann::json(3));
    EXPECT_EQ(ExtensionMethods::GetValue_Imp(special, "Level"), nlohmann::json(0.5f));
    EXPECT_EQ(ExtensionMethods::GetValue_Imp(special, "LEVEL"), std::nullopt);
    // A property matches ignoring case.
    EXPECT_EQ(ExtensionMethods::GetValue_Imp(special, "bonus"), nlohmann::json(2.0f));
    // The index counts from 0, so 1 picks 20 out of {10, 20}. An index past the end, or one used
    // on a plain number, gives no value instead of throwing.
    EXPECT_EQ(ExtensionMethods::GetValue_Imp(special, "scores", 1), nlohmann::json(20));
    EXPECT_EQ(ExtensionMethods::GetValue_Imp(special, "scores", 2), std::nullopt);
    EXPECT_EQ(ExtensionMethods::GetValue_Imp(special, "level", 0), std::nullopt);
    EXPECT_EQ(ExtensionMethods::GetValue_Imp(special, "missing"), std::nullopt);
    EXPECT_EQ(ExtensionMethods::GetValue_Imp(nullptr, "level"), std::nullopt);
}

// A content folder of its own for each test.
class AssetSingletonTest : public SingletonTest {
protected:
    void SetUp() override {
        SingletonTest::SetUp();
        // The process id and the test name keep runs that happen side by side out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() /
               ("sizeshift_core_assets_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an interrupted run with the same process id may have left behind.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        // The old root has to be read before it is replaced, as TearDown puts it back.
        previousRoot = engine::AssetDatabase::ContentRoot();
        engine::AssetDatabase::SetContentRoot(root.string());
        // Drops assets loaded under the previous root, so that they are not served for this one.
        engine::AssetDatabase::UnloadAllForTesting();
    }
    void TearDown() override {
        engine::AssetDatabase::UnloadAllForTesting();
        engine::AssetDatabase::SetContentRoot(previousRoot);
        std::filesystem::remove_all(root);
        SingletonTest::TearDown();
    }
    void Write(const std::string& path, const std::string& text) {
        // An ofstream does not create folders, so they must exist first. The temporary stream
        // closes at the end of its statement, and the text is on disk when Write returns.
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }

    std::filesystem::path root;
    std::string previousRoot;
};

TEST_F(AssetSingletonTest, DesignSetupIsFoundAnywhereUnderTheContentFolder) {
    EXPECT_EQ(DesignSetup::Instance(), nullptr);

    Write("variables/UnlockCost.asset.json", R"({"$class": "IntVariable", "Value": 250})");
    Write("DesignSetup/DesignSetup.asset.json",
          R"({"$class": "DesignSetup", "unlockCost": "variables/UnlockCost.asset.json"})");
    // The search above ran before these files existed, so the database is cleared to make it look
    // at the folder again.
    engine::AssetDatabase::UnloadAllForTesting();

    DesignSetup* setup = DesignSetup::Instance();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->Path(), "DesignSetup/DesignSetup.asset.json");
    EXPECT_EQ(DesignSetup::Instance(), setup);
    EXPECT_EQ(engine::AssetDatabase::Load<IntVariable>("variables/UnlockCost.asset.json")->Value, 250);
}

// The class tag makes an asset a candidate, not its name or folder, so Copy.asset.json counts as
// well.
TEST_F(AssetSingletonTest, TwoDesignSetupsAreRefused) {
    Write("DesignSetup/DesignSetup.asset.json", R"({"$class": "DesignSetup"})");
    Write("other/Copy.asset.json", R"({"$class": "DesignSetup"})");

    EXPECT_THROW((void)DesignSetup::Instance(), std::logic_error);
}

TEST_F(AssetSingletonTest, VariablesHoldTheirConfiguredValue) {
    Write("v/Multiplier.asset.json", R"({"$class": "FloatVariable", "Value": 0.75})");
    Write("v/Email.asset.json", R"({"$class": "StringVariable", "Value": "support@example.com"})");
    Write("v/Curve.asset.json", R"({"$class": "CurveVariable", "Value": [
        {"time": 0, "value": 1}, {"time": 10, "value": 3}]})");

    EXPECT_FLOAT_EQ(engine::AssetDatabase::Load<FloatVariable>("v/Multiplier.asset.json")->Value, 0.75f);
    EXPECT_EQ(engine::AssetDatabase::Load<StringVariable>("v/Email.asset.json")->Value,
              "support@example.com");
    const CurveVariable* curve = engine::AssetDatabase::Load<CurveVariable>("v/Curve.asset.json");
    // Outside its keys the curve holds the nearest end value: 1 before time 0 and 3 after time 10.
    EXPECT_FLOAT_EQ(curve->Value.Evaluate(-5.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve->Value.Evaluate(50.0f), 3.0f);
}

TEST(RangeTest, IntRangeExcludesItsMaximumAndFloatRangeIncludesBoth) {
    // A fixed seed makes the 500 draws the same on each run.
    engine::Random::Seed(99);
    const IntRange ints(2, 5);
    const FloatRange floats(2.0f, 5.0f);
    EXPECT_EQ(ints.Min(), 2);
    EXPECT_EQ(ints.Max(), 5);
    EXPECT_EQ(floats.Max(), 5.0f);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        seen.insert(ints.RandomValue());
        const float value = floats.RandomValue();
        EXPECT_GE(value, 2.0f);
        EXPECT_LE(value, 5.0f);
    }
    // The exact set shows both that each of the three values turns up and that the maximum 5 does
    // not.
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    // With equal bounds no value lies below the excluded maximum, and the range returns the bound
    // itself.
    EXPECT_EQ(IntRange(4, 4).RandomValue(), 4);
    EXPECT_EQ(FloatRange(1.0f, 1.0f).RandomValue(), 1.0f);
}

}  // namespace
