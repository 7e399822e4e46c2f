/*
 * Keeps the stack of open windows and carries out the requests to change it. Views and the
 * game-state system create input entities that hold a window; the open and close systems react to
 * those, edit the stack, move the current flag and the Opened flag, then destroy the request. The
 * stack is one vector shared by pointer through a component of the UI context, with the topmost
 * window at the back.
 */
#include "Sources/Features/Ui/Windows/Systems/WindowSystems.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Input/InputMatcher.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

#include <algorithm>

namespace Ostrel {

namespace {

using Stack = std::shared_ptr<std::vector<UiEntity*>>;

// The run's one stack list; made here should the initialize pass not have run.
Stack StackOf(UiContext& ui) {
    if (!ui.hasWindowStack() || ui.windowStack().value == nullptr)
        ui.ReplaceWindowStack(std::make_shared<std::vector<UiEntity*>>());
    return ui.windowStack().value;
}

// Removes all occurrences and does nothing when the window is not in the list, so callers need not
// check first.
void Erase(std::vector<UiEntity*>& stack, const UiEntity* window) {
    stack.erase(std::remove(stack.begin(), stack.end(), window), stack.end());
}

// A request that names no window, or a destroyed one, changes nothing.
bool IsLiveWindow(const UiEntity* window) {
    return window != nullptr && window->isEnabled();
}

bool Contains(const std::vector<GameState>& states, GameState state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

} // namespace

// Puts in a fresh list even if one exists, so nothing stacked earlier carries over.
void WindowStackInitSystem::Initialize() {
    _contexts.ui().ReplaceWindowStack(std::make_shared<std::vector<UiEntity*>>());
}

OnGameStateChangeWindowCloseSystem::OnGameStateChangeWindowCloseSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

std::unique_ptr<ecs::Collector<MetaEntity>>
OnGameStateChangeWindowCloseSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::GameState(), ecs::GroupEvent::Added);
}

bool OnGameStateChangeWindowCloseSystem::Filter(MetaEntity& entity) {
    return entity.hasGameState();
}

void OnGameStateChangeWindowCloseSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    // The state can be gone by the time the collected change is handled, so it is looked up again
    // here.
    if (!meta.hasGameState())
        return;
    const GameState current = meta.gameState().current;
    const GameState previous = meta.gameState().previous;
    // A copy: the requests only change the stack in the window systems that follow.
    const std::vector<UiEntity*> stacked = *StackOf(_contexts.ui());
    for (UiEntity* window : stacked) {
        // A window without the component, or with a null list, skips this test and falls through
        // to the close request.
        if (IsLiveWindow(window) && window->hasCrossGameStateWindow() &&
            window->crossGameStateWindow().value != nullptr) {
            const std::vector<GameState>& states = *window->crossGameStateWindow().value;
            // Both ends of the change must be listed. A window listing X and Y stays for X to Y,
            // but a change from X to Z closes it, as does one from Z to X.
            if (Contains(states, previous) && Contains(states, current))
                continue;
        }
        // Nothing is closed here; WindowCloseSystem does it and also drops requests for windows
        // that are no longer live.
        _contexts.input().CreateEntity()->AddWindowCloseRequest(window);
    }
}

WindowOpenSystem::WindowOpenSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts) {}

std::unique_ptr<ecs::Collector<InputEntity>>
WindowOpenSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::WindowOpenRequest(), ecs::GroupEvent::Added);
}

bool WindowOpenSystem::Filter(InputEntity& entity) {
    return entity.hasWindowOpenRequest();
}

void WindowOpenSystem::Execute(const std::vector<InputEntity*>& entities) {
    UiContext& ui = _contexts.ui();
    for (InputEntity* request : entities) {
        UiEntity* window = request->windowOpenRequest().value;
        if (IsLiveWindow(window)) {
            Stack stack = StackOf(ui);
            // Erasing before the push keeps a window in the stack at most once. Opening A in [A,
            // B, C] gives [B, C, A].
            Erase(*stack, window);
            stack->push_back(window);
            // The old holder is cleared before the new one is set. When the window is already
            // current, this order still leaves it flagged at the end.
            if (UiEntity* current = ui.currentWindowEntity())
                current->isCurrentWindow(false);
            window->isCurrentWindow(true);
            window->isOpened(true);
            // The vector was edited in place, so the same pointer is put back to mark the
            // component as replaced; listeners to the stack rely on that.
            ui.ReplaceWindowStack(stack);
        }
        // Runs for ignored requests too, otherwise they would stay behind in the input context.
        request->Destroy();
    }
}

WindowCloseSystem::WindowCloseSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts) {}

std::unique_ptr<ecs::Collector<InputEntity>>
WindowCloseSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::WindowCloseRequest(), ecs::GroupEvent::Added);
}

bool WindowCloseSystem::Filter(InputEntity& entity) {
    return entity.hasWindowCloseRequest();
}

void WindowCloseSystem::Execute(const std::vector<InputEntity*>& entities) {
    UiContext& ui = _contexts.ui();
    for (InputEntity* request : entities) {
        UiEntity* window = request->windowCloseRequest().value;
        if (IsLiveWindow(window)) {
            Stack stack = StackOf(ui);
            Erase(*stack, window);
            // Closing a window further down leaves the current one alone. Closing C in [A, B, C]
            // while C is current makes B current; closing A there changes no current flag.
            if (window->isCurrentWindow()) {
                window->isCurrentWindow(false);
                // With the last window gone there is no successor, and no window is current.
                if (!stack->empty())
                    stack->back()->isCurrentWindow(true);
            }
            window->isOpened(false);
            ui.ReplaceWindowStack(stack);
        }
        request->Destroy();
    }
}

} // namespace Ostrel
