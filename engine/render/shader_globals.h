#pragma once
// Global shader values by name, visible to every shader: a uniform that a material does not set
// takes the global of the same name before the shader's default.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

class ShaderGlobals {
public:
    static void SetFloat(std::string_view name, float value);
    static void SetVector(std::string_view name, const Vector4& value);
    static void SetColor(std::string_view name, Color value);
    static void SetTexture(std::string_view name, std::shared_ptr<const TextureBase> texture);
    [[nodiscard]] static const MaterialProperty* Find(std::string_view name);
    [[nodiscard]] static float GetFloat(std::string_view name);
    [[nodiscard]] static Vector4 GetVector(std::string_view name);
    // Bumped by every change, so backends can skip rebinding.
    [[nodiscard]] static uint32_t Version();
    // Forget every value (tests).
    static void Clear();
};

}  // namespace engine
