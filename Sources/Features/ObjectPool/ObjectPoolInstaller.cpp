/*
 * Binds the gameplay pool, the persistent pool and the service that spawns templates for both.
 * Each factory resolves what its pool cannot do without, then adds the optional helpers that the
 * container happens to have.
 */
#include "Sources/Features/ObjectPool/ObjectPoolInstaller.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/ContextManagement/Services/ContextService.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/ObjectPool/Services/PersistentObjectPoolService.h"
#include "Sources/Features/ObjectPool/Services/TemplateSpawnService.h"
#include "Sources/Features/ObjectPool/Views/PersistentObjectPoolContainer.h"

#include <memory>

namespace Ostrel {

void ObjectPoolInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<TemplateSpawnService>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<TemplateSpawnService>(context.container(), context.Resolve<Contexts>(),
                                                          context.Resolve<engine::Runtime>());
        })
        .AsSingle()
        .NonLazy();
    // Resolving TemplateSpawnService inside the factory gives this pool the same single instance
    // that the persistent pool receives.
    container.Bind<GameplayObjectPoolService>()
        .FromMethod([](engine::InjectContext& context) {
            auto pool = std::make_shared<GameplayObjectPoolService>(context.Resolve<TemplateSpawnService>(),
                                                                    context.Resolve<Contexts>(),
                                                                    context.Resolve<engine::Runtime>());
            // The tween manager is optional, unlike the constructor's arguments: without a binding
            // the pool is handed null.
            pool->SetTweens(context.TryResolve<engine::tween::TweenManager>());
            // Without a ContextService the pool is still created and bound, but its Init is not
            // called.
            if (auto* contextService = context.TryResolve<ContextService>())
                pool->Init(*contextService);
            return pool;
        })
        .AsSingle()
        .NonLazy();
    // Binds the holder already present in the scene instead of making one. If the reference is
    // empty the type stays unbound, the TryResolve in the factory below gives null, and the
    // persistent pool is created without Init.
    if (PersistentObjectPoolContainer* holder = persistentObjectPoolContainer.Get())
        container.Bind<PersistentObjectPoolContainer>().FromInstance(*holder);
    container.Bind<PersistentObjectPoolService>()
        .FromMethod([](engine::InjectContext& context) {
            auto pool = std::make_shared<PersistentObjectPoolService>(context.Resolve<TemplateSpawnService>(),
                                                                      context.Resolve<Contexts>(),
                                                                      context.Resolve<engine::Runtime>());
            if (auto* holder = context.TryResolve<PersistentObjectPoolContainer>())
                pool->Init(*holder);
            return pool;
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel
