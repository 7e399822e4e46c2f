/*
 * Carries the haptic switch and the vibration requests through a step. HapticInitSystem loads the
 * stored switch into the meta flag, trigger systems create input entities with Haptic, and
 * HapticExecuteSystem turns those into device presets if the flag is set. HapticSaveSystem writes
 * the flag back under the same storage key. The meta flag is the state they share.
 */
#include "Sources/Features/Haptics/Systems/HapticSystems.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Haptics/Systems/HapticTriggerSystems.h"
#include "Sources/Features/Saves/Services/IDeviceStorageService.h"
#include "Sources/Generated/Input/InputMatcher.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

namespace Ostrel {

void HapticInitSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IDeviceStorageService>());
}

void HapticInitSystem::Initialize() {
    // The null test comes first, so without a storage service the switch is simply on.
    const bool enabled = _storageService == nullptr || _storageService->GetBool(kHapticStorageKey, true);
    _contexts.meta().isHapticEnabled(enabled);
}

HapticExecuteSystem::HapticExecuteSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts) {}

void HapticExecuteSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<engine::Haptics>());
}

// Low has no case of its own: it reaches the default, as would a value outside the enum, and gives
// the light preset.
engine::HapticPreset HapticExecuteSystem::CalculateStrength(HapticStrength hapticValue) {
    switch (hapticValue) {
    case HapticStrength::High:
        return engine::HapticPreset::HeavyImpact;
    case HapticStrength::Medium:
        return engine::HapticPreset::MediumImpact;
    default:
        return engine::HapticPreset::LightImpact;
    }
}

std::unique_ptr<ecs::Collector<InputEntity>>
HapticExecuteSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::Haptic(), ecs::GroupEvent::Added);
}

// The switch is read at playback, not when a request is made, so triggers need not know about it.
// Each collected request plays separately: two requests in one step mean two Play calls.
void HapticExecuteSystem::Execute(const std::vector<InputEntity*>& entities) {
    if (_haptics == nullptr || !_contexts.meta().isHapticEnabled())
        return;
    for (InputEntity* entity : entities)
        _haptics->Play(CalculateStrength(entity->haptic().value));
}

HapticSaveSystem::HapticSaveSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void HapticSaveSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IDeviceStorageService>());
}

std::unique_ptr<ecs::Collector<MetaEntity>> HapticSaveSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    // Switching off removes the flag, so listening to Added alone would never store "off".
    return context.CreateCollector(MetaMatcher::HapticEnabled(), ecs::GroupEvent::AddedOrRemoved);
}

// Stores the flag as it stands now and ignores the collected entities, so several toggles before a
// run end in one write of the last value.
void HapticSaveSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    if (_storageService != nullptr)
        _storageService->SetBool(kHapticStorageKey, _contexts.meta().isHapticEnabled());
}

HapticSystems::HapticSystems(Contexts& contexts)
    : InjectableFeature("HapticSystems") {
    // Order matters from here on: the triggers must stand before HapticExecuteSystem for their
    // requests to be played in the same step.
    Add(std::make_unique<HapticInitSystem>(contexts));
    Add(std::make_unique<NewUnitHapticsSystem>(contexts));
    Add(std::make_unique<MergeWindowHapticsSystem>(contexts));
    Add(std::make_unique<UltimateAttackHapticsSystem>(contexts));
    Add(std::make_unique<FocusTapHapticsSystem>(contexts));
    Add(std::make_unique<HiddenObjectFoundHapticsSystem>(contexts));
    Add(std::make_unique<PerkPickedHapticsSystem>(contexts));
    Add(std::make_unique<GameStateHapticsSystem>(contexts));
    Add(std::make_unique<EnemyDeadHapticSystem>(contexts));
    Add(std::make_unique<HapticExecuteSystem>(contexts));
    Add(std::make_unique<HapticSaveSystem>(contexts));
}

} // namespace Ostrel
