/*
 * Fills in the physics components of an entity when its scene object gets one. The body and
 * transform processors both build the mirrored components through PhysicsComponentsUtils, one from
 * the rigid body and the other from the transform, while the last two only set flags that other
 * systems select or check by.
 */
#include "Sources/Features/Physics/Processors/PhysicsProcessors.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Physics/PhysicsComponentsUtils.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"

namespace Ostrel {

void AddRigidBodyComponent::Inject(engine::InjectContext& context) {
    Init(context.Resolve<FrameTimer>());
}

void AddRigidBodyComponent::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    engine::RigidBody* body = goe.gameObject().GetComponent<engine::RigidBody>();
    // Without a body on the object, the entity gets neither RigidBody nor the components that
    // mirror it.
    if (body == nullptr)
        return;
    GameEntity& entity = *goe.entity();
    entity.ReplaceRigidBody(engine::Ref<engine::RigidBody>(body));
    // The time is 0 when no timer was given through Inject or Init.
    const float time = _frameTimer != nullptr ? _frameTimer->SimulationTime() : 0.0f;
    PhysicsComponentsUtils::AddPhysicsComponents(entity, *body, time);
}

void AddTransformSubComponents::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    // No timer is needed here: 0 is passed where the body processor passes the simulation time.
    PhysicsComponentsUtils::AddPhysicsComponents(*goe.entity(), goe.transform(), 0.0f);
}

void AddPositionComponent::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    goe.entity()->ReplacePosition(goe.transform().position());
}

void AddColliderComponent::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    engine::Collider* collider = goe.gameObject().GetComponentInChildren<engine::Collider>();
    if (collider == nullptr) {
        goe.runtime().log().Warning(kLogSource,
                                    "\"{}\" has no active collider on it or below it; no Collider added",
                                    goe.gameObject().name());
        return;
    }
    goe.entity()->ReplaceCollider(engine::Ref<engine::Collider>(collider));
}

void AddInterpolatedComponent::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    // NotSimulatedBodySyncSystem logs a warning for an entity that has both this flag and
    // NotSimulated.
    goe.entity()->isInterpolated(true);
}

void AddNotSimulatedComponent::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    // This takes the entity out of the group of RigidbodyAndTransformApplySystem and into that of
    // NotSimulatedBodySyncSystem, so its transform drives its components and not the other way
    // round.
    goe.entity()->isNotSimulated(true);
}

} // namespace Ostrel
