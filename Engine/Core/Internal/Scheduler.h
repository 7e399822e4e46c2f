#pragma once

#include "Engine/Core/Task.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Time;

enum class WaitKind { NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Condition };

// One suspended coroutine waiting for a frame point, a clock or a condition.
struct WaitEntry {
    WaitKind kind = WaitKind::NextFrame;
    double due = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<detail::TaskState> task; // keeps the waiting task alive
    std::coroutine_handle<> resume;
    int frame = 0; // frame in which the wait began
    bool canceled = false;
    bool taken = false; // picked for resumption in the current pass
    std::string error;  // set when the condition threw; thrown into the coroutine
};

// The waits of one engine instance, resumed by the frame driver: frame and
// clock waits at the routine point of a frame after the one they began in,
// end-of-frame waits at the end of the frame they began in.
class Scheduler {
public:
    explicit Scheduler(const Time& time)
        : time_(time) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler() { CancelAll(); }

    std::shared_ptr<WaitEntry> Add(WaitKind kind, double seconds, std::function<bool()> condition,
                                   std::shared_ptr<detail::TaskState> task, std::coroutine_handle<> resume);
    void ResumeFrameWaits();
    void ResumeEndOfFrameWaits();
    // Cancels every waiting task (and so everything waiting for those).
    void CancelAll();
    std::size_t waitingCount() const;

private:
    void Resume(const std::shared_ptr<WaitEntry>& entry);

    const Time& time_;
    std::vector<std::shared_ptr<WaitEntry>> frameWaits_;
    std::vector<std::shared_ptr<WaitEntry>> endOfFrameWaits_;
    std::vector<std::shared_ptr<WaitEntry>> dueBuffer_; // reused each pass
};

// What the Runtime's wait functions return; `co_await` it inside a Task.
class [[nodiscard]] WaitAwaiter {
public:
    WaitAwaiter(Scheduler& scheduler, WaitKind kind, double seconds = 0.0,
                std::function<bool()> condition = {})
        : scheduler_(&scheduler)
        , kind_(kind)
        , seconds_(seconds)
        , condition_(std::move(condition)) {}
    WaitAwaiter(const WaitAwaiter&) = delete;
    WaitAwaiter& operator=(const WaitAwaiter&) = delete;
    WaitAwaiter(WaitAwaiter&& other) noexcept = default;
    WaitAwaiter& operator=(WaitAwaiter&&) = delete;
    ~WaitAwaiter() {
        if (entry_ && !resumed_)
            entry_->canceled = true;
    }

    bool await_ready() const noexcept { return false; }
    template <detail::EnginePromise P>
    bool await_suspend(std::coroutine_handle<P> handle) {
        detail::TaskState& self = *handle.promise().state;
        if (self.DestroyIfCanceled())
            return true;
        entry_ = scheduler_->Add(kind_, seconds_, std::move(condition_), self.shared_from_this(), handle);
        self.MarkSuspended();
        return true;
    }
    void await_resume() {
        resumed_ = true;
        if (entry_ && !entry_->error.empty())
            throw TaskFailedError(entry_->error);
    }

private:
    Scheduler* scheduler_;
    WaitKind kind_;
    double seconds_;
    std::function<bool()> condition_;
    std::shared_ptr<WaitEntry> entry_;
    bool resumed_ = false;
};

} // namespace engine
