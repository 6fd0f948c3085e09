/*
 * Runs the physics components inside a headless scene and checks what a script could observe:
 * trigger entries, body motion, raycast hits and controller movement. The fixture's helpers build
 * objects with colliders and bodies. A test then moves transforms or applies forces, advances time
 * with FixedSteps, and reads the results from transforms, Physics queries or an EntryRecorder.
 * Some changes are checked with no step in between, such as disabling a collider or adding a
 * Rigidbody, while transform, scale and layer edits are given a step first. That placement of
 * steps is part of what the tests pin down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "tests/support/headless_scene.h"

namespace engine {
namespace {

// Remembers every collider that entered one of its object's triggers (or its object's collider).
class EntryRecorder : public Component {
    // The macro must supply the declaration of Reflect, because the class body has no other and
    // the function is defined below.
    ENGINE_COMPONENT(EntryRecorder)

public:
    // Keeps a bare pointer, so an entry can be followed only while that collider lives. Repeated
    // entries by the same collider are appended again, which lets the tests use the list's size as
    // a count of entries.
    void OnTriggerEnter(Collider& other) override { entries.push_back(&other); }
    std::vector<Collider*> entries;
};

// The recorder exposes no fields, so the parameter is unused and the cast keeps the compiler from
// warning about it.
void EntryRecorder::Reflect(TypeBuilder<EntryRecorder>& type) {
    (void)type;
}

class PhysicsComponentsTest : public testing_support::HeadlessScene {
protected:
    // Both registrations happen before the test body runs, so AddComponent finds the physics types
    // and the recorder already known to the scene.
    void SetUp() override {
        HeadlessScene::SetUp();
        RegisterPhysicsTypes();
        RegisterType<EntryRecorder>();
    }

    // The position is in world space even with a parent. Giant's leg is placed at {-5, 0, 0.5}
    // while its parent stands at {-5, 0, 0}, so it ends up half a unit from the parent, not five
    // units further out.
    GameObject& Object(const char* name, Vector3 position, Transform* parent = nullptr) {
        GameObject& object = Create(name, parent);
        object.GetTransform().SetPosition(position);
        return object;
    }

    // The collider joins the object first and gets its size and trigger flag afterwards, so the
    // setters act on a component that is already part of the scene.
    BoxCollider& Box(GameObject& object, Vector3 size, bool trigger = false) {
        auto* box = object.AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return *box;
    }

    SphereCollider& Ball(GameObject& object, float radius, bool trigger = false) {
        auto* ball = object.AddComponent<SphereCollider>();
        ball->SetRadius(radius);
        ball->SetIsTrigger(trigger);
        return *ball;
    }

    // The kinematic flag is set before a fixed step can run, so a body meant to be kinematic has
    // no time to start falling.
    Rigidbody& Body(GameObject& object, bool kinematic) {
        auto* body = object.AddComponent<Rigidbody>();
        body->SetIsKinematic(kinematic);
        return *body;
    }

    // Moves an object one fixed step at a time along x.
    void WalkX(GameObject& object, std::initializer_list<float> xs) {
        for (float x : xs) {
            // Reads the position again on each pass so that y and z keep whatever the previous
            // step left there.
            Vector3 p = object.GetTransform().Position();
            object.GetTransform().SetPosition({x, p.y, p.z});
            FixedSteps(1);
        }
    }
};

TEST_F(PhysicsComponentsTest, TriggerEntryReachesBothObjectsOnceWithTheOtherCollider) {
    GameObject& gate = Object("Gate", {0, 0, 0});
    BoxCollider& gateBox = Box(gate, {2, 2, 2}, true);
    auto* gateLog = gate.AddComponent<EntryRecorder>();
    GameObject& man = Object("Man", {-3, 0, 0});
    Body(man, true);
    SphereCollider& manBall = Ball(man, 0.5f);
    auto* manLog = man.AddComponent<EntryRecorder>();

    // The gate spans x from -1 to 1 and the ball has radius 0.5. At -2.5 the ball reaches only to
    // -2 and is outside; at -1 it overlaps. The positions 0 and 0.5 are still inside, so they must
    // not add a second entry.
    WalkX(man, {-2.5f, -1, 0, 0.5f});
    ASSERT_EQ(gateLog->entries.size(), 1u);
    EXPECT_EQ(gateLog->entries[0], &manBall);
    ASSERT_EQ(manLog->entries.size(), 1u);
    EXPECT_EQ(manLog->entries[0], &gateBox);

    // At x = 3 the ball spans 2.5 to 3.5 and has left the gate. Coming back to 0 counts as a new
    // entry, which brings both logs to two.
    WalkX(man, {3, 3, 0});
    EXPECT_EQ(gateLog->entries.size(), 2u);
    EXPECT_EQ(manLog->entries.size(), 2u);
}

// The Rigidbody sits on the parent and the collider on the child. One overlap must therefore reach
// three recorders: the hole's, the leg's own, and that of the object holding the body.
TEST_F(PhysicsComponentsTest, ChildColliderReportsToItsOwnObjectAndToTheBodysObject) {
    GameObject& hole = Object("Hole", {0, 0, 0});
    BoxCollider& holeBox = Box(hole, {2, 2, 2}, true);
    auto* holeLog = hole.AddComponent<EntryRecorder>();
    GameObject& giant = Object("Giant", {-5, 0, 0});
    Body(giant, true);
    auto* giantLog = giant.AddComponent<EntryRecorder>();
    GameObject& leg = Object("Leg", {-5, 0, 0.5f}, &giant.GetTransform());
    // The hole's log is checked through this tag, which shows that it received the leg's collider.
    // Giant has no collider of its own.
    leg.SetTag("GigantLeg");
    Ball(leg, 0.3f);
    auto* legLog = leg.AddComponent<EntryRecorder>();

    // Moving the parent carries the leg along. With radius 0.3 at x = -1 the leg spans -1.3 to
    // -0.7 and crosses the hole's side at -1; at -0.5 it is still inside, so one entry is
    // expected.
    WalkX(giant, {-1, -0.5f});
    ASSERT_EQ(holeLog->entries.size(), 1u);
    EXPECT_TRUE(holeLog->entries[0]->CompareTag("GigantLeg"));
    ASSERT_EQ(legLog->entries.size(), 1u);
    EXPECT_EQ(legLog->entries[0], &holeBox);
    ASSERT_EQ(giantLog->entries.size(), 1u);
    EXPECT_EQ(giantLog->entries[0], &holeBox);
}

// No object here has a Rigidbody, so the entry has to come from the changed transform alone.
TEST_F(PhysicsComponentsTest, SceneryMovedByItsTransformEntersTriggers) {
    GameObject& zone = Object("Zone", {0, 0, 0});
    Box(zone, {2, 2, 2}, true);
    auto* zoneLog = zone.AddComponent<EntryRecorder>();
    GameObject& block = Object("Block", {0, 0, 5});
    Box(block, {1, 1, 1});
    // The floor's top is at y = -0.5 and the zone reaches down to -1, so the two overlap from the
    // start. Since neither moves, the overlap must not be reported.
    GameObject& floor = Object("Floor", {0, -1, 0});
    Box(floor, {20, 1, 20});
    FixedSteps(3);
    EXPECT_TRUE(zoneLog->entries.empty()) << "untouched scenery meets no trigger";

    // The block reaches 0.5 in front of its centre and the zone ends at z = 1. The near face goes
    // to 3.5, 2.5, 1.5 and then 0.5, so only the last position overlaps.
    for (float z : {4.0f, 3.0f, 2.0f, 1.0f}) {
        block.GetTransform().SetPosition({0, 0, z});
        FixedSteps(1);
    }
    ASSERT_EQ(zoneLog->entries.size(), 1u);
    EXPECT_EQ(&zoneLog->entries[0]->GetGameObject(), &block);
}

TEST_F(PhysicsComponentsTest, DynamicBodyFallsOntoTheGroundAndItsTransformFollows) {
    GameObject& ground = Object("Ground", {0, -0.5f, 0});
    Box(ground, {20, 1, 20});
    GameObject& crate = Object("Crate", {0, 4, 0});
    Rigidbody& body = Body(crate, false);
    Box(crate, {1, 1, 1});
    // A short fall first: the crate must already be moving down, and its transform must show it,
    // before the long run lets it settle.
    FixedSteps(10);
    EXPECT_LT(crate.GetTransform().Position().y, 4.0f);
    EXPECT_LT(body.Velocity().y, -1.0f);
    FixedSteps(150);
    // The ground's top is at -0.5 + 0.5 = 0, so a crate one unit high rests with its centre at
    // 0.5.
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(body.Velocity()), 0.0f, 0.05f);

    // A body put somewhere by script is teleported there.
    crate.GetTransform().SetPosition({5, 3, 0});
    // Gravity acts during this step too, so y ends slightly under 3 while x stays at 5.
    FixedSteps(1);
    EXPECT_NEAR(crate.GetTransform().Position().x, 5.0f, 1e-4f);
    EXPECT_LT(crate.GetTransform().Position().y, 3.0f);
}

TEST_F(PhysicsComponentsTest, RigidbodyAddedAtRunTimeTakesOverItsCollidersAndLeavesThemWhenRemoved) {
    GameObject& man = Object("Man", {0, 3, 0});
    Box(man, {1, 1, 1});
    GameObject& arm = Object("Arm", {1, 3, 0}, &man.GetTransform());
    SphereCollider& armBall = Ball(arm, 0.25f);
    // Without a Rigidbody the colliders are static scenery, so man and arm stay at their height.
    FixedSteps(5);
    EXPECT_FLOAT_EQ(man.GetTransform().Position().y, 3.0f);
    EXPECT_EQ(armBall.AttachedRigidbody(), nullptr);

    Rigidbody* body = man.AddComponent<Rigidbody>();
    // Checked before a step runs: adding the body must attach the child's collider at once, in the
    // component and in the world's own record alike.
    EXPECT_EQ(armBall.AttachedRigidbody(), body);
    EXPECT_EQ(Physics::World().ShapeBody(armBall.ShapeId()), body->BodyId());
    FixedSteps(25);
    const float dropped = man.GetTransform().Position().y;
    EXPECT_LT(dropped, 2.5f);
    RaycastHit hit;
    // A ray down at x = 1 misses the man's box, which spans -0.5 to 0.5, and meets the arm's ball,
    // whose top is one radius, 0.25, above its centre.
    ASSERT_TRUE(Physics::Raycast({1, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &armBall);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(hit.point.y, arm.GetTransform().Position().y + 0.25f, 0.02f);

    Destroy(*body);
    // A frame passes before the detachment is checked. The height is read after it, so only
    // movement in the ten steps that follow could fail the comparison.
    Frames(1);
    EXPECT_EQ(armBall.AttachedRigidbody(), nullptr);
    const float held = man.GetTransform().Position().y;
    FixedSteps(10);
    EXPECT_FLOAT_EQ(man.GetTransform().Position().y, held);
    // The arm must still be hit, now without a body: removing the Rigidbody must not take the
    // colliders with it.
    ASSERT_TRUE(Physics::Raycast({1, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &armBall);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsComponentsTest, ReleasedPieceTakesImpulsesAndTorquesAndFrozenRotationHolds) {
    GameObject& piece = Object("Piece", {0, 0, 0});
    Rigidbody& body = Body(piece, true);
    body.SetMass(2.0f);
    body.SetUseGravity(false);
    Box(piece, {1, 1, 1});
    body.AddForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(body.Velocity(), Vector3(0.0f)) << "kinematic bodies ignore forces";

    body.SetIsKinematic(false);
    // Divided by the mass of 2 this gives {2, 0, 3}. Had the impulse sent while kinematic been
    // stored, x would come out as 4.
    body.AddForce({4, 0, 6}, ForceMode::Impulse);
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(body.Velocity().z, 3.0f, 1e-5f);
    // VelocityChange skips the division by mass, so y becomes 0.6 and not 0.3.
    body.AddForce({0, 0.6f, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(body.Velocity().y, 0.6f, 1e-5f);

    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    body.AddTorque({3, 5, 7}, ForceMode::Impulse);
    FixedSteps(10);
    EXPECT_EQ(body.AngularVelocity(), Vector3(0.0f));
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(piece.GetTransform().Rotation(), math::Identity())), 1.0f, 1e-6f);
    EXPECT_NEAR(piece.GetTransform().Position().x, 10 * 2.0f * Time::FixedStep, 1e-3f);
}

TEST_F(PhysicsComponentsTest, ColliderSwitchedToTriggerStopsHoldingBodies) {
    GameObject& board = Object("Board", {0, -0.5f, 0});
    BoxCollider& boardBox = Box(board, {4, 1, 4});
    GameObject& ball = Object("Ball", {0, 1, 0});
    Body(ball, false);
    Ball(ball, 0.5f);
    FixedSteps(60);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
    // The board's top at y = 0 has held the ball's centre at 0.5. Changing the flag on the
    // existing collider must let the resting ball drop through.
    boardBox.SetIsTrigger(true);
    FixedSteps(30);
    EXPECT_LT(ball.GetTransform().Position().y, -1.0f);
}

TEST_F(PhysicsComponentsTest, CharacterControllerWalksGroundsAndIsNotBlockedByItsOwnColliders) {
    GameObject& ground = Object("Ground", {0, -0.5f, 0});
    Box(ground, {40, 1, 40});
    GameObject& wall = Object("Wall", {0, 2, 6});
    Box(wall, {10, 4, 1});
    GameObject& squad = Object("Squad", {0, 0, 0});
    auto* controller = squad.AddComponent<CharacterController>();
    // Raises the capsule's centre one unit above the object's origin, which leaves the origin at
    // ground level when the squad stands.
    controller->SetCenter({0, 1, 0});
    Body(squad, true);
    Box(squad, {1.2f, 2, 1.2f});  // the squad's own collider, right where the capsule is
    GameObject& leg = Object("Leg", {0, 0.5f, 0.4f}, &squad.GetTransform());
    Ball(leg, 0.3f);
    // The zone spans z from 2.5 to 3.5, across the path from 0 to the wall.
    auto* zoneLog = Object("Zone", {0, 1, 3}).AddComponent<EntryRecorder>();
    Box(zoneLog->GetGameObject(), {4, 2, 1}, true);

    for (int i = 0; i < 100; ++i) {
        // Move takes a displacement, so the velocity is scaled by the step length. The downward
        // part presses the capsule to the ground on each call, which keeps it grounded while it
        // walks.
        controller->Move(Vector3(0, -10, 5) * Time::FixedStep);
        FixedSteps(1);
    }
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(squad.GetTransform().Position().y, 0.0f, 0.05f);
    // Stopped by the wall's face at z = 5.5, half a unit of radius before it.
    EXPECT_NEAR(squad.GetTransform().Position().z, 5.0f, 0.05f);
    // The controller, the squad's box and its leg each entered the zone once.
    EXPECT_EQ(zoneLog->entries.size(), 3u);
    // CharacterController is itself a Collider, so its pointer can be looked up among the recorded
    // entries.
    EXPECT_NE(std::find(zoneLog->entries.begin(), zoneLog->entries.end(), controller),
              zoneLog->entries.end());
}

TEST_F(PhysicsComponentsTest, RaycastsSeeLayersAndSkipDisabledColliders) {
    GameObject& near = Object("Near", {0, 0, 3});
    near.SetLayer(4);
    BoxCollider& nearBox = Box(near, {2, 2, 2});
    GameObject& far = Object("Far", {0, 0, 8});
    BoxCollider& farBox = Box(far, {2, 2, 2});
    FixedSteps(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &nearBox);
    EXPECT_EQ(hit.transform, &near.GetTransform());
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    // Each layer is one bit of the mask. Clearing bit 4 hides the near box, whose face is at z =
    // 2, and the ray goes on to the far one.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, ~(1u << 4)));
    EXPECT_EQ(hit.collider, &farBox);
    // This overload takes the distance directly and reports only whether something was hit; 1.5
    // falls short of the face at 2.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1.5f));

    nearBox.SetEnabled(false);
    // No step runs after disabling, so queries must respect it immediately.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &farBox);
    // A moved layer is picked up by the next step.
    far.SetLayer(6);
    FixedSteps(1);
    // The far box started on the default layer 0 and now has layer 6, so a mask of layer 0 alone
    // finds nothing.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::Infinity, 1u << 0));
}

TEST_F(PhysicsComponentsTest, IgnoredLayersNeverMeetInTriggers) {
    Physics::IgnoreLayerCollision(3, 5);
    GameObject& zone = Object("Zone", {0, 0, 0});
    zone.SetLayer(3);
    Box(zone, {2, 2, 2}, true);
    auto* zoneLog = zone.AddComponent<EntryRecorder>();
    GameObject& man = Object("Man", {-3, 0, 0});
    man.SetLayer(5);
    Body(man, true);
    Ball(man, 0.5f);
    // Both positions put the ball inside the zone, so only the ignored layer pair can keep the log
    // empty.
    WalkX(man, {-1, 0});
    EXPECT_TRUE(zoneLog->entries.empty());
    // The pair was set as (3, 5) and is read as (5, 3): its order does not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(5, 3));
}

TEST_F(PhysicsComponentsTest, ScaleAndNegativeSizesGiveProperShapes) {
    GameObject& block = Object("Block", {0, 0, 10});
    block.GetTransform().SetLocalScale({2, 2, 2});
    Box(block, {-1, -1, -1});  // a mirrored size still spans the same box
    RaycastHit hit;
    // Size 1 times scale 2 gives a box two units deep, so its face is at 10 - 1 = 9. At scale 4
    // the half depth is 2 and the face moves to 8.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    block.GetTransform().SetLocalScale({4, 4, 4});
    FixedSteps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
}

TEST_F(PhysicsComponentsTest, EachSceneStartsWithAnEmptyWorld) {
    Box(Object("Block", {0, 0, 5}), {2, 2, 2});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // The generation must grow across a reset, so code that remembers the old number can tell that
    // the world was replaced.
    const uint32_t before = Physics::Generation();
    SceneManager::Reset("Next");
    EXPECT_GT(Physics::Generation(), before);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // Nothing is compared after these steps; the new world just has to step without the old
    // scene's block.
    FixedSteps(2);
}

}  // namespace
}  // namespace engine
