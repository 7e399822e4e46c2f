#pragma once

#include "Engine/Ecs/Context.h"
#include "Engine/Ecs/Systems.h"

#include <vector>

namespace ecs {

// The end-of-step cleanup of one one-step component X. Each run walks a
// snapshot of X's group, so changing entities during the walk cannot disturb
// it, and skips what an earlier step of the walk already changed.
template <class TEntity>
class CleanupSystemBase : public ICleanupSystem {
public:
    const char* name() const noexcept { return name_; }

protected:
    CleanupSystemBase(Context<TEntity>& context, int componentIndex, const char* name)
        : group_(&context.GetGroup(Matcher<TEntity>::AllOf({componentIndex})))
        , componentIndex_(componentIndex)
        , name_(name) {}

    std::vector<TEntity*>& Snapshot() { return group_->GetEntities(buffer_); }
    int componentIndex() const noexcept { return componentIndex_; }

private:
    Group<TEntity>* group_;
    std::vector<TEntity*> buffer_;
    int componentIndex_;
    const char* name_;
};

// Destroys every entity that carries X.
template <class TEntity>
class DestroyEntityCleanupSystem : public CleanupSystemBase<TEntity> {
public:
    void Cleanup() override {
        for (TEntity* entity : this->Snapshot()) {
            if (entity->isEnabled()) {
                entity->Destroy();
            }
        }
    }

protected:
    using CleanupSystemBase<TEntity>::CleanupSystemBase;
};

// Removes X from every entity that carries it. An entity left with no
// component at all is destroyed too: nothing could ever find it again, and
// keeping it would let such entities pile up in the context.
template <class TEntity>
class RemoveComponentCleanupSystem : public CleanupSystemBase<TEntity> {
public:
    void Cleanup() override {
        for (TEntity* entity : this->Snapshot()) {
            if (!entity->HasComponent(this->componentIndex())) {
                continue;
            }
            entity->RemoveComponent(this->componentIndex());
            if (entity->GetComponentIndices().empty()) {
                entity->Destroy();
            }
        }
    }

protected:
    using CleanupSystemBase<TEntity>::CleanupSystemBase;
};

} // namespace ecs
