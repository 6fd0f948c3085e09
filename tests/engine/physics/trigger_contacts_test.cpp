/*
 * Checks when an overlap with a trigger shape is reported and what the report holds. Each test
 * builds its own PhysicsWorld, places shapes, then alternates a change, such as a new pose or a
 * disabled shape, with StepAndCollect, whose result is read as the overlaps that began in that
 * step. The parameterised tests run one path for several kinds of moving shape through a Visitor,
 * which hides how the shape is moved. The plain tests after them cover single situations, such as
 * compound bodies, disabling and destruction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using namespace physics_test;

// The addresses of these two ints serve as owner pointers that the contacts are compared with;
// their values are not read.
int trigger_owner = 0;
int visitor_owner = 0;

// Something that can be placed at a point on the x axis and stands for one kind of moving shape.
struct Visitor {
    // Contacts are compared with this id, so it has to name the shape itself and not the body or
    // mover that carries it.
    PhysicsShapeId shape;
    // The functions made below hold a reference to their world, so a Visitor must not be used
    // after that world is gone.
    std::function<void(float x)> moveTo;
};

struct VisitorCase {
    std::string name;
    // Builds the visitor in the world it is given, because ids and captured references are tied to
    // one world.
    std::function<Visitor(PhysicsWorld&)> make;
};

// The visitors all start at x = -3 with radius 0.5, so their right edge is at -2.5, clear of the
// trigger's left face at -1. The shared radius lets one table of expected entries serve them all.
std::vector<VisitorCase> VisitorCases() {
    return {
        {"KinematicBodySolidShape",
         [](PhysicsWorld& world) {
             const PhysicsBodyId body = world.CreateBody(Body(1, true), At({-3, 0, 0}));
             const PhysicsShapeId shape =
                 world.CreateShape(Sphere(0.5f, false, 0, &visitor_owner), body, At({0, 0, 0}));
             return Visitor{shape, [&world, body](float x) { world.SetBodyPose(body, At({x, 0, 0})); }};
         }},
        {"KinematicBodyTriggerShape",
         [](PhysicsWorld& world) {
             const PhysicsBodyId body = world.CreateBody(Body(1, true), At({-3, 0, 0}));
             const PhysicsShapeId shape =
                 world.CreateShape(Sphere(0.5f, true, 0, &visitor_owner), body, At({0, 0, 0}));
             return Visitor{shape, [&world, body](float x) { world.SetBodyPose(body, At({x, 0, 0})); }};
         }},
        {"DynamicBodyWithoutGravity",
         [](PhysicsWorld& world) {
             // Gravity is off so that the body stays on the x axis between two poses instead of
             // falling away from the path.
             const PhysicsBodyId body = world.CreateBody(Body(1, false, false), At({-3, 0, 0}));
             const PhysicsShapeId shape =
                 world.CreateShape(Sphere(0.5f, false, 0, &visitor_owner), body, At({0, 0, 0}));
             return Visitor{shape, [&world, body](float x) { world.SetBodyPose(body, At({x, 0, 0})); }};
         }},
        {"StaticSolidShapeMovedByPose",
         [](PhysicsWorld& world) {
             // No body is passed, so the shape has a world pose of its own and is moved by
             // SetShapePose instead of SetBodyPose.
             const PhysicsShapeId shape =
                 world.CreateShape(Sphere(0.5f, false, 0, &visitor_owner), At({-3, 0, 0}));
             return Visitor{shape, [&world, shape](float x) { world.SetShapePose(shape, At({x, 0, 0})); }};
         }},
        {"StaticTriggerMovedByPose",
         [](PhysicsWorld& world) {
             const PhysicsShapeId shape =
                 world.CreateShape(Sphere(0.5f, true, 0, &visitor_owner), At({-3, 0, 0}));
             return Visitor{shape, [&world, shape](float x) { world.SetShapePose(shape, At({x, 0, 0})); }};
         }},
        {"CharacterMover",
         [](PhysicsWorld& world) {
             CharacterMoverSettings settings;
             settings.radius = 0.5f;
             settings.height = 1.0f;
             settings.owner = &visitor_owner;
             const PhysicsMoverId mover = world.CreateMover(settings, {-3, 0, 0});
             // Movement goes through the mover id, while contacts name the shape that belongs to
             // the mover, so both ids are needed.
             return Visitor{world.MoverShape(mover), [&world, mover](float x) {
                                world.SetMoverPosition(mover, {x, 0, 0});
                            }};
         }},
    };
}

class TriggerEntryTest : public testing::TestWithParam<VisitorCase> {};

TEST_P(TriggerEntryTest, ReportsEachEntryOnceWithBothShapes) {
    PhysicsWorld world;
    // Box takes full edge lengths: an edge of 2 puts the faces at -1 and 1, and the visitor's
    // radius of 0.5 brings the limit to 1.5.
    const PhysicsShapeId trigger = world.CreateShape(Box({2, 2, 2}, true, 0, &trigger_owner), At({0, 0, 0}));
    const Visitor visitor = GetParam().make(world);

    // Overlap starts once |x| < 1.5; the path goes in, stays, leaves and comes back.
    const std::vector<float> path = {-3, -2, -1, -0.5f, 0, 0.5f, 1, 2, 3, 3, 0, 0};
    // One count for each step. The move to -1 is the first inside (1 < 1.5) and gives 1, the
    // points up to x = 1 stay inside and give 0, 2 is outside, and the return to 0 gives the
    // second entry. Leaving gives no report.
    const std::vector<int> expected = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    for (size_t i = 0; i < path.size(); ++i) {
        visitor.moveTo(path[i]);
        const auto enters = StepAndCollect(world);
        ASSERT_EQ(static_cast<int>(enters.size()), expected[i]) << "at x = " << path[i];
        if (!enters.empty()) {
            const TriggerContact& contact = enters.front();
            // A pair is ordered by id, smaller first, and not by role, so code that reads a
            // contact has to compare ids to learn which shape is the trigger.
            EXPECT_EQ(contact.first, std::min(trigger, visitor.shape));
            EXPECT_EQ(contact.second, std::max(trigger, visitor.shape));
            // The owners keep the order of the ids, so the test finds the trigger's slot before it
            // checks either pointer.
            const bool triggerFirst = contact.first == trigger;
            EXPECT_EQ(triggerFirst ? contact.firstOwner : contact.secondOwner, &trigger_owner);
            EXPECT_EQ(triggerFirst ? contact.secondOwner : contact.firstOwner, &visitor_owner);
        }
    }
}

TEST_P(TriggerEntryTest, LayersThatDoNotCollideNeverMeet) {
    PhysicsWorld world;
    world.SetLayerCollision(0, 3, false);
    // The trigger sits on layer 3 and the sphere visitors on layer 0, the pair that was just
    // switched off.
    world.CreateShape(Box({2, 2, 2}, true, 3), At({0, 0, 0}));
    const Visitor visitor = GetParam().make(world);
    // The points -1, 0 and 1 are within the limit of 1.5, so the move to -1 would report an entry
    // if the layers still collided.
    for (float x : {-3.0f, -1.0f, 0.0f, 1.0f}) {
        visitor.moveTo(x);
        EXPECT_TRUE(StepAndCollect(world).empty());
    }
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores and needs each to be unique.
INSTANTIATE_TEST_SUITE_P(AllShapeKinds, TriggerEntryTest, testing::ValuesIn(VisitorCases()),
                         [](const auto& entry) { return entry.param.name; });

TEST(TriggerContactTest, DynamicBodyFlyingThroughEntersOnceAndIsNotStopped) {
    PhysicsWorld world;
    world.CreateShape(Box({2, 2, 2}, true), At({0, 0, 0}));
    // Without gravity the velocity set below stays along x, so any change in it could only come
    // from the trigger acting as an obstacle.
    const PhysicsBodyId body = world.CreateBody(Body(1, false, false), At({-3, 0, 0}));
    world.CreateShape(Sphere(0.5f), body, At({0, 0, 0}));
    world.SetLinearVelocity(body, {10, 0, 0});
    int entries = 0;
    for (int i = 0; i < 60; ++i) {
        // Summing over all steps catches both a missed entry and one repeated while the sphere is
        // inside.
        entries += static_cast<int>(StepAndCollect(world).size());
    }
    EXPECT_EQ(entries, 1);
    EXPECT_NEAR(world.LinearVelocity(body).x, 10.0f, 1e-4f);
    // From -3 to beyond 5 the sphere must cover more than 8 units, which takes it past the
    // trigger's far face at 1.
    EXPECT_GT(world.BodyPose(body).position.x, 5.0f);
}

TEST(TriggerContactTest, StaticShapesThatNeverMovedAreNotPaired) {
    PhysicsWorld world;
    world.CreateShape(Box({2, 2, 2}, true), At({0, 0, 0}));
    // The floor's top is at -0.5 and the trigger's bottom at -1, so the two overlap from the
    // start. The silence below is due to neither having moved, not to distance.
    const PhysicsShapeId floor = world.CreateShape(Box({10, 1, 10}), At({0, -1, 0}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(StepAndCollect(world).empty());
    }
    // The first move makes it scenery that moves, which meets triggers like a body does.
    world.SetShapePose(floor, At({0, -1.2f, 0}));
    // After the move the top is at -0.7, still inside the trigger. The entry therefore comes from
    // the floor now counting as moving, not from a new overlap.
    EXPECT_EQ(StepAndCollect(world).size(), 1u);
    EXPECT_TRUE(StepAndCollect(world).empty());
}

TEST(TriggerContactTest, OnlyTheChildThatTouchesIsReported) {
    PhysicsWorld world;
    int left = 0;
    int right = 0;
    const PhysicsShapeId trigger = world.CreateShape(Box({1, 1, 1}, true), At({2, 0, 0}));
    const PhysicsBodyId body = world.CreateBody(Body(1, true), At({0, 0, 0}));
    // Child poses are relative to the body: with the body at 0 this box is around x = -2, far from
    // the trigger around x = 2, while the other child covers it exactly.
    world.CreateShape(Box({1, 1, 1}, false, 0, &left), body, At({-2, 0, 0}));
    const PhysicsShapeId rightShape =
        world.CreateShape(Box({1, 1, 1}, false, 0, &right), body, At({2, 0, 0}));
    const auto enters = StepAndCollect(world);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].first, std::min(trigger, rightShape));
    EXPECT_EQ(enters[0].second, std::max(trigger, rightShape));
    // The trigger was given no owner and the slot depends on the ids, so either slot may hold the
    // child's owner.
    EXPECT_TRUE(enters[0].firstOwner == &right || enters[0].secondOwner == &right);

    // Moving the body so that the other child touches reports that child, once.
    world.SetBodyPose(body, At({4, 0, 0}));
    // With the body at 4 the left child lands at 4 - 2 = 2, on the trigger, and the right one
    // moves off to 6.
    const auto next = StepAndCollect(world);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_TRUE(next[0].firstOwner == &left || next[0].secondOwner == &left);
}

TEST(TriggerContactTest, TriggerOnABodyFollowsItIntoScenery) {
    PhysicsWorld world;
    world.CreateShape(Box({1, 1, 1}), At({5, 0, 0}));
    const PhysicsBodyId body = world.CreateBody(Body(1, true), At({0, 0, 0}));
    world.CreateShape(Sphere(0.5f, true), body, At({0, 0, 0}));
    EXPECT_TRUE(StepAndCollect(world).empty());
    // The roles are swapped here: the trigger moves and the solid box stands still. The box begins
    // at 4.5 and the sphere reaches from 4 to 5.
    world.SetBodyPose(body, At({4.5f, 0, 0}));
    EXPECT_EQ(StepAndCollect(world).size(), 1u);
}

TEST(TriggerContactTest, ShapesOfOneBodyNeverMeetEachOther) {
    PhysicsWorld world;
    const PhysicsBodyId body = world.CreateBody(Body(1, true), At({0, 0, 0}));
    world.CreateShape(Box({1, 1, 1}), body, At({0, 0, 0}));
    world.CreateShape(Sphere(1.0f, true), body, At({0, 0, 0}));
    // The two shapes overlap fully, and the body is moved so that they are not skipped merely for
    // standing still.
    world.SetBodyPose(body, At({1, 0, 0}));
    EXPECT_TRUE(StepAndCollect(world).empty());
}

TEST(TriggerContactTest, DisablingEndsTheContactAndEnablingEntersAgain) {
    PhysicsWorld world;
    const PhysicsShapeId trigger = world.CreateShape(Box({2, 2, 2}, true), At({0, 0, 0}));
    const PhysicsBodyId body = world.CreateBody(Body(1, true), At({0, 0, 0}));
    world.CreateShape(Sphere(0.5f), body, At({0, 0, 0}));
    EXPECT_EQ(StepAndCollect(world).size(), 1u);
    world.SetShapeEnabled(trigger, false);
    EXPECT_TRUE(StepAndCollect(world).empty());
    world.SetShapeEnabled(trigger, true);
    // Nothing has moved since the first entry, so this second one comes from enabling alone.
    EXPECT_EQ(StepAndCollect(world).size(), 1u);
    EXPECT_TRUE(StepAndCollect(world).empty());
}

TEST(TriggerContactTest, SwitchingBetweenTriggerAndSolidKeepsAContactInProgress) {
    PhysicsWorld world;
    world.CreateShape(Box({2, 2, 2}, true), At({0, 0, 0}));
    const PhysicsBodyId body = world.CreateBody(Body(1, true), At({0, 0, 0}));
    const PhysicsShapeId capsule = world.CreateShape(Sphere(0.5f, true), body, At({0, 0, 0}));
    EXPECT_EQ(StepAndCollect(world).size(), 1u);
    // The box is still a trigger, so the pair keeps qualifying while the sphere is solid, and
    // switching back must not count as a new entry.
    world.SetShapeTrigger(capsule, false);
    EXPECT_TRUE(StepAndCollect(world).empty());
    world.SetShapeTrigger(capsule, true);
    EXPECT_TRUE(StepAndCollect(world).empty());
}

TEST(TriggerContactTest, DestroyedShapesLeaveNoContactBehind) {
    PhysicsWorld world;
    const PhysicsShapeId trigger = world.CreateShape(Box({2, 2, 2}, true), At({0, 0, 0}));
    const PhysicsBodyId body = world.CreateBody(Body(1, true), At({0, 0, 0}));
    world.CreateShape(Sphere(0.5f), body, At({0, 0, 0}));
    EXPECT_EQ(StepAndCollect(world).size(), 1u);
    // Both sides of a contact in progress are destroyed between two steps, so the next step must
    // not report or touch the old pair.
    world.DestroyBody(body);
    world.DestroyShape(trigger);
    EXPECT_TRUE(StepAndCollect(world).empty());
    // An id is dead once its shape is destroyed, and using it again is answered with an exception.
    EXPECT_THROW(world.DestroyShape(trigger), std::invalid_argument);
}

}  // namespace
}  // namespace engine
