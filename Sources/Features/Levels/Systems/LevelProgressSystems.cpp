/*
 * Carries each track's progress from storage to meta entities and back, and measures the ship's
 * way along the course. Loading the save builds a zone-list entity per track that has zones,
 * holding its furthest unlocked zone and level. A successful result moves those two components
 * forward, and replacing the level component in turn triggers the write to storage and a save
 * request. The reactive systems hold null pointers until Inject or Init has run, so that must come
 * before their first Execute.
 */
#include "Sources/Features/Levels/Systems/LevelProgressSystems.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Config/GameStateConfig.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/Saves/SaveKeys.h"
#include "Sources/Features/Saves/Services/IStorageService.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Ostrel {
namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// newly added result. The final return covers values outside the enum.
std::string_view ResultName(GameResult result) {
    switch (result) {
    case GameResult::None:
        return "None";
    case GameResult::Success:
        return "Success";
    case GameResult::Failure:
        return "Failure";
    case GameResult::Restart:
        return "Restart";
    case GameResult::PlayerExit:
        return "PlayerExit";
    }
    return "unknown";
}

} // namespace

InitializeZoneListRegistrySystem::InitializeZoneListRegistrySystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void InitializeZoneListRegistrySystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<ZoneListRegistryConfig>(), context.Resolve<IStorageService>(),
         context.Resolve<GameStateConfig>(), context.Resolve<engine::Runtime>().log());
}

// Keeps addresses only, so the objects passed in must outlive the system.
void InitializeZoneListRegistrySystem::Init(const ZoneListRegistryConfig& registry, IStorageService& storage,
                                            const GameStateConfig& gameStateConfig, engine::Log& log) {
    _registry = &registry;
    _storage = &storage;
    _gameStateConfig = &gameStateConfig;
    _log = &log;
}

std::unique_ptr<ecs::Collector<MetaEntity>>
InitializeZoneListRegistrySystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::SaveLoaded(), ecs::GroupEvent::Added);
}

bool InitializeZoneListRegistrySystem::Filter(MetaEntity& entity) {
    return entity.isSaveLoaded();
}

void InitializeZoneListRegistrySystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    bool hasDefault = false;
    for (const auto& list : _registry->zoneLists) {
        if (!list || list->zones.empty())
            continue; // refused when the registry loaded; kept out of the way here
        // Reached only by lists that have zones, so a Default track without zones counts as
        // missing and leads to the error below.
        hasDefault = hasDefault || list->type == ZoneListType::Default;
        // Loading a save again must not leave two entities for one track, since lookups go by
        // type. If the registry names a type twice, the later list replaces the earlier one.
        if (MetaEntity* old = ContextsExtensions::GetEntityWithZoneList(meta, list->type))
            old->Destroy();
        MetaEntity* entity = meta.CreateEntity();
        entity->AddZoneList(list->type, list);
        if (_gameStateConfig->showCurrentLevelInMainMenu)
            entity->isSagaMapIgnored(true);
        // A key that was never stored reads as 0, so a fresh save starts at the first level of the
        // first zone.
        const int storedZone = _storage->GetInt(SaveKeys::GetMaxUnlockedZoneKey(list->type), 0);
        const int storedLevel = _storage->GetInt(SaveKeys::GetMaxUnlockedLevelKey(list->type), 0);
        std::shared_ptr<ZoneConfig> zone = list->GetZoneConfig(storedZone);
        entity->ReplaceMaxUnlockedZone(zone, storedZone);
        // A stored position past the end of the zone falls back to its last level: 7 in a zone of
        // 5 levels becomes 4.
        const int level = std::clamp(storedLevel, 0, zone->levelCount() - 1);
        // Setting this component also triggers SaveLevelSystem, so a clamped position finds its
        // way back to storage.
        entity->ReplaceMaxUnlockedLevel(zone->GetLevelConfig(level), level);
        if (!list->autoEnterGameplay)
            _log->Warning(
                kLogSource,
                "the track {} ({}) does not enter gameplay by itself: its levels stay in PreGameplay "
                "until something requests Gameplay",
                ToString(list->type), list->id());
    }
    if (!hasDefault)
        _log->Error(kLogSource,
                    "the registry \"{}\" has no track of type Default, which the level systems need",
                    _registry->id());
}

IncrementMaxUnlockedLevelSystem::IncrementMaxUnlockedLevelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void IncrementMaxUnlockedLevelSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<LevelService>(), context.Resolve<engine::Runtime>().log());
}

std::unique_ptr<ecs::Collector<MetaEntity>>
IncrementMaxUnlockedLevelSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::GameResult(), ecs::GroupEvent::Added);
}

bool IncrementMaxUnlockedLevelSystem::Filter(MetaEntity& entity) {
    return entity.hasGameResult();
}

void IncrementMaxUnlockedLevelSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    // Logged ahead of the checks below, so failures, restarts and exits show up too, not just the
    // wins that can unlock something.
    if (meta.hasGameResult() && meta.hasLoadedLevel() && meta.loadedLevel().value)
        _log->Info(kLogSource, "GameResult {} on the level of scene {}", ResultName(meta.gameResult().value),
                   meta.loadedLevel().value->sceneName);
    if (!meta.hasGameResult() || meta.gameResult().value != GameResult::Success || !meta.hasLoadedZone() ||
        !meta.hasLoadedLevel())
        return;
    const LoadedZoneComponent& loadedZone = meta.loadedZone();
    const LoadedLevelComponent& loadedLevel = meta.loadedLevel();
    // A standalone level played after a track level leaves the track's zone
    // loaded; its win is no step along the track.
    if (!loadedZone.value || loadedZone.value->GetLevelConfig(loadedLevel.index) != loadedLevel.value)
        return;
    MetaEntity* entity = ContextsExtensions::GetEntityWithZoneList(meta, loadedZone.zoneList->type);
    if (entity == nullptr)
        return;
    const int zoneIndex = loadedZone.index;
    const int maxZone = entity->maxUnlockedZone().index;
    // Replaying an older level changes nothing. With zone 1 level 2 as the furthest, a win in zone
    // 0 or on zone 1 level 1 stops here, while a win on zone 1 level 2 goes on.
    if (zoneIndex < maxZone || (zoneIndex == maxZone && loadedLevel.index < entity->maxUnlockedLevel().index))
        return;
    // Counted from the level just won, not from the old maximum: with level 1 as the furthest, a
    // win on level 4 of a longer zone unlocks level 5. On the track's last level GetNextLevel
    // returns that same level, so the maximum stays put.
    const LevelDescriptor next = _levelService->GetNextLevel(
        LevelDescriptor::FromIndices(entity->zoneList().value, zoneIndex, loadedLevel.index));
    entity->ReplaceMaxUnlockedZone(next.zoneConfig, next.zoneIndex);
    entity->ReplaceMaxUnlockedLevel(next.levelConfig, next.levelIndex);
}

void UpdateLevelProgressSystem::Execute() {
    MetaContext& meta = _contexts.meta();
    GameContext& game = _contexts.game();
    // Outside gameplay the component is left alone, so the last measured value remains readable
    // after the level ends.
    if (!meta.hasGameState() || meta.gameState().current != GameState::Gameplay)
        return;
    GameEntity* ship = game.shipEntity();
    GameEntity* finishLine = game.finishLineEntity();
    if (ship == nullptr || finishLine == nullptr || !ship->hasTransform() || !finishLine->hasTransform())
        return;
    const engine::Transform* shipTransform = ship->transform().instance.Get();
    const engine::Transform* finishTransform = finishLine->transform().instance.Get();
    // An entity can have the transform component while its handle yields no transform, so both
    // checks are needed.
    if (shipTransform == nullptr || finishTransform == nullptr)
        return;
    const float finishDistance = glm::length(finishTransform->position());
    if (finishDistance <= 0.0f)
        return; // a finish line at the origin has no way to measure along
    // Straight-line distances from the origin, so the course is taken to start there. A ship at
    // (0, 0, 30) with the finish at (0, 0, 120) gives 0.25; at (0, 0, 150) it gives 1.25.
    meta.ReplaceLevelProgress(glm::length(shipTransform->position()) / finishDistance);
}

SaveLevelSystem::SaveLevelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void SaveLevelSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IStorageService>(), context.Resolve<engine::Runtime>().log());
}

std::unique_ptr<ecs::Collector<MetaEntity>> SaveLevelSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    // Only the level component is watched. Code that moves a track to another zone must replace
    // the level as well, even at an unchanged position, or the new zone is not written.
    return context.CreateCollector(MetaMatcher::MaxUnlockedLevel(), ecs::GroupEvent::Added);
}

bool SaveLevelSystem::Filter(MetaEntity& entity) {
    // Execute reads all three components without checking, so an entity that lacks one by the time
    // it is handled has to be dropped here.
    return entity.hasMaxUnlockedLevel() && entity.hasMaxUnlockedZone() && entity.hasZoneList();
}

// Every change is written, level position 0 included: skipping it would lose
// a newly reached zone (its first level) on the next start.
void SaveLevelSystem::Execute(const std::vector<MetaEntity*>& entities) {
    for (MetaEntity* entity : entities) {
        // The type is part of both keys, which keeps the tracks' progress apart in storage.
        const ZoneListType type = entity->zoneList().type;
        _storage->SetInt(SaveKeys::GetMaxUnlockedLevelKey(type), entity->maxUnlockedLevel().index);
        _storage->SetInt(SaveKeys::GetMaxUnlockedZoneKey(type), entity->maxUnlockedZone().index);
        _log->Info(kLogSource, "{} = {}, {} = {}", SaveKeys::GetMaxUnlockedZoneKey(type),
                   entity->maxUnlockedZone().index, SaveKeys::GetMaxUnlockedLevelKey(type),
                   entity->maxUnlockedLevel().index);
        // Raised after both values are set, so a save that answers the request includes them.
        _contexts.meta().flagSaveRequest(true);
    }
}

} // namespace Ostrel
