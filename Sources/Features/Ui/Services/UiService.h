#pragma once

#include "Engine/Ecs/Group.h"
#include "Sources/Generated/Ui/UiEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

class SmartReference;
struct UiConfig;

// Read-only questions about panels and windows.
class UiService {
public:
    UiService(Contexts& contexts, const UiConfig& uiConfig);

    // Whether the panel at that index is in view of the scroll position.
    bool IsPanelVisible(int panelIndex) const;
    bool IsPanelOpened(const std::shared_ptr<SmartReference>& reference);
    bool IsWindowOpened(const std::shared_ptr<SmartReference>& reference);

private:
    bool AnyOpened(ecs::Group<UiEntity>& group, std::vector<UiEntity*>& list,
                   const std::shared_ptr<SmartReference>& reference);

    Contexts& _contexts;
    const UiConfig& _uiConfig;
    ecs::Group<UiEntity>& _panelGroup;
    ecs::Group<UiEntity>& _windowGroup;
    std::vector<UiEntity*> _panelList;
    std::vector<UiEntity*> _windowList;
};

} // namespace Ostrel
