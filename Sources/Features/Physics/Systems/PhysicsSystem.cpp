/*
 * Assembles the fixed-step physics feature from its subsystems, where the order of the Add calls
 * sets the order of work.
 */
#include "Sources/Features/Physics/Systems/PhysicsSystem.h"

#include "Sources/Features/Physics/Systems/CollisionEventsCleanupSystem.h"
#include "Sources/Features/Physics/Systems/PhysicsEntityInitSystem.h"
#include "Sources/Features/Physics/Systems/PhysicsTickSystem.h"
#include "Sources/Features/Physics/Systems/RigidbodyAndTransformApplySystem.h"
#include "Sources/Features/Physics/Systems/RigidbodyAndTransformSyncSystem.h"

#include <memory>

namespace Ostrel {

PhysicsSystem::PhysicsSystem(Contexts& contexts)
    : InjectableFeature("PhysicsSystem") {
    Add(std::make_unique<PhysicsEntityInitSystem>(contexts));
    // Cleaning after the tick instead would destroy contact events of the new step before
    // consumers saw them.
    Add(std::make_unique<CollisionEventsCleanupSystem>(contexts));
    Add(std::make_unique<RigidbodyAndTransformApplySystem>(contexts));
    Add(std::make_unique<PhysicsTickSystem>(contexts));
    // Syncing before the tick would copy back state from before the step.
    Add(std::make_unique<RigidbodyAndTransformSyncSystem>(contexts));
}

} // namespace Ostrel
