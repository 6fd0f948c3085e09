#pragma once
// Persisted game values. A savable announces each real change of its content with SavableChanged;
// the savable sets write themselves to the store in answer. Savables are shared objects: create
// them with std::make_shared (the sets do), so that the change event can hold them.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class Savable : public std::enable_shared_from_this<Savable> {
public:
    virtual ~Savable() = default;
    Savable(const Savable&) = delete;
    Savable& operator=(const Savable&) = delete;

    // The save format: writes this savable's members into its entry object, and fills a fresh
    // savable from one (silently; members missing from the entry keep their defaults). Reading
    // throws SaveSystem::Internal::SaveFormatError when a member has the wrong type. With a list
    // for what was dropped, a map keeps every item that reads and names the others there.
    virtual void WriteMembers(nlohmann::ordered_json& entry) const = 0;
    virtual void ReadMembers(const nlohmann::ordered_json& entry, std::vector<std::string>* dropped) = 0;

protected:
    Savable() = default;
    // Raises SavableChanged with this savable.
    void RaiseChanged() const;
};

namespace SaveSystem::Internal {
// How a value type is held: strings may also be null, as the save format distinguishes.
template <class T>
struct SavableStorage {
    using Type = T;
};
template <>
struct SavableStorage<std::string> {
    using Type = std::optional<std::string>;
};
}  // namespace SaveSystem::Internal

// One persisted value; T is bool, int or std::string.
template <class T>
class SingleValueSavable : public Savable {
public:
    using Stored = typename SaveSystem::Internal::SavableStorage<T>::Type;

    SingleValueSavable() : SingleValueSavable(Stored{}) {}

    // Reading marks the savable initialised: from then on every differing write raises SavableChanged.
    [[nodiscard]] const T& Value() const {
        isInitialized = true;
        if constexpr (std::is_same_v<T, std::string>) {
            return internalValue ? *internalValue : EmptyText();
        } else {
            return internalValue;
        }
    }
    // The value as held, where a string may be null.
    [[nodiscard]] const Stored& StoredValue() const {
        isInitialized = true;
        return internalValue;
    }

    // Raises SavableChanged when the savable was initialised and the value differs. The first write
    // to a savable never read or written raises nothing, which the loader relies on.
    void SetValue(Stored value) {
        const bool wasInitialized = isInitialized;
        Stored previous = std::move(internalValue);
        internalValue = std::move(value);
        if (wasInitialized && !(previous == internalValue)) {
            RaiseChanged();
        }
        isInitialized = true;
    }

    void WriteMembers(nlohmann::ordered_json& entry) const override;
    void ReadMembers(const nlohmann::ordered_json& entry, std::vector<std::string>* dropped) override;

protected:
    // A concrete savable passes its own default; the zero of T (false, 0, the null string) otherwise.
    explicit SingleValueSavable(Stored defaultValue)
        : internalValue(defaultValue), defaultValue(std::move(defaultValue)) {}

    [[nodiscard]] const Stored& DefaultValue() const { return defaultValue; }

    Stored internalValue;

private:
    static const std::string& EmptyText() {
        static const std::string empty;
        return empty;
    }

    const Stored defaultValue;
    mutable bool isInitialized = false;
};

// A persisted map, kept in insertion order as the save lists it. Subclasses expose their own
// operations in terms of Add and Remove.
template <class K, class V>
class DictionarySavable : public Savable {
public:
    using Entries = std::vector<std::pair<K, V>>;

    // Plain lookup; raises nothing.
    bool TryGetValue(const K& key, V& value) const {
        for (const auto& [k, v] : dictionary) {
            if (k == key) {
                value = v;
                return true;
            }
        }
        return false;
    }

    void WriteMembers(nlohmann::ordered_json& entry) const override;
    void ReadMembers(const nlohmann::ordered_json& entry, std::vector<std::string>* dropped) override;

protected:
    DictionarySavable() = default;

    // Inserts the pair, then raises SavableChanged. Callers test first: the key must be absent.
    void Add(K key, V value) {
        V existing{};
        if (TryGetValue(key, existing)) {
            throw std::invalid_argument("DictionarySavable: an entry with the same key already exists.");
        }
        dictionary.emplace_back(std::move(key), std::move(value));
        RaiseChanged();
    }

    // Removes the key if present, then raises SavableChanged, also when it was absent.
    void Remove(const K& key) {
        std::erase_if(dictionary, [&key](const std::pair<K, V>& entry) { return entry.first == key; });
        RaiseChanged();
    }

    Entries dictionary;
};

extern template class SingleValueSavable<bool>;
extern template class SingleValueSavable<int>;
extern template class SingleValueSavable<std::string>;
extern template class DictionarySavable<std::string, bool>;
