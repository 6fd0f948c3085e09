#pragma once
// Triangle soup of boxes, the way the walkable surfaces of a level reach the bake.

#include <vector>

#include "engine/core/math.h"

namespace engine::navigation_test {

struct Soup {
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    Soup& Box(Vector3 center, Vector3 size, Quaternion rotation = math::Identity()) {
        const int base = static_cast<int>(vertices.size());
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 offset((corner & 1 ? 0.5f : -0.5f) * size.x, (corner & 2 ? 0.5f : -0.5f) * size.y,
                                 (corner & 4 ? 0.5f : -0.5f) * size.z);
            vertices.push_back(center + rotation * offset);
        }
        // Counter-clockwise seen from outside, so the top faces up.
        const int faces[] = {2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 0, 2, 3, 0, 3, 1,
                             4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
        for (int index : faces) {
            indices.push_back(base + index);
        }
        return *this;
    }
};

// A track 14 wide with its surface at y = 0 from z = 0 to z = length.
inline Soup Track(float length) {
    Soup soup;
    soup.Box({0, -0.5f, length / 2}, {14, 1, length});
    return soup;
}

}  // namespace engine::navigation_test
