#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/MaskHooks.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace engine {

class RectTransform;
struct Sprite;
template <typename T>
class FieldTable;

// Cuts a hole, fitted over `fitTarget` and grown by `offset` (x, y on each
// side), in the graphics at and below its object: they neither draw nor catch
// pointer rays inside it, so a tap in the hole reaches what lies beneath
// while the rest of the overlay blocks it. Without a target there is no hole.
class CutoutMask final : public Cloneable<CutoutMask, Behaviour>,
                         public ICanvasRaycastFilter,
                         public IDrawModifier {
public:
    Ref<RectTransform> fitTarget;
    glm::vec3 offset{0.0f};

    // The hole's corners in world space (bottom left, top left, top right,
    // bottom right); false when there is no target.
    bool HoleCorners(std::array<glm::vec3, 4>& corners) const;
    bool IsInHole(glm::vec2 screenPoint) const;

    bool IsRaycastLocationValid(glm::vec2 screenPoint, const Graphic& graphic) const override;
    void ModifyDrawItem(DrawItem& item) const override;

    // The sprite and pixels-per-unit factor of the fitted image, for the drawing of the hole.
    const Sprite* sprite = nullptr;
    float pixelsPerUnitMultiplier = 1.0f;

    void RemapReferences(const CloneMap& map) override;
    static void DescribeFields(FieldTable<CutoutMask>& fields);
};

} // namespace engine
