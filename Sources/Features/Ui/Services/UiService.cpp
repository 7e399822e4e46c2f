/*
 * Answers whether a panel is near enough to the scroll position to be seen, and whether a panel or
 * window with a given reference is open. The open checks share one search over entity groups
 * fetched at construction. Each group has its own member list as a reusable buffer, which is why
 * those checks are not const.
 */
#include "Sources/Features/Ui/Services/UiService.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Sources/Generated/Ui/UiMatcher.h"

#include <cmath>

namespace Ostrel {

namespace {
// Initial room in the buffers, not a limit; the vectors can still grow beyond it.
constexpr std::size_t kListCapacity = 50;
}

UiService::UiService(Contexts& contexts, const UiConfig& uiConfig)
    : _contexts(contexts)
    , _uiConfig(uiConfig)
    , _panelGroup(contexts.ui().GetGroup(UiMatcher::Panel()))
    , _windowGroup(contexts.ui().GetGroup(UiMatcher::Window())) {
    _panelList.reserve(kListCapacity);
    _windowList.reserve(kListCapacity);
}

bool UiService::IsPanelVisible(int panelIndex) const {
    UiContext& ui = _contexts.ui();
    // No scroll position yet reads as the first panel.
    const float position =
        ui.hasPanelHorizontalScrollPosition() ? ui.panelHorizontalScrollPosition().value : 0.0f;
    // Positions are counted in panels. With a threshold of 0.25 and a position of 0.8, panel 0 is
    // 0.8 away, over the 0.75 allowed, and is hidden, while panel 1 is 0.2 away and visible.
    return std::fabs(position - static_cast<float>(panelIndex)) <=
           1.0f - _uiConfig.panelCameraCullingTreshold;
}

bool UiService::IsPanelOpened(const std::shared_ptr<SmartReference>& reference) {
    return AnyOpened(_panelGroup, _panelList, reference);
}

bool UiService::IsWindowOpened(const std::shared_ptr<SmartReference>& reference) {
    return AnyOpened(_windowGroup, _windowList, reference);
}

bool UiService::AnyOpened(ecs::Group<UiEntity>& group, std::vector<UiEntity*>& list,
                          const std::shared_ptr<SmartReference>& reference) {
    group.GetEntities(list);
    for (UiEntity* entity : list) {
        // The pointers are compared, so only the same SmartReference object matches, not an equal
        // copy. The component's presence is tested before its value is read.
        if (entity->hasSmartReference() && entity->smartReference().value == reference && entity->isOpened())
            return true;
    }
    return false;
}

} // namespace Ostrel
