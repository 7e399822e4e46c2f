/*
 * Switches a canvas group's visibility and its input handling together, in one immediate step
 * without a tween.
 */
#include "Sources/Features/Ui/Utils/CanvasGroupExtensions.h"

#include "Engine/Ui/CanvasGroup.h"

namespace Ostrel::CanvasGroupExtensions {

void SetActive(engine::CanvasGroup& canvasGroup, bool isActive) {
    canvasGroup.alpha = isActive ? 1.0f : 0.0f;
    canvasGroup.interactable = isActive;
    canvasGroup.blocksRaycasts = isActive;
}

} // namespace Ostrel::CanvasGroupExtensions
