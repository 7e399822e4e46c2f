// Crew units: their species and the configuration assets held by reference.
#pragma once

namespace Ostrel {

enum class SpeciesType : int {
    None = 0,
    Axolotl = 1,
    Frog = 2,
    Mouse = 3,
    Duck = 4,
};

class UnitConfig {
public:
    virtual ~UnitConfig() = default;
};

class SpecializationConfig {
public:
    virtual ~SpecializationConfig() = default;
};

} // namespace Ostrel
