/*
 * Ties the physics component types to the names under which the component registry knows them. The
 * engine's colliders and rigid body are registered together with the game's own physics
 * behaviours, in a single call.
 */
#include "Sources/Features/Physics/PhysicsTypesRegistration.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Sources/Features/Physics/Views/CollisionEventsDetector.h"
#include "Sources/Features/Physics/Views/EntitiesInsideTriggerDetector.h"
#include "Sources/Features/Physics/Views/EntitiesPushOutBehaviour.h"
#include "Sources/Features/Physics/Views/ForceField.h"
#include "Sources/Features/Physics/Views/InterpolateBehaviour.h"
#include "Sources/Features/Physics/Views/SampleMover.h"

namespace Ostrel {

// Each string is a key of its own: renaming a class does not change it, and changing the string
// cuts off whatever still uses the old name. A new physics component needs its own line here to be
// known to the registry.
void RegisterPhysicsComponents(engine::ComponentRegistry& components) {
    components.Register<engine::BoxCollider>("BoxCollider");
    components.Register<engine::SphereCollider>("SphereCollider");
    components.Register<engine::CapsuleCollider>("CapsuleCollider");
    components.Register<engine::RigidBody>("RigidBody");
    components.Register<CollisionEventsDetector>("CollisionEventsDetector");
    components.Register<EntitiesInsideTriggerDetector>("EntitiesInsideTriggerDetector");
    components.Register<EntitiesPushOutBehaviour>("EntitiesPushOutBehaviour");
    components.Register<ForceField>("ForceField");
    components.Register<InterpolateBehaviour>("InterpolateBehaviour");
    components.Register<SampleMover>("SampleMover");
}

} // namespace Ostrel
