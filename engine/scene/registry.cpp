#include "engine/scene/registry.h"

#include <stdexcept>

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    // Later entries win, so a subclass may re-register an inherited field.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
        if (it->name == fieldName) {
            return &*it;
        }
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
    auto it = byType.find(&type);
    if (it != byType.end()) {
        return it->second;
    }
    // type_info objects may be duplicated across shared objects; fall back to comparing them.
    for (const auto& info : types) {
        if (*info->type == type) {
            return info.get();
        }
    }
    return nullptr;
}

bool TypeRegistry::IsA(std::string_view derived, std::string_view base) const {
    for (const TypeInfo* at = Find(derived); at != nullptr; at = at->baseName.empty() ? nullptr : Find(at->baseName)) {
        if (at->name == base) {
            return true;
        }
    }
    return false;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& info : types) {
        all.push_back(info.get());
    }
    return all;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    if (auto existing = byName.find(info.name); existing != byName.end()) {
        // Registering twice (two test fixtures, say) keeps the first registration.
        return *existing->second;
    }
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo& added = *owned;
    byName[added.name] = &added;
    byType[added.type] = &added;
    types.push_back(std::move(owned));
    return added;
}

}  // namespace engine
