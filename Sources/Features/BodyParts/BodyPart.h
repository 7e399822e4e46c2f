#pragma once

#include <cstdint>

namespace Ostrel {

// Anchor points of a model. Scenes and assets store these integers.
enum class BodyPart : std::int32_t {
    Undefined = 0,
    Chest = -513917143,
    Head = -1601361658,
    EntityUiPivot = 593745148,
    WeaponHandler = -1889989199,
};

} // namespace Ostrel
