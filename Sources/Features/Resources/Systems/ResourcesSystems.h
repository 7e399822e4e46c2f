// The systems of the currency stores: their creation, the end-of-level
// reward, the per-run reset and the account's load and save.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Generated/Input/InputEntity.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class Log;
}

namespace Ostrel {

class IStorageService;
class PersistentResourcesService;
class RoundResourcesService;
class ResourcesRegistryConfig;

// The storage key of a currency: "osl.resource.." and its code name.
std::string ResourceSaveKey(std::string_view codeName);

// Creates both stores empty.
class ResourcesInitSystem final : public ecs::IInitializeSystem {
public:
    explicit ResourcesInitSystem(Contexts& contexts)
        : _contexts(contexts) {}
    void Initialize() override;

private:
    Contexts& _contexts;
};

// Entering GameOver pays the loaded level's reward (a win) or its fail reward
// (any other result) into the account and publishes what was paid.
class ClaimEndLevelRewardSystem final : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "ClaimEndLevelRewardSystem";

    explicit ClaimEndLevelRewardSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(PersistentResourcesService& service, engine::Log& log) {
        _service = &service;
        _log = &log;
    }

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    PersistentResourcesService* _service = nullptr;
    engine::Log* _log = nullptr;
};

// Leaving GameOver zeroes the per-run store, keeping its entries.
class RoundResourcesResetSystem final : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    explicit RoundResourcesResetSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(RoundResourcesService& service) { _service = &service; }

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    RoundResourcesService* _service = nullptr;
};

// Gives each start of a level the soft currency the level starts with.
class LevelStartingCurrencySystem final : public ecs::ReactiveSystem<InputEntity>,
                                          public engine::IInjectable {
public:
    explicit LevelStartingCurrencySystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(RoundResourcesService& service) { _service = &service; }

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override { return entity.isLevelStartRequest(); }
    void Execute(const std::vector<InputEntity*>& entities) override;

private:
    Contexts& _contexts;
    RoundResourcesService* _service = nullptr;
};

// Reads every registered currency of the account once a save is loaded.
class PersistentResourcesLoadSystem final : public ecs::ReactiveSystem<MetaEntity>,
                                            public engine::IInjectable {
public:
    explicit PersistentResourcesLoadSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(const ResourcesRegistryConfig& registry, IStorageService& storage) {
        _registry = &registry;
        _storage = &storage;
    }

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    const ResourcesRegistryConfig* _registry = nullptr;
    IStorageService* _storage = nullptr;
};

// Writes every entry of the account's map whenever it changes while a save is loaded.
class PersistentResourcesSaveSystem final : public ecs::ReactiveSystem<MetaEntity>,
                                            public engine::IInjectable {
public:
    explicit PersistentResourcesSaveSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(IStorageService& storage) { _storage = &storage; }

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    IStorageService* _storage = nullptr;
};

} // namespace Ostrel
