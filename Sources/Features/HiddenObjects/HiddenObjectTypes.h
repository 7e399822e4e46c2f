#pragma once

namespace Ostrel {

enum class HiddenObjectType : int {
    SoftCurrency = 0,
    HealPotion = 1,
    Explosion = 2,
};

// Configuration asset of one hidden object, held by reference.
class HiddenObjectConfig {
public:
    virtual ~HiddenObjectConfig() = default;
};

} // namespace Ostrel
