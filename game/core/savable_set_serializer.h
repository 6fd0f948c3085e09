#pragma once
// The save format of a savable set: a JSON array, two-space indent, one object per savable in the
// set's order, each with its class tag first:
//
//   [
//     {
//       "$type": "LevelIndexSavable, GameModule",
//       "Value": 1
//     }
//   ]
//
// "Value" holds a single value (left out when it is a null string); "Dictionary" holds a map.
// Member names and dictionary keys are written with their first character upper-cased.

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/savable.h"

namespace SaveSystem::Internal {

struct SavableClass;

using SavableList = std::vector<std::shared_ptr<Savable>>;

// A save text that cannot be read: broken JSON, not an array, a member of the wrong type.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SavableSetSerializer {
public:
    // The module named in every class tag.
    static constexpr std::string_view ModuleName = "GameModule";

    class PascalCaseNameContractResolver {
    public:
        // Fewer than two characters: upper-cased whole; otherwise the first character upper-cased.
        [[nodiscard]] static std::string ResolvePropertyName(std::string_view name);
    };

    // Marks a class tag that names no savable class; the entry is skipped.
    class MissingTypeException : public std::exception {
    public:
        [[nodiscard]] const char* what() const noexcept override { return "unknown savable class"; }
    };

    class MissingTypeSerializationBinder {
    public:
        // Resolves through the registry of savable classes only; any failure becomes MissingTypeException.
        [[nodiscard]] const SavableClass& BindToType(std::string_view moduleName,
                                                     std::string_view className) const;

    private:
        // The plain binder: the class must be registered and belong to the game's module.
        struct DefaultBinder {
            [[nodiscard]] const SavableClass& BindToType(std::string_view moduleName,
                                                         std::string_view className) const;
        };
        DefaultBinder binder;
    };

    explicit SavableSetSerializer(std::string key);

    [[nodiscard]] const std::string& Key() const { return key; }

    // Writes the set under its key and flushes the store.
    void Serialize(const SavableList& savables) const;
    // Reads the set from its key. An empty or absent key is an empty set. A damaged entry (or map
    // item) is dropped and every other one kept; a text that is no array of entries at all gives an
    // empty set. Either way the damage is logged, the whole text is kept under the first free
    // "<key>.damaged-<N>" (so an earlier backup is never overwritten), and what was kept is
    // written at once.
    [[nodiscard]] SavableList Deserialize() const;

    // The stored text of a set (reads every value, so each savable reports later changes).
    [[nodiscard]] static std::string Format(const SavableList& savables);
    // Parses a stored text. Entries with an unknown class tag are skipped (HandleDeserializationError).
    // A damaged entry throws SaveFormatError, or, given a list, is left out and described there.
    // A text that is not a JSON array always throws SaveFormatError. Never throws anything else.
    [[nodiscard]] static SavableList Parse(std::string_view text, std::vector<std::string>* dropped = nullptr);

private:
    // Stores the text under the first "<key>.damaged-<N>" not taken yet; returns that key.
    std::string BackUpDamagedText(const std::string& text) const;

    // Decides, for a failure while reading an entry, whether the entry is skipped.
    [[nodiscard]] static bool HandleDeserializationError(const std::exception_ptr& error);

    std::string key;
};

}  // namespace SaveSystem::Internal
