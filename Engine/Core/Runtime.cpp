/*
 * Runs the engine's life from the first scene to teardown, one frame at a time. Step starts the
 * frame's clock and then walks a fixed order of phases, in which frame hooks and delayed calls run
 * between the object updates. Hooks and delayed calls each share a link with the connection given
 * to the caller; ending one only marks it, and its list is swept after the callbacks have run.
 * That lets callbacks cancel one another while a list is being processed.
 */
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

Runtime::Runtime()
    : table_(ObjectTable::Create()) {
    activeScene_ = CreateScene(std::string(kDefaultSceneName));
}

Runtime::~Runtime() {
    shuttingDown_ = true;
    // Objects go with their callbacks, scene by scene; whatever a callback
    // created meanwhile goes too.
    while (!objects_.empty()) {
        // Begins with the last object and climbs to its root, so a hierarchy is destroyed from the
        // top. The list is read afresh on each pass because callbacks may change it; the loop ends
        // only if each DestroyImmediate takes objects out of it.
        GameObject* object = objects_.back().get();
        while (object->parent())
            object = object->parent();
        DestroyImmediate(*object);
    }
    // Nothing waits past the engine: canceled tasks run no more code.
    scheduler_.CancelAll();
    for (auto& task : tasks_)
        task.Cancel();
    tasks_.clear();
    for (auto& phase : tickers_)
        phase.clear();
    delayedCalls_.clear();
    // Removes from the back so that later extensions go before earlier ones, an order that clear()
    // would not promise.
    while (!extensions_.empty())
        extensions_.pop_back();
    // Comes last, so handles can still be resolved during the steps above.
    table_->Clear();
}

void Runtime::ReportException(std::string_view source, std::string_view what, std::string_view message) {
    // The message is passed as an argument, so braces inside it are not read as format fields.
    log_.Error(source, "{} threw: {}", what, message);
}

// ---- Frame ------------------------------------------------------------------

void Runtime::Step(float realDelta) {
    // A nested Step would sweep a hook list that the outer RunTickers is still indexing.
    if (inFrame_) {
        log_.Error(kLogSource, "Step called inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    time_.BeginFrame(realDelta);
    RunTickers(FramePhase::Input);
    RunStartPhase();
    RunUpdatePhase(false);
    // Delayed calls come after the first update pass and before frame waits and tweens, so the
    // second update pass sees the effects of all three.
    RunDelayedCalls();
    scheduler_.ResumeFrameWaits();
    RunTickers(FramePhase::Tweens);
    RunUpdatePhase(true);
    RunTickers(FramePhase::AfterLateUpdate);
    // Runs before the end-of-frame waits and hooks, so code resumed there finds this queue already
    // processed.
    ProcessDestroyQueue();
    scheduler_.ResumeEndOfFrameWaits();
    RunTickers(FramePhase::EndOfFrame);
    // Left until the last phase is over, when no update pass of this frame can still be using the
    // list.
    if (tickHoles_ > 0)
        CompactTickList();
    inFrame_ = false;
}

int Runtime::Run(const RunOptions& options) {
    using Clock = std::chrono::steady_clock;
    // Drops a request left from an earlier run, and also one made just before this call.
    quitRequested_ = false;
    const auto started = Clock::now();
    auto previous = started;
    int frames = 0;
    while (!quitRequested_) {
        // A negative maximum means no limit, while 0 returns without a single step.
        if (options.maxFrames >= 0 && frames >= options.maxFrames)
            break;
        const auto now = Clock::now();
        if (options.maxSeconds >= 0.0 &&
            std::chrono::duration<double>(now - started).count() >= options.maxSeconds)
            break;
        // Measured from frame start to frame start, so it includes the sleep and the shouldStop
        // call. The first frame gets a delta close to zero.
        Step(std::chrono::duration<float>(now - previous).count());
        previous = now;
        ++frames;
        if (options.shouldStop && options.shouldStop())
            break;
        const int target = time_.targetFrameRate();
        if (target > 0) {
            // Counted from the start of the frame, so work uses up part of the budget: at a target
            // of 50, a step of 8 ms leaves about 12 ms to sleep. If the frame ran over,
            // sleep_until returns at once.
            const auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(1.0 / target));
            std::this_thread::sleep_until(frameEnd);
        }
    }
    return frames;
}

// ---- Hooks ------------------------------------------------------------------

ScopedConnection Runtime::AddTicker(FramePhase phase, std::function<void()> tick) {
    auto link = std::make_shared<ConnectionLink>();
    tickers_[static_cast<int>(phase)].push_back(
        std::make_shared<TickerEntry>(TickerEntry{std::move(tick), link, {}, false}));
    return Connection(link);
}

Connection Runtime::AddTicker(FramePhase phase, const Object& owner, std::function<void()> tick) {
    if (!owner.IsAlive()) {
        log_.Warning(kLogSource, "Frame hook not added: its owner is not a live object");
        return {};
    }
    auto link = std::make_shared<ConnectionLink>();
    tickers_[static_cast<int>(phase)].push_back(std::make_shared<TickerEntry>(
        TickerEntry{std::move(tick), link, Ref<const Object>(owner, &owner), true}));
    return Connection(link);
}

void Runtime::RunTickers(FramePhase phase) {
    auto& list = tickers_[static_cast<int>(phase)];
    // Fixed before the loop, so a hook added by a running hook waits until this phase next runs.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copies the shared pointer because a hook that adds another may reallocate the list; a
        // reference into it would dangle.
        const auto entry = list[i];
        if (!entry->IsLive())
            continue;
        Guarded(kLogSource, "Frame hook", [&] { entry->tick(); });
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& entry) { return !entry->IsLive(); }),
               list.end());
}

ScopedConnection Runtime::Invoke(float seconds, std::function<void()> call, TimeKind clock) {
    auto link = std::make_shared<ConnectionLink>();
    const double now = clock == TimeKind::Scaled ? time_.time() : time_.unscaledTime();
    // The due time is tied to the chosen clock, and a negative delay counts as 0. The sequence
    // number records the order of registration for calls due at the same time.
    delayedCalls_.push_back(std::make_shared<DelayedCall>(DelayedCall{
        now + std::max(0.0f, seconds), clock, nextCallSequence_++, std::move(call), link, {}, false}));
    return Connection(link);
}

Connection Runtime::Invoke(const Object& owner, float seconds, std::function<void()> call, TimeKind clock) {
    if (!owner.IsAlive()) {
        log_.Warning(kLogSource, "Delayed call not made: its owner is not a live object");
        return {};
    }
    auto link = std::make_shared<ConnectionLink>();
    const double now = clock == TimeKind::Scaled ? time_.time() : time_.unscaledTime();
    delayedCalls_.push_back(std::make_shared<DelayedCall>(
        DelayedCall{now + std::max(0.0f, seconds), clock, nextCallSequence_++, std::move(call), link,
                    Ref<const Object>(owner, &owner), true}));
    return Connection(link);
}

int Runtime::CancelInvokes(const Object& owner) {
    int canceled = 0;
    for (const auto& call : delayedCalls_) {
        if (call->owned && call->IsLive() && call->owner.Get() == &owner) {
            // Only marks the call, which leaves the list intact for a loop that may be running;
            // RunDelayedCalls erases it later.
            call->link->connected = false;
            ++canceled;
        }
    }
    return canceled;
}

bool Runtime::IsInvoking(const Object& owner) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const auto& call) {
        return call->owned && call->IsLive() && call->owner.Get() == &owner;
    });
}

void Runtime::RunDelayedCalls() {
    if (delayedCalls_.empty())
        return;
    const std::uint64_t registeredBefore = nextCallSequence_;
    // Due calls are gathered here first, since a callback may append to delayedCalls_. Such a new
    // call waits for the next frame even with a delay of 0, so one that reschedules itself cannot
    // loop forever.
    auto& due = dueCalls_;
    due.clear();
    for (const auto& call : delayedCalls_) {
        if (!call->IsLive() || call->sequence >= registeredBefore)
            continue;
        const double now = call->clock == TimeKind::Scaled ? time_.time() : time_.unscaledTime();
        if (call->due <= now)
            due.push_back(call);
    }
    // Earliest first, then by registration: due times 1.5, 1.2 and 1.5 with sequences 4, 7 and 2
    // run as 7, 2, 4.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
    });
    for (const auto& call : due) {
        if (!call->IsLive())
            continue; // cancelled or owner destroyed by an earlier call
        // Marked done before it runs, so IsInvoking no longer counts it inside its own callback
        // and the sweep below removes it.
        call->link->connected = false;
        Guarded(kLogSource, "Delayed call", [&] { call->call(); });
    }
    // Lets go of the finished calls now, so the buffer does not hold their captures until a later
    // frame.
    due.clear();
    delayedCalls_.erase(std::remove_if(delayedCalls_.begin(), delayedCalls_.end(),
                                       [](const auto& call) { return !call->IsLive(); }),
                        delayedCalls_.end());
}

} // namespace engine
