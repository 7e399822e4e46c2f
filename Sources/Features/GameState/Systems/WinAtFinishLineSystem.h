#pragma once

#include "Engine/Di/Injectable.h"
#include "Sources/Features/Physics/Systems/Abstract/TriggerReactiveSystem.h"

class Contexts;

namespace Ostrel {

class GameStateService;

// Ends the run with Success when the ship enters the finish line during
// Gameplay; in any other state the event changes nothing.
class WinAtFinishLineSystem final : public TriggerReactiveSystem, public engine::IInjectable {
public:
    explicit WinAtFinishLineSystem(Contexts& contexts);
    using TriggerReactiveSystem::Execute;

    void Inject(engine::InjectContext& context) override;
    void Init(GameStateService& gameStateService) { _gameStateService = &gameStateService; }

protected:
    bool FilterDetectorEntity(GameEntity& entity) override;
    bool FilterTriggerEntity(GameEntity& entity) override;
    void Execute(InputEntity& triggerDataEntity, GameEntity& detectorEntity,
                 GameEntity& triggerEntity) override;

private:
    GameStateService* _gameStateService = nullptr;
};

} // namespace Ostrel
