/*
 * Keeps the registry of reflected classes, found by name or by C++ type, beside a separate list of
 * names that were merely declared. DeclareClass fills that list during static initialisation and
 * Add fills the registry later. Comparing the two tells a misspelt class name from one whose
 * registration was forgotten.
 */
#include "engine/scene/registry.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/scene/component.h"

namespace engine {
namespace {

// Filled before main by the classes' own static members, so a function-local list.
std::vector<std::string_view>& DeclaredClasses() {
    static std::vector<std::string_view> names;
    return names;
}

}  // namespace

// The bool result lets a static member's initialiser make the call. Only the view is stored, so
// className must point at text that lasts as long as the program, such as a literal.
bool DeclareClass(std::string_view className) {
    DeclaredClasses().push_back(className);
    return true;
}

std::string UnknownClassProblem(std::string_view what, std::string_view name) {
    std::string problem = "unknown " + std::string(what) + " '" + std::string(name) + "'";
    if (TypeRegistry::IsDeclared(name)) {
        problem += ": the class exists but was never registered (its library's registration list needs "
                   "engine::RegisterType<" +
                   std::string(name) + ">())";
    }
    return problem;
}

std::string FieldInfo::Describe(const Object& object) const {
    nlohmann::json out;
    Write(object, out);
    // A text is returned bare because dump would put quotes around it. Other values keep their
    // JSON form, such as [1.0,2.0].
    return out.is_string() ? out.get<std::string>() : out.dump();
}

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
    // Starts at the class itself, so a registered class counts as its own base. A name that is not
    // registered ends the walk with false.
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

std::vector<std::string> TypeRegistry::Unregistered() const {
    std::vector<std::string> missing;
    for (std::string_view name : DeclaredClasses()) {
        if (Find(name) == nullptr) {
            missing.emplace_back(name);
        }
    }
    // unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    return missing;
}

bool TypeRegistry::IsDeclared(std::string_view name) {
    const auto& names = DeclaredClasses();
    return std::find(names.begin(), names.end(), name) != names.end();
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    if (auto existing = byName.find(info.name); existing != byName.end()) {
        // Registering twice (two test fixtures, say) keeps the first registration.
        return *existing->second;
    }
    // The entry moves to the heap before its address is taken. Both maps and the callers keep that
    // address, and it stays valid when types grows.
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo& added = *owned;
    byName[added.name] = &added;
    byType[added.type] = &added;
    types.push_back(std::move(owned));
    return added;
}

}  // namespace engine
