#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Task.h"

#include <cstdint>

namespace engine {

// Execution orders the game uses: entity bridges wake and start first, the
// game controller runs its frame after everything else.
inline constexpr int kExecutionOrderEarly = -1000;
inline constexpr int kExecutionOrderDefault = 0;
inline constexpr int kExecutionOrderGameController = 20000;

// A component with `enabled` and the frame callbacks. The frame driver calls:
// Awake once, when the object is first active in the hierarchy; OnEnable each
// time it becomes active and enabled; Start once, before its first Update
// (at the start point of the next frame); Update and LateUpdate every frame
// while active and enabled; OnDisable when it stops being active and enabled;
// OnDestroy when it is destroyed after having woken. Callbacks of the same
// kind run by ExecutionOrder(), lower first; ties keep the order in which the
// behaviours were registered. A throw from a callback is logged and the
// frame goes on.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    // The order of this behaviour's callbacks; read once, when it is added.
    virtual int ExecutionOrder() const { return kExecutionOrderDefault; }

    bool hasAwoken() const { return awoken_; }
    bool hasStarted() const { return started_; }

    // A routine owned by this behaviour (see Runtime::StartRoutine).
    Routine StartRoutine(Task<> routine);
    void StopAllRoutines();

protected:
    Behaviour() { MarkBehaviour(); }
    Behaviour(const Behaviour& other)
        : Component(other)
        , enabled_(other.enabled_) {
        MarkBehaviour();
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Runtime;
    void MarkBehaviour() { isBehaviour_ = true; }

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false; // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    bool inTickList_ = false;
    int executionOrder_ = 0;
    std::uint64_t sequence_ = 0; // registration order, breaks execution-order ties
    std::size_t tickIndex_ = 0;
};

} // namespace engine
