// Poses between the scene and the library: transforms in before a step (with
// the sweeps of fast kinematic bodies), dynamic bodies out after it.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Internal/BulletConversions.h"
#include "Engine/Physics/Internal/Shapes.h"
#include "Engine/Physics/Internal/WorldState.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {
namespace {

// Replaces a mass that is zero, negative, infinite or not a number, because Bullet treats a body
// of zero mass as static.
constexpr float kMinimumMass = 1e-3f;

// Collects the trigger colliders a swept collider meets on its way.
class TriggerSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    TriggerSweep(const BodyRecord& body, ColliderRecord& swept, std::vector<ColliderPair>& out)
        : body_(body)
        , swept_(swept)
        , out_(out) {}

    // Accepts only triggers that have their own object and don't ride on the swept body. The index
    // check comes first because a body's user pointer is a BodyRecord, and it also lets
    // addSingleResult cast without checking again.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() != kOwnerCollider)
            return false;
        const auto* record = static_cast<const ColliderRecord*>(object->getUserPointer());
        return !record->removed && record->params.trigger && record->body != &body_;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool /*normalInWorldSpace*/) override {
        auto* hit = static_cast<ColliderRecord*>(result.m_hitCollisionObject->getUserPointer());
        ColliderPair pair{&swept_, hit, true};
        // Ordering by id gives two colliders the same pair whichever of them was swept. If the
        // swept one has id 9 and the trigger id 4, a is 4 and b is 9.
        if (pair.a->id > pair.b->id)
            std::swap(pair.a, pair.b);
        out_.push_back(pair);
        return m_closestHitFraction; // keep going: every trigger on the way counts
    }

private:
    const BodyRecord& body_;
    ColliderRecord& swept_;
    std::vector<ColliderPair>& out_;
};

// Measures the box around all children and riders in the body's own frame and returns its shortest
// side, so a box of 2 by 1 by 4 gives 1. With no colliders the result is 0, which SyncBody takes
// as nothing to sweep.
float SmallestExtentOf(const BodyRecord& record) {
    btVector3 low(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::max());
    // Low starts at the largest value and high at its negative, so the first collider's box
    // replaces both.
    btVector3 high = -low;
    bool any = false;
    for (const auto* list : {&record.children, &record.riders}) {
        for (const ColliderRecord* collider : *list) {
            btVector3 childLow, childHigh;
            collider->shape->getAabb(ToBullet(collider->posePosition, collider->poseRotation), childLow,
                                     childHigh);
            low.setMin(childLow);
            high.setMax(childHigh);
            any = true;
        }
    }
    if (!any)
        return 0.0f;
    const btVector3 size = high - low;
    return std::min({size.x(), size.y(), size.z()});
}

} // namespace

// Handles standing colliders here and leaves the others to SyncBody, which goes through each
// body's own lists. Neither call adds to or removes from the two vectors being walked.
void WorldState::SyncIn(float /*dt*/, bool sweep) {
    for (const auto& record : colliders) {
        if (!record->removed && record->body == nullptr)
            SyncCollider(*record);
    }
    for (const auto& record : bodies) {
        if (!record->removed)
            SyncBody(*record, sweep);
    }
    // Only now has each changed body been given a new compound, so nothing points to the retired
    // shapes any more.
    FreeRetiredShapes();
}

void WorldState::SyncCollider(ColliderRecord& record) {
    // New parameters mean a new shape, and a collider that became a trigger needs other flags, so
    // the object is made again instead of adjusted.
    if (ReadParams(*record.collider) != record.params) {
        Detach(record);
        Attach(record, nullptr);
        return; // placed and woken by Attach
    }
    glm::vec3 position;
    glm::quat rotation;
    WorldPoseOf(*record.collider, position, rotation);
    // The comparison is exact: an unmoved collider keeps sleeping and costs no box update.
    if (position == record.posePosition && rotation == record.poseRotation)
        return;
    record.posePosition = position;
    record.poseRotation = rotation;
    record.object->setWorldTransform(ToBullet(position, rotation));
    world.updateSingleAabb(record.object.get());
    // SettleStandalones left the object asleep, and a pair of two sleeping objects isn't tested.
    // Waking it for one step lets resting bodies notice that it moved.
    record.object->forceActivationState(ACTIVE_TAG);
    record.woken = true;
}

// The order matters: changed colliders are attached again, then the shape and settings are brought
// up to date, then the body is moved, and children and riders are placed last. The later parts
// rely on the compound matching the children list.
void WorldState::SyncBody(BodyRecord& record, bool sweep) {
    RigidBody& body = *record.body;
    if (body.isKinematic != record.kinematic)
        record.structureDirty = true;

    // Colliders whose geometry or trigger flag changed are attached again.
    std::vector<ColliderRecord*> changed;
    for (const auto* list : {&record.children, &record.riders}) {
        for (ColliderRecord* collider : *list) {
            if (ReadParams(*collider->collider) != collider->params)
                changed.push_back(collider);
        }
    }
    for (ColliderRecord* collider : changed) {
        Detach(*collider);
        Attach(*collider, &record);
    }
    // RebuildBody applies the settings itself, so they are applied separately only when the
    // structure is unchanged.
    if (record.structureDirty)
        RebuildBody(record);
    else if (body.mass != record.mass || body.useGravity != record.useGravity)
        ApplySettings(record);

    btRigidBody& rigid = *record.rigid;
    // Kept for WriteBack: a body that falls asleep during the step still has a last pose to hand
    // to its transform.
    record.activeBeforeStep = rigid.isActive();
    const Transform& transform = body.transform();
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();
    // While placedByApi is set, the Bullet pose is the newer one, so the transform must not
    // overwrite it. WriteBack later copies that pose out and clears the flag.
    if (!record.placedByApi && (position != record.syncedPosition || rotation != record.syncedRotation)) {
        const btTransform target = ToBullet(position, rotation);
        if (record.kinematic) {
            const btTransform from = rigid.getWorldTransform();
            const float moved = (target.getOrigin() - from.getOrigin()).length();
            // Only a move longer than half the shortest side is swept. With a shortest side of 1,
            // a move of 0.6 is swept and one of 0.4 is not.
            if (sweep && record.smallestExtent > 0.0f && moved > 0.5f * record.smallestExtent)
                Sweep(record, from, target);
            // The interpolation pose stays where the body was, so the step
            // derives the velocity it pushes dynamic bodies with.
            rigid.setWorldTransform(target);
        } else {
            // A dynamic body is put in its new place without gaining speed, so both poses are set.
            // It is then woken, since whatever it rested on may no longer be there.
            rigid.setWorldTransform(target);
            rigid.setInterpolationWorldTransform(target);
            rigid.activate(true);
        }
        record.syncedPosition = position;
        record.syncedRotation = rotation;
    }

    // Children placed relative to the body's own transform.
    bool childMoved = false;
    // Index i must mean the same collider in children and in the compound. That holds because each
    // change to the list marks the structure as dirty, and the rebuild above has already dealt
    // with it.
    for (std::size_t i = 0; i < record.children.size(); ++i) {
        ColliderRecord& child = *record.children[i];
        glm::vec3 childPosition;
        glm::quat childRotation;
        WorldPoseOf(*child.collider, childPosition, childRotation);
        RelativePose(position, rotation, childPosition, childRotation);
        if (childPosition == child.posePosition && childRotation == child.poseRotation)
            continue;
        child.posePosition = childPosition;
        child.poseRotation = childRotation;
        // The final false puts off recomputing the compound's box, which is done once after the
        // loop however many children moved.
        record.compound->updateChildTransform(static_cast<int>(i), ToBullet(childPosition, childRotation),
                                              false);
        childMoved = true;
    }
    if (childMoved) {
        record.compound->recalculateLocalAabb();
        record.smallestExtent = SmallestExtentOf(record);
        rigid.activate(true);
    }
    // Riders follow the Bullet pose rather than the transform, so they also stay with a body
    // placed through the API, whose transform is still behind.
    const btTransform& bodyPose = rigid.getWorldTransform();
    for (ColliderRecord* rider : record.riders) {
        WorldPoseOf(*rider->collider, rider->posePosition, rider->poseRotation);
        RelativePose(position, rotation, rider->posePosition, rider->poseRotation);
        rider->object->setWorldTransform(bodyPose * ToBullet(rider->posePosition, rider->poseRotation));
    }
}

// Takes the body out of the world, gives it a compound made from its current children, and adds it
// again, which drops the contacts and pairs of the old shape. Attach and Detach only set
// structureDirty; this is where their changes take effect.
void WorldState::RebuildBody(BodyRecord& record) {
    btRigidBody& rigid = *record.rigid;
    // On the first call, from AddBody, the body hasn't been added to the world yet.
    if (rigid.isInWorld())
        world.removeRigidBody(&rigid);
    std::unique_ptr<btCompoundShape> compound;
    if (!record.children.empty()) {
        // The argument turns on a tree over the children's boxes: four children are tested one by
        // one, five use the tree.
        compound = std::make_unique<btCompoundShape>(record.children.size() > 4);
        for (const ColliderRecord* child : record.children)
            compound->addChildShape(ToBullet(child->posePosition, child->poseRotation), child->shape.get());
    }
    // The body is pointed at the new shape before the assignment below frees the old compound, so
    // it never refers to a freed one.
    rigid.setCollisionShape(compound ? static_cast<btCollisionShape*>(compound.get()) : &emptyShape);
    record.compound = std::move(compound);
    // ApplySettings branches on record.kinematic and takes the inertia from record.compound, so
    // both must be current before it runs.
    record.kinematic = record.body->isKinematic;
    ApplySettings(record);
    record.smallestExtent = SmallestExtentOf(record);
    // Bullet decides by the body's flags whether it joins the moving ones, so the body is added
    // only after ApplySettings has set them.
    world.addRigidBody(&rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // A new shape starts with no contacts: the step must look again even when
    // the body rested.
    if (record.kinematic)
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    else
        rigid.activate(true);
    record.structureDirty = false;
}

void WorldState::ApplySettings(BodyRecord& record) {
    const RigidBody& body = *record.body;
    btRigidBody& rigid = *record.rigid;
    // The mass is stored as given, not as corrected. A body with mass -2 runs with 0.001 but still
    // compares as unchanged in the next SyncBody, so the warning isn't repeated at each step.
    record.mass = body.mass;
    record.useGravity = body.useGravity;
    int flags = rigid.getCollisionFlags();
    if (record.kinematic) {
        rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        // Without the static flag that a zero mass sets, the body stays among
        // the moving ones, whose velocity each step derives from their move.
        flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        float mass = body.mass;
        // Written as a negated comparison so that NaN, which fails every comparison, is caught as
        // well.
        if (!(mass > 0.0f) || !std::isfinite(mass)) {
            runtime.log().Warning(PhysicsWorld::kLogSource, "the body on \"{}\" has the mass {}; {} is used",
                                  body.gameObject().name(), mass, kMinimumMass);
            mass = kMinimumMass;
        }
        // Without solid children the inertia stays zero, which Bullet takes as a body that torques
        // can't turn.
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (record.compound)
            record.compound->calculateLocalInertia(mass, inertia);
        rigid.setMassProps(mass, inertia);
        rigid.updateInertiaTensor();
        // Left from a time as a kinematic body, this state would keep the body from ever sleeping.
        // It has to be forced, because setActivationState doesn't leave it.
        if (rigid.getActivationState() == DISABLE_DEACTIVATION)
            rigid.forceActivationState(ACTIVE_TAG);
    }
    if (record.useGravity && !record.kinematic) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBullet(gravity));
    } else {
        // The flag stops the world from giving the body its gravity again when it is added, and
        // the zero below clears what was set earlier.
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

// Moves each collider's shape in turn from its place under the old body pose to its place under
// the new one, and adds the triggers met to swept. The cast is unchecked, so each shape has to be
// convex.
void WorldState::Sweep(BodyRecord& record, const btTransform& from, const btTransform& to) {
    for (const auto* list : {&record.children, &record.riders}) {
        for (ColliderRecord* collider : *list) {
            const btTransform local = ToBullet(collider->posePosition, collider->poseRotation);
            TriggerSweep callback(record, *collider, swept);
            world.convexSweepTest(static_cast<const btConvexShape*>(collider->shape.get()), from * local,
                                  to * local, callback);
        }
    }
}

void WorldState::WriteBack() {
    for (const auto& record : bodies) {
        if (record->removed)
            continue;
        btRigidBody& rigid = *record->rigid;
        // A kinematic body gets its pose from the transform, so it is written back only after
        // being placed through the API. Bodies asleep both before and after the step are left
        // alone.
        const bool simulated = !record->kinematic && (record->activeBeforeStep || rigid.isActive());
        if (!simulated && !record->placedByApi)
            continue;
        Transform& transform = record->body->transform();
        const btTransform& pose = rigid.getWorldTransform();
        transform.SetPositionAndRotation(ToGlm(pose.getOrigin()), RotationOf(pose));
        // Kept as the transform reads back, so that only moves made by others
        // count as moves at the next step.
        record->syncedPosition = transform.position();
        record->syncedRotation = transform.rotation();
        record->placedByApi = false;
    }
}

// Belongs after the step: putting a woken collider to sleep earlier would undo the waking that
// makes its pairs be tested.
void WorldState::SettleStandalones() {
    for (const auto& record : colliders) {
        if (record->woken && record->object) {
            // Standing colliders sleep, so pairs with sleeping bodies keep their
            // contacts without being tested again.
            record->object->forceActivationState(ISLAND_SLEEPING);
            record->woken = false;
        }
    }
}

} // namespace engine::detail
