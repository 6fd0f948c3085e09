/*
 * Feeds small JSON templates through the content loader and checks either the exact error or the
 * exact values that come out. Probe is the component the JSON fills in, and the fixture registers
 * it and writes a shared nested template before each test body. From there a test writes its own
 * file, loads it, and builds it through Prototype, Instantiate or both. The parameterized suite
 * covers content that must be refused, while the single tests cover numeric limits and the order
 * in which nested references, overrides and renames are applied.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/content_error.h"
#include "engine/scene/assets.h"
#include "engine/scene/reflect.h"
#include "engine/scene/template.h"
#include "tests/support/content_folder.h"

// Content the fuzzers found crashing the loader or escaping it with an error other than ContentError.

namespace {

namespace fs = std::filesystem;

// Carries one field for each kind of value the cases below stress: a float, three integer widths,
// a curve, a single reference and a list of references. The list matters most, because reading it
// again can move its elements.
class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe)
public:
    float number = 0.0f;
    int count = 0;
    unsigned char small = 0;
    long long big = 0;
    engine::AnimationCurve curve;
    engine::Ref<engine::GameObject> target;
    std::vector<engine::Ref<engine::GameObject>> items;
};
// The strings are the keys the JSON uses, so renaming one here means changing the templates below
// with it.
void Probe::Reflect(engine::TypeBuilder<Probe>& type) {
    type.Field("number", &Probe::number)
        .Field("count", &Probe::count)
        .Field("small", &Probe::small)
        .Field("big", &Probe::big)
        .Field("curve", &Probe::curve)
        .Field("target", &Probe::target)
        .Field("items", &Probe::items);
}

class ContentFuzzRegressionTest : public testing_support::ContentFolderScene {
protected:
    // The base fixture runs first because Write needs its content folder. Probe has to be
    // registered before a test builds a template, since the JSON refers to it by type name.
    void SetUp() override {
        ContentFolderScene::SetUp();
        engine::RegisterType<Probe>();
        // A part whose own references the files nesting it override.
        Write("parts/holder.template.json", R"({"name": "Holder",
            "components": [{"type": "Probe", "target": "Hand", "items": ["Hand", ""]}],
            "children": [{"name": "Hand"}]})");
    }
};

struct BadContent {
    const char* name;
    const char* text;
    // A piece of the message that must appear in the error, so a case fails if the content is
    // refused for some other reason.
    const char* fragment;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BadContent. Without it a failing case would be printed as raw bytes or pointers.
void PrintTo(const BadContent& content, std::ostream* out) {
    *out << content.name;
}

class BadContentFromFuzzingTest : public ContentFuzzRegressionTest,
                                  public ::testing::WithParamInterface<BadContent> {};

TEST_P(BadContentFromFuzzingTest, FailsWithAContentErrorAndLeavesNothing) {
    Write("bad.template.json", GetParam().text);
    // Takes any callable, so the same checks serve both ways of building. An exception of another
    // type is not caught here and fails the test through GoogleTest, which is what a regression to
    // a non-content error would look like.
    auto expectContentError = [this](auto load) {
        try {
            load();
            ADD_FAILURE() << "expected a content error";
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.File(), "bad.template.json") << error.what();
            EXPECT_NE(std::string(error.what()).find(GetParam().fragment), std::string::npos) << error.what();
        }
    };
    // Load sits inside the callable because the error may come from loading the file or from
    // building it, and either is accepted.
    expectContentError([this] { (void)Load("bad.template.json").Prototype(); });
    // Counted after the prototype attempt, so the comparison at the end measures what the failed
    // Instantiate leaves in the scene.
    const int before = GetScene().ObjectCount();
    expectContentError([this] { engine::Instantiate(Load("bad.template.json")); });
    EXPECT_EQ(GetScene().ObjectCount(), before);
}

// Numbers are picked to pass one limit at a time. -1e400 does not fit a double, 1e300 fits a
// double but not a float or an int, and -3.5e38 is just past the float limit of about 3.4e38.
// 2147483648.0 is one above the largest int, and 9223372036854775808 is one above the largest long
// long though it still fits an unsigned 64-bit integer. The two override cases put a 5 where an
// object belongs. The case names become test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContentFromFuzzingTest,
    ::testing::Values(
        BadContent{"NumberBeyondDouble",
                   R"({"name": "A", "components": [{"type": "Probe", "number": -1e400}]})", "broken JSON"},
        BadContent{
            "CurveKeyObjectWithText",
            R"({"name": "A", "components": [{"type": "Probe", "curve": [{"time": "soon", "value": 1}]}]})",
            "curve key's \"time\""},
        BadContent{"DecimalBeyondAnyInteger",
                   R"({"name": "A", "components": [{"type": "Probe", "count": 1e300}]})",
                   "whole number from -2147483648 to 2147483647"},
        BadContent{"WholeDecimalJustBeyondInt",
                   R"({"name": "A", "components": [{"type": "Probe", "count": 2147483648.0}]})",
                   "whole number"},
        BadContent{"DecimalBeyondFloat", R"({"name": "A", "components": [{"type": "Probe", "number": 1e300}]})",
                   "too large for this field"},
        BadContent{"VectorValueBeyondFloat", R"({"name": "A", "position": [0, -3.5e38, 0]})",
                   "too large for this field"},
        BadContent{"IntegerBeyondSmallType",
                   R"({"name": "A", "components": [{"type": "Probe", "small": 256}]})",
                   "whole number from 0 to 255"},
        BadContent{"NegativeIntoUnsigned", R"({"name": "A", "components": [{"type": "Probe", "small": -1}]})",
                   "whole number from 0 to 255"},
        BadContent{"UnsignedBeyondLongLong",
                   R"({"name": "A", "components": [{"type": "Probe", "big": 9223372036854775808}]})",
                   "whole number"},
        BadContent{
            "OverrideNotAnObject",
            R"({"name": "A", "children": [{"template": "parts/holder.template.json", "overrides": [5]}]})",
            "an override is written"},
        BadContent{"OverrideFieldsNotAnObject",
                   R"({"name": "A", "children": [{"template": "parts/holder.template.json",
                       "overrides": [{"component": "Probe", "fields": 5, "enabled": true}]}]})",
                   "overridden fields of Probe"}),
    [](const ::testing::TestParamInfo<BadContent>& param) { return std::string(param.param.name); });

// The accepting side of the range checks above: the last value inside each limit must still be
// read exactly.
TEST_F(ContentFuzzRegressionTest, WholeNumbersAtTheLimitsOfTheirTypeAreRead) {
    // 255.0 is written as a decimal but has no fractional part, so it counts as a whole number.
    // The curve mixes both spellings of a key, an object with time and value and a pair in an
    // array.
    Write("limits.template.json", R"({"name": "A", "components": [{"type": "Probe", "count": -2147483648,
        "small": 255.0, "big": 9223372036854775807, "curve": [{"time": 1, "value": 2}, [0, 1]]}]})");
    auto* probe = Load("limits.template.json").Prototype().GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, -2147483648);
    EXPECT_EQ(probe->small, 255);
    EXPECT_EQ(probe->big, 9223372036854775807LL);
    ASSERT_EQ(probe->curve.Keys().size(), 2u);
    // The key at time 1 is written first but expected at index 1, after the key at time 0, so keys
    // come out ordered by time and not in file order.
    EXPECT_EQ(probe->curve.Keys()[1].time, 1.0f);
    EXPECT_EQ(probe->curve.Keys()[1].value, 2.0f);
}

// An override re-reads a field whose nested template already left references pending; a list read
// again moves its elements, so those pending assignments pointed into freed storage.
TEST_F(ContentFuzzRegressionTest, OverriddenReferencesReplaceTheNestedTemplatesOwn) {
    // First replaces both the target and the list, and its path "First/Hand" is resolved from the
    // level's root, not from the holder. Second overrides the same list twice, so it goes from the
    // holder's two entries to one and then to four, and the later override must win.
    Write("level.template.json", R"({"name": "Level", "children": [
        {"name": "Other"},
        {"template": "parts/holder.template.json", "name": "First",
         "overrides": [{"component": "Probe",
                        "fields": {"target": "Other", "items": ["Other", "First/Hand", "Other"]}}]},
        {"template": "parts/holder.template.json", "name": "Second",
         "overrides": [{"component": "Probe", "fields": {"items": ["Other"]}},
                       {"component": "Probe",
                        "fields": {"items": ["Second", "Second", "Second", "Other"]}}]}]})");

    // A failed ASSERT inside the lambda leaves only the lambda, so the second call below still
    // runs.
    auto check = [](engine::GameObject& level) {
        engine::GameObject& other = level.GetTransform().Find("Other")->GetGameObject();
        engine::GameObject& first = level.GetTransform().Find("First")->GetGameObject();
        engine::GameObject& second = level.GetTransform().Find("Second")->GetGameObject();
        const Probe& a = *first.GetComponent<Probe>();
        EXPECT_EQ(a.target.Get(), &other);
        ASSERT_EQ(a.items.size(), 3u);
        EXPECT_EQ(a.items[0].Get(), &other);
        EXPECT_EQ(a.items[1].Get(), &first.GetTransform().Find("Hand")->GetGameObject());
        EXPECT_EQ(a.items[2].Get(), &other);
        const Probe& b = *second.GetComponent<Probe>();
        // Second's target must be its own Hand, although First is built from the same file and has
        // a Hand too.
        EXPECT_EQ(b.target.Get(), &second.GetTransform().Find("Hand")->GetGameObject()) << "not overridden";
        ASSERT_EQ(b.items.size(), 4u);
        EXPECT_EQ(b.items[0].Get(), &second);
        EXPECT_EQ(b.items[3].Get(), &other);
    };
    // The same expectations run on the prototype and on an instance. The expected objects are
    // looked up in the tree passed in, so an instance whose references still led into the
    // prototype would fail.
    check(Load("level.template.json").Prototype());
    check(engine::Instantiate(Load("level.template.json")));
}

// Found while making the fuzz seeds valid: the nested file's references resolved only after the outer
// file's overrides had renamed the objects they name.
TEST_F(ContentFuzzRegressionTest, NestedReferencesResolveBeforeOverridesRenameTheirObjects) {
    // The holder refers to its child as "Hand", and the override renames that child to "Grip".
    // Resolving the holder's references after the rename would look for a name that is gone.
    Write("level.template.json", R"({"name": "Level", "children": [
        {"template": "parts/holder.template.json", "name": "First",
         "overrides": [{"path": "Hand", "name": "Grip"}]}]})");
    engine::GameObject& level = engine::Instantiate(Load("level.template.json"));
    // Found under its new name, which shows the rename happened before the references are compared
    // with it.
    engine::Transform* grip = level.GetTransform().Find("First/Grip");
    ASSERT_NE(grip, nullptr);
    const Probe& probe = *level.GetTransform().Find("First")->GetGameObject().GetComponent<Probe>();
    EXPECT_EQ(probe.target.Get(), &grip->GetGameObject());
    ASSERT_EQ(probe.items.size(), 2u);
    EXPECT_EQ(probe.items[0].Get(), &grip->GetGameObject());
}

}  // namespace
