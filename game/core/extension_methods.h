#pragma once
// Small helpers over numbers, vectors, text, lists, sequences, dictionaries and flag enumerations.
// Everything is a pure function of its arguments or an in-place change of a collection that the
// caller passes in.

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "game/core/flags.h"

namespace engine {
class Camera;
class Object;
struct Bounds;
}  // namespace engine

template <class Range, class KeyFn>
class DistinctByRange;

class ExtensionMethods {
public:
    // Ranges and conversions.
    template <class T>
    [[nodiscard]] static bool IsInRange(const T& value, const T& minimum, const T& maximum) {
        return !(value < minimum) && !(maximum < value);
    }
    // True for a positive value, false for 0, the default for a negative value.
    [[nodiscard]] static bool ToBool(int value, bool defaultValue = false);
    [[nodiscard]] static int ToInt(bool value);

    // Rounding.
    [[nodiscard]] static float Round2dec(float value);
    [[nodiscard]] static float Round6dec(float value);
    [[nodiscard]] static int RoundToInt(float value);
    [[nodiscard]] static int CeilToInt(float value);
    [[nodiscard]] static int FloorToInt(float value);
    [[nodiscard]] static bool IsAlmostEqual(float value, float other);
    [[nodiscard]] static bool UseToRandomChance(float chance);

    // Powers of two. CeilPower2 throws std::overflow_error above 2^30, where no int answer exists.
    [[nodiscard]] static int CeilPower2(int value);
    [[nodiscard]] static int FloorPower2(int value);

    // Vectors.
    [[nodiscard]] static engine::Vector3 SetX(engine::Vector3 v, float x);
    [[nodiscard]] static engine::Vector3 SetY(engine::Vector3 v, float y);
    [[nodiscard]] static engine::Vector3 SetZ(engine::Vector3 v, float z);
    [[nodiscard]] static engine::Vector2 SetX(engine::Vector2 v, float x);
    [[nodiscard]] static engine::Vector2 SetY(engine::Vector2 v, float y);
    [[nodiscard]] static engine::Vector2 Rotate(engine::Vector2 v, float degrees);
    [[nodiscard]] static engine::Vector3 RotateByZ(engine::Vector3 v, float degrees);

    // Camera: a box centred on the camera, (aspect x 2 x orthographic size, 2 x orthographic
    // size) across, reaching 100 units before and behind it.
    [[nodiscard]] static engine::Bounds GetOrthographicBounds(const engine::Camera& camera);

    // Text. ToGuiString: one decimal and group separators in the current culture.
    [[nodiscard]] static std::string ToGuiString(float value);
    // Splits at the platform's line break, drops empty lines and then the first count lines, and
    // joins the rest with the line break.
    [[nodiscard]] static std::string RemoveFirstLines(std::string_view text, int count);

    // Money: formatted in the culture of the currency's region; an unknown code gives the number
    // with two decimals and group separators in the current culture.
    [[nodiscard]] static std::string ToCurrencyString(double amount, std::string_view isoCurrencyCode);

    // Flag enumerations (values declared with ENGINE_REFLECT_ENUM). GetFlags: every declared value
    // whose bits are all set in e, in ascending order of value (a 0 value always qualifies).
    template <engine::ReflectedEnum E>
    [[nodiscard]] static std::vector<E> GetFlags(E e) {
        std::vector<E> flags;
        for (const auto& [value, name] : engine::EnumInfo<E>::Entries()) {
            if ((IntValue(e) & IntValue(value)) == IntValue(value)) {
                flags.push_back(value);
            }
        }
        std::stable_sort(flags.begin(), flags.end(), [](E a, E b) { return IntValue(a) < IntValue(b); });
        return flags;
    }
    template <engine::ReflectedEnum E>
    [[nodiscard]] static std::vector<E> GetFlagsWithoutNone(E e) {
        std::vector<E> flags = GetFlags(e);
        std::erase_if(flags, [](E value) { return IntValue(value) <= 0; });
        return flags;
    }
    template <class E>
    requires std::is_enum_v<E>
    [[nodiscard]] static long long IntValue(E e) {
        return static_cast<long long>(static_cast<std::underlying_type_t<E>>(e));
    }

    // Lists.
    template <class T>
    [[nodiscard]] static std::optional<T> GetRandomElement(const std::vector<T>& list) {
        if (list.empty()) {
            return std::nullopt;
        }
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static std::vector<T>& AddAt(std::vector<T>& list, int index, T item) {
        list.insert(list.begin() + InsertPosition(index, list.size()), std::move(item));
        return list;
    }
    template <class T, class Items>
    static std::vector<T>& AddRangeAt(std::vector<T>& list, int index, const Items& items) {
        list.insert(list.begin() + InsertPosition(index, list.size()), std::begin(items), std::end(items));
        return list;
    }
    // Removes the first occurrence of each given item.
    template <class T, class Items>
    static std::vector<T>& Remove(std::vector<T>& list, const Items& items) {
        for (const auto& item : items) {
            auto found = std::find(list.begin(), list.end(), item);
            if (found != list.end()) {
                list.erase(found);
            }
        }
        return list;
    }

    // Sequences.
    template <class Range, class Action>
    static Range& ForEach(Range& sequence, Action action) {
        if constexpr (std::is_invocable_v<Action&, decltype(*std::begin(sequence)), int>) {
            int index = 0;
            for (auto&& element : sequence) {
                action(element, index++);
            }
        } else {
            for (auto&& element : sequence) {
                action(element);
            }
        }
        return sequence;
    }
    // Lazily yields each element whose key was not seen before, in order. The sequence must outlive
    // the returned range.
    template <class Range, class KeyFn>
    [[nodiscard]] static DistinctByRange<Range, KeyFn> DistinctBy(const Range& sequence, KeyFn key);
    // The element with the smallest (largest) key; between equal keys the elements themselves are
    // compared, so they must then be comparable. Throws std::invalid_argument for an empty sequence.
    template <class Range, class KeyFn>
    [[nodiscard]] static auto MinObject(const Range& sequence, KeyFn key) {
        return Extreme(sequence, key, false);
    }
    template <class Range, class KeyFn>
    [[nodiscard]] static auto MaxObject(const Range& sequence, KeyFn key) {
        return Extreme(sequence, key, true);
    }

    // Dictionaries: any map with find and operator[] (std::map, std::unordered_map).
    template <class Map>
    [[nodiscard]] static typename Map::mapped_type GetValueOrDefault(
        const Map& map, const typename Map::key_type& key, typename Map::mapped_type defaultValue = {}) {
        auto found = map.find(key);
        return found == map.end() ? defaultValue : found->second;
    }
    // Adds amount to the stored value (0 when absent) and returns the new value.
    template <class Map>
    static typename Map::mapped_type Increment(Map& map, const typename Map::key_type& key,
                                               typename Map::mapped_type amount) {
        auto& value = map[key];
        value = value + amount;
        return value;
    }
    template <class Map>
    [[nodiscard]] static Map ShallowCopy(const Map& map) {
        return Map(map);
    }
    // For every key of with: into[key] = function(into's value or 0, with's value).
    template <class Map, class Function>
    static Map& Zip(Map& into, const Map& with, Function function) {
        for (const auto& [key, value] : with) {
            into[key] = function(GetValueOrDefault(into, key), value);
        }
        return into;
    }
    template <class Map>
    static Map& Sum(Map& into, const Map& from) {
        return Zip(into, from, [](const auto& a, const auto& b) { return a + b; });
    }

    // Reflection over what the object's class registered: the value of the field or property of that
    // name, searching the class's own members and then each base class's in turn; at each level a
    // field with exactly that name wins over a property, and properties match ignoring case. With an
    // index, the element at that position of a list value. None when the object is null, nothing
    // matches, the value is no list or the list is shorter.
    [[nodiscard]] static std::optional<nlohmann::json> GetValue_Imp(const engine::Object* object,
                                                                    std::string_view name);
    [[nodiscard]] static std::optional<nlohmann::json> GetValue_Imp(const engine::Object* object,
                                                                    std::string_view name, int index);

private:
    // The index as a position in a list of that size; throws std::out_of_range outside [0, size].
    static std::ptrdiff_t InsertPosition(int index, size_t size);

    template <class Range, class KeyFn>
    static auto Extreme(const Range& sequence, KeyFn& key, bool largest) {
        using Element = std::decay_t<decltype(*std::begin(sequence))>;
        auto it = std::begin(sequence);
        const auto end = std::end(sequence);
        if (it == end) {
            throw std::invalid_argument("ExtensionMethods: the sequence contains no elements.");
        }
        Element best = *it;
        auto bestKey = key(best);
        for (++it; it != end; ++it) {
            auto candidateKey = key(*it);
            bool better = largest ? bestKey < candidateKey : candidateKey < bestKey;
            if (!(bestKey < candidateKey) && !(candidateKey < bestKey)) {
                if constexpr (std::totally_ordered<Element>) {
                    better = largest ? best < *it : *it < best;
                } else {
                    throw std::invalid_argument(
                        "ExtensionMethods: two elements have the same key and cannot be compared.");
                }
            }
            if (better) {
                best = *it;
                bestKey = std::move(candidateKey);
            }
        }
        return best;
    }
};

template <class Range, class KeyFn>
class DistinctByRange {
public:
    using BaseIterator = decltype(std::begin(std::declval<const Range&>()));
    using Key = std::decay_t<std::invoke_result_t<KeyFn&, decltype(*std::declval<BaseIterator>())>>;

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::decay_t<decltype(*std::declval<BaseIterator>())>;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = decltype(*std::declval<BaseIterator>());

        iterator() = default;
        explicit iterator(BaseIterator last) : at(last), end(last) {}
        iterator(BaseIterator position, BaseIterator last, const KeyFn* keyFn)
            : at(position), end(last), key(keyFn), seen(std::make_shared<std::set<Key>>()) {
            SkipSeen();
        }
        reference operator*() const { return *at; }
        pointer operator->() const { return &*at; }
        iterator& operator++() {
            ++at;
            SkipSeen();
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return at == other.at; }

    private:
        void SkipSeen() {
            while (at != end && !seen->insert((*key)(*at)).second) {
                ++at;
            }
        }
        BaseIterator at{};
        BaseIterator end{};
        const KeyFn* key = nullptr;
        std::shared_ptr<std::set<Key>> seen;
    };

    DistinctByRange(const Range& sequence, KeyFn keyFn) : source(&sequence), key(std::move(keyFn)) {}

    // Each pass starts with no key seen.
    [[nodiscard]] iterator begin() const { return iterator(std::begin(*source), std::end(*source), &key); }
    [[nodiscard]] iterator end() const { return iterator(std::end(*source)); }

private:
    const Range* source;
    KeyFn key;
};

template <class Range, class KeyFn>
DistinctByRange<Range, KeyFn> ExtensionMethods::DistinctBy(const Range& sequence, KeyFn key) {
    return DistinctByRange<Range, KeyFn>(sequence, std::move(key));
}
