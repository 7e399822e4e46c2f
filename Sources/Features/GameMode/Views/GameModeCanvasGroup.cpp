#include "Sources/Features/GameMode/Views/GameModeCanvasGroup.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Utils/CanvasGroupExtensions.h"

#include <algorithm>

namespace Ostrel {

// A copy registers anew when it is injected, so it starts as a listener of its own.
// NOLINTNEXTLINE(bugprone-copy-constructor-init)
GameModeCanvasGroup::GameModeCanvasGroup(const GameModeCanvasGroup& other)
    : Cloneable(other)
    , IInjectable(other)
    , IAnyGameModeListener()
    , modes(other.modes)
    , disableSceneObject(other.disableSceneObject) {}

void GameModeCanvasGroup::DescribeFields(engine::FieldTable<GameModeCanvasGroup>& fields) {
    fields.Add("modes", &GameModeCanvasGroup::modes);
    fields.Add("disableSceneObject", &GameModeCanvasGroup::disableSceneObject);
}

void GameModeCanvasGroup::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void GameModeCanvasGroup::Init(Contexts& contexts) {
    if (engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>())
        _canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    MetaContext& meta = contexts.meta();
    _listenerEntity = meta.CreateEntity();
    _listenerEntity->AddAnyGameModeListener(this);
    if (meta.hasGameMode())
        OnAnyGameMode(meta.gameModeEntity(), meta.gameMode().current, meta.gameMode().previous);
}

void GameModeCanvasGroup::OnAnyGameMode(MetaEntity* /*entity*/, GameMode current, GameMode /*previous*/) {
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr)
        return;
    const bool shown = std::find(modes.begin(), modes.end(), current) != modes.end();
    CanvasGroupExtensions::SetActive(*group, shown);
    if (disableSceneObject)
        group->gameObject().SetActive(shown);
}

void GameModeCanvasGroup::OnDestroy() {
    // The view's own listener entity goes with it; its liveness token already
    // keeps a destroyed view from being called.
    if (_listenerEntity != nullptr && _listenerEntity->isEnabled())
        _listenerEntity->Destroy();
    _listenerEntity = nullptr;
}

} // namespace Ostrel
