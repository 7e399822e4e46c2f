#pragma once

namespace engine {

class DiContainer;

// A unit of bindings. Installers carry their own data fields (placed in scene
// or asset data) and may install other installers into the same container.
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(DiContainer& container) = 0;
};

} // namespace engine
