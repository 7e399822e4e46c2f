#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds the services of the loading tasks. They are not written yet: until then the
// installer binds nothing and keeps its place in its container's order.
class LoadingInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& /*container*/) override {}
};

} // namespace Ostrel
