/*
 * Keeps a group's members in step with its matcher and tells the observers about changes. Each
 * membership carries one hold on the entity, taken on joining and dropped on leaving.
 */
#include "Engine/Ecs/Group.h"

#include "Engine/Ecs/Entity.h"
#include "Engine/Ecs/Errors.h"
#include "Engine/Ecs/Internal/FirstError.h"

#include <exception>

namespace ecs {

GroupBase::GroupBase(const MatcherBase& matcher)
    : matcher_(matcher) {}

// Observers must forget the group here: an entity index clears its pointer, so its own destructor
// does not call RemoveObserver on a dead group.
GroupBase::~GroupBase() {
    for (IGroupObserver* observer : observers_.TakeAll()) {
        observer->OnGroupDestroyed(*this);
    }
}

std::string GroupBase::ToString() const {
    return "Group(" + matcher_.ToString() + ")";
}

Entity* GroupBase::SingleEntity() const {
    const std::size_t members = members_.size();
    if (members == 0) {
        return nullptr;
    }
    if (members > 1) {
        throw GroupError(
            "Cannot get the single entity of " + ToString() + ": it holds " + std::to_string(members) +
                " entities.",
            "Ask for the single entity only of a group that holds at most one, such as the group "
            "of a unique component.");
    }
    return members_.First();
}

// The hold changes only when the set really changed, so handling the same entity twice does not
// count it twice. No observer is told.
void GroupBase::HandleEntitySilently(Entity& entity) {
    if (matcher_.Matches(entity)) {
        if (members_.Add(entity)) {
            entity.AddHold();
        }
    } else if (members_.Remove(entity)) {
        entity.DropHold();
    }
}

void IGroupObserver::OnEntityReplaced(GroupBase& group, Entity& entity, int index, IComponent* previous,
                                      IComponent* current) {
    detail::FirstError error;
    // Removal must come before the add. If a replace leaves an index key unchanged, adding first
    // would find the entity already present, and the removal would then take it out of the index.
    error.Run([&] { OnEntityRemoved(group, entity, index, previous); });
    error.Run([&] { OnEntityAdded(group, entity, index, current); });
    error.Run([&] { OnEntityUpdated(group, entity, index, previous, current); });
    error.Rethrow();
}

void GroupBase::NotifyAdded(Entity& entity, int index, IComponent* component) {
    observers_.Notify([&](IGroupObserver& o) { o.OnEntityAdded(*this, entity, index, component); });
}

void GroupBase::NotifyUpdated(Entity& entity, int index, IComponent* previous, IComponent* current) {
    // All three notices go out even when an observer throws on one of them.
    observers_.Notify([&](IGroupObserver& o) { o.OnEntityRemoved(*this, entity, index, previous); },
                      [&](IGroupObserver& o) { o.OnEntityAdded(*this, entity, index, current); },
                      [&](IGroupObserver& o) { o.OnEntityUpdated(*this, entity, index, previous, current); });
}

// Does not touch members_; it sends the notice and drops the membership's hold exactly once,
// whether or not an observer throws.
void GroupBase::Leave(Entity& entity, int index, IComponent* component) {
    // The group lets go only after its observers heard the notice, so the
    // entity cannot be reused while they look at it.
    try {
        observers_.Notify([&](IGroupObserver& o) { o.OnEntityRemoved(*this, entity, index, component); });
    } catch (...) {
        entity.DropHold();
        throw;
    }
    entity.DropHold();
}

} // namespace ecs
