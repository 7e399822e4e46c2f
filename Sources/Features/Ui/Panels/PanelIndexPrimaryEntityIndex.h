// The panels of the ui context by their Index value.
#pragma once

#include "Engine/Ecs/EntityIndex.h"
#include "Sources/Generated/Ui/UiContext.h"

namespace Ostrel {

// A primary index over the ui entities that have both the Panel flag and an
// Index, keyed by the index value. A second panel with a held index raises the
// entity-index error. The root registers it on the ui context.
class PanelIndexPrimaryEntityIndex : public ecs::PrimaryEntityIndex<UiEntity, int> {
public:
    explicit PanelIndexPrimaryEntityIndex(UiContext& context);

    // The panel entity with that index, or null.
    UiEntity* GetPanelEntityWithIndex(int index) const { return GetEntity(index); }

private:
    static int Key(const UiEntity& entity, int componentIndex, const ecs::IComponent* component);
};

} // namespace Ostrel
