/*
 * Gathers the children a group must arrange, sums up the room they ask for, then writes their
 * sizes and positions in a row or a column. A pass depends on its order: the horizontal inputs
 * list the children and measure widths, widths are placed, then heights are measured and placed
 * for that same list. Axis 0 is horizontal and axis 1 vertical, and the number indexes the totals,
 * the cached child sizes and the glm vectors alike. Setters move nothing themselves; they report a
 * change and leave the work to a later pass.
 */
#include "Engine/Ui/LayoutGroup.h"

#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Ui/Internal/LayoutParts.h"
#include "Engine/Ui/LayoutUtility.h"
#include "Engine/Ui/UiModule.h"

#include <algorithm>

namespace engine {

// ---- LayoutGroup --------------------------------------------------------------

LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Behaviour(other)
    , padding_(other.padding_)
    , childAlignment_(other.childAlignment_) {}

// Keeps the rectangle that AttachLayoutParts returns. Placing dereferences rect_ unchecked, so it
// needs Awake to have run.
void LayoutGroup::Awake() {
    rect_ = &detail::AttachLayoutParts(gameObject(), this, this);
}

// Switching on or off counts as a change because layoutActive follows the enabled state, and with
// it whether this group's sizes count for its parent.
void LayoutGroup::OnEnable() {
    LayoutSettingChanged();
}

void LayoutGroup::OnDisable() {
    LayoutSettingChanged();
}

// Detaches while rect_ still holds the rectangle, then empties it; from there on
// LayoutSettingChanged does nothing.
void LayoutGroup::OnDestroy() {
    detail::DetachLayoutParts(rect_.Get(), this, this);
    rect_.Reset();
}

// The null check lets setters run before Awake or after OnDestroy, when there is no rectangle to
// mark.
void LayoutGroup::LayoutSettingChanged() const {
    if (const RectTransform* rect = rect_.Get())
        rect->MarkLayoutChanged();
}

void LayoutGroup::SetPadding(const RectOffset& padding) {
    // An equal value returns early, so setting the same padding again causes no layout work.
    if (padding_ == padding)
        return;
    padding_ = padding;
    LayoutSettingChanged();
}

void LayoutGroup::SetChildAlignment(LayoutAlignment alignment) {
    if (childAlignment_ == alignment)
        return;
    childAlignment_ = alignment;
    LayoutSettingChanged();
}

// Clears the list before the null check, so a group without a rectangle ends up with no children
// rather than those of an earlier pass.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    const RectTransform* own = rect_.Get();
    if (!own)
        return;
    // The layout pass has just listed the active children.
    for (RectTransform* child : own->parts().layoutChildren) {
        if (!LayoutUtility::IgnoresLayout(*child))
            rectChildren_.push_back(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totals_[axis] = {min, preferred, flexible};
}

// MiddleRight is 5, so column 2 and row 1: 1.0 on the horizontal axis and 0.5 on the vertical.
// This relies on the order of the LayoutAlignment entries.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // The alignments run row by row, three to a row: upper, middle, lower.
    const int alignment = static_cast<int>(childAlignment_);
    const int column = alignment % 3;
    const int row = alignment / 3;
    return static_cast<float>(axis == 0 ? column : row) * 0.5f;
}

void LayoutGroup::BeginPlacing() {
    placingIn_ = rectTransform().rect();
}

// With a width of 200, padding of 10 on each side and content of 100, the surplus is 80; centred
// content starts at 10 + 80 * 0.5 = 50. Content larger than the room gives a negative surplus, so
// centred or far-aligned content then starts before the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = placingIn_.size()[axis];
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// Changes one component of the size and position and writes the other back as read, so the
// vertical pass keeps what the horizontal one set. With position 10, size 40 and pivot 0.5, x
// becomes 30 and y becomes -30.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const {
    glm::vec2 sizeDelta = child.sizeDelta();
    sizeDelta[axis] = size;
    const float pivot = child.pivot()[axis];
    // x grows right from the left edge, y grows down from the top edge.
    glm::vec2 anchored = child.AnchoredPositionIn(placingIn_);
    anchored[axis] = axis == 0 ? position + size * pivot : -position - size * (1.0f - pivot);
    child.SetPlacementIn(placingIn_, {0.0f, 1.0f}, {0.0f, 1.0f}, sizeDelta, anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) const {
    SetChildAlongAxis(child, axis, position, child.sizeDelta()[axis]);
}

// ---- HorizontalOrVerticalLayoutGroup -------------------------------------------

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    if (spacing_ == spacing)
        return;
    spacing_ = spacing;
    LayoutSettingChanged();
}

// Reports a change on every call, even when both values stay the same.
void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
    forceExpandWidth_ = width;
    forceExpandHeight_ = height;
    LayoutSettingChanged();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlSize(bool width, bool height) {
    controlWidth_ = width;
    controlHeight_ = height;
    LayoutSettingChanged();
}

void HorizontalOrVerticalLayoutGroup::SetChildScale(bool width, bool height) {
    scaleWidth_ = width;
    scaleHeight_ = height;
    LayoutSettingChanged();
}

// A child whose size is not controlled asks for exactly its current size: minimum and preferred
// are equal, so it neither shrinks nor grows by its own wish.
LayoutUtility::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    LayoutUtility::Sizes sizes;
    if (ControlSize(axis)) {
        sizes = LayoutUtility::GetSizes(child, static_cast<RectAxis>(axis));
    } else {
        sizes.min = child.sizeDelta()[axis];
        sizes.preferred = sizes.min;
    }
    // Raises flexible to at least 1 but keeps a larger value, so a child asking for 3 still gets
    // three times the share of one asking for nothing.
    if (ForceExpand(axis))
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

// Measures the children on one axis and stores the group's own totals, padding included.
// childSizes_ keeps the unscaled sizes in the order of rectChildren, since placing looks them up
// by index and applies the scale itself.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const float padding = axis == 0 ? padding_.horizontal() : padding_.vertical();
    // True when the axis runs across the line of children: the vertical axis of a row or the
    // horizontal axis of a column.
    const bool across = vertical_ != (axis == 1);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    std::vector<LayoutUtility::Sizes>& sizes = childSizes_[axis];
    sizes.clear();
    for (const RectTransform* child : rectChildren()) {
        sizes.push_back(ChildSizes(*child, axis));
        float min = sizes.back().min;
        float preferred = sizes.back().preferred;
        float flexible = sizes.back().flexible;
        if (UseScale(axis)) {
            const float scale = child->transform().localScale()[axis];
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        // Across the line the largest child decides; along it the children add up.
        if (across) {
            totalMin = std::max(totalMin, min + padding);
            totalPreferred = std::max(totalPreferred, preferred + padding);
            totalFlexible = std::max(totalFlexible, flexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // Each child added one spacing, but there is one gap fewer than children. With padding 20,
    // spacing 10 and minimums of 50 and 70, the sum is 160 and the total 150.
    if (!across && !rectChildren().empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeping preferred at or above the minimum means the divisor for minToPreferred is never
    // negative.
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

// Places the children on one axis from the totals and sizes that CalcAlongAxis stored for it, so
// that must have run first in the pass.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    BeginPlacing();
    const float size = placingIn().size()[axis];
    const std::vector<LayoutUtility::Sizes>& sizes = childSizes_[axis];
    // Sizes from the inputs pass; a child list that changed since is measured again.
    auto sizesOf = [&](std::size_t i) {
        return i < sizes.size() ? sizes[i] : ChildSizes(*rectChildren()[i], axis);
    };
    const bool across = vertical_ != (axis == 1);
    const float alignment = GetAlignmentOnAxis(axis);
    auto scaleOf = [&](const RectTransform& child) {
        return UseScale(axis) ? child.transform().localScale()[axis] : 1.0f;
    };
    if (across) {
        const float inner = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (std::size_t i = 0; i < rectChildren().size(); ++i) {
            RectTransform* child = rectChildren()[i];
            const auto [min, preferred, flexible] = sizesOf(i);
            const float scale = scaleOf(*child);
            // With a size of 100, padding of 20 in all and a child with minimum 30 and preferred
            // 50, inner is 80: the child gets 50, or 80 if it is flexible.
            const float required = math::Clamp(inner, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required * scale);
            if (ControlSize(axis)) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its own size, so the alignment is applied again inside the cell
                // it was given.
                const float inCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + inCell * scale);
            }
        }
        return;
    }
    float position = axis == 0 ? padding_.left : padding_.top;
    float flexibleShare = 0.0f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // Without flexible children the surplus moves the whole line by the alignment. The stored
        // total includes padding, which GetStartOffset adds again, so it is taken off first.
        // Otherwise the surplus is split per flexible unit: 100 left over and a total of 2 give 50
        // each.
        if (GetTotalFlexibleSize(axis) == 0.0f)
            position = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                                (axis == 0 ? padding_.horizontal() : padding_.vertical()));
        else
            flexibleShare = surplus / GetTotalFlexibleSize(axis);
    }
    // How far children grow from minimum to preferred. Totals of 100 and 200 in a size of 150 give
    // 0.5, so a child with 40 and 80 gets 60. Equal totals are skipped to avoid dividing by zero.
    float minToPreferred = 0.0f;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minToPreferred = math::Clamp01((size - GetTotalMinSize(axis)) /
                                       (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (std::size_t i = 0; i < rectChildren().size(); ++i) {
        RectTransform* child = rectChildren()[i];
        const auto [min, preferred, flexible] = sizesOf(i);
        const float scale = scaleOf(*child);
        const float childSize =
            math::LerpUnclamped(min, preferred, minToPreferred) + flexible * flexibleShare;
        if (ControlSize(axis)) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float inCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, position + inCell * scale);
        }
        // Advances by the scaled size, matching the scaled totals, so the flexible shares add up
        // to the surplus when scale is in use.
        position += childSize * scale + spacing_;
    }
}

// Shared by both concrete groups, since a field table is typed by its class. The template is
// defined in this source file, so a call from another one would not find its body.
template <typename Derived>
void HorizontalOrVerticalLayoutGroup::DescribeCommonFields(FieldTable<Derived>& fields) {
    fields.Add("padding", &Derived::padding_);
    fields.Add("childAlignment", &Derived::childAlignment_);
    fields.Add("spacing", &Derived::spacing_);
    fields.Add("childForceExpandWidth", &Derived::forceExpandWidth_);
    fields.Add("childForceExpandHeight", &Derived::forceExpandHeight_);
    fields.Add("childControlWidth", &Derived::controlWidth_);
    fields.Add("childControlHeight", &Derived::controlHeight_);
    fields.Add("childScaleWidth", &Derived::scaleWidth_);
    fields.Add("childScaleHeight", &Derived::scaleHeight_);
}

// The base call must come first: it fills the child list that CalcAlongAxis reads.
void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}

// Reuses the child list from the horizontal inputs, so it must run after them.
void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1);
}

void HorizontalLayoutGroup::DescribeFields(FieldTable<HorizontalLayoutGroup>& fields) {
    DescribeCommonFields(fields);
}

void VerticalLayoutGroup::DescribeFields(FieldTable<VerticalLayoutGroup>& fields) {
    DescribeCommonFields(fields);
}

} // namespace engine
