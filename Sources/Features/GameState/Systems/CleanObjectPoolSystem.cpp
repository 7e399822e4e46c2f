/*
 * Clears the gameplay object pool on entry to MainMenu, using the base class to detect the entry
 * and injection to obtain the pool service.
 */
#include "Sources/Features/GameState/Systems/CleanObjectPoolSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"

namespace Ostrel {

CleanObjectPoolSystem::CleanObjectPoolSystem(Contexts& contexts)
    : EnterGameStateSystem(contexts, GameState::MainMenu) {}

void CleanObjectPoolSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<GameplayObjectPoolService>());
}

void CleanObjectPoolSystem::OnEnter(GameState /*previous*/) {
    // The pointer is null until Inject has run; an entry before that clears nothing.
    if (_objectPoolService != nullptr)
        _objectPoolService->Clear();
}

} // namespace Ostrel
