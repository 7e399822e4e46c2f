#include "Engine/Ui/Internal/LayoutPass.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Ui/LayoutInterfaces.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiModule.h"

namespace engine::detail {

void LayoutPass::Collect(RectTransform& rect) {
    if (!rect.gameObject().activeInHierarchy())
        return;
    nodes_.push_back(&rect);
    for (Transform* child : rect.transform().children()) {
        if (RectTransform* childRect = module_.Find(*child))
            Collect(*childRect);
    }
}

void LayoutPass::Run(RectTransform& root) {
    if (running_)
        return;
    running_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{running_};
    nodes_.clear();
    Collect(root);
    // Children come after their parents in pre-order, so walking it
    // backwards computes every child's inputs before its parent's.
    auto calculate = [this](bool horizontal) {
        for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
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
            for (const bool selfFirst : {true, false}) {
                for (ILayoutController* controller : node->parts().layoutControllers) {
                    if (controller->isSelfController() != selfFirst || !controller->layoutActive())
                        continue;
                    if (horizontal)
                        controller->SetLayoutHorizontal();
                    else
                        controller->SetLayoutVertical();
                }
            }
        }
    };
    calculate(true);
    control(true);
    calculate(false);
    control(false);
}

} // namespace engine::detail
