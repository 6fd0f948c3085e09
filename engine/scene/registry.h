#pragma once
// The type registry: every component and design-asset class registers its configurable fields
// once, by name, next to the class. Templates, scenes and assets are read through it, and tools
// list fields through it. Registration itself is in reflect.h (it needs the JSON codecs).

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Object;
class ReadContext;

// What a field's accessors keep: a member pointer, a getter and setter, a range. Each field type
// reads back the exact object it stored (FieldInfo::Store, FieldInfo::Stored).
struct FieldAccess {
    alignas(std::max_align_t) std::byte bytes[32];
};

struct FieldInfo {
    using ReadFunction = void (*)(const FieldAccess& access, Object& object, const nlohmann::json& value,
                                  ReadContext& context);
    using WriteFunction = void (*)(const FieldAccess& access, const Object& object, nlohmann::json& out);

    std::string name;
    std::string typeName;  // for messages: "float", "Ref<Transform>", "FloatVariable asset", ...
    // Plain functions made once per class and field type, with what they need kept in access: no
    // std::function per field.
    ReadFunction read = nullptr;
    WriteFunction write = nullptr;
    FieldAccess access{};
    // Set through methods (TypeBuilder::Property) rather than a data member.
    bool property = false;

    void Read(Object& object, const nlohmann::json& value, ReadContext& context) const {
        read(access, object, value, context);
    }
    void Write(const Object& object, nlohmann::json& out) const { write(access, object, out); }
    // The current value as text, for tools and logs: a text as it stands, anything else as JSON.
    [[nodiscard]] std::string Describe(const Object& object) const;

    template <class A>
    void Store(const A& accessor) {
        static_assert(std::is_trivially_copyable_v<A> && sizeof(A) <= sizeof(FieldAccess::bytes),
                      "a field keeps only a small, plain accessor");
        std::memcpy(access.bytes, &accessor, sizeof(A));
    }
    template <class A>
    [[nodiscard]] static A Stored(const FieldAccess& access) {
        A accessor;
        std::memcpy(&accessor, access.bytes, sizeof(A));
        return accessor;
    }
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

// What content is told when it names a class the registry does not know ("unknown component 'X'"),
// adding, for a class of the program that was never registered, that this is the reason.
[[nodiscard]] std::string UnknownClassProblem(std::string_view what, std::string_view name);

class TypeRegistry {
public:
    static TypeRegistry& Get();

    [[nodiscard]] const TypeInfo* Find(std::string_view name) const;
    [[nodiscard]] const TypeInfo* Find(const std::type_info& type) const;
    // True when derived is base or registered as inheriting from it.
    [[nodiscard]] bool IsA(std::string_view derived, std::string_view base) const;
    [[nodiscard]] std::vector<const TypeInfo*> All() const;
    // The classes of the program that declare themselves (ENGINE_COMPONENT, ENGINE_ASSET) but were
    // never registered, by name, sorted. The executable refuses to start while there are any.
    [[nodiscard]] std::vector<std::string> Unregistered() const;
    [[nodiscard]] static bool IsDeclared(std::string_view name);

    TypeInfo& Add(TypeInfo info);

private:
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<const std::type_info*, TypeInfo*> byType;
};

}  // namespace engine
