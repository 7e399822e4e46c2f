#pragma once

#include "Engine/Ui/RectTransform.h"

namespace engine {

// The sizes the layout elements of an object ask for, combined by priority
// (see ILayoutElement). Preferred sizes are never below minimum sizes.
namespace LayoutUtility {

struct Sizes {
    float min = 0.0f;
    float preferred = 0.0f; // never below min
    float flexible = 0.0f;
};
// All three at once, in one pass over the object's elements.
Sizes GetSizes(const RectTransform& rect, RectAxis axis);

float GetMinSize(const RectTransform& rect, RectAxis axis);
float GetPreferredSize(const RectTransform& rect, RectAxis axis);
float GetFlexibleSize(const RectTransform& rect, RectAxis axis);
// True when an enabled element of the object asks its parent's group to
// leave it alone.
bool IgnoresLayout(const RectTransform& rect);

} // namespace LayoutUtility

// Layout passes on request.
namespace LayoutRebuilder {

// Lays out `root` and everything below it now.
void ForceRebuildLayoutImmediate(RectTransform& root);
// Has the next layout pass run (at the next frame's input point, or the next
// query of the user interface).
void MarkLayoutForRebuild(RectTransform& rect);

} // namespace LayoutRebuilder

} // namespace engine
