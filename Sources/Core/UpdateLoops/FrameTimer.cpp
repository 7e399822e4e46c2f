#include "Sources/Core/UpdateLoops/FrameTimer.h"

#include "Engine/Core/Time.h"

#include <algorithm>

namespace Ostrel {

FrameTimer::FrameTimer(engine::Time& engineTime)
    : _engineTime(engineTime) {}

void FrameTimer::Start() {
    SetAccumulator(0.0f);
    _realtimeSinceStartup = static_cast<float>(_engineTime.realtimeSinceStartup());
    _fixedStep = _engineTime.fixedDeltaTime();
    _unscaledTime = 0.0f;
    _unscaledDeltaTime = 0.0f;
    _frameCount = 0;
    _consecutiveSteps = 0;
    _scaledTime = 0.0f;
    _simulationTime = 0.0f;
    _simulationStepCount = 0;
    _interpolation = 1.0f;
    TimeScale(_engineTime.timeScale());
}

void FrameTimer::Update(float unscaledDeltaTime) {
    const float delta = unscaledDeltaTime < 0.0f ? 0.0f : std::min(unscaledDeltaTime, MaximumDeltaTime());
    _realtimeSinceStartup = static_cast<float>(_engineTime.realtimeSinceStartup());
    _fixedStep = _engineTime.fixedDeltaTime();
    _unscaledDeltaTime = delta;
    ++_frameCount;
    _consecutiveSteps = 0;
    // The accumulator holds real time: the scale changes step lengths, never their number.
    _accumulator += delta;
    _scaledTime += delta * _timeScale;
    _interpolation = _accumulator / _fixedStep;
    _unscaledTime += delta;
}

bool FrameTimer::Step() {
    if (_accumulator < _fixedStep)
        return false;
    SetAccumulator(_accumulator - _fixedStep);
    _simulationTime += _fixedStep * _timeScale;
    ++_simulationStepCount;
    ++_consecutiveSteps;
    return true;
}

float FrameTimer::MaximumDeltaTime() const {
    return _engineTime.maximumDeltaTime();
}

void FrameTimer::TimeScale(float value) {
    // The engine refuses a negative or non-finite scale; the game clock keeps
    // the scale the engine runs at, so both never disagree.
    if (!_engineTime.SetTimeScale(value))
        return;
    _timeScale = value;
}

void FrameTimer::SetAccumulator(float value) {
    _accumulator = value;
    _interpolation = value / _fixedStep;
}

} // namespace Ostrel
