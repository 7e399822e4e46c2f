#pragma once

#include "Engine/Core/Task.h"

namespace Ostrel {

// A start-up step awaited before the boot container is built (the saves are fetched).
class IPreBootOperation {
public:
    virtual ~IPreBootOperation() = default;
    virtual engine::Task<> Invoke() = 0;
};

// A start-up step awaited once every start-up scene has loaded.
class IBootOperation {
public:
    virtual ~IBootOperation() = default;
    virtual engine::Task<> Invoke() = 0;
};

} // namespace Ostrel
