#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace Ostrel {

// Anchor points of a model. Scenes and assets store these integers.
enum class BodyPart : std::int32_t {
    Undefined = 0,
    Chest = -513917143,
    Head = -1601361658,
    EntityUiPivot = 593745148,
    WeaponHandler = -1889989199,
};

inline constexpr std::pair<std::string_view, BodyPart> kBodyParts[] = {
    {"Undefined", BodyPart::Undefined},
    {"Chest", BodyPart::Chest},
    {"Head", BodyPart::Head},
    {"EntityUiPivot", BodyPart::EntityUiPivot},
    {"WeaponHandler", BodyPart::WeaponHandler}};
constexpr const auto& EnumEntries(BodyPart) {
    return kBodyParts;
}

} // namespace Ostrel
