// A polyline through a list of points, such as a rope. Headless, it records
// the points for the window's renderer and for tests.
#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace engine {

class LineRenderer : public Cloneable<LineRenderer, Behaviour> {
public:
    bool useWorldSpace = true;
    float width = 0.05f;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with points at the origin or drops the last ones; a negative count is 0.
    void SetPositionCount(int count);
    // An index outside 0 .. positionCount-1 is ignored, as there is no point to set.
    void SetPosition(int index, glm::vec3 position);
    // The origin for an index outside 0 .. positionCount-1.
    glm::vec3 GetPosition(int index) const;
    std::span<const glm::vec3> positions() const { return positions_; }

    static void DescribeFields(FieldTable<LineRenderer>& fields);

private:
    std::vector<glm::vec3> positions_;
};

} // namespace engine
