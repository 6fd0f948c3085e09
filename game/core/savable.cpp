/*
 * Moves savable values to and from JSON and raises the change event. Writing and reading take
 * member names from the same resolver, and a value of the wrong type is rejected with
 * SaveFormatError. A single value is stored through SetValue, whose initialised flag decides
 * whether an event follows, while the map is filled directly and raises none.
 */
#include "game/core/savable.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "game/core/events/save_events.h"
#include "game/core/savable_set_serializer.h"

using Json = nlohmann::ordered_json;
using SaveSystem::Internal::SaveFormatError;
using Resolver = SaveSystem::Internal::SavableSetSerializer::PascalCaseNameContractResolver;

void Savable::RaiseChanged() const {
    // The lock gives null for an object on the stack, and also inside a constructor, before the
    // shared_ptr has taken ownership.
    std::shared_ptr<const Savable> self = weak_from_this().lock();
    if (!self) {
        throw std::logic_error(
            "A savable reports changes only when a std::shared_ptr owns it; create it with "
            "std::make_shared or get it from a savable set.");
    }
    SavableChanged::Raise(std::move(self));
}

namespace {

void WriteValue(Json& entry, bool value) {
    entry[Resolver::ResolvePropertyName("Value")] = value;
}
void WriteValue(Json& entry, int value) {
    entry[Resolver::ResolvePropertyName("Value")] = value;
}
// A null string writes no member, which keeps it apart from an empty one, written as "".
void WriteValue(Json& entry, const std::optional<std::string>& value) {
    if (value) {
        entry[Resolver::ResolvePropertyName("Value")] = *value;
    }
}

void ReadValue(const Json& json, bool& value) {
    if (!json.is_boolean()) {
        throw SaveFormatError("\"Value\" is not a boolean");
    }
    value = json.get<bool>();
}

void ReadValue(const Json& json, int& value) {
    // The parser holds non-negative integers as unsigned and negative ones as signed, and
    // is_number_integer accepts both, so each kind has its own range test: -5 passes here, 7
    // below, 2147483648 in neither.
    if (json.is_number_integer() && !json.is_number_unsigned()) {
        const auto number = json.get<long long>();
        if (number >= INT_MIN && number <= INT_MAX) {
            value = static_cast<int>(number);
            return;
        }
    } else if (json.is_number_unsigned() &&
               json.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)) {
        value = static_cast<int>(json.get<unsigned long long>());
        return;
    }
    throw SaveFormatError("\"Value\" is not a 32-bit integer");
}

void ReadValue(const Json& json, std::optional<std::string>& value) {
    if (json.is_null()) {
        value.reset();
    } else if (json.is_string()) {
        value = json.get<std::string>();
    } else {
        throw SaveFormatError("\"Value\" is not a string");
    }
}

}  // namespace

template <class T>
void SingleValueSavable<T>::WriteMembers(Json& entry) const {
    // StoredValue marks the savable initialised, so after a save the next differing SetValue
    // raises SavableChanged.
    WriteValue(entry, StoredValue());
}

template <class T>
void SingleValueSavable<T>::ReadMembers(const Json& entry, std::vector<std::string>*) {
    const auto member = entry.find(Resolver::ResolvePropertyName("Value"));
    if (member == entry.end()) {
        return;
    }
    // Read into a local first, so a wrong type throws before the savable changes.
    Stored value{};
    ReadValue(*member, value);
    SetValue(std::move(value));
}

template <class K, class V>
void DictionarySavable<K, V>::WriteMembers(Json& entry) const {
    Json map = Json::object();
    for (const auto& [key, value] : dictionary) {
        map[Resolver::ResolvePropertyName(key)] = value;
    }
    entry[Resolver::ResolvePropertyName("dictionary")] = std::move(map);
}

template <class K, class V>
void DictionarySavable<K, V>::ReadMembers(const Json& entry, std::vector<std::string>* dropped) {
    const auto member = entry.find(Resolver::ResolvePropertyName("dictionary"));
    if (member == entry.end() || member->is_null()) {
        return;
    }
    if (!member->is_object()) {
        throw SaveFormatError("\"Dictionary\" is not an object");
    }
    for (const auto& item : member->items()) {
        const std::string& key = item.key();  // a plain name: clang 14 cannot capture a structured binding
        const Json& value = item.value();
        if (!value.is_boolean()) {
            const std::string problem = "\"Dictionary\" entry \"" + key + "\" is not a boolean";
            // Without a list the first bad item throws, and items stored before it stay in the
            // map.
            if (dropped == nullptr) {
                throw SaveFormatError(problem);
            }
            dropped->push_back(problem);
            continue;
        }
        // A key already held is overwritten in place and keeps its position; Add would throw on
        // it.
        auto existing = std::find_if(dictionary.begin(), dictionary.end(),
                                     [&key](const std::pair<K, V>& pair) { return pair.first == key; });
        if (existing != dictionary.end()) {
            existing->second = value.template get<bool>();
        } else {
            dictionary.emplace_back(key, value.template get<bool>());
        }
    }
}

// The header declares these as extern templates, so a new value type needs a line in both places.
template class SingleValueSavable<bool>;
template class SingleValueSavable<int>;
template class SingleValueSavable<std::string>;
template class DictionarySavable<std::string, bool>;
