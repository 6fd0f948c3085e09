#pragma once
// A material: a shader by name, enabled keywords, and colour, float, vector and texture
// properties by name, plus its render queue. Copying a material makes an independent instance
// (a per-object material); the copy starts with the same values.
//
// Materials are also design assets (materials/Giant.asset.json):
//   { "$class": "Material", "shader": "Lit", "queue": "Transparent", "keywords": ["USE_TEXTURE"],
//     "color": "#FF4D4DFF", "colors": { "_EmissionColor": [0.1, 0, 0, 1] },
//     "floats": { "_RimStrength": 0.3 }, "vectors": { "_Offset": [0, 1, 0, 0] },
//     "textures": { "_MainTex": "textures/stripes.png" } }

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/enum_info.h"
#include "engine/core/math.h"
#include "engine/render/gpu_slot.h"
#include "engine/render/shader.h"
#include "engine/scene/asset.h"

namespace engine {

class TextureBase;
struct ShaderSource;
template <class T>
class TypeBuilder;

// Opaque items draw first, sorted to share state; transparent ones blend, back to front.
enum class RenderQueue { Opaque, Transparent };

struct MaterialProperty {
    std::string name;
    PropertyType type = PropertyType::Float;
    Vector4 value{0.0f};
    std::shared_ptr<const TextureBase> texture;
};

class Material : public Asset {
public:
    static constexpr std::string_view StaticClassName = "Material";
    static void Reflect(TypeBuilder<Material>& type);
    [[nodiscard]] std::string_view ClassName() const override { return StaticClassName; }

    explicit Material(std::string shaderName = "Lit");
    Material(const Material& other);
    Material& operator=(const Material& other);
    void OnLoaded() override;

    [[nodiscard]] const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    [[nodiscard]] const std::string& ShaderName() const { return shaderName; }
    void SetShader(std::string value);
    // The shader source; null when no shader of that name is registered (drawn as an error).
    [[nodiscard]] const ShaderSource* Shader() const;
    [[nodiscard]] int PassCount() const;

    [[nodiscard]] RenderQueue Queue() const { return queue; }
    void SetRenderQueue(RenderQueue value) { queue = value; }

    // Properties. A getter returns the material's value, else the shader's default, else zero
    // (white for colours).
    void SetColor(std::string_view property, Color value);
    void SetFloat(std::string_view property, float value);
    void SetVector(std::string_view property, const Vector4& value);
    void SetTexture(std::string_view property, std::shared_ptr<const TextureBase> texture);
    [[nodiscard]] Color GetColor(std::string_view property) const;
    [[nodiscard]] float GetFloat(std::string_view property) const;
    [[nodiscard]] Vector4 GetVector(std::string_view property) const;
    [[nodiscard]] const std::shared_ptr<const TextureBase>& GetTexture(std::string_view property) const;
    [[nodiscard]] bool HasProperty(std::string_view property) const;
    [[nodiscard]] const MaterialProperty* FindProperty(std::string_view property) const;
    [[nodiscard]] const std::vector<MaterialProperty>& Properties() const { return properties; }

    // The main colour ("_Color") and texture ("_MainTex").
    [[nodiscard]] Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color value) { SetColor("_Color", value); }

    // Blends every colour, float and vector property of this material towards the values of
    // `from` and `to` at t: this = lerp(from, to, t). Properties missing on either side are kept.
    void Lerp(const Material& from, const Material& to, float t);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    void SetKeyword(std::string_view keyword, bool enabled);
    [[nodiscard]] bool IsKeywordEnabled(std::string_view keyword) const;
    // Sorted, without duplicates.
    [[nodiscard]] const std::vector<std::string>& Keywords() const { return keywords; }
    // "KEY_A KEY_B": identifies the compiled variant.
    [[nodiscard]] const std::string& VariantKey() const { return variantKey; }

    // Changes with every change, and differs between materials, so a backend can tell whether
    // to rebind the material even when a new material takes the address of an old one.
    [[nodiscard]] uint32_t Version() const { return version; }
    GpuSlot& Gpu() const { return gpu; }

private:
    MaterialProperty& Slot(std::string_view property, PropertyType type);
    void KeywordsChanged();

    std::string name;
    std::string shaderName;
    RenderQueue queue = RenderQueue::Opaque;
    std::vector<MaterialProperty> properties;
    std::vector<std::string> keywords;
    std::string variantKey;
    uint32_t version;
    mutable GpuSlot gpu;
};

}  // namespace engine

ENGINE_REFLECT_ENUM(engine::RenderQueue, Opaque, Transparent);
