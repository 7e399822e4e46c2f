// The systems that keep each track's progress: read from storage when the
// save loads, advanced by a win, written back, and the ship's way along the
// course.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class Log;
}

namespace Ostrel {

class IStorageService;
class LevelService;
class ZoneListRegistryConfig;
struct GameStateConfig;

// Makes one zone-list entity per track of the registry with the stored progress.
class InitializeZoneListRegistrySystem final : public ecs::ReactiveSystem<MetaEntity>,
                                               public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "InitializeZoneListRegistrySystem";

    explicit InitializeZoneListRegistrySystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(const ZoneListRegistryConfig& registry, IStorageService& storage,
              const GameStateConfig& gameStateConfig, engine::Log& log);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    const ZoneListRegistryConfig* _registry = nullptr;
    IStorageService* _storage = nullptr;
    const GameStateConfig* _gameStateConfig = nullptr;
    engine::Log* _log = nullptr;
};

// A win at or beyond the furthest unlocked level of the loaded zone's track unlocks the next one.
class IncrementMaxUnlockedLevelSystem final : public ecs::ReactiveSystem<MetaEntity>,
                                              public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "IncrementMaxUnlockedLevelSystem";

    explicit IncrementMaxUnlockedLevelSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(LevelService& levelService, engine::Log& log) {
        _levelService = &levelService;
        _log = &log;
    }

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    LevelService* _levelService = nullptr;
    engine::Log* _log = nullptr;
};

// During gameplay: the ship's distance from the origin over the finish line's (not clamped).
class UpdateLevelProgressSystem final : public ecs::IExecuteSystem {
public:
    explicit UpdateLevelProgressSystem(Contexts& contexts)
        : _contexts(contexts) {}
    void Execute() override;

private:
    Contexts& _contexts;
};

// Writes a track's progress whenever it changes, and asks for a save.
class SaveLevelSystem final : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "SaveLevelSystem";

    explicit SaveLevelSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(IStorageService& storage, engine::Log& log) {
        _storage = &storage;
        _log = &log;
    }

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    IStorageService* _storage = nullptr;
    engine::Log* _log = nullptr;
};

} // namespace Ostrel
