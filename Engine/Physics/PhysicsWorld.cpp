/*
 * Fronts the Bullet world held in WorldState: it checks arguments, keeps steps from nesting and
 * leaves the work to the state. Step runs the whole cycle in a fixed order, from reading
 * transforms to calling contact listeners, and Raycast queries the poses in the Bullet world
 * through the NearestHit filter. Colliders and bodies join and leave through Add and Remove, with
 * record_ on the component telling whether it is registered.
 */
#include "Engine/Physics/PhysicsWorld.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Internal/BulletConversions.h"
#include "Engine/Physics/Internal/WorldState.h"
#include "Engine/Physics/RigidBody.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How far a ray without a length reaches: far enough for any level, near
// enough that the hit fraction keeps its precision.
constexpr float kLongestRay = 100000.0f;

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The nearest hit among the colliders a query may see.
class NearestHit final : public btCollisionWorld::RayResultCallback {
public:
    NearestHit(std::uint32_t layerMask, QueryTriggers triggers)
        : layerMask_(layerMask)
        , triggers_(triggers) {}

    // Objects with no collider the query may see are not tested at all.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The user index tells what the untyped user pointer holds, a ColliderRecord or a
        // BodyRecord, so it must be checked before the cast.
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == detail::kOwnerCollider)
            return Sees(*static_cast<const detail::ColliderRecord*>(object->getUserPointer()));
        if (object->getUserIndex() != detail::kOwnerBody)
            return false;
        const auto* body = static_cast<const detail::BodyRecord*>(object->getUserPointer());
        // One visible collider lets the whole body through, so a hidden one beside it can still be
        // hit; addSingleResult therefore filters again.
        return std::any_of(body->children.begin(), body->children.end(),
                           [this](const detail::ColliderRecord* child) { return Sees(*child); });
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a shape made of several children, Bullet passes the child's index in
        // m_triangleIndex.
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        detail::ColliderRecord* record = detail::ColliderOf(*result.m_collisionObject, child);
        // Returning the unchanged fraction keeps the ray at its present length, so colliders
        // behind a hidden one are still found.
        if (record == nullptr || !Sees(*record))
            return m_closestHitFraction;
        // Shortening the fraction makes Bullet drop anything farther, so the last hit accepted is
        // the nearest.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = record;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    detail::ColliderRecord* hit = nullptr;
    btVector3 normal{0.0f, 0.0f, 0.0f};

private:
    bool Sees(const detail::ColliderRecord& record) const {
        // The layer is read from the object at each call, so a changed layer counts without a
        // sync.
        return !record.removed && (!record.params.trigger || triggers_ == QueryTriggers::Collide) &&
               LayerMask{layerMask_}.Contains(record.collider->gameObject().layer());
    }

    std::uint32_t layerMask_;
    QueryTriggers triggers_;
};

} // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime)
    , state_(std::make_unique<detail::WorldState>(runtime)) {}

// Defaulted here because unique_ptr needs the complete WorldState to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) {
    return runtime.Extension<PhysicsWorld>();
}

glm::vec3 PhysicsWorld::gravity() const {
    return state_->gravity;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    if (!IsFinite(gravity)) {
        runtime_.log().Warning(kLogSource, "gravity ({}, {}, {}) refused: it must be finite", gravity.x,
                               gravity.y, gravity.z);
        return;
    }
    state_->gravity = gravity;
    state_->world.setGravity(detail::ToBullet(gravity));
    // A Bullet body carries its own gravity, so setting the world's is not enough.
    for (const auto& record : state_->bodies) {
        if (!record->removed)
            state_->ApplySettings(*record);
    }
}

void PhysicsWorld::Step(float dt) {
    detail::WorldState& state = *state_;
    if (state.stepping) {
        runtime_.log().Error(kLogSource, "Step called from inside a step; ignored");
        return;
    }
    // Written as a negated test so that NaN is refused along with zero and negative values.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        runtime_.log().Warning(kLogSource, "Step({}) refused: a step must be longer than 0 and finite", dt);
        return;
    }
    // The flag stays up through Dispatch, so a handler that calls Step or SyncTransforms changes
    // nothing. The guard lowers it even when something below throws.
    state.stepping = true;
    struct Done {
        detail::WorldState& state;
        ~Done() { state.stepping = false; }
    } done{state};
    // The order matters: transforms go in before the simulation, and poses come back before
    // Dispatch, so handlers see the moved objects.
    state.SyncIn(dt, true);
    // One step of exactly dt: no sub-steps, no interpolation of the library's own.
    state.world.stepSimulation(dt, 0, dt);
    state.WriteBack();
    state.SettleStandalones();
    state.GatherPairs();
    state.BuildReports();
    state.Dispatch();
}

bool PhysicsWorld::isStepping() const {
    return state_->stepping;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggers) const {
    const float length = glm::length(direction);
    // The negated tests also catch NaN. An unusable ray counts as no hit and is not logged.
    if (!(length > 0.0f) || !std::isfinite(length) || !IsFinite(origin) || !(maxDistance > 0.0f))
        return std::nullopt;
    // Only an infinite length is cut; a finite one is used as given, even above kLongestRay.
    const float reach = std::isfinite(maxDistance) ? maxDistance : kLongestRay;
    const glm::vec3 unit = direction / length;
    const btVector3 from = detail::ToBullet(origin);
    const btVector3 to = detail::ToBullet(origin + unit * reach);
    NearestHit nearest(layerMask, triggers);
    state_->world.rayTest(from, to, nearest);
    if (nearest.hit == nullptr)
        return std::nullopt;
    Collider& collider = *nearest.hit->collider;
    RaycastHit hit;
    hit.collider = Ref<Collider>(&collider);
    hit.transform = Ref<Transform>(collider, &collider.transform());
    if (nearest.hit->body != nullptr)
        hit.rigidBody = Ref<RigidBody>(nearest.hit->body->body);
    // The fraction is a share of reach. Direction (0, 0, 2) with maxDistance 10 has unit (0, 0,
    // 1), so a hit at 0.25 lies 2.5 away, at origin + (0, 0, 2.5).
    hit.distance = nearest.m_closestHitFraction * reach;
    hit.point = origin + unit * hit.distance;
    const glm::vec3 normal = detail::ToGlm(nearest.normal);
    // A zero normal cannot be normalized; the hit then faces back along the ray.
    hit.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : -unit;
    return hit;
}

void PhysicsWorld::SyncTransforms() {
    if (state_->stepping)
        return;
    state_->SyncIn(0.0f, false);
    // Bullet's ray test searches by bounding boxes, so they must follow the new poses.
    state_->world.updateAabbs();
}

std::size_t PhysicsWorld::colliderCount() const {
    return state_->colliders.size();
}

std::size_t PhysicsWorld::bodyCount() const {
    return state_->bodies.size();
}

// BuildReports puts the new pairs in place before any report goes out, so handlers already see
// this step's count.
std::size_t PhysicsWorld::touchingPairCount() const {
    return state_->touching.size();
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.record_ != nullptr)
        return;
    state_->AddCollider(collider);
    collider.world_ = this;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.record_ != nullptr)
        state_->RemoveCollider(*collider.record_);
    collider.world_ = nullptr;
}

void PhysicsWorld::Add(RigidBody& body) {
    if (body.record_ != nullptr)
        return;
    state_->AddBody(body);
    body.world_ = this;
}

// world_ is cleared even without a record, so a repeated OnDisable finds no world to leave.
void PhysicsWorld::Remove(RigidBody& body) {
    if (body.record_ != nullptr)
        state_->RemoveBody(*body.record_);
    body.world_ = nullptr;
}

} // namespace engine
