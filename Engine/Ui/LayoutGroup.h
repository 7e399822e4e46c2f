#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/LayoutInterfaces.h"
#include "Engine/Ui/LayoutUtility.h"
#include "Engine/Ui/Rect.h"
#include "Engine/Ui/RectTransform.h"

#include <string_view>
#include <utility>
#include <vector>

namespace engine {

template <typename T>
class FieldTable;

// Where content sits inside a layout group's padded rectangle.
enum class LayoutAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
inline constexpr std::pair<std::string_view, LayoutAlignment> kLayoutAlignments[] = {
    {"UpperLeft", LayoutAlignment::UpperLeft},       {"UpperCenter", LayoutAlignment::UpperCenter},
    {"UpperRight", LayoutAlignment::UpperRight},     {"MiddleLeft", LayoutAlignment::MiddleLeft},
    {"MiddleCenter", LayoutAlignment::MiddleCenter}, {"MiddleRight", LayoutAlignment::MiddleRight},
    {"LowerLeft", LayoutAlignment::LowerLeft},       {"LowerCenter", LayoutAlignment::LowerCenter},
    {"LowerRight", LayoutAlignment::LowerRight}};
constexpr const auto& EnumEntries(LayoutAlignment) {
    return kLayoutAlignments;
}

// Places the active children of its object (those not ignoring layout)
// inside its rectangle, and asks its parent for the room they need. The
// children it places are anchored to its top-left corner.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding);
    LayoutAlignment childAlignment() const { return childAlignment_; }
    void SetChildAlignment(LayoutAlignment alignment);

    // The children it placed in the last pass.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totals_[0].min; }
    float preferredWidth() const override { return totals_[0].preferred; }
    float flexibleWidth() const override { return totals_[0].flexible; }
    float minHeight() const override { return totals_[1].min; }
    float preferredHeight() const override { return totals_[1].preferred; }
    float flexibleHeight() const override { return totals_[1].flexible; }
    bool layoutActive() const override { return isActiveAndEnabled(); }

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    RectTransform& rectTransform() const { return *rect_.Get(); }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totals_[axis].min; }
    float GetTotalPreferredSize(int axis) const { return totals_[axis].preferred; }
    float GetTotalFlexibleSize(int axis) const { return totals_[axis].flexible; }
    // 0, 0.5 or 1: how far along the free room the alignment puts content.
    float GetAlignmentOnAxis(int axis) const;
    // Where content of this size (padding not included) starts along the axis.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors `child` to the top-left corner and places it `position` from
    // that corner along the axis, with the given size or its own. Subclasses
    // call BeginPlacing once per pass before, so that the group's rectangle
    // is computed once.
    void BeginPlacing();
    const Rect& placingIn() const { return placingIn_; }
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float position) const;
    void LayoutSettingChanged() const;

    // Stored by subclasses for their data.
    RectOffset padding_;
    LayoutAlignment childAlignment_ = LayoutAlignment::UpperLeft;

private:
    struct Totals {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    Totals totals_[2];
    std::vector<RectTransform*> rectChildren_;
    Rect placingIn_;
    Ref<RectTransform> rect_;
};

// Places its children in one row (horizontal) or column (vertical), with
// spacing between them. Along the row, children that are size-controlled
// get sizes between their minimum and preferred sizes as the room allows and
// share room beyond the preferred sizes by their flexible sizes; with
// force-expand every child counts as flexible. Across, a controlled child
// fills the padded height (bounded by its own sizes); otherwise children keep
// their size and sit by the alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    bool childForceExpandWidth() const { return forceExpandWidth_; }
    bool childForceExpandHeight() const { return forceExpandHeight_; }
    bool childControlWidth() const { return controlWidth_; }
    bool childControlHeight() const { return controlHeight_; }
    bool childScaleWidth() const { return scaleWidth_; }
    bool childScaleHeight() const { return scaleHeight_; }
    void SetChildForceExpand(bool width, bool height);
    void SetChildControlSize(bool width, bool height);
    void SetChildScale(bool width, bool height);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical)
        : vertical_(vertical) {}

    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    template <typename Derived>
    static void DescribeCommonFields(FieldTable<Derived>& fields);

    float spacing_ = 0.0f;
    bool forceExpandWidth_ = true;
    bool forceExpandHeight_ = true;
    bool controlWidth_ = false;
    bool controlHeight_ = false;
    bool scaleWidth_ = false;
    bool scaleHeight_ = false;

private:
    bool ForceExpand(int axis) const { return axis == 0 ? forceExpandWidth_ : forceExpandHeight_; }
    bool ControlSize(int axis) const { return axis == 0 ? controlWidth_ : controlHeight_; }
    bool UseScale(int axis) const { return axis == 0 ? scaleWidth_ : scaleHeight_; }
    LayoutUtility::Sizes ChildSizes(const RectTransform& child, int axis) const;
    bool vertical_;
    // Child sizes per axis from the inputs pass, used again when placing.
    std::vector<LayoutUtility::Sizes> childSizes_[2];
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    HorizontalLayoutGroup()
        : Cloneable(false) {}
    static void DescribeFields(FieldTable<HorizontalLayoutGroup>& fields);
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    VerticalLayoutGroup()
        : Cloneable(true) {}
    static void DescribeFields(FieldTable<VerticalLayoutGroup>& fields);
};

} // namespace engine
