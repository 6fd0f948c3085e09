/*
 * Tests navigation as a scene uses it: surfaces on objects feed Navigation::Bake, agent components
 * join the one shared crowd, and fixed steps carry the crowd's movement back to the objects'
 * transforms. SetUp places a track but leaves the bake to each test, since some need agents that
 * exist before the mesh does. Agents are then moved, stopped, disabled or carried by a parent, and
 * their transforms are compared with what the mesh allows. The last test resets the scene and
 * expects mesh and agents to be gone.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_module.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/headless_scene.h"

namespace engine {
namespace {

// A track 14 wide from z = 0 to 100 as one walkable box; agents keep to x in [-6.75, 6.75].
class NavigationComponentsTest : public testing_support::HeadlessScene {
protected:
    // The base class sets up the scene before anything is created in it, and the navigation types
    // are registered before the first of their components is added.
    void SetUp() override {
        HeadlessScene::SetUp();
        RegisterNavigationTypes();
        track = &Create("Track");
        // Centred half a unit down and at z = 50, so a box of 14 by 1 by 100 has its top at y = 0
        // and starts at z = 0.
        track->GetTransform().SetPosition({0, -0.5f, 50});
        auto* surface = track->AddComponent<NavMeshSurface>();
        surface->SetSize({14, 1, 100});
    }

    NavMeshAgent& Man(Vector3 position, Transform* parent = nullptr) {
        GameObject& man = Create("Man", parent);
        // Placed before the agent component is added, so that the agent joins the crowd here and
        // not at the object's default position.
        man.GetTransform().SetPosition(position);
        return *man.AddComponent<NavMeshAgent>();
    }

    static float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

    GameObject* track = nullptr;
};

TEST_F(NavigationComponentsTest, AgentWalksItsObjectToTheDestinationFacingWhereItGoes) {
    ASSERT_TRUE(Navigation::Bake().ok);
    NavMeshAgent& agent = Man({0, 0, 5});
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({3, 0, 30}));
    EXPECT_TRUE(agent.HasPath());
    FixedSteps(50);
    const Transform& transform = agent.GetTransform();
    // Destination minus start. A dot product above 0.95 allows about 18 degrees between this line
    // and where the object faces.
    const Vector3 heading = glm::normalize(Vector3(3, 0, 25));
    EXPECT_GT(glm::dot(transform.Forward(), heading), 0.95f);
    EXPECT_GT(transform.Position().z, 5.0f + 2.0f);
    FixedSteps(500);
    EXPECT_LT(Flat(transform.Position(), {3, 0, 30}), 0.1f);
    EXPECT_LT(agent.RemainingDistance(), 0.1f);
    EXPECT_NEAR(glm::length(agent.Velocity()), 0.0f, 0.05f);
}

TEST_F(NavigationComponentsTest, AgentsMadeBeforeTheBakeArePlacedByIt) {
    NavMeshAgent& agent = Man({1, 0.3f, 10});
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, 40}));
    FixedSteps(3);
    // The height of 0.3 is kept as well; only once there is a mesh is the object set down on it.
    EXPECT_EQ(agent.GetTransform().Position(), Vector3(1, 0.3f, 10)) << "off the mesh, nothing moves it";

    ASSERT_TRUE(Navigation::Bake().ok);
    FixedSteps(1);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.15f);
    // Asked for again, since the request made before the bake was refused.
    EXPECT_TRUE(agent.SetDestination({0, 0, 40}));
}

TEST_F(NavigationComponentsTest, StoppedAgentHoldsItsObjectAndKeepsItsDestination) {
    ASSERT_TRUE(Navigation::Bake().ok);
    NavMeshAgent& agent = Man({0, 0, 5});
    agent.SetDestination({0, 0, 60});
    FixedSteps(50);
    agent.SetIsStopped(true);
    const Vector3 held = agent.GetTransform().Position();
    FixedSteps(50);
    // Exact equality: stopping must hold the object still, not merely slow it down.
    EXPECT_EQ(agent.GetTransform().Position(), held);
    EXPECT_EQ(agent.Velocity(), Vector3(0.0f));
    EXPECT_TRUE(agent.HasPath());
    agent.SetIsStopped(false);
    FixedSteps(50);
    EXPECT_GT(agent.GetTransform().Position().z, held.z + 1.0f);
}

TEST_F(NavigationComponentsTest, DisabledAgentLeavesTheCrowdAndReturnsWhereItsObjectStands) {
    ASSERT_TRUE(Navigation::Bake().ok);
    NavMeshAgent& agent = Man({0, 0, 5});
    agent.SetDestination({0, 0, 60});
    FixedSteps(25);
    agent.SetEnabled(false);
    // Disabling takes the agent out of the crowd at once, without waiting for a step, and from
    // then on it refuses destinations.
    EXPECT_EQ(Navigation::GetCrowd().AgentCount(), 0);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, 60}));

    // Carried elsewhere while off (a board ride): it comes back there, without its old path.
    agent.GetTransform().SetPosition({-3, 0, 50});
    FixedSteps(5);
    // While the agent is off, nothing writes to the transform, so other code can move the object
    // freely.
    EXPECT_EQ(agent.GetTransform().Position(), Vector3(-3, 0, 50));
    agent.SetEnabled(true);
    EXPECT_EQ(Navigation::GetCrowd().AgentCount(), 1);
    EXPECT_TRUE(agent.IsOnNavMesh());
    // The old destination at z = 60 is forgotten. If it were kept, the agent would walk off during
    // the steps below.
    EXPECT_FALSE(agent.HasPath());
    FixedSteps(5);
    EXPECT_LT(Flat(agent.GetTransform().Position(), {-3, 0, 50}), 1e-3f);
    ASSERT_TRUE(agent.SetDestination({-3, 0, 70}));
    FixedSteps(400);
    EXPECT_LT(Flat(agent.GetTransform().Position(), {-3, 0, 70}), 0.1f);
}

TEST_F(NavigationComponentsTest, MovingTheParentCarriesStoppedAgentsAlongTheMesh) {
    ASSERT_TRUE(Navigation::Bake().ok);
    GameObject& crowd = Create("Crowd");
    NavMeshAgent& left = Man({-2, 0, 5}, &crowd.GetTransform());
    NavMeshAgent& right = Man({6, 0, 5}, &crowd.GetTransform());
    // Both are stopped, so any movement comes from the parent alone.
    left.SetIsStopped(true);
    right.SetIsStopped(true);
    for (int i = 0; i < 20; ++i) {
        crowd.GetTransform().Translate({0, 0, 0.5f}, Space::World);
        // One step after each small move lets the agents follow along the mesh bit by bit; 20
        // moves of 0.5 take them from z = 5 to 15.
        FixedSteps(1);
    }
    EXPECT_NEAR(left.GetTransform().Position().z, 15.0f, 1e-3f);
    EXPECT_NEAR(right.GetTransform().Position().z, 15.0f, 1e-3f);

    // Pushed sideways past the edge, the agent stays on the mesh.
    crowd.GetTransform().Translate({2, 0, 0}, Space::World);
    FixedSteps(1);
    // The left agent goes from x = -2 to 0 and has room. The right one would come to 8, past the
    // edge at 6.75, and is held back there.
    EXPECT_NEAR(left.GetTransform().Position().x, 0.0f, 1e-3f);
    EXPECT_LE(right.GetTransform().Position().x, 6.76f);
}

TEST_F(NavigationComponentsTest, WarpTeleportsOnlyOntoTheMesh) {
    ASSERT_TRUE(Navigation::Bake().ok);
    NavMeshAgent& agent = Man({0, 0, 5});
    ASSERT_TRUE(agent.Warp({2, 0, 80}));
    // Read without a step in between: a warp moves the object itself at once.
    EXPECT_LT(Flat(agent.GetTransform().Position(), {2, 0, 80}), 1e-3f);
    // Far past the end of the track at z = 100, so the warp is refused and the object stays.
    EXPECT_FALSE(agent.Warp({2, 0, 300}));
    EXPECT_LT(Flat(agent.GetTransform().Position(), {2, 0, 80}), 1e-3f);
}

TEST_F(NavigationComponentsTest, RebakeKeepsAgentsOnTheirWay) {
    ASSERT_TRUE(Navigation::Bake().ok);
    NavMeshAgent& agent = Man({0, 0, 5});
    agent.SetDestination({0, 0, 40});
    FixedSteps(50);
    ASSERT_TRUE(Navigation::Bake().ok);
    // No destination is set after the second bake, so arriving shows that the agent kept the one
    // it had.
    FixedSteps(500);
    EXPECT_LT(Flat(agent.GetTransform().Position(), {0, 0, 40}), 0.1f);
}

TEST_F(NavigationComponentsTest, FailedBakeIsLoggedAndKeepsTheMeshItHad) {
    ASSERT_TRUE(Navigation::Bake().ok);
    // This was the only surface, so the second bake has nothing to work with.
    track->GetComponent<NavMeshSurface>()->SetEnabled(false);
    LogCapture log;
    const NavMeshBakeReport report = Navigation::Bake();
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "was not baked"));
    // A point on the old track still answers, so the failed bake did not replace the mesh.
    EXPECT_TRUE(Navigation::IsOnNavMesh({0, 0, 50}));
}

TEST_F(NavigationComponentsTest, SurfacesFollowTheirObjectsPlacement) {
    // Leaves the ramp as the only surface; the probe at z = 50 below shows that the track was
    // really left out.
    track->GetComponent<NavMeshSurface>()->SetEnabled(false);
    GameObject& ramp = Create("Ramp");
    ramp.GetTransform().SetPosition({20, 2, 0});
    ramp.GetTransform().SetRotation(math::Euler(0, 90, 0));
    ramp.GetTransform().SetLocalScale({2, 1, 2});
    auto* plane = ramp.AddComponent<NavMeshSurface>();
    plane->SetShape(NavMeshSurfaceShape::Plane);
    // 20 by 8 once scaled; the quarter turn lays its long side along z: x 16..24, z -10..10.
    plane->SetSize({10, 0, 4});
    ASSERT_TRUE(Navigation::Bake().ok);
    struct Case {
        Vector3 point;
        bool onMesh;
    };
    // With a margin of 0.25 the mesh reaches x = 23.75 and z = 9.75, so 23 and 9 are on it while
    // 26 and 11 are not. The point at y = 0 lies two units below the plane.
    for (const Case c : {Case{{20, 2, 9}, true}, Case{{23, 2, 0}, true}, Case{{26, 2, 0}, false},
                         Case{{20, 2, 11}, false}, Case{{20, 0, 0}, false}, Case{{0, 0, 50}, false}}) {
        EXPECT_EQ(Navigation::IsOnNavMesh(c.point), c.onMesh)
            << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }
}

TEST_F(NavigationComponentsTest, EachSceneStartsWithoutAMesh) {
    ASSERT_TRUE(Navigation::Bake().ok);
    Man({0, 0, 5});
    SceneManager::Reset("Next");
    EXPECT_FALSE(Navigation::Mesh().IsBuilt());
    EXPECT_EQ(Navigation::GetCrowd().AgentCount(), 0);
    // Steps must also run through when there is neither a mesh nor an agent.
    FixedSteps(2);
}

}  // namespace
}  // namespace engine
