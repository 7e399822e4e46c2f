/*
 * Connects a Button3D on the same object to a request for a game state. Init stores the service
 * and hooks SetState to the button's clicked event, OnDestroy unhooks it, and the decision what to
 * request is left to RequestGameState, shared with GameStateButton.
 */
#include "Sources/Features/GameState/Views/GameStateButton3D.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Features/GameState/GameStateNames.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/GameState/Views/GameStateButton.h"
#include "Sources/Features/Ui/Buttons3D/Button3D.h"

namespace Ostrel {

void GameStateButton3D::DescribeFields(engine::FieldTable<GameStateButton3D>& fields) {
    fields.Add("dstState", &GameStateButton3D::dstState, "The state the button asks for");
    fields.Add("gameResult", &GameStateButton3D::gameResult, "The result asked for with GameOver");
}

void GameStateButton3D::Inject(engine::InjectContext& context) {
    Init(context.Resolve<GameStateService>());
}

void GameStateButton3D::Init(GameStateService& gameStateService) {
    _gameStateService = &gameStateService;
    // The service is replaced on each Init, but the handler is added only while no button is held,
    // so one click does not call SetState twice.
    if (_button)
        return;
    auto* button = gameObject().GetComponent<Button3D>();
    // Without a button the reference stays empty: nothing is hooked, OnDestroy has nothing to
    // remove, and a later Init searches again.
    if (button == nullptr) {
        runtime().log().Warning(kLogSource, "'{}' has no Button3D; it cannot change the state",
                                gameObject().name());
        return;
    }
    _button = engine::Ref<Button3D>(*button);
    button->clicked.Add({this, &GameStateButton3D::SetState});
}

void GameStateButton3D::OnDestroy() {
    // Uses the same object and method pair as Init, so it names the handler added there; skipped
    // when the button no longer exists.
    if (Button3D* button = _button.Get())
        button->clicked.Remove({this, &GameStateButton3D::SetState});
    _button = nullptr;
}

// Safe to call before Init, because RequestGameState returns at once on a null service.
void GameStateButton3D::SetState() {
    RequestGameState(_gameStateService, dstState, gameResult);
}

} // namespace Ostrel
