/*
 * Steps active root tweens forward once per frame. Update moves pending roots into the active
 * list, then advances them either inside a precomputed window of the current loop or through
 * AdvanceRoot, which handles delay, direction and ends. RefreshQuickPath recomputes the window
 * after a full advance, so loop boundaries take the full path and the frames between them the
 * quick one.
 */
#include "Engine/Tween/Internal/TweenManagerInternal.h"

#include <algorithm>
#include <cmath>

// The per-frame update: the quick path of running float tweens and the
// full advance of every other playing tween.

namespace engine::tween {

using detail::EaseProgress;
using detail::kEndTolerance;

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (updating_) {
        Report("Update refused: the manager is already updating");
        return;
    }
    updating_ = true;
    if (purgeNeeded_)
        Purge(active_);
    // Pending tweens join before the count is taken, so they advance in this same update. Those
    // that died or gained a parent are dropped.
    for (const std::uint32_t index : pending_) {
        const TweenNode& node = NodeAt(index);
        if (node.alive && node.parent == kNoNode)
            active_.push_back(index);
    }
    pending_.clear();
    ReleaseGraveyard();

    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenNode& node = NodeAt(active_[i]);
        if (!node.alive || node.parent != kNoNode)
            continue;
        // Tested before playing, so a paused tween whose link has gone is killed too.
        if (!node.LinkAlive()) {
            DoKill(node, false, false);
            continue;
        }
        if (!node.playing)
            continue;
        const float delta =
            (node.updateType == UpdateType::Scaled ? scaledDelta : unscaledDelta) * node.timeScale;
        if (node.fastValid && delta > 0.0f) {
            const double to = node.elapsed + static_cast<double>(delta);
            // Strictly before the window's end; reaching it falls through to AdvanceRoot.
            if (to < node.loopEnd) {
                node.elapsed = to;
                // With duration 2, inverseDuration 0.5, loopStart 2 and to 3.5, t is 0.75, or 0.25
                // when the loop is reversed.
                float t = static_cast<float>((to - node.loopStart) * node.inverseDuration);
                if (node.loopReversed)
                    t = 1.0f - t;
                const float progress = EaseProgress(node, t) + node.loopOffset;
                // The unchecked dereference relies on RefreshQuickPath, which sets fastValid only
                // for a ValueDriver<float>.
                ValueDriver<float>& driver = *std::get_if<ValueDriver<float>>(&node.driver);
                Guarded(node, [&] { driver.Apply(progress); });
                if (node.callbacks && node.callbacks->Has(kOnUpdate))
                    Fire(node, kOnUpdate);
                continue;
            }
        }
        Guarded(node, [&] { AdvanceRoot(node, delta); });
        RefreshQuickPath(node);
    }

    updating_ = false;
    if (purgeNeeded_) {
        Purge(active_);
        Purge(pending_);
        purgeNeeded_ = false;
    }
    ReleaseGraveyard();
}

void TweenManager::AdvanceRoot(TweenNode& node, float delta) {
    if (node.playPending) {
        node.playPending = false;
        Fire(node, kOnPlay);
        // The play callback may have killed or paused the tween.
        if (!node.alive || !node.playing)
            return;
    }
    if (!(delta > 0.0f))
        return;
    const std::uint32_t stamp = node.stamp;
    if (!node.backwards) {
        if (node.complete) {
            node.playing = false;
            return;
        }
        if (node.delayElapsed < node.delay) {
            node.delayElapsed += delta;
            if (node.delayElapsed < node.delay)
                return;
            // Time left over from the delay goes to the run: delay 0.5 with 0.4 elapsed and a
            // delta of 0.3 leaves 0.2.
            delta = node.delayElapsed - node.delay;
            node.delayElapsed = node.delay;
            // A delay that ends exactly on the frame has nothing left to move, but a tween of zero
            // duration must still go on to complete.
            if (!(delta > 0.0f) && node.duration > 0.0f)
                return;
        }
        StartRun(node);
        const double full = FullDuration(node);
        double to = std::min(node.elapsed + static_cast<double>(delta), full);
        // Frame deltas carry rounding; a hair short of the end is the end.
        if (full - to < kEndTolerance)
            to = full;
        Move(node, node, node.elapsed, to, true, true, node.departing);
    } else {
        if (node.elapsed <= 0.0) {
            node.playing = false;
            return;
        }
        double to = std::max(0.0, node.elapsed - static_cast<double>(delta));
        // Exactly 0 is what AfterRootMove tests to stop a backwards tween.
        if (to < kEndTolerance)
            to = 0.0;
        Move(node, node, node.elapsed, to, false, true, node.departing);
    }
    if (Interrupted(node, stamp))
        return;
    AfterRootMove(node, true);
}

void TweenManager::RefreshQuickPath(TweenNode& node) {
    node.fastValid = false;
    if (!node.alive || node.isSequence || !node.captured || !node.started || node.backwards ||
        node.complete || node.playPending || node.delayElapsed < node.delay || !(node.duration > 0.0f) ||
        !std::holds_alternative<ValueDriver<float>>(node.driver)) {
        return;
    }
    const double full = FullDuration(node);
    // With duration 2 and elapsed 5, loop is 2 and the window runs from 4 to just under 6. Yoyo
    // reverses the odd loops; Incremental adds 2 to the progress here.
    const double loop = std::floor(node.elapsed * node.inverseDuration);
    if (node.loops >= 0 && loop >= static_cast<double>(node.loops))
        return;
    node.loopStart = loop * node.duration;
    node.loopEnd = std::min(node.loopStart + node.duration, full) - kEndTolerance;
    node.loopReversed = node.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
    node.loopOffset = node.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    node.fastValid = node.elapsed < node.loopEnd;
}

// A tween that ran backwards to its start is only stopped, never auto-killed, whatever autoKill
// says.
void TweenManager::AfterRootMove(TweenNode& node, bool fire) {
    if (node.complete && !node.backwards) {
        node.playing = false;
        if (node.autoKill)
            DoKill(node, false, fire);
    } else if (node.backwards && node.elapsed <= 0.0) {
        node.playing = false;
    }
}

} // namespace engine::tween
