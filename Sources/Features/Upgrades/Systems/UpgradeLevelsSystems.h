// Load, save and apply of the captain's three upgrade levels.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

class CaptainConfig;
class IStorageService;
class SimpleUpgradesService;

inline constexpr const char* kSimpleHealthLevelKey = "osl.simpleHealthLevel";
inline constexpr const char* kSimpleDamageLevelKey = "osl.simpleDamageLevel";
inline constexpr const char* kSimpleAttackSpeedLevelKey = "osl.simpleAttackSpeedLevel";

// Reads the three stored levels (-1 when missing) into the meta context once.
class LoadUpgradeLevelsSystem final : public ecs::IInitializeSystem, public engine::IInjectable {
public:
    explicit LoadUpgradeLevelsSystem(Contexts& contexts)
        : _contexts(contexts) {}
    void Inject(engine::InjectContext& context) override;
    void Init(IStorageService& storage) { _storage = &storage; }
    void Initialize() override;

private:
    Contexts& _contexts;
    IStorageService* _storage = nullptr;
};

// A new health level gives a living captain the new maximum and fills it up.
// A dead captain gets the new maximum only: buying health never revives it.
class UpgradeHealthSystem final : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    explicit UpgradeHealthSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(const CaptainConfig& config, const SimpleUpgradesService& upgrades) {
        _config = &config;
        _upgrades = &upgrades;
    }

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override { return entity.hasSimpleUpgradeMaxHealth(); }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    const CaptainConfig* _config = nullptr;
    const SimpleUpgradesService* _upgrades = nullptr;
};

// Writes all three levels whenever one of them changes; the save group flushes.
class SaveUpgradeLevelsSystem final : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    explicit SaveUpgradeLevelsSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(IStorageService& storage) { _storage = &storage; }

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& /*entity*/) override { return true; }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    IStorageService* _storage = nullptr;
};

} // namespace Ostrel
