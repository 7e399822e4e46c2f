// Reactive systems: handle, once per run, the entities a collector gathered.
#pragma once

#include "Engine/Ecs/Collector.h"
#include "Engine/Ecs/Context.h"
#include "Engine/Ecs/Systems.h"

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
class ReactiveSystem : public IReactiveSystem {
public:
    void Build() final {
        if (!collector_) {
            collector_ = GetTrigger(*context_);
            if (!collector_) {
                throw std::logic_error("A reactive system's GetTrigger returned no collector.");
            }
        }
    }

    // Collected entities that pass the filter now are retained and handed to
    // Execute(entities) in the order collected; the collector is emptied
    // first, and the entities are released afterwards, also when Execute
    // throws. A throwing Filter drops the batch the same way. Nothing happens
    // when nothing was collected.
    void Run() final {
        if (!collector_) {
            throw std::logic_error(
                "A reactive system ran before it was built; call Build() after construction.");
        }
        if (collector_->count() == 0) {
            return;
        }
        // The collector's holds pass to this system, which keeps them while
        // it executes and lets go of what the filter turns away.
        try {
            collector_->HandOver(this, taken_);
        } catch (...) {
            ReleaseTaken();
            throw;
        }
        std::size_t kept = 0;
        std::size_t next = 0;
        try {
            for (; next < taken_.size(); ++next) {
                TEntity* entity = taken_[next];
                if (Filter(*entity)) {
                    taken_[kept++] = entity;
                } else {
                    entity->Release(this);
                }
            }
        } catch (...) {
            // A failing filter drops the batch, as a failing execute does.
            taken_.erase(taken_.begin() + static_cast<std::ptrdiff_t>(kept),
                         taken_.begin() + static_cast<std::ptrdiff_t>(next));
            ReleaseTaken();
            throw;
        }
        taken_.resize(kept);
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
        : context_(nullptr)
        , collector_(std::move(collector)) {}

    virtual std::unique_ptr<Collector<TEntity>> GetTrigger(Context<TEntity>& context) = 0;
    virtual bool Filter(TEntity& entity) = 0;
    virtual void Execute(const std::vector<TEntity*>& entities) = 0;

private:
    void ReleaseTaken() noexcept {
        for (TEntity* entity : taken_) {
            entity->Release(this);
        }
        taken_.clear();
    }

    Context<TEntity>* context_;
    std::unique_ptr<Collector<TEntity>> collector_;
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
