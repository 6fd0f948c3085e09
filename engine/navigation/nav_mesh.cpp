/*
 * Bakes triangles into a Detour navigation mesh and answers nearest-point queries on it. A bake
 * checks the settings and input, marks triangles by slope, then takes each tile through Recast's
 * heightfield, compact heightfield, contours and polygons to a packed Detour blob. The packed
 * tiles are copied into a process-wide cache before the mesh takes ownership of them, and a later
 * bake with equal input starts from those copies. Helpers report failure by a non-empty string,
 * and the new mesh and query replace the old ones only after the last step has succeeded. Queries
 * read whatever mesh is current and find nothing when there is none.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/navigation/detour_mesh.h"

namespace engine {

namespace {

using navigation_detail::MeshPointer;
using navigation_detail::QueryPointer;
using navigation_detail::WalkableFlag;

// Upper limit on the search nodes the query object allocates when it is initialised.
constexpr int QueryNodes = 2048;
// Beyond this many cells per tile the heightfield would take hundreds of megabytes.
constexpr long long MaxCellsPerTile = 24'000'000;

// Everything Recast allocates for one tile, freed together.
struct TileParts {
    // Each pointer stays null until its stage has run, so an early return on an error frees just
    // what exists; the Recast free functions accept null.
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polygons = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    TileParts() = default;
    // Copying is off because two owners would free the same Recast objects twice.
    TileParts(const TileParts&) = delete;
    TileParts& operator=(const TileParts&) = delete;
    ~TileParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polygons);
        rcFreePolyMeshDetail(detail);
    }
};

// One packed tile. It has no destructor, so ownership moves by hand: FreeTiles releases the data,
// or the mesh takes it over in addTile. Null data means the tile had nothing walkable.
struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

// The checked input in the flat arrays Recast reads: three floats per vertex, three indices and
// one area per triangle.
struct Geometry {
    std::vector<float> vertices;
    std::vector<int> triangles;
    // Zero where the triangle is not walkable, set by the slope test in ReadGeometry; part of the
    // cache key too.
    std::vector<unsigned char> areas;
    float min[3];
    float max[3];
};

// Turns world sizes into the whole cells Recast counts in. The tile size and border stay zero here
// and are set by Bake for tiled bakes; bounds and grid size are filled in per tile by BuildTile.
rcConfig BaseConfig(const NavMeshBuildSettings& s) {
    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding never lets an agent through a
    // gap too low or narrow for it, or up a step too high. With the default settings this gives 10
    // cells of height, 4 of climb and 1 of radius.
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    config.maxSimplificationError = s.edgeMaxError;
    // The setting is the side of a square and Recast wants its area in cells: a side of 8 gives
    // 64, a side of 20 gives 400.
    config.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    config.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Recast takes either 0, which turns the sampling off, or a distance of at least 0.9 cells.
    // The default of 6 cells at 0.25 gives 1.5 world units.
    config.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
    config.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    return config;
}

// Runs before anything else in Bake, since the sizes are divisors and cell counts further on.
// Returns an empty string when the settings pass.
std::string CheckSettings(const NavMeshBuildSettings& s) {
    const float values[] = {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb};
    for (float value : values) {
        // Written as a negated comparison so that NaN, which fails every comparison, is refused
        // along with negative values.
        if (!(value >= 0.0f) || !std::isfinite(value)) {
            return "navigation mesh settings must be finite and not negative";
        }
    }
    // BaseConfig divides by both, so the zero that the loop above lets through is refused here.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) {
        return "navigation mesh cell size and cell height must be above zero";
    }
    if (!(s.agentHeight > 0.0f)) {
        return "navigation mesh agent height must be above zero";
    }
    // At 90 degrees the slope threshold, a cosine, would reach zero and vertical faces would be at
    // the limit of counting as ground.
    if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f)) {
        return "navigation mesh agent slope must be from 0 up to 90 degrees";
    }
    return {};
}

// Copies the input into out, marks the walkable triangles and measures the bounds. On an error out
// may be half filled and must be dropped, as Bake does.
std::string ReadGeometry(std::span<const Vector3> vertices, std::span<const int> indices,
                         const NavMeshBuildSettings& settings, Geometry& out) {
    if (vertices.empty() || indices.empty()) {
        return "navigation mesh bake needs at least one walkable triangle";
    }
    if (indices.size() % 3 != 0) {
        return "navigation mesh triangle indices come in threes, got " + std::to_string(indices.size());
    }
    out.vertices.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return "navigation mesh vertex is not a finite number";
        }
        out.vertices.insert(out.vertices.end(), {v.x, v.y, v.z});
    }
    // Recast reads vertices through these indices without checking them, so each one must be in
    // range before the marking below.
    for (int index : indices) {
        if (index < 0 || index >= static_cast<int>(vertices.size())) {
            return "navigation mesh triangle index " + std::to_string(index) + " is outside the " +
                   std::to_string(vertices.size()) + " vertices";
        }
    }
    out.triangles.assign(indices.begin(), indices.end());
    const int vertexCount = static_cast<int>(vertices.size());
    const int triangleCount = static_cast<int>(indices.size() / 3);
    // Zero is Recast's unwalkable area. The marking only raises triangles whose normal points up
    // steeply enough, so the rest keep this value, and so does a triangle wound to face down.
    out.areas.assign(static_cast<size_t>(triangleCount), 0);
    rcContext context(false);
    rcMarkWalkableTriangles(&context, settings.agentMaxSlope, out.vertices.data(), vertexCount,
                            out.triangles.data(), triangleCount, out.areas.data());
    rcCalcBounds(out.vertices.data(), vertexCount, out.min, out.max);
    // Room above the highest surface for the agents standing on it.
    out.max[1] += settings.agentHeight;
    return {};
}

// The tile's triangles into a compact heightfield of the walkable cells, a radius away from the edges.
std::string BuildWalkableCells(rcContext& context, const Geometry& geometry, rcConfig& config,
                               TileParts& parts) {
    const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    const int triangleCount = static_cast<int>(geometry.areas.size());
    // Stored in parts before the check, so the destructor frees it even when creating the grid
    // fails.
    parts.solid = rcAllocHeightfield();
    if (parts.solid == nullptr || !rcCreateHeightfield(&context, *parts.solid, config.width, config.height,
                                                       config.bmin, config.bmax, config.cs, config.ch)) {
        return "navigation mesh heightfield could not be allocated";
    }
    // All the triangles are passed for every tile; Recast clips them to the heightfield's bounds,
    // so those outside the tile add nothing.
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(), vertexCount, geometry.triangles.data(),
                              geometry.areas.data(), triangleCount, *parts.solid, config.walkableClimb)) {
        return "navigation mesh triangles could not be rasterized";
    }
    // Has to run before the height filter: it can make spans walkable that lie within a climb of
    // walkable ones, and those need the headroom check as well.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *parts.solid);
    // No ledge filter: the input holds only walkable surfaces, and the erosion below already keeps
    // agents a radius away from every edge they cannot step across.
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *parts.solid);

    parts.compact = rcAllocCompactHeightfield();
    if (parts.compact == nullptr ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *parts.solid,
                                   *parts.compact)) {
        return "navigation mesh compact heightfield could not be built";
    }
    // The compact form replaces the heightfield from here on, so its memory goes back before the
    // later stages allocate. The pointer is cleared to keep the destructor from freeing it again.
    rcFreeHeightField(parts.solid);
    parts.solid = nullptr;
    // Works on the compact heightfield, and has to come before the regions so that they form only
    // on cells an agent's centre may occupy.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *parts.compact)) {
        return "navigation mesh walkable area could not be eroded";
    }
    return {};
}

// The walkable cells into regions, contours and polygons with their detail; no polygons when the
// contours are empty.
std::string BuildPolygons(rcContext& context, const rcConfig& config, const NavMeshBuildSettings& settings,
                          TileParts& parts) {
    // Watershed regions grow from the distance field, so it is built first and a failure there
    // skips the regions. The monotone sweep needs no such field.
    const bool regions = settings.partition == NavMeshPartition::Monotone
                             ? rcBuildRegionsMonotone(&context, *parts.compact, config.borderSize,
                                                      config.minRegionArea, config.mergeRegionArea)
                             : rcBuildDistanceField(&context, *parts.compact) &&
                                   rcBuildRegions(&context, *parts.compact, config.borderSize,
                                                  config.minRegionArea, config.mergeRegionArea);
    if (!regions) {
        return "navigation mesh regions could not be built";
    }
    parts.contours = rcAllocContourSet();
    if (parts.contours == nullptr || !rcBuildContours(&context, *parts.compact, config.maxSimplificationError,
                                                      config.maxEdgeLen, *parts.contours)) {
        return "navigation mesh contours could not be built";
    }
    // Not an error: a tile can lose all its cells to erosion or to the minimum region size. The
    // polygons stay null, which BuildTile reads as an empty tile.
    if (parts.contours->nconts == 0) {
        return {};
    }
    parts.polygons = rcAllocPolyMesh();
    if (parts.polygons == nullptr ||
        !rcBuildPolyMesh(&context, *parts.contours, config.maxVertsPerPoly, *parts.polygons)) {
        return "navigation mesh polygons could not be built";
    }
    // The detail mesh takes its heights from the compact heightfield, which therefore has to live
    // until this stage is done.
    parts.detail = rcAllocPolyMeshDetail();
    if (parts.detail == nullptr ||
        !rcBuildPolyMeshDetail(&context, *parts.polygons, *parts.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *parts.detail)) {
        return "navigation mesh detail could not be built";
    }
    return {};
}

// The tile's polygons packed as Detour data.
std::string PackTile(TileParts& parts, const rcConfig& config, const NavMeshBuildSettings& settings,
                     int tileX, int tileY, TileData& out) {
    rcPolyMesh& mesh = *parts.polygons;
    // Polygons refer to vertices by 16-bit index and 0xffff is kept as the null index, so the
    // count must stay below it.
    if (mesh.nverts >= 0xffff) {
        return "navigation mesh tile has too many vertices; bake with smaller tiles";
    }
    // Must happen before packing, which copies the flags into the tile. The mesh's query filter
    // passes only polygons carrying this flag, so without it every query would come back empty.
    for (int i = 0; i < mesh.npolys; ++i) {
        mesh.flags[i] = mesh.areas[i] == RC_WALKABLE_AREA ? WalkableFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    // These three go in as world units, unlike the cell counts in config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    params.tileX = tileX;
    params.tileY = tileY;
    params.tileLayer = 0;
    // The polygon mesh's bounds already leave out the border, so neighbouring tiles meet edge to
    // edge and Detour can link them.
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    // A bounding volume tree lets box searches such as findNearestPoly skip most polygons of a
    // large tile.
    params.buildBvTree = true;
    // Detour allocates the blob with its own allocator, so it must be released with dtFree or
    // handed to a mesh that does so.
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        return "navigation mesh tile data could not be packed";
    }
    out.polygons = mesh.npolys;
    return {};
}

// Builds the Detour data of one tile; an area with nothing walkable gives no data and no error.
std::string BuildTile(const Geometry& geometry, rcConfig config, int tileX, int tileY, const float tileMin[3],
                      const float tileMax[3], const NavMeshBuildSettings& settings, TileData& out) {
    rcContext context(false);
    TileParts parts;
    // The border widens the tile on x and z only; the height range is shared by all tiles. Four
    // border cells of 0.25 add 1 unit on each side.
    const float border = static_cast<float>(config.borderSize) * config.cs;
    config.bmin[0] = tileMin[0] - border;
    config.bmin[1] = tileMin[1];
    config.bmin[2] = tileMin[2] - border;
    config.bmax[0] = tileMax[0] + border;
    config.bmax[1] = tileMax[1];
    config.bmax[2] = tileMax[2] + border;
    if (config.tileSize > 0) {
        // The border counts on both sides: 64 tile cells with a border of 4 give a grid of 72 by
        // 72.
        config.width = config.tileSize + config.borderSize * 2;
        config.height = config.tileSize + config.borderSize * 2;
    } else {
        rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    }
    // The cast comes before the multiplication so that a huge grid is measured in 64 bits rather
    // than overflowing an int.
    if (static_cast<long long>(config.width) * config.height > MaxCellsPerTile) {
        return "navigation mesh area is too large for one tile at this cell size; bake with tiles";
    }
    if (std::string error = BuildWalkableCells(context, geometry, config, parts); !error.empty()) {
        return error;
    }
    if (std::string error = BuildPolygons(context, config, settings, parts); !error.empty()) {
        return error;
    }
    // Packing fails on a tile without polygons, so an empty one has to leave here as a success
    // with null data.
    if (parts.polygons == nullptr || parts.polygons->npolys == 0) {
        return {};
    }
    return PackTile(parts, config, settings, tileX, tileY, out);
}

// The tiles of the last bakes, by their exact input: a level played again (a retry, a revive, the
// next round of a long run) gets the same mesh without running Recast again. Recast is
// deterministic, so a hit gives the bytes a bake would.
struct CachedBake {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    NavMeshBuildSettings settings;
    // Tile bytes as they were before any mesh took them, with the polygon count of each at the
    // same index in tilePolygons.
    std::vector<std::vector<unsigned char>> tiles;
    std::vector<int> tilePolygons;
};

constexpr size_t CachedBakes = 8;

// One cache shared by every NavMesh in the process. It has no lock, so bakes must not overlap on
// different threads.
std::vector<CachedBake>& BakeCache() {
    static std::vector<CachedBake> cache;
    return cache;
}

// Compares raw bytes, which works while the settings are plain 4-byte values with no gaps between
// them. A member that brings padding or a pointer would make equal settings look different and
// miss the cache.
bool SameSettings(const NavMeshBuildSettings& a, const NavMeshBuildSettings& b) {
    return std::memcmp(&a, &b, sizeof(NavMeshBuildSettings)) == 0;
}

// Compares the whole input, not a hash, so a hit cannot come from a collision. The pointer goes
// into the cache's vector and holds only until the next KeepBake.
const CachedBake* FindBake(const Geometry& geometry, const NavMeshBuildSettings& settings) {
    for (const CachedBake& bake : BakeCache()) {
        if (bake.vertices == geometry.vertices && bake.triangles == geometry.triangles &&
            bake.areas == geometry.areas && SameSettings(bake.settings, settings)) {
            return &bake;
        }
    }
    return nullptr;
}

// Must run before AssembleMesh: after that the mesh owns the blobs, and Detour writes its links
// into them.
void KeepBake(const Geometry& geometry, const NavMeshBuildSettings& settings,
              const std::vector<TileData>& tiles) {
    CachedBake bake{geometry.vertices, geometry.triangles, geometry.areas, settings, {}, {}};
    for (const TileData& tile : tiles) {
        bake.tiles.emplace_back(tile.data, tile.data + tile.size);
        bake.tilePolygons.push_back(tile.polygons);
    }
    std::vector<CachedBake>& cache = BakeCache();
    if (cache.size() == CachedBakes) {
        // The oldest entry goes first, and a hit does not renew it: the ninth different bake drops
        // the first, even if that one was just used.
        cache.erase(cache.begin());
    }
    cache.push_back(std::move(bake));
}

void FreeTiles(std::vector<TileData>& tiles) {
    for (TileData& tile : tiles) {
        dtFree(tile.data);
    }
    // Clearing drops the dangling pointers, so a second call does nothing.
    tiles.clear();
}

// Fresh copies of the kept tiles, which the mesh will own as it owns baked ones; none on an error.
std::string CopyBake(const CachedBake& bake, std::vector<TileData>& tiles) {
    for (size_t i = 0; i < bake.tiles.size(); ++i) {
        const std::vector<unsigned char>& bytes = bake.tiles[i];
        // Allocated by Detour because the mesh will release it with dtFree. The tile's grid
        // position is inside the bytes, so it needs no separate copy.
        auto* data = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
        if (data == nullptr) {
            FreeTiles(tiles);
            return "navigation mesh tile could not be allocated";
        }
        std::memcpy(data, bytes.data(), bytes.size());
        tiles.push_back(TileData{data, static_cast<int>(bytes.size()), bake.tilePolygons[i]});
    }
    return {};
}

// The number of bits needed to number value items: 1 gives 0, 5 gives 3 and 8 gives 3.
int CeilLog2(int value) {
    int bits = 0;
    while ((1 << bits) < value) {
        ++bits;
    }
    return bits;
}

// Where the bake cuts the geometry: one tile over all of it, or squares of tileWorld.
struct TileGrid {
    int tilesX = 1;
    int tilesZ = 1;
    // Zero stands for the single tile, whose size then comes from the bounds of the geometry.
    float tileWorld = 0.0f;
};

// Every tile of the grid that has something walkable; none at all on an error.
std::string BuildTiles(const Geometry& geometry, const rcConfig& config, const TileGrid& grid,
                       const NavMeshBuildSettings& settings, std::vector<TileData>& tiles) {
    for (int z = 0; z < grid.tilesZ; ++z) {
        for (int x = 0; x < grid.tilesX; ++x) {
            float tileMin[3] = {geometry.min[0], geometry.min[1], geometry.min[2]};
            float tileMax[3] = {geometry.max[0], geometry.max[1], geometry.max[2]};
            if (grid.tileWorld > 0.0f) {
                // Counted from the geometry's minimum corner, the same origin AssembleMesh gives
                // the mesh. With tiles of 16 units and a minimum of 0, column 2 covers 32 to 48.
                tileMin[0] = geometry.min[0] + static_cast<float>(x) * grid.tileWorld;
                tileMin[2] = geometry.min[2] + static_cast<float>(z) * grid.tileWorld;
                tileMax[0] = tileMin[0] + grid.tileWorld;
                tileMax[2] = tileMin[2] + grid.tileWorld;
            }
            TileData tile;
            const std::string error = BuildTile(geometry, config, x, z, tileMin, tileMax, settings, tile);
            if (!error.empty()) {
                FreeTiles(tiles);
                return error;
            }
            if (tile.data != nullptr) {
                tiles.push_back(tile);
            }
        }
    }
    return {};
}

// The Detour mesh holding the tiles, which it then owns; on an error the tiles are freed.
std::string AssembleMesh(std::vector<TileData>& tiles, const Geometry& geometry, const TileGrid& grid,
                         MeshPointer& out) {
    int maxPolygons = 1;
    for (const TileData& tile : tiles) {
        maxPolygons = std::max(maxPolygons, tile.polygons);
    }
    dtNavMeshParams params{};
    rcVcopy(params.orig, geometry.min);
    params.tileWidth = grid.tileWorld > 0.0f ? grid.tileWorld : geometry.max[0] - geometry.min[0];
    params.tileHeight = grid.tileWorld > 0.0f ? grid.tileWorld : geometry.max[2] - geometry.min[2];
    // Both limits are rounded up to powers of two, because Detour packs the tile and polygon
    // numbers into bit fields of one reference: 30 tiles reserve 32 places.
    params.maxTiles = 1 << CeilLog2(grid.tilesX * grid.tilesZ);
    params.maxPolys = 1 << CeilLog2(maxPolygons);
    // A 32-bit polygon reference keeps at least 10 bits for the salt that tells stale references
    // apart, leaving 22 for both numbers. With 128 tiles taking 7 bits, a tile may hold up to
    // 32768 polygons.
    if (CeilLog2(params.maxTiles) + CeilLog2(params.maxPolys) > 22) {
        FreeTiles(tiles);
        return "navigation mesh has too many polygons per tile; bake with smaller tiles";
    }
    MeshPointer mesh(dtAllocNavMesh());
    if (mesh == nullptr || dtStatusFailed(mesh->init(&params))) {
        FreeTiles(tiles);
        return "navigation mesh could not be initialised";
    }
    for (size_t i = 0; i < tiles.size(); ++i) {
        // The flag makes the mesh free the blob when the tile or the mesh goes away.
        if (dtStatusFailed(mesh->addTile(tiles[i].data, tiles[i].size, DT_TILE_FREE_DATA, 0, nullptr))) {
            // The mesh owns the tiles added so far; free only the rest.
            for (size_t j = i; j < tiles.size(); ++j) {
                dtFree(tiles[j].data);
            }
            return "navigation mesh tile could not be added";
        }
    }
    out = std::move(mesh);
    return {};
}

}  // namespace

NavMesh::NavMesh() : detail(std::make_unique<Detail>()) {
    // Matches the flag PackTile sets; the two have to change together.
    detail->filter.setIncludeFlags(WalkableFlag);
    detail->filter.setExcludeFlags(0);
}

NavMesh::~NavMesh() = default;

// Works on locals until the end, so every early return leaves the current mesh, settings and
// revision as they were.
NavMeshBakeReport NavMesh::Bake(std::span<const Vector3> vertices, std::span<const int> indices,
                                const NavMeshBuildSettings& settings) {
    NavMeshBakeReport report;
    report.error = CheckSettings(settings);
    if (!report.error.empty()) {
        return report;
    }
    Geometry geometry;
    report.error = ReadGeometry(vertices, indices, settings, geometry);
    if (!report.error.empty()) {
        return report;
    }

    rcConfig config = BaseConfig(settings);
    TileGrid grid;
    if (settings.tileSize > 0.0f) {
        // Whole cells, at least 16. A tile size of 10.1 at 0.25 gives 40 cells, and a size of 2
        // gives 8, raised to 16.
        config.tileSize = std::max(16, static_cast<int>(settings.tileSize / settings.cellSize));
        // Enough cells past the tile's edge for the erosion and the regions to see their neighbours.
        config.borderSize = config.walkableRadius + 3;
        // Computed back from the whole cells rather than taken from the setting, so tile edges
        // fall on cell edges: 40 cells make 10 units, and a level 300 long needs 30 tiles.
        grid.tileWorld = static_cast<float>(config.tileSize) * config.cs;
        grid.tilesX =
            std::max(1, static_cast<int>(std::ceil((geometry.max[0] - geometry.min[0]) / grid.tileWorld)));
        grid.tilesZ =
            std::max(1, static_cast<int>(std::ceil((geometry.max[2] - geometry.min[2]) / grid.tileWorld)));
        // At most 16384 tiles, which leaves 8 of the 22 shared bits, or 256 polygons per tile,
        // even at the limit. Checked early, before any tile is built.
        if (CeilLog2(grid.tilesX * grid.tilesZ) > 14) {
            report.error = "navigation mesh would need too many tiles; bake with larger tiles";
            return report;
        }
    }

    std::vector<TileData> tiles;
    // The grid above depends only on the geometry and settings that form the key, so the copied
    // tiles fit it exactly.
    if (const CachedBake* hit = FindBake(geometry, settings)) {
        report.error = CopyBake(*hit, tiles);
    } else {
        report.error = BuildTiles(geometry, config, grid, settings, tiles);
        // A bake that failed or found nothing is not kept and would run in full again.
        if (report.error.empty() && !tiles.empty()) {
            KeepBake(geometry, settings, tiles);
        }
    }
    if (!report.error.empty()) {
        return report;
    }
    if (tiles.empty()) {
        report.error = "navigation mesh bake found no walkable area (too steep, too small or too low)";
        return report;
    }
    for (const TileData& tile : tiles) {
        report.polygons += tile.polygons;
    }
    MeshPointer mesh;
    report.error = AssembleMesh(tiles, geometry, grid, mesh);
    if (!report.error.empty()) {
        return report;
    }
    // Declared after the mesh it points to, so on an early return it is destroyed first.
    QueryPointer query(dtAllocNavMeshQuery());
    if (query == nullptr || dtStatusFailed(query->init(mesh.get(), QueryNodes))) {
        report.error = "navigation mesh query could not be initialised";
        return report;
    }

    // The old query points into the old mesh, so it is replaced first. Moving the new mesh keeps
    // its address, and the pointer held by the new query stays good.
    detail->query = std::move(query);
    detail->mesh = std::move(mesh);
    detail->settings = settings;
    // Raised only once the new mesh is in place; anything holding polygon references from the old
    // mesh can compare this to learn they are stale.
    ++detail->revision;
    report.ok = true;
    report.tiles = static_cast<int>(tiles.size());
    return report;
}

// Raises the revision even when there was no mesh, and keeps the settings of the last successful
// bake.
void NavMesh::Clear() {
    detail->query.reset();
    detail->mesh.reset();
    ++detail->revision;
}

bool NavMesh::IsBuilt() const {
    return detail->mesh != nullptr;
}
int NavMesh::Revision() const {
    return detail->revision;
}
const NavMeshBuildSettings& NavMesh::Settings() const {
    return detail->settings;
}

std::optional<Vector3> NavMesh::SamplePosition(const Vector3& point, float maxDistance) const {
    // The negated comparison turns away NaN as well as negative distances; zero is allowed.
    if (detail->query == nullptr || !(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    // Half sizes of a search box, not a radius. The call reads point as three floats in a row
    // starting at x.
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef polygon = 0;
    float nearest[3];
    if (dtStatusFailed(
            detail->query->findNearestPoly(&point.x, extents, &detail->filter, &polygon, nearest)) ||
        polygon == 0) {
        return std::nullopt;
    }
    const Vector3 found(nearest[0], nearest[1], nearest[2]);
    // The box reaches further at its corners than maxDistance. With a limit of 1, a point 0.8 away
    // on two axes lies in the box but is about 1.13 away, and is refused here.
    if (glm::length(found - point) > maxDistance) {
        return std::nullopt;
    }
    return found;
}

bool NavMesh::IsOnMesh(const Vector3& point, float heightTolerance) const {
    if (detail->query == nullptr) {
        return false;
    }
    // Narrow sideways, so only polygons at the point itself are considered, and as tall as the
    // tolerance. A negative tolerance is clamped for the search but still fails the final
    // comparison.
    const float extents[3] = {0.05f, std::max(heightTolerance, 0.0f), 0.05f};
    dtPolyRef polygon = 0;
    float nearest[3];
    bool over = false;
    if (dtStatusFailed(
            detail->query->findNearestPoly(&point.x, extents, &detail->filter, &polygon, nearest, &over)) ||
        polygon == 0) {
        return false;
    }
    // The over flag is needed because the nearest point may sit on the edge of a polygon beside
    // the point. The height is checked again because the box is matched against polygon bounds,
    // which can be taller than the surface under the point.
    return over && std::abs(nearest[1] - point.y) <= heightTolerance;
}

}  // namespace engine
