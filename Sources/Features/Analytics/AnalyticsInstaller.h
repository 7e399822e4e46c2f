#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel::Common {

// Binds IAnalyticsService to the SDK adapter, the common-properties
// controller, and the session and application event controllers (started
// once the container is built), each made when the container starts.
class AnalyticsInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel::Common
