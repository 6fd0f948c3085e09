/*
 * Generates simple solids and flat sheets around the origin as faceted meshes, where neighbouring
 * faces share no vertices. Curved shapes and the bevelled box compute corner points and hand them
 * to Outward, which fixes the winding from a point inside the shape, so corner order matters
 * little there. Box goes through Face, and Plane and Quad call AddQuad directly; for these the
 * corner order alone decides which side is the front. Curved shapes raise segment counts that are
 * too small to the least that encloses a volume.
 */
#include "engine/render/meshes/primitives.h"

#include <algorithm>
#include <cmath>

namespace engine::meshes {
namespace {

// Adds a faceted triangle wound so that its front faces away from centre (convex shapes).
void Outward(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& centre,
             Color color) {
    // Triangles with practically no area are dropped, as they have no usable normal. The limit is
    // absolute and does not scale with the shape.
    if (glm::length(glm::cross(b - a, c - a)) < 1e-9f) {
        return;
    }
    const Vector3 normal = glm::cross(b - a, c - a);
    // The normal is compared with the direction from centre to the triangle's midpoint; if they
    // disagree, swapping b and c turns the face round. For centre 0 and corners (1,0,0), (0,1,0),
    // (0,0,1) the normal is (1,1,1) and the order stays. centre must be inside the shape, off the
    // face's plane.
    if (glm::dot(normal, (a + b + c) / 3.0f - centre) >= 0.0f) {
        mesh.AddTriangle(a, b, c, color);
    } else {
        mesh.AddTriangle(a, c, b, color);
    }
}

void OutwardQuad(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                 const Vector3& centre, Color color) {
    // Corners must run round the edge in order, since the split is along a-c. Each half is
    // oriented and given its normal separately, so a quad costs six vertices.
    Outward(mesh, a, b, c, centre, color);
    Outward(mesh, a, c, d, centre, color);
}

Vector3 SpherePoint(float radius, int ring, int rings, int segment, int segments) {
    // Ring 0 is the top pole at y = radius and ring == rings the bottom pole; with 4 rings, ring 2
    // is the equator. Segment == segments comes back to segment 0, which closes the surface.
    const float theta = math::Pi * static_cast<float>(ring) / static_cast<float>(rings);
    const float phi = 2.0f * math::Pi * static_cast<float>(segment) / static_cast<float>(segments);
    return {radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta),
            radius * std::sin(theta) * std::sin(phi)};
}

// A rectangular face with the given outward normal: u and v = cross(u, n) span it.
void Face(MeshData& mesh, const Vector3& centre, const Vector3& normal, const Vector3& u, float halfU,
          float halfV, Color color) {
    // u must be a unit vector perpendicular to normal. With normal +x and u +z, v is +y, and the
    // order a, b, c, d then makes AddQuad compute the same +x normal.
    const Vector3 v = glm::cross(u, normal);
    const Vector3 a = centre - u * halfU - v * halfV;
    const Vector3 b = centre - u * halfU + v * halfV;
    const Vector3 c = centre + u * halfU + v * halfV;
    const Vector3 d = centre + u * halfU - v * halfV;
    mesh.AddQuad(a, b, c, d, color);
}

}  // namespace

MeshData Box(const Vector3& size, Color color) {
    MeshData mesh;
    const Vector3 h = size * 0.5f;
    // The half sizes must match the axes of u and v: on the x faces u runs along z and v along y,
    // hence h.z before h.y.
    Face(mesh, {h.x, 0, 0}, {1, 0, 0}, {0, 0, 1}, h.z, h.y, color);
    Face(mesh, {-h.x, 0, 0}, {-1, 0, 0}, {0, 0, -1}, h.z, h.y, color);
    Face(mesh, {0, h.y, 0}, {0, 1, 0}, {1, 0, 0}, h.x, h.z, color);
    Face(mesh, {0, -h.y, 0}, {0, -1, 0}, {-1, 0, 0}, h.x, h.z, color);
    Face(mesh, {0, 0, h.z}, {0, 0, 1}, {-1, 0, 0}, h.x, h.y, color);
    Face(mesh, {0, 0, -h.z}, {0, 0, -1}, {1, 0, 0}, h.x, h.y, color);
    return mesh;
}

MeshData Sphere(float radius, int segments, int rings, Color color) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    MeshData mesh;
    const Vector3 centre(0.0f);
    for (int ring = 0; ring < rings; ++ring) {
        for (int s = 0; s < segments; ++s) {
            const Vector3 a = SpherePoint(radius, ring, rings, s, segments);
            const Vector3 b = SpherePoint(radius, ring, rings, s + 1, segments);
            const Vector3 c = SpherePoint(radius, ring + 1, rings, s + 1, segments);
            const Vector3 d = SpherePoint(radius, ring + 1, rings, s, segments);
            // At the top a and b are the same point, and at the bottom c and d are, so each pole
            // band needs one triangle per segment. Eight segments and six rings give 80 triangles.
            if (ring == 0) {
                Outward(mesh, a, c, d, centre, color);
            } else if (ring == rings - 1) {
                Outward(mesh, a, b, c, centre, color);
            } else {
                OutwardQuad(mesh, a, b, c, d, centre, color);
            }
        }
    }
    return mesh;
}

MeshData Capsule(float radius, float height, int segments, Color color) {
    segments = std::max(segments, 3);
    // height includes the caps: height 2 with radius 0.5 leaves a body from -0.5 to 0.5 and poles
    // at ±1. If height is less than twice the radius, half becomes 0 and the result is a sphere of
    // that radius, taller than asked.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const int capRings = std::max(segments / 4, 2);
    MeshData mesh;
    // Rings from the top pole to the bottom pole; the two hemispheres are split by the body.
    std::vector<std::pair<float, float>> profile;  // (y, ring radius)
    for (int i = 0; i <= capRings; ++i) {
        const float theta = 0.5f * math::Pi * static_cast<float>(i) / static_cast<float>(capRings);
        profile.emplace_back(half + radius * std::cos(theta), radius * std::sin(theta));
    }
    // This half starts at the equator again, now at -half, so the band between the two equator
    // rings forms the straight body.
    for (int i = 0; i <= capRings; ++i) {
        const float theta =
            0.5f * math::Pi + 0.5f * math::Pi * static_cast<float>(i) / static_cast<float>(capRings);
        profile.emplace_back(-half + radius * std::cos(theta), radius * std::sin(theta));
    }
    const Vector3 centre(0.0f);
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            const float p0 = 2.0f * math::Pi * static_cast<float>(s) / static_cast<float>(segments);
            const float p1 = 2.0f * math::Pi * static_cast<float>(s + 1) / static_cast<float>(segments);
            const auto point = [&](size_t ring, float phi) {
                return Vector3(profile[ring].second * std::cos(phi), profile[ring].first,
                               profile[ring].second * std::sin(phi));
            };
            const Vector3 a = point(r, p0);
            const Vector3 b = point(r, p1);
            const Vector3 c = point(r + 1, p1);
            const Vector3 d = point(r + 1, p0);
            // Poles are recognised by ring radius. The tolerance is needed because the sine of a
            // float pi is not exactly zero at the bottom.
            if (profile[r].second < 1e-6f) {
                Outward(mesh, a, c, d, centre, color);
            } else if (profile[r + 1].second < 1e-6f) {
                Outward(mesh, a, b, c, centre, color);
            } else if (std::abs(profile[r].first - profile[r + 1].first) > 1e-6f) {
                // With half at 0 the two equator rings coincide, and the height test skips that
                // empty band.
                OutwardQuad(mesh, a, b, c, d, centre, color);
            }
        }
    }
    return mesh;
}

MeshData Cylinder(float radius, float height, int segments, Color color) {
    segments = std::max(segments, 3);
    MeshData mesh;
    const float h = height * 0.5f;
    const Vector3 centre(0.0f);
    for (int s = 0; s < segments; ++s) {
        const float p0 = 2.0f * math::Pi * static_cast<float>(s) / static_cast<float>(segments);
        const float p1 = 2.0f * math::Pi * static_cast<float>(s + 1) / static_cast<float>(segments);
        const Vector3 e0(radius * std::cos(p0), 0.0f, radius * std::sin(p0));
        const Vector3 e1(radius * std::cos(p1), 0.0f, radius * std::sin(p1));
        const Vector3 up(0.0f, h, 0.0f);
        // Each segment adds a side quad and one triangle for each cap; up and -up double as the
        // cap centres. Eight segments make 32 triangles.
        OutwardQuad(mesh, e0 + up, e1 + up, e1 - up, e0 - up, centre, color);
        Outward(mesh, up, e0 + up, e1 + up, centre, color);
        Outward(mesh, -up, e1 - up, e0 - up, centre, color);
    }
    return mesh;
}

MeshData Cone(float radius, float height, int segments, Color color) {
    segments = std::max(segments, 3);
    MeshData mesh;
    const float h = height * 0.5f;
    const Vector3 tip(0.0f, h, 0.0f);
    const Vector3 base(0.0f, -h, 0.0f);
    // A point on the axis between base and tip, clear of the base plane, so Outward can orient
    // both the sides and the base.
    const Vector3 centre(0.0f, -h * 0.5f, 0.0f);
    for (int s = 0; s < segments; ++s) {
        const float p0 = 2.0f * math::Pi * static_cast<float>(s) / static_cast<float>(segments);
        const float p1 = 2.0f * math::Pi * static_cast<float>(s + 1) / static_cast<float>(segments);
        const Vector3 e0(radius * std::cos(p0), -h, radius * std::sin(p0));
        const Vector3 e1(radius * std::cos(p1), -h, radius * std::sin(p1));
        Outward(mesh, tip, e0, e1, centre, color);
        Outward(mesh, base, e1, e0, centre, color);
    }
    return mesh;
}

MeshData Plane(float width, float depth, int subdivisionsX, int subdivisionsZ, Color color) {
    subdivisionsX = std::max(subdivisionsX, 1);
    subdivisionsZ = std::max(subdivisionsZ, 1);
    MeshData mesh;
    const float cellW = width / static_cast<float>(subdivisionsX);
    const float cellD = depth / static_cast<float>(subdivisionsZ);
    for (int z = 0; z < subdivisionsZ; ++z) {
        for (int x = 0; x < subdivisionsX; ++x) {
            const float x0 = -width * 0.5f + cellW * static_cast<float>(x);
            const float z0 = -depth * 0.5f + cellD * static_cast<float>(z);
            // The order a, b, c, d is clockwise seen from above, so the plane faces +y. Cells do
            // not share vertices: 2 by 3 cells make 24.
            const Vector3 a(x0, 0.0f, z0);
            const Vector3 b(x0, 0.0f, z0 + cellD);
            const Vector3 c(x0 + cellW, 0.0f, z0 + cellD);
            const Vector3 d(x0 + cellW, 0.0f, z0);
            const auto base = static_cast<uint32_t>(mesh.vertices.size());
            mesh.AddQuad(a, b, c, d, color);
            // Texture coordinates over the whole plane.
            for (uint32_t i = 0; i < 4; ++i) {
                Vertex& v = mesh.vertices[base + i];
                // This replaces the 0 to 1 range AddQuad gave each cell. At width 4, x = -2 maps
                // to 0 and x = 1 to 0.75; width and depth must not be zero.
                v.uv = Vector2(v.position.x / width + 0.5f, v.position.z / depth + 0.5f);
            }
        }
    }
    return mesh;
}

MeshData BevelBox(const Vector3& size, float bevel, Color color) {
    const Vector3 h = size * 0.5f;
    // Stopping at 99% of the smallest half size keeps the inner box from collapsing: size (2, 1,
    // 1) with bevel 0.6 gets 0.495. Sizes must not be negative, as clamp needs its upper limit at
    // or above 0.
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.99f);
    if (b <= 0.0f) {
        return Box(size, color);
    }
    MeshData mesh;
    const Vector3 centre(0.0f);
    const Vector3 inner = h - Vector3(b);
    // Each corner of the inner box, pushed out along each axis, gives three points; faces,
    // edge strips and corner triangles connect them.
    const auto corner = [&](int sx, int sy, int sz, int axis) {
        Vector3 p(inner.x * static_cast<float>(sx), inner.y * static_cast<float>(sy),
                  inner.z * static_cast<float>(sz));
        const float signs[3] = {static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz)};
        // For size 2 on each axis and bevel 0.2, the corner (1, 1, 1) with axis 0 is (1, 0.8,
        // 0.8): on the outer x face, pulled in on the other two axes.
        p[axis] = h[axis] * signs[axis];
        return p;
    };
    const int s[2] = {-1, 1};
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int side : s) {
            int c[3];
            c[axis] = side;
            Vector3 q[4];
            // The signs walk round the face's edge, so the quad does not cross itself.
            const int order[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
            for (int k = 0; k < 4; ++k) {
                c[u] = order[k][0];
                c[v] = order[k][1];
                q[k] = corner(c[0], c[1], c[2], axis);
            }
            OutwardQuad(mesh, q[0], q[1], q[2], q[3], centre, color);
        }
        // Edge strips along axis: between the faces of u and v at each (su, sv).
        for (int su : s) {
            for (int sv : s) {
                int c0[3];
                int c1[3];
                c0[axis] = -1;
                c1[axis] = 1;
                c0[u] = c1[u] = su;
                c0[v] = c1[v] = sv;
                // a and bb lie on the face of u, cc and d on the face of v, at opposite ends along
                // axis. Four strips for each of three axes cover the 12 edges.
                const Vector3 a = corner(c0[0], c0[1], c0[2], u);
                const Vector3 bb = corner(c1[0], c1[1], c1[2], u);
                const Vector3 cc = corner(c1[0], c1[1], c1[2], v);
                const Vector3 d = corner(c0[0], c0[1], c0[2], v);
                OutwardQuad(mesh, a, bb, cc, d, centre, color);
            }
        }
    }
    for (int sx : s) {
        for (int sy : s) {
            for (int sz : s) {
                // The three points of one corner, one on each adjoining face, close the last gap.
                // Faces, strips and corners come to 12 + 24 + 8 = 44 triangles.
                Outward(mesh, corner(sx, sy, sz, 0), corner(sx, sy, sz, 1), corner(sx, sy, sz, 2), centre,
                        color);
            }
        }
    }
    return mesh;
}

MeshData Quad(const Vector2& size, Color color) {
    MeshData mesh;
    const Vector2 h = size * 0.5f;
    // Clockwise seen from -z, so the front faces -z; the lower left corner gets UV (0, 0) and the
    // upper right (1, 1).
    mesh.AddQuad({-h.x, -h.y, 0.0f}, {-h.x, h.y, 0.0f}, {h.x, h.y, 0.0f}, {h.x, -h.y, 0.0f}, color);
    return mesh;
}

}  // namespace engine::meshes
