/*
 * Builds the one UnitsService from the container's contexts, config, resources and random source,
 * and hands it the feature service as a simple yes-or-no question.
 */
#include "Sources/Features/Units/UnitsInstaller.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Features/UnlockableFeatures/Services/UnlockableFeatureService.h"

#include <memory>

namespace Ostrel {

void UnitsInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<UnitsService>()
        .FromMethod([](engine::InjectContext& context) {
            // The predicate copies this pointer and outlives the factory call, so the feature
            // service must live as long as the units service. It asks on each call, so later
            // unlocks count.
            auto* features = &context.Resolve<UnlockableFeatureService>();
            return std::make_shared<UnitsService>(
                context.Resolve<Contexts>(), context.Resolve<UnitsConfig>(),
                [features](UnlockableFeatureType type) { return features->IsFeatureUnlocked(type); },
                context.Resolve<PersistentResourcesService>(), context.Resolve<engine::Runtime>().random());
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel
