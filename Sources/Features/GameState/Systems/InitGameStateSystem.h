#pragma once

#include "Engine/Core/Connection.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Systems.h"

class Contexts;

namespace Ostrel {

class GameStateService;
struct GameStateConfig;

// Sets the state to None when the fixed list initialises and moves it to the
// title screen (or the main menu when the title screen is skipped) once
// start-up is done.
class InitGameStateSystem final : public ecs::IInitializeSystem, public engine::IInjectable {
public:
    explicit InitGameStateSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(GameStateService& gameStateService, GameStateConfig& gameStateConfig);

    void Initialize() override;
    void OnBootDone();

private:
    GameStateService* _gameStateService = nullptr;
    GameStateConfig* _gameStateConfig = nullptr;
    // Dropped with the system, so a start-up that ends after the lists are gone calls nothing.
    engine::ScopedConnection _bootDone;
};

} // namespace Ostrel
