/*
 * Fills the project container in order: the entity root unless one is already bound, the saves,
 * then the listed configs one by one through GameTypes.
 */
#include "Sources/Core/Installers/PreBootInstaller.h"

#include "Engine/Di/DiContainer.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameTypes.h"
#include "Sources/Features/Saves/LocalSavesInstaller.h"

#include <stdexcept>

namespace Ostrel {

void PreBootInstaller::InstallBindings(engine::DiContainer& container) {
    if (!container.HasBinding<Contexts>())
        container.Bind<Contexts>().FromInstance(Contexts::sharedInstance());
    LocalSavesInstaller saves(container.Resolve<engine::DeviceKeyValueStore>());
    container.Install(saves);
    const GameTypes& types = container.Resolve<GameTypes>();
    for (std::size_t i = 0; i < configs.size(); ++i) {
        // An empty slot stops the installation, but earlier configs stay bound: with slot 2 empty,
        // slots 0 and 1 have already gone through BindConfig.
        if (!configs[i])
            throw std::runtime_error("the project installer's config " + std::to_string(i) + " is empty");
        types.BindConfig(container, *configs[i]);
    }
}

} // namespace Ostrel
