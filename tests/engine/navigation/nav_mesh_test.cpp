/*
 * Bakes small triangle scenes into a navigation mesh and asks it which points can be stood on. One
 * level with a hole, a low block and a tall one is baked under several settings, and a shared
 * table of points must get the same answers each time. Other tests cover the search for the
 * nearest point, the slope limit, refused input, clearing, and baking the same input twice. The
 * revision number is watched too: failed bakes leave it alone, while clearing raises it.
 */
#include "engine/navigation/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/navigation/track_geometry.h"

namespace engine {
namespace {

using navigation_test::Soup;
using navigation_test::Track;

// A track from z = 0 to 60 with a hole from z = 30 to 33, a raised block and a tall wall on it.
Soup Level() {
    // Each box is a centre and a full size, so the floors at y = -0.5 with height 1 have their top
    // at y = 0. The order matters: a later test cuts out the fourth box by its place in the index
    // list.
    Soup soup;
    soup.Box({0, -0.5f, 15}, {14, 1, 30});
    soup.Box({0, -0.5f, 46.5f}, {14, 1, 27});
    soup.Box({-4, 0.2f, 10}, {2, 0.4f, 2});  // low enough to step onto
    soup.Box({4, 1.5f, 20}, {2, 3, 2});      // too tall: a hole in the mesh
    return soup;
}

struct PointCase {
    const char* name;
    Vector3 point;
    bool onMesh;
};

// The floor's sides are at x = 7 and the mesh stops one radius of 0.25 short, at 6.75, which puts
// 6.5 on it and 6.9 off it. The point 3 above the floor shows that height counts as well.
const PointCase LevelPoints[] = {
    {"TrackMiddle", {0, 0, 5}, true},
    {"NearTheEnd", {0, 0, 58}, true},
    {"InsideTheRadiusFromTheSide", {6.5f, 0, 5}, true},
    {"WithinOneRadiusOfTheSide", {6.9f, 0, 5}, false},
    {"BesideTheTrack", {9, 0, 5}, false},
    {"OverTheHole", {0, 0, 31.5f}, false},
    {"OnTopOfTheLowBlock", {-4, 0.4f, 10}, true},
    {"UnderTheTallBlock", {4, 0, 20}, false},
    {"FarAboveTheTrack", {0, 3, 5}, false},
    {"BeforeTheStart", {0, 0, -2}, false},
};

class NavMeshTest : public testing::Test {
protected:
    NavMesh mesh;
};

TEST_F(NavMeshTest, BakesTheWalkableSurfacesOnly) {
    const Soup level = Level();
    const NavMeshBakeReport report = mesh.Bake(level.vertices, level.indices);
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_EQ(report.tiles, 1);
    EXPECT_GT(report.polygons, 0);
    for (const PointCase& c : LevelPoints) {
        EXPECT_EQ(mesh.IsOnMesh(c.point), c.onMesh) << c.name;
    }
}

TEST_F(NavMeshTest, TiledBakeAnswersLikeOneTile) {
    const Soup level = Level();
    NavMeshBuildSettings settings;
    // Tiles of 8 cut the 14 by 60 level many times, so the answers must also hold with seams
    // running through it.
    settings.tileSize = 8.0f;
    const NavMeshBakeReport report = mesh.Bake(level.vertices, level.indices, settings);
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_GT(report.tiles, 4);
    for (const PointCase& c : LevelPoints) {
        EXPECT_EQ(mesh.IsOnMesh(c.point), c.onMesh) << c.name;
    }
}

TEST_F(NavMeshTest, WatershedPartitionAnswersLikeMonotone) {
    const Soup level = Level();
    NavMeshBuildSettings settings;
    settings.partition = NavMeshPartition::Watershed;
    ASSERT_TRUE(mesh.Bake(level.vertices, level.indices, settings).ok);
    for (const PointCase& c : LevelPoints) {
        EXPECT_EQ(mesh.IsOnMesh(c.point), c.onMesh) << c.name;
    }
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointWithinReach) {
    const Soup track = Track(40);
    ASSERT_TRUE(mesh.Bake(track.vertices, track.indices).ok);

    const auto above = mesh.SamplePosition({1, 0.8f, 10}, 1.0f);
    ASSERT_TRUE(above.has_value());
    EXPECT_NEAR(above->x, 1.0f, 1e-3f);
    EXPECT_NEAR(above->y, 0.0f, 0.15f);
    EXPECT_NEAR(above->z, 10.0f, 1e-3f);

    // The edge at 6.75 is 1.25 from x = 8, inside the reach of 2, but 5.25 from x = 12, so the
    // second search finds nothing.
    const auto beside = mesh.SamplePosition({8, 0, 10}, 2.0f);
    ASSERT_TRUE(beside.has_value());
    EXPECT_NEAR(beside->x, 6.75f, 0.26f);
    EXPECT_FALSE(mesh.SamplePosition({12, 0, 10}, 2.0f).has_value());
}

TEST_F(NavMeshTest, SlopesBeyondTheLimitAreNotWalkable) {
    struct Case {
        float degrees;
        bool walkable;
    };
    // At 60 degrees the bake itself must fail. The box's end then leans only 30 degrees, but at
    // 0.5 thick it spans about 0.43 on the ground, less than two radii, so a thicker box could
    // change the result.
    for (const Case c : {Case{20, true}, Case{40, true}, Case{60, false}}) {
        Soup ramp;
        ramp.Box({0, 0, 0}, {6, 0.5f, 12}, math::Euler(-c.degrees, 0, 0));
        const NavMeshBakeReport report = mesh.Bake(ramp.vertices, ramp.indices);
        EXPECT_EQ(report.ok, c.walkable) << c.degrees << " degrees";
        // Tilting turns the half thickness of 0.25 into 0.25 / cos straight above the centre:
        // about 0.27 at 20 degrees and 0.33 at 40.
        if (c.walkable) {
            // The middle of the ramp's top, a little above its centre.
            EXPECT_TRUE(mesh.IsOnMesh({0, 0.25f / std::cos(c.degrees * math::Deg2Rad), 0})) << c.degrees;
        }
    }
}

TEST_F(NavMeshTest, BadInputFailsClearlyAndKeepsTheMeshItHad) {
    const Soup track = Track(20);
    ASSERT_TRUE(mesh.Bake(track.vertices, track.indices).ok);
    const int revision = mesh.Revision();

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Well formed, but with legs of only one unit, too little to leave any ground after the bake.
    // The cases that reuse it break one thing in the indices or settings, so the message tells
    // which check refused them.
    const std::vector<Vector3> triangle = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    const std::vector<Vector3> broken = {{0, 0, 0}, {nan, 0, 1}, {1, 0, 0}};
    struct Case {
        const char* name;
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        NavMeshBuildSettings settings;
        const char* message;
    };
    NavMeshBuildSettings zeroCell;
    zeroCell.cellSize = 0.0f;
    NavMeshBuildSettings wall;
    wall.agentMaxSlope = 90.0f;
    const Case cases[] = {
        {"Nothing", {}, {}, {}, "at least one"},
        {"LooseIndex", triangle, {0, 1}, {}, "threes"},
        {"IndexOutOfRange", triangle, {0, 1, 3}, {}, "outside"},
        {"NegativeIndex", triangle, {0, -1, 2}, {}, "outside"},
        {"NotANumber", broken, {0, 1, 2}, {}, "finite"},
        {"ZeroCellSize", triangle, {0, 1, 2}, zeroCell, "cell size"},
        {"SlopeOfNinety", triangle, {0, 1, 2}, wall, "slope"},
        {"TooSmallToStandOn", triangle, {0, 1, 2}, {}, "no walkable area"},
    };
    for (const Case& c : cases) {
        const NavMeshBakeReport report = mesh.Bake(c.vertices, c.indices, c.settings);
        EXPECT_FALSE(report.ok) << c.name;
        EXPECT_NE(report.error.find(c.message), std::string::npos) << c.name << ": " << report.error;
    }
    // After eight failed bakes the first mesh still answers, and its unchanged revision signals
    // that nothing happened.
    EXPECT_TRUE(mesh.IsBuilt());
    EXPECT_EQ(mesh.Revision(), revision);
    EXPECT_TRUE(mesh.IsOnMesh({0, 0, 10}));
}

TEST_F(NavMeshTest, ClearingLeavesNoMeshAndCountsAsAChange) {
    EXPECT_FALSE(mesh.IsBuilt());
    EXPECT_FALSE(mesh.IsOnMesh({0, 0, 0}));
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 10).has_value());
    const Soup track = Track(20);
    ASSERT_TRUE(mesh.Bake(track.vertices, track.indices).ok);
    const int baked = mesh.Revision();
    mesh.Clear();
    EXPECT_FALSE(mesh.IsBuilt());
    EXPECT_GT(mesh.Revision(), baked);
    EXPECT_FALSE(mesh.IsOnMesh({0, 0, 10}));
}

// A level played again is baked from the tiles kept from its first bake: the mesh must answer as
// the first one did, stay whole when the first mesh is gone, and a changed level must not get it.
TEST_F(NavMeshTest, BakingTheSameInputAgainGivesTheSameMeshAndAChangedInputItsOwn) {
    Soup level = Level();
    level.Box({-3, -0.5f, 70.25f}, {6, 1, 20});  // a spur no other test bakes, so the first bake runs Recast
    auto first = std::make_unique<NavMesh>();
    const NavMeshBakeReport baked = first->Bake(level.vertices, level.indices);
    ASSERT_TRUE(baked.ok) << baked.error;
    NavMesh again;
    const NavMeshBakeReport kept = again.Bake(level.vertices, level.indices);
    ASSERT_TRUE(kept.ok) << kept.error;
    EXPECT_EQ(kept.polygons, baked.polygons);
    EXPECT_EQ(kept.tiles, baked.tiles);
    std::vector<std::optional<Vector3>> samples;
    // A grid of 50 by 13 that runs past the mesh on all sides, so empty answers are compared too.
    // The loop further down must step exactly alike, since samples are matched by order alone.
    for (float z = -2.0f; z < 82.0f; z += 1.7f) {
        for (float x = -8.0f; x < 8.0f; x += 1.3f) {
            samples.push_back(first->SamplePosition({x, 0.3f, z}, 2.0f));
        }
    }
    // Dropped before the second pass, so the other mesh cannot lean on memory that only the first
    // one owned.
    first.reset();
    size_t at = 0;
    for (float z = -2.0f; z < 82.0f; z += 1.7f) {
        for (float x = -8.0f; x < 8.0f; x += 1.3f) {
            EXPECT_EQ(again.SamplePosition({x, 0.3f, z}, 2.0f), samples[at++]) << x << ", " << z;
        }
    }
    for (const PointCase& c : LevelPoints) {
        EXPECT_EQ(again.IsOnMesh(c.point), c.onMesh) << c.name;
    }
    EXPECT_TRUE(again.IsOnMesh({-3, 0, 75}));

    // The same level with the tall block gone: the ground under it is walkable now.
    Soup changed;
    changed.vertices = level.vertices;
    changed.indices = level.indices;
    // A box has 12 triangles of 3 indices, so the fourth, the tall block, fills 108 to 143. Its
    // vertices stay in place unused, and the two inputs differ in the indices alone.
    changed.indices.erase(changed.indices.begin() + 3 * 12 * 3, changed.indices.begin() + 3 * 12 * 4);
    NavMesh other;
    ASSERT_TRUE(other.Bake(changed.vertices, changed.indices).ok);
    EXPECT_TRUE(other.IsOnMesh({4, 0, 20}));
    EXPECT_FALSE(again.IsOnMesh({4, 0, 20}));
    // Other settings are another bake too.
    NavMeshBuildSettings wide;
    // A radius of 1 moves the edge from 6.75 to about 6, so x = 6.5 falls off the mesh.
    wide.agentRadius = 1.0f;
    NavMesh narrower;
    ASSERT_TRUE(narrower.Bake(level.vertices, level.indices, wide).ok);
    EXPECT_FALSE(narrower.IsOnMesh({6.5f, 0, 5}));
    EXPECT_TRUE(again.IsOnMesh({6.5f, 0, 5}));
}

}  // namespace
}  // namespace engine
