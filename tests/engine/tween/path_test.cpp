/*
 * Checks movement along waypoint paths, both through running tweens and on the path object
 * directly. The fixture's tween reads and writes a position member and records what it writes, so
 * a test can judge the route as well as the end point. The tween supplies its own starting point
 * from the current position, and the waypoints are what comes after it.
 */
#include "engine/tween/tween_path.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace tween_test {
namespace {

using engine::PathType;
using engine::TweenPath;
using engine::Tweens;
using engine::Vector3;

// Every position the tween takes, frame by frame.
class PathTweenTest : public TweenTest {
protected:
    // The callbacks capture this, so the fixture must outlive the tween. Linear easing makes
    // progress equal to elapsed time, which the distance checks below rely on.
    engine::TweenHandle Follow(std::vector<Vector3> waypoints, float duration, PathType type,
                               int resolution = 10) {
        return Tweens::Path([this] { return position; },
                            [this](const Vector3& p) {
                                position = p;
                                trace.push_back(p);
                            },
                            std::move(waypoints), duration, resolution, type)
            .SetEase(engine::Ease::Linear);
    }
    // Measures to the recorded samples, not to the ideal curve, so the result depends on the step
    // size. An empty trace returns 1e9, which fails the upper-bound checks.
    [[nodiscard]] float ClosestApproach(const Vector3& point) const {
        float best = 1e9f;
        for (const Vector3& p : trace) {
            best = std::min(best, glm::length(p - point));
        }
        return best;
    }
    Vector3 position{0.0f};
    std::vector<Vector3> trace;
};

TEST_F(PathTweenTest, CurvePassesThroughEveryWaypointAndEndsAtTheLast) {
    position = Vector3(0.0f, 0.0f, 0.0f);
    const std::vector<Vector3> waypoints = {{2.0f, 3.0f, 0.0f}, {5.0f, -1.0f, 2.0f}, {6.0f, 0.0f, 0.0f}};
    Follow(waypoints, 1.0f, PathType::CatmullRom);
    // The straight lines between the points already add up to about 11.4 units, so a thousand
    // steps move a little over 0.011 each, fine enough for the 0.02 limit.
    Steps(1000, 0.001f);
    for (const Vector3& waypoint : waypoints) {
        EXPECT_LT(ClosestApproach(waypoint), 0.02f) << waypoint.x;
    }
    EXPECT_EQ(position, waypoints.back());
    EXPECT_LT(glm::length(trace.front()), 0.05f);
    // A curve, not straight lines: somewhere it leaves the chord from the start to the first point.
    const Vector3 mid = trace[trace.size() / 8];
    const Vector3 chord = glm::normalize(waypoints[0]);
    // Subtracting the part of mid that lies along the chord leaves its sideways distance from it.
    // One eighth of the way is still inside the first segment.
    EXPECT_GT(glm::length(mid - chord * glm::dot(mid, chord)), 0.05f);
}

TEST_F(PathTweenTest, MovesAtConstantSpeedAlongUnevenSegments) {
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        position = Vector3(0.0f);
        trace.clear();
        // The segments are 1 and 9 units long, 10 in all, so ten steps should move 1 unit each.
        // Giving both segments equal time would move 0.2 per step and then 1.8.
        Follow({{1.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}}, 1.0f, type, 20);
        Steps(10, 0.1f);
        for (size_t i = 1; i < trace.size(); ++i) {
            EXPECT_NEAR(trace[i].x - trace[i - 1].x, 1.0f, 0.05f) << "step " << i;
        }
        EXPECT_EQ(position, Vector3(10.0f, 0.0f, 0.0f));
    }
}

TEST_F(PathTweenTest, LinearPathGoesStraightBetweenPoints) {
    position = Vector3(0.0f);
    Follow({{2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 0.0f}}, 1.0f, PathType::Linear);
    // The path is 4 units long: a quarter of the time covers 1 unit, and three quarters cover 3,
    // which is 1 past the corner.
    Step(0.25f);
    EXPECT_NEAR(glm::length(position - Vector3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    Step(0.5f);
    EXPECT_NEAR(glm::length(position - Vector3(2.0f, 1.0f, 0.0f)), 0.0f, 1e-5f);
}

TEST_F(PathTweenTest, StartsFromTheCurrentValueWhenItStarts) {
    // A particle put at its source, then sent through source, waypoint and destination.
    position = Vector3(100.0f);
    Follow({{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}, 1.0f, PathType::CatmullRom);
    // Moved after the tween is created but before its first step, so a start captured at creation
    // would begin at 100. The first waypoint then equals the start, which also makes the first
    // segment zero-length.
    position = Vector3(0.0f);
    Steps(100, 0.01f);
    EXPECT_LT(glm::length(trace.front()), 0.1f);
    EXPECT_LT(ClosestApproach({1.0f, 1.0f, 0.0f}), 0.03f);
    EXPECT_EQ(position, Vector3(2.0f, 0.0f, 0.0f));
}

TEST_F(PathTweenTest, RelativeWaypointsAreOffsetsFromTheStart) {
    position = Vector3(5.0f, 0.0f, 0.0f);
    // The waypoint is added to the start: (5, 0, 0) + (0, 1, 0).
    Follow({{0.0f, 1.0f, 0.0f}}, 1.0f, PathType::Linear).SetRelative();
    Step(1.0f);
    EXPECT_EQ(position, Vector3(5.0f, 1.0f, 0.0f));
}

// A single point, coinciding points and no points have no length to divide progress by, yet must
// return a usable position; the empty path gives the origin.
TEST(TweenPathTest, DegeneratePathsStayPut) {
    const TweenPath single({Vector3(1.0f, 2.0f, 3.0f)}, PathType::CatmullRom, 10);
    EXPECT_EQ(single.Evaluate(0.5f), Vector3(1.0f, 2.0f, 3.0f));
    const TweenPath still({Vector3(1.0f), Vector3(1.0f), Vector3(1.0f)}, PathType::CatmullRom, 10);
    EXPECT_EQ(still.Evaluate(0.5f), Vector3(1.0f));
    EXPECT_FLOAT_EQ(still.Length(), 0.0f);
    const TweenPath empty;
    EXPECT_EQ(empty.Evaluate(0.5f), Vector3(0.0f));
}

// Progress can leave 0 to 1 when a Back ease overshoots; the path then holds its end point instead
// of extrapolating.
TEST(TweenPathTest, ProgressOutsideTheRangeIsClampedToTheEnds) {
    const TweenPath path({Vector3(0.0f), Vector3(4.0f, 0.0f, 0.0f)}, PathType::Linear, 1);
    EXPECT_EQ(path.Evaluate(-0.2f), Vector3(0.0f));
    EXPECT_EQ(path.Evaluate(1.3f), Vector3(4.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(path.Length(), 4.0f);
}

}  // namespace
}  // namespace tween_test
