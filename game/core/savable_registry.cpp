/*
 * Keeps one process-wide table of savable classes and looks classes up by tag name or by C++ type.
 * Lookups go through Registered(), which fills the table from RegisterGameSavables on the first
 * one; Add goes straight to the table. The pointers and references handed out point into the table
 * and stay valid while classes are added, since entries are never removed.
 */
#include "game/core/savable_registry.h"

#include <deque>
#include <stdexcept>

namespace SaveSystem::Internal {
namespace {

struct Table {
    std::deque<SavableClass> classes;  // a deque keeps the entries in place as it grows
    bool catalogueRegistered = false;
};

Table& GetTable() {
    static Table table;
    return table;
}

const std::deque<SavableClass>& Registered() {
    Table& table = GetTable();
    if (!table.catalogueRegistered) {
        // Set before the catalogue runs, so a lookup made during registration would search the
        // partly filled table instead of starting registration again.
        table.catalogueRegistered = true;
        RegisterGameSavables();
    }
    return table.classes;
}

}  // namespace

void SavableRegistry::Add(SavableClass savableClass) {
    std::deque<SavableClass>& classes = GetTable().classes;
    for (const SavableClass& existing : classes) {
        if (existing.name == savableClass.name) {
            return;
        }
    }
    classes.push_back(std::move(savableClass));
}

const SavableClass* SavableRegistry::Find(std::string_view name) {
    for (const SavableClass& savableClass : Registered()) {
        if (savableClass.name == name) {
            return &savableClass;
        }
    }
    return nullptr;
}

const SavableClass* SavableRegistry::Find(const std::type_info& type) {
    for (const SavableClass& savableClass : Registered()) {
        // Matches the exact type only, so a subclass of a registered class is not found through
        // its base.
        if (*savableClass.type == type) {
            return &savableClass;
        }
    }
    return nullptr;
}

const std::string& SavableRegistry::NameOf(const std::type_info& type) {
    const SavableClass* savableClass = Find(type);
    if (savableClass == nullptr) {
        throw std::logic_error(std::string("The savable class ") + type.name() +
                               " is not registered; register it with SavableRegistry::Register.");
    }
    return savableClass->name;
}

}  // namespace SaveSystem::Internal
