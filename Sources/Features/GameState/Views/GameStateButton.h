#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/GameState/GameStateTypes.h"

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

class ButtonWrapper;
class GameStateService;

// Asks for `dstState` (and, for GameOver, `gameResult`) unless the game is in it already.
void RequestGameState(GameStateService* gameStateService, GameState dstState, GameResult gameResult);

// A button that asks for a game state (and, for GameOver, a result) on submit.
class GameStateButton : public engine::Cloneable<GameStateButton, engine::Behaviour>,
                        public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "GameStateButton";

    void Inject(engine::InjectContext& context) override;
    void Init(GameStateService& gameStateService);
    void SetState();

    static void DescribeFields(engine::FieldTable<GameStateButton>& fields);

    GameState dstState = GameState::None;
    GameResult gameResult = GameResult::None;

protected:
    void OnDestroy() override;

private:
    GameStateService* _gameStateService = nullptr;
    engine::Ref<ButtonWrapper> _button;
};

} // namespace Ostrel
