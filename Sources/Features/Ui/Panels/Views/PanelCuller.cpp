/*
 * Asks the UI service each frame whether the panel with this entity's index is visible, and passes
 * the answer to the raycaster and canvas group on the same object. Inject supplies the service and
 * OnPostEntityCreation the entity; Update does nothing until it has both.
 */
#include "Sources/Features/Ui/Panels/Views/PanelCuller.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/GraphicRaycaster.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Services/UiService.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"
#include "Sources/Features/Ui/Utils/CanvasGroupExtensions.h"

namespace Ostrel {

void PanelCuller::Inject(engine::InjectContext& context) {
    Init(context.Resolve<UiService>());
}

void PanelCuller::Init(const UiService& uiService) {
    _uiService = &uiService;
}

void PanelCuller::OnPostEntityCreation(Contexts& /*contexts*/, UiObjectEntity& uoe) {
    _entity = uoe.entity();
    _entityCreationIndex = _entity != nullptr ? _entity->creationIndex() : -1;
}

void PanelCuller::Update() {
    // A creation index that differs from the stored one means the pointer no longer stands for the
    // entity this object was given. The components then keep their last state.
    if (_uiService == nullptr || _entity == nullptr || !_entity->isEnabled() ||
        _entity->creationIndex() != _entityCreationIndex || !_entity->hasIndex())
        return;
    const bool visible = _uiService->IsPanelVisible(_entity->index().value);
    if (auto* raycaster = gameObject().GetComponent<engine::GraphicRaycaster>())
        raycaster->SetEnabled(visible);
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>())
        CanvasGroupExtensions::SetActive(*group, visible);
}

} // namespace Ostrel
