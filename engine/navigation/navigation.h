#pragma once
// The navigation of the active scene: the mesh baked from its NavMeshSurface components and the
// crowd its NavMeshAgent components walk in. The game bakes after it has spawned a level (and
// may bake again); agents that were waiting off the mesh are placed by the bake. Each fixed step
// (before the physics step) moves the crowd and writes the agents' positions and headings to
// their transforms. Every scene starts with no mesh.

#include <cstdint>
#include <optional>

#include "engine/core/math.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

class Crowd;

class Navigation {
public:
    // Bakes every active NavMeshSurface of the active scene; on failure the error is logged and
    // the mesh stays as it was.
    static NavMeshBakeReport Bake();
    static void Clear();
    static void SetBuildSettings(const NavMeshBuildSettings& settings);
    [[nodiscard]] static const NavMeshBuildSettings& BuildSettings();

    [[nodiscard]] static const NavMesh& Mesh();
    [[nodiscard]] static Crowd& GetCrowd();
    [[nodiscard]] static std::optional<Vector3> SamplePosition(const Vector3& point, float maxDistance);
    [[nodiscard]] static bool IsOnNavMesh(const Vector3& point, float heightTolerance = 0.5f);

    // Agents further than radius from point walk with cheap avoidance (see Crowd::SetFocus).
    static void SetFocus(const Vector3& point, float radius);

    // One fixed step of the active scene's agents; the frame's fixed-step system calls it.
    static void Simulate(float deltaTime);

    // Grows whenever the mesh and crowd are replaced, so agents can tell their handles are stale.
    [[nodiscard]] static uint32_t Generation();
    // A fresh, empty mesh and crowd (a new scene).
    static void Reset();
};

}  // namespace engine
