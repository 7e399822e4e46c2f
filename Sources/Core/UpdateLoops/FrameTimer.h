#pragma once

namespace engine {
class Time;
}

namespace Ostrel {

// The game clock. It is advanced once per frame with the engine's real frame
// delta and hands out whole fixed steps from an accumulator of real time. The
// time scale only scales what is handed out (deltas, scaled and simulation
// time); it never changes how many fixed steps run, so at scale 0 the fixed
// steps still run, each with a length of 0.
class FrameTimer {
public:
    explicit FrameTimer(engine::Time& engineTime);
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    // Resets every value; reads the engine's fixed step, real time and time scale.
    void Start();
    // Advances the clock by one frame; the delta is clamped to [0, MaximumDeltaTime].
    void Update(float unscaledDeltaTime);
    // Consumes one fixed step from the accumulator when it holds one.
    bool Step();

    float Accumulator() const { return _accumulator; }
    float ScaledTime() const { return _scaledTime; }
    float Interpolation() const { return _interpolation; }
    float UnscaledTime() const { return _unscaledTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float RealtimeSinceStartup() const { return _realtimeSinceStartup; }
    int FrameCount() const { return _frameCount; }
    float FixedStep() const { return _fixedStep; }
    float SimulationTime() const { return _simulationTime; }
    int SimulationStepCount() const { return _simulationStepCount; }
    int ConsecutiveSteps() const { return _consecutiveSteps; }
    float TimeScale() const { return _timeScale; }

    float DeltaTime() const { return _unscaledDeltaTime * _timeScale; }
    float SimulationStep() const { return _fixedStep * _timeScale; }
    float MaximumDeltaTime() const;

    // Stores the game's time scale and writes it into the engine's as well; a
    // scale the engine refuses (negative, not finite) changes neither.
    void TimeScale(float value);

private:
    void SetAccumulator(float value);

    engine::Time& _engineTime;
    float _accumulator = 0.0f;
    float _scaledTime = 0.0f;
    float _interpolation = 1.0f;
    float _unscaledTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _realtimeSinceStartup = 0.0f;
    int _frameCount = 0;
    float _fixedStep = 0.02f;
    float _simulationTime = 0.0f;
    int _simulationStepCount = 0;
    int _consecutiveSteps = 0;
    float _timeScale = 1.0f;
};

} // namespace Ostrel
