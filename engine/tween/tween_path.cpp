/*
 * Measures the path once, in the constructor, as a table of running lengths, then answers Evaluate
 * by searching that table for the distance and turning it back into a curve parameter. PointAt
 * serves both the measuring and the lookup, so they follow the same curve. With fewer than two
 * points the table stays empty and PointAt is not used.
 */
#include "engine/tween/tween_path.h"

#include <algorithm>
#include <cmath>

namespace engine {

TweenPath::TweenPath(std::vector<Vector3> pathPoints, PathType pathType, int resolution)
    : points(std::move(pathPoints)),
      type(pathType),
      samplesPerSegment(pathType == PathType::Linear ? 1 : std::max(resolution, 1)) {
    if (points.size() < 2) {
        return;
    }
    const int segments = static_cast<int>(points.size()) - 1;
    const int samples = segments * samplesPerSegment;
    lengths.reserve(static_cast<size_t>(samples) + 1);
    lengths.push_back(0.0f);
    Vector3 previous = points.front();
    for (int i = 1; i <= samples; ++i) {
        const Vector3 point = PointAt(static_cast<float>(i) / static_cast<float>(samplesPerSegment));
        lengths.push_back(lengths.back() + glm::length(point - previous));
        previous = point;
    }
}

Vector3 TweenPath::PointAt(float u) const {
    const int last = static_cast<int>(points.size()) - 1;
    // At the far end u equals last, so the clamp keeps the final segment and t becomes 1: with 4
    // points, u = 3 gives segment 2, t = 1. Needs at least two points.
    const int segment = std::clamp(static_cast<int>(std::floor(u)), 0, last - 1);
    const float t = std::clamp(u - static_cast<float>(segment), 0.0f, 1.0f);
    const Vector3& p1 = points[static_cast<size_t>(segment)];
    const Vector3& p2 = points[static_cast<size_t>(segment) + 1];
    if (type == PathType::Linear) {
        return p1 + (p2 - p1) * t;
    }
    // The ends continue straight on, mirrored through the end points.
    const Vector3 p0 = segment > 0 ? points[static_cast<size_t>(segment) - 1] : p1 * 2.0f - p2;
    const Vector3 p3 = segment + 2 <= last ? points[static_cast<size_t>(segment) + 2] : p2 * 2.0f - p1;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Gives p1 at t = 0 and p2 at t = 1, so the curve passes through the points.
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

Vector3 TweenPath::Evaluate(float progress) const {
    if (points.empty()) {
        return Vector3(0.0f);
    }
    if (points.size() == 1 || Length() <= 0.0f) {
        return progress <= 0.0f ? points.front() : points.back();
    }
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (progress >= 1.0f) {
        return points.back();
    }
    const float distance = progress * Length();
    // First sample at or beyond the distance; the curve is walked linearly between samples.
    const auto it = std::lower_bound(lengths.begin(), lengths.end(), distance);
    // Distance 0 finds entry 0, which has no predecessor, hence the minimum of 1.
    const auto index = static_cast<int>(std::max<std::ptrdiff_t>(it - lengths.begin(), 1));
    const float before = lengths[static_cast<size_t>(index) - 1];
    const float span = lengths[static_cast<size_t>(index)] - before;
    const float fraction = span > 0.0f ? (distance - before) / span : 0.0f;
    // Linear points at x = 0, 1 and 4 give lengths 0, 1, 4. Progress 0.5 is distance 2, so index
    // 2, fraction 1/3, u = 1.33 and x = 2.
    return PointAt((static_cast<float>(index - 1) + fraction) / static_cast<float>(samplesPerSegment));
}

}  // namespace engine
