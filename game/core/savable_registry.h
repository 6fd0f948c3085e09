#pragma once
// The savable classes that the save format knows. A class tag read from a save is resolved here
// and nowhere else: nothing is ever constructed by a name that came from outside.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "game/core/savable.h"

namespace SaveSystem::Internal {

struct SavableClass {
    std::string name;  // the class tag without its module
    const std::type_info* type = nullptr;
    std::shared_ptr<Savable> (*create)() = nullptr;
};

class SavableRegistry {
public:
    // Adds a class under its name; registering a name again keeps the first registration.
    template <class T>
    static void Register(std::string name) {
        Add(SavableClass{std::move(name), &typeid(T),
                         [] { return std::shared_ptr<Savable>(std::make_shared<T>()); }});
    }

    [[nodiscard]] static const SavableClass* Find(std::string_view name);
    [[nodiscard]] static const SavableClass* Find(const std::type_info& type);
    // The registered name of a savable's class; throws std::logic_error for an unregistered class.
    [[nodiscard]] static const std::string& NameOf(const Savable& savable) { return NameOf(typeid(savable)); }
    static const std::string& NameOf(const std::type_info& type);

private:
    static void Add(SavableClass savableClass);
};

// The catalogue of the game's savable classes, registered on the registry's first use.
void RegisterGameSavables();

}  // namespace SaveSystem::Internal
