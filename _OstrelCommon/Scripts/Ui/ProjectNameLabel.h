#pragma once

#include "Engine/Core/Behaviour.h"

namespace Ostrel::Common {

// Shows the application's product name in the text label of its object.
class ProjectNameLabel final : public engine::Cloneable<ProjectNameLabel, engine::Behaviour> {
protected:
    void Awake() override;
};

} // namespace Ostrel::Common
