/*
 * Links a ui entity to the entity of the nearest window, walking up the transforms from its own
 * object. The search is static, so ButtonWrapper uses it without this component.
 */
#include "Sources/Features/Ui/Buttons/FindParentContainerBehaviour.h"

#include "Engine/Core/GameObject.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"
#include "Sources/Features/Ui/Windows/Window.h"

namespace Ostrel {

void FindParentContainerBehaviour::OnPostEntityCreation(Contexts& /*contexts*/, UiObjectEntity& uoe) {
    TryFindParentContainer(uoe);
}

void FindParentContainerBehaviour::TryFindParentContainer(UiObjectEntity& uoe) {
    UiEntity* entity = uoe.entity();
    // An existing link is kept, so a repeated call changes nothing.
    if (entity == nullptr || entity->hasParentContainer())
        return;
    for (engine::Transform* t = &uoe.transform(); t != nullptr; t = t->parent()) {
        engine::GameObject& object = t->gameObject();
        if (object.GetComponent<Window>() == nullptr)
            continue;
        auto* container = object.GetComponent<UiObjectEntity>();
        // The nearest window ends the search even if it has no entity; windows further up are not
        // tried.
        if (container != nullptr && container->entity() != nullptr)
            entity->AddParentContainer(container->entity());
        return;
    }
}

} // namespace Ostrel
