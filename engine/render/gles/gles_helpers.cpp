/*
 * Converts engine values into the forms GL takes: packed colours, uniforms, small textures, vertex
 * layouts and culling planes. The layout functions describe vertices to the bound vertex array and
 * must agree byte for byte with the data later streamed into its buffer. None of the GL calls here
 * restore earlier bindings, so callers that track state must account for them.
 */
#include "engine/render/gles/gles_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "engine/render/image.h"
#include "engine/render/mesh.h"
#include "engine/render/sprites/sprite_batch.h"

namespace engine::gles {

void PackColor(uint8_t out[4], Color c) {
    out[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
    out[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
    out[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
    out[3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Uniform(GLint location, const Vector3& v) {
    // A location of -1 means the program doesn't use the value, so callers can pass any stored
    // location unchecked.
    if (location >= 0) {
        glUniform3f(location, v.x, v.y, v.z);
    }
}

void Uniform(GLint location, const Vector4& v) {
    if (location >= 0) {
        glUniform4f(location, v.x, v.y, v.z, v.w);
    }
}

Vector3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

std::unique_ptr<GlTexture> SolidTexture(const ContextFlag& alive, const uint8_t rgba[4]) {
    auto texture = std::make_unique<GlTexture>();
    texture->alive = alive;
    glGenTextures(1, &texture->id);
    glBindTexture(GL_TEXTURE_2D, texture->id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    SetSampling(GL_TEXTURE_2D, FilterMode::Point, WrapMode::Clamp);
    return texture;
}

std::shared_ptr<Texture> MakePuff() {
    constexpr int size = 64;
    Image image(size, size, Color::Clear());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, mapped to -1..1: x = 0 gives -0.984 and x = 63 gives
            // +0.984, so the disc is symmetric about the image centre.
            const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Alpha reaches 0 at distance 1, so the corners (about 1.39 away) are fully clear. The
            // 0.7 power lifts the middle of the falloff: 0.5 becomes about 0.62.
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            image.SetPixel(x, y, Color(1, 1, 1, std::pow(a, 0.7f)));
        }
    }
    return Texture::FromImage(image);
}

namespace {

// One vertex attribute: its location, component count, type, whether it is normalised, its offset.
struct Attribute {
    GLuint location;
    GLint components;
    GLenum type;
    GLboolean normalised;
    size_t offset;
};

// glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the call, so both the
// vertex array and its buffer must be bound beforehand.
void SetupLayout(GLsizei stride, std::initializer_list<Attribute> attributes) {
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, a.type, a.normalised, stride,
                              reinterpret_cast<void*>(a.offset));
    }
}

}  // namespace

void SetupMeshLayout() {
    SetupLayout(static_cast<GLsizei>(sizeof(Vertex)), {{0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position)},
                                                       {1, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, normal)},
                                                       {2, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, color)},
                                                       {3, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv)},
                                                       {4, 1, GL_FLOAT, GL_FALSE, offsetof(Vertex, bone)}});
}

void SetupQuadLayout() {
    // The offsets are running sums: 12 bytes of position, 8 of uv, two colours of 4 and 16 of
    // floats, 12 + 8 + 4 + 4 + 16 = 44, which is QuadVertexStride. Changing a field means changing
    // the offsets after it and the stride.
    SetupLayout(static_cast<GLsizei>(QuadVertexStride), {{0, 3, GL_FLOAT, GL_FALSE, 0},
                                                         {3, 2, GL_FLOAT, GL_FALSE, 12},
                                                         {2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 20},
                                                         {5, 4, GL_UNSIGNED_BYTE, GL_TRUE, 24},
                                                         {6, 4, GL_FLOAT, GL_FALSE, 28}});
}

void SetupSpriteLayout() {
    SetupLayout(static_cast<GLsizei>(sizeof(SpriteVertex)),
                {{0, 2, GL_FLOAT, GL_FALSE, offsetof(SpriteVertex, position)},
                 {3, 2, GL_FLOAT, GL_FALSE, offsetof(SpriteVertex, uv)},
                 {2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(SpriteVertex, color)},
                 {5, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(SpriteVertex, outlineColor)},
                 {6, 4, GL_FLOAT, GL_FALSE, offsetof(SpriteVertex, params)},
                 {7, 2, GL_FLOAT, GL_FALSE, offsetof(SpriteVertex, radius)}});
}

std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
    // glm indexes by column first, so a row is gathered from one component of each column.
    const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A clip-space point is inside when -w <= x <= w, and likewise for y and z. Each half of that
    // becomes one plane, in the order left, right, bottom, top, near, far.
    std::array<Vector4, 6> planes = {row3 + row0, row3 - row0, row3 + row1,
                                     row3 - row1, row3 + row2, row3 - row2};
    for (Vector4& plane : planes) {
        const float length = glm::length(Vector3(plane));
        // Dividing all four components by the normal's length makes the plane equation yield true
        // distances, comparable with a bounding radius. A degenerate plane with a zero normal
        // stays as it is, avoiding a division by zero.
        if (length > 0.0f) {
            plane /= length;
        }
    }
    return planes;
}

}  // namespace engine::gles
