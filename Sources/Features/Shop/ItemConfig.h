#pragma once

namespace Ostrel {

// Configuration asset of one shop item, held by reference.
class ItemConfig {
public:
    virtual ~ItemConfig() = default;
};

} // namespace Ostrel
