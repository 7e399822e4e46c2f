#pragma once

namespace Ostrel {

// An entity a view creates only to hang its any-event listeners on. A reset
// of the entity's context may destroy it (and hand its slot to another
// entity), so the view reads and destroys it only while it is still the one
// it created. Views destroy it from their OnDestroy.
template <typename TEntity>
class ListenerEntity {
public:
    ListenerEntity() = default;
    ListenerEntity(const ListenerEntity&) = delete;
    ListenerEntity& operator=(const ListenerEntity&) = delete;

    template <typename TContext>
    TEntity& Create(TContext& context) {
        Destroy();
        _entity = context.CreateEntity();
        _creationIndex = _entity->creationIndex();
        return *_entity;
    }

    TEntity* Get() const {
        if (_entity == nullptr || !_entity->isEnabled() || _entity->creationIndex() != _creationIndex)
            return nullptr;
        return _entity;
    }

    void Destroy() {
        if (TEntity* own = Get())
            own->Destroy();
        Forget();
    }

    // A reset restarts creation indices, so a new entity can take the slot
    // and the index of the old one: a view that can tell its own entity by
    // what it carries destroys it only when `isOwn` says it is still its own.
    template <typename TIsOwn>
    void DestroyIf(TIsOwn isOwn) {
        if (TEntity* own = Get(); own != nullptr && isOwn(*own))
            own->Destroy();
        Forget();
    }

    void Forget() {
        _entity = nullptr;
        _creationIndex = -1;
    }

private:
    TEntity* _entity = nullptr;
    int _creationIndex = -1;
};

} // namespace Ostrel
