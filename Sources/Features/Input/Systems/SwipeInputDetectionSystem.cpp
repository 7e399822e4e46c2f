/*
 * Decides on release whether a touch's recent movement was a swipe, and stores its direction,
 * strength, length, duration and speed. Visit chooses one of three detectors by the configured
 * mode; each fills a Stroke or reports none, and the shared tail turns the Stroke into the
 * component. Distances in the configuration are multiplied by dpi before they are compared with
 * positions.
 */
#include "Sources/Features/Input/Systems/SwipeInputDetectionSystem.h"

#include "Engine/Core/Math.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Input/Configs/InputConfig.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Ostrel {
namespace {

// The larger axis decides. Equal axes fall to the vertical branch, so (0.7, 0.7) is Up and (0.7,
// -0.7) is Down.
SwipeDirection DirectionOf(glm::vec2 unit) {
    if (std::fabs(unit.x) > std::fabs(unit.y))
        return unit.x < 0.0f ? SwipeDirection::Left : SwipeDirection::Right;
    return unit.y < 0.0f ? SwipeDirection::Down : SwipeDirection::Up;
}

} // namespace

float SwipeInputDetectionSystem::LengthFactor(float length, float dpi) const {
    const float minPx = _inputConfig->swipe.minDistance * dpi;
    const float maxPx = _inputConfig->swipe.maxDistance * dpi;
    if (minPx == maxPx)
        return 0.0f;
    return engine::math::Clamp01((length - minPx) / (maxPx - minPx));
}

// The whole press has to fit in the swipe time: with a time of 0.5, a press at 10.0 released at
// 10.6 is rejected however far it moved.
bool SwipeInputDetectionSystem::WholeSequence(const TouchInternalData& data, float now,
                                              Stroke& stroke) const {
    const Swipe& swipe = _inputConfig->swipe;
    if (data.pressStartTime + swipe.time < now)
        return false;
    stroke.offset = data.inputPosition - data.pressStartPosition;
    stroke.length = glm::length(stroke.offset);
    if (!(stroke.length > swipe.minDistance * data.dpi))
        return false;
    stroke.factor = LengthFactor(stroke.length, data.dpi);
    stroke.duration = now - data.pressStartTime;
    return true;
}

const glm::vec2* SwipeInputDetectionSystem::FirstFarSample(const TouchInternalData& data, float now,
                                                           float& time) const {
    const float minPx = _inputConfig->swipe.minDistance * data.dpi;
    const float since = now - _inputConfig->swipe.time;
    for (auto sample = data.inputQueue.rbegin(); sample != data.inputQueue.rend(); ++sample) {
        // Samples outside the time window are skipped rather than ending the search, because later
        // ones in this walk may still be inside it.
        if (sample->time < since)
            continue;
        if (glm::length(data.inputPosition - sample->position) > minPx) {
            time = sample->time;
            // The pointer leads into the touch's own history, so it has to be used before that
            // queue changes.
            return &sample->position;
        }
    }
    return nullptr;
}

// Measures from a history sample instead of the press, so a long hold followed by a quick flick
// can still count.
bool SwipeInputDetectionSystem::PerRelease(const TouchInternalData& data, float now, Stroke& stroke) const {
    float start = 0.0f;
    const glm::vec2* from = FirstFarSample(data, now, start);
    if (from == nullptr)
        return false;
    stroke.offset = data.inputPosition - *from;
    stroke.length = glm::length(stroke.offset);
    stroke.factor = LengthFactor(stroke.length, data.dpi);
    stroke.duration = now - start;
    return true;
}

// The far sample serves only as a gate here; the stroke is measured from the first sample inside
// fullSwipeTime. A stroke of 200 at dpi 100 over 0.1 seconds has speed 20, and a maxSpeed of 40
// makes the factor 0.5.
bool SwipeInputDetectionSystem::SpeedBased(const TouchInternalData& data, float now, Stroke& stroke) {
    float gate = 0.0f;
    if (FirstFarSample(data, now, gate) == nullptr)
        return false;
    const float since = now - _inputConfig->swipe.fullSwipeTime;
    for (auto sample = data.inputQueue.rbegin(); sample != data.inputQueue.rend(); ++sample) {
        if (sample->time < since)
            continue;
        stroke.offset = data.inputPosition - sample->position;
        stroke.length = glm::length(stroke.offset);
        stroke.duration = now - sample->time;
        const float speed = GestureMath::Ratio(stroke.length / data.dpi, stroke.duration);
        const float maxSpeed = _inputConfig->swipe.maxSpeed;
        _zeroMaxSpeed.Check(maxSpeed <= 0.0f, _log, kLogSource, "every swipe reads as full speed");
        stroke.factor = GestureMath::Ratio(speed, maxSpeed);
        return true;
    }
    return false;
}

bool SwipeInputDetectionSystem::Visit(InputEntity& entity, TouchInternalData& data) {
    if (data.inputQueue.size() < 2)
        return false; // a short history ends this step's pass, also for the touches after it
    if (!data.wasReleasedThisFrame)
        return true;
    const float now = _frameTimer->UnscaledTime();
    Stroke stroke;
    bool found = false;
    switch (_inputConfig->swipe.detectionMode) {
    case Swipe::DetectionMode::PerWholePressReleaseSequence:
        found = WholeSequence(data, now, stroke);
        break;
    case Swipe::DetectionMode::PerRelease:
        found = PerRelease(data, now, stroke);
        break;
    case Swipe::DetectionMode::PerReleaseSpeedBased:
        found = SpeedBased(data, now, stroke);
        break;
    }
    if (!found)
        return true;
    const glm::vec2 unit = GestureMath::Direction(stroke.offset, stroke.length);
    const float scale = _inputConfig->swipe.scalingCurve.Evaluate(engine::math::Clamp01(stroke.factor));
    const float speed = GestureMath::Ratio(stroke.length / data.dpi, stroke.duration);
    // The curve receives a clamped factor, but the third argument uses the raw one, which can
    // exceed 1 in the speed-based mode.
    entity.ReplaceSwipe(DirectionOf(unit), unit * scale, unit * stroke.factor, stroke.length, stroke.duration,
                        speed);
    return true;
}

} // namespace Ostrel
