#pragma once
// Inside engine/navigation only: the active scene's mesh, crowd and agents.

#include <memory>
#include <vector>

#include "engine/navigation/crowd.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

class NavMeshAgent;

namespace navigation_detail {

struct SceneState {
    SceneState() : mesh(std::make_unique<NavMesh>()), crowd(std::make_unique<Crowd>(*mesh)) {}
    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<Crowd> crowd;
    uint32_t generation = 1;
    std::vector<NavMeshAgent*> agents;
    // Outlive the scene: they are project settings.
    NavMeshBuildSettings settings;
    Vector3 focus{0.0f};
    float focusRadius = 0.0f;
};

SceneState& State();

}  // namespace navigation_detail

// The agents the fixed step visits; an entry made for an older crowd is ignored.
struct AgentRegistry {
    static void Add(NavMeshAgent& agent);
    static void Remove(NavMeshAgent& agent);
};

}  // namespace engine
