/*
 * Moves the Picked mark to the unit under the pointer when a press begins. The trigger collects
 * input entities that gain Pressed, the filter keeps the presses of the current frame, and Execute
 * casts from the pointer into the physics world. Init has to supply the world, the mask and the
 * pointer reader before the first Execute, which uses them directly.
 */
#include "Sources/Features/Merging/Systems/PickUnitOnClickSystem.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Physics/PointerRaycast.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Sources/Generated/Input/InputMatcher.h"

namespace Ostrel {

PickUnitOnClickSystem::PickUnitOnClickSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts) {}

void PickUnitOnClickSystem::Inject(engine::InjectContext& context) {
    engine::Runtime& runtime = context.Resolve<engine::Runtime>();
    const engine::Input* input = &context.Resolve<engine::Input>();
    Init(engine::PhysicsWorld::Of(runtime),
         PointerRaycast::MaskOf(runtime.layers(), context.Resolve<LayersConfig>().unitsLayer),
         [input] { return input->primaryPointerPosition(); });
}

std::unique_ptr<ecs::Collector<InputEntity>>
PickUnitOnClickSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::Pressed(), ecs::GroupEvent::Added);
}

bool PickUnitOnClickSystem::Filter(InputEntity& entity) {
    return entity.hasPressed() && entity.pressed().value.thisFrame;
}

// The entities only signal that a press happened: several in one step still lead to one raycast,
// at the pointer's present position.
void PickUnitOnClickSystem::Execute(const std::vector<InputEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    if (!meta.hasGameState() || meta.gameState().current != GameState::Gameplay)
        return;
    GameEntity* hit = PointerRaycast::EntityUnderPointer(_contexts, *_world, _pointer(), _unitsMask);
    // A miss or a hit on the captain leaves the present pick as it was.
    if (hit == nullptr || !hit->isEnabled() || hit->isCaptain())
        return;
    // The old mark comes off before the new one is set, so two units do not hold it at once.
    if (GameEntity* previous = _contexts.game().pickedEntity())
        previous->isPicked(false);
    hit->isPicked(true);
}

} // namespace Ostrel
