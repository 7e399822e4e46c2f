#pragma once

// The state of one tween or sequence inside the manager. Internal.

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Internal/TweenDrivers.h"
#include "Engine/Tween/TweenTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::tween {

inline constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;

enum CallbackKind : std::uint8_t {
    kOnStart,
    kOnPlay,
    kOnUpdate,
    kOnStepComplete,
    kOnComplete,
    kOnRewind,
    kOnKill,
    kCallbackKinds
};

struct TweenCallbacks {
    std::array<TweenCallback, kCallbackKinds> slots;
    // A callback stays in its slot while it runs; one set for the same kind
    // meanwhile waits here and takes the slot once the running one returns.
    std::array<TweenCallback, kCallbackKinds> replacements;
    std::uint8_t running = 0;  // a bit per kind being called now
    std::uint8_t replaced = 0; // a bit per kind with a replacement waiting

    bool Has(CallbackKind kind) const { return static_cast<bool>(slots[kind]); }
    void Set(CallbackKind kind, TweenCallback callback) {
        const auto bit = static_cast<std::uint8_t>(1u << kind);
        if (running & bit) {
            replacements[kind] = std::move(callback);
            replaced |= bit;
        } else {
            slots[kind] = std::move(callback);
        }
    }
};

// One entry of a sequence's timeline: a child node or a callback.
struct SequenceItem {
    double start = 0.0;
    double length = 0.0; // the child's delay plus all its loops; 0 for a callback
    std::uint32_t child = kNoNode;
    TweenCallback callback;
};

struct TweenNode {
    // What the update of a running tween reads, together.
    std::uint32_t generation = 1;
    std::uint32_t stamp = 0;        // bumped by every control call, to notice re-entrant ones
    std::uint32_t parent = kNoNode; // the sequence this node belongs to
    bool alive = false;
    bool isSequence = false;
    bool playing = true;
    bool playPending = true; // OnPlay is due at the next update
    bool backwards = false;
    bool complete = false;
    bool started = false;  // OnStart fired for the current run
    bool captured = false; // start and end values are known
    bool departing = true; // the next move leaves a boundary it rests on
    bool speedBased = false;
    bool speedResolved = false; // the duration of a speed-based tween is known
    bool linked = false;        // bound to an object's life
    UpdateType updateType = UpdateType::Scaled;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    int loops = 1;
    float duration = 0.0f; // one loop; for a sequence the length of its timeline
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    float timeScale = 1.0f;
    float overshoot = kDefaultBackOvershoot;
    float period = 0.0f;
    double inverseDuration = 0.0; // 1 / duration, 0 when the duration is 0
    double elapsed = 0.0;         // time into the loops
    // The quick path of a running float tween inside one loop: valid while
    // nothing but time changes; any control call or option clears it.
    bool fastValid = false;
    bool loopReversed = false;
    float loopOffset = 0.0f;
    double loopStart = 0.0;
    double loopEnd = 0.0;
    std::unique_ptr<TweenCallbacks> callbacks;
    Driver driver;
    // The rest.
    std::uint32_t self = kNoNode; // this node's slot
    std::uint32_t nextFree = kNoNode;
    bool locked = false; // a sequence that started; it no longer takes items
    bool autoKill = true;
    bool relative = false;
    float speed = 0.0f;         // units per second of a speed-based tween
    double sequenceLocal = 0.0; // where the children of a sequence stand now
    double lastAppendStart = 0.0;
    const void* target = nullptr;
    Ref<const Object> link;
    std::shared_ptr<const EaseCurve> curve;
    std::vector<SequenceItem> items;

    // False once the object the tween is bound to is gone: from then on the
    // tween must not touch its target or call anything back.
    bool LinkAlive() const { return !linked || static_cast<bool>(link); }

    void SetDuration(float seconds) {
        duration = seconds;
        inverseDuration = seconds > 0.0f ? 1.0 / static_cast<double>(seconds) : 0.0;
    }
};

} // namespace engine::tween
