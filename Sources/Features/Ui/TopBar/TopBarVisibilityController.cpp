/*
 * Fades the top bar's canvas group in and out as the game state and the window stack change. Init
 * hooks two listener entities to the ui and meta contexts, then applies the current game state by
 * hand. Both event handlers end in Show, Hide or HideAtOnce, which share _state as the wanted
 * visibility and _fade as the running tween. NoTopBarWindow supplies the other half: it flags a
 * window's ui entity, and the stack handler reads that flag from the top window.
 */
#include "Sources/Features/Ui/TopBar/TopBarVisibilityController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Tween/CanvasGroupTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"

namespace Ostrel {

void NoTopBarWindow::OnEntityCreated(Contexts& /*contexts*/, UiObjectEntity& uoe) {
    // Processors are called only once the bridge has bound its entity, so entity() can be used
    // here without a null test.
    uoe.entity()->isNoTopBarWindow(true);
}

void TopBarVisibilityController::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<engine::tween::TweenManager>());
}

void TopBarVisibilityController::Init(Contexts& contexts, engine::tween::TweenManager& tweens) {
    // Starting from true lets the OnAnyGameState call below hide the bar. If the game is already
    // in MainMenu, Show returns at once and the group keeps the values it came with.
    _state = true;
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>())
        _canvasGroup = engine::Ref<engine::CanvasGroup>(*group);
    _contexts = &contexts;
    _tweens = &tweens;
    _uiListener.Create(contexts.ui()).AddAnyWindowStackListener(static_cast<IAnyWindowStackListener*>(this));
    _metaListener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
    MetaContext& meta = contexts.meta();
    const GameState current = meta.hasGameState() ? meta.gameState().current : GameState::None;
    const GameState previous = meta.hasGameState() ? meta.gameState().previous : GameState::None;
    // Applies the state that holds now, because the listener added above reports changes. With no
    // game state set, None is passed and the bar is hidden without a fade.
    OnAnyGameState(meta.gameStateEntity(), current, previous);
}

void TopBarVisibilityController::OnDestroy() {
    // The fade is linked to the object, which ends it.
    _uiListener.Destroy();
    // Both listener entities hold a pointer to this object, so they must go with it, or a later
    // event would call into a destroyed view.
    _metaListener.Destroy();
}

void TopBarVisibilityController::OnAnyGameState(MetaEntity* /*entity*/, GameState current,
                                                GameState /*previous*/) {
    switch (current) {
    case GameState::None:
    case GameState::TitleScreen:
        // No fade here: in None and TitleScreen the bar must not be seen fading out.
        HideAtOnce();
        break;
    case GameState::MainMenu:
        Show();
        break;
    default:
        Hide();
        break;
    }
}

void TopBarVisibilityController::OnAnyWindowStack(UiEntity* /*entity*/,
                                                  const std::shared_ptr<std::vector<UiEntity*>>& value) {
    MetaContext& meta = _contexts->meta();
    const bool mainMenu = meta.hasGameState() && meta.gameState().current == GameState::MainMenu;
    // The last element is the top of the stack. A null or empty stack gives no top window, so in
    // the main menu the bar is shown.
    const UiEntity* top = value && !value->empty() ? value->back() : nullptr;
    // isEnabled is tested before the flag, so a destroyed entity still in the list does not hide
    // the bar.
    const bool hiddenByTop = top != nullptr && top->isEnabled() && top->isNoTopBarWindow();
    if (mainMenu && !hiddenByTop)
        Show();
    else
        Hide();
}

void TopBarVisibilityController::TakeInput(bool take) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->interactable = take;
        group->blocksRaycasts = take;
    }
}

void TopBarVisibilityController::Show() {
    if (_state)
        return;
    // Set before the null checks, so state() reports the wanted visibility even when there is no
    // group or tween manager to animate.
    _state = true;
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr || _tweens == nullptr)
        return;
    // Ends a fade-out still in progress; otherwise two tweens would write the same alpha.
    _fade.Kill();
    TakeInput(true);
    _fade = engine::tween::Fade(*_tweens, *group, 1.0f, kFadeDuration);
    _fade.SetLink(gameObject());
}

void TopBarVisibilityController::Hide() {
    if (!_state)
        return;
    _state = false;
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr || _tweens == nullptr)
        return;
    _fade.Kill();
    // Input is cut as the fade starts rather than after its 0.5 seconds, so a tap on the fading
    // bar already passes through.
    TakeInput(false);
    _fade = engine::tween::Fade(*_tweens, *group, 0.0f, kFadeDuration);
    _fade.SetLink(gameObject());
}

// Unlike Hide, this does not return early when _state is already false: a fade-out may still be
// running, and it has to be killed and its alpha forced to 0.
void TopBarVisibilityController::HideAtOnce() {
    _fade.Kill();
    if (engine::CanvasGroup* group = _canvasGroup.Get())
        group->alpha = 0.0f;
    TakeInput(false);
    _state = false;
}

} // namespace Ostrel
