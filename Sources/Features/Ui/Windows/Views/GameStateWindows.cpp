/*
 * Ties windows to game states. The state lists are copied onto the window's entity, where the
 * system that closes windows on state changes reads them. GameStateWindow also listens to the
 * state itself and asks its Window to open or close, while the other two behaviours just mark the
 * entity.
 */
#include "Sources/Features/Ui/Windows/Views/GameStateWindows.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"
#include "Sources/Features/Ui/Windows/Window.h"

#include <algorithm>

namespace Ostrel {

void GameStateWindow::DescribeFields(engine::FieldTable<GameStateWindow>& fields) {
    fields.Add("states", &GameStateWindow::states, "The game states the window is open in");
}

void GameStateWindow::OnPostEntityCreation(Contexts& contexts, UiObjectEntity& uoe) {
    _contexts = &contexts;
    // The entity gets its own copy of the list, so later edits to `states` affect OnAnyGameState
    // but not the component.
    if (UiEntity* entity = uoe.entity())
        entity->ReplaceCrossGameStateWindow(std::make_shared<std::vector<GameState>>(states));
    _listener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
    if (auto* window = gameObject().GetComponent<Window>())
        _window = engine::Ref<Window>(*window);
    // The listener hears of later changes, so a state that is already set is applied by hand. This
    // must follow the lookup of the Window, without which the callback returns early.
    MetaContext& meta = contexts.meta();
    if (meta.hasGameState())
        OnAnyGameState(meta.gameStateEntity(), meta.gameState().current, meta.gameState().previous);
}

void GameStateWindow::OnAnyGameState(MetaEntity* /*entity*/, GameState current, GameState /*previous*/) {
    Window* window = _window.Get();
    if (window == nullptr)
        return;
    const bool listed = std::find(states.begin(), states.end(), current) != states.end();
    // Open and Close merely file requests, so IsOpened changes once the window systems have run.
    // Checking it first avoids requests for a window already in the right condition.
    if (listed && !window->IsOpened())
        window->Open();
    else if (!listed && window->IsOpened())
        window->Close();
}

void CrossGameStateWindow::DescribeFields(engine::FieldTable<CrossGameStateWindow>& fields) {
    fields.Add("states", &CrossGameStateWindow::states, "States between which the window stays open");
}

void CrossGameStateWindow::OnPostEntityCreation(Contexts& /*contexts*/, UiObjectEntity& uoe) {
    if (UiEntity* entity = uoe.entity())
        entity->ReplaceCrossGameStateWindow(std::make_shared<std::vector<GameState>>(states));
}

void FullScreenWindow::OnEntityCreated(Contexts& /*contexts*/, UiObjectEntity& uoe) {
    uoe.entity()->isFullScreenWindow(true);
}

} // namespace Ostrel
