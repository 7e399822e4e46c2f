/*
 * Declares the click-driven counterpart of GameStateButton. Its two public fields say what to ask
 * for, and Init supplies the service and finds the button that triggers SetState.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/GameState/GameStateTypes.h"

#include <string_view>

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

class Button3D;
class GameStateService;

// A 3D button that asks for a game state (and, for GameOver, a result) when clicked.
class GameStateButton3D : public engine::Cloneable<GameStateButton3D, engine::Behaviour>,
                          public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "GameStateButton3D";

    void Inject(engine::InjectContext& context) override;
    void Init(GameStateService& gameStateService);
    void SetState();

    static void DescribeFields(engine::FieldTable<GameStateButton3D>& fields);

    GameState dstState = GameState::None;
    // Used only when dstState is GameOver; for other states it is ignored.
    GameResult gameResult = GameResult::None;

protected:
    void OnDestroy() override;

private:
    GameStateService* _gameStateService = nullptr;
    // Also marks that the click handler has been added: while it is set, Init does not add it
    // again.
    engine::Ref<Button3D> _button;
};

} // namespace Ostrel
