// The physics library's world behind PhysicsWorld and our records of what is
// in it. Only the module's own sources include this.
#pragma once

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Collision.h"
#include "Engine/Physics/ContactListener.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class RigidBody;
class Runtime;
} // namespace engine

namespace engine::detail {

struct BodyRecord;

// What a library object's user index says its user pointer is.
enum OwnerKind : int { kOwnsNothing = 0, kOwnerCollider = 1, kOwnerBody = 2 };

// The geometry of a collider as its shape was last built: when any of it
// changes the shape is built again.
struct ShapeParams {
    ColliderShape shape = ColliderShape::Sphere;
    glm::vec3 dimensions{0.0f}; // radius; size; radius, height, direction
    glm::vec3 scale{1.0f};
    bool trigger = false;
    bool operator==(const ShapeParams&) const = default;
};

// The contact listeners of a collider's side (its object's, then its body's
// object's), kept while neither object's components change.
struct ListenerCache {
    Ref<GameObject> objects[2];
    std::uint32_t versions[2] = {0, 0};
    std::vector<Ref<IContactListener>> listeners;
};

struct ColliderRecord {
    Collider* collider = nullptr; // valid while not removed
    int id = 0;                   // the collider's instance id: the order of reports
    BodyRecord* body = nullptr;   // the body it moves with, if any
    ShapeParams params;
    std::unique_ptr<btCollisionShape> shape;
    // Colliders without a body and trigger colliders of bodies are objects of
    // their own; the solid colliders of a body are children of its shape.
    std::unique_ptr<btCollisionObject> object;
    // The pose last given: relative to the body when there is one, else in the world.
    glm::vec3 posePosition{0.0f};
    glm::quat poseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool woken = false; // a standalone object kept awake for the coming step
    bool removed = false;
    ListenerCache listeners;
};

struct BodyRecord {
    RigidBody* body = nullptr; // valid while not removed
    int id = 0;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> children; // child i of the compound
    std::vector<ColliderRecord*> riders;   // trigger colliders moving with it
    // The transform's pose as last read or written by the world.
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Settings as last applied.
    float mass = 1.0f;
    bool kinematic = false;
    bool useGravity = true;
    float smallestExtent = 0.0f; // of its colliders' local bounds; 0 without colliders
    bool structureDirty = true;  // colliders or kind changed: the shape is built again
    bool placedByApi = false;    // placed through RigidBody since the last step
    bool activeBeforeStep = false;
    bool removed = false;
};

// Two colliders, the one with the lower id first.
struct ColliderPair {
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    bool trigger = false;
    int contactOffset = 0; // into WorldState::contacts (solid pairs of the latest step)
    int contactCount = 0;

    bool SameAs(const ColliderPair& other) const { return a == other.a && b == other.b; }
    bool operator<(const ColliderPair& other) const {
        return a->id != other.a->id ? a->id < other.a->id : b->id < other.b->id;
    }
};

enum class ReportKind { Enter, Stay, Exit, Crossed };

struct Report {
    ColliderPair pair;
    ReportKind kind = ReportKind::Enter;
};

// Lets the library pair only what can be reported: at least one side with a
// body, never two colliders of the same body.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

BodyRecord* OwningBody(const btCollisionObject& object);
// The collider a contact point names on one side (child index for bodies).
ColliderRecord* ColliderOf(const btCollisionObject& object, int childIndex);

struct WorldState {
    explicit WorldState(Runtime& runtime);
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    Runtime& runtime;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    btEmptyShape emptyShape;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    // Removed while reports were being given: freed once they are all given.
    std::vector<std::unique_ptr<ColliderRecord>> removedColliders;
    std::vector<std::unique_ptr<BodyRecord>> removedBodies;
    // Shapes replaced while a body's compound may still point at them: freed
    // once every dirty body has been rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;

    std::vector<ColliderPair> touching; // sorted; as of the end of the last step
    std::vector<ColliderPair> current;  // being gathered
    std::vector<ContactPoint> contacts; // of the solid pairs of the latest step
    // One run of touching points of one pair in one manifold, while gathering.
    struct PairRun {
        std::uint64_t key = 0; // the two ids, for sorting
        ColliderPair pair;
        int start = 0; // into runContacts
    };
    std::vector<PairRun> runs;
    std::vector<ContactPoint> runContacts;
    std::vector<ColliderPair> swept; // trigger pairs a swept body met on its way
    std::vector<Report> reports;
    bool stepping = false;
    bool dispatching = false;

    // ---- Records (WorldRecords.cpp) ----
    ColliderRecord& AddCollider(Collider& collider);
    void RemoveCollider(ColliderRecord& record);
    BodyRecord& AddBody(RigidBody& body);
    void RemoveBody(BodyRecord& record);
    // The registered body a collider moves with: on its object or the nearest ancestor.
    BodyRecord* FindBody(const Collider& collider, const BodyRecord* excluding) const;
    void Attach(ColliderRecord& record, BodyRecord* body);
    void Detach(ColliderRecord& record);
    void DropPairsOf(const ColliderRecord& record);
    void FreeRemoved();
    void FreeRetiredShapes() { retiredShapes.clear(); }

    // ---- Poses (WorldSync.cpp) ----
    // Brings every record to its transform; with sweeps, fast kinematic bodies
    // also record the triggers they pass.
    void SyncIn(float dt, bool sweep);
    void SyncCollider(ColliderRecord& record);
    void SyncBody(BodyRecord& record, bool sweep);
    void RebuildBody(BodyRecord& record);
    void ApplySettings(BodyRecord& record);
    void Sweep(BodyRecord& record, const btTransform& from, const btTransform& to);
    void WriteBack();
    void SettleStandalones();

    // ---- Contacts (WorldContacts.cpp) ----
    void GatherPairs();
    void BuildReports();
    void Dispatch();
    // The listeners of the record's side as its objects now stand.
    const std::vector<Ref<IContactListener>>& ListenersOf(ColliderRecord& record);
    std::vector<IContactListener*> foundListeners;
};

} // namespace engine::detail
