#pragma once
// Inside engine/navigation only: the Detour objects behind NavMesh.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "engine/navigation/nav_mesh.h"

namespace engine {

namespace navigation_detail {

struct MeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

using MeshPointer = std::unique_ptr<dtNavMesh, MeshDeleter>;
using QueryPointer = std::unique_ptr<dtNavMeshQuery, QueryDeleter>;

// Polygons the bake marks as walkable carry this flag; the query filters ask for it.
inline constexpr unsigned short WalkableFlag = 1;

}  // namespace navigation_detail

struct NavMesh::Detail {
    navigation_detail::MeshPointer mesh;
    navigation_detail::QueryPointer query;
    dtQueryFilter filter;
    NavMeshBuildSettings settings;
    int revision = 0;
};

}  // namespace engine
