/*
 * Teaches the container how to build the item shop: a factory resolves everything the shop works
 * with, constructs it, and returns it as a single instance for whoever resolves it.
 */
#include "Sources/Features/Shop/ShopInstaller.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Shop/Services/ItemShop.h"
#include "Sources/Features/Units/UnitTypes.h"

#include <memory>

namespace Ostrel {

void ShopInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<ItemShop>()
        .FromMethod([](engine::InjectContext& context) {
            // Resolved ahead of the shop because both its random source and its log come from this
            // one runtime.
            engine::Runtime& runtime = context.Resolve<engine::Runtime>();
            auto shop = std::make_shared<ItemShop>(
                context.Resolve<Contexts>(), context.Resolve<GameStateService>(),
                context.Resolve<FrameTimer>(), context.Resolve<PerksService>(),
                context.Resolve<RoundResourcesService>(), context.Resolve<CaptainConfig>(), runtime.random());
            // The log is not a constructor argument, so it is set before the shop leaves the
            // factory.
            shop->SetLog(&runtime.log());
            return shop;
        })
        .AsSingle();
}

} // namespace Ostrel
