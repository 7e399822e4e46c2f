/*
 * Gives the entity of its object a smart reference as soon as the entity is created, on the game
 * or the ui side. The two creation overloads work alike, but each fills its own pointer, so the
 * accessors for the other side are unaffected.
 */
#include "Sources/Features/SmartReferences/Views/SmartReferenceWrapper.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"

namespace Ostrel {

void SmartReferenceWrapper::DescribeFields(engine::FieldTable<SmartReferenceWrapper>& fields) {
    fields.Add("smartReference", &SmartReferenceWrapper::smartReference,
               "The smart reference asset its object's entity is found by");
}

void SmartReferenceWrapper::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    // The bridge must already hold its entity here, because the pointer is used unchecked.
    _gameEntity = goe.entity();
    _gameEntity->AddSmartReference(smartReference);
}

void SmartReferenceWrapper::OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) {}

void SmartReferenceWrapper::OnEntityCreated(Contexts& /*contexts*/, UiObjectEntity& uoe) {
    _uiEntity = uoe.entity();
    _uiEntity->AddSmartReference(smartReference);
}

void SmartReferenceWrapper::OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) {}

} // namespace Ostrel
