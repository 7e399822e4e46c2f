/*
 * Sorts each added system into lists by the role interfaces it implements, then runs one list per
 * pass, in the order of adding. A group is itself a system with all four roles, so a pass over an
 * outer group descends into nested ones. The lists hold bare pointers; owned_ keeps alive just the
 * systems handed over as unique_ptr.
 */
#include "Engine/Ecs/Systems.h"

#include <stdexcept>

namespace ecs {

Systems& Systems::Add(std::unique_ptr<ISystem> system) {
    if (!system) {
        throw std::invalid_argument("A system group was given no system to add.");
    }
    Add(*system);
    owned_.push_back(std::move(system));
    return *this;
}

Systems& Systems::Add(ISystem& system) {
    if (auto* initialize = dynamic_cast<IInitializeSystem*>(&system)) {
        initialize_.push_back(initialize);
    }
    auto* execute = dynamic_cast<IExecuteSystem*>(&system);
    auto* reactive = dynamic_cast<IReactiveSystem*>(&system);
    // Build comes at adding time, so changes made by a later Initialize pass are already being
    // collected.
    if (reactive != nullptr) {
        reactive->Build();
    }
    if (execute != nullptr || reactive != nullptr) {
        // One of the two role pointers is set, the other null. A system with both roles is listed
        // as a plain execute system and runs once per pass.
        execute_.push_back({&system, execute, execute != nullptr ? nullptr : reactive});
    }
    if (auto* cleanup = dynamic_cast<ICleanupSystem*>(&system)) {
        cleanup_.push_back(cleanup);
    }
    if (auto* tearDown = dynamic_cast<ITearDownSystem*>(&system)) {
        tearDown_.push_back(tearDown);
    }
    return *this;
}

void Systems::Initialize() {
    for (IInitializeSystem* system : initialize_) {
        system->Initialize();
    }
}

void Systems::Execute() {
    for (const ExecuteEntry& entry : execute_) {
        if (entry.execute != nullptr) {
            entry.execute->Execute();
        } else {
            entry.reactive->Run();
        }
    }
}

void Systems::Cleanup() {
    for (ICleanupSystem* system : cleanup_) {
        system->Cleanup();
    }
}

void Systems::TearDown() {
    for (ITearDownSystem* system : tearDown_) {
        system->TearDown();
    }
}

// A nested group is listed with a null reactive pointer, so it is found by casting entry.system.
// `recurse` must be the method that passes this same `action`, or nested groups would get a
// different one.
void Systems::ForEachReactive(void (IReactiveSystem::*action)(), void (Systems::*recurse)()) {
    for (const ExecuteEntry& entry : execute_) {
        if (entry.reactive != nullptr) {
            (entry.reactive->*action)();
        } else if (auto* nested = dynamic_cast<Systems*>(entry.system)) {
            (nested->*recurse)();
        }
    }
}

void Systems::ActivateReactiveSystems() {
    ForEachReactive(&IReactiveSystem::Activate, &Systems::ActivateReactiveSystems);
}

void Systems::DeactivateReactiveSystems() {
    ForEachReactive(&IReactiveSystem::Deactivate, &Systems::DeactivateReactiveSystems);
}

void Systems::ClearReactiveSystems() {
    ForEachReactive(&IReactiveSystem::Clear, &Systems::ClearReactiveSystems);
}

} // namespace ecs
