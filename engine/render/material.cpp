/*
 * Stores shader values under names and falls back to the shader's own defaults for names the
 * material has not set. Property setters go through Slot, which finds or appends an entry, while
 * keyword edits go through SetKeyword, which keeps the list sorted and has the variant key
 * rebuilt. Both paths, like SetShader and copying, draw a new version from one counter shared by
 * all materials. The shader is held by name and looked up on each use.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/core/content_error.h"
#include "engine/render/texture.h"
#include "engine/scene/assets.h"

namespace engine {
namespace {

// Pre-increment makes the first version 1. The counter is a plain integer without locking, so
// materials must not be created or changed on several threads at once.
uint32_t NextVersion() {
    static uint32_t next = 0;
    return ++next;
}

}  // namespace

Material::Material(std::string shader)
    : name("Material"), shaderName(std::move(shader)), version(NextVersion()) {}

// The Asset base is default-constructed and gpu is left out, so the copy takes over neither the
// source's asset identity nor its GPU slot. Textures are shared through their pointers.
Material::Material(const Material& other)
    : Asset(),
      name(other.name),
      shaderName(other.shaderName),
      queue(other.queue),
      properties(other.properties),
      keywords(other.keywords),
      variantKey(other.variantKey),
      version(NextVersion()) {}

Material& Material::operator=(const Material& other) {
    // Self-assignment keeps the old version, as nothing changes. Otherwise this material keeps its
    // own gpu slot, and the new version shows that the contents differ.
    if (this != &other) {
        name = other.name;
        shaderName = other.shaderName;
        queue = other.queue;
        properties = other.properties;
        keywords = other.keywords;
        variantKey = other.variantKey;
        version = NextVersion();
    }
    return *this;
}

// The asset's name replaces the one set by the constructor. A shader already in the library wins
// over a content file; with neither, or with a file that fails to load, this throws ContentError.
void Material::OnLoaded() {
    name = GetName();
    if (Shader() != nullptr) {
        return;
    }
    // Content shaders live in shaders/<name>.shader and load with their first material.
    const std::string file = "shaders/" + shaderName + ".shader";
    if (!AssetDatabase::Exists(file)) {
        throw ContentError(
            Path(), "", "shader",
            "no shader is named '" + shaderName + "' (built in, or in the content file " + file + ")");
    }
    std::string error;
    if (!ShaderLibrary::LoadFile(AssetDatabase::FullPath(file), error, shaderName)) {
        throw ContentError(Path(), "", "shader", error);
    }
}

// Properties and keywords stay as they are, so values set for the old shader carry over by name.
void Material::SetShader(std::string value) {
    shaderName = std::move(value);
    version = NextVersion();
}

const ShaderSource* Material::Shader() const {
    return ShaderLibrary::Find(shaderName);
}

int Material::PassCount() const {
    const ShaderSource* shader = Shader();
    return shader != nullptr ? static_cast<int>(shader->passes.size()) : 0;
}

// The version moves before the caller writes through the returned reference. Use that reference at
// once: a later append may reallocate the vector.
MaterialProperty& Material::Slot(std::string_view property, PropertyType type) {
    version = NextVersion();
    for (MaterialProperty& existing : properties) {
        if (existing.name == property) {
            existing.type = type;
            return existing;
        }
    }
    properties.push_back(MaterialProperty{std::string(property), type, Vector4(0.0f), nullptr});
    return properties.back();
}

void Material::SetColor(std::string_view property, Color value) {
    Slot(property, PropertyType::Color).value = value.ToVec4();
}

void Material::SetFloat(std::string_view property, float value) {
    Slot(property, PropertyType::Float).value = Vector4(value, 0.0f, 0.0f, 0.0f);
}

void Material::SetVector(std::string_view property, const Vector4& value) {
    Slot(property, PropertyType::Vector).value = value;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<const TextureBase> texture) {
    Slot(property, PropertyType::Texture).texture = std::move(texture);
}

const MaterialProperty* Material::FindProperty(std::string_view property) const {
    for (const MaterialProperty& existing : properties) {
        if (existing.name == property) {
            return &existing;
        }
    }
    return nullptr;
}

bool Material::HasProperty(std::string_view property) const {
    if (FindProperty(property) != nullptr) {
        return true;
    }
    const ShaderSource* shader = Shader();
    return shader != nullptr && shader->FindProperty(property) != nullptr;
}

Vector4 Material::GetVector(std::string_view property) const {
    if (const MaterialProperty* found = FindProperty(property)) {
        return found->value;
    }
    if (const ShaderSource* shader = Shader()) {
        if (const ShaderPropertyDefault* fallback = shader->FindProperty(property)) {
            return fallback->value;
        }
    }
    return Vector4(0.0f);
}

// The check tells an unknown name from a stored zero: unknown gives white, while a stored (0, 0,
// 0, 0) comes back as transparent black.
Color Material::GetColor(std::string_view property) const {
    if (!HasProperty(property)) {
        return Color::White();
    }
    const Vector4 v = GetVector(property);
    return {v.x, v.y, v.z, v.w};
}

float Material::GetFloat(std::string_view property) const {
    return GetVector(property).x;
}

// The static empty pointer lets a missing name return by reference too. Shader defaults are not
// consulted here.
const std::shared_ptr<const TextureBase>& Material::GetTexture(std::string_view property) const {
    static const std::shared_ptr<const TextureBase> none;
    const MaterialProperty* found = FindProperty(property);
    return found != nullptr ? found->texture : none;
}

void Material::Lerp(const Material& from, const Material& to, float t) {
    for (const MaterialProperty& target : to.properties) {
        if (target.type == PropertyType::Texture) {
            continue;
        }
        const MaterialProperty* source = from.FindProperty(target.name);
        if (source == nullptr || source->type == PropertyType::Texture) {
            continue;
        }
        // With 0.2 in from, 0.6 in to and t = 0.25 the result is 0.3; t is not clamped. If this
        // material is from or to itself, the name already exists, so Slot appends nothing and the
        // loop's references stay valid.
        Slot(target.name, target.type).value = source->value + (target.value - source->value) * t;
    }
}

void Material::EnableKeyword(std::string_view keyword) {
    SetKeyword(keyword, true);
}

void Material::DisableKeyword(std::string_view keyword) {
    SetKeyword(keyword, false);
}

void Material::SetKeyword(std::string_view keyword, bool enabled) {
    if (keyword.empty()) {
        return;
    }
    // One search gives both the match and the place to insert, which keeps the list sorted.
    // Enabling B and then A therefore yields the same key as A and then B, and a call that changes
    // nothing leaves the version alone.
    auto found = std::lower_bound(keywords.begin(), keywords.end(), keyword);
    const bool present = found != keywords.end() && *found == keyword;
    if (enabled && !present) {
        keywords.insert(found, std::string(keyword));
        KeywordsChanged();
    } else if (!enabled && present) {
        keywords.erase(found);
        KeywordsChanged();
    }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    // Binary search relies on the order SetKeyword maintains.
    return std::binary_search(keywords.begin(), keywords.end(), keyword);
}

void Material::KeywordsChanged() {
    variantKey.clear();
    for (const std::string& keyword : keywords) {
        if (!variantKey.empty()) {
            variantKey += ' ';
        }
        variantKey += keyword;
    }
    version = NextVersion();
}

}  // namespace engine
