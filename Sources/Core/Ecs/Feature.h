// A named group of systems: the base of the event, cleanup and injectable
// feature groups.
#pragma once

#include "Engine/Ecs/Systems.h"

#include <string>
#include <string_view>

class Feature : public ecs::Systems {
public:
    Feature() = default;
    explicit Feature(std::string_view name)
        : _name(name) {}

    // The name given at construction; empty for an unnamed group.
    const std::string& name() const noexcept { return _name; }

private:
    std::string _name;
};
