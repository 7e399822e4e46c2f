#pragma once

#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class Time;
}

namespace Ostrel {

// A drag-to-scroll model: pointer samples move a position inside
// [-possibleOvershoot, size + possibleOvershoot] per axis; a release keeps it
// moving with the averaged drag velocity, which decays every update. Each
// scrolling view holds its own. Velocities need the frame delta of the clock
// given with SetClock; without one (or at time scale 0) they read 0.
class Scroller {
public:
    // NOLINTNEXTLINE(readability-identifier-naming): the design's name
    static constexpr float MinimumVelocityForInertia = 0.02f;
    static constexpr int kMaxSamples = 10;

    Scroller();
    Scroller(glm::vec2 size, float decelerationValue, float dragScaleValue, float dragThresholdValue);
    virtual ~Scroller() = default;
    Scroller(const Scroller&) = delete;
    Scroller& operator=(const Scroller&) = delete;

    void SetClock(const engine::Time& time) { _time = &time; }

    void OnPointerDown(glm::vec2 screenPosition);
    // Called once a frame, also while no drag runs, so inertia keeps going.
    void Update(glm::vec2 screenPosition);
    void OnPointerUp(glm::vec2 screenPosition);
    // Ends a drag in progress at the last sampled position; nothing without one.
    void StopDrag();

    // Clamps each axis and raises positionChanged with the normalised position.
    void SetPosition(glm::vec2 newPosition);
    void SetSize(glm::vec2 newSize);

    glm::vec2 NormalizedPosition() const { return _position / _size; }
    void NormalizedPosition(glm::vec2 value) { SetPosition(value * _size); }
    glm::vec2 Position() const { return _position; }
    // Stores without clamping and without the event.
    void Position(glm::vec2 value) { _position = value; }
    glm::vec2 Size() const { return _size; }
    void Size(glm::vec2 value) { SetSize(value); }
    glm::vec2 ReleasedVelocity() const { return _releasedVelocity; }
    float DragDuration() const { return _dragDuration; }
    bool IsDragging() const { return _isDraggingHorizontally || _isDraggingVertically; }
    bool IsDraggingVertically() const { return _isDraggingVertically; }
    void IsDraggingVertically(bool value) { _isDraggingVertically = value; }
    // Virtual so that button tests can stand a fixed answer in.
    virtual bool IsDraggingHorizontally() const { return _isDraggingHorizontally; }
    void IsDraggingHorizontally(bool value) { _isDraggingHorizontally = value; }
    bool JustStoppedDragging() const { return _justStoppedDragging; }
    void JustStoppedDragging(bool value) { _justStoppedDragging = value; }
    bool IsDragProcedureStarted() const { return _isDragProcedureStarted; }
    std::size_t SampleCount() const { return _velocities.size(); }

    Common::BetterEvent<glm::vec2> positionChanged{10};
    float deceleration = 0.0f;
    float dragScale = 1.0f;
    float dragThreshold = 0.0f;
    float possibleOvershoot = 0.0f;

private:
    static glm::vec2 NonZero(glm::vec2 size);
    float DeltaTime() const;
    void Sample(glm::vec2 position);
    void UpdateDragFlags();
    void ApplyInertia();

    const engine::Time* _time = nullptr;
    bool _isDraggingVertically = false;
    bool _isDraggingHorizontally = false;
    bool _justStoppedDragging = false;
    glm::vec2 _size{1.0f, 1.0f};
    glm::vec2 _position{0.0f};
    std::vector<glm::vec2> _offsets;
    std::vector<glm::vec2> _velocities;
    glm::vec2 _startPos{0.0f};
    glm::vec2 _lastPos{0.0f};
    glm::vec2 _releasedVelocity{0.0f};
    float _dragDuration = 0.0f;
    bool _isDragProcedureStarted = false;
};

} // namespace Ostrel
