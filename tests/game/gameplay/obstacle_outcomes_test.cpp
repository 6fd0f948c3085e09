// What each size-testing obstacle announces for each size of the giant, in which order and after
// which delay; that it acts on its first leg contact only; and that the physics step delivers a
// leg's entry into an obstacle trigger.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/assets.h"
#include "game/gameplay/crowd/player_navigation.h"
#include "game/gameplay/obstacles/abuss_cube_trigger.h"
#include "game/gameplay/obstacles/air_fans.h"
#include "game/gameplay/obstacles/breakables.h"
#include "game/gameplay/obstacles/fall_zones.h"
#include "game/gameplay/obstacles/scenery.h"
#include "game/gameplay/obstacles/size_test_triggers.h"
#include "game/gameplay/obstacles/speed_increasing.h"
#include "tests/game/gameplay/obstacle_fixture.h"

namespace {

// One awaited journal entry. The text has to match exactly, the time within one fixed step.
struct Expected {
    std::string what;
    float at;  // seconds after the contact
};

// One row of the table: an obstacle, a giant's size and the complete list of announcements. An
// empty list means that the obstacle has to stay silent for that size.
struct Outcome {
    std::string obstacle;
    Scale size;
    std::vector<Expected> expected;
};

// Shared by the obstacles that stop a giant of the wrong size; the order of the entries is checked
// as well.
const std::vector<Expected> HitWall = {
    {"WallHitting", 0.0f}, {"feedback WallHit", 0.0f}, {"LevelFailed", 0.0f}};
const std::vector<Expected> MouseHoleDeath = {
    {"MouseHole", 0.0f}, {"feedback WallHit", 0.0f}, {"LevelFailed", 0.0f}};
const std::vector<Expected> FanFall = {
    {"LevelFailed", 0.0f}, {"CameraStop", 0.0f}, {"BridgeDestroyed", 0.0f}};
// Unlike the fan's fall, which fails the level first, this one stops the camera at once and fails
// the level 1.2 s later.
const std::vector<Expected> RagdollFall = {
    {"CameraStop", 0.0f}, {"BridgeDestroyed", 0.0f}, {"LevelFailed", 1.2f}};

// GoogleTest finds this by its name and argument type and uses it to describe the row when a test
// fails.
void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << outcome.obstacle << " with a " << engine::EnumName(outcome.size) << " giant";
}

// Builds 45 rows, 15 obstacles for each of three sizes. The names are the keys PlaceNamed looks
// up, so a new row needs an entry there too.
std::vector<Outcome> Outcomes() {
    std::vector<Outcome> rows;
    auto add = [&rows](std::string name, Scale size, std::vector<Expected> expected) {
        rows.push_back({std::move(name), size, std::move(expected)});
    };
    for (Scale size : {Scale::Big, Scale::Average, Scale::Small}) {
        // An average giant makes both flags false and so takes the other branch of each choice: it
        // fails at the walls, both gates and the AbussCubetrigger, but passes WallsLeftRight,
        // Bridge, AirFan and AirFanTop.
        const bool big = size == Scale::Big;
        const bool small = size == Scale::Small;
        add("Wall", size,
            big ? std::vector<Expected>{{"feedback WallDestroy", 0.0f},
                                        {"CameraShake(1)", 0.0f},
                                        {"Success", 1.0f}}
                : HitWall);
        add("WallForwardTrigger", size,
            big ? std::vector<Expected>{{"Climbing", 0.0f}, {"Success", 1.0f}} : HitWall);
        add("GateBigTrigger", size, big ? std::vector<Expected>{{"Success", 1.0f}} : HitWall);
        add("GateSmallTrigger", size, small ? std::vector<Expected>{{"Success", 1.0f}} : HitWall);
        add("WallsLeftRight", size, big ? MouseHoleDeath : std::vector<Expected>{{"Success", 1.0f}});
        add("AbussCubetrigger", size, big ? std::vector<Expected>{} : HitWall);
        // The bridge turns the wall's rule round: the big giant breaks it and fails after 1.2 s,
        // while the others succeed after half a second.
        add("Bridge", size,
            big ? std::vector<Expected>{{"CameraStop", 0.0f},
                                        {"BridgeDestroyed", 0.0f},
                                        {"CameraShake(1)", 0.0f},
                                        {"LevelFailed", 1.2f}}
                : std::vector<Expected>{{"Success", 0.5f}});
        // For a small giant the side fan announces neither success nor failure, so its row ends
        // with the fan's own signal.
        add("AirFan", size,
            small ? std::vector<Expected>{{"AirFun", 0.0f}}
                  : std::vector<Expected>{{"AirFun", 0.0f}, {"Success", 2.2f}});
        add("AirFanTop", size,
            big ? std::vector<Expected>{{"AirFunTop", 0.0f}, {"LevelFailed", 2.0f}}
                : std::vector<Expected>{{"AirFunTop", 0.0f}, {"Success", 4.0f}});
        // Close to MouseHoleDeath but without the wall-hit feedback, so it needs a list of its
        // own.
        add("MouseHoleCollider", size,
            small ? std::vector<Expected>{{"MouseHole", 0.0f}, {"LevelFailed", 0.0f}}
                  : std::vector<Expected>{});
        // From here on the size makes no difference to the answer.
        add("AirFanTrigger", size, FanFall);
        add("RagdollTrigger", size, RagdollFall);
        add("FailTrigger", size, HitWall);
        add("SpeedIncreasing", size, {{"SpeedIncreased", 0.0f}});
        add("Cube", size, {});
    }
    return rows;
}

class ObstacleOutcomeTest : public ObstacleScene, public testing::WithParamInterface<Outcome> {
protected:
    // The map holds functions, not components, so only the requested obstacle is placed in the
    // scene. An unknown name throws from at() instead of returning something unusable.
    engine::Component& PlaceNamed(const std::string& name) {
        const std::map<std::string, std::function<engine::Component&()>> makers = {
            {"Wall", [this]() -> engine::Component& { return Place<Wall>(); }},
            {"WallForwardTrigger", [this]() -> engine::Component& { return Place<WallForwardTrigger>(); }},
            {"GateBigTrigger", [this]() -> engine::Component& { return Place<GateBigTrigger>(); }},
            {"GateSmallTrigger", [this]() -> engine::Component& { return Place<GateSmallTrigger>(); }},
            {"WallsLeftRight", [this]() -> engine::Component& { return Place<WallsLeftRight>(); }},
            {"AbussCubetrigger", [this]() -> engine::Component& { return Place<AbussCubetrigger>(); }},
            {"Bridge", [this]() -> engine::Component& { return Place<Bridge>(); }},
            {"AirFan", [this]() -> engine::Component& { return Place<AirFan>(); }},
            {"AirFanTop", [this]() -> engine::Component& { return Place<AirFanTop>(); }},
            {"MouseHoleCollider", [this]() -> engine::Component& { return Place<MouseHoleCollider>(); }},
            {"AirFanTrigger", [this]() -> engine::Component& { return Place<AirFanTrigger>(); }},
            {"RagdollTrigger", [this]() -> engine::Component& { return Place<RagdollTrigger>(); }},
            {"FailTrigger", [this]() -> engine::Component& { return Place<FailTrigger>(); }},
            {"SpeedIncreasing", [this]() -> engine::Component& { return Place<SpeedIncreasing>(); }},
            {"Cube", [this]() -> engine::Component& { return Place<Cube>(); }},
        };
        return makers.at(name)();
    }
};

// Places the row's obstacle, touches it once and compares the whole journal, so an extra, missing
// or misplaced announcement fails.
TEST_P(ObstacleOutcomeTest, AnswersInOrderAndOnTime) {
    const Outcome& row = GetParam();
    engine::Component& obstacle = PlaceNamed(row.obstacle);
    FixedSteps(1);
    // The size changes after the obstacle has started, so it has to be read at the contact. An
    // obstacle that kept the size from its start would answer as for an average giant.
    PlayerController::scale = row.size;

    Touch(obstacle);
    // Outlasts the longest delay in the table, the 4 s of the AirFanTop success.
    Seconds(5.0f, engine::Time::FixedStep);

    // The loop indexes both lists, so unequal lengths have to end the test here.
    ASSERT_EQ(journal.size(), row.expected.size()) << testing::PrintToString(Names());
    for (size_t i = 0; i < journal.size(); ++i) {
        EXPECT_EQ(journal[i].what, row.expected[i].what) << "entry " << i;
        // A delay can only end on a step, hence one step of tolerance; the small extra covers
        // float rounding.
        EXPECT_NEAR(journal[i].at, row.expected[i].at, engine::Time::FixedStep + 1e-4f) << journal[i].what;
    }
}

// A man's contact is ignored and leaves the obstacle armed; after the legs' first contact a
// second one, even by a giant of another size, changes nothing.
TEST_P(ObstacleOutcomeTest, ActsOnTheFirstLegContactOnly) {
    const Outcome& row = GetParam();
    engine::Component& obstacle = PlaceNamed(row.obstacle);
    FixedSteps(1);
    PlayerController::scale = row.size;

    Touch(obstacle, man);
    // Waiting also uncovers a delayed answer to the man, not just an immediate one.
    Seconds(5.0f, engine::Time::FixedStep);
    EXPECT_TRUE(journal.empty()) << testing::PrintToString(Names());

    Touch(obstacle);
    Seconds(5.0f, engine::Time::FixedStep);
    const size_t first = journal.size();
    // A full answer here shows that the man's contact did not use the obstacle up.
    EXPECT_EQ(first, row.expected.size());

    // Picks a size other than the row's, often one with another answer. A MouseHoleCollider that
    // stayed silent for an average giant must stay silent for the small one that follows, so a
    // silent first contact counts as well.
    PlayerController::scale = row.size == Scale::Small ? Scale::Big : Scale::Small;
    Touch(obstacle);
    Seconds(5.0f, engine::Time::FixedStep);
    EXPECT_EQ(journal.size(), first) << testing::PrintToString(Names());
}

// The names take the form obstacle, underscore, size. They have to be unique and free of spaces,
// because GoogleTest uses them as test names.
INSTANTIATE_TEST_SUITE_P(EverySize, ObstacleOutcomeTest, testing::ValuesIn(Outcomes()),
                         [](const testing::TestParamInfo<Outcome>& param) {
                             return param.param.obstacle + "_" +
                                    std::string(engine::EnumName(param.param.size));
                         });

using ObstacleTriggerTest = ObstacleScene;

// No time runs after the contact, so the failure due at 1.2 s is absent from the list, while the
// state has already left the run.
TEST_F(ObstacleTriggerTest, FallZoneBesideABridgeStopsTheRunAtOnce) {
    RagdollTrigger& zone = Place<RagdollTrigger>();
    Touch(zone);
    EXPECT_EQ(game->state, State::InMenu);
    EXPECT_EQ(Names(), (std::vector<std::string>{"CameraStop", "BridgeDestroyed"}));
}

TEST_F(ObstacleTriggerTest, FailTriggerSwitchesOffItsColliderAndTheOtherZones) {
    FailTrigger& zone = Place<FailTrigger>();
    engine::GameObject& other1 = Create("Zone 2");
    engine::GameObject& other2 = Create("Block trigger");
    zone.trigger1 = &other1;
    zone.trigger2 = &other2;

    Touch(zone);

    EXPECT_FALSE(zone.GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_FALSE(other1.ActiveSelf());
    EXPECT_FALSE(other2.ActiveSelf());
    // Only the zone's box is switched off; its own object has to stay active, unlike the two it
    // refers to.
    EXPECT_TRUE(zone.GetGameObject().ActiveSelf());
}

// In contrast to the once-only obstacles, each leg contact has to set the trigger again, even
// while the bounce from the last one is playing.
TEST_F(ObstacleTriggerTest, ActionTriggerPlaysItsAnimatorAtEveryLegContact) {
    engine::RegisterAnimationTypes();
    ActionTrigger& action = Place<ActionTrigger>("Mushroom trigger");
    engine::Animator* animator = Create("Mushroom").AddComponent<engine::Animator>();
    animator->SetController(
        engine::AssetDatabase::Load<engine::AnimatorController>("animation/scenery_bounce.asset.json"));
    action.animator = animator;
    Frames(1);

    Touch(action, man);
    // A set trigger waits for the animator's next update, so it is read before a frame runs; the
    // frame then moves the animator into Bounce.
    EXPECT_FALSE(animator->IsTriggerSet("isAction"));
    for (int contact = 0; contact < 3; ++contact) {
        Touch(action);
        EXPECT_TRUE(animator->IsTriggerSet("isAction")) << "contact " << contact;
        Frames(1);
        EXPECT_TRUE(animator->IsInState("Bounce"));
    }
}

// Fans act on men at every entry, apart from the giant's once-only answer.
TEST_F(ObstacleTriggerTest, FansThrowEveryManThatEntersOffNavigation) {
    // The updraft flag selects AirFanTop over AirFan, and solid tells whether the man's capsule
    // has to stop being a trigger.
    struct Case {
        bool updraft;
        engine::Vector3 velocity;
        bool solid;
        const char* signal;
    };
    // The side fan throws mostly along x and leaves the capsule a trigger; the updraft throws
    // upwards and slightly forward and makes it solid.
    const Case cases[] = {{false, engine::Vector3(20.0f, 5.0f, 0.0f), false, "AirFun"},
                          {true, engine::Vector3(0.0f, 40.0f, 10.0f), true, "AirFunTop"}};
    for (const Case& c : cases) {
        journal.clear();
        engine::Component& fan = c.updraft ? static_cast<engine::Component&>(Place<AirFanTop>("Updraft"))
                                           : static_cast<engine::Component&>(Place<AirFan>("Side fan"));
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& man = Create("Man " + std::to_string(i));
            man.SetTag("Player");
            man.SetLayer(2);
            engine::CapsuleCollider* capsule = man.AddComponent<engine::CapsuleCollider>();
            // Trigger and kinematic are set first, so that a change made by the fan shows.
            capsule->SetIsTrigger(true);
            engine::Rigidbody* body = man.AddComponent<engine::Rigidbody>();
            body->SetIsKinematic(true);
            man.AddComponent<PlayerNavigation>();

            Touch(fan, capsule);

            const std::string label = std::string(c.signal) + ", man " + std::to_string(i);
            EXPECT_FALSE(body->IsKinematic()) << label;
            // The length of the difference checks all three axes with one bound.
            EXPECT_NEAR(glm::length(body->Velocity() - c.velocity), 0.0f, 1e-4f) << label;
            EXPECT_EQ(capsule->IsTrigger(), !c.solid) << label;
        }
        EXPECT_TRUE(journal.empty());
        // Two men have passed by now, and the fan still owes the giant its answer. No time runs
        // afterwards, so the delayed success of an average giant does not appear in the list.
        Touch(fan);
        EXPECT_EQ(Names(), std::vector<std::string>{c.signal});
    }
}

// The physics step hands a leg's entry to the obstacle: legs on layer 1 reach obstacle triggers
// on layer 3, and the leg's tag is what the obstacle reads.
TEST_F(ObstacleTriggerTest, LegMovingIntoAGateTriggerReachesTheObstacle) {
    GateSmallTrigger& gate = Place<GateSmallTrigger>("Small tunnel", engine::Vector3(0.0f, 1.0f, 5.0f));
    // One unit deep around z 5, the gate covers z 4.5 to 5.5, well ahead of the leg at z 0, and it
    // is wide enough for the leg's x of 2.
    gate.GetComponent<engine::BoxCollider>()->SetSize(engine::Vector3(12.0f, 2.0f, 1.0f));
    engine::GameObject& giant = leg->GetGameObject();
    giant.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    giant.GetTransform().SetPosition(engine::Vector3(2.0f, 0.5f, 0.0f));
    FixedSteps(2);
    // Nothing may be announced while the leg is still short of the gate.
    EXPECT_TRUE(journal.empty());

    // The leg moves at 9 units per second for 40 steps, 360 × FixedStep in all. For its centre to
    // reach z 4.5 the step has to be at least 0.0125 s, so a shorter step would call for more
    // rounds.
    for (int step = 0; step < 40; ++step) {
        giant.GetTransform().Translate(engine::Vector3(0.0f, 0.0f, 9.0f * engine::Time::FixedStep));
        FixedSteps(1);
    }

    // The size is still the average set by the fixture, which is too big for this gate. The leg
    // goes on moving after its entry, yet the failure is announced once.
    EXPECT_EQ(Names(), (std::vector<std::string>{"WallHitting", "feedback WallHit", "LevelFailed"}));
}

}  // namespace
