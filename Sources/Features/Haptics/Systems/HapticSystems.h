#pragma once

#include "Engine/Device/Haptics.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/Haptics/HapticStrength.h"
#include "Sources/Generated/Input/InputEntity.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <string_view>
#include <vector>

class Contexts;

namespace Ostrel {

class IDeviceStorageService;

inline constexpr std::string_view kHapticStorageKey = "osl.haptic";

// Reads whether haptics are on (on when nothing is stored).
class HapticInitSystem final : public ecs::IInitializeSystem, public engine::IInjectable {
public:
    explicit HapticInitSystem(Contexts& contexts)
        : _contexts(contexts) {}
    void Inject(engine::InjectContext& context) override;
    void Init(IDeviceStorageService& storageService) { _storageService = &storageService; }
    void Initialize() override;

private:
    Contexts& _contexts;
    IDeviceStorageService* _storageService = nullptr;
};

// Plays the step's vibration requests while haptics are on; the input
// cleanup drops them either way.
class HapticExecuteSystem final : public ecs::ReactiveSystem<InputEntity>, public engine::IInjectable {
public:
    explicit HapticExecuteSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(engine::Haptics& haptics) { _haptics = &haptics; }

    static engine::HapticPreset CalculateStrength(HapticStrength hapticValue);

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override { return entity.hasHaptic(); }
    void Execute(const std::vector<InputEntity*>& entities) override;

private:
    Contexts& _contexts;
    engine::Haptics* _haptics = nullptr;
};

// Stores the switch whenever it changes.
class HapticSaveSystem final : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    explicit HapticSaveSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(IDeviceStorageService& storageService) { _storageService = &storageService; }

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& /*entity*/) override { return true; }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    IDeviceStorageService* _storageService = nullptr;
};

// The fixed step systems of the haptics: the triggers first, so a request
// plays in the step its moment was seen.
class HapticSystems final : public InjectableFeature {
public:
    explicit HapticSystems(Contexts& contexts);
};

} // namespace Ostrel
