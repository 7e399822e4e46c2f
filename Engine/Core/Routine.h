#pragma once

#include "Engine/Core/Task.h"

#include <memory>

namespace engine {

class Object;

// Handle to a routine: a task owned by a scene object or one of its
// components, stopped when the object stops being active in the hierarchy or
// when the owner is destroyed. Does not keep the routine alive.
class Routine {
public:
    Routine() = default;
    explicit Routine(const std::shared_ptr<detail::TaskState>& state)
        : state_(state) {}

    bool IsRunning() const {
        const auto state = state_.lock();
        return state && state->status() == TaskStatus::Pending;
    }
    void Stop() {
        if (const auto state = state_.lock())
            state->Cancel();
    }

private:
    std::weak_ptr<detail::TaskState> state_;
};

// A routine's place on its object.
struct RoutineRecord {
    std::shared_ptr<detail::TaskState> state;
    const Object* owner = nullptr; // the object itself or one of its components
};

} // namespace engine
