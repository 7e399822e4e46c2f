#pragma once

#include "Engine/Ui/LayoutGroup.h"

#include <glm/vec2.hpp>

namespace engine {

// Places its children in cells of one size, filling lines from a start
// corner along the start axis; a constraint fixes the number of columns or
// rows, otherwise as many cells as fit make a line.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 size);
    glm::vec2 spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 spacing);
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner);
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis axis);
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint constraint);
    int constraintCount() const { return constraintCount_; }
    // At least 1.
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    static void DescribeFields(FieldTable<GridLayoutGroup>& fields);

private:
    // Cells are sized in the horizontal pass and placed in the vertical one,
    // once the group's own height is known.
    void SetCellsAlongAxis(int axis);
    int ConstraintCount() const { return constraintCount_ < 1 ? 1 : constraintCount_; }

    glm::vec2 cellSize_{100.0f, 100.0f};
    glm::vec2 spacing_{0.0f, 0.0f};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

inline constexpr std::pair<std::string_view, GridLayoutGroup::Corner> kGridCorners[] = {
    {"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
    {"UpperRight", GridLayoutGroup::Corner::UpperRight},
    {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
    {"LowerRight", GridLayoutGroup::Corner::LowerRight}};
constexpr const auto& EnumEntries(GridLayoutGroup::Corner) {
    return kGridCorners;
}
inline constexpr std::pair<std::string_view, GridLayoutGroup::Axis> kGridAxes[] = {
    {"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}};
constexpr const auto& EnumEntries(GridLayoutGroup::Axis) {
    return kGridAxes;
}
inline constexpr std::pair<std::string_view, GridLayoutGroup::Constraint> kGridConstraints[] = {
    {"Flexible", GridLayoutGroup::Constraint::Flexible},
    {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
    {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}};
constexpr const auto& EnumEntries(GridLayoutGroup::Constraint) {
    return kGridConstraints;
}

} // namespace engine
