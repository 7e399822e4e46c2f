#pragma once

namespace engine {

class Collider;
struct Collision;

// Implemented by components that want the contact reports of the colliders on
// their object, or of the colliders whose body is on their object. The world
// calls them while it steps, in a fixed order (see PhysicsWorld::Step); a
// handler may destroy, disable or move objects, which takes effect after the
// reports of the step have all been given.
class IContactListener {
public:
    virtual ~IContactListener() = default;

    // A pair of which one collider is a trigger began, kept or ended touching.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // A solid pair began, kept or ended touching.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

} // namespace engine
