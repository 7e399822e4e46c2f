#pragma once

#include <concepts>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// An enumeration names its members by declaring, next to it, a function found
// by argument-dependent lookup that returns a range of (name, value) pairs:
//
//   enum class TouchType { Unused, Undefined, Default, Secondary };
//   inline constexpr std::pair<std::string_view, TouchType> kTouchTypes[] = {
//       {"Unused", TouchType::Unused}, {"Undefined", TouchType::Undefined},
//       {"Default", TouchType::Default}, {"Secondary", TouchType::Secondary}};
//   constexpr const auto& EnumEntries(TouchType) { return kTouchTypes; }
//
// The console and the data readers accept such an enumeration by name or by
// the number of a declared member.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    {*std::begin(EnumEntries(e))};
};

template <NamedEnum E>
const E* EnumFromName(std::string_view name) {
    for (const auto& [entryName, value] : EnumEntries(E{}))
        if (entryName == name)
            return &value;
    return nullptr;
}

template <NamedEnum E>
const E* EnumFromNumber(long long number) {
    for (const auto& entry : EnumEntries(E{}))
        if (static_cast<long long>(entry.second) == number)
            return &entry.second;
    return nullptr;
}

template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const auto& [entryName, entryValue] : EnumEntries(E{}))
        if (entryValue == value)
            return entryName;
    return {};
}

} // namespace engine
