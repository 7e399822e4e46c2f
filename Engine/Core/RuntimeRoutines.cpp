/*
 * Starts, tracks and stops coroutines on behalf of game objects, and runs free-standing tasks
 * whose failures must reach the log. A routine is recorded on the game object behind its owner,
 * together with the owner itself, so a stop can cover the whole object or one owner. Records of
 * finished routines stay until the next start on that object prunes them. Stopping takes records
 * off the list first and cancels them afterwards.
 */
#include "Engine/Core/Runtime.h"

#include <algorithm>

namespace engine {

namespace {
// Gives the game object that stores the owner's routines: the owner itself, or the one its
// component belongs to; null for other kinds of Object.
GameObject* ObjectOf(Object& owner) {
    if (auto* object = dynamic_cast<GameObject*>(&owner))
        return object;
    if (auto* component = dynamic_cast<Component*>(&owner))
        return &component->gameObject();
    return nullptr;
}

void PruneFinished(std::vector<RoutineRecord>& routines) {
    routines.erase(
        std::remove_if(routines.begin(), routines.end(),
                       [](const RoutineRecord& r) { return r.state->status() != TaskStatus::Pending; }),
        routines.end());
}
} // namespace

Routine Runtime::StartRoutine(Object& owner, Task<> routine) {
    const auto& state = routine.state();
    if (!state)
        return {};
    GameObject* object = ObjectOf(owner);
    // The owner is tested apart from the object: a component may be going while its game object is
    // still active.
    const bool ownerGone = !owner.IsAlive() || owner.destroyStarted_;
    if (!object || ownerGone || !object->activeInHierarchy()) {
        log_.Warning(object ? std::string_view(object->name()) : kLogSource,
                     "Routine not started: its object is inactive or destroyed");
        routine.Cancel();
        return {};
    }
    if (state->status() != TaskStatus::Pending) {
        // Ran to its end before its first wait.
        if (routine.IsFailed() && !routine.IsCanceled())
            log_.Error(object->name(), "Routine failed: {}", routine.error());
        return Routine(state);
    }
    PruneFinished(object->routines_);
    object->routines_.push_back({state, &owner});
    // Logged from the object's name now: the object may be gone when it fails.
    Log* log = &log_;
    std::string source = object->name();
    // The state stores this callback, so a shared pointer here would make the state keep itself
    // alive; the weak one avoids that cycle.
    state->AddCallback([log, source, weak = std::weak_ptr<detail::TaskState>(state)] {
        const auto finished = weak.lock();
        if (finished && finished->status() == TaskStatus::Failed && !finished->canceled()) {
            log->Error(source, "Routine failed: {}", finished->error());
        }
    });
    return Routine(state);
}

// With a game object as owner, just the routines started on the object itself stop; those of its
// components carry another owner pointer and go on. StopAllRoutinesOf takes both.
void Runtime::StopRoutines(const Object& owner) {
    if (const auto* object = dynamic_cast<const GameObject*>(&owner)) {
        StopRoutinesOwnedBy(const_cast<GameObject&>(*object), owner);
    } else if (const auto* component = dynamic_cast<const Component*>(&owner)) {
        if (component->gameObject_)
            StopRoutinesOwnedBy(*component->gameObject_, owner);
    }
}

void Runtime::StopAllRoutinesOf(GameObject& object) {
    // Canceling may run code that starts routines elsewhere; take the list first.
    auto routines = std::move(object.routines_);
    object.routines_.clear();
    for (auto& record : routines)
        record.state->Cancel();
}

void Runtime::StopRoutinesOwnedBy(GameObject& object, const Object& owner) {
    std::vector<RoutineRecord> stopping;
    auto& routines = object.routines_;
    for (auto it = routines.begin(); it != routines.end();) {
        if (it->owner == &owner) {
            stopping.push_back(std::move(*it));
            it = routines.erase(it);
        } else {
            ++it;
        }
    }
    // Canceling can run code that changes the object's list, so it waits until the loop is done
    // with its iterators.
    for (auto& record : stopping)
        record.state->Cancel();
}

Task<> Runtime::Delay(float seconds, TimeKind clock) {
    if (clock == TimeKind::Scaled) {
        co_await WaitForSeconds(seconds);
    } else {
        co_await WaitForRealSeconds(seconds);
    }
}

void Runtime::StartTask(Task<> task, std::string source) {
    if (!task.IsValid())
        return;
    task.state()->Detach(); // also outlives any coroutine that awaits it
    Log* log = &log_;
    task.Then([log, source = std::move(source)](const Task<>& finished) {
        if (finished.IsFailed() && !finished.IsCanceled())
            log->Error(source, "Task failed: {}", finished.error());
    });
    // A task still pending is kept in tasks_; ones that have finished since are dropped here, so
    // the list does not keep growing.
    if (task.IsPending()) {
        tasks_.erase(
            std::remove_if(tasks_.begin(), tasks_.end(), [](const Task<>& t) { return !t.IsPending(); }),
            tasks_.end());
        tasks_.push_back(std::move(task));
    }
}

} // namespace engine
