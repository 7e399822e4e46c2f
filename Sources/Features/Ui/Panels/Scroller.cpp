/*
 * Turns pointer positions into a clamped scroll position with inertia after release. OnPointerDown
 * opens a drag, Update samples it each frame, and OnPointerUp averages the sampled velocities into
 * the one that ApplyInertia then spends. Drag samples and inertia both move the position through
 * SetPosition, so the same bounds and event apply to both. The just-stopped flag lasts from the
 * release to the end of the next Update, so a caller has to read it in between.
 */
#include "Sources/Features/Ui/Panels/Scroller.h"

#include "Engine/Core/Math.h"
#include "Engine/Core/Time.h"

#include <cmath>

namespace Ostrel {

Scroller::Scroller()
    : Scroller(glm::vec2(1.0f), 0.0f, 1.0f, 0.0f) {}

Scroller::Scroller(glm::vec2 size, float decelerationValue, float dragScaleValue, float dragThresholdValue)
    : deceleration(decelerationValue)
    , dragScale(dragScaleValue)
    , dragThreshold(dragThresholdValue)
    , _size(NonZero(size)) {
    _offsets.reserve(kMaxSamples);
    _velocities.reserve(kMaxSamples);
}

// A zero axis becomes 1 because NormalizedPosition divides by the size.
glm::vec2 Scroller::NonZero(glm::vec2 size) {
    return {size.x == 0.0f ? 1.0f : size.x, size.y == 0.0f ? 1.0f : size.y};
}

float Scroller::DeltaTime() const {
    return _time != nullptr ? _time->deltaTime() : 0.0f;
}

void Scroller::OnPointerDown(glm::vec2 screenPosition) {
    _startPos = screenPosition;
    _lastPos = screenPosition;
    _isDragProcedureStarted = true;
    _dragDuration = 0.0f;
    // Pressing stops any inertia left from the last release, so it cannot add to the new drag.
    _releasedVelocity = glm::vec2(0.0f);
    _offsets.clear();
    _velocities.clear();
}

void Scroller::Update(glm::vec2 screenPosition) {
    if (_isDragProcedureStarted) {
        Sample(screenPosition);
        UpdateDragFlags();
    }
    ApplyInertia();
    _justStoppedDragging = false;
}

void Scroller::OnPointerUp(glm::vec2 screenPosition) {
    if (!_isDragProcedureStarted)
        return;
    Sample(screenPosition);
    glm::vec2 sum(0.0f);
    for (const glm::vec2& velocity : _velocities)
        sum += velocity;
    // A plain mean over the kept samples, so one jerky frame does not set the release speed alone.
    _releasedVelocity = _velocities.empty() ? glm::vec2(0.0f) : sum / static_cast<float>(_velocities.size());
    _isDragProcedureStarted = false;
    _isDraggingHorizontally = false;
    _isDraggingVertically = false;
    _justStoppedDragging = true;
    _offsets.clear();
    _velocities.clear();
}

void Scroller::StopDrag() {
    if (_isDragProcedureStarted)
        OnPointerUp(_lastPos);
}

void Scroller::SetPosition(glm::vec2 newPosition) {
    // The engine's clamp tests the minimum first, so a negative overshoot
    // that crosses the bounds still gives a defined position.
    _position.x = engine::math::Clamp(newPosition.x, -possibleOvershoot, _size.x + possibleOvershoot);
    _position.y = engine::math::Clamp(newPosition.y, -possibleOvershoot, _size.y + possibleOvershoot);
    positionChanged.Invoke(NormalizedPosition());
}

void Scroller::SetSize(glm::vec2 newSize) {
    _size = NonZero(newSize);
}

void Scroller::Sample(glm::vec2 position) {
    const glm::vec2 offset = (position - _lastPos) * dragScale;
    _lastPos = position;
    const float delta = DeltaTime();
    _offsets.push_back(offset);
    // A frame without time (time scale 0) has no velocity: dividing by it
    // would carry inf or NaN into the position.
    _velocities.push_back(delta > 0.0f ? offset / delta : glm::vec2(0.0f));
    // Trimming on reaching kMaxSamples leaves 9 samples at most, so the release velocity reflects
    // the latest movement and not the whole drag.
    if (_offsets.size() == static_cast<std::size_t>(kMaxSamples)) {
        _offsets.erase(_offsets.begin());
        _velocities.erase(_velocities.begin());
    }
    _dragDuration += delta;
    SetPosition(_position + offset);
}

// The distance is taken from the press point in unscaled screen units, so dragScale does not
// affect the threshold. A flag once set stays set even if the pointer returns.
void Scroller::UpdateDragFlags() {
    if (std::fabs(_lastPos.x - _startPos.x) > dragThreshold)
        _isDraggingHorizontally = true;
    if (std::fabs(_lastPos.y - _startPos.y) > dragThreshold)
        _isDraggingVertically = true;
}

void Scroller::ApplyInertia() {
    const float lengthSquared =
        _releasedVelocity.x * _releasedVelocity.x + _releasedVelocity.y * _releasedVelocity.y;
    if (lengthSquared < 1e-10f)
        return;
    // Decay is per update, not per second: with a deceleration of 0.1, a velocity of 1 becomes
    // 0.9, then 0.81. An axis at or below the minimum drops to 0, which ends the motion.
    const auto decay = [this](float v) {
        return std::fabs(v) > MinimumVelocityForInertia ? v * (1.0f - deceleration) : 0.0f;
    };
    _releasedVelocity = {decay(_releasedVelocity.x), decay(_releasedVelocity.y)};
    SetPosition(_position + _releasedVelocity * DeltaTime());
}

} // namespace Ostrel
