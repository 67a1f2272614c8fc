#pragma once
// Enumerations by name. Declare the names beside the enumeration; they are found by argument-dependent lookup:
//
//   enum class HitType { Any, Melee, Ranged };
//   constexpr auto EnumNames(HitType) { return NameList("Any", "Melee", "Ranged"); }     // values 0, 1, 2
//   constexpr auto EnumNames(Odd) { return std::array<EnumName, 2>{{{0, "A"}, {5, "B"}}}; }

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace eng {

struct EnumName {
    int64_t value;
    std::string_view name;
};

/// Names for the values 0, 1, 2, ...
template <class... S>
constexpr std::array<EnumName, sizeof...(S)> NameList(S... names) {
    std::array<EnumName, sizeof...(S)> out{};
    int64_t i = 0;
    ((out[i] = EnumName{i, std::string_view(names)}, ++i), ...);
    return out;
}

template <class E>
std::span<const EnumName> EnumTableOf() {
    static constexpr auto table = EnumNames(E{});
    return table;
}

/// The value's name, or its number as text when it has none.
template <class E>
std::string NameOf(E value) {
    for (const auto& entry : EnumTableOf<E>())
        if (entry.value == static_cast<int64_t>(value)) return std::string(entry.name);
    return std::to_string(static_cast<int64_t>(value));
}

template <class E>
bool ParseEnum(std::string_view name, E& out) {
    for (const auto& entry : EnumTableOf<E>())
        if (entry.name == name) {
            out = static_cast<E>(entry.value);
            return true;
        }
    return false;
}

}  // namespace eng
