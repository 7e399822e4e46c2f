#pragma once

#include "Engine/Core/Task.h"

namespace Ostrel {

// Work a feature needs done before a level scene loads; none is bound yet.
class IPreLevelLoadOperation {
public:
    virtual ~IPreLevelLoadOperation() = default;
    virtual engine::Task<> Invoke() = 0;
};

// Work a feature needs done after a level scene has loaded; none is bound yet.
class IPostLevelLoadOperation {
public:
    virtual ~IPostLevelLoadOperation() = default;
    virtual engine::Task<> Invoke() = 0;
};

} // namespace Ostrel
