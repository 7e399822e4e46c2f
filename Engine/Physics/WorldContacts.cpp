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

bool IsLive(const ColliderRecord& record) {
    return !record.removed && !IsGoingAway(*record.collider);
}

glm::vec3 VelocityOf(const ColliderRecord& record) {
    return record.body != nullptr ? ToGlm(record.body->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

} // namespace

void WorldState::GatherPairs() {
    scratch.clear();
    current.clear();
    contacts.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold.getNumContacts();
        if (points == 0)
            continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            // Near contacts are kept by the library for stability; only overlaps touch.
            if (point.getDistance() > 0.0f)
                continue;
            ColliderRecord* a = ColliderOf(*manifold.getBody0(), point.m_index0);
            ColliderRecord* b = ColliderOf(*manifold.getBody1(), point.m_index1);
            if (a == nullptr || b == nullptr || a == b || a->removed || b->removed)
                continue;
            if (a->body != nullptr && a->body == b->body)
                continue;
            // The library's normal points from b towards a.
            ContactPoint contact{ToGlm(point.getPositionWorldOnB()), ToGlm(point.m_normalWorldOnB),
                                 point.getDistance()};
            if (a->id > b->id) {
                std::swap(a, b);
                contact.normal = -contact.normal;
            }
            scratch.emplace_back(ColliderPair{a, b, a->params.trigger || b->params.trigger}, contact);
        }
    }
    std::stable_sort(scratch.begin(), scratch.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    for (const auto& [pair, contact] : scratch) {
        if (current.empty() || !current.back().SameAs(pair)) {
            current.push_back(pair);
            current.back().contactOffset = static_cast<int>(contacts.size());
            current.back().contactCount = 0;
        }
        if (!pair.trigger) {
            contacts.push_back(contact);
            ++current.back().contactCount;
        }
    }
}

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
            reports.push_back({current[now++], ReportKind::Stay});
            ++before;
        }
    }
    // Triggers a swept body passed through whole: in touch neither before nor after.
    std::sort(swept.begin(), swept.end(), KeyLess);
    swept.erase(
        std::unique(swept.begin(), swept.end(),
                    [](const ColliderPair& left, const ColliderPair& right) { return left.SameAs(right); }),
        swept.end());
    const std::size_t touchingReports = reports.size();
    for (const ColliderPair& pair : swept) {
        const auto inReports =
            std::lower_bound(reports.begin(), reports.begin() + touchingReports, pair,
                             [](const Report& report, const ColliderPair& key) { return report.pair < key; });
        const bool known = inReports != reports.begin() + touchingReports && inReports->pair.SameAs(pair);
        if (!known && !pair.a->removed && !pair.b->removed)
            reports.push_back({pair, ReportKind::Crossed});
    }
    swept.clear();
    if (reports.size() > touchingReports) {
        std::inplace_merge(reports.begin(), reports.begin() + static_cast<std::ptrdiff_t>(touchingReports),
                           reports.end(),
                           [](const Report& left, const Report& right) { return left.pair < right.pair; });
    }
    touching.swap(current);
}

void WorldState::Dispatch() {
    dispatching = true;
    struct Done {
        WorldState& state;
        ~Done() {
            state.dispatching = false;
            state.FreeRemoved();
        }
    } done{*this};

    std::vector<IContactListener*> found;
    std::vector<Ref<IContactListener>> listeners;
    const auto deliver = [&](const Report& report, ColliderRecord& self, ColliderRecord& other,
                             bool selfIsA) {
        GameObject* objects[2] = {&self.collider->gameObject(), nullptr};
        if (self.body != nullptr && &self.body->body->gameObject() != objects[0])
            objects[1] = &self.body->body->gameObject();
        Collision collision;
        bool collisionMade = false;
        for (GameObject* object : objects) {
            if (object == nullptr)
                continue;
            found.clear();
            listeners.clear();
            object->GetComponents(found);
            for (IContactListener* listener : found) {
                if (auto* component = dynamic_cast<Component*>(listener))
                    listeners.emplace_back(*component, listener);
            }
            for (const Ref<IContactListener>& listener : listeners) {
                if (!IsLive(self) || !IsLive(other))
                    return; // the pair went away inside an earlier handler
                IContactListener* target = listener.Get();
                if (target == nullptr || IsGoingAway(*dynamic_cast<Component*>(target)))
                    continue;
                if (!report.pair.trigger && !collisionMade) {
                    collision.collider = Ref<Collider>(other.collider);
                    collision.rigidBody = other.body != nullptr ? Ref<RigidBody>(other.body->body) : nullptr;
                    collision.gameObject = Ref<GameObject>(&other.collider->gameObject());
                    collision.relativeVelocity = VelocityOf(other) - VelocityOf(self);
                    if (report.kind == ReportKind::Enter || report.kind == ReportKind::Stay) {
                        const auto first = contacts.begin() + report.pair.contactOffset;
                        collision.contacts.assign(first, first + report.pair.contactCount);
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
                        target->OnTriggerEnter(otherCollider);
                        if (IsLive(self) && IsLive(other))
                            target->OnTriggerExit(otherCollider);
                        break;
                    }
                });
            }
        }
    };

    for (const Report& report : reports) {
        ColliderRecord& a = *report.pair.a;
        ColliderRecord& b = *report.pair.b;
        if (!IsLive(a) || !IsLive(b))
            continue;
        deliver(report, a, b, true);
        if (IsLive(a) && IsLive(b))
            deliver(report, b, a, false);
    }
}

} // namespace engine::detail
