#pragma once
// Marks walkable ground for the navigation bake: a box (its top is where agents walk) or a flat
// plane, in the object's own space, so it moves, turns and scales with the object.

#include <vector>

#include "engine/core/enum_info.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

enum class NavMeshSurfaceShape { Box, Plane };

class NavMeshSurface : public Component {
    ENGINE_COMPONENT(NavMeshSurface)

public:
    [[nodiscard]] NavMeshSurfaceShape Shape() const { return shape; }
    void SetShape(NavMeshSurfaceShape value) { shape = value; }
    [[nodiscard]] const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value) { center = value; }
    // A box's full size; a plane uses x and z.
    [[nodiscard]] const Vector3& Size() const { return size; }
    void SetSize(const Vector3& value) { size = value; }

    // Adds this surface's triangles, in world space, to a bake's input.
    void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

private:
    NavMeshSurfaceShape shape = NavMeshSurfaceShape::Box;
    Vector3 center{0.0f};
    Vector3 size{1.0f};
};

}  // namespace engine

ENGINE_REFLECT_ENUM(engine::NavMeshSurfaceShape, Box, Plane);
