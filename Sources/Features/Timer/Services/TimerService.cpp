/*
 * Creates timers as game entities that carry a due time, a clock mode and a callback. The due time
 * is an absolute reading of the chosen clock, and TimerSystem compares it with that same clock
 * through ClockValue.
 */
#include "Sources/Features/Timer/Services/TimerService.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"

#include <limits>
#include <utility>

namespace Ostrel {

TimerService::TimerService(Contexts& contexts, FrameTimer& frameTimer)
    : _contexts(contexts)
    , _frameTimer(frameTimer) {}

GameEntity* TimerService::SetTimer(float delay, const std::function<void()>& callback) {
    return SetTimer(delay, TimeMode::Scaled, callback);
}

GameEntity* TimerService::SetTimer(float delay, TimeMode timeMode, const std::function<void()>& callback) {
    GameEntity* entity = _contexts.game().CreateEntity();
    // With the clock at 12.5 and a delay of 2 the due time is 14.5. A zero delay does not fire
    // until the clock has moved on, since the system wants it strictly past the due time.
    entity->AddTimer(ClockValue(_frameTimer, timeMode) + delay, timeMode, callback);
    return entity;
}

GameEntity* TimerService::SetUnscaledTimer(float delay, const std::function<void()>& callback) {
    return SetTimer(delay, TimeMode::Unscaled, callback);
}

GameEntity* TimerService::SetSimulationTimer(float delay, const std::function<void()>& callback) {
    return SetTimer(delay, TimeMode::Simulation, callback);
}

float TimerService::ScaledTime() const {
    return _frameTimer.ScaledTime();
}
float TimerService::UnscaledTime() const {
    return _frameTimer.UnscaledTime();
}
float TimerService::SimulationTime() const {
    return _frameTimer.SimulationTime();
}

// For an unknown mode, -infinity plus a finite delay is still -infinity, and -infinity is not
// greater than itself.
float TimerService::ClockValue(const FrameTimer& frameTimer, TimeMode timeMode) {
    switch (timeMode) {
    case TimeMode::Scaled:
        return frameTimer.ScaledTime();
    case TimeMode::Unscaled:
        return frameTimer.UnscaledTime();
    case TimeMode::Simulation:
        return frameTimer.SimulationTime();
    }
    // No clock: a timer of this mode never fires.
    return -std::numeric_limits<float>::infinity();
}

} // namespace Ostrel
