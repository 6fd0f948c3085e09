// The pieces of walls and bridges: a big giant throws the bricks with impulses and spins in their
// ranges and collapses a bridge whose fall zones then stay quiet; the abyss block's slide.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/obstacles/abuss_cube_trigger.h"
#include "game/gameplay/obstacles/breakables.h"
#include "game/gameplay/obstacles/fall_zones.h"
#include "tests/game/gameplay/obstacle_fixture.h"

namespace {

// Builds obstacles with loose rigid bodies under them, sends a leg contact straight into the
// obstacle and reads back what became of the bodies. The order is the same in the wall and bridge
// tests: place the obstacle, hang the pieces under it with Piece, run a fixed step so that the
// obstacle gathers them, then touch. The giant's size is static state on PlayerController, so a
// test that needs a big giant sets it before the contact. The bridge tests add two fall zones, and
// the last test swaps the pieces for a single block moved by its trigger.
class BreakableTest : public ObstacleScene {
protected:
    // A unit cube of mass 1 on the debris layer, kinematic until released.
    engine::Rigidbody& Piece(engine::Component& owner, const std::string& name, engine::Vector3 position) {
        engine::GameObject& piece = Create(name, &owner.GetTransform());
        piece.SetLayer(5);
        piece.GetTransform().SetPosition(position);
        piece.AddComponent<engine::BoxCollider>();
        engine::Rigidbody* body = piece.AddComponent<engine::Rigidbody>();
        // Without this, gravity would already pull the piece during the step that precedes the
        // contact, and it would no longer be at rest when it is hit.
        body->SetIsKinematic(true);
        return *body;
    }

    // The tolerance absorbs rounding in the division by mass or inertia: 4.9995 counts as 5, while
    // 4.99 does not.
    static bool IsWhole(float value) { return std::abs(value - std::round(value)) < 1e-3f; }
};

TEST_F(BreakableTest, BigGiantThrowsEveryBrickForwardWithImpulsesAndSpinsInRange) {
    Wall& wall = Place<Wall>("Wall", engine::Vector3(0.0f, 0.0f, 20.0f));
    // With ten equally likely values, one given end is missed by 150 bricks with a chance of about
    // 0.9^150, roughly one in seven million.
    constexpr int Bricks = 150;
    for (int i = 0; i < Bricks; ++i) {
        // Ten bricks to a row, 1.2 apart, leave gaps of 0.2 between unit cubes so that no contact
        // disturbs them. The row comes from integer division: brick 37 sits at x 8.4 and y 3.6.
        Piece(wall, "Brick " + std::to_string(i),
              engine::Vector3(static_cast<float>(i % 10) * 1.2f, static_cast<float>(i / 10) * 1.2f, 30.0f));
    }
    FixedSteps(1);
    ASSERT_EQ(wall.cubes.size(), static_cast<size_t>(Bricks));
    PlayerController::scale = Scale::Big;

    // No physics step runs after this, so the velocities read below hold the bare impulses without
    // gravity. That is why the vertical speed can be compared with exactly zero.
    Touch(wall);

    std::set<int> sideways, forward, spins;
    for (const engine::Ref<engine::Rigidbody>& cube : wall.cubes) {
        ASSERT_FALSE(cube->IsKinematic());
        // A resting body of mass 1 takes the impulse as its velocity.
        const engine::Vector3 v = cube->Velocity();
        ASSERT_TRUE(IsWhole(v.x) && IsWhole(v.z)) << v.x << ", " << v.z;
        EXPECT_EQ(v.y, 0.0f);
        sideways.insert(static_cast<int>(std::round(v.x)));
        forward.insert(static_cast<int>(std::round(v.z)));
        // A unit cube of mass 1 turns at six times the torque impulse about each axis.
        const engine::Vector3 w = cube->AngularVelocity() / 6.0f;
        // The three axes share one set, giving 450 draws for the 20 spin values. A torque impulse
        // of 19 shows up as 114 and is read back as 19.
        for (float spin : {w.x, w.y, w.z}) {
            ASSERT_TRUE(IsWhole(spin)) << spin;
            spins.insert(static_cast<int>(std::round(spin)));
        }
    }
    // Upper bounds excluded: -5..4 sideways, 5..14 forward, 0..19 spin; with this many bricks
    // every end of every range shows up.
    EXPECT_EQ(*sideways.begin(), -5);
    // The sets are sorted, so the first and last elements are the extremes, and equality also
    // proves that no value lies outside the range.
    EXPECT_EQ(*sideways.rbegin(), 4);
    EXPECT_EQ(*forward.begin(), 5);
    EXPECT_EQ(*forward.rbegin(), 14);
    EXPECT_EQ(*spins.begin(), 0);
    EXPECT_EQ(*spins.rbegin(), 19);
}

// The size is left as the fixture sets it, Average.
TEST_F(BreakableTest, WallStandsForAGiantOfAnotherSize) {
    Wall& wall = Place<Wall>();
    engine::Rigidbody& brick = Piece(wall, "Brick", engine::Vector3(0.0f, 0.5f, 1.0f));
    FixedSteps(1);

    Touch(wall);
    // A released brick would have left z 1 by now, since a throw gives it at least 5 units per
    // second forward.
    FixedSteps(10);

    EXPECT_TRUE(brick.IsKinematic());
    EXPECT_NEAR(brick.GetTransform().Position().z, 1.0f, 1e-5f);
}

TEST_F(BreakableTest, PieceWithoutARigidBodyIsReportedAndTheOthersStillBreak) {
    Wall& wall = Place<Wall>("Broken wall");
    Piece(wall, "Brick", engine::Vector3(0.0f));
    Create("Sign", &wall.GetTransform());
    // The capture has to be in place before the step in which the wall gathers its children and
    // reports the odd one.
    engine::LogCapture log;
    FixedSteps(1);

    // The bodiless child leaves no empty entry behind, so index 0 below is the brick.
    EXPECT_EQ(wall.cubes.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Broken wall': the child 'Sign' has no Rigidbody"));
    PlayerController::scale = Scale::Big;
    Touch(wall);
    EXPECT_FALSE(wall.cubes[0]->IsKinematic());
}

class BridgeTest : public BreakableTest {
protected:
    void SetUp() override {
        BreakableTest::SetUp();
        bridge = &Place<Bridge>("Planks");
        for (int i = 0; i < 4; ++i) {
            planks.push_back(&Piece(*bridge, "Plank " + std::to_string(i),
                                    engine::Vector3(0.0f, -0.15f, static_cast<float>(i))));
        }
        left = &Place<RagdollTrigger>("Fall zone left", engine::Vector3(-5.0f, -1.0f, 2.0f));
        right = &Place<RagdollTrigger>("Fall zone right", engine::Vector3(5.0f, -1.0f, 2.0f));
        // The bridge is given the whole objects of the zones, and it silences them by switching
        // those objects off.
        bridge->ragdollTrigger1 = &left->GetGameObject();
        bridge->ragdollTrigger2 = &right->GetGameObject();
        FixedSteps(1);
    }

    Bridge* bridge = nullptr;
    std::vector<engine::Rigidbody*> planks;
    RagdollTrigger* left = nullptr;
    RagdollTrigger* right = nullptr;
};

TEST_F(BridgeTest, BigGiantReleasesEveryPlankAndSilencesTheFallZones) {
    PlayerController::scale = Scale::Big;
    Touch(*bridge);

    for (engine::Rigidbody* plank : planks) {
        EXPECT_FALSE(plank->IsKinematic());
    }
    EXPECT_FALSE(left->GetGameObject().ActiveSelf());
    EXPECT_FALSE(right->GetGameObject().ActiveSelf());
    // One second is still short of the 1.2 s after which the bridge fails the level, so the count
    // below must be 0.
    Seconds(1.0f, engine::Time::FixedStep);
    // The planks fall under gravity alone.
    EXPECT_LT(planks[0]->GetTransform().Position().y, -3.0f);
    // Unlike the bricks of a wall, the planks get no forward throw.
    EXPECT_NEAR(planks[0]->GetTransform().Position().z, 0.0f, 1e-3f);
    EXPECT_EQ(CountOf("LevelFailed"), 0);
    // Now 1.25 s have passed. A count of exactly 1 shows that the failure came once and that the
    // zones added none of their own.
    Seconds(0.25f, engine::Time::FixedStep);
    EXPECT_EQ(CountOf("LevelFailed"), 1);
}

TEST_F(BridgeTest, LighterGiantCrossesAndTheFallZonesStayArmed) {
    for (Scale size : {Scale::Average, Scale::Small}) {
        PlayerController::scale = size;
        Touch(*bridge);
    }
    Seconds(1.0f, engine::Time::FixedStep);

    for (engine::Rigidbody* plank : planks) {
        EXPECT_TRUE(plank->IsKinematic());
    }
    // Two contacts give one Success, because the bridge answers its first leg contact only.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Success"}));
    // The line above shows that the bridge itself sent no BridgeDestroyed, so the single one
    // counted next comes from this zone.
    Touch(*right);
    EXPECT_EQ(CountOf("BridgeDestroyed"), 1);
}

TEST_F(BreakableTest, AbyssBlockSlidesOverTheGapThenDropsIntoIt) {
    AbussCubetrigger& trigger = Place<AbussCubetrigger>();
    engine::Transform& block = Create("Block").GetTransform();
    block.SetPosition(engine::Vector3(0.0f, 5.5f, 6.0f));
    trigger.cobe = &block;
    PlayerController::scale = Scale::Big;

    Touch(trigger);
    Seconds(0.86f, engine::Time::FixedStep);
    // By 0.86 s the block has covered more than 20 of the 23 units from z 6 to z 29 and has not
    // begun to sink.
    EXPECT_GT(block.Position().z, 6.0f + 20.0f);
    EXPECT_FLOAT_EQ(block.Position().y, 5.5f);
    Seconds(0.14f, engine::Time::FixedStep);
    EXPECT_NEAR(block.Position().z, 29.0f, 1e-4f);
    // At 1 s the slide is complete and the drop has begun, so it starts somewhere between the two
    // readings.
    EXPECT_LT(block.Position().y, 5.5f);
    Seconds(0.5f, engine::Time::FixedStep);
    // The drop covers 11 units, from 5.5 to -5.5, and has ended by 1.5 s without moving the block
    // along z.
    EXPECT_NEAR(block.Position().y, -5.5f, 1e-4f);
    EXPECT_NEAR(block.Position().z, 29.0f, 1e-4f);
    EXPECT_TRUE(journal.empty()) << "the block answers with no signal";
}

}  // namespace
