/*
 * Moves currency amounts between the level, the two stores and storage, in answer to component
 * events. A change of game state pays the account or clears the run's store, a level start request
 * fills the run's store, and a loaded save fills the account's map, whose replacement in turn
 * triggers the save. The reactive systems use the pointers resolved by Inject unchecked, so Inject
 * must come before their first Execute.
 */
#include "Sources/Features/Resources/Systems/ResourcesSystems.h"

#include "Engine/Core/EnumNames.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Resources/ResourceConfig.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Saves/Services/IStorageService.h"
#include "Sources/Generated/Input/InputMatcher.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

namespace Ostrel {

// Loading and saving both build their keys here, so a change to this text leaves stored amounts
// unread, and they load as 0.
std::string ResourceSaveKey(std::string_view codeName) {
    return "osl.resource.." + std::string(codeName);
}

void ResourcesInitSystem::Initialize() {
    // Until this has run the stores find no map: reads return 0 and changes are dropped. Each
    // store gets a map of its own, so a change in one leaves the other alone.
    _contexts.meta().ReplacePersistentResources(std::make_shared<ResourcesMap>());
    _contexts.meta().ReplaceRoundResources(std::make_shared<ResourcesMap>());
}

ClaimEndLevelRewardSystem::ClaimEndLevelRewardSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void ClaimEndLevelRewardSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<PersistentResourcesService>(), context.Resolve<engine::Runtime>().log());
}

std::unique_ptr<ecs::Collector<MetaEntity>>
ClaimEndLevelRewardSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::GameState(), ecs::GroupEvent::Added);
}

bool ClaimEndLevelRewardSystem::Filter(MetaEntity& entity) {
    return entity.hasGameState() && entity.gameState().current == GameState::GameOver;
}

void ClaimEndLevelRewardSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    // A run ended with no level loaded (a test scene, a broken load) has no reward to pay.
    if (!meta.hasLoadedLevel() || !meta.loadedLevel().value) {
        _log->Warning(kLogSource, "GameOver without a loaded level: no reward paid");
        return;
    }
    const LevelConfig& level = *meta.loadedLevel().value;
    // A missing result counts as a loss: with a reward of 50 and a fail reward of 10, a run
    // without a game result pays 10.
    const bool won = meta.hasGameResult() && meta.gameResult().value == GameResult::Success;
    const Resource reward = won ? level.reward : level.failReward;
    _service->Add(reward.type, reward.amount);
    // Replaced after the payment, so listeners to the reward already find it in the account.
    meta.ReplaceEndLevelReward(reward);
}

RoundResourcesResetSystem::RoundResourcesResetSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta()) {}

void RoundResourcesResetSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<RoundResourcesService>());
}

std::unique_ptr<ecs::Collector<MetaEntity>>
RoundResourcesResetSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::GameState(), ecs::GroupEvent::Added);
}

// The state component also keeps the previous state, so this matches whichever state follows
// GameOver.
bool RoundResourcesResetSystem::Filter(MetaEntity& entity) {
    return entity.hasGameState() && entity.gameState().previous == GameState::GameOver;
}

void RoundResourcesResetSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    // Clear publishes the zeroed map, so the round counters redraw as well. The feature runs this
    // system before LevelStartingCurrencySystem; in the opposite order a level started in the same
    // step would lose its starting currency.
    _service->Clear();
}

LevelStartingCurrencySystem::LevelStartingCurrencySystem(Contexts& contexts)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts) {}

void LevelStartingCurrencySystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<RoundResourcesService>());
}

std::unique_ptr<ecs::Collector<InputEntity>>
LevelStartingCurrencySystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::LevelStartRequest(), ecs::GroupEvent::Added);
}

void LevelStartingCurrencySystem::Execute(const std::vector<InputEntity*>& /*entities*/) {
    // Several requests in one step start the level once.
    MetaContext& meta = _contexts.meta();
    if (!meta.hasLoadedLevel() || !meta.loadedLevel().value)
        return;
    const int amount = meta.loadedLevel().value->startingSoftCurrency;
    if (amount > 0)
        _service->Add(ResourceType::SoftCurrency, amount);
}

PersistentResourcesLoadSystem::PersistentResourcesLoadSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void PersistentResourcesLoadSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<ResourcesRegistryConfig>(), context.Resolve<IStorageService>());
}

std::unique_ptr<ecs::Collector<MetaEntity>>
PersistentResourcesLoadSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::SaveLoaded(), ecs::GroupEvent::Added);
}

bool PersistentResourcesLoadSystem::Filter(MetaEntity& entity) {
    return entity.isSaveLoaded();
}

void PersistentResourcesLoadSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    if (!meta.hasPersistentResources())
        return;
    std::shared_ptr<ResourcesMap> map = meta.persistentResources().value;
    // Registered currencies take the stored value, or 0 where storage has none, so an amount
    // earned before the load is replaced: 5 in the map and 20 in storage gives 20. Types outside
    // the registry keep their entries.
    for (const auto& config : _registry->availableResources)
        if (config)
            (*map)[config->resourceType] = _storage->GetInt(ResourceSaveKey(config->codeName), 0);
    // One replace after the loop raises one event for the whole load, where Set would raise one
    // per currency. It also triggers the save system, which runs after this one.
    meta.ReplacePersistentResources(map);
}

PersistentResourcesSaveSystem::PersistentResourcesSaveSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void PersistentResourcesSaveSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IStorageService>());
}

std::unique_ptr<ecs::Collector<MetaEntity>>
PersistentResourcesSaveSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::PersistentResources(), ecs::GroupEvent::Added);
}

bool PersistentResourcesSaveSystem::Filter(MetaEntity& entity) {
    return entity.hasPersistentResources();
}

void PersistentResourcesSaveSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    // Until a save is loaded, changes stay in memory; writing them earlier would put amounts over
    // the stored ones before those have been read.
    if (!meta.isSaveLoaded() || !meta.hasPersistentResources())
        return;
    const std::shared_ptr<ResourcesMap> map = meta.persistentResources().value;
    for (const auto& [type, amount] : *map)
        _storage->SetInt(ResourceSaveKey(engine::EnumName(type)), amount);
}

} // namespace Ostrel
