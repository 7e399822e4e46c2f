#pragma once

#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"

#include <vector>

namespace Ostrel {

// Sweeps a group: a copy of its members is taken first, so Destroy may change
// the group while the sweep goes on.
template <typename TEntity>
class CleanupGroupSystem : public ecs::ICleanupSystem {
public:
    explicit CleanupGroupSystem(ecs::Group<TEntity>& group)
        : _group(group) {}

    void Cleanup() override {
        _buffer.clear();
        _group.GetEntities(_buffer);
        for (TEntity* entity : _buffer) {
            // An earlier Destroy of this pass may have taken it already.
            if (entity->isEnabled() && _group.ContainsEntity(*entity))
                Destroy(*entity);
        }
        _buffer.clear();
    }

protected:
    virtual void Destroy(TEntity& entity) { entity.Destroy(); }

    ecs::Group<TEntity>& _group;
    std::vector<TEntity*> _buffer;
};

} // namespace Ostrel
