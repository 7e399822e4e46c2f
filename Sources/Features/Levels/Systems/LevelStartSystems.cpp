/*
 * Watches the meta context to decide when a level loads without a button press, and turns a start
 * request into game state changes. The loading systems only ask LevelService for a level; they
 * never touch the level themselves. When LoadedLevel appears, a further system may ask for the
 * start, and the one system here that listens to the input context answers that request with
 * PreGameplay or Gameplay. Service and config pointers are null until Init has run, so Inject or
 * Init has to come before the first Execute.
 */
#include "Sources/Features/Levels/Systems/LevelStartSystems.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Config/GameStateConfig.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/Onboarding/Services/OnboardingService.h"
#include "Sources/Features/Timer/Services/TimerService.h"
#include "Sources/Generated/Input/InputMatcher.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

#include <exception>

namespace Ostrel {

LevelInMainMenuLoadSystem::LevelInMainMenuLoadSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void LevelInMainMenuLoadSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<LevelService>(), context.Resolve<GameStateConfig>());
}

// Keeps plain addresses, so the service and the config must outlive this system. Inject only looks
// the two up, which lets Init also be called directly with ready-made objects.
void LevelInMainMenuLoadSystem::Init(LevelService& levelService, const GameStateConfig& gameStateConfig) {
    _levelService = &levelService;
    _gameStateConfig = &gameStateConfig;
}

// The conditions tested in Execute can come true in either order, so both the state and the save
// wake the system. The removal of LoadedLevel wakes it too, which brings a level back behind the
// menu after an unload.
std::unique_ptr<ecs::Collector<MetaEntity>>
LevelInMainMenuLoadSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector({{MetaMatcher::GameState(), ecs::GroupEvent::Added},
                                    {MetaMatcher::SaveLoaded(), ecs::GroupEvent::Added},
                                    {MetaMatcher::LoadedLevel(), ecs::GroupEvent::Removed}});
}

// Ignores which entity fired and tests the whole situation again. If the save loads while the
// state is not yet MainMenu, that run returns, and the later GameState event makes the request.
void LevelInMainMenuLoadSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    // A load already under way, a loaded level or a loaded saga map each hold the request back;
    // without these tests a repeated event would ask for a second level.
    if (!meta.hasGameState() || meta.gameState().current != GameState::MainMenu || !meta.isSaveLoaded() ||
        !_gameStateConfig->showCurrentLevelInMainMenu || meta.hasLoadedLevel() ||
        _contexts.input().hasLevelLoading() || meta.hasLoadedSagaMap())
        return;
    _levelService->RequestLevelLoad(_levelService->GetNextLevel(ZoneListType::Default));
}

DummyLevelAutoLoadSystem::DummyLevelAutoLoadSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void DummyLevelAutoLoadSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<LevelService>(), context.Resolve<ZoneListRegistryConfig>(),
         context.Resolve<engine::Runtime>().log());
}

void DummyLevelAutoLoadSystem::Init(LevelService& levelService, const ZoneListRegistryConfig& registry,
                                    engine::Log& log) {
    _levelService = &levelService;
    _registry = &registry;
    _log = &log;
}

// ZoneList events arm the load and GameState events release it; Execute joins the two through
// _pending, as they may arrive in different steps.
std::unique_ptr<ecs::Collector<MetaEntity>>
DummyLevelAutoLoadSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector({{MetaMatcher::ZoneList(), ecs::GroupEvent::Added},
                                    {MetaMatcher::GameState(), ecs::GroupEvent::Added}});
}

void DummyLevelAutoLoadSystem::Execute(const std::vector<MetaEntity*>& entities) {
    // Only the first list of the registry counts. An empty registry or a null first entry reads as
    // not dummy, so nothing is ever armed.
    const bool dummy = !_registry->zoneLists.empty() && _registry->zoneLists.front() &&
                       _registry->zoneLists.front()->isDummy;
    // Once per run, however many tracks were made.
    for (MetaEntity* entity : entities)
        _pending = _pending || (dummy && entity->hasZoneList());
    MetaContext& meta = _contexts.meta();
    // Returning here keeps _pending set. Tracks made while the state is None arm the flag; when
    // the state later becomes MainMenu, that event carries the flag through the loop unchanged and
    // the load is requested then.
    if (!_pending || !meta.hasGameState() || meta.gameState().current == GameState::None)
        return;
    // Cleared before the attempt, so a lookup that throws is logged once and not tried again at
    // every later state change.
    _pending = false;
    try {
        _levelService->RequestLevelLoad(_levelService->Descriptor(ZoneListType::Default, 0, 0));
    } catch (const std::exception& error) {
        _log->Error(kLogSource, "the dummy track's first level cannot load: {}", error.what());
    }
}

SkipMainMenuOnFirstLevelSystem::SkipMainMenuOnFirstLevelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta()) {}

void SkipMainMenuOnFirstLevelSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<LevelService>(), context.Resolve<OnboardingService>(),
         context.Resolve<GameStateConfig>(), context.Resolve<engine::Runtime>().log());
}

void SkipMainMenuOnFirstLevelSystem::Init(LevelService& levelService, OnboardingService& onboarding,
                                          const GameStateConfig& gameStateConfig, engine::Log& log) {
    _levelService = &levelService;
    _onboarding = &onboarding;
    _gameStateConfig = &gameStateConfig;
    _log = &log;
}

std::unique_ptr<ecs::Collector<MetaEntity>>
SkipMainMenuOnFirstLevelSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::GameState(), ecs::GroupEvent::Added);
}

// The trigger fires for every added game state; only an entity whose state is MainMenu at this
// point reaches Execute.
bool SkipMainMenuOnFirstLevelSystem::Filter(MetaEntity& entity) {
    return entity.hasGameState() && entity.gameState().current == GameState::MainMenu;
}

// Requests the load and leaves the game state alone; the state moves on only when the loaded level
// is started. If the lookup throws, the error is logged and no load is requested, so the player
// stays in the main menu.
void SkipMainMenuOnFirstLevelSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    if (!_gameStateConfig->skipMainMenuAtFirstLevel || _onboarding->IsTutorialFinished(kFirstTutorialKey))
        return;
    try {
        _levelService->RequestLevelLoad(_levelService->GetNextLevel(ZoneListType::Default));
    } catch (const std::exception& error) {
        _log->Error(kLogSource, "the first level cannot load: {}", error.what());
    }
}

OnLevelLoadLevelStartRequestSystem::OnLevelLoadLevelStartRequestSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta()) {}

void OnLevelLoadLevelStartRequestSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<LevelService>(), context.Resolve<GameStateConfig>());
}

void OnLevelLoadLevelStartRequestSystem::Init(LevelService& levelService,
                                              const GameStateConfig& gameStateConfig) {
    _levelService = &levelService;
    _gameStateConfig = &gameStateConfig;
}

std::unique_ptr<ecs::Collector<MetaEntity>>
OnLevelLoadLevelStartRequestSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::LoadedLevel(), ecs::GroupEvent::Added);
}

// Only one combination makes no request: autoStartLevel off with showCurrentLevelInMainMenu on.
// The level then waits until PlayButton::Click asks for the start.
void OnLevelLoadLevelStartRequestSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    if (_gameStateConfig->autoStartLevel || !_gameStateConfig->showCurrentLevelInMainMenu)
        _levelService->RequestLevelStart();
}

LevelStartSystem::LevelStartSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts) {}

void LevelStartSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<GameStateService>(), context.Resolve<TimerService>());
}

void LevelStartSystem::Init(GameStateService& gameStateService, TimerService& timerService) {
    _gameStateService = &gameStateService;
    _timerService = &timerService;
}

std::unique_ptr<ecs::Collector<InputEntity>>
LevelStartSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::LevelStartRequest(), ecs::GroupEvent::Added);
}

// Reads the track from the loaded zone, and a missing zone or a null list both end up as a null
// track. The state is chosen once per run, however many start requests were collected.
void LevelStartSystem::Execute(const std::vector<InputEntity*>& entities) {
    MetaContext& meta = _contexts.meta();
    const ZoneList* track = meta.hasLoadedZone() ? meta.loadedZone().zoneList.get() : nullptr;
    if (track != nullptr && track->autoEnterGameplay) {
        // A delay of 2 requests PreGameplay now and Gameplay when the timer fires. A delay of 0 or
        // less requests Gameplay directly and skips PreGameplay.
        if (track->gameplayEnterDelay > 0.0f) {
            _gameStateService->RequestStateChange(GameState::PreGameplay);
            // The callback copies the service pointer instead of capturing this, so it does not
            // depend on the system still existing. The service itself must be alive when the timer
            // fires.
            GameStateService* gameState = _gameStateService;
            _timerService->SetTimer(track->gameplayEnterDelay,
                                    [gameState] { gameState->RequestStateChange(GameState::Gameplay); });
        } else {
            _gameStateService->RequestStateChange(GameState::Gameplay);
        }
    } else {
        // A standalone level, and a track that does not enter gameplay by
        // itself (warned when the tracks are made), wait in PreGameplay.
        _gameStateService->RequestStateChange(GameState::PreGameplay);
    }
    // Every collected request is marked, not just the first, because all of them were answered by
    // the one state change above.
    for (InputEntity* entity : entities)
        entity->isDestroyed(true);
}

} // namespace Ostrel
