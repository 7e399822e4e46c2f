// Groups: the entities of a context that match one matcher, kept current.
#pragma once

#include "Engine/Ecs/EntitySet.h"
#include "Engine/Ecs/Internal/Hot.h"
#include "Engine/Ecs/Internal/ObserverList.h"
#include "Engine/Ecs/Matcher.h"

#include <string>
#include <utility>
#include <vector>

namespace ecs {

class ContextBase;
class Entity;
class GroupBase;
struct IComponent;

// Hears a group's notices. A replace of a held component is told as
// removed(old), added(new), updated(old, new).
class IGroupObserver {
public:
    virtual ~IGroupObserver() = default;
    virtual void OnEntityAdded(GroupBase& group, Entity& entity, int index, IComponent* component) = 0;
    virtual void OnEntityRemoved(GroupBase& group, Entity& entity, int index, IComponent* component) = 0;
    virtual void OnEntityUpdated(GroupBase& group, Entity& entity, int index, IComponent* previous,
                                 IComponent* current) = 0;
    // A replace told in one call, used when this observer is the group's only
    // one and hearsReplaceAsOne() is true. The default sends the three notices
    // (each even when an earlier one throws); an override must have the same
    // effect, only cheaper.
    virtual void OnEntityReplaced(GroupBase& group, Entity& entity, int index, IComponent* previous,
                                  IComponent* current);
    bool hearsReplaceAsOne() const noexcept { return hearsReplaceAsOne_; }
    // The group is going away with its context; forget it, do not call it.
    virtual void OnGroupDestroyed(GroupBase& group) = 0;

protected:
    // Set by observers whose OnEntityReplaced is their cheaper equivalent.
    bool hearsReplaceAsOne_ = false;
};

// Made and filled by its context on the first request for its matcher; lives
// as long as the context. Members are kept in insertion order and held by the
// group while they are members (counted in Entity::retainCount()).
class GroupBase {
public:
    explicit GroupBase(const MatcherBase& matcher);
    GroupBase(const GroupBase&) = delete;
    GroupBase& operator=(const GroupBase&) = delete;
    virtual ~GroupBase();

    const MatcherBase& matcher() const noexcept { return matcher_; }
    std::size_t count() const noexcept { return members_.size(); }
    bool ContainsEntity(const Entity& entity) const noexcept { return members_.Contains(entity); }
    const EntitySetBase& members() const noexcept { return members_; }
    // The context that made the group.
    ContextBase& context() const noexcept { return *context_; }

    // Observers are told in the order they were added; the caller keeps them
    // alive until it removes them (or the group tells OnGroupDestroyed).
    void AddObserver(IGroupObserver& observer) { observers_.Add(&observer); }
    bool RemoveObserver(IGroupObserver& observer) { return observers_.Remove(&observer); }

    // "Group(AllOf(Health))".
    std::string ToString() const;

protected:
    // Null when empty, the member when one, GroupError when more.
    Entity* SingleEntity() const;

private:
    friend class ContextBase;

    void HandleEntitySilently(Entity& entity);
    // Group holds of one entity gathered over one change, so that a change
    // seen by many groups updates the entity's count once. Flushed before
    // any observer hears of the entity, and at the end of the change.
    class HoldBatch {
    public:
        explicit HoldBatch(Entity& entity) noexcept
            : entity_(entity) {}
        void Join() noexcept { ++delta_; }
        void Leave() noexcept { --delta_; }
        void Flush() {
            if (delta_ != 0) {
                entity_.ChangeHolds(std::exchange(delta_, 0));
            }
        }

    private:
        Entity& entity_;
        int delta_ = 0;
    };

    ECS_HOT void HandleEntity(Entity& entity, int index, IComponent* component, HoldBatch& holds) {
        HandleMatch(matcher_.Matches(entity), entity, index, component, holds);
    }
    // As HandleEntity, told whether the entity matches.
    ECS_HOT void HandleMatch(bool matches, Entity& entity, int index, IComponent* component,
                             HoldBatch& holds) {
        if (matches) {
            if (members_.Add(entity)) {
                if (observers_.empty()) {
                    holds.Join();
                } else {
                    holds.Flush();
                    entity.AddHold();
                    NotifyAdded(entity, index, component);
                }
            }
        } else {
            LeaveIfMember(entity, index, component, holds);
        }
    }
    ECS_HOT void LeaveIfMember(Entity& entity, int index, IComponent* component, HoldBatch& holds) {
        if (members_.Remove(entity)) {
            if (observers_.empty()) {
                holds.Leave();
            } else {
                holds.Flush();
                Leave(entity, index, component);
            }
        }
    }
    ECS_HOT void UpdateEntity(Entity& entity, int index, IComponent* previous, IComponent* current) {
        if (members_.Contains(entity)) {
            IGroupObserver* sole = observers_.Sole();
            if (sole != nullptr && sole->hearsReplaceAsOne()) {
                sole->OnEntityReplaced(*this, entity, index, previous, current);
            } else if (!observers_.empty()) {
                NotifyUpdated(entity, index, previous, current);
            }
        }
    }
    void NotifyAdded(Entity& entity, int index, IComponent* component);
    // Removed, added and updated, each to every observer before the next.
    void NotifyUpdated(Entity& entity, int index, IComponent* previous, IComponent* current);
    void Leave(Entity& entity, int index, IComponent* component);

    ContextBase* context_ = nullptr;
    MatcherBase matcher_;
    EntitySetBase members_;
    detail::ObserverList<IGroupObserver> observers_;
};

template <class TEntity>
class Group : public GroupBase {
public:
    using GroupBase::GroupBase;

    // Iteration stays valid while members change (see EntitySetBase).
    EntityIterator<TEntity> begin() const { return EntityView<TEntity>(members()).begin(); }
    EntityIterator<TEntity> end() const { return EntityView<TEntity>(members()).end(); }
    EntityView<TEntity> entities() const { return EntityView<TEntity>(members()); }

    // Copies the members into the caller's buffer (cleared first).
    std::vector<TEntity*>& GetEntities(std::vector<TEntity*>& buffer) const {
        return entities().CopyTo(buffer);
    }
    std::vector<TEntity*> GetEntities() const {
        std::vector<TEntity*> buffer;
        return std::move(GetEntities(buffer));
    }

    // Null when empty, the member when one, GroupError when more.
    TEntity* GetSingleEntity() const { return static_cast<TEntity*>(SingleEntity()); }
};

} // namespace ecs
