// Load and save of every unit type's upgrade level.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Core/Utils/InjectableFeature.h"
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
class UnitsConfig;

// "osl.unitUpgradeLevel_" and the unit type's ID.
std::string UnitUpgradeLevelKey(int unitId);

// Reads the level of every unit type of the merge families once (the first
// occurrence of an ID wins); a stored level outside -1 .. levels - 1 is
// clamped into it and logged once.
class LoadUnitsUpgradeLevelsSystem final : public ecs::IInitializeSystem, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "LoadUnitsUpgradeLevelsSystem";

    explicit LoadUnitsUpgradeLevelsSystem(Contexts& contexts)
        : _contexts(contexts) {}
    void Inject(engine::InjectContext& context) override;
    void Init(const UnitsConfig& config, IStorageService& storage, engine::Log& log) {
        _config = &config;
        _storage = &storage;
        _log = &log;
    }
    void Initialize() override;

private:
    Contexts& _contexts;
    const UnitsConfig* _config = nullptr;
    IStorageService* _storage = nullptr;
    engine::Log* _log = nullptr;
};

// Writes every level whenever the dictionary is replaced.
class SaveUnitsUpgradeLevelsSystem final : public ecs::ReactiveSystem<MetaEntity>,
                                           public engine::IInjectable {
public:
    explicit SaveUnitsUpgradeLevelsSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(IStorageService& storage) { _storage = &storage; }

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override { return entity.hasUnitsUpgradeLevels(); }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    IStorageService* _storage = nullptr;
};

class UnitUpgradesSystem final : public InjectableFeature {
public:
    explicit UnitUpgradesSystem(Contexts& contexts)
        : InjectableFeature("UnitUpgradesSystem") {
        Add(std::make_unique<LoadUnitsUpgradeLevelsSystem>(contexts));
        Add(std::make_unique<SaveUnitsUpgradeLevelsSystem>(contexts));
    }
};

} // namespace Ostrel
