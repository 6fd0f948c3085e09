#pragma once
// The type registry: every component and design-asset class registers its configurable fields
// once, by name, next to the class. Templates, scenes and assets are read through it, and tools
// list fields through it. Registration itself is in reflect.h (it needs the JSON codecs).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Object;
class ReadContext;

struct FieldInfo {
    std::string name;
    std::string typeName;  // for messages: "float", "Ref<Transform>", "FloatVariable asset", ...
    std::function<void(Object& object, const nlohmann::json& value, ReadContext& context)> read;
    std::function<void(const Object& object, nlohmann::json& out)> write;
    // Reads the current value for tools and reflection helpers; null when not readable.
    std::function<std::string(const Object& object)> describe;
    // Set through methods (TypeBuilder::Property) rather than a data member.
    bool property = false;
};

enum class TypeKind { Component, Asset };

struct TypeInfo {
    std::string name;
    std::string baseName;  // the registered base class, empty at the root
    TypeKind kind = TypeKind::Component;
    const std::type_info* type = nullptr;
    uint32_t hooks = 0;
    std::function<std::unique_ptr<Object>()> create;  // null for abstract classes
    std::vector<FieldInfo> fields;                    // own and inherited, base fields first

    [[nodiscard]] const FieldInfo* FindField(std::string_view fieldName) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    [[nodiscard]] const TypeInfo* Find(std::string_view name) const;
    [[nodiscard]] const TypeInfo* Find(const std::type_info& type) const;
    // True when derived is base or registered as inheriting from it.
    [[nodiscard]] bool IsA(std::string_view derived, std::string_view base) const;
    [[nodiscard]] std::vector<const TypeInfo*> All() const;

    TypeInfo& Add(TypeInfo info);

private:
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<const std::type_info*, TypeInfo*> byType;
};

}  // namespace engine
