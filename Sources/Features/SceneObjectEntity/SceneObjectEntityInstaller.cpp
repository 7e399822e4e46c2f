/*
 * Builds the plain processors, lets those that implement IInjectable resolve their services, and
 * only then hands them to the single EntityProcessorService. Injection comes first because the
 * list is moved into the service, which leaves nothing here to inject afterwards.
 */
#include "Sources/Features/SceneObjectEntity/SceneObjectEntityInstaller.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Features/SceneObjectEntity/Services/EntityProcessorService.h"

#include <memory>
#include <utility>

namespace Ostrel {

void SceneObjectEntityInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<EntityProcessorService>()
        .FromMethod([](engine::InjectContext& context) {
            auto processors = EntityProcessorService::MakeAutoProcessors();
            // Plain processors that need services get them from the container that makes them.
            for (auto& [name, processor] : processors) {
                if (auto* injectable = dynamic_cast<engine::IInjectable*>(processor.get()))
                    injectable->Inject(context);
            }
            return std::make_shared<EntityProcessorService>(std::move(processors));
        })
        .AsSingle();
}

} // namespace Ostrel
