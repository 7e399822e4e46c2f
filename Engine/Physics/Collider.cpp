/*
 * Ties colliders to the physics world's bookkeeping and lists their editable fields. Enabling a
 * collider adds it to its runtime's world and disabling removes it; attachedRigidbody answers from
 * the world's record in between and from the object hierarchy otherwise.
 */
#include "Engine/Physics/Collider.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Internal/WorldState.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidBody.h"

namespace engine {

RigidBody* Collider::attachedRigidbody() const {
    // While registered, the record decides, even if the hierarchy has changed since the world
    // attached the collider.
    if (record_ != nullptr)
        return record_->body != nullptr ? record_->body->body : nullptr;
    for (const GameObject* object = &gameObject(); object != nullptr; object = object->parent()) {
        RigidBody* body = object->GetComponent<RigidBody>();
        // A disabled or inactive body does not end the search; the walk goes on to the parent.
        if (body != nullptr && body->isActiveAndEnabled())
            return body;
    }
    return nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld::Of(runtime()).Add(*this);
}

void Collider::OnDisable() {
    // world_ starts out null, so a collider that no world has taken has nothing to leave.
    if (world_ != nullptr)
        world_->Remove(*this);
}

void Collider::DescribeFields(FieldTable<Collider>& fields) {
    fields.Add("isTrigger", &Collider::isTrigger, "Reports overlaps and pushes nothing");
    fields.Add("center", &Collider::center, "Offset of the volume in the object's local space");
}

void SphereCollider::DescribeFields(FieldTable<SphereCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Add("radius", &SphereCollider::radius);
}

void BoxCollider::DescribeFields(FieldTable<BoxCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Add("size", &BoxCollider::size, "Full extents along the local axes");
}

void CapsuleCollider::DescribeFields(FieldTable<CapsuleCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Add("radius", &CapsuleCollider::radius);
    fields.Add("height", &CapsuleCollider::height, "End to end, the caps included");
    fields.Add("direction", &CapsuleCollider::direction, "The local axis of the length: X, Y or Z");
}

} // namespace engine
