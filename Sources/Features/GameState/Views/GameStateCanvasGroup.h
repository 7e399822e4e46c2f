/*
 * Declares two views that follow game events through listener entities. Each has public fields
 * that configure it and private references, service or context pointers and listeners that Init
 * fills in. Copying keeps the first group and leaves the second at its defaults. Init must
 * therefore run on each instance before its event handlers are used, as they read those pointers
 * unchecked.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/GameMode/GameModeNames.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameModeListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameResultListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyLoadingTasksCountListener.h"
#include "Sources/Generated/Meta/MetaEntity.h"
#include "Sources/Generated/Ui/UiEntity.h"

#include <vector>

class Contexts;

namespace engine {
class CanvasGroup;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class GameModeService;
class GameStateService;
class Window;

// Shows its canvas group in the listed game states, optionally only once the
// loading tasks are done.
class GameStateCanvasGroup : public engine::Cloneable<GameStateCanvasGroup, engine::Behaviour>,
                             public IAnyGameStateListener,
                             public IAnyLoadingTasksCountListener,
                             public engine::IInjectable {
public:
    GameStateCanvasGroup() = default;
    // Copies the bases and the two settings only. Waiting flags, canvas reference, contexts and
    // listeners start afresh, so the copy acts on its own group and registers itself once its Init
    // runs.
    GameStateCanvasGroup(const GameStateCanvasGroup& other)
        : Cloneable(other)
        , IAnyGameStateListener(other)
        , IAnyLoadingTasksCountListener(other)
        , engine::IInjectable(other)
        , states(other.states)
        , waitForLoadingToComplete(other.waitForLoadingToComplete) {}
    GameStateCanvasGroup& operator=(const GameStateCanvasGroup&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    void OnAnyLoadingTasksCount(UiEntity* entity, int value) override;

    static void DescribeFields(engine::FieldTable<GameStateCanvasGroup>& fields);

    // An empty list matches no state, so the group is hidden on each state change.
    std::vector<GameState> states;
    // When false, state changes take effect at once, whatever the loading count is.
    bool waitForLoadingToComplete = false;

protected:
    void OnDestroy() override;

private:
    int PendingTasks() const;
    void Apply(bool show);

    // Decision held back while loading tasks are pending. At most one of the two flags is true;
    // both are false when nothing waits.
    bool _awaitingShow = false;
    bool _awaitingHide = false;
    // Empty when the object has no canvas group; Apply then does nothing.
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    Contexts* _contexts = nullptr;
    // Two listeners are needed because the state lives in the meta context and the loading count
    // in the ui context.
    ListenerEntity<MetaEntity> _stateListener;
    ListenerEntity<UiEntity> _loadingListener;
};

// Keeps the game-over window beside it open while the game is over (or just
// back in the main menu from it) with its result and in one of its modes;
// the end of loading closes it.
class GameOverWindow : public engine::Cloneable<GameOverWindow, engine::Behaviour>,
                       public IAnyGameResultListener,
                       public IAnyGameModeListener,
                       public IAnyGameStateListener,
                       public IAnyLoadingTasksCountListener,
                       public engine::IInjectable {
public:
    GameOverWindow() = default;
    // Copies the bases, the result and the modes. The window reference, the services and both
    // listeners stay empty until Init runs on the copy.
    GameOverWindow(const GameOverWindow& other)
        : Cloneable(other)
        , IAnyGameResultListener(other)
        , IAnyGameModeListener(other)
        , IAnyGameStateListener(other)
        , IAnyLoadingTasksCountListener(other)
        , engine::IInjectable(other)
        , result(other.result)
        , modes(other.modes) {}
    GameOverWindow& operator=(const GameOverWindow&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, GameStateService& gameStateService, GameModeService& gameModeService);
    void OnAnyGameResult(MetaEntity* entity, GameResult value) override;
    void OnAnyGameMode(MetaEntity* entity, GameMode current, GameMode previous) override;
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    void OnAnyLoadingTasksCount(UiEntity* entity, int value) override;
    // Closes the window unless it should be shown; false when it should.
    bool CloseWindow();

    static void DescribeFields(engine::FieldTable<GameOverWindow>& fields);

    // Has to equal the current result, except that a current result of None is accepted for any
    // value set here.
    GameResult result = GameResult::None;
    // Must contain the current game mode for the window to show; an empty list keeps it closed.
    std::vector<GameMode> modes;

protected:
    void OnDestroy() override;

private:
    bool ShouldShow() const;
    // Opens or closes the window to match ShouldShow.
    void Refresh();

    engine::Ref<Window> _window;
    GameStateService* _gameStateService = nullptr;
    GameModeService* _gameModeService = nullptr;
    // Carries the result, mode and state registrations on one entity, so destroying it ends all
    // three.
    ListenerEntity<MetaEntity> _metaListener;
    ListenerEntity<UiEntity> _loadingListener;
};

} // namespace Ostrel
