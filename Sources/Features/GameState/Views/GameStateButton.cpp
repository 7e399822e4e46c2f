/*
 * Connects a ButtonWrapper on the same object to a request for a game state. Init stores the
 * service and adds SetState to the button's submit event, and OnDestroy removes it. SetState
 * passes the configured fields to RequestGameState, a free function that decides whether there is
 * anything to ask for.
 */
#include "Sources/Features/GameState/Views/GameStateButton.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"

namespace Ostrel {

void GameStateButton::DescribeFields(engine::FieldTable<GameStateButton>& fields) {
    fields.Add("dstState", &GameStateButton::dstState, "The state the button asks for");
    fields.Add("gameResult", &GameStateButton::gameResult, "The result asked for with GameOver");
}

void GameStateButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<GameStateService>());
}

void GameStateButton::Init(GameStateService& gameStateService) {
    _gameStateService = &gameStateService;
    // A repeated Init updates the service but must not add the handler twice, or one press would
    // call SetState twice. After a failed lookup the reference is still empty, so the next Init
    // tries again.
    if (_button)
        return;
    auto* button = gameObject().GetComponent<ButtonWrapper>();
    if (button == nullptr) {
        runtime().log().Warning(kLogSource, "'{}' has no ButtonWrapper; it cannot change the state",
                                gameObject().name());
        return;
    }
    _button = engine::Ref<ButtonWrapper>(*button);
    button->onSubmit.Add(ActionWrapper::Action(this, &GameStateButton::SetState));
}

void GameStateButton::OnDestroy() {
    // The button may be gone already, hence the test. The action is built from the same object and
    // method as in Init so that it names the handler added there.
    if (ButtonWrapper* button = _button.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &GameStateButton::SetState));
    _button = nullptr;
}

// Does nothing without a service or when dstState is already current. From Gameplay, GameOver with
// Failure makes a state request and then a result request; MainMenu makes the state request alone
// and gameResult is ignored. When the game is already in GameOver, a different gameResult is not
// requested either.
void RequestGameState(GameStateService* gameStateService, GameState dstState, GameResult gameResult) {
    if (gameStateService == nullptr || gameStateService->CurrentState() == dstState)
        return;
    gameStateService->RequestStateChange(dstState);
    if (dstState == GameState::GameOver)
        gameStateService->RequestGameResultChange(gameResult);
}

void GameStateButton::SetState() {
    RequestGameState(_gameStateService, dstState, gameResult);
}

} // namespace Ostrel
