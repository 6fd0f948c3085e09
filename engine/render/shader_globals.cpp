/*
 * Stores named shader values in one process-wide map with a change counter. The setters go through
 * Slot, which finds or creates the entry and raises the counter, then they write through the
 * returned reference; the getters go through Find. Nothing is compared, so setting an equal value
 * counts as a change too.
 */
#include "engine/render/shader_globals.h"

#include <unordered_map>

namespace engine {
namespace {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Globals {
    std::unordered_map<std::string, MaterialProperty, StringHash, std::equal_to<>> values;
    // Starts at 1, so a reader whose remembered version starts at 0 sees a difference at first.
    uint32_t version = 1;
};

Globals& State() {
    static Globals globals;
    return globals;
}

MaterialProperty& Slot(std::string_view name, PropertyType type) {
    Globals& globals = State();
    ++globals.version;
    auto found = globals.values.find(name);
    if (found == globals.values.end()) {
        found = globals.values.emplace(std::string(name), MaterialProperty{std::string(name), type, {}, {}})
                    .first;
    }
    // An existing entry may change type. Only the field the setter writes is replaced, so a
    // texture set earlier stays stored after SetFloat.
    found->second.type = type;
    return found->second;
}

}  // namespace

void ShaderGlobals::SetFloat(std::string_view name, float value) {
    Slot(name, PropertyType::Float).value = Vector4(value, 0.0f, 0.0f, 0.0f);
}

void ShaderGlobals::SetVector(std::string_view name, const Vector4& value) {
    Slot(name, PropertyType::Vector).value = value;
}

void ShaderGlobals::SetColor(std::string_view name, Color value) {
    Slot(name, PropertyType::Color).value = value.ToVec4();
}

void ShaderGlobals::SetTexture(std::string_view name, std::shared_ptr<const TextureBase> texture) {
    Slot(name, PropertyType::Texture).texture = std::move(texture);
}

// The pointer survives later insertions, as unordered_map does not move its elements, but not
// Clear.
const MaterialProperty* ShaderGlobals::Find(std::string_view name) {
    const auto& values = State().values;
    auto found = values.find(name);
    return found == values.end() ? nullptr : &found->second;
}

// Reads x, where SetFloat puts its number; after SetVector with (2, 3, 4, 5) it gives 2. An
// unknown name gives 0.
float ShaderGlobals::GetFloat(std::string_view name) {
    return GetVector(name).x;
}

Vector4 ShaderGlobals::GetVector(std::string_view name) {
    const MaterialProperty* found = Find(name);
    return found != nullptr ? found->value : Vector4(0.0f);
}

uint32_t ShaderGlobals::Version() {
    return State().version;
}

void ShaderGlobals::Clear() {
    State().values.clear();
    // Raised rather than reset, so that versions remembered before the clear no longer match.
    ++State().version;
}

}  // namespace engine
