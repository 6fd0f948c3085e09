#pragma once
// Helpers shared by the parts of the GLES 3.0 backend (gles_renderer*.cpp); not for other users.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/gles/gl_objects.h"
#include "engine/render/texture.h"

namespace engine::gles {

// The texture unit that uploads bind to, clear of every material's units.
inline constexpr int UploadUnit = 15;
// Bytes of one vertex of the billboard and world-text quad stream.
inline constexpr size_t QuadVertexStride = 44;

void PackColor(uint8_t out[4], Color c);
void Uniform(GLint location, const Vector3& v);
void Uniform(GLint location, const Vector4& v);
Vector3 Rgb(Color c);
std::unique_ptr<GlTexture> SolidTexture(const ContextFlag& alive, const uint8_t rgba[4]);
// A soft white disc: the particle puff drawn for billboards without a texture.
std::shared_ptr<Texture> MakePuff();
// The vertex attributes of a mesh, of the billboard and world-text quads, of the sprites, on the
// bound vertex array.
void SetupMeshLayout();
void SetupQuadLayout();
void SetupSpriteLayout();
// Planes (normal, distance) of the view frustum, pointing inwards.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m);

}  // namespace engine::gles
