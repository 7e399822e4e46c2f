#pragma once

#include "Engine/Di/Installer.h"

#include <string_view>

namespace Ostrel {

// Binds UiService, one for the whole run, made as the container starts.
class UiInstaller final : public engine::Installer {
public:
    static constexpr std::string_view kLogSource = "UiInstaller";

    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
