/*
 * Turns a box or plane into world-space triangles for the navigation bake, appending to lists that
 * several surfaces share.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"

namespace engine {

void NavMeshSurface::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    const Transform& transform = GetTransform();
    // Indices count from the vertices already in the list: after one box has added its 8 corners,
    // the next surface starts at 8.
    const int base = static_cast<int>(vertices.size());
    const Vector3 half = size * 0.5f;
    if (shape == NavMeshSurfaceShape::Plane) {
        for (const Vector3 corner :
             {Vector3(-1, 0, -1), Vector3(1, 0, -1), Vector3(-1, 0, 1), Vector3(1, 0, 1)}) {
            // Corners are unit signs scaled by half the size, so a size of 10 by 4 spans -5 to 5
            // in x and -2 to 2 in z around center.
            vertices.push_back(transform.TransformPoint(center + corner * Vector3(half.x, 0.0f, half.z)));
        }
        // Counter-clockwise seen from above, so the plane faces up.
        for (const int index : {0, 2, 3, 0, 3, 1}) {
            indices.push_back(base + index);
        }
        return;
    }
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the corner number pick the side in x, y and z: corner 5 is (1, -1,
        // 1). The face table below relies on this numbering.
        const Vector3 sign(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
        vertices.push_back(transform.TransformPoint(center + sign * half));
    }
    // Every face wound counter-clockwise seen from outside.
    const int faces[] = {2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 0, 2, 3, 0, 3, 1,
                         4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    // Two triangles per face, in the order top, bottom, -z, +z, -x, +x.
    for (const int index : faces) {
        indices.push_back(base + index);
    }
}

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& type) {
    type.Property<NavMeshSurfaceShape>("shape", &NavMeshSurface::Shape, &NavMeshSurface::SetShape)
        .Property<Vector3>("center", &NavMeshSurface::Center, &NavMeshSurface::SetCenter)
        .Property<Vector3>("size", &NavMeshSurface::Size, &NavMeshSurface::SetSize);
}

}  // namespace engine
