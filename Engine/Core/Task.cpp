/*
 * Implements the shared state behind a task: its status, its error, the coroutine frame it owns
 * and the continuations waiting for it. The status leaves Pending once, and that change runs the
 * continuations in the order they were added. Cancellation travels both ways: a canceled task
 * cancels its waiters, and a task that loses its last waiter cancels itself unless it is detached.
 */
#include "Engine/Core/Task.h"

#include <algorithm>

namespace engine::detail {

TaskState::~TaskState() {
    if (frame_)
        DestroyFrame();
}

void TaskState::DestroyFrame() {
    // The member is cleared before the frame goes, so destructors of the coroutine's locals that
    // reach back into this state cannot destroy the frame twice.
    const auto frame = std::exchange(frame_, {});
    executing_ = false;
    frame.destroy();
}

void TaskState::Succeed() {
    if (status_ != TaskStatus::Pending)
        return;
    // A continuation may drop the last outside reference; this one keeps the state alive until the
    // method returns.
    const auto keep = shared_from_this();
    status_ = TaskStatus::Done;
    RunContinuations();
}

void TaskState::Fail(std::string message) {
    if (status_ != TaskStatus::Pending)
        return;
    const auto keep = shared_from_this();
    status_ = TaskStatus::Failed;
    error_ = std::move(message);
    RunContinuations();
}

void TaskState::Cancel() {
    if (status_ != TaskStatus::Pending)
        return;
    const auto keep = shared_from_this();
    // A cancellation is stored as a failure plus a flag, so code that reports errors has to test
    // both.
    status_ = TaskStatus::Failed;
    canceled_ = true;
    error_ = kTaskCanceledMessage;
    // A running coroutine is destroyed at its next suspension point instead.
    if (frame_ && !executing_)
        DestroyFrame();
    RunContinuations();
}

bool TaskState::DestroyIfCanceled() {
    if (!canceled_ || !frame_)
        return false;
    DestroyFrame();
    return true;
}

void TaskState::FinishCoroutine(std::coroutine_handle<> frame) {
    const auto keep = shared_from_this();
    frame_ = {};
    executing_ = false;
    // The frame goes before the status is set, so the coroutine's locals are already destroyed
    // when waiters resume.
    frame.destroy();
    if (status_ != TaskStatus::Pending)
        return; // canceled while it ran
    if (threw_) {
        status_ = TaskStatus::Failed;
    } else {
        status_ = TaskStatus::Done;
    }
    RunContinuations();
}

// Records the error but leaves the status Pending; FinishCoroutine turns threw_ into Failed once
// the frame is gone.
void TaskState::CaptureException(const std::exception_ptr& error) {
    threw_ = true;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        error_ = thrown.what();
    } catch (...) {
        error_ = "unknown exception";
    }
    if (error_.empty())
        error_ = "failed";
}

std::uint64_t TaskState::AddWaiter(std::shared_ptr<TaskState> waiter, std::coroutine_handle<> resume) {
    const std::uint64_t id = nextContinuationId_++;
    continuations_.push_back({id, std::move(waiter), resume, {}});
    return id;
}

void TaskState::RemoveWaiter(std::uint64_t id) {
    continuations_.erase(std::remove_if(continuations_.begin(), continuations_.end(),
                                        [id](const Continuation& c) { return c.id == id; }),
                         continuations_.end());
    const bool othersWait = std::any_of(continuations_.begin(), continuations_.end(),
                                        [](const Continuation& c) { return static_cast<bool>(c.waiter); });
    // Plain callbacks do not count as waiters. With waiters A and B, removing A lets the task go
    // on; removing B then cancels it, even if a logging callback is still attached.
    if (status_ == TaskStatus::Pending && frame_ && !othersWait && !detached_)
        Cancel();
}

// On a finished task the callback runs at once, inside this call, and its exceptions are swallowed
// as in RunContinuations.
void TaskState::AddCallback(std::function<void()> callback) {
    if (status_ != TaskStatus::Pending) {
        try {
            callback();
        } catch (...) {
        }
        return;
    }
    continuations_.push_back({nextContinuationId_++, nullptr, {}, std::move(callback)});
}

void TaskState::RunContinuations() {
    // The list is moved out because resumed code may add or remove continuations on this state
    // while the loop runs.
    auto continuations = std::move(continuations_);
    continuations_.clear();
    for (auto& continuation : continuations) {
        if (continuation.waiter) {
            // Waiters of a canceled task are canceled rather than resumed, so the cancellation
            // climbs the whole chain of awaiting coroutines.
            if (canceled_) {
                continuation.waiter->Cancel();
            } else if (continuation.waiter->status() == TaskStatus::Pending &&
                       continuation.waiter->hasFrame()) {
                // (An earlier continuation may have canceled this waiter meanwhile.)
                continuation.waiter->MarkResumed();
                continuation.resume.resume();
            }
        } else if (continuation.callback) {
            try {
                continuation.callback();
            } catch (...) {
                // Completion callbacks are engine bookkeeping; a throw there must not
                // escape into the coroutine machinery.
            }
        }
    }
}

} // namespace engine::detail
