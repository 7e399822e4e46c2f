#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TweenTypes.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <limits>

namespace engine::tween {

class TweenManager;

// A handle to a tween or a sequence living in a TweenManager. Handles are
// cheap to copy; once the tween is killed every handle to it reads as
// inactive and every call on it does nothing, so holding one past the
// tween's end is safe. A handle must not outlive its manager.
class Tween {
public:
    Tween() = default;

    // True while the tween exists (not killed, not auto-killed on completion).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    // True when this tween is a sequence.
    bool IsSequence() const;
    // True when the tween belongs to a sequence, which then controls it.
    bool IsNested() const;
    // One loop, without the delay; a speed-based tween knows it once started.
    float Duration() const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;
    // Time into the loops (the delay not counted).
    float Elapsed() const;

    // Options. They apply before the tween starts; the timing ones (delay,
    // loops, speed) are refused on a tween inside a sequence.
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // `overshoot` is the back overshoot or the elastic amplitude (NaN: the
    // ease's own default), `period` the elastic period (0: the default).
    Tween& SetEase(Ease ease, float overshoot = kUseEaseDefault, float period = 0.0f);
    Tween& SetEase(EaseCurve curve);
    // The end value is an offset from the value at the start. Changing it on
    // a started tween makes its next start read the target again.
    Tween& SetRelative(bool relative = true);
    // Runs from the end value back to the present one; the target is put at
    // the end value at once. With `relative` the end value is an offset from
    // the present one.
    Tween& From(bool relative = false);
    // Runs from `value` to the end value; the target is put at `value` at
    // once. The type must match the tween's value type.
    Tween& From(float value, bool relative = false);
    Tween& From(glm::vec2 value, bool relative = false);
    Tween& From(glm::vec3 value, bool relative = false);
    Tween& From(glm::vec4 value, bool relative = false);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTimeScale(float timeScale);
    // The duration given at creation is a speed in units (degrees for
    // rotations) per second; the duration follows from the distance at start.
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetUpdate(UpdateType type);
    // An identity the by-target controls of the manager find the tween by.
    Tween& SetTarget(const void* target);
    // Binds the tween to `owner`'s life: once the owner is destroyed the tween
    // is killed without any callback and never touches its target again.
    Tween& SetLink(const Object& owner);

    // Callbacks, each replacing the previous one of its kind.
    Tween& OnStart(TweenCallback callback);        // a run leaves its start (after the delay)
    Tween& OnPlay(TweenCallback callback);         // the tween starts or resumes playing
    Tween& OnUpdate(TweenCallback callback);       // every change of its value
    Tween& OnStepComplete(TweenCallback callback); // every finished loop
    Tween& OnComplete(TweenCallback callback);     // the last loop is finished
    Tween& OnRewind(TweenCallback callback);       // back at the start
    Tween& OnKill(TweenCallback callback);         // the tween ends

    // Control. On a tween inside a sequence these are refused (the sequence
    // controls it).
    void Play();
    void Pause();
    void TogglePause();
    void PlayForward();
    void PlayBackwards();
    void Restart(bool includeDelay = true);
    void Rewind(bool includeDelay = true);
    // `time` counts from the start of the first loop, the delay not included.
    void Goto(float time, bool andPlay = false);
    void Complete(bool withCallbacks = true);
    void Kill(bool complete = false);

    bool operator==(const Tween& other) const = default;

    static constexpr float kUseEaseDefault = std::numeric_limits<float>::quiet_NaN();

protected:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : manager_(manager)
        , index_(index)
        , generation_(generation) {}
    template <typename T>
    Tween& FromValue(T value, bool relative);

    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// A timeline of tweens, nested sequences, intervals and callbacks. Build it
// before it starts: once it has started it can no longer be changed. A tween
// added to a sequence leaves the manager's own list and is driven by the
// sequence from then on.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything added so far.
    Sequence& Append(Tween tween);
    // At the same time as the last appended (or joined) tween.
    Sequence& Join(Tween tween);
    // At `time` seconds from the start.
    Sequence& Insert(float time, Tween tween);
    // Before everything added so far, which moves back by its duration.
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float time, TweenCallback callback);
    Sequence& PrependCallback(TweenCallback callback);

private:
    friend class TweenManager;
    Sequence(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : Tween(manager, index, generation) {}
};

} // namespace engine::tween
