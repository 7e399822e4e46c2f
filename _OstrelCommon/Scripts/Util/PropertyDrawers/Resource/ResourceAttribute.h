#pragma once

#include <typeindex>

namespace Ostrel::Common::PropertyDrawers {

// Marks a field for an editor drawer that offers resources of one type: a
// small record holding that type. No field of the game carries it.
struct ResourceAttribute {
    explicit ResourceAttribute(std::type_index resourceType)
        : type(resourceType) {}

    std::type_index type;
};

} // namespace Ostrel::Common::PropertyDrawers
