/*
 * Turns loading components and game state changes into task entities, then boils those entities
 * down to one number. The reactive systems watch the input and meta contexts and hand tasks to the
 * loading service, which stores them on UI entities. The check system polls these entities,
 * destroys the finished ones and publishes the rest as the loading tasks count. The two halves
 * share nothing but the entities in the UI context.
 */
#include "Sources/Features/Ui/Loading/Systems/LoadingSystems.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Loading/Services/LoadingService.h"
#include "Sources/Generated/Input/InputMatcher.h"
#include "Sources/Generated/Meta/MetaMatcher.h"
#include "Sources/Generated/Ui/UiMatcher.h"

namespace Ostrel {

// The matcher is kept by reference, so it has to outlive the system.
LoadingOnInputTaskSystem::LoadingOnInputTaskSystem(Contexts& contexts,
                                                   const ecs::Matcher<InputEntity>& component)
    : ReactiveSystem(contexts.input())
    , _component(component) {}

void LoadingOnInputTaskSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<LoadingService>());
}

std::unique_ptr<ecs::Collector<InputEntity>>
LoadingOnInputTaskSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(_component, ecs::GroupEvent::Added);
}

void LoadingOnInputTaskSystem::Execute(const std::vector<InputEntity*>& entities) {
    // Without injection (a world that has no loading service) there is nothing to cover.
    if (_loadingService == nullptr)
        return;
    // The component is unique: the collected entity is its one holder.
    if (auto task = TaskOf(*entities.front()))
        _loadingService->AddLoadingTask(task);
}

LoadingOnSagaMapLoadSystem::LoadingOnSagaMapLoadSystem(Contexts& contexts)
    : LoadingOnInputTaskSystem(contexts, InputMatcher::SagaMapLoading()) {}

LoadingOnLevelLoadSystem::LoadingOnLevelLoadSystem(Contexts& contexts)
    : LoadingOnInputTaskSystem(contexts, InputMatcher::LevelLoading()) {}

LoadingOnLevelUnloadSystem::LoadingOnLevelUnloadSystem(Contexts& contexts)
    : LoadingOnInputTaskSystem(contexts, InputMatcher::LevelUnloading()) {}

LoadingOnGameStateChangeSystem::LoadingOnGameStateChangeSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta()) {}

void LoadingOnGameStateChangeSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<LoadingService>(), context.Resolve<engine::Runtime>());
}

void LoadingOnGameStateChangeSystem::Init(LoadingService& loadingService, engine::Runtime& runtime) {
    _loadingService = &loadingService;
    _runtime = &runtime;
}

std::unique_ptr<ecs::Collector<MetaEntity>>
LoadingOnGameStateChangeSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::GameState(), ecs::GroupEvent::Added);
}

// The wait is a plain delay wrapped as a task, so it is counted like real loading work. Unscaled
// time lets it end even while the game is paused.
void LoadingOnGameStateChangeSystem::AddWait() {
    if (_loadingService == nullptr || _runtime == nullptr)
        return; // not injected: a world without the loading service
    _loadingService->AddLoadingTask(std::make_shared<engine::Task<>>(
        _runtime->Delay(kGameStateLoadingSeconds, engine::TimeKind::Unscaled)));
}

void LoadingOnGameStateChangeSystem::Execute(const std::vector<MetaEntity*>& entities) {
    for (MetaEntity* entity : entities) {
        const GameState current = entity->gameState().current;
        const GameState previous = entity->gameState().previous;
        if (current == GameState::TitleScreen) {
            // The first entry into the title screen, at startup, comes from None and gets no wait.
            if (previous == GameState::None)
                continue;
            AddWait();
        }
        // Gameplay to MainMenu adds a wait, while Gameplay to GameOver adds none, since that is
        // still within the run.
        const bool fromRun = previous == GameState::PreGameplay || previous == GameState::Gameplay ||
                             previous == GameState::GameOver;
        if (previous == GameState::TitleScreen || (fromRun && current == GameState::MainMenu))
            AddWait();
    }
}

LoadingTaskCheckSystem::LoadingTaskCheckSystem(Contexts& contexts)
    : _contexts(contexts)
    , _tasks(contexts.ui().GetGroup(UiMatcher::LoadingTask())) {}

// Publishes a count of 0 up front, so readers find the component before any task exists.
void LoadingTaskCheckSystem::Initialize() {
    _contexts.ui().ReplaceLoadingTasksCount(0);
}

void LoadingTaskCheckSystem::Execute() {
    // The loop walks a separate buffer because Destroy takes entities out of the group.
    _tasks.GetEntities(_buffer);
    int unfinished = static_cast<int>(_buffer.size());
    for (UiEntity* entity : _buffer) {
        const auto& task = entity->loadingTask().value;
        // An entity with a null task counts as finished and is dropped too.
        if (task && task->IsPending())
            continue;
        entity->Destroy();
        --unfinished;
    }
    UiContext& ui = _contexts.ui();
    // Writes only on a change, so listeners are not told the same number every step. With three
    // tasks of which one has ended, 3 becomes 2 and is written once; the next step finds 2 again
    // and writes nothing.
    if (!ui.hasLoadingTasksCount() || ui.loadingTasksCount().value != unfinished)
        ui.ReplaceLoadingTasksCount(unfinished);
}

LoadingSystem::LoadingSystem(Contexts& contexts)
    : InjectableFeature("LoadingSystem") {
    Add(std::make_unique<LoadingOnSagaMapLoadSystem>(contexts));
    Add(std::make_unique<LoadingOnLevelLoadSystem>(contexts));
    Add(std::make_unique<LoadingOnGameStateChangeSystem>(contexts));
    // Added after the systems that register tasks, so a pass in this order counts a new task in
    // the same step.
    Add(std::make_unique<LoadingTaskCheckSystem>(contexts));
}

} // namespace Ostrel
