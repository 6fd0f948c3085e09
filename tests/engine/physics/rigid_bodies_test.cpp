/*
 * Checks how bodies in a PhysicsWorld answer forces, torques, drag, gravity, freezing and release
 * from kinematic. A test builds its own world, adds bodies and usually shapes, applies inputs,
 * advances it with fixed calls to Step, then compares velocities and poses with values worked out
 * by hand. Expected numbers treat 50 steps as one second, so a step is 0.02 seconds. BreakWall
 * runs a larger scene twice to show that equal inputs in equal order end in bit-equal poses.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/math.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using namespace physics_test;

// Compares component by component with an absolute tolerance, so a failure names the axis that is
// off. The default suits values near one; callers pass a wider tolerance where the solver adds
// rounding.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One row of the velocity table. Expected is start + value / mass for Impulse and start + value
// for VelocityChange.
struct ForceCase {
    std::string name;
    ForceMode mode;
    float mass;
    Vector3 start;
    Vector3 value;
    Vector3 expected;
};

class ForceModeTest : public testing::TestWithParam<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAtOnceByTheExpectedAmount) {
    const ForceCase& c = GetParam();
    PhysicsWorld world;
    const PhysicsBodyId body = world.CreateBody(Body(c.mass, false, false), At({0, 0, 0}));
    // The shape must leave the mass given to the body alone: the expected values divide by that
    // mass, not by one derived from the box's volume.
    world.CreateShape(Box({1, 1, 1}), body, At({0, 0, 0}));
    world.SetLinearVelocity(body, c.start);
    // The velocity is read before any Step, so these two modes have to act inside AddForce and not
    // be queued for the next step.
    world.AddForce(body, c.value, c.mode);
    ExpectNear(world.LinearVelocity(body), c.expected);
    // With no drag and no gravity the velocity holds through a step.
    world.Step(Step);
    ExpectNear(world.LinearVelocity(body), c.expected);
}

// In the second row a mass of 0.5 doubles the impulse {0, -5, 5} to {0, -10, 10}, and the start of
// {1, 1, 1} makes it {1, -9, 11}. The VelocityChange rows use masses other than 1 so that a stray
// division would show.
INSTANTIATE_TEST_SUITE_P(
    ImpulseAndVelocityChange, ForceModeTest,
    testing::Values(
        ForceCase{"ImpulseDividedByMass", ForceMode::Impulse, 2.0f, {0, 0, 0}, {4, 0, -6}, {2, 0, -3}},
        ForceCase{"ImpulseAddsToMotion", ForceMode::Impulse, 0.5f, {1, 1, 1}, {0, -5, 5}, {1, -9, 11}},
        ForceCase{"VelocityChangeIgnoresMass",
                  ForceMode::VelocityChange,
                  7.0f,
                  {0, 0, 0},
                  {0, 0.6f, 0},
                  {0, 0.6f, 0}},
        ForceCase{"VelocityChangeAddsExactly",
                  ForceMode::VelocityChange,
                  3.0f,
                  {0, 1, 0},
                  {0, -0.45f, 0.4f},
                  {0, 0.55f, 0.4f}}),
    [](const auto& entry) { return entry.param.name; });

TEST(RigidBodyTest, ContinuousForcesActOverOneStep) {
    PhysicsWorld world;
    const PhysicsBodyId body = world.CreateBody(Body(2, false, false), At({0, 0, 0}));
    // Force and Acceleration are gathered until the next Step. Both are added before a single
    // step, so the test also shows that the two modes add up instead of replacing each other.
    world.AddForce(body, {10, 0, 0}, ForceMode::Force);
    world.AddForce(body, {0, 0, 5}, ForceMode::Acceleration);
    world.Step(Step);
    // Force is divided by the mass and Acceleration is not: 10 / 2 * 0.02 = 0.1 along x and 5 *
    // 0.02 = 0.1 along z.
    ExpectNear(world.LinearVelocity(body), {10.0f / 2.0f * Step, 0, 5.0f * Step});
    // Forces do not linger into the next step.
    world.Step(Step);
    ExpectNear(world.LinearVelocity(body), {10.0f / 2.0f * Step, 0, 5.0f * Step});
}

// A kinematic body accepts these calls without throwing, yet they must leave no trace: neither at
// once nor over the ten steps that follow.
TEST(RigidBodyTest, KinematicBodiesIgnoreForcesAndVelocities) {
    PhysicsWorld world;
    const PhysicsBodyId body = world.CreateBody(Body(1, true), At({0, 0, 0}));
    world.CreateShape(Box({1, 1, 1}), body, At({0, 0, 0}));
    world.AddForce(body, {5, 5, 5}, ForceMode::Impulse);
    world.AddForce(body, {5, 5, 5}, ForceMode::VelocityChange);
    world.SetLinearVelocity(body, {1, 2, 3});
    world.AddTorque(body, {5, 5, 5}, ForceMode::Impulse);
    for (int i = 0; i < 10; ++i) {
        world.Step(Step);
    }
    ExpectNear(world.BodyPose(body).position, {0, 0, 0});
    ExpectNear(world.LinearVelocity(body), {0, 0, 0});
}

TEST(RigidBodyTest, GravityPullsDynamicBodiesOnly) {
    PhysicsWorld world;
    const PhysicsBodyId falling = world.CreateBody(Body(1), At({0, 10, 0}));
    // Dynamic but with gravity turned off, which separates the effect of that flag from the effect
    // of being kinematic.
    const PhysicsBodyId floating = world.CreateBody(Body(1, false, false), At({5, 10, 0}));
    const PhysicsBodyId kinematic = world.CreateBody(Body(1, true), At({10, 10, 0}));
    for (int i = 0; i < 50; ++i) {
        world.Step(Step);
    }
    EXPECT_NEAR(world.LinearVelocity(falling).y, -9.81f, 1e-3f);
    // The exact fall after one second is 4.905. An integrator that updates the velocity before the
    // position falls 9.81 * 0.02 * 0.02 * 1275 = 5.003 instead, so the tolerance leaves room for
    // that stepping error.
    EXPECT_NEAR(world.BodyPose(falling).position.y, 10.0f - 0.5f * 9.81f, 0.15f);
    ExpectNear(world.BodyPose(floating).position, {5, 10, 0});
    ExpectNear(world.BodyPose(kinematic).position, {10, 10, 0});

    // Turning gravity off stops further acceleration but keeps the speed already gained.
    world.SetUseGravity(falling, false);
    const float speed = world.LinearVelocity(falling).y;
    world.Step(Step);
    EXPECT_FLOAT_EQ(world.LinearVelocity(falling).y, speed);
}

TEST(RigidBodyTest, ReleasedKinematicPieceFallsAndComesToRestOnTheGround) {
    PhysicsWorld world;
    world.CreateShape(Box({20, 1, 20}), At({0, -0.5f, 0}));
    const PhysicsBodyId piece = world.CreateBody(Body(1, true), At({0, 3, 0}));
    world.CreateShape(Box({1, 1, 1}), piece, At({0, 0, 0}));
    for (int i = 0; i < 25; ++i) {
        world.Step(Step);
    }
    ExpectNear(world.BodyPose(piece).position, {0, 3, 0});

    // From here on the piece falls. Its lower face is 2.5 above the ground, a drop of about 0.7
    // seconds, so 150 steps or three seconds leave time to land and settle.
    world.SetKinematic(piece, false);
    for (int i = 0; i < 150; ++i) {
        world.Step(Step);
    }
    // The ground's top lies at y = 0 and the cube is 1 high, so its center rests at 0.5.
    EXPECT_NEAR(world.BodyPose(piece).position.y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(world.LinearVelocity(piece)), 0.0f, 0.05f);

    // Kinematic again, it stops reacting and stays where it is put.
    world.SetKinematic(piece, true);
    world.SetBodyPose(piece, At({0, 4, 0}));
    world.Step(Step);
    ExpectNear(world.BodyPose(piece).position, {0, 4, 0});
}

TEST(RigidBodyTest, FrozenRotationAxesDoNotTurnUnderTorque) {
    PhysicsWorld world;
    const PhysicsBodyId frozen = world.CreateBody(Body(1, false, false), At({0, 0, 0}));
    world.CreateShape(Box({1, 1, 1}), frozen, At({0, 0, 0}));
    world.SetFreezeRotation(frozen, {true, true, true});
    const PhysicsBodyId partly = world.CreateBody(Body(1, false, false), At({5, 0, 0}));
    world.CreateShape(Box({1, 1, 1}), partly, At({0, 0, 0}));
    // Only y stays free, so the same torque on all three axes may turn this body about the
    // vertical alone.
    world.SetFreezeRotation(partly, {true, false, true});

    for (PhysicsBodyId body : {frozen, partly}) {
        world.AddTorque(body, {0.3f, 0.3f, 0.3f}, ForceMode::Impulse);
        world.AddTorque(body, {1, 1, 1}, ForceMode::Force);
    }
    for (int i = 0; i < 20; ++i) {
        world.Step(Step);
    }
    ExpectNear(world.AngularVelocity(frozen), {0, 0, 0});
    const Quaternion still = world.BodyPose(frozen).rotation;
    // The absolute value is needed because q and -q describe the same rotation, so a dot product
    // of -1 also means unturned.
    EXPECT_NEAR(std::abs(glm::dot(still, math::Identity())), 1.0f, 1e-6f);

    const Vector3 spin = world.AngularVelocity(partly);
    EXPECT_FLOAT_EQ(spin.x, 0.0f);
    EXPECT_FLOAT_EQ(spin.z, 0.0f);
    // A unit cube of mass 1 has inertia 1/6, so the impulse of 0.3 gives about 1.8 and one step of
    // torque 1 adds about 0.12. The loose bound leaves room for damping.
    EXPECT_GT(spin.y, 1.0f);
    const Vector3 forward = world.BodyPose(partly).rotation * Vector3(0, 0, 1);
    // A turn about y keeps the forward vector level, while its z part must drop below 1 to prove
    // that the pose turned and not just the velocity.
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_LT(forward.z, 0.99f);
}

TEST(RigidBodyTest, TorqueImpulseTurnsByInverseInertiaUpToTheSpinLimit) {
    PhysicsWorld world;
    // A unit cube of mass 6 has inertia 1 about each axis.
    const PhysicsBodyId body = world.CreateBody(Body(6, false, false), At({0, 0, 0}));
    world.CreateShape(Box({1, 1, 1}), body, At({0, 0, 0}));
    world.AddTorque(body, {0, 2, 0}, ForceMode::Impulse);
    ExpectNear(world.AngularVelocity(body), {0, 2, 0}, 1e-4f);

    // Added to the spin about y this would give a speed near 19.1, well over the limit of 7. The
    // limit is checked after a Step, not straight after the impulse.
    world.AddTorque(body, {0, 0, 19}, ForceMode::Impulse);
    world.Step(Step);
    EXPECT_LE(glm::length(world.AngularVelocity(body)), 7.0f + 1e-3f);
}

TEST(RigidBodyTest, DragSlowsByItsShareOfEachStep) {
    PhysicsWorld world;
    BodySettings settings = Body(1, false, false);
    settings.drag = 2.0f;
    const PhysicsBodyId body = world.CreateBody(settings, At({0, 0, 0}));
    world.SetLinearVelocity(body, {10, 0, 0});
    world.Step(Step);
    // Drag is applied as a linear share: 10 * (1 - 2 * 0.02) = 9.6. An exponential decay would
    // give about 9.608, which the tolerance tells apart.
    EXPECT_NEAR(world.LinearVelocity(body).x, 10.0f * (1.0f - 2.0f * Step), 1e-4f);
}

TEST(RigidBodyTest, NewMassChangesTheResponseToImpulses) {
    PhysicsWorld world;
    const PhysicsBodyId body = world.CreateBody(Body(1, false, false), At({0, 0, 0}));
    world.CreateShape(Box({1, 1, 1}), body, At({0, 0, 0}));
    // The mass is changed after the shape is attached, and the next impulse must already use it: 8
    // / 4 = 2.
    world.SetMass(body, 4.0f);
    world.AddForce(body, {8, 0, 0}, ForceMode::Impulse);
    ExpectNear(world.LinearVelocity(body), {2, 0, 0});
    // Bad masses fall back to a tiny positive one instead of breaking the body.
    world.SetMass(body, -3.0f);
    EXPECT_GT(world.Mass(body), 0.0f);
}

TEST(RigidBodyTest, FrozenPositionAxesHoldAgainstVelocityAndGravity) {
    PhysicsWorld world;
    const PhysicsBodyId body = world.CreateBody(Body(1), At({0, 5, 0}));
    world.SetFreezePosition(body, {false, true, false});
    // The upward 3 and gravity both act on the frozen axis and must not move it, while the free x
    // axis travels 1 * 10 * 0.02 = 0.2.
    world.SetLinearVelocity(body, {1, 3, 0});
    for (int i = 0; i < 10; ++i) {
        world.Step(Step);
    }
    EXPECT_FLOAT_EQ(world.BodyPose(body).position.y, 5.0f);
    EXPECT_NEAR(world.BodyPose(body).position.x, 10 * Step, 1e-4f);
}

TEST(RigidBodyTest, DestroyingABodyLeavesItsShapesInPlace) {
    PhysicsWorld world;
    int owner = 0;
    const PhysicsBodyId body = world.CreateBody(Body(1, true), At({0, 0, 5}));
    // The shape sits 1 in front of a body at z = 5, so its center is at z = 6 and its near face at
    // 5.5, the distance the ray must report. The address of owner serves only as a tag to
    // recognize the shape in the hit.
    const PhysicsShapeId shape = world.CreateShape(Box({1, 1, 1}, false, 0, &owner), body, At({0, 0, 1}));
    world.DestroyBody(body);
    EXPECT_FALSE(world.ShapeBody(shape));
    const auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->owner, &owner);
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
}

TEST(RigidBodyTest, UnknownHandlesAreRejected) {
    PhysicsWorld world;
    // A handle that was not handed out, a default one and a step of zero length all throw instead
    // of being ignored.
    EXPECT_THROW(world.SetKinematic(PhysicsBodyId{42}, true), std::invalid_argument);
    EXPECT_THROW((void)world.BodyPose(PhysicsBodyId{}), std::invalid_argument);
    EXPECT_THROW(world.Step(0.0f), std::invalid_argument);
}

// Walls breaking: a stack of pieces given impulses and torques, run twice.
std::vector<PhysicsPose> BreakWall() {
    PhysicsWorld world;
    world.CreateShape(Box({40, 1, 40}), At({0, -0.5f, 0}));
    std::vector<PhysicsBodyId> pieces;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            // Unit cubes spaced 1 apart touch their neighbours. They start kinematic so that the
            // wall holds still until the loop below releases it.
            const PhysicsBodyId piece = world.CreateBody(
                Body(1, true), At({static_cast<float>(column) - 2.0f, static_cast<float>(row) + 0.5f, 0}));
            world.CreateShape(Box({1, 1, 1}), piece, At({0, 0, 0}));
            pieces.push_back(piece);
        }
    }
    // A plain counter stands in for random numbers, so both runs get the same inputs. For the last
    // piece, draw 19, the impulse is {4, 0, 14} and the torque {19, 13, 3}.
    int draw = 0;
    for (PhysicsBodyId piece : pieces) {
        // Release comes first because a kinematic body would ignore the impulse and torque that
        // follow.
        world.SetKinematic(piece, false);
        world.AddForce(piece, {static_cast<float>(draw % 10 - 5), 0, static_cast<float>(draw % 10 + 5)},
                       ForceMode::Impulse);
        world.AddTorque(piece, {static_cast<float>(draw % 20), static_cast<float>((draw * 7) % 20), 3},
                        ForceMode::Impulse);
        ++draw;
    }
    for (int i = 0; i < 120; ++i) {
        world.Step(Step);
    }
    std::vector<PhysicsPose> poses;
    for (PhysicsBodyId piece : pieces) {
        poses.push_back(world.BodyPose(piece));
    }
    return poses;
}

TEST(RigidBodyTest, SameInputsGiveTheSameResults) {
    const auto first = BreakWall();
    const auto second = BreakWall();
    ASSERT_EQ(first.size(), second.size());
    // The comparison is exact on purpose: a tolerance would hide small differences that grow with
    // further steps.
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, second[i].position) << "piece " << i;
        EXPECT_EQ(first[i].rotation, second[i].rotation) << "piece " << i;
    }
    // The pieces did fly: the wall is broken, not merely repeated.
    EXPECT_GT(first.back().position.z, 2.0f);
}

}  // namespace
}  // namespace engine
