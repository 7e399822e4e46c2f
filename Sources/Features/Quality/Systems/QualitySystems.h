#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Features/Quality/QualityConfig.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <string_view>
#include <vector>

class Contexts;
class MetaContext;

namespace engine {
struct DeviceInfo;
class Log;
class RenderQuality;
} // namespace engine

namespace Ostrel {

class IDeviceStorageService;
class QualityService;

// Sets the level and its profile at start, unless energy-save is already on.
class InitializeQualityLevelSystem final : public ecs::IInitializeSystem, public engine::IInjectable {
public:
    explicit InitializeQualityLevelSystem(Contexts& contexts)
        : _contexts(contexts) {}
    void Inject(engine::InjectContext& context) override;
    void Init(QualityService& qualityService, const QualityConfig& qualityConfig);
    void Initialize() override;

private:
    Contexts& _contexts;
    QualityService* _qualityService = nullptr;
    const QualityConfig* _qualityConfig = nullptr;
};

// 120 Hz mode switched on ends energy-save.
class EnergySaveModeDisableOnProMotionModeSystem final : public ecs::ReactiveSystem<MetaEntity> {
public:
    explicit EnergySaveModeDisableOnProMotionModeSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override { return entity.isProMotionMode(); }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
};

// Reads the stored energy-save switch.
class InitializeEnergySaveModeSystem final : public ecs::IInitializeSystem, public engine::IInjectable {
public:
    explicit InitializeEnergySaveModeSystem(Contexts& contexts)
        : _contexts(contexts) {}
    void Inject(engine::InjectContext& context) override;
    void Init(IDeviceStorageService& storage) { _storage = &storage; }
    void Initialize() override;

private:
    Contexts& _contexts;
    IDeviceStorageService* _storage = nullptr;
};

// Reads the stored 120 Hz switch.
class InitializeProMotionModeSystem final : public ecs::IInitializeSystem, public engine::IInjectable {
public:
    explicit InitializeProMotionModeSystem(Contexts& contexts)
        : _contexts(contexts) {}
    void Inject(engine::InjectContext& context) override;
    void Init(IDeviceStorageService& storage) { _storage = &storage; }
    void Initialize() override;

private:
    Contexts& _contexts;
    IDeviceStorageService* _storage = nullptr;
};

// Energy-save on forces Low and ends 120 Hz mode; off gives back the preferred level.
class ChangeEnergySaveModeSystem final : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    explicit ChangeEnergySaveModeSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(QualityService& qualityService) { _qualityService = &qualityService; }

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& /*entity*/) override { return true; }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    QualityService* _qualityService = nullptr;
};

// A new level picks its profile; a level above Low ends energy-save.
class ChangeQualityProfileSystem final : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    explicit ChangeQualityProfileSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(const QualityConfig& qualityConfig, engine::Log& log);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override { return entity.hasQualityLevel(); }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    const QualityConfig* _qualityConfig = nullptr;
    engine::Log* _log = nullptr;
};

// Base of the systems that act on each newly set profile.
class QualityProfileReactiveSystem : public ecs::ReactiveSystem<MetaEntity> {
public:
    explicit QualityProfileReactiveSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override { return entity.hasQualityProfile(); }
};

// Selects the renderer preset of the profile; a profile naming a preset the
// renderer lacks is logged and applies nothing.
class SetEngineQualitySettingsSystem final : public QualityProfileReactiveSystem, public engine::IInjectable {
public:
    using QualityProfileReactiveSystem::QualityProfileReactiveSystem;
    void Inject(engine::InjectContext& context) override;
    void Init(engine::RenderQuality& renderQuality, engine::Log& log);

protected:
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    engine::RenderQuality* _renderQuality = nullptr;
    engine::Log* _log = nullptr;
};

// Keeps its place for devices that would need forced settings; there are none.
class ForceQualitySettingsOnLowerEndDevicesSystem final : public QualityProfileReactiveSystem {
public:
    using QualityProfileReactiveSystem::QualityProfileReactiveSystem;
    static bool IsLowerEndDevice() { return false; }

protected:
    void Execute(const std::vector<MetaEntity*>& /*entities*/) override {}
};

// Caps the rendered resolution of the profile's preset.
class ResolutionScalingSystem final : public QualityProfileReactiveSystem, public engine::IInjectable {
public:
    using QualityProfileReactiveSystem::QualityProfileReactiveSystem;
    void Inject(engine::InjectContext& context) override;
    void Init(engine::RenderQuality& renderQuality, QualityService& qualityService);

    // cap / shorter screen side when the cap is smaller, else 1.
    static float RenderScale(const QualityProfileConfig& profile, const engine::DeviceInfo& device);

protected:
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    engine::RenderQuality* _renderQuality = nullptr;
    QualityService* _qualityService = nullptr;
};

// 120 fps in 120 Hz mode, 30 in energy-save, else 60.
class ChangeFramerateSystem final : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    explicit ChangeFramerateSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(engine::RenderQuality& renderQuality) { _renderQuality = &renderQuality; }

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& /*entity*/) override { return true; }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    engine::RenderQuality* _renderQuality = nullptr;
};

// Writes one of the three values to device storage whenever it changes.
class SaveQualityLevelSystem final : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    explicit SaveQualityLevelSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(IDeviceStorageService& storage) { _storage = &storage; }

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override { return entity.hasQualityLevel(); }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    IDeviceStorageService* _storage = nullptr;
};

// Writes one of the two mode flags under its key whenever it is set or cleared.
class SaveQualityFlagSystem : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(IDeviceStorageService& storage) { _storage = &storage; }

protected:
    using FlagMatcher = const ecs::Matcher<MetaEntity>& (*)();
    using FlagReader = bool (MetaContext::*)();

    SaveQualityFlagSystem(Contexts& contexts, FlagMatcher matcher, FlagReader reader, std::string_view key);
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& /*entity*/) override { return true; }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    FlagMatcher _matcher;
    FlagReader _reader;
    std::string_view _key;
    IDeviceStorageService* _storage = nullptr;
};

class SaveEnergySaveSystem final : public SaveQualityFlagSystem {
public:
    explicit SaveEnergySaveSystem(Contexts& contexts);
};

class SaveProMotionSystem final : public SaveQualityFlagSystem {
public:
    explicit SaveProMotionSystem(Contexts& contexts);
};

} // namespace Ostrel
