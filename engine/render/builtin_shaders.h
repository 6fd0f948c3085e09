#pragma once
// The shaders the engine ships: "Lit" (the look of the game: vertex colours times the material
// colour, wrap-around diffuse, hemispheric ambient, a little rim light, distance fog), "Unlit",
// and the engine's own sky, blob shadow, particle, text, sprite, blit and error shaders.
//
// Lit and Unlit keywords: USE_TEXTURE multiplies by "_MainTex"; SKINNED is set by the renderer
// for items drawn with bones.

#include <vector>

#include "engine/render/shader.h"

namespace engine {

namespace shader_names {
inline constexpr const char* Lit = "Lit";
inline constexpr const char* Unlit = "Unlit";
inline constexpr const char* Sky = "Engine/Sky";
inline constexpr const char* BlobShadow = "Engine/BlobShadow";
inline constexpr const char* Billboard = "Engine/Billboard";
inline constexpr const char* WorldText = "Engine/WorldText";
inline constexpr const char* Sprite = "Engine/Sprite";
inline constexpr const char* Blit = "Engine/Blit";
inline constexpr const char* Overlay = "Engine/Overlay";
inline constexpr const char* Error = "Engine/Error";
}  // namespace shader_names

std::vector<ShaderSource> BuiltinShaders();

}  // namespace engine
