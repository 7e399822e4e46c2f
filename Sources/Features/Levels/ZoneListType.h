#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace Ostrel {

// The progression tracks of zones of levels.
enum class ZoneListType : std::int32_t {
    Undefined = 0,
    Default = 1,
};

inline constexpr std::pair<std::string_view, ZoneListType> kZoneListTypes[] = {
    {"Undefined", ZoneListType::Undefined}, {"Default", ZoneListType::Default}};
constexpr const auto& EnumEntries(ZoneListType) {
    return kZoneListTypes;
}

// The value's name, as written into storage keys and messages.
constexpr std::string_view ToString(ZoneListType type) {
    switch (type) {
    case ZoneListType::Undefined:
        return "Undefined";
    case ZoneListType::Default:
        return "Default";
    }
    return "Undefined";
}

} // namespace Ostrel
