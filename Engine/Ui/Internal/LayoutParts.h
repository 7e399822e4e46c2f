#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Ui/LayoutInterfaces.h"
#include "Engine/Ui/RectTransform.h"

#include <algorithm>

namespace engine::detail {

// Lists a layout element or controller with the rectangle of its object, so
// that layout passes find it without a component search, and takes it off
// again when the component goes.
inline RectTransform& AttachLayoutParts(GameObject& object, ILayoutElement* element,
                                        ILayoutController* controller) {
    RectTransform& rect = RequireRectTransform(object);
    auto& parts = rect.parts();
    if (element && std::find(parts.layoutElements.begin(), parts.layoutElements.end(), element) ==
                       parts.layoutElements.end())
        parts.layoutElements.push_back(element);
    if (controller && std::find(parts.layoutControllers.begin(), parts.layoutControllers.end(), controller) ==
                          parts.layoutControllers.end())
        parts.layoutControllers.push_back(controller);
    rect.MarkLayoutChanged();
    return rect;
}

inline void DetachLayoutParts(RectTransform* rect, ILayoutElement* element, ILayoutController* controller) {
    if (!rect)
        return;
    auto& parts = rect->parts();
    std::erase(parts.layoutElements, element);
    std::erase(parts.layoutControllers, controller);
    rect->MarkLayoutChanged();
}

} // namespace engine::detail
