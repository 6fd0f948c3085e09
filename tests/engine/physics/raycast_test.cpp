/*
 * Checks PhysicsWorld::Raycast against a small set of boxes that the fixture builds anew for each
 * test. Rays run mostly along the row, and the tests compare the owner, shape, body, distance,
 * point and normal of the nearest hit. No test steps the world, so shape edits must be visible to
 * queries at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using namespace physics_test;

// A row of shapes along +z: a trigger at 2 (layer 1), a solid box at 5 (layer 2), a body's child
// at 8 (layer 3) and ground below everything (layer 0).
class RaycastTest : public testing::Test {
protected:
    RaycastTest() {
        trigger = world.CreateShape(Box({2, 2, 2}, true, 1, &triggerOwner), At({0, 0, 2}));
        wall = world.CreateShape(Box({2, 2, 2}, false, 2, &wallOwner), At({0, 0, 5}));
        BodySettings settings = Body(1, true);
        // The child shape below is created with layer 0, yet it is found under layer 3: a shape on
        // a body is filtered by the body's layer.
        settings.layer = 3;
        body = world.CreateBody(settings, At({0, 0, 8}));
        // This pose is relative to the body, so a zero offset puts the box at z = 8.
        child = world.CreateShape(Box({2, 2, 2}, false, 0, &childOwner), body, At({0, 0, 0}));
        world.CreateShape(Box({50, 1, 50}, false, 0, &groundOwner), At({0, -2, 0}));
    }

    PhysicsWorld world;
    // Only the addresses of these integers matter; they serve as distinct owners to compare with.
    int triggerOwner = 0;
    int wallOwner = 0;
    int childOwner = 0;
    int groundOwner = 0;
    PhysicsShapeId trigger;
    PhysicsShapeId wall;
    PhysicsShapeId child;
    PhysicsBodyId body;
};

TEST_F(RaycastTest, FirstHitHonoursMasksTriggersAndDistance) {
    // A null owner means that no hit is expected, and the distance is then unused.
    struct Case {
        const char* name;
        uint32_t mask;
        bool hitTriggers;
        float maxDistance;
        const int* owner;
        float distance;
    };
    const Case cases[] = {
        {"EverythingHitsTheTriggerFirst", PhysicsWorld::AllLayers, true, 100, &triggerOwner, 1},
        {"IgnoringTriggersHitsTheWall", PhysicsWorld::AllLayers, false, 100, &wallOwner, 4},
        {"MaskWithoutTriggerLayer", ~(1u << 1), true, 100, &wallOwner, 4},
        {"OnlyTheBodyLayer", 1u << 3, true, 100, &childOwner, 7},
        {"TooShortToReach", PhysicsWorld::AllLayers, true, 0.5f, nullptr, 0},
        {"NoLayerAtAll", 0, true, 100, nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.hitTriggers);
        if (c.owner == nullptr) {
            EXPECT_FALSE(hit.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.name;
        EXPECT_EQ(hit->owner, c.owner) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.name;
        // The ray starts at the origin along +z, so the hit's z equals its distance. Each box
        // reaches one unit forward of its centre: 2, 5 and 8 give faces at 1, 4 and 7.
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f) << c.name;
    }
}

TEST_F(RaycastTest, HitsNameTheShapeAndItsBody) {
    const auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 3);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->shape, child);
    EXPECT_EQ(hit->body, body);

    // The direction has length 3, so it need not be normalised. At x = 3 the ray passes beside the
    // row, whose boxes end at x = 1, and lands on the ground's top at -2 + 0.5 = -1.5.
    const auto down = world.Raycast({3, 10, 3}, {0, -3, 0}, 100);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->owner, &groundOwner);
    EXPECT_FALSE(down->body);
    EXPECT_NEAR(down->point.y, -1.5f, 1e-3f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-3f);
}

TEST_F(RaycastTest, FollowsShapesThatMovedAndSkipsDisabledOnes) {
    world.SetShapeEnabled(trigger, false);
    // Moves the wall's face to z = 2, behind where the disabled trigger's face was at 1, so a hit
    // at 2 proves both changes.
    world.SetShapePose(wall, At({0, 0, 3}));
    const auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->shape, wall);
    EXPECT_NEAR(hit->distance, 2.0f, 1e-3f);
}

TEST_F(RaycastTest, DegenerateRaysHitNothing) {
    // A zero direction, a negative length and a ray pointing away from the row must each give an
    // empty result, not an error.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 100).has_value());
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, -1).has_value());
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, -1}, 100).has_value());
}

}  // namespace
}  // namespace engine
