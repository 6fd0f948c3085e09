#pragma once
// A navigation mesh baked at run time from the triangles of the walkable surfaces (Recast), and
// queried through Detour. Recast and Detour stay behind this header.

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/core/math.h"

namespace engine {

// How the walkable area is cut into regions before polygons are made. Monotone is the fastest and
// suits a track of straight runs; watershed gives rounder polygons on open, cluttered ground.
enum class NavMeshPartition { Monotone, Watershed };

// Sizes in world units unless noted. The defaults suit men about half a unit wide on a track
// 10 to 14 units wide and a few hundred long.
struct NavMeshBuildSettings {
    float cellSize = 0.25f;  // the agent radius: edges stay exactly one radius away
    float cellHeight = 0.1f;
    float agentRadius = 0.25f;
    float agentHeight = 1.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float regionMinSize = 8.0f;   // cells along the side of the smallest island kept
    float regionMergeSize = 20.0f;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;          // cells
    float detailSampleDistance = 6.0f;  // cells; below 1 samples no inner heights
    float detailSampleMaxError = 1.0f;  // cell heights
    float tileSize = 0.0f;              // 0 bakes one tile over everything
    NavMeshPartition partition = NavMeshPartition::Monotone;
};

struct NavMeshBakeReport {
    bool ok = false;
    std::string error;  // why the bake failed; the previous mesh is kept then
    int tiles = 0;
    int polygons = 0;
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Triangles are index triples into vertices, in world space; their slope decides what is
    // walkable. A failed bake keeps the mesh as it was.
    NavMeshBakeReport Bake(std::span<const Vector3> vertices, std::span<const int> indices,
                           const NavMeshBuildSettings& settings = {});
    void Clear();

    [[nodiscard]] bool IsBuilt() const;
    // Grows by one with every successful bake or clear, so users can tell the mesh changed.
    [[nodiscard]] int Revision() const;
    [[nodiscard]] const NavMeshBuildSettings& Settings() const;

    // The nearest point of the mesh within maxDistance of point.
    [[nodiscard]] std::optional<Vector3> SamplePosition(const Vector3& point, float maxDistance) const;
    // Whether point stands on the mesh: over a polygon and within heightTolerance of its surface.
    [[nodiscard]] bool IsOnMesh(const Vector3& point, float heightTolerance = 0.5f) const;

    struct Detail;
    [[nodiscard]] Detail& Internals() const { return *detail; }

private:
    std::unique_ptr<Detail> detail;
};

}  // namespace engine
