#pragma once

#include "Engine/Di/Injectable.h"
#include "Sources/Features/GameState/Systems/EnterGameStateSystem.h"

namespace Ostrel {

class GameplayObjectPoolService;

// Empties the gameplay object pool whenever the game enters MainMenu, a
// re-entry of MainMenu included: nothing of a finished run stays pooled.
class CleanObjectPoolSystem final : public EnterGameStateSystem, public engine::IInjectable {
public:
    explicit CleanObjectPoolSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(GameplayObjectPoolService& objectPoolService) { _objectPoolService = &objectPoolService; }

protected:
    void OnEnter(GameState previous) override;

private:
    GameplayObjectPoolService* _objectPoolService = nullptr;
};

} // namespace Ostrel
