#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds the services of the unlockable features. They are not written yet: until then the
// installer binds nothing and keeps its place in its container's order.
class UnlockableFeatureInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& /*container*/) override {}
};

} // namespace Ostrel
