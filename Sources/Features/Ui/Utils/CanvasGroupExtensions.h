#pragma once

namespace engine {
class CanvasGroup;
}

namespace Ostrel::CanvasGroupExtensions {

// Shows the group (alpha 1, interactable, blocking pointer rays) or hides it
// (alpha 0, neither).
void SetActive(engine::CanvasGroup& canvasGroup, bool isActive);

} // namespace Ostrel::CanvasGroupExtensions
