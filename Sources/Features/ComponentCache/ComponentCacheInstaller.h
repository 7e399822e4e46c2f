#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds the services of the component cache. They are not written yet: until then the
// installer binds nothing and keeps its place in its container's order.
class ComponentCacheInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& /*container*/) override {}
};

} // namespace Ostrel
