/*
 * Carries a tween from one time to another and does everything that lies between: start, step,
 * update, completion and rewind callbacks, and the value written at the end. For a sequence the
 * move is cut at loop boundaries, and each piece is walked over the entries, which moves the
 * children recursively in their own local time. The root is passed all the way down because any
 * callback may kill, restart or seek it. After callbacks its stamp is compared with the one noted
 * on entry, and a difference abandons the rest of the move.
 */
#include "Engine/Tween/Internal/TweenManagerInternal.h"

#include <algorithm>
#include <cmath>

// Moving a tween or sequence along its timeline: loops, callbacks on the
// way, the children of sequences and the value written for a time.

namespace engine::tween {

using detail::EaseProgress;
using detail::kEndTolerance;
using detail::kInfinity;

namespace {

// Drivers whose progress may run past 1: incremental loops add the loop
// number to it.
template <typename D>
constexpr bool kExtrapolates =
    std::is_same_v<D, ValueDriver<float>> || std::is_same_v<D, ValueDriver<glm::vec2>> ||
    std::is_same_v<D, ValueDriver<glm::vec3>> || std::is_same_v<D, ValueDriver<glm::vec4>> ||
    std::is_same_v<D, RotationDriver> || std::is_same_v<D, JumpDriver>;

} // namespace

void TweenManager::StartRun(TweenNode& node) {
    if (node.isSequence) {
        // From now on AddToSequence refuses new entries. The children are not captured here but
        // when they are first moved, so each starts from the value its predecessors left.
        node.locked = true;
        return;
    }
    if (!node.captured)
        Capture(node);
    // The distance is known only after capture, hence the order. Tweens inside a sequence are left
    // out because their length was fixed when they were added.
    if (node.speedBased && !node.speedResolved && node.parent == kNoNode)
        ResolveSpeed(node);
}

void TweenManager::Capture(TweenNode& node) {
    const bool relative = node.relative;
    VisitDriver(node.driver, [relative](auto& driver) {
        using D = std::decay_t<decltype(driver)>;
        if constexpr (!std::is_same_v<D, std::monostate>)
            driver.Capture(relative);
    });
    node.captured = true;
}

void TweenManager::ResolveSpeed(TweenNode& node) {
    const float distance = VisitDriver(node.driver, [](const auto& driver) -> float {
        using D = std::decay_t<decltype(driver)>;
        if constexpr (std::is_same_v<D, std::monostate>) {
            return 0.0f;
        } else {
            return driver.Distance();
        }
    });
    // A distance of 10 at speed 4 takes 2.5 seconds. A speed of 0 or less gives no duration, so
    // the tween ends at once.
    node.SetDuration(node.speed > 0.0f ? distance / node.speed : 0.0f);
    node.speedResolved = true;
}

double TweenManager::ItemLength(const TweenNode& node) const {
    const int loops = node.loops < 0 ? 1 : node.loops;
    // The delay is served once, before the first loop: 0.5 plus 3 loops of 2 seconds is 6.5.
    return static_cast<double>(node.delay) + static_cast<double>(node.duration) * loops;
}

void TweenManager::Render(TweenNode& node, double elapsed, bool forward) {
    int loop = 0;
    // A tween without duration has no progress to work out, so the direction alone picks its end
    // or its start.
    float t = forward ? 1.0f : 0.0f;
    if (node.duration > 0.0f) {
        if (node.loops == 1) {
            t = elapsed >= node.duration ? 1.0f : static_cast<float>(elapsed * node.inverseDuration);
        } else if (elapsed >= FullDuration(node)) {
            // At the very end the division would yield a loop too many at progress 0. Instead the
            // last loop is held at 1: with 3 loops of 2 seconds, time 6 is loop 2 at 1, while time
            // 3 is loop 1 at 0.5.
            loop = node.loops - 1;
            t = 1.0f;
        } else {
            const double scaled = elapsed * node.inverseDuration;
            const double whole = std::floor(scaled);
            loop = static_cast<int>(whole);
            t = static_cast<float>(scaled - whole);
        }
    }
    // Loops count from 0, so the odd ones run back. A yoyo with 2 loops therefore ends at its
    // start value and one with 3 at its end value.
    if (node.loopType == LoopType::Yoyo && (loop & 1))
        t = 1.0f - t;
    const float eased = EaseProgress(node, t);
    // Each incremental loop continues where the last one ended: loop 2 at eased progress 0.25 is
    // applied as 2.25. Drivers that cannot go past 1 ignore the offset.
    const float offset = node.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    VisitDriver(node.driver, [eased, offset](auto& driver) {
        using D = std::decay_t<decltype(driver)>;
        if constexpr (kExtrapolates<D>) {
            driver.Apply(eased + offset);
        } else if constexpr (!std::is_same_v<D, std::monostate>) {
            driver.Apply(eased);
        }
    });
}

void TweenManager::Invoke(const TweenCallback& callback) {
    // An exception is reported and stops here, so a failing callback does not cut short the move
    // that called it.
    try {
        callback();
    } catch (const std::exception& error) {
        Report(std::string("a tween callback threw: ") + error.what());
    } catch (...) {
        Report("a tween callback threw");
    }
}

void TweenManager::Move(TweenNode& node, TweenNode& root, double from, double to, bool forward, bool fire,
                        bool includeFrom) {
    const std::uint32_t stamp = root.stamp;
    // Both ends set this again below; in between, the next move must not run entries at its
    // starting time a second time.
    if (&node == &root)
        node.departing = false;
    // StartRun captures only the tween it is given, so children of a sequence are captured here on
    // their first move.
    if (!node.captured && !node.isSequence)
        Capture(node);
    // Remembered so that a tween already complete does not announce its completion again.
    const bool wasComplete = node.complete;
    if (forward && !node.started) {
        // Set even when callbacks are off, so a later move does not announce the start late.
        node.started = true;
        if (fire)
            Fire(node, kOnStart);
        if (Interrupted(root, stamp))
            return;
    }
    if (!forward)
        node.complete = false;

    const double full = FullDuration(node);
    const double d = node.duration;
    if (node.isSequence) {
        MoveSequence(node, root, from, to, forward, fire, includeFrom);
        if (Interrupted(root, stamp))
            return;
    } else {
        node.elapsed = to;
        if (fire && d > 0.0 && node.loops != 1 && node.callbacks && node.callbacks->Has(kOnStepComplete)) {
            // Boundaries strictly inside the run are counted here; the final one is announced with
            // completion below. With 3 loops of 2 seconds the last interior boundary is number 2,
            // at time 4.
            const double lastInterior = node.loops < 0 ? kInfinity : static_cast<double>(node.loops - 1);
            double first;
            double last;
            if (forward) {
                // Counts the boundaries after `from` up to and including `to`: with loops of 2
                // seconds, moving from 1 to 5 gives 1 to 2, so two calls.
                first = std::floor(from / d) + 1.0;
                last = std::min(std::floor(to / d), lastInterior);
            } else {
                // Backwards `to` is included and `from` is not: from 4 to 1 gives only boundary 1,
                // as boundary 2 was where the move began. Time 0 is left to the rewind.
                first = std::max(std::ceil(to / d), 1.0);
                last = std::min(std::ceil(from / d) - 1.0, lastInterior);
            }
            for (double k = first; k <= last; k += 1.0) {
                Fire(node, kOnStepComplete);
                if (Interrupted(root, stamp))
                    return;
            }
        }
        Render(node, to, forward);
        if (fire)
            Fire(node, kOnUpdate);
        if (Interrupted(root, stamp))
            return;
    }

    if (forward && to >= full && !wasComplete) {
        // Set before the callbacks run, so they already see a finished tween.
        node.complete = true;
        if (&node == &root)
            node.departing = true;
        if (fire) {
            Fire(node, kOnStepComplete);
            if (Interrupted(root, stamp))
                return;
            Fire(node, kOnComplete);
            if (Interrupted(root, stamp))
                return;
        }
    } else if (!forward && to <= 0.0 && (from > 0.0 || (full <= 0.0 && wasComplete))) {
        // Back at the beginning the tween counts as unstarted, so playing forward again announces
        // a new start.
        node.started = false;
        if (&node == &root)
            node.departing = true;
        if (fire)
            Fire(node, kOnRewind);
    }
}

void TweenManager::MoveSequence(TweenNode& node, TweenNode& root, double from, double to, bool forward,
                                bool fire, bool includeFrom) {
    const std::uint32_t stamp = root.stamp;
    node.elapsed = to;
    const double d = node.duration;
    if (d <= 0.0) {
        // Everything sits at time 0: forwards it all completes, backwards it
        // all goes back to the start.
        Walk(node, root, 0.0, 0.0, forward, fire, true);
        return;
    }
    const bool yoyo = node.loopType == LoopType::Yoyo;
    const double lastLoop = node.loops < 0 ? kInfinity : static_cast<double>(node.loops - 1);
    // The loop under way is counted here rather than worked out again from
    // the time, so that rounding at a loop boundary cannot stall the walk.
    double loop = std::clamp(forward ? std::floor(from / d) : std::ceil(from / d) - 1.0, 0.0, lastLoop);
    // A time right on a boundary belongs to the loop the move enters; the
    // tests use the same products as the walk below.
    if (forward) {
        // The division may round into a neighbouring loop, which these tests correct by one. With
        // loops of 2 seconds and a start at 4, a forward move begins in loop 2 and a backward one
        // in loop 1.
        if (loop > 0.0 && from < loop * d)
            loop -= 1.0;
        if (loop < lastLoop && from >= loop * d + d)
            loop += 1.0;
    } else {
        if (loop < lastLoop && from > loop * d + d)
            loop += 1.0;
        if (loop > 0.0 && from <= loop * d)
            loop -= 1.0;
    }
    bool include = includeFrom;
    double cursor = from;
    while (forward ? cursor < to : cursor > to) {
        const double loopStart = loop * d;
        // One pass covers no more than the rest of the current loop: with loops of 2 seconds,
        // going from 1 to 5 makes the pieces 1 to 2, 2 to 4 and 4 to 5.
        const double segmentEnd = forward ? std::min(to, loopStart + d) : std::max(to, loopStart);
        const bool reversed = yoyo && std::fmod(loop, 2.0) == 1.0;
        double localFrom = std::clamp(cursor - loopStart, 0.0, d);
        double localTo = std::clamp(segmentEnd - loopStart, 0.0, d);
        // Odd yoyo loops run the children the other way: in loop 1 of 2 seconds, time 2 to 3 is
        // local 0 to 1, mirrored to 2 to 1.
        if (reversed) {
            localFrom = d - localFrom;
            localTo = d - localTo;
        }
        // A yoyo turns where its children already stand, so it skips this. A restart loop finds
        // them at 2 when it has to begin at 0, and the tolerance keeps rounding from looking like
        // such a jump.
        if (std::abs(node.sequenceLocal - localFrom) > kEndTolerance) {
            // A restart loop begins: the children go back without callbacks.
            Walk(node, root, node.sequenceLocal, localFrom, localFrom > node.sequenceLocal, false, true);
            if (Interrupted(root, stamp))
                return;
            // After the jump, entries right at the loop's start have not run in this loop yet, so
            // they must be included.
            include = true;
        }
        Walk(node, root, localFrom, localTo, forward != reversed, fire, include);
        if (Interrupted(root, stamp))
            return;
        cursor = segmentEnd;
        // The outermost boundaries are left out: Move itself announces the end of the last loop
        // and the return to time 0.
        const bool atBoundary =
            forward ? segmentEnd >= loopStart + d && loop < lastLoop : segmentEnd <= loopStart && loop > 0.0;
        if (!atBoundary)
            break;
        if (fire)
            Fire(node, kOnStepComplete);
        if (Interrupted(root, stamp))
            return;
        // At a yoyo's turning point the entries have just been run by the leg that ended there, so
        // the next leg leaves them out.
        include = false;
        loop += forward ? 1.0 : -1.0;
    }
}

void TweenManager::Walk(TweenNode& sequence, TweenNode& root, double from, double to, bool forward, bool fire,
                        bool includeFrom) {
    const std::uint32_t stamp = root.stamp;
    const std::size_t count = sequence.items.size();
    for (std::size_t n = 0; n < count; ++n) {
        // Backwards the entries are visited in reverse, so that overlapping children writing the
        // same value undo each other in the right order.
        SequenceItem& item = sequence.items[forward ? n : count - 1 - n];
        if (item.child == kNoNode) {
            const double at = item.start;
            // The start is normally left out and the end included, so a callback at 1.0 runs once
            // when moves go from 0.5 to 1.0 and on to 1.5.
            const bool inside = forward ? ((at > from || (includeFrom && at == from)) && at <= to)
                                        : ((at < from || (includeFrom && at == from)) && at >= to);
            if (inside && fire && item.callback) {
                // Taken out while it runs, so that a nested walk set off by the callback finds the
                // entry empty and does not call it again.
                TweenCallback running = std::move(item.callback);
                item.callback = nullptr;
                Invoke(running);
                // Put back for later loops and replays, unless something has filled the entry in
                // the meantime.
                if (!item.callback)
                    item.callback = std::move(running);
                if (Interrupted(root, stamp))
                    return;
            }
            continue;
        }
        TweenNode& child = NodeAt(item.child);
        if (!child.LinkAlive())
            continue;
        const double childStart = item.start + child.delay;
        // The entry's length includes the delay, which is taken off here. For a start of 1, a
        // delay of 0.5 and a duration of 2, the child runs from 1.5, and a walk from 1 to 2 moves
        // it from 0 to 0.5.
        const double childLength = item.length - child.delay;
        const double oldLocal = std::clamp(from - childStart, 0.0, childLength);
        const double newLocal = std::clamp(to - childStart, 0.0, childLength);
        // Clamping makes both times equal when the walk stays wholly before or after the child, so
        // it is left alone.
        bool touched = oldLocal != newLocal;
        bool childInclude;
        if (forward) {
            // Coming from before the child means entering it, so its own entries at local time 0
            // have to run.
            childInclude = from < childStart || (includeFrom && from == childStart);
            // A child without length has equal local times in every walk, so whether the walk
            // crosses its start decides instead.
            if (childLength <= 0.0)
                touched = childInclude && childStart <= to;
        } else {
            const double childEnd = childStart + childLength;
            // Backwards a child is entered through its end, so the same test is made there.
            childInclude = from > childEnd || (includeFrom && from == childEnd);
            if (childLength <= 0.0)
                touched = childInclude && childEnd >= to;
        }
        if (!touched)
            continue;
        Move(child, root, oldLocal, newLocal, forward, fire, childInclude);
        if (Interrupted(root, stamp))
            return;
    }
    // Records where the children now stand, which MoveSequence compares with the start of its next
    // piece. An interrupted walk returns before this.
    sequence.sequenceLocal = to;
}

} // namespace engine::tween
