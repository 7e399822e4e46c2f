// A named group of systems: the base of the event, cleanup and injectable
// feature groups. The name is accepted for readability and not stored.
#pragma once

#include "Engine/Ecs/Systems.h"

#include <string_view>

class Feature : public ecs::Systems {
public:
    Feature() = default;
    explicit Feature(std::string_view /*name*/) {}
};
