/*
 * Keeps the points of a polyline in a vector whose size is the position count. Setting a point
 * never grows the list, so SetPositionCount has to come first.
 */
#include "Engine/Render/LineRenderer.h"

#include <algorithm>

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)), glm::vec3(0.0f));
}

void LineRenderer::SetPosition(int index, glm::vec3 position) {
    if (index >= 0 && index < positionCount())
        positions_[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        return glm::vec3(0.0f);
    return positions_[static_cast<std::size_t>(index)];
}

// Only the space flag and width are registered as fields; points are set through code.
void LineRenderer::DescribeFields(FieldTable<LineRenderer>& fields) {
    fields.Add("useWorldSpace", &LineRenderer::useWorldSpace);
    fields.Add("width", &LineRenderer::width);
}

} // namespace engine
