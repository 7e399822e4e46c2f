// A configuration asset naming one signal, raised as a short-lived meta entity.
#pragma once

#include "Engine/Assets/Asset.h"

namespace Ostrel {

// Has no fields: two signals are the same signal exactly when they are the
// same asset, so data names one by its id.
class Signal : public engine::Asset {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() override = default;
};

} // namespace Ostrel
