/*
 * Turns presses of the level buttons into requests to LevelService, GameStateService and the input
 * context; no level is loaded or unloaded in the click handlers themselves. Injection runs Init,
 * which stores the services and then hooks the sibling ButtonWrapper, whose submit calls Click.
 * The simpler buttons make a single request, while Continue and Play first read the loaded zone
 * and level from the meta context to choose the target.
 */
#include "Sources/Features/Levels/Views/LevelButtons.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Config/GameStateConfig.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"

#include <stdexcept>

namespace Ostrel {

// Each button's Init ends with this call. The early return keeps a repeated Init from adding the
// handler twice, which would run Click twice per press. A missing ButtonWrapper is only warned
// about, and the view stays without a handler.
void LevelButtonBase::HookButton(std::string_view logSource) {
    if (_button)
        return;
    auto* button = gameObject().GetComponent<ButtonWrapper>();
    if (button == nullptr) {
        runtime().log().Warning(logSource, "'{}' has no ButtonWrapper; it cannot be pressed",
                                gameObject().name());
        return;
    }
    _button = engine::Ref<ButtonWrapper>(*button);
    button->onSubmit.Add(ActionWrapper::Action(this, &LevelButtonBase::Click));
}

// The action is built from the same object and method as in HookButton, so that Remove can match
// the one that was added. Left in place, it would call into a destroyed view.
void LevelButtonBase::OnDestroy() {
    if (ButtonWrapper* button = _button.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &LevelButtonBase::Click));
    _button = nullptr;
}

// Continue

void ContinueGameRequestButton::DescribeFields(engine::FieldTable<ContinueGameRequestButton>& fields) {
    fields.Add("requestLevelInfo", &ContinueGameRequestButton::requestLevelInfo,
               "Opens the info window of the level to play once the main menu shows");
}

void ContinueGameRequestButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<LevelService>(), context.Resolve<GameStateService>(),
         context.Resolve<GameStateConfig>());
}

// Hooks the button last, so that a submit finds all four pointers set.
void ContinueGameRequestButton::Init(Contexts& contexts, LevelService& levelService,
                                     GameStateService& gameStateService,
                                     const GameStateConfig& gameStateConfig) {
    _contexts = &contexts;
    _levelService = &levelService;
    _gameStateService = &gameStateService;
    _gameStateConfig = &gameStateConfig;
    HookButton(kLogSource);
}

void ContinueGameRequestButton::Click() {
    // Init sets the pointers together, so this one test stands for all of them.
    if (_contexts == nullptr)
        return;
    MetaContext& meta = _contexts->meta();
    // Without a loaded level there is nothing to continue from: the menu only.
    if (!meta.hasLoadedZone() || !meta.hasLoadedLevel()) {
        _gameStateService->RequestStateChange(GameState::MainMenu);
        return;
    }
    const LevelDescriptor played = LevelDescriptor::FromConfigs(
        meta.loadedZone().zoneList, meta.loadedZone().value, meta.loadedLevel().value);
    MetaEntity* track = nullptr;
    try {
        // A track that cannot be looked up must not trap the player at the end of a run, so the
        // failure is logged and the main menu is requested instead.
        track = &_levelService->ZoneListEntity(played.zoneListType());
    } catch (const std::runtime_error& error) {
        runtime().log().Error(kLogSource, "cannot continue: {}; back to the main menu", error.what());
        _gameStateService->RequestStateChange(GameState::MainMenu);
        return;
    }
    if (track->zoneList().value && track->zoneList().value->isDummy) {
        // A dummy track plays on; the new level's start moves the state on.
        _levelService->RequestLevelLoad(played.zoneList->GetNextLevel(played));
        return;
    }
    // Any one of these rules out the map: no zone config, a zone without a map, a track that
    // ignores maps, or the automatic map switched off. No map load follows to remove the level, so
    // the unload is requested here.
    if (!played.zoneConfig || played.zoneConfig->sagaMap.empty() || track->isSagaMapIgnored() ||
        !_gameStateConfig->autoShowSagaMap) {
        _gameStateService->RequestStateChange(GameState::MainMenu);
        _levelService->RequestLevelUnload();
        return;
    }
    // The target stays the level just played unless the run was won. Without a result the player
    // left midway, so PlayerExit is recorded and the same level is offered again; Success moves on
    // to the level after it; any other result keeps the played one.
    LevelDescriptor target = played;
    if (!meta.hasGameResult())
        _gameStateService->RequestGameResultChange(GameResult::PlayerExit);
    else if (meta.gameResult().value == GameResult::Success)
        target = _levelService->GetNextLevel(played);
    // The map load unloads the level.
    _contexts->input().CreateEntity()->AddSagaMapLoadRequest(target.zoneList, target.zoneConfig);
    _gameStateService->RequestStateChange(GameState::MainMenu);
    // Uses the same target as the map request, so after a win the window describes the next level
    // and not the finished one.
    if (requestLevelInfo)
        _contexts->input().CreateEntity()->AddLevelInfoRequest(target);
}

// Play

void PlayButton::DescribeFields(engine::FieldTable<PlayButton>& fields) {
    fields.Add("zoneListType", &PlayButton::zoneListType, "The track whose furthest level is played");
}

void PlayButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<LevelService>(), context.Resolve<GameStateConfig>());
}

void PlayButton::Init(Contexts& contexts, LevelService& levelService,
                      const GameStateConfig& gameStateConfig) {
    _contexts = &contexts;
    _levelService = &levelService;
    _gameStateConfig = &gameStateConfig;
    HookButton(kLogSource);
}

// Tries three choices in order: start the level already behind the menu, load the one after the
// loaded level, or load the furthest one of the button's track.
void PlayButton::Click() {
    if (_contexts == nullptr)
        return;
    MetaContext& meta = _contexts->meta();
    // The level is already there and OnLevelLoadLevelStartRequestSystem may have left it waiting,
    // so only the start is missing.
    if (_gameStateConfig->showCurrentLevelInMainMenu && meta.hasLoadedLevel()) {
        _levelService->RequestLevelStart();
        return;
    }
    try {
        if (meta.hasLoadedLevel() && meta.hasLoadedZone()) {
            // Follows the track of the loaded level, which may differ from zoneListType; that
            // field matters only for the fallback below.
            const LevelDescriptor next = _levelService->GetNextLevel(LevelDescriptor::FromConfigs(
                meta.loadedZone().zoneList, meta.loadedZone().value, meta.loadedLevel().value));
            // The level after a replayed one may still be locked: then the furthest one.
            if (!next.IsStandaloneLevel() && _levelService->IsLevelUnlocked(next)) {
                _levelService->RequestLevelLoad(next);
                return;
            }
        }
        _levelService->RequestLevelLoad(_levelService->GetNextLevel(zoneListType));
    } catch (const std::runtime_error& error) {
        runtime().log().Error(kLogSource, "cannot play: {}", error.what());
    }
}

// Load next

void LoadNextLevelButton::DescribeFields(engine::FieldTable<LoadNextLevelButton>& fields) {
    fields.Add("zoneListType", &LoadNextLevelButton::zoneListType, "The track whose furthest level loads");
}

void LoadNextLevelButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<LevelService>());
}

void LoadNextLevelButton::Init(LevelService& levelService) {
    _levelService = &levelService;
    HookButton(kLogSource);
}

// Unlike Play, this takes no account of a loaded level: the track alone decides what loads. A
// failed lookup is logged and leaves everything as it was.
void LoadNextLevelButton::Click() {
    if (_levelService == nullptr)
        return;
    try {
        _levelService->RequestLevelLoad(_levelService->GetNextLevel(zoneListType));
    } catch (const std::runtime_error& error) {
        runtime().log().Error(kLogSource, "cannot load the next level: {}", error.what());
    }
}

// Restart

void RestartLevelButton::DescribeFields(engine::FieldTable<RestartLevelButton>&) {}

void RestartLevelButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<LevelService>());
}

void RestartLevelButton::Init(LevelService& levelService) {
    _levelService = &levelService;
    HookButton(kLogSource);
}

// Does nothing before injection. Whether a level is loaded is not checked here.
void RestartLevelButton::Click() {
    if (_levelService != nullptr)
        _levelService->RequestLevelRestart();
}

} // namespace Ostrel
