#pragma once

namespace Ostrel {

// Configuration asset of one perk, held by reference.
class PerkConfig {
public:
    virtual ~PerkConfig() = default;
};

} // namespace Ostrel
