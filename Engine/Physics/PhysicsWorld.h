#pragma once

#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/RaycastHit.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {

class Collider;
class RigidBody;
class Runtime;

namespace detail {
struct WorldState;
}

// The 3D physics world of one engine instance. It never advances on its own:
// only Step moves it, by exactly the time it is given, in one step.
class PhysicsWorld {
public:
    static constexpr std::string_view kLogSource = "PhysicsWorld";
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of an engine instance, made on its first use.
    static PhysicsWorld& Of(Runtime& runtime);

    Runtime& runtime() const { return runtime_; }

    // (0, -9.81, 0) until set; bodies with useGravity fall along it.
    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& gravity);

    // One step of `dt` seconds (above 0 and finite; anything else is refused and
    // logged, and so is a call from inside a step):
    //  1. colliders and bodies take the poses their transforms were given since
    //     the last step; a kinematic body moved over half its smallest extent
    //     is swept along its path against trigger colliders;
    //  2. the bodies are simulated;
    //  3. dynamic bodies (and bodies placed through RigidBody) write their poses
    //     into their transforms;
    //  4. the contact reports: a pair touches when its colliders overlap (a
    //     contact distance of 0 or less). Pairs are taken in the order of the
    //     instance ids of their two colliders, lower first; each gives one
    //     report (enter when it began touching this step, stay when it kept
    //     touching, exit when it stopped), first to the listeners of the side
    //     whose collider has the lower id, then to the other side's. A trigger
    //     crossed whole by a swept body gives enter, then exit. A collider that
    //     is disabled or destroyed while touching gives no exit.
    // Handlers may destroy, disable or move objects: the world changes only
    // after the last report, and no report goes to an object (or a pair)
    // destroyed or disabled earlier in the same step.
    void Step(float dt);
    bool isStepping() const;

    // The nearest collider on the ray from `origin` along `direction` (any
    // length but zero) within `maxDistance`, among colliders whose object's
    // layer is in `layerMask`; trigger colliders only with QueryTriggers::Collide.
    // Queries see the poses of the last step (or of the last SyncTransforms).
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = kInfinity,
                                      std::uint32_t layerMask = LayerMask::kEverything,
                                      QueryTriggers triggers = QueryTriggers::Ignore) const;

    // Brings colliders and bodies to their transforms now, as a step begins by
    // doing (without the sweeps), for queries that must see moves made since.
    void SyncTransforms();

    std::size_t colliderCount() const;
    std::size_t bodyCount() const;
    // Pairs that touched at the end of the last step.
    std::size_t touchingPairCount() const;

private:
    friend class Collider;
    friend class RigidBody;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);

    Runtime& runtime_;
    std::unique_ptr<detail::WorldState> state_;
};

} // namespace engine
