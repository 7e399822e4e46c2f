// The panels of the ui context by their Index value.
#pragma once

#include "Engine/Ecs/EntityIndex.h"
#include "Sources/Generated/Ui/UiContext.h"

#include <functional>
#include <string>

namespace Ostrel {

// A primary index over the ui entities that have both the Panel flag and an
// Index, keyed by the index value. The root registers it on the ui context.
// A second panel under a held index is a content mistake, not a reason to
// stop the scene load: it is reported (naming both objects and the index)
// and left out of the index, which keeps the first holder.
class PanelIndexPrimaryEntityIndex : public ecs::PrimaryEntityIndex<UiEntity, int> {
public:
    using Reporter = std::function<void(const std::string& message)>;

    explicit PanelIndexPrimaryEntityIndex(UiContext& context);

    // The panel entity with that index, or null.
    UiEntity* GetPanelEntityWithIndex(int index) const { return GetEntity(index); }

    // Where conflicts are reported; the last one is kept either way.
    void SetReporter(Reporter reporter) { _reporter = std::move(reporter); }
    const std::string& lastConflict() const { return _lastConflict; }

protected:
    void AddEntity(UiEntity& entity, const int& key) override;

private:
    static int Key(const UiEntity& entity, int componentIndex, const ecs::IComponent* component);

    Reporter _reporter;
    std::string _lastConflict;
};

} // namespace Ostrel
