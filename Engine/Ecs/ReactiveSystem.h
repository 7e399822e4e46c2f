// Reactive systems: handle, once per run, the entities a collector gathered.
#pragma once

#include "Engine/Ecs/Collector.h"
#include "Engine/Ecs/Context.h"
#include "Engine/Ecs/Internal/EntityHolder.h"
#include "Engine/Ecs/Systems.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ecs {

// Derive and implement GetTrigger, Filter and Execute(entities):
//
//   class HealthSystem : public ecs::ReactiveSystem<GameEntity> {
//   public:
//       explicit HealthSystem(GameContext& game) : ReactiveSystem(game) {}
//   protected:
//       std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& c) override {
//           return c.CreateCollector(GameMatcher::Health(), ecs::GroupEvent::Added);
//       }
//       bool Filter(GameEntity& e) override { return e.hasHealth(); }
//       void Execute(const std::vector<GameEntity*>& entities) override { ... }
//   };
//
// Construction has two phases, because a base constructor cannot reach the
// derived GetTrigger: Build() makes the collector and starts collecting.
// Systems::Add and Activate() call it; a system used on its own is built by
// its owner right after construction (or made with MakeReactiveSystem).
template <class TEntity>
class ReactiveSystem : public IReactiveSystem, private detail::EntityHolder {
public:
    void Build() final {
        if (!collector_) {
            auto collector = GetTrigger(*context_);
            if (!collector) {
                throw std::logic_error("A reactive system's GetTrigger returned no collector.");
            }
            Adopt(std::move(collector));
        }
    }

    // Collected entities that pass the filter now are handed to
    // Execute(entities) in the order collected, held by this system while it
    // runs; the collector is emptied first, and the entities are released
    // afterwards, also when Execute throws. A throwing Filter drops the batch
    // the same way. Nothing happens when nothing was collected.
    void Run() final {
        if (!collector_) {
            throw std::logic_error(
                "A reactive system ran before it was built; call Build() after construction.");
        }
        if (collector_->count() == 0) {
            return;
        }
        // The collector's holds pass to this system as they are: no owner
        // entry is written, and the batch is read once, by the filter.
        collector_->TakeBatch(batch_);
        FilterBatch();
        if (taken_.empty()) {
            return;
        }
        try {
            Execute(taken_);
        } catch (...) {
            ReleaseTaken();
            throw;
        }
        ReleaseTaken();
    }

    // The execute step, under the name of the execute systems.
    void Execute() { Run(); }

    void Activate() final {
        Build();
        collector_->Activate();
    }
    void Deactivate() final {
        if (collector_) {
            collector_->Deactivate();
        }
    }
    void Clear() final {
        if (collector_) {
            collector_->ClearCollectedEntities();
        }
    }

    bool isBuilt() const noexcept { return collector_ != nullptr; }
    Collector<TEntity>* collector() const noexcept { return collector_.get(); }

protected:
    explicit ReactiveSystem(Context<TEntity>& context)
        : context_(&context) {}
    // A system given its collector is built at once.
    explicit ReactiveSystem(std::unique_ptr<Collector<TEntity>> collector)
        : context_(nullptr) {
        if (collector) {
            Adopt(std::move(collector));
        }
    }

    virtual std::unique_ptr<Collector<TEntity>> GetTrigger(Context<TEntity>& context) = 0;
    virtual bool Filter(TEntity& entity) = 0;
    virtual void Execute(const std::vector<TEntity*>& entities) = 0;

private:
    void Adopt(std::unique_ptr<Collector<TEntity>> collector) {
        collector->ShareHoldsWith(static_cast<const void*>(this), *this);
        collector_ = std::move(collector);
    }

    // Moves the batch's entities that pass the filter to taken_ and lets go
    // of the others.
    void FilterBatch() {
        std::uint32_t next = 0;
        try {
            taken_.reserve(batch_.size); // the pushes below cannot throw
            for (; next < batch_.size; ++next) {
                Entity* const entity = batch_.items[next];
                if (entity == nullptr) {
                    continue;
                }
                if (Filter(static_cast<TEntity&>(*entity))) {
                    taken_.push_back(static_cast<TEntity*>(entity));
                } else {
                    entity->DropHold();
                }
            }
        } catch (...) {
            // A failing filter drops the batch, as a failing execute does.
            for (; next < batch_.size; ++next) {
                if (Entity* const entity = batch_.items[next]) {
                    entity->DropHold();
                }
            }
            batch_.size = 0;
            ReleaseTaken();
            throw;
        }
        batch_.size = 0;
    }

    void ReleaseTaken() noexcept {
        for (TEntity* entity : taken_) {
            static_cast<Entity*>(entity)->DropHold();
        }
        taken_.clear();
    }

    // What the system holds: the filtered entities, and while it filters,
    // the rest of its batch.
    bool HoldsEntity(const Entity& entity) const noexcept override {
        const auto held = [&entity](const Entity* candidate) { return candidate == &entity; };
        return std::any_of(taken_.begin(), taken_.end(), held) ||
               std::any_of(batch_.items.get(), batch_.items.get() + batch_.size, held);
    }

    Context<TEntity>* context_;
    std::unique_ptr<Collector<TEntity>> collector_;
    EntityBuffer batch_;
    std::vector<TEntity*> taken_;
};

// Constructs a reactive system and builds it.
template <class TSystem, class... TArgs>
std::unique_ptr<TSystem> MakeReactiveSystem(TArgs&&... args) {
    auto system = std::make_unique<TSystem>(std::forward<TArgs>(args)...);
    system->Build();
    return system;
}

} // namespace ecs
