// Systems and system groups.
#pragma once

#include <memory>
#include <vector>

namespace ecs {

class ISystem {
public:
    virtual ~ISystem() = default;
};

class IInitializeSystem : public virtual ISystem {
public:
    virtual void Initialize() = 0;
};

class IExecuteSystem : public virtual ISystem {
public:
    virtual void Execute() = 0;
};

class ICleanupSystem : public virtual ISystem {
public:
    virtual void Cleanup() = 0;
};

class ITearDownSystem : public virtual ISystem {
public:
    virtual void TearDown() = 0;
};

// A system that handles the entities collected since its last run. It takes
// the place of an execute system in a group; Run() is its execute step.
class IReactiveSystem : public virtual ISystem {
public:
    // Second construction phase: makes the trigger and starts collecting.
    // Idempotent; Systems::Add calls it.
    virtual void Build() = 0;
    virtual void Run() = 0;
    // Starts collecting again (nothing that happened meanwhile is replayed).
    virtual void Activate() = 0;
    // Stops collecting and releases what was collected.
    virtual void Deactivate() = 0;
    // Releases what was collected and keeps collecting.
    virtual void Clear() = 0;
};

// A group of systems with four ordered lists. Adding a system appends it to
// every list whose role it has; a nested group has all four roles. Errors of
// systems propagate to the caller of the pass.
class Systems : public IInitializeSystem,
                public IExecuteSystem,
                public ICleanupSystem,
                public ITearDownSystem {
public:
    // One entry of the execute list: a plain execute system or a reactive one.
    struct ExecuteEntry {
        ISystem* system;
        IExecuteSystem* execute;
        IReactiveSystem* reactive;
    };

    Systems() = default;
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    // The group owns the system.
    Systems& Add(std::unique_ptr<ISystem> system);
    // The caller keeps the system alive as long as the group.
    Systems& Add(ISystem& system);

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;
    void TearDown() override;

    // Recursively, in execute-list order, nested groups included.
    void ActivateReactiveSystems();
    void DeactivateReactiveSystems();
    void ClearReactiveSystems();

    const std::vector<IInitializeSystem*>& initializeSystems() const noexcept { return initialize_; }
    const std::vector<ExecuteEntry>& executeSystems() const noexcept { return execute_; }
    const std::vector<ICleanupSystem*>& cleanupSystems() const noexcept { return cleanup_; }
    const std::vector<ITearDownSystem*>& tearDownSystems() const noexcept { return tearDown_; }

private:
    void ForEachReactive(void (IReactiveSystem::*action)(), void (Systems::*recurse)());

    std::vector<std::unique_ptr<ISystem>> owned_;
    std::vector<IInitializeSystem*> initialize_;
    std::vector<ExecuteEntry> execute_;
    std::vector<ICleanupSystem*> cleanup_;
    std::vector<ITearDownSystem*> tearDown_;
};

} // namespace ecs
