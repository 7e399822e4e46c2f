#pragma once

#include "Engine/Core/Task.h"

namespace Ostrel {

// A step that runs while the game quits, awaited before the next.
class IQuitOperation {
public:
    virtual ~IQuitOperation() = default;
    virtual engine::Task<> Invoke() = 0;
};

} // namespace Ostrel
