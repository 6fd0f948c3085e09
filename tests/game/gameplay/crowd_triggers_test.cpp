/*
 * Checks what happens to the men of a crowd when a man or the giant's leg touches a zone, and when
 * a fan pushes them. The zone tests build the men and a trigger, then call its OnTriggerEnter by
 * hand with a capsule or the leg; the last test sweeps a foot through the crowd and leaves the
 * contacts to physics. Results are read from the journal of event names, the static Crowd, and
 * each man's agent, capsule and rigidbody. A man handed to physics has his agent off and a body
 * that is not kinematic, and fixed steps then move him.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/gameplay/crowd/boards.h"
#include "game/gameplay/crowd/gigant_trigger.h"
#include "game/gameplay/crowd/hole.h"
#include "game/gameplay/crowd/player_connector.h"
#include "tests/game/gameplay/crowd_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class CrowdTriggersTest : public CrowdScene {
protected:
    // A trigger zone; the tests touch it directly, so it stands far from the men unless placed.
    template <class T>
    T& Zone(const std::string& name, Vector3 position = {0, 0, 170}, Vector3 size = {3, 1, 3}) {
        engine::GameObject& object = Create(name);
        object.SetLayer(3);
        object.GetTransform().SetPosition(position);
        engine::BoxCollider* box = object.AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(size);
        // The trigger comes last, when the object already has its place and its box collider.
        return *object.AddComponent<T>();
    }
    static engine::Rigidbody* BodyOf(PlayerNavigation& man) {
        return man.GetGameObject().GetComponent<engine::Rigidbody>();
    }
};

TEST_F(CrowdTriggersTest, HoleTakesTheManOutOfTheCrowdAndDropsHisWay) {
    struct Case {
        HoleType type;
        Vector3 drift;  // per second, sideways and forward
    };
    // Drift is checked over 0.5 s, so Forvard's 3 per second must give 1.5 in z and Right's -1
    // must give -0.5 in x; Left goes straight down.
    const Case cases[] = {
        {HoleType::Forvard, {0, 0, 3}}, {HoleType::Right, {-1, 0, 0}}, {HoleType::Left, {0, 0, 0}}};
    MakeCrowd(4, {0, 0, 10});
    Frames(1);
    // Counts the men taken so far and also picks the next one, so each hole type gets a man who is
    // still in the crowd.
    size_t fallen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.type)));
        PlayerNavigation& man = *men[fallen];
        Hole& hole = Zone<Hole>("Hole");
        hole.type = c.type;
        // Emptied for each case, so the exact list below holds this man's two events and nothing
        // from the case before.
        journal.clear();
        hole.OnTriggerEnter(CapsuleOf(man));
        // Raised before the expected count is built: with four men the three cases report 3, 2 and
        // 1.
        ++fallen;
        EXPECT_EQ(Names(), (Strings{"ManDestroyed(" + man.GetName() + ")",
                                    "PeopleCountChanged(" + std::to_string(4 - fallen) + ")"}));
        EXPECT_EQ(man.GetTransform().Parent(), &game->GetTransform());
        EXPECT_FALSE(AgentOf(man).Enabled());
        EXPECT_FALSE(CapsuleOf(man).IsTrigger());
        ASSERT_NE(BodyOf(man), nullptr);
        EXPECT_FALSE(BodyOf(man)->IsKinematic());

        const Vector3 from = man.GetTransform().Position();
        // 25 steps of 0.02 s make the half second by which the drift is multiplied.
        FixedSteps(25);
        const Vector3 moved = man.GetTransform().Position() - from;
        EXPECT_NEAR(moved.x, c.drift.x * 0.5f, 0.05f);
        EXPECT_NEAR(moved.z, c.drift.z * 0.5f, 0.05f);
        EXPECT_LT(moved.y, -0.5f) << "he falls";

        hole.OnTriggerEnter(CapsuleOf(man));
        EXPECT_EQ(CountOf("ManDestroyed(" + man.GetName() + ")"), 1) << "a falling man is not taken again";
        // The reference is taken while the man still exists and turns false once his object is
        // destroyed; man itself must not be used after that.
        engine::Ref<engine::GameObject> gone(&man.GetGameObject());
        // The fixed steps took 0.5 s, so this wait reaches 1.9 s and the next one 2.05 s, one on
        // each side of the 2 s limit.
        Seconds(1.4f);
        EXPECT_TRUE(gone);
        Seconds(0.15f);
        EXPECT_FALSE(gone) << "destroyed 2 s after he fell in";
    }
    // Three of the four men fell, so the crowd still has one and the level goes on.
    EXPECT_EQ(CountOf("LevelFailed"), 0);
}

TEST_F(CrowdTriggersTest, HoleIgnoresLegsAndMenOffNavigation) {
    PlayerNavigation& man = Man({0, 0, 10});
    Hole& hole = Zone<Hole>("Hole");
    Frames(1);
    // Two touches that must do nothing: the giant's leg, then a man whose agent is already off.
    // The empty journal covers both.
    hole.OnTriggerEnter(*leg);
    AgentOf(man).SetEnabled(false);
    hole.OnTriggerEnter(CapsuleOf(man));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(BodyOf(man)->IsKinematic());
}

TEST_F(CrowdTriggersTest, BoardCarriesTheManOnPhysicsUntilItsEndGivesHimBackToTheCrowd) {
    MakeCrowd(2, {0, 0, 10});
    engine::GameObject& plank = Create("Plank");
    // The plank is 0.2 thick with its centre at -0.1, so its top lies at y = 0, the height where
    // the man must come to rest. It spans x from -1 to 3 and z from 9 to 15, well around his drop
    // point.
    plank.GetTransform().SetPosition({1, -0.1f, 12});
    plank.AddComponent<engine::BoxCollider>()->SetSize({4, 0.2f, 6});
    BoardTrigger& board = Zone<BoardTrigger>("Board");
    BoardEndTrigger& end = Zone<BoardEndTrigger>("Board end");
    Seconds(1.0f);
    PlayerNavigation& man = *men[1];

    const engine::Quaternion heading = man.GetTransform().Rotation();
    board.OnTriggerEnter(CapsuleOf(man));
    EXPECT_FALSE(AgentOf(man).Enabled());
    EXPECT_FALSE(CapsuleOf(man).IsTrigger());
    ASSERT_NE(BodyOf(man), nullptr);
    EXPECT_FALSE(BodyOf(man)->IsKinematic());
    EXPECT_EQ(BodyOf(man)->Constraints(), engine::RigidbodyConstraints::FreezeRotation);
    // He is put above the plank by hand, because the board zone itself stands far away; 60 steps
    // give him 1.2 s to land and settle.
    man.GetTransform().SetPosition({1, 1.0f, 12});
    FixedSteps(60);
    EXPECT_NEAR(man.GetTransform().Position().y, 0.0f, 0.1f) << "he stands on the board";
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared; near 1 means the heading has not changed.
    EXPECT_GT(std::abs(glm::dot(man.GetTransform().Rotation(), heading)), 0.9999f)
        << "upright, facing as he was";

    end.OnTriggerEnter(CapsuleOf(man));
    Frames(1);
    EXPECT_EQ(BodyOf(man), nullptr);
    EXPECT_TRUE(CapsuleOf(man).IsTrigger());
    EXPECT_TRUE(AgentOf(man).Enabled());
    EXPECT_TRUE(AgentOf(man).IsOnNavMesh());
    EXPECT_FALSE(AgentOf(man).IsStopped()) << "regrouping";
    Seconds(0.25f);
    EXPECT_TRUE(AgentOf(man).IsStopped()) << "for 0.2 s";
    EXPECT_EQ(Crowd::people.size(), 2u) << "a ride leaves the crowd as it was";
}

TEST_F(CrowdTriggersTest, EnemyStepZoneHaltsTheCrowdAtTheFirstManOnly) {
    MakeCrowd(2, {0, 0, 10});
    GigantTrigger& step = Zone<GigantTrigger>("Step");
    Frames(1);
    step.OnTriggerEnter(*leg);
    EXPECT_EQ(CountOf("PeopleStepped"), 0);
    // The leg raised nothing; of the two men only the first raises PeopleStepped, so the count is
    // still 1 after the second.
    step.OnTriggerEnter(CapsuleOf(*men[0]));
    step.OnTriggerEnter(CapsuleOf(*men[1]));
    EXPECT_EQ(CountOf("PeopleStepped"), 1);
}

TEST_F(CrowdTriggersTest, GiantReachingAJoiningGroupConnectsItsMarkedMenOnce) {
    MakeCrowd(2, {0, 0, 10});
    ConnectTrigger& group = Zone<ConnectTrigger>("Joining group", {3, 0, 14}, {8, 2, 6});
    std::vector<PlayerNavigation*> waiting;
    for (int i = 0; i < 4; ++i) {
        waiting.push_back(&Man({2.0f + static_cast<float>(i), 0, 15}, &group.GetTransform(),
                               "Joiner " + std::to_string(i)));
        // Only the first three carry a PlayerConnector, the mark that lets the group connect them,
        // so Joiner 3 is the control case.
        if (i < 3) {
            waiting.back()->GetGameObject().AddComponent<PlayerConnector>();
        }
    }
    Frames(1);
    group.OnTriggerEnter(CapsuleOf(*men[0]));
    Seconds(0.5f);
    EXPECT_EQ(Crowd::people.size(), 2u) << "a man of the crowd does not bring them in";

    // The leg touches twice to show that a joiner is connected once: 2 men and 3 joiners make 5,
    // with one ManAddedToCrowd each.
    group.OnTriggerEnter(*leg);
    group.OnTriggerEnter(*leg);
    Seconds(0.5f);
    EXPECT_EQ(Crowd::people.size(), 5u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(CountOf("ManAddedToCrowd(Joiner " + std::to_string(i) + ")"), 1);
        EXPECT_EQ(waiting[i]->GetTransform().Parent(), Crowd::crowdCenter.Get());
    }
    EXPECT_EQ(waiting[3]->GetTransform().Parent(), &group.GetTransform()) << "unmarked men stay";
}

TEST_F(CrowdTriggersTest, FansThrowMenOffNavigationForGood) {
    MakeCrowd(2, {0, 0, 10});
    Seconds(0.2f);
    // Called directly, with no fan in the scene: Air pushes mainly along x and AirTop mainly
    // upward.
    men[0]->Air();
    men[1]->AirTop();
    for (PlayerNavigation* man : men) {
        EXPECT_FALSE(AgentOf(*man).Enabled());
        EXPECT_EQ(engine::Routines::CountOf(man->GetLife()), 0) << "the regroup stopped";
        ASSERT_NE(BodyOf(*man), nullptr);
        EXPECT_FALSE(BodyOf(*man)->IsKinematic());
    }
    EXPECT_TRUE(CapsuleOf(*men[0]).IsTrigger()) << "a side push keeps the trigger";
    EXPECT_FALSE(CapsuleOf(*men[1]).IsTrigger()) << "an updraft makes him solid";
    // No fixed step has run since the push, so these are the launch velocities, before gravity has
    // acted on them.
    const Vector3 side = BodyOf(*men[0])->Velocity();
    const Vector3 up = BodyOf(*men[1])->Velocity();
    EXPECT_NEAR(side.x, 20.0f, 0.5f);
    EXPECT_NEAR(side.y, 5.0f, 0.5f);
    EXPECT_NEAR(up.y, 40.0f, 0.5f);
    EXPECT_NEAR(up.z, 10.0f, 0.5f);
    EXPECT_EQ(Crowd::people.size(), 2u) << "pushed men stay counted";
}

TEST_F(CrowdTriggersTest, GiantLegSweepingThroughTheCrowdCrushesEveryManItTouches) {
    MakeCrowd(4, {0, 0, 10});
    // Stands at z 20, while the foot's box covers z 7.5 to 12.5, so the sweep passes his x of 5
    // without touching him.
    PlayerNavigation& aside = Man({5, 0, 20}, nullptr, "Aside");
    Seconds(1.0f);
    engine::GameObject& foot = Create("Foot");
    foot.SetTag("GigantLeg");
    foot.SetLayer(1);
    foot.GetTransform().SetPosition({-6, 0.4f, 10});
    foot.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    engine::BoxCollider* box = foot.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({0.8f, 0.8f, 5.0f});
    // 40 moves of 0.3 carry the foot from x = -6 to x = 6, right across the crowd. Each move is
    // shorter than the 0.8 wide box, so neighbouring positions overlap and no man is stepped over;
    // the fixed step after each move lets physics see it.
    for (int i = 0; i < 40; ++i) {
        foot.GetTransform().Translate({0.3f, 0, 0}, engine::Space::World);
        FixedSteps(1);
    }
    EXPECT_EQ(CountOf("ManDestroyed(Man 0)") + CountOf("ManDestroyed(Man 1)") +
                  CountOf("ManDestroyed(Man 2)") + CountOf("ManDestroyed(Man 3)"),
              4);
    EXPECT_EQ(CountOf("ManDestroyed(Aside)"), 0);
    // Crushing the last man brings the count to 0 and fails the level, and each is reported once.
    EXPECT_EQ(CountOf("PeopleCountChanged(0)"), 1);
    EXPECT_EQ(CountOf("LevelFailed"), 1);
    EXPECT_TRUE(Crowd::people.empty());
    (void)aside;
}

}  // namespace
