/*
 * Tests how the giant changes size and colour. A hub signal reaches two parts: the scaler grows or
 * shrinks the body root by 0.02 per fixed step and then swaps the model at scale 1, while the tint
 * components blend colour and rim strength over 100 fixed steps. The swap falls inside the blend,
 * so the new model has to continue the tint of the old one. The animation controller follows the
 * model on screen. Tests drive time with FixedSteps, and two vibration strengths tell the start of
 * a change from the swap. SetUp must make the materials before the models that point at them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/core/log.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/material.h"
#include "engine/scene/assets.h"
#include "engine/scene/transform.h"
#include "game/gameplay/giant/animation_controller.h"
#include "game/gameplay/giant/giant_scaler.h"
#include "game/gameplay/giant/material_interpolation.h"
#include "tests/game/gameplay/giant_fixture.h"

namespace {

using engine::Color;

// Makes a Lit material with the two values the tests compare, colour and rim strength. The caller
// owns it; the tint components only get plain pointers, so it has to live as long as they use it.
std::unique_ptr<engine::Material> Tint(Color color, float rim) {
    auto material = std::make_unique<engine::Material>("Lit");
    material->SetColor("_Color", color);
    material->SetFloat("_RimStrength", rim);
    return material;
}

void ExpectColorNear(Color actual, Color expected, float tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// A giant as the template builds it: an animation controller on the root, a body root with the
// scaler, and the medium model shown with the big and small ones hidden, each a tinted skinned
// figure with its own animator.
class SizeTest : public GiantScene {
protected:
    void SetUp() override {
        GiantScene::SetUp();
        // Gives the Transform and TransformCloud moments their vibrations, which the Requests
        // checks count.
        FeedbackTable();
        big = Tint(Color(1.0f, 0.35f, 0.2f), 0.6f);
        small = Tint(Color(0.2f, 0.55f, 1.0f), 0.4f);
        average = Tint(Color(0.6f, 0.42f, 1.0f), 0.2f);
        controllerAsset =
            engine::AssetDatabase::Load<engine::AnimatorController>("animation/giant.asset.json");

        engine::GameObject& root = Create("Giant");
        animation = root.AddComponent<AnimationController>();
        engine::GameObject& bodyObject = Create("Body", &root.GetTransform());
        body = &bodyObject.GetTransform();
        puff = Create("Puff", &root.GetTransform()).AddComponent<engine::ParticleSystem>();
        // The puff stays quiet until it is told to play, so seeing it emit after a swap means that
        // the change of model started it.
        puff->playOnAwake = false;
        puff->looping = false;
        mediumModel = &Model("Medium", true);
        bigModel = &Model("Big", false);
        smallModel = &Model("Small", false);
        // The reactions start on the medium model, so a test can see them move to another animator
        // at the swap.
        animation->animator = mediumModel->GetComponent<engine::Animator>();

        scaler = bodyObject.AddComponent<GiantScaler>();
        // The scaler gets its models and its puff here, before the first frame runs.
        scaler->big = bigModel;
        scaler->medium = mediumModel;
        scaler->small = smallModel;
        scaler->transformation = puff;
        Frames(1);
    }

    // Builds one of the three models under the body root, so that the body's scale applies to
    // whichever of them is shown.
    engine::GameObject& Model(const std::string& name, bool active) {
        // Built inactive so that Awake sees the fields, as when a template is instantiated.
        engine::GameObject& model = Create(name, body);
        model.SetActive(false);
        model.AddComponent<engine::Animator>()->SetController(controllerAsset);
        model.AddComponent<engine::SkinnedMeshRenderer>();
        MaterialInterpolation* tint = model.AddComponent<MaterialInterpolation>();
        tint->materialBig = big.get();
        tint->materialSmall = small.get();
        tint->materialAverage = average.get();
        tint->isActive = true;
        model.SetActive(active);
        return model;
    }

    // Read from what the renderer draws with, so it shows the colour of a blend in progress.
    static Color TintOf(engine::GameObject& model) {
        return model.GetComponent<engine::SkinnedMeshRenderer>()->DrawMaterial().GetColor("_Color");
    }
    float BodyScale() const { return body->LocalScale().x; }

    std::unique_ptr<engine::Material> big, small, average;
    engine::AnimatorController* controllerAsset = nullptr;
    AnimationController* animation = nullptr;
    engine::Transform* body = nullptr;
    engine::ParticleSystem* puff = nullptr;
    engine::GameObject* mediumModel = nullptr;
    engine::GameObject* bigModel = nullptr;
    engine::GameObject* smallModel = nullptr;
    GiantScaler* scaler = nullptr;
};

TEST_F(SizeTest, AGrowOrShrinkTakes21FixedStepsThenSwapsTheModel) {
    struct Case {
        const char* name;
        bool toBig;
        float peak;
    };
    // 21 steps of 0.02 from 1.0 give the last scale before the swap: 1 + 0.42 = 1.42 for a grow
    // and 1 - 0.42 = 0.58 for a shrink.
    for (const Case c : {Case{"grow", true, 1.42f}, Case{"shrink", false, 0.58f}}) {
        SCOPED_TRACE(c.name);
        // Each case gets a new scene and a new vibration recorder, so its counts start at zero.
        SetUp();
        engine::GameObject* target = c.toBig ? bigModel : smallModel;
        c.toBig ? hub->Big() : hub->Small();
        EXPECT_EQ(scaler->scale, c.toBig ? GiantScale::big : GiantScale::small)
            << "the model state changes at once";
        EXPECT_EQ(Requests(VibrationType::MediumImpact), 1) << "Transform feedback when the change starts";
        EXPECT_NEAR(BodyScale(), c.toBig ? 1.02f : 0.98f, 1e-5f) << "the first step is taken at once";

        // Together with the step taken at the request, these 20 make 21. The body is at its peak
        // and the old model is still on screen; the next fixed step swaps.
        FixedSteps(20);
        EXPECT_NEAR(BodyScale(), c.peak, 1e-4f);
        EXPECT_TRUE(mediumModel->ActiveSelf());
        EXPECT_FALSE(target->ActiveSelf());
        EXPECT_EQ(Requests(VibrationType::LightImpact), 0);

        FixedSteps(1);
        // The scale goes back to 1 in the same step as the swap, so the new model comes on at its
        // own size.
        EXPECT_FLOAT_EQ(BodyScale(), 1.0f);
        EXPECT_TRUE(target->ActiveSelf());
        EXPECT_FALSE(mediumModel->ActiveSelf());
        EXPECT_FALSE((c.toBig ? smallModel : bigModel)->ActiveSelf());
        EXPECT_EQ(scaler->Shown(), target);
        EXPECT_TRUE(puff->IsEmitting());
        EXPECT_EQ(Requests(VibrationType::LightImpact), 1) << "TransformCloud feedback at the swap";
        EXPECT_FALSE(scaler->IsRescaling());

        // The reactions go to the model on screen, which runs at once.
        EXPECT_EQ(animation->animator.Get(), target->GetComponent<engine::Animator>());
        Frames(1);
        EXPECT_EQ(target->GetComponent<engine::Animator>()->CurrentStateName(), "Run");
        TearDown();
    }
    // The last case ended with its own TearDown, so the scene is built once more for the one the
    // test framework calls after the body.
    SetUp();
}

TEST_F(SizeTest, ARepeatedRequestForTheSameSizeLeavesTheModelAlone) {
    hub->Big();
    FixedSteps(21);
    ASSERT_TRUE(bigModel->ActiveSelf());
    // The giant is already big, so this request starts no rescale and sends no feedback: both
    // counts below stay at 1 from the first change.
    hub->Big();
    EXPECT_FALSE(scaler->IsRescaling());
    EXPECT_FLOAT_EQ(BodyScale(), 1.0f);
    FixedSteps(30);
    EXPECT_FLOAT_EQ(BodyScale(), 1.0f);
    EXPECT_EQ(Requests(VibrationType::MediumImpact), 1);
    EXPECT_EQ(Requests(VibrationType::LightImpact), 1);
    EXPECT_TRUE(bigModel->GetComponent<MaterialInterpolation>()->IsBlending()) << "the tint blend restarts";
}

TEST_F(SizeTest, ANewerRequestTakesOverFromTheCurrentScale) {
    hub->Big();
    FixedSteps(5);
    // Six steps so far, one at the request and five here: 1 + 6 * 0.02 = 1.12.
    ASSERT_NEAR(BodyScale(), 1.12f, 1e-4f);
    hub->Small();
    EXPECT_NEAR(BodyScale(), 1.10f, 1e-4f) << "the shrink goes on from where the grow was";
    EXPECT_EQ(Requests(VibrationType::MediumImpact), 2);

    // From 1.12 down to 0.58 in steps of 0.02: 27 steps, the first taken at once.
    FixedSteps(25);
    EXPECT_TRUE(mediumModel->ActiveSelf());
    // 1.10 less 25 * 0.02 is 0.60. One more step reaches 0.58 and the one after it swaps, hence
    // the two steps below. A shrink ends at a scale, not after a fixed count of steps.
    EXPECT_NEAR(BodyScale(), 0.60f, 1e-4f);
    FixedSteps(2);
    EXPECT_TRUE(smallModel->ActiveSelf());
    EXPECT_FALSE(bigModel->ActiveSelf()) << "the big model never showed";
    // The grow was dropped before its swap, so only the shrink sends TransformCloud.
    EXPECT_EQ(Requests(VibrationType::LightImpact), 1);

    // And back: the shrink was done, a grow from the small model takes the full 21 steps.
    hub->Big();
    FixedSteps(20);
    EXPECT_TRUE(smallModel->ActiveSelf());
    FixedSteps(1);
    EXPECT_TRUE(bigModel->ActiveSelf());
    EXPECT_FALSE(smallModel->ActiveSelf());
}

TEST_F(SizeTest, TheAverageSignalTakesABigOrASmallGiantBackToTheMediumModel) {
    struct Case {
        const char* name;
        bool fromBig;
    };
    // Medium lies between the other two sizes, so the same signal shrinks a big giant and grows a
    // small one.
    for (const Case c : {Case{"from big: a shrink", true}, Case{"from small: a grow", false}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.fromBig ? hub->Big() : hub->Small();
        // Brings the first change to its swap, which puts the body back at 1. The change to medium
        // therefore starts from 1 again and shows 0.98 or 1.02 after its first step.
        FixedSteps(21);
        engine::GameObject* from = c.fromBig ? bigModel : smallModel;
        ASSERT_EQ(scaler->Shown(), from);

        hub->Average();
        EXPECT_EQ(scaler->scale, GiantScale::medium);
        EXPECT_EQ(Requests(VibrationType::MediumImpact), 2) << "Transform feedback when the change starts";
        EXPECT_NEAR(BodyScale(), c.fromBig ? 0.98f : 1.02f, 1e-5f) << "toward the medium model's size";
        FixedSteps(20);
        EXPECT_EQ(scaler->Shown(), from) << "the swap waits for the 21st step";
        FixedSteps(1);
        EXPECT_EQ(scaler->Shown(), mediumModel);
        EXPECT_TRUE(mediumModel->ActiveSelf());
        EXPECT_FALSE(from->ActiveSelf());
        EXPECT_FLOAT_EQ(BodyScale(), 1.0f);
        EXPECT_EQ(mediumModel->GetComponent<MaterialInterpolation>()->BlendTarget(), average.get());
        EXPECT_EQ(animation->animator.Get(), mediumModel->GetComponent<engine::Animator>());

        // Already average: nothing more happens.
        hub->Average();
        EXPECT_FALSE(scaler->IsRescaling());
        EXPECT_EQ(Requests(VibrationType::MediumImpact), 2);
        TearDown();
    }
    SetUp();
}

TEST_F(SizeTest, PassingAnObstacleKeepsTheSize) {
    hub->Small();
    FixedSteps(21);
    hub->Success();
    // 30 steps are more than a full rescale needs, so a change started by Success would have shown
    // by now.
    FixedSteps(30);
    EXPECT_EQ(scaler->scale, GiantScale::small);
    EXPECT_TRUE(smallModel->ActiveSelf());
    EXPECT_FLOAT_EQ(BodyScale(), 1.0f);
}

TEST_F(SizeTest, TheDirectRescaleLeavesTheStateAndTheStartFeedbackAlone) {
    // StartRescale runs the same steps and swap as the signal but goes past the state: scale still
    // reads medium and no Transform feedback is sent. The swap still sends TransformCloud.
    scaler->StartRescale();
    EXPECT_EQ(scaler->scale, GiantScale::medium);
    EXPECT_EQ(Requests(VibrationType::MediumImpact), 0);
    FixedSteps(21);
    EXPECT_TRUE(bigModel->ActiveSelf());
    EXPECT_EQ(Requests(VibrationType::LightImpact), 1);
    scaler->StartRescaleDown();
    FixedSteps(21);
    EXPECT_TRUE(smallModel->ActiveSelf());
}

TEST_F(SizeTest, AMissingModelKeepsTheOneOnScreen) {
    // Set up before the request so that the error logged at the swap is caught.
    engine::LogCapture log;
    scaler->big.Reset();
    // The rescale runs its full length even without a big model. At the swap the medium model
    // stays and the body returns to 1 instead of being left at 1.42.
    hub->Big();
    FixedSteps(21);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no model to show"));
    EXPECT_TRUE(mediumModel->ActiveSelf());
    EXPECT_EQ(scaler->Shown(), mediumModel);
    EXPECT_FLOAT_EQ(BodyScale(), 1.0f);
}

TEST_F(SizeTest, TheTintReachesItsTargetExactlyAtTheLastOf101Steps) {
    const Color start = TintOf(*mediumModel);
    // Tolerance zero: before any request the model shows the average tint exactly.
    ExpectColorNear(start, average->GetColor("_Color"), 0.0f);
    hub->Big();
    FixedSteps(10);
    EXPECT_NE(TintOf(*mediumModel), start);

    // The medium model goes off screen at the swap after 21 steps; the big one carries the blend on.
    FixedSteps(20);
    auto* shownTint = bigModel->GetComponent<MaterialInterpolation>();
    ASSERT_TRUE(bigModel->ActiveSelf());
    // A blend in equal parts would be 30 % of the way here, with blue at 1.0 - 0.3 * 0.8 = 0.76.
    // The check wants blue within 0.02 of the big tint's 0.2, so the bulk of the change comes
    // early and the remaining steps close a small gap.
    ExpectColorNear(TintOf(*bigModel), big->GetColor("_Color"), 0.02f);
    EXPECT_NE(TintOf(*bigModel), big->GetColor("_Color"));
    // 10 + 20 + 69 = 99 fixed steps since the request, one short of the end.
    FixedSteps(69);
    EXPECT_TRUE(shownTint->IsBlending());
    FixedSteps(1);
    EXPECT_EQ(TintOf(*bigModel), big->GetColor("_Color"))
        << "the 101st step, 100 fixed steps after the request";
    // The rim strength travels with the colour, from the average tint's 0.2 to the big tint's 0.6.
    EXPECT_FLOAT_EQ(
        bigModel->GetComponent<engine::SkinnedMeshRenderer>()->DrawMaterial().GetFloat("_RimStrength"), 0.6f);
    EXPECT_FALSE(shownTint->IsBlending());
}

TEST_F(SizeTest, AModelComingOnScreenTakesOverTheTintOfTheOneItReplaces) {
    hub->Small();
    // Stops one step before the swap, to read the last tint the medium model shows on screen.
    FixedSteps(20);
    const Color before = TintOf(*mediumModel);
    FixedSteps(1);
    ASSERT_TRUE(smallModel->ActiveSelf());
    const Color after = TintOf(*smallModel);
    EXPECT_NE(after, average->GetColor("_Color")) << "the new model does not restart at the average tint";
    // One fixed step lies between the two readings, so they are close but need not be equal.
    ExpectColorNear(after, before, 0.05f);
}

TEST_F(SizeTest, AnInterruptedBlendGoesOnFromTheCurrentColour) {
    auto* tint = mediumModel->GetComponent<MaterialInterpolation>();
    // Called on the component and not through the hub, so no rescale starts and the medium model
    // stays on screen for the whole test.
    tint->OnBig();
    FixedSteps(15);
    const Color reached = TintOf(*mediumModel);
    // Success turns the blend back toward the average tint. The request itself leaves the colour
    // alone; the first change comes with the next fixed step.
    hub->Success();
    EXPECT_EQ(TintOf(*mediumModel), reached) << "the new blend starts where the old one stopped";
    EXPECT_EQ(tint->BlendTarget(), average.get());
    FixedSteps(1);
    // One step of 1 % toward the average colour.
    ExpectColorNear(TintOf(*mediumModel), engine::LerpColor(reached, average->GetColor("_Color"), 0.01f),
                    1e-5f);
    // 1 + 98 = 99 steps after the new request, and the 100th ends it. The 15 steps of the dropped
    // blend do not count.
    FixedSteps(98);
    EXPECT_TRUE(tint->IsBlending());
    FixedSteps(1);
    EXPECT_FALSE(tint->IsBlending());
    EXPECT_EQ(TintOf(*mediumModel), average->GetColor("_Color"));
}

TEST_F(SizeTest, AnInactiveBlendOnlyAppliesTheAverageTint) {
    engine::GameObject& plainModel = Create("Plain", body);
    // Kept inactive until the fields are set, since isActive must already be false when the object
    // is switched on.
    plainModel.SetActive(false);
    plainModel.AddComponent<engine::SkinnedMeshRenderer>();
    MaterialInterpolation* plain = plainModel.AddComponent<MaterialInterpolation>();
    plain->materialBig = big.get();
    plain->materialAverage = average.get();
    plain->isActive = false;
    plainModel.SetActive(true);
    // The renderer holds the average material itself here, not a copy of it.
    EXPECT_EQ(plainModel.GetComponent<engine::SkinnedMeshRenderer>()->SharedMaterial(), average.get());
    hub->Big();
    // Longer than the 100 steps of a full blend, so a blend started by the signal would have
    // reached the big tint.
    FixedSteps(120);
    EXPECT_EQ(TintOf(plainModel), average->GetColor("_Color"));
    EXPECT_FALSE(plain->IsBlending());
}

}  // namespace
