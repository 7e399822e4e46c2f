// Objects that hold entities through their own lists instead of owner entries.
#pragma once

namespace ecs {
class Entity;
}

namespace ecs::detail {

// A collector, or the reactive system running a collector's batch, holds
// each entity it lists: the hold is counted in the entity's retainCount() but
// kept in no owner set, so collecting and handing over never touch the
// owner table. The context keeps a register of such holders, so that
// Entity::IsOwner and the reference-count errors still see them.
class EntityHolder {
public:
    virtual bool HoldsEntity(const Entity& entity) const noexcept = 0;

protected:
    EntityHolder() = default;
    EntityHolder(const EntityHolder&) = default;
    EntityHolder& operator=(const EntityHolder&) = default;
    ~EntityHolder() = default;
};

} // namespace ecs::detail
