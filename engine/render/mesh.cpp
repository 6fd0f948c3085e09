/*
 * Assembles triangle meshes in memory and measures them. The MeshData methods append vertices
 * first and then indices offset by the number of vertices already there, so pieces can be added in
 * any sequence. Mesh takes finished data and keeps its bounds and version in step with it.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {

Bounds MeshData::ComputeBounds() const {
    if (vertices.empty()) {
        return {};
    }
    // Starting from the first vertex rather than from zero keeps the origin out of the box of a
    // mesh that lies away from it.
    Bounds bounds{vertices.front().position, vertices.front().position};
    for (const Vertex& v : vertices) {
        bounds.min = glm::min(bounds.min, v.position);
        bounds.max = glm::max(bounds.max, v.position);
    }
    return bounds;
}

void MeshData::Append(const MeshData& other, const Matrix4& transform, int bone) {
    const auto base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling: with scale (2, 1,
    // 1), normal (1, 1, 0) becomes (0.5, 1, 0) before normalizing. The 3x3 part must be
    // invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    vertices.reserve(vertices.size() + other.vertices.size());
    for (Vertex v : other.vertices) {
        v.position = Vector3(transform * Vector4(v.position, 1.0f));
        const Vector3 n = normalMatrix * v.normal;
        v.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
        if (bone >= 0) {
            v.bone = static_cast<float>(bone);
        }
        vertices.push_back(v);
    }
    indices.reserve(indices.size() + other.indices.size());
    for (uint32_t index : other.indices) {
        indices.push_back(base + index);
    }
    // A mirroring transform turns the winding inside out; flip it back.
    if (glm::determinant(glm::mat3(transform)) < 0.0f) {
        // Only the indices just added are visited; swapping the last two turns (0, 1, 2) into (0,
        // 2, 1).
        for (size_t i = indices.size() - other.indices.size(); i + 2 < indices.size(); i += 3) {
            std::swap(indices[i + 1], indices[i + 2]);
        }
    }
}

void MeshData::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, Color color, int bone) {
    Vector3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    // A triangle without area has no direction, so it gets an up normal instead of a division by
    // zero.
    normal = length > 0.0f ? normal / length : Vector3(0, 1, 0);
    const auto base = static_cast<uint32_t>(vertices.size());
    const float boneValue = static_cast<float>(bone);
    vertices.push_back({a, normal, color, {0, 0}, boneValue});
    vertices.push_back({b, normal, color, {0, 1}, boneValue});
    vertices.push_back({c, normal, color, {1, 0}, boneValue});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void MeshData::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, Color color,
                       int bone) {
    Vector3 normal = glm::cross(b - a, c - a);
    // If a, b and c lie on one line, the second triangle supplies the normal. All four vertices
    // share it, so the corners should lie in one plane.
    if (glm::length(normal) == 0.0f) {
        normal = glm::cross(c - a, d - a);
    }
    normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : Vector3(0, 1, 0);
    const auto base = static_cast<uint32_t>(vertices.size());
    const float boneValue = static_cast<float>(bone);
    vertices.push_back({a, normal, color, {0, 0}, boneValue});
    vertices.push_back({b, normal, color, {0, 1}, boneValue});
    vertices.push_back({c, normal, color, {1, 1}, boneValue});
    vertices.push_back({d, normal, color, {1, 0}, boneValue});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshData::SetColor(Color color) {
    for (Vertex& v : vertices) {
        v.color = color;
    }
}

// The bounds read the member data, not the moved-from parameter; this works because data is
// declared before bounds and so is initialized first.
Mesh::Mesh(MeshData value) : data(std::move(value)), bounds(data.ComputeBounds()) {}

void Mesh::SetData(MeshData value) {
    data = std::move(value);
    bounds = data.ComputeBounds();
    ++version;
}

}  // namespace engine
