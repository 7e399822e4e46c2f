// Entity indices: entities of a group found by a key read from a component.
#pragma once

#include "Engine/Ecs/Entity.h"
#include "Engine/Ecs/EntitySet.h"
#include "Engine/Ecs/Errors.h"
#include "Engine/Ecs/Group.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace ecs {

// What a context keeps of an index: its name. Registered on the context with
// ContextBase::AddEntityIndex, found again with GetEntityIndex(name).
class IEntityIndex {
public:
    virtual ~IEntityIndex() = default;
    virtual const std::string& name() const noexcept = 0;
};

namespace detail {

template <class TKey>
std::string KeyText(const TKey& key) {
    if constexpr (std::is_enum_v<TKey>) {
        return std::to_string(static_cast<std::underlying_type_t<TKey>>(key));
    } else if constexpr (std::is_arithmetic_v<TKey>) {
        return std::to_string(key);
    } else if constexpr (std::is_convertible_v<const TKey&, std::string>) {
        return std::string(key);
    } else if constexpr (std::is_pointer_v<TKey>) {
        std::ostringstream text;
        text << static_cast<const void*>(key);
        return text.str();
    } else if constexpr (requires(std::ostream & out, const TKey& k) { out << k; }) {
        std::ostringstream text;
        text << key;
        return text.str();
    } else {
        return "(key)";
    }
}

template <class TKey>
void CheckKeyNotNull(const TKey& key, const std::string& indexName) {
    if constexpr (std::is_pointer_v<TKey>) {
        if (key == nullptr) {
            throw std::invalid_argument("The entity index '" + indexName + "' does not take a null key.");
        }
    } else {
        (void)key;
        (void)indexName;
    }
}

} // namespace detail

// The common part of the primary and multi-valued kinds: watches one group
// and reads each entity's key with a key function. The key function gets the
// entity, the index of the component whose change made the entity join or
// leave the group, and that component (for a replace: the old one on leaving,
// the new one on joining). Entities already in the group when the index is
// made are indexed with the group's one component when its matcher selects a
// single component, else with index -1 and no component: a key function for a
// multi-component group reads what it needs from the entity then.
//
// Custom indices derive from PrimaryEntityIndex or EntityIndex and pass their
// own (stateless) key function.
template <class TEntity, class TKey>
class AbstractEntityIndex : public IEntityIndex, private IGroupObserver {
public:
    using KeyFunction = TKey (*)(const TEntity& entity, int componentIndex, const IComponent* component);

    AbstractEntityIndex(const AbstractEntityIndex&) = delete;
    AbstractEntityIndex& operator=(const AbstractEntityIndex&) = delete;
    ~AbstractEntityIndex() override {
        if (group_ != nullptr) {
            group_->RemoveObserver(*this);
        }
    }

    const std::string& name() const noexcept override { return name_; }
    std::string ToString() const { return "EntityIndex(" + name_ + ")"; }

protected:
    AbstractEntityIndex(std::string name, Group<TEntity>& group, KeyFunction key)
        : name_(std::move(name))
        , group_(&group)
        , key_(key) {}

    // Called at the end of the most derived standard constructor.
    void IndexExistingEntities() {
        const auto& indices = group_->matcher().indices();
        for (TEntity* entity : *static_cast<Group<TEntity>*>(group_)) {
            if (indices.size() == 1) {
                AddEntity(*entity, KeyOf(*entity, indices.front(), entity->GetComponent(indices.front())));
            } else {
                AddEntity(*entity, KeyOf(*entity, -1, nullptr));
            }
        }
        group_->AddObserver(*this);
    }

    TKey KeyOf(const TEntity& entity, int index, const IComponent* component) const {
        TKey key = key_(entity, index, component);
        detail::CheckKeyNotNull(key, name_);
        return key;
    }

    void RetainIfNotOwner(TEntity& entity) { static_cast<Entity&>(entity).RetainIfNotOwner(this); }
    void ReleaseIfOwner(TEntity& entity) { static_cast<Entity&>(entity).ReleaseIfOwner(this); }

    virtual void AddEntity(TEntity& entity, const TKey& key) = 0;
    virtual void RemoveEntity(TEntity& entity, const TKey& key) = 0;

private:
    void OnEntityAdded(GroupBase&, Entity& entity, int index, IComponent* component) override {
        auto& typed = static_cast<TEntity&>(entity);
        AddEntity(typed, KeyOf(typed, index, component));
    }
    void OnEntityRemoved(GroupBase&, Entity& entity, int index, IComponent* component) override {
        auto& typed = static_cast<TEntity&>(entity);
        TKey key = key_(typed, index, component);
        // A null key was refused when it joined, so nothing is held under it.
        if constexpr (std::is_pointer_v<TKey>) {
            if (key == nullptr) {
                return;
            }
        }
        RemoveEntity(typed, key);
    }
    void OnEntityUpdated(GroupBase&, Entity&, int, IComponent*, IComponent*) override {}
    void OnGroupDestroyed(GroupBase&) override { group_ = nullptr; }

    std::string name_;
    GroupBase* group_;
    KeyFunction key_;
};

// At most one entity per key. A second entity joining under a held key raises
// EntityIndexError naming the key; the index keeps the first holder, and the
// failed entity's later leaving does not take the first holder's key away.
template <class TEntity, class TKey, class THash = std::hash<TKey>>
class PrimaryEntityIndex : public AbstractEntityIndex<TEntity, TKey> {
    using Base = AbstractEntityIndex<TEntity, TKey>;

public:
    PrimaryEntityIndex(std::string name, Group<TEntity>& group, typename Base::KeyFunction key)
        : Base(std::move(name), group, key) {
        this->IndexExistingEntities();
    }

    // The entity holding the key, or null.
    TEntity* GetEntity(const TKey& key) const {
        detail::CheckKeyNotNull(key, this->name());
        auto found = entities_.find(key);
        return found == entities_.end() ? nullptr : found->second;
    }
    std::size_t count() const noexcept { return entities_.size(); }

protected:
    void AddEntity(TEntity& entity, const TKey& key) override {
        auto [slot, inserted] = entities_.try_emplace(key, &entity);
        if (!inserted) {
            if (slot->second == &entity) {
                return;
            }
            throw EntityIndexError(
                "The entity index '" + this->name() + "' already holds an entity for the key " +
                    detail::KeyText(key) + "; " + entity.ToString() + " cannot join under it.",
                "A primary index allows one entity per key: give each entity its own key, or "
                "remove the key from its holder first.");
        }
        this->RetainIfNotOwner(entity);
    }

    void RemoveEntity(TEntity& entity, const TKey& key) override {
        auto found = entities_.find(key);
        if (found != entities_.end() && found->second == &entity) {
            entities_.erase(found);
            this->ReleaseIfOwner(entity);
        }
    }

private:
    std::unordered_map<TKey, TEntity*, THash> entities_;
};

// Any number of entities per key. The set of a key is made on first use
// (join or lookup) and kept, possibly empty, for the life of the index.
template <class TEntity, class TKey, class THash = std::hash<TKey>>
class EntityIndex : public AbstractEntityIndex<TEntity, TKey> {
    using Base = AbstractEntityIndex<TEntity, TKey>;

public:
    EntityIndex(std::string name, Group<TEntity>& group, typename Base::KeyFunction key)
        : Base(std::move(name), group, key) {
        this->IndexExistingEntities();
    }

    // The index's own, live set for the key; never null, empty when no
    // entity holds the key.
    EntityView<TEntity> GetEntities(const TKey& key) {
        detail::CheckKeyNotNull(key, this->name());
        return EntityView<TEntity>(sets_[key]);
    }
    std::size_t keyCount() const noexcept { return sets_.size(); }

protected:
    void AddEntity(TEntity& entity, const TKey& key) override {
        if (sets_[key].Add(entity)) {
            this->RetainIfNotOwner(entity);
        }
    }

    void RemoveEntity(TEntity& entity, const TKey& key) override {
        auto found = sets_.find(key);
        if (found != sets_.end() && found->second.Remove(entity)) {
            this->ReleaseIfOwner(entity);
        }
    }

private:
    std::unordered_map<TKey, EntitySetBase, THash> sets_;
};

} // namespace ecs
