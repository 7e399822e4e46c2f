/*
 * Declares the installer that offers an existing event manager to a container.
 */
#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel::Common {

class ApplicationEventManager;

// Binds `IApplicationEventService` to the given manager.
class AppEventsInstaller final : public engine::Installer {
public:
    explicit AppEventsInstaller(ApplicationEventManager& manager)
        : appEventManager(manager) {}

    void InstallBindings(engine::DiContainer& container) override;

    // Held by reference and not owned, so the manager must outlive the installer.
    ApplicationEventManager& appEventManager;
};

} // namespace Ostrel::Common
