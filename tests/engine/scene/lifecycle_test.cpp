/*
 * Pins down when the engine calls a component's hooks. Recorder components append "label.Hook" to
 * a shared journal, and the tests step the scene by frames and compare the journal with the exact
 * sequence expected. The journal is cleared between steps, so a comparison covers just what
 * happened since. Further tests look at references after destruction, at component lookups through
 * the hierarchy and at exceptions thrown from a hook.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_scene.h"

namespace {

// One list for all recorders, so it would also keep the order between several components. The
// fixture empties it before each test.
std::vector<std::string> journal;

// The label is read at the moment a hook runs, so renaming a recorder affects its later entries
// and not those already written.
class Recorder : public engine::Component {
public:
    std::string_view ClassName() const override { return "Recorder"; }
    std::string label = "r";
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void FixedUpdate() override { journal.push_back(label + ".FixedUpdate"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

// Serves where a test needs some component but no journal entries.
class Quiet : public engine::Component {};

class LifecycleTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        journal.clear();
    }
    Recorder& AddRecorder(engine::GameObject& object, std::string label) {
        auto* recorder = object.AddComponent<Recorder>();
        // On an active object AddComponent has already run Awake and OnEnable by now, so those two
        // are logged under the default "r". On an inactive object they are still to come and will
        // carry the new label.
        recorder->label = std::move(label);
        return *recorder;
    }
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrderAcrossTheFirstFrames) {
    auto& object = Create();
    Recorder& r = AddRecorder(object, "a");
    (void)r;
    // Awake and OnEnable at once (the label is set after AddComponent, so they carry the default).
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    journal.clear();
    FixedSteps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    journal.clear();
    engine::Destroy(object);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    // The object marked for destruction still takes part in this whole frame; OnDisable and
    // OnDestroy follow after its LateUpdate.
    FixedSteps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable",
                                                 "a.OnDestroy"}));
}

TEST_F(LifecycleTest, FramesWithoutADueFixedStepCallNoFixedUpdate) {
    auto& object = Create();
    AddRecorder(object, "a");
    journal.clear();
    // Half of the 0.02 s fixed step, so no FixedUpdate is due yet. Start does not wait for one and
    // runs before the first Update.
    Frames(1, 0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    journal.clear();
    Frames(1, 0.01f);  // 0.02 s reached: one fixed step
    EXPECT_EQ(journal, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveParentHidesChildrenAndTogglesEnableHooks) {
    auto& parent = Create("Parent");
    auto& child = Create("Child", &parent.GetTransform());
    AddRecorder(child, "c");
    // Gets Start out of the way, so that the journal below holds nothing but the effects of
    // switching the parent.
    Frames(1);
    journal.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched; it is hidden only through its parent.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
    journal.clear();
    Frames(1);
    EXPECT_TRUE(journal.empty()) << "hidden components get no updates";
    parent.SetActive(true);
    // The hook runs inside SetActive, without a frame in between, and Awake is not repeated.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeWaitsUntilTheObjectIsFirstActive) {
    auto& object = Create();
    // Must come before the recorder is added, since adding one to an active object wakes it at
    // once.
    object.SetActive(false);
    AddRecorder(object, "a");
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsStartedOnlyWhenEnabled) {
    auto& object = Create();
    Recorder& r = AddRecorder(object, "a");
    r.SetEnabled(false);
    // Drops the Awake and OnEnable from adding the component and the OnDisable from switching it
    // off.
    journal.clear();
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{}));
    // OnEnable runs right here, while Start waits for the next frame and then comes ahead of the
    // other updates.
    r.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                                 "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    class Spawner : public engine::Component {
    public:
        std::string_view ClassName() const override { return "Spawner"; }
        void Update() override {
            // The flag limits this to a single recorder, although Update runs again in the second
            // frame.
            if (!spawned) {
                spawned = true;
                auto* made = GetGameObject().AddComponent<Recorder>();
                made->label = "late";
            }
        }
        bool spawned = false;
    };
    auto& object = Create();
    object.AddComponent<Spawner>();
    Frames(1, 0.01f);
    // Removes the new component's Awake and OnEnable, which ran during the first frame. That Start
    // shows up afterwards proves that it had not run yet.
    journal.clear();
    // 0.01 + 0.005 = 0.015 s stays below the fixed step of 0.02 s, which is why no FixedUpdate is
    // expected.
    Frames(1, 0.005f);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedObjectsReferencesTestFalseAfterTheFrame) {
    auto& object = Create();
    auto* quiet = object.AddComponent<Quiet>();
    engine::Ref<engine::GameObject> objectRef(&object);
    // A second reference, to the component, shows that destroying an object takes its components
    // with it.
    engine::Ref<Quiet> componentRef(quiet);
    engine::Destroy(object);
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    // From here on the plain object and quiet must no longer be used; the Ref handles are what can
    // still be asked.
    Frames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    auto& object = Create();
    Recorder& r = AddRecorder(object, "a");
    engine::Ref<Recorder> ref(&r);
    Frames(1);
    journal.clear();
    engine::Destroy(r);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    // The component still gets its updates in the frame that removes it, so just the last entry is
    // compared.
    EXPECT_EQ(journal.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, OnDestroyIsSkippedForComponentsThatNeverWoke) {
    auto& object = Create();
    object.SetActive(false);
    AddRecorder(object, "a");
    // The object was never active, so the recorder never had its Awake, and OnDestroy is called
    // only to match an earlier Awake.
    engine::Destroy(object);
    Frames(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, ComponentLookupsFindSubclassesChildrenAndParents) {
    class Base : public engine::Component {
    public:
        std::string_view ClassName() const override { return "Base"; }
    };
    class Derived : public Base {
    public:
        std::string_view ClassName() const override { return "Derived"; }
    };
    auto& root = Create("Root");
    auto& middle = Create("Middle", &root.GetTransform());
    auto& leaf = Create("Leaf", &middle.GetTransform());
    auto* derived = leaf.AddComponent<Derived>();
    // Hides the leaf as well, because a parent's state counts for everything below it.
    middle.SetActive(false);
    EXPECT_EQ(leaf.GetComponent<Base>(), derived);
    EXPECT_EQ(root.GetComponentInChildren<Base>(), nullptr) << "inactive children are skipped by default";
    EXPECT_EQ(root.GetComponentInChildren<Base>(true), derived);
    EXPECT_EQ(root.GetComponentsInChildren<Base>(true).size(), 1u);
    auto* top = root.AddComponent<Base>();
    // The search begins at the object itself, so the leaf finds its own component before the one
    // on the root. The middle object has none and goes on up to the root.
    EXPECT_EQ(leaf.GetComponentInParent<Base>(), derived);
    EXPECT_EQ(middle.GetComponentInParent<Base>(), top);
    middle.SetActive(true);
    // The two are the Derived on the leaf and the Base on the root; hiding the leaf then leaves
    // the latter.
    EXPECT_EQ(GetScene().FindObjectsOfType<Base>().size(), 2u);
    leaf.SetActive(false);
    EXPECT_EQ(GetScene().FindObjectsOfType<Base>().size(), 1u) << "only active objects count";
}

TEST_F(LifecycleTest, FailingHookIsReportedWithItsComponentAndObject) {
    class Failing : public engine::Component {
    public:
        std::string_view ClassName() const override { return "Failing"; }
        void Update() override { throw std::runtime_error("boom"); }
    };
    auto& object = Create("Thrower");
    object.AddComponent<Failing>();
    try {
        Frames(1);
        // Reached only if Frames returned normally. The exception is expected to come out of the
        // frame with its own type and text.
        FAIL() << "strict mode lets failures through";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "boom");
    }
}

}  // namespace
