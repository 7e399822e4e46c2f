/*
 * Binds a single QualityService built from three dependencies resolved in the factory.
 */
#include "Sources/Features/Quality/QualityInstaller.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Features/Quality/Services/QualityService.h"
#include "Sources/Features/Saves/Services/IDeviceStorageService.h"

#include <memory>

namespace Ostrel {

void QualityInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<QualityService>()
        .FromMethod([](engine::InjectContext& context) {
            // The service keeps references to all three arguments, not copies, so the storage,
            // configuration and device figures must outlive it.
            return std::make_shared<QualityService>(context.Resolve<IDeviceStorageService>(),
                                                    context.Resolve<QualityConfig>(),
                                                    context.Resolve<engine::DeviceInfo>());
        })
        .AsSingle();
}

} // namespace Ostrel
