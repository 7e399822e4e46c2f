/*
 * Advances the frame clocks from one real delta per frame and guards the settings that shape them;
 * a refused setting leaves the old value in place.
 */
#include "Engine/Core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Time::SetFixedDeltaTime(float seconds) {
    // NaN fails the comparison, so the negated form refuses it as well.
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
        return false;
    fixedDeltaTime_ = seconds;
    return true;
}

bool Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
        return false;
    maximumDeltaTime_ = seconds;
    return true;
}

bool Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f) || !std::isfinite(scale))
        return false;
    timeScale_ = scale;
    return true;
}

void Time::BeginFrame(float realDelta) {
    const float real = (realDelta > 0.0f && std::isfinite(realDelta)) ? realDelta : 0.0f;
    ++frameCount_;
    realtimeSinceStartup_ += real;
    unscaledDeltaTime_ = real;
    unscaledTime_ += real;
    // The cap comes before the scale: with a cap of 0.5, a 2 s hitch at scale 2 advances game time
    // by 1 s.
    deltaTime_ = std::min(real, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
}

} // namespace engine
