/*
 * Makes one shared ComponentCache available through the container, so a component looked up by one
 * user is already cached for the next.
 */
#pragma once

#include "Engine/Di/DiContainer.h"
#include "Engine/Di/Installer.h"
#include "_OstrelCommon/Scripts/ComponentCache/ComponentCache.h"

namespace Ostrel::Common {

// Binds one ComponentCache for the container.
class ComponentCacheInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override {
        container.Bind<ComponentCache>().AsSingle();
    }
};

} // namespace Ostrel::Common
