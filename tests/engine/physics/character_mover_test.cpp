/*
 * Pushes a capsule through small physics worlds and checks where it comes to rest. Walk moves the
 * capsule first and then steps the world, always with a downward pull that keeps it on the ground.
 * The expected positions come from the shapes: the capsule's centre stands 1 above the floor and
 * stops 0.5, its radius, before a wall. Some tests call Move themselves, to steer two movers at
 * once, to use another world or to leave out the pull.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/math.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using namespace physics_test;

// Ground with its top at y = 0 and an upright capsule of radius 0.5 and height 2 above it.
class CharacterMoverTest : public testing::Test {
protected:
    CharacterMoverTest() {
        world.CreateShape(Box({200, 1, 200}), At({0, -0.5f, 0}));
        CharacterMoverSettings settings;
        settings.radius = 0.5f;
        settings.height = 2.0f;
        // The centre starts at 1.5, so the capsule hangs 0.5 above the ground. Walk pulls it down
        // 0.2 a step, and it lands within three steps.
        mover = world.CreateMover(settings, {0, 1.5f, 0});
    }

    // Each call is one fixed step of walking at the given velocity with a downward pull.
    MoveCollisions Walk(Vector3 velocity, int steps) {
        MoveCollisions last;
        for (int i = 0; i < steps; ++i) {
            // Move takes a distance, not a velocity, hence the factor. The pull stays the same
            // each step and does not build up while falling.
            last = world.Move(mover, (velocity + Vector3(0, -10, 0)) * Step);
            world.Step(Step);
        }
        // Only the collisions of the last step are returned; what was touched earlier is lost.
        return last;
    }

    [[nodiscard]] Vector3 Position() const { return world.MoverPosition(mover); }

    PhysicsWorld world;
    PhysicsMoverId mover;
};

TEST_F(CharacterMoverTest, StandsOnTheGround) {
    const MoveCollisions last = Walk({0, 0, 0}, 20);
    EXPECT_TRUE(last.below);
    EXPECT_TRUE(world.IsGrounded(mover));
    EXPECT_NEAR(Position().y, 1.0f, 0.03f);
    // It may hover up to 0.03 above the ground but must not sink into it.
    EXPECT_GE(Position().y, 1.0f);

    // Walking on flat ground keeps it grounded and at the same height.
    Walk({0, 0, 5}, 20);
    EXPECT_TRUE(world.IsGrounded(mover));
    EXPECT_NEAR(Position().y, 1.0f, 0.03f);
    // 20 steps of 0.02 seconds at 5 units a second make 2 units, so the ground costs no speed.
    EXPECT_NEAR(Position().z, 2.0f, 1e-3f);
}

TEST_F(CharacterMoverTest, StopsAtAWallHitHeadOn) {
    world.CreateShape(Box({10, 4, 1}), At({0, 2, 5}));
    const MoveCollisions last = Walk({0, 0, 10}, 60);
    EXPECT_TRUE(last.sides);
    // The near face of the wall is at 5 - 0.5 = 4.5, and the radius takes off another 0.5.
    // Unhindered, the walk would be 12 units long.
    EXPECT_NEAR(Position().z, 4.0f, 0.03f);
    EXPECT_LE(Position().z, 4.0f);
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
}

TEST_F(CharacterMoverTest, SlidesAlongAWallAtFortyFiveDegrees) {
    const Vector3 center(0, 2, 5);
    const Quaternion turn = math::Euler(0, 45, 0);
    world.CreateShape(Box({30, 4, 1}), At(center, turn));
    // The normal of the wall's far side. The mover comes from the other side, so its distance
    // along this is negative.
    const Vector3 outward = turn * Vector3(0, 0, 1);

    Walk({0, 0, 5}, 100);
    // Ten units of walking: about 3.6 to reach the wall, the rest slides along it.
    EXPECT_LT(Position().x, -2.5f);
    // Along the wall only half of each step's length goes into either axis: the remaining 6.4
    // units lead to about x = -3.2 and z = 6.8.
    EXPECT_GT(Position().z, 5.0f);
    // Half the wall's thickness plus the radius make 1, so anything above -1 would be inside the
    // wall.
    EXPECT_LE(glm::dot(Position() - center, outward), -1.0f + 1e-3f);
    EXPECT_TRUE(world.IsGrounded(mover));
}

struct LedgeCase {
    std::string name;
    float height;
    bool passes;
};

class LedgeTest : public CharacterMoverTest, public testing::WithParamInterface<LedgeCase> {};

TEST_P(LedgeTest, StepsOverLedgesUpToTheStepOffset) {
    const LedgeCase& c = GetParam();
    // The block stands on the ground and reaches from z = 3 to 13, so its front is met on the way
    // and its top holds the rest of the walk.
    world.CreateShape(Box({10, c.height, 10}), At({0, c.height / 2, 8}));
    // Lets the capsule land before it walks, so that it meets the ledge from the ground and not
    // from the air.
    Walk({0, 0, 0}, 5);
    Walk({0, 0, 5}, 80);
    if (c.passes) {
        EXPECT_GT(Position().z, 7.0f);
        EXPECT_NEAR(Position().y, c.height + 1.0f, 0.05f);
    } else {
        // Stopped by the front at z = 3, less the radius of 0.5. Where it passes, 80 steps of 0.1
        // take it close to z = 8.
        EXPECT_NEAR(Position().z, 2.5f, 0.05f);
        EXPECT_NEAR(Position().y, 1.0f, 0.05f);
    }
    EXPECT_TRUE(world.IsGrounded(mover));
}

INSTANTIATE_TEST_SUITE_P(Ledges, LedgeTest,
                         testing::Values(LedgeCase{"Kerb", 0.2f, true},
                                         LedgeCase{"JustBelowOffset", 0.28f, true},
                                         LedgeCase{"Block", 0.6f, false}, LedgeCase{"Wall", 2.0f, false}),
                         [](const auto& entry) { return entry.param.name; });

TEST_F(CharacterMoverTest, WalksUpAGentleRamp) {
    // Tilted 20 degrees about x, the ramp rises out of the ground at z = 10.
    const Quaternion tilt = math::Euler(-20, 0, 0);
    world.CreateShape(Box({10, 1, 20}), At({0, -0.5f, 10}, tilt));
    Walk({0, 0, 5}, 150);
    // Taken as if the ramp's top crossed y = 0 exactly at z = 10. It lies about 0.03 higher there,
    // and a round foot on a slope raises the centre by about as much again; the tolerance of 0.15
    // covers both.
    const float surface = std::tan(20.0f * math::Deg2Rad) * (Position().z - 10.0f);
    EXPECT_GT(surface, 1.5f);
    EXPECT_NEAR(Position().y, surface + 1.0f, 0.15f);
    EXPECT_TRUE(world.IsGrounded(mover));
}

TEST_F(CharacterMoverTest, WalkingOffAnEdgeFalls) {
    PhysicsWorld high;
    high.CreateShape(Box({4, 1, 4}), At({0, -0.5f, 0}));
    const PhysicsMoverId walker = high.CreateMover({}, {0, 1.1f, 0});
    // Sets the walker down first, so that it is known to be grounded before it leaves the edge.
    for (int i = 0; i < 5; ++i) {
        high.Move(walker, {0, -0.2f, 0});
    }
    EXPECT_TRUE(high.IsGrounded(walker));
    // The platform ends at z = 2, which 20 of these moves reach; the others carry the walker over
    // the edge and down by 0.2 each.
    for (int i = 0; i < 40; ++i) {
        high.Move(walker, {0, -0.2f, 0.1f});
    }
    EXPECT_FALSE(high.IsGrounded(walker));
    EXPECT_LT(high.MoverPosition(walker).y, -2.0f);
}

TEST_F(CharacterMoverTest, KinematicBodiesBlockButDynamicOnesOnlyGetNudged) {
    const PhysicsBodyId gate = world.CreateBody(Body(1, true), At({-3, 1, 4}));
    world.CreateShape(Box({2, 2, 1}), gate, At({0, 0, 0}));
    const PhysicsBodyId crate = world.CreateBody(Body(1), At({3, 0.5f, 4}));
    world.CreateShape(Box({1, 1, 1}), crate, At({0, 0, 0}));

    const PhysicsMoverId blocked = world.CreateMover({}, {-3, 1.05f, 0});
    // The fixture's mover takes the crate's lane, 6 units to the side of the gate, so the two
    // trials do not disturb each other.
    world.SetMoverPosition(mover, {3, 1.05f, 0});
    float fastestCrate = 0.0f;
    for (int i = 0; i < 80; ++i) {
        world.Move(blocked, Vector3(0, -10, 5) * Step);
        world.Move(mover, Vector3(0, -10, 5) * Step);
        world.Step(Step);
        // Keeps the peak over the whole walk, as a crate that was flung away could have slowed
        // down again by the end.
        fastestCrate = std::max(fastestCrate, glm::length(world.LinearVelocity(crate)));
    }
    // The front of the gate is at z = 3.5, less the radius. The other mover covers nearly its full
    // 8 units, so the crate hardly holds it up.
    EXPECT_NEAR(world.MoverPosition(blocked).z, 3.0f, 0.05f);
    EXPECT_GT(Position().z, 7.5f);
    EXPECT_LT(fastestCrate, 8.0f);
}

TEST_F(CharacterMoverTest, SceneryMovedIntoItPushesItOut) {
    Walk({0, 0, 0}, 5);
    const PhysicsShapeId block = world.CreateShape(Box({1, 4, 4}), At({3, 2, 0}));
    // The block's near side is now at 0.8 - 0.5 = 0.3, inside the capsule around x = 0. The next
    // Move has to bring the centre to -0.2 or beyond.
    world.SetShapePose(block, At({0.8f, 2, 0}));
    world.Move(mover, {0, -0.2f, 0});
    EXPECT_LE(Position().x, 0.3f - 0.5f + 1e-3f);
}

TEST_F(CharacterMoverTest, DisabledMoverMovesFreelyAndIgnoresBadInput) {
    world.SetMoverEnabled(mover, false);
    world.Move(mover, {0, -5, 0});
    // From 1.5 straight down to -3.5, through the ground, which a disabled mover ignores.
    EXPECT_NEAR(Position().y, -3.5f, 1e-5f);
    world.SetMoverEnabled(mover, true);
    const Vector3 before = Position();
    world.Move(mover, {std::nanf(""), 0, 0});
    // A move that is not a number is dropped whole; once in the position, it would spoil every
    // later sum.
    EXPECT_EQ(Position(), before);
}

}  // namespace
}  // namespace engine
