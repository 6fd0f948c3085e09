/*
 * Walks agents over a baked track and checks where they end up, how fast they go and how close
 * they come to each other. The fixture bakes a straight track and ties one crowd to it; tests add
 * agents, give them destinations, step time by hand in fixed slices and read the positions back.
 * Some tests build their own crowd, to start from an unbaked mesh, a small capacity or a clean
 * state. Distances between points are measured without height.
 */
#include "engine/navigation/crowd.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/navigation/nav_mesh.h"
#include "tests/engine/navigation/track_geometry.h"

namespace engine {
namespace {

using navigation_test::Track;

constexpr float Step = 0.02f;

// A baked track 14 wide and 100 long; the walkable part reaches x = +-6.75.
class CrowdTest : public testing::Test {
protected:
    // Bake is a separate void function because ASSERT_TRUE returns from where it stands, in a form
    // a constructor does not allow. A fatal failure during construction keeps the test body from
    // running.
    CrowdTest() { Bake(100); }

    void Bake(float length) {
        const auto track = Track(length);
        ASSERT_TRUE(mesh.Bake(track.vertices, track.indices).ok);
    }

    void Run(float seconds) {
        // The half rounds to the nearest step, so a quotient just under a whole number loses none:
        // 15 s gives 750 steps, and 0.25 s, at 12.5, gives 13.
        for (int i = 0; i < static_cast<int>(seconds / Step + 0.5f); ++i) {
            crowd.Update(Step);
        }
    }

    static float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

    // Declared before the crowd, which is built from it, so it also outlives it. The crowd thus
    // starts on an unbaked mesh and must take up the bake made in the constructor body.
    NavMesh mesh;
    Crowd crowd{mesh};
};

TEST_F(CrowdTest, AgentWalksToItsDestinationAndStopsThere) {
    const NavAgentId agent = crowd.AddAgent({0, 0, 5});
    ASSERT_TRUE(crowd.IsOnMesh(agent));
    ASSERT_TRUE(crowd.SetDestination(agent, {3, 0, 40}));
    EXPECT_FALSE(crowd.HasArrived(agent));
    Run(15);
    EXPECT_TRUE(crowd.HasArrived(agent));
    EXPECT_LT(Flat(crowd.Position(agent), {3, 0, 40}), 0.1f);
    EXPECT_NEAR(glm::length(crowd.Velocity(agent)), 0.0f, 0.05f);
}

TEST_F(CrowdTest, AgentsKeepToTheirSpeed) {
    for (float speed : {3.5f, 7.0f}) {
        NavAgentSettings settings;
        settings.speed = speed;
        // Hard acceleration keeps the run-up short: at 50, reaching 7 takes 0.14 s and costs about
        // 0.49 of distance, inside the 0.7 allowed after one second.
        settings.acceleration = 50.0f;
        const NavAgentId agent = crowd.AddAgent({0, 0, 2}, settings);
        crowd.SetDestination(agent, {0, 0, 95});
        Run(1.0f);
        EXPECT_NEAR(glm::length(crowd.Velocity(agent)), speed, speed * 0.05f) << speed;
        EXPECT_NEAR(crowd.Position(agent).z, 2.0f + speed, speed * 0.1f) << speed;
        crowd.RemoveAgent(agent);
    }
}

TEST_F(CrowdTest, StoppingDistanceEndsTheWalkEarly) {
    NavAgentSettings settings;
    settings.stoppingDistance = 2.0f;
    const NavAgentId agent = crowd.AddAgent({0, 0, 5}, settings);
    crowd.SetDestination(agent, {0, 0, 30});
    Run(10);
    EXPECT_TRUE(crowd.HasArrived(agent));
    const float left = Flat(crowd.Position(agent), {0, 0, 30});
    // Both bounds matter: it must come within the 2.0 it was given, yet not walk on much nearer.
    EXPECT_LE(left, 2.0f);
    EXPECT_GT(left, 1.5f);
}

TEST_F(CrowdTest, StoppedAgentHoldsItsPlaceAndResumesLater) {
    const NavAgentId agent = crowd.AddAgent({0, 0, 5});
    crowd.SetDestination(agent, {0, 0, 40});
    Run(1);
    crowd.SetStopped(agent, true);
    const Vector3 held = crowd.Position(agent);
    // Others walk straight through where it stands.
    std::vector<NavAgentId> others;
    // Six start 4 behind the agent, from x = -0.6 to 0.65, with a common goal 10 beyond it, so
    // they crowd in on its place.
    for (int i = 0; i < 6; ++i) {
        others.push_back(crowd.AddAgent({-0.6f + 0.25f * static_cast<float>(i), 0, held.z - 4}));
        crowd.SetDestination(others.back(), {0, 0, held.z + 10});
    }
    for (int i = 0; i < 150; ++i) {
        crowd.Update(Step);
        ASSERT_EQ(crowd.Position(agent), held) << "step " << i;
        ASSERT_EQ(crowd.Velocity(agent), Vector3(0.0f));
    }
    EXPECT_TRUE(crowd.IsStopped(agent));
    // The destination outlives the stop, so releasing the agent is enough to send it on.
    ASSERT_TRUE(crowd.Destination(agent).has_value());

    crowd.SetStopped(agent, false);
    Run(15);
    EXPECT_LT(Flat(crowd.Position(agent), {0, 0, 40}), 0.1f);
}

TEST_F(CrowdTest, RemovedAgentLeavesAndOneAddedBackGoesOnFromItsPlace) {
    const NavAgentId agent = crowd.AddAgent({0, 0, 5});
    crowd.SetDestination(agent, {0, 0, 40});
    Run(2);
    const Vector3 reached = crowd.Position(agent);
    crowd.RemoveAgent(agent);
    EXPECT_FALSE(crowd.HasAgent(agent));
    EXPECT_EQ(crowd.AgentCount(), 0);
    // A removed id is refused with an exception, and the next agent gets a different one, so an
    // old id cannot reach the newcomer.
    EXPECT_THROW((void)crowd.Position(agent), std::invalid_argument);
    Run(1);

    const NavAgentId back = crowd.AddAgent(reached);
    EXPECT_NE(back, agent);
    EXPECT_LT(Flat(crowd.Position(back), reached), 1e-3f);
    EXPECT_FALSE(crowd.Destination(back).has_value());
    crowd.SetDestination(back, {0, 0, 40});
    Run(15);
    EXPECT_LT(Flat(crowd.Position(back), {0, 0, 40}), 0.1f);
}

TEST_F(CrowdTest, AgentAwayFromTheMeshWaitsOffItUntilWarped) {
    // The mesh ends at 6.75, too far from x = 20 for the agent to be put on it, so it keeps the
    // exact place it was given.
    const NavAgentId agent = crowd.AddAgent({20, 0, 5});
    EXPECT_FALSE(crowd.IsOnMesh(agent));
    EXPECT_FALSE(crowd.SetDestination(agent, {0, 0, 40}));
    Run(1);
    EXPECT_EQ(crowd.Position(agent), Vector3(20, 0, 5));

    // The track ends at z = 100, and a refused warp must change nothing.
    EXPECT_FALSE(crowd.Warp(agent, {0, 0, 150}));
    EXPECT_EQ(crowd.Position(agent), Vector3(20, 0, 5));
    ASSERT_TRUE(crowd.Warp(agent, {1, 0, 10}));
    EXPECT_TRUE(crowd.IsOnMesh(agent));
    EXPECT_LT(Flat(crowd.Position(agent), {1, 0, 10}), 1e-3f);
}

TEST_F(CrowdTest, WarpKeepsTheDestination) {
    const NavAgentId agent = crowd.AddAgent({0, 0, 5});
    crowd.SetDestination(agent, {0, 0, 40});
    Run(1);
    ASSERT_TRUE(crowd.Warp(agent, {-3, 0, 60}));
    EXPECT_LT(Flat(crowd.Position(agent), {-3, 0, 60}), 1e-3f);
    Run(15);
    EXPECT_LT(Flat(crowd.Position(agent), {0, 0, 40}), 0.1f);
}

TEST_F(CrowdTest, DestinationOffTheMeshGoesToTheNearestPointOnIt) {
    const NavAgentId agent = crowd.AddAgent({0, 0, 5});
    // The point lies 5.25 past the edge and is pulled back to about x = 6.75; the one at x = 200
    // further down is too far away and is refused.
    ASSERT_TRUE(crowd.SetDestination(agent, {12, 0, 20}));
    ASSERT_TRUE(crowd.Destination(agent).has_value());
    EXPECT_NEAR(crowd.Destination(agent)->x, 6.75f, 0.26f);
    Run(10);
    // Avoidance keeps agents a little off the very edge, so it ends close to the point.
    EXPECT_LT(Flat(crowd.Position(agent), *crowd.Destination(agent)), 0.4f);
    EXPECT_LE(crowd.Position(agent).x, 6.76f);
    EXPECT_FALSE(crowd.SetDestination(agent, {200, 0, 20}));
}

TEST_F(CrowdTest, MovingTheAgentFromOutsideSlidesAlongTheMesh) {
    const NavAgentId agent = crowd.AddAgent({0, 0, 5});
    crowd.SetPosition(agent, {2, 0, 6});
    EXPECT_LT(Flat(crowd.Position(agent), {2, 0, 6}), 1e-3f);
    // One move from x = 2 to 10 crosses the edge: the agent ends near 6.75 instead of leaving the
    // mesh or staying put.
    crowd.SetPosition(agent, {10, 0, 6});
    EXPECT_LE(crowd.Position(agent).x, 6.76f);
    EXPECT_GT(crowd.Position(agent).x, 6.0f);
}

TEST_F(CrowdTest, AgentsAddedBeforeTheBakeArePlacedByItAndKeptOnRebake) {
    NavMesh later;
    Crowd waiting(later);
    const NavAgentId agent = waiting.AddAgent({0, 0, 5});
    EXPECT_FALSE(waiting.IsOnMesh(agent));
    const auto track = Track(60);
    ASSERT_TRUE(later.Bake(track.vertices, track.indices).ok);
    // One update after the bake is all the waiting agent gets to be put on the mesh.
    waiting.Update(Step);
    EXPECT_TRUE(waiting.IsOnMesh(agent));
    ASSERT_TRUE(waiting.SetDestination(agent, {0, 0, 50}));
    for (int i = 0; i < 50; ++i) {
        waiting.Update(Step);
    }
    // A rebake mid-walk: the agent carries on to the same place.
    ASSERT_TRUE(later.Bake(track.vertices, track.indices).ok);
    for (int i = 0; i < 750; ++i) {
        waiting.Update(Step);
    }
    EXPECT_TRUE(waiting.IsOnMesh(agent));
    EXPECT_LT(Flat(waiting.Position(agent), {0, 0, 50}), 0.1f);
}

TEST_F(CrowdTest, MenSpreadAroundACommonTargetInsteadOfPilingUp) {
    std::vector<NavAgentId> men;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 8; ++column) {
            men.push_back(
                crowd.AddAgent({-3.5f + static_cast<float>(column), 0, 5.0f + static_cast<float>(row)}));
        }
    }
    // The centre they regroup on moves ahead while they run, as the crowd's does.
    for (int i = 0; i < 40; ++i) {
        // Everyone gets the same point, moved on by 0.5 each quarter second from z = 20 to 39.5,
        // so the crowd is redirected while it runs.
        for (NavAgentId man : men) {
            crowd.SetDestination(man, {0, 0, std::min(20.0f + static_cast<float>(i) * 0.5f, 39.5f)});
        }
        Run(0.25f);
    }
    Run(6);
    float closest = 100.0f;
    float farthest = 0.0f;
    for (size_t i = 0; i < men.size(); ++i) {
        farthest = std::max(farthest, Flat(crowd.Position(men[i]), {0, 0, 39.5f}));
        for (size_t j = i + 1; j < men.size(); ++j) {
            closest = std::min(closest, Flat(crowd.Position(men[i]), crowd.Position(men[j])));
        }
    }
    EXPECT_GT(closest, 0.4f);  // two radii are 0.5
    // Forty men cannot share one point, so their spread is bounded instead: nobody may be left 3
    // or more from the centre.
    EXPECT_LT(farthest, 3.0f);
}

TEST_F(CrowdTest, FullCrowdGrowsAndKeepsEveryone) {
    // Room for 2, then nine agents: ids handed out before the crowd grows must stay valid and keep
    // their destinations.
    Crowd small(mesh, 2);
    std::vector<NavAgentId> agents;
    for (int i = 0; i < 9; ++i) {
        const float x = -4.0f + static_cast<float>(i);
        agents.push_back(small.AddAgent({x, 0, 10}));
        small.SetDestination(agents.back(), {x, 0, 20});
    }
    for (int i = 0; i < 400; ++i) {
        small.Update(Step);
    }
    for (size_t i = 0; i < agents.size(); ++i) {
        EXPECT_TRUE(small.IsOnMesh(agents[i]));
        EXPECT_LT(Flat(small.Position(agents[i]), {-4.0f + static_cast<float>(i), 0, 20}), 0.3f) << i;
    }
}

TEST_F(CrowdTest, SameInputsGiveTheSameWalk) {
    auto walk = [this] {
        // Each walk uses a crowd of its own, so the two share only the mesh and no agent state
        // carries over.
        Crowd run(mesh);
        std::vector<NavAgentId> men;
        for (int i = 0; i < 30; ++i) {
            men.push_back(
                run.AddAgent({-3.0f + static_cast<float>(i % 6), 0, 5.0f + static_cast<float>(i / 6)}));
        }
        for (int step = 0; step < 200; ++step) {
            if (step % 3 == 0) {
                for (NavAgentId man : men) {
                    run.SetDestination(man, {0, 0, 20.0f + static_cast<float>(step) * 0.05f});
                }
            }
            run.Update(Step);
        }
        std::vector<Vector3> positions;
        for (NavAgentId man : men) {
            positions.push_back(run.Position(man));
        }
        return positions;
    };
    // No tolerance here: 30 men after 200 steps must end on identical coordinates.
    EXPECT_EQ(walk(), walk());
}

TEST_F(CrowdTest, WalkersGoRoundAStoppedAgentInsteadOfThroughIt) {
    const NavAgentId stopped = crowd.AddAgent({0, 0, 20});
    crowd.SetStopped(stopped, true);
    const Vector3 held = crowd.Position(stopped);
    std::vector<NavAgentId> walkers;
    // They start one behind the other, 10 to 14.5 short of the stopped agent and at most 0.3 off
    // its line, so that holding straight on would run through it.
    for (int i = 0; i < 4; ++i) {
        walkers.push_back(
            crowd.AddAgent({0.1f * static_cast<float>(i), 0, 10.0f - 1.5f * static_cast<float>(i)}));
        crowd.SetDestination(walkers.back(), {0, 0, 30});
    }
    float closest = 100.0f;
    for (int i = 0; i < 500; ++i) {
        crowd.Update(Step);
        for (NavAgentId walker : walkers) {
            closest = std::min(closest, Flat(crowd.Position(walker), crowd.Position(stopped)));
        }
    }
    EXPECT_EQ(crowd.Position(stopped), held);
    EXPECT_GT(closest, 0.4f);  // two radii are 0.5
    for (NavAgentId walker : walkers) {
        // Past z = 20 by a margin, which rules out keeping the distance by simply waiting in front
        // of it.
        EXPECT_GT(crowd.Position(walker).z, 25.0f);
    }
}

TEST_F(CrowdTest, CarriedStoppedAgentWalksOnFromWhereItWasPutWhenReleased) {
    const NavAgentId agent = crowd.AddAgent({0, 0, 5});
    crowd.SetDestination(agent, {2, 0, 60});
    Run(0.5f);
    crowd.SetStopped(agent, true);
    for (int i = 0; i < 100; ++i) {
        // Carried 0.2 a step, 20 in all, while the crowd must go on reporting it as standing
        // still.
        crowd.SetPosition(agent, crowd.Position(agent) + Vector3(0, 0, 0.2f));
        crowd.Update(Step);
        ASSERT_EQ(crowd.Velocity(agent), Vector3(0.0f)) << "step " << i;
    }
    const Vector3 released = crowd.Position(agent);
    EXPECT_GT(released.z, 25.0f);
    crowd.SetStopped(agent, false);
    crowd.Update(Step);
    // One step after release it is already heading on: the destination survived both the stop and
    // the carrying.
    EXPECT_GT(crowd.Velocity(agent).z, 0.0f);
    Run(15);
    EXPECT_TRUE(crowd.HasArrived(agent));
    EXPECT_LT(Flat(crowd.Position(agent), {2, 0, 60}), 0.1f);
}

// Past the avoidance budget agents take turns at sampling; each must still reach its own place and
// keep its distance, whatever the size of the crowd.
class CrowdSizeTest : public CrowdTest, public testing::WithParamInterface<int> {};

TEST_P(CrowdSizeTest, EveryoneReachesTheirPlaceWithoutOverlapping) {
    const int count = GetParam();
    Crowd large(mesh, count);
    std::vector<NavAgentId> men;
    std::vector<Vector3> places;
    // Rows of 11 from x = -6 to 6; with 400 men the last row starts at z = 46.2 and ends at 86.2,
    // still on the track of 100.
    for (int i = 0; i < count; ++i) {
        // Further apart than the separation reaches (four radii), so each can stand on its place.
        const Vector3 start(-6.0f + 1.2f * static_cast<float>(i % 11), 0,
                            3.0f + 1.2f * static_cast<float>(i / 11));
        men.push_back(large.AddAgent(start));
        places.push_back(start + Vector3(0, 0, 40));
        ASSERT_TRUE(large.SetDestination(men.back(), places.back()));
    }
    // A few stand still among them, as men do that the crowd carries.
    for (size_t i = 0; i < men.size(); i += 25) {
        large.SetStopped(men[i], true);
    }
    float closest = 100.0f;
    for (int step = 0; step < 1500; ++step) {
        large.Update(Step);
        // Comparing every pair costs 79,800 distances for 400 men, so it is done once a simulated
        // second rather than each step.
        if (step % 50 == 0) {
            for (size_t i = 0; i < men.size(); ++i) {
                for (size_t j = i + 1; j < men.size(); ++j) {
                    closest = std::min(closest, Flat(large.Position(men[i]), large.Position(men[j])));
                }
            }
        }
    }
    for (size_t i = 0; i < men.size(); ++i) {
        if (i % 25 == 0) {
            // His place minus the 40 is where he started, and he must still stand there.
            EXPECT_LT(Flat(large.Position(men[i]), places[i] - Vector3(0, 0, 40)), 1e-3f) << i;
            continue;
        }
        // Nearer his own place than any other's: one a neighbour nudged may stand a little off it.
        EXPECT_LT(Flat(large.Position(men[i]), places[i]), 0.6f) << i;
    }
    EXPECT_GT(closest, 0.35f);
}

INSTANTIATE_TEST_SUITE_P(SmallAndLarge, CrowdSizeTest, testing::Values(30, 400));

}  // namespace
}  // namespace engine
