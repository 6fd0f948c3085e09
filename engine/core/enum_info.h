/*
 * Maps enumeration values to names and back through a table per type. ENGINE_REFLECT_ENUM
 * specialises EnumInfo, whose Entries() builds the table on its first call from the listed values
 * and the same list as text; EnumName and EnumFromName search it in order. A type without the
 * macro has only the undefined template, so it does not satisfy ReflectedEnum.
 */
#pragma once
// Names of enumeration values, for content files and logs.
//
//   ENGINE_REFLECT_ENUM(Scale, Big, Average, Small)   // at global namespace scope
//
// lists the values in order; content may name a value ("Big") or give its integer.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

template <class E>
struct EnumInfo;  // specialised by ENGINE_REFLECT_ENUM

template <class E>
concept ReflectedEnum = requires { EnumInfo<E>::Entries(); };

namespace detail {
std::vector<std::string_view> SplitEnumNames(std::string_view text);

template <class E, size_t N>
std::vector<std::pair<E, std::string_view>> BuildEnumTable(const E (&values)[N], std::string_view names) {
    const auto split = SplitEnumNames(names);
    std::vector<std::pair<E, std::string_view>> table;
    // Values and names are paired by position, stopping at the shorter list.
    for (size_t i = 0; i < N && i < split.size(); ++i) {
        table.emplace_back(values[i], split[i]);
    }
    return table;
}
}  // namespace detail

// The first match wins if two listed names share a value; an unlisted value gives an empty view.
template <ReflectedEnum E>
std::string_view EnumName(E value) {
    for (const auto& [v, name] : EnumInfo<E>::Entries()) {
        if (v == value) {
            return name;
        }
    }
    return {};
}

// The match is exact, including case; an unknown name gives nullopt.
template <ReflectedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, n] : EnumInfo<E>::Entries()) {
        if (n == name) {
            return v;
        }
    }
    return std::nullopt;
}

}  // namespace engine

// The using enum line lets the bare names work as values. The text made from the arguments is a
// string literal and the table is static, so the views and the returned span stay valid for the
// rest of the program.
#define ENGINE_REFLECT_ENUM(Type, ...)                                                        \
    template <>                                                                               \
    struct engine::EnumInfo<Type> {                                                           \
        static std::span<const std::pair<Type, std::string_view>> Entries() {                 \
            using enum Type;                                                                  \
            static const Type values[] = {__VA_ARGS__};                                       \
            static const auto table = ::engine::detail::BuildEnumTable(values, #__VA_ARGS__); \
            return table;                                                                     \
        }                                                                                     \
    }
