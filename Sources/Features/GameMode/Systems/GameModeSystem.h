#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

class GameModeService;

// Sets the Default mode when the fixed list initialises (after the state was set to None).
class InitGameModeSystem final : public ecs::IInitializeSystem, public engine::IInjectable {
public:
    explicit InitGameModeSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(GameModeService& gameModeService);
    void Initialize() override;

private:
    GameModeService* _gameModeService = nullptr;
};

// The game-mode group of the fixed step.
class GameModeSystem final : public InjectableFeature {
public:
    explicit GameModeSystem(Contexts& contexts);
};

} // namespace Ostrel
