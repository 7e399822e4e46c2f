#pragma once

#include "Engine/Core/Behaviour.h"

namespace Ostrel {

// Removes its object the moment it is first activated, not at the end of the frame.
class DestroyOnAwake : public engine::Cloneable<DestroyOnAwake, engine::Behaviour> {
protected:
    void Awake() override;
};

} // namespace Ostrel
