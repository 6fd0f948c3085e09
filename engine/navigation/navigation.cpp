/*
 * Owns the navigation state of the active scene and drives its fixed step. Bake gathers surface
 * triangles into the mesh, the crowd walks on that mesh, and Simulate moves data between the
 * registered agents and the crowd. Reset replaces mesh and crowd and raises the generation, which
 * makes older agent handles stale; Bake and Clear work on the existing mesh object and leave
 * handles valid.
 */
#include "engine/navigation/navigation.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation_scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace navigation_detail {

// Built on first use, so it does not depend on the initialization order of other statics.
SceneState& State() {
    static SceneState state;
    return state;
}

}  // namespace navigation_detail

using navigation_detail::State;

void AgentRegistry::Add(NavMeshAgent& agent) {
    auto& list = State().agents;
    agent.registryIndex = static_cast<int>(list.size());
    list.push_back(&agent);
}

void AgentRegistry::Remove(NavMeshAgent& agent) {
    auto& list = State().agents;
    const int index = agent.registryIndex;
    agent.registryIndex = -1;
    // The index is trusted only if the agent joined in this generation and the slot still holds
    // it. After a Reset, index 2 could name another agent or lie past the end.
    if (agent.generation != State().generation || index < 0 || static_cast<size_t>(index) >= list.size() ||
        list[static_cast<size_t>(index)] != &agent) {
        return;
    }
    const auto slot = static_cast<size_t>(index);
    // The last entry fills the gap, so removal takes constant time but does not keep the order:
    // removing B from A, B, C, D leaves A, D, C.
    list[slot] = list.back();
    list[slot]->registryIndex = index;
    list.pop_back();
}

NavMeshBakeReport Navigation::Bake() {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    for (const NavMeshSurface* surface : SceneManager::Active().FindObjectsOfType<NavMeshSurface>()) {
        surface->AppendTriangles(vertices, indices);
    }
    const NavMeshBakeReport report = State().mesh->Bake(vertices, indices, State().settings);
    if (!report.ok) {
        Log::Error("Navigation mesh of scene '" + SceneManager::Active().Name() +
                   "' was not baked: " + report.error);
    }
    return report;
}

void Navigation::Clear() {
    State().mesh->Clear();
}

// Takes effect at the next Bake; the current mesh is not rebuilt.
void Navigation::SetBuildSettings(const NavMeshBuildSettings& settings) {
    State().settings = settings;
}

const NavMeshBuildSettings& Navigation::BuildSettings() {
    return State().settings;
}

const NavMesh& Navigation::Mesh() {
    return *State().mesh;
}

// Reset destroys this crowd, so the reference must not be kept across it.
Crowd& Navigation::GetCrowd() {
    return *State().crowd;
}

std::optional<Vector3> Navigation::SamplePosition(const Vector3& point, float maxDistance) {
    return State().mesh->SamplePosition(point, maxDistance);
}

bool Navigation::IsOnNavMesh(const Vector3& point, float heightTolerance) {
    return State().mesh->IsOnMesh(point, heightTolerance);
}

void Navigation::SetFocus(const Vector3& point, float radius) {
    // Kept in the state as well as the crowd, so that Reset can hand it to the next crowd.
    State().focus = point;
    State().focusRadius = radius;
    State().crowd->SetFocus(point, radius);
}

void Navigation::Simulate(float deltaTime) {
    auto& state = State();
    // All agents report outside moves before the crowd updates, so the update works from current
    // positions. The loops walk the registry directly, so nothing called from them may enable or
    // disable an agent.
    for (NavMeshAgent* agent : state.agents) {
        agent->BeforeStep();
    }
    state.crowd->Update(deltaTime);
    for (NavMeshAgent* agent : state.agents) {
        agent->AfterStep(deltaTime);
    }
}

uint32_t Navigation::Generation() {
    return State().generation;
}

void Navigation::Reset() {
    auto& state = State();
    // Drops the pointers only; the registry does not own the agents.
    state.agents.clear();
    // The crowd points into the mesh, so it goes first.
    state.crowd.reset();
    state.mesh = std::make_unique<NavMesh>();
    state.crowd = std::make_unique<Crowd>(*state.mesh);
    state.crowd->SetFocus(state.focus, state.focusRadius);
    // Agents enabled earlier now fail Live, and AgentRegistry::Remove ignores them.
    ++state.generation;
}

}  // namespace engine
