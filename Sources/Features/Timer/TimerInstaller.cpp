/*
 * Registers one shared TimerService, built from the container's Contexts and FrameTimer; the
 * service keeps references to both, so they must outlive it.
 */
#include "Sources/Features/Timer/TimerInstaller.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Timer/Services/TimerService.h"

#include <memory>

namespace Ostrel {

void TimerInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<TimerService>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<TimerService>(context.Resolve<Contexts>(), context.Resolve<FrameTimer>());
        })
        .AsSingle();
}

} // namespace Ostrel
