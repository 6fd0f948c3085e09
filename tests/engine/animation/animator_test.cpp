/*
 * Drives an animator through small state graphs in a headless scene and checks which state it
 * reaches, which triggers are still pending and what pose comes out. The helpers build states,
 * transitions and the character graph, and reduce the difference between two poses to one angle
 * that can be held against a limit. The fixture tests hand the animator a controller, set triggers
 * or flags, run frames and then look; triggers are acted on when frames run, so the frame counts
 * are part of what is tested. The clip tests at the end need no scene: they sample clips at chosen
 * times and check that ends, starts and bone order fit together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/meshes/humanoid.h"
#include "engine/scene/transform.h"
#include "tests/support/headless_scene.h"

namespace {

using engine::AnimationClipKind;
using engine::AnimatorStateDefinition;
using engine::AnimatorTransitionDefinition;

constexpr float Frame = 1.0f / 60.0f;

AnimatorStateDefinition State(std::string name, AnimationClipKind clip) {
    AnimatorStateDefinition state;
    state.name = std::move(name);
    state.clip = clip;
    // Looping follows the clip's own description, so a test graph cannot loop a clip that is meant
    // to play once and hold.
    state.loop = engine::GetClipInfo(clip).looping;
    return state;
}

// An empty trigger makes a transition that waits for no trigger; the caller then sets an exit time
// or a flag on the result, as the character graph does for "Revive" and "tired".
AnimatorTransitionDefinition Transition(std::string from, std::string to, std::string trigger,
                                        float duration = 0.2f) {
    AnimatorTransitionDefinition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    transition.trigger = std::move(trigger);
    transition.duration = duration;
    return transition;
}

// The shape of the game's character graph.
std::unique_ptr<engine::AnimatorController> CharacterController() {
    auto controller = std::make_unique<engine::AnimatorController>();
    AnimatorTransitionDefinition reviveEnds = Transition("Revive", "Run", "");
    // Counted in lengths of the clip, not in seconds: the exit time test still finds the animator
    // in Revive after 1.3 s and in Run by 1.5 s.
    reviveEnds.exitTime = 1.0f;
    AnimatorTransitionDefinition tired = Transition("Run", "Idle", "");
    tired.flag = "tired";
    std::vector<AnimatorTransitionDefinition> transitions = {
        Transition("Any", "Run", "isRun"),         Transition("Any", "Death", "isDeath", 0.1f),
        Transition("Death", "Revive", "isRevive"), reviveEnds,
        Transition("Any", "Dance", "isDance"),     tired,
    };
    // Names Idle as the default state, which is where the animator starts and where it returns
    // when its object is hidden and shown again.
    controller->SetGraph(
        {State("Idle", AnimationClipKind::Idle), State("Run", AnimationClipKind::Run),
         State("Death", AnimationClipKind::Death), State("Revive", AnimationClipKind::Revive),
         State("Dance", AnimationClipKind::Dance)},
        transitions, "Idle");
    return controller;
}

// Angle in degrees of the rotation that leads from one orientation to the other. A quaternion and
// its negative are the same rotation, so the sign of the dot product is dropped. For a quarter
// turn the dot product is about 0.707, acos gives 45 degrees, and doubling gives 90.
float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    // Rounding can lift the dot product of two equal unit quaternions slightly above 1, where acos
    // returns NaN; the cap turns that into an angle of zero.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return 2.0f * std::acos(d) * engine::math::Rad2Deg;
}

// The largest turn of any bone between two poses, in degrees.
float LargestBoneTurn(const engine::AnimatorPose& a, const engine::AnimatorPose& b) {
    float largest = 0.0f;
    for (size_t i = 0; i < a.rotations.size(); ++i) {
        largest = std::max(largest, AngleBetween(a.rotations[i], b.rotations[i]));
    }
    return largest;
}

// Gives each test a fresh animator on the character graph. The fixture owns the controller and the
// animator gets a plain pointer to it; tests that need another graph build their own and switch
// with SetController.
class AnimatorTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        // Done before the first AddComponent of an animator, after the base class has set up the
        // scene.
        engine::RegisterAnimationTypes();
        controller = CharacterController();
        animator = Create("Giant").AddComponent<engine::Animator>();
        animator->SetController(controller.get());
    }

    std::unique_ptr<engine::AnimatorController> controller;
    engine::Animator* animator = nullptr;
};

// Both transitions listen to the same trigger, so a trigger that outlived its first use would send
// the animator straight back. Ten frames is an even number on purpose of the check: one move per
// frame would end in A again and fail, while an odd count would end in B and look right.
TEST_F(AnimatorTest, ATriggerIsTakenByOneTransitionOnly) {
    auto pingPong = std::make_unique<engine::AnimatorController>();
    // No default state is named, so the graph starts in the first state of the list; the expected
    // moves depend on starting in A.
    pingPong->SetGraph({State("A", AnimationClipKind::Idle), State("B", AnimationClipKind::Run)},
                       {Transition("A", "B", "step", 0.0f), Transition("B", "A", "step", 0.0f)});
    animator->SetController(pingPong.get());

    animator->SetTrigger("step");
    Frames(10);
    EXPECT_TRUE(animator->IsInState("B"));
    EXPECT_FALSE(animator->IsTriggerSet("step"));

    animator->SetTrigger("step");
    Frames(10);
    EXPECT_TRUE(animator->IsInState("A"));
}

// A trigger no transition can take yet stays pending instead of being dropped, and is used as soon
// as a fitting state is reached.
TEST_F(AnimatorTest, ATriggerWaitsUntilAStateCanTakeItOrItIsReset) {
    Frames(1);
    animator->SetTrigger("isRevive");  // only Death goes on to Revive
    Frames(5);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->IsTriggerSet("isRevive"));

    animator->SetTrigger("isDeath");
    // One frame takes one transition at most: isRevive is already pending when Death is entered,
    // yet Revive follows only on the next frame, while the fade into Death is still running.
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Death"));
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Revive"));

    animator->Play("Run");
    animator->SetTrigger("isRevive");
    // Three frames are enough for a pending isRevive to lead on from Death, so ending in Death
    // shows that the reset removed it.
    animator->ResetTrigger("isRevive");
    animator->SetTrigger("isDeath");
    Frames(3);
    EXPECT_TRUE(animator->IsInState("Death"));
    EXPECT_FALSE(animator->IsTriggerSet("isRevive"));
}

TEST_F(AnimatorTest, UnknownNamesAreIgnored) {
    animator->SetTrigger("isJump");
    animator->SetBool("isJump", true);
    // Were this taken as the trigger, the transition from Any would leave Idle and the state check
    // below would fail.
    animator->SetBool("isRun", true);  // a trigger's name is not a flag
    animator->CrossFade("Swim", 0.2f);
    Frames(3);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->IsTriggerSet("isJump"));
    EXPECT_FALSE(animator->GetBool("isJump"));

    // An animator without a controller must accept triggers and frames, and reports an empty state
    // name.
    engine::Animator* bare = Create("Bare").AddComponent<engine::Animator>();
    bare->SetTrigger("isRun");
    Frames(1);
    EXPECT_EQ(bare->CurrentStateName(), "");
}

TEST_F(AnimatorTest, TransitionsFromAnyStateAndFromNamedStates) {
    struct Case {
        const char* start;
        const char* trigger;
        const char* expected;
    };
    // The last two rows are the negative cases: isRevive leads on from Death alone, so Run and
    // Dance stay where they are.
    const Case cases[] = {
        {"Idle", "isDeath", "Death"},    {"Run", "isDeath", "Death"}, {"Dance", "isRun", "Run"},
        {"Death", "isRevive", "Revive"}, {"Run", "isRevive", "Run"},  {"Dance", "isRevive", "Dance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + c.trigger);
        // Starts each case afresh, so that neither the state nor the fade of the previous case
        // carries over.
        animator->Rebind();
        animator->Play(c.start);
        animator->SetTrigger(c.trigger);
        Frames(2);
        EXPECT_TRUE(animator->IsInState(c.expected)) << "in " << animator->CurrentStateName();
    }
}

TEST_F(AnimatorTest, ATriggerForThePlayingStateRestartsItOnlyWhenAllowed) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "restart allowed" : "restart not allowed");
        auto graph = std::make_unique<engine::AnimatorController>();
        AnimatorTransitionDefinition run = Transition("Any", "Run", "isRun");
        // Decides whether a transition from Any may lead to the state that is already playing.
        // Either way the trigger has to be used up.
        run.canTransitionToSelf = allowed;
        graph->SetGraph({State("Idle", AnimationClipKind::Idle), State("Run", AnimationClipKind::Run),
                         State("Death", AnimationClipKind::Death)},
                        {run, Transition("Any", "Death", "isDeath")});
        animator->SetController(graph.get());
        animator->SetTrigger("isRun");
        Seconds(1.0f);
        const float before = animator->StateTime();

        animator->SetTrigger("isRun");
        Frames(1);
        EXPECT_FALSE(animator->IsTriggerSet("isRun"));
        EXPECT_TRUE(animator->IsInState("Run"));
        // Before the second trigger the state has run for about a second. A restart drops the time
        // to near zero, so it is smaller than before; without one it grows by a frame. The
        // comparison must therefore come out equal to the allowed flag.
        EXPECT_EQ(animator->StateTime() < before, allowed);

        // A repeated trigger must not linger and pull a later state back to running.
        animator->SetTrigger("isDeath");
        Frames(5);
        EXPECT_TRUE(animator->IsInState("Death"));
    }
}

// Covers the two kinds of transition that need no trigger: one taken when the clip reaches its
// exit time, one taken while a flag is true.
TEST_F(AnimatorTest, ExitTimeAndFlagsLeadOnWithoutTriggers) {
    animator->Play("Revive");
    Seconds(1.3f);
    EXPECT_TRUE(animator->IsInState("Revive"));
    Seconds(0.2f);
    EXPECT_TRUE(animator->IsInState("Run"));

    // Writing false must not count as a request; only the value true leads from Run to Idle.
    animator->SetBool("tired", false);
    Frames(5);
    EXPECT_TRUE(animator->IsInState("Run"));
    animator->SetBool("tired", true);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->GetBool("tired"));  // flags stay as set
}

TEST_F(AnimatorTest, CrossFadeWeightRisesEasedOverTheDuration) {
    // Shows one idle pose first. Without it there is nothing to fade from, and the run would start
    // at full weight, as the test of the object shown again expects.
    Frames(1);
    animator->SetTrigger("isRun");  // fades over 0.2 s
    Frames(1);
    ASSERT_TRUE(animator->IsInTransition());
    // The frame that takes the trigger begins the fade at weight zero, so the twelve frames that
    // follow cover the full 0.2 s.
    EXPECT_FLOAT_EQ(animator->CurrentStateWeight(), 0.0f);

    std::vector<float> weights;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        weights.push_back(animator->CurrentStateWeight());
    }
    // 6 frames are 0.1 s: half way, where the ease in and out is exactly one half.
    EXPECT_NEAR(weights[5], 0.5f, 1e-4f);
    for (size_t i = 1; i < weights.size(); ++i) {
        EXPECT_GT(weights[i], weights[i - 1]);
    }
    // Slow at both ends, fast in the middle.
    EXPECT_LT(weights[0], 1.0f / 12.0f);
    // A linear fade would add 1/12, about 0.083, on every frame. With the curve 3t² - 2t³, for
    // example, the first frame adds about 0.020 and the sixth about 0.124.
    EXPECT_GT(weights[5] - weights[4], weights[0]);
    // A thirteenth frame, so the result does not hang on whether twelve float steps add up to
    // exactly 0.2 s.
    Frames(1);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(animator->CurrentStateWeight(), 1.0f);
}

TEST_F(AnimatorTest, PosesMoveSmoothlyThroughTransitionsAndInterruptions) {
    // A pop shows as a bone turning far in one frame. Running knees turn about 11 degrees a frame
    // and a 0.1 s fade into a fall about 20; a switch without a fade jumps much further.
    struct Step {
        const char* trigger;
        int frames;
    };
    // Several steps are shorter than the fade they start: isRun comes 4 frames into the 6-frame
    // fade to Death, and isDeath 3 frames into the 12-frame fade to Run. The 100 frames after
    // isRevive, about 1.67 s, also outlast that clip, so the change to Run at its exit time is
    // measured too.
    const Step steps[] = {{"isRun", 40},     {"isDeath", 4},  {"isRun", 3}, {"isDeath", 90},
                          {"isRevive", 100}, {"isDance", 30}, {"isRun", 10}};
    const auto largestStep = [&](engine::Animator& subject) {
        // Makes sure a pose has been shown, both as the first one to compare with and so that the
        // first trigger fades.
        Frames(1);
        engine::AnimatorPose last = subject.Pose();
        float largest = 0.0f;
        for (const Step& step : steps) {
            subject.SetTrigger(step.trigger);
            for (int i = 0; i < step.frames; ++i) {
                Frames(1);
                largest = std::max(largest, LargestBoneTurn(last, subject.Pose()));
                // Body offsets of a 1-unit hip: 1 cm counts like a degree.
                largest =
                    std::max(largest, glm::length(subject.Pose().rootOffset - last.rootOffset) * 100.0f);
                last = subject.Pose();
            }
        }
        return largest;
    };
    EXPECT_LT(largestStep(*animator), 25.0f);

    // The counter-check: the same steps on a graph without fades must exceed 40. Otherwise the
    // limit of 25 above could pass simply because the measure does not notice a pop.
    auto cuts = std::make_unique<engine::AnimatorController>();
    std::vector<AnimatorTransitionDefinition> transitions;
    for (const auto& source :
         {Transition("Any", "Run", "isRun"), Transition("Any", "Death", "isDeath"),
          Transition("Death", "Revive", "isRevive"), Transition("Any", "Dance", "isDance")}) {
        // Elements of an initializer list are const, so the duration is changed on a copy.
        AnimatorTransitionDefinition cut = source;
        cut.duration = 0.0f;
        transitions.push_back(cut);
    }
    cuts->SetGraph({State("Idle", AnimationClipKind::Idle), State("Run", AnimationClipKind::Run),
                    State("Death", AnimationClipKind::Death), State("Revive", AnimationClipKind::Revive),
                    State("Dance", AnimationClipKind::Dance)},
                   transitions, "Idle");
    animator->SetController(cuts.get());
    EXPECT_GT(largestStep(*animator), 40.0f);
}

// Disabling pauses the animator: time, pose and state stand still, but a trigger set meanwhile is
// kept and taken on the first frame after enabling.
TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPoseAndGoesOnWhenEnabled) {
    animator->SetTrigger("isRun");
    Seconds(0.5f);
    // A copy, since the pose is compared with the animator's later one; a reference could end up
    // compared with itself.
    const engine::AnimatorPose held = animator->Pose();
    const float time = animator->StateTime();

    animator->SetEnabled(false);
    animator->SetTrigger("isDeath");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(animator->StateTime(), time);
    EXPECT_EQ(LargestBoneTurn(held, animator->Pose()), 0.0f);
    EXPECT_TRUE(animator->IsInState("Run"));

    animator->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Death"));
}

// Hiding the object differs from disabling the component: showing it again starts over in the
// default state and drops pending triggers.
TEST_F(AnimatorTest, AShownAgainObjectStartsOverInTheDefaultState) {
    animator->SetTrigger("isRun");
    Frames(2);
    animator->SetTrigger("isRevive");
    animator->GetGameObject().SetActive(false);
    Frames(2);
    animator->GetGameObject().SetActive(true);
    // Checked before any frame runs, so the reset has to happen on showing the object and not at
    // the next update.
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->IsTriggerSet("isRevive"));

    // The model swap sets its trigger right after showing the model: it takes, and since no
    // idle pose was shown yet, the model runs at once instead of fading in from standing.
    animator->GetGameObject().SetActive(false);
    animator->GetGameObject().SetActive(true);
    animator->SetTrigger("isRun");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Run"));
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_GT(
        AngleBetween(animator->Pose().Rotation(engine::HumanoidBone::LowerArmLeft), engine::math::Identity()),
        50.0f);  // elbows bent like a runner's

    // Once shown, the next trigger fades.
    animator->SetTrigger("isDeath");
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition());
}

// The state time advances by frame time times animator speed times state speed. Thirty frames are
// 0.5 s, so 2 x 1 gives 1.0, 1 x 1.5 gives 0.75, and a speed of 0 leaves the time at zero.
TEST_F(AnimatorTest, SpeedsScaleTheStateTime) {
    struct Case {
        float animatorSpeed;
        float stateSpeed;
        float expected;
    };
    for (const Case c :
         {Case{1.0f, 1.0f, 0.5f}, Case{2.0f, 1.0f, 1.0f}, Case{1.0f, 1.5f, 0.75f}, Case{0.0f, 1.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.animatorSpeed << " x " << c.stateSpeed);
        AnimatorStateDefinition run = State("Run", AnimationClipKind::Run);
        run.speed = c.stateSpeed;
        auto graph = std::make_unique<engine::AnimatorController>();
        graph->SetGraph({run}, {});
        animator->SetController(graph.get());
        animator->SetSpeed(c.animatorSpeed);
        Frames(30);
        EXPECT_NEAR(animator->StateTime(), c.expected, 1e-4f);
    }
}

TEST_F(AnimatorTest, SceneryClipsMoveTheObjectOnTopOfOtherMotion) {
    auto graph = std::make_unique<engine::AnimatorController>();
    AnimatorTransitionDefinition action = Transition("Any", "Action", "isAction", 0.0f);
    // No transition leaves Action, so the second trigger arrives while that state is still current
    // and needs this to play the clip again.
    action.canTransitionToSelf = true;
    graph->SetGraph({State("Still", AnimationClipKind::None), State("Action", AnimationClipKind::Action)},
                    {action});
    engine::GameObject& sign = Create("Sign");
    sign.GetTransform().SetLocalPosition({1, 2, 3});
    auto* scenery = sign.AddComponent<engine::Animator>();
    scenery->SetController(graph.get());

    scenery->SetTrigger("isAction");
    Seconds(0.1f);
    EXPECT_GT(AngleBetween(sign.GetTransform().LocalRotation(), engine::math::Identity()), 1.0f);
    EXPECT_GT(sign.GetTransform().LocalPosition().y, 2.0f);

    // Moves the object in the middle of the clip. The clip has to add its offset to whatever
    // position it finds: x ends at 1 + 5 = 6, and y and z return to 2 and 3. Writing back a
    // remembered start position would lose the 5.
    sign.GetTransform().Translate({5, 0, 0}, engine::Space::World);
    Seconds(1.5f);
    const engine::Vector3 end = sign.GetTransform().LocalPosition();
    EXPECT_NEAR(end.x, 6.0f, 1e-4f);
    EXPECT_NEAR(end.y, 2.0f, 1e-4f);
    EXPECT_NEAR(end.z, 3.0f, 1e-4f);
    EXPECT_LT(AngleBetween(sign.GetTransform().LocalRotation(), engine::math::Identity()), 0.01f);

    // Every contact plays it again.
    scenery->SetTrigger("isAction");
    Seconds(0.1f);
    EXPECT_GT(AngleBetween(sign.GetTransform().LocalRotation(), engine::math::Identity()), 1.0f);
}

// The animator finds the skinned mesh on a child object and writes its pose there, with the root
// offset scaled by the hip height, so one clip fits figures of different size.
TEST_F(AnimatorTest, PosesTheSkinnedMeshBelowItScaledToItsHips) {
    engine::GameObject& model = Create("SmallDefault");
    engine::GameObject& body = Create("Body", &model.GetTransform());
    auto* skin = body.AddComponent<engine::SkinnedMeshRenderer>();
    skin->SetFigure(engine::HumanoidFigure::SmallMan);
    // The rest height of bone 0, the pelvis, is the scale expected below. A hip at 0.5, for
    // instance, would sink by 0.41 at the end of the fall.
    const float hip = skin->GetSkeleton().bones[0].restPosition.y;
    ASSERT_LT(hip, 0.6f);  // a small man, far from the default of 1
    auto* man = model.AddComponent<engine::Animator>();
    man->SetController(controller.get());
    EXPECT_EQ(man->Skin(), skin);

    man->SetTrigger("isDeath");
    Seconds(2.0f);
    EXPECT_NEAR(skin->RootOffset().y, -0.82f * hip, 1e-4f);
    const auto rotations = skin->BoneRotations();
    for (int bone = 0; bone < engine::HumanoidBoneCount; ++bone) {
        EXPECT_LT(AngleBetween(rotations[static_cast<size_t>(bone)],
                               man->Pose().rotations[static_cast<size_t>(bone)]),
                  1e-3f);
    }
    EXPECT_GT(AngleBetween(rotations[0], engine::math::Identity()), 80.0f);  // lying, the pelvis turned back

    // A set hip height wins over the skeleton's.
    man->SetHipHeight(2.0f);
    // The new height applies to the pose already being held: the offset becomes -1.64 without a
    // new trigger.
    Frames(1);
    EXPECT_NEAR(skin->RootOffset().y, -0.82f * 2.0f, 1e-4f);

    // Held while disabled, whatever else is asked.
    man->SetEnabled(false);
    man->SetTrigger("isRun");
    const engine::Quaternion held = skin->BoneRotations()[0];
    Seconds(0.5f);
    EXPECT_EQ(skin->BoneRotations()[0], held);

    // Scenery controllers leave a skin alone.
    auto scenery = std::make_unique<engine::AnimatorController>();
    scenery->SetGraph({State("Still", AnimationClipKind::None), State("Sway", AnimationClipKind::Sway)},
                      {Transition("Any", "Sway", "isAction")});
    man->SetEnabled(true);
    // No frame may run between enabling and this switch. The isRun set while disabled is still
    // pending, and a frame on the old controller would take it and turn the bones compared with
    // the held rotation.
    man->SetController(scenery.get());
    man->SetTrigger("isAction");
    Seconds(0.5f);
    EXPECT_EQ(skin->BoneRotations()[0], held);
}

TEST(AnimationClips, LoopsJoinUpOneShotsHoldAndPosesStayValid) {
    using K = AnimationClipKind;
    for (const K kind :
         {K::Idle, K::Run, K::Death, K::Fall, K::Dance, K::Climb, K::Revive, K::Action, K::Bounce, K::Sway}) {
        SCOPED_TRACE(std::string(engine::EnumName(kind)));
        const engine::ClipInfo info = engine::GetClipInfo(kind);
        engine::AnimatorPose a;
        engine::AnimatorPose b;
        // Runs to twice the clip's length, so it also samples the second round of a loop and the
        // held end of a one-shot.
        for (float t = 0.0f; t <= info.length * 2.0f; t += 0.05f) {
            engine::SampleClip(kind, t, {}, a);
            for (const engine::Quaternion& q : a.rotations) {
                ASSERT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) &&
                            std::isfinite(q.z));
                ASSERT_NEAR(glm::length(q), 1.0f, 1e-4f);
            }
            // Lengths are never negative, so the sum is finite only if both offsets are.
            ASSERT_TRUE(std::isfinite(glm::length(a.rootOffset) + glm::length(a.objectOffset)));
        }
        engine::SampleClip(kind, info.length - 1e-4f, {}, a);
        // Just before its end, a loop must match its own start, and a one-shot must match the pose
        // it still holds 3 s later.
        engine::SampleClip(kind, info.looping ? 0.0f : info.length + 3.0f, {}, b);
        EXPECT_LT(LargestBoneTurn(a, b), 0.5f);
        EXPECT_LT(glm::length(a.rootOffset - b.rootOffset) + glm::length(a.objectOffset - b.objectOffset),
                  1e-3f);
    }
}

// Rotations pass from pose to skin by index, so the enum, the names and the skeleton must agree in
// order; a bone moved in just one of them would turn the wrong limb. FindBone must undo BoneName,
// and an unknown name yields Count.
TEST(AnimationClips, BonesMatchTheRenderersHumanoidByNameAndOrder) {
    for (const auto& style :
         {engine::meshes::HumanoidStyle::Giant(), engine::meshes::HumanoidStyle::SmallMan()}) {
        const engine::meshes::Skeleton skeleton = engine::meshes::BuildHumanoid(style).skeleton;
        ASSERT_EQ(skeleton.Count(), engine::HumanoidBoneCount);
        for (int i = 0; i < skeleton.Count(); ++i) {
            EXPECT_EQ(engine::BoneName(i), skeleton.bones[static_cast<size_t>(i)].name);
            EXPECT_EQ(engine::FindBone(skeleton.bones[static_cast<size_t>(i)].name),
                      static_cast<engine::HumanoidBone>(i));
        }
    }
    EXPECT_EQ(engine::FindBone("Tail"), engine::HumanoidBone::Count);
}

// Checks the joints of the sequence fall, get up, run on: Revive has to begin in the pose Death
// ends in, and end upright with no offset left.
TEST(AnimationClips, DeathEndsLyingOnTheBackAndReviveEndsStanding) {
    engine::AnimatorPose lying;
    // Five seconds is past the end of this one-shot clip, so the sample is its held last pose. The
    // second value in braces is the hip height that scales the offset.
    engine::SampleClip(AnimationClipKind::Death, 5.0f, {1.0f, 2.0f}, lying);
    // The pelvis turned back by about a right angle: its up axis points backwards.
    const engine::Vector3 up = lying.Rotation(engine::HumanoidBone::Pelvis) * engine::Vector3(0, 1, 0);
    // Allows the pelvis to be about 18 degrees off pointing straight back.
    EXPECT_LT(up.z, -0.95f);
    EXPECT_NEAR(lying.rootOffset.y, -0.82f * 2.0f, 1e-4f);  // offsets scale with the hip height

    engine::AnimatorPose start;
    engine::SampleClip(AnimationClipKind::Revive, 0.0f, {1.0f, 2.0f}, start);
    EXPECT_LT(LargestBoneTurn(lying, start), 0.5f);
    engine::AnimatorPose standing;
    engine::SampleClip(AnimationClipKind::Revive, 5.0f, {1.0f, 2.0f}, standing);
    EXPECT_LT(AngleBetween(standing.Rotation(engine::HumanoidBone::Pelvis), engine::math::Identity()), 0.5f);
    EXPECT_LT(glm::length(standing.rootOffset), 1e-3f);
}

}  // namespace
