/*
 * Shows and hides interface parts as the game state changes. GameStateCanvasGroup compares the
 * state with a list and can hold the change back until the loading count reaches 0. GameOverWindow
 * works out from the services whether it belongs on screen, and repeats that check on each result,
 * mode or state event. Both register listener entities in Init, one in the meta and one in the ui
 * context, and destroy them in OnDestroy.
 */
#include "Sources/Features/GameState/Views/GameStateCanvasGroup.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameMode/Services/GameModeService.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/Ui/Utils/CanvasGroupExtensions.h"
#include "Sources/Features/Ui/Windows/Window.h"

#include <algorithm>

namespace Ostrel {

void GameStateCanvasGroup::DescribeFields(engine::FieldTable<GameStateCanvasGroup>& fields) {
    fields.Add("states", &GameStateCanvasGroup::states, "The states the group shows in");
    fields.Add("waitForLoadingToComplete", &GameStateCanvasGroup::waitForLoadingToComplete,
               "Change only once no loading task is pending");
}

void GameStateCanvasGroup::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void GameStateCanvasGroup::Init(Contexts& contexts) {
    _contexts = &contexts;
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>())
        _canvasGroup = engine::Ref<engine::CanvasGroup>(*group);
    _stateListener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
    _loadingListener.Create(contexts.ui())
        .AddAnyLoadingTasksCountListener(static_cast<IAnyLoadingTasksCountListener*>(this));
    // A state set before this view registered is applied by hand, so the group need not wait for
    // the next change. With no state yet, the group is left as it is.
    MetaContext& meta = contexts.meta();
    if (meta.hasGameState())
        OnAnyGameState(meta.gameStateEntity(), meta.gameState().current, meta.gameState().previous);
}

void GameStateCanvasGroup::OnDestroy() {
    _stateListener.Destroy();
    _loadingListener.Destroy();
}

// A missing counter means that nothing is loading. Needs the contexts pointer from Init.
int GameStateCanvasGroup::PendingTasks() const {
    UiContext& ui = _contexts->ui();
    return ui.hasLoadingTasksCount() ? ui.loadingTasksCount().value : 0;
}

void GameStateCanvasGroup::Apply(bool show) {
    if (engine::CanvasGroup* group = _canvasGroup.Get())
        CanvasGroupExtensions::SetActive(*group, show);
}

void GameStateCanvasGroup::OnAnyGameState(MetaEntity* /*entity*/, GameState current, GameState /*previous*/) {
    const bool show = std::find(states.begin(), states.end(), current) != states.end();
    // The two flags are set from one value, so exactly one is true while waiting. A further state
    // change during loading overwrites both, and only the latest decision is kept.
    if (waitForLoadingToComplete && PendingTasks() > 0) {
        _awaitingShow = show;
        _awaitingHide = !show;
        return;
    }
    Apply(show);
}

// Carries out the held-back change. If a listed state arrives with 2 tasks pending, _awaitingShow
// is set; a count of 1 returns here, and a count of 0 clears the flag and shows the group. With no
// flag set, a count of 0 changes nothing.
void GameStateCanvasGroup::OnAnyLoadingTasksCount(UiEntity* /*entity*/, int value) {
    if (value != 0)
        return;
    if (_awaitingHide) {
        _awaitingHide = false;
        Apply(false);
    } else if (_awaitingShow) {
        _awaitingShow = false;
        Apply(true);
    }
}

void GameOverWindow::DescribeFields(engine::FieldTable<GameOverWindow>& fields) {
    fields.Add("result", &GameOverWindow::result, "The result the window shows for");
    fields.Add("modes", &GameOverWindow::modes, "The game modes the window shows in");
}

void GameOverWindow::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<GameStateService>(),
         context.Resolve<GameModeService>());
}

void GameOverWindow::Init(Contexts& contexts, GameStateService& gameStateService,
                          GameModeService& gameModeService) {
    _gameStateService = &gameStateService;
    _gameModeService = &gameModeService;
    if (auto* window = gameObject().GetComponent<Window>())
        _window = engine::Ref<Window>(*window);
    MetaEntity& listener = _metaListener.Create(contexts.meta());
    listener.AddAnyGameResultListener(static_cast<IAnyGameResultListener*>(this));
    listener.AddAnyGameModeListener(static_cast<IAnyGameModeListener*>(this));
    listener.AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
    _loadingListener.Create(contexts.ui())
        .AddAnyLoadingTasksCountListener(static_cast<IAnyLoadingTasksCountListener*>(this));
    // Must come after the services and the window are stored, since the check reads them. This
    // closes a window that does not belong on screen but opens none; opening is left to Refresh.
    CloseWindow();
}

void GameOverWindow::OnDestroy() {
    _metaListener.Destroy();
    _loadingListener.Destroy();
}

// State, result and mode must all fit. The main menu counts as over only when entered straight
// from GameOver.
bool GameOverWindow::ShouldShow() const {
    const GameState current = _gameStateService->CurrentState();
    const bool over =
        current == GameState::GameOver ||
        (current == GameState::MainMenu && _gameStateService->PreviousState() == GameState::GameOver);
    const GameResult now = _gameStateService->CurrentGameResult();
    // A current result of None fits whatever this window is set to. A window for Success thus
    // passes with Success or None and fails with Failure.
    const bool resultFits = now == result || now == GameResult::None;
    // An empty list matches no mode, so such a window is never due to be shown.
    const bool modeFits =
        std::find(modes.begin(), modes.end(), _gameModeService->CurrentGameMode()) != modes.end();
    return over && resultFits && modeFits;
}

// The return value reports the decision, not whether a window was closed: it is true even when no
// Window was found.
bool GameOverWindow::CloseWindow() {
    if (ShouldShow())
        return false;
    if (Window* window = _window.Get())
        window->Close();
    return true;
}

// The events only say that something changed; their values are ignored and the services are asked
// again, so all three handlers share this path.
void GameOverWindow::Refresh() {
    if (!CloseWindow()) {
        if (Window* window = _window.Get())
            window->Open();
    }
}

void GameOverWindow::OnAnyGameResult(MetaEntity* /*entity*/, GameResult /*value*/) {
    Refresh();
}

void GameOverWindow::OnAnyGameMode(MetaEntity* /*entity*/, GameMode /*current*/, GameMode /*previous*/) {
    Refresh();
}

void GameOverWindow::OnAnyGameState(MetaEntity* /*entity*/, GameState /*current*/, GameState /*previous*/) {
    Refresh();
}

// Closes without asking ShouldShow, so the window goes at a count of 0 even when state, result and
// mode still fit. A later result, mode or state event can open it again.
void GameOverWindow::OnAnyLoadingTasksCount(UiEntity* /*entity*/, int value) {
    Window* window = _window.Get();
    if (value == 0 && window != nullptr && window->IsOpened())
        window->Close();
}

} // namespace Ostrel
