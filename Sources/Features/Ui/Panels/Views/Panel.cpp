#include "Sources/Features/Ui/Panels/Views/Panel.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Panels/PanelIndexPrimaryEntityIndex.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"

namespace Ostrel {

void Panel::OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) {
    UiEntity* entity = uoe.entity();
    if (entity == nullptr)
        return;
    // The log belongs to the engine, which outlives the panels of its scenes.
    engine::Log& log = runtime().log();
    contexts.ui()
        .GetEntityIndexAs<PanelIndexPrimaryEntityIndex>(Contexts::OstrelPanelIndexPrimaryEntityIndex)
        .SetReporter([&log](const std::string& message) { log.Error(kLogSource, "{}", message); });
    entity->isPanel(true);
}

} // namespace Ostrel
