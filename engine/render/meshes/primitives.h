#pragma once
// Procedural low-poly meshes, centred on the origin, faceted (every face has its own normal) for
// the flat-shaded look. Sizes are full extents; colours are vertex colours (the material colour
// multiplies them).

#include "engine/core/color.h"
#include "engine/render/mesh.h"

namespace engine::meshes {

MeshData Box(const Vector3& size = Vector3(1.0f), Color color = Color::White());
// Longitude and latitude segments; 8 x 6 gives a gem-like low-poly ball.
MeshData Sphere(float radius = 0.5f, int segments = 8, int rings = 6, Color color = Color::White());
// Along y; height is the full height including the caps.
MeshData Capsule(float radius = 0.5f, float height = 2.0f, int segments = 8, Color color = Color::White());
MeshData Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 8, Color color = Color::White());
// Base at y = -height / 2, tip at +height / 2.
MeshData Cone(float radius = 0.5f, float height = 1.0f, int segments = 8, Color color = Color::White());
// Facing +y at y = 0, size along x and z.
MeshData Plane(float width = 10.0f, float depth = 10.0f, int subdivisionsX = 1, int subdivisionsZ = 1,
               Color color = Color::White());
// A box with bevelled edges and corners; bevel is the cut width.
MeshData BevelBox(const Vector3& size = Vector3(1.0f), float bevel = 0.1f, Color color = Color::White());
// A flat quad facing -z (towards a camera looking along +z), size along x and y.
MeshData Quad(const Vector2& size = Vector2(1.0f), Color color = Color::White());

}  // namespace engine::meshes
