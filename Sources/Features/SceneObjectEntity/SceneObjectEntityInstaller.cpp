#include "Sources/Features/SceneObjectEntity/SceneObjectEntityInstaller.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Features/SceneObjectEntity/Services/EntityProcessorService.h"

#include <memory>

namespace Ostrel {

void SceneObjectEntityInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<EntityProcessorService>()
        .FromMethod([](engine::InjectContext&) {
            return std::make_shared<EntityProcessorService>(EntityProcessorService::MakeAutoProcessors());
        })
        .AsSingle();
}

} // namespace Ostrel
