#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds EntityProcessorService as single, holding one instance of every plain
// processor class, each injected when it implements engine::IInjectable.
class SceneObjectEntityInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
