#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

namespace engine {

template <typename T>
class FieldTable;
class CanvasGroup;
class Canvas;
class Graphic;
class GraphicRaycaster;
class ILayoutController;
class ILayoutElement;
class RectMask2D;
class UiModule;

enum class RectAxis { Horizontal = 0, Vertical = 1 };

// The rectangle of a user-interface object inside its parent's rectangle.
//
// Its size is the parent's size between the two anchors plus `sizeDelta`;
// its pivot (0..1 over its own rectangle) is the point placed at the anchor
// reference point (the anchors' point at the pivot fraction) plus
// `anchoredPosition`. Under a parent without a rectangle the parent counts as
// an empty rectangle at its origin.
//
// The object's transform keeps the position: the anchored position is read
// from and written to its local position, so tweens and moves of the
// transform and of the anchored position agree. Changing the size, anchors or
// pivot keeps the anchored positions of this object and of its children.
// Until the object first wakes, the anchored position is the one its data or
// its original (for a copy) gave; waking places the transform by it under
// its parent of then.
//
// The rectangle is computed from the parents on every read; layout groups and
// fitters write sizes and positions when the layout pass runs (see
// LayoutRebuilder).
class RectTransform final : public Cloneable<RectTransform, Behaviour> {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    glm::vec2 anchoredPosition() const;
    // The anchored position with the local position's z.
    glm::vec3 anchoredPosition3D() const;
    // The lower-left and upper-right corners relative to the anchors.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;

    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    void SetAnchoredPosition3D(glm::vec3 value);
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    // Makes the size along `axis` equal `size`, whatever the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors, size and anchored position at once (what layout groups set),
    // with one update of the children.
    void SetPlacement(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta,
                      glm::vec2 anchoredPosition);
    // The same for callers that know the parent's rectangle (layout groups
    // placing their children), which saves computing it again.
    void SetPlacementIn(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta,
                        glm::vec2 anchoredPosition);
    glm::vec2 AnchoredPositionIn(const Rect& parent) const;
    // One coordinate of the anchored position or of the size delta.
    void SetAnchoredPositionAxis(RectAxis axis, float value);
    void SetSizeDeltaAxis(RectAxis axis, float value);

    // The rectangle in local space, the pivot at the origin.
    Rect rect() const;
    // Corners in local space and in world space, in the order bottom-left,
    // top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // The rectangle transform of the parent object, if it has one.
    RectTransform* parentRect() const;
    // Re-parents like Transform::SetParent; without worldPositionStays the
    // anchored position (not the local position) is kept.
    bool SetParent(Transform* parent, bool worldPositionStays = true);

    // The rectangle of a parent of this size gives this object.
    Rect RectInParent(const Rect& parent) const;
    // The point of a parent rectangle at which the pivot sits for anchored position 0.
    glm::vec2 AnchorReference(const Rect& parent) const;

    // The user-interface components of this object, filled by each as it
    // wakes and emptied as it goes, so that passes over the tree need no
    // component search.
    struct Parts {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        GraphicRaycaster* raycaster = nullptr;
        CanvasGroup* canvasGroup = nullptr;
        RectMask2D* rectMask = nullptr;
        std::vector<ILayoutElement*> layoutElements;
        std::vector<ILayoutController*> layoutControllers;
        // The active child rectangles in sibling order, as the running layout
        // pass found them (valid inside a pass only).
        std::vector<RectTransform*> layoutChildren;
    };
    const Parts& parts() const { return parts_; }
    Parts& parts() { return parts_; }

    // The module of this object's engine (set once the object wakes).
    UiModule* module() const { return module_; }
    // Tells the module that sizes changed here, so that the next layout pass
    // runs, or that only positions or looks changed.
    void MarkLayoutChanged() const;
    void MarkGeometryChanged() const;

    static void DescribeFields(FieldTable<RectTransform>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The parent's rectangle (empty without a parent rectangle).
    Rect ParentRectValue() const;
    void Place() const;
    void PlaceIn(const Rect& parent) const;
    // Applies `change` to the size, anchors or pivot, keeping anchored
    // positions here and below.
    template <typename Change>
    void Reshape(Change change);
    void FollowParentReshape(const Rect& oldParent, const Rect& newParent);
    // Keeps the children's anchored positions over a change of this rectangle.
    void ReshapeChildren(const Rect& before, const Rect& after);
    void SetLocalXY(glm::vec2 xy) const;

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    // The data's anchored position, until the transform is placed by it.
    glm::vec2 anchoredPosition_{0.0f, 0.0f};
    mutable bool placed_ = false;

    UiModule* module_ = nullptr;
    Parts parts_;
    // The parent's rectangle transform, looked up again when the parent changes.
    mutable const Transform* parentKey_ = nullptr;
    mutable Ref<RectTransform> parentRect_;
    mutable bool parentKnown_ = false;
};

// The rectangle transform of `object`, added when missing (every
// user-interface component needs one).
RectTransform& RequireRectTransform(GameObject& object);

} // namespace engine
