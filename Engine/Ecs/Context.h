// Contexts: the entities of one kind, their groups, pools and indices.
#pragma once

#include "Engine/Ecs/Collector.h"
#include "Engine/Ecs/ContextInfo.h"
#include "Engine/Ecs/Entity.h"
#include "Engine/Ecs/EntityIndex.h"
#include "Engine/Ecs/EntitySet.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Internal/ComponentStore.h"
#include "Engine/Ecs/Internal/EntityHolder.h"
#include "Engine/Ecs/Internal/EntityStore.h"
#include "Engine/Ecs/Internal/Hot.h"
#include "Engine/Ecs/Matcher.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ecs {

// The untyped core of a context. Subclass Context<TEntity>, not this.
//
// Ownership: the context owns every entity it made (alive, destroyed but
// still retained, or waiting for reuse) and frees them only when it dies; it
// owns every record made through Entity::CreateComponent, every group and
// every registered entity index. Pools hold records without owning them.
class ContextBase {
public:
    // ContextInfoError when the names or types do not number totalComponents.
    ContextBase(int totalComponents, int startCreationIndex, ContextInfo info,
                detail::EntityLayout entityLayout);
    ContextBase(const ContextBase&) = delete;
    ContextBase& operator=(const ContextBase&) = delete;
    virtual ~ContextBase();

    const ContextInfo& contextInfo() const noexcept { return info_; }
    const std::string& name() const noexcept { return info_.name; }
    // The context's text form is its name.
    std::string ToString() const { return info_.name; }
    int totalComponents() const noexcept { return totalComponents_; }
    int startCreationIndex() const noexcept { return startCreationIndex_; }
    // The creation index the next created entity gets.
    int creationIndex() const noexcept { return creationIndex_; }

    std::size_t count() const noexcept { return entities_.size(); }
    std::size_t reusableEntitiesCount() const noexcept { return reusable_.size(); }
    // Destroyed entities that other owners still retain.
    std::size_t retainedEntitiesCount() const noexcept { return retained_.size(); }
    bool HasEntity(const Entity& entity) const noexcept {
        return &entity.context() == this && entities_.Contains(entity);
    }

    // Destroys every alive entity.
    void DestroyAllEntities();
    // Destroys every alive entity; then ContextError when a destroyed entity
    // is still retained by another owner (the creation index is kept), else
    // the numbering restarts at the first creation index. Groups, indices and
    // pools survive.
    void Reset();

    // EntityError when the index is outside the context.
    ComponentPool& GetComponentPool(int index);

    // ContextError when the name is registered already.
    void AddEntityIndex(std::unique_ptr<IEntityIndex> index);
    // ContextError when no index has that name.
    IEntityIndex& GetEntityIndex(std::string_view indexName) const {
        for (const auto& index : indices_) {
            if (index->name() == indexName) {
                return *index;
            }
        }
        ThrowUnknownIndex(indexName);
    }
    // The index registered under the name, as its own type (the caller knows it).
    template <class TIndex>
    TIndex& GetEntityIndexAs(std::string_view indexName) const {
        return static_cast<TIndex&>(GetEntityIndex(indexName));
    }

protected:
    Entity& CreateEntityBase();
    GroupBase& GetGroupBase(const MatcherBase& matcher);
    const EntitySetBase& entitySet() const noexcept { return entities_; }

    // Constructs the context's entity class in memory laid out for it.
    virtual Entity* ConstructEntity(void* memory) = 0;
    virtual std::unique_ptr<GroupBase> NewGroup(const MatcherBase& matcher) = 0;

private:
    friend class CollectorBase;
    friend class Entity;

    // The register of collectors and reactive systems that hold entities
    // through their own lists (see detail::EntityHolder), by identity.
    void AddHolder(const void* identity, const detail::EntityHolder& holder);
    void RemoveHolder(const void* identity) noexcept;
    bool HeldThroughMembership(const void* identity, const Entity& entity) const noexcept;

    // `bits` is the entity's detail::EntityPlace::Bits(), which the entity
    // has at hand.
    void OnComponentAdded(Entity& entity, int index, IComponent* component, const std::uint64_t* bits);
    void OnComponentRemoved(Entity& entity, int index, IComponent* component, const std::uint64_t* bits);
    void OnComponentReplaced(Entity& entity, int index, IComponent* previous, IComponent* current);
    void DestroyEntity(Entity& entity);
    void OnEntityReleased(Entity& entity);
    void CheckMatcher(const MatcherBase& matcher) const;
    static detail::EntityLayout CheckedLayout(const std::string& name, detail::EntityLayout layout);
    [[noreturn]] void ThrowUnknownIndex(std::string_view indexName) const;

    int totalComponents_;
    int startCreationIndex_;
    int creationIndex_;
    ContextInfo info_;
    detail::ComponentStore store_;
    detail::EntityStore entityStore_; // every entity ever made, by slot; never shrinks
    EntitySetBase entities_;          // alive
    EntitySetBase retained_;          // destroyed, still owned by others
    std::vector<Entity*> reusable_;   // destroyed and released; last in, first out
    std::unordered_map<MatcherBase, std::unique_ptr<GroupBase>, MatcherHash> groups_;
    std::vector<GroupBase*> groupOrder_;
    // What a group watching a component index does when the component is
    // added or removed: a change that can only make the entity leave (an
    // all-of component removed, a none-of component added) needs no matcher
    // test; a matcher without any-of whose indices share one bits word is
    // tested here, on that word, without reading the group.
    enum class Action : unsigned char { Leave, QuickTest, FullTest };
    struct WatchingGroup {
        GroupBase* group;
        std::uint64_t allOf;
        std::uint64_t noneOf;
        std::uint32_t wordOffset; // of the tested word in the entity's bits column
        Action onAdded;
        Action onRemoved;

        bool QuickMatches(const std::uint64_t* entityBits) const noexcept {
            const std::uint64_t bits = entityBits[wordOffset];
            return (bits & allOf) == allOf && (bits & noneOf) == 0;
        }
    };
    static WatchingGroup Watching(GroupBase& group, int index);
    // A replace told to several groups, each even when one throws; kept out
    // of line so that the one-group path saves no registers for it.
    ECS_COLD void OnComponentReplacedInGroups(const std::vector<WatchingGroup>& groups, Entity& entity,
                                              int index, IComponent* previous, IComponent* current);
    template <Action WatchingGroup::*kAction>
    void OnMembershipChange(Entity& entity, int index, IComponent* component, const std::uint64_t* bits);
    std::vector<std::vector<WatchingGroup>> groupsForIndex_;
    // A context has a handful of indices: a scan by name beats hashing it.
    std::vector<std::unique_ptr<IEntityIndex>> indices_;
    // Only Entity::IsOwner and the reference-count errors look here.
    std::vector<std::pair<const void*, const detail::EntityHolder*>> holders_;
};

// A context over its own entity class:
//   class GameContext : public ecs::Context<GameEntity> {
//   public:
//       GameContext() : Context(119, 0, ecs::ContextInfo{"Game", names, types}) {}
//   };
template <class TEntity>
class Context : public ContextBase {
public:
    using EntityType = TEntity;
    using CreatedListener = std::function<void(Context<TEntity>& context, TEntity& entity)>;

    Context(int totalComponents, int startCreationIndex, ContextInfo info)
        : ContextBase(totalComponents, startCreationIndex, std::move(info),
                      detail::EntityLayout{sizeof(TEntity), alignof(TEntity)}) {
        static_assert(detail::EntityStore::Fits(detail::EntityLayout{sizeof(TEntity), alignof(TEntity)}),
                      "an entity class must fit its chunk: keep large data in components");
    }

    // Reuses a destroyed, fully released entity when there is one, else makes
    // one; either way it takes the next creation index. The context becomes
    // its first owner; then the entity-created listeners hear of it.
    TEntity* CreateEntity() {
        auto& entity = static_cast<TEntity&>(CreateEntityBase());
        if (!createdListeners_.empty()) {
            RaiseCreated(entity);
        }
        return &entity;
    }

    // One group per distinct matcher, made and filled on first request.
    Group<TEntity>& GetGroup(const Matcher<TEntity>& matcher) {
        return static_cast<Group<TEntity>&>(GetGroupBase(matcher));
    }

    std::unique_ptr<Collector<TEntity>> CreateCollector(const Matcher<TEntity>& matcher,
                                                        GroupEvent event = GroupEvent::Added) {
        return std::make_unique<Collector<TEntity>>(GetGroup(matcher), event);
    }
    std::unique_ptr<Collector<TEntity>> CreateCollector(
        std::initializer_list<std::pair<std::reference_wrapper<const Matcher<TEntity>>, GroupEvent>>
            triggers) {
        std::vector<CollectorBase::Trigger> groups;
        for (const auto& [matcher, event] : triggers) {
            groups.emplace_back(&GetGroup(matcher.get()), event);
        }
        return std::make_unique<Collector<TEntity>>(std::move(groups));
    }

    // The alive entities, in creation order of their current life.
    EntityView<TEntity> GetEntities() const { return EntityView<TEntity>(entitySet()); }
    std::vector<TEntity*>& GetEntities(std::vector<TEntity*>& buffer) const {
        return GetEntities().CopyTo(buffer);
    }

    // Returns an id for RemoveEntityCreatedListener. Listeners may add and
    // remove listeners while they are called; added ones hear the next entity.
    std::size_t AddEntityCreatedListener(CreatedListener listener) {
        createdListeners_.push_back(
            {++lastListenerId_, std::make_unique<CreatedListener>(std::move(listener))});
        return lastListenerId_;
    }
    bool RemoveEntityCreatedListener(std::size_t id) {
        for (auto it = createdListeners_.begin(); it != createdListeners_.end(); ++it) {
            if (it->id == id && id != 0) {
                if (raising_ > 0) {
                    it->id = 0;
                    removedWhileRaising_ = true;
                } else {
                    createdListeners_.erase(it);
                }
                return true;
            }
        }
        return false;
    }

protected:
    Entity* ConstructEntity(void* memory) override { return ::new (memory) TEntity(); }
    std::unique_ptr<GroupBase> NewGroup(const MatcherBase& matcher) override {
        return std::make_unique<Group<TEntity>>(matcher);
    }

private:
    struct CreatedEntry {
        std::size_t id;
        std::unique_ptr<CreatedListener> listener;
    };

    void RaiseCreated(TEntity& entity) {
        const std::size_t end = createdListeners_.size();
        ++raising_;
        try {
            for (std::size_t i = 0; i < end; ++i) {
                if (createdListeners_[i].id != 0) {
                    CreatedListener* listener = createdListeners_[i].listener.get();
                    (*listener)(*this, entity);
                }
            }
        } catch (...) {
            FinishRaising();
            throw;
        }
        FinishRaising();
    }

    void FinishRaising() {
        if (--raising_ == 0 && removedWhileRaising_) {
            std::erase_if(createdListeners_, [](const CreatedEntry& entry) { return entry.id == 0; });
            removedWhileRaising_ = false;
        }
    }

    std::vector<CreatedEntry> createdListeners_;
    std::size_t lastListenerId_ = 0;
    int raising_ = 0;
    bool removedWhileRaising_ = false;
};

} // namespace ecs
