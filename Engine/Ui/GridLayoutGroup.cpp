/*
 * Computes a grid's size wishes and then puts the children into its cells. The calls build on each
 * other: the horizontal input comes first, a flexible grid's vertical input reads the width the
 * group has by then, the horizontal layout pass only sizes the children, and the vertical pass
 * positions them on both axes. Each setter stores its value and reports a changed layout setting,
 * even when the value is the same.
 */
#include "Engine/Ui/GridLayoutGroup.h"

#include "Engine/Assets/Fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Division rounded up: 7 children at 3 per line give (7 + 3 - 1) / 3 = 3 lines. The sum is done in
// long long because `per` can be the largest int when cells have no positive step, and an int sum
// would overflow.
int CeilDiv(int count, int per) {
    return per > 0 ? static_cast<int>((static_cast<long long>(count) + per - 1) / per) : 0;
}
} // namespace

void GridLayoutGroup::DescribeFields(FieldTable<GridLayoutGroup>& fields) {
    fields.Add("padding", &GridLayoutGroup::padding_);
    fields.Add("childAlignment", &GridLayoutGroup::childAlignment_);
    fields.Add("cellSize", &GridLayoutGroup::cellSize_);
    fields.Add("spacing", &GridLayoutGroup::spacing_);
    fields.Add("startCorner", &GridLayoutGroup::startCorner_);
    fields.Add("startAxis", &GridLayoutGroup::startAxis_);
    fields.Add("constraint", &GridLayoutGroup::constraint_);
    fields.Add("constraintCount", &GridLayoutGroup::constraintCount_,
               "Columns or rows of a fixed constraint, at least 1");
}

void GridLayoutGroup::SetCellSize(glm::vec2 size) {
    cellSize_ = size;
    LayoutSettingChanged();
}
void GridLayoutGroup::SetSpacing(glm::vec2 spacing) {
    spacing_ = spacing;
    LayoutSettingChanged();
}
void GridLayoutGroup::SetStartCorner(Corner corner) {
    startCorner_ = corner;
    LayoutSettingChanged();
}
void GridLayoutGroup::SetStartAxis(Axis axis) {
    startAxis_ = axis;
    LayoutSettingChanged();
}
void GridLayoutGroup::SetConstraint(Constraint constraint) {
    constraint_ = constraint;
    LayoutSettingChanged();
}
void GridLayoutGroup::SetConstraintCount(int count) {
    // The field table binds the member itself rather than this setter, so ConstraintCount()
    // applies the same lower limit again on reading.
    constraintCount_ = std::max(1, count);
    LayoutSettingChanged();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = ConstraintCount();
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, ConstraintCount());
    } else {
        // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children
        // give a root of about 3.16, so 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // Each column brings a spacing, and the one after the last column is taken off again: 3
    // columns of 100 with spacing 10 and no padding need 110 * 3 - 10 = 320.
    auto width = [&](int columns) {
        return padding_.horizontal() + (cellSize_.x + spacing_.x) * static_cast<float>(columns) - spacing_.x;
    };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, ConstraintCount());
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = ConstraintCount();
    } else {
        // The rows of a flexible grid follow from the width it really has. At 320 wide, with cells
        // of 100, spacing 10 and no padding, (320 + 10 + 0.001) / 110 floors to 3 per row. The
        // small addend keeps a rounding error from dropping a column that fits exactly.
        const float width = rectTransform().rect().width;
        const int perRow =
            std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                    (cellSize_.x + spacing_.x))));
        minRows = CeilDiv(count, perRow);
    }
    const float height =
        padding_.vertical() + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const std::vector<RectTransform*>& children = rectChildren();
    BeginPlacing();
    if (axis == 0) {
        // Both dimensions of the cell size are applied in this first pass, while each child keeps
        // its present anchored position until the vertical pass.
        for (RectTransform* child : children)
            child->SetPlacementIn(placingIn(), {0.0f, 1.0f}, {0.0f, 1.0f}, cellSize_,
                                  child->AnchoredPositionIn(placingIn()));
        return;
    }
    const int count = static_cast<int>(children.size());
    const glm::vec2 size = placingIn().size();
    auto fitting = [&](int i) {
        // A step of zero or less cannot be divided by, so the line is treated as unlimited; the
        // clamps to the child count below bring it back to a usable number.
        const float step = cellSize_[i] + spacing_[i];
        if (step <= 0.0f)
            return std::numeric_limits<int>::max();
        const float inner = size[i] - (i == 0 ? padding_.horizontal() : padding_.vertical());
        return std::max(1, static_cast<int>(std::floor((inner + spacing_[i] + 0.001f) / step)));
    };
    int cellsX = 1;
    int cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = ConstraintCount();
        cellsY = std::max(1, CeilDiv(count, cellsX));
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = ConstraintCount();
        cellsX = std::max(1, CeilDiv(count, cellsY));
    } else {
        cellsX = fitting(0);
        cellsY = fitting(1);
    }
    // Relies on the order of the Corner values: odd ones are on the right, and those from 2 up are
    // at the bottom. LowerRight is 3, which gives 1 and 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perLine = 0;
    int usedX = 0;
    int usedY = 0;
    // The used counts cover only occupied cells, so that alignment moves the visible block: 2
    // children in 3 fixed columns use 2 x 1 cells. The inner max keeps the upper bound at 1
    // without children, since std::clamp needs it not to be below the lower one.
    if (startAxis_ == Axis::Horizontal) {
        perLine = cellsX;
        usedX = std::clamp(cellsX, 1, std::max(1, count));
        usedY = std::clamp(cellsY, 1, std::max(1, CeilDiv(count, perLine)));
    } else {
        perLine = cellsY;
        usedY = std::clamp(cellsY, 1, std::max(1, count));
        usedX = std::clamp(cellsX, 1, std::max(1, CeilDiv(count, perLine)));
    }
    const glm::vec2 required(
        static_cast<float>(usedX) * cellSize_.x + static_cast<float>(usedX - 1) * spacing_.x,
        static_cast<float>(usedY) * cellSize_.y + static_cast<float>(usedY - 1) * spacing_.y);
    const glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        // With 3 per horizontal line, child 3 lands in column 0 of row 1; a right-hand start
        // corner with 3 used columns mirrors that to column 3 - 1 - 0 = 2.
        int column = startAxis_ == Axis::Horizontal ? i % perLine : i / perLine;
        int row = startAxis_ == Axis::Horizontal ? i / perLine : i % perLine;
        if (cornerX == 1)
            column = usedX - 1 - column;
        if (cornerY == 1)
            row = usedY - 1 - row;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0,
                          start.x + (cellSize_.x + spacing_.x) * static_cast<float>(column), cellSize_.x);
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1,
                          start.y + (cellSize_.y + spacing_.y) * static_cast<float>(row), cellSize_.y);
    }
}

} // namespace engine
