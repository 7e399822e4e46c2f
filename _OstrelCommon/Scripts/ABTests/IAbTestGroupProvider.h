#pragma once

#include <string>

namespace Ostrel::Common {

// Proposes a cohort name for the player.
class IAbTestGroupProvider {
public:
    virtual ~IAbTestGroupProvider() = default;
    virtual std::string GetAbTestGroup() = 0;
};

} // namespace Ostrel::Common
