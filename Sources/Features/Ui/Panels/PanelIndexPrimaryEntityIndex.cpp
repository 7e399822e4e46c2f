#include "Sources/Features/Ui/Panels/PanelIndexPrimaryEntityIndex.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Ui/UiMatcher.h"

namespace Ostrel {

PanelIndexPrimaryEntityIndex::PanelIndexPrimaryEntityIndex(UiContext& context)
    : PrimaryEntityIndex(Contexts::OstrelPanelIndexPrimaryEntityIndex,
                         context.GetGroup(UiMatcher::AllOf({UiMatcher::Panel(), UiMatcher::Index()})), &Key) {
}

// The Index record itself when it made the entity join or leave (its value is
// the key even while it is being removed); the entity's current index otherwise.
int PanelIndexPrimaryEntityIndex::Key(const UiEntity& entity, int componentIndex,
                                      const ecs::IComponent* component) {
    if (componentIndex == UiComponentsLookup::Index && component != nullptr) {
        return static_cast<const IndexComponent*>(component)->value;
    }
    return entity.index().value;
}

} // namespace Ostrel
