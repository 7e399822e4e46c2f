/*
 * Moves a content rectangle inside a view rectangle by dragging, wheel, inertia and springs. Input
 * handlers and LateUpdate first call UpdateBounds, which measures view and content in the view's
 * local space. CalculateOffset then tells how far a proposed move would uncover an edge, and
 * SetContentPosition applies the result. LateUpdate ends with NotifyIfMoved, whose stored position
 * also serves to measure the drag's speed on the next frame.
 */
#include "Engine/Ui/ScrollRect.h"

#include "Engine/Assets/Fields.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/RectTransformUtility.h"
#include "Engine/Ui/UiModule.h"

#include <glm/common.hpp>

#include <cmath>
#include <limits>

namespace engine {

namespace {
// How far content dragged `overStretch` past an edge shows: less and less
// the further it goes, never more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
    // A view without size has no room to stretch into, and dividing by it below would fail.
    if (viewSize <= 0.0f)
        return 0.0f;
    // With a view of 100, a pull of 100 shows as (1 - 1 / 1.55) * 100, about 35.5. The sign of the
    // pull is kept.
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that takes about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when the smoothing time is zero or negative.
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step passed the target, from either side. The value then lands on the target
    // and the velocity becomes zero, so a long frame can't make it oscillate.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}
} // namespace

void ScrollRect::DescribeFields(FieldTable<ScrollRect>& fields) {
    fields.Add("content", &ScrollRect::content);
    fields.Add("viewport", &ScrollRect::viewport);
    fields.Add("horizontal", &ScrollRect::horizontal);
    fields.Add("vertical", &ScrollRect::vertical);
    fields.Add("movementType", &ScrollRect::movementType);
    fields.Add("elasticity", &ScrollRect::elasticity, "Seconds elastic content takes to spring back");
    fields.Add("inertia", &ScrollRect::inertia);
    fields.Add("decelerationRate", &ScrollRect::decelerationRate, "Share of the speed kept per second");
    fields.Add("scrollSensitivity", &ScrollRect::scrollSensitivity);
    fields.Add("onValueChanged", &ScrollRect::onValueChangedCalls_, "Calls made when the content moved");
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    content = map.Remap(content);
    viewport = map.Remap(viewport);
    onValueChangedCalls_.RemapReferences(map);
}

// Resolved on each call, so a viewport that is set, cleared or destroyed later takes effect at
// once. May be null when the object has no rectangle either.
RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* view = viewport.Get())
        return view;
    return gameObject().GetComponent<RectTransform>();
}

// Must run again after the content moves, since the offset and normalised position are computed
// from these cached boxes. Both become empty when either rectangle is missing.
void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* moving = content.Get();
    if (!view || !moving) {
        view_ = content_ = Bounds{};
        return;
    }
    const Rect viewRect = view->rect();
    view_ = {viewRect.min(), viewRect.max()};
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    // Taking the extremes of the transformed corners gives an axis-aligned box in view space even
    // when the content is scaled or rotated against the view.
    for (const glm::vec3& corner : moving->GetWorldCorners()) {
        const glm::vec2 local(view->transform().InverseTransformPoint(corner));
        low = glm::min(low, local);
        high = glm::max(high, local);
    }
    // Content smaller than the view counts as the view's size, grown around
    // its pivot, so that clamping and springing hold it at its pivot.
    const glm::vec2 pivot = moving->pivot();
    for (int i = 0; i < 2; ++i) {
        const float excess = view_.size()[i] - (high[i] - low[i]);
        // For a view 100 high and content 60 high with its pivot at the top (1), the excess of 40
        // all goes below: low drops by 40 and high stays.
        if (excess > 0.0f) {
            low[i] -= excess * pivot[i];
            high[i] += excess * (1.0f - pivot[i]);
        }
    }
    content_ = {low, high};
}

// Returns the correction to add to a move of `delta` so that no gap shows, zero on axes that are
// off or already covered. With a view of 0..100 and content of 0..300, a delta of 20 puts the low
// edge at 20 and yields -20.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted)
        return offset;
    const glm::vec2 min = content_.min + delta;
    const glm::vec2 max = content_.max + delta;
    const bool axes[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i])
            continue;
        // One edge at most needs correcting, because UpdateBounds has made the content at least as
        // large as the view.
        if (min[i] > view_.min[i])
            offset[i] = view_.min[i] - min[i];
        else if (max[i] < view_.max[i])
            offset[i] = view_.max[i] - max[i];
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* moving = content.Get();
    if (!moving)
        return;
    // An axis that is off keeps its present coordinate, whatever the caller computed for it.
    const glm::vec2 current = moving->anchoredPosition();
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    if (position != current) {
        moving->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

bool ScrollRect::LocalPointer(glm::vec2 screenPoint, glm::vec2& local) const {
    // Measured against the view and not the content, because the content moves under the pointer
    // and would shift its own frame of reference.
    RectTransform* view = ViewRect();
    if (!view)
        return false;
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *view, screenPoint, RectTransformUtility::EventCameraOf(transform()), local);
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    if (eventData.button != MouseButton::Left || !isActiveAndEnabled() || !content)
        return;
    // From where the pointer went down, so the content stays under the
    // finger instead of losing the threshold's distance.
    if (!LocalPointer(eventData.pressPosition, pointerStart_))
        return;
    // The drag works from this fixed start: OnDrag adds the pointer's whole travel to
    // contentStart_, so rounding and resistance don't build up from event to event. Any glide in
    // progress stops here.
    UpdateBounds();
    contentStart_ = content->anchoredPosition();
    velocity_ = glm::vec2(0.0f);
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!dragging_ || eventData.button != MouseButton::Left || !isActiveAndEnabled() || !content)
        return;
    glm::vec2 local;
    if (!LocalPointer(eventData.position, local))
        return;
    UpdateBounds();
    glm::vec2 position = contentStart_ + (local - pointerStart_);
    // The bounds describe the content where it is now, so the offset is asked for the difference
    // between the wanted and the present position.
    const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int i = 0; i < 2; ++i) {
            // The position has just been put back at the edge, so this lets it out again by the
            // damped share. With a view of 100 and an offset of -100, the content shows about 35.5
            // past the edge.
            if (offset[i] != 0.0f)
                position[i] -= RubberDelta(offset[i], view_.size()[i]);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& eventData) {
    // Velocity is left alone, so LateUpdate carries the content on from the speed of the drag. No
    // enabled check, so a release still ends the drag.
    if (eventData.button == MouseButton::Left)
        dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content)
        return;
    UpdateBounds();
    glm::vec2 delta = eventData.scrollDelta;
    // A single-axis view takes the larger wheel axis as its own.
    if (vertical && !horizontal) {
        // On a vertical view a wheel delta of (5, 2) becomes (0, 5), so a sideways wheel still
        // scrolls it.
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0.0f;
    } else if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0.0f;
    }
    glm::vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may be wheeled past its edge, and LateUpdate then springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    // Without this, enabling the view again would resume an old drag or glide.
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* moving = content.Get();
    if (!moving)
        return;
    const float deltaTime = runtime().time().unscaledDeltaTime();
    UpdateBounds();
    // A zero move asks whether the content already lies past an edge, as after an elastic drag or
    // a resize.
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!dragging_ && deltaTime > 0.0f && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = moving->anchoredPosition();
        for (int i = 0; i < 2; ++i) {
            // The spring takes precedence over inertia on an axis that is past its edge, and
            // starts from the speed the content already has.
            if (movementType == MovementType::Elastic && offset[i] != 0.0f) {
                float speed = velocity_[i];
                position[i] = SmoothDamp(position[i], position[i] + offset[i], speed, elasticity, deltaTime);
                velocity_[i] = std::fabs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // Raising the rate to the frame time makes the slowdown independent of frame rate:
                // at 0.135, a speed of 1000 falls to 135 after one second, however many frames it
                // took. Speeds below 1 are cut to zero so that the glide ends.
                velocity_[i] *= std::pow(decelerationRate, deltaTime);
                if (std::fabs(velocity_[i]) < 1.0f)
                    velocity_[i] = 0.0f;
                position[i] += velocity_[i] * deltaTime;
            } else {
                velocity_[i] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - moving->anchoredPosition());
        SetContentPosition(position);
    }
    if (dragging_ && inertia && deltaTime > 0.0f) {
        // previousPosition_ is still last frame's position here, so NotifyIfMoved has to come
        // after this step.
        const glm::vec2 speed = (moving->anchoredPosition() - previousPosition_) / deltaTime;
        // Blending smooths uneven pointer movement: a frame of 0.02 seconds takes 20% of the new
        // speed, one of 0.1 or longer takes all of it.
        velocity_ = glm::mix(velocity_, speed, math::Clamp01(deltaTime * 10.0f));
    }
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    const RectTransform* moving = content.Get();
    if (!moving)
        return;
    const glm::vec2 position = moving->anchoredPosition();
    // The boxes are compared too, so resizing the view or content also notifies.
    if (hasPrevious_ && view_ == previousView_ && content_ == previousContent_ &&
        position == previousPosition_)
        return;
    const bool first = !hasPrevious_;
    // Stored before the listeners run, so a move made by one of them is noticed on the next frame.
    // The first pass only records a starting point.
    previousView_ = view_;
    previousContent_ = content_;
    previousPosition_ = position;
    hasPrevious_ = true;
    if (first)
        return;
    onValueChangedCalls_.Invoke();
    onValueChanged_.Emit(normalizedPosition());
}

glm::vec2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    glm::vec2 result(0.0f);
    for (int i = 0; i < 2; ++i) {
        const float hidden = content_.size()[i] - view_.size()[i];
        // Nothing is hidden, so there is no range to divide by; the answer is 1 if the content
        // begins before the view and 0 otherwise.
        if (hidden <= 0.001f)
            result[i] = view_.min[i] > content_.min[i] + 0.001f ? 1.0f : 0.0f;
        else
            result[i] = (view_.min[i] - content_.min[i]) / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedAxis(position.x, 0);
    SetNormalizedAxis(position.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* moving = content.Get();
    if (!moving)
        return;
    // Pending layout may still change the content's size, which the hidden length below depends
    // on.
    if (UiModule* module = moving->module())
        module->UpdateLayout();
    UpdateBounds();
    const float hidden = content_.size()[axis] - view_.size()[axis];
    // The inverse of normalizedPosition: 0.25 of 200 hidden puts the low edge at -50. The value
    // isn't clamped, so one outside 0..1 places the content past its edge.
    const float wantedMin = view_.min[axis] - value * hidden;
    glm::vec2 anchored = moving->anchoredPosition();
    const float moved = anchored[axis] + wantedMin - content_.min[axis];
    if (std::fabs(moved - anchored[axis]) > 0.01f) {
        anchored[axis] = moved;
        // Set directly instead of through SetContentPosition, so code can also move an axis that
        // is closed to the user. Listeners hear of it from the next LateUpdate.
        moving->SetAnchoredPosition(anchored);
        velocity_[axis] = 0.0f;
        UpdateBounds();
    }
}

} // namespace engine
