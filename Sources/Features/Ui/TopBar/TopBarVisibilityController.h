#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Tween/Tween.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyWindowStackListener.h"
#include "Sources/Generated/Meta/MetaEntity.h"
#include "Sources/Generated/Ui/UiEntity.h"

namespace engine {
class CanvasGroup;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

// Marks a window that the top bar hides behind.
class NoTopBarWindow : public engine::Cloneable<NoTopBarWindow, engine::Behaviour>, public IUiObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) override {}
};

// Shows the top bar in the main menu unless a window that hides it is on top
// of the stack. While hidden or fading out the bar takes no input and lets
// pointer rays through, so an invisible bar never swallows a tap.
class TopBarVisibilityController : public engine::Cloneable<TopBarVisibilityController, engine::Behaviour>,
                                   public IAnyWindowStackListener,
                                   public IAnyGameStateListener,
                                   public engine::IInjectable {
public:
    static constexpr float kFadeDuration = 0.5f;

    TopBarVisibilityController() = default;
    TopBarVisibilityController(const TopBarVisibilityController& other)
        : Cloneable(other)
        , IAnyWindowStackListener(other)
        , IAnyGameStateListener(other)
        , engine::IInjectable(other) {}
    TopBarVisibilityController& operator=(const TopBarVisibilityController&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, engine::tween::TweenManager& tweens);

    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    void OnAnyWindowStack(UiEntity* entity, const std::shared_ptr<std::vector<UiEntity*>>& value) override;
    void Show();
    void Hide();

    bool state() const { return _state; }

protected:
    void OnDestroy() override;

private:
    void HideAtOnce();
    void TakeInput(bool take);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _state = true;
    Contexts* _contexts = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    engine::tween::Tween _fade;
    ListenerEntity<UiEntity> _uiListener;
    ListenerEntity<MetaEntity> _metaListener;
};

} // namespace Ostrel
