/*
 * Keeps the outline of a unit's sprite in step with its MergeCandidate mark. When the scene object
 * receives its entity, the view registers for the mark being added and removed, and those events
 * switch the thickness between outlineThickness and 0. Losing the entity or the view itself ends
 * the registration.
 */
#include "Sources/Features/Merging/Views/UnitMergeBehaviour.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Generated/Game/GameEntity.h"

namespace Ostrel {

void UnitMergeBehaviour::DescribeFields(engine::FieldTable<UnitMergeBehaviour>& fields) {
    fields.Add("outlineThickness", &UnitMergeBehaviour::outlineThickness);
    fields.Add("spriteRenderer", &UnitMergeBehaviour::spriteRenderer);
}

void UnitMergeBehaviour::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    // Leaves any earlier entity first, so an object that is given a new one does not listen to
    // both.
    StopListening();
    GameEntity* entity = goe.entity();
    if (entity == nullptr)
        return;
    _entity = entity;
    // Kept so that StopListening can later tell this entity from another one at the same address.
    _entityCreationIndex = entity->creationIndex();
    entity->AddMergeCandidateListener(static_cast<IMergeCandidateListener*>(this));
    entity->AddMergeCandidateRemovedListener(static_cast<IMergeCandidateRemovedListener*>(this));
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) {
        renderer->sharedMaterial().SetFloat(kThickness, 0.0f);
        // A unit back from the pool may still wear the outline of its last merge.
        if (renderer->hasOwnMaterial())
            renderer->material().SetFloat(kThickness, 0.0f);
    }
}

void UnitMergeBehaviour::OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) {
    StopListening();
}

void UnitMergeBehaviour::OnDestroy() {
    StopListening();
}

void UnitMergeBehaviour::StopListening() {
    // The pointer alone does not prove identity, since entity objects are reused. If index 7 was
    // stored and the enabled entity now carries 12, it is a different one and its listeners are
    // left alone.
    if (_entity != nullptr && _entity->isEnabled() && _entity->creationIndex() == _entityCreationIndex) {
        if (_entity->hasMergeCandidateListener())
            _entity->RemoveMergeCandidateListener(static_cast<IMergeCandidateListener*>(this));
        if (_entity->hasMergeCandidateRemovedListener())
            _entity->RemoveMergeCandidateRemovedListener(static_cast<IMergeCandidateRemovedListener*>(this));
    }
    _entity = nullptr;
    _entityCreationIndex = -1;
}

void UnitMergeBehaviour::OnMergeCandidate(GameEntity* /*entity*/) {
    SetThickness(outlineThickness);
}

void UnitMergeBehaviour::OnMergeCandidateRemoved(GameEntity* /*entity*/) {
    SetThickness(0.0f);
}

void UnitMergeBehaviour::SetThickness(float value) {
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get())
        renderer->material().SetFloat(kThickness, value);
}

} // namespace Ostrel
