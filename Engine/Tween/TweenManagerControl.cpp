/*
 * Changes the state of single tweens and applies the same changes to every root tween of a target.
 * Jumps in time go through Move, the same path that ordinary progress along the timeline uses, so
 * loops, children and callbacks are handled there. Callbacks can restart, seek or kill the very
 * tween being changed. Each such change therefore bumps the node's stamp, and code that resumes
 * after a callback compares stamps and gives way to the newer change. Killing only marks the node
 * dead and queues its slot for later release.
 */
#include "Engine/Tween/Internal/TweenManagerInternal.h"

#include <algorithm>
#include <cmath>

// Play, pause, restart, rewind, goto, complete and kill, for one tween and
// for every tween of a target.

namespace engine::tween {

void TweenManager::DoPlay(TweenNode& node) {
    node.fastValid = false;
    // There is nothing left to play at the end the tween is heading for: time 0 when backwards,
    // completion when forwards.
    if (node.backwards ? node.elapsed <= 0.0 : node.complete)
        return;
    if (!node.playing) {
        node.playing = true;
        node.playPending = true;
    }
}

void TweenManager::DoPause(TweenNode& node) {
    node.fastValid = false;
    node.playing = false;
    node.playPending = false;
}

void TweenManager::DoPlayDirection(TweenNode& node, bool backwards) {
    node.fastValid = false;
    if (node.backwards != backwards) {
        node.backwards = backwards;
        const bool atBoundary = backwards ? node.complete : node.elapsed <= 0.0;
        // A tween that turns round exactly at an end is about to leave it. The flag becomes
        // includeFrom in the next move, so sequence entries lying right on that end are run again
        // on the way back.
        node.departing = atBoundary;
    }
    DoPlay(node);
}

bool TweenManager::ResetToStart(TweenNode& node, bool includeDelay) {
    node.fastValid = false;
    // Makes a move that is still on the stack, such as one whose callback asked for this reset,
    // stop when it next checks the stamp.
    ++node.stamp;
    if (node.elapsed > 0.0 && (node.captured || node.isSequence)) {
        // Walks back to 0 silently, so that the start value is written and the children of a
        // sequence return to their starts as well.
        Guarded(node, [&] { Move(node, node, node.elapsed, 0.0, false, false, true); });
        if (!node.alive)
            return false;
    }
    node.elapsed = 0.0;
    node.complete = false;
    node.started = false;
    node.backwards = false;
    node.departing = true;
    // Without the delay it counts as already served, so the tween starts at once.
    node.delayElapsed = includeDelay ? 0.0f : node.delay;
    return true;
}

void TweenManager::DoRestart(TweenNode& node, bool includeDelay) {
    if (!ResetToStart(node, includeDelay))
        return;
    node.playing = true;
    node.playPending = true;
}

void TweenManager::DoRewind(TweenNode& node, bool includeDelay) {
    // Read before the reset clears both. A finished tween of zero length has elapsed 0, and only
    // its complete flag shows that it moved.
    const bool moved = node.elapsed > 0.0 || node.complete;
    if (!ResetToStart(node, includeDelay))
        return;
    node.playing = false;
    node.playPending = false;
    // The reset ran without callbacks, so the rewind is announced here, once, and not at all for a
    // tween already at its start.
    if (moved)
        Fire(node, kOnRewind);
}

void TweenManager::DoGoto(TweenNode& node, double time, bool andPlay) {
    node.fastValid = false;
    ++node.stamp;
    const std::uint32_t stamp = node.stamp;
    Guarded(node, [&] {
        StartRun(node);
        const double full = FullDuration(node);
        // Times outside the tween are pulled in: with 3 loops of 2 seconds, a time of 9 becomes 6
        // and -1 becomes 0.
        const double to = std::clamp(time, 0.0, full);
        node.delayElapsed = node.delay;
        // A tween of zero length has no other time to go to, so until it is complete it is still
        // moved, from 0 to 0, to finish it.
        if (to != node.elapsed || (full <= 0.0 && !node.complete)) {
            const bool forward = to >= node.elapsed;
            Move(node, node, node.elapsed, to, forward, true, node.departing);
            if (Interrupted(node, stamp))
                return;
            AfterRootMove(node, true);
        }
    });
    // A callback killed the tween or gave it a new command; that outcome stands and is not
    // overridden by play or pause.
    if (!node.alive || node.stamp != stamp)
        return;
    if (andPlay) {
        DoPlay(node);
    } else {
        DoPause(node);
    }
}

void TweenManager::DoComplete(TweenNode& node, bool withCallbacks) {
    node.fastValid = false;
    if (node.complete && !node.backwards)
        return;
    ++node.stamp;
    const std::uint32_t stamp = node.stamp;
    Guarded(node, [&] {
        StartRun(node);
        node.backwards = false;
        node.delayElapsed = node.delay;
        double full = FullDuration(node);
        if (!std::isfinite(full)) {
            // Endless loops: finish the loop under way.
            const double d = node.duration;
            // With loops of 2 seconds and 5 elapsed, floor(2.5) + 1 gives 3 loops, so the tween
            // ends at 6.
            full = (std::floor(node.elapsed / d) + 1.0) * d;
            Move(node, node, node.elapsed, full, true, withCallbacks, node.departing);
            if (Interrupted(node, stamp))
                return;
            // Move marks completion only on reaching the full duration, which an endless tween
            // never does, so it is marked and announced here.
            node.complete = true;
            if (withCallbacks)
                Fire(node, kOnComplete);
            if (Interrupted(node, stamp))
                return;
        } else {
            Move(node, node, node.elapsed, full, true, withCallbacks, node.departing);
            if (Interrupted(node, stamp))
                return;
        }
        AfterRootMove(node, withCallbacks);
    });
}

void TweenManager::DoKill(TweenNode& node, bool complete, bool fireKill) {
    node.fastValid = false;
    if (!node.alive)
        return;
    if (complete) {
        DoComplete(node, true);
        // Completing may already have killed the tween, through auto-kill or a callback; going on
        // would queue its slot twice.
        if (!node.alive)
            return;
    }
    node.alive = false;
    // From here on old handles stop resolving, and a kill requested from the kill callback returns
    // early.
    ++node.generation;
    ++node.stamp;
    // The children go with their sequence, without callbacks.
    for (const SequenceItem& item : node.items) {
        if (item.child == kNoNode)
            continue;
        TweenNode& child = NodeAt(item.child);
        if (child.alive)
            DoKill(child, false, false);
    }
    // The slot is queued rather than freed because the kill callback below, and callers further
    // up, still use the node.
    graveyard_.push_back(node.self);
    purgeNeeded_ = true;
    if (fireKill)
        Fire(node, kOnKill);
}

int TweenManager::ForTarget(const void* target, const std::function<void(TweenNode&)>& action) {
    int count = 0;
    for (std::vector<std::uint32_t>* list : {&active_, &pending_}) {
        // An action may run callbacks that make new tweens, which are appended to the pending
        // list. Fixing the size leaves those out, and indexing stays valid when the vector
        // reallocates.
        const std::size_t size = list->size();
        for (std::size_t i = 0; i < size; ++i) {
            TweenNode& node = NodeAt((*list)[i]);
            if (!node.alive || node.parent != kNoNode || node.target != target)
                continue;
            if (!node.LinkAlive()) {
                // A tween whose link is gone is dropped without callbacks and is not counted.
                DoKill(node, false, false);
                continue;
            }
            action(node);
            ++count;
        }
    }
    return count;
}

int TweenManager::Kill(const void* target, bool complete) {
    return ForTarget(target, [&](TweenNode& node) { DoKill(node, complete); });
}
int TweenManager::Complete(const void* target, bool withCallbacks) {
    return ForTarget(target, [&](TweenNode& node) { DoComplete(node, withCallbacks); });
}
int TweenManager::Play(const void* target) {
    return ForTarget(target, [&](TweenNode& node) { DoPlay(node); });
}
int TweenManager::Pause(const void* target) {
    return ForTarget(target, [&](TweenNode& node) { DoPause(node); });
}
int TweenManager::PlayForward(const void* target) {
    return ForTarget(target, [&](TweenNode& node) { DoPlayDirection(node, false); });
}
int TweenManager::PlayBackwards(const void* target) {
    return ForTarget(target, [&](TweenNode& node) { DoPlayDirection(node, true); });
}
int TweenManager::Restart(const void* target, bool includeDelay) {
    return ForTarget(target, [&](TweenNode& node) { DoRestart(node, includeDelay); });
}
int TweenManager::Rewind(const void* target, bool includeDelay) {
    return ForTarget(target, [&](TweenNode& node) { DoRewind(node, includeDelay); });
}
int TweenManager::Goto(const void* target, float time, bool andPlay) {
    return ForTarget(target, [&](TweenNode& node) { DoGoto(node, time, andPlay); });
}
int TweenManager::KillAll(bool complete) {
    int count = 0;
    for (std::vector<std::uint32_t>* list : {&active_, &pending_}) {
        const std::size_t size = list->size();
        for (std::size_t i = 0; i < size; ++i) {
            TweenNode& node = NodeAt((*list)[i]);
            if (!node.alive || node.parent != kNoNode)
                continue;
            // A tween whose link is gone is neither completed nor told of its kill, but unlike in
            // ForTarget it is counted.
            DoKill(node, complete && node.LinkAlive(), node.LinkAlive());
            ++count;
        }
    }
    return count;
}

bool TweenManager::IsTweening(const void* target) const {
    for (const std::vector<std::uint32_t>* list : {&active_, &pending_}) {
        for (const std::uint32_t index : *list) {
            const TweenNode& node = NodeAt(index);
            // Being const, this only skips tweens with a dead link and leaves them in place.
            // Paused tweens count as well.
            if (node.alive && node.parent == kNoNode && node.target == target && node.LinkAlive())
                return true;
        }
    }
    return false;
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (const std::vector<std::uint32_t>* list : {&active_, &pending_}) {
        for (const std::uint32_t index : *list) {
            const TweenNode& node = NodeAt(index);
            if (node.alive && node.parent == kNoNode && node.LinkAlive())
                ++count;
        }
    }
    return count;
}

} // namespace engine::tween
