/*
 * Answers what size an object asks for by combining the values of its layout elements, and passes
 * rebuild requests on to the UI module. The single-size queries each walk the elements through
 * Combine, while GetSizes applies the same rule to three sizes in one walk, so a change to the
 * rule must be made in both. Nothing is cached here: each query asks the elements for their
 * present values.
 */
#include "Engine/Ui/LayoutUtility.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Ui/LayoutInterfaces.h"
#include "Engine/Ui/UiModule.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// Active elements with priorities 0, 1 and 1 giving 100, 40 and 60 combine to 60: the higher
// priority beats the larger value, and the larger value settles the tie. The fallback stands when
// no active element gives a value of 0 or more.
template <typename Get>
float Combine(const RectTransform& rect, float fallback, Get get) {
    float value = fallback;
    int priority = std::numeric_limits<int>::min();
    for (const ILayoutElement* element : rect.parts().layoutElements) {
        if (!element->layoutActive())
            continue;
        const float candidate = get(*element);
        // A skipped candidate must not touch priority either, or an element with no say would shut
        // out lower ones that have one.
        if (candidate < 0.0f)
            continue;
        const int candidatePriority = element->layoutPriority();
        if (candidatePriority > priority) {
            value = candidate;
            priority = candidatePriority;
        } else if (candidatePriority == priority && candidate > value) {
            value = candidate;
        }
    }
    return value;
}
} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, RectAxis axis) {
    if (axis == RectAxis::Horizontal)
        return Combine(rect, 0.0f, [](const ILayoutElement& e) { return e.minWidth(); });
    return Combine(rect, 0.0f, [](const ILayoutElement& e) { return e.minHeight(); });
}

// Raised to the minimum, which takes a second walk over the elements; a preferred size of 30 with
// a minimum of 50 returns 50.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectAxis axis) {
    const float preferred =
        axis == RectAxis::Horizontal
            ? Combine(rect, 0.0f, [](const ILayoutElement& e) { return e.preferredWidth(); })
            : Combine(rect, 0.0f, [](const ILayoutElement& e) { return e.preferredHeight(); });
    return std::max(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, RectAxis axis) {
    if (axis == RectAxis::Horizontal)
        return Combine(rect, 0.0f, [](const ILayoutElement& e) { return e.flexibleWidth(); });
    return Combine(rect, 0.0f, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform& rect, RectAxis axis) {
    // The three properties combine on their own: per property, the highest
    // priority with a say wins, and among equal priorities the largest value.
    float values[3] = {0.0f, 0.0f, 0.0f};
    // Each property tracks its own priority, so one element can decide the minimum and another the
    // flexible size.
    int priorities[3] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                         std::numeric_limits<int>::min()};
    const bool horizontal = axis == RectAxis::Horizontal;
    for (const ILayoutElement* element : rect.parts().layoutElements) {
        if (!element->layoutActive())
            continue;
        const int priority = element->layoutPriority();
        const float candidates[3] = {horizontal ? element->minWidth() : element->minHeight(),
                                     horizontal ? element->preferredWidth() : element->preferredHeight(),
                                     horizontal ? element->flexibleWidth() : element->flexibleHeight()};
        for (int i = 0; i < 3; ++i) {
            if (candidates[i] < 0.0f)
                continue;
            if (priority > priorities[i]) {
                values[i] = candidates[i];
                priorities[i] = priority;
            } else if (priority == priorities[i] && candidates[i] > values[i]) {
                values[i] = candidates[i];
            }
        }
    }
    return {values[0], std::max(values[0], values[1]), values[2]};
}

// One active element asking to be ignored is enough, whatever its priority; a disabled one has no
// effect.
bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (const ILayoutElement* element : rect.parts().layoutElements) {
        if (element->layoutActive() && element->ignoresLayout())
            return true;
    }
    return false;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    UiModule::Of(root.runtime()).ForceRebuildLayoutImmediate(root);
}

// The rectangle only leads to its runtime's UI module; the mark itself names no rectangle.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    UiModule::Of(rect.runtime()).MarkLayoutChanged();
}

} // namespace engine
