#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds the scene's audio pool and the audio service, made when the
// container starts. The sound device and its mixer come from the project.
class AudioInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
