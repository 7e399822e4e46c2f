/*
 * Composes the three root lists of the game loop. Each constructor names its list and then appends
 * systems through AddEntry, which builds them around the one Contexts object they all share.
 * Nothing is executed or injected here: the lists gain their services and run their passes later.
 * The sequence of the calls is the real content, because entries that take part in the same pass
 * run in the order they were added. Work that must happen once per fixed step belongs to the
 * second list, and work tied to the rendered frame to the first or third.
 */
#include "Sources/Core/UpdateLoops/SystemLists.h"

#include "Sources/Features/ActionQueues/Systems/ActionQueueSystem.h"
#include "Sources/Features/Analytics/Systems/AnalyticsSystem.h"
#include "Sources/Features/Audio/Systems/AudioSystem.h"
#include "Sources/Features/Camera/Systems/CameraSystem.h"
#include "Sources/Features/Combat/Systems/CombatSystem.h"
#include "Sources/Features/Destroy/Systems/DestroyedGameEntitiesCleanupSystem.h"
#include "Sources/Features/Destroy/Systems/DestroyedInputEntitiesCleanupSystem.h"
#include "Sources/Features/Destroy/Systems/DestroyedMetaEntitiesCleanupSystem.h"
#include "Sources/Features/Destroy/Systems/DestroyedUiEntitiesCleanupSystem.h"
#include "Sources/Features/Enemies/Systems/EnemyFixedStepSystem.h"
#include "Sources/Features/Enemies/Systems/EnemyVariableStepSystem.h"
#include "Sources/Features/EntityId/Systems/EntityIdAssignSystem.h"
#include "Sources/Features/Follow/Systems/FollowSystem.h"
#include "Sources/Features/GameMode/Systems/GameModeSystem.h"
#include "Sources/Features/GameState/Systems/GameStateSystem.h"
#include "Sources/Features/Haptics/Systems/HapticSystems.h"
#include "Sources/Features/HiddenObjects/Systems/HiddenObjectsSystem.h"
#include "Sources/Features/Input/Systems/InputDetectionSystem.h"
#include "Sources/Features/Input/Systems/InputInitializeSystem.h"
#include "Sources/Features/Input/Systems/InputResetSystem.h"
#include "Sources/Features/Levels/Systems/LevelSystem.h"
#include "Sources/Features/Merging/Systems/MergingSystem.h"
#include "Sources/Features/ObjectPool/Systems/ObjectPoolDespawnSystem.h"
#include "Sources/Features/ObjectPool/Systems/ObjectPoolSystem.h"
#include "Sources/Features/Onboarding/Systems/OnboardingSystem.h"
#include "Sources/Features/Pause/Systems/PauseSystem.h"
#include "Sources/Features/Perks/Systems/PerksSystem.h"
#include "Sources/Features/Physics/Systems/NotSimulatedBodySyncSystem.h"
#include "Sources/Features/Physics/Systems/PhysicsSystem.h"
#include "Sources/Features/Physics/Systems/RigidbodyInterpolationCompleteSystem.h"
#include "Sources/Features/Physics/Systems/RigidbodyInterpolationSystem.h"
#include "Sources/Features/Quality/Systems/QualitySystem.h"
#include "Sources/Features/Resources/Systems/ResourcesSystem.h"
#include "Sources/Features/SagaMap/Systems/SagaMapSystem.h"
#include "Sources/Features/Saves/Systems/SaveSystem.h"
#include "Sources/Features/Ship/Systems/ShipSystem.h"
#include "Sources/Features/Timer/Systems/TimerSystem.h"
#include "Sources/Features/Ui/Systems/UiSystem.h"
#include "Sources/Features/Ui/Systems/UiVariableStepSystem.h"
#include "Sources/Features/Units/Systems/UnitsFixedStepSystem.h"
#include "Sources/Features/Units/Systems/UnitsVariableStepSystem.h"
#include "Sources/Features/Upgrades/Systems/UpgradesSystem.h"
#include "Sources/Generated/Events/GameEventSystems.h"
#include "Sources/Generated/Events/InputEventSystems.h"
#include "Sources/Generated/Events/MetaEventSystems.h"
#include "Sources/Generated/Events/UiEventSystems.h"
#include "Sources/Generated/Game/GameCleanupSystems.h"
#include "Sources/Generated/Input/InputCleanupSystems.h"
#include "Sources/Generated/Meta/MetaCleanupSystems.h"
#include "Sources/Generated/Ui/UiCleanupSystems.h"

#include <memory>

namespace Ostrel {
namespace {

// Builds one system on the heap and hands its ownership to the list, so it lives as long as the
// list does. System has to be constructible from Contexts alone; services it needs arrive
// afterwards through InjectSelfAndChildren, which means its constructor cannot use them yet.
template <typename System>
void AddEntry(InjectableFeature& list, Contexts& contexts) {
    list.Add(std::make_unique<System>(contexts));
}

} // namespace

// Initialization is added ahead of detection, so in a pass that both take part in, it has finished
// before detection starts.
InputStepSystems::InputStepSystems(Contexts& contexts)
    : InjectableFeature("InputStepSystems") {
    AddEntry<InputInitializeSystem>(*this, contexts);
    AddEntry<InputDetectionSystem>(*this, contexts);
}

// These entries repeat with the fixed steps: in a frame with three steps each runs three times,
// while the entries of the other two lists run once. Code that counts frames would therefore count
// wrongly here.
FixedStepSystems::FixedStepSystems(Contexts& contexts)
    : InjectableFeature("FixedStepSystems") {
    // Stays first, ahead of PhysicsSystem and the other entries of the step. Its counterpart,
    // RigidbodyInterpolationSystem, runs in the variable list once the steps are over, so the two
    // alternate across frames.
    AddEntry<RigidbodyInterpolationCompleteSystem>(*this, contexts);
    AddEntry<NotSimulatedBodySyncSystem>(*this, contexts);
    AddEntry<EntityIdAssignSystem>(*this, contexts);
    AddEntry<ObjectPoolSystem>(*this, contexts);
    AddEntry<GameStateSystem>(*this, contexts);
    AddEntry<GameModeSystem>(*this, contexts);
    AddEntry<UiSystem>(*this, contexts);
    AddEntry<PauseSystem>(*this, contexts);
    AddEntry<LevelSystem>(*this, contexts);
    AddEntry<SagaMapSystem>(*this, contexts);
    AddEntry<TimerSystem>(*this, contexts);
    AddEntry<ResourcesSystem>(*this, contexts);
    // Physics precedes the enemy and unit step systems, so within a step those two run on the
    // state it has just left. Swapping them would leave them working one step behind.
    AddEntry<PhysicsSystem>(*this, contexts);
    AddEntry<EnemyFixedStepSystem>(*this, contexts);
    AddEntry<UnitsFixedStepSystem>(*this, contexts);
    AddEntry<SaveSystem>(*this, contexts);
    AddEntry<ActionQueueSystem>(*this, contexts);
    AddEntry<OnboardingSystem>(*this, contexts);
    AddEntry<QualitySystem>(*this, contexts);
    AddEntry<HapticSystems>(*this, contexts);
    AddEntry<AnalyticsSystem>(*this, contexts);
    // Cleanup of one-step input requests, once every feature of the step has read them.
    AddEntry<InputCleanupSystems>(*this, contexts);
    AddEntry<InputResetSystem>(*this, contexts);
    // Despawning goes before the sweeps below, while entities marked as destroyed are still there
    // to be found.
    AddEntry<ObjectPoolDespawnSystem>(*this, contexts);
    // The sweeps close the step, so earlier entries can still read an entity that was marked as
    // destroyed during it. Input entities are not swept here but at the end of the variable list.
    AddEntry<DestroyedMetaEntitiesCleanupSystem>(*this, contexts);
    AddEntry<DestroyedGameEntitiesCleanupSystem>(*this, contexts);
    AddEntry<DestroyedUiEntitiesCleanupSystem>(*this, contexts);
}

VariableStepSystems::VariableStepSystems(Contexts& contexts)
    : InjectableFeature("VariableStepSystems") {
    AddEntry<PerksSystem>(*this, contexts);
    // The changes collected since the last run reach the views before presentation runs.
    AddEntry<GameEventSystems>(*this, contexts);
    AddEntry<MetaEventSystems>(*this, contexts);
    AddEntry<UiEventSystems>(*this, contexts);
    AddEntry<InputEventSystems>(*this, contexts);
    // Runs ahead of the follow and camera entries, so these see the bodies where this frame shows
    // them.
    AddEntry<RigidbodyInterpolationSystem>(*this, contexts);
    AddEntry<UiVariableStepSystem>(*this, contexts);
    AddEntry<FollowSystem>(*this, contexts);
    AddEntry<CameraSystem>(*this, contexts);
    AddEntry<ShipSystem>(*this, contexts);
    AddEntry<UnitsVariableStepSystem>(*this, contexts);
    AddEntry<EnemyVariableStepSystem>(*this, contexts);
    AddEntry<CombatSystem>(*this, contexts);
    AddEntry<MergingSystem>(*this, contexts);
    AddEntry<HiddenObjectsSystem>(*this, contexts);
    AddEntry<UpgradesSystem>(*this, contexts);
    AddEntry<AudioSystem>(*this, contexts);
    // These three groups clean up once per frame, unlike the input group, which does so in each
    // fixed step. What they clear therefore lasts through the frame's fixed steps and the
    // presentation entries above.
    AddEntry<MetaCleanupSystems>(*this, contexts);
    AddEntry<UiCleanupSystems>(*this, contexts);
    AddEntry<GameCleanupSystems>(*this, contexts);
    AddEntry<DestroyedInputEntitiesCleanupSystem>(*this, contexts);
}

} // namespace Ostrel
