#pragma once
// A path through points, walked at constant speed: progress 0.5 is half of the path's length,
// whatever the spacing of the points. Catmull-Rom paths are measured on `resolution` samples per
// segment between two points; linear paths are exact.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class PathType : uint8_t { Linear, CatmullRom };

class TweenPath {
public:
    TweenPath() = default;
    // points[0] is where the path starts.
    TweenPath(std::vector<Vector3> points, PathType type, int resolution);

    // The point at a share of the path's length; progress outside [0, 1] is clamped.
    [[nodiscard]] Vector3 Evaluate(float progress) const;
    [[nodiscard]] float Length() const { return lengths.empty() ? 0.0f : lengths.back(); }
    [[nodiscard]] const std::vector<Vector3>& Points() const { return points; }

private:
    // The curve at parameter u: segment floor(u), local parameter frac(u).
    [[nodiscard]] Vector3 PointAt(float u) const;

    std::vector<Vector3> points;
    std::vector<float> lengths;  // path length at each sample
    PathType type = PathType::CatmullRom;
    int samplesPerSegment = 1;
};

}  // namespace engine
