// Contact reports: which pairs touch after a step, what changed since the
// last one, and the calls to the listeners of both sides.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/ContactListener.h"
#include "Engine/Physics/Internal/BulletConversions.h"
#include "Engine/Physics/Internal/WorldState.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidBody.h"

#include <algorithm>
#include <cstddef>

namespace engine::detail {
namespace {

bool KeyLess(const ColliderPair& left, const ColliderPair& right) {
    return left < right;
}

// A component that is going away (itself, its object or an ancestor asked to
// be destroyed) gets no more calls.
bool IsGoingAway(const Component& component) {
    if (component.destroyRequested())
        return true;
    for (const GameObject* object = &component.gameObject(); object != nullptr; object = object->parent()) {
        if (object->destroyRequested())
            return true;
    }
    return false;
}

// The removed flag is tested first, so the collider pointer of a removed record is not followed.
bool IsLive(const ColliderRecord& record) {
    return !record.removed && !IsGoingAway(*record.collider);
}

// Counts linear velocity only, without spin; a collider with no body counts as standing still.
glm::vec3 VelocityOf(const ColliderRecord& record) {
    return record.body != nullptr ? ToGlm(record.body->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

} // namespace

// Rebuilds current, the sorted list of touching pairs, in two passes. The first collects the
// overlapping points of Bullet's manifolds in runs, each a stretch of points of one pair. The
// second sorts the runs and joins those of the same pair, copying their points so that a pair's
// contacts form one unbroken range. The join is needed because the points of different child
// colliders can alternate within a manifold.
void WorldState::GatherPairs() {
    runs.clear();
    runContacts.clear();
    current.clear();
    contacts.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold.getNumContacts();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            // Near contacts are kept by the library for stability; only overlaps touch.
            if (point.getDistance() > 0.0f)
                continue;
            ColliderRecord* a = ColliderOf(*manifold.getBody0(), point.m_index0);
            ColliderRecord* b = ColliderOf(*manifold.getBody1(), point.m_index1);
            if (a == nullptr || b == nullptr || a == b || a->removed || b->removed)
                continue;
            // Colliders of one body move together, so their overlap is not a contact.
            if (a->body != nullptr && a->body == b->body)
                continue;
            // The library's normal points from b towards a.
            ContactPoint contact{ToGlm(point.getPositionWorldOnB()), ToGlm(point.m_normalWorldOnB),
                                 point.getDistance()};
            // The lower id becomes a, so a pair has one form whichever way round Bullet holds it.
            // The normal turns with the swap and still points from b towards a.
            if (a->id > b->id) {
                std::swap(a, b);
                contact.normal = -contact.normal;
            }
            // The points of one manifold mostly name one pair: they extend one run.
            if (runs.empty() || runs.back().pair.a != a || runs.back().pair.b != b ||
                runs.back().start + runs.back().pair.contactCount != static_cast<int>(runContacts.size())) {
                // Packs both ids so that one comparison orders by a, then by b: ids 3 and 7 give 3
                // * 2^32 + 7 = 12884901895.
                const std::uint64_t key =
                    (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a->id)) << 32) |
                    static_cast<std::uint32_t>(b->id);
                runs.push_back({key, ColliderPair{a, b, a->params.trigger || b->params.trigger},
                                static_cast<int>(runContacts.size())});
            }
            runContacts.push_back(contact);
            ++runs.back().pair.contactCount;
        }
    }
    // std::sort is not stable; ordering equal keys by start keeps a pair's points in the order
    // they were found.
    std::sort(runs.begin(), runs.end(), [](const PairRun& left, const PairRun& right) {
        return left.key != right.key ? left.key < right.key : left.start < right.start;
    });
    for (const PairRun& run : runs) {
        // Runs of one pair are neighbours now: runs of 2 and 1 points become one entry with a
        // count of 3. The copied count is set to 0 first because the run's points are added below.
        if (current.empty() || !current.back().SameAs(run.pair)) {
            current.push_back(run.pair);
            current.back().contactOffset = static_cast<int>(contacts.size());
            current.back().contactCount = 0;
        }
        // Trigger pairs keep a count of 0, as their handlers receive only the other collider.
        if (!run.pair.trigger) {
            const auto first = runContacts.begin() + run.start;
            contacts.insert(contacts.end(), first, first + run.pair.contactCount);
            current.back().contactCount += run.pair.contactCount;
        }
    }
}

// Walks the pairs of the last step and of this one side by side. With 1-2 and 1-3 before and 1-3
// and 2-4 now, it gives Exit for 1-2, Stay for 1-3 and Enter for 2-4. Both lists must be in the
// order of ColliderPair's operator<, or a pair that still touches could come out as an exit and an
// enter.
void WorldState::BuildReports() {
    reports.clear();
    std::size_t before = 0;
    std::size_t now = 0;
    while (before < touching.size() || now < current.size()) {
        if (now == current.size() || (before < touching.size() && touching[before] < current[now])) {
            reports.push_back({touching[before++], ReportKind::Exit});
        } else if (before == touching.size() || current[now] < touching[before]) {
            reports.push_back({current[now++], ReportKind::Enter});
        } else {
            // Takes the entry of this step, whose contactOffset fits the contacts just gathered.
            reports.push_back({current[now++], ReportKind::Stay});
            ++before;
        }
    }
    // Triggers a swept body passed through whole: in touch neither before nor after.
    std::sort(swept.begin(), swept.end(), KeyLess);
    // std::unique drops only neighbouring duplicates, so it needs the sort above.
    swept.erase(
        std::unique(swept.begin(), swept.end(),
                    [](const ColliderPair& left, const ColliderPair& right) { return left.SameAs(right); }),
        swept.end());
    // Crossed reports are appended behind this mark, which keeps the search within the sorted
    // part. The iterators are taken afresh for each pair because push_back may move the storage.
    const auto touchingReports = static_cast<std::ptrdiff_t>(reports.size());
    for (const ColliderPair& pair : swept) {
        const auto inReports =
            std::lower_bound(reports.begin(), reports.begin() + touchingReports, pair,
                             [](const Report& report, const ColliderPair& key) { return report.pair < key; });
        // A pair that already has an enter, stay or exit gets no second report for the sweep.
        const bool known = inReports != reports.begin() + touchingReports && inReports->pair.SameAs(pair);
        if (!known && !pair.a->removed && !pair.b->removed)
            reports.push_back({pair, ReportKind::Crossed});
    }
    swept.clear();
    if (static_cast<std::ptrdiff_t>(reports.size()) > touchingReports) {
        // Both parts are sorted, so a merge restores the order of delivery: 1-2 and 3-4 with a
        // crossed 2-5 become 1-2, 2-5, 3-4.
        std::inplace_merge(reports.begin(), reports.begin() + touchingReports, reports.end(),
                           [](const Report& left, const Report& right) { return left.pair < right.pair; });
    }
    // The reports hold their own copies of the pairs, so the swap leaves them intact. The old list
    // ends up in current, which GatherPairs clears.
    touching.swap(current);
}

// Finds the listeners on the collider's object, then those on its body's object when that is a
// different one. The list is cached in the record and rebuilt when an object or its
// componentsVersion has changed. The reference points into that cache, so a later call for the
// same record may change the list under its holder.
const std::vector<Ref<IContactListener>>& WorldState::ListenersOf(ColliderRecord& record) {
    GameObject* objects[2] = {&record.collider->gameObject(), nullptr};
    if (record.body != nullptr && &record.body->body->gameObject() != objects[0])
        objects[1] = &record.body->body->gameObject();
    ListenerCache& cache = record.listeners;
    bool fresh = true;
    for (int side = 0; side < 2; ++side) {
        const GameObject* object = objects[side];
        // An absent body object matches only a cache built without one, so gaining or losing a
        // body on another object forces a rebuild.
        const bool same = object == nullptr ? cache.objects[side].IsNull()
                                            : cache.objects[side].Get() == object &&
                                                  cache.versions[side] == object->componentsVersion();
        fresh = fresh && same;
    }
    if (fresh)
        return cache.listeners;
    cache.listeners.clear();
    for (int side = 0; side < 2; ++side) {
        GameObject* object = objects[side];
        cache.objects[side] = Ref<GameObject>(object);
        cache.versions[side] = object != nullptr ? object->componentsVersion() : 0;
        if (object == nullptr)
            continue;
        foundListeners.clear();
        object->GetComponents(foundListeners);
        for (IContactListener* listener : foundListeners) {
            // Only listeners that are also components are kept; Dispatch relies on this when it
            // casts back without a null check.
            if (auto* component = dynamic_cast<Component*>(listener))
                cache.listeners.emplace_back(*component, listener);
        }
    }
    return cache.listeners;
}

void WorldState::Dispatch() {
    dispatching = true;
    // Runs on every way out, exceptions included. Removed records are freed only here, because the
    // reports point to them until the last one is delivered.
    struct Done {
        WorldState& state;
        ~Done() {
            state.dispatching = false;
            state.FreeRemoved();
        }
    } done{*this};

    const auto deliver = [&](const Report& report, ColliderRecord& self, ColliderRecord& other,
                             bool selfIsA) {
        // A copy: a handler may add or remove components of these objects.
        const std::vector<Ref<IContactListener>> listeners = ListenersOf(self);
        Collision collision;
        bool collisionMade = false;
        for (const Ref<IContactListener>& listener : listeners) {
            if (!IsLive(self) || !IsLive(other))
                return; // the pair went away inside an earlier handler
            IContactListener* target = listener.Get();
            if (target == nullptr || IsGoingAway(*dynamic_cast<Component*>(target)))
                continue;
            // Built for the first listener that can be called and shared by the others on this
            // side.
            if (!report.pair.trigger && !collisionMade) {
                collision.collider = Ref<Collider>(other.collider);
                collision.rigidBody = other.body != nullptr ? Ref<RigidBody>(other.body->body) : nullptr;
                collision.gameObject = Ref<GameObject>(&other.collider->gameObject());
                // Other minus self: self moving at (1, 0, 0) and other at (4, 0, 0) give (3, 0,
                // 0). The values are read after the simulation, so they include its response to
                // the contact.
                collision.relativeVelocity = VelocityOf(other) - VelocityOf(self);
                // An Exit carries no points, because its offset refers to a contact list that
                // GatherPairs has already cleared.
                if (report.kind == ReportKind::Enter || report.kind == ReportKind::Stay) {
                    const auto first = contacts.begin() + report.pair.contactOffset;
                    collision.contacts.assign(first, first + report.pair.contactCount);
                    // Stored normals point towards a. Turning them for b gives either side normals
                    // that point from the other collider towards its own.
                    if (!selfIsA) {
                        for (ContactPoint& contact : collision.contacts)
                            contact.normal = -contact.normal;
                    }
                }
                collisionMade = true;
            }
            runtime.Guarded(PhysicsWorld::kLogSource, "A contact report", [&] {
                Collider& otherCollider = *other.collider;
                switch (report.kind) {
                case ReportKind::Enter:
                    report.pair.trigger ? target->OnTriggerEnter(otherCollider)
                                        : target->OnCollisionEnter(collision);
                    break;
                case ReportKind::Stay:
                    report.pair.trigger ? target->OnTriggerStay(otherCollider)
                                        : target->OnCollisionStay(collision);
                    break;
                case ReportKind::Exit:
                    report.pair.trigger ? target->OnTriggerExit(otherCollider)
                                        : target->OnCollisionExit(collision);
                    break;
                case ReportKind::Crossed:
                    // One listener gets enter and exit back to back, before the next hears of the
                    // pair. The exit is left out when the enter handler disabled or destroyed
                    // either side.
                    target->OnTriggerEnter(otherCollider);
                    if (IsLive(self) && IsLive(other))
                        target->OnTriggerExit(otherCollider);
                    break;
                }
            });
        }
    };

    // Handlers cannot rebuild reports during this loop, since Step refuses a call from inside a
    // step.
    for (const Report& report : reports) {
        ColliderRecord& a = *report.pair.a;
        ColliderRecord& b = *report.pair.b;
        // Also drops the Exit of a collider that was disabled or destroyed while touching.
        if (!IsLive(a) || !IsLive(b))
            continue;
        // Most pairs (crates on the ground) have nobody listening on either side.
        if (ListenersOf(a).empty() && ListenersOf(b).empty())
            continue;
        deliver(report, a, b, true);
        // Tested again because a handler on a's side may have ended the pair.
        if (IsLive(a) && IsLive(b))
            deliver(report, b, a, false);
    }
}

} // namespace engine::detail
