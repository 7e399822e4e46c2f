/*
 * Flattens the active part of a rectangle tree into one list, then sweeps it four times: backwards
 * to calculate widths, forwards to set them, and both again for heights. Heights wait until widths
 * are set, so an element can base its height on the width it was just given.
 */
#include "Engine/Ui/Internal/LayoutPass.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Ui/LayoutInterfaces.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiModule.h"

namespace engine::detail {

// Appends the parent before recursing, which gives the pre-order that Run depends on. It also
// rebuilds layoutChildren on each rectangle it visits; an inactive child is left out together with
// its whole subtree.
void LayoutPass::Collect(RectTransform& rect) {
    nodes_.push_back(&rect);
    std::vector<RectTransform*>& children = rect.parts().layoutChildren;
    children.clear();
    for (Transform* child : rect.transform().children()) {
        RectTransform* childRect = module_.Find(*child);
        if (!childRect || !child->gameObject().activeInHierarchy())
            continue;
        children.push_back(childRect);
        Collect(*childRect);
    }
}

void LayoutPass::Run(RectTransform& root) {
    if (running_)
        return;
    running_ = true;
    // Clears running_ on every way out, including the early return below and an exception from a
    // callback; left set, it would make each later Run return at once.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{running_};
    nodes_.clear();
    if (!root.gameObject().activeInHierarchy())
        return;
    Collect(root);
    // Children come after their parents in pre-order, so walking it
    // backwards computes every child's inputs before its parent's.
    auto calculate = [this](bool horizontal) {
        for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
            // This walks the live list, so a callback must not attach or detach layout parts on
            // the same rectangle.
            for (ILayoutElement* element : (*it)->parts().layoutElements) {
                if (!element->layoutActive())
                    continue;
                if (horizontal)
                    element->CalculateLayoutInputHorizontal();
                else
                    element->CalculateLayoutInputVertical();
            }
        }
    };
    auto control = [this](bool horizontal) {
        for (RectTransform* node : nodes_) {
            const std::vector<ILayoutController*>& controllers = node->parts().layoutControllers;
            if (controllers.empty())
                continue;
            auto run = [horizontal](ILayoutController& controller) {
                if (!controller.layoutActive())
                    return;
                if (horizontal)
                    controller.SetLayoutHorizontal();
                else
                    controller.SetLayoutVertical();
            };
            // Self controllers (fitters) size the object before its groups place children.
            for (ILayoutController* controller : controllers)
                if (controller->isSelfController())
                    run(*controller);
            for (ILayoutController* controller : controllers)
                if (!controller->isSelfController())
                    run(*controller);
        }
    };
    // For a parent P with child C, nodes_ is P, C: calculate visits C then P, control visits P
    // then C.
    calculate(true);
    control(true);
    calculate(false);
    control(false);
}

} // namespace engine::detail
