#pragma once

#include "Engine/Di/DiContainer.h"
#include "Engine/Di/Installer.h"
#include "Sources/Features/Ui/ScrollLists/ScrolledListItemFactory.h"

namespace Ostrel {

// Every list asks for its own row factory, made over the container it was
// injected from.
class ScrolledListInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override {
        container.Bind<ScrolledListItemFactory>().AsTransient();
    }
};

} // namespace Ostrel
