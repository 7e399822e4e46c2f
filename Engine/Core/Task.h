#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

enum class TaskStatus { Pending, Done, Failed };

// What `co_await` on a failed task throws; what() is the task's message.
class TaskFailedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kTaskCanceledMessage = "canceled";

template <typename T = void>
class Task;

namespace detail {

// Shared state of one task. A coroutine's state owns the coroutine frame while
// it is suspended; whoever waits for the task (a waiting coroutine, the
// engine's scheduler, a Task handle) keeps the state alive. Single-threaded.
class TaskState : public std::enable_shared_from_this<TaskState> {
public:
    TaskState() = default;
    TaskState(const TaskState&) = delete;
    TaskState& operator=(const TaskState&) = delete;
    virtual ~TaskState();

    TaskStatus status() const { return status_; }
    bool canceled() const { return canceled_; }
    const std::string& error() const { return error_; }

    // Finishing from outside a coroutine (task sources) or from a coroutine's end.
    void Succeed();
    void Fail(std::string message);
    // Fails with kTaskCanceledMessage, destroys the frame (at once, or at its
    // next suspension point when it is running) and cancels every coroutine
    // waiting for this task. Nothing of a canceled coroutine runs again.
    void Cancel();

    // A coroutine suspended until this task finishes. Returns an id for
    // RemoveWaiter.
    std::uint64_t AddWaiter(std::shared_ptr<TaskState> waiter, std::coroutine_handle<> resume);
    // The waiting coroutine went away without being resumed. A coroutine task
    // nobody else waits for is canceled with it, so that work started on behalf
    // of a stopped routine stops too.
    void RemoveWaiter(std::uint64_t id);
    // A detached task keeps running when a coroutine awaiting it goes away.
    void Detach() { detached_ = true; }
    // Runs when the task finishes (done, failed or canceled); at once if it has.
    void AddCallback(std::function<void()> callback);

    // Coroutine bookkeeping.
    void AttachFrame(std::coroutine_handle<> frame) {
        frame_ = frame;
        executing_ = true;
    }
    void MarkSuspended() { executing_ = false; }
    void MarkResumed() { executing_ = true; }
    // At a suspension point: true when the task was canceled while it ran, in
    // which case the frame has just been destroyed and must not be touched.
    bool DestroyIfCanceled();
    // At the end of the coroutine body.
    void FinishCoroutine(std::coroutine_handle<> frame);
    void CaptureException(const std::exception_ptr& error);
    bool hasFrame() const { return static_cast<bool>(frame_); }

private:
    struct Continuation {
        std::uint64_t id = 0;
        std::shared_ptr<TaskState> waiter;
        std::coroutine_handle<> resume;
        std::function<void()> callback;
    };

    void RunContinuations();
    void DestroyFrame();

    TaskStatus status_ = TaskStatus::Pending;
    bool canceled_ = false;
    bool detached_ = false;
    bool executing_ = false;
    bool threw_ = false;
    std::string error_;
    std::coroutine_handle<> frame_;
    std::vector<Continuation> continuations_;
    std::uint64_t nextContinuationId_ = 1;
};

template <typename T>
class ValueTaskState final : public TaskState {
public:
    std::optional<T> value;
};

template <>
class ValueTaskState<void> final : public TaskState {};

template <typename T>
using StateOf = ValueTaskState<T>;

struct PromiseBase {
    TaskState* state = nullptr; // the state owns the frame, so a plain pointer

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> handle) noexcept {
            handle.promise().state->FinishCoroutine(handle);
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { state->CaptureException(std::current_exception()); }
};

template <typename T>
struct Promise : PromiseBase {
    Task<T> get_return_object();
    template <typename U>
    requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) { static_cast<StateOf<T>*>(state)->value.emplace(std::forward<U>(value)); }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object();
    void return_void() noexcept {}
};

// Any awaitable of this engine suspends only coroutines of this task type.
template <typename P>
concept EnginePromise = std::is_base_of_v<PromiseBase, P>;

} // namespace detail

// A unit of asynchronous work on the main loop: pending, then done (with a
// value) or failed (with a message). Written as a C++20 coroutine that starts
// at once and runs until its first wait; `co_await` another task to continue
// when it finishes (a failure is thrown into the waiter as TaskFailedError).
// Tasks are shared handles: copies name the same work.
template <typename T>
class Task {
public:
    using promise_type = detail::Promise<T>;
    using State = detail::StateOf<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state)
        : state_(std::move(state)) {}

    static Task FromFailure(std::string message) {
        auto state = std::make_shared<State>();
        state->Fail(std::move(message));
        return Task(std::move(state));
    }

    bool IsValid() const { return static_cast<bool>(state_); }
    TaskStatus status() const { return state_ ? state_->status() : TaskStatus::Failed; }
    bool IsPending() const { return status() == TaskStatus::Pending; }
    bool IsDone() const { return status() == TaskStatus::Done; }
    bool IsFailed() const { return status() == TaskStatus::Failed; }
    bool IsCanceled() const { return state_ && state_->canceled(); }
    // The failure message; empty unless failed.
    const std::string& error() const {
        static const std::string kNone;
        return state_ ? state_->error() : kNone;
    }
    void Cancel() {
        if (state_)
            state_->Cancel();
    }
    // Runs once the task has finished, whichever way; at once if it has. The
    // callback must not throw (a throw is dropped).
    void Then(std::function<void(const Task&)> callback) const {
        if (!state_)
            return;
        Task self = *this;
        state_->AddCallback([self, callback = std::move(callback)] { callback(self); });
    }

    // The value of a done task; throws TaskFailedError otherwise.
    template <typename U = T>
    requires(!std::is_void_v<U>) const U& result() const {
        if (!IsDone())
            throw TaskFailedError(IsPending() ? "task is still pending" : error());
        return *state_->value;
    }

    const std::shared_ptr<State>& state() const { return state_; }

    struct Awaiter {
        std::shared_ptr<State> awaited;
        std::uint64_t waiterId = 0;

        Awaiter(std::shared_ptr<State> target)
            : awaited(std::move(target)) {} // NOLINT
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter() {
            // Destroyed while still registered: the waiting frame is going away.
            if (waiterId != 0)
                awaited->RemoveWaiter(waiterId);
        }

        bool await_ready() const noexcept { return awaited->status() != TaskStatus::Pending; }
        template <detail::EnginePromise P>
        bool await_suspend(std::coroutine_handle<P> handle) {
            detail::TaskState& self = *handle.promise().state;
            if (self.DestroyIfCanceled())
                return true;
            waiterId = awaited->AddWaiter(self.shared_from_this(), handle);
            self.MarkSuspended();
            return true;
        }
        T await_resume() {
            waiterId = 0;
            if (awaited->status() != TaskStatus::Done)
                throw TaskFailedError(awaited->error());
            if constexpr (!std::is_void_v<T>)
                return *awaited->value;
        }
    };
    Awaiter operator co_await() const {
        return Awaiter(state_ ? state_ : FromFailure("invalid task").state_);
    }

private:
    std::shared_ptr<State> state_;
};

inline Task<void> CompletedTask() {
    auto state = std::make_shared<detail::StateOf<void>>();
    state->Succeed();
    return Task<void>(std::move(state));
}

template <typename T>
Task<std::decay_t<T>> FromResult(T&& value) {
    auto state = std::make_shared<detail::StateOf<std::decay_t<T>>>();
    state->value.emplace(std::forward<T>(value));
    state->Succeed();
    return Task<std::decay_t<T>>(std::move(state));
}

// A task finished by hand, for work that completes through a callback (an
// asset load, a platform reply). Dropping a source before it finishes cancels
// its task, so that nothing waits for it forever.
template <typename T = void>
class TaskSource {
public:
    TaskSource()
        : state_(std::make_shared<detail::StateOf<T>>()) {}
    TaskSource(const TaskSource&) = delete;
    TaskSource& operator=(const TaskSource&) = delete;
    TaskSource(TaskSource&&) noexcept = default;
    TaskSource& operator=(TaskSource&& other) noexcept {
        if (this != &other) {
            Abandon();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ~TaskSource() { Abandon(); }

    Task<T> task() const { return Task<T>(state_); }
    bool IsPending() const { return state_ && state_->status() == TaskStatus::Pending; }

    // Each returns false when the task had already finished.
    template <typename U = T>
    requires(!std::is_void_v<U>) bool SetResult(U value) {
        if (!IsPending())
            return false;
        state_->value.emplace(std::move(value));
        state_->Succeed();
        return true;
    }
    template <typename U = T>
    requires std::is_void_v<U>
    bool SetResult() {
        if (!IsPending())
            return false;
        state_->Succeed();
        return true;
    }
    bool SetFailed(std::string message) {
        if (!IsPending())
            return false;
        state_->Fail(std::move(message));
        return true;
    }
    bool Cancel() {
        if (!IsPending())
            return false;
        state_->Cancel();
        return true;
    }

private:
    void Abandon() {
        if (IsPending())
            state_->Cancel();
    }
    std::shared_ptr<detail::StateOf<T>> state_;
};

namespace detail {

template <typename T>
Task<T> Promise<T>::get_return_object() {
    auto created = std::make_shared<StateOf<T>>();
    created->AttachFrame(std::coroutine_handle<Promise<T>>::from_promise(*this));
    state = created.get();
    return Task<T>(std::move(created));
}

inline Task<void> Promise<void>::get_return_object() {
    auto created = std::make_shared<StateOf<void>>();
    created->AttachFrame(std::coroutine_handle<Promise<void>>::from_promise(*this));
    state = created.get();
    return Task<void>(std::move(created));
}

} // namespace detail
} // namespace engine
