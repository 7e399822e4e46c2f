/*
 * Works out a hole from the world corners of a target rectangle and applies it in two places:
 * pointer rays are refused inside it, and draw items are given its corners. Both paths go through
 * HoleCorners, so drawing and hit testing agree on its shape, and a missing or inactive target
 * means no hole for either.
 */
#include "Engine/Ui/CutoutMask.h"

#include "Engine/Assets/Fields.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Ui/DrawList.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/RectTransformUtility.h"

#include <glm/geometric.hpp>

namespace engine {

void CutoutMask::DescribeFields(FieldTable<CutoutMask>& fields) {
    fields.Add("fitTarget", &CutoutMask::fitTarget, "The rect the hole is fitted over");
    fields.Add("offset", &CutoutMask::offset, "Growth of the hole on each side (x, y)");
}

// Points a clone's target at the counterpart the map gives for it.
void CutoutMask::RemapReferences(const CloneMap& map) {
    fitTarget = map.Remap(fitTarget);
}

bool CutoutMask::HoleCorners(std::array<glm::vec3, 4>& corners) const {
    const RectTransform* target = fitTarget.Get();
    if (target == nullptr || !target->gameObject().activeInHierarchy())
        return false;
    corners = target->GetWorldCorners();
    // Grown along the rect's own axes, so a rotated target keeps its shape.
    const glm::vec3 right = corners[3] - corners[0];
    const glm::vec3 up = corners[1] - corners[0];
    const float width = glm::length(right);
    const float height = glm::length(up);
    // A side of zero length has no direction to normalise, so growth falls back to the world axis.
    const glm::vec3 x = width > 0.0f ? right / width * offset.x : glm::vec3(offset.x, 0.0f, 0.0f);
    const glm::vec3 y = height > 0.0f ? up / height * offset.y : glm::vec3(0.0f, offset.y, 0.0f);
    // With a width of 200 and an offset.x of 10, each side moves out by 10 and the hole becomes
    // 220 wide.
    corners[0] += -x - y;
    corners[1] += -x + y;
    corners[2] += x + y;
    corners[3] += x - y;
    return true;
}

bool CutoutMask::IsInHole(glm::vec2 screenPoint) const {
    std::array<glm::vec3, 4> corners{};
    if (!HoleCorners(corners))
        return false;
    // The target can be dereferenced here because HoleCorners returns false without one.
    const Camera* camera = RectTransformUtility::EventCameraOf(fitTarget.Get()->transform());
    // The hole's corners on the screen; inside when on the inner side of all four edges.
    std::array<glm::vec2, 4> screen{};
    for (std::size_t i = 0; i < corners.size(); ++i)
        screen[i] = RectTransformUtility::WorldToScreenPoint(camera, corners[i]);
    // Takes the sign of the first non-zero cross product; the others must match it. Either winding
    // works, so a target seen from behind is still tested correctly.
    float sign = 0.0f;
    for (std::size_t i = 0; i < screen.size(); ++i) {
        const glm::vec2 a = screen[i];
        const glm::vec2 b = screen[(i + 1) % screen.size()];
        const float cross = (b.x - a.x) * (screenPoint.y - a.y) - (b.y - a.y) * (screenPoint.x - a.x);
        if (cross == 0.0f)
            continue;
        if (sign == 0.0f)
            sign = cross;
        else if ((cross > 0.0f) != (sign > 0.0f))
            return false;
    }
    // Stays zero when no edge gave a side, as when all corners fall on one point; such a hole
    // contains nothing.
    return sign != 0.0f;
}

bool CutoutMask::IsRaycastLocationValid(glm::vec2 screenPoint, const Graphic& /*graphic*/) const {
    return !IsInHole(screenPoint);
}

void CutoutMask::ModifyDrawItem(DrawItem& item) const {
    std::array<glm::vec3, 4> corners{};
    if (!HoleCorners(corners))
        return;
    item.cutout = true;
    item.cutoutCorners = corners;
}

} // namespace engine
