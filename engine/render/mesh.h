#pragma once
// Triangle meshes: positions, normals, vertex colours, UVs and a bone index per vertex (low-poly
// characters are skinned rigidly, one bone per vertex).
//
// Triangles wind clockwise seen from their front, the usual order of a left-handed world.

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/gpu_slot.h"

namespace engine {

struct Vertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Color color = Color::White();
    Vector2 uv{0.0f};
    float bone = 0.0f;
};

struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    [[nodiscard]] Vector3 Center() const { return (min + max) * 0.5f; }
    [[nodiscard]] Vector3 Size() const { return max - min; }
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    [[nodiscard]] int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    [[nodiscard]] Bounds ComputeBounds() const;
    // Appends another mesh moved by a matrix; its normals follow, its bone index is replaced
    // when bone >= 0.
    void Append(const MeshData& other, const Matrix4& transform = Matrix4(1.0f), int bone = -1);
    // A faceted triangle: three own vertices sharing the face normal.
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, Color color, int bone = 0);
    // Two faceted triangles a-b-c and a-c-d (clockwise seen from the front).
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, Color color,
                 int bone = 0);
    void SetColor(Color color);
};

// A mesh resource shared by renderers and components. Changing the data bumps its version and
// the backend uploads it again on the next draw.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(MeshData data);

    [[nodiscard]] const MeshData& Data() const { return data; }
    void SetData(MeshData value);
    [[nodiscard]] const Bounds& GetBounds() const { return bounds; }
    [[nodiscard]] int TriangleCount() const { return data.TriangleCount(); }
    [[nodiscard]] uint32_t Version() const { return version; }

    GpuSlot& Gpu() const { return gpu; }

private:
    MeshData data;
    Bounds bounds;
    uint32_t version = 1;
    mutable GpuSlot gpu;
};

}  // namespace engine
