#pragma once

#include "Sources/Features/Timer/TimeMode.h"

#include <functional>

class Contexts;
class GameEntity;

namespace Ostrel {

class FrameTimer;

// Delayed callbacks on the game's clocks. Each call returns the timer's game
// entity; destroying it before the timer fires cancels the timer.
class TimerService {
public:
    TimerService(Contexts& contexts, FrameTimer& frameTimer);

    GameEntity* SetTimer(float delay, const std::function<void()>& callback);
    GameEntity* SetTimer(float delay, TimeMode timeMode, const std::function<void()>& callback);
    GameEntity* SetUnscaledTimer(float delay, const std::function<void()>& callback);
    GameEntity* SetSimulationTimer(float delay, const std::function<void()>& callback);

    float ScaledTime() const;
    float UnscaledTime() const;
    float SimulationTime() const;

    // The present value of a mode's clock; a mode outside the three gives -infinity, so it never passes a due
    // time.
    static float ClockValue(const FrameTimer& frameTimer, TimeMode timeMode);

private:
    Contexts& _contexts;
    FrameTimer& _frameTimer;
};

} // namespace Ostrel
