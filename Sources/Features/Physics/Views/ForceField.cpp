/*
 * Adds a force to the attached body of each collider reported as staying in the trigger.
 */
#include "Sources/Features/Physics/Views/ForceField.h"

#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"

namespace Ostrel {

void ForceField::OnTriggerStay(engine::Collider& other) {
    engine::RigidBody* body = other.attachedRigidbody();
    if (body == nullptr)
        return;
    // Turned 90 degrees about y, a local (0, 0, 5) pushes along world x.
    body->AddForce(relativeToSelf ? transform().rotation() * force : force);
}

} // namespace Ostrel
