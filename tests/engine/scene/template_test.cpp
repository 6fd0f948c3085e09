/*
 * Builds game objects from JSON templates and scene files and checks fields, references, nesting,
 * overrides and errors. Gadget, FancyGadget and Tuning are the types the content names, and the
 * fixture registers them and writes a gate template and a tuning asset into a temporary folder.
 * Most tests write one more file, load it through AssetDatabase and instantiate it. The database
 * caches what it loads, so the fixture empties it around each test. Failure cases check which
 * file, object and field the error blames and that the scene keeps its object count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/scene/assets.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "tests/support/headless_scene.h"

enum class Size { Big, Average, Small };
// Content writes these values by name, and the error for an unknown name lists them in this order,
// as the BadEnum case expects.
ENGINE_REFLECT_ENUM(Size, Big, Average, Small);

namespace {

namespace fs = std::filesystem;

class Tuning : public engine::Asset {
    ENGINE_ASSET(Tuning)
public:
    float Value = 0.0f;
};
void Tuning::Reflect(engine::TypeBuilder<Tuning>& type) { type.Field("Value", &Tuning::Value); }

// Holds one field for each kind of value a template can fill here, from plain numbers to
// references and assets. The initial values matter where content leaves a field out.
class Gadget : public engine::Component {
    ENGINE_COMPONENT(Gadget)
public:
    float speed = 1.0f;
    int count = 0;
    bool flag = false;
    std::string label;
    Size size = Size::Average;
    engine::Vector3 offset{0.0f};
    engine::Color tint;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::GameObject> other;
    // Content gives the path of an object, but what is stored is the Gadget on that object. An
    // object without one is an error, as the ReferenceWithoutComponent case shows.
    engine::Ref<Gadget> partner;
    std::vector<engine::Ref<engine::GameObject>> items;
    // This pointer and spawn are written in content as file paths and point at objects the asset
    // database holds, so they must not be used after the database is unloaded.
    Tuning* tuning = nullptr;
    engine::Template* spawn = nullptr;
    // Not reflected. Awake sets it to record whether target was already resolved at that moment,
    // which cannot be told afterwards.
    bool awakeSawTarget = false;
    void Awake() override { awakeSawTarget = static_cast<bool>(target); }
};
void Gadget::Reflect(engine::TypeBuilder<Gadget>& type) {
    type.Field("speed", &Gadget::speed)
        .Field("count", &Gadget::count)
        .Field("flag", &Gadget::flag)
        .Field("label", &Gadget::label)
        .Field("size", &Gadget::size)
        .Field("offset", &Gadget::offset)
        .Field("tint", &Gadget::tint)
        .Field("target", &Gadget::target)
        .Field("other", &Gadget::other)
        .Field("partner", &Gadget::partner)
        .Field("items", &Gadget::items)
        .Field("tuning", &Gadget::tuning)
        .Field("spawn", &Gadget::spawn);
}

class FancyGadget : public Gadget {
    ENGINE_COMPONENT(FancyGadget)
public:
    float extra = 0.0f;
};
void FancyGadget::Reflect(engine::TypeBuilder<FancyGadget>& type) {
    // Base links in Gadget's reflected fields, so only the field added here is listed.
    type.Base<Gadget>().Field("extra", &FancyGadget::extra);
}

class TemplateTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::RegisterType<Gadget>();
        engine::RegisterType<FancyGadget>();
        engine::RegisterType<Tuning>();
        // The process id and test name keep tests running at the same time out of each other's
        // files. A parameterized test has a slash in its name, so its root is a folder inside
        // another, and create_directories makes both levels.
        root = fs::temp_directory_path() / ("sizeshift-content-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same name may have left, since LoadAll would
        // pick up stray files.
        fs::remove_all(root);
        fs::create_directories(root);
        // Tests reuse the same relative paths with different text, so a cached object from an
        // earlier test must be dropped before the new root is set.
        engine::AssetDatabase::UnloadAllForTesting();
        engine::AssetDatabase::SetContentRoot(root.string());
        Write("tuning/speed.asset.json", R"({"$class": "Tuning", "Value": 7.5})");
        // The target "Trigger" is a path relative to the gate itself, which lets the file be
        // nested anywhere. Its speed of 2 and position of 5 are the values overrides are compared
        // with later.
        Write("gate.template.json", R"({
            "name": "Gate", "position": [0, 0, 5],
            "components": [{"type": "Gadget", "speed": 2, "target": "Trigger", "label": "gate"}],
            "children": [{"name": "Trigger", "tag": "Finish", "position": [0, 1, 0],
                          "components": [{"type": "FancyGadget", "extra": 3}]}]
        })");
    }
    void TearDown() override {
        // The scene goes first because its gadgets point at assets, then the assets, then the
        // files they came from.
        HeadlessScene::TearDown();
        engine::AssetDatabase::UnloadAllForTesting();
        fs::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before anything loads it.
        std::ofstream(root / path) << text;
    }
    engine::Template& Load(const std::string& path) { return *engine::AssetDatabase::Load<engine::Template>(path); }
    fs::path root;
};

TEST_F(TemplateTest, InstantiatesFieldsReferencesAndNestedOverrides) {
    // Both gates come from one file and differ through their own keys and the overrides. An
    // override with an empty path addresses the nested template's root, while "Trigger" addresses
    // its child. References written here, such as "Gate 1/Trigger", start from the level.
    Write("level.template.json", R"({
        "name": "Level",
        "components": [{"type": "Gadget", "count": 3, "flag": true, "size": "Big", "offset": [1, 2, 3],
                        "tint": "#FF8000", "other": "Gate 1/Trigger", "partner": "Gate 1",
                        "items": ["Gate 1", "Gate 2"], "tuning": "tuning/speed.asset.json",
                        "spawn": "gate.template.json"}],
        "children": [
            {"template": "gate.template.json", "name": "Gate 1", "position": [0, 0, 40]},
            {"template": "gate.template.json", "name": "Gate 2", "position": [0, 0, 80],
             "overrides": [{"path": "", "component": "Gadget", "fields": {"speed": 9}},
                           {"path": "Trigger", "active": false}]}
        ]
    })");
    engine::GameObject& level = engine::Instantiate(Load("level.template.json"));
    // The instance's name is the template's name with "(Clone)" added, while nested objects keep
    // theirs, so the lookups below use plain names.
    EXPECT_EQ(level.GetName(), "Level(Clone)");
    auto* gadget = level.GetComponent<Gadget>();
    ASSERT_NE(gadget, nullptr);
    EXPECT_EQ(gadget->count, 3);
    EXPECT_TRUE(gadget->flag);
    EXPECT_EQ(gadget->size, Size::Big);
    EXPECT_EQ(gadget->offset, engine::Vector3(1, 2, 3));
    // The middle pair of #FF8000 is hex 80, which is 128 of 255, about 0.502.
    EXPECT_NEAR(gadget->tint.g, 128.0f / 255.0f, 1e-6f);
    ASSERT_NE(gadget->tuning, nullptr);
    EXPECT_EQ(gadget->tuning->Value, 7.5f);
    // The same address, not an equal copy: the field and a direct Load share one cached template.
    EXPECT_EQ(gadget->spawn, &Load("gate.template.json"));
    ASSERT_TRUE(gadget->other);
    // The tag is set inside the gate file, so this shows the path reached into the nested
    // template.
    EXPECT_EQ(gadget->other->Tag(), "Finish");
    ASSERT_EQ(gadget->items.size(), 2u);

    engine::Transform* gate1 = level.GetTransform().Find("Gate 1");
    engine::Transform* gate2 = level.GetTransform().Find("Gate 2");
    ASSERT_NE(gate1, nullptr);
    ASSERT_NE(gate2, nullptr);
    EXPECT_EQ(gadget->partner.Get(), gate1->GetGameObject().GetComponent<Gadget>());
    EXPECT_EQ(gate1->GetGameObject().GetComponent<Gadget>()->speed, 2.0f);
    // Gate 1 keeps the file's 2 while Gate 2 has 9, so an override must not change the shared
    // template.
    EXPECT_EQ(gate2->GetGameObject().GetComponent<Gadget>()->speed, 9.0f);
    EXPECT_FALSE(gate2->Find("Trigger")->GetGameObject().ActiveSelf());
    // The position in the level replaces the gate's own (0, 0, 5) and is not added to it, which
    // would give 85.
    EXPECT_EQ(gate2->Position(), engine::Vector3(0, 0, 80));
    // References inside the nested template resolve within it, before Awake.
    auto* gateGadget = gate1->GetGameObject().GetComponent<Gadget>();
    EXPECT_EQ(gateGadget->target.Get(), gate1->Find("Trigger"));
    EXPECT_TRUE(gateGadget->awakeSawTarget);
    EXPECT_EQ(gate1->Find("Trigger")->GetGameObject().GetComponent<FancyGadget>()->extra, 3.0f);
}

// The holder stands at x = 100 while the gate is asked for at x = 1. Reading back 1 and not 101
// shows the parent's offset is not added to the requested position.
TEST_F(TemplateTest, InstantiateAtAPositionUnderAParent) {
    engine::GameObject& holder = Create("Holder");
    holder.GetTransform().SetPosition({100, 0, 0});
    engine::GameObject& gate = engine::Instantiate(Load("gate.template.json"), engine::Vector3(1, 2, 3),
                                                   engine::math::Euler(0, 90, 0), &holder.GetTransform());
    EXPECT_EQ(gate.GetTransform().Parent(), &holder.GetTransform());
    EXPECT_NEAR(gate.GetTransform().Position().x, 1.0f, 1e-4f);
    // A turn of 90 degrees about y swings the forward axis onto x. The tolerance absorbs rounding
    // in the rotation.
    EXPECT_NEAR(gate.GetTransform().Forward().x, 1.0f, 1e-4f);
    EXPECT_EQ(gate.GetName(), "Gate(Clone)");
}

struct BadCase {
    const char* name;
    const char* text;
    // Names from the root down joined by slashes, so a fault in child B of A is reported as "A/B".
    const char* objectPath;
    // Component faults read as type and field, such as "Gadget.speed". Faults in the object itself
    // give just the key, or "components[0]" when the type is unknown.
    const char* field;
    const char* fragment;
};

class BadTemplateTest : public TemplateTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTemplateTest, FailsNamingFileObjectAndFieldAndLeavesNothing) {
    const BadCase& bad = GetParam();
    Write("bad.template.json", bad.text);
    // Compared again after the failure, so an object built before the fault was found and left
    // behind would show.
    const int before = GetScene().ObjectCount();
    try {
        // Load and Instantiate share the try block because broken JSON is refused while loading
        // and the other faults may surface only while building.
        engine::Instantiate(Load("bad.template.json"));
        FAIL() << "expected a content error";
    } catch (const engine::ContentError& error) {
        EXPECT_EQ(error.File(), "bad.template.json") << error.what();
        EXPECT_EQ(error.ObjectPath(), bad.objectPath) << error.what();
        EXPECT_EQ(error.Field(), bad.field) << error.what();
        EXPECT_NE(std::string(error.what()).find(bad.fragment), std::string::npos) << error.what();
    }
    EXPECT_EQ(GetScene().ObjectCount(), before);
}

// In MissingNestedTemplate the child has no name and its template cannot supply one, so the path
// shows "GameObject" in its place. BrokenJson expects an empty object path and field because the
// text fails before an object can be identified. EscapingPath is refused for its form, with a
// different message from a file that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplateTest,
    ::testing::Values(
        BadCase{"UnknownComponent", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
                "A/B", "components[0]", "unknown component 'Nope'"},
        BadCase{"UnknownField", R"({"name": "A", "components": [{"type": "Gadget", "sped": 1}]})", "A",
                "Gadget.sped", "has no field 'sped'"},
        BadCase{"WrongType", R"({"name": "A", "components": [{"type": "Gadget", "speed": "fast"}]})", "A",
                "Gadget.speed", "expected a number"},
        BadCase{"BadEnum", R"({"name": "A", "components": [{"type": "Gadget", "size": "Huge"}]})", "A", "Gadget.size",
                "expected one of Big, Average, Small"},
        BadCase{"DanglingReference", R"({"name": "A", "components": [{"type": "Gadget", "target": "Missing"}]})", "A",
                "Gadget.target", "no object at the path 'Missing'"},
        BadCase{"ReferenceWithoutComponent",
                R"({"name": "A", "components": [{"type": "Gadget", "partner": "B"}], "children": [{"name": "B"}]})",
                "A", "Gadget.partner", "has no Gadget"},
        BadCase{"MissingAsset", R"({"name": "A", "components": [{"type": "Gadget", "tuning": "tuning/none.asset.json"}]})",
                "A", "Gadget.tuning", "does not exist"},
        BadCase{"MissingNestedTemplate", R"({"name": "A", "children": [{"template": "nowhere.template.json"}]})",
                "A/GameObject", "template", "does not exist"},
        BadCase{"EscapingPath", R"({"name": "A", "components": [{"type": "Gadget", "tuning": "../etc/passwd"}]})", "A",
                "Gadget.tuning", "may not leave the content folder"},
        BadCase{"UnknownObjectKey", R"({"name": "A", "colour": 1})", "A", "colour", "unknown key"},
        BadCase{"BrokenJson", R"({"name": "A", )", "", "", "broken JSON"}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.name); });

// A template is parsed on first use; what the quick check at load leaves to the parse (escaped
// surrogate pairs) loads and builds like any other, and broken JSON is refused at load.
TEST_F(TemplateTest, TemplatesTheQuickCheckCannotDecideLoadAndBrokenOnesFailAtLoad) {
    Write("grapes.template.json", R"({"name": "Grapes \ud83c\udf47", "components": [{"type": "Gadget", "label": "g"}]})");
    engine::GameObject& grapes = engine::Instantiate(Load("grapes.template.json"));
    // The surrogate pair d83c df47 stands for the code point U+1F347, whose UTF-8 form is the four
    // bytes expected here.
    EXPECT_EQ(grapes.GetName(), "Grapes \xf0\x9f\x8d\x87(Clone)");
    Write("cut.template.json", R"({"name": "A", "children": [)");
    // Nothing is built from the file, so the error has to come from Load itself.
    try {
        (void)engine::AssetDatabase::Load<engine::Template>("cut.template.json");
        FAIL() << "a broken template must fail when it loads";
    } catch (const engine::ContentError& error) {
        EXPECT_EQ(error.File(), "cut.template.json");
        EXPECT_NE(std::string(error.what()).find("broken JSON"), std::string::npos) << error.what();
    }
}

TEST_F(TemplateTest, PrototypeGivesComponentsOfATemplateWithoutWakingThem) {
    engine::GameObject& prototype = Load("gate.template.json").Prototype();
    auto* gadget = prototype.GetComponent<Gadget>();
    ASSERT_NE(gadget, nullptr);
    EXPECT_EQ(gadget->label, "gate");
    EXPECT_FALSE(gadget->Awakened());
    // The prototype can be read like a built object but is not counted in the scene.
    EXPECT_EQ(GetScene().ObjectCount(), 0);
}

// Load caches by path, and LoadAll searches all folders below the root for one class. The extra
// files test that search: one lies two folders down and one is not valid JSON, which must not stop
// it.
TEST_F(TemplateTest, AssetsLoadOnceAndByClassFromTheWholeTree) {
    Write("deep/er/other.asset.json", R"({"$class": "Tuning", "Value": 1})");
    Write("broken.asset.json", R"({ not json)");
    auto* a = engine::AssetDatabase::Load<Tuning>("tuning/speed.asset.json");
    EXPECT_EQ(a, engine::AssetDatabase::Load<Tuning>("tuning/speed.asset.json"));
    // A class name written with escapes is still found: the search parses what it cannot rule out.
    Write("escaped.asset.json", R"({"$class": "T\u0075ning", "Value": 2})");
    // A file that names the class only inside another class's text is read and left out.
    Write("mentions.asset.json", R"({"$class": "Nothing", "Value": "\"Tuning\""})");
    auto all = engine::AssetDatabase::LoadAll<Tuning>();
    // The three are the fixture's asset, the one in the deep folder and the one with the escaped
    // class name. The broken file and the mere mention are left out.
    EXPECT_EQ(all.size(), 3u);
    // The file is already loaded as a Tuning, and asking for it as another type must throw and not
    // hand back the cached object.
    EXPECT_THROW(engine::AssetDatabase::Load<engine::Template>("tuning/speed.asset.json"), engine::ContentError);
}

TEST_F(TemplateTest, SceneFilesLoadAndReload) {
    // Hub refers to Camera, which is listed after it and is a separate root object, so references
    // in a scene can be resolved only once its objects exist.
    Write("scenes/main.scene.json", R"({"objects": [
        {"name": "Hub", "components": [{"type": "Gadget", "other": "Camera"}]},
        {"name": "Camera", "position": [0, 10, -10]}
    ]})");
    engine::SceneManager::LoadNow("scenes/main.scene.json");
    engine::GameObject* hub = GetScene().Find("Hub");
    ASSERT_NE(hub, nullptr);
    // A Ref turns false when its object is destroyed, so it can be tested after the reload. The
    // raw hub pointer must not be used by then.
    engine::Ref<Gadget> first(hub->GetComponent<Gadget>());
    EXPECT_EQ(first->other->GetName(), "Camera");
    engine::SceneManager::Reload();
    // One frame is run so that the reload has taken effect before the scene is inspected.
    Frames(1);
    EXPECT_FALSE(first) << "the old scene's objects are gone";
    ASSERT_NE(GetScene().Find("Hub"), nullptr);
    // The scene's name is the file name without its folder and without ".scene.json", and it is
    // the same after the reload.
    EXPECT_EQ(GetScene().Name(), "main");
}

}  // namespace
