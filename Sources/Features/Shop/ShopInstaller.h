#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds the item shop the shop window's views share, created on first use.
class ShopInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
