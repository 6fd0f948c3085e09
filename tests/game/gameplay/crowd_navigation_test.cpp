/*
 * Drives crowd men through regrouping, dodging, halting, charging, fleeing and joining, and reads
 * the outcome from their navigation agents, routine counts and animator states. A test builds its
 * scene with the shared fixture, raises an event on the hub or calls a man directly, then lets
 * game time pass. Tests that need standing men first wait out the regroup at the start, because a
 * swipe has no effect while it runs. Durations are pinned from both sides, with one look shortly
 * before the expected end and one shortly after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/render/components/mesh_renderer.h"
#include "engine/render/material.h"
#include "engine/time/routine.h"
#include "game/core/events/level_events.h"
#include "game/gameplay/battle/squad.h"
#include "game/gameplay/crowd/crowd_follower.h"
#include "game/gameplay/crowd/man_animation.h"
#include "game/gameplay/giant/player_moving.h"
#include "tests/game/gameplay/crowd_fixture.h"

namespace {

class CrowdNavigationTest : public CrowdScene {
protected:
    // Looks at the crowd's men only, since a man made by Man() is not in the list. An empty list
    // also yields true, so the crowd has to be built first.
    [[nodiscard]] bool AllStopped() const {
        return std::all_of(men.begin(), men.end(),
                           [](PlayerNavigation* man) { return man->navMesh->IsStopped(); });
    }
    // Counts the routines bound to the man's life, which shows whether a new order replaced the
    // old one or runs beside it.
    [[nodiscard]] static int Routines(const PlayerNavigation& man) {
        return engine::Routines::CountOf(man.GetLife());
    }
};

TEST_F(CrowdNavigationTest, CrowdMenRegroupOnTheCentreAtStartAndThenStand) {
    Crowd& crowd = MakeCrowd(8, {0, 0, 10});
    PlayerNavigation& outsider = Man({4, 0, 30});
    std::vector<float> before;
    for (PlayerNavigation* man : men) {
        before.push_back(Flat(man->GetTransform().Position(), crowd.GetTransform().Position()));
    }
    Frames(1);
    EXPECT_FALSE(AllStopped());
    // The regroup lasts 0.7 s, so one frame plus 0.75 s lands just past its end.
    Seconds(0.75f);
    EXPECT_TRUE(AllStopped());
    for (size_t i = 0; i < men.size(); ++i) {
        // The small slack admits a man who has no room to come closer to the centre.
        EXPECT_LT(Flat(men[i]->GetTransform().Position(), crowd.GetTransform().Position()), before[i] + 1e-3f)
            << men[i]->GetName();
    }
    const Vector3 held = men[0]->GetTransform().Position();
    Seconds(0.5f);
    EXPECT_LT(Flat(men[0]->GetTransform().Position(), held), 1e-3f) << "a stopped man holds his place";
    EXPECT_FALSE(AgentOf(outsider).IsStopped()) << "a man outside the crowd has no regroup";
    // With no path either, his agent is merely idle: it was never given a goal and so never
    // stopped.
    EXPECT_FALSE(AgentOf(outsider).HasPath());
}

TEST_F(CrowdNavigationTest, SwipeUpIsIgnoredWhileTheMenRegroupAndSendsStoppedMenAcross) {
    MakeCrowd(8, {0, 0, 10});
    PlayerNavigation& outsider = Man({4, 0, 30});
    // Stopped by hand, because a swipe moves stopped men. If he stays put later, it is for being
    // outside the crowd and not for being on the move.
    AgentOf(outsider).SetIsStopped(true);
    Frames(2);
    hub->SwipeUp();
    Frames(4);
    for (PlayerNavigation* man : men) {
        // The centre is at z = 10 and a dodge aims more than 4 ahead, so a goal short of 10.5
        // shows that the regroup was not replaced.
        EXPECT_LT(AgentOf(*man).Destination().z, 10.5f) << man->GetName() << " still heads for the centre";
    }
    Seconds(0.8f);
    ASSERT_TRUE(AllStopped());

    std::vector<Vector3> before;
    for (PlayerNavigation* man : men) {
        before.push_back(man->GetTransform().Position());
    }
    hub->SwipeUp();
    // Read before any frame passes, so a routine started by the swipe could not have ended
    // unnoticed.
    EXPECT_EQ(Routines(outsider), 0) << "only crowd men dodge";
    Frames(1);
    EXPECT_FALSE(AllStopped());
    for (size_t i = 0; i < men.size(); ++i) {
        // The crowd root sits at x = 0, so a man's world x is his local x.
        const Vector3 goal = AgentOf(*men[i]).Destination();
        EXPECT_GT(goal.z, before[i].z + 4.0f) << men[i]->GetName();
        // Both sides of the comparison must agree: a man at x = -1 has to aim to his right, a man
        // at x = 1 must not.
        EXPECT_EQ(goal.x > before[i].x, before[i].x < 0.0f) << men[i]->GetName() << " crosses over";
    }
    Seconds(0.55f);
    EXPECT_TRUE(AllStopped()) << "the dodge lasts 0.5 s";
    float forward = 0.0f;
    for (size_t i = 0; i < men.size(); ++i) {
        forward += men[i]->GetTransform().Position().z - before[i].z;
    }
    // An average, so a single man may gain less than 0.5 without failing the test.
    EXPECT_GT(forward / static_cast<float>(men.size()), 0.5f) << "the crowd went forward";
}

TEST_F(CrowdNavigationTest, PeopleSteppedHaltsTheCrowdForTwoSecondsThenRegroups) {
    MakeCrowd(4, {0, 0, 10});
    Seconds(1.0f);
    men[0]->WinMove();
    // A flight lasts 6 s, so after 0.5 s he is surely still running when the halt comes.
    Seconds(0.5f);
    ASSERT_FALSE(AgentOf(*men[0]).IsStopped());
    const float stepped = engine::Time::GameTime();
    hub->PeopleStepped();
    EXPECT_TRUE(AgentOf(*men[0]).IsStopped()) << "the flight is interrupted at once";
    // The one routine left is the delayed regroup; the flight's own routine is gone.
    EXPECT_EQ(Routines(*men[0]), 1);
    const Vector3 held = men[0]->GetTransform().Position();
    Seconds(1.9f);
    EXPECT_TRUE(AgentOf(*men[0]).IsStopped());
    EXPECT_LT(Flat(men[0]->GetTransform().Position(), held), 1e-3f);
    // Measured from the halt and not as a further 0.4 s, so an overshoot of the earlier wait does
    // not add up. The regroup runs from 2.0 to 2.7 s after the halt: 2.3 falls inside it, and the
    // 0.6 s below leads to 2.9, past its end.
    Seconds(2.3f - (engine::Time::GameTime() - stepped));
    EXPECT_FALSE(AgentOf(*men[0]).IsStopped()) << "regrouping after the 2 s delay";
    Seconds(0.6f);
    EXPECT_TRUE(AgentOf(*men[0]).IsStopped()) << "the regroup lasts 0.7 s";
}

TEST_F(CrowdNavigationTest, AManSetMovingDuringTheHaltSkipsTheDelayedRegroup) {
    MakeCrowd(2, {0, 0, 10});
    engine::GameObject& target = Create("Target");
    target.GetTransform().SetPosition({3, 0, 20});
    Seconds(1.0f);
    hub->PeopleStepped();
    Seconds(1.0f);
    men[0]->Fight(&target.GetTransform());
    // The charge starts 1 s into the halt, so this look comes at 2.1 s, just after the delayed
    // regroup was due and while the other man's still runs.
    Seconds(1.1f);
    // A regroup that had survived the charge would make this two.
    EXPECT_EQ(Routines(*men[0]), 1) << "only the charge runs";
    EXPECT_FALSE(AgentOf(*men[1]).IsStopped()) << "the other man regroups";
    EXPECT_LT(Flat(AgentOf(*men[1]).Destination(), {0, 0, 10}), 1e-3f);
}

TEST_F(CrowdNavigationTest, ChargeRunsAtTheTargetForThreeSeconds) {
    MakeCrowd(1, {0, 0, 10});
    engine::GameObject& target = Create("Target");
    target.GetTransform().SetPosition({3, 0, 16});
    Seconds(1.0f);
    // The distance is taken to a point 1 beyond the target in z, 17 against 16. From the crowd's
    // centre that is about 7.6, the root of 9 + 49.
    const float before = Flat(men[0]->GetTransform().Position(), {3, 0, 17});
    men[0]->Fight(&target.GetTransform());
    Frames(1);
    EXPECT_EQ(StateOf(*men[0]), "Run");
    Seconds(1.5f);
    EXPECT_FALSE(AgentOf(*men[0]).IsStopped());
    EXPECT_LT(Flat(men[0]->GetTransform().Position(), {3, 0, 17}), before - 1.0f);
    // Together with the frame and the 1.5 s above this passes the 3 s of the charge by a little.
    Seconds(1.55f);
    EXPECT_TRUE(AgentOf(*men[0]).IsStopped());
    EXPECT_LT(Flat(men[0]->GetTransform().Position(), {3, 0, 17}), 1.6f);
}

TEST_F(CrowdNavigationTest, FleeRunsFiftyAheadAtSpeedSevenForSixSecondsThenIdles) {
    PlayerNavigation& man = Man({0, 0, 10});
    Frames(1);
    man.WinMove();
    Frames(1);
    EXPECT_EQ(StateOf(man), "Run");
    EXPECT_FLOAT_EQ(AgentOf(man).Speed(), PlayerNavigation::FleeSpeed);
    const Vector3 goal = AgentOf(man).Destination();
    // He starts at z = 10 and aims 50 ahead.
    EXPECT_NEAR(goal.z, 60.0f, 0.5f);
    EXPECT_LE(std::abs(goal.x), 7.0f) << "a sideways draw beyond the track lands on its edge";
    Seconds(5.8f);
    EXPECT_FALSE(AgentOf(man).IsStopped());
    // Speed 7 for 5.8 s would give about 40, so 30 leaves room for getting up to speed.
    EXPECT_GT(man.GetTransform().Position().z, 10.0f + 30.0f);
    Seconds(0.3f);
    EXPECT_TRUE(AgentOf(man).IsStopped());
    // The animator gets one more frame to leave the run after the agent has stopped.
    Frames(1);
    EXPECT_EQ(StateOf(man), "Idle");
}

TEST_F(CrowdNavigationTest, JoiningWaitsForTheDistanceToTheCentreThenTakesTheCrowdsLook) {
    struct Case {
        float distance;
        float delay;  // |d / 20 - 0.1|
    };
    // The delay is zero at distance 2 and grows on both sides of it: 1 / 20 - 0.1 is -0.05 and
    // gives 0.05, while 12 / 20 - 0.1 gives 0.5.
    const Case cases[] = {{1.0f, 0.05f}, {2.0f, 0.0f}, {6.0f, 0.2f}, {12.0f, 0.5f}};
    engine::Material crowdLook;
    Crowd& crowd = MakeCrowd(1, {0, 0, 10});
    Frames(1);
    int joined = 0;
    // The cases share one crowd that grows, so the first joiner makes the count 2 and the fourth
    // makes it 5.
    for (const Case& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        PlayerNavigation& man = Man({0, 0, 10 + c.distance}, nullptr, "Joiner " + std::to_string(joined));
        engine::GameObject& body = Create("Body", &man.GetTransform());
        man.meshRenderer = body.AddComponent<engine::SkinnedMeshRenderer>();
        man.playerMaterial = &crowdLook;
        Frames(1);
        journal.clear();
        const float connected = engine::Time::GameTime();
        man.Connect();
        Seconds(c.delay + 0.1f);
        const std::string signal = "ManAddedToCrowd(" + man.GetName() + ")";
        ASSERT_EQ(CountOf(signal), 1);
        // The wait can only end on a frame, hence one frame of 1/60 s plus a little rounding.
        EXPECT_NEAR(TimeOf(signal) - connected, c.delay, 1.0f / 60.0f + 2e-3f);
        ++joined;
        EXPECT_EQ(CountOf("PeopleCountChanged(" + std::to_string(1 + joined) + ")"), 1);
        EXPECT_EQ(man.GetTransform().Parent(), &crowd.GetTransform());
        EXPECT_EQ(man.meshRenderer->SharedMaterial(), &crowdLook);
        EXPECT_FALSE(AgentOf(man).IsStopped()) << "regrouping";
        // He joined about 0.1 s ago, so this look falls at 0.55 s of his regroup and the next at
        // 1.15 s, past its 1 s.
        Seconds(0.45f);
        EXPECT_EQ(StateOf(man), "Run");
        Seconds(0.6f);
        EXPECT_TRUE(AgentOf(man).IsStopped()) << "the regroup lasts 1 s";
    }
}

TEST_F(CrowdNavigationTest, RunStartsCrowdAndSquadMenEachAfterHisOwnDelay) {
    MakeCrowd(8, {0, 0, 10});
    engine::GameObject& squadRoot = Create("Squad");
    squadRoot.GetTransform().SetPosition({0, 0, 40});
    squadRoot.AddComponent<Squad>();
    std::vector<PlayerNavigation*> running = men;
    running.push_back(&Man({1, 0, 40}, &squadRoot.GetTransform(), "Squad man"));
    PlayerNavigation& waiting = Man({4, 0, 60}, nullptr, "Waiting man");
    for (PlayerNavigation* man : running) {
        man->GetGameObject().AddComponent<ManAnimation>()->animator = man->animator;
    }
    // He gets the same component as the others, so only his place outside crowd and squad can keep
    // him idle.
    waiting.GetGameObject().AddComponent<ManAnimation>()->animator = waiting.animator;
    Frames(1);

    const float start = engine::Time::GameTime();
    LevelStarted::Raise(0, 0, 1.0f);
    std::set<int> frames;
    std::vector<bool> seen(running.size(), false);
    // Runs slightly past the longest possible delay, so a man who has not started by then counts
    // as never started.
    while (engine::Time::GameTime() - start < ManAnimation::MaxStartDelay + 0.05f) {
        Frames(1);
        for (size_t i = 0; i < running.size(); ++i) {
            // Each man is noted once, in the first frame he is seen running. The set merges men
            // who start together, so its size is the number of different starting frames.
            if (!seen[i] && StateOf(*running[i]) == "Run") {
                seen[i] = true;
                frames.insert(static_cast<int>(engine::Time::FrameCount()));
            }
        }
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool s) { return s; }));
    EXPECT_GT(frames.size(), 2u) << "the men do not all start in the same frame";
    EXPECT_EQ(StateOf(waiting), "Idle");
}

TEST_F(CrowdNavigationTest, FollowerKeepsTheCrowdBehindTheRunningGiantOnItsOwnHeight) {
    engine::GameObject& giant = Create("Giant");
    giant.GetTransform().SetPosition({1, 0, 20});
    giant.AddComponent<PlayerMoving>()->speed = 9.0f;
    Crowd& crowd = MakeCrowd(4, {0, 0.2f, 0});
    auto* follower = crowd.GetGameObject().AddComponent<CrowdFollower>();
    // The height of 3 must not show in the result: the root keeps its own 0.2, while x and z
    // become the giant's plus 0.5 and minus 6.
    follower->offset = {0.5f, 3.0f, -6.0f};
    FixedSteps(50);
    const Vector3 at = giant.GetTransform().Position();
    EXPECT_NEAR(at.z, 20.0f + 9.0f * 50 * engine::Time::FixedStep, 0.2f);
    const Vector3 root = crowd.GetTransform().Position();
    EXPECT_NEAR(root.x, at.x + 0.5f, 1e-4f);
    EXPECT_NEAR(root.z, at.z - 6.0f, 0.2f);
    EXPECT_FLOAT_EQ(root.y, 0.2f);
    for (PlayerNavigation* man : men) {
        EXPECT_LT(Flat(man->GetTransform().Position(), root), 4.0f) << man->GetName() << " is carried along";
    }
}

}  // namespace
