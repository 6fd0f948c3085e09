/*
 * Checks the giant's physical reactions in three groups. PhysicsTest raises hub signals on a root
 * with a kinematic body and follows how PhisicsController pushes it by script or hands it to the
 * physics and takes it back. MoverTest checks the steady downward pull of PlayerMover, and
 * RagdollTest the switch between animator and bone bodies. Most expectations are positions or
 * speeds after a counted number of fixed steps of 0.02 s, so changing a step count means working
 * out its limits again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "game/core/events/level_events.h"
#include "game/gameplay/giant/phisics_controller.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/gameplay/giant/player_mover.h"
#include "game/gameplay/giant/ragdoll_control.h"
#include "tests/game/gameplay/giant_fixture.h"

namespace {

// The physical part of the giant's root: a kinematic body with its capsule, high above any ground
// unless a test lays some.
class PhysicsTest : public GiantScene {
protected:
    void SetUp() override {
        GiantScene::SetUp();
        engine::GameObject& root = Create("Giant");
        // The root stays inactive until the body, the capsule and rb are in place, so activation
        // finds the object complete. Only rb is assigned by hand; the bridge test expects the
        // controller to have found the capsule itself.
        root.SetActive(false);
        body = root.AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule->SetHeight(3.2f);
        capsule->SetRadius(0.6f);
        capsule->SetCenter(Vector3(0.0f, 1.6f, 0.0f));
        physics = root.AddComponent<PhisicsController>();
        physics->rb = body;
        root.SetActive(true);
        giant = &root.GetTransform();
    }

    engine::Rigidbody* body = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    PhisicsController* physics = nullptr;
    engine::Transform* giant = nullptr;
};

TEST_F(PhysicsTest, ABrokenBridgeStopsTheRunAndDropsTheGiantForwardAndDown) {
    Run();
    EXPECT_EQ(physics->collider.Get(), capsule);
    hub->BridgeDestroyed();
    EXPECT_EQ(game->state, State::InMenu);
    EXPECT_FALSE(body->IsKinematic());
    const Vector3 velocity = body->Velocity();
    // The push is an impulse of 5 down and 5 forward, so the speed it gives is 5 divided by the
    // mass.
    EXPECT_NEAR(velocity.y, -5.0f / body->Mass(), 1e-4f);
    EXPECT_NEAR(velocity.z, 5.0f / body->Mass(), 1e-4f);
    FixedSteps(25);
    EXPECT_LT(giant->Position().y, -2.5f);
    EXPECT_GT(giant->Position().z, 2.0f);
}

TEST_F(PhysicsTest, ASideFanPushesASmallGiantFarAndOthersALittle) {
    struct Case {
        Scale size;
        float perStep;
    };
    for (const Case c : {Case{Scale::Small, 0.3f}, Case{Scale::Average, 0.08f}, Case{Scale::Big, 0.08f}}) {
        SCOPED_TRACE(static_cast<int>(c.size));
        // Pushes add to the position, so each row goes back to x 0; the 20 idle steps that end a
        // row have already shown that its push is over.
        giant->SetPosition(Vector3(0.0f));
        PlayerController::scale = c.size;
        hub->AirFun();
        EXPECT_NEAR(giant->Position().x, c.perStep, 1e-4f) << "the first push comes at once";
        // Ten steps add ten pushes to the first, 11 in all. The next 39 make it 50, which is 15
        // units for a small giant at 0.3 and 4 units for the others at 0.08.
        FixedSteps(10);
        EXPECT_NEAR(giant->Position().x, 11.0f * c.perStep, 1e-3f);
        FixedSteps(39);
        EXPECT_NEAR(giant->Position().x, 50.0f * c.perStep, 1e-3f) << "one push per fixed step for 1 s";
        FixedSteps(20);
        EXPECT_NEAR(giant->Position().x, 50.0f * c.perStep, 1e-3f);
        EXPECT_TRUE(body->IsKinematic()) << "the side push stays scripted";
    }
}

TEST_F(PhysicsTest, AnAverageOrSmallGiantFliesOverAnUpdraftAndLandsAtGroundLevel) {
    for (const Scale size : {Scale::Average, Scale::Small}) {
        SCOPED_TRACE(static_cast<int>(size));
        giant->SetPosition(Vector3(1.0f, 0.0f, 10.0f));
        PlayerController::scale = size;
        hub->AirFunTop();
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_EQ(body->Constraints(), engine::RigidbodyConstraints::FreezeRotation);
        EXPECT_TRUE(capsule->IsTrigger()) << "the capsule collides with nothing in flight";

        FixedSteps(50);
        const float top = giant->Position().y;
        EXPECT_GT(top, 5.0f);
        EXPECT_GT(body->Velocity().y, 0.0f);
        // Then pulled down and forward until 3.035 s have passed: 152 fixed steps in all.
        FixedSteps(101);
        // After 151 steps of 0.02 s the flight has lasted 3.02 s, short of 3.035; the next step
        // makes it 3.04 and ends it.
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_GT(body->Velocity().z, 30.0f);
        FixedSteps(1);
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_FALSE(capsule->IsTrigger());
        // No ground is laid in this test, so y 0 has to come from the landing itself, which keeps
        // x and the distance gained along z.
        EXPECT_FLOAT_EQ(giant->Position().y, 0.0f);
        EXPECT_FLOAT_EQ(giant->Position().x, 1.0f);
        EXPECT_GT(giant->Position().z, 20.0f);
        const Vector3 landed = giant->Position();
        FixedSteps(10);
        ExpectNear(giant->Position(), landed, 1e-4f);

        // Cleared so that the constraint check in the next pass shows the updraft freezing the
        // rotation anew, not a leftover of this one.
        body->SetConstraints(engine::RigidbodyConstraints::None);
    }
}

TEST_F(PhysicsTest, ABigGiantIsLiftedThenPulledAndStaysPhysical) {
    PlayerController::scale = Scale::Big;
    hub->AirFunTop();
    EXPECT_FALSE(capsule->IsTrigger());
    FixedSteps(49);
    // Speed after 0.98 s of lift, kept for comparison: 50 steps later the pull must have taken
    // more than 25 off it.
    const float risingSpeed = body->Velocity().y;
    EXPECT_GT(risingSpeed, 15.0f);
    FixedSteps(50);
    EXPECT_LT(body->Velocity().y, risingSpeed - 25.0f);
    FixedSteps(50);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_LT(body->Velocity().y, -20.0f) << "left to gravity after the pull";
    EXPECT_EQ(body->Constraints(), engine::RigidbodyConstraints::FreezeRotation);
}

// Nothing is shared here: the mover works with a CharacterController, so its test builds a giant
// without the kinematic body of PhysicsTest.
class MoverTest : public GiantScene {};

TEST_F(MoverTest, TheMoverPullsTheGiantDownWhateverTheRunState) {
    engine::GameObject& ground = Create("Ground");
    ground.GetTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    ground.AddComponent<engine::BoxCollider>();

    engine::GameObject& root = Create("Giant");
    root.GetTransform().SetPosition(Vector3(0.0f, 2.0f, 0.0f));
    engine::CharacterController* character = root.AddComponent<engine::CharacterController>();
    character->SetHeight(3.2f);
    character->SetCenter(Vector3(0.0f, 1.6f, 0.0f));
    PlayerMover* mover = root.AddComponent<PlayerMover>();
    // One step of 0.02 s at 10 units per second takes 0.2 off the starting height of 2. Run()
    // isn't called, so the pull doesn't wait for the level.
    FixedSteps(1);
    EXPECT_EQ(mover->character.Get(), character);
    EXPECT_NEAR(root.GetTransform().Position().y, 1.8f, 0.03f);
    FixedSteps(30);
    EXPECT_NEAR(root.GetTransform().Position().y, 0.0f, 0.05f) << "it stands on the ground";

    root.GetTransform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    // At x 5 there is no ground below, so ten steps of 0.2 take the giant from 0 to -2.
    FixedSteps(10);
    EXPECT_NEAR(root.GetTransform().Position().y, -2.0f, 0.05f)
        << "beside the ground it drops 10 units per second";
}

class RagdollTest : public GiantScene {};

TEST_F(RagdollTest, TheRagdollTakesOverFromTheAnimatorAndHandsBackOnRevive) {
    engine::GameObject& character = Create("Character");
    // Inactive until the animator and both lists of bodies are filled, so activation finds the
    // ragdoll complete.
    character.SetActive(false);
    auto* animator = character.AddComponent<engine::Animator>();
    auto* ragdoll = character.AddComponent<RagdollControl>();
    ragdoll->animator = animator;
    std::vector<engine::Rigidbody*> bones;
    for (const char* name : {"Spine", "Head"}) {
        engine::GameObject& bone = Create(name, &character.GetTransform());
        auto* body = bone.AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        bone.AddComponent<engine::SphereCollider>();
        bones.push_back(body);
        ragdoll->allRigidbodys.emplace_back(body);
    }
    engine::GameObject& holder = Create("Holder", &character.GetTransform());
    auto* extra = holder.AddComponent<engine::Rigidbody>();
    ragdoll->deletedRigidbodys.emplace_back(extra);
    character.SetActive(true);

    hub->RagdollEnable();
    EXPECT_FALSE(animator->Enabled());
    for (engine::Rigidbody* body : bones) {
        EXPECT_FALSE(body->IsKinematic());
    }
    // The removal is checked only after a frame has passed, and the extra pointer must not be used
    // from here on.
    Frames(1);
    EXPECT_EQ(holder.GetComponent<engine::Rigidbody>(), nullptr) << "the extra body is removed";

    ReviveUsed::Raise();
    EXPECT_TRUE(animator->Enabled());
    // Kinematic again, the bones no longer fall under the physics while the animator poses them.
    for (engine::Rigidbody* body : bones) {
        EXPECT_TRUE(body->IsKinematic());
    }
}

}  // namespace
