/*
 * Holds suspended coroutines and resumes them when their wait is over. Add files a wait in one of
 * two lists: end-of-frame waits, or those checked once per frame pass. A resume pass first moves
 * the due entries into a shared buffer and then resumes them, because resumed code adds new waits
 * to the same lists. Both passes use that one buffer, so neither may run inside the other.
 */
#include "Engine/Core/Internal/Scheduler.h"

#include "Engine/Core/Time.h"

#include <algorithm>
#include <exception>

namespace engine {

std::shared_ptr<WaitEntry> Scheduler::Add(WaitKind kind, double seconds, std::function<bool()> condition,
                                          std::shared_ptr<detail::TaskState> task,
                                          std::coroutine_handle<> resume) {
    auto entry = std::make_shared<WaitEntry>();
    entry->kind = kind;
    entry->condition = std::move(condition);
    entry->task = std::move(task);
    entry->resume = resume;
    // Remembered so that a wait added in frame 10 is first checked in frame 11, even if its delay
    // is zero or negative.
    entry->frame = time_.frameCount();
    // The delay becomes an absolute moment on its own clock: 2 seconds asked for at time 5 is due
    // in the first checked frame whose time is at least 7.
    if (kind == WaitKind::ScaledSeconds)
        entry->due = time_.time() + seconds;
    if (kind == WaitKind::RealSeconds)
        entry->due = time_.realtimeSinceStartup() + seconds;
    (kind == WaitKind::EndOfFrame ? endOfFrameWaits_ : frameWaits_).push_back(entry);
    return entry;
}

void Scheduler::Resume(const std::shared_ptr<WaitEntry>& entry) {
    // The entry stops holding the task: after this the task lives through
    // whatever it waits for next, or finishes.
    const auto task = std::move(entry->task);
    // Tested again here because a coroutine resumed earlier in the same pass may have canceled
    // this entry or its task after it was chosen.
    if (entry->canceled || !task || task->status() != TaskStatus::Pending || !task->hasFrame())
        return;
    task->MarkResumed();
    entry->resume.resume();
}

void Scheduler::ResumeFrameWaits() {
    if (frameWaits_.empty())
        return;
    const int frame = time_.frameCount();
    auto& due = dueBuffer_;
    due.clear();
    // By index over the entries present now: a condition may start new waits,
    // which belong to this frame and are not checked before the next one.
    for (std::size_t i = 0, count = frameWaits_.size(); i < count; ++i) {
        // A copy of the pointer, not a reference: a condition that starts a wait can make the
        // vector reallocate.
        const std::shared_ptr<WaitEntry> entry = frameWaits_[i];
        if (entry->canceled || entry->frame >= frame)
            continue;
        bool ready = false;
        switch (entry->kind) {
        case WaitKind::NextFrame:
            ready = true;
            break;
        case WaitKind::ScaledSeconds:
            ready = time_.time() >= entry->due;
            break;
        case WaitKind::RealSeconds:
            ready = time_.realtimeSinceStartup() >= entry->due;
            break;
        case WaitKind::Condition:
            try {
                // An empty condition counts as met. One that throws does too, with the message
                // left on the entry, so its coroutine is resumed instead of waiting forever.
                ready = !entry->condition || entry->condition();
            } catch (const std::exception& error) {
                entry->error = std::string("wait condition threw: ") + error.what();
                ready = true;
            } catch (...) {
                entry->error = "wait condition threw";
                ready = true;
            }
            break;
        // Add puts these in the other list, so this case has nothing to do.
        case WaitKind::EndOfFrame:
            break;
        }
        if (ready) {
            entry->taken = true;
            due.push_back(entry);
        }
    }
    // Drop the chosen and canceled entries first: resumed coroutines add new ones.
    frameWaits_.erase(std::remove_if(frameWaits_.begin(), frameWaits_.end(),
                                     [](const auto& entry) { return entry->canceled || entry->taken; }),
                      frameWaits_.end());
    for (const auto& entry : due)
        Resume(entry);
    due.clear();
}

void Scheduler::ResumeEndOfFrameWaits() {
    if (endOfFrameWaits_.empty())
        return;
    auto& due = dueBuffer_;
    due.clear();
    // Leaves the member list empty, so an end-of-frame wait started by a resumed coroutine is held
    // for the next call instead of extending this loop.
    due.swap(endOfFrameWaits_);
    for (const auto& entry : due)
        Resume(entry);
    due.clear();
}

void Scheduler::CancelAll() {
    // Canceling destroys coroutine frames and runs continuations, which may register further
    // waits; the loop repeats until both lists stay empty.
    while (!frameWaits_.empty() || !endOfFrameWaits_.empty()) {
        std::vector<std::shared_ptr<WaitEntry>> all;
        all.swap(frameWaits_);
        all.insert(all.end(), endOfFrameWaits_.begin(), endOfFrameWaits_.end());
        endOfFrameWaits_.clear();
        for (const auto& entry : all) {
            // Marked before the task is canceled, so a resume pass that still holds this entry
            // skips it.
            entry->canceled = true;
            if (const auto task = std::move(entry->task))
                task->Cancel();
        }
    }
}

// Canceled entries can linger in the lists until the next pass, so they are left out of the count.
std::size_t Scheduler::waitingCount() const {
    const auto live = [](const auto& entry) { return !entry->canceled; };
    return static_cast<std::size_t>(std::count_if(frameWaits_.begin(), frameWaits_.end(), live) +
                                    std::count_if(endOfFrameWaits_.begin(), endOfFrameWaits_.end(), live));
}

} // namespace engine
