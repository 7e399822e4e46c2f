#include "Sources/Core/GameTypes.h"

#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Core/BootStrapper.h"
#include "Sources/Core/Installers/BootInstaller.h"
#include "Sources/Core/Installers/PreBootInstaller.h"
#include "Sources/Core/ProjectSettings.h"
#include "Sources/Core/UpdateLoops/GameController.h"
#include "Sources/Features/BootLoadingScreen/Views/BootLoadingScreenView.h"
#include "Sources/Features/GameState/Config/GameStateConfig.h"

#include <stdexcept>

namespace Ostrel {

GameTypes::GameTypes() {
    assets.Register<ProjectSettings>("ProjectSettings");
    assets.Register<PreBootInstaller>("PreBootInstaller");
    RegisterConfig<GameStateConfig>("GameStateConfig");

    components.Register<BootStrapper>("BootStrapper");
    components.Register<GameController>("GameController");
    components.Register<BootLoadingScreenView>("BootLoadingScreenView");
    components.Register<engine::CanvasGroup>("CanvasGroup");

    installers.Register<BootInstaller>("BootInstaller");
    installers.Register<CoreInstaller>("CoreInstaller");
}

void GameTypes::BindConfig(engine::DiContainer& container, engine::Asset& asset) const {
    auto binder = _configBinders.find(typeid(asset));
    if (binder == _configBinders.end())
        throw std::runtime_error("the configuration asset \"" + asset.id() + "\" of type " +
                                 asset.typeName() +
                                 " cannot be bound: its type is not registered as a configuration");
    binder->second(container, asset);
}

} // namespace Ostrel
