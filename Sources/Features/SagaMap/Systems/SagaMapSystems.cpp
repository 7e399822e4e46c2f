/*
 * Drives the saga map from game state changes to a loaded scene. State changes lead to request
 * entities in the input context; the load and unload systems answer them by handing a coroutine to
 * LevelService::RunChain and storing its task in a component. The waiting system polls the load
 * task and clears it when it ends. Separately, each newly loaded level is published to the UI
 * context as the map's level target. Inject or Init has to run before the systems that use
 * services execute, because they use the stored pointers directly.
 */
#include "Sources/Features/SagaMap/Systems/SagaMapSystems.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Config/GameStateConfig.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/Levels/Systems/LevelChains.h"
#include "Sources/Features/Levels/Systems/LevelStartSystems.h"
#include "Sources/Features/Onboarding/Services/OnboardingService.h"
#include "Sources/Features/SagaMap/Services/SagaMapService.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Sources/Generated/Input/InputMatcher.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

#include <exception>
#include <string>
#include <utility>

namespace Ostrel {
namespace {

// The map chain: after the delay, the level's unload (its reset included)
// and then the map's load. A failed level unload is logged once and the map
// still loads, so the player is not left without a screen.
engine::Task<> SagaMapLoadChain(LevelService& levels, SagaMapService& sagaMap, engine::Log& log,
                                std::shared_ptr<ZoneConfig> zone) {
    co_await levels.runtime().WaitForRealSeconds(kLevelChainDelaySeconds);
    // C++ forbids co_await inside a catch block, so the handler only keeps the message and the
    // chain goes on after it.
    std::string unloadError;
    try {
        co_await levels.UnloadLevel();
    } catch (const std::exception& error) {
        unloadError = error.what();
    }
    if (!unloadError.empty())
        log.Error(SagaMapLoadSystem::kLogSource, "the level did not unload before the map: {}", unloadError);
    // A failure here is not caught: it fails the chain's task, and WaitForSagaMapLoadSystem logs
    // it.
    co_await sagaMap.LoadSagaMap(std::move(zone));
}

} // namespace

// Initial load

InitialSagaMapLoadSystem::InitialSagaMapLoadSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void InitialSagaMapLoadSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<SagaMapService>(), context.Resolve<GameStateConfig>(),
         context.Resolve<OnboardingService>());
}

// Keeps addresses only, so all three objects must outlive this system.
void InitialSagaMapLoadSystem::Init(SagaMapService& sagaMapService, const GameStateConfig& gameStateConfig,
                                    OnboardingService& onboarding) {
    _sagaMapService = &sagaMapService;
    _gameStateConfig = &gameStateConfig;
    _onboarding = &onboarding;
}

std::unique_ptr<ecs::Collector<MetaEntity>>
InitialSagaMapLoadSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    // The save and the game state may arrive in either order. Both trigger the system and Execute
    // checks both, so the later one does the work.
    return context.CreateCollector({{MetaMatcher::SaveLoaded(), ecs::GroupEvent::Added},
                                    {MetaMatcher::GameState(), ecs::GroupEvent::Added}});
}

// Passes when the title screen was just left, or, with skipTitleScreen set, when the game went
// straight from None to a real state. None to None fails, and so does a change between two other
// states, so returning to a state later in play does not load the map again.
bool InitialSagaMapLoadSystem::StateCheckPasses() {
    MetaContext& meta = _contexts.meta();
    if (!meta.hasGameState())
        return false;
    const auto& state = meta.gameState();
    return state.previous == GameState::TitleScreen ||
           (_gameStateConfig->skipTitleScreen && state.previous == GameState::None &&
            state.current != GameState::None);
}

void InitialSagaMapLoadSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    if (!meta.isSaveLoaded() || !StateCheckPasses() || !_gameStateConfig->autoShowSagaMap)
        return;
    // A level started from the title screen (the console can) would be
    // unloaded by the map's load.
    if (meta.hasLoadedLevel() || _contexts.input().hasLevelLoading())
        return;
    // Until the first tutorial is finished, this setting keeps the system from publishing a zone
    // or requesting a map.
    if (_gameStateConfig->skipMainMenuAtFirstLevel && !_onboarding->IsTutorialFinished(kFirstTutorialKey))
        return;
    MetaEntity* track = ContextsExtensions::GetEntityWithZoneList(meta, ZoneListType::Default);
    if (track == nullptr || !track->hasMaxUnlockedZone() || !track->zoneList().value)
        return;
    const std::shared_ptr<ZoneList> zoneList = track->zoneList().value;
    const std::shared_ptr<ZoneConfig> zone = track->maxUnlockedZone().value;
    // The zone is published even when it names no map scene; only the request depends on that.
    // SagaMapLoadSystem writes the zone again when it accepts the request.
    meta.ReplaceLoadedZone(zone, track->maxUnlockedZone().index, zoneList);
    if (zone && !zone->sagaMap.empty())
        _sagaMapService->RequestSagaMapLoad(zoneList, zone);
}

// Title screen unload

OnTitleScreenSagaMapUnloadSystem::OnTitleScreenSagaMapUnloadSystem(Contexts& contexts)
    : EnterGameStateSystem(contexts, GameState::TitleScreen) {}

void OnTitleScreenSagaMapUnloadSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<SagaMapService>());
}

// With no previous state there is no map from earlier play to remove. From any other state the
// request is made without looking for a map, since SagaMapUnloadSystem drops it when none is
// loaded.
void OnTitleScreenSagaMapUnloadSystem::OnEnter(GameState previous) {
    if (previous != GameState::None)
        _sagaMapService->RequestSagaMapUnload();
}

// Load

SagaMapLoadSystem::SagaMapLoadSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts) {}

void SagaMapLoadSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<LevelService>(), context.Resolve<SagaMapService>(),
         context.Resolve<engine::Runtime>().log());
}

void SagaMapLoadSystem::Init(LevelService& levelService, SagaMapService& sagaMapService, engine::Log& log) {
    _levelService = &levelService;
    _sagaMapService = &sagaMapService;
    _log = &log;
}

std::unique_ptr<ecs::Collector<InputEntity>>
SagaMapLoadSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::SagaMapLoadRequest(), ecs::GroupEvent::Added);
}

void SagaMapLoadSystem::Execute(const std::vector<InputEntity*>& entities) {
    // Requests collected together count as one: the first is used and the others are passed over.
    // The list must not be empty.
    const auto& request = entities.front()->sagaMapLoadRequest();
    // Shared pointers are copied out of the component, because the chain needs the zone after the
    // request entity may be gone.
    const std::shared_ptr<ZoneList> zoneList = request.zoneList;
    const std::shared_ptr<ZoneConfig> zone = request.zone;
    if (!zoneList)
        return;
    MetaContext& meta = _contexts.meta();
    MetaEntity* track = ContextsExtensions::GetEntityWithZoneList(meta, zoneList->type);
    // Only a track flagged as ignored drops the request, and without a log entry; a list that has
    // no track entity still loads.
    if (track != nullptr && track->isSagaMapIgnored())
        return;
    const int zoneIndex = zoneList->GetZoneIndex(zone);
    // Refuses a missing zone, a zone without a scene name, and a zone for which the list gives a
    // negative index. This comes before ReplaceLoadedZone, so a refused request leaves the
    // published zone as it was.
    if (!zone || zone->sagaMap.empty() || zoneIndex < 0) {
        // Unloading the level for a map that cannot load would leave no screen.
        _log->Error(kLogSource, "refused to load a map: zone {} of track {} names no saga map", zoneIndex,
                    ToString(zoneList->type));
        return;
    }
    // The buttons, the camera and the open-map button read the zone shown.
    meta.ReplaceLoadedZone(zone, zoneIndex, zoneList);
    // The chain can run on after Execute returns, so the lambda captures the services themselves
    // and not this system; they must outlive the chain. The zone is captured by value, which keeps
    // it alive until the load is done with it.
    LevelService& levels = *_levelService;
    SagaMapService& sagaMap = *_sagaMapService;
    engine::Log& log = *_log;
    engine::Task<> chain = levels.RunChain(
        [&levels, &sagaMap, &log, zone] { return SagaMapLoadChain(levels, sagaMap, log, zone); });
    // There is one such component, so a newer load takes the place of an earlier one and the
    // waiting system then watches the newer task.
    _contexts.input().ReplaceSagaMapLoading(std::make_shared<engine::Task<>>(std::move(chain)));
}

// Unload

SagaMapUnloadSystem::SagaMapUnloadSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts) {}

void SagaMapUnloadSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<LevelService>(), context.Resolve<SagaMapService>());
}

void SagaMapUnloadSystem::Init(LevelService& levelService, SagaMapService& sagaMapService) {
    _levelService = &levelService;
    _sagaMapService = &sagaMapService;
}

std::unique_ptr<ecs::Collector<InputEntity>>
SagaMapUnloadSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::SagaMapUnloadRequest(), ecs::GroupEvent::Added);
}

void SagaMapUnloadSystem::Execute(const std::vector<InputEntity*>& /*entities*/) {
    // Checked when the request is handled; the service checks again when the chain runs, as the
    // map may be gone by then.
    if (!_contexts.meta().hasLoadedSagaMap())
        return;
    SagaMapService& sagaMap = *_sagaMapService;
    // In line with the level and map chains, so an unload never overlaps a load.
    engine::Task<> chain = _levelService->RunChain([&sagaMap] { return sagaMap.UnloadSagaMap(); });
    _contexts.input().ReplaceSagaMapUnloading(std::make_shared<engine::Task<>>(std::move(chain)));
}

// Wait

void WaitForSagaMapLoadSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<engine::Runtime>().log());
}

// Polls without blocking: a pending task is left for the next run, and a finished one is handled
// once, because its component is removed.
void WaitForSagaMapLoadSystem::Execute() {
    InputContext& input = _contexts.input();
    if (!input.hasSagaMapLoading())
        return;
    const std::shared_ptr<engine::Task<>> task = input.sagaMapLoading().task;
    if (task && task->IsPending())
        return;
    // A component without a task counts as a failure, with a message of its own.
    const bool failed = !task || task->IsFailed();
    const std::string error = task ? task->error() : std::string("there is no task");
    // Removed after success and failure alike, so a failed load does not stay marked as loading.
    // The message was copied before this, and the local pointer keeps the task alive.
    input.RemoveSagaMapLoading();
    if (failed)
        _log->Error(kLogSource, "the saga map did not load: {}", error);
}

// Level target

SagaMapPreviousZoneLevelTargetSystem::SagaMapPreviousZoneLevelTargetSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

std::unique_ptr<ecs::Collector<MetaEntity>>
SagaMapPreviousZoneLevelTargetSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::LoadedLevel(), ecs::GroupEvent::Added);
}

void SagaMapPreviousZoneLevelTargetSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    // The level may have been unloaded between the trigger and this run.
    if (!meta.hasLoadedLevel())
        return;
    // With zone index 2 and level index 5 the target is the zone's list, 2 and 5. Without a loaded
    // zone it is a null list, 0 and 5, so readers must check the list before trusting the zone
    // index.
    const bool zone = meta.hasLoadedZone();
    _contexts.ui().ReplaceSagaMapLevelTarget(zone ? meta.loadedZone().zoneList : nullptr,
                                             zone ? meta.loadedZone().index : 0, meta.loadedLevel().index);
}

} // namespace Ostrel
