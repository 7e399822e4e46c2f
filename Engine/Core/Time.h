#pragma once

namespace engine {

// The engine's clocks, advanced once per frame by the frame driver. All values
// are seconds.
class Time {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;

    // This frame's real delta, never negative, not capped.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // The real delta capped at maximumDeltaTime, times timeScale.
    float deltaTime() const { return deltaTime_; }
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float timeScale() const { return timeScale_; }
    // Scaled game time since start: the sum of deltaTime.
    double time() const { return time_; }
    // The sum of unscaledDeltaTime.
    double unscaledTime() const { return unscaledTime_; }
    // Real time since the engine started, from the real deltas it was given.
    double realtimeSinceStartup() const { return realtimeSinceStartup_; }
    // Frames begun since start; 1 during the first Step.
    int frameCount() const { return frameCount_; }
    // Frames per second the real-time loop aims at; -1 or 0 run unthrottled.
    int targetFrameRate() const { return targetFrameRate_; }

    // Each setter refuses a value it cannot keep and reports false.
    bool SetFixedDeltaTime(float seconds);   // must be > 0
    bool SetMaximumDeltaTime(float seconds); // must be > 0
    bool SetTimeScale(float scale);          // must be >= 0 and finite
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    // Starts a frame of `realDelta` seconds (a negative delta counts as 0).
    void BeginFrame(float realDelta);

private:
    float unscaledDeltaTime_ = 0.0f;
    float deltaTime_ = 0.0f;
    float maximumDeltaTime_ = kDefaultMaximumDeltaTime;
    float fixedDeltaTime_ = kDefaultFixedDeltaTime;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtimeSinceStartup_ = 0.0;
    int frameCount_ = 0;
    int targetFrameRate_ = -1;
};

} // namespace engine
