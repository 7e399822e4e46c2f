/*
 * Computes a rectangle from its parents on each read and keeps its position in the object's
 * transform. Until the object is placed the stored anchored position counts; afterwards it is
 * derived from the local position. Setters that change the shape go through Reshape or
 * SetPlacementIn, which write the local position for the new shape and pass the old and new
 * rectangles down to the children. Shape changes ask the module for a layout pass, while plain
 * moves only report changed geometry.
 */
#include "Engine/Ui/RectTransform.h"

#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/UiModule.h"

#include <glm/common.hpp>

namespace engine {

namespace {
glm::vec2 XY(const glm::vec3& v) {
    return {v.x, v.y};
}
} // namespace

// Reads the original's anchored position through the getter, since the stored one goes stale once
// the original is placed. The placed flag, module, parts and parent cache start at their defaults,
// so the copy still has to be placed and registered itself.
RectTransform::RectTransform(const RectTransform& other)
    : Cloneable(other)
    , anchorMin_(other.anchorMin_)
    , anchorMax_(other.anchorMax_)
    , pivot_(other.pivot_)
    , sizeDelta_(other.sizeDelta_)
    , anchoredPosition_(other.anchoredPosition()) {}

void RectTransform::DescribeFields(FieldTable<RectTransform>& fields) {
    fields.Add("anchorMin", &RectTransform::anchorMin_, "Lower-left anchor, 0..1 of the parent's rectangle");
    fields.Add("anchorMax", &RectTransform::anchorMax_, "Upper-right anchor, 0..1 of the parent's rectangle");
    fields.Add("pivot", &RectTransform::pivot_,
               "The point, 0..1 of the own rectangle, placed at the anchors");
    fields.Add("anchoredPosition", &RectTransform::anchoredPosition_, "Pivot offset from the anchors");
    fields.Add("sizeDelta", &RectTransform::sizeDelta_, "Size beyond the distance between the anchors");
}

RectTransform& RequireRectTransform(GameObject& object) {
    if (RectTransform* rect = object.GetComponent<RectTransform>())
        return *rect;
    return object.AddComponent<RectTransform>();
}

// ---- Geometry ----------------------------------------------------------------

Rect RectTransform::RectInParent(const Rect& parent) const {
    // With a parent 200 wide, anchors 0.25 and 0.75 and a size delta of 10, the width is 200 * 0.5
    // + 10 = 110; a pivot of 0.5 then puts the left edge at -55.
    const glm::vec2 size = parent.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    // For a parent from -100 to 100 and anchors 0.25 and 0.75, a pivot of 0 gives -50 and a pivot
    // of 1 gives 50. With equal anchors the pivot has no effect.
    return parent.min() + parent.size() * glm::mix(anchorMin_, anchorMax_, pivot_);
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parent)
        return nullptr;
    // The cached reference can be empty even though the parent object is the same, and then the
    // search runs again.
    if (parentKnown_ && parentKey_ == parent) {
        if (RectTransform* cached = parentRect_.Get())
            return cached;
    }
    RectTransform* found =
        module_ ? module_->Find(*parent) : parent->gameObject().GetComponent<RectTransform>();
    // Only woken rectangles are remembered: one that wakes later must be found then.
    parentKey_ = parent;
    parentRect_ = found;
    parentKnown_ = found != nullptr && found->module_ != nullptr;
    return found;
}

Rect RectTransform::ParentRectValue() const {
    const RectTransform* parent = parentRect();
    return parent ? parent->rect() : Rect{};
}

// Each read climbs until a parent has no rectangle, so its cost grows with depth. Positions play
// no part; only sizes, anchors and pivots do.
Rect RectTransform::rect() const {
    return RectInParent(ParentRectValue());
}

glm::vec2 RectTransform::anchoredPosition() const {
    if (!placed_)
        return anchoredPosition_;
    return XY(transform().localPosition()) - AnchorReference(ParentRectValue());
}

glm::vec3 RectTransform::anchoredPosition3D() const {
    return {anchoredPosition(), transform().localPosition().z};
}

// The anchored position is where the pivot sits, so the pivot's share of the size delta is taken
// off: position 10, size delta 100 and pivot 0.5 give -40, and offsetMax gives 60.
glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.height, 0.0f),
            glm::vec3(r.x + r.width, r.y + r.height, 0.0f), glm::vec3(r.x + r.width, r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    // World corners go through the transform, which must hold the placed position first; local
    // corners do not depend on it.
    Place();
    std::array<glm::vec3, 4> corners = GetLocalCorners();
    for (glm::vec3& corner : corners)
        corner = transform().TransformPoint(corner);
    return corners;
}

// ---- Changes -----------------------------------------------------------------

void RectTransform::SetLocalXY(glm::vec2 xy) const {
    glm::vec3 position = transform().localPosition();
    if (position.x == xy.x && position.y == xy.y)
        return;
    position.x = xy.x;
    position.y = xy.y;
    transform().SetLocalPosition(position);
}

void RectTransform::Place() const {
    if (!placed_)
        PlaceIn(ParentRectValue());
}

void RectTransform::PlaceIn(const Rect& parent) const {
    if (placed_)
        return;
    placed_ = true;
    SetLocalXY(AnchorReference(parent) + anchoredPosition_);
}

glm::vec2 RectTransform::AnchoredPositionIn(const Rect& parent) const {
    if (!placed_)
        return anchoredPosition_;
    return XY(transform().localPosition()) - AnchorReference(parent);
}

template <typename Change>
void RectTransform::Reshape(Change change) {
    // The stored position must reach the transform before it is read back, and the anchored
    // position must be taken before the change, since new anchors or a new pivot can move the
    // reference point.
    Place();
    const Rect parent = ParentRectValue();
    const glm::vec2 anchored = anchoredPosition();
    const Rect before = RectInParent(parent);
    change();
    SetLocalXY(AnchorReference(parent) + anchored);
    const Rect after = RectInParent(parent);
    // Children are measured from this pivot, so a pivot change alone shifts the rectangle and must
    // reach them too.
    if (after != before)
        ReshapeChildren(before, after);
    MarkLayoutChanged();
}

void RectTransform::FollowParentReshape(const Rect& oldParent, const Rect& newParent) {
    // Moves the child by as much as its reference point moved. If a parent centred on its pivot
    // grows from 100 to 200 wide, a child anchored at the left edge has its reference go from -50
    // to -100, and its x of -30 becomes -80: the anchored 20 stays. An unplaced child needs no
    // move, as its stored value is already relative to the anchors.
    if (placed_) {
        const glm::vec3 position = transform().localPosition();
        SetLocalXY(XY(position) + AnchorReference(newParent) - AnchorReference(oldParent));
    }
    const Rect before = RectInParent(oldParent);
    const Rect after = RectInParent(newParent);
    if (after != before)
        ReshapeChildren(before, after);
}

void RectTransform::ReshapeChildren(const Rect& before, const Rect& after) {
    for (Transform* child : transform().children()) {
        RectTransform* childRect =
            module_ ? module_->Find(*child) : child->gameObject().GetComponent<RectTransform>();
        if (childRect)
            childRect->FollowParentReshape(before, after);
    }
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    if (value != anchorMin_)
        Reshape([&] { anchorMin_ = value; });
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    if (value != anchorMax_)
        Reshape([&] { anchorMax_ = value; });
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min != anchorMin_ || max != anchorMax_)
        Reshape([&] {
            anchorMin_ = min;
            anchorMax_ = max;
        });
}

void RectTransform::SetPivot(glm::vec2 value) {
    if (value != pivot_)
        Reshape([&] { pivot_ = value; });
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    if (value != sizeDelta_)
        Reshape([&] { sizeDelta_ = value; });
}

void RectTransform::SetSizeDeltaAxis(RectAxis axis, float value) {
    glm::vec2 size = sizeDelta_;
    size[static_cast<int>(axis)] = value;
    SetSizeDelta(size);
}

void RectTransform::SetPlacement(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta,
                                 glm::vec2 anchoredPosition) {
    if (anchorMin != anchorMin_ || anchorMax != anchorMax_ || sizeDelta != sizeDelta_)
        Reshape([&] {
            anchorMin_ = anchorMin;
            anchorMax_ = anchorMax;
            sizeDelta_ = sizeDelta;
        });
    // Comes after the reshape, which kept the old anchored position; the reference point now
    // follows the new anchors.
    SetAnchoredPosition(anchoredPosition);
}

void RectTransform::SetPlacementIn(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                   glm::vec2 sizeDelta, glm::vec2 anchoredPosition) {
    // Placing with the rectangle passed in avoids the climb through the parents that Place would
    // make.
    PlaceIn(parent);
    const glm::vec3 position = transform().localPosition();
    const bool reshaped = anchorMin != anchorMin_ || anchorMax != anchorMax_ || sizeDelta != sizeDelta_;
    if (!reshaped) {
        // The usual case of a layout pass over an unchanged interface.
        SetLocalXY(AnchorReference(parent) + anchoredPosition);
        if (position != transform().localPosition())
            MarkGeometryChanged();
        return;
    }
    const Rect before = RectInParent(parent);
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    sizeDelta_ = sizeDelta;
    SetLocalXY(AnchorReference(parent) + anchoredPosition);
    const Rect after = RectInParent(parent);
    if (after != before)
        ReshapeChildren(before, after);
    MarkLayoutChanged();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    // Set without placing first, because the new value replaces the stored one.
    placed_ = true;
    const glm::vec2 xy = AnchorReference(ParentRectValue()) + value;
    const glm::vec3 before = transform().localPosition();
    SetLocalXY(xy);
    if (before != transform().localPosition())
        MarkGeometryChanged();
}

void RectTransform::SetAnchoredPositionAxis(RectAxis axis, float value) {
    glm::vec2 position = anchoredPosition();
    position[static_cast<int>(axis)] = value;
    SetAnchoredPosition(position);
}

void RectTransform::SetAnchoredPosition3D(glm::vec3 value) {
    SetAnchoredPosition({value.x, value.y});
    glm::vec3 position = transform().localPosition();
    if (position.z != value.z) {
        position.z = value.z;
        transform().SetLocalPosition(position);
        MarkGeometryChanged();
    }
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    // Moves the lower-left corner and leaves the other. With pivot 0.5, size delta 100 and
    // position 0, a value of -70 gives an offset of -20: the size delta becomes 120 and the
    // position -10, so offsetMax stays 50.
    const glm::vec2 offset = value - offsetMin();
    const glm::vec2 anchored = anchoredPosition() + offset * (glm::vec2(1.0f) - pivot_);
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 offset = value - offsetMax();
    const glm::vec2 anchored = anchoredPosition() + offset * pivot_;
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const float parentSize = ParentRectValue().size()[i];
    // Takes off what the anchors already span: under a parent 200 wide with anchors 0 and 1, a
    // size of 150 needs a size delta of -50.
    SetSizeDeltaAxis(axis, size - parentSize * (anchorMax_[i] - anchorMin_[i]));
}

bool RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
    // The anchored position has to be read under the old parent, before the reference point
    // changes.
    Place();
    const glm::vec2 anchored = anchoredPosition();
    MarkLayoutChanged();
    if (!transform().SetParent(parent, worldPositionStays))
        return false;
    if (!worldPositionStays)
        SetLocalXY(AnchorReference(ParentRectValue()) + anchored);
    MarkLayoutChanged();
    return true;
}

void RectTransform::MarkLayoutChanged() const {
    if (module_)
        module_->MarkLayoutChanged();
}

void RectTransform::MarkGeometryChanged() const {
    if (module_)
        module_->MarkGeometryChanged();
}

// ---- Lifecycle ---------------------------------------------------------------

void RectTransform::Awake() {
    // Set before placing, so that the parent is looked up through the module.
    module_ = &UiModule::Of(runtime());
    module_->Register(*this);
    Place();
}

void RectTransform::OnEnable() {
    MarkLayoutChanged();
}

void RectTransform::OnDisable() {
    MarkLayoutChanged();
}

void RectTransform::OnDestroy() {
    if (module_) {
        module_->Unregister(*this);
        module_->MarkLayoutChanged();
    }
}

} // namespace engine
