// Joining and leaving the world: records of colliders and bodies, and which
// body each collider moves with.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Internal/BulletConversions.h"
#include "Engine/Physics/Internal/Shapes.h"
#include "Engine/Physics/Internal/WorldState.h"
#include "Engine/Physics/RigidBody.h"

#include <algorithm>

namespace engine::detail {
namespace {

// Removes each entry equal to value and keeps the others in order; a value that isn't listed
// changes nothing. Order matters for a body's children, because their positions double as child
// indices of its compound shape.
template <typename T>
void EraseValue(std::vector<T*>& list, const T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Takes the record out of the live list; it is freed at once or, while reports
// are being given, once they are all given.
template <typename Record>
void Retire(std::vector<std::unique_ptr<Record>>& live, std::vector<std::unique_ptr<Record>>& removed,
            const Record& record, bool keep) {
    const auto found = std::find_if(live.begin(), live.end(), [&](const std::unique_ptr<Record>& entry) {
        return entry.get() == &record;
    });
    if (found == live.end())
        return;
    // Taking ownership first means the erase destroys only an empty pointer. If the record isn't
    // kept, it is freed when owned goes out of scope, so callers must not use their reference
    // after this call.
    std::unique_ptr<Record> owned = std::move(*found);
    live.erase(found);
    if (keep)
        removed.push_back(std::move(owned));
}

} // namespace

// A pair passes only if at least one side moves with a body, the two sides don't share one, and
// neither is a body object with no solid children. A trigger riding on a body is therefore never
// paired with that body's own solid colliders, as both sides resolve to the same record.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const BodyRecord* body0 = OwningBody(*object0);
    const BodyRecord* body1 = OwningBody(*object1);
    if (body0 == nullptr && body1 == nullptr)
        return false; // nothing to report between colliders that both stand still
    if (body0 == body1)
        return false;
    // A body without solid colliders has an empty shape: only its riders meet things.
    for (const btCollisionObject* object : {object0, object1}) {
        if (object->getUserIndex() == kOwnerBody &&
            static_cast<const BodyRecord*>(object->getUserPointer())->children.empty())
            return false;
    }
    return true;
}

// The user index tells which record type the user pointer holds, so it must be read before the
// cast. The result is null for a collider that stands still and for an object with any other
// index.
BodyRecord* OwningBody(const btCollisionObject& object) {
    switch (object.getUserIndex()) {
    case kOwnerCollider:
        return static_cast<ColliderRecord*>(object.getUserPointer())->body;
    case kOwnerBody:
        return static_cast<BodyRecord*>(object.getUserPointer());
    default:
        return nullptr;
    }
}

// A collider with its own object is returned whatever childIndex says. For a body, the index picks
// from children, which RebuildBody adds to the compound in the same order. With two children, 0
// and 1 find a collider, while -1 and 2 give null.
ColliderRecord* ColliderOf(const btCollisionObject& object, int childIndex) {
    switch (object.getUserIndex()) {
    case kOwnerCollider:
        return static_cast<ColliderRecord*>(object.getUserPointer());
    case kOwnerBody: {
        const auto* body = static_cast<const BodyRecord*>(object.getUserPointer());
        if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= body->children.size())
            return nullptr;
        return body->children[static_cast<std::size_t>(childIndex)];
    }
    default:
        return nullptr;
    }
}

WorldState::WorldState(Runtime& owner)
    : runtime(owner) {
    world.setGravity(ToBullet(gravity));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Standing colliders are refreshed by hand when they move.
    world.setForceUpdateAllAabbs(false);
}

// Objects leave the Bullet world while the records that own them still exist. The back pointers in
// the components are cleared as well, because a component that outlives this world would otherwise
// keep pointers to freed memory.
WorldState::~WorldState() {
    for (const auto& body : bodies) {
        world.removeRigidBody(body->rigid.get());
        if (!body->removed && body->body != nullptr) {
            body->body->record_ = nullptr;
            body->body->world_ = nullptr;
        }
    }
    for (const auto& record : colliders) {
        if (record->object)
            world.removeCollisionObject(record->object.get());
        if (!record->removed && record->collider != nullptr) {
            record->collider->record_ = nullptr;
            record->collider->world_ = nullptr;
        }
    }
}

// Creates the record, then lets FindBody decide whether the collider moves with a body or stands
// still. The record lives on the heap, so its address stays valid when the colliders vector grows,
// and record_ and the Bullet user pointers rely on that.
ColliderRecord& WorldState::AddCollider(Collider& collider) {
    auto owned = std::make_unique<ColliderRecord>();
    ColliderRecord& record = *owned;
    record.collider = &collider;
    record.id = collider.instanceId();
    colliders.push_back(std::move(owned));
    collider.record_ = &record;
    BodyRecord* body = FindBody(collider, nullptr);
    Attach(record, body);
    // Attach only marks the body as changed. Rebuilding here puts a new solid collider into the
    // compound before the call returns.
    if (body != nullptr && body->structureDirty)
        RebuildBody(*body);
    FreeRetiredShapes();
    return record;
}

void WorldState::RemoveCollider(ColliderRecord& record) {
    // Read before Detach, which clears record.body.
    BodyRecord* body = record.body;
    Detach(record);
    // The old compound points to this collider's shape without owning it, so the body needs a new
    // compound before Retire may free the record and its shape.
    if (body != nullptr && body->structureDirty)
        RebuildBody(*body);
    // Leaving while touching ends the pair without an exit report.
    DropPairsOf(record);
    record.removed = true;
    if (record.collider != nullptr)
        record.collider->record_ = nullptr;
    record.collider = nullptr;
    FreeRetiredShapes();
    Retire(colliders, removedColliders, record, dispatching);
}

BodyRecord& WorldState::AddBody(RigidBody& body) {
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& record = *owned;
    record.body = &body;
    record.id = body.instanceId();
    // The mass of 1 and the empty shape only serve to construct the object. RebuildBody below sets
    // the real shape and mass and adds the body to the world.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &emptyShape);
    record.rigid = std::make_unique<btRigidBody>(info);
    record.rigid->setUserPointer(&record);
    record.rigid->setUserIndex(kOwnerBody);
    const Transform& transform = body.transform();
    // The synced pose must be set before any Attach, which works out collider poses relative to
    // it.
    record.syncedPosition = transform.position();
    record.syncedRotation = transform.rotation();
    const btTransform pose = ToBullet(record.syncedPosition, record.syncedRotation);
    record.rigid->setWorldTransform(pose);
    // With both poses equal, the first step sees no move from the origin and so derives no false
    // velocity for a kinematic body.
    record.rigid->setInterpolationWorldTransform(pose);
    bodies.push_back(std::move(owned));
    // Set before the loop, because FindBody only finds bodies whose record_ is filled in.
    body.record_ = &record;

    // Colliders below it that now move with it rather than with what they had.
    for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>()) {
        ColliderRecord* found = collider->record_;
        // Skips colliders that have no record yet and those with a nearer body. If a child object
        // has its own joined body, the colliders on it stay with that body.
        if (found == nullptr || FindBody(*collider, nullptr) != &record)
            continue;
        BodyRecord* previous = found->body;
        Detach(*found);
        // The previous body gives up its compound, which still points to the shape, before Attach
        // retires that shape and FreeRetiredShapes disposes of it.
        if (previous != nullptr && previous->structureDirty)
            RebuildBody(*previous);
        Attach(*found, &record);
    }
    RebuildBody(record);
    FreeRetiredShapes();
    record.rigid->setLinearVelocity(ToBullet(body.pendingVelocity_));
    record.rigid->setAngularVelocity(ToBullet(body.pendingAngularVelocity_));
    return record;
}

void WorldState::RemoveBody(BodyRecord& record) {
    // A copy is needed because Detach erases from children and riders while the loop runs.
    std::vector<ColliderRecord*> carried = record.children;
    carried.insert(carried.end(), record.riders.begin(), record.riders.end());
    for (ColliderRecord* collider : carried)
        Detach(*collider);
    // The body leaves the world before its colliders are attached elsewhere, since Attach retires
    // the shapes its compound still points to.
    world.removeRigidBody(record.rigid.get());
    record.removed = true;
    if (record.body != nullptr)
        record.body->record_ = nullptr;
    record.body = nullptr;
    // Its colliders move with the next body up, or stand still.
    for (ColliderRecord* collider : carried) {
        BodyRecord* next = FindBody(*collider->collider, &record);
        Attach(*collider, next);
        if (next != nullptr && next->structureDirty)
            RebuildBody(*next);
    }
    FreeRetiredShapes();
    Retire(bodies, removedBodies, record, dispatching);
}

// Walks from the collider's own object up through its parents, so the nearest joined body wins.
// Bodies without a record, the excluded one and removed ones are passed over; null means the
// collider stands still.
BodyRecord* WorldState::FindBody(const Collider& collider, const BodyRecord* excluding) const {
    for (const GameObject* object = &collider.gameObject(); object != nullptr; object = object->parent()) {
        const RigidBody* body = object->GetComponent<RigidBody>();
        if (body != nullptr && body->record_ != nullptr && body->record_ != excluding &&
            !body->record_->removed)
            return body->record_;
    }
    return nullptr;
}

// The record must be detached beforehand, because this adds it to a list without looking for an
// earlier entry. It reads the parameters afresh, builds a new shape and then picks one of three
// forms: child of a body's compound, trigger riding on a body, or standing object.
void WorldState::Attach(ColliderRecord& record, BodyRecord* body) {
    record.body = body;
    record.params = ReadParams(*record.collider);
    // The old shape is set aside rather than freed, since a body's compound may point to it until
    // RebuildBody has run.
    if (record.shape)
        retiredShapes.push_back(std::move(record.shape));
    record.shape = MakeShape(record.params);
    WorldPoseOf(*record.collider, record.posePosition, record.poseRotation);
    // Turns the world pose into one relative to the body's last synced pose. Without rotation, a
    // collider at x = 12 on a body at x = 10 is stored at x = 2.
    if (body != nullptr)
        RelativePose(body->syncedPosition, body->syncedRotation, record.posePosition, record.poseRotation);
    // A solid collider on a body gets no Bullet object of its own: its shape takes part through
    // the compound, once the caller or the next SyncBody rebuilds the body.
    if (body != nullptr && !record.params.trigger) {
        body->children.push_back(&record);
        body->structureDirty = true;
        return;
    }
    // An object of its own: standing still, or a trigger riding on a body.
    record.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *record.object;
    object.setCollisionShape(record.shape.get());
    object.setUserPointer(&record);
    object.setUserIndex(kOwnerCollider);
    int flags = record.params.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (body != nullptr) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // The world refreshes the boxes of active objects only, so a rider must never fall asleep
        // or its box would stay behind.
        object.setActivationState(DISABLE_DEACTIVATION);
        object.setWorldTransform(body->rigid->getWorldTransform() *
                                 ToBullet(record.posePosition, record.poseRotation));
        body->riders.push_back(&record);
        body->structureDirty = true; // its extent and sweeps take the rider in
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object.setWorldTransform(ToBullet(record.posePosition, record.poseRotation));
        // Marks the object as awake for the coming step, so its contacts are looked for once
        // before SettleStandalones puts it to sleep.
        record.woken = true;
    }
    object.setCollisionFlags(flags);
    world.addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// Whether the record has an object tells where it is listed: riders have one, solid children
// don't. The shape stays in the record, and the body's compound still points to it, so the body
// must be rebuilt before that shape is freed.
void WorldState::Detach(ColliderRecord& record) {
    BodyRecord* body = record.body;
    if (record.object) {
        world.removeCollisionObject(record.object.get());
        record.object.reset();
        if (body != nullptr) {
            EraseValue(body->riders, &record);
            body->structureDirty = true;
        }
    } else if (body != nullptr) {
        EraseValue(body->children, &record);
        body->structureDirty = true;
    }
    record.body = nullptr;
}

// Pairs hold plain pointers and the record may be on either side, so both are compared. This has
// to happen before the record is freed.
void WorldState::DropPairsOf(const ColliderRecord& record) {
    touching.erase(
        std::remove_if(touching.begin(), touching.end(),
                       [&](const ColliderPair& pair) { return pair.a == &record || pair.b == &record; }),
        touching.end());
}

// Frees the records that Retire kept back. Pointers to them are invalid afterwards, so this must
// wait until no report can still refer to them.
void WorldState::FreeRemoved() {
    removedColliders.clear();
    removedBodies.clear();
}

} // namespace engine::detail
