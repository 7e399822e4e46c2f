/*
 * Implements the chainable options, queries and controls of a tween handle, and the building calls
 * of a sequence. A call first turns the handle into its node through the manager, then reads or
 * changes that node, or passes it to one of the manager's Do functions. Options that alter timing
 * or start values use ResolveForChange, the others plain Resolve, and playback controls
 * ResolveRoot. Options return the handle even when they are refused, so a chain carries on. From
 * and a delay or loop count have to be set early: From is refused once the tween has started, the
 * other two once it belongs to a sequence.
 */
#include "Engine/Tween/Tween.h"

#include "Engine/Tween/Internal/TweenNode.h"
#include "Engine/Tween/TweenManager.h"

#include <cmath>
#include <string>

namespace engine::tween {

// Handles forward to their manager, which owns every node. A handle whose
// tween is gone resolves to nothing and each call returns at once.

bool Tween::IsActive() const {
    // The manager pointer is tested first because a handle may have none; such a handle counts as
    // inactive.
    return manager_ && manager_->Resolve(*this);
}

bool Tween::IsPlaying() const {
    const TweenNode* node = manager_ ? manager_->Resolve(*this) : nullptr;
    if (!node)
        return false;
    // A child is judged by its own progress, from its start until it is complete. Neither its
    // playing flag nor that of the sequence is looked at.
    if (node->parent != kNoNode)
        return node->started && !node->complete;
    // A complete tween has nothing left to do forwards, but once turned backwards it can run again
    // and counts as playing. The delay is not looked at, so a tween still waiting counts too.
    return node->playing && !(node->complete && !node->backwards);
}

bool Tween::IsComplete() const {
    const TweenNode* node = manager_ ? manager_->Resolve(*this) : nullptr;
    return node && node->complete;
}

bool Tween::IsBackwards() const {
    const TweenNode* node = manager_ ? manager_->Resolve(*this) : nullptr;
    return node && node->backwards;
}

bool Tween::IsSequence() const {
    const TweenNode* node = manager_ ? manager_->Resolve(*this) : nullptr;
    return node && node->isSequence;
}

bool Tween::IsNested() const {
    const TweenNode* node = manager_ ? manager_->Resolve(*this) : nullptr;
    return node && node->parent != kNoNode;
}

float Tween::Duration() const {
    const TweenNode* node = manager_ ? manager_->Resolve(*this) : nullptr;
    // This is the length of one loop, without the delay. For a speed-based tween it is still the
    // speed until the real duration has been worked out.
    return node ? node->duration : 0.0f;
}

float Tween::Delay() const {
    const TweenNode* node = manager_ ? manager_->Resolve(*this) : nullptr;
    return node ? node->delay : 0.0f;
}

int Tween::Loops() const {
    const TweenNode* node = manager_ ? manager_->Resolve(*this) : nullptr;
    // 0 can only mean a handle without a tween, since SetLoops stores at least 1 or
    // kInfiniteLoops.
    return node ? node->loops : 0;
}

int Tween::CompletedLoops() const {
    const TweenNode* node = manager_ ? manager_->Resolve(*this) : nullptr;
    // A tween without length cannot be divided into loops, so it reports 1 when complete and 0
    // before, whatever its loop count.
    if (!node || node->duration <= 0.0f)
        return node && node->complete ? 1 : 0;
    // Elapsed time runs on across loops: with a duration of 2 and 5 seconds elapsed, 2.5 is cut to
    // 2 completed loops.
    return static_cast<int>(std::floor(node->elapsed / node->duration));
}

float Tween::Elapsed() const {
    const TweenNode* node = manager_ ? manager_->Resolve(*this) : nullptr;
    return node ? static_cast<float>(node->elapsed) : 0.0f;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenNode* node = manager_ ? manager_->ResolveForChange(*this) : nullptr) {
        // A sequence item stores a length that includes the child's delay and loops, so changing
        // either after the child was added would put the timeline out of step.
        if (node->parent != kNoNode) {
            manager_->Report("SetDelay refused: the tween belongs to a sequence");
        } else {
            // The finite test is needed for infinity, which std::max would let through as an
            // endless delay. Negative values become 0.
            node->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
        }
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenNode* node = manager_ ? manager_->ResolveForChange(*this) : nullptr) {
        if (node->parent != kNoNode) {
            manager_->Report("SetLoops refused: the tween belongs to a sequence");
        } else {
            // -3 becomes kInfiniteLoops, 0 becomes 1 and 3 stays 3. A stored 0 would give the
            // tween a full duration of 0.
            node->loops = loops < 0 ? kInfiniteLoops : std::max(1, loops);
            node->loopType = type;
        }
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    if (TweenNode* node = manager_ ? manager_->Resolve(*this) : nullptr) {
        // Custom needs a curve to evaluate, so without one it falls back to the manager's default
        // ease, as Unset does.
        node->ease =
            ease == Ease::Unset || (ease == Ease::Custom && !node->curve) ? manager_->defaultEase() : ease;
        const bool elastic =
            ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
        // NaN stands for an overshoot that was not given. The same field serves as the amplitude
        // of the elastic eases, hence the two defaults.
        if (std::isnan(overshoot))
            overshoot = elastic ? kDefaultElasticAmplitude : kDefaultBackOvershoot;
        node->overshoot = overshoot;
        node->period = std::max(0.0f, period);
    }
    return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
    if (TweenNode* node = manager_ ? manager_->Resolve(*this) : nullptr) {
        // The curve stays on the node when a named ease is set later, so SetEase(Ease::Custom) can
        // return to it.
        node->curve = std::make_shared<const EaseCurve>(std::move(curve));
        node->ease = Ease::Custom;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    TweenNode* node = manager_ ? manager_->ResolveForChange(*this) : nullptr;
    // Setting the flag to the value it already has must change nothing, or a running tween would
    // lose its captured start.
    if (!node || node->isSequence || node->relative == relative)
        return *this;
    node->relative = relative;
    // Only drivers with a fromMode field, the value and rotation ones, can be "from" tweens. The
    // requires test lets the same lambda compile for the others, which answer false.
    const bool isFrom = VisitDriver(node->driver, [](const auto& driver) {
        if constexpr (requires { driver.fromMode; }) {
            return driver.fromMode != FromMode::None;
        } else {
            return false;
        }
    });
    if (isFrom) {
        // The start was set when "from" was applied: work it out again from
        // the value read then.
        VisitDriver(node->driver, [relative](auto& driver) {
            // Passing false prevents a second read, because the target already sits at the start
            // value. With 2 read first and a from value of 10, relative gives 12; reading again
            // would find 10 and give 20.
            if constexpr (requires { driver.fromMode; })
                driver.ApplyFrom(relative, false);
        });
    } else {
        // The flag moves the end, so both ends must be captured again: from 2 with a parameter of
        // 5, the end goes from 5 to 7. The distance changes from 3 to 5, so a speed-based duration
        // is no longer valid either.
        node->captured = false;
        node->speedResolved = false;
    }
    return *this;
}

namespace {

// Returns false, with the node unchanged, when the driver does not hold a T. Otherwise the target
// jumps to the start value before this returns.
template <typename T>
bool ApplyFromValue(TweenNode& node, T value, bool relative, bool explicitValue) {
    ValueDriver<T>* driver = DriverIf<ValueDriver<T>>(node.driver);
    if (!driver)
        return false;
    // The value and the mode must be stored before ApplyFrom, which computes the start from them
    // at once.
    if (explicitValue)
        driver->fromParam = value;
    driver->fromMode = explicitValue ? FromMode::FromValue : FromMode::FromEnd;
    driver->ApplyFrom(relative);
    // Marks the ends as known. A later Capture would read the target, which now stands at the
    // start value, and overwrite them.
    node.captured = true;
    node.relative = relative;
    return true;
}

} // namespace

Tween& Tween::From(bool relative) {
    TweenNode* node = manager_ ? manager_->ResolveForChange(*this) : nullptr;
    if (!node)
        return *this;
    // Once the tween has started it may have moved its target, so the current value no longer
    // tells where the target stood before.
    if (node->started) {
        manager_->Report("From refused: the tween has already started");
        return *this;
    }
    const bool done = VisitDriver(node->driver, [node, relative](auto& driver) {
        if constexpr (requires { driver.fromMode; }) {
            // The mode comes first because ApplyFrom branches on it. With the target at 2 and an
            // end value of 10, the target jumps to 10 and the tween runs back to 2; relative, it
            // starts from 12.
            driver.fromMode = FromMode::FromEnd;
            driver.ApplyFrom(relative);
            node->captured = true;
            node->relative = relative;
            return true;
        } else {
            return false;
        }
    });
    if (!done)
        manager_->Report("From refused: this kind of tween cannot run from its end");
    return *this;
}

// The type must match the driver exactly: a float is refused for a glm::vec3 tween, and so is any
// value for a rotation, which has no ValueDriver.
template <typename T>
Tween& Tween::FromValue(T value, bool relative) {
    TweenNode* node = manager_ ? manager_->ResolveForChange(*this) : nullptr;
    if (!node)
        return *this;
    if (node->started) {
        manager_->Report("From refused: the tween has already started");
    } else if (!ApplyFromValue(*node, value, relative, true)) {
        manager_->Report("From refused: the value type does not match the tween");
    }
    return *this;
}

// These overloads instantiate FromValue for the four value types a Driver can hold. Its body is in
// this source file, so a new type needs an overload here as well as a Driver alternative.
Tween& Tween::From(float value, bool relative) {
    return FromValue(value, relative);
}
Tween& Tween::From(glm::vec2 value, bool relative) {
    return FromValue(value, relative);
}
Tween& Tween::From(glm::vec3 value, bool relative) {
    return FromValue(value, relative);
}
Tween& Tween::From(glm::vec4 value, bool relative) {
    return FromValue(value, relative);
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenNode* node = manager_ ? manager_->Resolve(*this) : nullptr)
        node->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTimeScale(float timeScale) {
    if (TweenNode* node = manager_ ? manager_->Resolve(*this) : nullptr) {
        // The scale cannot turn time around, as negative values become 0; direction is kept apart
        // in the backwards flag. NaN and infinity give the normal speed of 1.
        node->timeScale = std::isfinite(timeScale) ? std::max(0.0f, timeScale) : 1.0f;
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    TweenNode* node = manager_ ? manager_->ResolveForChange(*this) : nullptr;
    // The early return matters for a repeated call: by then the duration may have been worked out,
    // and copying it again would lose the speed.
    if (!node || node->speedBased == speedBased)
        return *this;
    // A sequence has no distance of its own to measure, and a child's length is already part of
    // its sequence's timeline.
    if (node->parent != kNoNode || node->isSequence || node->started) {
        manager_->Report("SetSpeedBased refused: only a tween that has not started and is in no sequence");
        return *this;
    }
    node->speedBased = speedBased;
    if (speedBased) {
        // The number given as the duration is taken as units per second from here on: 5 over a
        // distance of 20 means 4 seconds.
        node->speed = node->duration;
        node->speedResolved = false;
    } else {
        // Puts the original number back as seconds. SetDuration also refreshes inverseDuration,
        // which a plain assignment would leave stale.
        node->SetDuration(node->speed);
    }
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type) {
    if (TweenNode* node = manager_ ? manager_->Resolve(*this) : nullptr)
        node->updateType = type;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (TweenNode* node = manager_ ? manager_->Resolve(*this) : nullptr)
        node->target = target;
    return *this;
}

Tween& Tween::SetLink(const Object& owner) {
    if (TweenNode* node = manager_ ? manager_->Resolve(*this) : nullptr) {
        node->link = Ref<const Object>(&owner);
        // The flag tells a tween that was never linked from one whose object is gone; without it
        // LinkAlive would take this tween as unbound and let it go on.
        node->linked = true;
    }
    return *this;
}

namespace {

// Setting a callback replaces the earlier one of that kind, and an empty one removes it, as Fire
// skips empty slots.
Tween& SetCallback(Tween& tween, TweenNode* node, CallbackKind kind, TweenCallback callback) {
    if (!node)
        return tween;
    // The callback block is made on first use, so a tween without callbacks carries just a null
    // pointer.
    if (!node->callbacks)
        node->callbacks = std::make_unique<TweenCallbacks>();
    // Set is used instead of writing the slot because a callback may replace itself while it runs,
    // and assigning over it would destroy the function being executed.
    node->callbacks->Set(kind, std::move(callback));
    return tween;
}

} // namespace

Tween& Tween::OnStart(TweenCallback callback) {
    return SetCallback(*this, manager_ ? manager_->Resolve(*this) : nullptr, kOnStart, std::move(callback));
}
Tween& Tween::OnPlay(TweenCallback callback) {
    return SetCallback(*this, manager_ ? manager_->Resolve(*this) : nullptr, kOnPlay, std::move(callback));
}
Tween& Tween::OnUpdate(TweenCallback callback) {
    return SetCallback(*this, manager_ ? manager_->Resolve(*this) : nullptr, kOnUpdate, std::move(callback));
}
Tween& Tween::OnStepComplete(TweenCallback callback) {
    return SetCallback(*this, manager_ ? manager_->Resolve(*this) : nullptr, kOnStepComplete,
                       std::move(callback));
}
Tween& Tween::OnComplete(TweenCallback callback) {
    return SetCallback(*this, manager_ ? manager_->Resolve(*this) : nullptr, kOnComplete,
                       std::move(callback));
}
Tween& Tween::OnRewind(TweenCallback callback) {
    return SetCallback(*this, manager_ ? manager_->Resolve(*this) : nullptr, kOnRewind, std::move(callback));
}
Tween& Tween::OnKill(TweenCallback callback) {
    return SetCallback(*this, manager_ ? manager_->Resolve(*this) : nullptr, kOnKill, std::move(callback));
}

void Tween::Play() {
    if (TweenNode* node = manager_ ? manager_->ResolveRoot(*this, "Play") : nullptr)
        manager_->DoPlay(*node);
}
void Tween::Pause() {
    if (TweenNode* node = manager_ ? manager_->ResolveRoot(*this, "Pause") : nullptr)
        manager_->DoPause(*node);
}
void Tween::TogglePause() {
    if (TweenNode* node = manager_ ? manager_->ResolveRoot(*this, "TogglePause") : nullptr) {
        // The raw flag decides here, not IsPlaying, so a complete tween whose flag is still set
        // gets paused.
        if (node->playing) {
            manager_->DoPause(*node);
        } else {
            manager_->DoPlay(*node);
        }
    }
}
void Tween::PlayForward() {
    if (TweenNode* node = manager_ ? manager_->ResolveRoot(*this, "PlayForward") : nullptr) {
        // The argument says whether to go backwards, so false means forwards.
        manager_->DoPlayDirection(*node, false);
    }
}
void Tween::PlayBackwards() {
    if (TweenNode* node = manager_ ? manager_->ResolveRoot(*this, "PlayBackwards") : nullptr) {
        manager_->DoPlayDirection(*node, true);
    }
}
void Tween::Restart(bool includeDelay) {
    if (TweenNode* node = manager_ ? manager_->ResolveRoot(*this, "Restart") : nullptr) {
        manager_->DoRestart(*node, includeDelay);
    }
}
void Tween::Rewind(bool includeDelay) {
    if (TweenNode* node = manager_ ? manager_->ResolveRoot(*this, "Rewind") : nullptr) {
        manager_->DoRewind(*node, includeDelay);
    }
}
void Tween::Goto(float time, bool andPlay) {
    if (TweenNode* node = manager_ ? manager_->ResolveRoot(*this, "Goto") : nullptr) {
        // NaN and infinity go to the beginning; any finite time, negative ones included, is passed
        // on unchanged.
        manager_->DoGoto(*node, std::isfinite(time) ? time : 0.0, andPlay);
    }
}
void Tween::Complete(bool withCallbacks) {
    if (TweenNode* node = manager_ ? manager_->ResolveRoot(*this, "Complete") : nullptr) {
        manager_->DoComplete(*node, withCallbacks);
    }
}
void Tween::Kill(bool complete) {
    if (TweenNode* node = manager_ ? manager_->ResolveRoot(*this, "Kill") : nullptr) {
        manager_->DoKill(*node, complete);
    }
}

// Each building call hands over one thing: a tween, a callback or an interval in seconds, with the
// other arguments null or 0. The pointer is to this call's own copy of the handle, so it is valid
// only until the call returns.
Sequence& Sequence::Append(Tween tween) {
    if (manager_)
        manager_->AddToSequence(*this, TweenManager::Placement::Append, 0.0, &tween, nullptr, 0.0);
    return *this;
}
Sequence& Sequence::Join(Tween tween) {
    if (manager_)
        manager_->AddToSequence(*this, TweenManager::Placement::Join, 0.0, &tween, nullptr, 0.0);
    return *this;
}
Sequence& Sequence::Insert(float time, Tween tween) {
    if (manager_)
        manager_->AddToSequence(*this, TweenManager::Placement::Insert, time, &tween, nullptr, 0.0);
    return *this;
}
Sequence& Sequence::Prepend(Tween tween) {
    if (manager_)
        manager_->AddToSequence(*this, TweenManager::Placement::Prepend, 0.0, &tween, nullptr, 0.0);
    return *this;
}
// A gap has neither tween nor callback; only the last argument, its length in seconds, is set.
Sequence& Sequence::AppendInterval(float seconds) {
    if (manager_)
        manager_->AddToSequence(*this, TweenManager::Placement::Append, 0.0, nullptr, nullptr, seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (manager_)
        manager_->AddToSequence(*this, TweenManager::Placement::Prepend, 0.0, nullptr, nullptr, seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (manager_) {
        manager_->AddToSequence(*this, TweenManager::Placement::Append, 0.0, nullptr, std::move(callback),
                                0.0);
    }
    return *this;
}
Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
    if (manager_) {
        manager_->AddToSequence(*this, TweenManager::Placement::Insert, time, nullptr, std::move(callback),
                                0.0);
    }
    return *this;
}
Sequence& Sequence::PrependCallback(TweenCallback callback) {
    if (manager_) {
        // A callback takes no time, so nothing has to be shifted to make room for it: inserting it
        // at 0 is enough, where a prepended tween or interval uses Prepend.
        manager_->AddToSequence(*this, TweenManager::Placement::Insert, 0.0, nullptr, std::move(callback),
                                0.0);
    }
    return *this;
}

} // namespace engine::tween
